/*
 * Turns four kinds of drawing entity into DXF text, one group code and value at a time. Each
 * WriteDxf starts with group 0, because in DXF that code opens a new entity and the groups after
 * it belong to that entity until the next 0. The objects are not changed, so one object can be
 * written more than once; the shared settings go to the text, name and colour helpers, while the
 * number writers take just the file, the code and the value.
 */
#include "cadimport/dxfentities.h"

#include "cadimport/dxfwriter.h"

void TDXF_ENTITIES_LINE::WriteDxf(HBINFILE file, const DxfSettings& settings) const {
    DxfWriteText(file, 0, "LINE", settings);
    DxfWriteName(file, 8, LayerName, settings);
    DxfWriteInt(file, 62, RGBToDxfColor(Color, settings.ColorWtoB));
    DxfWriteReal(file, 10, Start.x);
    DxfWriteReal(file, 20, Start.y);
    DxfWriteReal(file, 11, End.x);
    DxfWriteReal(file, 21, End.y);
}

void TDXF_ENTITIES_TEXT::WriteDxf(HBINFILE file, const DxfSettings& settings) const {
    DxfWriteText(file, 0, "TEXT", settings);
    DxfWriteName(file, 8, LayerName, settings);
    DxfWriteInt(file, 62, RGBToDxfColor(Color, settings.ColorWtoB));
    DxfWriteReal(file, 10, Position.x);
    DxfWriteReal(file, 20, Position.y);
    DxfWriteReal(file, 40, Height);
    DxfWriteText(file, 1, Text, settings);
    DxfWriteInt(file, 50, Rotation);
}

void TDXF_ENTITIES_3DFACE::WriteDxf(HBINFILE file, const DxfSettings& settings) const {
    DxfWriteText(file, 0, "3DFACE", settings);
    DxfWriteName(file, 8, LayerName, settings);
    DxfWriteInt(file, 62, RGBToDxfColor(Color, settings.ColorWtoB));
    // The group code carries the corner number: corner 2 goes out as 12, 22 and 32.
    for (int32_t i = 0; i < 4; ++i) {
        const TPoint3& c = Corners[static_cast<std::size_t>(i)];
        DxfWriteReal(file, 10 + i, c.x);
        DxfWriteReal(file, 20 + i, c.y);
        DxfWriteReal(file, 30 + i, c.z);
    }
}

void TDXF_ENTITIES_INSERT::WriteDxf(HBINFILE file, const DxfSettings& settings) const {
    DxfWriteText(file, 0, "INSERT", settings);
    DxfWriteName(file, 8, LayerName, settings);
    DxfWriteName(file, 2, BlockName, settings);
    DxfWriteReal(file, 10, Point.x);
    DxfWriteReal(file, 20, Point.y);
    DxfWriteReal(file, 30, Point.z);
}
