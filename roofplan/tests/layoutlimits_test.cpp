// Automatic layouts at their limits: pitches and spacings that divide the
// face exactly in decimal terms (0.1 m into 0.3 m, whose binary sums miss the
// face's edge by a rounding), a face a little short of that, and the caps of
// an array (400 modules, 40 rows) and of a rack fill (400 racks) where a
// row's length does not divide the cap.

#include "roofplan/fpanel.h"
#include "roofplan/fusezu.h"
#include "roofplan/layoutscan.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/yanemen.h"

#include "roofplan/tests/roofface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace roofplan_layoutlimits_test_file {

namespace {

using namespace RoofplanTest;

Tmdl_set_param ModuleParams(double xw, double yw, double pitch, double margin, int32_t yoko,
                            int32_t tate) {
    Tmdl_set_param params;
    params.mdl_xw = xw;
    params.mdl_yw = yw;
    params.pitch_LR = params.pitch_UD = pitch;
    params.y_haba_up = params.y_haba_LR = params.y_haba_down = margin;
    params.s_haba_up = params.s_haba_LR = params.s_haba_down = 0.0;
    params.yoko = yoko;
    params.tate = tate;
    params.kosi_chdr = 0;
    params.maker = "Maker";
    params.kata = "Model";
    return params;
}

// Used cells by row of the array: row -> columns.
std::map<int32_t, std::vector<int32_t>> CellsByRow(const TF_Panel& array) {
    std::map<int32_t, std::vector<int32_t>> rows;
    for (const TPlanModule& cell : array.cells) {
        if (cell.IsUsed()) {
            rows[cell.row].push_back(cell.col);
        }
    }
    return rows;
}

// Racks of one module of xw x yw, flat (their depth is yw), on spacings a x b.
void RackParams(Tmdl_set_param& params, double xw, double yw, double a, double b) {
    params.mdl_xw = xw;
    params.mdl_yw = yw;
    params.pitch_LR = params.pitch_UD = 0.0;
    params.keijo_LR = params.keijo_UD = 1;
    params.ksha = 0.0;
    params.muki = 0.0;
    params.Z0 = 0.4;
    params.p_pitch_LR = a;
    params.p_pitch_UD = b;
    params.y_haba_up = params.y_haba_LR = params.y_haba_down = 0.0;
    params.s_haba_up = params.s_haba_LR = params.s_haba_down = 0.0;
    params.yoko = 0;
    params.tate = 0;
    params.maker = "Maker";
    params.kata = "Rack";
}

} // namespace

TEST(LayoutLimits, APitchThatDividesTheFaceInDecimalsFillsItWhole) {
    struct TCase {
        const char* name;
        double width, depth, xw, yw, pitch, margin;
        int columns, rows; // counted by hand in decimals
    };
    const TCase cases[] = {
        // 0.2 + 0.1 = 0.30000000000000004: three make 0.9000000000000001.
        {"0.3 cells into 0.9 x 0.6", 0.9, 0.6, 0.2, 0.2, 0.1, 0.0, 3, 2},
        {"0.3 cells into 0.899 x 0.599", 0.899, 0.599, 0.2, 0.2, 0.1, 0.0, 2, 1},
        // 1.1 + 0.1 = 1.2000000000000002 and 0.7 + 0.1 = 0.7999999999999999;
        // 3.6 / 1.2 and 2.4 / 0.8 are 2.9999999999999996.
        {"1.2 x 0.8 cells into 3.6 x 2.4", 3.6, 2.4, 1.1, 0.7, 0.1, 0.0, 3, 3},
        {"1.2 x 0.8 cells into 3.599 x 2.399", 3.599, 2.399, 1.1, 0.7, 0.1, 0.0, 2, 2},
        // Margins of 0.1 around three cells of 0.3: 0.1 + 0.9 + 0.1.
        {"0.3 cells and 0.1 margins into 1.1 x 0.8", 1.1, 0.8, 0.2, 0.2, 0.1, 0.1, 3, 2},
        {"0.3 cells and 0.1 margins into 1.099 x 0.799", 1.099, 0.799, 0.2, 0.2, 0.1, 0.1, 2, 1},
        {"0.3 cells and 0.3 margins into 1.5 x 1.2", 1.5, 1.2, 0.2, 0.2, 0.1, 0.3, 3, 2},
    };
    // At the plan's origin and away from it (the phases count from the face's
    // own corner, x and y each from its own).
    const TPoint2 shifts[] = {{0.0, 0.0}, {0.37, -1.21}};
    for (const TCase& c : cases) {
        for (int32_t align = 0; align < 18; ++align) {
            const int32_t yoko = align % 3;
            const int32_t tate = (align / 3) % 3;
            const TPoint2 shift = shifts[align / 9];
            {
                SCOPED_TRACE(std::string(c.name) + ", alignment " + std::to_string(yoko) + " " +
                             std::to_string(tate) + (align < 9 ? "" : ", moved"));
                TYanemen face = TurnedRectangleFace(c.width, c.depth, 0.0, 0.0, 0.0, shift);
                const Tmdl_set_param params =
                    ModuleParams(c.xw, c.yw, c.pitch, c.margin, yoko, tate);
                ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
                const TF_Panel array = face.AutoLayout(params);
                EXPECT_EQ(array.maisu, c.columns * c.rows);
                const auto rows = CellsByRow(array);
                EXPECT_EQ(static_cast<int>(rows.size()), c.rows);
                for (const auto& [row, columns] : rows) {
                    EXPECT_EQ(static_cast<int>(columns.size()), c.columns) << "row " << row;
                }
            }
        }
    }
}

TEST(LayoutLimits, TheModuleCapsCutTheLastRowFromTheLeft) {
    struct TCase {
        double width, depth; // in 1 m modules
        int modules, rows, lastRowModules;
    };
    const TCase cases[] = {
        // 400 = 30 x 13 + 10: the 31st row holds the first ten.
        {13.0, 40.0, 400, 31, 10},
        // 400 = 36 x 11 + 4, within the forty rows.
        {11.0, 45.0, 400, 37, 4},
        // Both caps at once: forty rows of ten.
        {10.0, 40.0, 400, 40, 10},
        // Forty rows of nine, the rows' cap first.
        {9.0, 50.0, 360, 40, 9},
        // 399 = 19 x 21: one short of the cap, every row whole.
        {21.0, 19.0, 399, 19, 21},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.depth));
        TYanemen face = TurnedRectangleFace(c.width, c.depth, 0.0);
        const Tmdl_set_param params = ModuleParams(1.0, 1.0, 0.0, 0.0, 0, 0);
        ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
        const TF_Panel array = face.AutoLayout(params);
        EXPECT_EQ(array.maisu, c.modules);
        const auto rows = CellsByRow(array);
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        EXPECT_EQ(rows.begin()->first, 0);
        EXPECT_EQ(rows.rbegin()->first, c.rows - 1);
        // Columns are counted in half modules: the leftmost ones, in order.
        const std::vector<int32_t>& last = rows.rbegin()->second;
        ASSERT_EQ(static_cast<int>(last.size()), c.lastRowModules);
        for (int k = 0; k < c.lastRowModules; ++k) {
            EXPECT_EQ(last[static_cast<std::size_t>(k)], 2 * k);
        }
        for (auto row = rows.begin(); row != std::prev(rows.end()); ++row) {
            EXPECT_EQ(static_cast<double>(row->second.size()), c.width) << "row " << row->first;
        }
    }
}

// A roof side of 30 degrees, 9 modules wide and 60 deep up its slope, whose
// lowest 5.5 m are kept free: the grid (in phase with the first row, half a
// module up) has five rows below that hold nothing, and the cap of forty
// rows counts from the first row that holds a module, in either pattern.
// The rows stand on the plan by the slope's cosine: the first one 5.5 m up
// the slope, the last one's top 45.5 m up.
TEST(LayoutLimits, TheRowCapOfARoofSideCountsFromItsFirstRow) {
    const double tilt = 30.0 * 3.14159265358979323846 / 180.0;
    for (const int32_t pattern : {0, 1}) {
        SCOPED_TRACE(pattern == 0 ? "in line" : "staggered");
        TYanemen face = TurnedRectangleFace(9.0, 60.0 * std::cos(tilt), tilt);
        Tmdl_set_param params = ModuleParams(1.0, 1.0, 0.0, 0.0, 0, 0);
        params.y_haba_down = 5.5;
        params.kosi_chdr = pattern;
        ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
        const TF_Panel array = face.AutoLayout(params);
        const auto rows = CellsByRow(array);
        ASSERT_EQ(rows.size(), 40u);
        EXPECT_EQ(rows.begin()->first, 5);
        EXPECT_EQ(rows.rbegin()->first, 44);
        if (pattern == 0) {
            EXPECT_EQ(array.maisu, 360);
            for (const auto& [row, columns] : rows) {
                EXPECT_EQ(columns.size(), 9u) << "row " << row;
            }
        }
        double low = 1e9;
        double high = -1e9;
        for (const TPlanModule& cell : array.cells) {
            if (cell.IsUsed()) {
                low = std::min(low, cell.face_plate->GetMinY());
                high = std::max(high, cell.face_plate->GetMaxY());
            }
        }
        EXPECT_NEAR(low, 5.5 * std::cos(tilt), 1e-9);
        EXPECT_NEAR(high, 45.5 * std::cos(tilt), 1e-9);
    }
}

TEST(LayoutLimits, RackSpacingsThatDivideTheFaceInDecimalsFillItWhole) {
    struct TCase {
        const char* name;
        double width, depth, xw, yw, a, b;
        int columns, rows; // counted by hand in decimals
    };
    const TCase cases[] = {
        // Racks of 0.1 on spacings of 0.1 into 0.3: the third ends at
        // 0.30000000000000004.
        {"0.1 racks every 0.1 into 0.3", 0.3, 0.3, 0.1, 0.1, 0.1, 0.1, 3, 3},
        {"0.1 racks every 0.1 into 0.299", 0.299, 0.299, 0.1, 0.1, 0.1, 0.1, 2, 2},
        // Racks of 0.2 every 0.3: the last needs its own width only.
        {"0.2 racks every 0.3 into 0.8", 0.8, 0.8, 0.2, 0.2, 0.3, 0.3, 3, 3},
        {"0.2 racks every 0.3 into 0.799", 0.799, 0.799, 0.2, 0.2, 0.3, 0.3, 2, 2},
        // 0.7 racks every 1.1 into 2.9: 2.2 + 0.7.
        {"0.7 racks every 1.1 into 2.9 x 1.8", 2.9, 1.8, 0.7, 0.7, 1.1, 1.1, 3, 2},
    };
    for (const TCase& c : cases) {
        for (int32_t align = 0; align < 9; ++align) {
            SCOPED_TRACE(std::string(c.name) + ", alignment " + std::to_string(align % 3) + " " +
                         std::to_string(align / 3));
            TFusezu plan;
            RackParams(plan.mdl_set_param, c.xw, c.yw, c.a, c.b);
            plan.mdl_set_param.yoko = align % 3;
            plan.mdl_set_param.tate = align / 3;
            TYanemen face = TurnedRectangleFace(c.width, c.depth, 0.0);
            ASSERT_TRUE(face.BuildLayoutAreas(plan.mdl_set_param, {}, {}, {}));
            const auto whole = face.AutoLayoutRacks(plan);
            ASSERT_EQ(static_cast<int>(whole.size()), c.columns * c.rows);
            if (align != 0) {
                continue;
            }
            // Lower left: on the spacings from the corner, the whole face
            // and a drag over it alike.
            const auto dragged =
                face.FillRacks(plan, TPoint2(0.0, 0.0), TPoint2(c.width, c.depth), -1);
            ASSERT_EQ(static_cast<int>(dragged.size()), c.columns * c.rows);
            for (const auto* racks : {&whole, &dragged}) {
                for (std::size_t i = 0; i < racks->size(); ++i) {
                    const auto k = static_cast<int>(i);
                    EXPECT_NEAR((*racks)[i]->origin.x, c.a * (k % c.columns), 1e-9) << k;
                    EXPECT_NEAR((*racks)[i]->origin.y, c.b * (k / c.columns), 1e-9) << k;
                }
            }
        }
    }
}

TEST(LayoutLimits, TheRackCapCutsTheLastRowFromTheLeft) {
    // Racks of 0.5 m every 0.5 m, thirteen to a row: 400 = 30 x 13 + 10.
    TFusezu plan;
    RackParams(plan.mdl_set_param, 0.5, 0.5, 0.5, 0.5);
    TYanemen face = TurnedRectangleFace(6.5, 20.0, 0.0);
    ASSERT_TRUE(face.BuildLayoutAreas(plan.mdl_set_param, {}, {}, {}));
    for (int fill = 0; fill < 2; ++fill) {
        SCOPED_TRACE(fill == 0 ? "the whole face" : "dragged over the face");
        const auto racks = fill == 0
                               ? face.AutoLayoutRacks(plan)
                               : face.FillRacks(plan, TPoint2(0.0, 0.0), TPoint2(6.5, 20.0), -1);
        ASSERT_EQ(racks.size(), 400u);
        for (std::size_t i = 0; i < racks.size(); ++i) {
            const auto k = static_cast<int>(i);
            EXPECT_NEAR(racks[i]->origin.x, 0.5 * (k % 13), 1e-9) << k;
            EXPECT_NEAR(racks[i]->origin.y, 0.5 * (k / 13), 1e-9) << k;
        }
        // The last is the tenth of the thirty-first row.
        EXPECT_NEAR(racks.back()->origin.x, 4.5, 1e-9);
        EXPECT_NEAR(racks.back()->origin.y, 15.0, 1e-9);
    }
}

} // namespace roofplan_layoutlimits_test_file
