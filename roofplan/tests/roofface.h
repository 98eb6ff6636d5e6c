#pragma once
// Roof faces of a known frame for the tests of the items that stand on them.

#include "roofplan/yanemen.h"

#include <cmath>
#include <initializer_list>

namespace RoofplanTest {

// A face whose outline is the polygon `corners` of its turned frame (x along
// the eaves, y the horizontal distance from them; clockwise), rising by
// tan(tilt) from the eaves height z0 at y = 0, lying on the plan turned by
// -azimuth and moved by shift.
inline Tplate TurnedOutline(std::initializer_list<TPoint2> corners, double tilt, double azimuth,
                            double z0 = 0.0, TPoint2 shift = TPoint2(0.0, 0.0)) {
    const double t = std::tan(tilt);
    Tplate outline;
    outline.SetPointCount(static_cast<int32_t>(corners.size()));
    int32_t i = 0;
    for (const TPoint2& corner : corners) {
        TPoint2 p = corner;
        p.Rotate(-azimuth);
        outline.SetPoint(i++, TPoint3(p.x + shift.x, p.y + shift.y, z0 + t * corner.y));
    }
    return outline;
}

// A face that is the rectangle (0, 0)-(width, depth) of its turned frame.
inline Tplate TurnedRectangleOutline(double width, double depth, double tilt, double azimuth,
                                     double z0 = 0.0, TPoint2 shift = TPoint2(0.0, 0.0)) {
    return TurnedOutline({{0.0, 0.0}, {0.0, depth}, {width, depth}, {width, 0.0}}, tilt, azimuth,
                         z0, shift);
}

inline TYanemen TurnedRectangleFace(double width, double depth, double tilt, double azimuth = 0.0,
                                    double z0 = 0.0, TPoint2 shift = TPoint2(0.0, 0.0),
                                    int32_t number = 0) {
    TYanemen face;
    face.number = number;
    face.SetPlate(TurnedRectangleOutline(width, depth, tilt, azimuth, z0, shift));
    return face;
}

} // namespace RoofplanTest
