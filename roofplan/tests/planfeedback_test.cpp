/*
 * Tests what the plan editor shows around its items: the grid, the bands and rack previews of a
 * drag, and the dimension values. Nearly all checks call functions that return plain geometry, so
 * the expected numbers can be worked out by hand; the label test alone goes through a recording
 * canvas. Two property tests compare the stepping code with a separate count over random input,
 * with fixed seeds so that a failing round can be repeated. No state passes from one test to
 * another.
 */
#include "roofplan/demado.h"
#include "roofplan/entotu.h"
#include "roofplan/fpanel.h"
#include "roofplan/shogai.h"
#include "roofplan/yanemen.h"
#include "roofplan/fusezu.h"
#include "roofplan/fusezuinfo.h"
#include "roofplan/plancommandstate.h"
#include "roofplan/plandimension.h"
#include "roofplan/plandrag.h"
#include "roofplan/plangrid.h"
#include "roofplan/yane.h"
#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>

namespace {

using namespace Cad::Fusezu;

// Settings with a grid of 1 m from the origin, so a line's index equals its coordinate. The line
// colours all differ from the white background, since a class of lines in the background colour is
// dropped or merged; tests that need that case change a single colour.
TFusezu_info GridSettings() {
    TFusezu_info s;
    s.input_type = 1;
    s.grid_unit_x = s.grid_unit_y = 1.0;
    s.grid_origin_x = s.grid_origin_y = 0.0;
    s.back_color = 0xFFFFFF;
    s.grid_color1 = 0x808080;
    s.grid_color2 = 0x000000;
    s.axis_color_x = 0xFF0000;
    s.color_span_x = s.color_span_y = 5;
    return s;
}

TEST(PlanGrid, RangesSkipTheStartLineRightOfTheOriginOnly) {
    const struct {
        double a, b;
        int64_t first, count;
    } cases[] = {
        {2.0, 5.0, 3, 2},   // 2 is skipped, 3 and 4 drawn, 5 is the end
        {-2.0, 1.0, -2, 3}, // -2 is drawn
        {0.0, 2.5, 1, 2},   // the origin itself is at the start: skipped
        {-2.5, -1.5, -2, 1},
        {1.2, 1.8, 2, 0},
    };
    for (const auto& c : cases) {
        // With origin 0 and step 1 the returned index is the coordinate itself. An empty range
        // such as 1.2 to 1.8 has no meaningful first index, so only its count is compared.
        const TGridRange r = GridIndexRange(c.a, c.b, 0.0, 1.0);
        EXPECT_EQ(r.count, c.count) << c.a;
        if (c.count > 0) {
            EXPECT_EQ(r.first, c.first) << c.a;
        }
    }
}

TEST(PlanGrid, ClassesAndColoursEqualToTheBackground) {
    TFusezu_info s = GridSettings();
    TGridLines lines = MakeGridLines(s, -6.0, 11.0, -1.0, 1.0);
    ASSERT_TRUE(lines.valid);
    EXPECT_EQ(lines.vertical[kGridAxis], std::vector<double>{0.0});
    EXPECT_EQ(lines.vertical[kGridSecond], (std::vector<double>{-5.0, 5.0, 10.0}));
    EXPECT_EQ(lines.vertical[kGridOrdinary].size(), 17u - 4u);
    // The axis in the background colour: index 0 goes into the second colour.
    s.axis_color_x = s.back_color;
    lines = MakeGridLines(s, -6.0, 11.0, -1.0, 1.0);
    EXPECT_TRUE(lines.vertical[kGridAxis].empty());
    EXPECT_EQ(lines.vertical[kGridSecond], (std::vector<double>{-5.0, 0.0, 5.0, 10.0}));
    // Ordinary lines in the background colour (the defaults): left out.
    s.grid_color1 = s.back_color;
    lines = MakeGridLines(s, -6.0, 11.0, -1.0, 1.0);
    EXPECT_TRUE(lines.vertical[kGridOrdinary].empty());
    // Span 1, or no spacing: nothing.
    s = GridSettings();
    s.color_span_x = 1;
    EXPECT_FALSE(MakeGridLines(s, -6.0, 11.0, -1.0, 1.0).valid);
    EXPECT_FALSE(MakeGridDots(s, -6.0, 11.0, -1.0, 1.0).valid);
    s = GridSettings();
    s.grid_unit_x = 0.0;
    EXPECT_FALSE(MakeGridLines(s, -6.0, 11.0, -1.0, 1.0).valid);
    // Dots: axis on either axis line, second colour on both multiples.
    s = GridSettings();
    const TGridDots dots = MakeGridDots(s, -1.0, 6.0, -1.0, 6.0);
    ASSERT_TRUE(dots.valid);
    // The two axis lines share the dot at the origin, so it is taken off once: 13 dots.
    EXPECT_EQ(dots.points[kGridAxis].size(), 7u + 7u - 1u); // indexes -1..5 each way
    // A dot needs both indexes to be multiples of five to get the second colour. Within -1 to 5,
    // and off the axes, only (5, 5) qualifies; (5, 3) stays ordinary.
    ASSERT_EQ(dots.points[kGridSecond].size(), 1u);
    EXPECT_EQ(dots.points[kGridSecond][0].x, 5.0);
    EXPECT_EQ(dots.points[kGridSecond][0].y, 5.0);
}

// The grid's labels stand where the grid puts them whatever was drawn before on
// the same canvas: a dimension's centred text must not move them off the edge.
TEST(PlanGrid, LabelsKeepTheirPlaceAfterADimension) {
    const TFusezu_info s = GridSettings();
    // Draws the grid on a new canvas and returns each label with its pixel position, with or
    // without a dimension drawn before it on that canvas.
    const auto labels = [&](bool dimensionFirst) {
        TRecordingCanvasBackend surface;
        TDvkCanvas canvas;
        canvas.SetHandle(&surface);
        canvas.SetTransform(40, -1, -40, 10, 0, 0, 800, 600);
        if (dimensionFirst) {
            DrawLineDimension(TLine2(1.0, 1.0, 6.0, 1.0, false), canvas, 1.0, 0.3, 2);
            // Drops the dimension's own recorded calls so that only grid labels are collected
            // below. The canvas object stays the same, and with it any text setting the dimension
            // left behind.
            surface.Clear();
        }
        DrawGridLines(canvas, s, -0.5, 13.5, -0.5, 9.5);
        std::vector<std::pair<std::string, TPoint>> out;
        for (const TCanvasCall& call : surface.Of(TCanvasCall::Text)) {
            out.emplace_back(call.text, call.points.at(0));
        }
        return out;
    };
    const auto plain = labels(false);
    // Without this, two empty lists would agree and the loops below would check nothing.
    ASSERT_FALSE(plain.empty());
    const auto after = labels(true);
    ASSERT_EQ(after.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(after[i].first, plain[i].first) << i;
        EXPECT_EQ(after[i].second.x, plain[i].second.x) << plain[i].first;
        EXPECT_EQ(after[i].second.y, plain[i].second.y) << plain[i].first;
    }
    // The horizontal lines' labels start at the view's left edge, whole.
    const int left = static_cast<int>(40 * (-0.5 + 1));
    // The scale is 40 pixels a metre from x = -1, so the view's edge at -0.5 falls on pixel 20 and
    // the first vertical line, x = 0, on pixel 40. A label left of 40 therefore belongs to a
    // horizontal line and must not start before 20.
    for (const auto& [text, at] : plain) {
        if (at.x < 40) {
            EXPECT_GE(at.x, left) << text;
        }
    }
}

TEST(PlanGrid, MetreStepsAndTheLimitOfLines) {
    TFusezu_info s = GridSettings();
    s.module_unit = 0.91;
    s.grid_unit_x = s.grid_unit_y = 2.0;
    // Input type 0 counts the grid unit in modules, so 2 units of 0.91 m put the first line at
    // 1.82; type 1 takes the unit as metres. The line at 0 is the start line and is skipped, which
    // makes index 1 the front.
    s.input_type = 0;
    EXPECT_DOUBLE_EQ(MakeGridLines(s, 0.0, 4.0, 0.0, 1.0).vertical[kGridOrdinary].front(), 1.82);
    s.input_type = 1;
    EXPECT_DOUBLE_EQ(MakeGridLines(s, 0.0, 4.0, 0.0, 1.0).vertical[kGridOrdinary].front(), 2.0);
    // A millimetre grid over a kilometre: too many lines, none drawn, at once.
    s.grid_unit_x = s.grid_unit_y = 0.001;
    EXPECT_FALSE(MakeGridLines(s, 0.0, 1000.0, 0.0, 1000.0).valid);
    EXPECT_FALSE(MakeGridDots(s, 0.0, 1000.0, 0.0, 1000.0).valid);
    // The span divided by the step is about 1e303, far beyond int64_t, so the limit has to catch
    // it before any index is formed.
    EXPECT_FALSE(MakeGridLines(s, 0.0, 1e300, 0.0, 1.0).valid);
    s.grid_unit_x = s.grid_unit_y = 0.1;
    // About 500 lines each way pass the limit, but dots multiply the two directions, and 500 x 500
    // is refused.
    EXPECT_TRUE(MakeGridLines(s, 0.0, 50.0, 0.0, 50.0).valid);
    EXPECT_FALSE(MakeGridDots(s, 0.0, 50.0, 0.0, 50.0).valid); // 250 000 dots
}

// The grid ranges against a plain walk over the lines.
TEST(PlanGrid, RangeProperty) {
    std::mt19937 random(104);
    std::uniform_real_distribution<double> coord(-30.0, 30.0), step(0.1, 4.0);
    for (int round = 0; round < 3000; ++round) {
        const double o = coord(random) / 3.0, s = step(random);
        double a = coord(random);
        // A random start practically never falls on a line, so every seventh round puts it there
        // to exercise the rule for the start line.
        if (round % 7 == 0) {
            a = o + std::round(coord(random)) * s; // exactly on a line
        }
        const double b = a + std::abs(coord(random));
        const TGridRange r = GridIndexRange(a, b, o, s);
        // Lines strictly inside, and the one on a when a lies left of the origin.
        std::vector<int64_t> expected;
        bool ambiguous = false;
        // The walk is wide enough for every round: the farthest line is at most about 70 m from
        // the origin at the smallest step of 0.1, which is index 700.
        for (int64_t k = -1000; k <= 1000; ++k) {
            const double x = o + static_cast<double>(k) * s;
            const bool onA = std::abs(x - a) < 1e-9 * s;
            const bool onB = std::abs(x - b) < 1e-9 * s;
            // When the end falls on a line, rounding decides whether that line is inside, so such
            // a round is skipped instead of compared.
            ambiguous = ambiguous || (onB && !onA);
            // A line on the start counts only when the start is left of the origin; any other line
            // must lie strictly between the two ends.
            if (onA ? a < o : (x > a && x < b && !onB)) {
                expected.push_back(k);
            }
        }
        if (ambiguous) {
            continue;
        }
        ASSERT_EQ(r.count, static_cast<int64_t>(expected.size())) << round << " " << a << " " << b << " " << o << " " << s;
        if (!expected.empty()) {
            EXPECT_EQ(r.first, expected.front()) << round;
        }
    }
}

// Takes the smallest x of the four corners, so the result does not depend on the corner a frame
// begins with. The order of the frames is kept, and the tests rely on it.
std::vector<double> Lefts(const std::vector<std::array<TPoint2, 4>>& frames) {
    std::vector<double> xs;
    for (const auto& f : frames) {
        xs.push_back(std::min({f[0].x, f[1].x, f[2].x, f[3].x}));
    }
    return xs;
}

TEST(PlanDrag, RackPreviewRightUpAndLeftDown) {
    TRackPreviewSpec spec;
    spec.width = 2.0;
    spec.depth = 1.5;
    spec.a = 2.5;
    spec.b = 4.0;
    // Racks 2 m wide every 2.5 m: the fourth runs from 7.5 to 9.5 and still fits in 10, a fifth
    // would end at 12. A second row would start at 4, beyond the drag's 3, so there is one row.
    auto frames = RackPreviewFrames(TPoint2(0, 0), TPoint2(10, 3), spec);
    EXPECT_EQ(Lefts(frames), (std::vector<double>{0.0, 2.5, 5.0, 7.5}));
    for (const auto& f : frames) {
        EXPECT_DOUBLE_EQ(std::max({f[0].y, f[1].y, f[2].y, f[3].y}), 1.5);
    }
    // Dragged left, the first rack has its right edge on the start point, hence -2.0 as its left
    // edge, and the next ones step away from the start.
    frames = RackPreviewFrames(TPoint2(0, 0), TPoint2(-10, -3), spec);
    EXPECT_EQ(Lefts(frames), (std::vector<double>{-2.0, -4.5, -7.0, -9.5}));
    for (const auto& f : frames) {
        EXPECT_DOUBLE_EQ(std::min({f[0].y, f[1].y, f[2].y, f[3].y}), -1.5);
    }
    // Turned by 90 degrees the same drag in the turned frame gives the same count.
    spec.angle = std::numbers::pi / 2.0;
    // Turned back by 90 degrees, the drag (-3, 10) is (10, 3), the same as the first one.
    frames = RackPreviewFrames(TPoint2(0, 0), TPoint2(-3, 10), spec);
    EXPECT_EQ(frames.size(), 4u);
    // Zero spacing: the cap ends it.
    spec = TRackPreviewSpec{0.001, 0.001, 0.0, 0.0, 0.0, false, {}};
    frames = RackPreviewFrames(TPoint2(0, 0), TPoint2(1, 1), spec);
    EXPECT_EQ(frames.size(), std::size_t{kMaxRackPreviewRows} * kMaxRackPreviewColumns);
}

// The group's racks lie on its grid: a left edge at origin + k A, whole
// within the drag on both axes; counted independently of the stepping.
int64_t GroupRacksAlong(double s, double extent, double origin, double step, double size) {
    // Sorting the two ends makes the direction of the drag irrelevant. For a start of 0, extent
    // 10, origin 0.7, step 2.5 and size 2, first is ceil(-0.28) = 0 and last is floor(2.92) = 2,
    // which gives 3 racks.
    const double lo = std::min(s, s + extent);
    const double hi = std::max(s, s + extent);
    const auto first = static_cast<int64_t>(std::ceil((lo - origin) / step));
    const auto last = static_cast<int64_t>(std::floor((hi - size - origin) / step));
    // A drag shorter than one rack can put last well before first, so the difference is held at
    // zero.
    return std::max<int64_t>(0, last - first + 1);
}

TEST(PlanDrag, RackPreviewOfASelectedGroup) {
    TF_Panel rack(0);
    rack.mdl_xw = 1.0;
    rack.pitch_LR = 0.0;
    rack.keijo_LR = 2;
    rack.mdl_yw = 1.5;
    rack.pitch_UD = 0.0;
    rack.keijo_UD = 1;
    rack.ksha = 0.0;
    rack.p_pitch = TPoint2(2.5, 4.0);
    rack.group_muki = 0.0;
    rack.face_offset = TPoint2(5.0, 1.0);
    rack.group_origin = TPoint2(5.7, 1.3);
    // The corner number tells which corner of the rack group_origin names, while the preview needs
    // the lower left one. Relative to face_offset the point is (0.7, 0.3); corners 1 and 2 take
    // off the width of 2, corners 2 and 3 the depth of 1.5.
    const struct {
        int corner;
        TPoint2 origin;
    } corners[] = {{0, {0.7, 0.3}}, {1, {-1.3, 0.3}}, {2, {-1.3, -1.2}}, {3, {0.7, -1.2}}};
    for (const auto& c : corners) {
        rack.group_corner = c.corner;
        const TRackPreviewSpec spec = RackPreviewSpecOfGroup(rack, TPoint2(0, 0));
        EXPECT_TRUE(spec.group);
        EXPECT_NEAR(spec.origin.x, c.origin.x, 1e-12) << c.corner;
        EXPECT_NEAR(spec.origin.y, c.origin.y, 1e-12) << c.corner;
    }
    rack.group_corner = 0;
    TRackPreviewSpec spec = RackPreviewSpecOfGroup(rack, TPoint2(0, 0));
    EXPECT_DOUBLE_EQ(spec.width, 2.0);
    EXPECT_DOUBLE_EQ(spec.depth, 1.5);
    // Right and up: racks at 0.7, 3.2 and 5.7 (8.2 would end at 10.2).
    std::vector<double> lefts = Lefts(RackPreviewFrames(TPoint2(0, 0), TPoint2(10, 3), spec));
    ASSERT_EQ(lefts.size(), 3u);
    for (std::size_t i = 0; i < lefts.size(); ++i) {
        EXPECT_NEAR(lefts[i], 0.7 + 2.5 * i, 1e-12);
    }
    // Left and down: the same grid; the rack at -1.8 would cross the start, and
    // the row from -3.7 to -2.2 needs a drag beyond -3.7.
    EXPECT_TRUE(RackPreviewFrames(TPoint2(0, 0), TPoint2(-10, -3), spec).empty());
    lefts = Lefts(RackPreviewFrames(TPoint2(0, 0), TPoint2(-10, -4), spec));
    ASSERT_EQ(lefts.size(), 3u);
    // The lefts are -4.3, -6.8 and -9.3, nearest to the start first; the next, -11.8, would pass
    // the drag's end at -10.
    for (std::size_t i = 0; i < lefts.size(); ++i) {
        EXPECT_NEAR(lefts[i], -4.3 - 2.5 * i, 1e-12);
    }
    // The group's direction turns the frame: -90 degrees of muki is +90 of frame.
    rack.group_muki = -90.0;
    // The start point is the pivot of the turn. From (1, 1) the grid origin lies at (-0.3, -0.7),
    // which turns into (-0.7, 0.3) and so lands on (0.3, 1.3).
    spec = RackPreviewSpecOfGroup(rack, TPoint2(1, 1));
    EXPECT_NEAR(spec.angle, std::numbers::pi / 2.0, 1e-15);
    // (1, 1) + ((0.7, 0.3) - (1, 1)) turned by -90 degrees.
    EXPECT_NEAR(spec.origin.x, 0.3, 1e-12);
    EXPECT_NEAR(spec.origin.y, 1.3, 1e-12);
}

TEST(PlanDrag, GroupRackPreviewProperty) {
    std::mt19937 random(132);
    std::uniform_real_distribution<double> coordinate(-20.0, 20.0);
    std::uniform_real_distribution<double> size(0.3, 3.0);
    std::uniform_real_distribution<double> gap(0.0, 2.0);
    for (int n = 0; n < 500; ++n) {
        TRackPreviewSpec spec;
        spec.group = true;
        spec.width = size(random);
        spec.depth = size(random);
        // The spacing is never less than the rack's size, so neighbouring racks can touch but not
        // overlap.
        spec.a = spec.width + gap(random);
        spec.b = spec.depth + gap(random);
        // One draw a statement: a call's arguments are in no set order.
        double v[6];
        for (double& value : v) {
            value = coordinate(random);
        }
        spec.origin = TPoint2(v[0], v[1]);
        const TPoint2 s(v[2], v[3]);
        const TPoint2 c(v[4], v[5]);
        const auto frames = RackPreviewFrames(s, c, spec);
        // Columns and rows are independent of each other, so the total is their product, and zero
        // as soon as one direction has no room.
        const int64_t expected =
            GroupRacksAlong(s.x, c.x - s.x, spec.origin.x, spec.a, spec.width) *
            GroupRacksAlong(s.y, c.y - s.y, spec.origin.y, spec.b, spec.depth);
        ASSERT_EQ(static_cast<int64_t>(frames.size()), expected) << n;
        for (const auto& f : frames) {
            const double left = std::min({f[0].x, f[1].x, f[2].x, f[3].x});
            // A left edge on the grid is a whole number of spacings from the origin, whichever way
            // the drag went.
            const double k = (left - spec.origin.x) / spec.a;
            ASSERT_NEAR(k, std::round(k), 1e-9) << n;
        }
    }
}

TEST(PlanDrag, RectanglesEitherWayAndTurned) {
    // Reduces a rectangle to its extents, because swapping the dragged corners may change the
    // order of the corners but not the area they cover.
    auto bounds = [](const std::array<TPoint2, 4>& r) {
        double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
        for (const TPoint2& p : r) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
            y1 = std::max(y1, p.y);
        }
        return std::array<double, 4>{x0, x1, y0, y1};
    };
    EXPECT_EQ(bounds(TurnedRectangle(TPoint2(1, 1), TPoint2(4, 3), 0.0)),
              bounds(TurnedRectangle(TPoint2(4, 3), TPoint2(1, 1), 0.0)));
    EXPECT_EQ(bounds(TurnedRectangle(TPoint2(4, 1), TPoint2(1, 3), 0.0)),
              bounds(TurnedRectangle(TPoint2(1, 1), TPoint2(4, 3), 0.0)));
    // 30 degrees about the start corner: the sides run at 30 and 120 degrees.
    const double t = 30.0 * std::numbers::pi / 180.0;
    const auto r = TurnedRectangle(TPoint2(1, 1), TPoint2(4, 5), t);
    // Corner 0 is the start, corner 1 lies along the turned x axis and corner 3 along the turned y
    // axis. The drag (3, 4) has positive parts on both turned axes, about 4.6 and 2.0; a negative
    // part would turn the measured angle by 180 degrees.
    EXPECT_NEAR(std::atan2(r[1].y - r[0].y, r[1].x - r[0].x), t, 1e-12);
    EXPECT_NEAR(std::atan2(r[3].y - r[0].y, r[3].x - r[0].x), t + std::numbers::pi / 2, 1e-12);
    // The dot product of two successive sides is zero, so the corner between them is a right
    // angle.
    EXPECT_NEAR((r[2].x - r[1].x) * (r[1].x - r[0].x) + (r[2].y - r[1].y) * (r[1].y - r[0].y),
                0.0, 1e-12);
}

TEST(PlanDrag, StartMoveAndTemplates) {
    TPlanCommandState state;
    state.Mode = TPlanCommandState::kRoof;
    Tdrag drag;
    drag.Start(TPoint{10, 10}, TPoint2(1, 1), state, true);
    EXPECT_TRUE(drag.band);
    EXPECT_EQ(drag.band_shape, 1);
    EXPECT_FALSE(drag.HasCurrentPoint()); // no band before the first move
    const TDrawInfo view(0.0, 0.0, 10.0, TRect(0, 0, 200, 100));
    drag.MoveTo(view, TPoint{40, 50}, TPoint2(4, 5));
    EXPECT_TRUE(drag.HasCurrentPoint());
    // The band spans pixels 10 to 40 across, and the area to repaint must reach at least 3 pixels
    // beyond it on each side.
    const TRect box = drag.Bounds(view, {});
    EXPECT_LE(box.left, 10 - 3);
    EXPECT_GE(box.right, 40 + 3);

    // A picked outline moved by its body follows the pointer in pixels.
    Tplate plate;
    plate.SetRect(2, 2, 4, 3);
    TPlanCommandState pick;
    pick.HitPart = 4;
    pick.ItemPlate = &plate;
    drag.Start(TPoint{0, 0}, TPoint2(2, 2), pick, false);
    EXPECT_TRUE(drag.moving_outline);
    EXPECT_EQ(drag.template_mode, 0);
    // Start also writes the plan point where the drag began into the command state passed to it.
    EXPECT_DOUBLE_EQ(pick.DragStart.x, 2.0);
    // The pixel point stays at (0, 0), so the outline's new place has to come from the plan point.
    // The body was gripped at (2, 2), on the outline's first corner, so that corner lands exactly
    // on (5, 5).
    drag.MoveTo(view, TPoint{0, 0}, TPoint2(5, 5));
    ASSERT_EQ(drag.work_outline.size(), 4u);
    const TPoint expected = view.ToScreen(5.0, 5.0);
    EXPECT_EQ(drag.work_outline[0].x, expected.x);
    EXPECT_EQ(drag.work_outline[0].y, expected.y);
    // A vertex grip is a 10-pixel square round the pointer.
    pick.HitPart = 1;
    drag.Start(TPoint{0, 0}, TPoint2(2, 2), pick, false);
    drag.MoveTo(view, TPoint{50, 60}, TPoint2(5, 4));
    // Half of the 10 pixels lies on either side of the pointer: 50 - 5 = 45 and 60 + 5 = 65.
    EXPECT_EQ(drag.work_outline[0].x, 45);
    EXPECT_EQ(drag.work_outline[2].y, 65);
    // An edge grip: the edge about its midpoint.
    pick.HitPart = 2;
    pick.PartIndex = 3; // the last edge wraps to vertex 0
    drag.Start(TPoint{0, 0}, TPoint2(2, 2), pick, false);
    ASSERT_EQ(drag.template_outline.size(), 2u);
    // Both ends are kept as offsets from the midpoint, so they are opposite and add up to zero.
    EXPECT_DOUBLE_EQ(drag.template_outline[0].x + drag.template_outline[1].x, 0.0);
    EXPECT_DOUBLE_EQ(drag.template_outline[0].y + drag.template_outline[1].y, 0.0);
}

TEST(PlanDimension, DistinctValuesOfTheShownItems) {
    TFusezu plan;
    auto roof = std::make_unique<TYane>();
    std::vector<TPoint2> outline = {{0, 0}, {0, 6}, {10, 6}, {10, 0}, {0, 0}};
    ASSERT_TRUE(roof->SetOutline(outline));
    plan.AddItem(std::move(roof));
    // The second dormer differs from the first by 0.0002 on the left and 0.0001 on the right. Such
    // near-equal values must give one dimension line each, at 3.0 and 10.0.
    for (double x : {3.0, 3.0002}) {
        auto dormer = std::make_unique<TDemado>();
        dormer->DormerKind = 0;
        dormer->PlanBox = TLine2(x, 2.0, 10.0 + (x - 3.0) / 2.0, 4.0, false);
        plan.AddItem(std::move(dormer));
    }
    // DormerKind is not set on this one, so it counts as not placed and its edges at 7 and 8 must
    // not appear in the lists.
    auto unplaced = std::make_unique<TDemado>();
    unplaced->PlanBox = TLine2(7.0, 1.0, 8.0, 1.5, false);
    plan.AddItem(std::move(unplaced));
    TFusezu_info s;
    s.disp_yane = true;
    s.disp_shogai = true;
    TDimension d = MakePlanDimension(plan, s);
    EXPECT_EQ(d.xs, (std::vector<double>{0.0, 3.0, 10.0}));
    EXPECT_EQ(d.ys, (std::vector<double>{0.0, 2.0, 4.0, 6.0}));
    // This flag covers the dormers too, so only the roof's own edges remain.
    s.disp_shogai = false;
    d = MakePlanDimension(plan, s);
    EXPECT_EQ(d.xs, (std::vector<double>{0.0, 10.0}));
    s.disp_yane = false;
    d = MakePlanDimension(plan, s);
    EXPECT_TRUE(d.xs.empty());
    EXPECT_TRUE(d.ys.empty());
}

TEST(PlanDimension, OneFaceInItsTurnedFrame) {
    TFusezu plan;
    TYanemen face;
    face.turned_plate = std::make_unique<Tplate>(TPoint2(0, 0), TPoint2(8, 5));
    // The plan frame differs: only the turned plates count.
    auto dormer = std::make_unique<TDemado>();
    dormer->DormerKind = 0;
    dormer->face_index = 1;
    dormer->PlanBox = TLine2(30.0, 30.0, 31.0, 31.0, false);
    dormer->FootprintFacePlate = std::make_unique<Tplate>(TPoint2(2, 1), TPoint2(3, 2));
    plan.AddItem(std::move(dormer));
    auto chimney = std::make_unique<TEntotu>();
    chimney->ObstacleKind = 0;
    chimney->face_index = 1;
    chimney->TurnedPlate = std::make_unique<Tplate>(TPoint2(3.0002, 3), TPoint2(4, 4));
    plan.AddItem(std::move(chimney));
    auto other = std::make_unique<TShogai>();
    other->RoofNumber = 0;
    other->face_index = 0; // another face
    other->FacePlate = std::make_unique<Tplate>(TPoint2(6, 0.5), TPoint2(7, 1.5));
    plan.AddItem(std::move(other));
    auto area = std::make_unique<TShogai>();
    area->RoofNumber = 0;
    area->face_index = 1;
    area->FacePlate = std::make_unique<Tplate>(TPoint2(5, 0.5), TPoint2(6, 4.5));
    plan.AddItem(std::move(area));
    TFusezu_info s;
    s.disp_yane = true;
    s.disp_shogai = true;
    // The chimney's 3.0002 joins the dormer's 3.0. The item on face 0 adds nothing, as the missing
    // 7.0 and 1.5 show, and neither do the dormer's plan coordinates around 30.
    TDimension d = MakeFaceDimension(plan, s, face, 1);
    EXPECT_EQ(d.xs, (std::vector<double>{0.0, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0}));
    EXPECT_EQ(d.ys, (std::vector<double>{0.0, 0.5, 1.0, 2.0, 3.0, 4.0, 4.5, 5.0}));
    s.disp_shogai = false;
    d = MakeFaceDimension(plan, s, face, 1);
    EXPECT_EQ(d.xs, (std::vector<double>{0.0, 8.0}));
    s.disp_yane = false;
    s.disp_shogai = true;
    // Items are chosen by the index argument, so index 0 now picks the area on the other face.
    // With roofs hidden the face's own 0 and 8 are left out.
    d = MakeFaceDimension(plan, s, face, 0);
    EXPECT_EQ(d.xs, (std::vector<double>{6.0, 7.0}));
}

} // namespace
