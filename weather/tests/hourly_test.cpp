/*
 * Checks one day of hourly weather values: how a minute's value is interpolated, how direct
 * radiation becomes beam normal to the sun, and how a METPV record turns into a day. Values stand
 * at the middle of their hour, and a missing hour holds its series' marker, DBL_MAX for
 * temperature and -1.0 for the others. Interpolation is compared with hand-worked values and with
 * a separately written oracle on random series. Direct values are converted only where the hour
 * has altitudes, one per minute in radians; without them the stored value comes back.
 */
#include "weather/hourly.h"

#include "core/ttime.h"
#include "model/irradiance.h"
#include "model/setubi.h"
#include "model/sun.h"
#include "model/sunposition.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

namespace weather_hourly_test_file {

using SimulationSetting::Meteo::TDayData;

namespace {

constexpr double kDeg = Solar::kPi / 180.0;

// Linear between the midpoints of adjacent hours, flat at both ends; next to
// a missing hour the hour's own value. Written over the minute of the day.
double InterpolationOracle(const std::vector<double>& v, double missing, int hour, int minute) {
    // For 10:45, t is 645, k is 10 and f is 0.25, so 0.2 at hour 10 and 0.4 at hour 11 give 0.25.
    const int t = hour * 60 + minute;
    // Before 00:30 f would be negative, and from 23:30 on k would be 23 and v[k + 1] would lie
    // past the last hour.
    if (t < 30 || t >= 23 * 60 + 30) {
        return v[hour];
    }
    const int k = (t - 30) / 60;
    const double f = (t - 30 - 60 * k) / 60.0;
    // The fallback is v[hour], not v[k]: at 12:15 k is 11, so a gap at hour 11 must still give the
    // value of hour 12.
    if (v[k] == missing || v[k + 1] == missing) {
        return v[hour];
    }
    return (1.0 - f) * v[k] + f * v[k + 1];
}

} // namespace

TEST(DayData, NewAndClearedDaysAreMissingEverywhere) {
    TDayData day;
    day.SetGlobal(5, 0.4);
    day.SetTemperature(5, 12.0);
    day.SetDirectWithAltitudes(5, 0.2, std::vector<double>(60, 0.5));
    day.Clear();
    TDayData fresh;
    for (const TDayData* d : {&day, &fresh}) {
        for (int h = 0; h < 24; ++h) {
            EXPECT_TRUE(d->IsHourMissing(h)) << h;
            const auto m = d->GetMinuteData(h, 17);
            EXPECT_EQ(m.GetGlobal(), -1.0);
            EXPECT_EQ(m.GetDiffuse(), -1.0);
            EXPECT_EQ(m.GetTemperature(), DBL_MAX);
            EXPECT_EQ(m.GetWindSpeed(), -1.0);
            EXPECT_EQ(m.windDirection, -1.0);
            EXPECT_EQ(m.GetSnowDepth(), -1.0);
        }
    }
    EXPECT_EQ(fresh.GetDirectNormal(3, 0), -1.0); // no altitudes: the value as stored
    // Clearing keeps the altitude rows.
    EXPECT_EQ(day.altitudes[5].size(), 60u);
    // The kept altitudes send the cleared -1.0 through the conversion, which turns it into no
    // beam, unlike the fresh day above.
    EXPECT_EQ(day.GetDirectNormal(5, 30), 0.0);
}

TEST(DayData, InterpolationBetweenHourMidpoints) {
    TDayData::THourly e(-1.0);
    for (int h = 0; h < 24; ++h) {
        e.Set(h, 0.01 * h);
    }
    e.Set(10, 0.2);
    e.Set(11, 0.4);
    EXPECT_DOUBLE_EQ(e.Get(10, 45), 0.25);
    EXPECT_DOUBLE_EQ(e.Get(11, 15), 0.35);
    EXPECT_EQ(e.Get(10, 30), 0.2);
    EXPECT_EQ(e.Get(0, 0), e.values[0]);
    EXPECT_EQ(e.Get(0, 29), e.values[0]);
    EXPECT_EQ(e.Get(23, 30), e.values[23]);
    EXPECT_EQ(e.Get(23, 59), e.values[23]);

    // 10:45 blends hours 10 and 11, so the gap leaves it at 0.2; within hour 11 itself the marker
    // comes back.
    e.Set(11, -1.0);
    EXPECT_EQ(e.Get(10, 45), 0.2);
    EXPECT_EQ(e.Get(11, 15), -1.0);
    EXPECT_EQ(e.Get(12, 15), 0.12); // held flat next to the gap
    EXPECT_TRUE(e.IsMissing(11));
    EXPECT_FALSE(e.IsMissing(10));
}

TEST(DayData, InterpolationMatchesAnIndependentOracle) {
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> value(-5.0, 40.0);
    std::uniform_int_distribution<int> gap(0, 5);
    for (int trial = 0; trial < 200; ++trial) {
        const double missing = trial % 2 ? DBL_MAX : -1.0;
        TDayData::THourly e(missing);
        for (int h = 0; h < 24; ++h) {
            e.Set(h, gap(rng) == 0 ? missing : value(rng));
        }
        for (int h = 0; h < 24; ++h) {
            for (int m = 0; m < 60; ++m) {
                const double want = InterpolationOracle(e.values, missing, h, m);
                // A missing result must be the marker exactly, while blended results may differ in
                // their last digits through rounding.
                if (want == missing) {
                    EXPECT_EQ(e.Get(h, m), missing);
                } else {
                    EXPECT_NEAR(e.Get(h, m), want, 1e-12) << h << ":" << m;
                }
            }
        }
    }
}

TEST(DayData, DirectNormalFromHorizontalValues) {
    TDayData day;
    day.directNormalLimit = 1.4;
    // 0.3 on the horizontal with the sun at 30 degrees gives 0.3 / sin(30 degrees) = 0.6, which is
    // below the limit of 1.4.
    day.SetDirectWithAltitudes(12, 0.3, std::vector<double>(60, 30 * kDeg));
    EXPECT_NEAR(day.GetDirectNormal(12, 30), 0.6, 1e-15);
    EXPECT_NEAR(day.GetMinuteData(12, 30).GetDirectNormal(), 0.6, 1e-15);

    // Missing values and suns at or below the horizon give no beam.
    const struct {
        double value;
        double altitude;
        double normal;
    } cases[] = {
        {-1.0, 30 * kDeg, 0.0}, {-1.0, -10 * kDeg, 0.0}, {0.2, -10 * kDeg, 0.0}, {0.2, 0.0, 0.0},
        {0.0, 20 * kDeg, 0.0},  {0.05, 0.001, 1.4}, // a sun just above the horizon: capped
    };
    for (const auto& c : cases) {
        TDayData d;
        d.directNormalLimit = 1.4;
        d.SetDirectWithAltitudes(7, c.value, std::vector<double>(60, c.altitude));
        EXPECT_EQ(d.GetDirectNormal(7, 30), c.normal) << c.value << " at " << c.altitude;
    }
    // The bare conversion has no cap: 0.05 / sin(0.001) is about 50, which the day above cuts to
    // its limit of 1.4.
    EXPECT_NEAR(SimulationSetting::Meteo::HorizontalToNormal(0.05, 0.001), 50.0, 0.01);
    EXPECT_EQ(SimulationSetting::Meteo::HorizontalToNormal(-1.0, -0.5), 0.0);
    EXPECT_EQ(SimulationSetting::Meteo::HorizontalToNormal(NAN, 0.5), 0.0);

    // A day read from a file holds direct normal values: returned unchanged.
    TDayData file;
    file.SetDirect(9, 0.8);
    EXPECT_EQ(file.GetDirectNormal(9, 30), 0.8);

    EXPECT_THROW(day.SetDirectWithAltitudes(24, 0.1, {}), std::out_of_range);
    EXPECT_THROW(day.GetDirectNormal(24, 0), std::out_of_range);
    EXPECT_THROW(day.GetDirectNormal(-1, 0), std::out_of_range);
    EXPECT_THROW(day.GetDirectNormal(12, 60), std::out_of_range);
}

TEST(DayData, DayFromMetpvRecord) {
    Tsetubi site;
    METPV_Data r;
    EXPECT_EQ(r.status, -1);
    for (int h = 0; h < 24; ++h) {
        for (int s = 0; s < METPV_Data::kSeriesCount; ++s) {
            // Each series gets its own whole number and each hour its own hundredth, so a swapped
            // series or hour shows up: series 1 at hour 7 is 1.07.
            r.values[s][h] = 0.01f * static_cast<float>(h) + static_cast<float>(s);
        }
    }
    r.values[METPV_Data::Temperature][3] = -2.5f;
    r.missing[5] = true;
    const TDayData d = TDayData::FromMetpvData(r, site, 6, 21);

    EXPECT_TRUE(d.IsHourMissing(5));
    EXPECT_EQ(d.temperature.values[5], DBL_MAX);
    EXPECT_EQ(d.snowDepth.values[5], -1.0);
    // 0.06f widened to double is not 0.06, so the expected values are built in float first.
    EXPECT_EQ(d.global.values[6], static_cast<double>(0.06f));
    EXPECT_EQ(d.direct.values[7], static_cast<double>(0.07f + 1.0f));
    EXPECT_EQ(d.temperature.values[3], -2.5);
    EXPECT_EQ(d.snowDepth.values[8], static_cast<double>(0.08f + 5.0f));
    for (int h = 0; h < 24; ++h) {
        EXPECT_TRUE(d.windDirection.IsMissing(h));
        ASSERT_EQ(d.altitudes[h].size(), 60u); // missing hours too
    }
    for (int m : {0, 17, 59}) {
        EXPECT_EQ(d.altitudes[12][m], Tsun::CalcAltitudeAt(site, Ttime(1970, 6, 21, 12, m, 0)));
    }
    EXPECT_GT(d.altitudes[12][0], 70 * kDeg); // near the solstice noon sun at 35 N
    EXPECT_LT(d.altitudes[2][0], 0.0);
    // 21 June is day 172 of a 365-day year: 151 days to the end of May plus 21.
    EXPECT_EQ(d.directNormalLimit, Irradiance::Extraterrestrial(172, 1.0));
    // Before sunrise the horizontal value gives no beam.
    EXPECT_EQ(d.GetDirectNormal(2, 30), 0.0);

    // 29 February takes the altitudes of 1 March of 1970.
    const TDayData feb29 = TDayData::FromMetpvData(r, site, 2, 29);
    const TDayData mar1 = TDayData::FromMetpvData(r, site, 3, 1);
    EXPECT_EQ(feb29.altitudes, mar1.altitudes);
    EXPECT_EQ(feb29.directNormalLimit, mar1.directNormalLimit);
}

}  // namespace weather_hourly_test_file
