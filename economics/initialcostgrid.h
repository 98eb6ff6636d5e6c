#pragma once
// The initial-cost rows as a grid shows them: six text columns (name, maker,
// model, price, quantity, amount), a header row 0, and on every item row a
// binding that owns a copy of the row's TInitialCostItem, from which the row's
// cells are written. The grid is a plain model; a Qt view shows it
// (economics/ui/initialcostgridmodel.h). The free functions keep rows and
// bindings together, tell how a cell may be edited, and round and total money.

#include "core/gridtext.h"
#include "economics/cost.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TCurrency;

namespace Economy::InitialCost::GridAccessor {

enum TColumn : int {
    NameColumn = 0,
    MakerColumn = 1,
    ModelColumn = 2,
    PriceColumn = 3,
    QuantityColumn = 4,
    AmountColumn = 5,
    kColumnCount = 6
};

// Edit modes of GetCellEditMode.
enum TEditMode : int { ReadOnly = -1, GridEditor = 0, NameSelector = 1 };

class TCostGrid : public IGridCells {
public:
    // One header row without a binding.
    TCostGrid();

    int ColCount() const override { return kColumnCount; }
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    int FixedCols() const override { return 0; }
    int FixedRows() const override { return 1; }
    // Empty outside the grid; writing outside does nothing.
    std::string Cell(int col, int row) const override;
    void SetCell(int col, int row, const std::string& text) override;

    // Rows are added or cut at the end; the new rows have empty cells and no
    // binding, the cut rows take their bindings with them.
    void SetRows(int count);
    bool HasBinding(int row) const;
    TInitialCostItem* Binding(int row) const;
    void SetBinding(int row, std::unique_ptr<TInitialCostItem> binding);

    // A view's refresh after any change of cells or rows.
    std::function<void()> OnChanged;

private:
    struct TRow {
        std::array<std::string, kColumnCount> cells;
        std::unique_ptr<TInitialCostItem> binding;
    };
    void Changed() const;
    bool InGrid(int col, int row) const;
    std::vector<TRow> rows_;
};

// FormatNumber of the value with the currency's decimals.
std::string FormatAmount(double value, const TCurrency* currency);
// Copies the item into the row's binding and writes the row's six cells.
void SetItem(TCostGrid& grid, int row, const TInitialCostItem& item, const TCurrency* currency);
// The item of the row's binding (changing it does not change the cells);
// null for a row without one.
TInitialCostItem* GetItem(const TCostGrid& grid, int row);
// The text SetItem shows for the item in that column equals the text.
bool CellTextEquals(const TInitialCostItem& item, int column, const std::string& text,
                    const TCurrency* currency);
// ReadOnly, GridEditor or NameSelector by the row's kind and the column.
int GetCellEditMode(const TCostGrid& grid, int row, int column);
// A new empty item at the position (raised to 1, lowered to RowCount, which
// appends); the rows below move down. Returns its row.
int InsertRow(TCostGrid& grid, int position, const TCurrency* currency);
// The row removed, the rows below moved up; -1 and nothing changed for a row
// outside 1 .. RowCount - 1.
int DeleteRow(TCostGrid& grid, int row, const TCurrency* currency);
// The row swapped with the one above (below); the new row, or -1 when there
// is none to swap with.
int MoveRowUp(TCostGrid& grid, int row, const TCurrency* currency);
int MoveRowDown(TCostGrid& grid, int row, const TCurrency* currency);
// RowCount := count; rows 1 .. count - 1 get new default bindings in place of
// any they had; the cells stay.
void SetRowCount(TCostGrid& grid, int count);
// Every binding freed.
void ClearTags(TCostGrid& grid);
// Half away from zero at the currency's decimals, after adding 1e-10 to the
// magnitude so that halves written in binary just below still go up.
double RoundAmount(double value, const TCurrency* currency);
// sum: the amounts of the kind-0 items, unrounded; tax: the rounded share of
// the sum when the tax is shown, else 0.
void CalcTotal(const TCostGrid& grid, bool taxShown, double taxPercent, double& sum, double& tax,
               const TCurrency* currency);

} // namespace Economy::InitialCost::GridAccessor
