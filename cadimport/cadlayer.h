#pragma once
// One layer of imported CAD data: its name, which items refer to, whether its
// items are drawn and give snap points, and the colour of its items whose own
// colour is the by-layer marker.

#include "cadimport/dxfcolor.h"
#include "core/binfile.h"
#include "core/color.h"
#include "core/sections.h"

#include <cstdint>
#include <string>

class TLayer {
public:
    // Fields of the layer record.
    enum : int32_t {
        kTagSpare1 = 2,
        kTagSpare2 = 3,
        kTagName = 4,
        kTagSnap = 5,
        kTagVisible = 6,
        kTagColor = 7,
    };

    TLayer() = default;

    void Assign(const TLayer& other) { *this = other; }

    // The record; the reader does not reset first, so fields without a section
    // keep their values. Write returns the bytes written.
    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);

    // One entry of the DXF LAYER table with the layer's name, flags 0, colour
    // number 7 and line type CONTINUOUS (its own colour is not written);
    // false, with nothing written, while the drawing unit is not positive.
    bool WriteDxf(HBINFILE file, const DxfSettings& settings) const;

    int32_t Spare1 = 0; // kept in the record only
    int32_t Spare2 = 0;
    std::string Name = "0";
    int32_t Snap = 1;    // non-zero: the plan editor snaps to the layer's items
    int32_t Visible = 1; // zero: no item of the layer is drawn
    TColor Color = 0;
};
