/*
 * Checks point snapping on the roof plan: the grid, horizontal and vertical edges, DXF trace
 * points, vertices and edges already drawn, and the module grid of a roof face. SnapFixture holds
 * the settings and entered points; a test changes them, and Context() passes their addresses to
 * the snapper with a view of fixed scale. UnderlayFixture adds a small drawing whose points lie at
 * known angles from the origin. Some tests go through the snapper, others call the free helpers
 * directly. The random tests compare results with a closed formula, a separate intersection
 * routine or the array's own cell sizes.
 */
#include "roofplan/plansnap.h"

#include "cadimport/cadcircle.h"
#include "cadimport/cadlayer.h"
#include "cadimport/cadline.h"
#include "geometry/tests/support/polygonoracle.h"
#include "roofplan/dxfunderlay.h"
#include "roofplan/fpanel.h"
#include "roofplan/fusezu.h"
#include "roofplan/fusezuinfo.h"
#include "roofplan/yane.h"
#include "roofplan/yanemen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

namespace {

using namespace Cad::Fusezu;

// Starts with every kind of snapping off, so a test turns on only what it examines and an
// unexpected move of the point cannot come from another rule.
struct SnapFixture : ::testing::Test {
    TFusezu_info settings;
    std::vector<TPoint2> points;
    TPlanSnapper snapper;

    SnapFixture() {
        settings.pull_grid = false;
        settings.pull_line = false;
        settings.choko = false;
        settings.snap_mode = kObjectSnapOff;
        settings.input_type = 1;
        settings.grid_unit_x = settings.grid_unit_y = 0.5;
        settings.grid_origin_x = settings.grid_origin_y = 0.0;
    }
    // Lends the addresses of settings and points instead of copying them, so later edits to these
    // members still show through a context made earlier. Flags set on the returned copy, such as
    // polygonInput, stay with that copy.
    TSnapContext Context() const {
        TSnapContext c;
        c.settings = &settings;
        c.polygonInput = true;
        c.points = &points;
        c.view = TDrawInfo(0.0, 0.0, 10.0, TRect(0, 0, 400, 300)); // 10 px per metre
        return c;
    }
    TPoint2 Snap(TPoint2 p) { return snapper.Snap(Context(), p).point; }
};

TEST_F(SnapFixture, GridRoundsHalvesAwayFromTheOrigin) {
    settings.pull_grid = true;
    const struct {
        // With a step of 0.5, 0.25 is half a step and goes up to 0.5, while -0.25 goes down to
        // -0.5. -0.76 is -1.52 steps, which rounds to -2 steps, or -1.0.
        double in, out;
    } cases[] = {{0.25, 0.5}, {-0.25, -0.5}, {0.2, 0.0}, {-0.2, 0.0}, {0.74, 0.5}, {-0.76, -1.0}};
    for (const auto& c : cases) {
        // The other coordinate, 0.1, is only a fifth of a step and rounds to 0, so each case tests
        // one axis at a time.
        EXPECT_DOUBLE_EQ(Snap(TPoint2(c.in, 0.1)).x, c.out) << c.in;
        EXPECT_DOUBLE_EQ(Snap(TPoint2(0.1, c.in)).y, c.out) << c.in;
    }
    // Moving the origin shifts the grid lines to 0.1, 0.6 and so on. The halfway point is then
    // 0.35, so 0.34 falls back to 0.1 and 0.36 goes on to 0.6.
    settings.grid_origin_x = 0.1;
    EXPECT_DOUBLE_EQ(Snap(TPoint2(0.34, 0.0)).x, 0.1);
    EXPECT_DOUBLE_EQ(Snap(TPoint2(0.36, 0.0)).x, 0.6);
}

TEST_F(SnapFixture, HorizontalVerticalThroughTheLastVertex) {
    settings.choko = true;
    points = {TPoint2(0.0, 0.0)};
    const struct {
        // The larger offset from the last vertex decides the axis: (3, 1) keeps its x and (1, 3)
        // its y. The tie (2, 2) goes to the horizontal.
        TPoint2 in, out;
    } cases[] = {{{3, 1}, {3, 0}}, {{1, 3}, {0, 3}}, {{2, 2}, {2, 0}}, {{-3, 1}, {-3, 0}}};
    // All the inputs are grid points already, so the grid must not change the outcome of the
    // constraint.
    for (bool grid : {false, true}) {
        settings.pull_grid = grid;
        for (const auto& c : cases) {
            const TPoint2 r = Snap(c.in);
            EXPECT_DOUBLE_EQ(r.x, c.out.x) << c.in.x << "," << c.in.y << " grid " << grid;
            EXPECT_DOUBLE_EQ(r.y, c.out.y) << c.in.x << "," << c.in.y << " grid " << grid;
        }
    }
    // Without a polygon input the constraint does not apply.
    TSnapContext c = Context();
    c.polygonInput = false;
    EXPECT_DOUBLE_EQ(snapper.Snap(c, TPoint2(3, 1)).point.y, 1.0);
}

TEST(SnapCandidates, StraightenedWithinOneDegreeElseDropped) {
    const TPoint2 last(1.0, 1.0);
    const double half = 0.5 * std::numbers::pi / 180.0;
    const double two = 2.0 * std::numbers::pi / 180.0;
    std::vector<TPoint2> list = {
        TPoint2(1.0 + 5.0 * std::cos(half), 1.0 + 5.0 * std::sin(half)),  // flat, 0.5 degree
        TPoint2(1.0 - 5.0 * std::sin(half), 1.0 - 5.0 * std::cos(half)),  // steep, 0.5 degree
        TPoint2(1.0 + 5.0 * std::cos(two), 1.0 - 5.0 * std::sin(two)),    // 2 degrees
    };
    // Moves near-axis points in place and leaves the others in the list as they are. It has to run
    // before KeepAxisCandidates, which would otherwise drop the two points that are half a degree
    // off.
    StraightenCandidates(list, last, kStraightenTolerance);
    EXPECT_DOUBLE_EQ(list[0].y, 1.0);
    EXPECT_DOUBLE_EQ(list[1].x, 1.0);
    EXPECT_NE(list[2].y, 1.0);
    KeepAxisCandidates(list, last);
    ASSERT_EQ(list.size(), 2u);
    // The steep point is now near (1, -4), about 1 m from (1, -3), while the flat one near (6, 1)
    // is about 6.4 m away.
    SortCandidatesByDistance(list, TPoint2(1.0, -3.0));
    EXPECT_DOUBLE_EQ(list[0].x, 1.0); // the steep one is nearer

    // Through the snapper: the trace point 2 degrees off is dropped and the raw
    // point goes onto the axis instead.
}

// Adds one line and two circles to trace. Seen from the origin the line's start is 0.5 degree off
// the horizontal and its end 2 degrees, one on each side of the one-degree limit used by the
// snapper.
struct UnderlayFixture : SnapFixture {
    TDxfUnderlay dxf;
    UnderlayFixture() {
        dxf.Clear();
        auto line = std::make_unique<TSen>();
        line->Kind = 1;
        // The start is at about (5, 0.044) and the end at about (4, 0.140), so the end is the
        // nearer of the two to the origin.
        line->Start = TPoint2(5.0, 5.0 * std::tan(0.5 * std::numbers::pi / 180.0));
        line->End = TPoint2(4.0, 4.0 * std::tan(2.0 * std::numbers::pi / 180.0));
        dxf.AddLine(std::move(line));
        // The two kinds sit at different x, 20 and 30, so a test can tell from the coordinate
        // which of them was collected.
        for (int kind : {0, 4}) {
            auto circle = std::make_unique<TCircle>();
            circle->Kind = kind;
            circle->Center = TPoint2(kind == 0 ? 20.0 : 30.0, 7.0);
            dxf.AddCircle(std::move(circle));
        }
        // Comes after the last entity is added, so that it works on the whole drawing.
        dxf.Rebuild();
        settings.pull_line = true;
    }
    // Starts from an empty list on each call, so the sizes the tests compare are those of one
    // collection alone.
    std::vector<TPoint2> Trace(int kinds) {
        std::vector<TPoint2> list;
        CollectTracePoints(dxf, kinds, list);
        return list;
    }
};

// AlignToAxis measures the angle from the nearer axis: (-1, 10) is 5.7 degrees off the vertical
// and moves with a tolerance of 10. A point equal to the base has no direction, yet still counts
// as aligned.
TEST(PlanSnap, AlignToAxisWithinTheTolerance) {
    constexpr double kDegree = std::numbers::pi / 180.0;
    const struct {
        TPoint2 c;
        double tolerance;
        bool moved;
        TPoint2 out;
    } cases[] = {
        {{10.0, 0.1}, kDegree, true, {10.0, 0.0}},
        {{10.0, 1.0}, 5.0 * kDegree, false, {10.0, 1.0}}, // 5.7 degrees off
        {{-1.0, 10.0}, 10.0 * kDegree, true, {0.0, 10.0}},
        {{-10.0, -0.1}, kDegree, true, {-10.0, 0.0}},
        {{0.0, 0.0}, kDegree, true, {0.0, 0.0}},
    };
    for (const auto& c : cases) {
        // AlignToAxis changes its argument in place, so it gets a copy and the table entry stays
        // as it was.
        TPoint2 p = c.c;
        EXPECT_EQ(AlignToAxis(TPoint2(0.0, 0.0), p, c.tolerance), c.moved) << c.c.x << " " << c.c.y;
        EXPECT_DOUBLE_EQ(p.x, c.out.x);
        EXPECT_DOUBLE_EQ(p.y, c.out.y);
    }
}

// When not bound to the axes, the nearest candidate is returned where it lies. When bound, only
// candidates near an axis through the origin count, and the winner is put onto that axis. With no
// candidate the result is (0, 0).
TEST_F(UnderlayFixture, NearestTracePointFreeAndOnTheAxes) {
    const TPoint2 origin(0.0, 0.0);
    const struct {
        int kinds;
        TPoint2 p;
        bool axisBound;
        TPoint2 out;
    } cases[] = {
        {kTraceLine, {4.0, 0.0}, false, {4.0, 4.0 * std::tan(2.0 * std::numbers::pi / 180.0)}},
        {kTraceLine, {4.0, 0.0}, true, {4.0, 0.0}},  // 2 degrees: within the 5 here
        {kTraceLine, {5.2, 0.0}, true, {5.0, 0.0}},
        {kTraceCircle, {0.0, 0.0}, false, {20.0, 7.0}},
        {kTraceCircle, {0.0, 0.0}, true, {0.0, 0.0}}, // 19 degrees off: none counts
        {kTracePoint | kTraceCircle, {26.0, 6.0}, false, {30.0, 7.0}},
        {0, {4.0, 0.0}, false, {0.0, 0.0}},
    };
    for (const auto& c : cases) {
        const TPoint2 p = NearestTracePoint(dxf, c.kinds, c.p, c.axisBound, origin);
        EXPECT_NEAR(p.x, c.out.x, 1e-12) << c.kinds << " " << c.p.x;
        EXPECT_NEAR(p.y, c.out.y, 1e-12) << c.kinds << " " << c.p.x;
    }
}

// The axis step has to follow the grid step: with a last vertex that is off the grid, rounding
// afterwards would pull the point away from the axis again.
TEST_F(SnapFixture, SnapToGridThenOntoTheAxes) {
    const struct {
        bool grid, axisBound;
        TPoint2 p, out;
    } cases[] = {
        {true, false, {0.25, 0.2}, {0.5, 0.0}},
        {true, true, {3.1, 0.9}, {3.0, 0.0}}, // grid (3, 1), then the horizontal
        {true, true, {0.9, 3.1}, {0.0, 3.0}},
        {false, true, {3.1, 0.9}, {3.1, 0.0}},
        {false, false, {3.1, 0.9}, {3.1, 0.9}},
    };
    for (const auto& c : cases) {
        settings.pull_grid = c.grid;
        const TPoint2 p = SnapToGrid(settings, c.p, c.axisBound, TPoint2(0.0, 0.0));
        EXPECT_DOUBLE_EQ(p.x, c.out.x) << c.p.x;
        EXPECT_DOUBLE_EQ(p.y, c.out.y) << c.p.x;
    }
}

// The kinds are bits that can be combined. A line gives both its ends, a circle of kind 0 its
// centre, and a circle of kind 4 counts as a point.
TEST_F(UnderlayFixture, TraceKindsChooseTheEntities) {
    EXPECT_TRUE(Trace(0).empty());
    EXPECT_EQ(Trace(kTraceLine).size(), 2u);
    ASSERT_EQ(Trace(kTraceCircle).size(), 1u);
    EXPECT_DOUBLE_EQ(Trace(kTraceCircle)[0].x, 20.0);
    ASSERT_EQ(Trace(kTracePoint).size(), 1u);
    EXPECT_DOUBLE_EQ(Trace(kTracePoint)[0].x, 30.0);
    // All three low bits together give two line ends, one centre and one point.
    EXPECT_EQ(Trace(7).size(), 4u);
    // A layer with Snap at 0 gives no trace points at all, whatever kinds are asked for. All the
    // entities here are on this one layer.
    dxf.Layers[0]->Snap = 0;
    EXPECT_TRUE(Trace(7).empty());
}

TEST_F(UnderlayFixture, TraceEndsStraightenedOrDropped) {
    settings.choko = true;
    points = {TPoint2(0.0, 0.0)};
    TSnapContext c = Context();
    c.underlay = &dxf;
    c.traceKinds = kTraceLine;
    // Near the line's start (0.5 degree off the horizontal): moved onto y = 0.
    TPoint2 r = snapper.Snap(c, TPoint2(5.0, 0.3)).point;
    EXPECT_DOUBLE_EQ(r.x, 5.0);
    EXPECT_DOUBLE_EQ(r.y, 0.0);
    // Near its end (2 degrees off): dropped, so the start wins although farther.
    r = snapper.Snap(c, TPoint2(4.0, 0.14)).point;
    EXPECT_DOUBLE_EQ(r.x, 5.0);
    // Trace none: no candidate, the raw point goes onto the axis.
    c.traceKinds = 0;
    r = snapper.Snap(c, TPoint2(4.0, 0.14)).point;
    EXPECT_DOUBLE_EQ(r.x, 4.0);
    EXPECT_DOUBLE_EQ(r.y, 0.0);
    // No underlay: the flag has to go off.
    c.underlay = nullptr;
    // traceKinds is still 0 here, so the missing drawing is reported even when no kind is chosen.
    EXPECT_TRUE(snapper.Snap(c, TPoint2(4.0, 0.14)).underlayMissing);
}

TEST_F(SnapFixture, ObjectSnapVertexFirstEnteredUnlessNearerCrossing) {
    settings.snap_mode = kSnapVertex | kSnapIntersection | kSnapPerpendicular;
    settings.snap_radius = 10; // 1 m at 10 px per metre
    // Two vertices within range of (0.5, 0.5): the first entered wins.
    points = {TPoint2(0.0, 0.0), TPoint2(0.9, 0.9), TPoint2(5.0, 0.0)};
    TPoint2 r = Snap(TPoint2(0.5, 0.5));
    EXPECT_DOUBLE_EQ(r.x, 0.0);
    EXPECT_DOUBLE_EQ(r.y, 0.0);
    // An earlier edge's crossing nearer than a later vertex wins over it.
    points = {TPoint2(0.0, 0.0), TPoint2(0.0, 4.0), TPoint2(0.6, 2.0), TPoint2(3.0, 2.0)};
    r = Snap(TPoint2(0.1, 2.0));
    EXPECT_NEAR(r.x, 0.0, 1e-12);
    EXPECT_NEAR(r.y, 2.0, 1e-12);
    // Radius 0 never snaps; bit 31 switches it off.
    for (int radius : {0, -5}) {
        settings.snap_radius = radius;
        r = Snap(TPoint2(0.1, 2.0));
        EXPECT_DOUBLE_EQ(r.x, 0.1);
    }
    settings.snap_radius = 10;
    // The three snap bits stay set, so this shows that the off bit overrides them.
    settings.snap_mode |= kObjectSnapOff;
    EXPECT_DOUBLE_EQ(Snap(TPoint2(0.1, 2.0)).x, 0.1);
}

// The crossing and the perpendicular foot against Boost.Geometry's
// segment intersection over random outlines.
TEST(SnapProperty, DrawnEdgeSnapsMatchIndependentIntersections) {
    using BPoint = TestSupport::TOraclePoint;
    std::mt19937 random(132);
    std::uniform_real_distribution<double> coord(-20.0, 20.0);
    // At 1000 px per metre the radius of 50 px is 5 cm. The box of 60000 px covers -30 to 30 m
    // both ways, which holds all the points kept below.
    const TDrawInfo view(-30.0, -30.0, 1000.0, TRect(0, 0, 60000, 60000));
    int checked = 0;
    for (int round = 0; round < 2000; ++round) {
        // One draw a statement: a call's arguments are in no set order.
        double v[6];
        for (double& value : v) {
            value = coord(random);
        }
        const TPoint2 h(v[0], v[1]);
        const TPoint2 next(v[2], v[3]);
        const TPoint2 last(v[4], v[5]);
        const std::vector<TPoint2> outline = {h, next, last};
        // Even rounds test the crossing with the edge, odd ones the perpendicular through h, so
        // both get the same share of rounds.
        const bool perpendicular = round % 2 == 1;
        // The oracle: the long segment through the edge (or the normal at h)
        // crossed with the long segment from the last vertex through q.
        const double ex = next.x - h.x, ey = next.y - h.y;
        // Reaching 1000 edge lengths both ways makes the edge act as an endless line, because a
        // snap may also land on its extension. For the perpendicular the direction (ex, ey) is
        // turned by 90 degrees to (-ey, ex).
        const BPoint e0 = perpendicular ? BPoint{h.x + 1e3 * ey, h.y - 1e3 * ex}
                                        : BPoint{h.x - 1e3 * ex, h.y - 1e3 * ey};
        const BPoint e1 = perpendicular ? BPoint{h.x - 1e3 * ey, h.y + 1e3 * ex}
                                        : BPoint{next.x + 1e3 * ex, next.y + 1e3 * ey};
        const double targetX = coord(random);
        const TPoint2 target(targetX, coord(random));
        const double gx = target.x - last.x, gy = target.y - last.y;
        const BPoint g0{last.x - 1e3 * gx, last.y - 1e3 * gy};
        const BPoint g1{last.x + 1e3 * gx, last.y + 1e3 * gy};
        const std::vector<BPoint> hits = TestSupport::SegmentIntersections(e0, e1, g0, g1);
        // Lines that give no single crossing have no expected point. All eight random numbers of
        // the round are drawn by now, so a skip does not shift the numbers of later rounds.
        if (hits.size() != 1) {
            continue;
        }
        const TPoint2 expected(hits[0].x, hits[0].y);
        if (std::abs(expected.x) > 25 || std::abs(expected.y) > 25 ||
            std::hypot(expected.x - h.x, expected.y - h.y) < 0.1) {
            continue;
        }
        // The pointer on g close to the crossing, within the radius of 50 px.
        const double len = std::hypot(gx, gy);
        // A shift along g leaves the line from the last vertex, and so the crossing, unchanged.
        // The 0.01 m is 10 px here, well within the radius.
        TPoint2 q(expected.x + 0.01 * gx / len, expected.y + 0.01 * gy / len);
        TPoint2 vertex;
        // Moves q onto the snapped point and returns the kind of snap that took effect, so both
        // have to be checked.
        const int32_t kind = SnapToDrawnEdges(
            outline, q, &vertex, view, perpendicular ? kSnapPerpendicular : kSnapIntersection, 50,
            false);
        ASSERT_EQ(kind, perpendicular ? kSnapPerpendicular : kSnapIntersection) << round;
        EXPECT_NEAR(q.x, expected.x, 1e-6) << round;
        EXPECT_NEAR(q.y, expected.y, 1e-6) << round;
        ++checked;
    }
    // Without this count the test would also pass if nearly every round had been skipped.
    EXPECT_GT(checked, 500);
}

// Module input on a face whose array holds modules: every point on the
// array's half-cell grid of the face frame, grid and trace snapping unused.
TEST_F(SnapFixture, ModuleInputLandsOnTheHalfCellGrid) {
    TFusezu plan;
    auto roof = std::make_unique<TYane>();
    std::vector<TPoint2> outline = {{0, 0}, {0, 3}, {4, 3}, {4, 0}, {0, 0}};
    roof->SetOutline(outline);
    plan.AddItem(std::move(roof));
    Tplate facePlate;
    // The face rises 1 m over 3 m in plan, about 18.4 degrees, so 1 m along the slope covers about
    // 0.949 m in plan.
    facePlate.SetPoints({{0, 0, 0}, {0, 3, 1}, {4, 3, 1}, {4, 0, 0}});
    // Needs the roof in the plan already, since it is addressed by index. The array below then
    // names this face through face_index 0.
    plan.SetRoofFaces(0, &facePlate, 1);
    auto array = std::make_unique<TF_Panel>(-1);
    array->type = 0;
    array->face_index = 0;
    array->mdl_xw = 1.0;
    array->mdl_yw = 1.0;
    // Kept off the 0.5 m drawing grid, so a point snapped to that grid by mistake would miss the
    // array's own grid.
    array->origin = TPoint2(0.1, 0.2);
    array->SetModule(-1, 0, 0, false);
    plan.AddItem(std::move(array));
    // The plan took over the roof and the array by move, so they are reached through it from here
    // on.
    const TYanemen& face = *plan.GetYane(0)->GetYanemen(0);
    const TF_Panel& cells = *plan.GetPanel(0);
    // Both are switched on so that the test would notice if they still acted in module mode.
    settings.pull_grid = true;
    settings.choko = true;
    points = {TPoint2(0.0, 0.0)};
    TSnapContext c = Context();
    c.plan = &plan;
    c.moduleMode = 1;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(0.2, 3.8), y(0.2, 2.8);
    // The grid has half a cell across but a whole row up the slope. The row is multiplied by the
    // cosine of the tilt because the turned frame is still measured in plan.
    const double across = 0.5 * cells.CellWidth();
    const double up = std::cos(face.tilt) * (cells.mdl_yw + cells.pitch_UD);
    int onGrid = 0;
    for (int round = 0; round < 300; ++round) {
        const double at = x(random); // drawn before y, in a statement of its own
        const TSnapResult r = snapper.Snap(c, TPoint2(at, y(random)));
        if (!r.moduleGrid) {
            continue; // already on the grid within 0.4 mm
        }
        ++onGrid;
        const TPoint2 t = face.PlanToTurned(r.point);
        const double column = (t.x - cells.origin.x) / across;
        const double row = (t.y - cells.origin.y) / up;
        EXPECT_NEAR(column, std::round(column), 1e-9);
        EXPECT_NEAR(row, std::round(row), 1e-9);
    }
    // At most 9 of the 300 points may be skipped above, so the checks in the loop cannot quietly
    // stop running.
    EXPECT_GT(onGrid, 290);
}

// The grid snap against the closed form over random points and grids.
TEST_F(SnapFixture, GridProperty) {
    settings.pull_grid = true;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coord(-50.0, 50.0);
    std::uniform_real_distribution<double> step(0.05, 3.0);
    for (int round = 0; round < 5000; ++round) {
        settings.grid_unit_x = settings.grid_unit_y = step(random);
        settings.grid_origin_x = coord(random) / 10.0;
        const double px = coord(random); // drawn before y, in a statement of its own
        const TPoint2 p(px, coord(random));
        const TPoint2 r = Snap(p);
        const double s = settings.grid_unit_x;
        const double v = (p.x - settings.grid_origin_x) / s;
        // Rounds the size and then puts the sign back, so halves go away from the origin: v = -0.5
        // gives -1, where a plain floor(v + 0.5) would give 0.
        const double k = std::copysign(std::floor(std::abs(v) + 0.5), v);
        EXPECT_NEAR(r.x, settings.grid_origin_x + k * s, 1e-9);
        // The nearest grid line is never more than half a step away. For y this is the only check,
        // with the grid origin left at 0.
        EXPECT_LE(std::abs(r.x - p.x), s / 2 + 1e-9);
        EXPECT_LE(std::abs(r.y - p.y), s / 2 + 1e-9);
    }
}

} // namespace
