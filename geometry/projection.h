#pragma once
// The view transform of the 3D views applied to single points: a turn by the
// azimuth a about the vertical axis, then a tilt b towards the viewer, both in
// radians. The centre (cx, cy) is given in display form; the model stores y
// negated, so the vertical axis passes through the stored point (cx, -cy) and
// cy is added back to the view y. Tplate::RotateView applies the same transform
// to every vertex of a plate.

#include "core/point.h"

#include <cmath>

// The cosines and sines of a view's turn a and tilt b, taken once for the many
// points of one view.
struct TViewTurn {
    TViewTurn(double a, double b)
        : ca(std::cos(a)), sa(std::sin(a)), cb(std::cos(b)), sb(std::sin(b)) {}
    double ca;
    double sa;
    double cb;
    double sb;
};

// The view point of a model point: view x and y in the drawing plane, view z
// towards the viewer.
void ProjectPoint3(const TPoint3& source, TPoint3& out, double a, double b, double cx, double cy);
inline void ProjectPoint3(const TPoint3& source, TPoint3& out, const TViewTurn& turn, double cx,
                          double cy) {
    const double u = source.x - cx;
    const double w = source.y + cy;
    const double m = turn.sa * u + turn.ca * w;
    const double z = source.z;
    out.x = cx + turn.ca * u - turn.sa * w;
    out.y = turn.cb * z - turn.sb * m + cy;
    out.z = turn.sb * z + turn.cb * m;
}

// The same for a point on the ground (z = 0), in place and without the depth.
void ProjectGroundPoint(double& x, double& y, double a, double b, double cx, double cy);

// The inverse of ProjectGroundPoint for offsets from the centre: from
// X = view x - cx and Y = view y - cy it gives x - cx and y + cy of the ground
// point; the caller adds the centre back. An edge-on view (b = 0) carries no
// information in Y, which is then ignored.
void UnprojectGroundPoint(double X, double Y, double a, double b, double& x, double& y);
