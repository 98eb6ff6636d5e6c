#pragma once
// What the array-angle dialog decides about its two texts, without its
// controls: which texts are valid angles and which keys the boxes take.

#include <string>

namespace ObjectDialogs {

enum class TSurfaceAngleKind {
    Azimuth, // (-180, 180]
    Tilt,    // [0, 180]
};

// A text is valid when it is a number whose value, rounded as it is shown
// ("0.00"), lies in the range of its kind; an empty text is not.
bool IsValidSurfaceAngle(const std::string& text, TSurfaceAngleKind kind);
// Digits, backspace and the point; the minus sign for the azimuth only.
bool AcceptsSurfaceAngleKey(char key, TSurfaceAngleKind kind);
// The value shown in a box and the relative labels: "0.00".
std::string FormatSurfaceAngle(double degrees);

} // namespace ObjectDialogs
