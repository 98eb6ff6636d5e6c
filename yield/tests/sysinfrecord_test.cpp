/*
 * Checks what Twatt::RecordSystemInformation copies into its TSysInf record at the time of a run:
 * the weather source's name, system sizes, inverter efficiencies, wiring, arrays and engine
 * switches. TFakeSource stands in for the document and the I-V calculator, and the switches are
 * set on Twatt itself. The order of calls inside the recording matters, because PrepareSystem may
 * replace the wiring tree halfway through. Some fields keep what an earlier record left in them,
 * so several tests fill resultConditions first and look at what remains.
 */
#include "yield/resultconditionsource.h"
#include "yield/watt.h"

#include "model/panel.h"
#include "model/setubi.h"

#include <gtest/gtest.h>

namespace yield_sysinfrecord_test_file {

namespace {

// A document and I-V calculator as plain data; the tree is a list of strings
// per inverter, each string the array index of each wired position.
struct TFakeSource : TResultConditionSource {
    // The claimed string count is held apart from the strings themselves, so a test can let the
    // two disagree in either direction.
    struct TInv {
        int32_t series = 0;
        int32_t strings = 0;
        std::vector<std::vector<int32_t>> positions;
    };
    Tsetubi setubi;
    int32_t inverterCount = 1;
    std::vector<TInv> tree{TInv{}};
    std::vector<TInv> refreshedTree; // what PrepareSystem puts in place, when set
    int prepared = 0;

    const Tsetubi& GetSetubi() const override { return setubi; }
    // Unrelated to the per-inverter figures of 1.0 + inverter, so a mix-up of the two calls shows
    // in the recorded numbers.
    double GetSystemCapacity() const override { return 4.5; }
    double GetSystemCapacityOf(int inverter) const override { return 1.0 + inverter; }
    int32_t GetPlacedModuleCount() const override { return 21; }
    int32_t GetPanelCount() const override { return 3; }
    int32_t InverterCount() const override { return inverterCount; }
    int32_t SeriesCount() const override { return 7; }
    int32_t StringCount() const override { return 2; }
    bool UsesTemperature() const override { return false; }
    bool FitFlag() const override { return true; }
    // Counts its calls and swaps the tree, so a test can tell which fields were read before the
    // refresh and which after it. An empty refreshedTree leaves the tree alone.
    void PrepareSystem() override {
        ++prepared;
        if (!refreshedTree.empty()) {
            tree = refreshedTree;
        }
    }
    int32_t TreeInverterCount() const override { return static_cast<int32_t>(tree.size()); }
    // at() throws for an inverter the tree does not hold, so reading too far fails the test
    // instead of returning stray data. The same goes for the string and position lookups below.
    int32_t TreeSeriesCount(int i) const override { return tree.at(i).series; }
    int32_t TreeStringCount(int i) const override { return tree.at(i).strings; }
    // The strings really held, as opposed to the count TreeStringCount claims. A walk over the
    // strings has to stop at the smaller of the two.
    int32_t TreeStringSize(int i) const override {
        return static_cast<int32_t>(tree.at(i).positions.size());
    }
    int32_t TreeModuleCount(int i, int s) const override {
        return static_cast<int32_t>(tree.at(i).positions.at(s).size());
    }
    // Equal to the module count here, so the tests do not cover a string that has more positions
    // than modules.
    int32_t TreePositionSize(int i, int s) const override { return TreeModuleCount(i, s); }
    int32_t TreeArrayIndex(int i, int s, int m) const override {
        return tree.at(i).positions.at(s).at(m);
    }
};

TEST(SysInfRecord, MetpvYearTextFollowsTheSourceName) {
    Twatt watt;
    TFakeSource source;
    source.setubi.meteoDB = 4; // METPV-3
    struct Case {
        int32_t yearKind;
        std::string expected;
    } cases[] = {{1, "METPV-3(多照年データ)"},
                 {0, "METPV-3(平均年データ)"},
                 {2, "METPV-3(寡照年データ)"},
                 {-1, "METPV-3"}};
    for (const Case& c : cases) {
        // The year text is appended to the source name according to this number, while the number
        // itself is recorded too; -1 appends nothing.
        source.setubi.SetMetpvYearKind(c.yearKind);
        watt.RecordSystemInformation(source, {}, true);
        EXPECT_EQ(watt.GetSysInf().meteoName, c.expected);
        EXPECT_EQ(watt.GetSysInf().facilities.metpvYearKind, c.yearKind);
        EXPECT_TRUE(watt.ResultUsesMetpvDB());
        EXPECT_TRUE(watt.ResultUsesHourlyDB());
        EXPECT_TRUE(watt.GetSysInf().param.hourlyData);
    }
    // Another database keeps the year kind and adds no year text.
    source.setubi.meteoDB = 0;
    // The last pass of the loop left the year kind at -1, which is the value found in the record
    // below. The false argument asks for no hourly data flag.
    watt.RecordSystemInformation(source, {}, false);
    EXPECT_EQ(watt.GetSysInf().facilities.metpvYearKind, -1);
    EXPECT_EQ(watt.GetResultMeteoDBKind(), 0);
    EXPECT_FALSE(watt.ResultUsesHourlyDB());
    EXPECT_TRUE(watt.resultsFromMonthlyMeanData);
    EXPECT_TRUE(watt.GetSysInf().param.hourlyData); // not asked: left as it was
}

TEST(SysInfRecord, NedoDataReplacesTheSourceNameUntilTheNextRun) {
    Twatt watt;
    TFakeSource source;
    source.setubi.meteoDB = 2; // METPV-1
    source.setubi.SetMetpvYearKind(0);
    watt.useNedoData = true;
    // The NEDO text takes the place of the name METPV-1 only; the year text is still appended.
    watt.RecordSystemInformation(source, {}, true);
    EXPECT_EQ(watt.GetSysInf().meteoName, "NEDOデータ使用(平均年データ)");
    EXPECT_TRUE(watt.UsesNedoData());
    watt.useNedoData = false;
    // The live switch has no effect on the record until this call, which builds the name afresh
    // from the source.
    watt.RecordSystemInformation(source, {}, true);
    EXPECT_EQ(watt.GetSysInf().meteoName, "METPV-1(平均年データ)");
    EXPECT_FALSE(watt.UsesNedoData());
}

TEST(SysInfRecord, OneInverterLeavesThePerInverterLists) {
    Twatt watt;
    // Values that the source could not supply, so finding them afterwards shows that the lists
    // were left alone.
    watt.resultConditions.spec.inverterSeriesCounts = {9, 9};
    watt.resultConditions.spec.inverterParallelCounts = {3, 3};
    watt.resultConditions.inverterArrayModules = {{{0, 4}}, {{1, 5}}};
    TFakeSource source;
    source.tree = {{7, 1, {{0, 0, 0}}}};
    watt.RecordSystemInformation(source, {}, true);
    const TSysInf& info = watt.GetSysInf();
    EXPECT_EQ(info.spec.inverterCount, 1);
    EXPECT_EQ(info.spec.inverterSeriesCounts, (std::vector<int32_t>{9, 9}));
    EXPECT_EQ(info.spec.inverterParallelCounts, (std::vector<int32_t>{3, 3}));
    EXPECT_EQ(info.inverterArrayModules.size(), 2u);
    EXPECT_EQ(info.spec.capacity, 4.5);
    // Unlike the series and parallel lists, the capacities are written for a single inverter too,
    // replacing what was there.
    EXPECT_EQ(info.spec.inverterCapacities, (std::vector<double>{1.0}));
    EXPECT_EQ(info.spec.seriesCount, 7);
    EXPECT_EQ(info.spec.parallelCount, 2);
    EXPECT_EQ(info.spec.moduleCount, 21);
    EXPECT_EQ(info.spec.arrayCount, 3);
    // Comes from UsesTemperature, and annealEffect below from FitFlag; the fake answers them
    // differently, so a swap would show.
    EXPECT_FALSE(info.param.tempCharacteristic);
    EXPECT_TRUE(info.annealEffect);
    // Refreshing the system may be costly or change state, so one record asks for it once.
    EXPECT_EQ(source.prepared, 1);
}

TEST(SysInfRecord, UniformEfficiencyOnlyWithEqualInverterModels) {
    TFakeSource source;
    source.inverterCount = 2;
    source.tree = {{}, {}};
    // With models each inverter brings its own efficiency and 0.945 differs from 0.95, so there is
    // no uniform value. Without them the fixed 0.93 holds for both, whatever the inverter records
    // say.
    for (const bool models : {true, false}) {
        Twatt watt;
        watt.inverters.assign(2, watt.inverters.front());
        watt.inverters[0].Efficiency = 0.945;
        watt.inverters[1].Efficiency = 0.95;
        watt.useInverterModels = models;
        watt.fixedInverterEfficiency = 0.93;
        watt.RecordSystemInformation(source, {}, true);
        const TSysInf& info = watt.GetSysInf();
        EXPECT_EQ(info.uniformInverterEfficiency, !models);
        EXPECT_EQ(info.inverterEfficiencyFromModels, models);
        // The single figure is that of the first inverter when models are in use.
        EXPECT_EQ(info.param.inverterEfficiency, models ? 0.945 : 0.93);
        const std::vector<double> expected =
            models ? std::vector<double>{0.945, 0.95} : std::vector<double>{0.93, 0.93};
        EXPECT_EQ(info.param.inverterEfficiencies, expected);
    }
}

TEST(SysInfRecord, ModulesOfEachArrayPerInverter) {
    Twatt watt;
    TFakeSource source;
    source.inverterCount = 2;
    source.tree = {{}, {}};
    // The refreshed tree counts: inverter 0 serves two modules of array 0 and
    // three of array 2; positions beyond a string's count or strings beyond
    // the inverter's count are not wired.
    source.refreshedTree = {{5, 2, {{0, 2, 2}, {0, 2}, {1, 1, 1}}}, {4, 1, {{1, 1, 1, 1}}}};
    watt.RecordSystemInformation(source, {}, true);
    const TSysInf& info = watt.GetSysInf();
    ASSERT_EQ(info.inverterArrayModules.size(), 2u);
    // The two counted strings {0, 2, 2} and {0, 2} give 1 + 1 for array 0 and 2 + 1 for array 2.
    // The third string lies beyond the count of 2, so array 1 has no entry at all, not an entry of
    // 0.
    EXPECT_EQ(info.inverterArrayModules[0], (std::map<int32_t, int32_t>{{0, 2}, {2, 3}}));
    EXPECT_EQ(info.inverterArrayModules[1], (std::map<int32_t, int32_t>{{1, 4}}));
    // The per-inverter sizes come from the tree before its refresh.
    EXPECT_EQ(info.spec.inverterSeriesCounts, (std::vector<int32_t>{0, 0}));
}

TEST(SysInfRecord, ShortTreeAndInverterListAreReadOnlyAsFarAsTheyGo) {
    Twatt watt;
    watt.useInverterModels = true; // one inverter record for three inverters
    TFakeSource source;
    source.inverterCount = 3;
    source.tree = {{6, 2, {{0}}}}; // a string count beyond the strings held
    watt.RecordSystemInformation(source, {}, true);
    const TSysInf& info = watt.GetSysInf();
    // The lists end where the tree ends: one entry for three inverters, with no padding for the
    // other two.
    EXPECT_EQ(info.spec.inverterSeriesCounts, (std::vector<int32_t>{6}));
    EXPECT_EQ(info.spec.inverterParallelCounts, (std::vector<int32_t>{2}));
    ASSERT_EQ(info.inverterArrayModules.size(), 1u);
    // Two strings are claimed but one is held, so one module is counted; following the claim would
    // run past the list.
    EXPECT_EQ(info.inverterArrayModules[0], (std::map<int32_t, int32_t>{{0, 1}}));
    EXPECT_EQ(info.param.inverterEfficiencies.size(), 1u);
    // A single efficiency has nothing to differ from, so it counts as uniform.
    EXPECT_TRUE(info.uniformInverterEfficiency);
    // Capacities are asked of the source by inverter number, not taken from the tree, so all three
    // are there.
    EXPECT_EQ(info.spec.inverterCapacities.size(), 3u);
}

TEST(SysInfRecord, ArraysEngineSwitchesAndModuleAreas) {
    Twatt watt;
    watt.calcMode = 1;
    watt.averageDayPattern = 1;
    watt.useHaspFile = true;
    watt.useMeasuredFile = true;
    watt.shadowLinked = 0;
    watt.totalModuleArea = 12.5;
    watt.inverterModuleAreas = {12.5};
    watt.SetPvTempSelection(PvTemprature::Jis, 0, 0, false, false);
    Tpanel panel;
    panel.Name = "South";
    panel.Module.Maker = "Maker A";
    panel.Module.Model = "M-1";
    TFakeSource source;
    // The same panel given twice makes two entries: arrays are recorded by position in the list,
    // without merging equal ones.
    watt.RecordSystemInformation(source, {&panel, &panel}, true);
    const TSysInf& info = watt.GetSysInf();
    ASSERT_EQ(info.panelInfos.size(), 2u);
    EXPECT_EQ(info.panelInfos[1].name, "South");
    EXPECT_EQ(info.panelInfos[1].makerModel,
              (std::pair<std::string, std::string>{"Maker A", "M-1"}));
    EXPECT_EQ(info.panelInfos[1].moduleCount, panel.GetModuleCount());
    // There are no results yet, so the period and the day kind come from the settings made above.
    EXPECT_EQ(watt.GetResultCalcMode(), 1);
    EXPECT_EQ(watt.GetResultDayKind(), 1);
    EXPECT_TRUE(watt.UsesHaspFile());
    EXPECT_TRUE(watt.UsesMeasuredMeteo());
    EXPECT_EQ(info.param.shadowLinked, 0);
    EXPECT_TRUE(info.param.windDataUse);
    EXPECT_EQ(info.moduleArea, 12.5);
    EXPECT_EQ(info.inverterModuleAreas, (std::vector<double>{12.5}));
}

// A record over results (a report's, of the design as it stands) keeps the
// period and the kind of day the records were run for; without results (a
// run's first record) it takes the settings'. The design is recorded alike.
TEST(SysInfRecord, ThePeriodOfResultsStaysTheirRunsInALaterRecord) {
    struct TCase {
        bool results;
        int32_t mode;
        int32_t dayKind;
    };
    // With results the stored 0 and 0 must survive; without them the settings' 3 and 1 are
    // expected.
    for (const TCase c : {TCase{true, 0, 0}, TCase{false, 3, 1}}) {
        SCOPED_TRACE(c.results);
        Twatt watt;
        // Differs from the settings below in both fields, so each expected value can have come
        // from one place only.
        watt.resultConditions.param.calcMode = 0;
        watt.resultConditions.param.averageDayPattern = 0;
        if (c.results) {
            // Default records will do, since nothing in them is read by the checks that follow.
            watt.results.resize(144);
        }
        // The settings since: the selected months, the mean days.
        watt.calcMode = 3;
        watt.averageDayPattern = 1;
        Tpanel panel;
        panel.Name = "South";
        TFakeSource source;
        watt.RecordSystemInformation(source, {&panel}, true);
        EXPECT_EQ(watt.GetResultCalcMode(), c.mode);
        EXPECT_EQ(watt.GetResultDayKind(), c.dayKind);
        // The arrays are recorded anew in both cases, so after a later record the design may be
        // newer than the period beside it.
        ASSERT_EQ(watt.GetSysInf().panelInfos.size(), 1u);
        EXPECT_EQ(watt.GetSysInf().panelInfos[0].name, "South");
    }
}

} // namespace

}  // namespace yield_sysinfrecord_test_file
