#pragma once
// The painter's order of a set of faces whose view points have been computed
// (view z towards the viewer): faces sorted by mean depth, the order repaired
// where two overlapping faces are misordered by the mean, and every attached
// face (a module face on a roof face) placed right before the face it lies on.
// The list runs from front to back: painters walk it from its last entry.

#include <vector>

class Tplate;

// Fills out with positions into plates; leaves it as it was when n <= 0.
void SortPlatesForDrawing(const Tplate* const* plates, int n, std::vector<int>& out);
// Sorts the positions in place, nearest first.
void SortByDepth(const Tplate* const* plates, std::vector<int>& positions);
// Sorts positions first..last by mean view z, largest first.
void QuickSortByMeanZ(const Tplate* const* plates, int first, int last,
                      std::vector<int>& positions);
// b must be painted after a: b is in front of a where they overlap. Uses the
// stored edge equations of both.
bool IsBehind(const Tplate& a, const Tplate& b);
// The same decision for two faces whose outlines do not cross.
bool IsBehindByContainment(const Tplate& a, const Tplate& b);
