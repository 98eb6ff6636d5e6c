/*
 * Turns small integer codes for colours, lines and hatches into canvas values through fixed tables
 * and switches. No call changes any state, so the order of calls does not matter. A code outside
 * the tables still gets a defined answer: black, a wrapped series colour, a solid pen or brush, or
 * false for a pattern.
 */
#include "core/palette.h"

#include <array>
#include <cstdlib>

namespace {

constexpr std::array<TColor, 24> kPalette = {
    0x000000, // 0: not in the palette
    0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x008080, 0xC0C0C0, 0x606060,
    0xFF8080, 0x40FF40, 0xFFFF40, 0x4040FF, 0xFF80FF, 0x00FFFF, 0xFFFFFF, 0x800000,
    0x008000, 0x808000, 0x000080, 0x800080, 0xC0C0C0, 0x005AFF, 0x007DFF,
};

// The length 12 is repeated as a divisor in the series functions below, so resizing a table means
// changing those too.
constexpr std::array<TColor, 12> kSeriesDark = {
    0x8719D2, 0x50731E, 0x46648C, 0xE1005A, 0x000032, 0x2314C8,
    0x460F7D, 0x823C28, 0x329B6E, 0xC35A28, 0xBE1987, 0x2D69CD,
};

constexpr std::array<TColor, 12> kSeriesLight = {
    0x5A82EB, 0xFFBECD, 0x50B9A0, 0xA0AFB9, 0xDF8F4E, 0xA789EC,
    0xA5E5D9, 0xAC78C2, 0x5CE8FA, 0xD46E78, 0x6DB3F3, 0xAFC829,
};

} // namespace

TColor PaletteColor(int index) {
    if (index < 1 || index > 23) {
        return 0;
    }
    return kPalette[static_cast<size_t>(index)];
}

TColor SeriesColorDark(int index) {
    // The remainder is taken before abs, so abs sees -11 to 11 and never INT_MIN, whose positive
    // value does not fit an int.
    return kSeriesDark[static_cast<size_t>(std::abs(index % 12))];
}

TColor SeriesColorLight(int index) {
    return kSeriesLight[static_cast<size_t>(std::abs(index % 12))];
}

TColor SeriesColor(int index) {
    // 13 / 12 = 1 picks the light table at 1; -5 / 12 = 0 picks the dark table at 5.
    if ((index % 24) / 12 == 0) {
        return SeriesColorDark(index % 12);
    }
    return SeriesColorLight(index % 12);
}

TPenStyle LineStyleToPenStyle(int style) {
    switch (style) {
    case 1:
    case 2:
    case 3:
        return psDash;
    case 4:
        return psDashDot;
    case 5:
        return psDashDotDot;
    case 6:
    case 7:
        return psDot;
    default:
        return psSolid;
    }
}

TBrushStyle HatchToBrushStyle(int hatch) {
    switch (hatch) {
    case 1:
        return bsBDiagonal;
    case 2:
        return bsFDiagonal;
    case 3:
        return bsCross;
    case 4:
        return bsDiagCross;
    case 5:
        return bsHorizontal;
    case 6:
        return bsVertical;
    default:
        return bsSolid;
    }
}

bool PatternToPenStyle(uint16_t pattern, TPenStyle& style) {
    switch (pattern) {
    case 0x00FF:
    case 0x3333:
    case 0xF0F0:
        style = psDot;
        return true;
    case 0xE667:
        style = psDashDotDot;
        return true;
    case 0xF99F:
        style = psDashDot;
        return true;
    case 0xFFFF:
        style = psSolid;
        return true;
    default:
        return false;
    }
}

// Bit 0 comes round to bit 15: 0x00FF becomes 0x807F, which PatternToPenStyle does not recognise,
// so look a pattern up before rotating it.
uint16_t RotatePattern16(uint16_t pattern) {
    return static_cast<uint16_t>((pattern >> 1) | ((pattern & 1u) << 15));
}
