#pragma once
// The CAD colours as the colours dialog shows them: 36 rows, each a button
// caption, a swatch and one colour of the scheme, with the two buttons that
// set many at once (the automatic shade and the standard colours). The
// dialog edits a working copy of the scheme and writes the rows back on OK;
// the scheme's other colours are neither shown nor changed.

#include "core/color.h"

#include <array>

class TColorSetting;

namespace Cad::Colors {

struct TCadColorRow {
    const char* Button; // control names of the form
    const char* Swatch;
    const char* Caption;
};

constexpr int kCadColorRows = 36;
// Rows 22 to 25 (background CAD data and the reflection monitor area), from
// 0: shown nowhere, written back unchanged.
constexpr int kFirstHiddenRow = 21;
constexpr int kLastHiddenRow = 24;
// Rows 1 to 17 form the first column, the rest the second.
constexpr int kFirstColumnRows = 17;

const std::array<TCadColorRow, kCadColorRows>& CadColorRows();
bool IsHiddenRow(int row);

// The scheme's colour of the row (0-based).
TColor GetRowColor(const TColorSetting& scheme, int row);
void SetRowColor(TColorSetting& scheme, int row, TColor color);
// Every row's colour from the source into the target; nothing else.
void CopyRowColors(const TColorSetting& source, TColorSetting& target);

// Each shade from its base colour, 64 darker in every channel (floor 0), in
// the dialog's order; the module frame 32 darker than the new module shade.
void ApplyAutomaticShade(TColorSetting& scheme);
// The standard base colours, then the automatic shade.
void ApplyStandardColors(TColorSetting& scheme);

} // namespace Cad::Colors
