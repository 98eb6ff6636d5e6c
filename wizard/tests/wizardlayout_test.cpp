/*
 * Checks how the wizard turns its inputs into arrays: their number, names, positions, heights, row
 * shapes and the extents of the roof or field beneath them. Each test sets the mounting kind and
 * counts, calls LayOutArrays once per wizard and reads the arrays and extents from that same
 * wizard. Inputs out of range are corrected in place, so several tests read the inputs again after
 * the call. Sloped roofs are described by roofSides, while flat roof, facade and ground use a grid
 * of stands with the spacings in fInterval. The last two tests compare the layout with module
 * plates and with independent formulas.
 */
#include "wizard/tests/wizardfixture.h"

#include "geometry/plate.h"
#include "roofplan/layoutscan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include <cmath>
#include <numbers>
#include <random>

namespace wizard_wizardlayout_test_file {

namespace {

using namespace WizardTest;

constexpr double kEps = 1e-9;

// Takes degrees, as the wizard's tilt does, while std::cos wants radians.
double Cos(double degrees) {
    return std::cos(degrees * std::numbers::pi / 180.0);
}

TEST(WizardLayout, GabledRoofPutsTwoSidesFacingEachOtherAtTheEaves) {
    TProject p;
    TCalcCADWizard& w = p.wizard;
    w.originX = 3.0;
    w.originY = -4.0;
    w.mountKind = 0;
    w.roofSides[0] = {true, 5, 3, 15};
    w.roofSides[1] = {true, 5, 3, 15};
    w.LayOutArrays();
    ASSERT_EQ(w.arrays.size(), 2u);
    EXPECT_EQ(w.arraySerial, 2);
    EXPECT_DOUBLE_EQ(w.sideWidth, 7.5);
    EXPECT_DOUBLE_EQ(w.sideDepth, 3.0);
    EXPECT_DOUBLE_EQ(w.extentX, 7.5);
    // Each of the two slopes adds 0.5 to its depth along the roof before it is projected onto the
    // plan: 2 * cos(30) * (3 + 0.5) = 6.0622. Leaving the 0.5 out would give 5.1962.
    EXPECT_NEAR(w.extentY, 2.0 * Cos(30.0) * 3.5, kEps);
    EXPECT_NEAR(w.extentY, 6.0622, 1e-4);
    const Tpanel& south = *w.arrays[0];
    const Tpanel& north = *w.arrays[1];
    EXPECT_EQ(south.Name, "PV array-001");
    EXPECT_EQ(north.Name, "PV array-002");
    EXPECT_NEAR(south.Position.x, 3.0, kEps);
    EXPECT_NEAR(south.Position.y, -4.0, kEps);
    // The second side is anchored at the diagonally opposite corner of the footprint, (10.5,
    // -10.0622), and turned by 180 degrees, so its width runs back from there.
    EXPECT_NEAR(north.Position.x, 3.0 + 7.5, kEps);
    EXPECT_NEAR(north.Position.y, -4.0 - w.extentY, kEps);
    EXPECT_DOUBLE_EQ(south.Direction, 0.0);
    EXPECT_DOUBLE_EQ(north.Direction, 180.0);
    EXPECT_DOUBLE_EQ(south.Z, 6.1);
    EXPECT_DOUBLE_EQ(north.Z, 6.1);
    EXPECT_EQ(south.GroupNo, 0);
    EXPECT_EQ(north.GroupNo, 1);
    EXPECT_DOUBLE_EQ(south.Tilt, 30.0);
    EXPECT_EQ(south.Module.Model, "model");
    EXPECT_EQ(south.ModuleOrientation, YOKO);
    // The module lies on its long side, so 1.5 runs across and 1.0 up the slope. Five across and
    // three up give the array's 7.5 by 3.0.
    EXPECT_DOUBLE_EQ(south.ModuleWidth, 1.5);
    EXPECT_DOUBLE_EQ(south.ModuleHeight, 1.0);
    EXPECT_DOUBLE_EQ(south.ArrayWidth, 7.5);
    EXPECT_DOUBLE_EQ(south.ArrayDepth, 3.0);
    EXPECT_EQ(south.GetModuleCount(), 15);
}

TEST(WizardLayout, NamesSkipThoseTheDocumentHolds) {
    TProject p;
    // The name is held by the document and not by the wizard, so numbering has to look there too.
    // Both new arrays move up by one.
    Tpanel taken = Array("PV array-001", 1, 1);
    p.doc.AddObject(&taken);
    p.wizard.roofSides[0] = {true, 2, 2, 4};
    p.wizard.roofSides[1] = {true, 2, 2, 4};
    p.wizard.LayOutArrays();
    ASSERT_EQ(p.wizard.arrays.size(), 2u);
    EXPECT_EQ(p.wizard.arrays[0]->Name, "PV array-002");
    EXPECT_EQ(p.wizard.arrays[1]->Name, "PV array-003");
}

TEST(WizardLayout, SideCountsAreClampedAndWrittenBack) {
    struct TCase {
        TWizardRoofSide side;
        int vertical, total;
        std::vector<int> rows; // empty: a rectangle
    };
    // The vertical count is held to 40 and to 400 / horizontal, then the total to horizontal *
    // vertical. For 8 across, 400 / 8 = 50 yields to 40 and 360 becomes 320; for 20 across, 400 /
    // 20 = 20 wins and 450 becomes 400. A total that does not fill the rectangle puts the short
    // row first: 25 by tens is 5, 10, 10.
    const TCase cases[] = {
        {{true, 10, 3, 25}, 3, 25, {5, 10, 10}},
        {{true, 8, 45, 360}, 40, 320, {}},
        {{true, 20, 30, 450}, 20, 400, {}},
        {{true, 7, 10, 65}, 10, 65, {2, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
    };
    for (const TCase& c : cases) {
        TProject p;
        p.wizard.mountKind = 3;
        p.wizard.roofSides[0] = c.side;
        p.wizard.LayOutArrays();
        // Names the failing case by its inputs, for example 10025 for 10 across with a total of
        // 25.
        SCOPED_TRACE(c.side.horizontal * 1000 + c.side.total);
        EXPECT_EQ(p.wizard.roofSides[0].vertical, c.vertical);
        EXPECT_EQ(p.wizard.roofSides[0].total, c.total);
        ASSERT_EQ(p.wizard.arrays.size(), 1u);
        const Tpanel& a = *p.wizard.arrays[0];
        if (c.rows.empty()) {
            EXPECT_EQ(a.ArrayShape, PANEL_KUKEI);
            EXPECT_EQ(a.GetModuleCount(), c.total);
        } else {
            EXPECT_EQ(a.ArrayShape, PANEL_NINI);
            EXPECT_EQ(a.FreeArrayJustification, PANEL_LEFT);
            EXPECT_EQ(a.FreeRowCount, static_cast<int>(c.rows.size()));
            for (std::size_t r = 0; r < c.rows.size(); ++r) {
                EXPECT_EQ(a.FreeRowModules[r], c.rows[r]);
            }
            // The entry after the last row must be 0, so no stale row follows the list.
            EXPECT_EQ(a.FreeRowModules[c.rows.size()], 0);
            EXPECT_EQ(a.GetModuleCount(), c.total);
        }
    }
}

TEST(WizardLayout, UncheckedEmptyAndUndividableSidesMakeNoArray) {
    TProject p;
    p.wizard.mountKind = 2;
    p.wizard.roofSides[0] = {false, 5, 3, 15};
    p.wizard.roofSides[1] = {true, 5, 3, 0};
    // With 0 modules across there is nothing to divide the limit of 400 by. The side is skipped
    // before any clamping, which is why its total is still 500 afterwards.
    p.wizard.roofSides[2] = {true, 0, 0, 500};
    p.wizard.LayOutArrays();
    EXPECT_TRUE(p.wizard.arrays.empty());
    EXPECT_EQ(p.wizard.arraySerial, 0);
    EXPECT_EQ(p.wizard.roofSides[2].total, 500);
}

TEST(WizardLayout, TiltIsKeptOffTheFlat) {
    TProject p;
    p.wizard.tilt = 0.0;
    p.wizard.roofSides[0] = {true, 2, 2, 4};
    p.wizard.LayOutArrays();
    // The raised tilt is written back to the wizard as well as given to the array, so the two
    // cannot disagree.
    EXPECT_DOUBLE_EQ(p.wizard.tilt, TCalcCADWizard::kMinTiltDegrees);
    EXPECT_DOUBLE_EQ(p.wizard.arrays[0]->Tilt, TCalcCADWizard::kMinTiltDegrees);
}

TEST(WizardLayout, HipRoofNarrowerThanOneAndAHalfDepthsIsWidened) {
    TProject p;
    p.wizard.mountKind = 1;
    p.wizard.roofSides[0] = {true, 2, 6, 12};
    p.wizard.LayOutArrays();
    ASSERT_EQ(p.wizard.arrays.size(), 1u);
    const double c = Cos(30.0);
    // One slope reaches 0.8660 * (6 + 0.5) = 5.6292 in plan, so the roof is 11.2583 deep. Two
    // modules are only 3 wide, less than 1.5 times that depth, so the width becomes 16.8875.
    const double s = c * 6.5;
    EXPECT_NEAR(p.wizard.extentY, 2.0 * s, kEps);
    EXPECT_NEAR(p.wizard.extentX, 1.5 * p.wizard.extentY, kEps);
}

TEST(WizardLayout, FlatRoofStandsInAGridOnTheBuilding) {
    TProject p;
    TCalcCADWizard& w = p.wizard;
    w.mountKind = 6;
    w.originX = 1.0;
    w.originY = -2.0;
    w.modulesW = 4;
    w.modulesL = 2;
    w.standW = 2;
    w.standL = 3;
    w.fInterval = {1.0, 3.0, 2.0};
    w.standZ = 0.5;
    w.LayOutArrays();
    ASSERT_EQ(w.arrays.size(), 6u);
    EXPECT_NEAR(w.cornerB.x - w.cornerA.x, 17.0, kEps);
    // The depth is cos(30) * 2 = 1.7321 for one stand, two steps of 3 and two margins of 2.
    // Spacing B runs from the front of one row to the front of the next, while spacing A is the
    // clear gap between neighbouring stands.
    EXPECT_NEAR(w.cornerA.y - w.cornerB.y, 11.7321, 1e-4);
    EXPECT_NEAR(w.fieldHeight, 25.5, kEps);
    // Stands are numbered along a row first, so index 5 is 2 * 2 + 1. In x it lies margin 2 plus
    // one stand of 6 plus gap 1 from the origin, which is 9; in y it lies margin 2 plus two steps
    // of 3, which is 8, towards lower y.
    const Tpanel& a = *w.arrays[5]; // column 1, row 2
    EXPECT_NEAR(a.Position.x, 1.0 + 9.0, kEps);
    EXPECT_NEAR(a.Position.y, -2.0 - 8.0, kEps);
    // Arrays on a flat roof stand on top of the building, so its height of 1.5 * 17 = 25.5 comes
    // under standZ.
    EXPECT_NEAR(a.Z, 25.5 + 0.5, kEps);
    EXPECT_EQ(a.GroupNo, 5);
    EXPECT_DOUBLE_EQ(a.Direction, 0.0);
}

TEST(WizardLayout, GroundHasNoMarginAndFacadeRowsRiseBySpacing) {
    TProject ground;
    ground.wizard.mountKind = 8;
    ground.wizard.modulesW = 2;
    ground.wizard.modulesL = 1;
    ground.wizard.standW = 1;
    ground.wizard.standL = 2;
    ground.wizard.fInterval = {1.0, 0.0, 5.0};
    ground.wizard.standZ = 0.7;
    ground.wizard.LayOutArrays();
    ASSERT_EQ(ground.wizard.arrays.size(), 2u);
    // The margin of 5 has no effect on the ground: the field is two modules of 1.5 wide and the
    // first array starts at the origin.
    EXPECT_NEAR(ground.wizard.cornerB.x, 3.0, kEps);
    EXPECT_NEAR(ground.wizard.arrays[0]->Position.x, 0.0, kEps);
    EXPECT_NEAR(ground.wizard.arrays[1]->Position.y, -0.0004, kEps);
    EXPECT_DOUBLE_EQ(ground.wizard.arrays[1]->Z, 0.7);
    // A spacing B of 0 is stored clamped.
    EXPECT_DOUBLE_EQ(ground.wizard.fInterval[1], 0.0004);

    TProject facade;
    facade.wizard.mountKind = 7;
    facade.wizard.modulesW = 2;
    facade.wizard.modulesL = 1;
    facade.wizard.standW = 1;
    facade.wizard.standL = 3;
    facade.wizard.fInterval = {1.0, 2.0, 0.5};
    facade.wizard.standZ = 0.5;
    facade.wizard.LayOutArrays();
    ASSERT_EQ(facade.wizard.arrays.size(), 3u);
    for (int r = 0; r < 3; ++r) {
        const Tpanel& a = *facade.wizard.arrays[static_cast<std::size_t>(r)];
        EXPECT_NEAR(a.Position.x, 0.5, kEps);
        EXPECT_NEAR(a.Position.y, 0.0, kEps);
        // On a facade spacing B goes into the height and not into y: the rows lie at 0.5, 2.5 and
        // 4.5 with the same x and y.
        EXPECT_NEAR(a.Z, r * 2.0 + 0.5, kEps);
    }
    // The plan depth of a one-module stand, 0.8660. The field's near corner lies this much plus
    // 0.1 beyond the wall line of the arrays, and its far corner another two steps of 2 further.
    const double d = Cos(30.0) * 1.0;
    EXPECT_NEAR(facade.wizard.cornerA.y, -0.1 - d, kEps);
    EXPECT_NEAR(facade.wizard.cornerB.y, -0.1 - (d + 4.0), kEps);
}

// Rows of stands whose modules have gaps between them, laid at the least
// spacing B the stand rule accepts (the stand's reach with its gaps), never
// reach into each other: on a flat roof and on the ground across the plan,
// on a facade up the wall. Without the gaps the rule's spacing would lay
// them into each other.
TEST(WizardLayout, RowsOfStandsWithGapsAtTheLeastSpacingNeverOverlap) {
    for (const int kind : {6, 7, 8}) {
        for (const bool withGaps : {true, false}) {
            SCOPED_TRACE("mounting kind " + std::to_string(kind) +
                         (withGaps ? ", the reach with the gaps" : ", the modules' reach alone"));
            TProject p;
            TCalcCADWizard& w = p.wizard;
            w.mountKind = kind;
            w.modulesW = 2;
            w.modulesL = 3;
            w.standW = 1;
            w.standL = 2;
            w.pitchHorizontal = 0.02;
            w.pitchVertical = 0.15;
            w.tilt = 30.0;
            // Three modules with their gaps reach 3 * 1.15 = 3.45, without them 3. On the facade
            // at 30 degrees this makes a spacing of 1.725 or 1.5, while the plates themselves rise
            // (3 + 2 * 0.15) / 2 = 1.65. The first spacing clears them and the second lets rows
            // overlap by 0.15.
            const double reach = w.modulesL * (withGaps ? w.CellDepth() : 1.0);
            w.fInterval = {1.0,
                           kind == 7 ? reach * std::sin(30.0 * std::numbers::pi / 180.0)
                                     : LayoutRackDepth(w.modulesL, reach / w.modulesL, w.tilt),
                           0.5};
            w.LayOutArrays();
            ASSERT_EQ(w.arrays.size(), 2u);
            // The span of each row's module plates across the plan (y) or up
            // the wall (z).
            std::array<std::pair<double, double>, 2> spans;
            for (std::size_t r = 0; r < 2; ++r) {
                Tpanel& row = *w.arrays[r];
                // The plates have to be made before PlateCount and Plates are read below.
                row.MakePlates(0, nullptr);
                double low = 1e300;
                double high = -1e300;
                for (int k = 0; k < row.PlateCount; ++k) {
                    const Tplate& plate = row.Plates[static_cast<std::size_t>(k)];
                    for (int i = 0; i < plate.GetPointCount(); ++i) {
                        const TPoint3& v = plate.points[static_cast<std::size_t>(i)];
                        const double at = kind == 7 ? v.z : v.y;
                        low = std::min(low, at);
                        high = std::max(high, at);
                    }
                }
                spans[r] = {low, high};
            }
            // The upper end of the shared stretch less its lower end: positive when the rows
            // overlap, negative when there is room between them.
            const double overlap = std::min(spans[0].second, spans[1].second) -
                                   std::max(spans[0].first, spans[1].first);
            if (withGaps) {
                EXPECT_LE(overlap, 1e-9);
            } else {
                // Shows that the measurement can detect an overlap, so the passing branch above
                // means something.
                EXPECT_GT(overlap, 0.1);
            }
        }
    }
}

// The extents of kinds 0 and 3 and the flat-roof field against their closed
// forms, over random counts, module sizes, pitches and tilts.
TEST(WizardLayout, ExtentsFollowTheirClosedFormsOverRandomCases) {
    // The fixed seed repeats the same cases on each run. The standard leaves the distributions'
    // algorithms open, so another standard library may draw other values for the same n.
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> count(1, 20);
    std::uniform_real_distribution<double> side(300.0, 2500.0);
    std::uniform_real_distribution<double> pitch(0.0, 0.1);
    std::uniform_real_distribution<double> angle(0.5, 80.0);
    for (int n = 0; n < 200; ++n) {
        // Both sides come from the same range, so longSide can turn out the smaller; the formulas
        // depend only on which side lies across.
        const double longSide = side(random);
        const double shortSide = side(random);
        const int landscape = n % 2;
        const double ph = pitch(random), pv = pitch(random);
        const double tilt = angle(random);
        const double acrossMm = landscape ? longSide : shortSide;
        const double alongMm = landscape ? shortSide : longSide;
        // Module sides are in millimetres and pitches in metres, so the sides are converted before
        // the pitch is added.
        const double w = acrossMm / 1000.0 + ph;
        const double h = alongMm / 1000.0 + pv;
        const double c = std::cos(tilt / 180.0 * std::numbers::pi);
        SCOPED_TRACE(n);
        for (int kind : {0, 3}) {
            TProject p;
            p.wizard.mainModule = Module(longSide, shortSide);
            p.wizard.landscape = landscape;
            p.wizard.pitchHorizontal = ph;
            p.wizard.pitchVertical = pv;
            p.wizard.tilt = tilt;
            p.wizard.mountKind = kind;
            // Keeps each side within the 400 modules the layout allows, so the counts in the
            // formulas are those the layout uses.
            const int h0 = count(random), v0 = std::min(count(random), 400 / h0);
            const int h1 = count(random), v1 = std::min(count(random), 400 / h1);
            p.wizard.roofSides[0] = {true, h0, v0, h0 * v0};
            // Only kind 0 has a second side here; for kind 3 it is unchecked and must not affect
            // the extents.
            p.wizard.roofSides[1] = {kind == 0, h1, v1, h1 * v1};
            p.wizard.LayOutArrays();
            // Two sides of unequal size share one footprint, so the larger width and the larger
            // depth count.
            const double width = kind == 0 ? std::max(h0 * w, h1 * w) : h0 * w;
            const double depth = kind == 0 ? std::max(v0 * h, v1 * h) : v0 * h;
            EXPECT_NEAR(p.wizard.extentX, width, 1e-9);
            EXPECT_NEAR(p.wizard.extentY, (kind == 0 ? 2.0 : 1.0) * c * (depth + 0.5), 1e-9);
        }
        TProject flat;
        flat.wizard.mainModule = Module(longSide, shortSide);
        flat.wizard.landscape = landscape;
        flat.wizard.pitchHorizontal = ph;
        flat.wizard.pitchVertical = pv;
        flat.wizard.tilt = tilt;
        flat.wizard.mountKind = 6;
        flat.wizard.modulesW = count(random);
        flat.wizard.modulesL = count(random);
        // Folds the draw of 1 to 20 into 1 to 4 stands, which keeps the grid at 16 arrays or
        // fewer.
        flat.wizard.standW = count(random) % 4 + 1;
        flat.wizard.standL = count(random) % 4 + 1;
        const double a = pitch(random) * 20.0, b = pitch(random) * 20.0, m = pitch(random) * 20.0;
        flat.wizard.fInterval = {a, b, m};
        flat.wizard.LayOutArrays();
        const double fw =
            flat.wizard.modulesW * w * flat.wizard.standW + 2.0 * m + (flat.wizard.standW - 1) * a;
        // Only one stand's depth enters, because the other rows are covered by front-to-front
        // steps of b. The width above counts all stands, as a is a gap between them.
        const double fd = c * flat.wizard.modulesL * h + 2.0 * m + (flat.wizard.standL - 1) * b;
        EXPECT_NEAR(flat.wizard.cornerB.x - flat.wizard.cornerA.x, fw, 1e-9);
        EXPECT_NEAR(flat.wizard.cornerA.y - flat.wizard.cornerB.y, fd, 1e-9);
        EXPECT_NEAR(flat.wizard.fieldHeight, 1.5 * std::max(fw, fd), 1e-9);
    }
}

} // namespace

} // namespace wizard_wizardlayout_test_file
