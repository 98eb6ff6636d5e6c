#include "core/numformat.h"

#include <atomic>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

locale_t CLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// -1: not read from the locale yet.
std::atomic<int> g_thousandSeparator{-1};

char SeparatorFromLocale() {
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) {
        return 0;
    }
    const char* sep = nl_langinfo_l(THOUSEP, loc);
    char result = 0;
    if (sep != nullptr && sep[0] != 0) {
        // Our decimal point is always '.', so a locale that groups with '.'
        // (or with a character beyond one byte) gets a blank instead.
        const bool usable = sep[1] == 0 && sep[0] != '.' && !IsDigit(sep[0]) && sep[0] != '-' &&
                            static_cast<unsigned char>(sep[0]) < 0x80;
        result = usable ? sep[0] : ' ';
    }
    freelocale(loc);
    return result;
}

std::string WithoutChar(const std::string& text, char c) {
    if (c == 0) {
        return text;
    }
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        if (ch != c) {
            out += ch;
        }
    }
    return out;
}

void Allow(char& key, bool allowed) {
    if (!allowed) {
        key = 0;
    }
}

}  // namespace

std::size_t ReadNumberPrefix(std::string_view text, double& value) {
    value = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsSpace(text[i])) {
        ++i;
    }
    const std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < n && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    // Both readers round correctly, so from_chars gives strtod's bits; it
    // takes no '+' and leaves out-of-range values to strtod (which gives
    // the infinity or the denormal).
    const char* first = text.data() + start;
    const char* last = text.data() + i;
    if (*first == '+') {
        ++first;
    }
    const std::from_chars_result read = std::from_chars(first, last, value);
    if (read.ec != std::errc() || read.ptr != last) {
        const std::string number(text.substr(start, i - start));
        value = strtod_l(number.c_str(), nullptr, CLocale());
    }
    return i;
}

double LeadingNumber(std::string_view text) {
    double value = 0;
    ReadNumberPrefix(text, value);
    return value;
}

std::string FormatFixed(double value, int decimals, char thousandsSeparator) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    if (decimals < 0) {
        decimals = 0;
    }
    // Fifteen significant digits d0.d1...d14 and the decimal exponent.
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const std::size_t e = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    const int exponent = std::atoi(sci.c_str() + e + 1);

    // Digits of |value| x 10^decimals rounded half away from zero.
    const long keep = static_cast<long>(exponent) + 1 + decimals;
    const long have = static_cast<long>(digits.size());
    std::string scaled;
    if (keep <= 0) {
        scaled = (keep == 0 && digits[0] >= '5') ? "1" : "0";
    } else if (keep < have) {
        scaled = digits.substr(0, static_cast<std::size_t>(keep));
        if (digits[static_cast<std::size_t>(keep)] >= '5') {
            long k = keep - 1;
            while (k >= 0 && scaled[static_cast<std::size_t>(k)] == '9') {
                scaled[static_cast<std::size_t>(k)] = '0';
                --k;
            }
            if (k < 0) {
                scaled.insert(scaled.begin(), '1');
            } else {
                ++scaled[static_cast<std::size_t>(k)];
            }
        }
    } else {
        scaled = digits + std::string(static_cast<std::size_t>(keep - have), '0');
    }
    const std::size_t nz = scaled.find_first_not_of('0');
    const bool zero = nz == std::string::npos;
    scaled = zero ? "0" : scaled.substr(nz);
    if (scaled.size() < static_cast<std::size_t>(decimals) + 1) {
        scaled.insert(0, static_cast<std::size_t>(decimals) + 1 - scaled.size(), '0');
    }
    const std::string intPart = scaled.substr(0, scaled.size() - decimals);
    const std::string fracPart = scaled.substr(scaled.size() - decimals);

    std::string out;
    if (value < 0 && !zero) {
        out += '-';
    }
    for (std::size_t i = 0; i < intPart.size(); ++i) {
        if (thousandsSeparator != 0 && i > 0 && (intPart.size() - i) % 3 == 0) {
            out += thousandsSeparator;
        }
        out += intPart[i];
    }
    if (decimals > 0) {
        out += '.';
        out += fracPart;
    }
    return out;
}

char GetThousandSeparatorChar() {
    int sep = g_thousandSeparator.load();
    if (sep < 0) {
        sep = static_cast<unsigned char>(SeparatorFromLocale());
        g_thousandSeparator.store(sep);
    }
    return static_cast<char>(sep);
}

void SetThousandSeparatorChar(char separator) {
    g_thousandSeparator.store(static_cast<unsigned char>(separator));
}

void ResetThousandSeparatorChar() {
    g_thousandSeparator.store(-1);
}

std::string FormatNumber(double value, int decimals) {
    return FormatFixed(value, decimals, GetThousandSeparatorChar());
}

std::string FormatUpToDecimals(double value, int decimals) {
    std::string text = FormatFixed(value, decimals);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string FormatNumberPlain(double value, int decimals) {
    return WithoutChar(FormatNumber(value, decimals), GetThousandSeparatorChar());
}

double ParseNumber(const std::string& text) {
    const std::string plain = WithoutChar(text, GetThousandSeparatorChar());
    double value = 0;
    std::size_t end = ReadNumberPrefix(plain, value);
    const bool found = end > 0;
    while (end < plain.size() && IsSpace(plain[end])) {
        ++end;
    }
    if (!found || end != plain.size()) {
        throw EConvertError("'" + text + "' is not a valid floating point value");
    }
    return value;
}

double ParseNumberOrZero(const std::string& text) {
    return LeadingNumber(WithoutChar(text, GetThousandSeparatorChar()));
}

std::string RemoveCommas(const std::string& text) {
    return WithoutChar(text, ',');
}

bool IsNumericKey(char key) {
    return IsDigit(key) || key == '-' || key == '.' || key == ',' || key == 8;
}

bool FilterNumericKey(char& key) {
    const bool allowed = IsNumericKey(key);
    Allow(key, allowed);
    return allowed;
}

void FilterDigitKey(char& key) {
    Allow(key, IsDigit(key) || key == 8);
}

void FilterDecimalKey(char& key) {
    Allow(key, IsDigit(key) || key == '.' || key == ',' || key == 8);
}

void FilterSignedIntKey(char& key) {
    Allow(key, IsDigit(key) || key == '-' || key == ',' || key == 8);
}

void FilterUnsignedDecimalKey(char& key) {
    Allow(key, IsDigit(key) || key == '.' || key == 8);
}

void RejectKey(char& key) {
    key = 0;
}

std::vector<std::string> SplitText(const std::string& text, char delimiter, int expected) {
    std::vector<std::string> fields;
    if (expected > 0) {
        fields.reserve(static_cast<std::size_t>(expected));
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(delimiter, pos);
        if (end == std::string::npos) {
            end = text.size();
        }
        fields.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return fields;
}

std::vector<std::string> SplitQuotedText(const std::string& text, char delimiter, char quote,
                                         char escape) {
    std::vector<std::string> fields;
    std::string field;
    bool inside = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inside && c == escape && i + 1 < text.size() && text[i + 1] == quote) {
            field += quote;
            ++i;
        } else if (c == quote) {
            inside = !inside;
        } else if (!inside && c == delimiter) {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}
