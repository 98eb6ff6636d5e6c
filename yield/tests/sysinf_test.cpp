#include "yield/sysinf.h"

#include "bytesfile.h"
#include "core/sections.h"
#include "core/tests/recordbytes.h"

#include <gtest/gtest.h>

namespace yield_sysinf_test_file {

namespace {

using namespace RecordBytes;

std::string Written(const TSysInf& info) {
    return BytesWritten([&](HBINFILE f) { info.Write(f); });
}

TEST(SysInfTest, FreshRecordReadsBackTheSame) {
    const TSysInf fresh;
    TSysInf read;
    read.facilities.meteoDB = 4;
    read.param.calcMode = 0;
    read.param.inverterEfficiency = 0.5;
    read.param.tempCharacteristic = false;
    read.nedoData = true;
    TYieldScratch file(Written(fresh));
    ASSERT_TRUE(read.Read(file));
    EXPECT_EQ(read.facilities.meteoDB, -1);
    EXPECT_EQ(read.facilities.metpvYearKind, -1);
    EXPECT_EQ(read.param.inverterEfficiency, 0.945);
    EXPECT_TRUE(read.param.tempCharacteristic);
    EXPECT_EQ(read.param.calcMode, 2);
    EXPECT_TRUE(read.param.calcModeStored);
    EXPECT_TRUE(read.nedoData); // never stored
    EXPECT_EQ(Written(read), Written(fresh));
}

TEST(SysInfTest, ParamBlockWithoutCalcModeLeavesItUnstored) {
    TSysInf::TParam param;
    param.calcMode = 3;
    param.calcModeStored = true;
    TYieldScratch file(Section(4, Le32(1)) + EndSection());
    ASSERT_TRUE(param.Read(file));
    EXPECT_EQ(param.shadowLinked, 1);
    EXPECT_EQ(param.calcMode, 3);
    EXPECT_FALSE(param.calcModeStored);
}

TEST(SysInfTest, RecordedMonthsGoWithTheParamBlockOnly) {
    TSysInf::TParam param;
    const std::string plain = BytesWritten([&](HBINFILE f) { param.Write(f); });
    param.months.fill(false);
    param.months[0] = param.months[2] = true;
    // Not recorded: the block is written as it always was.
    EXPECT_EQ(BytesWritten([&](HBINFILE f) { param.Write(f); }), plain);
    param.monthsRecorded = true;
    const std::string recorded = BytesWritten([&](HBINFILE f) { param.Write(f); });
    std::string flags;
    for (int m = 0; m < 12; ++m) {
        flags += Le32(m == 0 || m == 2 ? 1 : 0);
    }
    EXPECT_NE(recorded.find(Le32(20) + Le32(48) + flags), std::string::npos);
    TSysInf::TParam back;
    {
        TYieldScratch file(recorded);
        ASSERT_TRUE(back.Read(file));
    }
    EXPECT_TRUE(back.monthsRecorded);
    EXPECT_EQ(back.months, param.months);
    // A block without them leaves them unrecorded; a short one is damaged.
    {
        TYieldScratch file(plain);
        ASSERT_TRUE(back.Read(file));
    }
    EXPECT_FALSE(back.monthsRecorded);
    TSysInf::TParam damaged;
    TYieldScratch file(Section(20, Le32(1)) + EndSection());
    EXPECT_FALSE(damaged.Read(file));
    EXPECT_FALSE(damaged.monthsRecorded);
}

TEST(SysInfTest, TextIsCountedWithItsTerminator) {
    TSysInf::TPanelInfo panel;
    panel.name = "abc";
    const std::string bytes = BytesWritten([&](HBINFILE f) { panel.Write(f); });
    EXPECT_EQ(bytes.substr(0, 8 + 8), Le32(2) + Le32(8) + std::string("\x04\0\0\0abc\0", 8));
    // A missing text is a count of 1 and one zero byte.
    EXPECT_EQ(bytes.substr(16, 8 + 10), Le32(3) + Le32(10) + std::string("\x01\0\0\0\0\x01\0\0\0\0", 10));
}

TEST(SysInfTest, ArraysAndInverterMapsRoundTrip) {
    TSysInf info;
    info.meteoName = "METPV-11(average)";
    for (int i = 0; i < 3; ++i) {
        TSysInf::TPanelInfo panel;
        panel.name = "Array" + std::to_string(i);
        panel.makerModel = {"Maker", "Model" + std::to_string(i)};
        panel.tilt = 10.0 * i;
        panel.azimuth = -5.0 * i;
        panel.shape = i;
        panel.moduleCount = 4 + i;
        info.panelInfos.push_back(panel);
    }
    // 4 + 5 + 6 modules wired to two inverters.
    info.inverterArrayModules = {{{0, 4}, {1, 2}}, {{1, 3}, {2, 6}}};
    info.inverterModuleAreas = {1.5, 2.5};
    info.spec.inverterSeriesCounts = {3, 4};
    info.spec.inverterParallelCounts = {2, 2};
    info.param.inverterEfficiencies = {0.95, 0.96};
    info.facilities.placeName = "Tokyo";
    const std::string bytes = Written(info);

    TSysInf read;
    TYieldScratch file(bytes);
    ASSERT_TRUE(read.Read(file));
    ASSERT_EQ(read.panelInfos.size(), 3u);
    EXPECT_EQ(read.panelInfos[2].makerModel.second, "Model2");
    EXPECT_EQ(read.panelInfos[1].tilt, 10.0);
    EXPECT_EQ(read.inverterArrayModules, info.inverterArrayModules);
    int modules = 0;
    for (const auto& map : read.inverterArrayModules) {
        for (const auto& [array, count] : map) {
            modules += count;
        }
    }
    EXPECT_EQ(modules, 15);
    EXPECT_EQ(read.meteoName, info.meteoName);
    EXPECT_EQ(read.facilities.placeName, "Tokyo");
    EXPECT_EQ(read.spec.inverterSeriesCounts, info.spec.inverterSeriesCounts);
    EXPECT_EQ(Written(read), bytes);

    // An empty map is an entry count of 0.
    TSysInf empty;
    empty.inverterArrayModules = {{}};
    const std::string e = Written(empty);
    EXPECT_NE(e.find(Le32(18) + Le32(8) + Le32(1) + Le32(0)), std::string::npos);
}

// The strings a wiring held name the report's parallel and series counts:
// while all are of one length those counts, else each length's strings.
TEST(SysInfTest, TheHeldStringsNameTheParallelAndSeriesCounts) {
    const struct {
        std::vector<std::vector<int32_t>> lengths;
        int inverter;
        int32_t parallel;
        int32_t series;
        const char* unequal;
    } cases[] = {
        // None recorded: the configured counts, the system's strings summed
        // over its two inverters.
        {{}, -1, 4, 10, ""},
        {{}, 1, 2, 5, ""},
        // A wizard house of 31 modules in strings of at most 10.
        {{{10, 10, 10, 1}}, -1, 4, 10, "3x10+1x1"},
        {{{10, 10, 10, 1}}, 0, 4, 10, "3x10+1x1"},
        // 20 modules wired of a 4 x 10 configuration.
        {{{10, 10}}, -1, 2, 10, ""},
        // Two inverters: each of one length, the system of two.
        {{{8, 8}, {7, 7, 7}}, -1, 4, 10, "2x8+3x7"},
        {{{8, 8}, {7, 7, 7}}, 0, 2, 8, ""},
        {{{8, 8}, {7, 7, 7}}, 1, 3, 7, ""},
        {{{6, 6}, {6}}, -1, 3, 6, ""},
        // An inverter the record holds nothing of.
        {{{6, 6}}, 3, 0, 0, ""},
    };
    for (const auto& c : cases) {
        TSysInf::TSpec spec;
        spec.inverterCount = 2;
        spec.parallelCount = 4;
        spec.seriesCount = 10;
        spec.inverterParallelCounts = {2, 2};
        spec.inverterSeriesCounts = {5, 5};
        spec.stringLengths = c.lengths;
        const std::string name = ::testing::PrintToString(c.lengths) + " of " +
                                 std::to_string(c.inverter);
        EXPECT_EQ(spec.UnequalStringsText(c.inverter), c.unequal) << name;
        if (*c.unequal == '\0') {
            EXPECT_EQ(spec.HeldParallelCount(c.inverter), c.parallel) << name;
            EXPECT_EQ(spec.HeldSeriesCount(c.inverter), c.series) << name;
        }
    }
}

// The held strings go with the record; counts that do not agree with the
// lengths stored leave none, the rest of the record read.
TEST(SysInfTest, TheHeldStringsRoundTripAndDisagreeingCountsGiveNone) {
    TSysInf info;
    info.spec.inverterCount = 2;
    info.spec.stringLengths = {{10, 10, 10, 1}, {}, {4}};
    const std::string bytes = Written(info);
    TSysInf read;
    {
        TYieldScratch file(bytes);
        ASSERT_TRUE(read.Read(file));
    }
    EXPECT_EQ(read.spec.stringLengths, info.spec.stringLengths);
    EXPECT_EQ(Written(read), bytes);

    // Section 9 holds the strings per inverter, {4, 1}; counts in their place
    // that do not cover the five lengths exactly, or a negative one.
    TSysInf::TSpec spec;
    spec.capacity = 3.1;
    spec.stringLengths = {{10, 10, 10, 1}, {4}};
    const std::string specBytes = BytesWritten([&](HBINFILE f) { spec.Write(f); });
    const std::string stored = Le32(2) + Le32(4) + Le32(1);
    const std::size_t at = specBytes.find(stored);
    ASSERT_NE(at, std::string::npos);
    for (const auto& [first, second] : {std::pair{4, 2}, std::pair{3, 1}, std::pair{-1, 6}}) {
        std::string planted = specBytes;
        planted.replace(at, stored.size(), Le32(2) + Le32(first) + Le32(second));
        TSysInf::TSpec readSpec;
        TYieldScratch file(planted);
        EXPECT_TRUE(readSpec.Read(file));
        EXPECT_EQ(readSpec.capacity, 3.1);
        EXPECT_TRUE(readSpec.stringLengths.empty()) << first << ", " << second;
    }
}

TEST(SysInfTest, RepeatedArrayIndexKeepsItsFirstCount) {
    TSysInf read;
    TYieldScratch file(Section(18, Le32(1) + Le32(2) + Le32(0) + Le32(5) + Le32(0) + Le32(9)) +
                       EndSection());
    ASSERT_TRUE(read.Read(file));
    ASSERT_EQ(read.inverterArrayModules.size(), 1u);
    EXPECT_EQ(read.inverterArrayModules[0].at(0), 5);
}

TEST(SysInfTest, DamagedBlocksChangeNothing) {
    TSysInf full;
    full.meteoName = "kept";
    full.panelInfos.resize(2);
    const std::string sound = Written(full);
    const std::vector<std::string> damaged = {
        Section(2, Le32(5)) + EndSection(),                         // text beyond its section
        Section(6, Le32(1000000)) + EndSection(),                   // panels over-counted
        Section(8, Le32(3) + F64(1.0)) + EndSection(),              // list over-counted
        Section(18, Le32(1) + Le32(7) + Le32(0)) + EndSection(),    // map over-counted
        Section(4, Section(8, Le32(-1)) + EndSection()) + EndSection(), // nested damage
        sound.substr(0, sound.size() / 2),                          // cut inside a section
        Le32(2) + Le32(-20),                                        // negative length
    };
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        TSysInf read;
        read.meteoName = "before";
        TYieldScratch file(damaged[i]);
        EXPECT_FALSE(read.Read(file)) << i;
        EXPECT_TRUE(BinFailed(file)) << i;
        EXPECT_EQ(Written(read), Written([] {
                      TSysInf s;
                      s.meteoName = "before";
                      return s;
                  }())) << i;
    }
}

TEST(SysInfTest, HourlyDataFollowsTheKind) {
    TSysInf info;
    EXPECT_FALSE(info.HasHourlyData());
    for (int kind : {2, 3, 4, 6, 9, 10, 11, 13}) {
        info.facilities.meteoDB = kind;
        EXPECT_TRUE(info.HasHourlyData()) << kind;
    }
    for (int kind : {0, 1, 5, 7, 8, 12, 14}) {
        info.facilities.meteoDB = kind;
        EXPECT_FALSE(info.HasHourlyData()) << kind;
    }
}

} // namespace

}  // namespace yield_sysinf_test_file
