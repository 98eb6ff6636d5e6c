#pragma once
// Turns a CSV file the program has just written into a one-sheet workbook.
// Every window that saves a table offers this as the second choice of its save
// dialog: it writes its usual CSV to a temporary file, then converts it here.
// The workbook is Office Open XML (.xlsx); the temporary CSV is always removed.

#include <functional>
#include <string>

class TExcel {
public:
    TExcel(std::string targetPath, std::string sourcePath);

    // Reads the source CSV (ANSI code page bytes), writes the workbook with one
    // sheet "sheet1" and deletes the source. Numeric fields become number
    // cells, other non-empty fields text cells. The workbook is written under
    // a temporary name beside the target and renamed over it, so a failure
    // keeps an existing file. False when the source cannot be read, a row or
    // column lies past the sheet's limits, or the workbook cannot be written;
    // nothing is shown, so the caller reports the failure.
    bool ConvertCsv();

    // Made only of ".-0123456789", not ending in '-', and read whole as a
    // decimal number ("1-2", "1.2.3", "." and "-" are texts).
    static bool IsNumeric(const std::string& text);

private:
    std::string targetPath_;
    std::string sourcePath_;
};

// Writes the workbook `target` through a temporary CSV that `writeCsv` writes
// (its own failures said under the workbook's name), then converts it. Every
// failure is said once, naming the workbook and why; no temporary file stays.
bool WriteWorkbookThroughCsv(const std::string& target,
                             const std::function<bool(const std::string& csv)>& writeCsv);
