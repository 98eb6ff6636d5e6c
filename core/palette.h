#pragma once
// The program's colour palettes and the code tables of line and hatch styles.
// Colours are 0x00BBGGRR.

#include "core/canvasbackend.h"

#include <cstdint>

// Index 1-23 of the drawing palette; any other index gives black.
TColor PaletteColor(int index);
// The series colours, indexed by abs(i) mod 12.
TColor SeriesColorDark(int index);
TColor SeriesColorLight(int index);
// 24 colours in turn: the dark table for (i mod 24) / 12 == 0, the light one
// otherwise (remainders and quotients truncate toward zero, as in C++).
TColor SeriesColor(int index);

// Line style code (0 solid, 1-3 dashed, 4 dash-dot, 5 dash-dot-dot, 6 wide
// patterned, 7 dotted) to pen style.
TPenStyle LineStyleToPenStyle(int style);
// Hatch code (1 backward diagonal, 2 forward diagonal, 3 cross, 4 diagonal
// cross, 5 horizontal, 6 vertical) to brush style; anything else is solid.
TBrushStyle HatchToBrushStyle(int hatch);
// The pen style of a 16-bit line pattern; false for a pattern with none (the pen
// style then stays as it is).
bool PatternToPenStyle(uint16_t pattern, TPenStyle& style);
// Right rotation within 16 bits.
uint16_t RotatePattern16(uint16_t pattern);
