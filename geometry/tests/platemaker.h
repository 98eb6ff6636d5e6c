#pragma once
// Building plates for the tests from lists of points.

#include "geometry/plate.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

// A plate whose world points are the given points; the view points equal them.
inline Tplate MakeWorldPlate(const std::vector<TPoint3>& pts) {
    Tplate plate;
    if (plate.GetCapacity() < static_cast<int>(pts.size())) {
        plate.Reserve(static_cast<int>(pts.size()) + 10);
    }
    plate.SetPointCount(static_cast<int>(pts.size()));
    for (size_t i = 0; i < pts.size(); ++i) {
        plate.points[i] = pts[i];
    }
    plate.CopyPointsToView(false);
    return plate;
}

struct XY {
    double x;
    double y;
};

// A plate with the given view points (z 0); its world points are the same.
inline Tplate MakeViewPlate(std::initializer_list<XY> pts) {
    std::vector<TPoint3> world;
    for (const XY& p : pts) {
        world.emplace_back(p.x, p.y, 0.0);
    }
    return MakeWorldPlate(world);
}

inline std::vector<XY> ViewXY(const Tplate& plate) {
    std::vector<XY> out;
    for (int i = 0; i < plate.GetPointCount(); ++i) {
        out.push_back({plate.GetViewPoint(i).x, plate.GetViewPoint(i).y});
    }
    return out;
}

// The view outline in x and y.
inline void ExpectOutline(const Tplate& plate, const std::vector<XY>& expected,
                          double tol = 1e-12) {
    ASSERT_EQ(plate.GetPointCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(plate.GetViewPoint(static_cast<int>(i)).x, expected[i].x, tol) << i;
        EXPECT_NEAR(plate.GetViewPoint(static_cast<int>(i)).y, expected[i].y, tol) << i;
    }
}
