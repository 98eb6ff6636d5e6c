/*
 * Turns edit box texts into model values and back, choosing by one metric flag between the number
 * functions and the feet-and-inch functions of core/units. Only lengths and small lengths depend
 * on the flag; directions, angles, plain numbers and the Check and key operations ignore it. A
 * text has to be tested and converted under the same unit setting, since the same characters can
 * be valid in one system and not in the other.
 */
#include "core/unitconverter.h"

#include "core/numformat.h"
#include "core/units.h"

#include <cmath>
#include <limits>

namespace UnitConverter {

namespace {

// The number folded as repeated steps of 360 fold it, in one step so that a
// huge or infinite value cannot keep the loop running. Repeated subtraction of
// 360 is exact here, so fmod gives the same result.
double FoldDirection(double v) {
    if (!std::isfinite(v)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // Both limits stay as they are, and the sign is kept: 450 becomes 90 and -450 becomes -90.
    if (v > 360) {
        const double r = std::fmod(v, 360.0);
        return r == 0 ? 360.0 : r;  // 720 folds to 360: "above 360" stops there
    }
    if (v < -360) {
        const double r = std::fmod(v, 360.0);
        return r == 0 ? -360.0 : r;
    }
    return v;
}

// Unlike a direction, a negative angle is brought round to the positive side: -90 becomes 270. The
// ends differ too: 360 stays 360, while -360 becomes 0.
double FoldAngle(double v) {
    if (!std::isfinite(v)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (v > 360) {
        const double r = std::fmod(v, 360.0);
        return r == 0 ? 360.0 : r;
    }
    if (v < 0) {
        const double r = std::fmod(v, 360.0);
        // fmod keeps the sign of its first argument, so -720 leaves -0.0; adding +0.0 turns that
        // into plain zero.
        return r < 0 ? r + 360.0 : r + 0.0;  // -720 ends at +0
    }
    return v;
}

}  // namespace

void TUnitConverter::SetUnitSystem(int system) {
    if (system == 0) {
        metric_ = true;
    } else if (system == 1) {
        metric_ = false;
    }
}

bool TUnitConverter::IsValidLength(const std::string& text) const {
    return metric_ ? IsNumberText(text) : IsFeetInchText(text);
}

double TUnitConverter::StringToLength(const std::string& text) const {
    if (metric_) {
        return LeadingNumber(text);
    }
    // The check comes first because ParseFeetInch itself converts whatever leading numbers it
    // finds, without rejecting anything.
    return IsFeetInchText(text) ? ParseFeetInch(text) : 0;
}

std::string TUnitConverter::LengthToString(double metres) const {
    return metric_ ? FormatMetres(metres) : FormatFeetInch(metres);
}

bool TUnitConverter::IsValidSmallLength(const std::string& text) const {
    return metric_ ? IsNumberText(text) : IsInchText(text);
}

double TUnitConverter::StringToSmallLength(const std::string& text) const {
    if (metric_) {
        // The box holds millimetres and the model metres: "250" is stored as 0.25, and
        // SmallLengthToString multiplies by 1000 to show it again.
        return LeadingNumber(text) * 0.001;
    }
    return IsInchText(text) ? ParseInches(text) : 0;
}

std::string TUnitConverter::SmallLengthToString(double metres) const {
    return metric_ ? FormatMillimetres(metres * 1000) : FormatInches(metres);
}

bool TUnitConverter::IsValidDirection(const std::string& text) const {
    return IsNumberText(text);
}

double TUnitConverter::StringToDirection(const std::string& text) const {
    // There is no check here: a text that IsValidDirection would refuse is still converted by its
    // leading number.
    return FoldDirection(LeadingNumber(text));
}

std::string TUnitConverter::DirectionToString(double degrees) const {
    return FormatDirection(degrees);
}

bool TUnitConverter::IsValidAngle(const std::string& text) const {
    return IsNumberText(text);
}

double TUnitConverter::StringToAngle(const std::string& text) const {
    return FoldAngle(LeadingNumber(text));
}

std::string TUnitConverter::AngleToString(double degrees) const {
    return FormatAngle(degrees);
}

bool TUnitConverter::IsValidNumber(const std::string& text) const {
    return IsNumberText(text);
}

bool TUnitConverter::IsValidNonNegative(const std::string& text) const {
    return IsNonNegativeNumberText(text);
}

bool TUnitConverter::CheckFeetInch(const std::string& text) const {
    return IsFeetInchText(text);
}
bool TUnitConverter::CheckInch(const std::string& text) const {
    return IsInchText(text);
}
bool TUnitConverter::CheckNumber(const std::string& text) const {
    return IsNumberText(text);
}
bool TUnitConverter::CheckValue(const std::string& text) const {
    return IsNumberText(text);
}

bool TUnitConverter::CheckNonZeroInteger(const std::string& text) const {
    return IsNonZeroIntegerText(text);
}

bool TUnitConverter::IsSignedLengthKey(char key) const {
    return IsSignedFeetInchChar(key);
}
bool TUnitConverter::IsSignedNumberKey(char key) const {
    return IsSignedNumberChar(key);
}
bool TUnitConverter::IsNumberKey(char key) const {
    return IsNumberChar(key);
}
bool TUnitConverter::IsLengthKey(char key) const {
    return IsFeetInchChar(key);
}
bool TUnitConverter::IsInchKey(char key) const {
    return IsInchChar(key);
}

}  // namespace UnitConverter

UnitConverter::TUnitConverter& GlobalUnitConverter() {
    // Created at the first call and shared by all callers from then on.
    static UnitConverter::TUnitConverter converter;
    return converter;
}

void ResetGlobalUnitConverter() {
    // Assigns into the existing object, so references already handed out stay valid and see the
    // reset state.
    GlobalUnitConverter() = UnitConverter::TUnitConverter();
}
