/*
 * Judges an input's text in two stages: the kind picks the syntax test and the conversion, then
 * the mode decides whether the ends of the range count. A conversion runs only on text that has
 * passed its test, and an unknown kind is refused outright.
 */
#include "core/inputcheck.h"

#include "core/numformat.h"
#include "core/unitconverter.h"

bool CheckInputValue(std::string text, double hi, double lo, int mode, int kind) {
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    double value = 0;
    switch (kind) {
    case InputKindLength:
        if (!(units.IsMetric() ? units.CheckNumber(text) : units.CheckFeetInch(text))) {
            return false;
        }
        value = units.StringToLength(text);
        break;
    case InputKindSmallLength:
        if (!(units.IsMetric() ? units.CheckNumber(text) : units.CheckInch(text))) {
            return false;
        }
        value = units.StringToSmallLength(text);
        break;
    case InputKindCount:
        // Judged by the rounded leading number; the range by the number itself.
        if (!units.CheckNonZeroInteger(text)) {
            return false;
        }
        value = LeadingNumber(text);
        break;
    case InputKindNumber:
        if (!units.CheckValue(text)) {
            return false;
        }
        value = LeadingNumber(text);
        break;
    default:
        return false;
    }
    // With lo 0 and hi 10, a value of 10 passes modes 0 and 2 and fails modes 1 and 3.
    switch (mode) {
    case InputRangeClosed:
        return lo <= value && value <= hi;
    case InputRangeOpenHigh:
        return lo <= value && value < hi;
    case InputRangeOpenLow:
        return lo < value && value <= hi;
    case InputRangeOpen:
        return lo < value && value < hi;
    default:
        return true;
    }
}
