/*
 * Turns typed text into numbers; a reader that fails returns false and leaves the caller's value
 * as it was.
 */
#include "yield/settingsinput.h"

#include "core/inputcheck.h"
#include "core/numformat.h"

#include <cctype>
#include <climits>
#include <cmath>

namespace YieldSettingsInput {

bool ReadNumber(const std::string& text, double& value) {
    try {
        const double v = ParseNumber(text);
        if (!std::isfinite(v)) {
            return false;
        }
        value = v;
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

bool ReadInteger(const std::string& text, int& value) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    std::size_t i = begin;
    if (i < end && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    // Empty text, blanks alone or a lone sign: there is no digit to read.
    if (i == end) {
        return false;
    }
    long long v = 0;
    for (std::size_t k = i; k < end; ++k) {
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) {
            return false;
        }
        v = v * 10 + (text[k] - '0');
        // Tested after each digit, so v cannot overflow however long the text is. The sign comes
        // later, so -2147483647 is the lowest number read.
        if (v > INT_MAX) {
            return false;
        }
    }
    value = static_cast<int>(text[begin] == '-' ? -v : v);
    return true;
}

bool InRange(const std::string& text, double lo, double hi) {
    // CheckInputValue takes the upper limit before the lower.
    return CheckInputValue(text, hi, lo, InputRangeClosed, InputKindNumber);
}

double RoundAsShown(double value, int decimals) {
    // Remains the result when the formatted text cannot be read back.
    double shown = value;
    ReadNumber(FormatFixed(value, decimals), shown);
    return shown;
}

} // namespace YieldSettingsInput
