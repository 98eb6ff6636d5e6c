#pragma once
// Plates and sums shared by the shading tests.

#include "geometry/plate.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <random>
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


// The face with its points in the order that makes it face along `out`
// (its Newell normal has a positive part along it).
inline Tplate FacingFace(int kind, int serial, std::vector<TPoint3> points, const TPoint3& out) {
    double nx = 0.0;
    double ny = 0.0;
    double nz = 0.0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const TPoint3& a = points[k];
        const TPoint3& b = points[(k + 1) % points.size()];
        nx += (a.y - b.y) * (a.z + b.z);
        ny += (a.z - b.z) * (a.x + b.x);
        nz += (a.x - b.x) * (a.y + b.y);
    }
    if (nx * out.x + ny * out.y + nz * out.z < 0.0) {
        std::reverse(points.begin(), points.end());
    }
    Tplate p;
    p.SetPointCount(static_cast<int32_t>(points.size()));
    for (std::size_t k = 0; k < points.size(); ++k) {
        p.points[k] = points[k];
    }
    p.kind = kind;
    p.objectKind = kind;
    p.serial = serial;
    p.objectIndex = serial;
    return p;
}

// A pitched-roof house as a roof plan makes it, at random: walls, a gable
// roof whose south face (facing -y) and north face are base faces with the
// house's link keys, arrays of modules laid flush on them (lifted by the
// plan's 0.0004, attached with their face's keys), a chimney and a dormer
// on the south face, the face of a hip wing rising over its east end (a
// base face of its own keys) and a tree west of the house. Every face has
// a serial of its own.
inline std::vector<Tplate> RoofScene(std::mt19937& random) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    constexpr int kHouse = 7;
    constexpr double kLift = 0.0004;
    const double length = 9.0 + unit(random) * 4;
    const double width = 6.0 + unit(random) * 3;
    const double eave = 2.5 + unit(random);
    const double rise = 1.5 + unit(random) * 1.5;
    const double ridgeY = 0.5 * width;
    const auto southZ = [&](double y) { return eave + rise * y / ridgeY; };
    const auto northZ = [&](double y) { return eave + rise * (width - y) / ridgeY; };
    std::vector<Tplate> faces;
    int serial = 0;
    const auto add = [&](Tplate plate, int role, int key1, int key2) {
        plate.linkRole = role;
        plate.linkKey1 = key1;
        plate.linkKey2 = key2;
        faces.push_back(plate);
    };
    // Walls and gables.
    add(FacingFace(0, serial++, {{0, 0, 0}, {length, 0, 0}, {length, 0, eave}, {0, 0, eave}},
                   {0, -1, 0}),
        Tplate::kLinkWall, -1, -1);
    add(FacingFace(0, serial++,
                   {{0, width, 0}, {length, width, 0}, {length, width, eave}, {0, width, eave}},
                   {0, 1, 0}),
        Tplate::kLinkWall, -1, -1);
    for (const double x : {0.0, length}) {
        add(FacingFace(0, serial++,
                       {{x, 0, 0}, {x, width, 0}, {x, width, eave}, {x, ridgeY, eave + rise},
                        {x, 0, eave}},
                       {x == 0.0 ? -1.0 : 1.0, 0, 0}),
            Tplate::kLinkWall, -1, -1);
    }
    // The roof faces.
    add(FacingFace(0, serial++,
                   {{0, 0, eave}, {length, 0, eave}, {length, ridgeY, eave + rise},
                    {0, ridgeY, eave + rise}},
                   {0, -1, 1}),
        Tplate::kLinkBaseFace, kHouse, 0);
    add(FacingFace(0, serial++,
                   {{0, width, eave}, {length, width, eave}, {length, ridgeY, eave + rise},
                    {0, ridgeY, eave + rise}},
                   {0, 1, 1}),
        Tplate::kLinkBaseFace, kHouse, 1);
    // Flush arrays: rows of modules up each face from a margin, some laid
    // right to the eave.
    const double moduleWidth = 1.0 + unit(random) * 0.2;
    const double moduleDepth = 1.5 + unit(random) * 0.3;
    const double slope = std::hypot(ridgeY, rise);
    const int columns = 3 + static_cast<int>(unit(random) * 4);
    const int rows = 1 + static_cast<int>(unit(random) * 2.99);
    const double x0 = 0.3 + unit(random) * (length - columns * moduleWidth - 3.0);
    const double v0 = unit(random) < 0.3 ? 0.0 : unit(random) * 0.4;
    for (int face = 0; face < 2; ++face) {
        if (face == 1 && unit(random) < 0.5) {
            continue;
        }
        for (int r = 0; r < rows && v0 + (r + 1) * moduleDepth < slope - 0.1; ++r) {
            for (int c = 0; c < columns; ++c) {
                const double xa = x0 + c * moduleWidth;
                const double xb = xa + moduleWidth - 0.02;
                const double ya = (v0 + r * moduleDepth) * ridgeY / slope;
                const double yb = (v0 + (r + 1) * moduleDepth - 0.02) * ridgeY / slope;
                std::vector<TPoint3> points;
                if (face == 0) {
                    points = {{xa, ya, southZ(ya) + kLift}, {xb, ya, southZ(ya) + kLift},
                              {xb, yb, southZ(yb) + kLift}, {xa, yb, southZ(yb) + kLift}};
                } else {
                    points = {{xa, width - ya, northZ(width - ya) + kLift},
                              {xb, width - ya, northZ(width - ya) + kLift},
                              {xb, width - yb, northZ(width - yb) + kLift},
                              {xa, width - yb, northZ(width - yb) + kLift}};
                }
                add(FacingFace(Tplate::kKindModule, serial++, points,
                               {0, face == 0 ? -1.0 : 1.0, 1}),
                    Tplate::kLinkAttached, kHouse, face);
            }
        }
    }
    // A box standing through the south face up to `top`: its four walls and
    // its top.
    const auto box = [&](double xa, double xb, double ya, double yb, double top) {
        const double bottom = eave - 0.2;
        add(FacingFace(0, serial++, {{xa, ya, bottom}, {xb, ya, bottom}, {xb, ya, top}, {xa, ya, top}},
                       {0, -1, 0}),
            Tplate::kLinkNone, -1, -1);
        add(FacingFace(0, serial++, {{xa, yb, bottom}, {xb, yb, bottom}, {xb, yb, top}, {xa, yb, top}},
                       {0, 1, 0}),
            Tplate::kLinkNone, -1, -1);
        add(FacingFace(0, serial++, {{xa, ya, bottom}, {xa, yb, bottom}, {xa, yb, top}, {xa, ya, top}},
                       {-1, 0, 0}),
            Tplate::kLinkNone, -1, -1);
        add(FacingFace(0, serial++, {{xb, ya, bottom}, {xb, yb, bottom}, {xb, yb, top}, {xb, ya, top}},
                       {1, 0, 0}),
            Tplate::kLinkNone, -1, -1);
        add(FacingFace(0, serial++, {{xa, ya, top}, {xb, ya, top}, {xb, yb, top}, {xa, yb, top}},
                       {0, 0, 1}),
            Tplate::kLinkNone, -1, -1);
    };
    // The chimney beside the array or above it, the dormer west of it.
    const double arrayEnd = x0 + columns * moduleWidth;
    const double cx = unit(random) < 0.5 ? arrayEnd + 0.2 + unit(random) * 1.0
                                         : x0 + unit(random) * (arrayEnd - x0 - 0.6);
    const double cy = unit(random) < 0.5 ? ridgeY - 0.9 : 0.3 + unit(random) * (ridgeY - 1.2);
    box(cx, cx + 0.6, cy, cy + 0.6, eave + rise + 0.4 + unit(random));
    if (x0 > 1.8) {
        const double dx = 0.2 + unit(random) * (x0 - 1.8);
        box(dx, dx + 1.4, 0.4, 1.6, southZ(1.6) + 0.3 + unit(random) * 0.5);
    }
    // The wing's west face rising over the south face's east end.
    const double wingEave = length - 1.0 - unit(random) * 1.5;
    const double wingRun = 1.5 + unit(random);
    add(FacingFace(0, serial++,
                   {{wingEave, -3.0, eave}, {wingEave, ridgeY, eave},
                    {wingEave + wingRun, ridgeY, eave + rise + unit(random)},
                    {wingEave + wingRun, -3.0, eave + rise}},
                   {-1, 0, 1}),
        Tplate::kLinkBaseFace, kHouse, 2);
    // A tree west of the house: four upright faces round its crown.
    const double tx = -3.0 - unit(random) * 4;
    const double ty = unit(random) * width;
    const double crown = 1.0 + unit(random);
    const double treeTop = eave + rise + unit(random) * 3;
    for (int side = 0; side < 4; ++side) {
        const double a = side * std::numbers::pi / 2;
        const double ux = std::cos(a);
        const double uy = std::sin(a);
        const TPoint3 c{tx + crown * ux, ty + crown * uy, 0};
        add(FacingFace(14, serial++,
                       {{c.x - crown * uy, c.y + crown * ux, 1.0},
                        {c.x + crown * uy, c.y - crown * ux, 1.0},
                        {c.x + crown * uy, c.y - crown * ux, treeTop},
                        {c.x - crown * uy, c.y + crown * ux, treeTop}},
                       {ux, uy, 0}),
            Tplate::kLinkNone, -1, -1);
    }
    return faces;
}

} // namespace shading_test
