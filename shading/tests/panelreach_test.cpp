#include "shading/panelreach.h"

#include "geometry/clip.h"
#include "geometry/plate.h"
#include "shading/tests/shading_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace shading_panelreach_test_file {

namespace {

using Calc::Shadow::TPanelReach;
using shading_test::ViewPlate;

// Every view vertex moved by up to the drift that snapping may cause.
Tplate Drifted(const Tplate& plate, std::mt19937& random) {
    std::uniform_real_distribution<double> shift(-0.7 * TPanelReach::kDrift,
                                                 0.7 * TPanelReach::kDrift);
    Tplate p = plate;
    for (int k = 0; k < p.GetPointCount(); ++k) {
        TPoint3 v = p.GetViewPoint(k);
        v.x += shift(random);
        v.y += shift(random);
        p.SetViewPoint(k, v);
    }
    p.CalcEdgeEquations(false);
    return p;
}

struct TPlane {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double At(double x, double y) const { return a * x + b * y + c; }
};

// A clockwise parallelogram around (cx, cy) on the plane.
std::vector<TPoint3> Parallelogram(double cx, double cy, double w, double h, double turn,
                                   double shear, const TPlane& plane) {
    const double ux = std::cos(turn);
    const double uy = std::sin(turn);
    const double vx = -uy + shear * ux;
    const double vy = ux + shear * uy;
    const double corners[4][2] = {{-0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5}, {0.5, -0.5}};
    std::vector<TPoint3> points;
    for (const auto& c : corners) {
        const double x = cx + c[0] * w * ux + c[1] * h * vx;
        const double y = cy + c[0] * w * uy + c[1] * h * vy;
        points.push_back({x, y, plane.At(x, y)});
    }
    return points;
}

// Every view vertex moved by `by` along the plane's slope, upwards (up) or
// downwards: the shift that raises or lowers a steep plane the most.
Tplate Slid(const Tplate& plate, const TPlane& plane, double by, bool up) {
    const double slope = std::hypot(plane.a, plane.b);
    if (!(slope > 0.0)) {
        return plate;
    }
    // A vertex moved down the slope keeps its depth: the plane through the
    // moved vertices lies higher.
    const double ux = (up ? -by : by) * plane.a / slope;
    const double uy = (up ? -by : by) * plane.b / slope;
    Tplate p = plate;
    for (int k = 0; k < p.GetPointCount(); ++k) {
        TPoint3 v = p.GetViewPoint(k);
        v.x += ux;
        v.y += uy;
        p.SetViewPoint(k, v);
    }
    p.CalcEdgeEquations(false);
    return p;
}

// The first three view vertices (those the clipper takes the plane through)
// moved by `by` along the plane's slope, each the way that raises (up) or
// lowers the plane through them at (x, y) the most.
Tplate Tilted(const Tplate& plate, const TPlane& plane, double by, double x, double y, bool up) {
    const double slope = std::hypot(plane.a, plane.b);
    Tplate p = plate;
    const TPoint3 a = p.GetViewPoint(0);
    const TPoint3 b = p.GetViewPoint(1);
    const TPoint3 c = p.GetViewPoint(2);
    const double whole = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const double weights[3] = {(b.x - x) * (c.y - y) - (b.y - y) * (c.x - x),
                               (c.x - x) * (a.y - y) - (c.y - y) * (a.x - x),
                               (a.x - x) * (b.y - y) - (a.y - y) * (b.x - x)};
    if (!(slope > 0.0) || whole == 0.0) {
        return plate;
    }
    for (int k = 0; k < 3; ++k) {
        // Down the slope raises the plane where the vertex weighs positively.
        const bool down = (weights[k] / whole > 0.0) == up;
        TPoint3 v = p.GetViewPoint(k);
        v.x += (down ? -by : by) * plane.a / slope;
        v.y += (down ? -by : by) * plane.b / slope;
        p.SetViewPoint(k, v);
    }
    p.CalcEdgeEquations(false);
    return p;
}

// A panel standing on a roof along its first edge, or lying parallel to it
// a little above or below, with either or both of them steep in the view
// (nearly edge-on to the sun): slopes from 0.3 to 20,000, the panel's lower
// edge on the roof's plane, just off it, or a gap before or behind it.
struct TSteepPair {
    Tplate panel;
    Tplate roof;
    TPlane panelPlane;
    TPlane roofPlane;
};

TSteepPair SteepPair(std::mt19937& random, int kind) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto slope = [&](bool steep) {
        return steep ? std::pow(10.0, 1.0 + unit(random) * 3.3) : 0.3 + unit(random) * 5;
    };
    // Which of them is steep: the roof, the panel, or both.
    const bool roofSteep = kind % 3 != 1;
    const bool panelSteep = kind % 3 != 0;
    const double turn = unit(random) * 6.3;
    const double roofSlope = slope(roofSteep);
    TPlane roofPlane{roofSlope * std::cos(turn), roofSlope * std::sin(turn), unit(random) * 40};
    const double cx = unit(random) * 20 - 10;
    const double cy = unit(random) * 20 - 10;
    const double size = 6.0 + unit(random) * 10;
    const double width = size * (0.02 + unit(random) * 0.6);
    // One draw a statement: a call's arguments are in no set order.
    const double roofTurn = unit(random) * 6.3;
    const std::vector<TPoint3> roofPoints =
        Parallelogram(cx, cy, size, width, roofTurn, unit(random) - 0.5, roofPlane);
    // The panel's first edge starts inside the roof or on its outline, its
    // plane falls or rises from there on the panel's side, or lies parallel.
    const double along = unit(random) * 6.3;
    const double ex = std::cos(along);
    const double ey = std::sin(along);
    double ax = cx;
    double ay = cy;
    double length = 0.5 + unit(random) * 4;
    double depth = 0.05 + unit(random) * 3;
    const int placement = kind / 81 % 3;
    if (placement == 0) {
        const std::size_t e = static_cast<std::size_t>(unit(random) * 3.99);
        const TPoint3& s = roofPoints[e];
        const TPoint3& t = roofPoints[(e + 1) % 4];
        const double u = unit(random);
        ax = s.x + u * (t.x - s.x) + (unit(random) - 0.5) * 0.1;
        ay = s.y + u * (t.y - s.y) + (unit(random) - 0.5) * 0.1;
    } else if (placement == 2) {
        // Small, inside the roof near its last corner, where the plane
        // through its first three corners weighs the most.
        const double u = 0.1 + unit(random) * 0.2;
        ax = roofPoints[3].x + u * (cx - roofPoints[3].x);
        ay = roofPoints[3].y + u * (cy - roofPoints[3].y);
        length = 0.02 * size;
        depth = 0.02 * width;
    }
    const double shear = unit(random) - 0.5;
    const double nx = ey;
    const double ny = -ex;
    // Depths in front of the roof's plane (or behind it) in units of its
    // slope: within a drift's reach and beyond it.
    const double offsets[] = {0.0, 0.0005, 0.002, 0.006, -0.0005, 0.01, 0.014, 0.02, 0.3};
    const double offset = offsets[kind / 3 % 9] * roofSlope;
    double fall = 0.0;
    if (kind / 27 % 3 != 0) {
        // The panel's slope on its own, as steep as asked.
        const double panelSlope = slope(panelSteep);
        fall = panelSlope + roofSlope * (unit(random) - 0.5) * 0.2;
        fall *= unit(random) < 0.8 ? 1 : -1;
    }
    TPlane panelPlane = roofPlane;
    panelPlane.a += fall * nx;
    panelPlane.b += fall * ny;
    panelPlane.c += -fall * (nx * ax + ny * ay) + offset;
    std::vector<TPoint3> panelPoints;
    const double corners[4][2] = {{0, 0}, {1, 0}, {1 + shear, 1}, {shear, 1}};
    for (const auto& c : corners) {
        const double x = ax + c[0] * length * ex + c[1] * depth * nx;
        const double y = ay + c[0] * length * ey + c[1] * depth * ny;
        panelPoints.push_back({x, y, panelPlane.At(x, y)});
    }
    // Clockwise in the view, as the scan takes sunlit faces.
    if (ViewPlate(0, 0, panelPoints).IsClockwise(false) == false) {
        std::swap(panelPoints[1], panelPoints[3]);
    }
    return {ViewPlate(Tplate::kKindModule, 1, panelPoints), ViewPlate(0, 2, roofPoints), panelPlane,
            roofPlane};
}

// Where the proof says no shade, the clipper agrees, as the scan runs it:
// the test clip with the caster as window answers no overlap or finds the
// panel in front, and so does the clip of the panel's piece by the caster,
// also after the caster's vertices have drifted by snapping. Pairs: casters
// of any shape and depth near a panel, and panels standing on a caster's
// plane along their lower edge (arrays on a roof), seen from every side.
TEST(PanelReach, NoShadeWhereTheProofSaysSo) {
    std::mt19937 random(23);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    TClipContext context;
    TClipPieces pieces;
    int proved = 0;
    int provedStanding = 0;
    int shadedElsewhere = 0;
    for (int trial = 0; trial < 6000; ++trial) {
        const TPlane panelPlane{unit(random) * 3 - 1.5, unit(random) * 3 - 1.5, unit(random) * 4};
        const double cx = unit(random) * 20 - 10;
        const double cy = unit(random) * 20 - 10;
        // One draw a statement: a call's arguments are in no set order.
        const double w = 0.5 + unit(random) * 4;
        const double h = 0.5 + unit(random) * 3;
        const double turn = unit(random) * 6.3;
        const std::vector<TPoint3> panelPoints =
            Parallelogram(cx, cy, w, h, turn, unit(random) - 0.5, panelPlane);
        const Tplate panel = ViewPlate(Tplate::kKindModule, 1, panelPoints);
        const bool standing = trial % 2 == 0;
        std::vector<TPoint3> casterPoints;
        if (standing) {
            // The caster's plane meets the panel's along the panel's first
            // edge and falls away (or rises, or lies just off) on its side.
            const TPoint3& a = panelPoints[0];
            const TPoint3& b = panelPoints[1];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            const double nx = (a.y - b.y) / length;
            const double ny = (b.x - a.x) / length;
            const double side =
                nx * (panelPoints[2].x - a.x) + ny * (panelPoints[2].y - a.y) > 0 ? 1.0 : -1.0;
            const double fall = (unit(random) * 1.5 - 0.3) * side;
            const double offsets[] = {0.0, 0.0, 0.0005, -0.0005, 0.05, -0.2};
            const double offset = offsets[trial / 2 % 6];
            TPlane plane = panelPlane;
            plane.a -= fall * nx;
            plane.b -= fall * ny;
            plane.c += fall * (nx * a.x + ny * a.y) - offset;
            const double size = trial % 8 < 6 ? 8.0 + unit(random) * 8 : 1.0 + unit(random) * 3;
            const double x = cx + unit(random) * 4 - 2;
            const double y = cy + unit(random) * 4 - 2;
            const double across = size * (0.5 + unit(random));
            const double casterTurn = unit(random) * 6.3;
            casterPoints =
                Parallelogram(x, y, size, across, casterTurn, unit(random) - 0.5, plane);
        } else {
            // Any star-shaped outline nearby, flat or not, before or behind.
            const int n = 3 + static_cast<int>(unit(random) * 6);
            const double ox = cx + (unit(random) - 0.5) * 8;
            const double oy = cy + (unit(random) - 0.5) * 8;
            const double r = 0.3 + unit(random) * 3;
            const TPlane plane{unit(random) * 2 - 1, unit(random) * 2 - 1,
                               panelPlane.At(ox, oy) + (unit(random) - 0.6) * 6};
            const double rough = trial % 3 == 0 ? 0.3 : 0.0;
            for (int k = 0; k < n; ++k) {
                const double angle = -2.0 * std::numbers::pi * (k + 0.8 * unit(random)) / n;
                const double radius = r * (0.4 + 0.6 * unit(random));
                const double x = ox + radius * std::cos(angle);
                const double y = oy + radius * std::sin(angle);
                casterPoints.push_back({x, y, plane.At(x, y) + rough * unit(random)});
            }
        }
        const Tplate caster = ViewPlate(0, 2, casterPoints);
        TPanelReach reach;
        if (!reach.CannotShade(caster, panel)) {
            Tplate window = caster;
            Tplate clip = panel;
            const int r = TestClipPlates(context, window, clip);
            shadedElsewhere += r == kClipOverlap || r == kClipWindowInside ? 1 : 0;
            continue;
        }
        ++proved;
        provedStanding += standing ? 1 : 0;
        for (int drift = 0; drift < 3; ++drift) {
            Tplate window = drift == 0 ? caster : Drifted(caster, random);
            Tplate clip = panel;
            const int test = TestClipPlates(context, window, clip);
            EXPECT_TRUE(test == kClipNoOverlap || test == kClipPlateChange)
                << "trial " << trial << " drift " << drift << " test clip " << test;
            Tplate piece = panel;
            const int r = ClipPlates(context, window, piece, pieces, true);
            EXPECT_TRUE(r == kClipNoOverlap || r == kClipPlateChange)
                << "trial " << trial << " drift " << drift << " clip " << r;
        }
    }
    // Each kind of pair is proved often, and the others do shade.
    EXPECT_GT(proved, 1500);
    EXPECT_GT(provedStanding, 500);
    EXPECT_GT(shadedElsewhere, 500);
}

// The same for pairs seen nearly edge-on, whose depths move far with a small
// shift: the test clip and the clip with snapping answer no overlap or find
// the panel in front, also after the roof's vertices have slid down its
// slope and the panel's up its own by nearly the whole drift (the shifts
// that bring the roof forward and the panel back the most at the crossings),
// after both planes have been tilted by the drift about the centre of the
// panel's box or of the roof's (where the clipper compares them without
// crossings), or after a drift at random.
TEST(PanelReach, NoShadeOnSteepPlanesWhereTheProofSaysSo) {
    std::mt19937 random(59);
    TClipContext context;
    TClipPieces pieces;
    int proved = 0;
    int shaded = 0;
    int provedByKind[3] = {0, 0, 0};
    for (int trial = 0; trial < 12000; ++trial) {
        const TSteepPair pair = SteepPair(random, trial);
        TPanelReach reach;
        if (!reach.CannotShade(pair.roof, pair.panel)) {
            Tplate window = pair.roof;
            Tplate clip = pair.panel;
            const int r = TestClipPlates(context, window, clip);
            shaded += r == kClipOverlap || r == kClipWindowInside ? 1 : 0;
            continue;
        }
        ++proved;
        ++provedByKind[trial % 3];
        const double by = 0.85 * TPanelReach::kDrift;
        for (int drift = 0; drift < 6; ++drift) {
            Tplate window = pair.roof;
            Tplate clip = pair.panel;
            const Tplate& centred = drift == 3 ? pair.panel : pair.roof;
            const double cx = 0.5 * (centred.GetMinX() + centred.GetMaxX());
            const double cy = 0.5 * (centred.GetMinY() + centred.GetMaxY());
            if (drift == 1 || drift == 2) {
                window = Slid(pair.roof, pair.roofPlane, by, drift == 1);
                clip = Slid(pair.panel, pair.panelPlane, by, drift == 2);
            } else if (drift == 3 || drift == 4) {
                window = Tilted(pair.roof, pair.roofPlane, by, cx, cy, true);
                clip = Tilted(pair.panel, pair.panelPlane, by, cx, cy, false);
            } else if (drift == 5) {
                window = Drifted(pair.roof, random);
                clip = Drifted(pair.panel, random);
            }
            Tplate piece = clip;
            const int test = TestClipPlates(context, window, clip);
            EXPECT_TRUE(test == kClipNoOverlap || test == kClipPlateChange)
                << "trial " << trial << " drift " << drift << " test clip " << test;
            const int r = ClipPlates(context, window, piece, pieces, true);
            EXPECT_TRUE(r == kClipNoOverlap || r == kClipPlateChange)
                << "trial " << trial << " drift " << drift << " clip " << r;
        }
    }
    // Steep roofs, steep panels and both are proved often, and others shade.
    for (const int n : provedByKind) {
        EXPECT_GT(n, 300);
    }
    EXPECT_GT(proved, 1500);
    EXPECT_GT(shaded, 1500);
}

// The proof over a step's panels and casters, which takes each face's edge
// sides once, answers as the proof of each pair alone: no shade only when no
// caster can shade any panel. Sets of one to three panels and one to four
// casters of any shape, in front of the panels and behind, near and apart.
TEST(PanelReach, StepProofAgreesWithEveryPair) {
    std::mt19937 random(41);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto star = [&](double ox, double oy, const TPlane& plane) {
        const int n = 3 + static_cast<int>(unit(random) * 6);
        const double r = 0.3 + unit(random) * 3;
        std::vector<TPoint3> points;
        for (int k = 0; k < n; ++k) {
            const double angle = -2.0 * std::numbers::pi * (k + 0.8 * unit(random)) / n;
            const double radius = r * (0.4 + 0.6 * unit(random));
            const double x = ox + radius * std::cos(angle);
            const double y = oy + radius * std::sin(angle);
            points.push_back({x, y, plane.At(x, y)});
        }
        return points;
    };
    int noShade = 0;
    int shade = 0;
    int steepNoShade = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        std::vector<Tplate> panels;
        std::vector<Tplate> casters;
        const int panelCount = 1 + trial % 3;
        const int casterCount = 1 + trial / 3 % 4;
        // Or panels each on a roof, steep in the view.
        const bool steep = trial % 4 == 3;
        for (int k = 0; steep && k < panelCount; ++k) {
            TSteepPair pair = SteepPair(random, trial / 4 + k);
            pair.panel.serial = 1 + k;
            pair.roof.serial = 20 + k;
            panels.push_back(pair.panel);
            casters.push_back(pair.roof);
        }
        for (int k = 0; !steep && k < panelCount; ++k) {
            const TPlane plane{unit(random) * 3 - 1.5, unit(random) * 3 - 1.5, unit(random) * 4};
            // One draw a statement: a call's arguments are in no set order.
            const double x = unit(random) * 8 - 4;
            const double y = unit(random) * 8 - 4;
            const double w = 0.5 + unit(random) * 4;
            const double h = 0.5 + unit(random) * 3;
            const double turn = unit(random) * 6.3;
            panels.push_back(ViewPlate(Tplate::kKindModule, 1 + k,
                                       Parallelogram(x, y, w, h, turn, unit(random) - 0.5, plane)));
        }
        for (int k = 0; !steep && k < casterCount; ++k) {
            const double ox = unit(random) * 16 - 8;
            const double oy = unit(random) * 16 - 8;
            const TPlane plane{unit(random) * 2 - 1, unit(random) * 2 - 1,
                               (unit(random) - 0.6) * 12};
            if (trial % 2 == 0) {
                casters.push_back(ViewPlate(0, 10 + k, star(ox, oy, plane)));
            } else {
                const double w = 1 + unit(random) * 8;
                const double h = 1 + unit(random) * 6;
                const double turn = unit(random) * 6.3;
                casters.push_back(ViewPlate(
                    0, 10 + k, Parallelogram(ox, oy, w, h, turn, unit(random) - 0.5, plane)));
            }
        }
        bool everyPair = true;
        for (const Tplate& panel : panels) {
            for (const Tplate& caster : casters) {
                everyPair = everyPair && TPanelReach().CannotShade(caster, panel);
            }
        }
        std::vector<Tplate*> panelList;
        std::vector<Tplate*> casterList;
        for (Tplate& p : panels) {
            panelList.push_back(&p);
        }
        for (Tplate& c : casters) {
            casterList.push_back(&c);
        }
        // One calculator for every trial, as the shadow calculation keeps it.
        static TPanelReach reach;
        ASSERT_EQ(reach.NoPanelShade(panelList, casterList), everyPair) << "trial " << trial;
        (everyPair ? noShade : shade) += 1;
        steepNoShade += steep && everyPair ? 1 : 0;
    }
    EXPECT_GT(noShade, 4000);
    EXPECT_GT(shade, 4000);
    EXPECT_GT(steepNoShade, 300);
}

// A panel dipping into the depth band of a flat caster at one vertex, which
// lies about the gap inside one of the caster's edges: the band proof turns
// on that vertex lying inside by the gap, and the step's proof (which takes
// the caster's edge sides) answers as the pair's own, on either side of it.
TEST(PanelReach, TheBandsInsideTestAnswersAtItsMarginAsThePairsDoes) {
    std::mt19937 random(59);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int proved = 0;
    int refused = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const double turn = unit(random) * 6.3;
        const TPlane flat{0.0, 0.0, unit(random) * 4 - 2};
        std::vector<TPoint3> casterPoints =
            Parallelogram(0.0, 0.0, 6.0, 5.0, turn, unit(random) * 0.4 - 0.2, flat);
        if (trial % 2 == 1) {
            std::reverse(casterPoints.begin(), casterPoints.end());
        }
        // The inward normal of the caster's edge e, and the panel's first
        // vertex the gap, give or take half a millimetre, inside it.
        const int e = trial % 4;
        const TPoint3& s = casterPoints[static_cast<std::size_t>(e)];
        const TPoint3& t = casterPoints[static_cast<std::size_t>((e + 1) % 4)];
        const double length = std::hypot(t.x - s.x, t.y - s.y);
        double nx = -(t.y - s.y) / length;
        double ny = (t.x - s.x) / length;
        const TPoint3 mid{(s.x + t.x) / 2, (s.y + t.y) / 2, 0.0};
        if (nx * (0.0 - mid.x) + ny * (0.0 - mid.y) < 0.0) {
            nx = -nx;
            ny = -ny;
        }
        const double along = unit(random) - 0.5;
        const double depth = TPanelReach::kGap + (unit(random) - 0.5) * 1e-3;
        const double x0 = mid.x + along * (t.x - s.x) + depth * nx;
        const double y0 = mid.y + along * (t.y - s.y) + depth * ny;
        // Rising away from the edge: in the band at the first vertex, well
        // in front at the box's centre.
        const double lead = 0.02 + unit(random) * 0.06;
        const double rise = 0.4 + unit(random);
        const auto z = [&](double x, double y) {
            return flat.c + lead + rise * ((x - x0) * nx + (y - y0) * ny);
        };
        const double w = 0.6 + unit(random);
        const double h = 0.6 + unit(random);
        const double a = unit(random) * 0.8 - 0.4;
        // Along the inward normal, turned a little either way.
        const double ux = nx * std::cos(a) - ny * std::sin(a);
        const double uy = nx * std::sin(a) + ny * std::cos(a);
        const double vx = ny * std::cos(-a) + nx * std::sin(-a);
        const double vy = -nx * std::cos(-a) + ny * std::sin(-a);
        const double corners[4][2] = {{0, 0}, {w, 0.2 * h}, {w, h}, {0.1 * w, h}};
        std::vector<TPoint3> panelPoints;
        for (const auto& c : corners) {
            // The first vertex nearest the edge, the others farther in.
            const double px = x0 + c[0] * ux + (c[1] - 0.5 * c[0]) * vx * 0.5;
            const double py = y0 + c[0] * uy + (c[1] - 0.5 * c[0]) * vy * 0.5;
            panelPoints.push_back({px, py, z(px, py)});
        }
        std::vector<Tplate> casters{ViewPlate(0, 10, casterPoints)};
        std::vector<Tplate> panels{ViewPlate(Tplate::kKindModule, 1, panelPoints)};
        const bool pair = TPanelReach().CannotShade(casters[0], panels[0]);
        std::vector<Tplate*> panelList{&panels[0]};
        std::vector<Tplate*> casterList{&casters[0]};
        static TPanelReach reach;
        ASSERT_EQ(reach.NoPanelShade(panelList, casterList), pair) << "trial " << trial;
        (pair ? proved : refused) += 1;
    }
    EXPECT_GT(proved, 1000);
    EXPECT_GT(refused, 1000);
}

// The proof gives up on what it cannot judge: planes so nearly edge-on that
// a drift may turn them, points that are not numbers, too few points.
TEST(PanelReach, UnjudgedPairsAreNotProved) {
    const TPlane flat{0.0, 0.0, 0.0};
    const Tplate panel =
        ViewPlate(Tplate::kKindModule, 1, Parallelogram(0, 0, 2, 1, 0.3, 0.0, flat));
    // A caster far behind, overlapping the panel: proved.
    const TPlane behind{0.1, 0.0, -5.0};
    EXPECT_TRUE(TPanelReach().CannotShade(
        ViewPlate(0, 2, Parallelogram(0.2, 0, 3, 3, 0, 0, behind)), panel));
    // The same caster in front shades: not proved.
    const TPlane front{0.1, 0.0, 5.0};
    EXPECT_FALSE(TPanelReach().CannotShade(
        ViewPlate(0, 2, Parallelogram(0.2, 0, 3, 3, 0, 0, front)), panel));
    // Seen nearly edge-on and in front.
    const TPlane steep{20.0, 0.0, 40.0};
    EXPECT_FALSE(TPanelReach().CannotShade(
        ViewPlate(0, 2, Parallelogram(0.2, 0, 3, 3, 0, 0, steep)), panel));
    // The panel nearly edge-on, the caster far behind: proved.
    const Tplate steepPanel =
        ViewPlate(Tplate::kKindModule, 1, Parallelogram(0, 0, 2, 1, 0.3, 0.0, {20.0, 0, 0}));
    EXPECT_TRUE(TPanelReach().CannotShade(
        ViewPlate(0, 2, Parallelogram(0.2, 0, 3, 3, 0, 0, {0, 0, -500.0})), steepPanel));
    // A roof so nearly edge-on that it is a sliver a drift wide, with the
    // panel standing on its middle: a drift could turn its plane over.
    const TPlane sliverRoof{0.0, 2000.0, 3.0};
    const Tplate sliver = ViewPlate(0, 2, Parallelogram(0, 0, 8, 0.006, 0, 0, sliverRoof));
    const TPlane onSliver{0.0, 2010.0, 3.0};
    EXPECT_FALSE(TPanelReach().CannotShade(
        sliver, ViewPlate(Tplate::kKindModule, 1, Parallelogram(0, 0.5, 2, 1, 0, 0, onSliver))));
    // A vertex that is not a number.
    std::vector<TPoint3> bad = Parallelogram(0.2, 0, 3, 3, 0, 0, behind);
    bad[1].z = std::nan("");
    EXPECT_FALSE(TPanelReach().CannotShade(ViewPlate(0, 2, bad), panel));
    // Two points.
    EXPECT_FALSE(TPanelReach().CannotShade(ViewPlate(0, 2, {{0, 0, -5}, {1, 1, -5}}), panel));
    // Far off the panel, in front, but with a view x or y that is not a number
    // or lies beyond the range the proof trusts: its box proves nothing,
    // neither for the pair nor for the step.
    const TPlane farFront{0.0, 0.0, 5.0};
    for (int axis = 0; axis < 2; ++axis) {
        for (const double value : {std::nan(""), 2e6, -2e6, HUGE_VAL}) {
            for (int vertex = 0; vertex < 4; ++vertex) {
                std::vector<TPoint3> odd = Parallelogram(40, 40, 3, 3, 0, 0, farFront);
                (axis == 0 ? odd[static_cast<std::size_t>(vertex)].x
                           : odd[static_cast<std::size_t>(vertex)].y) = value;
                Tplate caster = ViewPlate(0, 2, odd);
                EXPECT_FALSE(TPanelReach().CannotShade(caster, panel))
                    << axis << " " << value << " " << vertex;
                Tplate oddPanel = ViewPlate(Tplate::kKindModule, 1, odd);
                Tplate farCaster = ViewPlate(0, 2, Parallelogram(-40, -40, 3, 3, 0, 0, farFront));
                EXPECT_FALSE(TPanelReach().CannotShade(farCaster, oddPanel));
                Tplate panelCopy = panel;
                std::vector<Tplate*> panels{&panelCopy};
                std::vector<Tplate*> casters{&farCaster, &caster};
                EXPECT_FALSE(TPanelReach().NoPanelShade(panels, casters));
                casters.pop_back();
                EXPECT_TRUE(TPanelReach().NoPanelShade(panels, casters));
            }
        }
    }
}

} // namespace

}  // namespace shading_panelreach_test_file
