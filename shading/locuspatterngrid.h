#pragma once
// The pattern list of the locus simulation dialog: one calculation day per
// row (month, day, start hour and minute, end hour and minute, interval),
// with the row numbers in column 0 and the titles in row 0. It keeps the
// current cell and the text that cell had when it became current; leaving a
// cell checks what was typed against its column's range.

#include "core/gridtext.h"
#include "core/ttime.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TLocusPatternGrid : public IGridCells {
public:
    enum TColumn {
        ColMonth = 1,
        ColDay = 2,
        ColStartHour = 3,
        ColStartMinute = 4,
        ColEndHour = 5,
        ColEndMinute = 6,
        ColInterval = 7,
    };
    static constexpr int kColumns = 8;
    static constexpr int kDesignRows = 31;

    struct TPatterns {
        std::vector<Ttime> Starts;
        std::vector<Ttime> Ends;
        std::vector<int32_t> Intervals;
    };

    // Days of a month are those of the year given (the model time's).
    explicit TLocusPatternGrid(int year);

    // ---- cells ----
    int ColCount() const override { return kColumns; }
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    int FixedCols() const override { return 1; }
    int FixedRows() const override { return 1; }
    // Empty outside the grid; writing outside does nothing.
    std::string Cell(int col, int row) const override;
    void SetCell(int col, int row, const std::string& text) override;

    // The patterns into rows 1 on, later rows emptied; the grid grows to
    // patterns + 4 rows when it has fewer than patterns + 1. The current cell
    // becomes (1, 1).
    void Load(const TPatterns& patterns);

    // An empty cell in a row with another filled cell; a text that is no
    // whole number within its column's range; a day beyond its month; an end
    // time (column 5 or 6) before the start time.
    bool IsInvalidCell(int col, int row) const;
    bool IsInvalidRow(int row) const;
    // The month is filled and no cell is invalid.
    bool IsCompleteRow(int row) const;

    int CurrentCol() const { return col_; }
    int CurrentRow() const { return row_; }
    const std::string& RememberedText() const { return remembered_; }
    // Makes the cell current without any check and remembers its text.
    void SetCurrent(int col, int row);
    // Leaves the current cell for the new one. A changed text that is no
    // whole number within the column's range gets the remembered text back.
    // True when the current cell's text had changed (the grid is repainted).
    bool LeaveCell(int col, int row);

    // ---- operations on the current cell ----
    bool IsDataCell(int col, int row) const;
    // Comma values from the current cell rightwards, lines downwards; what
    // falls outside is dropped. Nothing with a fixed cell current.
    void Paste(const std::string& text);
    // The current row and those below move one row down, the current row is
    // emptied; a filled last row makes the grid grow by one row first.
    void InsertRow();
    // The rows below move one row up; the last row is emptied.
    void DeleteRow();
    // Every data cell emptied; (1, 1) current with nothing remembered.
    void Clear();
    // Rows with a month or a day get the times and the interval; an empty
    // day becomes 15. False when no row was filled.
    bool FillTimeBand(int startHour, int startMinute, int endHour, int endMinute,
                      const std::string& interval);
    // The complete rows in date order from row 1; the rest emptied.
    void Arrange();

    // The complete rows in grid order, each a copy of base with the row's
    // month, day, hours and minutes.
    TPatterns Patterns(const Ttime& base) const;

private:
    using TRow = std::array<std::string, kColumns>;
    bool IsRowEmpty(int row) const;
    bool CellValue(int col, int row, int& value) const;
    void NumberRows();

    int year_;
    std::vector<TRow> rows_;
    int col_ = 1;
    int row_ = 1;
    std::string remembered_;
};

// The accepted values of a pattern column: 1..12, 1..31, 0..23, 0..59,
// 0..23, 0..59, 1..180.
bool IsPatternValueInRange(int col, int value);
