#pragma once
// Plates and sums shared by the shading tests.

#include "geometry/plate.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace shading_test {

constexpr double kDeg = std::numbers::pi / 180.0;

// A face of the kind with the world points in order and the serial.
inline Tplate Face(int kind, int serial, std::initializer_list<TPoint3> points) {
    Tplate p;
    p.SetPoints(points);
    p.kind = kind;
    p.objectKind = kind;
    p.serial = serial;
    p.objectIndex = serial;
    return p;
}

// A horizontal rectangle at height z, facing up.
inline Tplate Flat(int kind, int serial, double x0, double y0, double x1, double y1, double z) {
    return Face(kind, serial, {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}});
}

// The same facing down.
inline Tplate FlatDown(int kind, int serial, double x0, double y0, double x1, double y1, double z) {
    return Face(kind, serial, {{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}});
}

// A vertical rectangle in the plane y = y0 from x0 to x1 and z0 to z1, facing +y.
inline Tplate WallFacingPlusY(int kind, int serial, double y0, double x0, double x1, double z0,
                              double z1) {
    return Face(kind, serial, {{x0, y0, z0}, {x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}});
}

// A plate with the view points (x, y, z) as given, edge equations current.
inline Tplate ViewPlate(int kind, int serial, const std::vector<TPoint3>& points) {
    Tplate p;
    p.SetPointCount(static_cast<int32_t>(points.size()));
    for (std::size_t k = 0; k < points.size(); ++k) {
        p.points[k] = points[k];
        p.SetViewPoint(static_cast<int32_t>(k), points[k]);
    }
    p.kind = kind;
    p.serial = serial;
    p.CalcEdgeEquations(false);
    return p;
}

inline std::vector<Tplate*> Pointers(std::vector<Tplate>& plates) {
    std::vector<Tplate*> out;
    for (Tplate& p : plates) {
        out.push_back(&p);
    }
    return out;
}

// World area of the pieces with the serial.
inline double AreaOf(const std::vector<Tplate*>& pieces, int serial) {
    double area = 0.0;
    for (const Tplate* p : pieces) {
        if (p->serial == serial) {
            area += p->GetArea();
        }
    }
    return area;
}

inline int CountOf(const std::vector<Tplate*>& pieces, int serial) {
    int n = 0;
    for (const Tplate* p : pieces) {
        n += p->serial == serial ? 1 : 0;
    }
    return n;
}

} // namespace shading_test
