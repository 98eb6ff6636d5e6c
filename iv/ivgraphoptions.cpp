/*
 * Turns the texts and clicks of the graph options and the module picker into members of the
 * calculator, and those members back into texts. Range edits are addressed by index, and
 * RangeValue maps the index to its member for display, commit, storage and backup alike. On
 * closing, CheckRanges has to run before StoreRanges on the same texts, because it corrects the
 * texts and not the members. Picks live in three parallel arrays whose used slots run from 0 to
 * PickCount - 1 without gaps, and adding, removing and dropping keep them so. The picker's hit
 * test builds on the same box centres and pitch as its sizes.
 */
#include "iv/ivgraphoptions.h"

#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/unitconverter.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <charconv>

namespace IvGraphOptions {

namespace {

// Rows follow TRangeEdit, minimum and maximum in turn; a new order of the enum needs the same
// order here.
constexpr std::array<TRangeLimit, kRangeEdits> kLimits{{
    {0.0, 999999.9},
    {0.1, 1000000.0},
    {0.0, 999999.9},
    {0.1, 1000000.0},
    {0.0, 99999999.9},
    {0.1, 10000000.0},
}};

// Equals the last decimal FormatRange shows, so a raised maximum still reads differently from its
// minimum.
constexpr double kMinimumSpan = 0.1;
constexpr int kPickerLeft = 16;

// Turns the conversion error into false. The value is then left as the caller set it, because the
// assignment did not take place.
bool ParseText(const std::string& text, double& value) {
    try {
        value = ParseNumber(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// Copies the whole array, including slots beyond PickCount. Both sides share one template type, so
// arrays of different sizes do not compile.
template <class TArray> void CopyPicks(const TArray& from, TArray& to) {
    to = from;
}

} // namespace

TRangeLimit RangeLimit(TRangeEdit edit) {
    return kLimits.at(static_cast<std::size_t>(edit));
}

// Returns the member itself, so callers can assign through it. MaxPower leaves the switch and
// takes the final return, which also gives every path a valid reference.
double& RangeValue(TIV& iv, TRangeEdit edit) {
    switch (edit) {
    case MinVolt:
        return iv.VoltMin;
    case MaxVolt:
        return iv.VoltMax;
    case MinAmp:
        return iv.CurrentMin;
    case MaxAmp:
        return iv.CurrentMax;
    case MinPower:
        return iv.PowerMin;
    case MaxPower:
        break;
    }
    return iv.PowerMax;
}

double RangeValue(const TIV& iv, TRangeEdit edit) {
    // The cast lets both overloads share one switch. The member is merely read and returned by
    // value, so the const calculator stays unchanged.
    return RangeValue(const_cast<TIV&>(iv), edit);
}

std::string FormatRange(double value) {
    return FormatUpToDecimals(value, 1);
}

std::string FormatGeneral(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    // to_chars writes no terminating zero, so the string is built from the end pointer. Its output
    // does not depend on the locale.
    return std::string(buffer, result.ptr);
}

bool RangeTextValid(TRangeEdit edit, const std::string& text) {
    const TRangeLimit limit = RangeLimit(edit);
    return CheckInputValue(text, limit.Highest, limit.Lowest, InputRangeClosed, InputKindNumber);
}

// Example: a member of 12.34 is shown as "12.3". Leaving the edit untouched returns "12.3" and
// keeps 12.34, while typing "12.5" stores 12.5. A text that is refused returns the stored value in
// the general form.
std::string CommitRangeText(TIV& iv, TRangeEdit edit, const std::string& text) {
    double& member = RangeValue(iv, edit);
    if (text == FormatRange(member)) {
        // The edit still shows the member as the dialog put it there: nothing
        // was typed, and the rounded text must not replace a finer value.
        return text;
    }
    double v = 0.0;
    if (!text.empty() && GlobalUnitConverter().IsValidNumber(text) && ParseText(text, v)) {
        const TRangeLimit limit = RangeLimit(edit);
        if (v >= limit.Lowest && v <= limit.Highest) {
            member = v;
        }
    }
    const std::string shown = FormatGeneral(member);
    // The member is read back from the text just made, so that the calculator holds exactly the
    // number on display, to 15 significant digits.
    ParseText(shown, member);
    return shown;
}

bool CheckRanges(std::array<std::string, kRangeEdits>& texts) {
    std::array<double, kRangeEdits> v{};
    // All six are parsed before any text is altered, so a false result leaves the texts as they
    // were.
    for (int i = 0; i < kRangeEdits; ++i) {
        if (!ParseText(texts[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(i)])) {
            return false;
        }
    }
    // Steps over pairs: each minimum is followed by its maximum in TRangeEdit. With a minimum of 5
    // and a maximum of 3, 5.1 exceeds 3 and the maximum text becomes "5.1".
    for (int low = MinVolt; low < kRangeEdits; low += 2) {
        const auto l = static_cast<std::size_t>(low);
        if (v[l] + kMinimumSpan > v[l + 1]) {
            texts[l + 1] = FormatRange(v[l] + kMinimumSpan);
        }
    }
    return true;
}

void StoreRanges(TIV& iv, const std::array<std::string, kRangeEdits>& texts) {
    for (int i = 0; i < kRangeEdits; ++i) {
        const auto edit = static_cast<TRangeEdit>(i);
        const std::string& text = texts[static_cast<std::size_t>(i)];
        double v = 0.0;
        if (text != FormatRange(RangeValue(iv, edit)) && ParseText(text, v)) {
            RangeValue(iv, edit) = v;
        }
    }
}

// The texts must come from FormatRange, since CommitRangeText and StoreRanges compare with that
// form to recognise an edit nobody changed.
std::array<std::string, kRangeEdits> RangeTexts(const TIV& iv) {
    std::array<std::string, kRangeEdits> texts;
    for (int i = 0; i < kRangeEdits; ++i) {
        texts[static_cast<std::size_t>(i)] =
            FormatRange(RangeValue(iv, static_cast<TRangeEdit>(i)));
    }
    return texts;
}

// The edits start disabled, so automatic ranges leave all six off. Otherwise voltage serves both
// curves, while current and power follow their own: with I-V alone, the voltage and current edits
// are on and the power edits off.
TRangeControls RangeControlStates(bool showIv, bool showPv, bool autoRange) {
    TRangeControls c;
    c.AdjustButton = !autoRange;
    if (!autoRange) {
        c.Edits[MinVolt] = c.Edits[MaxVolt] = showIv || showPv;
        c.Edits[MinAmp] = c.Edits[MaxAmp] = showIv;
        c.Edits[MinPower] = c.Edits[MaxPower] = showPv;
    }
    return c;
}

TGraphBackup::TGraphBackup(const TIV& iv)
    : AutoRange(iv.AutoRange), ShowIv(iv.ShowIv), ShowPv(iv.ShowPv),
      ShowMaxPowerPoint(iv.ShowMaxPowerPoint != 0), ShowPickCurves(iv.ShowPickCurves != 0),
      PickCount(iv.PickCount), PickInverter(iv.PickInverter), PickString(iv.PickString),
      PickModule(iv.PickModule) {
    for (int i = 0; i < kRangeEdits; ++i) {
        Ranges[static_cast<std::size_t>(i)] = RangeValue(iv, static_cast<TRangeEdit>(i));
    }
}

void TGraphBackup::Restore(TIV& iv) const {
    for (int i = 0; i < kRangeEdits; ++i) {
        RangeValue(iv, static_cast<TRangeEdit>(i)) = Ranges[static_cast<std::size_t>(i)];
    }
    iv.AutoRange = AutoRange;
    iv.ShowIv = ShowIv;
    iv.ShowPv = ShowPv;
    // The backup keeps these two flags as bool, so any non-zero setting returns as 1, the value
    // PlotAnswer tests for ShowPickCurves.
    iv.ShowMaxPowerPoint = ShowMaxPowerPoint ? 1 : 0;
    iv.ShowPickCurves = ShowPickCurves ? 1 : 0;
    iv.PickCount = PickCount;
    CopyPicks(PickInverter, iv.PickInverter);
    CopyPicks(PickString, iv.PickString);
    CopyPicks(PickModule, iv.PickModule);
}

TPickBackup::TPickBackup(const TIV& iv)
    : PickCount(iv.PickCount), PickInverter(iv.PickInverter), PickString(iv.PickString),
      PickModule(iv.PickModule) {}

// The count and the three arrays go back together; a count without its arrays would point at
// positions of the abandoned choice.
void TPickBackup::Restore(TIV& iv) const {
    iv.PickCount = PickCount;
    CopyPicks(PickInverter, iv.PickInverter);
    CopyPicks(PickString, iv.PickString);
    CopyPicks(PickModule, iv.PickModule);
}

int FindPick(const TIV& iv, int inverter, int string, int module) {
    int found = -1;
    // The clamp keeps the search inside the arrays whatever the stored count is. The loop has no
    // early exit, which is what makes the last of several equal picks win.
    const int count = std::clamp(iv.PickCount, 0, TIV::kMaxPicks);
    for (int k = 0; k < count; ++k) {
        const auto s = static_cast<std::size_t>(k);
        if (iv.PickInverter[s] == inverter && iv.PickString[s] == string &&
            iv.PickModule[s] == module) {
            found = k;
        }
    }
    return found;
}

bool TogglePick(TIV& iv, int inverter, int string, int module) {
    const int slot = FindPick(iv, inverter, string, module);
    if (slot < 0) {
        // Checked before the count is used as an index: a full list or a negative count changes
        // nothing.
        if (iv.PickCount >= TIV::kMaxPicks || iv.PickCount < 0) {
            return false;
        }
        const auto s = static_cast<std::size_t>(iv.PickCount);
        iv.PickInverter[s] = inverter;
        iv.PickString[s] = string;
        iv.PickModule[s] = module;
        ++iv.PickCount;
        return true;
    }
    // Closes the gap by moving all three arrays in step. With three picks and slot 1 freed, slot 2
    // is copied to slot 1 and the count drops to 2; the old contents of slot 2 stay behind,
    // outside the count.
    for (int k = slot; k + 1 < iv.PickCount; ++k) {
        const auto s = static_cast<std::size_t>(k);
        iv.PickInverter[s] = iv.PickInverter[s + 1];
        iv.PickString[s] = iv.PickString[s + 1];
        iv.PickModule[s] = iv.PickModule[s + 1];
    }
    --iv.PickCount;
    return true;
}

// Compacts in place. The write slot is at most the read slot, so no pick is overwritten before it
// is read: if slot 1 of four has no cell, slots 2 and 3 move to 1 and 2 and the count becomes 3.
void DropPicksWithoutCell(TIV& iv) {
    int kept = 0;
    const int count = std::clamp(iv.PickCount, 0, TIV::kMaxPicks);
    for (int k = 0; k < count; ++k) {
        const auto s = static_cast<std::size_t>(k);
        if (iv.Syst.GetArrayIndex(iv.PickInverter[s], iv.PickString[s], iv.PickModule[s]) < 0) {
            continue;
        }
        const auto d = static_cast<std::size_t>(kept++);
        iv.PickInverter[d] = iv.PickInverter[s];
        iv.PickString[d] = iv.PickString[s];
        iv.PickModule[d] = iv.PickModule[s];
    }
    iv.PickCount = kept;
}

std::string PickPositionText(const TIV& iv, int slot) {
    // The upper bound is the smaller of the count and the array size, so an oversized count cannot
    // lead past the arrays.
    if (slot < 0 || slot >= std::min(iv.PickCount, TIV::kMaxPicks)) {
        return {};
    }
    const auto s = static_cast<std::size_t>(slot);
    return Localisation::FormatText(
        Translation::TransString().GetVesmiraIni()->MainForm.InvParaSeri, iv.PickInverter[s] + 1,
        iv.PickString[s] + 1, iv.PickModule[s] + 1);
}

// The maxima run over all inverters, so one paint box fits each of them. A smaller inverter
// therefore has positions without a module, which the hit test must sort out. An empty tree gives
// 0 and 0.
TTreeExtent TreeExtent(const TivSyst& syst) {
    TTreeExtent e;
    for (const TivInv& inv : syst.Inverters) {
        e.MaxStrings = std::max(e.MaxStrings, static_cast<int>(inv.Strings.size()));
        for (const TivStr& s : inv.Strings) {
            e.MaxModules = std::max(e.MaxModules, static_cast<int>(s.Modules.size()));
        }
    }
    return e;
}

// Ten strings give 11 * 20 + 30 = 250, and the last box, centred at 206, ends at 215.
int PaintBoxWidth(const TTreeExtent& extent) {
    return (extent.MaxStrings + 1) * kPitch + 30;
}

int PaintBoxHeight(const TTreeExtent& extent) {
    return kPitch * (extent.MaxModules + 1) + 30;
}

// With a half size of 9 and a pitch of 20, the first two picker boxes cover x from 17 to 35 and
// from 37 to 55. Position 36 hits neither, and no point lies in two boxes.
bool HitBox(int cx, int cy, int x, int y) {
    return x >= cx - kHalfBox && x <= cx + kHalfBox && y >= cy - kHalfBox && y <= cy + kHalfBox;
}

// Works outwards, each size from the one before: paint box, scroll area, tab, client area, then
// the controls from the right edge. With a paint width of 250 and an OK button of 80, the tab is
// 266 wide, the client area 396, and OK starts at 304.
TPickerLayout LayoutPicker(const TTreeExtent& extent, int okWidth, int cancelWidth) {
    TPickerLayout l;
    l.PaintWidth = PaintBoxWidth(extent);
    l.PaintHeight = PaintBoxHeight(extent);
    // The lower bound is applied last and so wins: an empty tree has a paint width of 50 but still
    // gets 150.
    l.ScrollWidth = std::max(std::min(l.PaintWidth, 968 - okWidth), 150);
    l.ScrollHeight = std::min(l.PaintHeight, 686);
    l.TabWidth = l.ScrollWidth + 16;
    l.TabHeight = l.ScrollHeight + 32;
    l.ClientWidth = l.TabWidth + okWidth + 50;
    l.ClientHeight = l.TabHeight + 16;
    l.OkLeft = l.ClientWidth - okWidth - 12;
    l.CancelLeft = l.ClientWidth - cancelWidth - 12;
    l.ComboLeft = l.ClientWidth - cancelWidth - 27;
    l.BevelLeft = l.OkLeft - 20;
    return l;
}

// The centre, not the left edge: string 0 lies at 16 + 10 = 26.
int PickerBoxX(int string) {
    return kPitch * string + kPickerLeft + kPitch / 2;
}

int PickerBoxY(int module) {
    return kPitch * (module + 1);
}

// The output parameters are written on a hit alone; after a miss they keep the caller's values. A
// click on a box whose position has no module in this inverter counts as a miss.
bool HitPickerPosition(const TIV& iv, const TTreeExtent& extent, int inverter, int x, int y,
                       int& string, int& module) {
    for (int i = 0; i < extent.MaxStrings; ++i) {
        for (int j = 0; j < extent.MaxModules; ++j) {
            if (HitBox(PickerBoxX(i), PickerBoxY(j), x, y) &&
                iv.Syst.GetArrayIndex(inverter, i, j) >= 0) {
                string = i;
                module = j;
                return true;
            }
        }
    }
    return false;
}

} // namespace IvGraphOptions
