/*
 * Formats a double in a stack buffer with std::to_chars.
 */
#include "reports/fixedtext.h"

#include <charconv>

std::string FixedText(double value, int decimals) {
    // The largest double has 309 digits before the point, which leaves room for a sign, the point
    // and 89 decimals.
    char buffer[400];
    const auto res =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, res.ptr);
}
