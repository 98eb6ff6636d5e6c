/*
 * Builds the direction mark as one nine-point plate: the shape is scaled, turned in its own plane
 * by the site azimuth, then rotated into the view.
 */
#include "document/directionmark.h"

#include <cmath>
#include <numbers>

Tplate MakeDirectionMark(double unit, double siteAzimuthDegrees, double viewDirectionDegrees,
                         double viewElevationDegrees) {
    // One continuous stroke: points 0 to 3 close the head, 4 runs down the shaft, 5 returns to the
    // centre, and 6 to 8 draw the cross bar and come back.
    static const double kShape[9][2] = {{0, 30}, {-5, 20}, {5, 20}, {0, 30}, {0, -30},
                                        {0, 0},  {-15, 0}, {15, 0}, {0, 0}};
    const double theta = siteAzimuthDegrees * std::numbers::pi / 180.0;
    Tplate mark(9);
    mark.SetPointCount(9);
    for (int i = 0; i < 9; ++i) {
        const double px = kShape[i][0] * unit;
        const double py = kShape[i][1] * unit;
        // A counterclockwise turn with y upwards: at 90 degrees the tip (0, 30) goes to (-30, 0).
        mark.SetPoint(i, TPoint3(std::cos(theta) * px - std::sin(theta) * py,
                                 std::sin(theta) * px + std::cos(theta) * py, 0.0));
    }
    mark.RotateView(-viewDirectionDegrees * std::numbers::pi / 180.0,
                    viewElevationDegrees * std::numbers::pi / 180.0, 0.0, 0.0);
    return mark;
}
