/*
 * Turns edit texts into values and back through the global unit converter. OffsetValue and
 * AngleValue parse the text their exit rule returns, so a value carries the rounding the edit
 * shows.
 */
#include "cadview/inputdialogrules.h"

#include "core/inputcheck.h"
#include "core/unitconverter.h"

#include <cmath>
#include <cstdlib>

namespace InputDialogRules {

bool IsLengthKey(char key) {
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    return units.IsMetric() ? units.IsSignedNumberKey(key) : units.IsSignedLengthKey(key);
}

bool IsValidLengthText(const std::string& text) {
    return CheckInputValue(text, kLengthLimit, -kLengthLimit, InputRangeClosed, InputKindLength);
}

std::string LeaveOffsetEdit(const std::string& text) {
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    double value = 0.0;
    if (!text.empty() && units.IsValidLength(text)) {
        const double x = units.StringToLength(text);
        // Both ends count: 10000 m is kept, 10001 m becomes 0.
        if (std::fabs(x) <= kLengthLimit) {
            value = x;
        }
    }
    return units.LengthToString(value);
}

double OffsetValue(const std::string& text) {
    return GlobalUnitConverter().StringToLength(LeaveOffsetEdit(text));
}

bool IsValidAngleText(const std::string& text) {
    // The open range refuses 360 itself while typing; LeaveAngleEdit asks IsValidDirection
    // instead.
    return CheckInputValue(text, 360.0, -360.0, InputRangeOpen, InputKindNumber);
}

std::string LeaveAngleEdit(const std::string& text) {
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    double angle = 0.0;
    if (!text.empty() && units.IsValidDirection(text)) {
        angle = units.StringToDirection(text);
    }
    return units.DirectionToString(angle);
}

double AngleValue(const std::string& text) {
    return std::strtod(LeaveAngleEdit(text).c_str(), nullptr);
}

std::string TAxisPoint::Leave(const std::string& text, double& stored) {
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    if (!text.empty() && units.IsValidLength(text)) {
        const double x = units.StringToLength(text);
        if (std::fabs(x) <= kLengthLimit) {
            // A refused text leaves stored as it was, unlike LeaveOffsetEdit, which falls back to
            // 0: after 5, leaving "abc" shows 5 again.
            stored = x;
        }
    }
    const std::string shown = units.LengthToString(stored);
    // Read back from the shown text, so that X and Y agree with what the edit displays.
    stored = units.StringToLength(shown);
    return shown;
}

} // namespace InputDialogRules
