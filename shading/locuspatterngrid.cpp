/*
 * Keeps an editable table of calculation days as text and turns its complete rows into start
 * times, end times and intervals. Load fills the cells from patterns, the editing methods change
 * them, and Patterns reads them back; Arrange sorts and rewrites them in place. Cells may hold
 * unusable text in between: IsInvalidCell judges it, and rows that fail are left out of Patterns.
 * The current cell and its remembered text are shared by the editing methods, so code that changes
 * the current cell has to refresh the remembered text too.
 */
#include "shading/locuspatterngrid.h"

#include "localisation/transstring.h"

#include <algorithm>
#include <charconv>

namespace {

// The whole text must be the number: "12a", " 12", "+5", an empty text and an overflowing number
// fail. For "12a" the value is already set to 12 on return, so callers must go by the result.
bool ReadCellInteger(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && at == end;
}

} // namespace

bool IsPatternValueInRange(int col, int value) {
    switch (col) {
    case TLocusPatternGrid::ColMonth:
        return value >= 1 && value <= 12;
    case TLocusPatternGrid::ColDay:
        return value >= 1 && value <= 31;
    case TLocusPatternGrid::ColStartHour:
    case TLocusPatternGrid::ColEndHour:
        return value >= 0 && value <= 23;
    case TLocusPatternGrid::ColStartMinute:
    case TLocusPatternGrid::ColEndMinute:
        return value >= 0 && value <= 59;
    case TLocusPatternGrid::ColInterval:
        return value >= 1 && value <= 180;
    default:
        // Column 0 holds the row number and accepts no value.
        return false;
    }
}

// The 31 rows are the title row and 30 pattern rows. The title for minutes serves both the start
// and the end column.
TLocusPatternGrid::TLocusPatternGrid(int year) : year_(year), rows_(kDesignRows) {
    const auto& t = Translation::TransString().GetVesmiraIni()->ZuziAnimation;
    rows_[0] = {"No.",      t.TestMonth, t.TestDay, t.StartHour,
                t.Min,      t.EndHour,   t.Min,     t.PeriodMin};
    NumberRows();
}

void TLocusPatternGrid::NumberRows() {
    for (std::size_t r = 1; r < rows_.size(); ++r) {
        rows_[r][0] = std::to_string(r);
    }
}

std::string TLocusPatternGrid::Cell(int col, int row) const {
    if (col < 0 || col >= kColumns || row < 0 || row >= RowCount()) {
        return {};
    }
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TLocusPatternGrid::SetCell(int col, int row, const std::string& text) {
    if (col >= 0 && col < kColumns && row >= 0 && row < RowCount()) {
        rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
    }
}

void TLocusPatternGrid::Load(const TPatterns& patterns) {
    // The shortest of the three vectors counts, so an unmatched entry at the end of one is
    // ignored.
    const std::size_t n =
        std::min({patterns.Starts.size(), patterns.Ends.size(), patterns.Intervals.size()});
    // Row 0 takes one row, hence n + 1. With 40 patterns the 31 rows are too few and the grid gets
    // 44; it does not shrink again for a shorter list.
    if (rows_.size() < n + 1) {
        rows_.resize(n + 4);
        NumberRows();
    }
    for (std::size_t r = 1; r < rows_.size(); ++r) {
        TRow& row = rows_[r];
        for (int c = 1; c < kColumns; ++c) {
            row[static_cast<std::size_t>(c)].clear();
        }
        if (r - 1 < n) {
            const Ttime& s = patterns.Starts[r - 1];
            const Ttime& e = patterns.Ends[r - 1];
            // Listed in column order from column 1, so values[c - 1] belongs to column c. The date
            // comes from the start; the end gives just its hour and minute.
            const int values[] = {s.GetMonth(), s.GetDay(),    s.GetHour(),
                                  s.GetMinute(), e.GetHour(), e.GetMinute(),
                                  patterns.Intervals[r - 1]};
            for (int c = 1; c < kColumns; ++c) {
                row[static_cast<std::size_t>(c)] = std::to_string(values[c - 1]);
            }
        }
    }
    SetCurrent(1, 1);
}

bool TLocusPatternGrid::CellValue(int col, int row, int& value) const {
    return ReadCellInteger(Cell(col, row), value) && IsPatternValueInRange(col, value);
}

bool TLocusPatternGrid::IsRowEmpty(int row) const {
    for (int c = 1; c < kColumns; ++c) {
        if (!Cell(c, row).empty()) {
            return false;
        }
    }
    return true;
}

bool TLocusPatternGrid::IsInvalidCell(int col, int row) const {
    if (!IsDataCell(col, row)) {
        return false;
    }
    const std::string text = Cell(col, row);
    if (text.empty()) {
        // A wholly empty row is valid, so unused rows are not marked.
        return !IsRowEmpty(row);
    }
    int value = 0;
    if (!CellValue(col, row, value)) {
        return true;
    }
    int month = 0;
    // The day is checked against its month once that month is readable; until then 1 to 31 is
    // enough. The year decides whether 29 February passes.
    if (col == ColDay && CellValue(ColMonth, row, month)) {
        return value > Ttime::DaysInMonth(year_, month);
    }
    // Either end cell reports the fault of the pair: start 9:30 and end 9:15 give 555 < 570, so
    // both are invalid. Equal times pass. If one of the four cells is unreadable the times are not
    // compared, and that cell is invalid by itself.
    if (col == ColEndHour || col == ColEndMinute) {
        int sh = 0, sm = 0, eh = 0, em = 0;
        if (CellValue(ColStartHour, row, sh) && CellValue(ColStartMinute, row, sm) &&
            CellValue(ColEndHour, row, eh) && CellValue(ColEndMinute, row, em)) {
            return eh * 60 + em < sh * 60 + sm;
        }
    }
    return false;
}

bool TLocusPatternGrid::IsInvalidRow(int row) const {
    for (int c = 1; c < kColumns; ++c) {
        if (IsInvalidCell(c, row)) {
            return true;
        }
    }
    return false;
}

bool TLocusPatternGrid::IsCompleteRow(int row) const {
    // The month test rules out empty rows, which have no invalid cell. With the month filled,
    // another empty cell would be invalid, so a complete row has seven readable values.
    return row >= 1 && row < RowCount() && !Cell(ColMonth, row).empty() && !IsInvalidRow(row);
}

void TLocusPatternGrid::SetCurrent(int col, int row) {
    col_ = col;
    row_ = row;
    remembered_ = Cell(col, row);
}

// Checks the column's range alone, so 31 in a February row stays and is left to IsInvalidCell. An
// emptied cell is accepted. The result is also true when the old text was put back, since the
// typed text may still be on screen.
bool TLocusPatternGrid::LeaveCell(int col, int row) {
    const std::string text = Cell(col_, row_);
    if (text == remembered_) {
        SetCurrent(col, row);
        return false;
    }
    int value = 0;
    if (!text.empty() && !(ReadCellInteger(text, value) && IsPatternValueInRange(col_, value))) {
        // Must come before SetCurrent, which overwrites both the position and the remembered text.
        SetCell(col_, row_, remembered_);
    }
    SetCurrent(col, row);
    return true;
}

bool TLocusPatternGrid::IsDataCell(int col, int row) const {
    return col >= 1 && col < kColumns && row >= 1 && row < RowCount();
}

void TLocusPatternGrid::Paste(const std::string& text) {
    if (!IsDataCell(col_, row_)) {
        return;
    }
    PasteGridText(*this, text, col_, row_);
    // The pasted text becomes the remembered one; otherwise leaving the cell would treat it as
    // typed and could put back the text from before the paste.
    remembered_ = Cell(col_, row_);
}

void TLocusPatternGrid::InsertRow() {
    if (!IsDataCell(col_, row_)) {
        return;
    }
    // Without the extra row, the shift below would lose the contents of the last row.
    if (!IsRowEmpty(RowCount() - 1)) {
        rows_.emplace_back();
        NumberRows();
    }
    // Goes from the bottom up, so that a row is copied down before it is overwritten. Column 0 is
    // left out, so the numbers stay in place.
    for (int r = RowCount() - 1; r > row_; --r) {
        for (int c = 1; c < kColumns; ++c) {
            SetCell(c, r, Cell(c, r - 1));
        }
    }
    for (int c = 1; c < kColumns; ++c) {
        SetCell(c, row_, "");
    }
    remembered_ = Cell(col_, row_);
}

void TLocusPatternGrid::DeleteRow() {
    if (!IsDataCell(col_, row_)) {
        return;
    }
    DeleteGridRowCells(*this, row_);
    remembered_ = Cell(col_, row_);
}

void TLocusPatternGrid::Clear() {
    for (int r = 1; r < RowCount(); ++r) {
        for (int c = 1; c < kColumns; ++c) {
            SetCell(c, r, "");
        }
    }
    col_ = 1;
    row_ = 1;
    remembered_.clear();
}

bool TLocusPatternGrid::FillTimeBand(int startHour, int startMinute, int endHour, int endMinute,
                                     const std::string& interval) {
    int last = 0;
    for (int r = 1; r < RowCount(); ++r) {
        // A row with just a day is filled too, but stays incomplete until it gets a month.
        if (Cell(ColMonth, r).empty() && Cell(ColDay, r).empty()) {
            continue;
        }
        if (Cell(ColDay, r).empty()) {
            SetCell(ColDay, r, "15");
        }
        // The values are written unchecked; one outside its column's range shows up later as an
        // invalid cell.
        SetCell(ColStartHour, r, std::to_string(startHour));
        SetCell(ColStartMinute, r, std::to_string(startMinute));
        SetCell(ColEndHour, r, std::to_string(endHour));
        SetCell(ColEndMinute, r, std::to_string(endMinute));
        SetCell(ColInterval, r, interval);
        last = r;
    }
    if (last > 0) {
        SetCurrent(1, last);
    }
    return last > 0;
}

void TLocusPatternGrid::Arrange() {
    struct TKeys {
        std::array<int, 4> key; // date, start, end, interval
    };
    std::vector<TKeys> list;
    // The patterns are collected before any cell is rewritten. Incomplete rows are not collected,
    // so their text is lost when the grid is refilled.
    for (int r = 1; r < RowCount(); ++r) {
        if (!IsCompleteRow(r)) {
            continue;
        }
        std::array<int, kColumns> v{};
        for (int c = 1; c < kColumns; ++c) {
            // The result needs no check here, because a complete row has a readable value in every
            // data column.
            CellValue(c, r, v[static_cast<std::size_t>(c)]);
        }
        // Two values are packed into one sortable number: 21 March becomes 321 and 9:30 becomes
        // 930. Both parts are below 100, so / 100 and % 100 recover them.
        list.push_back({{v[1] * 100 + v[2], v[3] * 100 + v[4], v[5] * 100 + v[6], v[7]}});
    }
    // Three exchange passes: on the end, on the start, on the date; the last
    // pass decides the order.
    for (int keyIndex : {2, 1, 0}) {
        const auto k = static_cast<std::size_t>(keyIndex);
        std::size_t j = 0;
        while (j < list.size()) {
            std::size_t smaller = j + 1;
            // Looks for the first later entry with a smaller key. After an exchange j stays, so
            // the search repeats until nothing behind it is smaller; 621, 321, 1222 becomes 321,
            // 621, 1222.
            while (smaller < list.size() && list[smaller].key[k] >= list[j].key[k]) {
                ++smaller;
            }
            if (smaller < list.size()) {
                std::swap(list[j], list[smaller]);
            } else {
                ++j;
            }
        }
    }
    for (int r = 1; r < RowCount(); ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        for (int c = 1; c < kColumns; ++c) {
            SetCell(c, r, "");
        }
        if (i < list.size()) {
            const auto& key = list[i].key;
            const int values[] = {key[0] / 100, key[0] % 100, key[1] / 100, key[1] % 100,
                                  key[2] / 100, key[2] % 100, key[3]};
            for (int c = 1; c < kColumns; ++c) {
                SetCell(c, r, std::to_string(values[c - 1]));
            }
        }
    }
    // The row after the last pattern; the last row when the grid is full.
    SetCurrent(1, std::min(static_cast<int>(list.size()) + 1, RowCount() - 1));
}

TLocusPatternGrid::TPatterns TLocusPatternGrid::Patterns(const Ttime& base) const {
    TPatterns patterns;
    for (int r = 1; r < RowCount(); ++r) {
        if (!IsCompleteRow(r)) {
            continue;
        }
        std::array<int, kColumns> v{};
        for (int c = 1; c < kColumns; ++c) {
            CellValue(c, r, v[static_cast<std::size_t>(c)]);
        }
        // Works on a copy of base, so what the row does not set, such as the year, comes from
        // base.
        Ttime start(base.GetTotalSeconds());
        if (!start.SetMonthDay(v[ColMonth], v[ColDay])) {
            continue; // 29 February and a base year without it
        }
        start.SetHour(v[ColStartHour]);
        start.SetMinute(v[ColStartMinute]);
        // Built from the finished start, so both times share one date.
        Ttime end(start.GetTotalSeconds());
        end.SetHour(v[ColEndHour]);
        end.SetMinute(v[ColEndMinute]);
        // The three vectors grow together, so one index means the same pattern in each. A skipped
        // row adds to none of them, so that index can differ from the grid row.
        patterns.Starts.push_back(start);
        patterns.Ends.push_back(end);
        patterns.Intervals.push_back(v[ColInterval]);
    }
    return patterns;
}
