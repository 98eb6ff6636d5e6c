/*
 * Checks the time settings: their defaults, the folding of meridian and time shift, the summer
 * time period, and two stored forms. The tagged form goes through Write and Read; the old form is
 * a plain run of 28 bytes that only ReadOld understands. File tests write through one handle,
 * rewind it and read back through the same handle. ReadOld also depends on the document format
 * version, which is global state, so tests that set it must put it back to 0.
 */
#include "core/sections.h"
#include "core/timeconfig.h"

#include "scratchfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace core_timeconfig_test_file {

namespace {

// The year comes last so that it can be left out; the period tests care about month, day and time
// only.
Ttime At(int month, int day, int hour, int minute = 0, int year = 2013) {
    return Ttime(year, month, day, hour, minute, 0);
}

TEST(TimeConfigTest, Defaults) {
    const TTimeConfig config;
    EXPECT_EQ(config.GetLongitude(), 135.0f);
    EXPECT_EQ(config.GetTimeOffset(), 0.0f);
    EXPECT_EQ(config.Mode, 2);
    EXPECT_TRUE(config.ByLongitude);
    EXPECT_TRUE(config.UseSummerTime);
    EXPECT_EQ(config.ExtraSetting, 3);
    EXPECT_EQ(config.GetSummerStart().GetTotalSeconds(),
              Ttime(2000, 4, 1, 0, 0, 0).GetTotalSeconds());
    EXPECT_EQ(config.GetSummerEnd().GetTotalSeconds(),
              Ttime(2000, 11, 1, 0, 0, 0).GetTotalSeconds());

    bool east = false;
    int degrees = 0;
    int minutes = -1;
    config.GetLongitudeDM(east, degrees, minutes);
    EXPECT_TRUE(east);
    EXPECT_EQ(degrees, 135);
    EXPECT_EQ(minutes, 0);
    // The same meridian as hours, at 15 degrees an hour: 135 / 15 = 9.
    config.GetLongitudeHM(east, degrees, minutes);
    EXPECT_EQ(degrees, 9);
    EXPECT_EQ(minutes, 0);
}

TEST(TimeConfigTest, MeridianConversions) {
    TTimeConfig config;
    // 5.5 hours times 15 is 82.5 degrees, and false makes it negative.
    config.SetLongitudeHM(false, 5, 30);
    EXPECT_EQ(config.GetLongitude(), -82.5f);
    bool ahead = true;
    int hours = 0;
    int minutes = 0;
    config.GetLongitudeHM(ahead, hours, minutes);
    EXPECT_FALSE(ahead);
    EXPECT_EQ(hours, 5);
    EXPECT_EQ(minutes, 30);

    // Whole turns are dropped: 400 - 360 = 40.
    config.SetLongitudeDM(true, 400, 0);
    EXPECT_EQ(config.GetLongitude(), 40.0f);
    config.SetLongitudeDM(false, 139, 45);
    EXPECT_EQ(config.GetLongitude(), -139.75f);

    // The fraction is 59.994 minutes, which rounds to 60. That must carry into the degrees, not
    // show as 139 degrees 60 minutes.
    config.Longitude = 139.9999f;
    bool east = false;
    int degrees = 0;
    config.GetLongitudeDM(east, degrees, minutes);
    EXPECT_EQ(degrees, 140);
    EXPECT_EQ(minutes, 0);

    double value = -725.0;
    // Returns the whole turns taken off and leaves the rest in its argument: -725 = -2 * 360 - 5.
    // The rest keeps its sign, so it is not folded into a positive range.
    EXPECT_EQ(TTimeConfig::NormalizeLongitude(value), -2);
    EXPECT_DOUBLE_EQ(value, -5.0);
}

TEST(TimeConfigTest, TimeOffsetDropsWholeDays) {
    TTimeConfig config;
    config.SetTimeOffset(25.5);
    EXPECT_EQ(config.GetTimeOffset(), 1.5f);
    config.SetTimeOffset(-1);
    EXPECT_EQ(config.GetTimeOffset(), -1.0f);
    // -49 loses two whole days and keeps its sign: -1, not 23.
    config.SetTimeOffset(-49);
    EXPECT_EQ(config.GetTimeOffset(), -1.0f);
}

// One period and one moment to test against it. The name becomes part of the test's name, so it
// has to be unique and made of letters, digits and underscores.
struct TSummerCase {
    const char* name;
    int startMonth, startDay, endMonth, endDay;
    Ttime time;
    bool summer;
};

class SummerTimeTest : public ::testing::TestWithParam<TSummerCase> {};

TEST_P(SummerTimeTest, Period) {
    const TSummerCase& c = GetParam();
    TTimeConfig config;
    // The minutes and seconds are there to be dropped. The case April1 asks for 0:30:00, which a
    // start kept at 0:30:15 would leave out.
    config.SetSummerStart(Ttime(2011, c.startMonth, c.startDay, 0, 30, 15));
    config.SetSummerEnd(Ttime(2011, c.endMonth, c.endDay, 0, 0, 0));
    EXPECT_EQ(config.IsSummerTime(c.time), c.summer);
    // Switched off, nothing is summer time.
    config.UseSummerTime = false;
    EXPECT_FALSE(config.IsSummerTime(c.time));
}

// The start belongs to the period and the end does not. A start later in the year than the end
// means a period across New Year, so December and January are inside and July is outside. Equal
// limits make an empty period, not a whole year.
INSTANTIATE_TEST_SUITE_P(
    Periods, SummerTimeTest,
    ::testing::Values(TSummerCase{"April1", 4, 1, 11, 1, At(4, 1, 0, 30), true},
                      TSummerCase{"October31", 4, 1, 11, 1, At(10, 31, 23), true},
                      TSummerCase{"November1", 4, 1, 11, 1, At(11, 1, 0), false},
                      TSummerCase{"March31", 4, 1, 11, 1, At(3, 31, 23, 59), false},
                      TSummerCase{"AcrossNewYearJanuary", 12, 1, 3, 1, At(1, 15, 12), true},
                      TSummerCase{"AcrossNewYearJuly", 12, 1, 3, 1, At(7, 1, 12), false},
                      TSummerCase{"AcrossNewYearDecember", 12, 1, 3, 1, At(12, 1, 0), true},
                      TSummerCase{"EqualLimits", 6, 1, 6, 1, At(6, 1, 0), false},
                      TSummerCase{"LeapDay", 2, 29, 3, 1, At(2, 29, 5, 0, 2012), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeConfigTest, SummerLimitsKeepOnlyMonthDayAndHour) {
    TTimeConfig config;
    config.SetSummerStart(Ttime(2015, 5, 3, 7, 45, 12));
    const Ttime start = config.GetSummerStart();
    // The limits recur every year, so the year given is replaced by 2000.
    EXPECT_EQ(start.GetYear(), 2000);
    EXPECT_EQ(start.GetMonth(), 5);
    EXPECT_EQ(start.GetDay(), 3);
    EXPECT_EQ(start.GetHour(), 7);
    EXPECT_EQ(start.GetMinute(), 0);
    EXPECT_EQ(start.GetSecond(), 0);
}

class TimeConfigFileTest : public ::testing::Test {
protected:
    // The format version outlives the test, so it is reset here even when an assertion has ended
    // the test early.
    void TearDown() override { SetDocumentFormatVersion(0); }
    TScratchFile file_;
};

TEST_F(TimeConfigFileTest, RecordRoundTripStoresWholeHours) {
    TTimeConfig config;
    config.Mode = 0;
    config.ByLongitude = false;
    config.Longitude = 127.5f;
    config.UseSummerTime = false;
    config.SetSummerStart(At(3, 10, 2));
    config.SetSummerEnd(At(10, 20, 3));
    // The tagged form holds whole hours only, so 1.5 comes back as 1 below.
    config.SetTimeOffset(1.5);
    config.ExtraSetting = 7;
    const int32_t written = config.Write(file_);
    EXPECT_EQ(written, BinTell(file_));
    // 4 sections of 4, 12, 16 and 4 bytes, each with its 8-byte header, and the end.
    EXPECT_EQ(written, (8 + 4) + (8 + 12) + (8 + 16) + (8 + 4) + 8);

    // Writing left the position behind the record; Read starts wherever the file stands.
    file_.Rewind();
    TTimeConfig read;
    EXPECT_TRUE(read.Read(file_));
    EXPECT_EQ(BinTell(file_), written);
    EXPECT_EQ(read.Mode, 0);
    EXPECT_FALSE(read.ByLongitude);
    EXPECT_EQ(read.Longitude, 127.5f);
    EXPECT_FALSE(read.UseSummerTime);
    EXPECT_EQ(read.SummerStart.GetTotalSeconds(), config.SummerStart.GetTotalSeconds());
    EXPECT_EQ(read.SummerEnd.GetMonth(), 10);
    EXPECT_EQ(read.SummerEnd.GetHour(), 3);
    EXPECT_EQ(read.GetTimeOffset(), 1.0f);
    EXPECT_EQ(read.ExtraSetting, 7);
}

TEST_F(TimeConfigFileTest, UnknownSectionsAreSkippedAndMissingOnesKept) {
    TWriteRecord record(file_);
    record.Begin(9);
    BinWriteInt(file_, 12345);
    BinWriteInt(file_, 678);
    record.Next(2);
    BinWriteInt(file_, 1);
    const int32_t end = record.End();

    file_.Rewind();
    TTimeConfig read;
    // Set to a value that is not the default, to show that a missing section leaves the object's
    // own value and does not reset it.
    read.ExtraSetting = 42;
    EXPECT_TRUE(read.Read(file_));
    // Section 9 is passed over by its length of 8 bytes, and reading ends behind the end section.
    EXPECT_EQ(BinTell(file_), end);
    EXPECT_EQ(read.Mode, 1);
    EXPECT_EQ(read.ExtraSetting, 42);
    EXPECT_EQ(read.Longitude, 135.0f);
}

TEST_F(TimeConfigFileTest, DamagedRecordChangesNothing) {
    BinWriteInt(file_, 2);
    BinWriteInt(file_, 4);
    // This section is sound and is read before the damage shows. Mode still has to remain 2, so
    // Read may not store values into the object before it knows that the record holds.
    BinWriteInt(file_, 0); // mode 0
    BinWriteInt(file_, 5);
    BinWriteInt(file_, 400); // longer than the file
    BinWriteInt(file_, 1);

    file_.Rewind();
    TTimeConfig read;
    EXPECT_FALSE(read.Read(file_));
    EXPECT_EQ(read.Mode, 2);
    EXPECT_TRUE(BinFailed(file_));
}

TEST_F(TimeConfigFileTest, AShortSectionIsNoDamage) {
    // A sound tag 2, then a tag 3 of 4 bytes where its reader reads 12: the
    // record stands; the field beyond the section's end keeps its value.
    TWriteRecord record(file_);
    record.Begin(2);
    BinWriteInt(file_, 3);
    record.Next(3);
    // Only the leading flag is stored; the 8-byte meridian that should follow it is missing.
    BinWriteInt(file_, 1);
    record.Next(5);
    BinWriteInt(file_, 9);
    const int32_t end = record.End();

    file_.Rewind();
    TTimeConfig read;
    read.Longitude = 127.5f;
    EXPECT_TRUE(read.Read(file_));
    EXPECT_FALSE(BinFailed(file_));
    EXPECT_EQ(BinTell(file_), end);
    EXPECT_EQ(read.Mode, 3);
    EXPECT_TRUE(read.ByLongitude);
    // Reads beyond a section give 0, so the meridian must not be taken from such a read: it would
    // turn 127.5 into 0.
    EXPECT_EQ(read.Longitude, 127.5f);
    EXPECT_EQ(read.ExtraSetting, 9); // the next section in its place
}

TEST_F(TimeConfigFileTest, RecordCutOffBeforeItsEndKeepsWhatWasRead) {
    BinWriteInt(file_, 2);
    BinWriteInt(file_, 4);
    BinWriteInt(file_, 3);

    file_.Rewind();
    TTimeConfig read;
    // The file stops cleanly between two sections. Read reports false as it does for damage, but
    // here the values already read are kept, so false alone does not mean an unchanged object.
    EXPECT_FALSE(read.Read(file_));
    EXPECT_EQ(read.Mode, 3);
}

// An old record's mode and meridian, read under a given format version, and the mode that should
// come out.
struct TOldCase {
    const char* name;
    int version;
    int mode;
    float longitude;
    int expectedMode;
};

class TimeConfigOldTest : public ::testing::TestWithParam<TOldCase> {
protected:
    TScratchFile file_;
};

TEST_P(TimeConfigOldTest, OldModesBecomeAutomatic) {
    const TOldCase& c = GetParam();
    const Ttime start = At(5, 1, 0, 0, 2000);
    const Ttime end = At(9, 1, 0, 0, 2000);
    // The old form has no tags or lengths, so the order of these writes is the format itself.
    BinWriteInt(file_, c.mode);
    BinWriteInt(file_, 1);
    BinWriteFloat(file_, c.longitude);
    BinWriteInt(file_, 1);
    BinWriteInt(file_, start.GetTotalSeconds());
    BinWriteInt(file_, end.GetTotalSeconds());
    BinWriteFloat(file_, 1.5);
    file_.Rewind();

    // Must be set before ReadOld, which translates the mode by it.
    SetDocumentFormatVersion(c.version);
    TTimeConfig config;
    EXPECT_TRUE(config.ReadOld(file_));
    // Reset before the checks, because this fixture has no TearDown that would do it.
    SetDocumentFormatVersion(0);
    // Seven fields of 4 bytes each.
    EXPECT_EQ(BinTell(file_), 28);
    EXPECT_EQ(config.Mode, c.expectedMode);
    EXPECT_EQ(config.Longitude, c.longitude);
    EXPECT_EQ(config.GetTimeOffset(), 1.5f);
    EXPECT_EQ(config.SummerEnd.GetMonth(), 9);
}

INSTANTIATE_TEST_SUITE_P(Versions, TimeConfigOldTest,
                         ::testing::Values(TOldCase{"Version4LocalTime", 4, 1, 120.0f, 2},
                                           TOldCase{"Version4Meridian135", 4, 0, 135.0002f, 2},
                                           TOldCase{"Version4Meridian120", 4, 0, 120.0f, 0},
                                           TOldCase{"NoDocumentRead", 0, 1, 120.0f, 2},
                                           TOldCase{"Version5LocalTime", 5, 1, 135.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeConfigFileTest, OldRecordTooShortChangesNothing) {
    BinWriteInt(file_, 0);
    BinWriteInt(file_, 0);
    file_.Rewind();
    TTimeConfig config;
    EXPECT_FALSE(config.ReadOld(file_, 10));
    EXPECT_EQ(config.Mode, 2);
    EXPECT_TRUE(config.ByLongitude);
    // Only 8 of the 28 bytes are there, and the position goes back to where the record began.
    EXPECT_EQ(BinTell(file_), 0);
}

// The old form stores raw floats: a shift or meridian out of range is folded
// as the setters fold it; one that is not a number is damage.
TEST_F(TimeConfigFileTest, OldRecordFoldsItsFloatsAndRefusesNonNumbers) {
    struct TCase {
        const char* what;
        float longitude;
        float offset;
        bool sound;
        float expectedLongitude;
        float expectedOffset;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The expected values at 1e38 are computed with fmod because the nearest float is not exactly
    // that number. Taking off single days or turns would not work at this size, as the subtraction
    // would change nothing.
    const TCase cases[] = {
        {"offset of a day and a half", 120.0f, 25.5f, true, 120.0f, 1.5f},
        {"meridian beyond a turn", 400.0f, 0.0f, true, 40.0f, 0.0f},
        {"offset 1e38", 120.0f, 1e38f, true, 120.0f, std::fmod(1e38f, 24.0f)},
        {"meridian -1e38", -1e38f, 1.0f, true, std::fmod(-1e38f, 360.0f), 1.0f},
        {"offset NaN", 120.0f, nan, false, 0, 0},
        {"meridian NaN", nan, 1.0f, false, 0, 0},
        {"offset infinite", 120.0f, -inf, false, 0, 0},
    };
    HBINFILE file = file_;
    for (const TCase& c : cases) {
        // All cases share one handle, and a refused one leaves its error flag set for the next.
        BinClearError(file);
        file_.Rewind();
        BinWriteInt(file, 0);
        BinWriteInt(file, 1);
        BinWriteFloat(file, c.longitude);
        BinWriteInt(file, 1);
        BinWriteInt(file, At(5, 1, 0, 0, 2000).GetTotalSeconds());
        BinWriteInt(file, At(9, 1, 0, 0, 2000).GetTotalSeconds());
        BinWriteFloat(file, c.offset);
        file_.Rewind();
        TTimeConfig config;
        // Neither the default 2 nor the stored 0, so the checks can tell an untouched object from
        // one that was reset or filled in.
        config.Mode = 3;
        EXPECT_EQ(config.ReadOld(file, 10), c.sound) << c.what;
        EXPECT_EQ(BinFailed(file), !c.sound) << c.what;
        if (!c.sound) {
            EXPECT_EQ(config.Mode, 3) << c.what;
            EXPECT_EQ(config.Longitude, 135.0f) << c.what;
            EXPECT_EQ(config.TimeOffset, 0.0f) << c.what;
            // The record says September; the default November shows that fields which are sound
            // themselves are not taken over either.
            EXPECT_EQ(config.SummerEnd.GetMonth(), 11) << c.what;
            continue;
        }
        EXPECT_EQ(config.Mode, 0) << c.what;
        EXPECT_FLOAT_EQ(config.Longitude, c.expectedLongitude) << c.what;
        EXPECT_FLOAT_EQ(config.TimeOffset, c.expectedOffset) << c.what;
        EXPECT_LT(std::fabs(config.TimeOffset), 24.0f) << c.what;
        EXPECT_LT(std::fabs(config.Longitude), 360.0f) << c.what;
        // The whole hours written stay the shift's.
        config.Write(file);
        // ReadOld stopped behind its 28 bytes, so Write put the tagged record there.
        BinSeek(file, 28, BIN_BEGIN);
        TTimeConfig back;
        EXPECT_TRUE(back.Read(file)) << c.what;
        // The fraction is cut towards zero, so a shift of 1.5 comes back as 1.
        EXPECT_EQ(back.TimeOffset, std::trunc(config.TimeOffset)) << c.what;
    }
}

TEST_F(TimeConfigFileTest, TaggedMeridianThatIsNoNumberIsDamage) {
    TWriteRecord record(file_);
    record.Begin(2);
    BinWriteInt(file_, 0);
    record.Next(3);
    BinWriteInt(file_, 1);
    // The section has its full length, so only a check of the value itself can find this damage.
    BinWriteDouble(file_, std::numeric_limits<double>::quiet_NaN());
    record.End();
    file_.Rewind();
    TTimeConfig config;
    EXPECT_FALSE(config.Read(file_));
    EXPECT_TRUE(BinFailed(file_));
    // The sound mode 0 from section 2 is dropped along with the bad meridian.
    EXPECT_EQ(config.Mode, 2);
    EXPECT_EQ(config.Longitude, 135.0f);
}

} // namespace

}  // namespace core_timeconfig_test_file
