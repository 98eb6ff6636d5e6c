/*
 * Converts between DXF colour numbers and RGB colours, and holds the program's shared DXF
 * settings. The number-to-colour direction combines fixed entries, greys and integer HLS
 * arithmetic. The reverse direction searches the results of the first, so a change to
 * DxfColorToRGB also changes which numbers are written.
 */
#include "cadimport/dxfcolor.h"

#include "cadimport/caditem.h"

#include <cstdlib>

namespace {

constexpr int32_t kHlsMax = 240;
constexpr int32_t kRgbMax = 255;

// Gives one channel between the low value n1 and the high value n2: rising up to hue 40, high up
// to 120, falling up to 160, then low. Callers pass a hue shifted by at most 80 either way, so one
// wrap is enough for hues 0 to 240.
int32_t DxfHueToChannel(int32_t n1, int32_t n2, int32_t hue) {
    if (hue < 0) {
        hue += kHlsMax;
    }
    if (hue > kHlsMax) {
        hue -= kHlsMax;
    }
    if (hue < kHlsMax / 6) {
        return n1 + (((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6));
    }
    if (hue < kHlsMax / 2) {
        return n2;
    }
    if (hue < (kHlsMax * 2) / 3) {
        return n1 + (((n2 - n1) * ((kHlsMax * 2) / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6));
    }
    return n1;
}

uint8_t DxfChannelByte(int32_t value) {
    // Adding half the divisor rounds to nearest: 120 gives 30720 / 240 = 128.
    const int32_t v = (value * kRgbMax + kHlsMax / 2) / kHlsMax;
    return static_cast<uint8_t>(v < 0 ? 0 : (v > kRgbMax ? kRgbMax : v));
}

} // namespace

DxfSettings& ProgramDxfSettings() {
    // Resetting assigns to this one object, so references obtained earlier stay valid and see the
    // defaults.
    static DxfSettings settings;
    return settings;
}

void ResetProgramDxfSettings() {
    ProgramDxfSettings() = DxfSettings();
}

TColor DxfHlsToRgb(int32_t hue, int32_t luminance, int32_t saturation) {
    if (saturation == 0) {
        const uint8_t g = DxfChannelByte(luminance);
        return ColorRGB(g, g, g);
    }
    const int32_t m2 = luminance <= kHlsMax / 2
                           ? (luminance * (kHlsMax + saturation) + kHlsMax / 2) / kHlsMax
                           : luminance + saturation - ((luminance * saturation) + kHlsMax / 2) / kHlsMax;
    const int32_t m1 = 2 * luminance - m2;
    return ColorRGB(DxfChannelByte(DxfHueToChannel(m1, m2, hue + kHlsMax / 3)),
                    DxfChannelByte(DxfHueToChannel(m1, m2, hue)),
                    DxfChannelByte(DxfHueToChannel(m1, m2, hue - kHlsMax / 3)));
}

TColor DxfColorToRGB(int32_t number, bool colorWtoB) {
    switch (number) {
    case 0: return kColorByBlock;
    case 1: return ColorRGB(255, 0, 0);
    case 2: return ColorRGB(255, 255, 0);
    case 3: return ColorRGB(0, 128, 0);
    case 4: return ColorRGB(0, 255, 255);
    case 5: return ColorRGB(0, 0, 255);
    case 6: return ColorRGB(255, 0, 255);
    case 7: return colorWtoB ? ColorRGB(0, 0, 0) : ColorRGB(255, 255, 255);
    case 8: return ColorRGB(128, 128, 128);
    case 9: return ColorRGB(192, 192, 192);
    default: break;
    }
    if (number >= 10 && number <= 249) {
        // Number 10 becomes hue 10, luminance 120, saturation 30. That gives m2 = 135 and m1 =
        // 105, channel values 135, 113 and 105, and finally the colour (143, 120, 112).
        return DxfHlsToRgb((number / 10) * 10, 120, (number % 10) * 10 + 30);
    }
    if (number >= 250 && number <= 255) {
        const auto g = static_cast<uint8_t>(40 * (number - 249));
        return ColorRGB(g, g, g);
    }
    return kColorByLayer;
}

int32_t RGBToDxfColor(TColor color, bool colorWtoB) {
    if (color == kColorByBlock) {
        return 0;
    }
    if (color == kColorByLayer) {
        return 256;
    }
    const auto channel = [](TColor c, int shift) {
        return static_cast<int32_t>((c >> shift) & 0xFF);
    };
    // 765 is the largest possible distance, 3 x 255. Number 8, the middle grey, is at most 384
    // from any colour, so the loop replaces the -1 every time. The strict comparison below keeps
    // the lowest number on a tie.
    int32_t best = 765;
    int32_t result = -1;
    for (int32_t i = 0; i <= 255; ++i) {
        const TColor table = DxfColorToRGB(i, colorWtoB);
        int32_t distance = 0;
        for (int shift : {0, 8, 16}) {
            distance += std::abs(channel(color, shift) - channel(table, shift));
        }
        if (distance < best) {
            best = distance;
            result = i;
        }
    }
    return result;
}
