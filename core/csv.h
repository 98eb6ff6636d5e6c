#pragma once
// An in-memory table of text cells read from and written to comma-separated
// files. Cells are UTF-8 in memory; files are in the ANSI code page and are
// converted when read and written. Cells are addressed (column, row), both
// zero-based.
//
// Reading: files are read as editors write them (Platform::TextFile: UTF-8
// with or without its mark, else the ANSI code page; UTF-16 and UTF-32 by
// their form); lines end with CR LF, LF or CR alone; a line whose first character is the
// comment character is skipped; reading stops at the first empty line, as the
// system's readers and the files written for them expect (a table written with
// gaps by SetCell therefore reads back only up to its first gap), and counts
// the lines of text it left after it (linesNotRead): a table read so is not
// the whole file. With EmptyLinesPassed an empty line is passed over instead.
// Writing: every line ends with CR LF; the file is written to a temporary file
// beside it and renamed over it, so a failed write leaves the previous file as
// it was.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class TCsv {
public:
    struct TCsvRecord {
        std::vector<std::string> cells;
    };

    enum Option {
        TrailingEmptyField = 0,  // reading: a comma ending a line yields one more, empty, field
        Quoted = 1,              // quote-aware reading; writing quotes cells that need it
        EmptyLinesPassed = 2,    // reading: an empty line is passed over, not the end
    };

    std::vector<TCsvRecord> rows;
    std::string fileName;              // of the last load or save
    std::vector<int32_t> fieldCounts;  // fields that reading found in each line
    // Lines of text after the empty line that reading stopped at (comments
    // not counted): 0 when the last read took the whole file.
    int32_t linesNotRead = 0;
    char commentChar = '#';
    std::set<Option> options;  // set by users before loading or saving

    TCsv() = default;

    // Replaces the table by the file's rows; false (the table unchanged) when
    // the file cannot be read.
    bool LoadFromFile(const std::string& name);
    // Writes all rows, replacing the file. A file that cannot be created shows
    // the FailToAccess message; every failure returns false.
    bool SaveToFile(const std::string& name);
    // Writes all rows after the file's content, creating the file when missing.
    bool AppendToFile(const std::string& name);

    int GetRowCount() const { return static_cast<int>(rows.size()); }
    // The fields that reading found in the row; for a row that reading did not
    // produce (added by SetCell), its number of cells. 0 outside the table.
    int GetColCount(int row) const;
    // A copy of the cell; empty for any cell outside the table.
    std::string GetCell(int column, int row) const;
    // Stores the text, growing the table: rows added before the row hold one
    // empty cell each, cells added before the column are empty. Negative
    // indices do nothing.
    void SetCell(int column, int row, const std::string& text);
    // The leading integer (as atol reads it) of the cell in the column of the
    // first row whose first cell is the key; -1 when no row has that key.
    int32_t LookupInt(const std::string& key, int column) const;

    // Splitting and quoting, as reading and writing use them.
    static int SplitLine(const std::string& line, bool trailing, std::vector<std::string>& fields);
    static int SplitQuotedLine(const std::string& line, bool trailing,
                               std::vector<std::string>& fields);
    // From position (after an opening quote) to the closing quote: appends the
    // field's characters (two quotes stand for one) and returns the position
    // after the closing quote, or -1 when the line ends first.
    static int ReadQuotedField(const std::string& line, int position, std::string& field);
    static int CountQuotes(const std::string& line, int position);
    // The cell with its quotes doubled, in quotes when it holds a comma or a quote.
    static std::string QuoteField(const std::string& cell);

private:
    bool Read();
    bool Write(bool append);
    int ParseLine(const std::string& line, int row);
};
