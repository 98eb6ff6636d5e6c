/*
 * Checks how CalcModuleShade turns shadow pieces, the sun's height and a shade curve into a shaded
 * flag and a rate per module. The fixture holds a flat array of six cells, five of them wired, and
 * a fake string system that records what it is told. A test makes pieces on the array's plane,
 * runs the calculation, then reads the result from the cells and often from the fake's entries
 * too. Pieces copy data from the array's first plate, so the plates must exist before a piece is
 * made.
 */
#include "document/moduleshade.h"

#include "geometry/plate.h"
#include "model/sun.h"
#include "model/tests/panel_testutil.h"

#include <gtest/gtest.h>

#include <numbers>

namespace document_moduleshade_test_file {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

struct TEntry {
    bool shaded = false;
    double rate = 0.0;
    // An entry whose array and cell are still -1 has not been written since the last reset.
    int32_t array = -1, cell = -1;
};

// Inverter 0, string 0, positions 0..5.
struct TFakeSystem : TModuleShadeSystem {
    std::vector<TEntry> entries = std::vector<TEntry>(6);
    int resets = 0;

    // SetModuleShade indexes entries without a check of its own, so this range must match the
    // vector's six elements.
    bool IsValidIndex(int inverter, int string, int module) const override {
        return inverter == 0 && string == 0 && module >= 0 && module < 6;
    }
    void SetModuleShade(int, int, int module, bool shaded, double rate, int32_t array, int32_t cell,
                        int32_t) override {
        entries[static_cast<std::size_t>(module)] = {shaded, rate, array, cell};
    }
    void ResetModuleEntries() override {
        ++resets;
        entries.assign(6, TEntry{});
    }
};

class ModuleShadeTest : public ::testing::Test {
protected:
    // Cell 5 stays out of the string so that tests can tell a cell's own result from what reaches
    // the string system.
    ModuleShadeTest() {
        panel_test::MakeRectangle(p, 3, 2);
        // cells 0..4 wired in order; cell 5 unwired
        for (int i = 0; i < 5; ++i) {
            p.Cell(i).CircuitIndex = 0;
            p.Cell(i).StringIndex = 0;
            p.Cell(i).StringPosition = i;
        }
        p.MakePlates(0, nullptr);
        // Well above the horizon, so the pieces decide the result; the night tests lower the sun
        // themselves.
        sun.SetAltitude(30 * kDeg);
    }

    // A piece on the flat array's plane: array (x, y) is world (x, -y).
    Tplate Piece(double x0, double y0, double x1, double y1, bool back = false) {
        // The y values change sign on the way to world coordinates: y from -0.5 to 1.62 becomes
        // 0.5 down to -1.62.
        Tplate piece(4);
        piece.SetPointCount(4);
        piece.SetPoint(0, {x0, -y0, 0.0});
        piece.SetPoint(1, {x1, -y0, 0.0});
        piece.SetPoint(2, {x1, -y1, 0.0});
        piece.SetPoint(3, {x0, -y1, 0.0});
        piece.kind = Tplate::kKindModule;
        piece.inShadow = true;
        piece.backFacing = back;
        piece.owner = &p;
        // Object index and serial come from the real plate, so the piece passes as one cut from
        // this array.
        piece.objectIndex = p.Plates[0].objectIndex;
        piece.serial = p.Plates[0].serial;
        return piece;
    }

    Tpanel p;
    Tsun sun;
    TFakeSystem system;
};

TEST_F(ModuleShadeTest, ShadedShareBecomesTheFactorThroughTheCurve) {
    // the left half of module 0
    const Tplate half = Piece(-0.5, -0.5, 0.51, 1.62);
    const struct {
        TShadeCurve curve;
        int mode;
        bool shaded;
        double factor;
    } cases[] = {
        {ShadeCurves::Default(), 1, true, 1.0},
        {ShadeCurves::FirstPreset(), 1, true, 0.5},
        {ShadeCurves::FirstPreset(), 3, true, 0.5},
        {ShadeCurves::Default(), 2, false, 0.0}, // other modes keep the cleared values
    };
    for (const auto& c : cases) {
        ModuleShade::CalcModuleShade({&p}, sun, {&half}, c.mode, c.curve, system);
        EXPECT_EQ(p.Cell(0).Shaded, c.shaded) << c.mode;
        EXPECT_DOUBLE_EQ(p.Cell(0).ShadeRate, c.factor) << c.mode;
        EXPECT_FALSE(p.Cell(1).Shaded);
        EXPECT_EQ(p.Cell(1).ShadeRate, 0.0);
        EXPECT_EQ(system.entries[0].shaded, c.shaded);
        EXPECT_DOUBLE_EQ(system.entries[0].rate, c.factor);
        EXPECT_EQ(system.entries[0].array, 0);
        EXPECT_EQ(system.entries[0].cell, 0);
    }
}

// A run's context keeps the factors from step to step: a curve changed in
// place between two calls (the same object, one point edited) gives the
// factors of the curve as it then is.
TEST_F(ModuleShadeTest, AKeptContextTakesTheCurveAsItIsAtEachCall) {
    const Tplate half = Piece(-0.5, -0.5, 0.51, 1.62);
    TModuleShadeContext kept;
    TShadeCurve curve = ShadeCurves::FirstPreset();
    const auto factor = [&](TModuleShadeContext& context) {
        ModuleShade::CalcModuleShade({&p}, sun, {&half}, 1, curve, system, context);
        return p.Cell(0).ShadeRate;
    };
    // Steps 0 and 1 expect 0.5, steps 2 and 3 expect 1.0, and steps 4 and 5 expect 0.2. The curve
    // changes only on even steps, so the odd ones cover a kept context whose curve is unchanged.
    for (int step = 0; step < 6; ++step) {
        if (step == 2) {
            curve = ShadeCurves::Default();
        } else if (step == 4) {
            curve[50] = 20; // the point of the half-shaded module's share
        }
        // A context without any past gives the reference value that the kept one has to match.
        TModuleShadeContext fresh;
        const double expected = factor(fresh);
        EXPECT_EQ(factor(kept), expected) << step;
        EXPECT_EQ(expected, ShadeToFactor(curve, 50.0)) << step;
    }
    EXPECT_EQ(factor(kept), 0.2);
}

// The shaded share is the sum of the module's marks, whatever they hold
// (as a grid read from a file may): negative ones take from it, large ones
// do not wrap round.
TEST_F(ModuleShadeTest, TheShareSumsTheMarksAsTheyStand) {
    const Tplate half = Piece(-0.5, -0.5, 0.51, 1.62); // marks module 0's left five columns
    const TShadeCurve curve = ShadeCurves::FirstPreset();
    const struct {
        std::vector<int32_t> right; // in the right half's first entries
        // 64 bits wide because the second case adds up to 4294967344, beyond a 32-bit integer.
        int64_t sum;
    } cases[] = {
        {{-3, -3, -3}, 41},
        {{2147483647, 2147483647}, 50 + 2 * int64_t{2147483647}},
        {{-60}, -10},
        {{-2147483647 - 1, 2147483647, 9}, 58},
    };
    for (const auto& c : cases) {
        // Marks set before the calculation count in its sum, so those of the previous case must go
        // first; the -10 case fills one entry only and would otherwise still hold two large
        // values.
        p.ClearShade();
        int32_t* grid = p.Cell(0).PrepareSampleGrid();
        for (std::size_t k = 0; k < c.right.size(); ++k) {
            // The grid has ten columns to a row, so this is column 5 of row k (entries 5, 15, 25),
            // just right of the columns the piece marks. With three entries of -3 the sum is 50 -
            // 9 = 41.
            grid[5 + 10 * k] = c.right[k];
        }
        ModuleShade::CalcModuleShade({&p}, sun, {&half}, 3, curve, system);
        const double share = static_cast<double>(c.sum) / ModuleSampleCellCount * 100;
        // A sum of zero or less counts as unshaded, with a rate of 0 and no look at the curve: 50
        // - 60 = -10 gives false.
        EXPECT_EQ(p.Cell(0).Shaded, c.sum > 0) << c.sum;
        EXPECT_EQ(p.Cell(0).ShadeRate, c.sum > 0 ? ShadeToFactor(curve, share) : 0.0) << c.sum;
    }
}

TEST_F(ModuleShadeTest, PiecesNotInShadowOrOfOtherArraysMarkNothing) {
    Tplate lit = Piece(-1, -1, 10, 10);
    lit.inShadow = false;
    Tpanel other;
    Tplate foreign = Piece(-1, -1, 10, 10);
    // Object index and serial still match the array under test, so the owner alone tells this
    // piece apart.
    foreign.owner = &other;
    // The null entry checks that the piece list may have gaps.
    ModuleShade::CalcModuleShade({&p}, sun, {&lit, &foreign, nullptr}, 1, ShadeCurves::Default(),
                                 system);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(p.Cell(i).Shaded) << i;
    }
}

TEST_F(ModuleShadeTest, NightShadesEveryModuleFully) {
    sun.SetAltitude(-5 * kDeg);
    // No pieces are passed: a sun below the horizon is enough to shade every cell, the unwired one
    // included.
    ModuleShade::CalcModuleShade({&p}, sun, {}, 1, ShadeCurves::Default(), system);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(p.Cell(i).Shaded) << i;
        EXPECT_EQ(p.Cell(i).ShadeRate, 1.0) << i;
    }
    // One calculation resets the entries once, before it writes the wired cells.
    EXPECT_EQ(system.resets, 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(system.entries[static_cast<std::size_t>(i)].shaded) << i;
        EXPECT_EQ(system.entries[static_cast<std::size_t>(i)].cell, i);
    }
    // the unwired cell reaches no entry
    EXPECT_EQ(system.entries[5].cell, -1);
}

// The piece covers only a corner, but the array is built as a whole, so a back-facing piece marks
// all six cells. The rate stays 0.0, unlike the 1.0 at night.
TEST_F(ModuleShadeTest, BackFaceShadesTheWholeArrayWithFactorZero) {
    const Tplate back = Piece(0, 0, 0.5, 0.5, true);
    ModuleShade::CalcModuleShade({&p}, sun, {&back}, 1, ShadeCurves::Default(), system);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(p.Cell(i).Shaded) << i;
        EXPECT_EQ(p.Cell(i).ShadeRate, 0.0) << i;
    }
}

TEST_F(ModuleShadeTest, BackFaceOfAModulePlateShadesOnlyThatModule) {
    p.RoofMaterialChecked = true; // one plate per module
    Tplate back = Piece(0, 0, 0.5, 0.5, true);
    back.plateIndex = 2;
    // Mode 2 leaves a front-facing piece without effect, as the first test shows, but a
    // back-facing one still sets the flag.
    ModuleShade::CalcModuleShade({&p}, sun, {&back}, 2, ShadeCurves::Default(), system);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p.Cell(i).Shaded, i == 2) << i;
    }
}

TEST_F(ModuleShadeTest, ClearLeavesEveryModuleUnshaded) {
    sun.SetAltitude(-5 * kDeg);
    ModuleShade::CalcModuleShade({&p}, sun, {}, 1, ShadeCurves::Default(), system);
    ModuleShade::ClearModuleShade({&p}, system);
    EXPECT_FALSE(p.Cell(0).Shaded);
    EXPECT_FALSE(system.entries[0].shaded);
    // The reset alone would leave -1 here, so array 0 shows that clearing writes the wired entries
    // again.
    EXPECT_EQ(system.entries[0].array, 0);
    // One reset from the calculation and one from the clearing.
    EXPECT_EQ(system.resets, 2);
}

} // namespace

}  // namespace document_moduleshade_test_file
