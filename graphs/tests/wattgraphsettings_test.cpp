/*
 * Drives TWattGraphSettings without a window: a test sets checked boxes and range texts, calls the
 * click and exit methods as a dialog would, and reads the outcome from its config and text fields.
 * Fill comes before clicks and exits, because it takes the state from the plot. Accept writes the
 * result back into the plot and the Twatt object, which a second settings object or
 * PreparePowerGraphPlot can then read. The fixture supplies a day plot, a month plot and the Twatt
 * object they share.
 */
#include "graphs/wattgraphsettings.h"

#include "core/numutil.h"
#include "core/programstate.h"
#include "graphs/plotchart.h"
#include "graphs/powergraph.h"
#include "graphs/resultplots.h"
#include "platform/files.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace graphs_wattgraphsettings_test_file {

namespace {

namespace fs = std::filesystem;

// Stream numbers count the check boxes and are not the channel numbers in the records: this stream
// 8 is channel 10, and stream 10 below is channel 45.
constexpr int kStreamTemperature = 8; // outside air temperature
constexpr int kStreamLimiting = 10;

// One day of hourly records on 2013-06-12.
void OneDay(Twatt& watt, double acPower, double airLow) {
    watt.results.clear();
    for (int h = 0; h < 24; ++h) {
        TDataEachTime record;
        record.chCount = kChannelCount;
        record.SetInverterCount(1);
        record.time = Ttime(2013, 6, 12, h, 0, 0);
        const bool day = h > 5 && h < 19;
        record.SetValue(0, day ? 0.7 : 0.0, 0);
        record.SetValue(2, day ? 0.93 : 0.0, 0);
        // Channel 5 lies 5 % above channel 6: an acPower of 3.3 gives 3.465 here, which makes this
        // channel decide the power maximum.
        record.SetValue(5, day ? acPower * 1.05 : 0.0, 0);
        record.SetValue(6, day ? acPower : 0.0, 0);
        record.SetValue(9, day ? 40.0 : 15.0, 0);
        record.SetValue(10, h == 4 ? airLow : 18.0, 0);
        watt.results.push_back(record);
    }
    // The page must point at the day just filled, as the range calculation works on the selected
    // period.
    watt.pageSelection.periodKind = 0;
    watt.pageSelection.month = 6;
    watt.pageSelection.day = 12;
}

// Resets the program state before and after each test, so settings changed by one do not reach the
// next. The day plot has kind 0 and the month plot kind 1, which changes titles, series kinds,
// range limits and the number of axes on offer.
class WattGraphSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        day.SetPlotKind(0);
        month.SetPlotKind(1);
        // Automatic ranges start switched off; a test that wants one sets the flag itself.
        watt.graphAutoRange = {false, false, false};
    }
    void TearDown() override { ResetProgramState(); }

    // Checks the stream's box and runs the click.
    static bool Check(TWattGraphSettings& s, int stream, bool on = true) {
        s.checked[static_cast<std::size_t>(stream)] = on;
        return s.StreamClicked(stream);
    }

    Tgraph_plot day{nullptr, 8};
    Tgraph_plot month{nullptr, 6};
    Twatt watt;
};

} // namespace

// Streams of one group share an axis, so eleven streams need seven: power 0 and 1, irradiance 2 to
// 4, voltage 5, current 6, temperature 7 and 8, efficiency 9, control rate 10.
TEST_F(WattGraphSettings, DayChartTakesAllElevenStreamsOnSevenAxes) {
    TWattGraphSettings s(watt, day);
    s.Fill();
    for (int i = 0; i < kWattStreamCount; ++i) {
        EXPECT_TRUE(Check(s, i)) << i;
    }
    EXPECT_EQ(s.config.GetAxisCount(), 7);
    EXPECT_EQ(s.config.GetAxisTitle(1, 0), WattGroupTitle(kWattGroupPower, 0));
    EXPECT_EQ(s.config.GetAxisTitle(1, 6), WattGroupTitle(kWattGroupControlRate, 0));
    // Starts at -1 so that a lookup which leaves it untouched cannot pass for kind 0.
    int kind = -1;
    s.config.GetSeriesKind(1, 6, kind);
    EXPECT_EQ(kind, 0); // lines on the day chart
    // Seven axes take the wide layout.
    EXPECT_EQ(s.config.GetPlotArea(), (TGraphRect{220, 100, 430, 340}));
}

TEST_F(WattGraphSettings, AGroupBeyondTheChartsAxesIsRefused) {
    TWattGraphSettings s(watt, month);
    s.Fill();
    // Six groups: power, irradiance, voltage, current, temperature, efficiency.
    for (int i : {0, 2, 5, 6, 7, 9}) {
        EXPECT_TRUE(Check(s, i)) << i;
    }
    EXPECT_EQ(s.config.GetAxisCount(), 6);
    int kind = -1;
    s.config.GetSeriesKind(1, 5, kind);
    EXPECT_EQ(kind, 1); // bars on the period charts
    // The limiting stream would need a seventh axis, but this chart stops at six. The click
    // returns false, the box is cleared and the axis count stays as it was.
    EXPECT_FALSE(Check(s, kStreamLimiting));
    EXPECT_FALSE(s.checked[kStreamLimiting]);
    EXPECT_EQ(s.config.GetAxisCount(), 6);
    int axis = 0;
    EXPECT_FALSE(s.config.FindSeriesAxis(1, 45, axis));
    // A stream of a group in use still joins its axis.
    EXPECT_TRUE(Check(s, 1));
    // Channel 6 belongs to stream 1, which lands on axis 0 because stream 0 opened that axis for
    // the power group.
    EXPECT_TRUE(s.config.FindSeriesAxis(1, 6, axis));
    EXPECT_EQ(axis, 0);
}

TEST_F(WattGraphSettings, IrradianceAxisTakesItsEditsAndTitle) {
    TWattGraphSettings s(watt, month);
    s.Fill();
    // The texts are in place before the clicks, and the axis made by the clicks carries them as
    // the numbers 1 and 250.
    s.minText[kWattGroupIrradiance] = "1.00";
    s.maxText[kWattGroupIrradiance] = "250.00";
    Check(s, 3);
    Check(s, 4);
    ASSERT_EQ(s.config.GetAxisCount(), 1);
    // The month chart takes title variant 1, where the day chart above takes variant 0.
    EXPECT_EQ(s.config.GetAxisTitle(1, 0), WattGroupTitle(kWattGroupIrradiance, 1));
    EXPECT_EQ(s.config.GetAxisMin(1, 0), 1.0);
    EXPECT_EQ(s.config.GetAxisMax(1, 0), 250.0);
    // A group's range edits are enabled while one of its streams is shown; no power stream is
    // checked here.
    EXPECT_TRUE(s.rangeEnabled[kWattGroupIrradiance]);
    EXPECT_FALSE(s.rangeEnabled[kWattGroupPower]);
}

TEST_F(WattGraphSettings, RangeLimits) {
    TWattGraphSettings dayS(watt, day);
    // The second argument is true for a maximum and false for a minimum. On the day chart a
    // maximum may reach 10, while a minimum has to stay lower: 9.8 passes and 9.95 does not.
    EXPECT_FALSE(dayS.RangeTextValid(kWattGroupIrradiance, false, "9.95"));
    EXPECT_TRUE(dayS.RangeTextValid(kWattGroupIrradiance, false, "9.8"));
    EXPECT_TRUE(dayS.RangeTextValid(kWattGroupIrradiance, true, "10"));
    EXPECT_FALSE(dayS.RangeTextValid(kWattGroupIrradiance, true, "10.5"));
    EXPECT_FALSE(dayS.RangeTextValid(kWattGroupIrradiance, true, "abc"));
    EXPECT_TRUE(dayS.RangeTextValid(kWattGroupTemperature, false, "-50"));
    EXPECT_FALSE(dayS.RangeTextValid(kWattGroupTemperature, false, "-50.1"));
    TWattGraphSettings monthS(watt, month);
    // The limit depends on the plot kind: the 10.5 refused on the day chart is accepted on the
    // month chart.
    EXPECT_TRUE(monthS.RangeTextValid(kWattGroupIrradiance, true, "10.5"));
}

TEST_F(WattGraphSettings, RangeExitKeepsTheGap) {
    TWattGraphSettings s(watt, day);
    s.Fill();
    Check(s, 9); // efficiency
    s.RangeExit(kWattGroupEfficiency, true, "20");
    EXPECT_EQ(s.maxText[kWattGroupEfficiency], "20.00");
    // A minimum of 30 would pass the maximum of 20. The new entry wins and pushes the other end to
    // 30 + 0.1 = 30.1, so the axis never turns over or shrinks to nothing.
    s.RangeExit(kWattGroupEfficiency, false, "30");
    EXPECT_EQ(s.config.GetAxisMin(1, 0), 30.0);
    EXPECT_DOUBLE_EQ(s.config.GetAxisMax(1, 0), 30.1);
    EXPECT_EQ(s.maxText[kWattGroupEfficiency], "30.10");
    // Text that is no number leaves the axis alone, and the edit returns to its stored value with
    // two decimals.
    s.RangeExit(kWattGroupEfficiency, false, "nonsense");
    EXPECT_EQ(s.minText[kWattGroupEfficiency], "30.00");
    // A number beyond the limit is treated the same way: the maximum stays at 30.10.
    s.RangeExit(kWattGroupEfficiency, true, "2000");
    EXPECT_EQ(s.maxText[kWattGroupEfficiency], "30.10");
}

// The axis starts at or below the coldest hour: 4 goes down to 0, while -3 and -10 both go down to
// -20.
TEST_F(WattGraphSettings, TemperatureMinimaAreFloored) {
    const struct {
        double low;
        double expected;
    } cases[] = {{-3.0, -20.0}, {-10.0, -20.0}, {4.0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.low);
        OneDay(watt, 3.0, c.low);
        TWattGraphSettings s(watt, day);
        s.Fill();
        Check(s, kStreamTemperature);
        s.AdjustRanges();
        EXPECT_EQ(s.config.GetAxisMin(1, 0), c.expected);
        // The maximum is the same in the three cases, because the low value sits in one hour and
        // the others hold 18.
        EXPECT_EQ(s.config.GetAxisMax(1, 0), 20.0); // 18 made nice
    }
}

TEST_F(WattGraphSettings, AdjustRangesGivesNiceMaximaPerGroup) {
    OneDay(watt, 3.3, 5.0);
    TWattGraphSettings s(watt, day);
    s.Fill();
    // Click order decides the axis numbers: the power streams open axis 0, the irradiance streams
    // axis 1.
    for (int i : {0, 1, 3, 4}) {
        Check(s, i);
    }
    s.AdjustRanges();
    // PV 3.465 and AC 3.3 share the running maximum: 4; irradiance 0.7 and
    // 0.93 theirs: 1.
    EXPECT_EQ(s.config.GetAxisMax(1, 0), CeilToNiceValue(3.465));
    EXPECT_EQ(s.maxText[kWattGroupPower], "4.00");
    EXPECT_EQ(s.config.GetAxisMax(1, 1), 1.0);
    EXPECT_EQ(s.config.GetAxisMin(1, 1), 0.0);
}

TEST_F(WattGraphSettings, ControlRateMaximumAboveTenTimesTheCapacity) {
    OneDay(watt, 80.0, 5.0);
    // Edits to the control object count once CommitOutputControl has run, so the check that
    // control is in effect has to follow the commit.
    PowerControl::TOutputPowerControl& control = watt.GetOutputPowerControl();
    control.Enabled = true;
    control.SetTarget(PowerControl::TargetPv);
    control.Capacity.InverterCount = 1;
    control.Capacity.PvCapacities = {5.0};
    watt.CommitOutputControl();
    ASSERT_TRUE(watt.IsOutputControlInEffect());
    const double c = watt.GetControlledCapacity(watt.pageSelection.inverter);
    ASSERT_GT(c, 0.0);
    // A precondition of the case tested: the output of 80 must exceed ten times the capacity, or
    // AdjustRanges would find an ordinary maximum.
    ASSERT_LT(c * 10.0, 80.0);

    TWattGraphSettings s(watt, day);
    s.Fill();
    Check(s, 1);
    Check(s, kStreamLimiting);
    s.AdjustRanges();
    // Past ten times the capacity the maximum shows the no-rate text instead of a number. Entering
    // that edit turns the text into 1000.00, which is ten times the capacity in per cent.
    EXPECT_EQ(s.maxText[kWattGroupControlRate], kWattNoRateText);
    EXPECT_EQ(s.minText[kWattGroupControlRate], "0.00");
    s.LimitingMaxEntered();
    EXPECT_EQ(s.maxText[kWattGroupControlRate], "1000.00");
    EXPECT_EQ(s.config.GetAxisMax(1, 1), 1000.0);

    // The standard: 110 % and the power axis at 110 % of the capacity.
    s.controlRateStandard = true;
    s.AdjustRanges();
    EXPECT_EQ(s.maxText[kWattGroupControlRate], "110.00");
    // Both axes now end at 110 % of the capacity. With a capacity of 5, for example, the power
    // axis would end at 5.5, whatever the records hold.
    EXPECT_DOUBLE_EQ(s.config.GetAxisMax(1, 0), c * 110.0 * 0.01);
    EXPECT_EQ(s.config.GetAxisMax(1, 1), 110.0);
}

TEST_F(WattGraphSettings, AnglesStayWithinFortyFiveDegrees) {
    TWattGraphSettings s(watt, day);
    s.Fill();
    s.Is3DClicked(true);
    // Further decimals are cut, not rounded: 20.129 becomes 20.12, not 20.13.
    s.AngleExit(true, "20.129");
    EXPECT_EQ(s.angleJouge, "20.12");
    s.AngleExit(true, "50");
    EXPECT_EQ(s.angleJouge, "20.12");
    // The first angle takes no negative value, although -10 is less than 45 degrees from zero. A
    // refused entry leaves the former text.
    s.AngleExit(true, "-10");
    EXPECT_EQ(s.angleJouge, "20.12");
    // With false the entry goes to the other angle, and the limit of 45 itself is allowed.
    s.AngleExit(false, "45");
    EXPECT_EQ(s.angleSayu, "45.00");
    EXPECT_TRUE(s.AngleTextValid("45"));
    EXPECT_FALSE(s.AngleTextValid("45.5"));
}

TEST_F(WattGraphSettings, PlotAreaAndSpacings) {
    TWattGraphSettings s(watt, day);
    s.Fill();
    // One stream from each of five groups, which gives axes on both sides of the plot area.
    for (int i : {0, 2, 5, 6, 7}) {
        Check(s, i);
    }
    ASSERT_EQ(s.config.GetAxisCount(), 5);
    // A left edge of 641 is refused and the text falls back to 220, the left edge of the wide
    // layout.
    s.PlotAreaExit(0, "641");
    EXPECT_EQ(s.plotAreaText[0], "220");
    s.PlotAreaExit(0, "200");
    EXPECT_EQ(s.config.GetPlotArea()[0], 200);
    // Axes 2 and 4 stand one and two steps left of the plot area: 200 - 50 = 150 and 200 - 2 x 50
    // = 100.
    s.LeftMarginExit("50");
    int x = 0;
    s.config.GetAxisPosition(2, x);
    EXPECT_EQ(x, 150);
    s.config.GetAxisPosition(4, x);
    EXPECT_EQ(x, 100);
    // k = 2 axes further out: 200 - 2 x 101 < 0 is refused.
    s.LeftMarginExit("101");
    EXPECT_EQ(s.leftMarginText, "50");
    // Axis 3 stands one step right of the plot area, whose right edge is 430: 430 + 100 = 530.
    s.RightMarginExit("100");
    s.config.GetAxisPosition(3, x);
    EXPECT_EQ(x, 530);
    s.RightMarginExit("200");
    EXPECT_EQ(s.rightMarginText, "100");
}

TEST_F(WattGraphSettings, OkStoresTheChartHiddenStreamsAndFlags) {
    // The plot is filled before the settings object reads it, so Fill finds the default streams
    // already checked.
    SetResultPowerPlot(day, kPowerPlotDay);
    TWattGraphSettings s(watt, day);
    s.Fill();
    EXPECT_TRUE(s.checked[0]);
    EXPECT_TRUE(s.checked[2]);
    EXPECT_TRUE(s.checked[kStreamLimiting]);
    s.SetStreamColor(2, 0x010203);
    s.maxText[kWattGroupIrradiance] = "3.00";
    // Streams 2 to 4 are the whole irradiance group, so its axis goes too. Colour and range must
    // then survive outside the visible axes.
    Check(s, 2, false);
    Check(s, 3, false);
    Check(s, 4, false);
    Check(s, 9); // efficiency
    s.autoRange = true;
    s.controlRateStandard = true;
    s.Accept();
    EXPECT_TRUE(watt.graphAutoRange[0]);
    EXPECT_TRUE(watt.graphControlRateReference);
    bool efficiency = false;
    for (const Tjiku& axis : day.axes) {
        for (const TjikuSeries& slot : axis.series) {
            // Channel 1 is stream 2, now hidden, and channel 11 is the efficiency stream just
            // added.
            EXPECT_NE(slot.channel, 1);
            efficiency = efficiency || slot.channel == 11;
        }
    }
    EXPECT_TRUE(efficiency);
    // The hidden irradiance streams come back with their colour and range.
    TWattGraphSettings again(watt, day);
    again.Fill();
    EXPECT_FALSE(again.checked[2]);
    EXPECT_EQ(again.colors[2], 0x010203u);
    EXPECT_EQ(again.maxText[kWattGroupIrradiance], "3.00");
    // A second OK does not grow the list.
    const std::size_t hidden = day.nondisplaySeries.size();
    again.Accept();
    EXPECT_EQ(day.nondisplaySeries.size(), hidden);
}

TEST_F(WattGraphSettings, SavedKskLoadsBackIntoTheSameLook) {
    TWattGraphSettings s(watt, day);
    s.Fill();
    for (int i : {1, 3, 8}) {
        Check(s, i);
    }
    s.SetStreamColor(1, 0x445566);
    // The process id in the name keeps test processes running side by side from sharing a file.
    const fs::path path =
        fs::temp_directory_path() / ("vsm_wattgraph_" + std::to_string(::getpid()) + ".ksk");
    ASSERT_TRUE(s.SaveKsk(path.string()));
    Tgraph_plot loaded(nullptr, 8);
    ASSERT_TRUE(loaded.LoadFromFile(path.string()));
    // Removed before the contents are checked, so a failing check below leaves no file behind.
    fs::remove(path);
    TWattGraphConfig back;
    back.ReadFrom(loaded, watt);
    ASSERT_EQ(back.GetAxisCount(), 3);
    int axis = -1;
    // Streams 1, 3 and 8 are channels 6, 2 and 10, and their axes keep the order of the clicks
    // after the round trip.
    EXPECT_TRUE(back.FindSeriesAxis(1, 6, axis));
    EXPECT_EQ(axis, 0);
    EXPECT_TRUE(back.FindSeriesAxis(1, 2, axis));
    EXPECT_EQ(axis, 1);
    EXPECT_TRUE(back.FindSeriesAxis(1, 10, axis));
    EXPECT_EQ(axis, 2);
    TColor color = 0;
    back.GetSeriesColor(1, 6, color);
    EXPECT_EQ(color, 0x445566u);
    EXPECT_FALSE(back.GetAxisTitle(1, 2).empty());
    // An unwritable place fails.
    EXPECT_FALSE(s.SaveKsk("/nonexistent-folder/x.ksk"));
}

// A graph settings file of another format version at the path is kept
// beside itself as <name>.v<version> before the save writes it anew in this
// version; one of this version, or any other file, is replaced without a
// copy, and a second save keeps nothing more.
TEST_F(WattGraphSettings, AKskOfAnotherVersionIsKeptBeforeItIsWrittenAnew) {
    TWattGraphSettings s(watt, day);
    s.Fill();
    const fs::path folder =
        fs::temp_directory_path() / ("vsm_wattgraph_versions_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since the test lists the
    // folder and expects exact contents.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "graph.ksk").string();
    ASSERT_TRUE(s.SaveKsk(path));
    std::string ours;
    ASSERT_TRUE(Platform::Files::ReadWholeFile(path, ours));
    // The length is passed because the literal starts with a zero byte; without it the string
    // would be empty.
    ASSERT_EQ(ours.substr(0, 6), std::string("\0\0\2\0\0\5", 6));
    struct TCase {
        const char* name;
        std::string standing;
        const char* kept; // the copy's suffix, or none
    };
    std::string later = ours;
    // The version is in bytes 4 and 5, low byte first: 5 x 256 + 1 = 1281.
    later[4] = 1; // version 1281
    std::string older = ours;
    // Here the high byte changes: 4 x 256 + 0 = 1024, against 5 x 256 = 1280 in a file just saved.
    older[5] = 4; // version 1024
    const TCase cases[] = {{"a later version", later, ".v1281"},
                           {"an older version", older, ".v1024"},
                           {"this version", ours, nullptr},
                           {"no graph file", "the user's bytes", nullptr}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before SaveKsk looks at them.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.standing;
        ASSERT_TRUE(s.SaveKsk(path));
        ASSERT_TRUE(s.SaveKsk(path));
        std::string written;
        ASSERT_TRUE(Platform::Files::ReadWholeFile(path, written));
        // The standing file must leave no trace in the new one: the bytes equal those of the first
        // save.
        EXPECT_EQ(written, ours);
        std::vector<std::string> others;
        // Gathers whatever lies beside the graph file, so a copy under an unexpected name fails
        // the test too.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename() != "graph.ksk") {
                others.push_back(entry.path().filename().string());
            }
        }
        if (c.kept) {
            ASSERT_EQ(others, std::vector<std::string>{std::string("graph.ksk") + c.kept});
            std::string copy;
            ASSERT_TRUE(Platform::Files::ReadWholeFile(path + c.kept, copy));
            EXPECT_EQ(copy, c.standing);
            // The next case expects a folder with nothing but graph.ksk in it.
            fs::remove(path + c.kept);
        } else {
            EXPECT_EQ(others, std::vector<std::string>{});
        }
    }
    fs::remove_all(folder);
}

TEST_F(WattGraphSettings, FactoryPlotsComeFromTheProgramFolder) {
    TWattGraphSettings s(watt, day);
    s.Fill();
    Check(s, 9);
    // A failed restore returns false and leaves the configuration alone: the one efficiency axis
    // is still there.
    EXPECT_FALSE(s.RestoreFactory("/nonexistent-folder"));
    EXPECT_EQ(s.config.GetAxisCount(), 1);
    ASSERT_TRUE(s.RestoreFactory(VSM_SHARED_DATA_DIR));
    int axis = -1;
    EXPECT_TRUE(s.config.FindSeriesAxis(1, 6, axis));
    // A successful restore replaces the configuration instead of adding to it, so the efficiency
    // channel 11 is gone.
    EXPECT_FALSE(s.config.FindSeriesAxis(1, 11, axis));
}

TEST_F(WattGraphSettings, AutomaticRangeWhenThePlotIsDrawn) {
    OneDay(watt, 3.3, 5.0);
    SetResultPowerPlot(day, kPowerPlotDay);
    Tgraph_plot monthPlot(nullptr, 6);
    Tgraph_plot yearPlot(nullptr, 6);
    const TPowerGraphPlots plots{&day, &monthPlot, &yearPlot};
    PreparePowerGraphPlot(watt, plots);
    // With the flag off the plot keeps its maximum of 0.
    EXPECT_EQ(day.axes[0].max, 0.0); // the flag is off
    watt.graphAutoRange[0] = true;
    // The result is the plot for the page's period, here the day plot, changed in place: 3.465 is
    // rounded up to 4.
    EXPECT_EQ(&PreparePowerGraphPlot(watt, plots), &day);
    EXPECT_EQ(day.axes[0].max, 4.0);
    // The 0.93 in channel 2 has no part in this axis; 0.7 alone leads to 0.8.
    EXPECT_DOUBLE_EQ(day.axes[1].max, 0.8); // total and direct irradiance 0.7
}

} // namespace graphs_wattgraphsettings_test_file
