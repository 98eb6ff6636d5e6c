/*
 * Checks the sun object: its position for a site and time, its change notification, the horizon
 * test, the placing of its model, row spacing texts, its horizon record and its irradiance table.
 * Position comes first, since the altitude and azimuth it stores feed the horizon test, the model
 * placing and the clear-sky calculation. Irradiance results are kept per plane inside the sun and
 * stay there until cleared, so the order of calls within those tests matters. Helpers supply a
 * fixed site and a time given to the minute.
 */
#include "model/sun.h"

#include "core/timeconfig.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "model/setubi.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace model_sun_test_file {

namespace fs = std::filesystem;

namespace {

constexpr double kDeg = Solar::kPi / 180.0;

// Seconds are not set and keep the value a new Ttime has.
Ttime At(int year, int month, int day, int hour, int minute) {
    Ttime t;
    t.SetYear(year);
    t.SetMonth(month);
    t.SetDay(day);
    t.SetHour(hour);
    t.SetMinute(minute);
    return t;
}

Tsetubi Kyoto() {
    Tsetubi site;
    site.siteLatitude = 35.01;
    site.siteLongitude = 135.73;
    site.meteoDB = 12;
    // With snow data off, the albedo in these tests is the plain 0.2; the snow test switches it on
    // for itself.
    site.useSnowData = false;
    return site;
}

class SunFile : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = (fs::temp_directory_path() /
                 ("vsm_sun_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string();
    }
    // Also covers a test that never created its file, since removing a missing path does not fail.
    void TearDown() override { fs::remove(name_); }

    std::string name_;
};

} // namespace

TEST(Sun, NewSun) {
    Tsun sun;
    EXPECT_EQ(sun.GetCadType(), 10);
    EXPECT_EQ(sun.Radius, 20.0);
    EXPECT_EQ(sun.Z, 0.0);
    EXPECT_EQ(sun.X, 200.0);
    EXPECT_EQ(sun.Y, 0.0);
    EXPECT_EQ(sun.PolyPattern, PTN_SOCCER);
    EXPECT_EQ(sun.GetAltitude(), 0.0);
    EXPECT_EQ(sun.GetMonthlyMode(), 0);
    EXPECT_FALSE(sun.OnChange);
    EXPECT_EQ(sun.Horizon.Count(), 0u);
    // A negative value marks a month without factors, the same mark the monthly test expects for
    // its missing June.
    EXPECT_EQ(sun.GetIrradianceTable().monthlyFactors[0].x, -1.0);
}

TEST(Sun, CalcPositionOfTheWorkedExample) {
    Tsun sun;
    const Tsetubi site = Kyoto();
    const Ttime t = At(1970, 3, 21, 12, 0);
    sun.CalcPosition(site, t);
    EXPECT_NEAR(sun.GetAltitude() / kDeg, 54.882, 5e-4);
    EXPECT_NEAR(sun.Azimuth / kDeg, 2.146, 5e-4);
    // Worked through in degrees: the equation of time gives -0.13097 h * 15 = -1.9646, and the
    // longitude adds 135.73 - 135 = 0.73, together about -1.2345.
    EXPECT_NEAR(sun.HourAngle / kDeg, -1.2345, 5e-5);
    EXPECT_DOUBLE_EQ(sun.GetSinAltitude(), std::sin(sun.GetAltitude()));
    EXPECT_EQ(sun.Latitude, 35.01 * 0.017453292519943295);
    // The static functions take the same site and time and must agree with what CalcPosition
    // stored in the object.
    EXPECT_DOUBLE_EQ(Tsun::CalcAltitudeAt(site, t), sun.GetAltitude());
    EXPECT_DOUBLE_EQ(Tsun::CalcAzimuthAt(site, t), sun.Azimuth);

    double d = 0;
    double e = 0;
    Tsun::CalcDeclinationAndEquationOfTime(t, d, e);
    EXPECT_DOUBLE_EQ(d, sun.Declination);
    EXPECT_NEAR(e, -0.13097, 5e-6);
    EXPECT_DOUBLE_EQ(Tsun::CalcHourAngle(site, site.GetTimeConfig(), t, e), sun.HourAngle);
}

TEST(Sun, TheSitesOwnTimeConfigurationCounts) {
    Tsetubi site = Kyoto();
    TTimeConfig config;
    config.Mode = TTimeConfig::kSolarTime;
    // The site only points to the configuration, so config has to live as long as the site is used
    // for calculations.
    site.timeConfig = &config;
    Tsun sun;
    sun.CalcPosition(site, At(1999, 8, 1, 12, 0));
    // In solar time noon is hour angle zero by definition. With the equation of time or the
    // longitude mixed in, the result would not be exactly 0.
    EXPECT_EQ(sun.HourAngle, 0.0);
}

TEST(Sun, ChangeNotificationBeforeTheAltitudeChanges) {
    Tsun sun;
    int calls = 0;
    // Starts at a value the altitude never has here, so that the later 0.0 can only come from the
    // callback.
    double seen = -1;
    sun.OnChange = [&](void* sender) {
        EXPECT_EQ(sender, nullptr);
        ++calls;
        seen = sun.GetAltitude();
    };
    sun.SetAltitude(0.0);
    // Setting the altitude it already has sends no notification.
    EXPECT_EQ(calls, 0);
    sun.SetAltitude(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 0.0); // still the old value
    sun.SetSinAltitude(std::sin(0.5));
    // The first call by sine notifies although 0.5 was just set as the altitude; only the repeat
    // with the same sine stays silent.
    EXPECT_EQ(calls, 2);
    sun.SetSinAltitude(std::sin(0.5));
    EXPECT_EQ(calls, 2);
}

TEST(Sun, CopiesDoNotCarryTheDocumentsNotification) {
    Tsun document;
    int documentCalls = 0;
    document.OnChange = [&](void*) { ++documentCalls; };
    document.Horizon.Insert(Angle::TDegree(180), Angle::TDegree(5));
    document.SetAltitude(0.3);
    // SetAltitude above has already notified the document once, so the count starts again before
    // the copies are tried.
    documentCalls = 0;

    Tsun copy(document);
    EXPECT_FALSE(copy.OnChange);
    EXPECT_EQ(copy.GetAltitude(), 0.3);
    EXPECT_EQ(copy.Horizon.Count(), 1u);
    // Moving the copy would reach the document's counter if the callback had been copied along.
    copy.CalcPosition(Kyoto(), At(1980, 6, 1, 9, 0));
    Tsun assigned;
    assigned = document;
    assigned.SetAltitude(1.0);
    EXPECT_EQ(documentCalls, 0);

    // Assigning into the document's sun keeps its own notification, which
    // reports the new position.
    document = copy;
    EXPECT_TRUE(document.OnChange);
    // Only a lower bound is checked, so an assignment may notify more than once.
    EXPECT_GE(documentCalls, 1);
    EXPECT_EQ(document.GetAltitude(), copy.GetAltitude());
    EXPECT_EQ(document.Azimuth, copy.Azimuth);
    EXPECT_EQ(document.HourAngle, copy.HourAngle);
}

TEST(Sun, AboveTheHorizonWithAndWithoutTheProfile) {
    Tsun sun;
    sun.Azimuth = 0.0; // south
    sun.SetAltitude(0.005 * kDeg);
    EXPECT_FALSE(sun.IsAboveHorizon(false));
    sun.SetAltitude(0.01 * kDeg);
    EXPECT_TRUE(sun.IsAboveHorizon(false));
    // With no points in the profile, asking for it changes nothing.
    EXPECT_TRUE(sun.IsAboveHorizon(true));

    // Stored azimuth 0 is south, which is compass 180, so this point lies exactly under the sun.
    sun.Horizon.Insert(Angle::TDegree(180), Angle::TDegree(5));
    sun.SetAltitude(4 * kDeg);
    EXPECT_TRUE(sun.IsAboveHorizon(false));
    EXPECT_FALSE(sun.IsAboveHorizon(true));
    sun.SetAltitude(5 * kDeg);
    // An altitude equal to the profile's 5 degrees already counts as above.
    EXPECT_TRUE(sun.IsAboveHorizon(true));

    // The profile is looked up clockwise from north: a sun in the east
    // (stored azimuth +90) sees the point at 90 degrees.
    THorizon east;
    east.Insert(Angle::TDegree(90), Angle::TDegree(20));
    east.Insert(Angle::TDegree(270), Angle::TDegree(0));
    sun.Horizon = east;
    sun.Azimuth = 90 * kDeg;
    sun.SetAltitude(10 * kDeg);
    EXPECT_FALSE(sun.IsAboveHorizon(true));
    sun.Azimuth = -90 * kDeg;
    // Compass bearing is 180 minus the stored azimuth: -90 gives 270, where the profile is 0, so
    // 10 degrees is clear. At +90 the bearing is 90 and the profile's 20 hides the sun.
    EXPECT_TRUE(sun.IsAboveHorizon(true));
}

TEST(Sun, PlaceSunModelOnTheCircleAroundTheSite) {
    Tsun sun;
    sun.SetAltitude(30 * kDeg);
    sun.Azimuth = 20 * kDeg;
    // The second argument is in degrees and is added to the azimuth: 20 + 10 = 30. With radius 100
    // and altitude 30 this gives 43.3 and 75 on the ground, and a height of 100 * sin 30 = 50.
    sun.PlaceSunModel(100, 10);
    EXPECT_NEAR(sun.X, 100 * std::cos(30 * kDeg) * std::sin(30 * kDeg), 1e-9);
    EXPECT_NEAR(sun.Y, 100 * std::cos(30 * kDeg) * std::cos(30 * kDeg), 1e-9);
    EXPECT_NEAR(sun.GetCenterHeight(), 50.0, 1e-9);

    sun.SetAltitude(-5 * kDeg);
    sun.PlaceSunModel(100, 10);
    EXPECT_NEAR(sun.GetCenterHeight(), 50.0, 1e-9); // unchanged below the horizon
}

TEST(Sun, RowSpacingTexts) {
    // The texts depend on the global unit converter, so the test fixes it to metric and resets it
    // at the end for the tests that follow.
    GlobalUnitConverter().SetMetric();
    Tsetubi site = Kyoto();
    EXPECT_EQ(Tsun::FormatRowSpacing(site, 2.0, 30.0, 3), "4.010");
    // Dashes stand for no result: here the length is zero, and in the next case the sun is down
    // six hours from noon.
    EXPECT_EQ(Tsun::FormatRowSpacing(site, 0.0, 30.0, 3), "-----");
    EXPECT_EQ(Tsun::FormatRowSpacing(site, 2.0, 30.0, 6), "-----");
    EXPECT_EQ(Tsun::FormatRowSpacing(site, 40.0, 60.0, 4), "Over 100m");
    auto& ini = *Translation::TransString().GetVesmiraIni();
    // The message table is shared by the whole process, so the text is saved and put back. The
    // checks in between are EXPECT, which do not leave the test early and so cannot skip the
    // restoring line.
    const std::string saved = ini.Sun.B_msg;
    ini.Sun.B_msg = "100m以上";
    EXPECT_EQ(Tsun::FormatRowSpacing(site, 40.0, 60.0, 4), "100m以上");
    ini.Sun.B_msg = saved;
    ResetGlobalUnitConverter();
}

TEST_F(SunFile, HorizonRecordRoundTrip) {
    Tsun a;
    a.Horizon.Insert(Angle::TDegree(10), Angle::TDegree(1));
    a.Horizon.Insert(Angle::TDegree(200), Angle::TDegree(7));
    HBINFILE f = BinOpen(name_, "wb");
    const int32_t n = a.WriteHorizonRecord(f);
    // 68 bytes in all. The 32 are the two points at 16 bytes each, so another point would add 16.
    EXPECT_EQ(n, 8 + (8 + 4 + 32 + 8) + 8);
    EXPECT_EQ(n, BinTell(f));
    BinClose(f);
    Tsun b;
    f = BinOpen(name_, "rb");
    EXPECT_EQ(b.ReadHorizonRecord(f), TReadResult::Ok);
    BinClose(f);
    ASSERT_EQ(b.Horizon.Count(), 2u);
    // Points go in as degrees, but GetElevation takes and returns radians.
    EXPECT_NEAR(b.Horizon.GetElevation(200 * kDeg), 7 * kDeg, 1e-15);
}

TEST(SunIrradiance, PlanesAreCachedPerOrientation) {
    Tsun sun;
    const Tsetubi site = Kyoto();
    const Ttime t = At(1990, 5, 15, 11, 0);
    // The final -1 means that there is no measured global value, so the irradiance is calculated.
    const TGa_dt horizontal = sun.GetIrradiance(t, 0, 0, site, -1);
    ASSERT_EQ(sun.GetIrradianceTable().entries.size(), 1u);
    EXPECT_GT(horizontal.total, 0.0);
    // A horizontal plane sees no ground: the factor (1 - cos 0) / 2 is 0.
    EXPECT_EQ(horizontal.reflected, 0.0);
    EXPECT_GT(sun.GetIrradianceTable().extraterrestrial, 0.0);
    EXPECT_DOUBLE_EQ(sun.GetIrradianceTable().extraterrestrial,
                     Irradiance::Extraterrestrial(Solar::DayOfYear(t), sun.GetSinAltitude()));

    const TGa_dt a = sun.GetIrradiance(t, 30, 10, site, -1);
    EXPECT_EQ(sun.GetIrradianceTable().entries.size(), 2u);
    const TGa_dt b = sun.GetIrradiance(t, 30.0003, 10.0003, site, -1);
    // 0.0003 degrees off in both angles still finds the stored plane, so no entry is added and the
    // total is identical; 0.001 off adds one.
    EXPECT_EQ(sun.GetIrradianceTable().entries.size(), 2u);
    EXPECT_EQ(a.total, b.total);
    sun.GetIrradiance(t, 30.001, 10, site, -1);
    EXPECT_EQ(sun.GetIrradianceTable().entries.size(), 3u);
    // Against the horizontal entry: 0.0003 is the same plane, 0.0004 is not.
    EXPECT_EQ(sun.GetIrradiance(t, 0.0003, 0, site, -1).total, horizontal.total);
    EXPECT_EQ(sun.GetIrradianceTable().entries.size(), 3u);
    sun.GetIrradiance(t, 0.0004, 0, site, -1);
    EXPECT_EQ(sun.GetIrradianceTable().entries.size(), 4u);

    // The albedo of the month comes from the site.
    EXPECT_DOUBLE_EQ(sun.GetIrradianceTable().monthlyAlbedo[4], 0.2);
    // The ground part for a tilt of 30 is (1 - 0.8660) / 2 * 0.2, about 0.0134 of the horizontal
    // total.
    EXPECT_NEAR(a.reflected, (1 - std::cos(30 * kDeg)) / 2 * 0.2 * horizontal.total, 1e-15);

    // The cache is not compared with the time: a later step reads the old
    // values until it is cleared.
    const Ttime later = At(1990, 5, 15, 15, 0);
    EXPECT_EQ(sun.GetIrradiance(later, 0, 0, site, -1).total, horizontal.total);
    // Callers have to clear the cache themselves whenever the time moves on.
    sun.ClearIrradianceCache();
    EXPECT_NE(sun.GetIrradiance(later, 0, 0, site, -1).total, horizontal.total);
    EXPECT_DOUBLE_EQ(sun.GetIrradianceTable().monthlyAlbedo[4], 0.2);
}

TEST(SunIrradiance, MeasuredGlobalIsSplit) {
    Tsun sun;
    const Tsetubi site = Kyoto();
    const Ttime t = At(1990, 5, 15, 11, 0);
    const TGa_dt h = sun.GetIrradiance(t, 0, 0, site, 0.6);
    EXPECT_DOUBLE_EQ(h.total, 0.6);
    // Beam and diffuse have to add up to the measured 0.6, as a horizontal plane gets no reflected
    // part.
    EXPECT_NEAR(h.beam + h.diffuse, 0.6, 1e-15);
    EXPECT_GT(h.beam, 0.0);
}

TEST(SunIrradiance, NothingAtNight) {
    Tsun sun;
    const Tsetubi site = Kyoto();
    // At 01:00 the sun is below the horizon, so even a tilted plane gets zero rather than a
    // negative value.
    const TGa_dt h = sun.GetIrradiance(At(1990, 5, 15, 1, 0), 30, 0, site, -1);
    EXPECT_EQ(h.total, 0.0);
    EXPECT_EQ(h.beam, 0.0);
}

TEST(SunIrradiance, SnowAlbedoOfTheJapaneseStationTables) {
    Tsetubi site = Kyoto();
    site.meteoDB = 1;
    site.useSnowData = true;
    // After the name come twelve monthly values, January first. January's 0.4 raises the albedo to
    // 0.2 + 0.5 * 0.4 = 0.4.
    site.monthlyMeteoLines[10] = "Kyoto,0.4,0.2,0,0,0,0,0,0,0,0,0,0.1";
    Tsun sun;
    sun.GetIrradiance(At(1990, 1, 20, 12, 0), 0, 0, site, -1);
    EXPECT_DOUBLE_EQ(sun.GetIrradianceTable().monthlyAlbedo[0], 0.2 + 0.5 * 0.4);
    site.useSnowData = false;
    sun.SetMonthlyMode(1);
    EXPECT_EQ(sun.GetMonthlyMode(), 1);
    // The time and the plane are the same as before and no cache is cleared by hand, yet after the
    // mode change the albedo is worked out afresh and falls back to 0.2.
    sun.GetIrradiance(At(1990, 1, 20, 12, 0), 0, 0, site, -1);
    EXPECT_DOUBLE_EQ(sun.GetIrradianceTable().monthlyAlbedo[0], 0.2);
}

TEST(SunIrradiance, MonthlyFactorsReproduceTheMonthsIrradiation) {
    Tsetubi site = Kyoto();
    Tsun sun;
    TPoint2 monthly[12];
    for (int m = 0; m < 12; ++m) {
        // The first value grows from 3.0 in steps of 0.25; the second is given for every other
        // month and -1 for the rest, so both ways of getting the second factor are run.
        monthly[m] = TPoint2(3.0 + 0.25 * m, m % 2 == 0 ? 1.2 : -1.0);
    }
    monthly[5] = TPoint2(-1.0, -1.0); // missing
    const Ttime now = At(1995, 7, 3, 10, 20);
    sun.PrepareMonthlyFactors(now, site, monthly);
    Tsun reference;
    reference.CalcPosition(site, now);
    // The preparation goes through the months of the year but must leave the sun at the position
    // for now.
    EXPECT_EQ(sun.GetAltitude(), reference.GetAltitude());

    for (int month = 1; month <= 12; ++month) {
        Ttime day;
        day.SetYear(1995);
        day.SetMonth(month);
        // The representative day depends on the month, so the month has to be set first.
        day.SetDay(day.GetRepresentativeDay());
        double sum = 0;
        // 144 steps of ten minutes make a day: j = 143 is 23:50.
        for (int j = 0; j < 144; ++j) {
            day.SetHour(j / 6);
            day.SetMinute((j % 6) * 10);
            // CalcClearSkyIrradiance is given only the month and works from the position stored in
            // the sun, so this call must come first in each step.
            sun.CalcPosition(site, day);
            sum += sun.CalcClearSkyIrradiance(month).total;
        }
        const TPoint3& f = sun.GetIrradianceTable().monthlyFactors[month - 1];
        if (month == 6) {
            EXPECT_LT(f.x, 0.0);
            continue;
        }
        // Each step stands for a sixth of an hour, so dividing the sum by 6 turns it into the
        // day's irradiation.
        EXPECT_NEAR(sum / 6.0, monthly[month - 1].x, 1e-9) << month;
        EXPECT_EQ(f.z, -1.0);
        if (monthly[month - 1].y < 0) {
            // Without a given second value it follows from the first and is held at zero or above:
            // 1.0 gives 0.8889, while 0.3 would give -0.028 and becomes 0.
            EXPECT_DOUBLE_EQ(f.y, std::max(0.0, 1.30954 * f.x - 0.420686));
        }
    }
    // Index 2 is March: 3.0 + 0.25 * 2 = 3.5.
    EXPECT_EQ(sun.GetIrradianceTable().monthlyIrradiation[2].x, 3.5);
}

}  // namespace model_sun_test_file
