#pragma once
// The collision test of two plates in 3D (Tplate::Intersects) and its in-plane
// overlap, which clips the two outlines seen face-on.

class TClipContext;
class Tplate;

// The plates overlap once both are seen in the view of the two angles
// (RotateView(angle1, angle2, 0, 0) on copies kept in the context).
bool PlatesOverlapInPlane(const Tplate& a, const Tplate& b, double angle1, double angle2,
                          TClipContext& context);
