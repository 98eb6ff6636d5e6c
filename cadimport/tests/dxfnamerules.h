#pragma once
// The symbol-table name rules other DXF readers hold a drawing to, checked
// over the drawing's own group pairs: every layer, block and line-type name,
// where the tables and blocks define it and where an entity refers to it, read
// in the drawing's $DWGCODEPAGE, is not empty and holds no control character
// and none of < > / \ " : ; ? * | = ` (so no \U+XXXX escape either).

#include "cadimport/dxfscanner.h"
#include "platform/codec.h"

#include <string>
#include <string_view>
#include <vector>

namespace DxfTest {

// The names that break the rules, each as "code: name" in UTF-8; empty when
// every name is valid.
inline std::vector<std::string> BadSymbolNames(std::string_view dxf) {
    using Platform::Codec::TCodePage;
    static constexpr std::string_view kRefused = "<>/\\\":;?*|=`";
    TCodePage page = TCodePage::Cp1252;
    std::vector<std::string> bad;
    TDxfScanner scanner(dxf);
    std::string section;
    std::string entity;
    std::string variable;
    bool sectionName = false;
    int32_t code = 0;
    std::string value;
    while (scanner.Pair(code, value)) {
        if (code == 0) {
            entity = value;
            sectionName = value == "SECTION";
            continue;
        }
        if (sectionName && code == 2) {
            section = value;
            sectionName = false;
            continue;
        }
        if (section == "HEADER") {
            if (code == 9) {
                variable = value;
            } else if (variable == "$DWGCODEPAGE" && code == 3) {
                page = value == "ANSI_932" ? TCodePage::Cp932
                       : value == "UTF8"   ? TCodePage::Utf8
                                           : TCodePage::Cp1252;
            }
            continue;
        }
        const bool named = (code == 2 && (entity == "LAYER" || entity == "BLOCK" ||
                                          entity == "INSERT" || entity == "LTYPE")) ||
                           (code == 3 && entity == "BLOCK") || code == 8 ||
                           (code == 6 && entity != "TABLE");
        if (!named) {
            continue;
        }
        const std::string name = Platform::Codec::ToUtf8(value, page);
        bool valid = !name.empty();
        for (const char c : name) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7F || kRefused.find(c) != std::string_view::npos) {
                valid = false;
            }
        }
        if (!valid) {
            bad.push_back(std::to_string(code) + ": " + name);
        }
    }
    return bad;
}

} // namespace DxfTest
