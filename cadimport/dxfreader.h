#pragma once
// The DXF reader: converts a DXF drawing in its text form into the
// intermediate geometry file, one tagged section per record: the header
// record (2560), a layer record per LAYER entry (2347), a block record per
// BLOCK (2343) followed by the block's items, and the items of the ENTITIES
// section; lines (2339), texts (2340), circles (2341), inserts (2344) and 3D
// faces (2345), as the item records of the geometry model write them. The
// file ends with the 32-bit value 1 (int16 1, int16 0), without a length.
//
// Items carry coordinates in metres (drawing units times DxfSettings::Unit),
// the block number of the block they belong to (-1 in ENTITIES) and colours
// by DxfColorToRGB. LWPOLYLINE, POLYLINE, HATCH, SPLINE and the other
// entities without a reader give nothing.
//
// Texts are decoded into UTF-8: releases from AC1021 on are UTF-8; older ones
// by $DWGCODEPAGE, or the locale's code page when it is missing; \U+XXXX
// escapes are expanded.

#include "cadimport/dxfcolor.h"

#include <cstdint>
#include <string>
#include <string_view>

class TDxfReader {
public:
    explicit TDxfReader(DxfSettings settings = {});

    // Converts the DXF file into a new intermediate file at the output path:
    // 0 done, 1 the DXF file cannot be opened, 2 the output cannot be created,
    // 3 the drawing ends inside a section (nothing is written then; a file
    // that was at the output path stays as it was).
    int Convert(const std::string& outputPath, const std::string& dxfPath);
    // The same over DXF bytes in memory.
    int ConvertData(const std::string& outputPath, std::string_view dxf);
    // Converts into a new unique file of the temporary folder; true when done,
    // with its path in outputPath. A failed conversion leaves no file.
    bool ConvertToTemp(const std::string& dxfPath, std::string& outputPath);

private:
    DxfSettings settings_;
};
