#include "graphs/graphview3d.h"

#include "core/numformat.h"
#include "core/programstate.h"
#include "core/recordingcanvas.h"
#include "graphs/graphdraworigin.h"
#include "graphs/tests/graphtesthelp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace graphs_graphview3d_test_file {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The projection written out: screen point of the world point (x, height,
// depth) relative to the plot corner.
TXY Closed(double x, double h, double d, double a, double b, double cx) {
    const double u = x - cx;
    const double along = std::sin(a) * u + std::cos(a) * d;
    const double sx = cx + std::cos(a) * u - std::sin(a) * d;
    const double sy = std::sin(b) * along - std::cos(b) * h;
    return {static_cast<int>(sx + 0.5), static_cast<int>(sy + 0.5)};
}

// A face corner as the plates round it: projected in floats, then
// (x + 0.5, 0.5 - projected height) truncated.
TXY ClosedPlate(float x, float h, float d, double a, double b, int cx) {
    const double u = x - static_cast<double>(cx);
    const double along = std::sin(a) * u + std::cos(a) * d;
    const auto sx = static_cast<float>(cx + std::cos(a) * u - std::sin(a) * d);
    const auto ph = static_cast<float>(std::cos(b) * h - std::sin(b) * along);
    return {static_cast<int>(sx + 0.5), static_cast<int>(0.5 - ph)};
}

TXY Plus(TXY p, TXY by) {
    return {p.first + by.first, p.second + by.second};
}

class GraphView3d : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        SetThousandSeparatorChar(',');
        canvas.SetHandle(&backend);
        backend.clipRect = {0, 0, 2000, 2000};
    }
    void TearDown() override {
        ResetThousandSeparatorChar();
        ResetProgramState();
    }
    void Bare() {
        view.x_jiku.clear();
        for (Tgraph_view::t_y_jiku& axis : view.y_jiku) {
            axis.style = 0;
        }
    }
    void UseBars(int jiku, int kei, TColor colour, const std::vector<double>& values) {
        model.SetValues(jiku, kei, values);
        view.y_jiku[jiku].keiretsu[kei].style = 2;
        view.y_jiku[jiku].keiretsu[kei].bou_color = colour;
    }
    void DrawAtScale1() {
        backend.Clear();
        ASSERT_TRUE(view.Draw(canvas, 0, 0, 639, 399));
    }
    std::vector<TCanvasCall> PolygonsIn(TColor brush) const {
        std::vector<TCanvasCall> out;
        for (const TCanvasCall& c : backend.Of(TCanvasCall::Polygon)) {
            if (c.brush.Color == brush) {
                out.push_back(c);
            }
        }
        return out;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const TCanvasCall& c : backend.Of(TCanvasCall::Text)) {
            if (!c.text.empty()) {
                out.push_back(c.text);
            }
        }
        return out;
    }

    TRecordingCanvasBackend backend;
    TCanvas canvas;
    Tgraph_model model;
    Tgraph_view_3d view{&model};
    const TXY corner{80, 350}; // the plot corner at scale 1
};

TEST_F(GraphView3d, NewView) {
    EXPECT_EQ(view.depth, 0);
    EXPECT_EQ(view.half_width, 0.0);
    EXPECT_EQ(view.half_height, 0.0);
    EXPECT_EQ(view.waku_rect, TRect(80, 30, 550, 350));
}

TEST_F(GraphView3d, AtAngles0TheBackWallIsThePlotArea) {
    Bare();
    DrawAtScale1();
    EXPECT_EQ(view.depth, 50); // no bar series: counted as one
    EXPECT_EQ(view.half_width, 235.0);
    EXPECT_EQ(view.half_height, 160.0);
    // Background, then the walls: left darker, back, floor lighter.
    const std::vector<TCanvasCall> walls = backend.Of(TCanvasCall::Polygon);
    ASSERT_EQ(walls.size(), 3u);
    const TColor fill = 0xF0CAA6;
    EXPECT_EQ(walls[0].brush.Color, DarkenColor64(fill));
    EXPECT_EQ(walls[1].brush.Color, fill);
    EXPECT_EQ(walls[2].brush.Color, LightenColor64(fill));
    for (const TCanvasCall& wall : walls) {
        EXPECT_EQ(wall.pen.Style, psClear);
        EXPECT_EQ(wall.brush.Style, bsSolid);
    }
    // The top edge is 319 up: 0.5 - 320 truncates toward zero.
    const std::vector<TXY> back = {XY(walls[1].points[0]), XY(walls[1].points[1]),
                                   XY(walls[1].points[2]), XY(walls[1].points[3])};
    EXPECT_EQ(back, (std::vector<TXY>{{80, 31}, {550, 31}, {550, 350}, {80, 350}}));
    // Left wall and floor shrink to lines.
    EXPECT_EQ(walls[0].points[0].x, walls[0].points[2].x);
    EXPECT_EQ(walls[2].points[0].y, walls[2].points[2].y);

    // The box' front edges: right, front and top outlined in the darker line colour.
    const std::vector<TCanvasCall> lines = backend.Of(TCanvasCall::Line);
    ASSERT_EQ(lines.size(), 12u); // no x labels: only the edges
    for (const TCanvasCall& edge : lines) {
        EXPECT_EQ(edge.pen.Color, DarkenColor64(0));
        EXPECT_EQ(edge.pen.Style, psSolid);
        EXPECT_EQ(edge.pen.Width, 1);
    }
    EXPECT_EQ(XY(lines[4].points[0]), (TXY{80, 350})); // front: from its last corner
    EXPECT_EQ(XY(lines[4].points[1]), (TXY{80, 31}));
    // The canvas has its own surface again.
    EXPECT_EQ(canvas.Handle(), &backend);
}

TEST_F(GraphView3d, AtAngles0BarsShowTheirFronts) {
    Bare();
    UseBars(0, 0, 0x00C0FF, {50, 100});
    DrawAtScale1();
    const std::vector<TCanvasCall> fronts = PolygonsIn(0x00C0FF);
    ASSERT_EQ(fronts.size(), 2u);
    EXPECT_EQ(fronts[0].pen.Color, clBlack);
    const std::vector<TXY> first = {XY(fronts[0].points[0]), XY(fronts[0].points[1]),
                                    XY(fronts[0].points[2]), XY(fronts[0].points[3])};
    EXPECT_EQ(first, (std::vector<TXY>{{80, 191}, {315, 191}, {315, 350}, {80, 350}}));
    EXPECT_EQ(XY(fronts[1].points[1]), (TXY{550, 31}));
    // Right side darker, top lighter, both edges only at these angles.
    EXPECT_EQ(PolygonsIn(DarkenColor64(0x00C0FF)).size(), 2u);
    EXPECT_EQ(PolygonsIn(LightenColor64(0x00C0FF)).size(), 2u);
}

TEST_F(GraphView3d, EachBarSeriesInItsSliceTheFirstBackmost) {
    Bare();
    UseBars(0, 0, 0x0000A0, {40});
    UseBars(0, 3, 0x0000B0, {60});
    UseBars(1, 0, 0x0000C0, {80});
    const double a = 0.3;
    const double b = 0.2;
    view.SetViewAngles(a, b);
    DrawAtScale1();
    EXPECT_EQ(view.depth, 150); // trunc(3 x 50 x mean scale 1)
    const int slice = 50;
    const TColor colours[3] = {0x0000A0, 0x0000B0, 0x0000C0};
    const double heights[3] = {128, 192, 256};
    std::size_t firstCall[3] = {0, 0, 0};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        const std::vector<TCanvasCall> fronts = PolygonsIn(colours[s]);
        ASSERT_EQ(fronts.size(), 1u);
        // Front face at depth -(3 - s - 1) x slice: corner 0 (x 0, top).
        const auto front = static_cast<float>(-(3 - s - 1) * slice);
        const TXY want =
            Plus(ClosedPlate(0.0F, static_cast<float>(heights[s]), front, a, b, 235), corner);
        EXPECT_EQ(XY(fronts[0].points[0]), want);
        for (std::size_t i = 0; i < backend.calls.size(); ++i) {
            if (backend.calls[i].kind == TCanvasCall::Polygon &&
                backend.calls[i].brush.Color == colours[s]) {
                firstCall[s] = i;
            }
        }
    }
    // Drawn from the back slice to the front one.
    EXPECT_LT(firstCall[0], firstCall[1]);
    EXPECT_LT(firstCall[1], firstCall[2]);
}

TEST_F(GraphView3d, EvenAxesStandInFrontOddOnesAtTheBack) {
    Bare();
    model.SetValues(2, 0, {1});
    model.SetValues(3, 0, {1});
    view.SetAxisX(2, 100);
    view.SetAxisX(3, 500);
    const double a = 0.4;
    view.SetViewAngles(a, 0.0);
    DrawAtScale1();
    const std::vector<TCanvasCall> lines = backend.Of(TCanvasCall::Line);
    ASSERT_GE(lines.size(), 2u);
    // Axis 3 first (axes run from 7 down), on the back plane at -50.
    EXPECT_EQ(XY(lines[0].points[0]), Plus(Closed(420, 0, -50, a, 0.0, 235.0), corner));
    EXPECT_EQ(XY(lines[0].points[1]), Plus(Closed(420, 320, -50, a, 0.0, 235.0), corner));
    EXPECT_EQ(XY(lines[1].points[0]), Plus(Closed(20, 0, 0, a, 0.0, 235.0), corner));
}

TEST_F(GraphView3d, TicksGridLinesAndLabels) {
    Bare();
    model.SetValues(0, 0, {1});
    view.y_jiku[0].style = 2;
    view.SetAxisRange(0, 0, 1000, 250);
    view.y_jiku[0].decimal = 0;
    view.SetAxisTitle(0, "kWh");
    DrawAtScale1();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "250", "500", "750", "1,000", "kWh"}));
    // Labels end 6 units left of the axis (the projection moves -6 to -5).
    const std::vector<TCanvasCall> texts = backend.Of(TCanvasCall::Text);
    EXPECT_EQ(XY(texts[1].points[0]), (TXY{80 - 5 - 21, 350 - 79 - 7}));
    // Ticks towards the inside: 4 and the top one.
    const std::vector<TCanvasCall> lines = backend.Of(TCanvasCall::Line);
    ASSERT_EQ(lines.size(), 5u + 12u);
    EXPECT_EQ(XY(lines[1].points[0]), (TXY{80, 350 - 79}));
    EXPECT_EQ(XY(lines[1].points[1]), (TXY{86, 350 - 79}));

    // Grid lines of style 1 run over the back wall, also at the bottom, not at the top.
    view.y_jiku[0].style = 1;
    DrawAtScale1();
    const std::vector<TCanvasCall> grid = backend.Of(TCanvasCall::Line);
    ASSERT_EQ(grid.size(), 4u + 12u);
    EXPECT_EQ(XY(grid[0].points[0]), (TXY{80, 350}));
    EXPECT_EQ(XY(grid[0].points[1]), (TXY{550, 350}));
}

TEST_F(GraphView3d, LabelsAreNotCutToTwoDecimals) {
    Bare();
    model.SetValues(1, 0, {1});
    view.SetAxisRange(1, 0, 0.01, 0.0025);
    DrawAtScale1();
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"0.0000", "0.0025", "0.0050", "0.0075", "0.0100"}));
}

TEST_F(GraphView3d, TheRateAbove1000ShowsItsMinimumAndDashes) {
    Bare();
    model.SetValues(7, 0, {10, 20});
    view.SetAxisX(7, 600);
    view.SetAxisRange(7, 12.4, 1500, 100);
    view.SetAxisTitle(7, "rate");
    DrawAtScale1();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"12", "---", "rate"}));
    // On the back plane (angles 0: where the front would be), starting 6 right of the axis.
    const std::vector<TCanvasCall> texts = backend.Of(TCanvasCall::Text);
    EXPECT_EQ(XY(texts[0].points[0]), (TXY{80 + 526, 350 - 7}));
    // The axis line and two ticks besides the box' edges; no step line above 1000.
    EXPECT_EQ(backend.Count(TCanvasCall::Line), 3u + 12u);
}

TEST_F(GraphView3d, AStepOfZeroEndsTheTicks) {
    Bare();
    model.SetValues(0, 0, {1});
    view.SetAxisRange(0, 0, 100, 0);
    DrawAtScale1();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"100.0"}));
    view.SetAxisRange(0, 0, 100, -5);
    DrawAtScale1();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"100.0"}));
}

TEST_F(GraphView3d, XLabelsThroughTheProjection) {
    for (Tgraph_view::t_y_jiku& axis : view.y_jiku) {
        axis.style = 0;
    }
    view.SetXLabels({"1000.4", "Jan", "", "h"});
    DrawAtScale1();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1,000", "Jan", "h"}));
    const std::vector<TCanvasCall> texts = backend.Of(TCanvasCall::Text);
    // Step 470 / 2; "Jan" 21 wide centred at 235 (224.5 truncated), 5 below the
    // floor's front edge.
    EXPECT_EQ(XY(texts[1].points[0]), (TXY{80 + 224, 355}));
    // The unit one line lower at the right side.
    EXPECT_EQ(XY(texts[3].points[0]), (TXY{80 + 466, 369}));
    // One grid line on the back wall.
    const std::vector<TCanvasCall> lines = backend.Of(TCanvasCall::Line);
    ASSERT_EQ(lines.size(), 1u + 12u);
    EXPECT_EQ(lines[0].pen.Color, 0xFFFFFFu);
    view.SetXLabels({"a", "b"});
    DrawAtScale1();
    EXPECT_TRUE(Texts().empty());
}

TEST_F(GraphView3d, OnePointProjectedAgainstTheClosedForm) {
    view.half_width = 235.0;
    view.SetViewAngles(kPi / 6, 20 * kPi / 180);
    EXPECT_EQ(XY(view.ProjectPoint(100, 50, -30)), (TXY{133, -78}));
    // Random points and angles: the same as the formula written out.
    std::mt19937 rng(92);
    std::uniform_real_distribution<double> angle(-1.2, 1.2);
    std::uniform_real_distribution<double> coord(-600.0, 600.0);
    for (int i = 0; i < 500; ++i) {
        const double a = angle(rng);
        const double b = angle(rng);
        view.half_width = coord(rng);
        view.SetViewAngles(a, b);
        const double x = coord(rng);
        const double h = coord(rng);
        const double d = coord(rng);
        EXPECT_EQ(XY(view.ProjectPoint(x, h, d)), Closed(x, h, d, a, b, view.half_width));
    }
}

TEST_F(GraphView3d, LinesOnTheFrontPlaneBrokenAtTheMark) {
    Bare();
    DrawAtScale1();
    const Tgraph_view::t_keiretsu style;
    model.SetValues(0, 0, {10, kGraphGapValue, 30, 40, 50});
    backend.Clear();
    ASSERT_TRUE(view.DrawLineSeries(canvas, style, 0, 0));
    const std::vector<TCanvasCall> lines = backend.Of(TCanvasCall::Line);
    // Nothing to or from the mark: the line goes on at the next real point.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(XY(lines[0].points[0]), (TXY{80 + 235, 350 - 95}));
    EXPECT_EQ(XY(lines[0].points[1]), (TXY{80 + 352, 350 - 127}));

    model.SetValues(0, 0, {5});
    EXPECT_FALSE(view.DrawLineSeries(canvas, style, 0, 0));

    // The rate's step line: across first, then up.
    model.SetValues(7, 0, {10, 10, 50});
    backend.Clear();
    ASSERT_TRUE(view.DrawLineSeries(canvas, style, 7, 0));
    const std::vector<TCanvasCall> stairs = backend.Of(TCanvasCall::Line);
    ASSERT_EQ(stairs.size(), 3u);
    EXPECT_EQ(stairs[1].points[0].y, stairs[1].points[1].y);
    EXPECT_EQ(stairs[2].points[0].x, stairs[2].points[1].x);
    EXPECT_EQ(stairs[2].points[1].y, 350 - 159);
    EXPECT_EQ(canvas.Handle(), &backend);
}

// A gap mark (a period with nothing to draw) stands for no bar: no cube of
// it, the other bars in their slots.
TEST_F(GraphView3d, AGapHasNoBar) {
    Bare();
    UseBars(0, 0, 0x00C0FF, {kGraphGapValue, 100});
    DrawAtScale1();
    const std::vector<TCanvasCall> fronts = PolygonsIn(0x00C0FF);
    ASSERT_EQ(fronts.size(), 1u);
    EXPECT_EQ(XY(fronts[0].points[0]), (TXY{315, 31}));
    EXPECT_EQ(XY(fronts[0].points[1]), (TXY{550, 31}));
}

TEST_F(GraphView3d, NoBarSeriesDrawsNoBars) {
    Bare();
    DrawAtScale1();
    EXPECT_FALSE(view.DrawBarSeries(canvas, view.y_jiku[0].keiretsu[0], 0, 0, 0));
}

TEST(GraphDrawOrigin, MovesEveryPrimitiveAndGivesTheSurfaceBack) {
    TRecordingCanvasBackend backend;
    backend.clipRect = {0, 0, 100, 100};
    TCanvas canvas(&backend);
    {
        TGraphDrawOrigin origin(canvas, 10, 20);
        EXPECT_EQ(canvas.ClipRect(), TRect(-10, -20, 90, 80));
        canvas.MoveTo(0, 0);
        canvas.LineTo(1, 1);
        {
            // A second origin replaces the first instead of adding to it.
            TGraphDrawOrigin inner(canvas, 5, 5);
            canvas.Rectangle(0, 0, 2, 2);
            const TPoint tri[3] = {{0, 0}, {1, 0}, {0, 1}};
            canvas.Polygon(tri, 2);
        }
        canvas.TextOut(3, 4, "a");
        EXPECT_EQ(canvas.TextExtent("ab"), backend.TextExtent(canvas.Font, "ab"));
    }
    canvas.LineTo(7, 7);
    EXPECT_EQ(canvas.Handle(), &backend);
    ASSERT_EQ(backend.calls.size(), 5u);
    EXPECT_EQ(XY(backend.calls[0].points[1]), (TXY{11, 21}));
    EXPECT_EQ(backend.calls[1].rect, TRect(5, 5, 7, 7));
    EXPECT_EQ(XY(backend.calls[2].points[2]), (TXY{5, 6}));
    EXPECT_EQ(XY(backend.calls[3].points[0]), (TXY{13, 24}));
    EXPECT_EQ(XY(backend.calls[4].points[1]), (TXY{7, 7}));
    // A canvas without a surface stays without one.
    TCanvas none;
    {
        TGraphDrawOrigin origin(none, 1, 1);
        none.LineTo(1, 1);
        EXPECT_EQ(none.TextExtent("a"), TSize{});
    }
    EXPECT_EQ(none.Handle(), nullptr);
}

TEST(GraphCube, ShadesAndCorners) {
    EXPECT_EQ(Tgraph_cube::DarkColor(0xF0CAA6), 0xB08A66u);
    EXPECT_EQ(Tgraph_cube::LightColor(0xF0CAA6), 0xFFFFE6u);
    EXPECT_EQ(Tgraph_cube::ShiftColor(0x102030, -0x20), 0x000010u);
    const Tgraph_cube cube(1, 2, 3, 4, 5, 6);
    // Corner 6: (x1, y1, h0) as (x, depth, height).
    EXPECT_EQ(cube.corner[6].x, 2.0F);
    EXPECT_EQ(cube.corner[6].y, 6.0F);
    EXPECT_EQ(cube.corner[6].z, 3.0F);
    // The top face: corners 0, 4, 5, 1.
    EXPECT_EQ(cube.plate[Tgraph_cube::kTop].corners[1].y, 6.0F);
    EXPECT_EQ(cube.plate[Tgraph_cube::kTop].corners[3].x, 2.0F);
    EXPECT_EQ(cube.plate[Tgraph_cube::kBottom].corners[0].z, 3.0F);
}

} // namespace

} // namespace graphs_graphview3d_test_file
