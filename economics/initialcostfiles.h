#pragma once
// The files of the initial-cost page: the CSV export and import of the item
// list (keyword records for headings, subtotals, the sum, the tax and the
// grand total), the expense items the editor offers with the one-time takeover
// of the older per-user templates, and the running-cost template files that
// the cost-item template dialog shows and saves.

#include "economics/initialcostgrid.h"

#include <string>
#include <vector>

class TCsv;
class TCurrency;
class TInitialCostItem;
class TSystemCost;

namespace Economy::InitialCost {

struct TExpenseItem;

// Codes of ClassifyCsvRow.
enum TCsvRowCode : int {
    CsvItem = 1,
    CsvHeading = 2,
    CsvSubtotal = 3,
    CsvSum = 4,
    CsvTax = 5,
    CsvGrandTotal = 6,
    CsvTaxWithoutPercent = 7,
};

// FormatAmount of the value without its thousands separators.
std::string FormatAmountForCsv(double value, const TCurrency& currency);

// The table the export writes: the header, one record per grid row, the sum,
// the tax (when shown) and the grand total, six fields each.
void BuildInitialCostCsv(const GridAccessor::TCostGrid& grid, const TSystemCost& cost,
                         const TCurrency& currency, TCsv& csv);
// Writes it to the path (replacing the file); false when it cannot be written.
bool WriteInitialCostCsv(const std::string& path, const GridAccessor::TCostGrid& grid,
                         const TSystemCost& cost, const TCurrency& currency);

// The code of the record's first field; text gets the heading's name, the
// tax's percentage text or the field itself (see TCsvRowCode).
int ClassifyCsvRow(const TCsv& table, int row, std::string& text);

// The items of a file the export wrote, with its tax. True only when the
// whole file passed; the outputs are left alone otherwise.
bool ReadInitialCostCsv(const std::string& path, std::vector<TInitialCostItem>& items,
                        bool& taxShown, double& taxPercent, const TCurrency& currency);
// The same on a table already read.
bool ParseInitialCostCsv(const TCsv& table, std::vector<TInitialCostItem>& items, bool& taxShown,
                         double& taxPercent, const TCurrency& currency);

// Renames give up after this many numbered names.
constexpr int kMaxLegacyRenames = 1000;

// The names of an older template file added to the list where name and amount
// are not there yet; the file then gets the extension ".old" (".old.0",
// ".old.1", ... when taken). True when something was added. A file that
// cannot be renamed says so, once.
bool MigrateLegacyTemplate(const std::string& path, std::vector<TExpenseItem>& list,
                           const TCurrency& currency);
// The editor's expense items: the user's list (the standard items when it is
// empty), with the older templates taken over; written back when either
// changed it.
void LoadEditorExpenseItems(std::vector<TExpenseItem>& list, const TCurrency& currency);

// Rows of the cost-item template dialog.
constexpr int kCostTemplateRows = 19;
// Kinds of running-cost templates.
enum TCostTemplateKind : int { SimpleTemplate = 1, DetailedTemplate = 2 };
// "RunningCostListSpl.tpl" or "RunningCostListDtl.tpl"; empty for another kind.
std::string CostTemplateFileName(int kind);
// The template in the settings folder, else the one in the program folder;
// the settings-folder path when neither exists.
std::string FindCostTemplate(int kind);
// The settings-folder path, where templates are saved.
std::string CostTemplateSavePath(int kind);
// The file's lines (CR LF or LF ended, in the ANSI code page); false when it
// cannot be read.
bool ReadCostTemplateLines(const std::string& path, std::vector<std::string>& lines);
// The names become the file's first lines, one each; lines the file holds
// beyond them are kept. False when the file cannot be written (or stands
// there and cannot be read), errno saying why.
bool SaveCostTemplateLines(const std::string& path, const std::vector<std::string>& names);

} // namespace Economy::InitialCost
