#include "equipment/editortext.h"

#include "core/numformat.h"

#include <cmath>
#include <string_view>

namespace EditorText {

bool ReadFloat(const std::string& text, double& value) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return false;
    }
    const std::size_t last = text.find_last_not_of(" \t");
    const std::string_view s(text.data() + first, last - first + 1);
    return ReadNumberPrefix(s, value) == s.size() && std::isfinite(value);
}

bool ReadSeparated(const std::string& text, double& value) {
    // The same separators as the decimal cut drops, so that a text the cut
    // takes ("12,500" where the user's locale groups with none or a blank) is
    // not refused first.
    return ReadFloat(WithoutSeparators(text), value);
}

std::string WithoutSeparators(const std::string& text) {
    std::string s;
    const char separator = GetThousandSeparatorChar();
    for (char c : text) {
        if (c != ',' && (separator == 0 || c != separator)) {
            s += c;
        }
    }
    return s;
}

} // namespace EditorText
