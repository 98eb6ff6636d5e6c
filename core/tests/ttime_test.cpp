/*
 * Checks a date-time value that is held both as calendar fields and as a count of seconds from
 * 1970, and the period type built on it. ExpectFields compares the six fields, and many tests pair
 * it with GetTotalSeconds so that the two forms can't drift apart. Conversion is compared with the
 * C library, the setters run from a table of before and after states, and the remaining tests
 * cover clamping, callbacks, durations, calendar tables and the local clock. Totals outside the
 * range are clamped to its ends, 0 and the start of 15 December 2037.
 */
#include "core/timeperiod.h"
#include "core/ttime.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>

namespace core_ttime_test_file {

namespace {

struct TFields {
    int year, month, day, hour, minute, second;
};

// Uses EXPECT rather than ASSERT, so one wrong field doesn't hide the others. A failure is
// reported at the line in this helper, not at the caller's.
void ExpectFields(const Ttime& t, const TFields& f) {
    EXPECT_EQ(t.GetYear(), f.year);
    EXPECT_EQ(t.GetMonth(), f.month);
    EXPECT_EQ(t.GetDay(), f.day);
    EXPECT_EQ(t.GetHour(), f.hour);
    EXPECT_EQ(t.GetMinute(), f.minute);
    EXPECT_EQ(t.GetSecond(), f.second);
}

TEST(TtimeTest, KnownInstants) {
    const Ttime epoch;
    EXPECT_EQ(epoch.GetTotalSeconds(), 0);
    ExpectFields(epoch, {1970, 1, 1, 0, 0, 0});
    // 1 March 2000 is 11017 days after the epoch (10957 to 1 January, then 31 + 29 in a leap
    // year), and 11017 * 86400 = 951868800.
    EXPECT_EQ(Ttime(2000, 3, 1, 0, 0, 0).GetTotalSeconds(), 951868800);
    EXPECT_EQ(Ttime(2037, 12, 15, 0, 0, 0).GetTotalSeconds(), 2144448000);
    ExpectFields(Ttime(951868800), {2000, 3, 1, 0, 0, 0});
}

// Every day of the range, against the C library's conversion.
TEST(TtimeTest, AgreesWithTheCalendarOverTheWholeRange) {
    // The step is a day plus 3661 seconds, so hour, minute and second each move on by one as well
    // and the samples don't all fall at midnight.
    for (int64_t t = 0; t <= Ttime::kMaxTotalSeconds; t += 86400 + 3661) {
        const std::time_t tt = static_cast<std::time_t>(t);
        std::tm utc{};
        gmtime_r(&tt, &utc);
        const Ttime fromTotal(static_cast<int32_t>(t));
        // tm_year counts from 1900 and tm_mon from 0, hence the offsets. ASSERT ends the test at
        // the first mismatch, where EXPECT could report thousands.
        ASSERT_EQ(fromTotal.GetYear(), utc.tm_year + 1900) << t;
        ASSERT_EQ(fromTotal.GetMonth(), utc.tm_mon + 1) << t;
        ASSERT_EQ(fromTotal.GetDay(), utc.tm_mday) << t;
        ASSERT_EQ(fromTotal.GetHour(), utc.tm_hour) << t;
        ASSERT_EQ(fromTotal.GetMinute(), utc.tm_min) << t;
        ASSERT_EQ(fromTotal.GetSecond(), utc.tm_sec) << t;
        // The way back: the library's fields must give the same total that they came from.
        const Ttime fromFields(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                               utc.tm_min, utc.tm_sec);
        ASSERT_EQ(fromFields.GetTotalSeconds(), t);
    }
}

enum class TSetter { Year, Month, Day, Hour, Minute, Second };

// One row of the setter table: build a Ttime from before, call one setter with value, expect
// after. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct TSetterCase {
    const char* name;
    TFields before;
    TSetter setter;
    int value;
    TFields after;
};

class TtimeSetterTest : public ::testing::TestWithParam<TSetterCase> {};

TEST_P(TtimeSetterTest, SetsRollsOverOrIgnores) {
    const TSetterCase& c = GetParam();
    const TFields& b = c.before;
    Ttime t(b.year, b.month, b.day, b.hour, b.minute, b.second);
    switch (c.setter) {
    case TSetter::Year:
        t.SetYear(c.value);
        break;
    case TSetter::Month:
        t.SetMonth(c.value);
        break;
    case TSetter::Day:
        t.SetDay(c.value);
        break;
    case TSetter::Hour:
        t.SetHour(c.value);
        break;
    case TSetter::Minute:
        t.SetMinute(c.value);
        break;
    case TSetter::Second:
        t.SetSecond(c.value);
        break;
    }
    ExpectFields(t, c.after);
    const TFields& a = c.after;
    // Compares the total with that of a new object built from the expected fields, which catches a
    // setter that changes the fields but leaves the seconds stale.
    EXPECT_EQ(t.GetTotalSeconds(),
              Ttime(a.year, a.month, a.day, a.hour, a.minute, a.second).GetTotalSeconds());
}

// Small overflows roll over and other bad values leave the object alone: months 13 and 14 fall in
// the next year, while 0 and 15 are ignored. The other fields are kept, so minute 60 at 7:30 gives
// 8:00 and second 3600 gives 8:30. A day too large for the new month is cut to its last day. Month
// 14 takes that limit from the starting year: 31 May 2003 becomes 28 February 2004, in line with
// DaysInMonth(1999, 14) being 28.
INSTANTIATE_TEST_SUITE_P(
    Setters, TtimeSetterTest,
    ::testing::Values(
        TSetterCase{
            "YearCutsLeapDay", {2000, 2, 29, 5, 0, 0}, TSetter::Year, 2001, {2001, 2, 28, 5, 0, 0}},
        TSetterCase{
            "Year1969Ignored", {2000, 2, 29, 5, 0, 0}, TSetter::Year, 1969, {2000, 2, 29, 5, 0, 0}},
        TSetterCase{
            "Year2038Ignored", {2000, 2, 29, 5, 0, 0}, TSetter::Year, 2038, {2000, 2, 29, 5, 0, 0}},
        TSetterCase{
            "MonthCutsDay", {2001, 1, 31, 0, 0, 0}, TSetter::Month, 4, {2001, 4, 30, 0, 0, 0}},
        TSetterCase{"Month13IsNextJanuary",
                    {2000, 5, 10, 0, 0, 0},
                    TSetter::Month,
                    13,
                    {2001, 1, 10, 0, 0, 0}},
        TSetterCase{"Month14IsNextFebruary",
                    {2003, 5, 31, 0, 0, 0},
                    TSetter::Month,
                    14,
                    {2004, 2, 28, 0, 0, 0}},
        TSetterCase{
            "Month15Ignored", {2000, 5, 10, 0, 0, 0}, TSetter::Month, 15, {2000, 5, 10, 0, 0, 0}},
        TSetterCase{
            "Month0Ignored", {2000, 5, 10, 0, 0, 0}, TSetter::Month, 0, {2000, 5, 10, 0, 0, 0}},
        TSetterCase{"Day32RollsIntoFebruary",
                    {2001, 1, 5, 0, 0, 0},
                    TSetter::Day,
                    32,
                    {2001, 2, 1, 0, 0, 0}},
        TSetterCase{"Day0Ignored", {2001, 1, 5, 0, 0, 0}, TSetter::Day, 0, {2001, 1, 5, 0, 0, 0}},
        TSetterCase{
            "Hour24IsNextDay", {2001, 12, 31, 7, 30, 0}, TSetter::Hour, 24, {2002, 1, 1, 0, 30, 0}},
        TSetterCase{"NegativeHourIgnored",
                    {2001, 12, 31, 7, 30, 0},
                    TSetter::Hour,
                    -1,
                    {2001, 12, 31, 7, 30, 0}},
        TSetterCase{"Minute60IsNextHour",
                    {2001, 3, 1, 7, 30, 0},
                    TSetter::Minute,
                    60,
                    {2001, 3, 1, 8, 0, 0}},
        TSetterCase{"Second3600IsAnHour",
                    {2001, 3, 1, 7, 30, 0},
                    TSetter::Second,
                    3600,
                    {2001, 3, 1, 8, 30, 0}},
        // Fields beyond 32 bits of seconds, or before 1970, are brought into the range.
        TSetterCase{"HugeDayClampsToTheEnd",
                    {2001, 3, 1, 0, 0, 0},
                    TSetter::Day,
                    INT_MAX,
                    {2037, 12, 15, 0, 0, 0}},
        TSetterCase{"HugeHourClampsToTheEnd",
                    {2001, 3, 1, 0, 0, 0},
                    TSetter::Hour,
                    INT_MAX,
                    {2037, 12, 15, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TtimeTest, ConstructorFieldsOutsideTheRange) {
    // The constructor keeps its fields as given; the total is clamped.
    Ttime early(1969, 12, 31, 0, 0, 0);
    ExpectFields(early, {1969, 12, 31, 0, 0, 0});
    EXPECT_EQ(early.GetTotalSeconds(), 0);
    // A setter works the total out again and rewrites the fields from it: 31 December 1969 at
    // 01:00 is -82800 seconds, which clamps to 0 and shows as the epoch.
    early.SetHour(1);
    ExpectFields(early, {1970, 1, 1, 0, 0, 0});
    EXPECT_EQ(Ttime(2040, 1, 1, 0, 0, 0).GetTotalSeconds(), Ttime::kMaxTotalSeconds);
    // A month beyond the table counts from the year it falls in; the fields stay as given.
    const Ttime month15(2000, 15, 1, 0, 0, 0);
    // Month 15 of 2000 is twelve months past March 2000, so March 2001. Month 0 below goes the
    // other way, to December 1999.
    EXPECT_EQ(month15.GetTotalSeconds(), Ttime(2001, 3, 1, 0, 0, 0).GetTotalSeconds());
    EXPECT_EQ(month15.GetMonth(), 15);
    EXPECT_EQ(Ttime(2000, 0, 1, 0, 0, 0).GetTotalSeconds(),
              Ttime(1999, 12, 1, 0, 0, 0).GetTotalSeconds());
}

TEST(TtimeTest, SetTotalSecondsClamps) {
    Ttime t(2000, 5, 5, 5, 5, 5);
    t.SetTotalSeconds(-5);
    ExpectFields(t, {1970, 1, 1, 0, 0, 0});
    EXPECT_EQ(t.GetTotalSeconds(), 0);
    t.SetTotalSeconds(INT_MAX);
    ExpectFields(t, {2037, 12, 15, 0, 0, 0});
    EXPECT_EQ(t.GetTotalSeconds(), 2144448000);
}

TEST(TtimeTest, SetMonthDay) {
    Ttime t(2000, 7, 31, 12, 0, 0);
    // A refused date must leave the object untouched. The callback is attached only after these
    // calls, so they play no part in the count below.
    EXPECT_FALSE(t.SetMonthDay(2, 30));
    ExpectFields(t, {2000, 7, 31, 12, 0, 0});
    EXPECT_FALSE(t.SetMonthDay(13, 1));
    EXPECT_FALSE(t.SetMonthDay(4, 0));
    int notified = 0;
    t.OnChange = [&notified](void* sender) {
        // No sender was set on this object, so the callback gets null.
        EXPECT_EQ(sender, nullptr);
        ++notified;
    };
    EXPECT_TRUE(t.SetMonthDay(2, 29));
    ExpectFields(t, {2000, 2, 29, 12, 0, 0});
    // One successful call raises the callback four times, so a handler must not take each call for
    // a separate edit.
    EXPECT_EQ(notified, 4);

    Ttime nonLeap(2001, 7, 31, 0, 0, 0);
    EXPECT_FALSE(nonLeap.SetMonthDay(2, 29));
    // From the 31st to a 31-day month without passing through a shorter one.
    EXPECT_TRUE(nonLeap.SetMonthDay(12, 31));
    ExpectFields(nonLeap, {2001, 12, 31, 0, 0, 0});
}

TEST(TtimeTest, NotificationsAndCopies) {
    int notified = 0;
    Ttime t;
    t.OnChange = [&notified](void*) { ++notified; };
    t.SetDay(5);
    EXPECT_EQ(notified, 1);
    t.SetTotalSeconds(100);
    EXPECT_EQ(notified, 2);
    // Recomputing the fields from an unchanged total is silent; only the setters that took effect
    // above have raised the count.
    t.UpdateFields();
    EXPECT_EQ(notified, 2);
    t.SetDay(0); // ignored
    EXPECT_EQ(notified, 2);

    Ttime copy = t; // the callback travels with the value
    copy.SetHour(3);
    // The copied lambda still refers to the same counter, so a change to the copy is counted along
    // with those of the original.
    EXPECT_EQ(notified, 3);
    EXPECT_TRUE(t < copy);
    EXPECT_TRUE(t <= t);
    EXPECT_FALSE(copy <= t);
}

TEST(TtimeTest, DurationRoundTrip) {
    Ttime duration(1, 7, 2, 3, 4, 5);
    // Must be set before UpdateSeconds, since it selects duration arithmetic over the calendar. A
    // year then counts as 365 days and the month adds nothing: the total is 31719845 seconds, and
    // month 7 comes back unchanged because UpdateFields leaves it alone.
    duration.IsDuration = 1;
    const int32_t total = duration.UpdateSeconds();
    EXPECT_EQ(total, 31536000 + 2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    duration.UpdateFields();
    ExpectFields(duration, {1, 7, 2, 3, 4, 5});
}

TEST(TtimeTest, CalendarTables) {
    EXPECT_EQ(Ttime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(Ttime::DaysInMonth(2001, 2), 28);
    EXPECT_EQ(Ttime::DaysInMonth(1999, 14), 28);
    EXPECT_EQ(Ttime::DaysInMonth(2000, 13), 31);
    // Month numbers below 1 count back from January: 0 is December with 31 days, -1 is November
    // with 30.
    EXPECT_EQ(Ttime::DaysInMonth(2000, 0), 31);
    EXPECT_EQ(Ttime::DaysInMonth(2000, -1), 30);
    EXPECT_EQ(Ttime::MonthAbbrev(0), "");
    EXPECT_EQ(Ttime::MonthAbbrev(13), "");
    EXPECT_EQ(Ttime::MonthAbbrev(1), "Jan");
    EXPECT_EQ(Ttime::MonthAbbrev(12), "Dec");

    const int representative[12] = {17, 16, 16, 15, 15, 11, 17, 16, 15, 15, 14, 10};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(Ttime(2001, m, 1, 0, 0, 0).GetRepresentativeDay(), representative[m - 1]);
    }
    // Month 20 is not wrapped to August, which would give 16.
    EXPECT_EQ(Ttime(2001, 20, 1, 0, 0, 0).GetRepresentativeDay(), 15);

    // The second argument is a unit code: 0 is seconds, 3 days, 4 a twelfth of a 365-day year
    // (2628000 seconds) and 5 that whole year. Codes outside the table give 0. A million days
    // needs more than 32 bits, so the result must be 64-bit.
    EXPECT_EQ(Ttime::UnitsToSeconds(3, 4), 3 * 2628000);
    EXPECT_EQ(Ttime::UnitsToSeconds(2, 5), 2 * int64_t{31536000});
    EXPECT_EQ(Ttime::UnitsToSeconds(5, 0), 5);
    EXPECT_EQ(Ttime::UnitsToSeconds(1000000, 3), int64_t{86400000000});
    EXPECT_EQ(Ttime::UnitsToSeconds(1, 6), 0);
    EXPECT_EQ(Ttime::UnitsToSeconds(1, -1), 0);
}

TEST(TtimeTest, NowIsTheLocalClock) {
    // Read before Now() so that the expected time can't be the later one; the five seconds below
    // allow for a slow run. Now() counts local wall-clock time as if it were UTC, so it can differ
    // from time() by the zone's offset.
    const std::time_t before = std::time(nullptr);
    const int32_t now = Ttime::Now();
    std::tm local{};
    localtime_r(&before, &local);
    const Ttime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min, local.tm_sec);
    EXPECT_GE(now, expected.GetTotalSeconds());
    EXPECT_LE(now, expected.GetTotalSeconds() + 5);
}

TEST(TimePeriodTest, Construction) {
    const TTimePeriod period;
    EXPECT_EQ(period.start.GetTotalSeconds(), 0);
    EXPECT_EQ(period.end.GetTotalSeconds(), 0);
    ExpectFields(period.end, {1970, 1, 1, 0, 0, 0});
    EXPECT_EQ(period.stepCount, 0);
    // Starts at 1, unlike the other members, so filling the object with zeros would not equal
    // constructing it.
    EXPECT_EQ(period.reserved, 1);
}

} // namespace

}  // namespace core_ttime_test_file
