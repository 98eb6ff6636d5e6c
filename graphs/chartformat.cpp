/*
 * Turns axis values into label text, leaving strings that are not wholly numeric untouched.
 */
#include "graphs/chartformat.h"

#include "core/numformat.h"

#include <cstdio>

std::string ChartFormatExp(double value) {
    char buffer[64];
    // The nudge carries ties away from zero: 1250 becomes 1250.0125 and prints +1.3e+03.
    std::snprintf(buffer, sizeof buffer, "%+8.1e", value + value * 1e-5);
    return buffer;
}

std::string ChartLabelWithSeparators(const std::string& formatted, int decimals) {
    double value = 0.0;
    const std::size_t taken = ReadNumberPrefix(formatted, value);
    if (taken == 0 || taken != formatted.size()) {
        return formatted;
    }
    return FormatNumber(value, decimals);
}
