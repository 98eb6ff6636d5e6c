/*
 * Answers version keys by exact match, taking the numbers from VSM_PROJECT_VERSION.
 */
#include "core/version.h"

#ifndef VSM_PROJECT_VERSION
#error "VSM_PROJECT_VERSION must come from the build"
#endif

namespace {

// The project version padded to four numbers.
std::string FourPartVersion() {
    std::string v = VSM_PROJECT_VERSION;
    int parts = v.empty() ? 0 : 1;
    for (const char c : v) {
        parts += c == '.' ? 1 : 0;
    }
    for (; parts < 4; ++parts) {
        v += parts == 0 ? "0" : ".0";
    }
    return v;
}

} // namespace

std::string GetVersionString(const std::string& key) {
    if (key == "FileVersion" || key == "ProductVersion") {
        return FourPartVersion();
    }
    if (key == "ProductName") {
        return "Vesmira";
    }
    return {};
}

std::string GetFileVersion() {
    return GetVersionString("FileVersion");
}
