#pragma once
// Fields of the 16-bit tagged records that a graph-plot record set is made of
// (plotchart.h, plotelementfile.h). Readers leave a field alone when the
// record's end cuts it off.

#include "core/binfile.h"
#include "core/color.h"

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

void PlotRecordGetShort(HBINFILE file, int32_t& field);
// A 16-bit value stored as 0 or 1.
void PlotRecordGetFlag(HBINFILE file, uint8_t& field);
void PlotRecordGetColor(HBINFILE file, TColor& field);
// A 32-bit float.
void PlotRecordGetFloat(HBINFILE file, float& field);
