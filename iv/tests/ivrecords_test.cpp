// The small records inside section 3: module information and thresholds.

#include "iv/ivsysinf.h"
#include "iv/warningthreshold.h"

#include "ivtestfile.h"

namespace iv_ivrecords_test_file {

using namespace IvTest;

namespace {

class IvRecordsTest : public TIvFile {};

std::string Pair(int32_t tag, double upper, double lower) {
    return Section(tag, F64(upper) + F64(lower));
}

} // namespace

TEST_F(IvRecordsTest, SystemInformationWithNoArraysReadsBackEmpty) {
    TIvSysInf info;
    EXPECT_EQ(Bytes([&](HBINFILE f) { info.Write(f); }), Section(2, Le32(0)) + EndSection());
    TIvSysInf read;
    read.Resize(3);
    ASSERT_EQ(read.Read(OpenRead()), TReadResult::Ok);
    EXPECT_TRUE(read.PanelInfos.empty());
}

TEST_F(IvRecordsTest, MakerOfTwentyCharactersIsCountedAsTwentyOne) {
    TIvSysInf info;
    info.PanelInfos = {{"ABCDEFGHIJKLMNOPQRST", ""}};
    const std::string names =
        Le32(21) + "ABCDEFGHIJKLMNOPQRST" + std::string(1, '\0') + Le32(1) + std::string(1, '\0');
    EXPECT_EQ(Bytes([&](HBINFILE f) { info.Write(f); }),
              Section(2, Le32(1) + Section(2, names) + EndSection()) + EndSection());
    TIvSysInf read;
    ASSERT_EQ(read.Read(OpenRead()), TReadResult::Ok);
    ASSERT_EQ(read.PanelInfos.size(), 1u);
    EXPECT_EQ(read.PanelInfos[0].Maker, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(read.PanelInfos[0].Model, "");
}

TEST_F(IvRecordsTest, DamagedSystemInformationChangesNothing) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"count beyond the section", Section(2, Le32(5) + Section(2, "") + EndSection())},
        {"negative count", Section(2, Le32(-1)) + EndSection()},
        {"text count beyond the record",
         Section(2, Le32(1) + Section(2, Le32(99) + "x") + EndSection()) + EndSection()},
        {"negative text count",
         Section(2, Le32(1) + Section(2, Le32(-3)) + EndSection()) + EndSection()},
        {"record without its end",
         Section(2, Le32(1) + Section(2, Le32(1) + std::string(1, '\0') + Le32(1) +
                                             std::string(1, '\0')))},
    };
    for (const auto& [what, bytes] : cases) {
        TIvSysInf info;
        info.PanelInfos = {{"a", "b"}};
        EXPECT_EQ(info.Read(WriteRaw(bytes)), TReadResult::BadLength) << what;
        ASSERT_EQ(info.PanelInfos.size(), 1u) << what;
        EXPECT_EQ(info.PanelInfos[0].Maker, "a") << what;
    }
}

TEST_F(IvRecordsTest, ThresholdRecordHasItsExactBytes) {
    const TWarningThreshold t;
    EXPECT_EQ(t.CapacityUpper, 120.0);
    EXPECT_EQ(t.MaxDcCurrentLower, 80.0);
    std::string expected;
    for (int32_t tag = 2; tag <= 5; ++tag) {
        expected += Pair(tag, 120.0, 80.0);
    }
    expected += EndSection();
    const std::string bytes = Bytes([&](HBINFILE f) { EXPECT_EQ(t.Write(f), 104); });
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.size(), 104u);
}

TEST_F(IvRecordsTest, ThresholdReadKeepsWhatIsMissingOrOutOfRange) {
    TWarningThreshold t;
    t.MpptVoltageUpper = 111.0;
    t.MpptVoltageLower = 77.0;
    const std::string bytes = Pair(2, 150.0, 10001.0) + Section(9, "xyz") + Pair(3, -1.0, 10000.0) +
                              Pair(5, 0.0, 95.5) + EndSection() + Pair(4, 1.0, 1.0);
    ASSERT_EQ(t.Read(WriteRaw(bytes)), TReadResult::Ok);
    EXPECT_EQ(t.CapacityUpper, 150.0);
    EXPECT_EQ(t.CapacityLower, 80.0);
    EXPECT_EQ(t.WorkVoltageUpper, 120.0);
    EXPECT_EQ(t.WorkVoltageLower, 10000.0);
    EXPECT_EQ(t.MpptVoltageUpper, 111.0);
    EXPECT_EQ(t.MpptVoltageLower, 77.0);
    EXPECT_EQ(t.MaxDcCurrentUpper, 0.0);
    EXPECT_EQ(t.MaxDcCurrentLower, 95.5);
    // The reader stops after the end section.
    EXPECT_EQ(BinTell(file_), static_cast<int32_t>(bytes.size() - 24));
}

TEST_F(IvRecordsTest, DamagedThresholdRecordChangesNothing) {
    for (const std::string& bytes : {Pair(2, 1.0, 2.0) + Section(3, F64(5.0)) + EndSection(),
                                     Pair(2, 1.0, 2.0) + Le32(4) + Le32(100) + F64(1.0)}) {
        TWarningThreshold t;
        EXPECT_EQ(t.Read(WriteRaw(bytes)), TReadResult::BadLength);
        EXPECT_TRUE(BinFailed(file_));
        EXPECT_EQ(t.CapacityUpper, 120.0);
        EXPECT_EQ(t.CapacityLower, 80.0);
    }
}

}  // namespace iv_ivrecords_test_file
