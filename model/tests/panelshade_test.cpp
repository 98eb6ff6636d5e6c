/*
 * Checks that a shadow piece handed to ApplyShadowPlate leaves the right shade in an array's
 * module cells. The usual path is MakeRectangle, then MakePlates, then ApplyShadowPlate with a
 * piece that carries the plate's identity, after which Shaded, ShadeRate and the sample grid are
 * read back through Cell. Mode 0 sets a rate and no grid, while modes 1 and 3 mark grid samples.
 * Marks pile up in the cells until ClearShade. Random trials compare the sampling with a second
 * computation, and further tests feed in clipper output, pass shade on to a fake system and look
 * for marks that ClearShade would miss.
 */
#include "geometry/clip.h"
#include "model/panel.h"
#include "model/tests/panel_testutil.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace model_panelshade_test_file {

using namespace panel_test;

namespace {

// A shadow piece on plate `on` of the array with the given world points.
Tplate ShadowOn(const Tplate& on, const std::vector<TPoint3>& points) {
    Tplate shadow(static_cast<int32_t>(points.size()));
    shadow.SetPointCount(static_cast<int32_t>(points.size()));
    for (std::size_t k = 0; k < points.size(); ++k) {
        shadow.SetPoint(static_cast<int32_t>(k), points[k]);
    }
    shadow.kind = 1;
    shadow.inShadow = true;
    // The piece must carry both the object index and the serial of the plate it lies on.
    // WhatMarksNothing puts each one off by one in turn and expects no module to be shaded.
    shadow.objectIndex = on.objectIndex;
    shadow.serial = on.serial;
    return shadow;
}

// A flat, untilted array: array coordinates (x, y) are the world (x, -y).
Tplate FlatShadow(const Tpanel& p, double x0, double y0, double x1, double y1) {
    // The y coordinates change sign here, so callers can think in array coordinates with y growing
    // from row to row. A call with y1 = 1.62 gives world corners at y = -1.62.
    return ShadowOn(p.Plates[0], {{x0, -y0, 0.0}, {x1, -y0, 0.0}, {x1, -y1, 0.0}, {x0, -y1, 0.0}});
}

// Adds up the mark values, so the result is a count of marked samples only while the marks are 0
// or 1. A cell without a grid gives 0, the same as a cleared one, so tests that care about the
// difference check SampleGrid itself.
int Marked(const Tmodule& cell) {
    int n = 0;
    if (cell.SampleGrid) {
        for (int k = 0; k < ModuleSampleCellCount; ++k) {
            n += cell.SampleGrid[k];
        }
    }
    return n;
}

// Stands in for the receiver of PassShadeToIV and keeps the last call for each module. It knows
// one string of three modules, at inverter 0 and string 0. The -1 defaults tell an entry that was
// never written from one written as unshaded.
struct TFakeSystem : TivShadeTarget {
    struct TEntry {
        bool shaded = false;
        double rate = -1.0;
        int32_t array = -1, cell = -1, row = -1;
    };
    // The size must match the bound of 3 in IsValidIndex.
    std::vector<TEntry> entries = std::vector<TEntry>(3);

    bool IsValidIndex(int inverter, int string, int module) const override {
        return inverter == 0 && string == 0 && module >= 0 && module < 3;
    }
    void SetModuleShade(int, int, int module, bool shaded, double rate, int32_t array, int32_t cell,
                        int32_t row) override {
        // Indexes without a check of its own, so the caller has to ask IsValidIndex first. The
        // braces fill TEntry in the order its fields are declared, so the two lists must stay in
        // step.
        entries[static_cast<std::size_t>(module)] = {shaded, rate, array, cell, row};
    }
};

} // namespace

TEST(PanelShade, FullCoverMarksEveryCell) {
    Tpanel p;
    MakeRectangle(p, 3, 2);
    p.MakePlates(2, nullptr);
    const Tplate shadow = FlatShadow(p, -1.0, -1.0, 10.0, 10.0);

    // Mode 0 takes the short way: a covered module gets the rate 1.0 directly and no grid is
    // created for it.
    p.ApplyShadowPlate(shadow, 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(p.Cell(i).Shaded) << i;
        EXPECT_EQ(p.Cell(i).ShadeRate, 1.0) << i;
        EXPECT_FALSE(p.Cell(i).SampleGrid) << i;
    }
    // Three columns by two rows use cells 0 to 5, so cell 6 is the first one past the array. The
    // shadow reaches well beyond the modules and must still not touch it.
    EXPECT_FALSE(p.Cell(6).Shaded);

    p.ClearShade();
    EXPECT_FALSE(p.Cell(0).Shaded);
    // The same shadow in mode 1 marks samples instead. Without the clear before it, the rate 1.0
    // from mode 0 would still stand and the check for 0.0 would mean nothing.
    p.ApplyShadowPlate(shadow, 1);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Marked(p.Cell(i)), ModuleSampleCellCount) << i;
        EXPECT_TRUE(p.Cell(i).Shaded) << i;
        EXPECT_EQ(p.Cell(i).ShadeRate, 0.0) << i; // the document derives the rate
    }
    p.ClearShade();
    ASSERT_TRUE(p.Cell(0).SampleGrid); // grids stay, zeroed
    EXPECT_EQ(Marked(p.Cell(0)), 0);
}

TEST(PanelShade, HalfCoverMarksTheLeftFiveColumns) {
    Tpanel p;
    MakeRectangle(p, 3, 2);
    p.MakePlates(0, nullptr);
    // Module 0 is centred at x = 0.51 in its cell; its row ends at y = 1.62.
    p.ApplyShadowPlate(FlatShadow(p, -0.5, -0.5, 0.51, 1.62), 3);
    ASSERT_TRUE(p.Cell(0).SampleGrid);
    // Samples lie evenly about the module's centre, at (2c - 9) half steps for column c. Column 4
    // is thus just left of 0.51 and column 5 just right of it, which gives five columns of ten
    // rows, or 50 marks.
    EXPECT_EQ(Marked(p.Cell(0)), 50);
    for (int k = 0; k < ModuleSampleGridWidth; ++k) {
        for (int c = 0; c < ModuleSampleGridWidth; ++c) {
            // The column runs fastest in the grid: column c of row k is at c + 10 * k. A total of
            // 50 alone would also pass if rows and columns were swapped.
            EXPECT_EQ(p.Cell(0).SampleGrid[c + ModuleSampleGridWidth * k], c < 5 ? 1 : 0);
        }
    }
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(Marked(p.Cell(i)), 0) << i;
        EXPECT_FALSE(p.Cell(i).Shaded) << i;
    }
}

// Shadows that overlap add their marks; a cell that one has marked at every
// sample keeps them all whatever the next ones cover, and one marked in part
// still takes the next shadow's marks.
TEST(PanelShade, OverlappingShadowsAddTheirMarks) {
    // Both grid modes must give the same counts throughout this test.
    for (const int mode : {1, 3}) {
        Tpanel p;
        MakeRectangle(p, 3, 2);
        p.MakePlates(0, nullptr);
        p.ApplyShadowPlate(FlatShadow(p, -0.5, -0.5, 0.51, 1.62), mode); // module 0's left half
        ASSERT_EQ(Marked(p.Cell(0)), 50);
        p.ApplyShadowPlate(FlatShadow(p, -0.5, -0.5, 10.0, 0.5), mode); // the lower rows of all
        const int lower = Marked(p.Cell(0));
        // The left five columns are already marked, so this shadow can add samples only in the
        // right five, and there only in the rows below y = 0.5. The count therefore ends between
        // 50 and 100.
        EXPECT_GT(lower, 50);
        EXPECT_LT(lower, ModuleSampleCellCount);
        p.ApplyShadowPlate(FlatShadow(p, 0.4, -0.5, 10.0, 10.0), mode); // module 0's right half
        // The shadow from 0.4 on takes in columns 4 to 9 and the first one marked columns 0 to 4.
        // Together they fill the grid, with column 4 covered twice and counted once.
        EXPECT_EQ(Marked(p.Cell(0)), ModuleSampleCellCount) << mode;
        // Module 3 above module 0 is covered right of 0.4 only.
        const int partly = Marked(p.Cell(3));
        // Six columns of ten rows. Neither earlier shadow reached this module, as the first ends
        // at y = 1.62, where its row begins, and the second at 0.5.
        EXPECT_EQ(partly, 60) << mode;
        for (int i : {1, 2, 4, 5}) {
            EXPECT_EQ(Marked(p.Cell(i)), ModuleSampleCellCount) << mode << " " << i;
        }
        // Over the whole of module 0 and the lower left of module 3.
        p.ApplyShadowPlate(FlatShadow(p, 0.1, 0.1, 0.3, 1.9), mode);
        // The strip from 0.1 to 0.3 lies left of the 0.4 edge, so it meets unmarked columns of
        // module 3. It runs only a little into that row, from 1.62 to 1.9, hence a check for more
        // marks and not for a full grid.
        EXPECT_GT(Marked(p.Cell(3)), partly) << mode;
        for (int i : {0, 1, 2, 4, 5}) {
            EXPECT_EQ(Marked(p.Cell(i)), ModuleSampleCellCount) << mode << " " << i;
            EXPECT_TRUE(p.Cell(i).Shaded) << i;
            EXPECT_TRUE(p.Cell(i).GridMarked) << i;
        }
        // Cleared, the same cells take marks again: the lower half, then the
        // upper left quarter.
        p.ClearShade();
        p.ApplyShadowPlate(FlatShadow(p, -0.5, -0.5, 10.0, 0.81), mode);
        EXPECT_EQ(Marked(p.Cell(0)), 50) << mode;
        p.ApplyShadowPlate(FlatShadow(p, -0.5, 0.81, 0.51, 1.62), mode);
        // The first shadow gives five rows of ten, the second adds five columns of the five upper
        // rows: 50 + 25 = 75. A cell still treated as full from before the clear would not take
        // these marks.
        EXPECT_EQ(Marked(p.Cell(0)), 75) << mode;
    }
}

TEST(PanelShade, WhatMarksNothing) {
    Tpanel p;
    MakeRectangle(p, 3, 2);
    p.MakePlates(0, nullptr);

    // A strip within the pitch gap between the first two modules.
    p.ApplyShadowPlate(FlatShadow(p, 0.98, -1.0, 1.06, 5.0), 1);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Marked(p.Cell(i)), 0) << i;
        EXPECT_FALSE(p.Cell(i).Shaded) << i;
    }

    // A piece of another plate.
    Tplate other = FlatShadow(p, -1.0, -1.0, 10.0, 10.0);
    other.serial += 1;
    p.ApplyShadowPlate(other, 0);
    // The serial is put back before the index is changed, so each call differs from the plate in
    // one field alone and shows that this field is compared.
    other.serial -= 1;
    other.objectIndex += 1;
    p.ApplyShadowPlate(other, 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(p.Cell(i).Shaded) << i;
    }

    // An unknown mode: no marks and no grids.
    Tpanel q;
    MakeRectangle(q, 3, 2);
    q.MakePlates(0, nullptr);
    q.ApplyShadowPlate(FlatShadow(q, -1.0, -1.0, 10.0, 10.0), 2);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(q.Cell(i).Shaded);
        EXPECT_FALSE(q.Cell(i).SampleGrid);
    }
}

TEST(PanelShade, TheOutlineItselfCoversEveryModuleWhereverTheArrayStands) {
    struct TCase {
        const char* what;
        void (*setUp)(Tpanel&);
    };
    // Each case changes how the array stands or how its rows are laid out. The lambdas capture
    // nothing, which is what lets them convert to the plain function pointer in TCase.
    const TCase cases[] = {
        {"tilted and turned",
         [](Tpanel& p) {
             p.SetTilt(35.0);
             p.SetDirection(-40.0);
         }},
        {"facing the other way", [](Tpanel& p) { p.SetTilt(210.0); }},
        {"basic pivot at the top left",
         [](Tpanel& p) {
             p.SetTilt(20.0);
             p.TrackingType = PANEL_TUIBI_BOTH;
             p.TrackingSetting = tsBasic;
             p.TrackingBasicPos = tpLeftTop;
         }},
        {"metre pivot",
         [](Tpanel& p) {
             p.SetTilt(20.0);
             p.TrackingType = PANEL_TUIBI_KSYA;
             p.TrackingSetting = tsMeter;
             p.TrackingDetailPosX = 0.7;
             p.TrackingDetailPosY = 1.1;
         }},
        {"old pivot",
         [](Tpanel& p) {
             p.SetTilt(20.0);
             p.TrackingType = PANEL_TUIBI_HOI;
             p.TrackingSetting = tsLegacy;
         }},
        {"tilt extension",
         [](Tpanel& p) {
             p.SetTilt(20.0);
             p.SetDirection(30.0);
             p.TiltExtension = true;
             p.RelativeTilt = 15.0;
             p.RelativeDirection = 50.0;
         }},
        {"right-aligned free rows",
         [](Tpanel& p) {
             p.SetTilt(25.0);
             p.ArrayShape = PANEL_NINI;
             p.FreeArrayJustification = PANEL_RIGHT;
             p.FreeRowModules[0] = 2;
             p.FreeRowModules[1] = 4;
             p.FreeRowModules[2] = 3;
             p.FreeRowCount = 3;
             p.TrackingType = PANEL_TUIBI_BOTH;
             p.TrackingSetting = tsLegacy;
         }},
        {"centred free rows",
         [](Tpanel& p) {
             p.ArrayShape = PANEL_NINI;
             p.FreeArrayJustification = PANEL_CENTER;
             p.FreeRowModules[0] = 1;
             p.FreeRowModules[1] = 3;
             p.FreeRowCount = 2;
             p.TrackingType = PANEL_TUIBI_BOTH;
             p.TrackingBasicPos = tpRightCenter;
         }},
        {"left rhombus",
         [](Tpanel& p) {
             p.SetTilt(15.0);
             p.ArrayShape = PANEL_HISI;
             p.RhombusDirection = rdLeft;
             p.RhombusDifference = 3;
             p.TrackingType = PANEL_TUIBI_BOTH;
             p.TrackingBasicPos = tpCenterTop;
         }},
    };
    for (const TCase& c : cases) {
        Tpanel p;
        MakeRectangle(p, 3, 2);
        p.SetPosition(TPoint3(4.0, -7.0, 2.5));
        // The settings go in before MakePlates, so that the outline is built from them.
        c.setUp(p);
        p.MakePlates(1, nullptr);
        ASSERT_EQ(p.PlateCount, 1) << c.what;
        const Tplate& outline = p.Plates[0];
        // Takes only the first GetPointCount entries of the points as corners.
        std::vector<TPoint3> points(outline.points.begin(),
                                    outline.points.begin() + outline.GetPointCount());
        // The shadow is the array's own outline in world points. The sampling has to find its way
        // from the world back to the modules through the same tilt, direction, pivot and row
        // alignment that placed the outline; a difference in any of them would push samples
        // outside and lower the count.
        p.ApplyShadowPlate(ShadowOn(outline, points), 1);
        // The free row cases set their own row lengths, such as 2, 4 and 3, so the count is asked
        // for and not taken as 3 by 2.
        const int count = p.GetModuleCount();
        ASSERT_GT(count, 0) << c.what;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(Marked(p.Cell(i)), ModuleSampleCellCount) << c.what << " cell " << i;
        }
    }
}

TEST(PanelShade, ModulePlatesAreSampledInTheirOwnPlane) {
    for (const bool arch : {false, true}) {
        Tpanel p;
        MakeRectangle(p, 3, 2);
        p.SetTilt(25.0);
        p.SetDirection(60.0);
        // One of the two settings is on in each pass, and either one makes MakePlates return a
        // plate for each module in place of a single outline.
        p.RoofMaterialChecked = !arch;
        p.RoofMaterialInterval = 2.0;
        p.RoofMaterialTilt = 5.0;
        p.ArchChecked = arch;
        p.ArchTiltStart = 20.0;
        p.ArchTiltEnd = 80.0;
        ASSERT_EQ(p.MakePlates(0, nullptr), 6);
        const Tplate& module = p.Plates[4];
        // The shadow is exactly plate 4, so cell 4 must be full and its neighbours empty. This
        // ties plate k to cell k, and shows that samples are taken in the plane of the module
        // plate.
        std::vector<TPoint3> points(module.points.begin(), module.points.begin() + 4);
        p.ApplyShadowPlate(ShadowOn(module, points), 1);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Marked(p.Cell(i)), i == 4 ? ModuleSampleCellCount : 0) << arch << i;
        }
        p.ClearShade();
        p.ApplyShadowPlate(ShadowOn(module, points), 0);
        // The same piece in mode 0, after the clear, has to pick out the same module by rate.
        EXPECT_EQ(p.Cell(4).ShadeRate, 1.0);
        EXPECT_FALSE(p.Cell(3).Shaded);
    }
}

TEST(PanelShade, PassedOnlyToModulesOfTheSystem) {
    Tpanel p;
    MakeRectangle(p, 2, 2);
    p.AssignModuleGrid();
    p.Cell(0).CircuitIndex = 0;
    p.Cell(0).StringIndex = 0;
    p.Cell(0).StringPosition = 2;
    p.Cell(3).CircuitIndex = 0;
    p.Cell(3).StringIndex = 0;
    p.Cell(3).StringPosition = 1;
    // Set directly and not by a shadow, so the test depends only on what PassShadeToIV reads from
    // the cells.
    p.Cell(3).Shaded = true;
    p.Cell(3).ShadeRate = 0.25;
    p.Cell(1).CircuitIndex = 1; // no such inverter
    p.Cell(1).StringIndex = 0;
    p.Cell(1).StringPosition = 0;
    TFakeSystem system;
    // The result is 4, the number of modules in the array, although only cells 0 and 3 have a
    // place in the fake system.
    EXPECT_EQ(p.PassShadeToIV(system, 5), 4);
    // Entries are found by StringPosition, so cell 0 turns up at 2 and cell 3 at 1. Cell 0 is
    // unshaded and is passed all the same; its cell number shows that the call was made.
    EXPECT_EQ(system.entries[2].cell, 0);
    EXPECT_FALSE(system.entries[2].shaded);
    EXPECT_EQ(system.entries[1].cell, 3);
    EXPECT_TRUE(system.entries[1].shaded);
    EXPECT_EQ(system.entries[1].rate, 0.25);
    EXPECT_EQ(system.entries[1].array, 5);
    // Cell 3 of an array two columns wide is in row 3 / 2 = 1.
    EXPECT_EQ(system.entries[1].row, 1);
    // Cell 1 asks for position 0 but names inverter 1. The untouched -1 shows that it was held
    // back.
    EXPECT_EQ(system.entries[0].cell, -1);
}

TEST(PanelShade, PruningByTheShadowBoxChangesNoMark) {
    // The fixed seed makes a run repeatable, so the trial number in a failure message is enough to
    // find the case again with the same standard library.
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto pick = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
    // Both contexts live through all the trials, so anything one of them keeps from an earlier
    // array is put to the test as well.
    TModuleShadeContext pruned;
    TModuleShadeContext plain;
    plain.pruneByBounds = false;
    int marked = 0;
    for (int trial = 0; trial < 300; ++trial) {
        Tpanel p;
        // One draw a statement: a call's arguments are in no set order.
        const int columns = 1 + static_cast<int>(pick(0, 12));
        MakeRectangle(p, columns, 1 + static_cast<int>(pick(0, 8)));
        const double x = pick(-20, 20);
        const double y = pick(-20, 20);
        p.SetPosition(TPoint3(x, y, pick(0, 5)));
        p.SetTilt(pick(0, 360));
        p.SetDirection(pick(-180, 180));
        switch (trial % 6) {
        case 1:
            p.ArrayShape = PANEL_NINI;
            p.FreeArrayJustification = static_cast<TFreeJustification>(trial / 6 % 3);
            p.FreeRowCount = 1 + static_cast<int>(pick(0, 5));
            for (int j = 0; j < p.FreeRowCount; ++j) {
                p.FreeRowModules[static_cast<std::size_t>(j)] = 1 + static_cast<int>(pick(0, 9));
            }
            break;
        case 2:
            p.ArrayShape = PANEL_HISI;
            // Truncation makes this a whole number from 0 to 2n - 2 for n modules across; with n =
            // 1 it can only be 0.
            p.RhombusDifference = static_cast<int>(pick(0, 2 * p.ModuleNumberHorizontal - 1));
            p.RhombusDirection = trial % 4 < 2 ? rdLeft : rdRight;
            break;
        case 3:
            // With t = trial / 6, the type changes at each step of t and the setting at every
            // third, so nine trials of this kind pair each of the three types with each of the
            // three settings.
            p.TrackingType = static_cast<TTrackingType>(1 + trial / 6 % 3);
            p.TrackingSetting = static_cast<TTrackingSetting>(trial / 18 % 3);
            p.TrackingBasicPos = static_cast<TTrackingPosition>(trial % 9);
            p.TrackingDetailPosX = pick(-1, 3);
            p.TrackingDetailPosY = pick(-1, 3);
            break;
        case 4:
            p.TiltExtension = true;
            p.RelativeTilt = pick(0, 60);
            p.RelativeDirection = pick(-180, 180);
            break;
        case 5:
            p.RoofMaterialChecked = trial % 4 < 2;
            // Always the opposite of the roof material flag, so one of the two is on and the array
            // has a plate for each module.
            p.ArchChecked = !p.RoofMaterialChecked;
            p.ArchTiltStart = pick(0, 40);
            p.ArchTiltEnd = pick(50, 150);
            break;
        default:
            break;
        }
        p.MakePlates(trial, nullptr);
        if (p.PlateCount == 0) {
            continue;
        }
        // The copy is made after MakePlates and before any shadow, so p and q have the same plates
        // and start with the same cells. One piece then fits both.
        Tpanel q = p;
        // A random polygon about a random point of a random plate.
        const Tplate& on = p.Plates[static_cast<std::size_t>(pick(0, p.PlateCount - 0.001))];
        if (on.GetPointCount() == 0) {
            continue;
        }
        const TPoint3 centre =
            on.points[static_cast<std::size_t>(pick(0, on.GetPointCount() - 0.001))];
        std::vector<TPoint3> polygon;
        const int n = 3 + static_cast<int>(pick(0, 6));
        const double radius = pick(0.2, 6.0);
        for (int k = 0; k < n; ++k) {
            // A corner moves by at most 0.9 of its step, so the angles keep rising with k and the
            // corners go round in order.
            const double a = 2.0 * 3.141592653589793 * (k + pick(0, 0.9)) / n;
            const double r = radius * pick(0.3, 1.0);
            // The z offset lifts corners up to 0.3 off the chosen point, so the piece need not lie
            // in the plate's plane.
            polygon.push_back(centre + TPoint3(r * std::cos(a), r * std::sin(a), pick(-0.3, 0.3)));
        }
        const Tplate shadow = ShadowOn(on, polygon);
        // Even trials use mode 1. The odd ones alternate between mode 0, as in trial 1, and mode
        // 3, as in trial 3.
        const int mode = trial % 2 == 0 ? 1 : (trial % 4 == 1 ? 0 : 3);
        p.ApplyShadowPlate(shadow, mode, pruned);
        q.ApplyShadowPlate(shadow, mode, plain);
        // Runs over all the cells and not just the array's modules, so a mark that lands beyond
        // the module count is compared too.
        for (int i = 0; i < Tpanel::kMaxModules; ++i) {
            const Tmodule& a = p.Cell(i);
            const Tmodule& b = q.Cell(i);
            ASSERT_EQ(a.Shaded, b.Shaded) << trial << " cell " << i;
            ASSERT_EQ(a.ShadeRate, b.ShadeRate) << trial << " cell " << i;
            // Pruning may save work, but it must not change which cells get a grid.
            ASSERT_EQ(static_cast<bool>(a.SampleGrid), static_cast<bool>(b.SampleGrid)) << trial;
            if (a.SampleGrid) {
                for (int k = 0; k < ModuleSampleCellCount; ++k) {
                    ASSERT_EQ(a.SampleGrid[k], b.SampleGrid[k]) << trial << " cell " << i;
                }
            }
            marked += a.Shaded ? 1 : 0;
        }
    }
    EXPECT_GT(marked, 100); // the trials do shade modules
}

// Every sample point's mark after a shadow, against the angle sum of the
// shadow at that point: 1 where it holds the point, the mark as it was
// elsewhere (marks of other values than 0 and 1 too); random shadows over a
// flat array whose cells hold random marks before.
TEST(PanelShade, MarksAreTheAngleSumsAnswersOverTheMarksBefore) {
    std::mt19937 random(77);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    constexpr int kG = ModuleSampleGridWidth;
    int inside = 0;
    int kept = 0;
    for (int trial = 0; trial < 400; ++trial) {
        Tpanel p;
        MakeRectangle(p, 4, 3);
        p.MakePlates(0, nullptr);
        // The centres worked out below start from the origin, so they are right only for an array
        // that stands there.
        ASSERT_EQ(p.Position.x, 0.0);
        ASSERT_EQ(p.Position.y, 0.0);
        std::vector<std::vector<int32_t>> before(12);
        std::vector<bool> shadedBefore(12);
        for (int i = 0; i < 12; ++i) {
            Tmodule& cell = p.Cell(i);
            const double kind = unit(random);
            if (kind < 0.4) {
                continue; // no grid yet
            }
            int32_t* grid = cell.EnsureSampleGrid();
            for (int k = 0; k < ModuleSampleCellCount; ++k) {
                const double m = unit(random);
                // About a tenth of the cells start full. The others with a grid mix 0, 1 and 7;
                // the 7 shows whether an old mark outside the shadow is left as it was or
                // rewritten as 1.
                grid[k] = kind > 0.9 ? 1 : (m < 0.7 ? 0 : (m < 0.9 ? 1 : 7));
            }
            // Drawn apart from the marks, so a cell can have marks and be unshaded. The check on
            // Shaded below therefore goes by the old flag and not by the old marks.
            cell.Shaded = unit(random) < 0.8;
            shadedBefore[static_cast<std::size_t>(i)] = cell.Shaded;
            before[static_cast<std::size_t>(i)].assign(grid, grid + ModuleSampleCellCount);
        }
        // A polygon in array coordinates, star-shaped about a point of the
        // array or beside it, from slivers to wider than the array.
        const double ox = unit(random) * 4.5 - 0.2;
        const double oy = unit(random) * 5.2 - 0.2;
        // The factor runs from 0.5 to 1.5, so the radius goes from 0.025 up to 9.
        const double radius = std::array{0.05, 0.4, 1.5, 6.0}[trial % 4] * (0.5 + unit(random));
        const int n = 3 + static_cast<int>(unit(random) * 7);
        std::vector<TPoint3> world;
        Tplate oracle;
        oracle.SetPointCount(n);
        for (int k = 0; k < n; ++k) {
            const double a = 2.0 * 3.141592653589793 * (k + 0.9 * unit(random)) / n;
            const double r = radius * (0.2 + 0.8 * unit(random));
            const double x = ox + r * std::cos(a);
            const double y = oy + r * std::sin(a);
            // The same corner is stored twice: with y turned round as a world point for the
            // shadow, and in plain array coordinates for the oracle that Contains is asked on.
            world.push_back({x, -y, 0.0});
            oracle.SetViewPoint(k, {x, y, 0.0});
        }
        const Tplate shadow = ShadowOn(p.Plates[0], world);
        p.ApplyShadowPlate(shadow, trial % 2 == 0 ? 1 : 3);
        // Half the distance between two samples. Column c is at (2c - 9) * hx from the centre,
        // from -0.45 of the module's width for c = 0 to +0.45 for c = 9.
        const double hx = p.ModuleWidth / (2.0 * kG);
        const double hy = p.ModuleHeight / (2.0 * kG);
        for (int i = 0; i < 12; ++i) {
            const Tmodule& cell = p.Cell(i);
            // The column is i % 4 and the row i / 4 in whole numbers, before the 0.5 is added.
            // Cell 5 is in column 1 and row 1, so its centre is 1.5 pitches along both ways.
            const double cx = (i % 4 + 0.5) * (p.ModuleWidth + p.PitchHorizontal);
            const double cy = (i / 4 + 0.5) * (p.ModuleHeight + p.PitchVertical);
            bool any = false;
            const std::vector<int32_t>& old = before[static_cast<std::size_t>(i)];
            for (int k = 0; k < kG; ++k) {
                for (int c = 0; c < kG; ++c) {
                    const int at = c + kG * k;
                    const bool in = oracle.Contains(cx + (2 * c - kG + 1) * hx,
                                                    cy + (2 * k - kG + 1) * hy);
                    const int32_t was = old.empty() ? 0 : old[static_cast<std::size_t>(at)];
                    // A grid is expected even where the shadow misses the module, as sampling
                    // creates one for each module of the array.
                    ASSERT_TRUE(cell.SampleGrid) << trial << " " << i;
                    ASSERT_EQ(cell.SampleGrid[at], in ? 1 : was) << trial << " " << i << " " << at;
                    any = any || in;
                    inside += in ? 1 : 0;
                    kept += !in && was == 7 ? 1 : 0;
                }
            }
            // Shading is only ever added here: a cell shaded before stays so when the shadow
            // misses it, and an unshaded one turns only if a sample is inside, whatever old marks
            // it holds.
            EXPECT_EQ(cell.Shaded, shadedBefore[static_cast<std::size_t>(i)] || any) << trial;
        }
    }
    // Guards against trials that prove little: enough samples must fall inside a shadow, and
    // enough marks of 7 must be left standing outside one.
    EXPECT_GT(inside, 20000);
    EXPECT_GT(kept, 5000);
}

TEST(PanelShade, ArraysOnARoofPlanAreSampledModuleByModule) {
    // A rectangle on a house: its plates are the roof plan's module plates.
    Tpanel p;
    MakeRectangle(p, 2, 1);
    p.HostKind = 4;
    p.HostId = 3;
    Tplate a;
    a.SetPoints({{0.0, 0.0, 3.0}, {1.02, 0.0, 3.0}, {1.02, -1.62, 3.0}, {0.0, -1.62, 3.0}});
    Tplate b;
    b.SetPoints({{1.02, 0.0, 3.0}, {2.04, 0.0, 3.0}, {2.04, -1.62, 3.0}, {1.02, -1.62, 3.0}});
    ASSERT_EQ(p.MakeRoofPlanPlates(0, nullptr, {&a, &b}, 1), 2);
    // The shadow has the corners of the second roof plate, which shares the edge at x = 1.02 with
    // the first. Samples lie inside their module, so the common edge marks nothing in cell 0.
    std::vector<TPoint3> points(b.points.begin(), b.points.begin() + 4);
    p.ApplyShadowPlate(ShadowOn(p.Plates[1], points), 1);
    EXPECT_EQ(Marked(p.Cell(0)), 0);
    EXPECT_EQ(Marked(p.Cell(1)), ModuleSampleCellCount);
}

TEST(PanelShade, ModulePlatesMovedBetweenStepsAreSampledWhereTheyAreNow) {
    // The second module plate is sampled, moved half a module to the right
    // and sampled again under the same shadow: the cell must not keep the
    // frame of the old place.
    const auto plates = [](double shift) {
        Tplate a;
        a.SetPoints({{0.0, 0.0, 3.0}, {1.02, 0.0, 3.0}, {1.02, -1.62, 3.0}, {0.0, -1.62, 3.0}});
        Tplate b;
        b.SetPoints({{1.02 + shift, 0.0, 3.0},
                     {2.04 + shift, 0.0, 3.0},
                     {2.04 + shift, -1.62, 3.0},
                     {1.02 + shift, -1.62, 3.0}});
        // Returned by value; the bindings below keep the plates alive while their addresses are
        // passed to MakeRoofPlanPlates.
        return std::pair{a, b};
    };
    const auto [a0, b0] = plates(0.0);
    const auto [a1, b1] = plates(0.51);
    Tpanel kept;
    MakeRectangle(kept, 2, 1);
    kept.HostKind = 4;
    kept.HostId = 3;
    ASSERT_EQ(kept.MakeRoofPlanPlates(0, nullptr, {&a0, &b0}, 1), 2);
    // Taken from the unmoved plate and used for all three samplings, so only the module moves and
    // never the shadow.
    const std::vector<TPoint3> shadow(b0.points.begin(), b0.points.begin() + 4);
    kept.ApplyShadowPlate(ShadowOn(kept.Plates[1], shadow), 1);
    ASSERT_EQ(Marked(kept.Cell(1)), ModuleSampleCellCount);

    ASSERT_EQ(kept.MakeRoofPlanPlates(0, nullptr, {&a1, &b1}, 1), 2);
    kept.ClearShade();
    kept.ApplyShadowPlate(ShadowOn(kept.Plates[1], shadow), 1);
    // An array that has never seen the old place, to compare with sample by sample.
    Tpanel fresh;
    MakeRectangle(fresh, 2, 1);
    fresh.HostKind = 4;
    fresh.HostId = 3;
    ASSERT_EQ(fresh.MakeRoofPlanPlates(0, nullptr, {&a1, &b1}, 1), 2);
    fresh.ApplyShadowPlate(ShadowOn(fresh.Plates[1], shadow), 1);
    // The shadow spans 1.02 to 2.04 and the moved module 1.53 to 2.55, so the left five columns
    // are covered: 50 marks. With the frame of the old place the module would still lie wholly
    // under the shadow and give 100.
    EXPECT_EQ(Marked(kept.Cell(1)), ModuleSampleCellCount / 2);
    for (int k = 0; k < ModuleSampleCellCount; ++k) {
        ASSERT_EQ(kept.Cell(1).SampleGrid[k], fresh.Cell(1).SampleGrid[k]) << k;
    }
}

TEST(PanelShade, ShadowPiecesOfTheClipperMarkTheModulesUnderTheCaster) {
    Tpanel p;
    MakeRectangle(p, 3, 2);
    p.MakePlates(0, nullptr);
    // A roof 5 m above the left column, the sun overhead: the view of the
    // light is the plan, view z the height.
    Tplate caster;
    caster.SetPoints({{1.02, 0.5, 5.0}, {-0.5, 0.5, 5.0}, {-0.5, -4.0, 5.0}, {1.02, -4.0, 5.0}});
    caster.serial = 99;
    const double azimuth = 0.0;
    const double elevation = 3.141592653589793 / 2.0;
    caster.RotateView(azimuth, elevation, 0.0, 0.0);
    caster.UpdateEdgeEquations();
    // A copy, so turning it into the light's view leaves the array's own plate as it was.
    Tplate receiver = p.Plates[0];
    // Caster and receiver get the same two angles, so they share one view, and their edge
    // equations are renewed after the turn and before ClipPlates compares them.
    receiver.RotateView(azimuth, elevation, 0.0, 0.0);
    receiver.UpdateEdgeEquations();
    ASSERT_TRUE(caster.IsClockwise(false));
    ASSERT_TRUE(receiver.IsClockwise(false));

    TClipContext context;
    TClipPieces pieces;
    ASSERT_EQ(ClipPlates(context, caster, receiver, pieces, false), kClipOverlap);
    ASSERT_GT(pieces.shadowCount, 0);
    for (int k = 0; k < pieces.shadowCount; ++k) {
        // The pieces come in the light's view; the sampling takes world points.
        Tplate& piece = *pieces.shadow[k];
        // Undoes the turn with the same angles that were used for the plates; other angles would
        // put the piece somewhere else in the world.
        piece.UnrotateView(azimuth, elevation);
        // The caster was never given an owner here, so the piece has to get this one from the
        // receiver.
        EXPECT_EQ(piece.owner, &p);
        p.ApplyShadowPlate(piece, 1);
    }
    for (int i = 0; i < 6; ++i) {
        // The caster ends at x = 1.02, the first column's edge, and reaches down to y = -4, past
        // both rows, which end at 3.24. Cells 0 and 3 are therefore full. Marks add up, so the
        // result does not depend on how many pieces the clipper made.
        EXPECT_EQ(Marked(p.Cell(i)), i % 3 == 0 ? ModuleSampleCellCount : 0) << i;
    }
}

// ClearShade leaves alone the cells never handed out for writing and the
// grids not marked since they were zeroed. Whatever wrote to an array before
// (sampling in every mode, direct writes, held references, copies, a changed
// module count), afterwards every one of its 400 cells must be clear, read
// through the const accessor, which hands out nothing.
TEST(PanelShade, ClearShadeClearsEveryCellWhateverMarkedIt) {
    std::mt19937 random(17);
    const auto pick = [&random](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    const auto index = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    const auto expectClear = [](const Tpanel& panel, int trial) {
        for (int i = 0; i < Tpanel::kMaxModules; ++i) {
            const Tmodule& cell = panel.Cell(i);
            ASSERT_FALSE(cell.Shaded) << trial << " cell " << i;
            // Needed beside the comparison below, since -0.0 equals 0.0 and would pass it. One of
            // the steps writes -0.0 for this reason.
            ASSERT_EQ(std::signbit(cell.ShadeRate), false) << trial << " cell " << i;
            ASSERT_EQ(cell.ShadeRate, 0.0) << trial << " cell " << i;
            ASSERT_EQ(Marked(cell), 0) << trial << " cell " << i;
            if (cell.SampleGrid) {
                for (int k = 0; k < ModuleSampleCellCount; ++k) {
                    ASSERT_EQ(cell.SampleGrid[k], 0) << trial << " cell " << i;
                }
            }
        }
    };
    // A full array of 20 by 20 that serves all the trials as a source of marks. The steps that
    // mark it clear it again, so nothing carries over to a later trial.
    Tpanel other;
    MakeRectangle(other, 20, 20);
    other.MakePlates(0, nullptr);
    int shaded = 0;
    for (int trial = 0; trial < 300; ++trial) {
        // A fresh array each trial: what it has handed out starts from none.
        Tpanel p;
        MakeRectangle(p, 6, 4);
        p.MakePlates(0, nullptr);
        Tmodule* held = nullptr;
        const int steps = 1 + index(4);
        for (int s = 0; s < steps; ++s) {
            // Values 0 to 6 pick a way to write to the array; 7 does nothing, leaving a step with
            // the sampling alone.
            switch (index(8)) {
            case 0: {
                // a new module count: cells marked before may lie above it
                const int columns = 1 + index(20); // one draw a statement, as below
                MakeRectangle(p, columns, 1 + index(20));
                p.MakePlates(0, nullptr);
                break;
            }
            case 1:
                p.Cell(index(Tpanel::kMaxModules)).Shaded = true;
                break;
            case 2:
                p.Cell(index(Tpanel::kMaxModules)).ShadeRate = -0.0;
                break;
            case 3:
                p.Cell(index(Tpanel::kMaxModules)).EnsureSampleGrid()[index(100)] = 1;
                break;
            case 4:
                // Only keeps the address and writes nothing yet; it is used after the first clear.
                held = &p.Cell(index(Tpanel::kMaxModules));
                break;
            case 5: {
                const double x0 = pick(-1.0, 15.0);
                const double y0 = pick(-1.0, 25.0);
                const double x1 = pick(5.0, 25.0);
                Tplate shadow = FlatShadow(other, x0, y0, x1, pick(5.0, 35.0));
                other.ApplyShadowPlate(shadow, index(2) == 0 ? 0 : 3);
                // Copies the whole array with its marks and then gives it a new size, so p has to
                // clear cells that it never marked itself, some of them beyond its new module
                // count.
                p = other;
                const int columns = 1 + index(20);
                MakeRectangle(p, columns, 1 + index(20));
                p.MakePlates(0, nullptr);
                other.ClearShade();
                break;
            }
            case 6: {
                // The const reference selects the const Cells, so reading the source does not hand
                // out its cells for writing. Only the cells are assigned here and not the array
                // around them, so the mark reaches p through the reference that p.Cells() returns.
                const Tpanel& source = other;
                other.Cell(index(Tpanel::kMaxModules)).EnsureSampleGrid()[index(100)] = 1;
                p.Cells() = source.Cells();
                other.ClearShade();
                break;
            }
            default:
                break;
            }
            const double x0 = pick(-1.0, 8.0);
            const double y0 = pick(-1.0, 30.0);
            const double x1 = x0 + pick(0.1, 10.0);
            const double y1 = y0 + pick(0.1, 10.0);
            p.ApplyShadowPlate(FlatShadow(p, x0, y0, x1, y1), index(3) == 0 ? 0 : 1);
            // Counting through the non-const accessor would hand out all the cells, and the clear
            // would then no longer be tested on cells that were left alone.
            const Tpanel& view = p;
            for (int i = 0; i < Tpanel::kMaxModules; ++i) {
                shaded += view.Cell(i).Shaded ? 1 : 0;
            }
        }
        // One clear after all the steps, so the ways of marking are tested piled on top of each
        // other.
        p.ClearShade();
        expectClear(p, trial);
        if (held) {
            // a reference handed out before a clear still writes to the array
            held->Shaded = true;
            held->ShadeRate = 0.5;
            held->EnsureSampleGrid()[index(100)] = 1;
            p.ClearShade();
            expectClear(p, trial);
        }
        // A failed ASSERT inside expectClear leaves only the lambda, so the test has to stop
        // itself here or it would go on to the next trial.
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GT(shaded, 1000); // the trials do mark cells
}

}  // namespace model_panelshade_test_file
