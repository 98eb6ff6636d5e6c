#pragma once
// The rules of the I-V graph options and the module picker: the six axis
// range edits with their limits, the check of the ranges (a maximum below its
// minimum + 0.1 is raised), which controls the range settings enable, the
// backup a Cancel writes back, and the up to four picked module positions with
// the plot colours bound to their slots.
//
// The edits work on the calculator directly while the dialog is open: an
// accepted value goes in at once, anything else puts the stored value back.

#include "iv/iv.h"

#include <array>
#include <string>

namespace IvGraphOptions {

enum TRangeEdit : int { MinVolt, MaxVolt, MinAmp, MaxAmp, MinPower, MaxPower };
constexpr int kRangeEdits = 6;

// Inclusive limits of an edit. The power minimum reaches 99,999,999.9 while
// the power maximum stops at 10,000,000.0.
struct TRangeLimit {
    double Lowest;
    double Highest;
};
TRangeLimit RangeLimit(TRangeEdit edit);

double& RangeValue(TIV& iv, TRangeEdit edit);
double RangeValue(const TIV& iv, TRangeEdit edit);

// "0.#", the edits' format.
std::string FormatRange(double value);
// The general form with 15 significant digits that an exit writes back.
std::string FormatGeneral(double value);
// A plain number within the edit's limits (the colour while typing).
bool RangeTextValid(TRangeEdit edit, const std::string& text);
// Leaving an edit: a non-empty number within the limits becomes the member;
// returns the text the edit then shows (the member's value). The text the
// edit was given (RangeTexts) takes nothing: it may show the member rounded.
std::string CommitRangeText(TIV& iv, TRangeEdit edit, const std::string& text);

// The six texts, in TRangeEdit order: false when one is not a number.
// Otherwise each maximum text below its minimum + 0.1 becomes minimum + 0.1.
bool CheckRanges(std::array<std::string, kRangeEdits>& texts);
// The six members from parsed texts (CheckRanges must have passed); a text
// that still shows its member as RangeTexts does leaves the member as it is.
void StoreRanges(TIV& iv, const std::array<std::string, kRangeEdits>& texts);
// The members formatted for the edits.
std::array<std::string, kRangeEdits> RangeTexts(const TIV& iv);

// The enabled states of the range controls.
struct TRangeControls {
    bool AdjustButton = false;
    std::array<bool, kRangeEdits> Edits{};
};
TRangeControls RangeControlStates(bool showIv, bool showPv, bool autoRange);

// What the graph options dialog writes back on Cancel.
struct TGraphBackup {
    explicit TGraphBackup(const TIV& iv);
    void Restore(TIV& iv) const;

    std::array<double, kRangeEdits> Ranges{};
    bool AutoRange = false;
    bool ShowIv = false;
    bool ShowPv = false;
    bool ShowMaxPowerPoint = false;
    bool ShowPickCurves = false;
    int32_t PickCount = 0;
    std::array<int32_t, TIV::kMaxPicks> PickInverter{};
    std::array<int32_t, TIV::kMaxPicks> PickString{};
    std::array<int32_t, TIV::kMaxPicks> PickModule{};
};

// What the picker writes back on Cancel.
struct TPickBackup {
    explicit TPickBackup(const TIV& iv);
    void Restore(TIV& iv) const;

    int32_t PickCount = 0;
    std::array<int32_t, TIV::kMaxPicks> PickInverter{};
    std::array<int32_t, TIV::kMaxPicks> PickString{};
    std::array<int32_t, TIV::kMaxPicks> PickModule{};
};

// The last slot picking the position; -1 when none.
int FindPick(const TIV& iv, int inverter, int string, int module);
// Unpicked: becomes the next slot unless four are picked. Picked: its slot is
// freed and the later picks move down one slot (and so change colour).
// Returns whether the picks changed.
bool TogglePick(TIV& iv, int inverter, int string, int module);
// Drops the picks whose position holds no module cell, keeping the order.
void DropPicksWithoutCell(TIV& iv);
// "(INV:%d, Para:%d, Seri:%d)" with the one-based numbers of the pick.
std::string PickPositionText(const TIV& iv, int slot);

// ---- the module boxes of the picker and the shade pattern window ----
constexpr int kPitch = 20;
constexpr int kBoxSize = kPitch * 9 / 10;
constexpr int kHalfBox = kBoxSize / 2;

// The largest number of strings of an inverter and of positions of a string.
struct TTreeExtent {
    int MaxStrings = 0;
    int MaxModules = 0;
};
TTreeExtent TreeExtent(const TivSyst& syst);
// The paint box of the module boxes.
int PaintBoxWidth(const TTreeExtent& extent);
int PaintBoxHeight(const TTreeExtent& extent);
// The box of centre (cx, cy) holds the point, its bounds included.
bool HitBox(int cx, int cy, int x, int y);

// The picker's sizes from its paint box and buttons.
struct TPickerLayout {
    int PaintWidth = 0, PaintHeight = 0;
    int ScrollWidth = 0, ScrollHeight = 0;
    int TabWidth = 0, TabHeight = 0;
    int ClientWidth = 0, ClientHeight = 0;
    int OkLeft = 0, CancelLeft = 0, ComboLeft = 0, BevelLeft = 0;
};
TPickerLayout LayoutPicker(const TTreeExtent& extent, int okWidth, int cancelWidth);
// The picker's box centres: left margin 16.
int PickerBoxX(int string);
int PickerBoxY(int module);
// The position of the tab's inverter the click hits (only positions with a
// module cell); false when none.
bool HitPickerPosition(const TIV& iv, const TTreeExtent& extent, int inverter, int x, int y,
                       int& string, int& module);

} // namespace IvGraphOptions
