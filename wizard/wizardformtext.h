#pragma once
// Text conversions of the wizard's dialog: strict integers and decimals (as
// the class library converts them: blanks around allowed, nothing else),
// and the fixed formats of its numbers.

#include "core/message.h"
#include "core/numformat.h"
#include "core/textutil.h"
#include "localisation/transstring.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <numbers>
#include <string>

namespace WizardText {

inline constexpr double kRadian = std::numbers::pi / 180.0;

inline const auto& Msg() {
    return Translation::TransString().GetVesmiraIni()->CAD_Wiz_Msg;
}

// An error box with the string table's text.
inline void ShowError(const std::string& text) {
    Message::TErrorDialog().Show(UnescapeNewlines(text));
}

inline std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A whole decimal integer of 32 bits.
inline bool Integer(const std::string& text, int& value) {
    const std::string t = Trim(text);
    if (t.empty()) {
        return false;
    }
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) {
        return false;
    }
    for (std::size_t j = i; j < t.size(); ++j) {
        if (t[j] < '0' || t[j] > '9') {
            return false;
        }
    }
    errno = 0;
    const long long v = std::strtoll(t.c_str(), nullptr, 10);
    if (errno != 0 || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

// A whole decimal number.
inline bool Number(const std::string& text, double& value) {
    try {
        value = ParseNumber(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

inline int IntegerOr(const std::string& text, int fallback) {
    int v = fallback;
    return Integer(text, v) ? v : fallback;
}

inline std::string Fixed2(double value) {
    return FormatFixed(value, 2);
}

} // namespace WizardText
