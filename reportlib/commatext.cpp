/*
 * Splits comma text into values and turns a single value into an integer, each in one
 * left-to-right pass over a string view. The functions share no state. Text that is no number
 * gives an empty optional, for which InvalidIntegerText can word the message.
 */
#include "reportlib/commatext.h"

#include <algorithm>
#include <cstdint>

namespace Report::Custom {

namespace {

// The cast keeps bytes above 0x7F, which are negative where char is signed, from counting as
// blanks; UTF-8 text would otherwise be split.
bool CommaTextBlank(char c) {
    return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

} // namespace

std::vector<std::string> SplitCommaText(std::string_view text) {
    const std::size_t end = std::min(text.find('\0'), text.size());
    text = text.substr(0, end);
    std::vector<std::string> values;
    std::size_t p = 0;
    while (p < text.size() && CommaTextBlank(text[p])) {
        ++p;
    }
    // Each pass starts on a non-blank and adds one value. On a comma the value is empty, and the
    // comma step below moves on: a "b, c" ,,d gives a, then b, c, then an empty value, then d.
    while (p < text.size()) {
        std::string value;
        if (text[p] == '"') {
            ++p;
            while (p < text.size()) {
                if (text[p] == '"') {
                    // A doubled quote is tested before the closing one. A quote that is never
                    // closed takes the rest of the text.
                    if (p + 1 < text.size() && text[p + 1] == '"') {
                        value += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                value += text[p++];
            }
        } else {
            const std::size_t start = p;
            while (p < text.size() && static_cast<unsigned char>(text[p]) > ' ' && text[p] != ',') {
                ++p;
            }
            value.assign(text.substr(start, p - start));
        }
        values.push_back(std::move(value));
        while (p < text.size() && CommaTextBlank(text[p])) {
            ++p;
        }
        if (p < text.size() && text[p] == ',') {
            // Only a comma as the very last character adds an empty value; with a blank after it,
            // none is added.
            if (p + 1 == text.size()) {
                values.emplace_back();
            }
            do {
                ++p;
            } while (p < text.size() && CommaTextBlank(text[p]));
        }
    }
    return values;
}

std::optional<int> TextToInt(std::string_view text) {
    std::size_t p = 0;
    while (p < text.size() && text[p] == ' ') {
        ++p;
    }
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    int base = 10;
    if (p < text.size() && text[p] == '$') {
        base = 16;
        ++p;
    } else if (p + 1 < text.size() && text[p] == '0' &&
               (text[p + 1] == 'x' || text[p + 1] == 'X')) {
        base = 16;
        p += 2;
    }
    // Empty text, a lone sign, or "$" or "0x" without digits is no number.
    if (p == text.size()) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (; p < text.size(); ++p) {
        const char c = text[p];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * base + digit;
        // Testing after each digit keeps value from overflowing 64 bits, however long the text is.
        if (value > int64_t{1} << 32) {
            return std::nullopt;
        }
    }
    if (base == 16) {
        // A hexadecimal number names the 32 bits: $FFFFFFFF is -1.
        if (value > 0xFFFFFFFFLL) {
            return std::nullopt;
        }
        const auto bits = static_cast<uint32_t>(value);
        return static_cast<int32_t>(negative ? 0u - bits : bits);
    }
    // The sign comes before the range test, so -2147483648 passes while 2147483648 fails.
    if (negative) {
        value = -value;
    }
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::string InvalidIntegerText(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

} // namespace Report::Custom
