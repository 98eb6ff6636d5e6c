/*
 * Checks the state behind a date and time editor and the parser for its number fields. The editor
 * tests build a TDateTimeEdit from a Ttime, change single fields through the setters and read the
 * result back as a date, a day limit or a pair of sun texts. The fields are kept as entered, and a
 * day too large for its month is resolved when GetDateTime is called.
 */
#include "cadview/datetimeedit.h"

#include "model/setubi.h"

#include <gtest/gtest.h>

namespace cadview_datetimeedit_test_file {

namespace {

TEST(DateTimeEdit, DayMaximumFollowsMonthAndYear) {
    TDateTimeEdit edit(Ttime(1972, 1, 31, 10, 0, 0));
    struct Case {
        int year, month, max;
    };
    // 1972 is a leap year, so its February ends at 29 and that of 1971 at 28. Month 0 is no month
    // and still has to give 31.
    for (const Case c : {Case{1972, 2, 29}, Case{1971, 2, 28}, Case{1971, 4, 30},
                         Case{1971, 12, 31}, Case{1971, 0, 31}}) {
        TDateTimeEdit e(Ttime(c.year, 1, 1, 0, 0, 0));
        e.SetMonth(c.month);
        EXPECT_EQ(e.GetDayMaximum(), c.max) << c.year << "-" << c.month;
    }
    EXPECT_EQ(edit.GetYear(), 1972);
    EXPECT_EQ(edit.GetDay(), 31);
}

TEST(DateTimeEdit, GetDateTimeKeepsYearSecondsAndCallback) {
    Ttime opened(1999, 3, 15, 8, 30, 42);
    int calls = 0;
    opened.OnChange = [&calls](void*) { ++calls; };
    TDateTimeEdit edit(opened);
    edit.SetMonth(7);
    edit.SetDay(4);
    edit.SetHour(17);
    edit.SetMinute(5);
    Ttime t = edit.GetDateTime();
    EXPECT_EQ(t.GetYear(), 1999);
    EXPECT_EQ(t.GetMonth(), 7);
    EXPECT_EQ(t.GetDay(), 4);
    EXPECT_EQ(t.GetHour(), 17);
    EXPECT_EQ(t.GetMinute(), 5);
    EXPECT_EQ(t.GetSecond(), 42);
    // Only growth from here on counts, since earlier steps may already have run the callback.
    const int before = calls;
    ASSERT_TRUE(t.OnChange);
    t.SetHour(3);
    EXPECT_GT(calls, before);
}

TEST(DateTimeEdit, MonthFirstThenTheDayRollsOver) {
    // Opened on 31 March: April lowers it to 30 April, then day 31 rolls into May.
    TDateTimeEdit edit(Ttime(2001, 3, 31, 0, 0, 0));
    edit.SetMonth(4);
    Ttime t = edit.GetDateTime();
    EXPECT_EQ(t.GetMonth(), 5);
    EXPECT_EQ(t.GetDay(), 1);
    // Gives April again, so the rollover into May above was not written back into the editor.
    edit.SetDay(30);
    t = edit.GetDateTime();
    EXPECT_EQ(t.GetMonth(), 4);
    EXPECT_EQ(t.GetDay(), 30);
}

TEST(DateTimeEdit, SunReadoutChangesWithTheTime) {
    Tsetubi site;
    TDateTimeEdit edit(Ttime(2001, 6, 21, 12, 0, 0));
    const auto noon = edit.SunReadout(site);
    edit.SetHour(9);
    const auto morning = edit.SunReadout(site);
    EXPECT_NE(noon.first, morning.first);
    EXPECT_NE(noon.second, morning.second);
    // The length is asserted first because size() - 3 would wrap round on a shorter string. The
    // point in that place means two decimals.
    for (const std::string& s : {noon.first, noon.second}) {
        ASSERT_GE(s.size(), 4u);
        EXPECT_EQ(s[s.size() - 3], '.') << s;
    }
}

TEST(SpinTextValue, EmptyOrNonNumericGivesTheMinimum) {
    struct Case {
        const char* text;
        int minimum, want;
    };
    // The minimum is a fallback and no lower limit: "-3" with minimum 0 stays -3, while "7a" and a
    // number too large for an int give 0.
    for (const Case c :
         {Case{"", 0, 0}, Case{"  ", 1, 1}, Case{"12", 0, 12}, Case{" 75 ", 0, 75},
          Case{"7a", 0, 0}, Case{"-3", 0, -3}, Case{"-", 1, 1}, Case{"99999999999", 0, 0}}) {
        EXPECT_EQ(SpinTextValue(c.text, c.minimum), c.want) << c.text;
    }
}

} // namespace

}  // namespace cadview_datetimeedit_test_file
