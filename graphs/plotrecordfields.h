#pragma once
// Fields of the 16-bit tagged records that a graph-plot record set is made of
// (plotchart.h, plotelementfile.h). Readers leave a field alone when the
// record's end cuts it off.

#include "core/binfile.h"
#include "core/color.h"
#include "core/sections.h"

#include <cstdint>
#include <initializer_list>

// The low 16 bits of value.
void PlotRecordShort(HBINFILE file, int32_t value);
// A record's tag and its payload length.
void PlotRecordHeader(HBINFILE file, int16_t tag, int32_t length);
// A record of the four sides of a rectangle.
void PlotRecordRect(HBINFILE file, int16_t tag, int32_t l, int32_t t, int32_t r, int32_t b);
// A record of one 16-bit value.
void PlotRecordShortRecord(HBINFILE file, int16_t tag, int32_t value);
// A colour, 32 bits.
void PlotRecordColor(HBINFILE file, TColor value);
// A record of colours, 32 bits each.
void PlotRecordColors(HBINFILE file, int16_t tag, std::initializer_list<TColor> colors);

// Closes a 16-bit record opened with BinBeginSection16; false (the length
// patched with its low 16 bits all the same) when the payload is over 32767
// bytes, which a reader would take as a negative length.
bool EndPlotRecord16(HBINFILE file, int32_t position);
// A record of tag around what write puts in it (write returns false when a
// part of it did not fit); false when write did or the payload is over what
// the 16-bit length holds.
template <typename Writer> bool PlotRecordNested(HBINFILE file, int16_t tag, Writer&& write) {
    int32_t record = 0;
    BinBeginSection16(file, tag, record);
    const bool written = write();
    return EndPlotRecord16(file, record) && written;
}

// The head of the record at position, the file left at its payload: tag,
// payload length (SectionLength16) and where the next record starts.
struct TPlotRecordHead {
    int16_t Tag = 0;
    int32_t Length = 0;
    int64_t Next = 0;
};
TPlotRecordHead PlotRecordHeadAt(HBINFILE file, int32_t position);

void PlotRecordGetShort(HBINFILE file, int32_t& field);
// A 16-bit value stored as 0 or 1.
void PlotRecordGetFlag(HBINFILE file, uint8_t& field);
void PlotRecordGetColor(HBINFILE file, TColor& field);
// A 32-bit float.
void PlotRecordGetFloat(HBINFILE file, float& field);
void PlotRecordGetFloat(HBINFILE file, double& field);
// A 64-bit float.
void PlotRecordGetDouble(HBINFILE file, double& field);
// The four sides of a rectangle, 16 bits each.
void PlotRecordGetRect(HBINFILE file, int32_t& l, int32_t& t, int32_t& r, int32_t& b);
