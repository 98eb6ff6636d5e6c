#include "core/color.h"

#include <algorithm>

TColor ShiftColor(TColor color, int delta) {
    const auto channel = [delta](TColor c, int shift) {
        const int value = static_cast<int>((c >> shift) & 0xFF) + delta;
        return static_cast<uint8_t>(std::clamp(value, 0, 255));
    };
    return ColorRGB(channel(color, 0), channel(color, 8), channel(color, 16));
}
