/*
 * Checks the arithmetic behind the charts: construction defaults, scaling of values to pixels,
 * plotting of records, bar placement, 3D projection and half-hourly control lines. Most chart
 * tests set scales, offsets and slots directly on a Tgraph, call one step and read back what it
 * stored in the series. Scales and slots have to be set before that call, because the stored
 * pixels and bar positions are results of it. Random inputs are compared with a formula written
 * out in the test or with a property that must hold; the remaining cases use values small enough
 * to work out by hand. The box is drawn on a recording canvas, so its polygons can be inspected as
 * data.
 */
#include "core/numutil.h"
#include "core/palette.h"
#include "graphs/chartmodel.h"
#include "graphs/lineproducer.h"
#include "graphs/tests/charttesthelp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace graphs_chartmodel_test_file {

namespace {

TEST(ChartModelTest, ConstructionMakesTitlesTextsAndItems) {
    // Zero axes is a valid chart: the two titles beyond one per axis and the 30 texts and items
    // exist even then.
    for (int count : {0, 3}) {
        Tgraph chart(nullptr, count);
        EXPECT_EQ(chart.axes.size(), static_cast<size_t>(count));
        EXPECT_EQ(chart.titles.size(), static_cast<size_t>(count + 2));
        EXPECT_EQ(chart.texts.size(), 30u);
        EXPECT_EQ(chart.items.size(), 30u);
        EXPECT_EQ(chart.elementKind, kElementGraph);
        EXPECT_EQ(chart.fillColor, 0xC0C0C0u);
        // The qualified name is needed because the chart has its own frameColor that hides the one
        // in Twindow; the two hold different colours.
        EXPECT_EQ(chart.Twindow::frameColor, 0xFFFFFFu);
        EXPECT_EQ(chart.frameColor, 0x000000u);
        EXPECT_EQ(chart.texts[0]->elementKind, kElementTextGx);
        EXPECT_EQ(chart.items[0]->elementKind, kElementItem);
        EXPECT_EQ(chart.timeEnd.GetTotalSeconds() - chart.timeStart.GetTotalSeconds(), 86400);
        EXPECT_NE(chart.elapsedStart.IsDuration, 0);
    }
}

TEST(ChartModelTest, SlotColoursAreThePaletteColoursAndStepsStartSet) {
    const Tjiku axis;
    // The slot number selects the palette entry, so slot 0 takes colour 14 and slot 4 takes colour
    // 13, while the brush style is the slot number itself.
    const int palette[] = {14, 10, 12, 9, 13};
    for (int j = 0; j < kSlotsPerAxis; ++j) {
        EXPECT_EQ(axis.series[static_cast<size_t>(j)].color, PaletteColor(palette[j])) << j;
        EXPECT_EQ(axis.series[static_cast<size_t>(j)].brushStyle, j);
    }
    const Tgraph chart(nullptr, 1);
    // Only ranges and finiteness are required here, so a default may change within them, but a
    // field left without a start value can fail.
    EXPECT_GE(chart.stepUnit, 0);
    EXPECT_LE(chart.stepUnit, 5);
    EXPECT_GE(chart.barLayout, 0);
    EXPECT_LE(chart.barLayout, 3);
    EXPECT_TRUE(std::isfinite(chart.azimuth));
    EXPECT_TRUE(std::isfinite(chart.elevation));
}

TEST(ChartModelTest, ToPixelsAgainstTheClosedForm) {
    // The fixed seed repeats the same inputs on each run, so the index printed on a failure leads
    // back to the same case.
    std::mt19937 rng(20240601);
    std::uniform_real_distribution<double> value(-2000.0, 2000.0);
    std::uniform_real_distribution<double> scale(-20.0, 20.0);
    for (int i = 0; i < 5000; ++i) {
        const double x = value(rng);
        const double y = value(rng);
        const double xs = scale(rng);
        const double ys = scale(rng);
        const double xo = value(rng);
        const double yo = value(rng);
        // The factors 3 and 5 produce all four combinations of linear and log axes; both are
        // logarithmic at every 15th step.
        const bool logX = i % 3 == 0;
        const bool logY = i % 5 == 0;
        TjikuSeries s;
        const bool invalid = s.ToPixels(x, y, xs, ys, xo, yo, logX, logY);
        const bool xOk = !logX || x > 0;
        const bool yOk = !logY || y > 0;
        // fabs keeps log10 from giving NaN for a negative value; xOk and yOk reject such points
        // separately.
        const double px = xo + xs * (logX ? std::log10(std::fabs(x)) : x);
        const double py = yo + ys * (logY ? std::log10(std::fabs(y)) : y);
        // A pixel position is valid only strictly inside -10000 to 10000, even when the value
        // itself is legal for the axis.
        const bool xIn = xOk && std::fabs(px) < 10000;
        const bool yIn = yOk && std::fabs(py) < 10000;
        EXPECT_EQ(invalid, !(xIn && yIn)) << i;
        if (xIn && yIn) {
            // The tolerance is a thousandth of the pixel value, but at least 0.001, so results
            // near zero are not held to an impossibly small error.
            EXPECT_NEAR(s.curX, px, 1e-3 * std::max(1.0, std::fabs(px)));
            EXPECT_NEAR(s.curY, py, 1e-3 * std::max(1.0, std::fabs(py)));
        } else if (!xIn) {
            // A bad X invalidates both coordinates. For a good X with a bad Y, this test checks
            // only the return value.
            EXPECT_EQ(s.curX, kNoPoint);
            EXPECT_EQ(s.curY, kNoPoint);
        }
    }
}

TEST(ChartModelTest, InvalidPointLeavesThePreviousValidOne) {
    Tgraph chart(nullptr, 1);
    chart.xScale = 2.0;
    chart.xOffset = 10.0;
    chart.axes[0].scale = -3.0;
    chart.axes[0].offset = 300.0;
    TjikuSeries& s = chart.axes[0].series[0];
    EXPECT_TRUE(chart.SetSeriesPoint(0, 0, 1.0, 10.0));
    EXPECT_TRUE(chart.SetSeriesPoint(0, 0, 2.0, 20.0));
    // 4e38 fits a double but exceeds the largest float, and scaled by -3 it is far outside the
    // pixel limit.
    EXPECT_FALSE(chart.SetSeriesPoint(0, 0, 3.0, 4e38));
    EXPECT_EQ(s.curY, kNoPoint);
    EXPECT_TRUE(chart.SetSeriesPoint(0, 0, 4.0, 40.0));
    // The previous point is the second one, not the refused third: 10 + 2 * 2 = 14 and 300 - 3 *
    // 20 = 240. A line can therefore bridge the gap.
    EXPECT_FLOAT_EQ(s.prevX, 14.0f);
    EXPECT_FLOAT_EQ(s.prevY, 240.0f);
    EXPECT_FLOAT_EQ(s.curX, 18.0f);
    EXPECT_FLOAT_EQ(s.curY, 180.0f);
    // Out-of-range slots and axes are refused.
    EXPECT_FALSE(chart.SetSeriesPoint(5, 0, 1.0, 1.0));
    // The slot comes first and the axis second, the reverse of UseSlot. The chart has one axis, so
    // axis 1 does not exist.
    EXPECT_FALSE(chart.SetSeriesPoint(0, 1, 1.0, 1.0));
}

TEST(ChartModelTest, LogAxisZeroGivesNoPoint) {
    Tgraph chart(nullptr, 1);
    chart.axes[0].yLog = 1;
    EXPECT_FALSE(chart.SetSeriesPoint(0, 0, 1.0, 0.0));
    EXPECT_EQ(chart.axes[0].series[0].curY, kNoPoint);
    EXPECT_FALSE(chart.SetSeriesPoint(0, 0, 1.0, -5.0));
    EXPECT_TRUE(chart.SetSeriesPoint(0, 0, 1.0, 100.0));
}

TEST(ChartModelTest, PlotRecordTakesTimeOrChannelAndRefusesBadX) {
    Tgraph chart(nullptr, 1);
    UseSlot(chart, 0, 0, 3);
    chart.xScale = 1e-3;
    chart.xOffset = 0.0;
    chart.axes[0].scale = -1.0;
    chart.axes[0].offset = 100.0;
    TChartRecord record;
    record.time = Ttime(1970, 1, 1, 0, 5, 0);
    record.values[3] = 25.0;
    EXPECT_TRUE(chart.PlotRecord(record));
    // Five minutes after the start of 1970 is 300 seconds; X holds the unscaled time, while curY
    // is already a pixel, 100 - 25 = 75.
    EXPECT_DOUBLE_EQ(chart.xValue, 300.0);
    EXPECT_FLOAT_EQ(chart.axes[0].series[0].curY, 75.0f);

    // A bad X (channel 0 at 1e-12) leaves every slot as it was.
    chart.xSource = 0;
    record.values[0] = 1e-12;
    record.values[3] = 50.0;
    // A copy is required, since a reference would follow any change made by PlotRecord. Had the
    // record been accepted, curY would have become 100 - 50 = 50.
    const TjikuSeries before = chart.axes[0].series[0];
    EXPECT_FALSE(chart.PlotRecord(record));
    EXPECT_EQ(chart.axes[0].series[0].curY, before.curY);
    EXPECT_DOUBLE_EQ(chart.xValue, 300.0);
}

TEST(ChartModelTest, MonthBarsSitInTheMiddleOfTheirMonth) {
    Tgraph chart(nullptr, 1);
    UseSlot(chart, 0, 0, 1, 1);
    chart.stepUnit = 4;
    TChartRecord record;
    record.time = Ttime(2023, 1, 1, 0, 0, 0);
    record.values[1] = 1.0;
    chart.PlotRecord(record);
    // January has 31 days, so the middle is 1339200 seconds after its start; assuming 30 days
    // would miss it by half a day.
    EXPECT_DOUBLE_EQ(chart.axes[0].series[0].x, record.time.GetTotalSeconds() + 31 * 86400 / 2);
}

TEST(ChartModelTest, SideBySideBarsAndDepthRows) {
    Tgraph chart(nullptr, 2);
    UseSlot(chart, 0, 0, 1, 1);
    UseSlot(chart, 0, 1, 2, 1);
    UseSlot(chart, 1, 0, 3, 1);
    UseSlot(chart, 1, 2, 4, 0);
    chart.xScale = 0.01;
    // The count is set by hand to match the three bar slots; the slot of kind 0 is a line and
    // takes no share of the width.
    chart.barSeriesCount = 3;
    chart.barLayout = 1;
    chart.PrepareBars();
    const float full = 120 * 0.01f;
    // The full width of 1.2 is split into three bars of 0.4, centred at -0.4, 0 and 0.4 across
    // both axes.
    EXPECT_NEAR(chart.axes[0].series[0].barOffset, -full / 3, 1e-6);
    EXPECT_NEAR(chart.axes[0].series[1].barOffset, 0.0, 1e-6);
    EXPECT_NEAR(chart.axes[1].series[0].barOffset, full / 3, 1e-6);
    EXPECT_NEAR(chart.barWidth, full / 3, 1e-6);
    // Slot 4 was never set up, yet it receives the bar width too.
    EXPECT_NEAR(chart.axes[1].series[4].barWidth, full / 3, 1e-6);

    chart.is3D = 1;
    chart.barLayout = 2;
    UseSlot(chart, 1, 1, 5, 1);
    // Bar results are stored in the slots, so a changed layout takes effect only after another
    // call. Rows are numbered through the axes in order, and the line gets 0.5.
    chart.PrepareBars();
    EXPECT_EQ(chart.axes[0].series[0].depthIndex, 0.0f);
    EXPECT_EQ(chart.axes[0].series[1].depthIndex, 1.0f);
    EXPECT_EQ(chart.axes[1].series[0].depthIndex, 2.0f);
    EXPECT_EQ(chart.axes[1].series[1].depthIndex, 3.0f);
    EXPECT_EQ(chart.axes[1].series[2].depthIndex, 0.5f);
    // A reset clears both points.
    EXPECT_EQ(chart.axes[0].series[0].curY, kNoPoint);
    EXPECT_EQ(chart.axes[0].series[0].prevY, kNoPoint);
}

TEST(ChartModelTest, ProjectionIsARotation) {
    // Identity at zero angles.
    const TChartPoint p = ProjectChartPoint(12.0, -40.0, 30.0, 0.0, 0.0, 100.0);
    // With no rotation the depth of -40 has no influence: x and height come through unchanged.
    EXPECT_EQ(p.sx, 12);
    EXPECT_EQ(p.sh, 30);
    // Length about the centre is kept, and a quarter turn sends depth to x.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> v(-300.0, 300.0);
    std::uniform_real_distribution<double> angle(-1.5, 1.5);
    for (int i = 0; i < 2000; ++i) {
        const TPoint3 in{v(rng), v(rng), v(rng)};
        const double a = angle(rng);
        const double b = angle(rng);
        const double cx = v(rng);
        const TPoint3 out = ProjectChartPointExact(in, a, b, cx);
        const double n1 = std::hypot(in.x - cx, in.y, in.z);
        const double n2 = std::hypot(out.x - cx, out.y, out.z);
        EXPECT_NEAR(n1, n2, 1e-9 * std::max(1.0, n1));
    }
    const TPoint3 q = ProjectChartPointExact({50.0, -20.0, 7.0}, std::acos(0.0), 0.0, 10.0);
    EXPECT_NEAR(q.x, 10.0 + 20.0, 1e-9);
    // Height enters as z but leaves as y. The quarter turn about x = 10 moves the depth of -20 to
    // 10 + 20 = 30 and keeps the height of 7.
    EXPECT_NEAR(q.y, 7.0, 1e-9);
}

TEST(ChartModelTest, CubeFrontFaceAtZeroAnglesIsTheFrontRectangle) {
    TChartTestCanvas c;
    Tcube box(0, 100, 0, 50, 0, -30);
    box.Draw(c.canvas, 200, 0.0f, 0.0f, 50, 0x808080, 3);
    const auto polys = c.backend.Of(TCanvasCall::Polygon);
    // Stops the test here if a face is missing, since polys[1] is read below.
    ASSERT_EQ(polys.size(), 2u);
    // Face 4 (the front), screen rows from the height 200.
    const std::vector<TPoint> front = {{0, 150}, {100, 150}, {100, 200}, {0, 200}};
    ASSERT_EQ(polys[1].points.size(), front.size());
    for (size_t k = 0; k < front.size(); ++k) {
        EXPECT_EQ(polys[1].points[k].x, front[k].x) << k;
        EXPECT_EQ(polys[1].points[k].y, front[k].y) << k;
    }
    EXPECT_EQ(polys[1].brush.Color, 0x808080u);
    EXPECT_EQ(polys[1].pen.Color, clBlack);
    // Without clearing, the polygons of the first drawing would still be recorded and the check
    // for an empty drawing would fail.
    c.backend.Clear();
    box.Draw(c.canvas, 200, 0.0f, 0.0f, 50, 0x808080, 9);
    EXPECT_TRUE(c.backend.calls.empty());
}

TEST(LineProducerTest, LevelsPerHalfHour) {
    auto at = [](int h, int m) { return Ttime(1970, 1, 1, h, m, 0); };
    struct TCase {
        std::vector<TControlPair> pairs;
        std::vector<std::pair<int, double>> runs;
    };
    // The 33 values stand for 4:00 to 20:00 in half-hour steps and begin at 100. A change at 10:00
    // thus starts at index 12, one at 10:15 falls back to the same index, and one at 3:00 already
    // holds from the first value.
    const TCase cases[] = {
        {{}, {{33, 100.0}}},
        {{{at(10, 0), 50.0}}, {{12, 100.0}, {21, 50.0}}},
        {{{at(3, 0), 70.0}, {at(12, 0), 70.0}}, {{33, 70.0}}},
        {{{at(10, 15), 60.0}}, {{12, 100.0}, {21, 60.0}}},
        // A change after 20:00 does not lengthen the line.
        {{{at(21, 0), 40.0}}, {{33, 100.0}}},
        {{{at(8, 0), 40.0}, {at(23, 30), 10.0}}, {{8, 100.0}, {25, 40.0}}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<double> out;
        ProduceControlLine(cases[i].pairs, out);
        std::vector<double> expected;
        for (const auto& [n, level] : cases[i].runs) {
            expected.insert(expected.end(), static_cast<size_t>(n), level);
        }
        EXPECT_EQ(out, expected) << i;
    }
    std::vector<double> untouched{1.0};
    GetNullLineProducer().Produce(untouched);
    // The null producer neither empties the list nor adds to it.
    EXPECT_EQ(untouched.size(), 1u);
}

TEST(LineProducerTest, ProducerReadsTheGraphDaysPattern) {
    struct TSource : IGraphLineSource {
        // Mutable because ControlPairs is const but has to note the date it was asked for.
        mutable Ttime asked;
        int GraphMonth() const override { return 5; }
        int GraphDay() const override { return 14; }
        std::vector<TControlPair> ControlPairs(const Ttime& date) const override {
            asked = date;
            return {{Ttime(1970, 1, 1, 6, 0, 0), 0.0}};
        }
    } source;
    TGraphLineProducer producer(&source);
    std::vector<double> out;
    producer.Produce(out);
    EXPECT_EQ(source.asked.GetMonth(), 5);
    EXPECT_EQ(source.asked.GetDay(), 14);
    EXPECT_EQ(source.asked.GetYear(), 1970);
    ASSERT_EQ(out.size(), 33u);
    EXPECT_EQ(out[3], 100.0);
    // Index 4 is 6:00, the time of the only change; index 3, 5:30, still has the starting level.
    EXPECT_EQ(out[4], 0.0);
}

} // namespace

}  // namespace graphs_chartmodel_test_file
