// The placement test and the centimetre row scan of the layouts allocate
// nothing once their scan is set up: every operator new of this test
// executable is counted while they run.

#include "roofplan/layoutscan.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/yanemen.h"

#include "roofplan/tests/roofface.h"
#include "core/tests/countingnew.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace roofplan_layoutalloc_test_file {

namespace {

TEST(LayoutAllocation, ReferenceScanAllocatesNothingPerCell) {
    TYanemen face = RoofplanTest::TurnedRectangleFace(6.0, 4.0, 0.3, 0.5);
    Tmdl_set_param params;
    params.y_haba_up = params.y_haba_LR = params.y_haba_down = 0.2;
    ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
    // An obstacle of many vertices: its edges do not fit the stack of the
    // edge-crossing test, which then makes them one by one.
    Tplate round;
    for (int i = 0; i < 40; ++i) {
        const double a = i * 2.0 * 3.141592653589793 / 40.0;
        round.AppendViewPointXY(TPoint2(3.0 + 0.5 * std::cos(a), 2.0 - 0.5 * std::sin(a)));
    }
    face.obstacles.push_back(round);
    face.obstacles.push_back(face.installable_areas[0]);
    face.obstacles.back().SetRect(0.5, 0.5, 0.8, 0.8);
    for (const TLayoutSearch search : {TLayoutSearch::Reference, TLayoutSearch::Fast}) {
        TLayoutScan scan(*face.plane_plate, face.installable_areas, face.obstacles, search);
        // Warm: the fast search's scratch grows on its first rows.
        for (int row = 0; row < 60; ++row) {
            scan.FirstInRow(0.0, kLayoutStep, -std::numeric_limits<double>::infinity(), 5.0,
                            row * 0.07, 1.0, 1.6);
        }
        const long before = CountingNew::allocations.load();
        int accepted = 0;
        for (int k = 0; k < 500; ++k) {
            accepted += scan.Accepts(k * 0.01, 0.3 + (k % 7) * 0.2, 1.0, 1.6) ? 1 : 0;
        }
        int64_t found = 0;
        for (int row = 0; row < 60; ++row) {
            found += scan.FirstInRow(0.0, kLayoutStep, -std::numeric_limits<double>::infinity(),
                                     5.0, row * 0.07, 1.0, 1.6) >= 0
                         ? 1
                         : 0;
        }
        EXPECT_EQ(CountingNew::allocations.load(), before);
        EXPECT_GT(accepted, 0);
        EXPECT_GT(found, 0);
    }
}

} // namespace

} // namespace roofplan_layoutalloc_test_file
