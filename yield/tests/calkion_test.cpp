/*
 * Checks the daily temperature curve of TCalkion, both its shape and the sun times it is built on.
 * The first tests set the breakpoints by hand and read temperatures back. The CalkionSite tests
 * derive them with SetDay or MaxTemperatureClockHour from a site, a date and a TTimeConfig the
 * test changes. CalkionSearch repeats the sunrise and sunset search in plain form and requires
 * exactly the same result from SetDay, over many mixed cases and over summer time changes on the
 * day itself.
 */
#include "yield/calkion.h"

#include "core/timeconfig.h"
#include "model/setubi.h"
#include "model/sun.h"
#include "model/sunposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace yield_calkion_test_file {

namespace {

Ttime At(double hours) {
    // Rounds to the nearest minute, so 23.999999 hours is 1440 minutes and is passed on as hour
    // 24, minute 0.
    const int minutes = static_cast<int>(std::lround(hours * 60.0));
    return Ttime(2026, 4, 1, minutes / 60, minutes % 60, 0);
}

TCalkion NormalDay() {
    TCalkion c;
    c.Sunrise = 6.0;
    c.Sunset = 18.0;
    c.MaxTime = 14.0;
    c.PlateauHalfWidth = 1.0;
    c.MinTemperature = 10.0;
    c.MaxTemperature = 20.0;
    c.MeanTemperature = 15.0;
    return c;
}

class CalkionSite : public ::testing::Test {
protected:
    // The site holds a pointer to config, so a test changes the clock by assigning to config, with
    // no need to touch the site again.
    CalkionSite() {
        site.timeConfig = &config;
        site.siteLatitude = 35.0;
        site.siteLongitude = 139.0;
    }
    double EquationOfTime(const Ttime& day) {
        return Solar::DeclinationAndEquationOfTime(day).equationOfTime;
    }
    TTimeConfig config;
    Tsetubi site;
};

} // namespace

// The curve climbs from 10 at 6:00 to 20 at 13:00, which is 10/7 degrees an hour, and stays level
// until 15:00. It then falls at the same rate until sunset: 20 - 3 * 10/7 = 110/7 at 18:00. From
// there a flatter line reaches 10 at the next sunrise, 30:00 on this scale. Hours before sunrise
// belong to that line, so 3:00 is read as 27:00 and gives 110/7 - 9 * 10/21 = 80/7.
TEST(CalkionTest, NormalDayFollowsItsFiveBreakpoints) {
    const TCalkion c = NormalDay();
    struct Case {
        double hour;
        double expected;
    };
    for (const Case k : {Case{6.0, 10.0}, Case{9.5, 15.0}, Case{13.0, 20.0}, Case{14.5, 20.0},
                         Case{15.0, 20.0}, Case{16.0, 130.0 / 7.0}, Case{18.0, 110.0 / 7.0},
                         Case{23.999999, 90.0 / 7.0}, Case{3.0, 80.0 / 7.0}}) {
        EXPECT_NEAR(c.GetTemperature(At(k.hour)), k.expected, 1e-4) << k.hour;
    }
    // Midnight is 24:00 of the curve; the date plays no part.
    EXPECT_NEAR(c.GetTemperature(Ttime(2030, 1, 9, 0, 0, 0)), 90.0 / 7.0, 1e-12);
    EXPECT_NEAR(c.GetTemperature(Ttime(2030, 1, 9, 6, 0, 0)), 10.0, 1e-12);
}

TEST(CalkionTest, PolarNightMidnightSunAndAPlateauFromSunrise) {
    TCalkion c = NormalDay();
    // On a polar night the mean is returned at any hour; the other fields still hold the values of
    // a normal day and must not matter.
    c.DayKind = TCalkion::kPolarNight;
    EXPECT_EQ(c.GetTemperature(At(14.0)), 15.0);
    EXPECT_EQ(c.GetTemperature(At(2.0)), 15.0);

    c = NormalDay();
    c.DayKind = TCalkion::kMidnightSun;
    c.Sunrise = 0.0;
    c.Sunset = 24.0;
    c.PlateauHalfWidth = 2.0;
    EXPECT_EQ(c.GetTemperature(At(13.0)), 20.0);
    // One line from the plateau's end (16:00) down to the next sunrise (24:00).
    EXPECT_NEAR(c.GetTemperature(At(20.0)), 15.0, 1e-12);

    // The plateau starts at sunrise: no rise, the maximum from sunrise on.
    c = NormalDay();
    // Sunrise at 13:00 equals the plateau's start, 14 - 1, so the rise lasts zero hours. Dividing
    // by that length would give infinity or NaN, which the sweep over the whole day would catch.
    c.Sunrise = 13.0;
    c.Sunset = 19.0;
    for (double h = 0.0; h < 24.0; h += 0.25) {
        EXPECT_TRUE(std::isfinite(c.GetTemperature(At(h)))) << h;
    }
    EXPECT_EQ(c.GetTemperature(At(13.0)), 20.0);
    EXPECT_EQ(c.GetTemperature(At(14.9)), 20.0);
    // 1:00 is read as 25:00, ten hours into the 22 from the plateau's end at 15:00 to the next
    // sunrise at 37:00. Without a rise there is no rate to fall by until sunset, so the fall is
    // one straight line.
    EXPECT_NEAR(c.GetTemperature(At(25.0 - 24.0)), 20.0 + (10.0 - 20.0) * 10.0 / 22.0, 1e-9);
}

TEST_F(CalkionSite, MaximumTimeByTheTimeConfiguration) {
    const Ttime day(2026, 2, 11, 0, 0, 0);
    const double e = EquationOfTime(day);
    // Switched off so that the cases up to the summer time part depend only on longitude and the
    // equation of time.
    config.UseSummerTime = false;

    config.Mode = TTimeConfig::kStandardTime;
    config.Longitude = 135.0f;
    // The maximum lies at 14:00 solar time. In standard time the clock differs by the longitude,
    // (139 - 135) / 15 = 4/15 hour, and by the equation of time e. Local time below drops the
    // longitude part, and solar time drops both.
    EXPECT_NEAR(TCalkion::MaxTemperatureClockHour(day, site), 14.0 - (4.0 / 15.0 + e), 1e-12);
    config.Mode = TTimeConfig::kLocalTime;
    EXPECT_NEAR(TCalkion::MaxTemperatureClockHour(day, site), 14.0 - e, 1e-12);
    config.Mode = TTimeConfig::kSolarTime;
    EXPECT_EQ(TCalkion::MaxTemperatureClockHour(day, site), 14.0);

    // The automatic mode corrects the longitude for Japanese sources only.
    config.Mode = TTimeConfig::kAutomatic;
    site.meteoDB = 9;
    ASSERT_FALSE(Meteo::IsInCategory(site.meteoDB, 3));
    EXPECT_NEAR(TCalkion::MaxTemperatureClockHour(day, site), 14.0 - e, 1e-12);
    site.meteoDB = 1;
    ASSERT_TRUE(Meteo::IsInCategory(site.meteoDB, 3));
    EXPECT_NEAR(TCalkion::MaxTemperatureClockHour(day, site), 14.0 - (4.0 / 15.0 + e), 1e-12);
    // With the site at 135 degrees the longitude part becomes zero, so the automatic mode gives
    // the same as local time.
    site.siteLongitude = 135.0;
    EXPECT_NEAR(TCalkion::MaxTemperatureClockHour(day, site), 14.0 - e, 1e-12);

    // Summer time moves the clock hour (the site now on its meridian); the
    // result stays in [0, 24).
    config.Mode = TTimeConfig::kStandardTime;
    config.UseSummerTime = true;
    // The period is given in the year 2000 but applies to a day in 2026: its year plays no part.
    config.SetSummerStart(Ttime(2000, 1, 1, 0, 0, 0));
    config.SetSummerEnd(Ttime(2000, 12, 31, 23, 0, 0));
    config.TimeOffset = 1.0f;
    // The offset is subtracted: 14 - 1 = 13. An offset of -16 gives 30 - e, which is brought back
    // into the day by taking off 24.
    EXPECT_NEAR(TCalkion::MaxTemperatureClockHour(day, site), 13.0 - e, 1e-6);
    config.TimeOffset = -16.0f;
    const double shifted = TCalkion::MaxTemperatureClockHour(day, site);
    EXPECT_NEAR(shifted, 30.0 - e - 24.0, 1e-6);
}

TEST_F(CalkionSite, SunriseAndSunsetToTheMinute) {
    config.Mode = TTimeConfig::kLocalTime;
    const Ttime day(2026, 6, 21, 0, 0, 0);
    TCalkion c;
    c.SetDay(22.0, 18.0, 28.0, day, site);
    EXPECT_EQ(c.DayKind, TCalkion::kNormalDay);
    EXPECT_EQ(c.MeanTemperature, 22.0);
    const int32_t midnight = day.GetTotalSeconds();
    const auto altitude = [&](double hours) {
        return Tsun::CalcAltitudeAt(
            site, Ttime(midnight + static_cast<int32_t>(std::lround(hours * 3600.0))));
    };
    // Both times are the minute at which the sun is already down: one minute after Sunrise, or one
    // before Sunset, it is above the horizon.
    EXPECT_LE(altitude(c.Sunrise), 0.0);
    EXPECT_GT(altitude(c.Sunrise + 1.0 / 60.0), 0.0);
    EXPECT_LE(altitude(c.Sunset), 0.0);
    EXPECT_GT(altitude(c.Sunset - 1.0 / 60.0), 0.0);
    EXPECT_GT(c.Sunrise, 3.0);
    EXPECT_LT(c.Sunset, 21.0);
    // The plateau's half width is a twelfth of the day's length, so a day of 12 hours has a
    // plateau from one hour before the maximum to one hour after it.
    EXPECT_NEAR(c.PlateauHalfWidth, (c.Sunset - c.Sunrise) / 12.0, 1e-12);
    EXPECT_EQ(c.GetTemperature(Ttime(2000, 1, 1, 14, 0, 0)), 28.0);
    EXPECT_NEAR(c.GetTemperature(Ttime(midnight + static_cast<int32_t>(c.Sunrise * 3600.0))), 18.0,
                1e-9);
}

TEST_F(CalkionSite, PolarNightAndMidnightSunFromTheSun) {
    config.Mode = TTimeConfig::kLocalTime;
    site.siteLatitude = 80.0;
    TCalkion c;
    c.SetDay(-25.0, -30.0, -20.0, Ttime(2026, 12, 21, 0, 0, 0), site);
    EXPECT_EQ(c.DayKind, TCalkion::kPolarNight);
    EXPECT_EQ(c.GetTemperature(Ttime(2026, 12, 21, 13, 0, 0)), -25.0);

    c.SetDay(3.0, 0.0, 6.0, Ttime(2026, 6, 21, 0, 0, 0), site);
    EXPECT_EQ(c.DayKind, TCalkion::kMidnightSun);
    EXPECT_NEAR(c.Sunset - c.Sunrise, 24.0, 1e-12);
    // The middle of the day is taken as two hours before the maximum, cut to a whole minute. With
    // no sunrise to find, Sunrise is set twelve hours before that middle and Sunset twelve hours
    // after.
    EXPECT_NEAR(c.Sunrise + 12.0, std::floor(c.MaxTime * 60.0 + 0.001) / 60.0 - 2.0, 1e-9);
    EXPECT_EQ(c.PlateauHalfWidth, 2.0);
}

// The day's sunrise and sunset are those of a minute-by-minute search on
// Tsun::CalcAltitudeAt, for any site, date and time configuration: the
// search passes over minutes only where the sun cannot have set, and summer
// time, a new date or the clamped clock (the first day of 1970, where a
// search starts before the clock's first second) stop it passing over them.
class CalkionSearch : public CalkionSite {
protected:
    // The day's kind after checking it against the search written out plainly.
    int CheckDay(const Ttime& day, int trial) {
        TCalkion c;
        c.SetDay(10.0, 5.0, 15.0, day, site);
        const auto altitude = [this](int32_t seconds) {
            return Tsun::CalcAltitudeAt(site, Ttime(seconds));
        };
        const double maxTime = TCalkion::MaxTemperatureClockHour(day, site);
        // The added 0.001 keeps a time that rounding left just below a whole minute from losing
        // that minute: 839.9999999 gives 840, not 839.
        const int m = static_cast<int>(std::floor(maxTime * 60.0 + 0.001));
        const int32_t midnight = day.GetTotalSeconds();
        // Two hours before the maximum, so m = 840 (14:00) gives 12:00. The hours are subtracted
        // in seconds, which lets the result fall on the previous day when the maximum comes before
        // 2:00.
        const int32_t noon =
            Ttime(day.GetYear(), day.GetMonth(), day.GetDay(), m / 60, m % 60, 0)
                .GetTotalSeconds() -
            7200;
        int kind = TCalkion::kNormalDay;
        if (altitude(noon) <= 0.0) {
            kind = TCalkion::kPolarNight;
        }
        // Tested second on purpose: where the sun is not up at noon and not down twelve hours
        // later, midnight sun takes precedence over polar night.
        if (altitude(noon + 43200) >= 0.0) {
            kind = TCalkion::kMidnightSun;
        }
        // These stand for polar night and midnight sun, and they are compared below as well.
        int32_t rise = noon - 43200;
        int32_t set = noon + 43200;
        if (kind == TCalkion::kNormalDay) {
            // Goes back at most 720 minutes, twelve hours. If the sun is never found down, rise
            // ends at noon - 43200, the same value as before the loop.
            for (int i = 1; i <= 720; ++i) {
                rise = noon - i * 60;
                if (altitude(rise) <= 0.0) {
                    break;
                }
            }
            for (int i = 1; i <= 720; ++i) {
                set = noon + i * 60;
                if (altitude(set) <= 0.0) {
                    break;
                }
            }
        }
        EXPECT_EQ(c.DayKind, kind) << trial;
        // Compared without tolerance, since both sides come from whole seconds. The value is
        // negative when the sunrise found lies before the day's midnight.
        EXPECT_EQ(c.Sunrise, static_cast<double>(rise - midnight) / 3600) << trial;
        EXPECT_EQ(c.Sunset, static_cast<double>(set - midnight) / 3600) << trial;
        return kind;
    }
};

TEST_F(CalkionSearch, TheDayIsThatOfTheSunModel) {
    // A fixed seed, so that a trial number printed in a failure leads back to the same input.
    std::mt19937 random(5);
    const auto pick = [&random](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    const int modes[] = {TTimeConfig::kStandardTime, TTimeConfig::kLocalTime,
                         TTimeConfig::kAutomatic, TTimeConfig::kSolarTime};
    const int years[] = {2026, 1970, 2037, 1972};
    int kinds[3] = {0, 0, 0};
    for (int trial = 0; trial < 2000 && !HasFailure(); ++trial) {
        // One trial in 50 stays within half a degree of the equator, which the wide range would
        // seldom reach.
        site.siteLatitude = trial % 50 == 7 ? pick(-0.5, 0.5) : pick(-89.0, 89.0);
        site.siteLongitude = pick(-180.0, 180.0);
        site.meteoDB = trial % 3 == 0 ? 1 : 9;
        config.Mode = modes[trial % 4];
        config.Longitude = static_cast<float>(pick(-180.0, 180.0));
        config.UseSummerTime = trial % 2 == 0;
        config.SetSummerStart(Ttime(2000, 3, 1 + trial % 28, trial % 24, 0, 0));
        config.SetSummerEnd(Ttime(2000, 10, 1 + trial % 28, (trial * 7) % 24, 0, 0));
        config.TimeOffset = static_cast<float>(trial % 5 == 0 ? -3.0 : 1.0);
        // The year changes every seven trials and the mode every trial, so that each year meets
        // each mode.
        const int year = years[(trial / 7) % 4];
        const int month = year == 2037 ? 1 + trial % 11 : 1 + trial % 12;
        // Every 17th trial uses the first of the month. Trial 204 is 1 January 1970: 204 / 7 = 29
        // selects the second year, 204 % 12 = 0 selects January, and 204 is 12 * 17.
        const int day = trial % 17 == 0 ? 1 : 1 + (trial * 13) % Ttime::DaysInMonth(year, month);
        ++kinds[CheckDay(Ttime(year, month, day, 0, 0, 0), trial)];
    }
    // Every kind of day came up.
    EXPECT_GT(kinds[TCalkion::kNormalDay], 500);
    EXPECT_GT(kinds[TCalkion::kPolarNight], 25);
    EXPECT_GT(kinds[TCalkion::kMidnightSun], 25);
}

// Summer time that begins or ends on the day itself, at every hour, with
// shifts large enough to take the sun down or up at the hour.
TEST_F(CalkionSearch, SummerTimeChangingOnTheDay) {
    config.Mode = TTimeConfig::kStandardTime;
    config.Longitude = 135.0f;
    config.UseSummerTime = true;
    site.siteLongitude = 135.0;
    int trial = 0;
    for (const double latitude : {35.0, -35.0, 60.0}) {
        site.siteLatitude = latitude;
        for (const int month : {3, 6, 12}) {
            for (const float offset : {6.0f, -6.0f, 3.0f, -2.0f}) {
                for (int hour = 0; hour < 24 && !HasFailure(); ++hour, ++trial) {
                    config.TimeOffset = offset;
                    // Each hour loop runs 24 trials, so trial is even exactly when hour is: summer
                    // time starts on the day at even hours and ends on it at odd ones.
                    if (trial % 2 == 0) {
                        config.SetSummerStart(Ttime(2000, month, 10, hour, 0, 0));
                        // The other end of the period is kept away from the tested day. For
                        // December it is 1 January, so that period runs across the turn of the
                        // year.
                        config.SetSummerEnd(Ttime(2000, month == 12 ? 1 : 12, 1, 0, 0, 0));
                    } else {
                        config.SetSummerStart(Ttime(2000, month == 3 ? 1 : 2, 1, 0, 0, 0));
                        config.SetSummerEnd(Ttime(2000, month, 10, hour, 0, 0));
                    }
                    CheckDay(Ttime(2026, month, 10, 0, 0, 0), trial);
                }
            }
        }
    }
}

}  // namespace yield_calkion_test_file
