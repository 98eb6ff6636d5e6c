/*
 * Converts between typed values and the text entries of an ini file. The readers fetch a text and
 * parse it, and return the caller's fallback when the key is absent or, for numbers, the text is
 * malformed or out of range. Integers, flags, colours and rectangles all go through
 * ParseIntegerText; rectangles are stored as four integer entries. The float helpers work on text
 * alone and do not touch a file.
 */
#include "graphs/graphini.h"

#include "core/numformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace GraphIni {

// std::to_chars gives the shortest text that reads back as the same double, whatever the locale:
// 0.1 becomes "0.1". That is far shorter than 64 characters, so the result code is not tested.
std::string FloatText(double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

double FloatFromText(std::string_view text) {
    const double value = LeadingNumber(text);
    // Infinity and NaN become 0, so callers can calculate with the result.
    return std::isfinite(value) ? value : 0.0;
}

// Takes an optional sign, then decimal digits, or hex digits after $ or 0x: "$1F" is 31 and
// "-0x10" is -16. The whole text has to fit, so "12 " with a blank fails. On false, value is left
// unchanged.
bool ParseIntegerText(std::string_view text, int64_t minimum, int64_t maximum, int64_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Reached with nothing left for an empty text, a lone sign or a bare prefix such as "0x".
    if (i == text.size()) {
        return false;
    }
    // Past 2^40 no accepted value can come back into range.
    constexpr int64_t kCeiling = int64_t{1} << 40;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return false;
        }
        // Held at every step, so a long row of digits cannot overflow: the largest product is 2^40
        // * 16, well within 64 bits.
        magnitude = std::min(magnitude * base + digit, kCeiling);
    }
    const int64_t result = negative ? -magnitude : magnitude;
    if (result < minimum || result > maximum) {
        return false;
    }
    value = result;
    return true;
}

std::string ReadString(const TIniFile& ini, std::string_view section, std::string_view key,
                       const std::string& fallback) {
    std::optional<std::string> text = ini.Get(section, key);
    // The fallback stands for a missing key only; an entry that exists is returned as it is, even
    // if empty.
    return text ? std::move(*text) : fallback;
}

int32_t ReadInteger(const TIniFile& ini, std::string_view section, std::string_view key,
                    int32_t fallback) {
    const std::optional<std::string> text = ini.Get(section, key);
    int64_t value = 0;
    if (!text || !ParseIntegerText(*text, std::numeric_limits<int32_t>::min(),
                                   std::numeric_limits<int32_t>::max(), value)) {
        return fallback;
    }
    return static_cast<int32_t>(value);
}

// Any integer other than 0 counts as true. A word such as "true" is no integer and gives the
// fallback.
bool ReadBool(const TIniFile& ini, std::string_view section, std::string_view key, bool fallback) {
    return ReadInteger(ini, section, key, fallback ? 1 : 0) != 0;
}

// The range spans signed and unsigned 32-bit values, so "-1" and "$FFFFFFFF" both read as the same
// colour bits.
TColor ReadColor(const TIniFile& ini, std::string_view section, std::string_view key,
                 TColor fallback) {
    const std::optional<std::string> text = ini.Get(section, key);
    int64_t value = 0;
    if (!text || !ParseIntegerText(*text, std::numeric_limits<int32_t>::min(),
                                   std::numeric_limits<uint32_t>::max(), value)) {
        return fallback;
    }
    return static_cast<TColor>(static_cast<uint32_t>(value));
}

void WriteString(TIniFile& ini, std::string_view section, std::string_view key,
                 std::string_view value) {
    // An entry takes one line, and a line break in the value would split it. Each break character
    // becomes a blank, so "\r\n" leaves two.
    std::string line(value);
    for (char& c : line) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    ini.Set(section, key, line);
}

void WriteInteger(TIniFile& ini, std::string_view section, std::string_view key, int32_t value) {
    ini.Set(section, key, std::to_string(value));
}

void WriteBool(TIniFile& ini, std::string_view section, std::string_view key, bool value) {
    ini.Set(section, key, value ? "1" : "0");
}

void WriteColor(TIniFile& ini, std::string_view section, std::string_view key, TColor value) {
    ini.Set(section, key, std::to_string(value));
}

TRect ReadRect(const TIniFile& ini, std::string_view section, std::string_view name,
               const TRect& fallback) {
    const std::string n(name);
    // A chart is a few thousand pixels at most: sides far outside are held
    // to a range in which every sum and difference of them stays an int.
    const auto side = [&](const char* key, int32_t value) {
        // The clamp follows the read, so a fallback outside the limits is held as well.
        return std::clamp(ReadInteger(ini, section, n + key, value), -kGraphRectLimit, kGraphRectLimit);
    };
    TRect r;
    r.top = side(".Top", fallback.top);
    r.left = side(".Left", fallback.left);
    r.bottom = side(".Bottom", fallback.bottom);
    r.right = side(".Right", fallback.right);
    return r;
}

// Fractions are cut towards zero: 12.9 gives 12 and -12.9 gives -12. Infinities end at the limits.
int32_t BoundRectSide(double value) {
    // Only NaN differs from itself. It has to leave here, as the clamp would let it through and
    // its cast to an integer is undefined.
    if (!(value == value)) {
        return 0;
    }
    return static_cast<int32_t>(std::clamp(std::trunc(value), -static_cast<double>(kGraphRectLimit),
                                           static_cast<double>(kGraphRectLimit)));
}

// Uses the same four key endings as ReadRect. The sides are written unclamped; the limits apply on
// reading.
void WriteRect(TIniFile& ini, std::string_view section, std::string_view name, const TRect& value) {
    const std::string n(name);
    WriteInteger(ini, section, n + ".Top", value.top);
    WriteInteger(ini, section, n + ".Left", value.left);
    WriteInteger(ini, section, n + ".Bottom", value.bottom);
    WriteInteger(ini, section, n + ".Right", value.right);
}

} // namespace GraphIni
