/*
 * Turns and tilts single points into the view and takes ground points back from it.
 */
#include "geometry/projection.h"

#include "core/tolerance.h"

#include <cmath>

void ProjectPoint3(const TPoint3& source, TPoint3& out, double a, double b, double cx, double cy) {
    ProjectPoint3(source, out, TViewTurn(a, b), cx, cy);
}

void ProjectGroundPoint(double& x, double& y, double a, double b, double cx, double cy) {
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    const double u = x - cx;
    const double w = y + cy;
    const double m = sa * u + ca * w;
    x = cx + ca * u - sa * w;
    // This is the y of ProjectPoint3 with z = 0, where the cosine of the tilt drops out.
    y = -std::sin(b) * m + cy;
}

void UnprojectGroundPoint(double X, double Y, double a, double b, double& x, double& y) {
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    // Dividing by sin b is impossible here, so the ground point with m = 0 is given.
    if (IsEqualFine(b, 0.0)) {
        x = ca * X;
        y = -sa * X;
        return;
    }
    const double sb = std::sin(b);
    x = ca * X - sa * Y / sb;
    y = -(sa * X + ca * Y / sb);
}
