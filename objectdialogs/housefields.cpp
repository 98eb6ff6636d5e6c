/*
 * Converts a house's roof tilts between stored radians and the texts of the degree and sun edits,
 * and judges whether the house is acceptable. Both edits write through SetTilt, but only the sun
 * edit rounds the result afterwards. CheckHouse returns the first failure it meets and does not
 * ask IsHouseRoofPossible, so a house that passes can still have hip ends that are too low.
 */
#include "objectdialogs/housefields.h"

#include "core/tolerance.h"
#include "localisation/transstring.h"
#include "model/house.h"
#include "objectdialogs/panelentry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace ObjectDialogs {

namespace {
namespace housefields_detail {

constexpr double kDegree = std::numbers::pi / 180.0;
// The sun edits of the hip ends reach up to pi - 0.0004 before the house
// clamps them.
constexpr double kEndTiltSunBound = 3.1411926535897931;

double Degrees(double radians) {
    return radians / kDegree;
}

} // namespace housefields_detail
} // namespace

using namespace housefields_detail;

double ClampRoofTiltDegrees(double degrees) {
    return std::clamp(degrees, kHouseMinTiltDegrees, kHouseMaxTiltDegrees);
}

double RoundTiltDown(double radians) {
    // The 0.001 absorbs floating-point error: 30 degrees held as 29.9999999 gives 2999.99999,
    // which would drop to 29.99 without it. A real fraction is still cut, 26.565 becoming 26.56.
    return std::floor(Degrees(radians) * 100.0 + 0.001) * 0.01 * kDegree;
}

double GetTilt(const THouse& house, THouseTilt which) {
    switch (which) {
    case THouseTilt::Left:
        return house.RoofTiltLeft;
    case THouseTilt::Right:
        return house.RoofTiltRight;
    case THouseTilt::Main:
        break;
    }
    return house.RoofTilt;
}

void SetTilt(THouse& house, THouseTilt which, double radians) {
    switch (which) {
    case THouseTilt::Left:
        house.SetRoofTiltLeft(radians);
        return;
    case THouseTilt::Right:
        house.SetRoofTiltRight(radians);
        return;
    case THouseTilt::Main:
        house.SetRoofTilt(radians);
        return;
    }
}

std::string FormatTiltDegrees(double radians) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", Degrees(radians));
    const std::string shown(text);
    // A tiny negative tilt prints as "-0.00"; the sign is dropped for display.
    return shown == "-0.00" ? "0.00" : shown;
}

std::string FormatTiltSun(double radians) {
    // The tangent has no usable value at 90 degrees, so this must be tested before it is taken.
    if (IsEqualCoarse(Degrees(radians), 90.0)) {
        return "---";
    }
    return FormatSunPitch(10.0 * std::tan(radians));
}

bool TakeTiltDegrees(THouse& house, THouseTilt which, const std::string& text) {
    double degrees = 0.0;
    // The dashes are the sun edit's sign for the steepest tilt and are no number of degrees, so
    // they are refused before the shared parser sees them. A number out of range is taken at the
    // limit: 95 becomes 89.97.
    if (text == "---" || !ParseSunPitch(text, degrees)) {
        return false;
    }
    SetTilt(house, which, ClampRoofTiltDegrees(degrees) * kDegree);
    return true;
}

bool TakeTiltSun(THouse& house, THouseTilt which, const std::string& text) {
    double pitch = 0.0;
    if (!ParseSunPitch(text, pitch)) {
        // Only "---" means the steepest tilt: a mistyped pitch keeps the tilt.
        return false;
    }
    double tilt = Thouse_base::kMaxTilt;
    // An infinite pitch keeps the steepest tilt set above. Otherwise a pitch of 10 gives atan2(10,
    // 10), 45 degrees, and a negative one is raised to the minimum.
    if (!std::isinf(pitch)) {
        const double upper = which == THouseTilt::Main ? Thouse_base::kMaxTilt : kEndTiltSunBound;
        tilt = std::clamp(std::atan2(pitch, 10.0), Thouse_base::kMinTilt, upper);
    }
    SetTilt(house, which, tilt);
    // Reads the tilt back before rounding, so that the rounding works on what the house kept after
    // its own clamping.
    SetTilt(house, which, RoundTiltDown(GetTilt(house, which)));
    return true;
}

bool IsRoofTipAboveGround(const THouse& house) {
    const float tilt = static_cast<float>(house.RoofTilt);
    const float eaves = static_cast<float>(house.EaveWidth1);
    const float height = static_cast<float>(house.EaveHeight);
    const float base = static_cast<float>(house.Z);
    // Both sides are cut to whole millimetres, so a difference within the same millimetre passes.
    // A 30 degree tilt over a 0.6 m overhang drops 346 mm, against 6000 for eaves at 6 m on base
    // 0.
    const auto drop = static_cast<long long>(std::tan(tilt) * eaves * 1000.0f);
    const auto level = static_cast<long long>((height + base) * 1000.0f);
    return drop <= level;
}

std::string CheckHouse(const THouse& house, bool tipCheck) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->Zuzi_House_frm;
    if (!house.IsPlanMode) {
        // Written as a negated comparison so that NaN is refused as well as 0 and negative sizes.
        if (!(house.GetHouseWidth() > 0.0)) {
            return texts.StrangeWidth;
        }
        if (!(house.GetHouseDepth() > 0.0)) {
            return texts.StrangeDepth;
        }
    } else if (house.Plan.GetYaneCount() <= 0) {
        return texts.NoHouse;
    }
    if (!(house.EaveHeight > 0.0)) {
        return texts.StrangeEaveHeight;
    }
    if (!(house.EaveWidth1 >= 0.0 && house.EaveWidth2 >= 0.0)) {
        return texts.StrangeEaves;
    }
    const auto within = [](double radians, double limit) {
        const double d = Degrees(radians);
        return d >= 0.0 && d < limit;
    };
    if (!within(house.RoofTilt, 90.0)) {
        return texts.StrangeTilt;
    }
    const int shape = house.GetRoofShape();
    const bool ends = shape == HUS_YOSEMUNE || shape == HUS_IRIMOYA;
    if (house.IsPlanMode || ends) {
        // Plan mode checks both side tilts whatever the roof shape, below 90 degrees. In simple
        // mode only the two hip shapes are checked, and there an end of 95 degrees passes.
        const double limit = house.IsPlanMode ? 90.0 : 180.0;
        if (!within(house.RoofTiltLeft, limit)) {
            return texts.StrangeLeftTilt;
        }
        if (!within(house.RoofTiltRight, limit)) {
            return texts.StrangeRightTilt;
        }
    }
    if (tipCheck && !IsRoofTipAboveGround(house)) {
        return texts.StrangeRoof;
    }
    return {};
}

double GetHipEndHeight(const THouse& house) {
    const double tanL = std::tan(house.RoofTiltLeft);
    const double tanR = std::tan(house.RoofTiltRight);
    // Two slopes rising from opposite ends meet at height h where h / tanL + h / tanR equals the
    // width with both overhangs. Two ends of 45 degrees over 10 m meet at 5 m.
    return tanL * tanR / (tanL + tanR) * (house.GetHouseWidth() + 2.0 * house.EaveWidth2);
}

double GetRidgeHeight(const THouse& house) {
    // The ridge lies over the middle of the depth, hence half; for HUS_IRIMOYA only half that
    // height is asked of the hip ends. A depth of 8 m with 0.6 m overhangs at 30 degrees gives
    // about 2.66 m, or 1.33 m.
    const double f = house.GetRoofShape() == HUS_IRIMOYA ? 0.25 : 0.5;
    return f * (house.GetHouseDepth() + 2.0 * house.EaveWidth1) * std::tan(house.RoofTilt);
}

bool IsHouseRoofPossible(const THouse& house) {
    const int shape = house.GetRoofShape();
    if (shape != HUS_YOSEMUNE && shape != HUS_IRIMOYA) {
        return true;
    }
    return GetHipEndHeight(house) >= GetRidgeHeight(house);
}

} // namespace ObjectDialogs
