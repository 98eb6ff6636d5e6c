#include "iv/iv.h"

#include "ivtestfile.h"

#include <filesystem>

namespace iv_ivresultfile_test_file {

using namespace IvTest;

namespace {

class IvResultFileTest : public TIvFile {};

// A packed answer: m points, counts and values; each point carries
// series x strings module pairs.
std::string PackedAnswer(int16_t points, int16_t series, int16_t strings) {
    std::string s = Le16(points) + Le16(series) + Le16(strings);
    for (float v : {300.0f, 8.0f, 250.0f, 7.5f, 1875.0f}) {
        s += F32(v);
    }
    for (int p = 0; p < points; ++p) {
        s += F32(static_cast<float>(p)) + F32(100.0f + p);
        for (int m = 0; m < series * strings; ++m) {
            s += F32(static_cast<float>(m)) + F32(0.5f * m);
        }
    }
    return s;
}

TIV WithPicks(std::initializer_list<std::array<int32_t, 3>> picks) {
    TIV iv;
    iv.Syst.SetSize(1, 3, 3);
    iv.Syst.Inverters[0].StringCount = 3;
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < 3; ++k) {
            iv.Syst.At(0, s, k).ArrayIndex = 0;
        }
    }
    iv.PickCount = 0;
    for (const auto& p : picks) {
        iv.PickInverter[static_cast<std::size_t>(iv.PickCount)] = p[0];
        iv.PickString[static_cast<std::size_t>(iv.PickCount)] = p[1];
        iv.PickModule[static_cast<std::size_t>(iv.PickCount)] = p[2];
        ++iv.PickCount;
    }
    return iv;
}

} // namespace

TEST_F(IvResultFileTest, PackedFileWithoutMarkerIsOneAnswerReadFromTheStart) {
    TIV iv;
    ASSERT_TRUE(iv.ReadAnswersOld(WriteRaw(PackedAnswer(12, 2, 3))));
    ASSERT_EQ(iv.Answers.size(), 1u);
    const TivAns& a = iv.Answers[0];
    EXPECT_EQ(a.Curve.size(), 12u);
    EXPECT_EQ(a.SeriesCount, 2);
    EXPECT_EQ(a.StringCount, 3);
    EXPECT_EQ(a.Pmax, 1875.0);
    EXPECT_EQ(a.Curve[11].Voltage, 111.0);
    EXPECT_EQ(a.Curve[11].ModuleVoltages.size(), 6u);
    EXPECT_EQ(a.Curve[11].ModuleCurrents[5], 2.5);
}

TEST_F(IvResultFileTest, PackedFileWithMarkerHoldsItsAnswers) {
    TIV iv;
    ASSERT_TRUE(iv.ReadAnswersOld(
        WriteRaw(Le16(-1) + Le16(2) + PackedAnswer(1, 1, 1) + PackedAnswer(2, 0, 0))));
    ASSERT_EQ(iv.Answers.size(), 2u);
    EXPECT_EQ(iv.Answers[1].Curve.size(), 2u);

    TIV none;
    ASSERT_TRUE(none.ReadAnswersOld(WriteRaw(Le16(-1) + Le16(0))));
    EXPECT_EQ(none.Answers.size(), 1u);
    ASSERT_TRUE(none.ReadAnswersOld(WriteRaw("")));
    EXPECT_EQ(none.Answers.size(), 1u);
}

TEST_F(IvResultFileTest, TaggedFileWithNoAnswersGivesOneEmptyAnswer) {
    TIV iv;
    iv.Answers.resize(3);
    ASSERT_TRUE(iv.ReadAnswers(WriteRaw(Section(2, Le32(0)) + EndSection())));
    ASSERT_EQ(iv.Answers.size(), 1u);
    EXPECT_TRUE(iv.Answers[0].Curve.empty());
    ASSERT_TRUE(iv.ReadAnswers(WriteRaw("")));
    EXPECT_EQ(iv.Answers.size(), 1u);
}

TEST_F(IvResultFileTest, ResultFileRoundTripsByteForByteThroughATemporaryFile) {
    TIV iv;
    iv.Answers.resize(2);
    iv.Answers[1].Pmax = 2000.0;
    iv.Answers[1].Curve.resize(2);
    iv.Answers[1].Curve[1].Picked.push_back({1, 2, 3.0, 4.0});
    ASSERT_TRUE(iv.SaveResultFile(name_));
    const std::string bytes = ReadRaw();
    TIV read;
    ASSERT_TRUE(read.LoadResultFile(name_, 10));
    ASSERT_EQ(read.Answers.size(), 2u);
    EXPECT_EQ(read.Answers[1].Pmax, 2000.0);
    std::filesystem::remove(name_);
    ASSERT_TRUE(read.SaveResultFile(name_));
    EXPECT_EQ(ReadRaw(), bytes);
    // No leftovers of the temporary file beside it.
    std::size_t files = 0;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(name_).parent_path())) {
        files += e.path().filename().string().rfind(
                     std::filesystem::path(name_).filename().string(), 0) == 0;
    }
    EXPECT_EQ(files, 1u);

    TIV missing;
    missing.Answers.resize(4);
    ASSERT_TRUE(missing.LoadResultFile(name_ + ".none", 10));
    EXPECT_EQ(missing.Answers.size(), 1u);
}

// The document's version chooses the layout of the result file: packed up to
// version 4, tagged from 5 on; each version reads its own layout whole and
// does not take the other's for its answers.
TEST_F(IvResultFileTest, TheLayoutChangesAtVersionFive) {
    TIV tagged;
    tagged.Answers.resize(3);
    tagged.Answers[2].Pmax = 2000.0;
    ASSERT_TRUE(tagged.SaveResultFile(name_));
    const std::string taggedBytes = ReadRaw();
    const std::string packedBytes =
        Le16(-1) + Le16(2) + PackedAnswer(1, 1, 1) + PackedAnswer(2, 1, 2);
    struct TCase {
        int version;
        const std::string& bytes;
        bool own;
    };
    const TCase cases[] = {
        {4, packedBytes, true},
        {5, taggedBytes, true},
        {4, taggedBytes, false},
        {5, packedBytes, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + (c.own ? " own layout" : " other layout"));
        WriteRaw(c.bytes);
        Close();
        TIV read;
        const bool ok = read.LoadResultFile(name_, c.version);
        if (c.own) {
            ASSERT_TRUE(ok);
        }
        const bool packed = ok && read.Answers.size() == 2 && read.Answers[1].Curve.size() == 2 &&
                            read.Answers[1].StringCount == 2;
        const bool fromTagged = ok && read.Answers.size() == 3 && read.Answers[2].Pmax == 2000.0;
        EXPECT_EQ(packed, c.own && &c.bytes == &packedBytes);
        EXPECT_EQ(fromTagged, c.own && &c.bytes == &taggedBytes);
    }
}

TEST_F(IvResultFileTest, DamagedResultFilesChangeNothing) {
    const std::vector<std::pair<const char*, std::string>> tagged = {
        {"answer count beyond the file", Section(2, Le32(100000)) + EndSection()},
        {"negative answer count", Section(2, Le32(-2)) + EndSection()},
        {"answer cut inside its section",
         Section(2, Le32(1) + Section(2, Le32(1) + Le32(1))) + EndSection()},
        {"length beyond the file", Le32(2) + Le32(64) + Le32(1)},
    };
    for (const auto& [what, bytes] : tagged) {
        TIV iv;
        iv.Answers.resize(3);
        EXPECT_FALSE(iv.ReadAnswers(WriteRaw(bytes))) << what;
        EXPECT_TRUE(BinFailed(file_)) << what;
        EXPECT_EQ(iv.Answers.size(), 3u) << what;
    }
    const std::vector<std::pair<const char*, std::string>> packed = {
        {"points beyond the file", PackedAnswer(12, 2, 3).substr(0, 100)},
        {"negative point count", Le16(-5) + PackedAnswer(0, 0, 0).substr(2)},
        {"negative series count", Le16(1) + Le16(-1) + Le16(1) + std::string(40, '\0')},
        {"answer count beyond the file", Le16(-1) + Le16(30000) + PackedAnswer(0, 0, 0)},
        {"module values beyond the file", PackedAnswer(1, 1, 1).substr(0, 34)},
        {"one byte", std::string(1, '\x05')},
    };
    for (const auto& [what, bytes] : packed) {
        TIV iv;
        iv.Answers.resize(3);
        EXPECT_FALSE(iv.ReadAnswersOld(WriteRaw(bytes))) << what;
        EXPECT_EQ(iv.Answers.size(), 3u) << what;
    }
}

TEST_F(IvResultFileTest, PickCurvesComeFromThePerModuleValuesOfOldDocuments) {
    // Pick (0, 1, 2) in an inverter of 3 strings: index 3 x 2 + 1 = 7.
    TIV iv = WithPicks({{0, 1, 2}});
    TivAns& a = iv.Answers[0];
    a.Curve.resize(2);
    for (int p = 0; p < 2; ++p) {
        for (int m = 0; m < 9; ++m) {
            a.Curve[static_cast<std::size_t>(p)].ModuleVoltages.push_back(10.0 * p + m);
            a.Curve[static_cast<std::size_t>(p)].ModuleCurrents.push_back(-m);
        }
    }
    iv.RebuildPickCurves();
    ASSERT_EQ(iv.PickCount, 1);
    for (int p = 0; p < 2; ++p) {
        const TivDataSeries& point = a.Curve[static_cast<std::size_t>(p)];
        ASSERT_EQ(point.Picked.size(), 1u);
        EXPECT_EQ(point.Picked[0].String, 1);
        EXPECT_EQ(point.Picked[0].ModuleNo, 2);
        EXPECT_EQ(point.Picked[0].Voltage, 10.0 * p + 7);
        EXPECT_EQ(point.Picked[0].Current, -7.0);
        EXPECT_TRUE(point.ModuleVoltages.empty());
        EXPECT_TRUE(point.ModuleCurrents.empty());
    }
}

TEST_F(IvResultFileTest, PicksThatCannotBeRebuiltAreDroppedInOrder) {
    // Outside the tree, on an inverter without an answer, beyond the values;
    // the two sound picks close up in their order.
    TIV iv = WithPicks({{0, 3, 0}, {0, 2, 1}, {1, 0, 0}, {0, 0, 2}});
    iv.Syst.SetSize(2, 3, 3);
    iv.Syst.Inverters[0].StringCount = 3;
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < 3; ++k) {
            iv.Syst.At(0, s, k).ArrayIndex = 0;
            iv.Syst.At(1, s, k).ArrayIndex = 0;
        }
    }
    iv.Answers[0].Curve.resize(1);
    iv.Answers[0].Curve[0].ModuleVoltages.assign(9, 1.0);
    iv.Answers[0].Curve[0].ModuleCurrents.assign(9, 2.0);
    iv.Answers[0].Curve[0].Picked.push_back({}); // stale, replaced
    iv.RebuildPickCurves();
    ASSERT_EQ(iv.PickCount, 2);
    EXPECT_EQ(iv.PickString[0], 2);
    EXPECT_EQ(iv.PickModule[0], 1);
    EXPECT_EQ(iv.PickString[1], 0);
    EXPECT_EQ(iv.PickModule[1], 2);
    EXPECT_EQ(iv.Answers[0].Curve[0].Picked.size(), 2u);
}

}  // namespace iv_ivresultfile_test_file
