/*
 * Drives the time-settings edit model without a window: a test writes text or indexes into the
 * public fields, calls the exit handler that leaving the input would trigger, then checks both the
 * fields and the configuration held in `working`. Handlers parse the text into `working`, and
 * unusable text is replaced from the value already held there. The displayed fields can lag behind
 * `working` until an update refreshes them, so the order of calls matters. `OK` is what carries
 * the edited values into a target configuration.
 */
#include "shading/referencetime.h"

#include "platform/locale.h"

#include <gtest/gtest.h>

namespace shading_referencetime_test_file {

namespace {

// Saves the active locale before each test and puts it back afterwards, because a test here
// switches it and later tests would otherwise inherit the change.
class ReferenceTime : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Platform::ActiveLocale(); }
    void TearDown() override { Platform::SetActiveLocale(saved_); }
    std::string saved_;
};

// Sets the mode alone; the expectations on meridian 135, the summer period and a zero difference
// rest on the defaults of `TTimeConfig`.
TTimeConfig StandardTime() {
    TTimeConfig c;
    c.Mode = TTimeConfig::kStandardTime;
    return c;
}

} // namespace

TEST_F(ReferenceTime, MeridianShownAsLongitudeAndUtcOffset) {
    TReferenceTimeEdit edit(StandardTime());
    EXPECT_EQ(edit.longitudeSide, 0);
    EXPECT_EQ(edit.longitudeDegrees, "135");
    EXPECT_EQ(edit.longitudeMinutes, "0");
    EXPECT_EQ(edit.utcSign, 0);
    EXPECT_EQ(edit.utcHours, "9");
    EXPECT_EQ(edit.utcMinutes, "0");
    EXPECT_TRUE(edit.longitudeEnabled);
    EXPECT_FALSE(edit.utcEnabled);

    edit.SetByLongitude(false);
    EXPECT_TRUE(edit.utcEnabled);
    EXPECT_FALSE(edit.longitudeEnabled);
    // Sign index 1 means west of Greenwich: 5 h 30 min is 5.5 * 15 = 82.5 degrees, stored as a
    // negative longitude.
    edit.utcSign = 1;
    edit.utcHours = "5";
    edit.utcMinutes = "30";
    edit.UtcExit();
    EXPECT_FLOAT_EQ(edit.working.Longitude, -82.5f);
    edit.UpdateControls();
    EXPECT_EQ(edit.longitudeSide, 1);
    EXPECT_EQ(edit.longitudeDegrees, "82");
    EXPECT_EQ(edit.longitudeMinutes, "30");

    // Hours that don't parse leave the longitude alone, and the text returns to the 5 derived from
    // it.
    edit.utcHours = "x";
    edit.UtcExit();
    EXPECT_EQ(edit.utcHours, "5");
    EXPECT_FLOAT_EQ(edit.working.Longitude, -82.5f);
}

TEST_F(ReferenceTime, LongitudeIsReducedByWholeTurnsAndTheEditWaitsForTheNextUpdate) {
    TReferenceTimeEdit edit(StandardTime());
    // One whole turn comes off: 400 - 360 = 40. The typed text stays until the next update.
    edit.longitudeDegrees = "400";
    edit.LongitudeExit();
    EXPECT_FLOAT_EQ(edit.working.Longitude, 40.0f);
    EXPECT_EQ(edit.longitudeDegrees, "400");
    EXPECT_EQ(edit.utcHours, "9");
    // Called here for its refresh of the fields: 40 / 15 is 2 h with 10 degrees left over, at 4
    // minutes each, hence 2:40.
    edit.SetSummerTime(false);
    EXPECT_EQ(edit.longitudeDegrees, "40");
    EXPECT_EQ(edit.utcHours, "2");
    EXPECT_EQ(edit.utcMinutes, "40");

    // Minutes must be whole, so the fraction is refused and the field falls back to the stored 0.
    edit.longitudeMinutes = "1.5";
    edit.LongitudeExit();
    EXPECT_EQ(edit.longitudeMinutes, "0");
    EXPECT_FLOAT_EQ(edit.working.Longitude, 40.0f);
}

TEST_F(ReferenceTime, SummerPeriodDaysAreCheckedAgainstTheMonthsOf2000) {
    TReferenceTimeEdit edit(StandardTime());
    EXPECT_EQ(edit.startMonth, 3);
    EXPECT_EQ(edit.startDay, "1");
    // The month field is a zero-based list index while `GetMonth` counts from one, so 1 is
    // February. Day 30 doesn't exist there and becomes 1, whereas 29 passes because 2000 is a leap
    // year.
    edit.startMonth = 1;
    edit.startDay = "30";
    edit.StartSummerExit();
    EXPECT_EQ(edit.startDay, "1");
    EXPECT_EQ(edit.working.SummerStart.GetYear(), 2000);
    EXPECT_EQ(edit.working.SummerStart.GetMonth(), 2);
    EXPECT_EQ(edit.working.SummerStart.GetDay(), 1);
    edit.startDay = "29";
    edit.StartSummerExit();
    EXPECT_EQ(edit.working.SummerStart.GetDay(), 29);
    edit.startDay = "0";
    edit.StartSummerExit();
    EXPECT_EQ(edit.working.SummerStart.GetDay(), 1);

    edit.endMonth = 9;
    edit.endDay = "abc";
    edit.EndSummerExit();
    EXPECT_EQ(edit.endDay, "1");
    EXPECT_EQ(edit.working.SummerEnd.GetMonth(), 10);
    edit.endDay = "31";
    edit.EndSummerExit();
    EXPECT_EQ(edit.working.SummerEnd.GetDay(), 31);
    EXPECT_EQ(edit.working.SummerEnd.GetHour(), 0);
}

TEST_F(ReferenceTime, DifferenceIsReducedByWholeDays) {
    struct Case {
        const char* typed;
        float stored;
        const char* shown;
    };
    TReferenceTimeEdit edit(StandardTime());
    EXPECT_EQ(edit.difference, "0.00");
    // The cases share one edit, so their order matters: "1,5" is refused and shows the -6.00 left
    // by the case before it. Reduction keeps the sign, as -30 + 24 = -6 and -1 stays -1.
    for (const Case& c :
         {Case{"25.5", 1.5f, "1.50"}, Case{"-1", -1.0f, "-1.00"}, Case{"48", 0.0f, "0.00"},
          Case{"-30", -6.0f, "-6.00"}, Case{"1,5", -6.0f, "-6.00"}}) {
        edit.difference = c.typed;
        edit.TimeDifferenceExit();
        EXPECT_FLOAT_EQ(edit.working.TimeOffset, c.stored) << c.typed;
        EXPECT_EQ(edit.difference, c.shown) << c.typed;
    }
}

TEST_F(ReferenceTime, ModesDisableTheInputsButOkKeepsTheirValues) {
    TTimeConfig main = StandardTime();
    main.ByLongitude = false;
    main.Longitude = 120.0f;
    main.TimeOffset = 1.0f;
    main.ExtraSetting = 7;
    for (int mode : {TTimeConfig::kLocalTime, TTimeConfig::kAutomatic}) {
        TReferenceTimeEdit edit(main);
        edit.SelectMode(mode);
        EXPECT_FALSE(edit.choiceEnabled);
        EXPECT_FALSE(edit.summerGroupEnabled);
        EXPECT_FALSE(edit.longitudeEnabled);
        EXPECT_FALSE(edit.utcEnabled);
        EXPECT_FALSE(edit.periodEnabled);
        EXPECT_EQ(edit.utcHours, "8");
        // Starts with an `ExtraSetting` different from the one in `main`, so that a wholesale copy
        // by `OK` would be noticed.
        TTimeConfig target;
        target.ExtraSetting = 3;
        edit.OK(target);
        EXPECT_EQ(target.Mode, mode);
        EXPECT_FALSE(target.ByLongitude);
        EXPECT_FLOAT_EQ(target.Longitude, 120.0f);
        EXPECT_FLOAT_EQ(target.TimeOffset, 1.0f);
        EXPECT_EQ(target.GetSummerStart().GetTotalSeconds(),
                  main.GetSummerStart().GetTotalSeconds());
        EXPECT_EQ(target.ExtraSetting, 3); // not the dialog's
    }
    TReferenceTimeEdit edit(main);
    edit.SetSummerTime(false);
    EXPECT_TRUE(edit.choiceEnabled);
    EXPECT_FALSE(edit.periodEnabled);
    edit.longitudeDegrees = "10";
    edit.LongitudeExit();
    // Without OK the main configuration is untouched.
    EXPECT_TRUE(main.UseSummerTime);
    EXPECT_FLOAT_EQ(main.Longitude, 120.0f);
}

TEST_F(ReferenceTime, MonthItemsFollowTheLocale) {
    // The locale is set before each edit is constructed, so the constructor already sees it.
    Platform::SetActiveLocale("JPN");
    TReferenceTimeEdit japanese{TTimeConfig()};
    ASSERT_EQ(japanese.monthItems.size(), 12u);
    EXPECT_EQ(japanese.monthItems[0], "1月");
    EXPECT_EQ(japanese.monthItems[11], "12月");
    Platform::SetActiveLocale("USA");
    TReferenceTimeEdit other{TTimeConfig()};
    EXPECT_EQ(other.monthItems[0], "Jan");
    EXPECT_EQ(other.monthItems[11], "Dec");
}

}  // namespace shading_referencetime_test_file
