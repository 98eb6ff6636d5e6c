#include "core/numutil.h"

#include "core/numformat.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsSpaceChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// |step| = D x 10^k with D (10..99) its first two significant digits, rounded.
// False for a zero or non-finite step.
bool SplitTwoDigits(double step, int& d, int& k) {
    const double a = std::fabs(step);
    if (!(a > 0) || !std::isfinite(a)) {
        return false;
    }
    k = static_cast<int>(std::floor(std::log10(a))) - 1;
    double scaled = k >= 0 ? a / std::pow(10.0, k) : a * std::pow(10.0, -k);
    d = static_cast<int>(std::lround(scaled));
    if (d >= 100) {  // 99.7 rounds to 100 = 10 x 10^(k+1)
        d /= 10;
        ++k;
    } else if (d < 10) {  // log10 just below a power of ten
        scaled *= 10;
        --k;
        d = static_cast<int>(std::lround(scaled));
    }
    return true;
}

// value x 10^k, dividing for negative k so that 30 x 10^-2 is exactly 0.3.
double TimesPowerOfTen(double value, int k) {
    return k >= 0 ? value * std::pow(10.0, k) : value / std::pow(10.0, -k);
}

}  // namespace

double CharsToDouble(const char* text) {
    return text ? LeadingNumber(text) : 0;
}

double StrToDouble(const std::string& text) {
    return LeadingNumber(text);
}

int32_t StrToLong(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpaceChar(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) {
            value = limit;
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}

double RoundToDigits(double x, int n) {
    const double scale = std::pow(10.0, n);
    if (x >= 0) {
        return std::floor(x * scale + 0.5 + 0.00001) / scale;
    }
    return std::ceil(x * scale - 0.5 - 0.00001) / scale;
}

bool IsBadFloat(double x) {
    return x > 3.2e38 || !(x >= -3.2e38) || (x > 0 && x < 2e-10);
}

std::string FormatExp(double x) {
    const double v = x * (1 + 0.00001);
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 1);
    std::string text = (std::signbit(v) ? "-" : "+") + std::string(buf, res.ptr);
    if (text.size() < 8) {
        text.insert(0, 8 - text.size(), ' ');
    }
    // Drop the leading zero of a two-digit exponent; a longer exponent keeps
    // every digit (1e12 stays e+12).
    const std::size_t e = text.find('e');
    if (e != std::string::npos && e + 3 < text.size() && text[e + 2] == '0') {
        text.erase(e + 2, 1);
    }
    return text;
}

void RoundToNiceStep(double& step, double& other) {
    int d = 0;
    int k = 0;
    if (!SplitTwoDigits(step, d, k)) {
        return;
    }
    const int nice = d < 16 ? 10 : d < 25 ? 20 : d < 40 ? 30 : d < 65 ? 50 : 100;
    const double newStep = std::copysign(TimesPowerOfTen(nice, k), step);
    other *= newStep / step;
    step = newStep;
}

void NextNiceStep(double& step) {
    int d = 0;
    int k = 0;
    if (!SplitTwoDigits(step, d, k)) {
        return;
    }
    int next = 0;
    switch (d) {
    case 10:
        next = 20;
        break;
    case 20:
        next = 30;
        break;
    case 30:
        next = 50;
        break;
    case 50:
        next = 100;
        break;
    default:
        return;
    }
    step = std::copysign(TimesPowerOfTen(next, k), step);
}

double CeilToNiceValue(double x) {
    const double a = std::fabs(x);
    if (a < 1e-30) {
        return 0;
    }
    if (!std::isfinite(a)) {
        return std::copysign(0.1, x);
    }
    const int e = static_cast<int>(std::floor(std::log10(a) + 0.001));
    const double t = TimesPowerOfTen(a, -e) * 1.05;
    double nice = 0;
    if (t < 2) {
        nice = std::ceil(t * 5) / 5;
    } else if (t < 5) {
        nice = std::ceil(t * 2) / 2;
    } else if (t < 10) {
        nice = std::ceil(t);
    } else {
        nice = std::ceil(t / 2) * 2;
    }
    return std::copysign(TimesPowerOfTen(nice, e), x);
}

int GetAxisLabelWidth(double step, double value, int& integerDigits, int& characters, int& decimals,
                      int charWidth) {
    const double s = std::fabs(step);
    decimals = 0;
    if (s > 0 && std::isfinite(s)) {
        for (; decimals < 10; ++decimals) {
            const double scaled = TimesPowerOfTen(s, decimals);
            if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::fmax(1.0, scaled)) {
                break;
            }
        }
    }
    const double m = std::fmax(s, std::fabs(value));
    int digits = 1;
    if (m >= 10 && std::isfinite(m)) {
        digits = static_cast<int>(std::floor(std::log10(m))) + 1;
    }
    integerDigits = digits + ((step < 0 || value < 0) ? 1 : 0);
    characters = integerDigits + (decimals > 0 ? decimals + 1 : 0);
    return characters * charWidth;
}

namespace {

void SplitCsvFields(const std::string& line, std::vector<std::string>& list, bool apostrophe) {
    list.clear();
    std::string field;
    bool inside = false;
    auto isQuote = [apostrophe](char c) { return c == '"' || (apostrophe && c == '\''); };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (isQuote(c)) {
            if (i + 1 < line.size() && isQuote(line[i + 1])) {
                field += '"';
                ++i;
            } else {
                inside = !inside;
            }
        } else if (c == ',' && !inside) {
            list.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    list.push_back(field);
}

} // namespace

void SplitCsvLine(const std::string& line, std::vector<std::string>& list) {
    SplitCsvFields(line, list, true);
}

void SplitDoubleQuotedCsvLine(const std::string& line, std::vector<std::string>& list) {
    SplitCsvFields(line, list, false);
}
