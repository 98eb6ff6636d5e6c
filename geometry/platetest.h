#pragma once
// Orderings of plates.

class Tplate;

// Sort predicate: the plate with the larger mean view z (nearer the viewer)
// comes first.
bool ComparePlatesByMeanZ(const Tplate& a, const Tplate& b);
