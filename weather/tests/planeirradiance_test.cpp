#include "weather/planeirradiance.h"

#include "model/setubi.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace weather_planeirradiance_test_file {

namespace {

constexpr double kDeg = 0.017453292519943295;

Meteo::TSkyInput Sky(double phiDeg, double decDeg, double hourAngleDeg) {
    Meteo::TSkyInput in;
    in.latitude = phiDeg * kDeg;
    in.declination = decDeg * kDeg;
    in.hourAngle = hourAngleDeg * kDeg;
    in.altitude = std::asin(std::sin(in.latitude) * std::sin(in.declination) +
                            std::cos(in.latitude) * std::cos(in.declination) *
                                std::cos(in.hourAngle));
    return in;
}

} // namespace

// Expected values from a separate coding of the model (sun and plane as
// vectors in south-west-up coordinates).
TEST(PlaneIrradiance, AgainstAnIndependentCoding) {
    Meteo::TSkyInput noon = Sky(35, 23.44, 0);
    noon.global = 0.95, noon.directNormal = 0.85, noon.diffuse = 0.12, noon.albedo = 0.2;
    noon.tilt = 30 * kDeg, noon.dayOfYear = 172, noon.elevation = 50;
    auto r = Meteo::CalcPerezPlaneIrradiance(noon);
    EXPECT_NEAR(r.beam, 0.8036864617838134, 1e-12);
    EXPECT_NEAR(r.diffuse, 0.12467384487023637, 1e-12);
    EXPECT_NEAR(r.reflected, 0.012727586640478322, 1e-12);
    EXPECT_NEAR(r.total, 0.9410878932945281, 1e-12);

    Meteo::TSkyInput west = Sky(35, -10, 45);
    west.global = 0.5, west.directNormal = 0.6, west.diffuse = 0.2, west.albedo = 0.3;
    west.tilt = 45 * kDeg, west.azimuth = 60 * kDeg, west.dayOfYear = 300;
    r = Meteo::CalcPerezPlaneIrradiance(west);
    EXPECT_NEAR(r.beam, 0.6058689697194302, 1e-12);
    EXPECT_NEAR(r.diffuse, 0.2897376165675491, 1e-12);
    EXPECT_NEAR(r.reflected, 0.02196699141100893, 1e-12);
    EXPECT_NEAR(r.total, 0.9175735776979882, 1e-12);
}

TEST(PlaneIrradiance, BeamFollowsTheAngleOfIncidence) {
    std::mt19937 rng(221);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int checked = 0;
    while (checked < 500) {
        Meteo::TSkyInput in = Sky(-60 + 120 * u(rng), -23.44 + 46.88 * u(rng), -90 + 180 * u(rng));
        if (in.altitude < 0.1) {
            continue;
        }
        in.tilt = 180 * u(rng) * kDeg;
        in.azimuth = (-180 + 360 * u(rng)) * kDeg;
        in.global = 0.1 + u(rng), in.directNormal = u(rng), in.diffuse = 0, in.albedo = 0;
        const double up = std::sin(in.altitude);
        const double westward = std::cos(in.declination) * std::sin(in.hourAngle);
        const double southward =
            std::sin(in.latitude) * std::cos(in.declination) * std::cos(in.hourAngle) -
            std::cos(in.latitude) * std::sin(in.declination);
        const double cosTheta = std::sin(in.tilt) * std::cos(in.azimuth) * southward +
                                std::sin(in.tilt) * std::sin(in.azimuth) * westward +
                                std::cos(in.tilt) * up;
        const auto r = Meteo::CalcPerezPlaneIrradiance(in);
        EXPECT_NEAR(r.beam, std::max(0.0, in.global * cosTheta / up), 1e-9);
        EXPECT_EQ(r.diffuse, 0.0);
        EXPECT_EQ(r.total, r.beam);
        ++checked;
    }
}

TEST(PlaneIrradiance, EdgesOfTheModel) {
    EXPECT_EQ(Meteo::PerezBin(0), 1); // D = 0
    EXPECT_EQ(Meteo::PerezBin(1.0559), 1);
    EXPECT_EQ(Meteo::PerezBin(1.056), 2);
    EXPECT_EQ(Meteo::PerezBin(10.079), 7);
    EXPECT_EQ(Meteo::PerezBin(10.08), 8);

    Meteo::TSkyInput in = Sky(35, 10, 20);
    in.global = 0.6, in.directNormal = 0.5, in.diffuse = 0.15;
    in.altitude = 0;
    const auto none = Meteo::CalcPerezPlaneIrradiance(in);
    EXPECT_EQ(none.total + none.beam + none.diffuse + none.reflected, 0.0);
    in = Sky(35, 10, 20);
    in.global = 0.6, in.directNormal = 0.5, in.diffuse = 0.15;
    const auto flat = Meteo::CalcPerezPlaneIrradiance(in);
    EXPECT_EQ(flat.reflected, 0.0);
    EXPECT_GT(flat.diffuse, 0.0);
    in.tilt = 180 * kDeg;
    EXPECT_EQ(Meteo::CalcPerezPlaneIrradiance(in).diffuse, 0.0);

    // Low sun: a west plane in the late afternoon, beam above the limit.
    const auto lowSun = [](double altitude) {
        Meteo::TSkyInput s;
        s.latitude = 0.6;
        s.declination = 0;
        s.hourAngle = std::acos(std::sin(altitude) / std::cos(0.6));
        s.altitude = altitude;
        s.tilt = 60 * kDeg, s.azimuth = 90 * kDeg;
        s.global = 0.2, s.directNormal = 3, s.diffuse = 0.02;
        return Meteo::CalcPerezPlaneIrradiance(s);
    };
    const auto dropped = lowSun(0.05);
    EXPECT_EQ(dropped.beam, 0.0);
    EXPECT_EQ(dropped.total, dropped.diffuse + dropped.reflected);
    EXPECT_GT(lowSun(0.1).beam, 0.0);

    // cos(declination - latitude) = 0: no limit can be formed, nothing divides by 0.
    Meteo::TSkyInput polar;
    polar.declination = 0.4;
    polar.latitude = 0.4 - 3.141592653589793 / 2;
    polar.altitude = 0.05;
    polar.global = 0.2, polar.directNormal = 0.5, polar.diffuse = 0.05;
    const auto p = Meteo::CalcPerezPlaneIrradiance(polar);
    EXPECT_TRUE(std::isfinite(p.total));
}

TEST(PlaneIrradiance, StepLookupsOfTheSettings) {
    Tsetubi s;
    s.meteoDB = 9;
    for (int h = 0; h < 24; ++h) {
        s.dayData.SetTemperature(h, 2.0 * h);
        s.dayData.SetWindSpeed(h, 1.0);
        s.dayData.SetGlobal(h, 0.6);
        s.dayData.SetDirect(h, 0.5);
        s.dayData.SetDiffuse(h, 0.15);
        s.dayData.SetSnowDepth(h, 0.1);
    }
    const struct {
        int hour, minute;
        double value;
    } clock[] = {{0, 29, 0.0}, {23, 30, 46.0}, {10, 45, 20.5}, {10, 30, 20.0}, {10, 0, 19.0}};
    for (const auto& c : clock) {
        EXPECT_DOUBLE_EQ(s.GetHourlyAirTemperature(Ttime(2021, 6, 15, c.hour, c.minute, 0)),
                         c.value)
            << c.hour << ":" << c.minute;
    }
    s.dayData.SetTemperature(11, 1.7976931348623157e308);
    EXPECT_EQ(s.GetHourlyAirTemperature(Ttime(2021, 6, 15, 10, 45, 0)), 20.0);
    EXPECT_EQ(s.GetHourlyWindSpeed(Ttime(2021, 6, 15, 10, 45, 0)), 1.0);

    const Ttime noon(2021, 6, 15, 12, 0, 0);
    const TTimeConfig config;
    double b, d, r;
    // Snow albedo for METPV sources with snow data: 0.7 from 0.1 m.
    s.meteoDB = 2;
    s.useSnowData = true;
    s.CalcPlaneIrradiance(b, d, r, noon, 90, 0, 1.2, config);
    EXPECT_NEAR(r, 0.7 * 0.6 / 2, 1e-12);
    for (int h = 0; h < 24; ++h) {
        s.dayData.SetSnowDepth(h, 0.09);
    }
    s.CalcPlaneIrradiance(b, d, r, noon, 90, 0, 1.2, config);
    EXPECT_NEAR(r, 0.2 * 0.6 / 2, 1e-12);
    s.useSnowData = false;
    s.albedo.SetAnnual(0.35);
    s.CalcPlaneIrradiance(b, d, r, noon, 90, 0, 1.2, config);
    EXPECT_NEAR(r, 0.35 * 0.6 / 2, 1e-12);

    // No elevation given counts as sea level.
    s.meteoDB = 9;
    s.selectedStation.elevation = 0;
    const double sea = s.CalcPlaneIrradiance(b, d, r, noon, 30, 0, 0.3, config);
    s.selectedStation.elevation = -9999;
    EXPECT_EQ(s.CalcPlaneIrradiance(b, d, r, noon, 30, 0, 0.3, config), sea);
    s.selectedStation.elevation = 3000;
    EXPECT_NE(s.CalcPlaneIrradiance(b, d, r, noon, 30, 0, 0.3, config), sea);

    // A missing irradiance gives nothing instead of entering the model.
    s.dayData.SetDiffuse(12, -1.0);
    EXPECT_EQ(s.CalcPlaneIrradiance(b, d, r, noon, 30, 0, 1.2, config), 0.0);
    EXPECT_EQ(b + d + r, 0.0);

    EXPECT_FALSE(s.IsMissingHour(3));
    s.dayData.Clear();
    EXPECT_TRUE(s.IsMissingHour(3));
    s.meteoDB = 12;
    EXPECT_FALSE(s.IsMissingHour(3));
}

}  // namespace weather_planeirradiance_test_file
