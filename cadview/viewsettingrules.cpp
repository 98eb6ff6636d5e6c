/*
 * Judges typed radii and radius pairs without keeping state; CheckRadii compares plain numbers and
 * does not test kMaxRadius.
 */
#include "cadview/viewsettingrules.h"

#include "core/inputcheck.h"
#include "core/unitconverter.h"

namespace ViewSettingRules {

bool IsRadiusText(const std::string& text) {
    return CheckInputValue(text, kMaxRadius, 0.0, InputRangeOpenLow, InputKindLength);
}

double RadiusOnExit(const std::string& text, double previous) {
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    double radius = previous;
    if (!text.empty() && units.IsValidLength(text)) {
        const double value = units.StringToLength(text);
        // IsValidLength is given no limits, so the range is tested here on the converted value.
        if (value > 0.0 && value <= kMaxRadius) {
            radius = value;
        }
    }
    return units.StringToLength(units.LengthToString(radius));
}

TRadiiCheck CheckRadii(bool sunShown, double orbitRadius, double sunRadius) {
    if (!sunShown) {
        return TRadiiCheck::Ok;
    }
    // Tested before the signs: orbit 0 with sun 5 gives OrbitBelowSun, and BadOrbit needs sun <=
    // orbit <= 0. Equal positive radii pass.
    if (orbitRadius < sunRadius) {
        return TRadiiCheck::OrbitBelowSun;
    }
    if (orbitRadius <= 0.0) {
        return TRadiiCheck::BadOrbit;
    }
    if (sunRadius <= 0.0) {
        return TRadiiCheck::BadSun;
    }
    return TRadiiCheck::Ok;
}

} // namespace ViewSettingRules
