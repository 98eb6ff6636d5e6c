/*
 * Draws an inverter's strings as columns of module squares between two rails, and finds the panel
 * behind a point of that drawing. Paint takes its squares from the wiring model, while PaintCounts
 * needs only a list of counts; both begin with PaintRails and stop if it refuses the layout.
 * PanelAt reverses the layout's arithmetic, so a change to the geometry has to be made in both the
 * painting and the hit test. InverterPanels and InverterArrayRows list the arrays an inverter
 * uses.
 */
#include "electrical/stringdiagram.h"

#include "core/canvas.h"
#include "core/drawfunc.h"
#include "core/palette.h"
#include "model/wiringcontrol.h"

#include <algorithm>
#include <string>

namespace StringDiagram {

std::vector<int> InverterPanels(const TwiringControl& wiring, int inverter) {
    std::vector<int> out;
    for (int s = 0; s < wiring.GetInverterStringCount(inverter); ++s) {
        for (int k = 0; k < wiring.GetStringLength(inverter, s); ++k) {
            const int a = wiring.GetEntryPanel(inverter, s, k);
            // Negative panels are skipped, and the others are kept in the order in which the
            // strings first reach them.
            if (a >= 0 && std::find(out.begin(), out.end(), a) == out.end()) {
                out.push_back(a);
            }
        }
    }
    return out;
}

std::vector<TArrayRow> InverterArrayRows(const TwiringControl& wiring, int inverter) {
    std::vector<TArrayRow> rows;
    for (int panel : InverterPanels(wiring, inverter)) {
        const std::string name = wiring.GetPanelName(panel);
        if (name.empty()) {
            continue;
        }
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const TArrayRow& r) { return r.Name == name; });
        if (it == rows.end()) {
            // Panels sharing a name are merged into one row, which keeps the module model of the
            // first. Panels 2, 5 and 7 named A, B and A give A with 2 and 7, then B with 5.
            rows.push_back(TArrayRow{name, wiring.GetPanelModuleModel(panel), {panel}});
        } else {
            it->Panels.push_back(panel);
        }
    }
    return rows;
}

namespace {

// The background and the two rails of the diagram; false for a layout that
// draws nothing.
bool PaintRails(TCanvas& canvas, const TLayout& layout, const TColors& colors, int width,
                int height) {
    const int p = layout.Pitch;
    const int m = layout.Modules;
    const int s = layout.Strings;
    // Checked before anything is drawn, so a refused layout leaves the canvas as it was. The
    // callers rely on at least one module once this has passed.
    if (p < 0 || layout.Side < 0 || m < 1 || s < 1) {
        return false;
    }
    const TColor brush = canvas.Brush.Color;
    canvas.Brush.Color = colors.Back;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(TRect(0, 0, width, height));
    // The brush colour is put back, but its style stays solid.
    canvas.Brush.Color = brush;

    SetLineStyle(0, 1, PaletteColor(0));
    // The rails lie m + 1 pitches apart: with pitch 20 and 10 modules, at y 15 and 235. They run
    // from the middle of the first column to that of the last, for 4 strings from x 10 to 70.
    const int bottom = p * (m + 1) + 15;
    DrawStyledLine(canvas, p / 2, 15, p / 2 + p * (s - 1), 15);
    DrawStyledLine(canvas, p / 2, bottom, p / 2 + p * (s - 1), bottom);
    return true;
}

} // namespace

void Paint(TCanvas& canvas, const TLayout& layout, const TwiringControl& wiring, int inverter,
           const std::vector<int>& highlighted, const TColors& colors, int width, int height) {
    if (!PaintRails(canvas, layout, colors, width, height)) {
        return;
    }
    const int p = layout.Pitch;
    const int d = layout.Side;
    const int m = layout.Modules;
    const int bottom = p * (m + 1) + 15;
    const int columns = wiring.GetInverterStringCount(inverter);
    canvas.Brush.Style = bsClear;
    // Lines and numbers are drawn in a pass of their own, before the squares, so that the squares
    // lie on top of the lines. The columns come from the model, the rail length from the layout's
    // string count, so the two should agree.
    for (int j = 0; j < columns; ++j) {
        const int x = layout.ColumnX(j);
        DrawStyledLine(canvas, x, 15, x, bottom);
        const std::string number = std::to_string(j + 1);
        canvas.TextOut(x - canvas.TextWidth(number) / 2, 0, number);
    }
    canvas.Brush.Style = bsSolid;

    for (int j = 0; j < columns; ++j) {
        const int x = layout.ColumnX(j);
        for (int k = 0; k < m; ++k) {
            const int y = layout.PositionY(k);
            const int a = wiring.GetEntryPanel(inverter, j, k);
            const bool thick =
                a >= 0 && std::find(highlighted.begin(), highlighted.end(), a) != highlighted.end();
            // State 2 fills the square; any other state leaves it as a frame. The thick frame is
            // independent of this and marks panels in the highlighted list.
            const bool wired =
                wiring.GetModuleWiringState(a, wiring.GetEntryModule(inverter, j, k)) == 2;
            // Half the side is a whole-number division, so a side of 15 draws a square 14 wide.
            // PanelAt halves the side in the same way.
            FillRectWithFrame(canvas, colors.ModuleFrame, thick ? 3 : 1, colors.Module,
                              wired ? bsSolid : bsClear,
                              TRect(x - d / 2, y - d / 2, x + d / 2, y + d / 2));
        }
    }
}

void PaintCounts(TCanvas& canvas, const TLayout& layout, const std::vector<int>& entries,
                 const TColors& colors, int width, int height) {
    if (!PaintRails(canvas, layout, colors, width, height)) {
        return;
    }
    const int p = layout.Pitch;
    const int d = layout.Side;
    const int m = layout.Modules;
    const int bottom = p * (m + 1) + 15;
    const int n = static_cast<int>(entries.size());
    canvas.Brush.Style = bsClear;
    for (int k = 0; k < n; ++k) {
        const int x = layout.ColumnX(k);
        DrawStyledLine(canvas, x, 15, x, bottom);
        const std::string number = std::to_string(k + 1);
        canvas.TextOut(x - canvas.TextWidth(number) / 2, 0, number);
    }
    canvas.Brush.Style = bsSolid;

    for (int i = 0; i < n; ++i) {
        const int x = layout.ColumnX(i);
        // Limits the count to the squares there are: with 10 modules, an entry of 12 fills 10 and
        // a negative one fills none. Filling starts at position 0.
        const int filled = std::clamp(entries[static_cast<std::size_t>(i)], 0, m);
        for (int k = 0; k < m; ++k) {
            const int y = layout.PositionY(k);
            FillRectWithFrame(canvas, colors.ModuleFrame, 1, colors.Module,
                              k < filled ? bsSolid : bsClear,
                              TRect(x - d / 2, y - d / 2, x + d / 2, y + d / 2));
        }
    }
}

int PanelAt(const TLayout& layout, const TwiringControl& wiring, int inverter, int x, int y) {
    const int p = layout.Pitch;
    // A pitch of 0 or less has to be turned away before the divisions below.
    if (y <= p / 2 || p <= 0) {
        return -1;
    }
    const int j = x / p;
    // With pitch 20, the point (47, 70) gives column 2 and position (70 - 10 - 15) / 20 = 2.
    // Division truncates toward zero, so points slightly left of or above the first square also
    // give 0; the test against the square below sorts them out.
    const int k = (y - p / 2 - 15) / p;
    // Positions from the string's wired count onwards give -1, although Paint draws squares for
    // them.
    if (j < 0 || j >= wiring.GetInverterStringCount(inverter) || k < 0 ||
        k >= wiring.GetWiredModuleCount(inverter, j)) {
        return -1;
    }
    const int cx = layout.ColumnX(j);
    const int cy = layout.PositionY(k);
    const int h = layout.Side / 2;
    // Right and bottom edges are left out: a side of 16 accepts x from cx - 8 to cx + 7. Points in
    // the gaps between squares give -1.
    if (x < cx - h || x >= cx + h || y < cy - h || y >= cy + h) {
        return -1;
    }
    return wiring.GetEntryPanel(inverter, j, k);
}

} // namespace StringDiagram
