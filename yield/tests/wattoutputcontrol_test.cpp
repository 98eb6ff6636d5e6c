/*
 * Runs stored results of a Twatt through its output power control and checks the recalculated
 * energies, along with the target checks, texts and rates that depend on the settings. Settings
 * are edited through GetOutputPowerControl or handed over by SetOutputPowerControl, and
 * CommitOutputControl makes them the applied ones that the texts and the graph rate use.
 * ApplyOutputControl starts from a step's energy before control, limits it if the control is on,
 * multiplies by the monthly AC factor and writes the derived channels back into the same step.
 */
#include "yield/watt.h"

#include "bytesfile.h"
#include "core/tests/recordbytes.h"
#include "core/tests/recordingsink.h"

#include <gtest/gtest.h>

namespace yield_wattoutputcontrol_test_file {

namespace {

using namespace PowerControl;
using namespace RecordBytes;

// The AC-side factor: 0.9 in June, 1.0 otherwise.
void SetJuneFactor(Twatt& watt) {
    Tmonthly_val& factor = watt.lossFactors[0].OtherAc;
    factor.SetAnnual(1.0);
    factor.annual = false;
    // Index 5 is June because the months count from 0.
    factor.monthly[5] = 0.9;
}

// Two inverters of 5 and 0 kW of PV; the control limits inverter output to
// 60 % of the PV capacity from 10:00 on 12 June.
void SetSixtyFromTen(Twatt& watt, bool enabled) {
    TOutputPowerControl& control = watt.GetOutputPowerControl();
    control.Enabled = enabled;
    control.SetTarget(TargetPv);
    control.Capacity.InverterCount = 2;
    // 60 % of 5.0 gives a limit of 3.0; the zero capacity covers a zero limit and a ratio without
    // a divisor.
    control.Capacity.PvCapacities = {5.0, 0.0};
    TPattern sixty;
    sixty.Id = 1;
    sixty.SetRate(PatternTimeOf(10, 0), 60.0);
    std::vector<TPattern> patterns;
    // SetPatterns takes the whole list, so the existing patterns are fetched first and the new one
    // is added behind them.
    control.GetPatterns(patterns);
    patterns.push_back(sixty);
    control.SetPatterns(patterns);
    // The year does not matter to the match: the steps are dated 1970 and still fall under this 12
    // June entry.
    control.SetPatternIdOfDay(Ttime(2016, 6, 12, 0, 0, 0), 1);
    watt.CommitOutputControl();
}

// A stored step: both inverters produced `before` ahead of the control, with
// a plane irradiation of `irradiation` (channel 0 alone).
TDataEachTime Stored(int month, int hour, double before, double irradiation, int inverters = 2) {
    TDataEachTime step;
    step.chCount = kChannelCount;
    step.time = Ttime(1970, month, 12, hour, 0, 0);
    step.SetInverterCount(inverters);
    for (int i = 0; i < inverters; ++i) {
        step.SetValue(ChAcBeforeControl, before, i);
        step.SetValue(ChDirectIrr, irradiation, i);
        // A marker: finding 77.0 afterwards means that this inverter's AC energy was not
        // rewritten.
        step.SetValue(ChAcEnergy, 77.0, i);
    }
    // Index -1 addresses the whole system, whose performance ratio needs an irradiation too.
    step.SetValue(ChDirectIrr, irradiation, -1);
    return step;
}

TEST(WattOutputControlTest, DisabledControlStillRewritesTheCorrectedChannels) {
    Twatt watt;
    SetJuneFactor(watt);
    SetSixtyFromTen(watt, false);
    watt.results = {Stored(6, 11, 4.0, 0.8)};
    // With the control off, 4.0 is not limited but still corrected to 3.6. Over a capacity of 5.0
    // that is 0.72, and over an irradiation of 0.8 a ratio of 90 %.
    watt.ApplyOutputControl();
    const TDataEachTime& s = watt.results[0];
    EXPECT_DOUBLE_EQ(s.GetValue(ChOtherAcCorrection, 0), 4.0 * 0.9 - 4.0);
    EXPECT_DOUBLE_EQ(s.GetValue(ChAcEnergy, 0), 3.6);
    EXPECT_EQ(s.GetValue(ChControlCutback, 0), 0.0);
    EXPECT_DOUBLE_EQ(s.GetValue(ChSpecificAc, 0), 3.6 / 5.0);
    EXPECT_DOUBLE_EQ(s.GetValue(ChPerformanceRatio, 0), 3.6 / 5.0 / 0.8 * 100.0);
    // No PV capacity: no specific energy and no ratio.
    EXPECT_EQ(s.GetValue(ChSpecificAc, 1), 0.0);
    EXPECT_EQ(s.GetValue(ChPerformanceRatio, 1), 0.0);
    // The whole system: both inverters' energy on the sum of the capacities.
    EXPECT_DOUBLE_EQ(s.GetValue(ChSpecificAc, -1), 7.2 / 5.0);
    EXPECT_DOUBLE_EQ(s.GetValue(ChPerformanceRatio, -1), 7.2 / 5.0 / 0.8 * 100.0);
}

TEST(WattOutputControlTest, EnabledControlLimitsAndRecordsTheCutback) {
    Twatt watt;
    SetJuneFactor(watt);
    SetSixtyFromTen(watt, true);
    // In order: a step before the limit starts, one above it, one with almost no irradiation after
    // one below the limit, and one with negative energy.
    watt.results = {Stored(6, 9, 4.0, 0.8), Stored(6, 11, 4.0, 0.8), Stored(6, 12, 2.5, 0.6),
                    Stored(6, 23, 1.0, 0.0004), Stored(6, 13, -1.0, 0.5)};
    watt.ApplyOutputControl();
    const auto& r = watt.results;
    // Before 10:00 the output stays below the limit: no cut-back.
    EXPECT_DOUBLE_EQ(r[0].GetValue(ChAcEnergy, 0), 3.6);
    EXPECT_NEAR(r[0].GetValue(ChControlCutback, 0), 0.0, 1e-15);
    // 11:00: limited to 3.0, then corrected.
    EXPECT_DOUBLE_EQ(r[1].GetValue(ChOtherAcCorrection, 0), 3.0 * 0.9 - 3.0);
    // The limit comes before the factor: 4.0 is cut to 3.0 and then becomes 2.7. In the reverse
    // order 3.6 would end as 3.0.
    EXPECT_DOUBLE_EQ(r[1].GetValue(ChAcEnergy, 0), 2.7);
    // Measured after correction, 4.0 x 0.9 less 3.0 x 0.9, so the cut-back is 0.9 and not 1.0.
    EXPECT_DOUBLE_EQ(r[1].GetValue(ChControlCutback, 0), 3.6 - 2.7);
    // A zero capacity limits to zero.
    EXPECT_EQ(r[1].GetValue(ChAcEnergy, 1), 0.0);
    // Below the limit: a x c - a x c.
    EXPECT_DOUBLE_EQ(r[2].GetValue(ChAcEnergy, 0), 2.5 * 0.9);
    EXPECT_NEAR(r[2].GetValue(ChControlCutback, 0), 0.0, 1e-15);
    // A night step has no performance ratio.
    EXPECT_EQ(r[3].GetValue(ChPerformanceRatio, 0), 0.0);
    EXPECT_EQ(r[3].GetValue(ChPerformanceRatio, -1), 0.0);
    // A negative result leaves the AC energy as it was.
    EXPECT_EQ(r[4].GetValue(ChAcEnergy, 0), 77.0);
}

TEST(WattOutputControlTest, OnlyExistingResultSlotsAreRewritten) {
    Twatt watt;
    SetSixtyFromTen(watt, false);
    // The table lists three inverters and the step holds two; the extra entry must not make the
    // step grow.
    watt.GetOutputPowerControl().Capacity.InverterCount = 3;
    watt.GetOutputPowerControl().Capacity.PvCapacities = {5.0, 5.0, 5.0};
    watt.results = {Stored(6, 11, 4.0, 0.8, 2)};
    watt.ApplyOutputControl();
    EXPECT_EQ(watt.results[0].InverterCount(), 2);
    EXPECT_DOUBLE_EQ(watt.results[0].GetValue(ChAcEnergy, 1), 4.0);

    // Fewer inverters in the table than in the results: the rest stays.
    watt.GetOutputPowerControl().Capacity.InverterCount = 1;
    // The lowered count takes effect without another commit: inverter 0 is recalculated and
    // inverter 1 keeps its marker.
    watt.results = {Stored(6, 11, 4.0, 0.8, 2)};
    watt.ApplyOutputControl();
    EXPECT_DOUBLE_EQ(watt.results[0].GetValue(ChAcEnergy, 0), 4.0);
    EXPECT_EQ(watt.results[0].GetValue(ChAcEnergy, 1), 77.0);
}

TEST(WattOutputControlTest, CapacityTextsFollowTheAppliedState) {
    Twatt watt;
    TOutputPowerControl& control = watt.GetOutputPowerControl();
    control.SetTarget(TargetUser);
    control.Capacity.InverterCount = 1;
    control.SetUserCapacities({12.5});
    control.Enabled = true;
    EXPECT_EQ(watt.FormatControlledCapacity(0), "---"); // edited, not applied
    EXPECT_EQ(watt.GetControlledCapacity(0), 0.0);
    EXPECT_EQ(watt.GetOutputControlStateText(), "出力制御設定なし");
    EXPECT_EQ(watt.GetOutputControlOnOffText(), "OFF");
    watt.CommitOutputControl();
    EXPECT_TRUE(watt.IsOutputControlApplied());
    EXPECT_TRUE(watt.IsOutputControlInEffect());
    EXPECT_EQ(watt.FormatControlledCapacity(0), "12.50");
    EXPECT_EQ(watt.FormatControlledCapacity(-1), "12.50");
    EXPECT_EQ(watt.GetOutputControlStateText(), "出力制御設定あり");
    EXPECT_EQ(watt.GetOutputControlOnOffText(), "ON");
}

TEST(WattOutputControlTest, TargetChecksBeforeARun) {
    Twatt watt;
    // Has to exist before the checks run, since it collects the messages they show.
    TRecordingSink sink;
    EXPECT_TRUE(watt.CheckOutputControlTargets()); // off
    watt.GetOutputPowerControl().Enabled = true;
    watt.useInverterModels = false; // fixed efficiency: no inverter ratings
    watt.inverters.assign(2, Tinv(0.945, -1.0));
    watt.inverters[0].NominalAcPower = 4.0;
    watt.inverters[1].NominalAcPower = 4.0;
    // The callback gives the PV capacity by inverter index, 4.0 and 5.0, hence the total of 9.0.
    // The ratings set above do not count while useInverterModels is false, so the inverter target
    // is refused.
    watt.UpdateControlCapacities([](int i) { return 4.0 + i; });
    EXPECT_EQ(watt.GetPvCapacity(-1), 9.0);
    watt.GetOutputPowerControl().SetTarget(TargetInverter);
    EXPECT_FALSE(watt.CheckOutputControlTargets());
    watt.useInverterModels = true;
    // Repeated after the switch to inverter models so that the ratings enter the capacities; the
    // same target now passes.
    watt.UpdateControlCapacities([](int i) { return 4.0 + i; });
    EXPECT_TRUE(watt.CheckOutputControlTargets());
    EXPECT_TRUE(watt.IsControlCapacityPlausible());
    watt.GetOutputPowerControl().SetTarget(TargetUser);
    watt.GetOutputPowerControl().SetUserCapacities({3.0});
    EXPECT_FALSE(watt.CheckOutputControlTargets());
    const auto shown = sink.Shown();
    // Four checks ran; the two refusals each showed a message and the two accepted ones showed
    // none.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].type, Message::mtError);
    EXPECT_EQ(shown[0].text.rfind("パワーコンディショナー容量を制御対象とした", 0), 0u);
    EXPECT_EQ(shown[1].text.rfind("ユーザー設定を制御対象とした", 0), 0u);
}

TEST(WattOutputControlTest, GraphDayRateAndSettingsCopy) {
    Twatt watt;
    SetSixtyFromTen(watt, true);
    TPattern low;
    low.Id = 2;
    low.SetRate(PatternTimeOf(0, 0), 30.0);
    std::vector<TPattern> patterns;
    // A copy, so changes to it leave watt alone until SetOutputPowerControl hands it back, and the
    // applied settings stay as they were until the commit.
    TOutputPowerControl edited = watt.GetOutputPowerControl();
    edited.GetPatterns(patterns);
    patterns.push_back(low);
    edited.SetPatterns(patterns);
    edited.SetPatternIdOfDay(Ttime(2016, 6, 13, 0, 0, 0), 2);
    watt.SetOutputPowerControl(edited);
    EXPECT_TRUE(watt.GetOutputPowerControl() == edited);

    watt.pageSelection.month = 6;
    watt.pageSelection.day = 13;
    // The applied settings still hold just the 12 June entry, so 13 June is unrestricted.
    EXPECT_EQ(watt.GetMaxControlRateOfGraphDay(), 100.0); // not applied yet
    watt.CommitOutputControl();
    EXPECT_EQ(watt.GetMaxControlRateOfGraphDay(), 30.0);
    watt.pageSelection.day = 31; // no 31 June
    EXPECT_EQ(watt.GetMaxControlRateOfGraphDay(), 0.0);
    // 30 % of inverter 0's capacity of 5.0; the pattern starts at 0:00, so 8:00 is covered.
    EXPECT_DOUBLE_EQ(watt.ControlOutputPower(4.0, Ttime(1970, 6, 13, 8, 0, 0), 0), 1.5);
    EXPECT_TRUE(watt.HasNoResults());
}

TEST(WattOutputControlTest, DamagedControlRecordKeepsTheDocument) {
    Twatt watt;
    SetSixtyFromTen(watt, true);
    const std::string before = BytesWritten([&](HBINFILE f) { watt.WriteDocument(f); });
    // The readable interval of 15 comes first, so unchanged bytes afterwards show that the failure
    // in section 24 undoes it too, on an object that already held settings.
    TYieldScratch file(Section(3, Le32(15)) +
                       Section(24, Section(3, Section(2, Le32(900))) + EndSection()) +
                       EndSection());
    EXPECT_FALSE(watt.ReadDocument(file, 0.0, false));
    EXPECT_EQ(BytesWritten([&](HBINFILE f) { watt.WriteDocument(f); }), before);
}

} // namespace

}  // namespace yield_wattoutputcontrol_test_file
