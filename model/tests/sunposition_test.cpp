/*
 * Checks the solar position functions: day count, declination and equation of time, hour angle,
 * altitude, azimuth, horizon limit and row spacing. The quantities build on one another in that
 * order, and PositionAt runs the chain for a site and time. Some tests compare with worked numbers
 * or an independent position formula; others write the formulas out plainly and demand identical
 * bits, which guards shared terms and remembered results. Inside the functions angles are radians,
 * with azimuth zero at south and positive to the east, while sites and expected values are mostly
 * in degrees.
 */
#include "model/sunposition.h"

#include "core/timeconfig.h"
#include "core/tolerance.h"
#include "model/setubi.h"
#include "model/tests/noaaposition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace model_sunposition_test_file {

namespace {

constexpr double kDeg = Solar::kPi / 180.0;

Ttime At(int year, int month, int day, int hour, int minute) {
    Ttime t;
    t.SetYear(year);
    t.SetMonth(month);
    t.SetDay(day);
    t.SetHour(hour);
    t.SetMinute(minute);
    return t;
}

// The weather source matters to the position: in automatic mode a Japanese source such as 12 is
// measured against the 135 degree meridian.
Tsetubi Kyoto(Meteo::EMeteoDB kind = 12) {
    Tsetubi site;
    site.siteLatitude = 35.01;
    site.siteLongitude = 135.73;
    site.meteoDB = kind;
    return site;
}

} // namespace

TEST(SunPosition, DayOfYearCountsFebruaryAs29InYearsDivisibleByFour) {
    EXPECT_EQ(Solar::DayOfYear(1970, 1, 1), 1);
    EXPECT_EQ(Solar::DayOfYear(1970, 3, 21), 80);
    // 31 + 29 + 1 = 61, with the leap day already counted on 1 March.
    EXPECT_EQ(Solar::DayOfYear(1972, 3, 1), 61);
    EXPECT_EQ(Solar::DayOfYear(1970, 12, 31), 365);
    EXPECT_EQ(Solar::DayOfYear(2000, 12, 31), 366);
}

TEST(SunPosition, KyotoAtNoonOnTheEquinox) {
    const Tsetubi site = Kyoto();
    const Ttime t = At(1970, 3, 21, 12, 0);
    const Solar::TDeclination d = Solar::DeclinationAndEquationOfTime(t);
    EXPECT_NEAR(d.equationOfTime, -0.13097, 5e-6);

    const double w = Solar::HourAngleAt(site, site.GetTimeConfig(), t, d.equationOfTime);
    // A small negative angle: apparent noon is still about five minutes away, at four minutes per
    // degree.
    EXPECT_NEAR(w / kDeg, -1.2345, 5e-5);

    const Solar::TPosition p = Solar::PositionAt(site, t);
    EXPECT_DOUBLE_EQ(p.declination, d.declination);
    EXPECT_DOUBLE_EQ(p.hourAngle, w);
    EXPECT_DOUBLE_EQ(p.latitude, 35.01 * 0.017453292519943295);
    // At the equinox the declination is close to zero, so the noon altitude is near 90 - 35.01 =
    // 54.99 degrees.
    EXPECT_NEAR(p.altitude / kDeg, 54.882, 5e-4);
    EXPECT_NEAR(p.azimuth / kDeg, 2.146, 5e-4);
}

// The day count from its table and the declination and equation of time of
// the days of a year, kept from one working out, are bit for bit the series
// and the month-by-month count written out plainly; so are the altitude,
// azimuth and position with their sines and cosines shared, and the day
// altitude with its fixed terms taken once.
TEST(SunPosition, SharedTermsGiveThePlainFormulasBitForBit) {
    for (int year : {1970, 1972, 2000, 2037, 1900, -4}) {
        // Months outside 1 to 12 are included on purpose. Below 1 nothing is added to the day;
        // above 12 the whole year is, so month 13, day 1 of 1970 gives 366.
        for (int month = -2; month <= 15; ++month) {
            for (int day : {1, 15, 28, 29, 31, 40}) {
                int n = day;
                for (int m = 1; m < month && m <= 12; ++m) {
                    n += Ttime::DaysInMonth(year, m);
                }
                ASSERT_EQ(Solar::DayOfYear(year, month, day), n) << year << " " << month;
            }
        }
    }
    // Runs past both ends of a year, so days outside any stored range must give the same series.
    for (int d = -3; d <= 400; ++d) {
        // The order of operations here is part of the check: floating-point sums regrouped in
        // another way can differ in the last bit, and the comparison allows no difference.
        const double g = 2.0 * Solar::kPi * (d - 1) / 365.0;
        const double declination = 0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g) -
                                   0.006758 * std::cos(2.0 * g) + 0.000908 * std::sin(2.0 * g);
        const double equation = (0.0172 + 0.4281 * std::cos(g) - 7.3515 * std::sin(g) -
                                 3.3495 * std::cos(2.0 * g) - 9.3619 * std::sin(2.0 * g)) /
                                60.0;
        const Solar::TDeclination r = Solar::DeclinationAndEquationOfTime(d);
        ASSERT_EQ(r.declination, declination) << d;
        ASSERT_EQ(r.equationOfTime, equation) << d;
    }
    // A fixed seed repeats the same trials on every run, so a reported trial number can be
    // reproduced.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> angle(-Solar::kPi, Solar::kPi);
    // Rounding can push a sine slightly past 1, where a bare arcsine would return NaN.
    const auto asin1 = [](double s) { return std::asin(std::clamp(s, -1.0, 1.0)); };
    for (int trial = 0; trial < 200000; ++trial) {
        const double phi = angle(random) / 2.0;
        // Latitudes cover the full 90 degrees to either side, declinations about 25.7, a little
        // more than the sun reaches.
        const double delta = angle(random) / 7.0;
        // Every fifth trial is exactly on the meridian, a case random angles would practically
        // never hit.
        const double w = trial % 5 == 0 ? 0.0 : angle(random);
        const double h = asin1(std::cos(phi) * std::cos(delta) * std::cos(w) +
                               std::sin(phi) * std::sin(delta));
        double a = 0.0;
        // At the zenith or nadir the division by cos(h) has no meaning, so the angle stays 0.
        if (!IsEqualFine(std::cos(h), 0.0)) {
            a = asin1(std::cos(delta) * std::sin(w) / std::cos(h));
            if (std::cos(delta) * std::cos(w) * std::sin(phi) - std::sin(delta) * std::cos(phi) <
                0.0) {
                // The arcsine covers only 90 degrees to either side of south. When the sun stands
                // on the north side the angle is folded over: 70 degrees becomes 110, and -70
                // becomes -110.
                a = w > 0.0 ? Solar::kPi - a : -Solar::kPi - a;
            }
        }
        // The formula gives a positive angle for the afternoon; turning the sign makes east
        // positive.
        a = -a;
        ASSERT_EQ(Solar::Altitude(phi, delta, w), h) << trial;
        ASSERT_EQ(Solar::Azimuth(phi, delta, w, h), a) << trial;
        // Holds latitude and declination for one day, so that only the hour angle changes from
        // call to call.
        const Solar::TDayAltitude day(phi, delta);
        ASSERT_EQ(Solar::TDayAltitude::AltitudeOfSine(day.Sine(w)), h) << trial;
    }
    const Tsetubi site = Kyoto();
    // 37 shares no factor with 1440, so the samples drift through every minute of the day instead
    // of repeating the same clock times.
    for (int minute = 0; minute < 366 * 1440; minute += 37) {
        const Ttime t(minute * 60);
        const Solar::TPosition p = Solar::PositionAt(site, t);
        ASSERT_EQ(p.altitude, Solar::Altitude(p.latitude, p.declination, p.hourAngle));
        ASSERT_EQ(p.azimuth, Solar::Azimuth(p.latitude, p.declination, p.hourAngle, p.altitude));
    }
}

// The position kept from the last call answers only for the very same
// inputs: a change of any one that the position reads gives its own.
TEST(SunPosition, EachInputChangesThePosition) {
    Tsetubi site = Kyoto(9);
    TTimeConfig config;
    // The site refers to this object, so the later changes to config reach PositionAt without
    // being assigned again.
    site.timeConfig = &config;
    config.Mode = TTimeConfig::kAutomatic;
    config.Longitude = 135.0f;
    config.SetSummerStart(Ttime(2000, 4, 1, 0, 0, 0));
    config.SetSummerEnd(Ttime(2000, 10, 1, 0, 0, 0));
    config.TimeOffset = 1.0f;
    Ttime time = At(1970, 6, 10, 9, 20);
    // Works out the expected position step by step from the separate functions, not from
    // PositionAt. It captures by reference and so sees the current inputs at each call.
    const auto check = [&](const char* what) {
        const Solar::TPosition p = Solar::PositionAt(site, time);
        const Solar::TDeclination d = Solar::DeclinationAndEquationOfTime(time);
        const double w = Solar::HourAngleAt(site, config, time, d.equationOfTime);
        const double phi = site.siteLatitude * Solar::kDegToRad;
        const double h = Solar::Altitude(phi, d.declination, w);
        EXPECT_EQ(p.declination, d.declination) << what;
        EXPECT_EQ(p.equationOfTime, d.equationOfTime) << what;
        EXPECT_EQ(p.hourAngle, w) << what;
        EXPECT_EQ(p.latitude, phi) << what;
        EXPECT_EQ(p.altitude, h) << what;
        EXPECT_EQ(p.azimuth, Solar::Azimuth(phi, d.declination, w, h)) << what;
    };
    check("first");
    // Nothing has changed since the first call, so a remembered answer must be just as exact as a
    // new one.
    check("again");
    site.siteLatitude = -20.0;
    check("latitude");
    site.siteLongitude = 100.0;
    check("longitude");
    site.meteoDB = 12;
    check("Japanese source");
    time = At(1970, 6, 10, 9, 21);
    check("minute");
    time = At(1970, 6, 10, 10, 21);
    check("hour");
    time = At(1970, 6, 11, 10, 21);
    check("day");
    config.Mode = TTimeConfig::kStandardTime;
    check("mode");
    config.Longitude = 120.0f;
    check("meridian");
    config.UseSummerTime = true;
    check("summer time");
    config.TimeOffset = 2.0f;
    check("summer shift");
    site.meteoDB = 9;
    site.tmy3OffsetStation = 4;
    // The zone offset applies only while its station matches the selected one, so both are set to
    // 4.
    site.selectedStation.hourlyNo = 4;
    site.tmy3UtcOffset = -5.0;
    config.Mode = TTimeConfig::kAutomatic;
    // If the offset did not apply, the two checks below would pass without ever using it.
    ASSERT_TRUE(site.HasTmy3UtcOffset());
    check("TMY3 zone");
    site.tmy3UtcOffset = -6.0;
    check("another TMY3 zone");
}

TEST(SunPosition, DeclinationFollowsTheSeasons) {
    // Day 172 is 21 June and day 355 is 21 December in a year of 365 days.
    EXPECT_NEAR(Solar::DeclinationAndEquationOfTime(172).declination / kDeg, 23.4, 0.3);
    EXPECT_NEAR(Solar::DeclinationAndEquationOfTime(355).declination / kDeg, -23.4, 0.3);
}

// One row of the table below: the inputs that vary, and the hour angle in degrees expected for
// them.
struct THourAngleCase {
    const char* name;
    int mode;
    bool japanese;
    bool summer;
    double expectedDeg;
};

// 14:30 with E = 0.1 h at longitude 139.0 against the meridian 120.0, summer
// shift 1.5 h.
TEST(SunPosition, HourAngleOfEveryReferenceTimeMode) {
    // The common part is 2.1 * 15 + 30 * 0.25 = 39 degrees. Zone time adds 139 - 120 = 19 for 58,
    // and in summer 1.5 * 15 more for 80.5. The Japanese automatic case adds 139 - 135 = 4 for 43.
    // Solar time leaves out the equation of time and gives 37.5. Modes outside 0 to 3 act as the
    // automatic one.
    const THourAngleCase cases[] = {
        {"zone time", 0, false, false, (14 + 0.1 - 12) * 15 + 30 * 0.25 + (139.0 - 120.0)},
        {"zone time in summer", 0, false, true,
         (14 + 0.1 - 12) * 15 + 30 * 0.25 + (139.0 - 120.0) + 15 * 1.5},
        {"local mean time", 1, true, true, (14 + 0.1 - 12) * 15 + 30 * 0.25},
        {"automatic, Japanese", 2, true, true, (14 + 0.1 - 12) * 15 + 30 * 0.25 + (139.0 - 135.0)},
        {"automatic, elsewhere", 2, false, false, (14 + 0.1 - 12) * 15 + 30 * 0.25},
        {"apparent solar time", 3, true, true, (14 - 12) * 15 + 30 * 0.25},
        {"unknown mode, Japanese", 7, true, false,
         (14 + 0.1 - 12) * 15 + 30 * 0.25 + (139.0 - 135.0)},
        {"negative mode, elsewhere", -1, false, false, (14 + 0.1 - 12) * 15 + 30 * 0.25},
    };
    for (const auto& c : cases) {
        // A new input for each row, so no setting carries over from the row before.
        Solar::THourAngleInput in;
        in.mode = c.mode;
        in.hour = 14;
        in.minute = 30;
        in.equationOfTime = 0.1;
        in.siteLongitude = 139.0;
        in.standardMeridian = 120.0;
        in.japaneseSource = c.japanese;
        // The flag is also set in rows of modes 1, 2 and 3, whose expected values contain no
        // shift: only zone time uses it.
        in.summerTime = c.summer;
        in.summerTimeOffset = 1.5;
        EXPECT_DOUBLE_EQ(Solar::HourAngleDegrees(in), c.expectedDeg) << c.name;
        EXPECT_DOUBLE_EQ(Solar::HourAngle(in), c.expectedDeg * Solar::kPi / 180.0) << c.name;
    }
}

TEST(SunPosition, ZoneTimeAddsTheSummerShiftInsideThePeriodOnly) {
    Tsetubi site = Kyoto(5);
    TTimeConfig config;
    config.Mode = TTimeConfig::kStandardTime;
    config.Longitude = 120.0f;
    config.TimeOffset = -1.0f;
    // A zero equation of time and the full hour leave only the longitude and the summer shift in
    // the result.
    const double e = 0.0;
    const double winter = Solar::HourAngleAt(site, config, At(1990, 1, 10, 12, 0), e);
    const double summer = Solar::HourAngleAt(site, config, At(1990, 7, 10, 12, 0), e);
    EXPECT_NEAR(winter / kDeg, 135.73 - 120.0, 1e-9);
    // The offset of -1 hour takes 15 degrees off: 15.73 becomes 0.73. The sign of the offset is
    // therefore kept, not just its size.
    EXPECT_NEAR(summer / kDeg, 135.73 - 120.0 - 15.0, 1e-9);

    config.UseSummerTime = false;
    EXPECT_NEAR(Solar::HourAngleAt(site, config, At(1990, 7, 10, 12, 0), e) / kDeg, 135.73 - 120.0,
                1e-9);
}

TEST(SunPosition, ApparentSolarTimeAtNoonIsZeroOnEveryDay) {
    Tsetubi site = Kyoto();
    TTimeConfig config;
    config.Mode = TTimeConfig::kSolarTime;
    for (int month = 1; month <= 12; ++month) {
        const Ttime t = At(1995, month, 9, 12, 0);
        // The real equation of time of each day is passed in and must have no effect, so the
        // comparison with 0 is exact.
        EXPECT_EQ(Solar::HourAngleAt(site, config, t,
                                     Solar::DeclinationAndEquationOfTime(t).equationOfTime),
                  0.0);
    }
}

TEST(SunPosition, LocalMeanTimeIgnoresTheLongitude) {
    Tsetubi a = Kyoto();
    Tsetubi b = Kyoto();
    b.siteLongitude = -70.0;
    TTimeConfig config;
    config.Mode = TTimeConfig::kLocalTime;
    const Ttime t = At(2001, 5, 5, 9, 40);
    // Longitudes 135.73 and -70 give the same angle, because the clock is taken to be that of the
    // place itself.
    EXPECT_EQ(Solar::HourAngleAt(a, config, t, 0.2), Solar::HourAngleAt(b, config, t, 0.2));
}

TEST(SunPosition, AzimuthTurnsThroughNorthOfTheEastWestLine) {
    const double phi = 35.0 * kDeg;
    const double delta = 23.0 * kDeg;
    // Early on a summer morning the sun rises north of east.
    const double w = -110.0 * kDeg;
    // 110 degrees before noon is 7 h 20 min, that is 04:40 solar time.
    const double h = Solar::Altitude(phi, delta, w);
    const double a = Solar::Azimuth(phi, delta, w, h);
    // An unfolded arcsine could not exceed 90, so this range shows that the north side is
    // recognised.
    EXPECT_GT(a / kDeg, 90.0);
    EXPECT_LT(a / kDeg, 180.0);
    // The afternoon mirror image.
    EXPECT_NEAR(Solar::Azimuth(phi, delta, -w, h), -a, 1e-12);
    // East-west components agree with the plain vector form.
    const double east = std::cos(delta) * std::sin(-w);
    EXPECT_NEAR(std::cos(h) * std::sin(a), east, 1e-12);
}

TEST(SunPosition, AzimuthAtTheZenithIsZero) {
    const double phi = 10.0 * kDeg;
    const double h = Solar::Altitude(phi, phi, 0.0);
    // Near a right angle the arcsine is steep: a rounding error in the last digit of the sine
    // moves the angle by about 1e-8, hence the loose tolerance.
    EXPECT_NEAR(h, Solar::kPi / 2, 1e-7);
    const double a = Solar::Azimuth(phi, phi, 0.0, Solar::kPi / 2);
    EXPECT_EQ(a, 0.0);
    // The result is minus zero, left by the final change of sign. Since -0.0 == 0.0, the
    // comparison above cannot tell, and the sign bit is checked on its own.
    EXPECT_TRUE(std::signbit(a));
}

TEST(SunPosition, TheSunOverheadHasAnAltitudeOfARightAngle) {
    // The latitude equals the declination of 31 January; at apparent solar
    // noon the cosine of the zenith angle rounds above 1.
    Solar::THourAngleInput in;
    // Mode 3 is apparent solar time, so 12:00 gives hour angle zero whatever the date or
    // longitude.
    in.mode = 3;
    const Solar::TPosition p = Solar::Position(-17.694821, At(2023, 1, 31, 12, 0), in);
    // Checked for NaN first and fatally, as comparing a NaN below would say less about the cause.
    ASSERT_FALSE(std::isnan(p.altitude));
    // The arcsine of the last double below 1 lies 1.5e-8 below a right angle.
    EXPECT_NEAR(p.altitude, Solar::kPi / 2, 2e-8);
    EXPECT_FALSE(std::isnan(p.azimuth));
    // Every input gives an answer: a sine rounded past 1 is taken as 1 (at
    // latitude and declination -88.2 degrees cos^2 + sin^2 rounds above 1).
    const double phi = -88.2 * Solar::kPi / 180.0;
    EXPECT_DOUBLE_EQ(Solar::Altitude(phi, phi, 0.0), Solar::kPi / 2);
    EXPECT_EQ(Solar::Azimuth(phi, phi, 0.0, Solar::Altitude(phi, phi, 0.0)), 0.0);
    // With the sun due west on the equator, the argument of the arcsine sits at the very edge of
    // its range.
    EXPECT_FALSE(std::isnan(Solar::Azimuth(0.0, 0.0, Solar::kPi / 2, 1e-9)));
}

TEST(SunPosition, AboveTheHorizonFromOneHundredthOfADegree) {
    EXPECT_FALSE(Solar::IsAboveHorizon(0.005 * kDeg));
    // The limit itself counts as above.
    EXPECT_TRUE(Solar::IsAboveHorizon(0.01 * 0.017453292519943295));
    EXPECT_FALSE(Solar::IsAboveHorizon(-0.3));
    // Against a horizon elevation: the higher of it and 0.01 degrees.
    EXPECT_FALSE(Solar::IsAboveHorizon(4.0 * kDeg, 5.0 * kDeg));
    EXPECT_TRUE(Solar::IsAboveHorizon(5.0 * kDeg, 5.0 * kDeg));
    EXPECT_FALSE(Solar::IsAboveHorizon(0.005 * kDeg, 0.0));
    // A horizon below level does not lower the limit: with -0.2 the 0.01 degrees still decide.
    EXPECT_TRUE(Solar::IsAboveHorizon(Solar::kMinAltitudeRad, -0.2));
}

TEST(SunPosition, RowSpacingOfTheWinterSolstice) {
    // The arguments are latitude, length and tilt of the panel, and the hours from noon at which
    // rows must not shade each other.
    const auto s = Solar::RowSpacing(35.01, 2.0, 30.0, 3);
    ASSERT_TRUE(s.has_value());
    EXPECT_NEAR(*s, 4.009, 1e-12);

    // A length of zero has no spacing and gives an empty result, not 0.
    EXPECT_FALSE(Solar::RowSpacing(35.01, 0.0, 30.0, 3).has_value());
    // Six hours from noon the sun is below the horizon in December.
    EXPECT_FALSE(Solar::RowSpacing(35.01, 2.0, 30.0, 6).has_value());
    // On and south of the equator the June solstice counts.
    for (double latitude : {0.0, -35.01}) {
        Solar::THourAngleInput in;
        in.mode = Solar::ApparentSolarTime;
        // 09:00 solar time is the three hours before noon passed to RowSpacing.
        const Solar::TPosition p = Solar::Position(latitude, At(1970, 6, 22, 9, 0), in);
        // The panel's own depth, 2 * cos 30 = 1.732, plus the north-south part of the shadow of
        // its height 2 * sin 30 = 1. The sum is cut, not rounded, to thousandths: 4.0097 would
        // give 4.009.
        const double expected = std::floor((2.0 * std::cos(30.0 * kDeg) +
                                            std::fabs(std::cos(p.azimuth)) * 2.0 *
                                                std::sin(30.0 * kDeg) / std::tan(p.altitude)) *
                                           1000.0) *
                                0.001;
        const auto spacing = Solar::RowSpacing(latitude, 2.0, 30.0, 3);
        // Fatal, because the value is dereferenced on the next line.
        ASSERT_TRUE(spacing.has_value());
        EXPECT_DOUBLE_EQ(*spacing, expected) << latitude;
    }
}

namespace {

// The flag decides whether the header offset belongs to the selected station. With -1 the stations
// differ, so the -5 hours are present but do not count.
Tsetubi Greensboro(bool headerOffset) {
    Tsetubi site;
    site.siteLatitude = 36.1;
    site.siteLongitude = -79.95;
    site.meteoDB = 9;
    site.selectedStation.hourlyNo = 723170;
    site.tmy3OffsetStation = headerOffset ? 723170 : -1;
    site.tmy3UtcOffset = -5.0;
    return site;
}

} // namespace

// TMY3 hours are standard time of the header's zone: 12:00 at Greensboro
// (UTC -5) is 17:00 UTC, when the sun stands about 20 minutes of time east of
// the meridian, not at it.
TEST(SunPosition, Tmy3HoursInTheAutomaticModeAreTheHeadersZoneTime) {
    const Tsetubi site = Greensboro(true);
    // The test relies on a site without its own configuration being in automatic mode.
    ASSERT_EQ(site.GetTimeConfig().Mode, TTimeConfig::kAutomatic);
    for (const int hour : {8, 12, 16}) {
        const Solar::TPosition p = Solar::PositionAt(site, At(1970, 6, 21, hour, 0));
        const SunTest::TOraclePosition o =
            SunTest::NoaaPosition(1970, 6, 21, hour + 5.0, 36.1, -79.95);
        EXPECT_NEAR(p.altitude / kDeg, o.altitude, 0.5) << hour;
        // The angle between the two directions (the azimuth alone magnifies
        // small errors near the zenith).
        const double cosine = std::sin(p.altitude) * std::sin(o.altitude * kDeg) +
                              std::cos(p.altitude) * std::cos(o.altitude * kDeg) *
                                  std::cos(p.azimuth - o.azimuth * kDeg);
        // Rounding can lift the cosine just above 1 when the directions coincide, and the
        // arccosine would then be NaN.
        EXPECT_LT(std::acos(std::min(cosine, 1.0)) / kDeg, 0.5) << hour;
    }
    const Solar::TPosition noon = Solar::PositionAt(site, At(1970, 6, 21, 12, 0));
    // Twenty minutes are only 5 degrees of hour angle, but with the sun this high they turn into a
    // much larger azimuth.
    EXPECT_GT(noon.azimuth / kDeg, 10.0); // well east of south
    // The same clock as local mean time puts the sun at the meridian.
    const Solar::TPosition mean = Solar::PositionAt(Greensboro(false), At(1970, 6, 21, 12, 0));
    EXPECT_LT(std::fabs(mean.azimuth / kDeg), 3.0);
    // Another source, or another station than the header's, keeps the
    // automatic mode's own rule.
    Tsetubi user = Greensboro(true);
    user.meteoDB = 13;
    // Only the source differs from the first site; the result must equal that of local mean time
    // exactly.
    EXPECT_EQ(Solar::PositionAt(user, At(1970, 6, 21, 12, 0)).hourAngle, mean.hourAngle);
    Tsetubi other = Greensboro(true);
    // The header offset stays as it was while the selected station changes, so the two numbers no
    // longer match.
    other.selectedStation.hourlyNo = 722010;
    EXPECT_EQ(Solar::PositionAt(other, At(1970, 6, 21, 12, 0)).hourAngle, mean.hourAngle);
    // The zone time carries no summer shift.
    TTimeConfig summer;
    summer.Mode = TTimeConfig::kAutomatic;
    // One hour would move the angle by 15 degrees, and 21 June lies inside the period set below,
    // so a shift applied by mistake could not go unnoticed.
    summer.SetTimeOffset(1.0);
    summer.SetSummerStart(At(2000, 3, 1, 0, 0));
    summer.SetSummerEnd(At(2000, 11, 1, 0, 0));
    EXPECT_EQ(Solar::HourAngleAt(site, summer, At(1970, 6, 21, 12, 0), noon.equationOfTime),
              noon.hourAngle);
}

}  // namespace model_sunposition_test_file
