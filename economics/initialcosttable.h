#pragma once
// The rules of the initial-cost page without its widgets: the item grid with
// its header row, the default list of a new project, the row operations, the
// commit of a typed cell by its column, the subtotals, the totals with the
// consumption tax, and the writing back into the cost record. The page's
// widgets (economics/ui/initialcosteditor.h) show the grid and the totals and
// call these operations; the grid, not the cost record, holds the items while
// the page is open.

#include "economics/initialcostgrid.h"

#include <functional>
#include <string>
#include <vector>

class IEquipmentExtractor;
class TCurrency;
class TEcono;
class TSystemCost;

namespace Economy::InitialCost {

struct TExpenseItem;

// Money magnitudes above this are refused in the grid.
constexpr double kMaxInitialCostAmount = 1e11;

// The general number form with up to 15 significant digits, no separators:
// how the rows store computed prices and amounts.
std::string DecimalText(double value);

// The tax percentage typed into the total options: a number (an exponent
// allowed, empty counting as 0) from 0 to 100; an unreadable text takes the
// current percentage.
bool ReadTaxPercent(const std::string& text, double current, double& value);

// One row of the totals grid: its label and its money text.
struct TTotalRow {
    std::string Label;
    std::string Money;
};

class TInitialCostTable {
public:
    // Whether the user answers Yes to the question.
    using TQuestion = std::function<bool(const std::string& text)>;

    // The record and the currency stay the caller's and must outlive the table.
    TInitialCostTable(TSystemCost& cost, const TCurrency& currency);
    // The table keeps the currency: a temporary one would be gone by the first use.
    TInitialCostTable(TSystemCost& cost, TCurrency&& currency) = delete;

    GridAccessor::TCostGrid& Grid() { return grid_; }
    const GridAccessor::TCostGrid& Grid() const { return grid_; }
    TSystemCost& Cost() { return cost_; }
    const TCurrency& Currency() const { return currency_; }

    // The header row, the items of the record (a record without items first
    // gets the ten default rows), the totals' rows, the subtotals and totals.
    void Initialize();
    void WriteHeader();

    // Row operations at a grid row (1 ..); each returns the row to select.
    int InsertRow(int row);
    // A subtotal heading at the row and its subtotal directly below it.
    int InsertSubtotal(int row);
    // The row's new position, or -1 when it did not move.
    int MoveRowUp(int row);
    int MoveRowDown(int row);
    // The last data row removed leaves one empty row.
    int RemoveRow(int row);
    // The project's modules, then its inverters, as rows from the row on.
    void InsertEquipment(int row, const IEquipmentExtractor& extractor);
    // The chosen expense items from the row on, in the order of the list.
    void InsertExpenseItems(int row, const std::vector<TExpenseItem>& chosen);
    // The name chosen in the name selector: an entirely empty row also takes
    // the amount of the expense item of that name. A name holding a character
    // the edition's code page cannot hold is refused, saying which.
    void ApplyName(int row, const std::string& name, const std::vector<TExpenseItem>& expenses);

    // Applies the text typed into the cell; true when the row was rewritten
    // (also when a refused text brought back the stored value). A name, maker
    // or model holding a character the edition's code page cannot hold is
    // refused, saying which.
    bool CommitCell(int column, int row, const std::string& text);

    // The grid written into the record, the rows numbered in their order.
    void StoreItems();

    void UpdateSubtotals();
    // The totals' labels (three rows with the tax shown, else two).
    void UpdateTotalRows();
    void UpdateTotals();
    const std::vector<TTotalRow>& TotalRows() const { return totals_; }
    // The sum of the items before tax, as last totalled.
    double Sum() const { return sum_; }

    // The tax options of the total options dialog: stored in the record, the
    // totals re-laid.
    void SetTaxOptions(bool shown, double percent);
    // The rows of an accepted CSV file in place of all rows, with its tax.
    void ImportItems(const std::vector<TInitialCostItem>& items, bool taxShown, double percent);

    // "Clear price and quantity?"; without a handler an information box with
    // Yes and No asks through the message sink.
    TQuestion AskClearPriceAndQuantity;
    // The totals' rows changed in number (the page re-lays its grids).
    std::function<void()> OnTotalRowsChanged;
    // The totals' texts changed.
    std::function<void()> OnTotalsChanged;

private:
    bool CommitPrice(TInitialCostItem& item, const std::string& text) const;
    bool CommitQuantity(TInitialCostItem& item, const std::string& text) const;
    bool CommitAmount(TInitialCostItem& item, const std::string& text) const;
    bool Ask(const std::string& text) const;
    // A name, maker or model the edition's code page cannot hold (the save
    // writes them in it): said, and true.
    bool Refused(const std::string& text);
    void Refresh();

    TSystemCost& cost_;
    const TCurrency& currency_;
    GridAccessor::TCostGrid grid_;
    std::vector<TTotalRow> totals_;
    double sum_ = 0.0;
    bool refusing_ = false;
};

// The items of the record into a grid of six columns (a record without items
// first gets the default list), with its subtotals; no header, no widths.
void FillInitialCostGrid(TSystemCost& cost, GridAccessor::TCostGrid& grid, const TEcono& econo);
void FillInitialCostGrid(TSystemCost& cost, GridAccessor::TCostGrid& grid,
                         const TCurrency& currency);

} // namespace Economy::InitialCost
