/*
 * Formats, checks and stores the conversion factors, with one text form serving both display and
 * storage, so that the stored value is the one shown.
 */
#include "reports/conversionfactors.h"

#include "core/inputcheck.h"
#include "core/numformat.h"

#include <cmath>

std::string FormatConversionFactor(double value) {
    std::string text = FormatFixed(value, 5);
    // Trailing zeros go down to three decimals.
    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
        return text;
    }
    // The point and three digits stay: "0.50450" ends as "0.5045", "2.00000" as "2.000".
    while (text.size() > point + 4 && text.back() == '0') {
        text.pop_back();
    }
    return text;
}

bool ConversionFactorTextValid(const std::string& text) {
    return CheckInputValue(text, kConversionFactorMax, kConversionFactorMin, InputRangeClosed,
                           InputKindNumber);
}

std::string ConversionFactorExit(const std::string& text, double& lastValid) {
    double value = 0.0;
    bool converted = false;
    try {
        value = ParseNumber(text);
        converted = std::isfinite(value);
    } catch (const EConvertError&) {
    }
    const bool inRange =
        converted && value >= kConversionFactorMin && value <= kConversionFactorMax;
    const std::string shown = FormatConversionFactor(inRange ? value : lastValid);
    // Read back from the text, so that lastValid takes the rounding too: 0.1234567 is stored as
    // 0.12346.
    lastValid = ParseNumber(shown);
    return shown;
}
