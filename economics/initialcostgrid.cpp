/*
 * Keeps the displayed cells of the cost grid in step with the items bound to its rows, and rounds
 * and totals their money. SetItem copies an item into a row's binding and writes the cells from
 * it; inserting, deleting and moving rows are chains of such copies. A binding therefore belongs
 * to a row position, not to an item, and a pointer from GetItem shows another item after rows have
 * shifted. Row 0 is the header and gets no binding, so the loops over items start at 1.
 */
#include "economics/initialcostgrid.h"

#include "core/currency.h"
#include "core/numformat.h"

#include <cmath>

namespace Economy::InitialCost::GridAccessor {

namespace {
namespace initialcostgrid_detail {

int DecimalsOf(const TCurrency* currency) {
    return currency ? currency->DecimalPlaces : 0;
}

double PriceOf(const TInitialCostItem& item, const TCurrency* currency) {
    return currency ? item.GetPrice(*currency) : item.GetPrice(TCurrency(std::string(), 0));
}

// SetItem and CellTextEquals both use this text, so an unedited cell compares equal to what is
// shown. An empty price or amount stays blank rather than becoming a formatted zero.
std::string CellText(const TInitialCostItem& item, int column, const TCurrency* currency) {
    switch (column) {
    case NameColumn:
        return item.Name;
    case MakerColumn:
        return item.Maker;
    case ModelColumn:
        return item.Model;
    case PriceColumn:
        return item.Price.empty() ? std::string() : FormatAmount(PriceOf(item, currency), currency);
    case QuantityColumn:
        return item.Quantity;
    case AmountColumn:
        return item.Amount.empty() ? std::string() : FormatAmount(item.GetAmount(), currency);
    default:
        return std::string();
    }
}

} // namespace initialcostgrid_detail
} // namespace

TCostGrid::TCostGrid() : rows_(1) {}

bool TCostGrid::InGrid(int col, int row) const {
    return col >= 0 && col < kColumnCount && row >= 0 && row < RowCount();
}

void TCostGrid::Changed() const {
    if (OnChanged) {
        OnChanged();
    }
}

std::string TCostGrid::Cell(int col, int row) const {
    return InGrid(col, row) ? rows_[static_cast<std::size_t>(row)].cells[col] : std::string();
}

void TCostGrid::SetCell(int col, int row, const std::string& text) {
    if (InGrid(col, row)) {
        rows_[static_cast<std::size_t>(row)].cells[col] = text;
        Changed();
    }
}

void TCostGrid::SetRows(int count) {
    // Bindings live on the heap, so pointers to those of kept rows survive a reallocation of
    // rows_, while those of cut rows dangle. A count of 0 removes the header too.
    rows_.resize(static_cast<std::size_t>(std::max(count, 0)));
    Changed();
}

bool TCostGrid::HasBinding(int row) const {
    return Binding(row) != nullptr;
}

TInitialCostItem* TCostGrid::Binding(int row) const {
    return row >= 0 && row < RowCount() ? rows_[static_cast<std::size_t>(row)].binding.get()
                                        : nullptr;
}

void TCostGrid::SetBinding(int row, std::unique_ptr<TInitialCostItem> binding) {
    if (row >= 0 && row < RowCount()) {
        rows_[static_cast<std::size_t>(row)].binding = std::move(binding);
    }
}

std::string FormatAmount(double value, const TCurrency* currency) {
    return FormatNumber(value, initialcostgrid_detail::DecimalsOf(currency));
}

void SetItem(TCostGrid& grid, int row, const TInitialCostItem& item, const TCurrency* currency) {
    TInitialCostItem* binding = grid.Binding(row);
    if (!binding) {
        return;
    }
    // The copy first: the item may be the binding of another row.
    const TInitialCostItem copy = item;
    *binding = copy;
    for (int column = 0; column < kColumnCount; ++column) {
        grid.SetCell(column, row, initialcostgrid_detail::CellText(copy, column, currency));
    }
}

TInitialCostItem* GetItem(const TCostGrid& grid, int row) {
    return grid.Binding(row);
}

bool CellTextEquals(const TInitialCostItem& item, int column, const std::string& text,
                    const TCurrency* currency) {
    if (column < 0 || column >= kColumnCount) {
        return false;
    }
    return initialcostgrid_detail::CellText(item, column, currency) == text;
}

int GetCellEditMode(const TCostGrid& grid, int row, int column) {
    const TInitialCostItem* item = row > 0 ? grid.Binding(row) : nullptr;
    if (!item || column < 0 || column >= kColumnCount) {
        return ReadOnly;
    }
    const bool textColumn = column == MakerColumn || column == ModelColumn;
    // Item names go through the selector, a heading's name is typed in place, and a subtotal's
    // name is fixed. Price, quantity and amount are open on items only.
    switch (item->Kind) {
    case TInitialCostItem::Item:
        return column == NameColumn ? NameSelector : GridEditor;
    case TInitialCostItem::SubtotalHeading:
        return column == NameColumn || textColumn ? GridEditor : ReadOnly;
    case TInitialCostItem::Subtotal:
        return textColumn ? GridEditor : ReadOnly;
    default:
        return ReadOnly;
    }
}

int InsertRow(TCostGrid& grid, int position, const TCurrency* currency) {
    if (grid.RowCount() < 1) {
        grid.SetRows(1); // the header row
    }
    const int count = grid.RowCount();
    const int p = position <= 0 ? 1 : std::min(position, count);
    grid.SetRows(count + 1);
    // SetItem ignores a row without a binding, so the new last row gets one before the items are
    // shifted.
    grid.SetBinding(count, std::make_unique<TInitialCostItem>());
    // Runs from the bottom so that no item is overwritten before it has been copied: with 4 rows
    // and p = 2, row 4 takes row 3, row 3 takes row 2, then row 2 is emptied.
    for (int i = count; i > p; --i) {
        if (const TInitialCostItem* above = grid.Binding(i - 1)) {
            SetItem(grid, i, *above, currency);
        }
    }
    SetItem(grid, p, TInitialCostItem(), currency);
    return p;
}

int DeleteRow(TCostGrid& grid, int row, const TCurrency* currency) {
    const int count = grid.RowCount();
    if (row < 1 || row > count - 1) {
        return -1;
    }
    // Runs from the top for the same reason; the row left over at the end is cut.
    for (int i = row; i < count - 1; ++i) {
        if (const TInitialCostItem* below = grid.Binding(i + 1)) {
            SetItem(grid, i, *below, currency);
        }
    }
    grid.SetRows(count - 1);
    return row;
}

int MoveRowUp(TCostGrid& grid, int row, const TCurrency* currency) {
    if (row < 2 || row > grid.RowCount() - 1 || !grid.HasBinding(row) ||
        !grid.HasBinding(row - 1)) {
        return -1;
    }
    const TInitialCostItem copy = *grid.Binding(row);
    SetItem(grid, row, *grid.Binding(row - 1), currency);
    SetItem(grid, row - 1, copy, currency);
    return row - 1;
}

int MoveRowDown(TCostGrid& grid, int row, const TCurrency* currency) {
    if (row < 1 || row > grid.RowCount() - 2 || !grid.HasBinding(row) ||
        !grid.HasBinding(row + 1)) {
        return -1;
    }
    const TInitialCostItem copy = *grid.Binding(row);
    SetItem(grid, row, *grid.Binding(row + 1), currency);
    SetItem(grid, row + 1, copy, currency);
    return row + 1;
}

void SetRowCount(TCostGrid& grid, int count) {
    grid.SetRows(count);
    // Bindings only: callers follow with SetItem for each row, or old cell texts stay beside empty
    // items.
    for (int row = 1; row < count; ++row) {
        grid.SetBinding(row, std::make_unique<TInitialCostItem>());
    }
}

void ClearTags(TCostGrid& grid) {
    for (int row = 0; row < grid.RowCount(); ++row) {
        grid.SetBinding(row, nullptr);
    }
}

double RoundAmount(double value, const TCurrency* currency) {
    // At two decimals 1.005 * 100 is 100.49999999999999; adding 0.5 alone truncates to 100, the
    // extra 1e-10 lifts it to 101 and the result is 1.01. Without decimals -2.5 gives -3. Zero and
    // NaN pass through unchanged.
    const double f = std::pow(10.0, initialcostgrid_detail::DecimalsOf(currency));
    if (value > 0.0) {
        return std::trunc(value * f + 0.5 + 1e-10) / f;
    }
    if (value < 0.0) {
        return std::trunc(value * f - 0.5 - 1e-10) / f;
    }
    return value;
}

void CalcTotal(const TCostGrid& grid, bool taxShown, double taxPercent, double& sum, double& tax,
               const TCurrency* currency) {
    sum = 0.0;
    for (int row = 1; row < grid.RowCount(); ++row) {
        const TInitialCostItem* item = grid.Binding(row);
        // Subtotal rows repeat money already counted in the items above them and would double the
        // sum.
        if (item && item->Kind == TInitialCostItem::Item) {
            sum += item->GetAmount();
        }
    }
    // Tax is taken once on the whole sum, not row by row: 999 at 8 percent is 79.92, or 80 without
    // decimals.
    tax = taxShown ? RoundAmount(sum * taxPercent * 0.01, currency) : 0.0;
}

} // namespace Economy::InitialCost::GridAccessor
