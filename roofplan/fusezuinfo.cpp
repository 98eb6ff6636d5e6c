/*
 * Sets the defaults of a plan's settings and moves them to and from a tagged binary record. Write
 * emits numbered sections in rising order, and Read dispatches on the same numbers, so the order
 * and types of the values within a section must agree in both. Read passes each member's current
 * value as the fallback, which lets a record without some sections leave those members as they
 * were. After reading, the module unit and the grid steps are forced into their permitted ranges.
 * The plan's own record nests this one as a section.
 */
#include "roofplan/fusezuinfo.h"

#include "core/sections.h"

#include <algorithm>
#include <cmath>

namespace {
namespace fusezuinfo_detail {

// A flag occupies a full integer in the record, and any nonzero value reads as true. The current
// flag is turned into 1 or 0 to serve as the fallback.
bool ReadFlag(HBINFILE file, bool current) {
    return BinReadIntOr(file, current ? 1 : 0) != 0;
}

TColor ReadColor(HBINFILE file, TColor current) {
    return static_cast<TColor>(BinReadIntOr(file, static_cast<int32_t>(current)));
}

void WriteFlag(HBINFILE file, bool value) {
    BinWriteLong(file, value ? 1 : 0);
}

// Colours travel as signed 32-bit integers; ReadColor casts them back.
void WriteColor(HBINFILE file, TColor value) {
    BinWriteLong(file, static_cast<int32_t>(value));
}

// A stored value out of its range comes back at the nearer bound; one that is
// no number at all takes the default.
double InRange(double value, double low, double high, double fallback) {
    // Tested first because comparisons with NaN are false, so std::clamp would hand the NaN back
    // unchanged. Infinities need no such test: they end at a bound.
    if (std::isnan(value)) {
        return fallback;
    }
    return std::clamp(value, low, high);
}

} // namespace fusezuinfo_detail
} // namespace

// The constructor relies on this to give every member a value, since the members have no
// initialisers of their own. A new member must be set here too, or it starts indeterminate and the
// defaulted comparison reads it.
void TFusezu_info::SetDefault() {
    // Grid steps are in input units. With input_type 0 and a module_unit of 0.91, a step of 0.5
    // gives a pitch of 0.5 * 0.91 = 0.455 m; in metric input the same step is 0.5 m.
    grid_unit_x = 0.5;
    grid_unit_y = 0.5;
    back_color = 0xFFFFFF;
    axis_color_x = 0xFF0000;
    axis_color_y = 0xFF0000;
    snap_radius = 20;
    snap_radius2 = 20;
    // Sets bits 0 to 13 and leaves bit 31 clear, so object snap starts switched on.
    snap_mode = 0x3FFF;
    snap_color = 0x0080FF;
    module_unit = 0.91;
    input_type = 0;
    grid_origin_x = 0.0;
    grid_origin_y = 0.0;
    color_span_x = 5;
    color_span_y = 5;
    grid_color1 = 0xFFFFFF;
    grid_color2 = 0x000000;
    pull_grid = true;
    choko = true;
    pull_line = false;
    sunpo_type = 1;
    disp_yane = true;
    disp_module = true;
    disp_shogai = true;
    disp_sunpo = true;
    disp_spare = false;
    disp_line = true;
    disp_3DCad = true;
    disp_mdlarea = true;
    muki = 0.0;
    view_xmin = -2.0;
    view_xmax = 20.0;
    view_ymin = -2.0;
    view_ymax = 15.0;
}

// Sections may come in any order, as each one is handled by its tag alone. Reading goes straight
// into this object, so its earlier values act as the defaults for whatever the record lacks.
bool TFusezu_info::Read(HBINFILE file) {
    using namespace fusezuinfo_detail;
    const TReadResult result = ReadRecord(file, [this](HBINFILE in, int32_t tag, int32_t) {
        switch (tag) {
        case 2:
            module_unit = BinReadDoubleOr(in, module_unit);
            input_type = BinReadIntOr(in, input_type);
            break;
        case 3:
            grid_unit_x = BinReadDoubleOr(in, grid_unit_x);
            grid_unit_y = BinReadDoubleOr(in, grid_unit_y);
            break;
        case 4:
            grid_origin_x = BinReadDoubleOr(in, grid_origin_x);
            grid_origin_y = BinReadDoubleOr(in, grid_origin_y);
            break;
        case 5:
            pull_grid = ReadFlag(in, pull_grid);
            choko = ReadFlag(in, choko);
            pull_line = ReadFlag(in, pull_line);
            sunpo_type = BinReadIntOr(in, sunpo_type);
            break;
        case 6:
            disp_yane = ReadFlag(in, disp_yane);
            disp_module = ReadFlag(in, disp_module);
            disp_shogai = ReadFlag(in, disp_shogai);
            break;
        case 7:
            disp_sunpo = ReadFlag(in, disp_sunpo);
            disp_spare = ReadFlag(in, disp_spare);
            disp_line = ReadFlag(in, disp_line);
            break;
        case 8:
            color_span_x = BinReadIntOr(in, color_span_x);
            break;
        case 9:
            color_span_y = BinReadIntOr(in, color_span_y);
            break;
        case 10:
            axis_color_x = ReadColor(in, axis_color_x);
            break;
        case 11:
            axis_color_y = ReadColor(in, axis_color_y);
            break;
        case 12:
            grid_color1 = ReadColor(in, grid_color1);
            break;
        case 13:
            grid_color2 = ReadColor(in, grid_color2);
            break;
        case 14:
            back_color = ReadColor(in, back_color);
            break;
        case 15:
            snap_mode = BinReadIntOr(in, snap_mode);
            break;
        case 16:
            snap_radius = BinReadIntOr(in, snap_radius);
            break;
        case 17:
            snap_radius2 = BinReadIntOr(in, snap_radius2);
            break;
        case 18:
            snap_color = ReadColor(in, snap_color);
            break;
        case 19:
            disp_mdlarea = ReadFlag(in, disp_mdlarea);
            break;
        case 20:
            muki = BinReadDoubleOr(in, muki);
            break;
        case 21:
            disp_3DCad = ReadFlag(in, disp_3DCad);
            break;
        case 22:
            view_xmin = BinReadDoubleOr(in, view_xmin);
            view_xmax = BinReadDoubleOr(in, view_xmax);
            view_ymin = BinReadDoubleOr(in, view_ymin);
            view_ymax = BinReadDoubleOr(in, view_ymax);
            break;
        // Unknown tags are passed over without touching a member, so a record with additional
        // sections can still be read.
        default:
            break;
        }
    });
    // Runs even after a damaged record, because sections read before the damage are kept. A stored
    // module_unit of 0 becomes 0.001, 5000 becomes 1000, and NaN becomes 0.91. The last argument
    // repeats the value from SetDefault, so the two should change together.
    module_unit = InRange(module_unit, kMinModuleUnit, kMaxModuleUnit, 0.91);
    grid_unit_x = InRange(grid_unit_x, kMinGridUnit, kMaxGridUnit, 0.5);
    grid_unit_y = InRange(grid_unit_y, kMinGridUnit, kMaxGridUnit, 0.5);
    // Only a bad section length counts as failure; a record cut short by the end of the file still
    // returns true.
    return result != TReadResult::BadLength;
}

// The byte count is the distance from the starting position, so the record can stand anywhere in a
// file, including inside another record.
int32_t TFusezu_info::Write(HBINFILE file) const {
    using namespace fusezuinfo_detail;
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteDouble(file, module_unit);
    BinWriteLong(file, input_type);
    record.Next(3);
    BinWriteDouble(file, grid_unit_x);
    BinWriteDouble(file, grid_unit_y);
    record.Next(4);
    BinWriteDouble(file, grid_origin_x);
    BinWriteDouble(file, grid_origin_y);
    record.Next(5);
    WriteFlag(file, pull_grid);
    WriteFlag(file, choko);
    WriteFlag(file, pull_line);
    // sunpo_type is a full integer among flags. Its place as the fourth value of section 5 is part
    // of the format.
    BinWriteLong(file, sunpo_type);
    record.Next(6);
    WriteFlag(file, disp_yane);
    WriteFlag(file, disp_module);
    WriteFlag(file, disp_shogai);
    record.Next(7);
    WriteFlag(file, disp_sunpo);
    WriteFlag(file, disp_spare);
    WriteFlag(file, disp_line);
    record.Next(8);
    BinWriteLong(file, color_span_x);
    record.Next(9);
    BinWriteLong(file, color_span_y);
    record.Next(10);
    WriteColor(file, axis_color_x);
    record.Next(11);
    WriteColor(file, axis_color_y);
    record.Next(12);
    WriteColor(file, grid_color1);
    record.Next(13);
    WriteColor(file, grid_color2);
    record.Next(14);
    WriteColor(file, back_color);
    record.Next(15);
    BinWriteLong(file, snap_mode);
    record.Next(16);
    BinWriteLong(file, snap_radius);
    record.Next(17);
    BinWriteLong(file, snap_radius2);
    record.Next(18);
    WriteColor(file, snap_color);
    record.Next(19);
    WriteFlag(file, disp_mdlarea);
    record.Next(20);
    BinWriteDouble(file, muki);
    record.Next(21);
    WriteFlag(file, disp_3DCad);
    // The four window bounds share one section and are told apart by position only: x minimum, x
    // maximum, y minimum, y maximum.
    record.Next(22);
    BinWriteDouble(file, view_xmin);
    BinWriteDouble(file, view_xmax);
    BinWriteDouble(file, view_ymin);
    BinWriteDouble(file, view_ymax);
    return record.End() - start;
}
