/*
 * Judges and formats one PV array entry for a dialog without touching any control. The entry check
 * can first refresh the array's module data and then runs its tests in a fixed order, handing back
 * the first refusal, which a separate lookup turns into a message. Number texts go through one
 * strict parser that rejects trailing characters, and the functions built on it write their result
 * only on success. The rest derives display values from the array: size labels, tracking items, a
 * contrasting colour and the tracking point's position. Nothing is kept between calls.
 */
#include "objectdialogs/panelentry.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/pvmodule.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ObjectDialogs {

namespace {

// Arch angles closer together than this count as equal: 30 to 30 is refused, 30 to 30.01 passes.
constexpr double kArchOrderTolerance = 0.0004;

// Accepts a text only when all of it is one finite number, blanks around it aside: " 1.5 " passes,
// "1.5m", "", "inf" and "nan" do not. The output may be overwritten even on failure, so callers
// pass a local variable.
bool ParseWholeText(const std::string& text, double& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno only on an error, so a stale ERANGE from an earlier call would refuse a
    // good number.
    errno = 0;
    value = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE || !std::isfinite(value)) {
        return false;
    }
    while (*end == ' ' || *end == '\t') {
        ++end;
    }
    return *end == '\0';
}

} // namespace

// The module data is renewed before the check so that the size test judges the renewed width and
// height. Without a module list the entry is checked as it stands.
TPanelEntryFault CheckPanelEntry(Tpanel& entry, const Tpv* modules, bool makerAndModelChosen) {
    if (modules) {
        entry.SetModule(*modules);
    }
    return PanelEntryFault(entry, makerAndModelChosen);
}

// The comparison is false for NaN, so a tilt without a value is refused just like a negative one
// unless the arch is checked.
bool IsPanelTiltAccepted(const Tpanel& entry) {
    return entry.Tilt >= 0.0 || entry.ArchChecked;
}

TPanelEntryFault PanelEntryFault(const Tpanel& entry, bool makerAndModelChosen) {
    if (!IsPanelTiltAccepted(entry)) {
        return TPanelEntryFault::Tilt;
    }
    if (!makerAndModelChosen) {
        return TPanelEntryFault::Module;
    }
    const int count = entry.GetModuleCount();
    if (count > Tpanel::kMaxModules) {
        return TPanelEntryFault::ModuleCount;
    }
    // Written as negated comparisons so that a NaN size is refused as well.
    if (!(entry.ModuleWidth > 0.0) || !(entry.ModuleHeight > 0.0) || count <= 0) {
        return TPanelEntryFault::ModuleSize;
    }
    // Together the three conditions keep both angles within 0 to 180 with the start below the end;
    // a NaN in either fails them.
    if (entry.ArchChecked && !(entry.ArchTiltStart >= 0.0 && entry.ArchTiltEnd <= 180.0 &&
                               entry.ArchTiltStart + kArchOrderTolerance <= entry.ArchTiltEnd)) {
        return TPanelEntryFault::Arch;
    }
    return TPanelEntryFault::None;
}

std::string PanelEntryFaultText(TPanelEntryFault fault) {
    const auto& panel = Translation::TransString().GetVesmiraIni()->Panel;
    switch (fault) {
    case TPanelEntryFault::Tilt:
        return panel.Msg0;
    case TPanelEntryFault::Module:
        return panel.Msg6;
    case TPanelEntryFault::ModuleCount:
        return Localisation::FormatText(panel.Msg1, Tpanel::kMaxModules);
    case TPanelEntryFault::ModuleSize:
        return panel.Msg2;
    case TPanelEntryFault::Arch:
        return panel.Msg3;
    case TPanelEntryFault::None:
        break;
    }
    return {};
}

// A fixed array passes at once; the clearance is asked about only when the array tracks.
bool HasTrackingHeight(const Tpanel& entry) {
    return entry.TrackingType == PANEL_TUIBI_NASI || !entry.NeedsTrackingClearance();
}

// Null entries and arrays without wiring leave no slot, so a position in the result is not a
// position in the input.
std::vector<int> WiredModuleCounts(const std::vector<const Tpanel*>& arrays) {
    std::vector<int> counts;
    for (const Tpanel* array : arrays) {
        if (array && array->HasWiredModules()) {
            counts.push_back(array->GetModuleCount());
        }
    }
    return counts;
}

std::string FormatSunPitch(double pitch) {
    if (std::isinf(pitch)) {
        return "---";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", pitch);
    // No minus sign in front of a zero.
    const std::string shown(text);
    // Rounding turns -0.004 into "-0.00", which is shown as "0.00"; -0.01 keeps its sign.
    return shown == "-0.00" ? "0.00" : shown;
}

bool ParseSunPitch(const std::string& text, double& pitch) {
    // Tested first because the number parser refuses infinity; this reads back what FormatSunPitch
    // writes.
    if (text == "---") {
        pitch = std::numeric_limits<double>::infinity();
        return true;
    }
    double value = 0.0;
    if (!ParseWholeText(text, value)) {
        return false;
    }
    pitch = value;
    return true;
}

std::string FormatRhombusOffset(int32_t halfModules) {
    char text[32];
    // An even count is a whole number of modules and shows no decimal: 4 gives "2", 5 gives "2.5".
    if (halfModules % 2 == 0) {
        std::snprintf(text, sizeof text, "%d", halfModules / 2);
    } else {
        std::snprintf(text, sizeof text, "%.1f", halfModules * 0.5);
    }
    return text;
}

bool ApplyRhombusOffset(Tpanel& entry, const std::string& text) {
    double n = 0.0;
    if (!ParseWholeText(text, n)) {
        return false;
    }
    // Rounds down to half modules: 1.7 becomes floor(3.4) = 3, an offset of 1.5. With 10 modules
    // per row 9.9 gives 19 and is taken, while 10 gives 20 and is refused. The range test comes
    // before the cast, so the value fits an int.
    const double half = std::floor(2.0 * n);
    if (!(half >= 0.0 && half < 2.0 * entry.ModuleNumberHorizontal)) {
        return false;
    }
    entry.SetRhombusDifference(static_cast<int>(half));
    return true;
}

bool ParseWholeNumber(const std::string& text, int& value) {
    double v = 0.0;
    // Judged by value, not spelling, so "3.0" counts as 3. The bound keeps the cast within a
    // 32-bit int.
    if (!ParseWholeText(text, v) || v != std::trunc(v) || std::fabs(v) > 1.0e9) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

TPanelSizeLabels PanelSizeLabels(const Tpanel& entry, const std::string& perRowText,
                                 const std::string& rowsText, bool freeChecked) {
    TPanelSizeLabels size;
    if (entry.ArrayShape == PANEL_BARA) {
        size.Width = entry.ArrayWidth;
        size.Depth = entry.ArrayDepth;
        return size;
    }
    const double cellWidth = entry.ModuleWidth + entry.PitchHorizontal;
    const double cellDepth = entry.ModuleHeight + entry.PitchVertical;
    switch (entry.ArrayShape) {
    case PANEL_HISI:
        if (entry.ModuleNumberVertical > 0) {
            // Each row after the first adds the offset once: 10 modules per row, 4 rows and an
            // offset of one half module give 0.5 x 3 + 10 = 11.5 cells.
            size.Width = (entry.RhombusDifference / 2.0 * (entry.ModuleNumberVertical - 1) +
                          entry.ModuleNumberHorizontal) *
                         cellWidth;
        }
        break;
    case PANEL_KUKEI: {
        int perRow = 0;
        int rows = 0;
        if (!ParseWholeNumber(perRowText, perRow) || !ParseWholeNumber(rowsText, rows)) {
            // The first text may have parsed before the second failed, so its count is taken back
            // and the width becomes 0.
            perRow = 0;
        }
        size.Width = cellWidth * perRow;
        break;
    }
    case PANEL_NINI: {
        int longest = 0;
        for (int32_t n : entry.FreeRowModules) {
            longest = std::max(longest, static_cast<int>(n));
        }
        size.Width = cellWidth * longest;
        break;
    }
    default:
        break;
    }
    // Every row counts with its pitch, the last one included.
    size.Depth =
        freeChecked ? cellDepth * entry.FreeRowCount : cellDepth * entry.ModuleNumberVertical;
    return size;
}

// Resets the wiring cell by cell, since a copied array brings its source's circuit and string
// numbers along; -1 stands for no assignment.
void PrepareAppendedPanel(Tpanel& panel, int32_t id, std::function<double()> azimuthOffset) {
    panel.ReflectedLightVisible = false;
    panel.GroupNo = -1;
    panel.SetAzimuthOffsetCallback(std::move(azimuthOffset));
    panel.Id = id;
    for (Tmodule& cell : panel.Cells()) {
        cell.CircuitIndex = -1;
        cell.StringIndex = -1;
        cell.StringPosition = -1;
        cell.WiringAux = 0;
        cell.Excluded = false;
    }
}

std::string FormatTransmittance(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Any item outside 1 to 3 means no tracking.
TTrackingType TrackingTypeOfItem(int item) {
    switch (item) {
    case 1:
        return PANEL_TUIBI_HOI;
    case 2:
        return PANEL_TUIBI_KSYA;
    case 3:
        return PANEL_TUIBI_BOTH;
    default:
        return PANEL_TUIBI_NASI;
    }
}

int TrackingItemOf(TTrackingType type) {
    switch (type) {
    case PANEL_TUIBI_NASI:
        return 0;
    case PANEL_TUIBI_HOI:
        return 1;
    case PANEL_TUIBI_KSYA:
        return 2;
    case PANEL_TUIBI_BOTH:
        return 3;
    }
    return -1;
}

TColor ContrastColor(TColor background) {
    const int channels[3] = {static_cast<int>(background & 0xFF),
                             static_cast<int>((background >> 8) & 0xFF),
                             static_cast<int>((background >> 16) & 0xFF)};
    bool extreme = false;
    bool bright = false;
    for (int c : channels) {
        extreme = extreme || c <= 68 || c >= 188;
        bright = bright || c >= 128;
    }
    // Inverting a mid-range colour would give nearly the same one: 0x808080 would become 0x7F7F7F,
    // so it gets black instead, and 0x646464 gets white. One extreme channel is enough to invert
    // the whole colour.
    if (extreme) {
        return (background ^ 0xFFFFFF) & 0xFFFFFF;
    }
    return bright ? 0x000000 : 0xFFFFFF;
}

int LegacyTrackingPointX(const Tpanel& entry, int trackingItem, int l, int r, double xScale) {
    const double cell = entry.ModuleWidth + entry.PitchHorizontal;
    const int mid = (l + r) / 2;
    // The lowest row of a free layout is its last one.
    const int lowest = entry.FreeRowCount > 0 && entry.FreeRowCount <= Tpanel::kMaxRows
                           ? entry.FreeRowModules[static_cast<std::size_t>(entry.FreeRowCount - 1)]
                           : 0;
    const double row = xScale * cell * entry.ModuleNumberHorizontal;
    // With a row count outside 1 to kMaxRows this is 0, and the point of a justified free layout
    // falls on the edge itself.
    const double lowestRow = xScale * cell * lowest;
    // Tilt only puts the point at a corner of the lowest row. With l = 0, r = 200 and a row 80
    // pixels wide, a rhombus leaning left gives 120, any other 0.
    if (trackingItem == 2) {
        switch (entry.ArrayShape) {
        case PANEL_NINI:
            return entry.FreeArrayJustification == PANEL_LEFT    ? l
                   : entry.FreeArrayJustification == PANEL_RIGHT ? r
                                                                 : mid;
        case PANEL_HISI:
            return entry.RhombusDirection == rdLeft ? static_cast<int>(r - row) : l;
        default:
            return l;
        }
    }
    // The other items take the middle of the lowest row: the same rhombus gives 160 leaning left
    // and 40 leaning right.
    switch (entry.ArrayShape) {
    case PANEL_NINI:
        return entry.FreeArrayJustification == PANEL_LEFT    ? static_cast<int>(l + lowestRow / 2)
               : entry.FreeArrayJustification == PANEL_RIGHT ? static_cast<int>(r - lowestRow / 2)
                                                             : mid;
    case PANEL_HISI:
        return entry.RhombusDirection == rdRight ? static_cast<int>(l + row / 2)
                                                 : static_cast<int>(r - row / 2);
    default:
        return mid;
    }
}

} // namespace ObjectDialogs
