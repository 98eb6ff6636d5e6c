#pragma once
// Roof faces of a known frame for the tests of the items that stand on them.

#include "roofplan/yanemen.h"

#include <cmath>

namespace RoofplanTest {

// A face that is the rectangle (0, 0)-(width, depth) of its turned frame,
// rising by tan(tilt) from the eaves height z0 at y = 0, lying on the plan
// turned by -azimuth and moved by shift.
inline Tplate TurnedRectangleOutline(double width, double depth, double tilt, double azimuth,
                                     double z0 = 0.0, TPoint2 shift = TPoint2(0.0, 0.0)) {
    const double t = std::tan(tilt);
    Tplate outline;
    outline.SetPointCount(4);
    const TPoint2 corners[4] = {{0.0, 0.0}, {0.0, depth}, {width, depth}, {width, 0.0}};
    for (int32_t i = 0; i < 4; ++i) {
        TPoint2 p = corners[i];
        p.Rotate(-azimuth);
        outline.SetPoint(i, TPoint3(p.x + shift.x, p.y + shift.y, z0 + t * corners[i].y));
    }
    return outline;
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
