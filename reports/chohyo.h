#pragma once
// The report table base of the power and economy reports: the item list (one
// value text per report row for each item number) shown through the column
// list (which item each table column shows, with its headings, decimals and
// summary kind). It answers cell texts and column summaries and draws itself,
// fitted, into a rectangle of any canvas.

#include "core/binfile.h"
#include "core/canvas.h"
#include "core/rect.h"
#include "reports/printedtable.h"
#include "reports/reportitem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TCsv;

// A report's rectangle cleared to white before its table is drawn. Pages draw
// a table after pictures and graphs, whose last fill colour (a 3D view's
// plate, a key colour) is still the canvas brush then; the table never takes
// it. The canvas brush stays as it was.
void ClearReportArea(TCanvas& canvas, const TRect& rect);

class Tchohyo {
public:
    Tchohyo();
    virtual ~Tchohyo();
    Tchohyo(const Tchohyo&) = default;
    Tchohyo& operator=(const Tchohyo&) = default;

    int GetColumnCount() const { return columnCount; }
    int GetRowCount() const { return rowCount; }
    // The empty text for a column outside the list.
    std::string GetColumnTitle(int column) const;
    std::string GetColumnUnit(int column) const;
    // 0 for a column outside the list.
    int GetColumnDecimals(int column) const;

    // The label column's texts (and every text item's) as they are; a number
    // rounded to the column's decimals; the no-value text as it is; the empty
    // text outside the table. Sends one progress step first.
    std::string GetCellText(int column, int row) const;

    // The summaries of a column, by the report's own rules (the power rules
    // unless the plain-summary flag is set); the empty text (-1 for the row)
    // for a column outside the list, without a valid item, or whose summary
    // kind does not ask for it. areas are the module areas per inverter and
    // totalArea the system's, read by the PV efficiency mean only.
    std::string GetMaxText(int column) const;
    int GetMaxRow(int column) const;
    std::string GetMeanText(int column, const std::vector<double>& areas, double totalArea) const;
    std::string GetSumText(int column) const;

    // False and nothing written for a column outside the list.
    bool GetColumn(int column, int32_t& item, std::string& title, std::string& unit,
                   int32_t& decimals, int32_t& summaryKind, bool& inUse) const;
    bool CopyColumn(int column, TFieldConfig& setting) const;

    // A column inside the list gets the six fields (its instantaneous-value
    // name stays); a column at or past the end appends one new column.
    // Columns not in use are removed at once. A negative column does nothing.
    void SetColumn(int column, int32_t item, const std::string& title, const std::string& unit,
                   int32_t decimals, int32_t summaryKind, bool inUse);
    // The same with a whole setting.
    void PutColumn(int column, const TFieldConfig& setting);
    // Nothing for a column outside the list; nothing is removed.
    void SetColumnUnit(int column, const std::string& unit);

    // CSV files. The heading rows (titles, units) and the data rows (the cell
    // texts); a cell holding a comma, quote or line break is quoted, except in
    // the label column, whose CSV labels and headings ("6,1,10,0") are meant
    // to spread over fields. Mode 0 replaces the file, 1 appends, any other
    // writes nothing and succeeds. A failure shows the FailToAccess message
    // once and leaves the previous file as it was.
    bool SaveHeadingCSV(const std::string& fileName, int mode);
    bool SaveDataCSV(const std::string& fileName, int mode);
    // The heading and the data rows as one file, written in one step.
    bool SaveTableCSV(const std::string& fileName);
    // The rows appended to a table from row on; row ends after them.
    void AddHeadingRows(TCsv& table, int& row) const;
    void AddDataRows(TCsv& table, int& row) const;

    // ---- column settings files (reportsettings.cpp) ----
    // The column list as a 16-bit section of the tag (1536 the power report,
    // 1537 the economy report, 0 in the program settings file) at the file
    // position. False when a record grew past what its 16-bit length holds or
    // a write failed.
    bool WriteSettings(HBINFILE file, int16_t tag) const;
    // Looks for the section of the tag from the file position, stepping over
    // whole records, and reads it into the column list. False, with the table
    // unchanged, when there is none or it is damaged (a length below 0 or past
    // the section or file).
    bool ReadSettings(HBINFILE file, int16_t tag);
    // A .wcs (tag 1536) or .ecs (1537) file: the one section, saved through a
    // temporary file renamed over the target, so a failure keeps the previous
    // file. False when it could not be written.
    bool SaveSettingsFile(const std::string& fileName, int16_t tag) const;
    // False, with the table unchanged, when the file cannot be opened or holds
    // no sound section of the tag.
    bool LoadSettingsFile(const std::string& fileName, int16_t tag);

    // The whole table fitted into the rectangle, on the paper's white (see
    // ClearReportArea); no module areas are known here, so a PV efficiency
    // mean shows 0.
    virtual void Print(TCanvas& canvas, TRect rect);

    // -1 the whole system.
    int32_t inverterIndex = -1;
    // Kept equal to the length of the column list by every column edit.
    int32_t columnCount = 0;
    int32_t rowCount = 0;
    std::vector<Tchoitem> items;
    std::vector<TFieldConfig> columns;
    // 0 the power report's summary rules, 1 plain summaries (economy report).
    int32_t plainSummary = 0;
    TPrintedChohyo printedTable;
    // Called once per cell text: a long export (a year of per-step rows is
    // about a million cells) reports its progress through it. Keep it cheap;
    // the receiver decides how often it repaints.
    std::function<void()> OnProgressStep;

protected:
    void RemoveUnusedColumns();
    // The headings (title, unit, instantaneous-value name) the report gives
    // the item in the current edition, each set the report may have given it;
    // none here. A column read from a file whose heading is an edition's text
    // of one of them shows the current one (ShowStoredHeadings).
    virtual std::vector<TFieldConfig> StandardHeadings(int32_t item) const;
    void ShowStoredHeadings();

private:
    // The column's setting and its item; null when either is missing.
    const TFieldConfig* ColumnAt(int column) const;
    const Tchoitem* ItemOf(const TFieldConfig& setting) const;
};
