/*
 * Converts between rows of cells and comma-separated lines, and applies this to grids through the
 * IGridCells interface. A paste splits the text into lines, each line into values, and writes
 * those that fall inside the grid; a copy joins each row's cells and ends it with a line break.
 * Joining must quote whatever splitting treats as a delimiter, or one copied cell would come back
 * as several. The functions keep no state between calls.
 */
#include "core/gridtext.h"

#include "platform/textfile.h"

#include <algorithm>

namespace {

// Blanks, tabs and the other control characters; 0 ends a line.
bool IsGridBlank(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}

bool EndsGridValue(char c) {
    // Without the cast, bytes of 128 and above would be negative where char is signed and would
    // cut a UTF-8 character apart.
    return static_cast<unsigned char>(c) <= 32 || c == ',';
}

} // namespace

std::vector<std::string> SplitCommaText(const std::string& line) {
    std::vector<std::string> values;
    const std::size_t n = line.size();
    // Reading past the end gives NUL, so the look-aheads at p + 1 need no range test. A real NUL
    // outside quotes ends the line in the same way.
    auto at = [&](std::size_t i) { return i < n ? line[i] : '\0'; };

    std::size_t p = 0;
    while (IsGridBlank(at(p))) {
        ++p;
    }
    while (at(p) != '\0') {
        std::string value;
        if (at(p) == '"') {
            ++p;
            // Bounded by the length and not by NUL, so a quoted value can hold a NUL. Without a
            // closing quote the value takes the rest of the line.
            while (p < n) {
                if (line[p] == '"') {
                    if (at(p + 1) == '"') {
                        value += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                value += line[p++];
            }
        } else {
            // Stopping at once on a comma yields an empty value: ",,b" gives "", "" and "b".
            const std::size_t start = p;
            while (p < n && !EndsGridValue(line[p])) {
                ++p;
            }
            value = line.substr(start, p - start);
        }
        values.push_back(std::move(value));
        while (IsGridBlank(at(p))) {
            ++p;
        }
        if (at(p) == ',') {
            // The outer loop stops at the end of the line, so the empty value after a final comma
            // is added here: "a," gives "a" and "". With a blank behind the comma, "a, " gives
            // just "a".
            if (at(p + 1) == '\0') {
                values.emplace_back();
            }
            do {
                ++p;
            } while (IsGridBlank(at(p)));
        }
    }
    return values;
}

std::string JoinCommaText(const std::vector<std::string>& values) {
    // An empty line reads back as no values, so a lone empty value needs the quotes. Two empty
    // values do not, since "," already reads as two.
    if (values.size() == 1 && values[0].empty()) {
        return "\"\"";
    }
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string& v = values[i];
        bool quote = false;
        for (char c : v) {
            // A NUL ends a line that is read: only a quoted value keeps it.
            if (c == '\0' || IsGridBlank(c) || c == '"' || c == ',') {
                quote = true;
                break;
            }
        }
        if (i > 0) {
            line += ',';
        }
        if (!quote) {
            line += v;
            continue;
        }
        line += '"';
        for (char c : v) {
            line += c;
            if (c == '"') {
                line += '"';
            }
        }
        line += '"';
    }
    return line;
}

std::vector<std::string> SplitTextLines(const std::string& text) {
    // Pasted text is UTF-8 and ends its lines as a text file does; a NUL in it
    // is no character, as in a file read (it would make a file written from
    // it read as a wide text).
    Platform::TextFile::TForm utf8;
    utf8.Encoding = Platform::TextFile::TEncoding::Utf8;
    return Platform::TextFile::SplitLines(Platform::TextFile::Decode(text, utf8));
}

void PasteGridText(IGridCells& grid, const std::string& text, int left, int top) {
    const std::vector<std::string> lines = SplitTextLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const long row = static_cast<long>(top) + static_cast<long>(i);
        if (row < 0 || row >= grid.RowCount()) {
            continue;
        }
        const std::vector<std::string> values = SplitCommaText(lines[i]);
        for (std::size_t j = 0; j < values.size(); ++j) {
            const long col = static_cast<long>(left) + static_cast<long>(j);
            if (col >= 0 && col < grid.ColCount()) {
                grid.SetCell(static_cast<int>(col), static_cast<int>(row), values[j]);
            }
        }
    }
}

std::vector<std::vector<std::string>> TablePasteRows(const std::string& text, int columns) {
    std::vector<std::vector<std::string>> rows;
    // Clamped before the cast, which would turn a negative count into a huge width.
    const std::size_t width = static_cast<std::size_t>(std::max(columns, 0));
    for (const std::string& line : SplitTextLines(text)) {
        std::vector<std::string> values = SplitCommaText(line);
        if (values.size() > width) {
            values.resize(width);
        }
        rows.push_back(std::move(values));
    }
    return rows;
}

std::string CopyGridText(const IGridCells& grid, int left, int top, int right, int bottom) {
    std::string text;
    // A bottom above top gives an empty text; a right before left gives a bare CR LF for each row.
    for (int row = top; row <= bottom; ++row) {
        std::vector<std::string> values;
        for (int col = left; col <= right; ++col) {
            values.push_back(grid.Cell(col, row));
        }
        text += JoinCommaText(values);
        text += "\r\n";
    }
    return text;
}

// Only FixedCols limits the shift; a row among the fixed rows is treated like any other.
void DeleteGridRowCells(IGridCells& grid, int row) {
    const int rows = grid.RowCount();
    if (row < 0 || row >= rows) {
        return;
    }
    for (int col = grid.FixedCols(); col < grid.ColCount(); ++col) {
        // Runs downwards so that each cell is read before it is overwritten: A, B, C with row 0
        // deleted become B, C and an empty cell.
        for (int r = row; r < rows - 1; ++r) {
            grid.SetCell(col, r, grid.Cell(col, r + 1));
        }
        grid.SetCell(col, rows - 1, std::string());
    }
}

// Members are initialised in declaration order, so cells_ is sized from the clamped cols_ and
// rows_; a negative size gives an empty store.
TGridCellStore::TGridCellStore(int cols, int rows, int fixedCols, int fixedRows)
    : cols_(cols < 0 ? 0 : cols), rows_(rows < 0 ? 0 : rows), fixedCols_(fixedCols),
      fixedRows_(fixedRows),
      cells_(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_)) {}

std::string TGridCellStore::Cell(int col, int row) const {
    if (col < 0 || col >= cols_ || row < 0 || row >= rows_) {
        return {};
    }
    // Stored row by row: with 5 columns, column 2 of row 3 is element 3 * 5 + 2 = 17. SetCell must
    // use the same formula.
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
                  static_cast<std::size_t>(col)];
}

void TGridCellStore::SetCell(int col, int row, const std::string& text) {
    if (col >= 0 && col < cols_ && row >= 0 && row < rows_) {
        cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(col)] = text;
    }
}
