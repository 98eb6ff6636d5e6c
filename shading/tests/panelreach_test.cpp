#include "shading/panelreach.h"

#include "geometry/clip.h"
#include "geometry/plate.h"
#include "shading/tests/shading_testutil.h"

#include <gtest/gtest.h>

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
        const std::vector<TPoint3> panelPoints =
            Parallelogram(cx, cy, 0.5 + unit(random) * 4, 0.5 + unit(random) * 3,
                          unit(random) * 6.3, unit(random) - 0.5, panelPlane);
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
            casterPoints = Parallelogram(cx + unit(random) * 4 - 2, cy + unit(random) * 4 - 2, size,
                                         size * (0.5 + unit(random)), unit(random) * 6.3,
                                         unit(random) - 0.5, plane);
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
    for (int trial = 0; trial < 20000; ++trial) {
        std::vector<Tplate> panels;
        std::vector<Tplate> casters;
        const int panelCount = 1 + trial % 3;
        const int casterCount = 1 + trial / 3 % 4;
        for (int k = 0; k < panelCount; ++k) {
            const TPlane plane{unit(random) * 3 - 1.5, unit(random) * 3 - 1.5, unit(random) * 4};
            panels.push_back(ViewPlate(Tplate::kKindModule, 1 + k,
                                       Parallelogram(unit(random) * 8 - 4, unit(random) * 8 - 4,
                                                     0.5 + unit(random) * 4,
                                                     0.5 + unit(random) * 3, unit(random) * 6.3,
                                                     unit(random) - 0.5, plane)));
        }
        for (int k = 0; k < casterCount; ++k) {
            const double ox = unit(random) * 16 - 8;
            const double oy = unit(random) * 16 - 8;
            const TPlane plane{unit(random) * 2 - 1, unit(random) * 2 - 1,
                               (unit(random) - 0.6) * 12};
            casters.push_back(ViewPlate(0, 10 + k,
                                        trial % 2 == 0
                                            ? star(ox, oy, plane)
                                            : Parallelogram(ox, oy, 1 + unit(random) * 8,
                                                            1 + unit(random) * 6,
                                                            unit(random) * 6.3,
                                                            unit(random) - 0.5, plane)));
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
    }
    EXPECT_GT(noShade, 4000);
    EXPECT_GT(shade, 4000);
}

// The proof gives up on what it cannot judge: edge-on planes, points that
// are not numbers, too few points.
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
    // Behind but seen nearly edge-on, or the panel nearly edge-on.
    const TPlane steep{20.0, 0.0, -5.0};
    EXPECT_FALSE(TPanelReach().CannotShade(
        ViewPlate(0, 2, Parallelogram(0.2, 0, 3, 3, 0, 0, steep)), panel));
    const Tplate steepPanel =
        ViewPlate(Tplate::kKindModule, 1, Parallelogram(0, 0, 2, 1, 0.3, 0.0, {20.0, 0, 0}));
    EXPECT_FALSE(TPanelReach().CannotShade(
        ViewPlate(0, 2, Parallelogram(0.2, 0, 3, 3, 0, 0, {0, 0, -500.0})), steepPanel));
    // A vertex that is not a number.
    std::vector<TPoint3> bad = Parallelogram(0.2, 0, 3, 3, 0, 0, behind);
    bad[1].z = std::nan("");
    EXPECT_FALSE(TPanelReach().CannotShade(ViewPlate(0, 2, bad), panel));
    // Two points.
    EXPECT_FALSE(TPanelReach().CannotShade(ViewPlate(0, 2, {{0, 0, -5}, {1, 1, -5}}), panel));
}

} // namespace

}  // namespace shading_panelreach_test_file
