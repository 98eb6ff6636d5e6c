#pragma once
// What the PV array dialog decides about one array, without its controls: the
// check of an entry with its first refusal, the wiring snapshot that OK
// compares, the pitch-in-sun texts, the size labels, the rhombus offset and
// the state of a new or copied array.

#include "model/panel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Tpv;

namespace ObjectDialogs {

// The refusals of the entry check, in the order they are tested.
enum class TPanelEntryFault {
    None,
    Tilt,        // negative without arch
    Module,      // no maker or model chosen
    ModuleCount, // more than 400 modules
    ModuleSize,  // no module size or no module
    Arch,        // arch angles out of order
};

// The entry takes its module data from the database first (when there is one
// and it knows the module); makerAndModelChosen says whether both lists show
// a choice.
TPanelEntryFault CheckPanelEntry(Tpanel& entry, const Tpv* modules, bool makerAndModelChosen);
// The same check of the entry as it stands, changing nothing.
TPanelEntryFault PanelEntryFault(const Tpanel& entry, bool makerAndModelChosen);
// The tilt rule of the check: a tilt below 0 (or no number) only on an arch.
bool IsPanelTiltAccepted(const Tpanel& entry);
// The message of a refusal; empty for None.
std::string PanelEntryFaultText(TPanelEntryFault fault);
// False when the array tracks and stands too low to rotate.
bool HasTrackingHeight(const Tpanel& entry);

// For every array with wired modules, in order, its module count.
std::vector<int> WiredModuleCounts(const std::vector<const Tpanel*>& arrays);

// A pitch in sun (rise per 10 of run) as the edits show it: "#0.00", "---"
// for a vertical tilt.
std::string FormatSunPitch(double pitch);
// The typed text: a number, or "---" for a vertical tilt (infinity); false
// for any other text, which leaves the value as it was.
bool ParseSunPitch(const std::string& text, double& pitch);

// The rhombus offset in half modules as shown, "#0.#" of half x 0.5.
std::string FormatRhombusOffset(int32_t halfModules);
// Takes the typed offset n (modules) when 0 <= floor(2n) < 2 x modules per
// row; false when the text is no number or out of that range.
bool ApplyRhombusOffset(Tpanel& entry, const std::string& text);

// Width and depth of the size labels. perRowText and rowsText are the texts
// of the two count edits (a rectangle reads them; both count 0 when either is
// no whole number), freeChecked whether "任意" is checked.
struct TPanelSizeLabels {
    double Width = 0.0;
    double Depth = 0.0;
};
TPanelSizeLabels PanelSizeLabels(const Tpanel& entry, const std::string& perRowText,
                                 const std::string& rowsText, bool freeChecked);

// A whole number in the text (leading and trailing blanks allowed); false
// otherwise.
bool ParseWholeNumber(const std::string& text, int& value);

// What a new or copied array is given before it joins the document: no
// reflected-light display, no group, the container's azimuth offset, the
// object id the document will give it, and no wiring.
void PrepareAppendedPanel(Tpanel& panel, int32_t id, std::function<double()> azimuthOffset);

// The light transmittance as the option panel shows it ("#0.00").
std::string FormatTransmittance(double value);

// The items of the tracking radio group stand for the types 0, 1, 3, 2.
TTrackingType TrackingTypeOfItem(int item);
// -1 for a type the group does not list.
int TrackingItemOf(TTrackingType type);

// A colour that stands out on the background: its inverse when a channel is
// at most 68 or at least 188, else black when a channel is at least 128,
// else white.
TColor ContrastColor(TColor background);

// The x of the legacy tracking point on the picture's bottom edge, l and r
// its square's edges and xScale pixels per metre; trackingItem the item of
// the tracking radio group (2 tilt only).
int LegacyTrackingPointX(const Tpanel& entry, int trackingItem, int l, int r, double xScale);

} // namespace ObjectDialogs
