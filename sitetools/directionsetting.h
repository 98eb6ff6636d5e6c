#pragma once
// The rules of the site azimuth dialog apart from its window: degrees, 0 up
// (plus Y), turning left positive and right negative, within -180 .. 180 both
// included; shown "#0.00". A text that is no number or an angle beyond 180
// never becomes the value: leaving the edit restores the last accepted angle.

#include <string>

namespace Cad::SettingView {

class TDirectionSetting {
public:
    explicit TDirectionSetting(double degrees) : value_(degrees) {}

    double GetValue() const { return value_; }
    // "#0.00": 12.3 -> "12.30", -90 -> "-90.00".
    static std::string Format(double degrees);
    // A whole number text within -180 .. 180 (the edit's colour while typing).
    static bool IsAcceptable(const std::string& text);
    // Leaving the edit with the text: the text the edit shows afterwards; the
    // value is the number it shows.
    std::string Exit(const std::string& text);

private:
    double value_;
};

} // namespace Cad::SettingView
