#pragma once
// The exchange format of the table-like inputs with spreadsheets and text
// editors: one line per grid row, values separated by commas (or, when read,
// by blanks, tabs and other control characters), values holding separators
// enclosed in double quotes with inner double quotes doubled. And the grid
// operations built on it, over any cell store.

#include <string>
#include <vector>

// The values of one line. Leading characters 1..32 are skipped; a value is a
// quoted text (a doubled quote inside stands for one) or runs up to the next
// comma or character 0..32; characters 1..32 after a value are skipped, and a
// comma with any such characters after it ends the value. An empty value
// between two commas counts, and so does one after a comma at the very end.
std::vector<std::string> SplitCommaText(const std::string& line);

// One row's values joined by commas. A value holding a character 0..32, a
// double quote or a comma is quoted, with its double quotes doubled. A row of
// exactly one empty value is two double quotes.
std::string JoinCommaText(const std::vector<std::string>& values);

// The lines of a clipboard text: breaks at CR, LF and CR LF; a last line
// without a break counts, a break at the very end adds no empty line; a NUL
// reads as U+FFFD (the text files' rule).
std::vector<std::string> SplitTextLines(const std::string& text);

// The cells of a string grid, addressed by column and row, fixed cells
// included.
class IGridCells {
public:
    virtual ~IGridCells() = default;
    virtual int ColCount() const = 0;
    virtual int RowCount() const = 0;
    virtual int FixedCols() const = 0;
    virtual int FixedRows() const = 0;
    virtual std::string Cell(int col, int row) const = 0;
    virtual void SetCell(int col, int row, const std::string& text) = 0;
};

// Writes the values of each line of text into the cells from (left, top) on:
// line i, value j goes to (left + j, top + i) when that cell exists; values
// outside the grid are dropped. The grid's size does not change.
void PasteGridText(IGridCells& grid, const std::string& text, int left, int top);

// The rows of a paste that sizes a whole table to the text (the spin grid's):
// one per line, each holding the line's first `columns` values (fewer when the
// line has fewer). No rows for a text without a line; such a paste leaves the
// table as it is.
std::vector<std::vector<std::string>> TablePasteRows(const std::string& text, int columns);

// The cells of the rectangle (both corners included), one line per row, each
// line followed by CR LF.
std::string CopyGridText(const IGridCells& grid, int left, int top, int right, int bottom);

// Moves the rows below `row` up by one in every non-fixed column and empties
// the last row. Fixed columns keep their texts; a row outside the grid changes
// nothing.
void DeleteGridRowCells(IGridCells& grid, int row);

// Cells held in memory: a grid without a control, for the rules that run
// headless and for their tests.
class TGridCellStore : public IGridCells {
public:
    TGridCellStore(int cols, int rows, int fixedCols = 1, int fixedRows = 1);
    int ColCount() const override { return cols_; }
    int RowCount() const override { return rows_; }
    int FixedCols() const override { return fixedCols_; }
    int FixedRows() const override { return fixedRows_; }
    // Empty outside the grid; a write outside does nothing.
    std::string Cell(int col, int row) const override;
    void SetCell(int col, int row, const std::string& text) override;

private:
    int cols_;
    int rows_;
    int fixedCols_;
    int fixedRows_;
    std::vector<std::string> cells_;
};
