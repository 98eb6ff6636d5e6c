/*
 * Checks the rules for typed surface angles (range, keys, text form) and the conversion of a
 * wanted surface into angles relative to an array's base plane. The conversion is compared with
 * the angle between two unit normals worked out here, then set on the panel again to see whether
 * the same surface comes back.
 */
#include "objectdialogs/arrayangle.h"

#include "model/panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace objectdialogs_arrayangle_test_file {

namespace {

using namespace ObjectDialogs;

constexpr double kRad = std::numbers::pi / 180.0;

// A unit normal of a surface: tilt from the zenith, azimuth about the vertical.
// Any such mapping keeps the angle between two normals.
void Normal(double azimuth, double tilt, double n[3]) {
    // Tilt 0 gives (0, 0, 1) for any azimuth; tilt 90 with azimuth 0 gives (1, 0, 0).
    n[0] = std::sin(tilt * kRad) * std::cos(azimuth * kRad);
    n[1] = std::sin(tilt * kRad) * std::sin(azimuth * kRad);
    n[2] = std::cos(tilt * kRad);
}

TEST(ArrayAngle, AzimuthIsValidAboveMinus180UpTo180AfterRounding) {
    EXPECT_TRUE(IsValidSurfaceAngle("180", TSurfaceAngleKind::Azimuth));
    EXPECT_FALSE(IsValidSurfaceAngle("-180", TSurfaceAngleKind::Azimuth));
    EXPECT_FALSE(IsValidSurfaceAngle("-179.996", TSurfaceAngleKind::Azimuth));
    EXPECT_TRUE(IsValidSurfaceAngle("-179.994", TSurfaceAngleKind::Azimuth));
    EXPECT_TRUE(IsValidSurfaceAngle("180.004", TSurfaceAngleKind::Azimuth));
    EXPECT_FALSE(IsValidSurfaceAngle("180.006", TSurfaceAngleKind::Azimuth));
    EXPECT_FALSE(IsValidSurfaceAngle("", TSurfaceAngleKind::Azimuth));
    EXPECT_FALSE(IsValidSurfaceAngle("12a", TSurfaceAngleKind::Azimuth));
    EXPECT_FALSE(IsValidSurfaceAngle("-", TSurfaceAngleKind::Azimuth));
}

// Both ends belong to the range here, and -0.004 passes because it rounds to zero.
TEST(ArrayAngle, TiltIsValidFrom0To180) {
    EXPECT_TRUE(IsValidSurfaceAngle("0", TSurfaceAngleKind::Tilt));
    EXPECT_TRUE(IsValidSurfaceAngle("180", TSurfaceAngleKind::Tilt));
    EXPECT_TRUE(IsValidSurfaceAngle("-0.004", TSurfaceAngleKind::Tilt));
    EXPECT_FALSE(IsValidSurfaceAngle("-1", TSurfaceAngleKind::Tilt));
    EXPECT_FALSE(IsValidSurfaceAngle("180.01", TSurfaceAngleKind::Tilt));
}

TEST(ArrayAngle, KeysOfTheTwoBoxes) {
    // Backspace arrives as a key character, so it has to be accepted along with the digits and the
    // point.
    for (char c : std::string("0123456789.\b")) {
        EXPECT_TRUE(AcceptsSurfaceAngleKey(c, TSurfaceAngleKind::Azimuth)) << c;
        EXPECT_TRUE(AcceptsSurfaceAngleKey(c, TSurfaceAngleKind::Tilt)) << c;
    }
    EXPECT_TRUE(AcceptsSurfaceAngleKey('-', TSurfaceAngleKind::Azimuth));
    EXPECT_FALSE(AcceptsSurfaceAngleKey('-', TSurfaceAngleKind::Tilt));
    EXPECT_FALSE(AcceptsSurfaceAngleKey(',', TSurfaceAngleKind::Azimuth));
    EXPECT_FALSE(AcceptsSurfaceAngleKey('e', TSurfaceAngleKind::Tilt));
    EXPECT_EQ(FormatSurfaceAngle(12.346), "12.35");
    // A small negative value that rounds to zero must lose its sign.
    EXPECT_EQ(FormatSurfaceAngle(-0.001), "0.00");
}

// The relative tilt the dialog shows is the angle between the wanted surface
// and the array's base plane, whatever the base plane's direction.
TEST(ArrayAngle, TheRelativeTiltIsTheAngleBetweenTheSurfaceAndTheBasePlane) {
    // The fixed seed makes a failing case repeatable by its number k. Tilts stay between 1 and 89
    // degrees, away from the horizontal, where a normal no longer tells the azimuth.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> azimuth(-179.0, 179.0);
    std::uniform_real_distribution<double> tilt(1.0, 89.0);
    for (int k = 0; k < 200; ++k) {
        Tpanel p;
        p.AzimuthOffsetCallback = [] { return 8.0; };
        p.SetDirection(azimuth(random));
        p.SetTilt(tilt(random));
        const double a = azimuth(random);
        const double t = tilt(random);
        double base[3];
        double surface[3];
        // The base normal is built from the azimuth the panel reports, not from the direction set,
        // so the effect of the offset callback is included.
        Normal(p.GetAzimuth(), p.GetSurfaceTilt(), base);
        Normal(a, t, surface);
        const double cosine = base[0] * surface[0] + base[1] * surface[1] + base[2] * surface[2];
        // Rounding can push the product of two unit vectors just past 1, where acos would give
        // NaN.
        const double expected = std::acos(std::clamp(cosine, -1.0, 1.0)) / kRad;
        const auto [direction, relativeTilt] = p.GetRelativeAnglesFor(a, t);
        EXPECT_NEAR(relativeTilt, expected, 1e-7) << k;
        EXPECT_GT(direction, -180.0);
        EXPECT_LE(direction, 180.0);
        // Taken as the tilt extension, the pair gives the wanted surface back.
        p.TiltExtension = true;
        p.SetRelativeDirection(direction);
        p.SetRelativeTilt(relativeTilt);
        EXPECT_NEAR(p.GetSurfaceTilt(), t, 1e-7) << k;
        // Azimuths a full turn apart are the same direction; the remainder brings a difference of
        // 360 to 0.
        EXPECT_NEAR(std::remainder(p.GetAzimuth() - a, 360.0), 0.0, 1e-6) << k;
    }
}

// A surface parallel to the base plane is no extension at all.
TEST(ArrayAngle, TheBasePlaneItselfIsRelativeTiltZero) {
    Tpanel p;
    p.SetDirection(30.0);
    p.SetTilt(25.0);
    const auto [direction, relativeTilt] = p.GetRelativeAnglesFor(p.GetAzimuth(), 25.0);
    // The direction is not checked: with no relative tilt, each direction describes the same
    // plane.
    EXPECT_NEAR(relativeTilt, 0.0, 1e-7);
    (void)direction;
}

} // namespace

} // namespace objectdialogs_arrayangle_test_file
