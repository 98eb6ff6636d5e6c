// Automatic layouts at their limits: pitches that divide the face exactly in
// decimal terms (0.1 m into 0.3 m, whose binary sums miss the face's edge by
// a rounding) and a face a little short of that.

#include "roofplan/fpanel.h"
#include "roofplan/fusezu.h"
#include "roofplan/layoutscan.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/yanemen.h"

#include "roofplan/tests/roofface.h"

#include <gtest/gtest.h>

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
    for (const TCase& c : cases) {
        for (int32_t yoko = 0; yoko < 3; ++yoko) {
            for (int32_t tate = 0; tate < 3; ++tate) {
                SCOPED_TRACE(std::string(c.name) + ", alignment " + std::to_string(yoko) + " " +
                             std::to_string(tate));
                TYanemen face = TurnedRectangleFace(c.width, c.depth, 0.0);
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

} // namespace roofplan_layoutlimits_test_file
