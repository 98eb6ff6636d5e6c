#pragma once
// The DXF entity writers: the records of LINE, TEXT, 3DFACE and INSERT
// entities with the fields that are written, each writing its group lines.
// The callers fill them in drawing units (metres already divided by the
// drawing unit); the writers print the values as they are. The colour is a
// TColor or a marker, written as its nearest colour number.

#include "cadimport/caditem.h"
#include "cadimport/dxfcolor.h"
#include "core/binfile.h"
#include "core/point.h"

#include <array>
#include <cstdint>
#include <string>

// What every entity carries: its layer and its colour.
struct TDXF_ENTITIES_COMMON {
    std::string LayerName;
    TColor Color = kColorByLayer;
};

struct TDXF_ENTITIES_LINE : TDXF_ENTITIES_COMMON {
    // 0 LINE, 8 layer, 62 colour number, 10/20 start, 11/21 end.
    void WriteDxf(HBINFILE file, const DxfSettings& settings) const;

    TPoint2 Start{0.0, 0.0};
    TPoint2 End{0.0, 0.0};
};

struct TDXF_ENTITIES_TEXT : TDXF_ENTITIES_COMMON {
    // 0 TEXT, 8 layer, 62 colour number, 10/20 position, 40 height, 1 text,
    // 50 rotation (degrees).
    void WriteDxf(HBINFILE file, const DxfSettings& settings) const;

    TPoint2 Position{0.0, 0.0};
    double Height = 0.0;
    std::string Text;
    int32_t Rotation = 0;
};

struct TDXF_ENTITIES_3DFACE : TDXF_ENTITIES_COMMON {
    // 0 3DFACE, 8 layer, 62 colour number, 10/20/30 to 13/23/33 the corners.
    void WriteDxf(HBINFILE file, const DxfSettings& settings) const;

    std::array<TPoint3, 4> Corners{};
};

struct TDXF_ENTITIES_INSERT : TDXF_ENTITIES_COMMON {
    // 0 INSERT, 8 layer, 2 block name, 10/20/30 insertion point; no colour.
    void WriteDxf(HBINFILE file, const DxfSettings& settings) const;

    std::string BlockName;
    TPoint3 Point{0.0, 0.0, 0.0};
};
