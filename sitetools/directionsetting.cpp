/*
 * Judges an angle text while it is typed and settles it when the edit is left, both through one
 * parser, and stores the angle re-read from its two-decimal text, so value and display agree.
 */
#include "sitetools/directionsetting.h"

#include "core/numformat.h"

#include <cmath>
#include <string_view>

namespace Cad::SettingView {

namespace {

constexpr double kDirectionLimit = 180.0;

// The whole text as a finite number; blanks around it allowed.
bool DirectionNumber(const std::string& text, double& value) {
    std::string_view view(text);
    while (!view.empty() && (view.back() == ' ' || view.back() == '\t')) {
        view.remove_suffix(1);
    }
    while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) {
        view.remove_prefix(1);
    }
    double v = 0.0;
    // The parse must reach the end of the trimmed text, so "12x" fails like a blank text.
    if (view.empty() || ReadNumberPrefix(view, v) != view.size() || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

} // namespace

std::string TDirectionSetting::Format(double degrees) {
    return FormatFixed(degrees, 2);
}

bool TDirectionSetting::IsAcceptable(const std::string& text) {
    double v = 0.0;
    return DirectionNumber(text, v) && std::fabs(v) <= kDirectionLimit;
}

std::string TDirectionSetting::Exit(const std::string& text) {
    double v = 0.0;
    std::string shown = DirectionNumber(text, v) ? Format(v) : Format(value_);
    // The limit is tested on the rounded number: 180.004 becomes "180.00" and is taken, 180.01
    // brings back the held angle.
    DirectionNumber(shown, v);
    if (std::fabs(v) > kDirectionLimit) {
        shown = Format(value_);
        DirectionNumber(shown, v);
    }
    value_ = v;
    return shown;
}

} // namespace Cad::SettingView
