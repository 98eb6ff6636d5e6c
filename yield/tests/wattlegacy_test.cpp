#include "yield/watt.h"

#include "bytesfile.h"
#include "core/tests/recordbytes.h"

#include <gtest/gtest.h>

namespace yield_wattlegacy_test_file {

namespace {

using namespace RecordBytes;

std::string Section16(int16_t tag, const std::string& payload) {
    return Le16(tag) + Le16(static_cast<int16_t>(payload.size())) + payload;
}

std::string Header16(int16_t version) {
    return Le16(0) + Le16(2) + Le16(version);
}

std::string Shorts(std::initializer_list<int16_t> values) {
    std::string s;
    for (int16_t v : values) {
        s += Le16(v);
    }
    return s;
}

// 768: six int16, twelve floats, then the interval as the second int16.
std::string IntervalSection(int16_t minutes) {
    std::string payload = Shorts({0, 0, 0, 0, 0, 0});
    for (int i = 0; i < 12; ++i) {
        payload += F32(1.0f);
    }
    payload += Shorts({99, minutes}) + F32(0.0f) + Shorts({0, 0});
    return Section16(768, payload);
}

// An old inverter record: four ranges, a table of n points, flag, six ratings, texts.
std::string OldInverter(float rating, const std::string& maker) {
    std::string s = F32(100) + F32(400) + F32(150) + F32(350) + Le16(2) + F32(1) + F32(3) +
                    F32(0.90f) + F32(0.94f) + F32(0.96f) + Le32(1);
    s += F32(4.5f) + F32(5.0f) + F32(300) + F32(rating) + F32(180) + F32(220);
    return s + Fixed(maker, 200) + Fixed("Model", 200);
}


TEST(WattLegacyTest, VersionThreeSelectsAllMonthsWithoutHasp) {
    const std::string file = Header16(3) + IntervalSection(20) +
                             Section16(772, Shorts({1}) + Fixed("C:\\old.csv", 200)) +
                             Section16(781, Shorts({1999, 7, 20})) + Section16(783, Shorts({1})) +
                             Section16(786, Shorts({1})) + Section16(769, Shorts({3}));
    Twatt read;
    read.monthSelected.fill(false);
    read.useHaspFile = true;
    TYieldScratch scratch(file);
    BinSeek(scratch, 6, BIN_BEGIN); // the walk starts at offset 0 whatever the position
    ASSERT_TRUE(read.ReadLegacyDocument(scratch, 3, 0.0, false));
    EXPECT_EQ(read.intervalMinutes, 20);
    EXPECT_TRUE(read.useMeasuredFile);
    EXPECT_EQ(read.userFileText, "C:\\old.csv");
    EXPECT_TRUE(read.useHaspFile); // no byte in version 3: left as it was
    for (bool selected : read.monthSelected) {
        EXPECT_TRUE(selected);
    }
    EXPECT_EQ(read.calcYear, 1999);
    EXPECT_EQ(read.dialogMonth, 7); // no 790: the calculation date
    EXPECT_EQ(read.calcMode, 1);
    EXPECT_EQ(read.averageDayPattern, 1);
    EXPECT_EQ(read.shadowLinked, 1);
    EXPECT_EQ(read.displayMode, 2);
    EXPECT_EQ(read.GetResultCalcMode(), 1);
}

TEST(WattLegacyTest, NewObjectWithVersionThreeLeavesHaspOff) {
    Twatt read;
    TYieldScratch scratch(Header16(3) + Section16(772, Shorts({0}) + Fixed("", 200)));
    ASSERT_TRUE(read.ReadLegacyDocument(scratch, 3, 0.0, false));
    EXPECT_FALSE(read.useHaspFile);
}

// 772 and 781 at the version where they grow, each as the writer of that
// version laid it out: from version 4 on 772 ends with the HASP byte and 781
// with the twelve month flags. A version-3 file whose sections hold more (a
// later writer's fields) still reads neither.
TEST(WattLegacyTest, HaspByteAndMonthFlagsFromVersionFour) {
    const std::array<int16_t, 12> pattern = {1, 0, 0, 1, 0, 1, 1, 0, 0, 0, 1, 0};
    std::string flags;
    for (int16_t f : pattern) {
        flags += Le16(f);
    }
    const std::string text = Shorts({1}) + Fixed("C:\\old.csv", 200);
    const std::string date = Shorts({2002, 8, 9});
    struct TCase {
        const char* what;
        int16_t version;
        std::string file;
        bool hasp;
        bool flagsRead;
    };
    const TCase cases[] = {
        {"version 3", 3, Header16(3) + Section16(772, text) + Section16(781, date), true, false},
        {"version 3, longer sections", 3,
         Header16(3) + Section16(772, text + std::string(1, '\0')) + Section16(781, date + flags),
         true, false},
        {"version 4", 4,
         Header16(4) + Section16(772, text + std::string(1, '\0')) + Section16(781, date + flags),
         false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Twatt read;
        read.monthSelected.fill(false);
        read.useHaspFile = true;
        TYieldScratch scratch(c.file);
        ASSERT_TRUE(read.ReadLegacyDocument(scratch, c.version, 0.0, false));
        EXPECT_TRUE(read.useMeasuredFile);
        EXPECT_EQ(read.userFileText, "C:\\old.csv");
        EXPECT_EQ(read.useHaspFile, c.hasp);
        EXPECT_EQ(read.calcYear, 2002);
        EXPECT_EQ(read.calcMonth, 8);
        EXPECT_EQ(read.calcDay, 9);
        for (std::size_t m = 0; m < 12; ++m) {
            EXPECT_EQ(read.monthSelected[m], c.flagsRead ? pattern[m] != 0 : true) << m;
        }
    }
}

// Up to version 4 the walk starts at the file's start (the whole file is one
// run of sections); from 5 on at the position given, the start of section 4's
// payload: a section before it is not read.
TEST(WattLegacyTest, TheWalkStartsAtTheFileStartUpToVersionFour) {
    const std::string before = Header16(4) + Section16(783, Shorts({1}));
    const std::string file = before + Section16(786, Shorts({1}));
    for (const int16_t version : {4, 5}) {
        SCOPED_TRACE(version);
        Twatt read;
        read.calcMode = 3;
        TYieldScratch scratch(file);
        BinSeek(scratch, static_cast<int32_t>(before.size()), BIN_BEGIN);
        ASSERT_TRUE(read.ReadLegacyDocument(scratch, version, 0.0, false));
        EXPECT_EQ(read.calcMode, version <= 4 ? 1 : 3);
        EXPECT_EQ(read.averageDayPattern, 1);
    }
}

TEST(WattLegacyTest, LongSectionIsSkippedByItsRealLength) {
    // Stored length 14470, real length 80006: a reader trusting the stored
    // length would land inside the section's bytes and read 783 from there.
    std::string inside(80006, '\0');
    const std::string fake = Section16(783, Shorts({3}));
    inside.replace(14470, fake.size(), fake);
    const std::string file = Header16(4) + Le16(515) + Le16(14470) + inside +
                             Section16(783, Shorts({0})) + Section16(790, Shorts({2001, 2, 3}));
    Twatt read;
    TYieldScratch scratch(file);
    ASSERT_TRUE(read.ReadLegacyDocument(scratch, 4, 0.0, false));
    EXPECT_EQ(read.calcMode, 0);
    EXPECT_EQ(read.dialogYear, 2001);
    EXPECT_EQ(read.dialogDay, 3);
}

TEST(WattLegacyTest, InvertersAndTheirRatings) {
    const std::string payload =
        Section16(771, F32(0.92f) + F32(0.9f)) +
        Section16(789, Le16(0) + Le32(0) + Le16(2) + OldInverter(210, "A") + OldInverter(220, "B")) +
        Section16(781, Shorts({2005, 1, 10, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1})) +
        Section16(772, Shorts({0}) + Fixed("", 200) + std::string(1, '\1')) +
        Section16(1904, F64(205.0) + F64(0.0) + Le32(1) + F64(230.0)) + Section16(1, "") +
        Section16(783, Shorts({3})); // after the end: not read
    Twatt read;
    TYieldScratch scratch(payload);
    ASSERT_TRUE(read.ReadLegacyDocument(scratch, 6, 3.0, true));
    EXPECT_EQ(read.calcMode, 2);
    EXPECT_FLOAT_EQ(read.fixedInverterEfficiency, 0.92);
    EXPECT_FLOAT_EQ(read.lossFactors[0].OtherInclinedIrr.annualValue, 0.9);
    EXPECT_TRUE(read.useInverterModels); // forced
    ASSERT_EQ(read.inverters.size(), 2u);
    EXPECT_EQ(read.inverters[1].Maker, "B");
    EXPECT_FLOAT_EQ(read.inverters[0].StageEfficiency[2], 0.96);
    EXPECT_FLOAT_EQ(read.inverters[0].NominalAcPower, 4.5);
    EXPECT_EQ(read.inverters[0].NominalAcVoltage, 230.0);
    EXPECT_EQ(read.inverters[1].NominalAcVoltage, 205.0); // beyond the list: the default
    EXPECT_FALSE(read.monthSelected[6]);
    EXPECT_TRUE(read.monthSelected[5]);
    EXPECT_TRUE(read.useHaspFile);
    EXPECT_EQ(read.totalModuleArea, 3.0);
}

TEST(WattLegacyTest, DamagedFilesChangeNothing) {
    const std::string fresh = BytesWritten([](HBINFILE f) { Twatt().WriteDocument(f); });
    const std::vector<std::string> damaged = {
        Section16(783, Shorts({1})) + Section16(789, Le16(0) + Le32(0) + Le16(30000)),
        Section16(783, Shorts({1})) +
            Section16(787, Le32(0) + F32(0) + F32(0) + F32(0) + F32(0) + Le16(-3)),
        Section16(783, Shorts({1})) + Section16(1904, F64(1) + F64(1) + Le32(500)),
    };
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        Twatt read;
        TYieldScratch scratch(damaged[i]);
        EXPECT_FALSE(read.ReadLegacyDocument(scratch, 6, 2.0, false)) << i;
        EXPECT_TRUE(BinFailed(scratch)) << i;
        EXPECT_TRUE(BytesWritten([&](HBINFILE f) { read.WriteDocument(f); }) == fresh) << i;
        EXPECT_EQ(read.totalModuleArea, 0.0) << i;
    }
}

// A section shorter than its fields, or a file cut inside a section or its
// header, keeps every section before and the fields the cut section holds.
TEST(WattLegacyTest, CutSectionsKeepWhatCameBefore) {
    const std::string before = Section16(783, Shorts({1})) + IntervalSection(20);
    const struct {
        const char* name;
        std::string bytes;
        int calcYear, calcMonth, averageDay;
        std::size_t inverters;
    } cases[] = {
        {"cut inside dates", before + Le16(781) + Le16(30) + Shorts({2004, 2}), 2004, 2, 0, 1},
        {"empty section", before + Section16(786, "") + Section16(781, Shorts({2003})), 2003, 1, 0,
         1},
        {"header cut", before + Le16(790), 1970, 1, 0, 1},
        {"cut inside an inverter list",
         before + Section16(786, Shorts({1})) + Le16(789) + Le16(2000) + Le16(0) + Le32(0) +
             Le16(2) + OldInverter(210, "A").substr(0, 100),
         1970, 1, 1, 1},
    };
    for (const auto& c : cases) {
        Twatt read;
        read.calcYear = 1970;
        read.calcMonth = 1;
        TYieldScratch scratch(c.bytes);
        EXPECT_TRUE(read.ReadLegacyDocument(scratch, 6, 2.0, false)) << c.name;
        EXPECT_FALSE(BinFailed(scratch)) << c.name;
        EXPECT_EQ(read.calcMode, 1) << c.name;
        EXPECT_EQ(read.intervalMinutes, 20) << c.name;
        EXPECT_EQ(read.calcYear, c.calcYear) << c.name;
        EXPECT_EQ(read.calcMonth, c.calcMonth) << c.name;
        EXPECT_EQ(read.averageDayPattern, c.averageDay) << c.name;
        EXPECT_EQ(read.inverters.size(), c.inverters) << c.name;
        EXPECT_EQ(read.totalModuleArea, 2.0) << c.name;
    }
}

} // namespace

}  // namespace yield_wattlegacy_test_file
