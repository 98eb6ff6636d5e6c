/*
 * The irradiance functions are checked against values worked out by hand: radiation outside the
 * atmosphere, the clear sky, the split of a measured total into beam and diffuse parts, and the
 * conversion to a tilted plane. Two helpers supply sun positions, one at the zenith, where the
 * formulas become simple, and one from a chosen altitude and azimuth. The last tests cover the
 * monthly correction factors, which ClearSky accepts as arguments, and the table that stores them.
 */
#include "model/irradiance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace model_irradiance_test_file {

namespace {

// Sun positions hold radians, whereas OnPlane takes the tilt and azimuth of the plane in degrees.
constexpr double kDeg = Solar::kPi / 180.0;

// The sun at the zenith: altitude 90 degrees, declination = latitude (l = 1).
Solar::TPosition Zenith() {
    Solar::TPosition p;
    p.latitude = 20 * kDeg;
    p.declination = 20 * kDeg;
    p.hourAngle = 0;
    p.altitude = Solar::kPi / 2;
    p.azimuth = 0;
    return p;
}

Solar::TPosition Sun(double altitudeDeg, double azimuthDeg) {
    // A consistent position at latitude 35: pick declination and hour angle
    // from altitude and azimuth (spherical triangle).
    Solar::TPosition p;
    p.latitude = 35 * kDeg;
    p.altitude = altitudeDeg * kDeg;
    p.azimuth = azimuthDeg * kDeg;
    const double h = p.altitude;
    const double a = -p.azimuth; // towards west positive
    // For altitude 40 and azimuth 0 this gives a declination of 40 + 35 - 90 = -15 degrees, with
    // an hour angle of 0.
    p.declination = std::asin(std::sin(p.latitude) * std::sin(h) -
                              std::cos(p.latitude) * std::cos(h) * std::cos(a));
    // atan2 keeps the sign and the quadrant, so the hour angle is positive when the sun is in the
    // west.
    p.hourAngle =
        std::atan2(std::cos(h) * std::sin(a), std::sin(p.latitude) * std::cos(h) * std::cos(a) +
                                                  std::cos(p.latitude) * std::sin(h));
    return p;
}

} // namespace

TEST(Irradiance, ExtraterrestrialUsesTheSolarConstant) {
    EXPECT_DOUBLE_EQ(Irradiance::Extraterrestrial(2, 1.0), 1.382 * 1.033);
    EXPECT_DOUBLE_EQ(Irradiance::Extraterrestrial(2, 0.5), 1.382 * 1.033 * 0.5);
    // Half a year after day 2 falls between two days, so day 184 just misses the minimum and needs
    // a tolerance.
    EXPECT_NEAR(Irradiance::Extraterrestrial(184, 1.0), 1.382 * (1 - 0.033), 1e-4);
}

TEST(Irradiance, ClearSkyAtTheZenith) {
    // Negative factors mean that no correction is applied.
    const TGa_dt r = Irradiance::ClearSky(Zenith(), -1, -1);
    EXPECT_NEAR(r.total, 0.90, 1e-12);
    // 1.323 * 0.90 - 0.5466 = 0.6441, which leaves 0.2559 for the diffuse part.
    EXPECT_NEAR(r.beam, 1.323 * 0.90 - 0.5466, 1e-12);
    EXPECT_NEAR(r.diffuse, r.total - r.beam, 1e-15);
    EXPECT_EQ(r.reflected, 0.0);
}

TEST(Irradiance, ClearSkyScaledByTheMonthlyFactors) {
    const TGa_dt r = Irradiance::ClearSky(Zenith(), 2.0, 0.5);
    EXPECT_NEAR(r.total, 1.8, 1e-12);
    // The beam factor acts on the beam of the uncorrected sky, 0.6441, and not on one recalculated
    // from the scaled total of 1.8.
    EXPECT_NEAR(r.beam, 0.5 * 0.6441, 1e-12);
    EXPECT_NEAR(r.diffuse, 1.8 - 0.5 * 0.6441, 1e-12);
    // A beam factor that would leave a negative diffuse part: all beam.
    const TGa_dt all = Irradiance::ClearSky(Zenith(), 1.0, 2.0);
    // Twice 0.6441 would be 1.2882, more than the total of 0.9, so the beam is limited to the
    // total.
    EXPECT_NEAR(all.beam, 0.9, 1e-12);
    EXPECT_EQ(all.diffuse, 0.0);
    // A zero global factor gives nothing.
    EXPECT_EQ(Irradiance::ClearSky(Zenith(), 0.0, 1.0).total, 0.0);
}

TEST(Irradiance, NothingBelowTheHorizon) {
    Solar::TPosition low = Zenith();
    low.altitude = 0.005 * kDeg;
    const TGa_dt a = Irradiance::ClearSky(low, -1, -1);
    const TGa_dt b = Irradiance::SplitGlobal(low, 1.0, 0.3);
    for (const TGa_dt& r : {a, b}) {
        EXPECT_EQ(r.total, 0.0);
        EXPECT_EQ(r.beam, 0.0);
        EXPECT_EQ(r.diffuse, 0.0);
    }
    // The cut-off lies above 0.005 degrees and not above 0.01, where there is already a result.
    low.altitude = 0.01 * 0.017453292519943295;
    EXPECT_GT(Irradiance::SplitGlobal(low, 1.0, 0.3).total, 0.0);
}

// With e0 = 1 the global value is itself the ratio that selects the formula. The limits 0.22 and
// 0.8 belong to the lower range in each case, and the neighbouring formulas differ there by far
// more than the tolerance.
TEST(Irradiance, ErbsSplitAtItsBoundaries) {
    const Solar::TPosition sun = Zenith();
    const struct {
        double g;
        double e0;
        double diffuse;
    } cases[] = {
        {0.22, 1.0, 0.22 * (1 - 0.09 * 0.22)},
        {0.1, 1.0, 0.1 * (1 - 0.09 * 0.1)},
        {0.8, 1.0, 0.8 * (0.9511 - 0.1604 * 0.8 + 4.388 * 0.64 - 16.638 * 0.512 + 12.336 * 0.4096)},
        {0.5, 1.0, 0.5 * (0.9511 - 0.1604 * 0.5 + 4.388 * 0.25 - 16.638 * 0.125 + 12.336 * 0.0625)},
        {0.9, 1.0, 0.165 * 0.9},
        // beam 0.835 * 1.5 exceeds the extraterrestrial value: capped at 1.0.
        {1.5, 1.0, 0.5},
    };
    for (const auto& c : cases) {
        const TGa_dt r = Irradiance::SplitGlobal(sun, c.e0, c.g);
        EXPECT_DOUBLE_EQ(r.total, c.g);
        EXPECT_NEAR(r.diffuse, c.diffuse, 1e-12) << c.g;
        EXPECT_NEAR(r.beam, c.g - c.diffuse, 1e-12) << c.g;
        EXPECT_LE(r.beam, c.e0);
        EXPECT_EQ(r.reflected, 0.0);
    }
}

TEST(Irradiance, HorizontalPlaneGetsTheHorizontalResult) {
    const Solar::TPosition sun = Sun(40, 20);
    TGa_dt h;
    h.total = 0.6;
    h.beam = 0.4;
    h.diffuse = 0.2;
    const TGa_dt r = Irradiance::OnPlane(sun, 0.9, 0, 0, h, 0.2);
    EXPECT_NEAR(r.beam, 0.4, 1e-12);
    EXPECT_NEAR(r.diffuse, 0.2, 1e-12);
    // A horizontal plane sees no ground, so the albedo of 0.2 has no effect.
    EXPECT_EQ(r.reflected, 0.0);
    EXPECT_NEAR(r.total, 0.6, 1e-12);
}

TEST(Irradiance, PlaneFacingTheSunGetsTheBeamNormal) {
    for (double az : {-60.0, 0.0, 35.0}) {
        const Solar::TPosition sun = Sun(30, az);
        TGa_dt h;
        h.total = 0.5;
        h.beam = 0.3;
        h.diffuse = 0.2;
        // The plane's azimuth runs the other way round from the sun's.
        const TGa_dt r = Irradiance::OnPlane(sun, 0.7, 90 - 30, -az, h, 0.25);
        // The tilt of 60 degrees turns the plane square to the sun: 0.3 / 0.5 = 0.6.
        EXPECT_NEAR(r.beam, 0.3 / std::sin(30 * kDeg), 1e-9) << az;
        // The beam's share of the extraterrestrial value decides how much diffuse light comes from
        // around the sun. Here a = 3/7, so the diffuse part is (3/7 + 6/7) * 0.2, about 0.257.
        const double a = 0.3 / 0.7;
        const double cb = std::cos(60 * kDeg);
        EXPECT_NEAR(r.diffuse, ((1 + cb) * (1 - a) / 2 + a / std::sin(30 * kDeg)) * 0.2, 1e-9);
        EXPECT_NEAR(r.reflected, (1 - cb) / 2 * 0.25 * 0.5, 1e-12);
        EXPECT_NEAR(r.total, r.beam + r.diffuse + r.reflected, 1e-15);
        EXPECT_EQ(r.tilt, 60.0);
        EXPECT_EQ(r.azimuth, -az);
    }
}

TEST(Irradiance, PlaneTurnedAwayGetsNoBeam) {
    const Solar::TPosition sun = Sun(20, 0);
    TGa_dt h;
    h.total = 0.5;
    h.beam = 0.3;
    h.diffuse = 0.2;
    // Vertical, facing north.
    const TGa_dt r = Irradiance::OnPlane(sun, 0.7, 90, 180, h, 0.2);
    // The sun is behind the plane. Both the beam and the diffuse light around the sun drop to zero
    // instead of turning negative, which leaves half of the evenly spread part.
    EXPECT_EQ(r.beam, 0.0);
    EXPECT_NEAR(r.diffuse, (1 - 0.3 / 0.7) / 2 * 0.2, 1e-12);
    EXPECT_NEAR(r.reflected, 0.5 * 0.2 * 0.5, 1e-12);
}

TEST(Irradiance, BeamAboveExtraterrestrialMakesTheDiffuseCircumsolar) {
    const Solar::TPosition sun = Sun(50, 10);
    TGa_dt h;
    h.total = 1.0;
    h.beam = 0.8;
    h.diffuse = 0.2;
    // The ratio 0.8 / 0.5 would be 1.6 and is limited to 1, so no evenly spread part remains and
    // the diffuse light follows the beam.
    const TGa_dt r = Irradiance::OnPlane(sun, 0.5, 0, 0, h, 0.0);
    EXPECT_NEAR(r.diffuse, 0.2, 1e-12); // cos(theta) / sin h = 1 on the horizontal
    const TGa_dt tilted = Irradiance::OnPlane(sun, 0.5, 30, 0, h, 0.0);
    EXPECT_NEAR(tilted.diffuse, tilted.beam / 0.8 * 0.2, 1e-12);
}

TEST(Irradiance, NonNumericPartsBecomeZero) {
    Solar::TPosition sun = Sun(30, 0);
    sun.altitude = 0; // sin h = 0: the beam ratio is 0/0
    TGa_dt h;
    const TGa_dt r = Irradiance::OnPlane(sun, 0.0, 30, 0, h, 0.2);
    EXPECT_EQ(r.beam, 0.0);
    EXPECT_EQ(r.diffuse, 0.0);
    EXPECT_EQ(r.reflected, 0.0);
    // NaN is unequal to any number, so these comparisons also prove that none is left in the sum.
    EXPECT_EQ(r.total, 0.0);
}

TEST(Irradiance, MonthlyFactors) {
    // The factors are 4 / 5 for the total and (4 - 1) / 3 for the beam, the fourth argument being
    // the diffuse part.
    TPoint3 f = Irradiance::MonthlyFactors(5.0, 3.0, 4.0, 1.0);
    EXPECT_DOUBLE_EQ(f.x, 0.8);
    EXPECT_DOUBLE_EQ(f.y, 1.0);
    EXPECT_EQ(f.z, -1.0);
    f = Irradiance::MonthlyFactors(5.0, 3.0, 4.0, -1.0);
    // A negative diffuse value means it isn't known; the beam factor is then estimated from the
    // total factor, here about 0.627.
    EXPECT_DOUBLE_EQ(f.y, 1.30954 * 0.8 - 0.420686);
    // Calculated values of zero give factors of zero and no division by zero.
    f = Irradiance::MonthlyFactors(0.0, 0.0, 4.0, 1.0);
    EXPECT_EQ(f.x, 0.0);
    EXPECT_EQ(f.y, 0.0);
    // The estimate for a total factor of 0.02 is negative and is raised to 0.
    f = Irradiance::MonthlyFactors(5.0, 3.0, 0.1, -1.0);
    EXPECT_EQ(f.y, 0.0);
    // A negative monthly total yields a negative factor, which ClearSky takes as no correction.
    f = Irradiance::MonthlyFactors(5.0, 3.0, -1.0, -1.0);
    EXPECT_LT(f.x, 0.0);
}

TEST(Irradiance, TableAssignmentKeepsTheTargetsAlbedo) {
    TGaDB a;
    a.extraterrestrial = 1.1;
    a.entries.push_back(TGa_dt{10, 20, 1, 2, 3, 4});
    a.monthlyIrradiation[3] = TPoint2(4.0, 1.5);
    a.monthlyFactors[3] = TPoint3(0.9, 0.8, -1);
    a.monthlyAlbedo[3] = 0.7;
    TGaDB b;
    b.monthlyAlbedo[3] = 0.3;
    // Assignment copies the values and the entries but leaves out the albedo, so b keeps 0.3 and
    // doesn't take 0.7.
    b = a;
    EXPECT_EQ(b.extraterrestrial, 1.1);
    ASSERT_EQ(b.entries.size(), 1u);
    EXPECT_EQ(b.entries[0].reflected, 4.0);
    EXPECT_EQ(b.monthlyIrradiation[3].x, 4.0);
    EXPECT_EQ(b.monthlyFactors[3].y, 0.8);
    EXPECT_EQ(b.monthlyAlbedo[3], 0.3);

    // ClearCache drops the calculated entries and keeps the monthly factors; Reset also puts the
    // monthly values back to -1, the mark for not set.
    b.ClearCache();
    EXPECT_EQ(b.extraterrestrial, 0.0);
    EXPECT_TRUE(b.entries.empty());
    EXPECT_EQ(b.monthlyFactors[3].x, 0.9);
    b.Reset();
    EXPECT_EQ(b.monthlyFactors[3].x, -1.0);
    EXPECT_EQ(b.monthlyIrradiation[3].y, -1.0);
    EXPECT_EQ(b.monthlyAlbedo[3], -1.0);
}

}  // namespace model_irradiance_test_file
