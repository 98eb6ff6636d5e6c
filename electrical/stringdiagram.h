#pragma once
// The string diagram of one inverter, apart from the window: one column per
// string between a common top and bottom line, numbered at the top, one
// square per position, filled where a module is wired. Also the arrays wired
// to an inverter, listed for the detail view's array grid, and the position
// under the mouse for the module hint.

#include "core/color.h"

#include <string>
#include <vector>

class TCanvas;
class TwiringControl;

namespace StringDiagram {

struct TLayout {
    TLayout(int strings, int modulesPerString) : Strings(strings), Modules(modulesPerString) {}

    int Strings; // string columns
    int Modules; // positions per string
    int Pitch = 20;
    int Side = 18; // pitch * 9 / 10

    int Width() const { return Pitch * (Strings + 1) + 30; }
    int Height() const { return Pitch * (Modules + 1) + 30; }
    int HorizontalRange() const { return Width() - 30; }
    int VerticalRange() const { return Height() + 10; }
    int ColumnX(int string) const { return string * Pitch + Pitch / 2; }
    int PositionY(int position) const { return (position + 1) * Pitch + 15; }
};

// The model's panels wired to the inverter, in the order of their first
// position along its strings.
std::vector<int> InverterPanels(const TwiringControl& wiring, int inverter);

// One row of the array grid: arrays of the same name share a row, arrays
// without a name have none.
struct TArrayRow {
    std::string Name;
    std::string Model;
    std::vector<int> Panels;

    std::string Text() const { return Name + "(" + Model + ")"; }
};
std::vector<TArrayRow> InverterArrayRows(const TwiringControl& wiring, int inverter);

struct TColors {
    TColor Back = 0xF0F0F0;
    TColor ModuleFrame = 0;
    TColor Module = 0xFF0000;
};

// Paints the inverter's diagram; the positions of the highlighted panels get
// a frame 3 pixels wide. Nothing for a layout without strings or positions.
void Paint(TCanvas& canvas, const TLayout& layout, const TwiringControl& wiring, int inverter,
           const std::vector<int>& highlighted, const TColors& colors, int width, int height);

// The diagram of the module-count dialogs: entry i of the inverter's
// entries fills the top positions of string i; the rest up to the maximum
// series count (the layout's positions) are outlines.
void PaintCounts(TCanvas& canvas, const TLayout& layout, const std::vector<int>& entries,
                 const TColors& colors, int width, int height);

// The panel of the module whose square holds (x, y): only positions below
// the string's wired count, and only inside the square (left and top
// inclusive). -1 otherwise.
int PanelAt(const TLayout& layout, const TwiringControl& wiring, int inverter, int x, int y);

} // namespace StringDiagram
