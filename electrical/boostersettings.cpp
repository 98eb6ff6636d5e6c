/*
 * Keeps the settings grid as rows of display text and works out the arrays, voltages and click
 * targets shown for one inverter. The table is filled from parallel lists, edited through its
 * check, mode and factor methods, and read back by Result, which turns the texts into mode codes
 * and numbers again. A row's mode text decides whether it has a check box and a factor, so modes
 * must be compared with the same set of texts they were written from.
 */
#include "electrical/boostersettings.h"

#include "core/numformat.h"
#include "localisation/transstring.h"
#include "model/wiringcontrol.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace BoosterSettings {

namespace {

const std::string kNoValue = "---";

// NaN fails both comparisons and is refused like a number out of range. value may have been
// overwritten even then, so it counts only when the result is true.
bool ReadFactor(const std::string& text, double& value) {
    try {
        value = ParseNumber(text);
    } catch (const EConvertError&) {
        return false;
    }
    return value >= 0.0 && value <= 1.0;
}

} // namespace

TBoosterTexts ProgramBoosterTexts() {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    TBoosterTexts t;
    t.Modes[PcsMpptBooster] = ini.BoosterForm.PcsMpptBooster;
    t.Modes[PcsMppt] = ini.BoosterForm.PcsMppt;
    t.Modes[ModuleMppt] = ini.BoosterForm.ModuleMppt;
    t.Modes[StringMppt] = ini.BoosterForm.StringMppt;
    t.Single = ini.PcsInputType.Single;
    t.Multi = ini.PcsInputType.Multi;
    return t;
}

const std::string& ModeText(const TBoosterTexts& texts, int mode) {
    return mode >= 0 && mode <= 3 ? texts.Modes[mode] : texts.Modes[PcsMpptBooster];
}

TMpptBooster ModeOfText(const TBoosterTexts& texts, const std::string& text) {
    for (int m = PcsMpptBooster; m <= ModuleMppt; ++m) {
        if (text == texts.Modes[m]) {
            return static_cast<TMpptBooster>(m);
        }
    }
    return StringMppt;
}

std::string FormatFactor(double value) {
    return FormatFixed(value, 3);
}

TBoosterTable::TBoosterTable(const std::vector<Tinv>& inverters, bool detailMode,
                             const std::vector<TMpptBooster>& boosters,
                             const std::vector<double>& values, double defaultFactor,
                             TBoosterTexts texts)
    : texts_(std::move(texts)), defaultFactor_(defaultFactor) {
    rows_.resize(inverters.size());
    incoming_.resize(inverters.size());
    for (std::size_t i = 0; i < inverters.size(); ++i) {
        const Tinv& inv = inverters[i];
        TBoosterRow& row = rows_[i];
        row.Multi = detailMode && inv.InputType == 1;
        row.Model = detailMode && !inv.Model.empty() ? inv.Model : kNoValue;
        row.InputType = row.Multi ? texts_.Multi : texts_.Single;
        if (row.Multi) {
            row.Mode = texts_.Modes[StringMppt];
        } else {
            const int mode = i < boosters.size() ? static_cast<int>(boosters[i]) : 0;
            // A stored StringMppt on a row that is not multi-string falls back to PcsMpptBooster,
            // so at loading only multi-string rows track per string.
            row.Mode = mode >= 0 && mode <= 2 ? texts_.Modes[mode] : texts_.Modes[PcsMpptBooster];
        }
        // Lists shorter than the inverters are filled up with the default. The number as given
        // stays in incoming_ as the fallback for RevalidateAll. Mode must be set by now because
        // IsBoosterRow reads it.
        incoming_[i] = i < values.size() ? values[i] : defaultFactor_;
        row.Value = IsBoosterRow(static_cast<int>(i)) ? FormatFactor(incoming_[i]) : kNoValue;
        if (inv.InputType == 0) {
            checkAllEnabled_ = true;
        }
    }
}

bool TBoosterTable::IsBoosterRow(int i) const {
    return Row(i).Mode == texts_.Modes[PcsMpptBooster];
}

bool TBoosterTable::HasCheckBox(int i) const {
    const std::string& mode = Row(i).Mode;
    return !mode.empty() && mode != texts_.Modes[StringMppt];
}

bool TBoosterTable::IsFactorEditable(int i) const {
    return Row(i).Value != kNoValue;
}

bool TBoosterTable::AnyChecked() const {
    return std::any_of(rows_.begin(), rows_.end(), [](const TBoosterRow& r) { return r.Checked; });
}

void TBoosterTable::ToggleCheck(int i) {
    if (i < 0 || i >= RowCount()) {
        return;
    }
    TBoosterRow& row = rows_[static_cast<std::size_t>(i)];
    // Unchecking stays possible, so a check that SetAllChecked put on a multi-string row can be
    // taken off by a click.
    if (row.Multi && !row.Checked) {
        return;
    }
    row.Checked = !row.Checked;
}

void TBoosterTable::SetAllChecked(bool checked) {
    for (TBoosterRow& row : rows_) {
        row.Checked = checked;
    }
}

void TBoosterTable::ApplyMode(const std::string& modeText) {
    for (int i = 0; i < RowCount(); ++i) {
        TBoosterRow& row = rows_[static_cast<std::size_t>(i)];
        if (!row.Checked) {
            continue;
        }
        // A checked multi-string row keeps its per-string mode here. The mode is set before the
        // factor because IsBoosterRow must judge the new mode, not the old one.
        if (HasCheckBox(i)) {
            row.Mode = modeText;
        }
        row.Value = IsBoosterRow(i) ? FormatFactor(defaultFactor_) : kNoValue;
    }
}

void TBoosterTable::SetValueText(int i, const std::string& text) {
    if (i >= 0 && i < RowCount()) {
        rows_[static_cast<std::size_t>(i)].Value = text;
    }
}

void TBoosterTable::Validate(int i, double fallback) {
    if (i < 0 || i >= RowCount()) {
        return;
    }
    TBoosterRow& row = rows_[static_cast<std::size_t>(i)];
    if (!IsBoosterRow(i)) {
        row.Value = kNoValue;
        return;
    }
    double value = 0.0;
    // "0.95" becomes "0.950"; "1.2" gives the fallback, which is formatted without a range check
    // of its own.
    row.Value = FormatFactor(ReadFactor(row.Value, value) ? value : fallback);
}

void TBoosterTable::RevalidateAll() {
    for (int i = 0; i < RowCount(); ++i) {
        Validate(i, incoming_[static_cast<std::size_t>(i)]);
    }
}

double TBoosterTable::ValueNumber(int i) const {
    try {
        const double v = ParseNumber(Row(i).Value);
        return std::isnan(v) ? 0.0 : v;
    } catch (const EConvertError&) {
        return 0.0;
    }
}

void TBoosterTable::Result(std::vector<TMpptBooster>& boosters, std::vector<double>& values) const {
    // Without rows the caller's lists are left as they were, not emptied.
    if (rows_.empty()) {
        return;
    }
    boosters.clear();
    values.clear();
    for (int i = 0; i < RowCount(); ++i) {
        const TBoosterRow& row = Row(i);
        boosters.push_back(ModeOfText(texts_, row.Mode));
        // Factors come back from the cell text, so one loaded with more than three decimals
        // returns with the three it shows, even if nobody edited it.
        values.push_back(row.Value == kNoValue ? defaultFactor_ : ValueNumber(i));
    }
}

// Works in two passes: panel numbers are gathered without repeats, then names. Two panels sharing
// a name give one row, with the module model of the panel met first.
std::vector<std::string> ArrayList(const TwiringControl& w, int inverter) {
    std::vector<int> panels;
    for (int k = 0; k < w.GetInverterStringCount(inverter); ++k) {
        for (int j = 0; j < w.GetStringLength(inverter, k); ++j) {
            const int panel = w.GetEntryPanel(inverter, k, j);
            if (panel >= 0 && std::find(panels.begin(), panels.end(), panel) == panels.end()) {
                panels.push_back(panel);
            }
        }
    }
    std::vector<std::string> names, rows;
    for (int panel : panels) {
        const std::string name = w.GetPanelName(panel);
        if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) {
            continue;
        }
        names.push_back(name);
        rows.push_back(name + "(" + w.GetPanelModuleModel(panel) + ")");
    }
    return rows;
}

std::vector<TStringVoltage> StringVoltages(const TwiringControl& w, int inverter,
                                           const std::vector<std::vector<int>>& wiredCounts,
                                           const TArrayVoc& arrayVoc) {
    std::vector<TStringVoltage> list;
    const int strings = w.GetInverterStringCount(inverter);
    for (int k = 0; k < strings; ++k) {
        TStringVoltage s;
        s.Number = k + 1;
        // Without a count for this string Series stays 0, so the loop below adds nothing and the
        // string is listed with 0 V.
        if (inverter >= 0 && static_cast<std::size_t>(inverter) < wiredCounts.size() &&
            static_cast<std::size_t>(k) < wiredCounts[static_cast<std::size_t>(inverter)].size()) {
            s.Series = wiredCounts[static_cast<std::size_t>(inverter)][static_cast<std::size_t>(k)];
        }
        for (int j = 0; j < s.Series; ++j) {
            // Strings hold the model's panel numbers; the document knows arrays
            // by the index they were loaded from.
            const int array = w.GetPanelArrayIndex(w.GetEntryPanel(inverter, k, j));
            double voc = 0.0;
            // A place whose array or voltage is unknown adds nothing to the sum but still counts
            // in Series.
            if (array >= 0 && arrayVoc && arrayVoc(array, voc)) {
                s.Voc += voc;
            }
        }
        list.push_back(s);
    }
    return list;
}

TDiagramSize DiagramSize(int stringsPerPcs, int modulesPerString) {
    return {kCellPitch * (stringsPerPcs + 1) + 30, kCellPitch * (modulesPerString + 1) + 30};
}

void ModuleBoxCentre(int k, int j, int& x, int& y) {
    x = k * kCellPitch + kCellPitch / 2;
    y = (j + 1) * kCellPitch + 15;
}

// Finds the cell by division, then tests the box inside it. k and j may be changed even when the
// answer is false.
bool ModuleAt(const TwiringControl& w, int inverter,
              const std::vector<std::vector<int>>& wiredCounts, int x, int y, int& k, int& j) {
    if (x == 0 || y <= kCellPitch / 2) {
        return false;
    }
    k = x / kCellPitch;
    if (k >= w.GetInverterStringCount(inverter)) {
        return false;
    }
    // The inverse of ModuleBoxCentre: place 0 is centred at y 35, its box covers 26 to 43 and its
    // band here 25 to 44. Division truncates towards zero, so y 11 to 24 also gives j 0, and only
    // the box test at the end rejects it.
    j = (y - kCellPitch / 2 - 15) / kCellPitch;
    // A negative inverter or k turns into a huge index here, fails the size tests and counts as no
    // wired modules.
    const auto p = static_cast<std::size_t>(inverter);
    const int wired = p < wiredCounts.size() && static_cast<std::size_t>(k) < wiredCounts[p].size()
                          ? wiredCounts[p][static_cast<std::size_t>(k)]
                          : 0;
    if (j >= wired || j < 0) {
        return false;
    }
    int cx = 0, cy = 0;
    ModuleBoxCentre(k, j, cx, cy);
    const int left = cx - kModuleBoxSize / 2, top = cy - kModuleBoxSize / 2;
    return x >= left && x < left + kModuleBoxSize && y >= top && y < top + kModuleBoxSize;
}

} // namespace BoosterSettings
