/*
 * Pins down the skyline profile: a closed ring of azimuth and elevation points, its lookups, its
 * ranges and its file record. Insert reduces a point into one turn and keeps the points sorted by
 * a rounded azimuth key; GetElevation interpolates between them and the ranges count or remove
 * them. The file tests check Read and Write against hand-made records. Those are sections of a
 * tag, a length and a body: tag 2 carries the points, tag 1 ends the record.
 */
#include "core/tests/recordbytes.h"
#include "model/horizon.h"

#include "platform/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace model_horizon_test_file {

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;

// The name carries the process id and the test name, so tests running in parallel do not share a
// file.
class HorizonFile : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = (fs::temp_directory_path() /
                 ("vsm_hz_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string();
    }
    void TearDown() override { fs::remove(name_); }
    // The temporary stream is closed at the end of the statement, so the bytes are written before
    // the test opens the file. Opening truncates, which lets one test write several records in
    // turn.
    void WriteRaw(const std::string& bytes) { std::ofstream(name_, std::ios::binary) << bytes; }
    std::string ReadRaw() {
        std::string bytes;
        Platform::Files::ReadWholeFile(name_, bytes);
        return bytes;
    }

    std::string name_;
};

using RecordBytes::Le32;
std::string Dbl(double v) { return RecordBytes::F64(v); }


// A vector compares the doubles exactly, where the profile's own key comparison would take close
// azimuths for equal.
std::vector<std::pair<double, double>> Points(const THorizon& h) {
    return {h.begin(), h.end()};
}

} // namespace

TEST(Horizon, EmptyProfileIsFlat) {
    THorizon h;
    for (double az : {-1.0, 0.0, 1.0, 2 * kPi, 9.0}) {
        EXPECT_EQ(h.GetElevation(az), 0.0);
    }
    EXPECT_EQ(Horizon::CountInRange(h, Angle::TDegree(10), Angle::TDegree(350)), 0);
    EXPECT_EQ(Horizon::CountInRange(h, Angle::TDegree(350), Angle::TDegree(10)), 0);
}

TEST(Horizon, OnePointGivesItsElevationEverywhere) {
    THorizon h;
    h.Insert(Angle::TDegree(90), Angle::TDegree(10));
    for (double az : {0.0, 1.0, kPi / 2, 4.0, 2 * kPi}) {
        EXPECT_NEAR(h.GetElevation(az), 10 * kDeg, 1e-15) << az;
    }
}

TEST(Horizon, InterpolatesAroundTheWholeCircle) {
    THorizon h;
    h.Insert(Angle::TDegree(0), Angle::TDegree(0));
    h.Insert(Angle::TDegree(180), Angle::TDegree(20));
    const struct {
        double az;
        double elevDeg;
    } cases[] = {
        {90 * kDeg, 10}, {270 * kDeg, 10}, {-kPi / 2, 10},  {7 * kPi / 2, 10},
        {45 * kDeg, 5},  {180 * kDeg, 20}, {315 * kDeg, 5}, {0, 0},
    };
    // Past 180 the profile falls back to the point at 0: 315 degrees is 135 of 180 on the way, so
    // 20 * 45 / 180 = 5. -90 and 630 degrees both reduce to 270.
    for (const auto& c : cases) {
        EXPECT_NEAR(h.GetElevation(c.az), c.elevDeg * kDeg, 1e-12) << c.az;
    }
}

TEST(Horizon, InterpolatesAcrossNorthBeforeTheFirstPoint) {
    THorizon h;
    h.Insert(Angle::TDegree(10), Angle::TDegree(4));
    h.Insert(Angle::TDegree(350), Angle::TDegree(2));
    // The gap runs from 350 to 370 degrees. Azimuth 5 lies 15 of 20 along it: 2 + 2 * 15 / 20 =
    // 3.5.
    EXPECT_NEAR(h.GetElevation(0), 3 * kDeg, 1e-12);
    EXPECT_NEAR(h.GetElevation(5 * kDeg), 3.5 * kDeg, 1e-12);
    EXPECT_NEAR(h.GetElevation(355 * kDeg), 2.5 * kDeg, 1e-12);
}

TEST(Horizon, KeysAreAzimuthsRoundedToHundredthsOfADegree) {
    THorizon h;
    h.Insert(Angle::TDegree(45.004), Angle::TDegree(7));
    // 45.001 and 45.004 share the key 45.00; the first point stays and the second is dropped.
    h.Insert(Angle::TDegree(45.001), Angle::TDegree(5));
    ASSERT_EQ(h.Count(), 1u);
    EXPECT_NEAR(h.begin()->second, 7 * kDeg, 1e-15);

    h.Insert(Angle::TDegree(44.994), Angle::TDegree(1));
    h.Insert(Angle::TDegree(44.996),
             Angle::TDegree(2)); // prints as 45.00: the key of the first point
    EXPECT_EQ(h.Count(), 2u);

    Horizon::TCompare less;
    // Equal keys come from rounding, not from distance: azimuths 0.003 degrees apart can be one
    // key and 0.002 apart two.
    EXPECT_FALSE(less(45.001 * kDeg, 45.004 * kDeg));
    EXPECT_TRUE(less(44.994 * kDeg, 44.996 * kDeg));
}

TEST(Horizon, InsertReducesIntoOneTurn) {
    THorizon h;
    h.Insert(Angle::TDegree(-90), Angle::TDegree(370));
    ASSERT_EQ(h.Count(), 1u);
    EXPECT_NEAR(h.begin()->first, 270 * kDeg, 1e-12);
    EXPECT_NEAR(h.begin()->second, 10 * kDeg, 1e-12);
    h.Insert(Angle::TDegree(360), Angle::TDegree(3));
    EXPECT_EQ(h.begin()->first, 0.0);
}

TEST(Horizon, RangesCountAndRemoveWithBothEndsIncluded) {
    auto make = [] {
        THorizon h;
        for (double az : {0.0, 5.0, 180.0, 355.0}) {
            h.Insert(Angle::TDegree(az), Angle::TDegree(1));
        }
        return h;
    };
    THorizon h = make();
    auto reverse = Horizon::MakeRange(Angle::TDegree(350), Angle::TDegree(10));
    EXPECT_NE(dynamic_cast<Horizon::TRangeReverse*>(reverse.get()), nullptr);
    // From is greater than to, so the range passes north and takes 355, 0 and 5; the point at 180
    // stays.
    EXPECT_EQ(reverse->Count(h), 3);
    reverse->Remove(h);
    ASSERT_EQ(h.Count(), 1u);
    EXPECT_NEAR(h.begin()->first, kPi, 1e-12);

    h = make();
    auto order = Horizon::MakeRange(Angle::TDegree(10), Angle::TDegree(350));
    EXPECT_NE(dynamic_cast<Horizon::TRangeOrder*>(order.get()), nullptr);
    EXPECT_EQ(order->Count(h), 1);

    EXPECT_EQ(Horizon::CountInRange(h, Angle::TDegree(5), Angle::TDegree(180)), 2);
    // -10 is reduced to 350 before the two ends are compared.
    EXPECT_EQ(Horizon::CountInRange(h, Angle::TDegree(-10), Angle::TDegree(10)), 3);
    EXPECT_NE(dynamic_cast<Horizon::TRangeReverse*>(
                  Horizon::MakeRange(Angle::TDegree(-10), Angle::TDegree(10)).get()),
              nullptr);
    Horizon::RemoveInRange(h, Angle::TDegree(5), Angle::TDegree(180));
    EXPECT_EQ(h.Count(), 2u);
}

TEST(Horizon, ReverseRangeWithinOneKeyCoversEverything) {
    THorizon h;
    h.Insert(Angle::TDegree(100), Angle::TDegree(1));
    h.Insert(Angle::TDegree(200), Angle::TDegree(1));
    // 0.001 and 0.0005 degrees: from > to, one key.
    EXPECT_EQ(Horizon::CountInRange(h, Angle::TDegree(0.001), Angle::TDegree(0.0005)), 2);
}

// The point comes first, the origin second, and the result may be negative. In the last case -90
// is reduced to 270 and due south adds 180, giving 450 degrees, which a lookup still accepts.
TEST(Horizon, PointAzimuthIsMeasuredFromPlusYTowardsPlusX) {
    EXPECT_NEAR(Azimuth::PointAzimuth(TPoint2(1.0, 0.0), TPoint2(0.0, 0.0)), kPi / 2, 1e-15);
    EXPECT_NEAR(Azimuth::PointAzimuth(TPoint2(0.0, 3.0), TPoint2(0.0, 1.0)), 0.0, 1e-15);
    EXPECT_NEAR(Azimuth::PointAzimuth(TPoint2(-1.0, 0.0), TPoint2(0.0, 0.0)), -kPi / 2, 1e-15);
    // The base is reduced, the sum is not.
    EXPECT_NEAR(
        Azimuth::AddPointAzimuth(Angle::TRadian(-kPi / 2), TPoint2(0.0, -1.0), TPoint2(0.0, 0.0))
            .Value(),
        3 * kPi / 2 + kPi, 1e-12);
}

TEST_F(HorizonFile, WriteThenReadGivesTheSamePointsInOrder) {
    THorizon h;
    h.Insert(Angle::TDegree(300), Angle::TDegree(3));
    h.Insert(Angle::TDegree(10), Angle::TDegree(1));
    h.Insert(Angle::TDegree(120.5), Angle::TDegree(12.25));
    HBINFILE f = BinOpen(name_, "wb");
    // Section header 8, count 4, three points of two doubles 48, end section 8: 68 bytes.
    EXPECT_EQ(h.Write(f), 8 + 4 + 16 * 3 + 8);
    BinClose(f);

    const std::string raw = ReadRaw();
    EXPECT_EQ(raw.substr(0, 12), Le32(2) + Le32(4 + 48) + Le32(3));
    // The point at 10 degrees is stored first although it was inserted second: the record follows
    // the key order.
    EXPECT_EQ(raw.substr(12, 8), Dbl(10 * kDeg));
    EXPECT_EQ(raw.substr(raw.size() - 8), Le32(1) + Le32(0));

    THorizon back;
    f = BinOpen(name_, "rb");
    EXPECT_EQ(back.Read(f), TReadResult::Ok);
    BinClose(f);
    EXPECT_EQ(Points(back), Points(h));
}

TEST_F(HorizonFile, ReadSkipsOtherSectionsAndKeepsRawAzimuths) {
    WriteRaw(Le32(9) + Le32(3) + "abc" + Le32(2) + Le32(4 + 32) + Le32(2) + Dbl(-0.5) + Dbl(0.1) +
             Dbl(-0.5) + Dbl(0.2) + Le32(1) + Le32(0) + "tail");
    THorizon h;
    HBINFILE f = BinOpen(name_, "rb");
    EXPECT_EQ(h.Read(f), TReadResult::Ok);
    EXPECT_EQ(BinRemaining(f), 4);
    BinClose(f);
    ASSERT_EQ(h.Count(), 1u);
    EXPECT_EQ(h.begin()->first, -0.5); // not reduced
    EXPECT_EQ(h.begin()->second, 0.1); // the first of two equal keys
}

TEST_F(HorizonFile, RecordWithoutEndSectionReadsToTheEnd) {
    WriteRaw(Le32(2) + Le32(4 + 16) + Le32(1) + Dbl(1.0) + Dbl(0.05));
    THorizon h;
    HBINFILE f = BinOpen(name_, "rb");
    // Running out of file between two sections is reported apart from damage: the points are kept
    // and the file is not marked as failed.
    EXPECT_EQ(h.Read(f), TReadResult::EndOfFile);
    EXPECT_FALSE(BinFailed(f));
    BinClose(f);
    EXPECT_EQ(h.Count(), 1u);
}

TEST_F(HorizonFile, EmptyRecordReadsAsEmptyProfile) {
    WriteRaw(Le32(2) + Le32(4) + Le32(0) + Le32(1) + Le32(0));
    THorizon h;
    HBINFILE f = BinOpen(name_, "rb");
    EXPECT_EQ(h.Read(f), TReadResult::Ok);
    BinClose(f);
    EXPECT_EQ(h.Count(), 0u);
}

TEST_F(HorizonFile, APointsSectionWithoutItsCountLeavesTheProfile) {
    // Two bytes cannot hold the four-byte count, so the section is passed over, the old point
    // stays and the result is Ok.
    WriteRaw(Le32(2) + Le32(2) + RecordBytes::Le16(7) + Le32(1) + Le32(0));
    THorizon h;
    h.Insert(Angle::TDegree(90), Angle::TDegree(5));
    HBINFILE f = BinOpen(name_, "rb");
    EXPECT_EQ(h.Read(f), TReadResult::Ok);
    EXPECT_FALSE(BinFailed(f));
    BinClose(f);
    EXPECT_EQ(h.Count(), 1u);
}

TEST_F(HorizonFile, DamagedRecordLeavesTheProfileAsItWas) {
    // The first record claims two points, 4 + 32 bytes, in a section of 20; the last claims 400
    // bytes where 20 follow.
    const std::string bad[] = {
        // count larger than the section holds
        Le32(2) + Le32(4 + 16) + Le32(2) + Dbl(1.0) + Dbl(0.1) + Le32(1) + Le32(0),
        // negative count
        Le32(2) + Le32(4) + Le32(-1) + Le32(1) + Le32(0),
        // section longer than the file
        Le32(2) + Le32(400) + Le32(1) + Dbl(1.0) + Dbl(0.1),
    };
    for (const auto& bytes : bad) {
        WriteRaw(bytes);
        THorizon h;
        // A point is put in first so that a read which emptied or half filled the profile would
        // show.
        h.Insert(Angle::TDegree(90), Angle::TDegree(5));
        HBINFILE f = BinOpen(name_, "rb");
        EXPECT_EQ(h.Read(f), TReadResult::BadLength);
        EXPECT_TRUE(BinFailed(f));
        BinClose(f);
        ASSERT_EQ(h.Count(), 1u);
        EXPECT_NEAR(h.begin()->first, kPi / 2, 1e-15);
    }
}

}  // namespace model_horizon_test_file
