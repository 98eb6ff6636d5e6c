#pragma once
// The rules of the view settings dialog apart from its form: the sun and
// orbit radii typed in the current length unit (above 0 up to 10000 m), the
// fall-back to the previous radius when a text is refused, and the check of
// the two radii before the settings are stored.

#include <string>

namespace ViewSettingRules {

constexpr double kMaxRadius = 10000.0; // metres

// The text is a length of the current unit with 0 < value <= kMaxRadius.
bool IsRadiusText(const std::string& text);

// The radius the edit keeps on leaving it: the text's length when it is a
// valid length within the range, else the previous radius; in either case
// rounded to what the unit converter shows of it.
double RadiusOnExit(const std::string& text, double previous);

enum class TRadiiCheck {
    Ok,
    OrbitBelowSun, // StrangeValue
    BadOrbit,      // StrangeTrack
    BadSun,        // StrangeRadius
};
// Always Ok while the sun is hidden.
TRadiiCheck CheckRadii(bool sunShown, double orbitRadius, double sunRadius);

} // namespace ViewSettingRules
