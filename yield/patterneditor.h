#pragma once
// The control-pattern editor without its window: a copy of the pattern list
// (position 0 the none pattern, never shown), the pattern shown, and its rate
// grid of the 48 half hours of the day (expanded) or of the half hours that
// have a point. Points off the half hours are neither shown nor changed.

#include "yield/controlpattern.h"

#include <string>
#include <vector>

namespace PowerControl {

class TControlPatternEditor {
public:
    static constexpr int kHalfHours = 48;

    // shownIndex: the list position the caller shows (0 or less: none). A
    // list holding only the none pattern gets pattern 1 at once.
    TControlPatternEditor(int shownIndex, const std::vector<TPattern>& patterns);

    const std::vector<TPattern>& Patterns() const { return patterns_; }
    // The combo: the id of every pattern from position 1 on.
    std::vector<int32_t> ComboIds() const;
    // Combo index k shows list position k + 1; -1 when nothing is shown.
    int ComboIndex() const { return comboIndex_; }
    void SelectComboIndex(int index);
    const TPattern& ShownPattern() const;

    // False when 400 patterns are held already (nothing added). The new id
    // fills the first gap of the ascending ids and is shown.
    bool AddPattern();
    // Removes the shown pattern and shows the one before it (the first after
    // deleting the first); the last one gone, a new pattern 1 is added.
    void DeletePattern();

    bool Expanded() const { return expanded_; }
    // Refills the grid.
    void SetExpanded(bool expanded);

    // Grid rows 1.. (row 0 is the header): the time label and the rate text.
    int RowCount() const { return static_cast<int>(labels_.size()); }
    const std::string& Label(int row) const;
    const std::string& Rate(int row) const;
    // Collapsed rows without a point (the pattern has points off the half
    // hours) take no entry: they have no time.
    bool IsRowEditable(int row) const;

    // The text a cell had when its editor opened.
    void RememberCell(int row);
    // The rate cell left with a text: the same text does nothing; a number 0
    // to 100 is shown "#0" and set at the row's time; an empty text removes
    // the row's point, except in row 1; anything else brings the remembered
    // text back. False when the entry was refused.
    bool StoreCell(int row, const std::string& text);
    // Empty, or a number StoreCell takes (0 to 100).
    static bool IsRateText(const std::string& text);

    // "H:MM～"
    static std::string FormatTimeLabel(int hour, int minute);
    // The pattern key of a row: from the row number when expanded, else from
    // its label; false for a row without a readable label.
    bool RowTime(int row, Ttime& time) const;

    // The step line of the shown pattern.
    TPatternChart Chart() const;

private:
    void FillGrid();
    TPattern& Shown();

    std::vector<TPattern> patterns_;
    int comboIndex_ = -1;
    bool expanded_ = true;
    std::vector<std::string> labels_;
    std::vector<std::string> rates_;
    std::string remembered_;
};

} // namespace PowerControl
