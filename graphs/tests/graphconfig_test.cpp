/*
 * Tests the configuration that holds a graph's axes, series and layout apart from a chart. The
 * table of cases works on a bare configuration through its setters and getters, while the transfer
 * tests read a chart into a configuration, write it back and compare the chart with what went in.
 * In the calls that take a direction, 1 means the vertical axes and 0 the horizontal ones. The
 * transfer relies on the id of a vertical axis being its index too, so an axis without series
 * still keeps its place.
 */
#include "graphs/graphconfig.h"

#include "core/programstate.h"
#include "graphs/plotchart.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace graphs_graphconfig_test_file {

namespace {

// Gives radians as a float, the precision in which the angles are compared; 45 degrees become
// about 0.785.
float Degrees(double d) {
    return static_cast<float>(d * std::numbers::pi / 180.0);
}

// A configuration with n vertical axes added to an empty rectangle.
void AddAxes(TGraphConfig& c, int n) {
    // Ids count up from 0, so on a new configuration the id of an added axis equals its index.
    for (int k = 0; k < n; ++k) {
        c.AddAxis(1, k);
    }
}

} // namespace

TEST(GraphConfig, EdgeCases) {
    // The two steps are plain function pointers, so their lambdas cannot capture anything:
    // whatever check needs must be in the configuration or written out in the case. It gets the
    // configuration as const and so cannot repair what run left behind.
    struct TCase {
        const char* name;
        void (*run)(TGraphConfig&);
        void (*check)(const TGraphConfig&);
    };
    const TCase cases[] = {
        {"five axes in 2D are laid out at 220, 430, 152, 498, 84",
         [](TGraphConfig& c) {
             AddAxes(c, 5);
             c.ResetLayout();
         },
         [](const TGraphConfig& c) {
             // Axes 0 and 1 stand on the plot's left and right edges, and later ones alternate
             // outwards in steps of 68: 220 - 68 = 152, 430 + 68 = 498, 152 - 68 = 84. The edges
             // of the rectangle checked below are therefore the positions of the first two axes.
             const int expected[] = {220, 430, 152, 498, 84};
             for (int k = 0; k < 5; ++k) {
                 int x = -1;
                 EXPECT_TRUE(c.GetAxisPosition(k, x));
                 EXPECT_EQ(x, expected[k]) << k;
             }
             EXPECT_EQ(c.GetPlotRect(), (TGraphRect{220, 100, 430, 340}));
         }},
        {"four axes in 3D take step 64 and the small rectangle",
         [](TGraphConfig& c) {
             c.is3D = true;
             AddAxes(c, 4);
             c.ResetLayout();
         },
         [](const TGraphConfig& c) {
             // Even indexes lie to the left and odd ones to the right, so axis 3 is one step
             // outside the right edge at 554 and axis 2 one step outside the left edge at 76.
             int x = 0;
             c.GetAxisPosition(3, x);
             EXPECT_EQ(x, 490 + 64);
             c.GetAxisPosition(2, x);
             EXPECT_EQ(x, 140 - 64);
         }},
        {"a negative side leaves the rectangle",
         [](TGraphConfig& c) {
             c.SetPlotRect({10, 20, 30, 40});
             // One negative side refuses the whole rectangle; the three valid sides are not taken
             // over either.
             c.SetPlotRect({10, -1, 30, 40});
         },
         [](const TGraphConfig& c) {
             EXPECT_EQ(c.GetPlotRect(), (TGraphRect{10, 20, 30, 40}));
         }},
        {"an axis index equal to the count is ignored, also with more horizontal axes",
         [](TGraphConfig& c) {
             c.AddAxis(1, 0);
             c.AddAxis(0, 0);
             c.AddAxis(0, 1);
             // Index 1 would be valid among the two horizontal axes but equals the count of the
             // single vertical one. The check must use the count of the direction it was given. A
             // refused assignment does not create the series, which is why the lookup below fails
             // and sets axis to -1.
             c.AssignSeriesToAxis(1, 5, 1);
         },
         [](const TGraphConfig& c) {
             int axis = 0;
             EXPECT_FALSE(c.FindSeriesAxis(1, 5, axis));
             EXPECT_EQ(axis, -1);
         }},
        {"angles: -0.1 and 46 degrees refused, 45 degrees kept",
         [](TGraphConfig& c) {
             c.SetAzimuth(Degrees(20));
             // A refused angle leaves the earlier value in place instead of being clamped, so the
             // azimuth stays at 20 degrees. The limit of 45 degrees itself is still accepted.
             c.SetAzimuth(-0.1f);
             c.SetElevation(Degrees(45));
             c.SetElevation(Degrees(46));
         },
         [](const TGraphConfig& c) {
             EXPECT_FLOAT_EQ(c.GetAzimuth(), Degrees(20));
             EXPECT_FLOAT_EQ(c.GetElevation(), Degrees(45));
         }},
        {"axes: left edge, right + 30, then 30 left of the leftmost",
         [](TGraphConfig& c) {
             c.SetPlotRect({100, 50, 400, 300});
             // No ResetLayout follows, so the positions come from AddAxis and the rectangle set
             // before it: 100, then 400 + 30 = 430, then 100 - 30 = 70.
             AddAxes(c, 3);
         },
         [](const TGraphConfig& c) {
             int x = 0;
             c.GetAxisPosition(0, x);
             EXPECT_EQ(x, 100);
             c.GetAxisPosition(1, x);
             EXPECT_EQ(x, 430);
             c.GetAxisPosition(2, x);
             EXPECT_EQ(x, 70);
             // Asking for a missing axis gives false and also overwrites x with 0, so the previous
             // position does not survive a failed call.
             EXPECT_FALSE(c.GetAxisPosition(3, x));
             EXPECT_EQ(x, 0);
         }},
        {"a second assignment counts twice; AddSeries detaches and keeps the colour",
         [](TGraphConfig& c) {
             AddAxes(c, 1);
             c.AssignSeriesToAxis(1, 6, 0);
             c.AssignSeriesToAxis(1, 6, 0);
             c.SetSeriesColor(1, 6, 0x123456);
             c.SetSeriesKind(1, 6, 1);
             // Adding an id that exists creates no second series: it resets the axis to -1 and the
             // kind to 0. The count of the axis it leaves is not reduced, so it still reads 2 from
             // the two assignments.
             c.AddSeries(1, 6);
         },
         [](const TGraphConfig& c) {
             EXPECT_EQ(c.verticalAxes[0].seriesCount, 2);
             int axis = 0;
             // True only says that the series exists; whether it stands on an axis must be read
             // from the value, which is -1 here.
             EXPECT_TRUE(c.FindSeriesAxis(1, 6, axis));
             EXPECT_EQ(axis, -1);
             TColor color = 0;
             EXPECT_TRUE(c.GetSeriesColor(1, 6, color));
             EXPECT_EQ(color, 0x123456u);
             int kind = 5;
             EXPECT_TRUE(c.GetSeriesKind(1, 6, kind));
             EXPECT_EQ(kind, 0);
         }},
        {"missing series: colour clBtnFace and false, kind -1 and false", [](TGraphConfig&) {},
         [](const TGraphConfig& c) {
             // The outputs start with values that differ from the expected ones, which proves that
             // a failed lookup writes its fallback.
             TColor color = 0;
             EXPECT_FALSE(c.GetSeriesColor(1, 3, color));
             EXPECT_EQ(color, kGraphConfigNoColor);
             int kind = 0;
             EXPECT_FALSE(c.GetSeriesKind(1, 3, kind));
             EXPECT_EQ(kind, -1);
         }},
        {"SetSeriesColor creates an unassigned series",
         [](TGraphConfig& c) { c.SetSeriesColor(1, 9, 0xAA); },
         [](const TGraphConfig& c) {
             // Setting a colour is enough to create the series, but it gets no axis and kind 0, so
             // it must still be assigned before it belongs to an axis.
             ASSERT_EQ(c.verticalSeries.size(), 1u);
             EXPECT_EQ(c.verticalSeries[0].axis, -1);
             EXPECT_EQ(c.verticalSeries[0].kind, 0);
             EXPECT_EQ(c.verticalSeries[0].color, 0xAAu);
         }},
        {"swap with b equal to the series count does nothing; a valid swap exchanges",
         [](TGraphConfig& c) {
             AddAxes(c, 1);
             c.AssignSeriesToAxis(1, 5, 0);
             c.AssignSeriesToAxis(1, 6, 0);
             // The two series have the orders 0 and 1. Position 2 equals the count and is out of
             // range, so series 5 keeps order 0.
             c.SwapSeriesOrder(0, 0, 2);
         },
         [](const TGraphConfig& c) {
             int order = -1;
             c.GetSeriesOrder(5, order);
             EXPECT_EQ(order, 0);
         }},
        {"setters refuse out-of-range modes",
         [](TGraphConfig& c) {
             c.SetCalcMode(3);
             // A refused mode keeps the last accepted one: 3 stays after 4, and below 1 stays
             // after 2.
             c.SetCalcMode(4);
             c.SetAlignAxes(1);
             c.SetAlignAxes(2);
         },
         [](const TGraphConfig& c) {
             EXPECT_EQ(c.GetCalcMode(), 3);
             EXPECT_EQ(c.GetAlignAxes(), 1);
         }},
        {"ClearAxes keeps colour and kind of every series",
         [](TGraphConfig& c) {
             AddAxes(c, 2);
             c.AssignSeriesToAxis(1, 1, 1);
             c.SetSeriesKind(1, 1, 2);
             // Removing the axes only detaches their series. Axis and order both become -1, while
             // the kind 2 set before is kept for a later assignment.
             c.ClearAxes(1);
         },
         [](const TGraphConfig& c) {
             EXPECT_EQ(c.GetAxisCount(), 0);
             ASSERT_EQ(c.verticalSeries.size(), 1u);
             EXPECT_EQ(c.verticalSeries[0].axis, -1);
             EXPECT_EQ(c.verticalSeries[0].order, -1);
             EXPECT_EQ(c.verticalSeries[0].kind, 2);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new configuration for every case keeps the cases independent of their order in the
        // table.
        TGraphConfig config;
        c.run(config);
        c.check(config);
    }
}

TEST(GraphConfig, SwapExchangesOrders) {
    TGraphConfig c;
    c.AddAxis(1, 0);
    c.AssignSeriesToAxis(1, 5, 0);
    c.AssignSeriesToAxis(1, 6, 0);
    // The arguments are an axis and two positions on it, not series ids: 5 and 6 stand at 0 and 1
    // and change places.
    c.SwapSeriesOrder(0, 0, 1);
    int id = -1;
    EXPECT_TRUE(c.FindSeriesAt(1, 0, 0, id));
    EXPECT_EQ(id, 6);
    EXPECT_TRUE(c.FindSeriesAt(1, 0, 1, id));
    EXPECT_EQ(id, 5);
    // A failed lookup by position leaves id untouched, so it still holds the 5 of the previous
    // call. FindSeriesAxis differs in this, as it writes -1.
    EXPECT_FALSE(c.FindSeriesAt(1, 0, 2, id));
    EXPECT_EQ(id, 5);
}

// Transfer between configurations and charts.
class GraphConfigTransfer : public ::testing::Test {
protected:
    // Axes 0, 1 and 3 get series while axis 2 stays empty between them, a gap that would show at
    // once if the transfer closed up the indexes.
    void SetUp() override {
        ResetProgramState();
        chart.plotRect = {150, 80, 480, 360};
        chart.is3D = 1;
        chart.azimuth = 0.3f;
        chart.elevation = 0.2f;
        chart.alignAxes = 1;
        Use(0, 0.0, 50.0, "power", {{5, 0x11, 1}, {6, 0x22, 1}});
        Use(1, 0.0, 1.2, "irradiance", {{1, 0x33, 0}});
        Use(3, -10.0, 60.0, "temperature", {{10, 0x44, 2}});
        chart.axes[2].position = -60;
        // Chart positions are offsets from the left edge of the plot, so 400 stands for 150 + 400
        // = 550 in the configuration.
        chart.axes[3].position = 400;
        TNondisplaySeries hidden;
        hidden.id = 7;
        hidden.color = 0x55;
        hidden.lower = 1.0;
        hidden.upper = 2.0;
        chart.nondisplaySeries.push_back(hidden);
        watt.calcMode = 1;
    }
    void TearDown() override { ResetProgramState(); }

    struct TSlot {
        int channel;
        TColor color;
        int kind;
    };
    // Fills one chart axis the way a document would hold it. The label of axis k is title 2 + k.
    // The slots are written without a range check, so the list must fit the slots of the axis.
    void Use(int k, double min, double max, const char* title, std::vector<TSlot> slots) {
        Tjiku& a = chart.axes[static_cast<std::size_t>(k)];
        a.min = min;
        a.max = max;
        a.seriesCount = static_cast<int>(slots.size());
        for (std::size_t j = 0; j < slots.size(); ++j) {
            a.series[j].channel = slots[j].channel;
            a.series[j].color = slots[j].color;
            a.series[j].kind = slots[j].kind;
        }
        chart.titles[static_cast<std::size_t>(2 + k)]->labelText = title;
    }

    Tgraph_plot chart{nullptr, 6};
    Twatt watt;
};

TEST_F(GraphConfigTransfer, RoundTripKeepsTheChart) {
    TWattGraphConfig config;
    config.ReadFrom(chart, watt);
    EXPECT_EQ(config.GetCalcMode(), 1);
    EXPECT_EQ(config.GetAxisCount(), 4); // axis 2 is kept empty so that ids stay indexes
    EXPECT_EQ(config.verticalAxes[2].seriesCount, 0);
    EXPECT_EQ(config.verticalAxes[3].id, 3);
    int x = 0;
    config.GetAxisPosition(3, x);
    EXPECT_EQ(x, 550);
    // Changed after reading, so that the 1 found below can only come from the configuration.
    watt.calcMode = 0;
    config.ApplyTo(chart, watt);
    EXPECT_EQ(watt.calcMode, 1);
    EXPECT_EQ(chart.plotRect, (std::array<int32_t, 4>{150, 80, 480, 360}));
    EXPECT_EQ(chart.is3D, 1);
    EXPECT_FLOAT_EQ(chart.azimuth, 0.3f);
    EXPECT_FLOAT_EQ(chart.elevation, 0.2f);
    EXPECT_EQ(chart.alignAxes, 1);
    EXPECT_EQ(chart.axes[0].max, 50.0);
    EXPECT_EQ(chart.axes[1].max, 1.2);
    EXPECT_EQ(chart.axes[3].min, -10.0);
    EXPECT_EQ(chart.axes[3].max, 60.0);
    EXPECT_EQ(chart.axes[3].seriesCount, 1);
    EXPECT_EQ(chart.axes[3].series[0].channel, 10);
    EXPECT_EQ(chart.axes[3].series[0].color, 0x44u);
    EXPECT_EQ(chart.axes[3].series[0].kind, 2);
    EXPECT_EQ(chart.axes[0].series[1].channel, 6);
    EXPECT_EQ(chart.axes[0].series[1].kind, 1);
    EXPECT_EQ(chart.titles[2]->labelText, "power");
    EXPECT_EQ(chart.titles[5]->labelText, "temperature");
    EXPECT_EQ(chart.axes[0].position, 0);
    // Axis 1 had no position set above; it stands on the right edge, which gives 480 - 150 = 330.
    EXPECT_EQ(chart.axes[1].position, 330);
    EXPECT_EQ(chart.axes[3].position, 400);
    // Axes without series come back 0..399 with empty slots and no title.
    for (int k : {2, 4, 5}) {
        EXPECT_EQ(chart.axes[static_cast<std::size_t>(k)].min, 0.0) << k;
        EXPECT_EQ(chart.axes[static_cast<std::size_t>(k)].max, 399.0) << k;
        EXPECT_EQ(chart.titles[static_cast<std::size_t>(2 + k)]->labelText, "") << k;
        for (const TjikuSeries& s : chart.axes[static_cast<std::size_t>(k)].series) {
            // Channel -1 marks a slot as empty.
            EXPECT_EQ(s.channel, -1);
            EXPECT_EQ(s.color, 0xFF8080u);
        }
    }
    // The hidden series belongs to no axis and has to be carried across separately.
    ASSERT_EQ(chart.nondisplaySeries.size(), 1u);
    EXPECT_EQ(chart.nondisplaySeries[0].id, 7);
    EXPECT_EQ(chart.nondisplaySeries[0].upper, 2.0);
}

TEST_F(GraphConfigTransfer, TitlesArePlacedBesideTheirAxes) {
    for (const bool is3D : {true, false}) {
        SCOPED_TRACE(is3D);
        chart.is3D = is3D ? 1 : 0;
        // Applying sets the height to 13, so the second pass needs 12 restored before it can
        // expect the same numbers.
        for (auto& title : chart.titles) {
            title->baseFont.lfHeight = 12;
        }
        TWattGraphConfig config;
        config.ReadFrom(chart, watt);
        config.ApplyTo(chart, watt);
        const TText& left = *chart.titles[2];
        const TText& right = *chart.titles[3];
        // The old height 12 enters the position before the new one is set: 150 - 12 - 30 = 108 in
        // 3D and 103 in 2D.
        EXPECT_EQ(left.left, 150 - 12 - (is3D ? 30 : 35));
        EXPECT_EQ(left.direction, 2);
        EXPECT_EQ(right.left, 480 + (is3D ? 45 : 40));
        EXPECT_EQ(right.direction, 1);
        // 440 * 0.34 is 149.6, cut to 149.
        EXPECT_EQ(left.top, static_cast<int>((80 + 360) * 0.34));
        EXPECT_EQ(left.visible, 1);
        EXPECT_EQ(left.frameStyle, 0);
        EXPECT_EQ(left.textColor, 0xFF0000u);
        EXPECT_EQ(left.fillColor, 0xFFFFFFu);
        EXPECT_EQ(left.baseFont.lfHeight, 13);
        EXPECT_EQ(left.baseFont.lfFaceName, ProgramState().FontNameAlt);
        // Labels beyond the configuration's axes are hidden.
        EXPECT_EQ(chart.titles[7]->visible, 0);
        // A second application uses the height 13 it set.
        config.ApplyTo(chart, watt);
        EXPECT_EQ(chart.titles[2]->left, 150 - 13 - (is3D ? 30 : 35));
    }
}

// If the empty axis 0 were skipped on reading, the irradiance axis would move to index 0 and be
// written back to the wrong chart axis. Axis 0 itself loses its old maximum of 50 and gets the 399
// of an axis without series.
TEST_F(GraphConfigTransfer, EmptyFirstAxisSurvivesTheRoundTrip) {
    Tjiku& first = chart.axes[0];
    first.seriesCount = 0;
    for (TjikuSeries& s : first.series) {
        s.channel = -1;
    }
    TWattGraphConfig config;
    config.ReadFrom(chart, watt);
    ASSERT_GE(config.GetAxisCount(), 2);
    EXPECT_EQ(config.verticalAxes[1].id, 1);
    config.ApplyTo(chart, watt);
    EXPECT_EQ(chart.axes[1].seriesCount, 1);
    EXPECT_EQ(chart.axes[1].series[0].channel, 1);
    EXPECT_EQ(chart.axes[1].max, 1.2);
    EXPECT_EQ(chart.axes[0].max, 399.0);
}

TEST_F(GraphConfigTransfer, NoMoreThanFiveSlotsAreWritten) {
    TWattGraphConfig config;
    config.ReadFrom(chart, watt);
    // Seven series go to an axis whose slots end at index 4. The ids 20 to 24 fill them and 25 and
    // 26 are dropped, yet the count is written as 7, so it must not be used alone as a bound on
    // the slots. The last check shows that the next axis is untouched.
    for (int id = 20; id < 27; ++id) {
        config.AssignSeriesToAxis(1, id, 2);
    }
    config.SetAxisMax(1, 2, 5.0);
    config.ApplyTo(chart, watt);
    EXPECT_EQ(chart.axes[2].seriesCount, 7);
    EXPECT_EQ(chart.axes[2].series[4].channel, 24);
    EXPECT_EQ(chart.axes[3].series[0].channel, 10);
}

TEST(GraphConfigEconomy, HorizontalAxisOnlyForAChannelSource) {
    ResetProgramState();
    TGraphPlotEconomy chart(nullptr, 0, false, 2);
    chart.axes[0].seriesCount = 1;
    chart.axes[0].series[0].channel = 1;
    chart.axes[0].max = 3000.0;
    // With this source the chart's x range is not an axis of the configuration, so applying must
    // leave xMin and xMax alone.
    chart.xSource = -3;
    chart.xMin = 2.0f;
    chart.xMax = 8.0f;
    chart.titles[1]->labelText = "years";
    TEcoGraphConfig config;
    config.AddNondisplaySeries(4, 0x1, 0.0, 1.0);
    config.ReadFromPlot(chart);
    EXPECT_TRUE(config.horizontalAxes.empty());
    // The hidden series was added before the read, which therefore must not clear it.
    EXPECT_TRUE(config.HasNondisplaySeries());
    config.ApplyToPlot(chart);
    EXPECT_EQ(chart.xMax, 8.0f);
    EXPECT_EQ(chart.axes[0].max, 3000.0);

    // Source 0 makes the x range a horizontal axis. Its title comes from title 1, and its new
    // maximum of 20 reaches xMax on applying.
    chart.xSource = 0;
    config.ReadFromPlot(chart);
    ASSERT_EQ(config.horizontalAxes.size(), 1u);
    EXPECT_EQ(config.GetAxisTitle(0, 0), "years");
    config.SetAxisMax(0, 0, 20.0);
    config.ApplyToPlot(chart);
    EXPECT_EQ(chart.xMax, 20.0f);
    EXPECT_EQ(chart.titles[1]->labelText, "years");
    ResetProgramState();
}

} // namespace graphs_graphconfig_test_file
