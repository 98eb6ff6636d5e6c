// The automatic module layout of a roof face: the centimetre searches, the
// grid origin, the staggered pattern and the limits of an array.

#include "roofplan/fpanel.h"
#include "roofplan/layoutscan.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/yanemen.h"

#include "roofplan/tests/roofface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace roofplan_autolayout_test_file {

namespace {

using namespace RoofplanTest;

Tmdl_set_param Params(double cx, double cy, double margin, int32_t yoko, int32_t tate,
                      int32_t pattern = 0) {
    Tmdl_set_param params;
    params.mdl_xw = cx;
    params.mdl_yw = cy;
    params.pitch_LR = 0.0;
    params.pitch_UD = 0.0;
    params.y_haba_up = params.y_haba_LR = params.y_haba_down = margin;
    params.s_haba_up = params.s_haba_LR = params.s_haba_down = 0.0;
    params.yoko = yoko;
    params.tate = tate;
    params.kosi_chdr = pattern;
    params.maker = "Maker";
    params.kata = "Model";
    return params;
}

// A flat face of the given outline (plan = turned = plane frame).
TYanemen FlatFace(const std::vector<TPoint2>& outline) {
    Tplate plate;
    plate.SetPointCount(static_cast<int32_t>(outline.size()));
    for (std::size_t i = 0; i < outline.size(); ++i) {
        plate.SetPoint(static_cast<int32_t>(i), TPoint3(outline[i].x, outline[i].y, 0.0));
    }
    TYanemen face;
    face.number = 0;
    face.SetPlate(plate);
    return face;
}

Tplate Square(double x1, double y1, double x2, double y2) {
    Tplate plate;
    plate.SetRect(x1, y1, x2, y2);
    plate.UpdateEdgeEquations();
    return plate;
}

struct TCellRows {
    int32_t minRow = 9999;
    int32_t maxRow = -9999;
    int32_t rows = 0;
};

TCellRows RowsOf(const TF_Panel& array) {
    TCellRows r;
    std::vector<int32_t> seen;
    for (const TPlanModule& cell : array.cells) {
        if (!cell.IsUsed()) {
            continue;
        }
        r.minRow = std::min(r.minRow, cell.row);
        r.maxRow = std::max(r.maxRow, cell.row);
        if (std::find(seen.begin(), seen.end(), cell.row) == seen.end()) {
            seen.push_back(cell.row);
        }
    }
    r.rows = static_cast<int32_t>(seen.size());
    return r;
}

TEST(AutoLayout, CentimetresTakeValuesNextToAWholeCentimetreAsIt) {
    // The scan's position 7 is 0.07, which is 7.000000000000001 centimetres:
    // a plain ceil would move the grid a centimetre up.
    const double seventh = LayoutPosition(0.0, 7, kLayoutStep);
    EXPECT_EQ(std::ceil(seventh * 100.0), 8.0);
    EXPECT_DOUBLE_EQ(LayoutCentimetres(seventh, false), 0.07);
    EXPECT_DOUBLE_EQ(LayoutCentimetres(0.30000000000000004, false), 0.3);
    EXPECT_DOUBLE_EQ(LayoutCentimetres(0.29, true), 0.29); // 28.999999999999996 cm
    EXPECT_DOUBLE_EQ(LayoutCentimetres(0.301, false), 0.31);
    EXPECT_DOUBLE_EQ(LayoutCentimetres(0.309, true), 0.30);
    EXPECT_DOUBLE_EQ(LayoutCentimetres(-0.301, false), -0.30);
    // Positions are computed from the start: a hundred steps are one metre.
    double summed = 0.0;
    for (int i = 0; i < 100; ++i) {
        summed += kLayoutStep;
    }
    EXPECT_NE(summed, 1.0);
    EXPECT_EQ(LayoutPosition(0.0, 100, kLayoutStep), 1.0);
}

// A face with room for exactly 2 x 2 one-metre modules inside margins m (no
// top margin), where m is a scan position whose centimetres are not a whole
// number in doubles: a grid rounded a centimetre too far holds fewer.
TEST(AutoLayout, HazardousMarginsKeepEveryModuleForEveryAlignment) {
    for (const double m : {0.07, 0.14, 0.28, 0.29, 0.55, 0.57, 0.58}) {
        TYanemen face = TurnedRectangleFace(2.0 * m + 2.0, m + 2.0, 0.0);
        for (int32_t yoko = 0; yoko < 3; ++yoko) {
            for (int32_t tate = 0; tate < 3; ++tate) {
                Tmdl_set_param params = Params(1.0, 1.0, m, yoko, tate);
                params.y_haba_up = 0.0;
                ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
                TPoint2 origin(0.0, 0.0);
                ASSERT_TRUE(face.FindGridOrigin(origin, params, false));
                EXPECT_NEAR(origin.x, m, 1e-9) << m << " " << yoko << " " << tate;
                EXPECT_NEAR(origin.y, m, 1e-9) << m << " " << yoko << " " << tate;
                const TF_Panel array = face.AutoLayout(params);
                EXPECT_EQ(array.maisu, 4) << m << " " << yoko << " " << tate;
            }
        }
    }
}

TEST(AutoLayout, TopAlignmentFindsTheHighestRowAndAnOriginNearTheBottom) {
    // Installable 0.26..4.74 up the slope; cells of 1.6 fit up to 3.14 (the
    // containment allows 0.0004 past an edge, not a centimetre).
    for (const double tilt : {0.0, 0.4}) {
        // A flat face has no azimuth of its own: only a sloped one is turned.
        TYanemen face =
            TurnedRectangleFace(10.0, 5.0 * std::cos(tilt), tilt, tilt > 0.0 ? 0.7 : 0.0);
        const Tmdl_set_param params = Params(1.0, 1.6, 0.26, 1, 2);
        ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
        TPoint2 p(0.0, 0.0);
        ASSERT_TRUE(face.FindFirstRow(p, 1.0, 1.6, false));
        EXPECT_NEAR(p.y, 3.14, 1e-9);
        TPoint2 low(0.0, 0.0);
        ASSERT_TRUE(face.FindFirstRow(low, 1.0, 1.6, true));
        EXPECT_NEAR(low.y, 0.26, 1e-9);

        TPoint2 origin(0.0, 0.0);
        ASSERT_TRUE(face.FindGridOrigin(origin, params, false));
        EXPECT_GE(origin.y, 0.0);
        EXPECT_LT(origin.y, 1.6);
        EXPECT_NEAR(origin.y, 1.54, 1e-9);
        const TF_Panel array = face.AutoLayout(params);
        const TCellRows rows = RowsOf(array);
        ASSERT_GT(array.maisu, 0);
        // The top row ends at the top of the installable area.
        EXPECT_NEAR(origin.y + (rows.maxRow + 1) * 1.6, 4.74, 1e-9);
        EXPECT_EQ(rows.rows, 2);
        // The array's origin is in the turned frame: y shortened by cos(tilt).
        EXPECT_NEAR(array.origin.y, origin.y * std::cos(tilt), 1e-9);
        EXPECT_EQ(array.array_no, -1);
        EXPECT_EQ(array.group_no, -1);
        EXPECT_EQ(array.type, 0);
        EXPECT_EQ(array.maker, "Maker");
    }
    // Bottom alignment puts a row on the lowest height instead.
    TYanemen face = TurnedRectangleFace(10.0, 5.0, 0.0);
    const Tmdl_set_param bottom = Params(1.0, 1.6, 0.26, 1, 0);
    ASSERT_TRUE(face.BuildLayoutAreas(bottom, {}, {}, {}));
    TPoint2 origin(0.0, 0.0);
    ASSERT_TRUE(face.FindGridOrigin(origin, bottom, false));
    EXPECT_NEAR(origin.y, 0.26, 1e-9);
}

TEST(AutoLayout, ColumnsAlignLeftRightAndCentre) {
    // 9.48 m between the margins: nine 1 m modules with 0.48 to spare.
    TYanemen face = TurnedRectangleFace(10.0, 3.0, 0.0);
    const struct {
        int32_t yoko;
        double x;
    } cases[] = {{0, 0.26}, {2, 0.74}, {1, 0.50}};
    for (const auto& c : cases) {
        const Tmdl_set_param params = Params(1.0, 1.0, 0.26, c.yoko, 0);
        ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
        TPoint2 origin(0.0, 0.0);
        ASSERT_TRUE(face.FindGridOrigin(origin, params, false));
        EXPECT_NEAR(origin.x, c.x, 1e-9) << c.yoko;
        const TF_Panel array = face.AutoLayout(params);
        EXPECT_EQ(array.maisu, 9 * 2) << c.yoko;
    }
}

// 9.49 m between the margins: centred, the columns' phase falls half way
// between the left one (0.26) and the right one (0.75) and is rounded up to
// the next centimetre, whichever way the rows are aligned.
TEST(AutoLayout, CentredColumnsOnAHalfCentimetreRoundUpForEveryRowAlignment) {
    TYanemen face = TurnedRectangleFace(10.01, 3.0, 0.0);
    for (int32_t tate = 0; tate < 3; ++tate) {
        const Tmdl_set_param params = Params(1.0, 1.0, 0.26, 1, tate);
        ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
        TPoint2 origin(0.0, 0.0);
        ASSERT_TRUE(face.FindGridOrigin(origin, params, false));
        EXPECT_NEAR(origin.x, 0.51, 1e-9) << tate;
        EXPECT_EQ(face.AutoLayout(params).maisu, 9 * 2) << tate;
    }
}

TEST(AutoLayout, NothingFitsGivesAnEmptyArray) {
    TYanemen face = TurnedRectangleFace(2.0, 2.0, 0.3);
    const Tmdl_set_param params = Params(3.0, 1.0, 0.0, 1, 1);
    ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
    TPoint2 p(0.0, 0.0);
    EXPECT_FALSE(face.FindFirstRow(p, 3.0, 1.0, true));
    EXPECT_FALSE(face.FindFirstRow(p, 3.0, 1.0, false));
    TPoint2 origin(0.0, 0.0);
    EXPECT_FALSE(face.FindGridOrigin(origin, params, false));
    const TF_Panel array = face.AutoLayout(params);
    EXPECT_EQ(array.maisu, 0);
    EXPECT_EQ(array.type, -1);
    EXPECT_EQ(array.array_no, -1);
    // A face without installable areas finds nothing.
    TYanemen bare = TurnedRectangleFace(5.0, 5.0, 0.0);
    EXPECT_FALSE(bare.FindGridOrigin(origin, Params(1.0, 1.0, 0.0, 1, 1), false));
    EXPECT_EQ(bare.AutoLayout(Params(1.0, 1.0, 0.0, 1, 1)).maisu, 0);
    // No plane plate: nothing.
    TYanemen none;
    EXPECT_FALSE(none.FindFirstRow(p, 1.0, 1.0, true));
    EXPECT_EQ(none.AutoLayout(params).maisu, 0);
}

TEST(AutoLayout, AZeroCellInEitherDirectionReturnsEmptyAtOnce) {
    TYanemen face = TurnedRectangleFace(5.0, 5.0, 0.0);
    ASSERT_TRUE(face.BuildLayoutAreas(Params(1.0, 1.0, 0.0, 1, 1), {}, {}, {}));
    const struct {
        double cx;
        double cy;
    } cases[] = {{0.0, 1.0}, {1.0, 0.0}, {0.0, 0.0}, {1e-9, 1.0}};
    for (const auto& c : cases) {
        for (const int32_t pattern : {0, 1}) {
            const Tmdl_set_param params = Params(c.cx, c.cy, 0.0, 1, 1, pattern);
            TPoint2 p(0.0, 0.0);
            EXPECT_FALSE(face.FindFirstRow(p, c.cx, c.cy, true));
            EXPECT_FALSE(face.FindFirstColumn(p, c.cx, c.cy, true));
            EXPECT_FALSE(face.FindGridOrigin(p, params, false));
            EXPECT_EQ(face.AutoLayout(params).maisu, 0) << c.cx << " " << c.cy;
        }
    }
}

// The bottom row is half a module narrower on each side than the top one.
TYanemen NarrowBottomFace() {
    return FlatFace({{0.5, 0.0},
                     {0.5, 1.0},
                     {0.0, 1.0},
                     {0.0, 2.0},
                     {4.0, 2.0},
                     {4.0, 1.0},
                     {3.5, 1.0},
                     {3.5, 0.0}});
}

TEST(AutoLayout, StaggeredPhaseOneWinsByHalfAModule) {
    TYanemen face = NarrowBottomFace();
    const Tmdl_set_param params = Params(1.0, 1.0, 0.0, 0, 0, 1);
    ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
    // Phase 0: 2 + 3 modules; phase 1: 3 + 4.
    const TF_Panel array = face.AutoLayout(params);
    EXPECT_NEAR(array.origin.x, -0.5, 1e-9);
    EXPECT_NEAR(array.origin.y, 0.0, 1e-9);
    EXPECT_EQ(array.maisu, 7);
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const TPlanModule& cell : array.cells) {
        if (cell.IsUsed()) {
            cells.emplace_back(cell.row, cell.col);
        }
    }
    const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 2}, {0, 4}, {0, 6}, {1, 1},
                                                               {1, 3}, {1, 5}, {1, 7}};
    EXPECT_EQ(cells, expected);
    // The grid pattern on the same face keeps the origin.
    const TF_Panel grid = face.AutoLayout(Params(1.0, 1.0, 0.0, 0, 0, 0));
    EXPECT_NEAR(grid.origin.x, 0.0, 1e-9);
    EXPECT_EQ(grid.maisu, 2 + 4);
}

TEST(AutoLayout, StaggeredTieKeepsPhaseZero) {
    // Two equal rows: either phase holds 4 + 3.
    TYanemen face = TurnedRectangleFace(4.0, 2.0, 0.0);
    const Tmdl_set_param params = Params(1.0, 1.0, 0.0, 0, 0, 1);
    ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
    const TF_Panel array = face.AutoLayout(params);
    EXPECT_NEAR(array.origin.x, 0.0, 1e-9);
    EXPECT_EQ(array.maisu, 7);
    // Row 1 starts half a module left of the origin, so its first cell lies
    // at column 1 (the one at -1 is off the face).
    int32_t minOddCol = 9999;
    for (const TPlanModule& cell : array.cells) {
        if (cell.IsUsed() && cell.row == 1) {
            minOddCol = std::min(minOddCol, cell.col);
        }
    }
    EXPECT_EQ(minOddCol, 1);
}

TEST(AutoLayout, StaggeredPhasesAreComparedAtMostAtTheArraysSize) {
    // 34 modules wide, the bottom row half a module narrower on each side, 2q
    // rows: phase 0 holds 68q - q - 2 modules and phase 1 two more. Below the
    // array's 400 phase 1 wins; at 400 and 402 both phases fill the array and
    // the tie keeps phase 0.
    struct TCase {
        int rows;
        double originX;
        int32_t modules;
    };
    const TCase cases[] = {{4, -0.5, 134}, {12, 0.0, 400}};
    for (const TCase& c : cases) {
        const double top = c.rows - 1.0;
        TYanemen face = FlatFace({{0.5, 0.0},
                                  {0.5, 1.0},
                                  {0.0, 1.0},
                                  {0.0, top + 1.0},
                                  {34.0, top + 1.0},
                                  {34.0, 1.0},
                                  {33.5, 1.0},
                                  {33.5, 0.0}});
        const Tmdl_set_param params = Params(1.0, 1.0, 0.0, 0, 0, 1);
        ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
        const TF_Panel array = face.AutoLayout(params);
        EXPECT_NEAR(array.origin.x, c.originX, 1e-9) << c.rows;
        EXPECT_EQ(array.maisu, c.modules) << c.rows;
    }
}

TEST(AutoLayout, AtMostFortyRowsFromTheFirstFilledOne) {
    TYanemen face = TurnedRectangleFace(1.2, 50.0, 0.0);
    const Tmdl_set_param params = Params(1.0, 1.0, 0.0, 0, 0);
    ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
    TCellRows rows = RowsOf(face.AutoLayout(params));
    EXPECT_EQ(rows.rows, 40);
    EXPECT_EQ(rows.minRow, 0);
    EXPECT_EQ(rows.maxRow, 39);
    // The origin found below an obstacle: the first five rows stay empty and
    // the forty rows are counted from the sixth.
    face.obstacles.push_back(Square(0.4, 0.0, 0.6, 4.99));
    TPoint2 origin(0.0, 0.0);
    ASSERT_TRUE(face.FindGridOrigin(origin, params, false));
    EXPECT_NEAR(origin.y, 0.0, 1e-9);
    const TF_Panel array = face.AutoLayout(params);
    rows = RowsOf(array);
    EXPECT_EQ(rows.rows, 40);
    EXPECT_EQ(rows.minRow, 5);
    EXPECT_EQ(rows.maxRow, 44);
}

TEST(AutoLayout, AtMostFourHundredModules) {
    TYanemen face = TurnedRectangleFace(30.0, 30.0, 0.2, -1.0);
    for (const int32_t pattern : {0, 1}) {
        const Tmdl_set_param params = Params(1.0, 1.0, 0.0, 1, 1, pattern);
        ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
        const TF_Panel array = face.AutoLayout(params);
        EXPECT_EQ(array.maisu, 400) << pattern;
        int32_t used = 0;
        for (const TPlanModule& cell : array.cells) {
            used += cell.IsUsed() ? 1 : 0;
        }
        EXPECT_EQ(used, 400);
        // Rows fill from the bottom: 30 a row (29 or 30 staggered), so the
        // last row is the fourteenth.
        EXPECT_EQ(RowsOf(array).maxRow, 13) << pattern;
    }
}

TEST(AutoLayout, ObstaclesAndPitchShapeTheGrid) {
    // A chimney in the middle of a 6 x 3 face: the cells around it stay, the
    // ones it touches go; the pitch widens every step.
    TYanemen face = TurnedRectangleFace(6.0, 3.0, 0.0);
    Tmdl_set_param params = Params(0.9, 0.9, 0.0, 0, 0);
    params.pitch_LR = 0.1;
    params.pitch_UD = 0.1;
    ASSERT_TRUE(face.BuildLayoutAreas(params, {}, {}, {}));
    face.obstacles.push_back(Square(2.2, 1.2, 2.8, 1.8));
    const TF_Panel array = face.AutoLayout(params);
    EXPECT_EQ(array.maisu, 6 * 3 - 1);
    for (const TPlanModule& cell : array.cells) {
        if (cell.IsUsed()) {
            EXPECT_FALSE(cell.col == 4 && cell.row == 1);
            EXPECT_EQ(cell.col % 2, 0);
        }
    }
    EXPECT_DOUBLE_EQ(array.CellWidth(), 1.0);
}

} // namespace

} // namespace roofplan_autolayout_test_file
