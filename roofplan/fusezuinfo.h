#pragma once
// The settings of one roof plan: the input unit and the length of one module
// unit ("P"), the snapping grid, the snaps, the editor's display switches, the
// object angle of the building editor and the view window the editor restores.
// A plain value; the plans, the user's defaults in SETTING.SET and the editors
// each hold their own copy.

#include "core/binfile.h"
#include "core/color.h"

#include <cstdint>

class TFusezu_info {
public:
    // Range of module_unit (metres) and of the grid steps (input units) that
    // every reading brings a stored value into: P divides every readout.
    static constexpr double kMinModuleUnit = 0.001;
    static constexpr double kMaxModuleUnit = 1000.0;
    static constexpr double kMinGridUnit = 0.001;
    static constexpr double kMaxGridUnit = 10.0;

    double grid_unit_x;
    double grid_unit_y; // kept equal to grid_unit_x by every writer
    TColor back_color;
    TColor axis_color_x;
    TColor axis_color_y; // stored beside axis_color_x; drawing uses axis_color_x
    int32_t snap_radius;  // pixels
    int32_t snap_radius2; // pixels
    int32_t snap_mode;    // bit set; bit 31: object snap off
    TColor snap_color;
    double module_unit; // metres per P
    int32_t input_type; // 0 module units (P), 1 metres
    double grid_origin_x;
    double grid_origin_y;
    int32_t color_span_x;
    int32_t color_span_y;
    TColor grid_color1;
    TColor grid_color2;
    bool pull_grid;
    bool choko; // horizontal-vertical constraint
    bool pull_line;
    int32_t sunpo_type; // 0 overall dimension chains, 1 per-item dimensions
    bool disp_yane;
    bool disp_module;
    bool disp_shogai;
    bool disp_sunpo;
    bool disp_spare; // stored and restored only
    bool disp_line;
    bool disp_3DCad;
    bool disp_mdlarea;
    double muki; // object angle of the building editor, degrees
    double view_xmin;
    double view_xmax;
    double view_ymin;
    double view_ymax;

    TFusezu_info() { SetDefault(); }
    void SetDefault();

    // Reads the tagged record at the file position; members whose sections
    // are absent keep their values. A record cut off by the end of the file
    // keeps the sections read before the cut. False for a damaged record (a
    // section length that runs past the file), which still keeps the sections
    // read before the damage; callers that must change nothing read into a copy.
    bool Read(HBINFILE file);
    // Writes the record; returns the bytes written.
    int32_t Write(HBINFILE file) const;

    // 1 m in metric input, else module_unit.
    double GetUnitLength() const { return input_type == 1 ? 1.0 : module_unit; }
    double GetGridUnitX() const { return grid_unit_x; }
    void SetGridUnitX(double value) { grid_unit_x = value; }
    double GetGridUnitY() const { return grid_unit_y; }
    void SetGridUnitY(double value) { grid_unit_y = value; }
    // Grid spacing in metres.
    double GetGridPitchX() const { return grid_unit_x * GetUnitLength(); }
    double GetGridPitchY() const { return grid_unit_y * GetUnitLength(); }
    TColor GetBackColor() const { return back_color; }
    void SetBackColor(TColor color) { back_color = color; }
    TColor GetAxisColor() const { return axis_color_x; }
    void SetAxisColor(TColor color) {
        axis_color_x = color;
        axis_color_y = color;
    }
    int32_t GetSnapMode() const { return snap_mode; }
    void SetSnapMode(int32_t mode) { snap_mode = mode; }
    int32_t GetSnapRadius() const { return snap_radius < 0 ? 0 : snap_radius; }
    void SetSnapRadius(int32_t radius) { snap_radius = radius; }
    int32_t GetSnapRadius2() const { return snap_radius2 < 0 ? 0 : snap_radius2; }
    void SetSnapRadius2(int32_t radius) { snap_radius2 = radius; }
    TColor GetSnapColor() const { return snap_color; }
    void SetSnapColor(TColor color) { snap_color = color; }

    bool operator==(const TFusezu_info&) const = default;
};
