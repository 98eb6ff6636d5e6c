#pragma once
// DXF output of the writers in tests: the bytes written, and the groups they
// hold.

#include "cadimport/dxfcolor.h"
#include "cadimport/tests/cadtestfile.h"
#include "core/binfile.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace DxfTest {

using TGroups = std::vector<std::pair<std::string, std::string>>;

// Settings of the writer tests: the given unit, colour 7 black, CP1252.
inline DxfSettings Settings(double unit = 0.001) {
    DxfSettings s;
    s.Unit = unit;
    s.Locale = "ENG";
    return s;
}

inline std::string Written(const std::function<void(HBINFILE)>& write) {
    return CadTest::Written(write);
}

// Code line and value line of each group; the code as written (with its
// blanks). A last line without a line feed is kept.
inline TGroups Groups(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    TGroups groups;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        groups.emplace_back(lines[i], lines[i + 1]);
    }
    return groups;
}

inline TGroups Groups(const std::function<void(HBINFILE)>& write) {
    return Groups(Written(write));
}

} // namespace DxfTest
