/*
 * Checks how typed roof tilts are stored and shown, and which houses the checks refuse. A tilt can
 * be typed in degrees or in sun, the rise per 10 of run, and both forms end in the same angle in
 * radians. CheckHouse returns the text of the first fault it meets or an empty text, and the roof
 * checks compare heights worked out from width, depth, eaves and tilts. SimpleHouse supplies a
 * house whose width and depth are already set.
 */
#include "objectdialogs/housefields.h"

#include "localisation/transstring.h"
#include "model/house.h"
#include "objectdialogs/houseentries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace objectdialogs_housefields_test_file {

namespace {

using namespace ObjectDialogs;

constexpr double kDeg = std::numbers::pi / 180.0;

// The defaults leave the width at 0, which CheckHouse refuses before anything else, so both
// measures are set here.
THouse SimpleHouse(double width, double depth) {
    THouse house;
    ResetHouseToDefaults(house, nullptr);
    house.SetHouseWidth(width);
    house.SetHouseDepth(depth);
    return house;
}

const auto& Texts() {
    return Translation::TransString().GetVesmiraIni()->Zuzi_House_frm;
}

} // namespace

// What each edit stores and then shows, degree edits and sun edits alike.
TEST(HouseTilts, EditsStoreAndShowAsTheDialogRounds) {
    // Traced by the numbers: 5 sun is atan(0.5) = 26.565 degrees and is kept as 26.56, while 45
    // degrees shows as 10 sun. Steep entries such as 95 or "---" stop at 89.97 degrees, where 10 x
    // tan gives 19098.59. Zero and negative entries end at the smallest tilt, shown as 0.02.
    const struct {
        bool sun;
        THouseTilt which;
        const char* typed;
        const char* degrees;
        const char* pitch;
    } cases[] = {
        {false, THouseTilt::Main, "45", "45.00", "10.00"},
        {true, THouseTilt::Main, "5", "26.56", "5.00"},
        {false, THouseTilt::Left, "95", "89.97", "19098.59"},
        {true, THouseTilt::Right, "0", "0.02", "0.00"},
        {true, THouseTilt::Main, "---", "89.97", "19098.59"},
        {true, THouseTilt::Left, "---", "89.97", "19098.59"},
        {false, THouseTilt::Main, "-5", "0.02", "0.00"},
    };
    for (const auto& c : cases) {
        THouse house = SimpleHouse(10, 8);
        const bool taken = c.sun ? TakeTiltSun(house, c.which, c.typed)
                                 : TakeTiltDegrees(house, c.which, c.typed);
        // A value beyond the limits still counts as taken; it is bounded, not refused.
        EXPECT_TRUE(taken) << c.typed;
        const double tilt = GetTilt(house, c.which);
        EXPECT_EQ(FormatTiltDegrees(tilt), c.degrees) << c.typed;
        EXPECT_EQ(FormatTiltSun(tilt), c.pitch) << c.typed;
    }
    // A pitch in sun is rounded down to 0.01 degree; a degree edit is not.
    THouse house = SimpleHouse(10, 8);
    TakeTiltSun(house, THouseTilt::Main, "5");
    EXPECT_NEAR(house.RoofTilt, 26.56 * kDeg, 1e-12);
    TakeTiltDegrees(house, THouseTilt::Main, "26.565");
    EXPECT_NEAR(house.RoofTilt, 26.565 * kDeg, 1e-12);
    // A pitch of 0 falls below the smallest tilt, which the house restores.
    TakeTiltSun(house, THouseTilt::Main, "0");
    EXPECT_EQ(house.RoofTilt, Thouse_base::kMinTilt);
}

TEST(HouseTilts, ATextThatIsNoNumberKeepsTheTilt) {
    for (const THouseTilt which : {THouseTilt::Main, THouseTilt::Left, THouseTilt::Right}) {
        THouse house = SimpleHouse(10, 8);
        const double before = GetTilt(house, which);
        EXPECT_FALSE(TakeTiltSun(house, which, "5x"));
        EXPECT_FALSE(TakeTiltSun(house, which, ""));
        EXPECT_FALSE(TakeTiltDegrees(house, which, "abc"));
        // The dashes mean a vertical roof in the sun edit only; as degrees they are no number.
        EXPECT_FALSE(TakeTiltDegrees(house, which, "---"));
        // Exact equality is meant: a refused text must not send the tilt through a conversion and
        // rounding.
        EXPECT_EQ(GetTilt(house, which), before);
    }
}

TEST(HouseChecks, ANewHouseNeedsAWidthAndADepth) {
    THouse house;
    ResetHouseToDefaults(house, nullptr);
    EXPECT_EQ(house.GetHouseWidth(), 0.0);
    EXPECT_EQ(house.EaveHeight, 6.0);
    EXPECT_EQ(house.EaveWidth1, 0.6);
    EXPECT_EQ(FormatTiltDegrees(house.RoofTiltLeft), "30.00");
    EXPECT_EQ(house.GetRoofShape(), HUS_KIRITUMA);
    // Width and depth are both missing here, and the width is reported first.
    EXPECT_EQ(CheckHouse(house, true), Texts().StrangeWidth);
    EXPECT_EQ(CheckHouse(house, true), "幅の値が不正です");
    house.SetHouseWidth(10.0);
    EXPECT_EQ(CheckHouse(house, true), Texts().StrangeDepth);
    // The depth edit takes nothing below a millimetre; the house takes any
    // positive depth, so the dialog's guard is its own.
    house.SetHouseDepth(8.0);
    EXPECT_EQ(CheckHouse(house, true), "");
    // Plan mode is refused even though width and depth are now valid.
    house.IsPlanMode = true;
    EXPECT_EQ(CheckHouse(house, true), Texts().NoHouse);
}

TEST(HouseChecks, TheRoofTipMustNotReachBelowTheGround) {
    // tan 30 x 1 m = 577 mm below the eaves at 500 mm.
    THouse house = SimpleHouse(10, 8);
    house.SetEaveHeight(0.5);
    house.SetEaveWidth1(1.0);
    house.SetRoofTilt(30 * kDeg);
    EXPECT_FALSE(IsRoofTipAboveGround(house));
    EXPECT_EQ(CheckHouse(house, true), Texts().StrangeRoof);
    // With false as second argument the same low roof is not reported.
    EXPECT_EQ(CheckHouse(house, false), "");
    // Z adds to the eave height: 500 + 100 mm is more than the 577 mm drop.
    house.Z = 0.1; // 600 mm
    EXPECT_TRUE(IsRoofTipAboveGround(house));
}

TEST(HouseChecks, HipEndsMustMeetAboveTheRidge) {
    THouse house = SimpleHouse(10, 6);
    // Without eaves the expected heights below depend on the plain 10 m and 6 m alone.
    house.SetEaveWidth1(0.0);
    house.SetEaveWidth2(0.0);
    house.SetRoofTilt(30 * kDeg);
    house.SetRoofTiltLeft(10 * kDeg);
    house.SetRoofTiltRight(10 * kDeg);
    // These shapes pass with end tilts of 10 degrees, which are too flat for the hip roof below.
    for (const int shape : {HUS_KIRITUMA, HUS_HOGYO, HUS_KATANAGARE}) {
        house.SetRoofShape(shape);
        EXPECT_TRUE(IsHouseRoofPossible(house)) << shape;
    }
    house.SetRoofShape(HUS_YOSEMUNE);
    EXPECT_NEAR(GetHipEndHeight(house), std::tan(10 * kDeg) / 2 * 10, 1e-12);
    EXPECT_NEAR(GetRidgeHeight(house), 0.5 * 6 * std::tan(30 * kDeg), 1e-12);
    // The hip ends meet at 5 x tan 10 = 0.88 m, below the ridge at 3 x tan 30 = 1.73 m. At 45
    // degrees they would meet at 5 m.
    EXPECT_FALSE(IsHouseRoofPossible(house));
    house.SetRoofTiltLeft(45 * kDeg);
    house.SetRoofTiltRight(45 * kDeg);
    EXPECT_TRUE(IsHouseRoofPossible(house));
    // Hip-and-gable: a quarter of the depth rises to where the hips meet.
    house.SetRoofShape(HUS_IRIMOYA);
    // The height to reach is now 1.5 x tan 30 = 0.87 m: 20 degrees gives 1.82 m, 8 degrees only
    // 0.70 m.
    house.SetRoofTiltLeft(20 * kDeg);
    house.SetRoofTiltRight(20 * kDeg);
    EXPECT_TRUE(IsHouseRoofPossible(house));
    house.SetRoofTiltLeft(8 * kDeg);
    house.SetRoofTiltRight(8 * kDeg);
    EXPECT_FALSE(IsHouseRoofPossible(house));
}

} // namespace objectdialogs_housefields_test_file
