/*
 * Checks, reads and writes the texts in which lengths, angles and numbers appear. Feet-and-inch
 * texts are split at their marks, and each part is then handled as a plain number. The Parse
 * functions do not validate, so callers run the matching Is...Text check first. Writing goes
 * through whole tenths of an inch, rounded before the text is built, so that a carry into the feet
 * can be made in numbers.
 */
#include "core/units.h"

#include "core/numformat.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace {

constexpr char kFeetMark = '\'';
constexpr char kInchMark = '"';
constexpr char kBackspace = 8;

bool UnitKeyIsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Positions are signed, with -1 for not found, so that the callers can compare them with each
// other and with 0 directly.
long Find(const std::string& text, char c, std::size_t from = 0) {
    const std::size_t pos = text.find(c, from);
    return pos == std::string::npos ? -1 : static_cast<long>(pos);
}

bool IsWholeNumber(const std::string& text, double& value) {
    // The number must use up the entire text; one character left over makes it invalid.
    return ReadNumberPrefix(text, value) == text.size();
}

// The feet and inch parts of a feet-and-inches text; an absent part is empty.
struct TFeetInchParts {
    std::string feet;
    std::string inches;
};

// 5'3.4" gives feet 5 and inches 3.4; 3.4" alone gives only inches, and a text without marks only
// feet.
TFeetInchParts SplitFeetInch(const std::string& text) {
    const long f = Find(text, kFeetMark);
    const long i = Find(text, kInchMark);
    TFeetInchParts parts;
    if (f >= 0) {
        parts.feet = text.substr(0, static_cast<std::size_t>(f));
        const std::size_t from = static_cast<std::size_t>(f) + 1;
        if (i > f) {
            parts.inches = text.substr(from, static_cast<std::size_t>(i) - from);
        } else {
            parts.inches = text.substr(from);
        }
    } else if (i > 0) {
        // An inch mark at the very start leaves the whole text as the feet
        // part, which the check then rejects.
        parts.inches = text.substr(0, static_cast<std::size_t>(i));
    } else {
        parts.feet = text;
    }
    return parts;
}

// The text before the first inch mark (the whole text without one).
std::string InchNumberPart(const std::string& text) {
    const long i = Find(text, kInchMark);
    return i >= 0 ? text.substr(0, static_cast<std::size_t>(i)) : text;
}

// A whole number of tenths (>= 0) as inches with one decimal: 34 -> "3.4".
std::string TenthsText(double tenths) {
    std::string digits = FormatFixed(tenths, 0);
    if (digits.size() < 2) {
        // A single digit needs a leading zero before the point goes in: 5 becomes 05, then 0.5.
        digits.insert(0, 1, '0');
    }
    digits.insert(digits.size() - 1, 1, '.');
    return digits;
}

}  // namespace

bool IsNumberText(const std::string& text) {
    double value = 0;
    return IsWholeNumber(text, value);
}

bool IsNonNegativeNumberText(const std::string& text) {
    double value = 0;
    return IsWholeNumber(text, value) && value >= 0;
}

bool IsNonZeroIntegerText(const std::string& text) {
    return std::trunc(LeadingNumber(text) + 0.5) != 0;
}

bool IsFeetInchText(const std::string& text) {
    const long f = Find(text, kFeetMark);
    const long i = Find(text, kInchMark);
    const long m = Find(text, '-');
    const long p = Find(text, '.');
    if (i > 0) {
        const std::size_t afterInch = static_cast<std::size_t>(i) + 1;
        // Refuses a second foot mark, a second inch mark and anything behind the inch mark.
        // Without an inch mark, a second foot mark ends up in the inches part and fails there as a
        // number.
        if ((f >= 0 && Find(text, kFeetMark, static_cast<std::size_t>(f) + 1) >= 0) ||
            Find(text, kInchMark, afterInch) >= 0 || afterInch < text.size()) {
            return false;
        }
    }
    // A minus may stand only at the very start and only once: -5'3" passes, 5'-3" does not.
    if (m > 0 || (m == 0 && Find(text, '-', 1) >= 0)) {
        return false;
    }
    // Neither the text nor its inches part may begin with the point, so 5'.5" is refused. Without
    // a foot mark f + 1 is 0, the start of the text.
    if (p == 0 || (p >= 0 && p == f + 1)) {
        return false;
    }
    if (m == 0 && p == 1) {
        return false;
    }
    if (i >= 0 && i < f) {
        return false;
    }
    const TFeetInchParts parts = SplitFeetInch(text);
    double value = 0;
    return IsWholeNumber(parts.feet, value) && IsWholeNumber(parts.inches, value);
}

bool IsInchText(const std::string& text) {
    const long p = Find(text, '.');
    if (p == 0 || (p > 0 && Find(text, '.', static_cast<std::size_t>(p) + 1) >= 0)) {
        return false;
    }
    double inches = 0;
    if (!IsWholeNumber(InchNumberPart(text), inches)) {
        return false;
    }
    // The limit applies to the length in metres, whatever its sign.
    return !(std::fabs(inches * kMetresPerInch) > kLargestInchTextMetres);
}

double ParseFeetInch(const std::string& text) {
    const TFeetInchParts parts = SplitFeetInch(text);
    const double feet = LeadingNumber(parts.feet);
    const double inches = LeadingNumber(parts.inches);
    // The sign bit, not feet >= 0: the feet "-0" that FormatFeetInch writes for
    // lengths between minus one foot and zero must keep the length negative.
    if (!std::signbit(feet)) {
        return feet * kMetresPerFoot + inches * kMetresPerInch;
    }
    // The minus stands before the feet but covers the whole length, so the inches are subtracted:
    // -5'6" is minus five and a half feet.
    return feet * kMetresPerFoot - inches * kMetresPerInch;
}

double ParseInches(const std::string& text) {
    return LeadingNumber(InchNumberPart(text)) * kMetresPerInch;
}

std::string FormatFeetInch(double metres) {
    if (!std::isfinite(metres)) {
        return DoubleToText(metres);
    }
    const long double f = metres * kFeetPerMetre;
    long double feet = std::trunc(f);
    const double t = static_cast<double>((f - feet) * kInchesPerFoot);
    // ScaleAndRound adds the half and trunc drops the rest: 3.44 inches gives 34.9 and so 34
    // tenths, 3.45 gives 35.
    double tenths = std::trunc(ScaleAndRound(t, -2));
    // Rounding can fill up the foot: 5 feet 11.96 inches gives 120 tenths and is written 6'0.0",
    // not 5'12.0". The carry goes away from zero on either side.
    if (tenths == 120 || tenths == -120) {
        feet += metres >= 0 ? 1 : -1;
        tenths = 0;
    }
    std::string text;
    if (feet == 0 && metres < 0 && tenths != 0) {
        // The minus of a length between minus one foot and zero: one that
        // shows as no inches at all has none (it would read back as zero).
        text = "-0";
    } else {
        text = FormatFixed(static_cast<double>(feet), 0);
    }
    text += kFeetMark;
    if (tenths == 0) {
        text += "0.0";
    } else {
        text += TenthsText(std::fabs(tenths));
    }
    text += kInchMark;
    return text;
}

std::string FormatInches(double metres) {
    if (!std::isfinite(metres)) {
        return DoubleToText(metres);
    }
    const double inches = static_cast<double>(metres * kInchesPerMetre);
    const double tenths = std::trunc(ScaleAndRound(inches, -2));
    std::string text;
    // A length that rounds to no tenths is written without a sign, so -0.04 inches shows as 0.0".
    if (tenths == 0) {
        text = "0.0";
    } else {
        // Whole tenths written exactly, also beyond six significant digits.
        text = (tenths < 0 ? "-" : "") + TenthsText(std::fabs(tenths));
    }
    text += kInchMark;
    return text;
}

std::string FormatMetres(double value) {
    return FormatFixed(value, 3);
}
std::string FormatMillimetres(double value) {
    return FormatFixed(value, 0);
}
std::string FormatAngle(double value) {
    return FormatFixed(value, 2);
}
std::string FormatDirection(double value) {
    return FormatFixed(value, 2);
}

std::string DoubleToText(double value) {
    std::ostringstream out;
    // The classic locale keeps the decimal point a point whatever the global locale is. The
    // stream's default of six significant digits applies: 1234567 becomes 1.23457e+06.
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

double ScaleAndRound(double value, int exponent) {
    // Exponent -2 scales by 10, which gives tenths, and -3 by 100; from -1 upwards nothing is
    // scaled.
    const int k = -exponent - 1 > 0 ? -exponent - 1 : 0;
    const double r = value * std::pow(10.0, k) + (value < 0 ? -0.5 : 0.5);
    // Everything that would truncate to zero returns a plain 0, so no negative zero gets out.
    // Other results still carry their fraction, which the caller has to cut off.
    if (r > -1 && r < 1) {
        return 0;
    }
    return r;
}

// The key filters judge one character without its position, so a text such as 5-3 can still be
// typed and is left to the text checks. Backspace is let through because it arrives as a character
// too.
bool IsSignedFeetInchChar(char key) {
    return UnitKeyIsDigit(key) || key == kBackspace || key == kInchMark || key == kFeetMark ||
           key == '-' || key == '.';
}

bool IsFeetInchChar(char key) {
    return UnitKeyIsDigit(key) || key == kBackspace || key == kInchMark || key == kFeetMark || key == '.';
}

bool IsInchChar(char key) {
    return UnitKeyIsDigit(key) || key == kBackspace || key == kInchMark || key == '.';
}

bool IsSignedNumberChar(char key) {
    return UnitKeyIsDigit(key) || key == kBackspace || key == '-' || key == '.';
}

bool IsNumberChar(char key) {
    return UnitKeyIsDigit(key) || key == '.' || key == kBackspace;
}
