#pragma once
// Colours of the model: 0x00BBGGRR, red in the low byte.

#include <cstdint>

using TColor = uint32_t;

constexpr TColor ColorRGB(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<TColor>(red) | (static_cast<TColor>(green) << 8) |
           (static_cast<TColor>(blue) << 16);
}

// Adds delta to each channel, clamped to 0..255; the top byte becomes 0.
TColor ShiftColor(TColor color, int delta);
inline TColor DarkenColor32(TColor color) {
    return ShiftColor(color, -32);
}
inline TColor DarkenColor64(TColor color) {
    return ShiftColor(color, -64);
}
inline TColor LightenColor64(TColor color) {
    return ShiftColor(color, 64);
}
