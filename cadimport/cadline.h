#pragma once
// A line of imported CAD data (kind 1), a rectangle given by two opposite
// corners (kind 2) or a line built for DXF output (kind 0, never drawn), with
// one of six dash patterns and a width in pixels.

#include "cadimport/caditem.h"
#include "cadimport/dxfcolor.h"
#include "core/point.h"

#include <cstdint>

class TCanvas;
class TDrawInfo;
class TInsert;

class TSen : public TItem {
public:
    enum : int32_t {
        kTagStyle = 3,
        kTagWidth = 4,
        kTagStart = 5,
        kTagEnd = 6,
    };
    static constexpr int32_t kStyleCount = 6;

    TSen() { Reset(); }

    // Item reset, both ends (0, 0), style 0, width 1, not selected; the
    // colour is the maker's.
    void Reset();

    // The 16-bit on/off pattern of a line style (0 to 5; others solid).
    static uint16_t StylePattern(int32_t style);

    // Only for an insert of kind 0: each end turned about the origin by the
    // insert's angle, scaled, then moved by its offset.
    void ApplyInsert(const TInsert& insert);

    // Clears the selected flag; draws nothing for a negative kind or an item
    // whose layer is unresolved or hidden. Leaves the pen at width 1, black,
    // solid.
    void Draw(TCanvas& canvas, const TDrawInfo& view, bool highlight);

    // The record: 2 item part, 3 style (outside 0 to 5 reads as 0), 4 width,
    // 5 start and 6 end (two 32-bit floats each). Read resets first.
    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);

    // Kind 0 only: a DXF LINE on the line's layer in its colour, the ends in
    // drawing units; nothing while the drawing unit is not positive.
    void WriteDxf(HBINFILE file, const DxfSettings& settings) const;

    TPoint2 Start{0.0, 0.0};
    TPoint2 End{0.0, 0.0};
    int32_t Style = 0;
    int32_t Width = 1;
};
