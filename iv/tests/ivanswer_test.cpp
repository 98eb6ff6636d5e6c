/*
 * Checks the stored form of single curve points and whole answers by comparing the written bytes
 * with strings put together by hand from sections, 32-bit numbers and doubles. Bytes captures what
 * a Write produced, and the same record is then read back through OpenRead. Layouts that Write
 * does not produce, such as old points under tag 4 and damaged records, are laid down with
 * WriteRaw first. A read has to replace the target's contents when it succeeds and leave them
 * alone when it fails.
 */
#include "iv/ivanswer.h"

#include "ivtestfile.h"

namespace iv_ivanswer_test_file {

using namespace IvTest;

namespace {

class IvAnswerTest : public TIvFile {};

// modules is the bare content of section 3, while picks is a finished section or an empty string
// for none; it goes in after section 3 and before the end mark.
std::string PointBytes(double r, double v, const std::string& modules, const std::string& picks) {
    return Section(2, F64(r) + F64(v)) + Section(3, modules) + picks + EndSection();
}

} // namespace

TEST_F(IvAnswerTest, DefaultAnswerReadsBackAsDefault) {
    TivAns a;
    const std::string bytes = Bytes([&](HBINFILE f) { a.Write(f); });
    EXPECT_EQ(bytes, Section(2, Le32(0) + Le32(0)) + Section(3, std::string(40, '\0')) +
                         Section(5, Le32(0)) + EndSection());
    TivAns read;
    // The target starts out dirty, so the zero and the empty curve below can only come from the
    // read.
    read.Voc = 9.0;
    read.Curve.resize(3);
    ASSERT_EQ(read.Read(OpenRead()), TReadResult::Ok);
    EXPECT_EQ(read.Voc, 0.0);
    EXPECT_EQ(read.Pmax, 0.0);
    EXPECT_EQ(read.StringCount, 0);
    EXPECT_TRUE(read.Curve.empty());
}

TEST_F(IvAnswerTest, PointWithoutPicksHasItsExactBytesAndEmptyVectors) {
    TivDataSeries p;
    p.LoadResistance = 0.0; // not drawn, but kept
    p.Voltage = 12.5;
    p.ModuleVoltages = {1.0, 2.0}; // not stored
    // 20 bytes of content (two doubles and the pick count) and 8 bytes each for three section
    // heads and the end mark make 52.
    const std::string bytes = Bytes([&](HBINFILE f) { EXPECT_EQ(p.Write(f), 52); });
    EXPECT_EQ(bytes, Section(2, F64(0.0) + F64(12.5)) + Section(3, "") + Section(4, Le32(0)) +
                         EndSection());
    TivDataSeries read;
    read.Picked.resize(2);
    ASSERT_EQ(read.Read(OpenRead()), TReadResult::Ok);
    EXPECT_EQ(read.LoadResistance, 0.0);
    EXPECT_EQ(read.Voltage, 12.5);
    EXPECT_TRUE(read.ModuleVoltages.empty());
    EXPECT_TRUE(read.ModuleCurrents.empty());
    EXPECT_TRUE(read.Picked.empty());
}

TEST_F(IvAnswerTest, AnswerWithPicksRoundTripsByteForByte) {
    TivAns a;
    a.StringCount = 3;
    a.SeriesCount = 8;
    a.Voc = 320.5;
    a.Isc = 8.1;
    a.Vpm = 260.0;
    a.Ipm = 7.6;
    a.Pmax = 1976.0;
    for (int i = 0; i < 3; ++i) {
        TivDataSeries p;
        p.LoadResistance = 10.0 * i;
        p.Voltage = 100.0 + i;
        p.Picked.push_back({2, 5, 30.0 + i, 7.0 - i});
        a.Curve.push_back(p);
    }
    const std::string bytes = Bytes([&](HBINFILE f) { a.Write(f); });
    TivAns read;
    ASSERT_EQ(read.Read(OpenRead()), TReadResult::Ok);
    ASSERT_EQ(read.Curve.size(), 3u);
    EXPECT_EQ(read.Curve[2].Picked.at(0).String, 2);
    EXPECT_EQ(read.Curve[2].Picked.at(0).ModuleNo, 5);
    EXPECT_EQ(read.Curve[2].Picked.at(0).Voltage, 32.0);
    EXPECT_EQ(Bytes([&](HBINFILE f) { read.Write(f); }), bytes);
}

TEST_F(IvAnswerTest, OldPointsUnderTag4CarryPerModuleValuesAndNoPicks) {
    // Section 2 holds the string count first, then the series count.
    const std::string modules = Le32(2) + F64(1.5) + F64(0.5) + F64(2.5) + F64(0.25);
    // modules holds a count and then voltage and current by turns, so 1.5, 0.5, 2.5, 0.25 is split
    // into voltages 1.5 and 2.5 and currents 0.5 and 0.25.
    const std::string bytes =
        Section(2, Le32(3) + Le32(7)) +
        Section(4, Le32(2) + PointBytes(5.0, 20.0, modules, "") +
                       PointBytes(6.0, 21.0, "", Section(4, Le32(1) + std::string(24, 'x')))) +
        EndSection();
    TivAns a;
    ASSERT_EQ(a.Read(WriteRaw(bytes)), TReadResult::Ok);
    EXPECT_EQ(a.StringCount, 3);
    EXPECT_EQ(a.SeriesCount, 7);
    ASSERT_EQ(a.Curve.size(), 2u);
    EXPECT_EQ(a.Curve[0].ModuleVoltages, (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(a.Curve[0].ModuleCurrents, (std::vector<double>{0.5, 0.25}));
    EXPECT_TRUE(a.Curve[0].Picked.empty());
    // The old layout has no picks: a section 4 in it is passed over.
    EXPECT_TRUE(a.Curve[1].Picked.empty());
    EXPECT_EQ(a.Curve[1].Voltage, 21.0);
}

TEST_F(IvAnswerTest, DamagedRecordsChangeNothing) {
    const std::string counts = Section(2, Le32(1) + Le32(2));
    const std::string goodPoint = PointBytes(1.0, 2.0, "", Section(4, Le32(0)));
    // A module count of 1 << 28 at two doubles each comes to 2^32 bytes, which is 0 in 32-bit
    // arithmetic, so a bound worked out in 32 bits would let it pass.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"point count beyond the section", counts + Section(5, Le32(3) + goodPoint) + EndSection()},
        {"negative point count", counts + Section(5, Le32(-1)) + EndSection()},
        {"values section too short", Section(3, std::string(39, '\0')) + EndSection()},
        {"pick count beyond the point",
         counts + Section(5, Le32(1) + PointBytes(1.0, 2.0, "", Section(4, Le32(1000)))) +
             EndSection()},
        {"module count beyond the point",
         counts + Section(5, Le32(1) + PointBytes(1.0, 2.0, Le32(1 << 28), "")) + EndSection()},
        {"length beyond the file", counts + Le32(5) + Le32(1000) + Le32(0)},
        {"half a header", counts + Le16(5)},
    };
    for (const auto& [what, bytes] : cases) {
        TivAns a;
        // The marks differ from what the records hold: counts stores a string count of 1, so 9
        // afterwards shows that sections read before the damage are not taken over either.
        a.Voc = 7.0;
        a.StringCount = 9;
        a.Curve.resize(1);
        EXPECT_EQ(a.Read(WriteRaw(bytes)), TReadResult::BadLength) << what;
        EXPECT_TRUE(BinFailed(file_)) << what;
        EXPECT_EQ(a.Voc, 7.0) << what;
        EXPECT_EQ(a.StringCount, 9) << what;
        EXPECT_EQ(a.Curve.size(), 1u) << what;
    }
}

}  // namespace iv_ivanswer_test_file
