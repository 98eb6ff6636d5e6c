#include "core/decimaltext.h"

#include "core/numformat.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// Digits with at most one point after an optional minus: the form the cut
// works on. Other spellings of a number (an exponent, a plus sign) are
// written out first.
bool PlainDecimal(const std::string& s) {
    std::size_t i = s.empty() || s[0] != '-' ? 0 : 1;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] == '.') {
            if (point) {
                return false;
            }
            point = true;
        } else if (s[i] < '0' || s[i] > '9') {
            return false;
        }
    }
    return true;
}

// The decimals a pattern of DecimalPattern(decimals) writes.
int DecimalPatternPlaces(int decimals) {
    return decimals < 0 ? 1 : decimals;
}

bool ReadDecimal(const std::string& text, std::string& s, double& value) {
    s = RemoveCommas(text);
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return false;
    }
    s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
    std::size_t used = ReadNumberPrefix(s, value);
    if (used != s.size() || !std::isfinite(value)) {
        return false;
    }
    if (!PlainDecimal(s)) {
        // 15 places keep every digit a double of a typed price carries.
        s = FormatFixed(value, 15);
    }
    return true;
}

} // namespace

std::string DecimalPattern(int decimals) {
    if (decimals == 0) {
        return "#0";
    }
    return "#0." + std::string(static_cast<std::size_t>(decimals < 0 ? 1 : decimals), '0');
}

namespace {

// The text at that many decimals, its surplus digits rounded half away from
// zero on the digits themselves (round) or cut.
std::string DecimalTextAt(const std::string& text, int decimals, const std::string& fallback,
                          bool round) {
    std::string s;
    double value = 0.0;
    if (!ReadDecimal(text, s, value)) {
        return fallback;
    }
    const std::size_t n = decimals < 0 ? 0 : static_cast<std::size_t>(decimals);
    const std::size_t negative = value < 0.0 ? 1 : 0;
    std::size_t p = s.find('.');
    if (p == std::string::npos) {
        s += '.';
        p = s.size() - 1;
    }
    if (p == negative) {
        s.insert(negative, 1, '0');
        ++p;
    }
    if (s.size() < p + 1 + n) {
        s.append(p + 1 + n - s.size(), '0');
    }
    const bool up = round && s.size() > p + 1 + n && s[p + 1 + n] >= '5';
    s.resize(p + 1 + n);
    if (up) {
        // Carry from the last kept digit; past the first, one more digit.
        std::size_t i = s.size();
        bool carry = true;
        while (carry && i > negative) {
            --i;
            if (s[i] == '.') {
                continue;
            }
            if (s[i] == '9') {
                s[i] = '0';
            } else {
                ++s[i];
                carry = false;
            }
        }
        if (carry) {
            s.insert(negative, 1, '1');
        }
    }
    if (n == 0) {
        s.pop_back();
    }
    return s;
}

} // namespace

std::string FormatDecimalText(const std::string& text, int decimals, const std::string& fallback) {
    return DecimalTextAt(text, decimals, fallback, false);
}

std::string FormatStoredDecimal(double value, int decimals) {
    if (!std::isfinite(value)) {
        return FormatFixed(value, DecimalPatternPlaces(decimals));
    }
    // Fifteen significant digits: the digits the double stands for.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    if (text.find_first_of("eE") != std::string::npos) {
        text = FormatFixed(value, 20);
    }
    return DecimalTextAt(text, decimals, FormatFixed(value, DecimalPatternPlaces(decimals)), true);
}

std::string FormatDecimalText(const std::string& text, int decimals) {
    static const std::string kRefused = "\x01";
    std::string result = FormatDecimalText(text, decimals, kRefused);
    if (result == kRefused) {
        throw EConvertError("'" + text + "' is not a valid floating point value");
    }
    return result;
}

double RoundToDecimals(double value, int newDecimals, int oldDecimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    const std::string rounded = FormatFixed(value, DecimalPatternPlaces(oldDecimals));
    const std::string fallback = FormatFixed(value, DecimalPatternPlaces(newDecimals));
    return LeadingNumber(DecimalTextAt(rounded, newDecimals, fallback, false));
}

std::string NormalizeDecimalText(const std::string& text, double fallback, unsigned decimals) {
    if (text.empty()) {
        return {};
    }
    const int places = decimals > INT_MAX ? INT_MAX : static_cast<int>(decimals);
    double value = 0.0;
    bool inRange = false;
    try {
        value = ParseNumber(text);
        inRange = value >= 0.0 && value <= 1000000.0;
    } catch (const EConvertError&) {
    }
    if (inRange) {
        return FormatFixed(value, places);
    }
    return fallback >= 0.0 ? FormatFixed(fallback, places) : std::string();
}
