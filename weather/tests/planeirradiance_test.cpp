/*
 * Checks the Perez model for irradiance on a tilted plane, and the settings object that feeds it
 * with hourly data. PlainPerez is a second, uncached coding of the model, and DifferingCalls
 * compares it bit by bit with CalcPerezPlaneIrradiance over long random sequences, because the
 * tested function keeps terms between calls. Other tests use fixed expected values, plain vector
 * geometry and the edges of the model. Sky supplies the sun position for most inputs; the last
 * test goes through Tsetubi, where values come from hour slots, station elevation and snow depth.
 */
#include "weather/planeirradiance.h"

#include "model/setubi.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace weather_planeirradiance_test_file {

namespace {

constexpr double kDeg = 0.017453292519943295;

// Takes degrees and fills in radians. The altitude follows from sin h = sin(lat) sin(dec) +
// cos(lat) cos(dec) cos(H), so it agrees with the other angles: latitude 35, declination 23.44 and
// hour angle 0 give 78.44 degrees. It is negative when the sun is below the horizon. Irradiances,
// plane and day are left for the caller to set.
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

// The model written out with every term worked out at each call.
constexpr double kPi = 3.141592653589793;
constexpr double kDegree = kPi / 180.0;
constexpr double kSolarConstant = 1.382;
// 25 degrees in radians, the half width of the band around the horizon in which the circumsolar
// part fades out.
constexpr double kAlpha = 0.4363323129985824;
// Solar altitude in radians below which the beam part is checked against a limit.
constexpr double kLowSun = 0.1;
// One row per sky clearness bin; the first three columns form F1 (circumsolar) and the last three
// F2 (horizon).
constexpr double kCoefficients[8][6] = {
    {-0.011, 0.748, -0.080, -0.048, 0.073, -0.024}, {-0.038, 1.115, -0.109, -0.023, 0.106, -0.037},
    {0.166, 0.909, -0.179, 0.062, -0.021, -0.050},  {0.419, 0.646, -0.262, 0.140, -0.167, -0.042},
    {0.710, 0.025, -0.290, 0.243, -0.511, -0.004},  {0.857, -0.370, -0.279, 0.267, -0.792, 0.076},
    {0.734, -0.073, -0.228, 0.231, -1.180, 0.199},  {0.421, -0.661, 0.097, 0.119, -2.125, 0.446},
};

// To match bit for bit, the order of the floating-point operations counts here: regrouping a sum
// or product, even to an equal formula, can change the last bit and make KeptTermsChangeNoBit
// fail.
Meteo::TPlaneIrradiance PlainPerez(const Meteo::TSkyInput& in) {
    Meteo::TPlaneIrradiance out;
    const double h = in.altitude;
    // Written as a negation so that an altitude that is not a number also gives the all-zero
    // result.
    if (!(h > 0)) {
        return out;
    }
    const double G = in.global, B = in.directNormal, D = in.diffuse;
    const double phi = in.latitude, delta = in.declination, H = in.hourAngle;
    const double beta = in.tilt, gamma = in.azimuth;
    const double K = std::cos(delta - phi);
    const double S = std::sin(h);
    const double I0 = (1 + 0.033 * std::cos(2 * kPi * (in.dayOfYear - 2) / 365.0)) * kSolarConstant;

    const double sb = std::sin(beta), cb = std::cos(beta);
    const double sg = std::sin(gamma), cg = std::cos(gamma);
    const double sd = std::sin(delta), cd = std::cos(delta);
    const double sp = std::sin(phi), cp = std::cos(phi);
    const double sh = std::sin(H), ch = std::cos(H);
    const double cosTheta =
        sd * (sp * cb - cp * sb * cg) + cd * ch * (cp * cb + sp * sb * cg) + cd * sb * sg * sh;
    // Rounding can push the cosine just past 1 or -1, where acos would return a value that is not
    // a number.
    const double theta = cosTheta > 1 ? 0 : (cosTheta < -1 ? kPi : std::acos(cosTheta));

    const double hDeg = h / kDegree;
    const double airMass = 1 / (S + 0.15 * std::pow(hDeg + 3.885, -1.253));
    const double pressure = std::pow(1 - 2.256928771327977e-5 * in.elevation, 5.257);
    const double ma = std::max(0.0, airMass * pressure);

    // Without diffuse light the ratio cannot be formed; 0 falls into bin 1. For example, D = 0.2
    // and B = 0.6 give 4.
    const double eps = D > 0 ? (D + B) / D : 0;
    const double brightness = D * ma / I0;
    const double Z = kPi / 2 - h;

    const double low = kPi / 2 - kAlpha, high = kPi / 2 + kAlpha;
    // The share of the circumsolar disc above the horizon: 1 up to the lower edge of the band, 0.5
    // with the sun on the horizon. As h > 0 here, it does not fall below 0.5, which keeps the
    // divisor c positive.
    const double Xh = Z < low ? 1 : (kPi / 2 - Z + kAlpha) / (2 * kAlpha);
    double a = 0;
    // The same fading for the plane: full below the band, partial inside it and 0 beyond it. At
    // theta = 90 degrees Xc is 0.5.
    if (theta < low) {
        a = Xh * std::cos(theta);
    } else if (theta <= high) {
        const double Xc = (kPi / 2 - theta + kAlpha) / (2 * kAlpha);
        a = Xh * Xc * std::sin(Xc * kAlpha);
    }
    const double c = Z < low ? S : Xh * std::sin(Xh * kAlpha);

    // PerezBin counts from 1 to 8, the table from 0. The bin edges themselves are checked in
    // EdgesOfTheModel.
    const double* f = kCoefficients[Meteo::PerezBin(eps) - 1];
    const double F1 = f[0] + f[1] * brightness + f[2] * Z;
    const double F2 = f[3] + f[4] * brightness + f[5] * Z;

    // The beam comes from the horizontal part G - D, not from directNormal, which enters only
    // through eps.
    double beam = (G - D) * cosTheta / S;
    double diffuse = D * ((1 + cb) / 2 * (1 - F1) + F1 * a / c + F2 * sb);
    // A plane within 0.01 degrees of facing straight down gets no diffuse light from the sky.
    if (cb < std::cos(kPi - 0.01 * kDegree)) {
        diffuse = 0;
    }
    double reflected = (1 - cb) * in.albedo * G / 2;
    beam = std::max(0.0, beam);
    diffuse = std::max(0.0, diffuse);
    reflected = std::max(0.0, reflected);

    // Low-sun limit of the beam part; it cannot be formed when K vanishes.
    bool limited = false;
    // K is a divisor in the limit, so the check is skipped where it is practically zero.
    if (h < kLowSun && std::fabs(K) > 1e-9) {
        const double X = std::max(0.0, G * (0.42 * S + (2.92 - K) * S * S / (2 * K) -
                                            (2.92 - K) * S * S * S / (4 * K * K)));
        const double Y = std::max(0.0, 1.323 * X / S - 0.5466);
        const double cosThetaLow =
            cb * S - sb * cg * sd * cp + sb * cg * cd * sp * ch + sb * sg * cd * sh;
        const double L = std::max(0.0, Y * cosThetaLow);
        // A beam above the limit is dropped to 0 further down, not cut back to the limit.
        limited = beam > L;
    }
    if (!(beam > 0) || limited) {
        beam = 0;
    }
    out.beam = beam;
    out.diffuse = diffuse;
    out.reflected = reflected;
    out.total = beam + diffuse + reflected;
    return out;
}

// Compares bytes because == would accept 0.0 for -0.0 and would reject two identical values that
// are not numbers.
bool SameBits(const Meteo::TPlaneIrradiance& a, const Meteo::TPlaneIrradiance& b) {
    return std::memcmp(&a.beam, &b.beam, sizeof(double)) == 0 &&
           std::memcmp(&a.diffuse, &b.diffuse, sizeof(double)) == 0 &&
           std::memcmp(&a.reflected, &b.reflected, sizeof(double)) == 0 &&
           std::memcmp(&a.total, &b.total, sizeof(double)) == 0;
}

// Calls over more planes and days than are kept between calls, in random
// order, each against the plain model; returns the number that differ. Every
// input that the kept terms hang on changes on its own: most calls take the
// sky of the call before under another plane, some with one value changed.
int DifferingCalls(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto pick = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
    const auto any = [&](const std::vector<double>& values) {
        // The draw can round up to 1.0 in some libraries, which would index one past the end; the
        // minimum holds it at the last element.
        return values[std::min(values.size() - 1,
                               static_cast<std::size_t>(unit(random) * values.size()))];
    };
    // 0.0 and -0.0 compare as equal but can lead to results that differ in the sign bit, so both
    // are offered as tilt and as azimuth.
    const std::vector<double> tilts = {0.0, -0.0, 0.3, 0.5, kPi / 2, 2.0};
    const std::vector<double> azimuths = {0.0, -0.0, -1.0, 0.4, 2.0};
    const std::vector<double> latitudes = {35.0, -40.0, 61.0};
    const std::vector<double> declinations = {23.44, -10.0, 3.0};
    const std::vector<double> days = {1, 121, 241, 365};
    const std::vector<double> elevations = {0.0, 850.0, 3000.0};
    int differing = 0;
    Meteo::TSkyInput last;
    for (int call = 0; call < 20000; ++call) {
        // One draw a statement: a call's arguments are in no set order.
        const double latitude = any(latitudes);
        const double declination = any(declinations);
        Meteo::TSkyInput in = Sky(latitude, declination, pick(-100.0, 100.0));
        in.dayOfYear = static_cast<int>(any(days));
        in.elevation = any(elevations);
        in.global = pick(0.0, 1.0);
        in.directNormal = pick(0.0, 1.0);
        // Every eleventh fresh draw has no diffuse light, to pass through the D = 0 case.
        in.diffuse = call % 11 == 0 ? 0.0 : pick(0.0, 0.5);
        in.albedo = 0.2;
        in.tilt = call % 9 == 0 ? pick(0.0, kPi) : any(tilts);
        in.azimuth = call % 9 == 0 ? pick(-kPi, kPi) : any(azimuths);
        // Call 0 fails this test and so uses its fresh input, which means that last is filled
        // before it is first copied.
        if (call % 4 != 0) {
            Meteo::TSkyInput again = last;
            again.tilt = in.tilt;
            again.azimuth = in.azimuth;
            // Call 10, for instance, has 10 % 4 = 2 and 10 % 9 = 1: it repeats the previous sky
            // with a new plane and a new altitude, leaving the hour angle as it was. The
            // remainders without a case change the plane alone.
            switch (call % 9) {
            case 1:
                again.altitude = in.altitude;
                break;
            case 2:
                again.hourAngle = in.hourAngle;
                break;
            case 3:
                again.directNormal = in.directNormal;
                break;
            case 5:
                again.diffuse = in.diffuse;
                break;
            case 6:
                again.elevation = in.elevation;
                break;
            case 7:
                again.dayOfYear = in.dayOfYear;
                break;
            default:
                break;
            }
            in = again;
        }
        last = in;
        if (!SameBits(Meteo::CalcPerezPlaneIrradiance(in), PlainPerez(in))) {
            ++differing;
        }
    }
    return differing;
}

} // namespace

// The terms of a day and of a plane kept from earlier calls (on each thread)
// give every bit of the model worked out afresh, whatever came before.
TEST(PlaneIrradiance, KeptTermsChangeNoBit) {
    EXPECT_EQ(DifferingCalls(1), 0);
    // Starts at -1 so that a worker that never stored its result fails the test.
    int other = -1;
    std::thread worker([&other] { other = DifferingCalls(2); });
    // Runs while the worker is busy, on a thread that already holds terms from the first run; the
    // worker starts without any.
    const int here = DifferingCalls(3);
    // The join must come before other is read, as the worker writes it through a reference.
    worker.join();
    EXPECT_EQ(here, 0);
    EXPECT_EQ(other, 0);
}

// Expected values from a separate coding of the model (sun and plane as
// vectors in south-west-up coordinates).
TEST(PlaneIrradiance, AgainstAnIndependentCoding) {
    Meteo::TSkyInput noon = Sky(35, 23.44, 0);
    noon.global = 0.95, noon.directNormal = 0.85, noon.diffuse = 0.12, noon.albedo = 0.2;
    noon.tilt = 30 * kDeg, noon.dayOfYear = 172, noon.elevation = 50;
    auto r = Meteo::CalcPerezPlaneIrradiance(noon);
    EXPECT_NEAR(r.beam, 0.8036864617838134, 1e-12);
    EXPECT_NEAR(r.diffuse, 0.12467384487023637, 1e-12);
    // Worked by hand: (1 - cos 30°) * 0.2 * 0.95 / 2 = 0.0127276.
    EXPECT_NEAR(r.reflected, 0.012727586640478322, 1e-12);
    EXPECT_NEAR(r.total, 0.9410878932945281, 1e-12);

    // Positive hour angles and azimuths both point west, so this plane is turned towards the
    // afternoon sun.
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
        // One draw a statement: a call's arguments are in no set order.
        const double latitude = -60 + 120 * u(rng);
        const double declination = -23.44 + 46.88 * u(rng);
        Meteo::TSkyInput in = Sky(latitude, declination, -90 + 180 * u(rng));
        // Skips night and also the low sun, where the limit could drop the beam and the plain
        // geometry would no longer hold. Skipped draws are not counted, so 500 real checks are
        // made.
        if (in.altitude < 0.1) {
            continue;
        }
        in.tilt = 180 * u(rng) * kDeg;
        in.azimuth = (-180 + 360 * u(rng)) * kDeg;
        // With no diffuse light and no albedo, the total must be the beam alone.
        in.global = 0.1 + u(rng), in.directNormal = u(rng), in.diffuse = 0, in.albedo = 0;
        // The sun as a unit vector in up, west and south parts; its dot product with the normal of
        // the plane is the cosine of incidence.
        const double up = std::sin(in.altitude);
        const double westward = std::cos(in.declination) * std::sin(in.hourAngle);
        const double southward =
            std::sin(in.latitude) * std::cos(in.declination) * std::cos(in.hourAngle) -
            std::cos(in.latitude) * std::sin(in.declination);
        const double cosTheta = std::sin(in.tilt) * std::cos(in.azimuth) * southward +
                                std::sin(in.tilt) * std::sin(in.azimuth) * westward +
                                std::cos(in.tilt) * up;
        const auto r = Meteo::CalcPerezPlaneIrradiance(in);
        // Global irradiance on the horizontal is scaled by cosTheta / up; a plane turned away from
        // the sun gets 0.
        EXPECT_NEAR(r.beam, std::max(0.0, in.global * cosTheta / up), 1e-9);
        EXPECT_EQ(r.diffuse, 0.0);
        EXPECT_EQ(r.total, r.beam);
        ++checked;
    }
}

TEST(PlaneIrradiance, EdgesOfTheModel) {
    EXPECT_EQ(Meteo::PerezBin(0), 1); // D = 0
    EXPECT_EQ(Meteo::PerezBin(1.0559), 1);
    // A bin includes its lower edge: 1.056 is already bin 2, and 10.08 is bin 8.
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
        // With declination 0, sin h = cos(lat) cos(H), so this is the hour angle that fits the
        // altitude; acos returns the positive, afternoon one.
        s.hourAngle = std::acos(std::sin(altitude) / std::cos(0.6));
        s.altitude = altitude;
        s.tilt = 60 * kDeg, s.azimuth = 90 * kDeg;
        s.global = 0.2, s.directNormal = 3, s.diffuse = 0.02;
        return Meteo::CalcPerezPlaneIrradiance(s);
    };
    // By the formulas in PlainPerez the beam would be about 3.2 here, against a limit of 0, so it
    // is dropped.
    const auto dropped = lowSun(0.05);
    EXPECT_EQ(dropped.beam, 0.0);
    EXPECT_EQ(dropped.total, dropped.diffuse + dropped.reflected);
    // An altitude of exactly 0.1 is not below the low-sun bound, so the beam stays.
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
    // A slot's value stands at half past its hour, with straight lines between. At 10:45 the
    // result is 20 + 0.25 * (22 - 20) = 20.5, and at 10:00 it is midway between 18 and 20. Before
    // 0:30 the first value holds.
    const struct {
        int hour, minute;
        double value;
    } clock[] = {{0, 29, 0.0}, {23, 30, 46.0}, {10, 45, 20.5}, {10, 30, 20.0}, {10, 0, 19.0}};
    for (const auto& c : clock) {
        EXPECT_DOUBLE_EQ(s.GetHourlyAirTemperature(Ttime(2021, 6, 15, c.hour, c.minute, 0)),
                         c.value)
            << c.hour << ":" << c.minute;
    }
    // With the largest double in slot 11 there is nothing to interpolate towards, so 10:45 returns
    // the value of slot 10 as it is.
    s.dayData.SetTemperature(11, 1.7976931348623157e308);
    EXPECT_EQ(s.GetHourlyAirTemperature(Ttime(2021, 6, 15, 10, 45, 0)), 20.0);
    EXPECT_EQ(s.GetHourlyWindSpeed(Ttime(2021, 6, 15, 10, 45, 0)), 1.0);

    const Ttime noon(2021, 6, 15, 12, 0, 0);
    const TTimeConfig config;
    double b, d, r;
    // Snow albedo for METPV sources with snow data: 0.7 from 0.1 m.
    s.meteoDB = 2;
    s.useSnowData = true;
    // On a vertical plane (1 - cos 90°) / 2 is one half, so the reflected part is albedo * 0.6 / 2
    // and shows directly which albedo was used: 0.21 for 0.7.
    s.CalcPlaneIrradiance(b, d, r, noon, 90, 0, 1.2, config);
    EXPECT_NEAR(r, 0.7 * 0.6 / 2, 1e-12);
    for (int h = 0; h < 24; ++h) {
        s.dayData.SetSnowDepth(h, 0.09);
    }
    s.CalcPlaneIrradiance(b, d, r, noon, 90, 0, 1.2, config);
    EXPECT_NEAR(r, 0.2 * 0.6 / 2, 1e-12);
    // Without snow data the albedo set in the settings applies.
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
    // Shows that elevation does reach the result; without this, the equality above would prove
    // nothing.
    EXPECT_NE(s.CalcPlaneIrradiance(b, d, r, noon, 30, 0, 0.3, config), sea);

    // A missing irradiance gives nothing instead of entering the model.
    s.dayData.SetDiffuse(12, -1.0);
    EXPECT_EQ(s.CalcPlaneIrradiance(b, d, r, noon, 30, 0, 1.2, config), 0.0);
    EXPECT_EQ(b + d + r, 0.0);

    EXPECT_FALSE(s.IsMissingHour(3));
    s.dayData.Clear();
    EXPECT_TRUE(s.IsMissingHour(3));
    // With this source an hour does not count as missing, even though the day data was just
    // cleared.
    s.meteoDB = 12;
    EXPECT_FALSE(s.IsMissingHour(3));
}

}  // namespace weather_planeirradiance_test_file
