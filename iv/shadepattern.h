#pragma once
// The rules of the shade pattern window: which module positions of the I-V
// system tree are shaded and how much, as the user sees and edits them. A box
// takes the colour between the module colour and the module shade colour by
// its rate; its label is the share of the direct irradiance that reaches the
// module (100 - density x rate). Clicks toggle a position, the scene's shadows
// can be imported, everything can be cleared, and the shadow density (0-100 %)
// applies to all.

#include "core/color.h"
#include "iv/ivgraphoptions.h"

#include <string>
#include <vector>

class Tkage;
class Tplate;

namespace ShadePattern {

// Each of red, green and blue: (shade - module) x rate + module, truncated.
TColor RateColor(TColor module, TColor shade, double rate);
// 100 - density x rate, with no decimals.
std::string RateLabel(int density, double rate);

// Box centres (no margins).
int BoxX(int string);
int BoxY(int module);
// Toggles the position of the inverter whose box the point hits: shaded
// becomes unshaded (rate 0), unshaded fully shaded (rate 1). Positions without
// a module cell are left alone: nothing would show the change. Returns whether
// a position changed.
bool ToggleAt(TivSyst& syst, int inverter, int x, int y);
// Every position unshaded.
void Clear(TivSyst& syst);
// Every position cleared, then the document's module shade for the scene's
// shadow pieces on the PV arrays; with the centre-point judgement (shade mode
// 0) every shaded position counts as fully shaded.
void Import(Tkage& document, TivSyst& syst, const std::vector<const Tplate*>& pieces);

// A plain number from 0 to 100 (the colour while typing).
bool DensityTextValid(const std::string& text);
// A whole number from 0 to 100; false otherwise.
bool ParseDensity(const std::string& text, int& density);

struct TPatternLayout {
    int PaintWidth = 0, PaintHeight = 0;
    int ScrollWidth = 0, ScrollHeight = 0;
    int TabWidth = 0, TabHeight = 0;
    int ClientWidth = 0, ClientHeight = 0;
};
TPatternLayout LayoutPattern(const IvGraphOptions::TTreeExtent& extent, int importButtonWidth);

// What Cancel writes back.
struct TPatternBackup {
    TivSyst Syst;
    int32_t ShadeDensity = 100;
};

} // namespace ShadePattern
