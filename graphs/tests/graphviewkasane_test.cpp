#include "graphs/graphviewkasane.h"

#include "core/programstate.h"
#include "core/recordingcanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace graphs_graphviewkasane_test_file {

namespace {

class GraphViewKasane : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        canvas.SetHandle(&backend);
        // Nothing but the plot area, the series and the outline.
        view.x_jiku.clear();
        for (Tgraph_view::t_y_jiku& axis : view.y_jiku) {
            axis.style = 0;
        }
    }
    void TearDown() override { ResetProgramState(); }
    void UseBars(int jiku, int kei, TColor colour, const std::vector<double>& values) {
        model.SetValues(jiku, kei, values);
        view.y_jiku[jiku].keiretsu[kei].style = 2;
        view.y_jiku[jiku].keiretsu[kei].bou_color = colour;
    }
    // The bars drawn, in order (the plot area and the outline left out).
    std::vector<TCanvasCall> Bars() {
        backend.Clear();
        view.Draw(canvas, 0, 0, 639, 399); // scales 1
        std::vector<TCanvasCall> bars = backend.Of(TCanvasCall::Rectangle);
        return std::vector<TCanvasCall>(bars.begin() + 1, bars.end() - 1);
    }

    TRecordingCanvasBackend backend;
    TCanvas canvas;
    Tgraph_model model;
    Tgraph_view_kasane view{&model};
};

// Units of a slot of the plot area 80..550 with m points and c bar series.
int UnitX(int point, int m, int c, double units) {
    const double slot = 470.0 / m;
    return static_cast<int>(80 + point * slot + units * slot / (2 * c + 3));
}

TEST_F(GraphViewKasane, OneSeriesStandsAtUnitsOneToFour) {
    UseBars(0, 0, 0x00C0FF, {50, 100, 0, 25});
    view.y_jiku[0].keiretsu[0].sen_width = 2;
    const std::vector<TCanvasCall> bars = Bars();
    ASSERT_EQ(bars.size(), 4u);
    const int tops[4] = {190, 30, 350, 270};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(bars[k].rect, TRect(UnitX(k, 4, 1, 1), tops[k], UnitX(k, 4, 1, 4), 350));
        EXPECT_EQ(bars[k].pen.Color, clBlack);
        EXPECT_EQ(bars[k].pen.Width, 2);
        EXPECT_EQ(bars[k].brush.Color, 0x00C0FFu);
    }
}

// A gap mark (a period with nothing to draw) stands for no bar; the other
// bars keep their slots.
TEST_F(GraphViewKasane, AGapHasNoBar) {
    UseBars(0, 0, 0x00C0FF, {50, kGraphGapValue, 0, 25});
    const std::vector<TCanvasCall> bars = Bars();
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].rect.left, UnitX(0, 4, 1, 1));
    EXPECT_EQ(bars[1].rect.left, UnitX(2, 4, 1, 1));
    EXPECT_EQ(bars[2].rect.left, UnitX(3, 4, 1, 1));
}

TEST_F(GraphViewKasane, TheFirstSeriesLiesOverTheSecondsLeftThird) {
    UseBars(0, 0, 0x0000AA, {100, 100, 100}); // A
    UseBars(0, 1, 0x00BB00, {50, 50});        // B
    const std::vector<TCanvasCall> bars = Bars();
    ASSERT_EQ(bars.size(), 5u);
    // B first (index 0) at units 3..6, then A (index 1) at 1..4, drawn last.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(bars[k].brush.Color, 0x00BB00u);
        EXPECT_EQ(bars[k].rect, TRect(UnitX(k, 3, 2, 3), 190, UnitX(k, 3, 2, 6), 350));
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(bars[2 + k].brush.Color, 0x0000AAu);
        EXPECT_EQ(bars[2 + k].rect, TRect(UnitX(k, 3, 2, 1), 30, UnitX(k, 3, 2, 4), 350));
    }
}

TEST_F(GraphViewKasane, BarsRunOverAxesAndSeriesBackwards) {
    UseBars(0, 0, 0x000001, {10});
    UseBars(7, 0, 0x000002, {10});
    UseBars(3, 4, 0x000003, {10});
    UseBars(3, 1, 0x000004, {10});
    const std::vector<TCanvasCall> bars = Bars();
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0].brush.Color, 2u);
    EXPECT_EQ(bars[1].brush.Color, 3u);
    EXPECT_EQ(bars[2].brush.Color, 4u);
    EXPECT_EQ(bars[3].brush.Color, 1u);
    // Four series: 11 units a slot, bar 0 at 7..10, bar 3 at 1..4.
    EXPECT_EQ(bars[0].rect.left, UnitX(0, 1, 4, 7));
    EXPECT_EQ(bars[3].rect.left, UnitX(0, 1, 4, 1));
}

TEST_F(GraphViewKasane, AnEmptyUsedSeriesStillTakesAnIndex) {
    UseBars(0, 0, 0x0000AA, {100});
    UseBars(0, 1, 0x00BB00, {});
    const std::vector<TCanvasCall> bars = Bars();
    ASSERT_EQ(bars.size(), 1u);
    // One series with values (c = 1), but A has index 1: units -1..2.
    EXPECT_EQ(bars[0].rect.left, UnitX(0, 1, 1, -1));
}

TEST_F(GraphViewKasane, WithoutBarsTheLinesAreDrawnAsUsual) {
    model.SetValues(1, 0, {0, 100});
    backend.Clear();
    view.Draw(canvas, 0, 0, 639, 399);
    EXPECT_EQ(backend.Count(TCanvasCall::Rectangle), 2u);
    const std::vector<TCanvasCall> lines = backend.Of(TCanvasCall::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[0].x, 80);
    EXPECT_EQ(lines[0].points[1].x, 550);
    Tgraph_model empty;
    Tgraph_view_kasane none(&empty);
    EXPECT_FALSE(none.DrawBarSeries(canvas, none.y_jiku[0].keiretsu[0], 0, 0, 0));
}

} // namespace

}  // namespace graphs_graphviewkasane_test_file
