/*
 * Edits a copy of the pattern list and mirrors the shown pattern as rows of time labels and rate
 * texts. comboIndex_, one below the list position, picks the pattern, and FillGrid rebuilds the
 * rows when the choice or the expanded state changes. A cell edit runs from RememberCell to
 * StoreCell, which gets the row's time from RowTime and writes to the pattern without rebuilding
 * the grid.
 */
#include "yield/patterneditor.h"

#include "core/numformat.h"
#include "core/palette.h"

#include <algorithm>
#include <cstdio>

namespace PowerControl {

namespace {

const char* const kPatternLabelMark = "\xEF\xBD\x9E"; // "～"

} // namespace

TControlPatternEditor::TControlPatternEditor(int shownIndex, const std::vector<TPattern>& patterns)
    : patterns_(patterns) {
    // AddPattern needs position 0 occupied: on an empty list it would arrive at id 0 and
    // comboIndex_ -1.
    if (patterns_.empty()) {
        TPattern none;
        none.Id = 0;
        none.Color = kNonePatternColor;
        patterns_.push_back(none);
    }
    if (patterns_.size() == 1) {
        AddPattern();
    } else {
        comboIndex_ = 0;
    }
    if (shownIndex > 0 && shownIndex < static_cast<int>(patterns_.size())) {
        comboIndex_ = shownIndex - 1;
    }
    FillGrid();
}

std::vector<int32_t> TControlPatternEditor::ComboIds() const {
    std::vector<int32_t> ids;
    for (size_t i = 1; i < patterns_.size(); ++i) {
        ids.push_back(patterns_[i].Id);
    }
    return ids;
}

void TControlPatternEditor::SelectComboIndex(int index) {
    if (index >= 0 && index + 1 < static_cast<int>(patterns_.size())) {
        comboIndex_ = index;
        FillGrid();
    }
}

const TPattern& TControlPatternEditor::ShownPattern() const {
    return patterns_[static_cast<size_t>(comboIndex_ + 1)];
}

TPattern& TControlPatternEditor::Shown() {
    return patterns_[static_cast<size_t>(comboIndex_ + 1)];
}

bool TControlPatternEditor::AddPattern() {
    // The none pattern counts in size(), so the test is > to let kMaxPatterns others in beside it.
    if (patterns_.size() > static_cast<size_t>(kMaxPatterns)) {
        return false;
    }
    int32_t id = static_cast<int32_t>(patterns_.size());
    // Up to the first gap an id equals its list position, which is why the id serves as the
    // insertion point below. Ids 0, 1, 3 differ at i = 2, so the new pattern becomes 2 and lands
    // before 3; ids 0, 1, 2 give 3 at the end.
    for (size_t i = 1; i < patterns_.size(); ++i) {
        if (patterns_[i].Id != static_cast<int32_t>(i)) {
            id = static_cast<int32_t>(i);
            break;
        }
    }
    TPattern pattern;
    pattern.Id = id;
    pattern.Color = SeriesColorLight(id);
    patterns_.insert(patterns_.begin() + id, pattern);
    comboIndex_ = id - 1;
    FillGrid();
    return true;
}

void TControlPatternEditor::DeletePattern() {
    if (comboIndex_ < 0) {
        return;
    }
    patterns_.erase(patterns_.begin() + comboIndex_ + 1);
    if (patterns_.size() > 1) {
        // With three patterns in the combo, deleting index 2 shows index 1; deleting index 0 stays
        // at 0, now the pattern that followed.
        comboIndex_ = std::max(0, comboIndex_ - 1);
        FillGrid();
    } else {
        comboIndex_ = -1;
        AddPattern();
    }
}

void TControlPatternEditor::SetExpanded(bool expanded) {
    expanded_ = expanded;
    FillGrid();
}

std::string TControlPatternEditor::FormatTimeLabel(int hour, int minute) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", hour, minute);
    return std::string(text) + kPatternLabelMark;
}

void TControlPatternEditor::FillGrid() {
    const TPattern& pattern = ShownPattern();
    // The point count includes points off the half hours, for which the loop fills no row: points
    // at 0:00, 6:00 and 6:15 make four rows, and row 3 stays empty.
    const int rows = expanded_ ? kHalfHours + 1 : pattern.GetPointCount() + 1;
    labels_.assign(static_cast<size_t>(rows), std::string());
    rates_.assign(static_cast<size_t>(rows), std::string());
    int row = 1;
    for (int half = 0; half < kHalfHours && row < rows; ++half) {
        const int hour = half / 2;
        const int minute = (half % 2) * 30;
        const double rate = pattern.GetRate(PatternTimeOf(hour, minute));
        if (!expanded_ && rate == -1.0) {
            continue;
        }
        labels_[static_cast<size_t>(row)] = FormatTimeLabel(hour, minute);
        rates_[static_cast<size_t>(row)] = rate == -1.0 ? "" : FormatUpToDecimals(rate, 15);
        ++row;
    }
}

const std::string& TControlPatternEditor::Label(int row) const {
    static const std::string empty;
    return row >= 0 && row < RowCount() ? labels_[static_cast<size_t>(row)] : empty;
}

const std::string& TControlPatternEditor::Rate(int row) const {
    static const std::string empty;
    return row >= 0 && row < RowCount() ? rates_[static_cast<size_t>(row)] : empty;
}

bool TControlPatternEditor::IsRowEditable(int row) const {
    return row >= 1 && row < RowCount() && !labels_[static_cast<size_t>(row)].empty();
}

// Has to run for the same row before StoreCell, which compares with this text and restores it on
// refusal.
void TControlPatternEditor::RememberCell(int row) {
    remembered_ = Rate(row);
}

bool TControlPatternEditor::RowTime(int row, Ttime& time) const {
    // Row 14 gives 13 * 30 = 390 minutes, so 6:30. Row 1 is read from its label, 0:00 when
    // expanded.
    if (expanded_ && row >= 2) {
        time = PatternTimeOf(((row - 1) * 30) / 60, ((row - 1) * 30) % 60);
        return true;
    }
    std::string label = Label(row);
    const size_t mark = label.find(kPatternLabelMark);
    if (mark != std::string::npos) {
        label.erase(mark);
    }
    int hour = 0;
    int minute = 0;
    char tail = 0;
    // tail catches text after the minutes: it would make a third conversion, and the label is then
    // refused.
    if (std::sscanf(label.c_str(), "%d:%d%c", &hour, &minute, &tail) != 2 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59) {
        return false;
    }
    time = PatternTimeOf(hour, minute);
    return true;
}

bool TControlPatternEditor::IsRateText(const std::string& text) {
    if (text.empty()) {
        return true;
    }
    try {
        const double rate = ParseNumber(text);
        return rate >= 0.0 && rate <= 100.0;
    } catch (const EConvertError&) {
        return false;
    }
}

bool TControlPatternEditor::StoreCell(int row, const std::string& text) {
    if (!IsRowEditable(row)) {
        return false;
    }
    std::string& cell = rates_[static_cast<size_t>(row)];
    if (text == remembered_) {
        cell = text;
        return true;
    }
    Ttime time;
    if (!RowTime(row, time)) {
        cell = remembered_;
        return false;
    }
    if (text.empty()) {
        if (row == 1) {
            cell = remembered_;
            return false;
        }
        // The label stays until the next FillGrid, so a collapsed row remains editable and can
        // take a new rate.
        Shown().RemoveRate(time);
        cell.clear();
        remembered_.clear();
        return true;
    }
    double rate = 0.0;
    try {
        rate = ParseNumber(text);
    } catch (const EConvertError&) {
        cell = remembered_;
        return false;
    }
    // Written as a negation so that a NaN, which fails both comparisons, is refused too.
    if (!(rate >= 0.0 && rate <= 100.0)) {
        cell = remembered_;
        return false;
    }
    // The cell shows a whole number while the pattern gets the rate as typed: 33.4 reads 33.
    // Because the shown text is remembered, leaving the cell again with 33 counts as unchanged and
    // the pattern keeps 33.4.
    cell = FormatFixed(rate, 0);
    remembered_ = cell;
    Shown().SetRate(time, rate);
    return true;
}

TPatternChart TControlPatternEditor::Chart() const {
    // Drawn from the pattern's own rates, not from the rounded texts of the grid.
    TPatternChart chart;
    DrawPatternChart(ShownPattern(), chart);
    return chart;
}

} // namespace PowerControl
