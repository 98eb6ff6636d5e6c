#pragma once
// The point table of the ground-area frame on its string grid: row numbers
// and unit headers, every committed cell kept a valid length within 10000 m
// (or given its text from before the edit back), paste, insert-row and
// delete-row framed by a snapshot of the cells, the outline check, and a
// notification of the observer after every change. The grid belongs to the
// frame; this object hooks its cell editor and keys.

#include "core/point.h"
#include "sitetools/groundkind.h"

#include <memory>
#include <vector>

class IGridCells;
class TStringGrid;

namespace Cad::SettingView {

class IObserverGrid;

class TGridShape {
public:
    TGridShape(TStringGrid* grid, int rows);
    ~TGridShape();
    TGridShape(const TGridShape&) = delete;
    TGridShape& operator=(const TGridShape&) = delete;

    // Set before the grid takes input (not owned).
    void SetObserver(IObserverGrid* observer) { observer_ = observer; }
    // "X[m]"/"Y[m]", or "[ft]" in feet.
    void SetUnitHeaders();
    // Returns how many points did not fit.
    int SetPoints(const std::vector<TPoint2>& points);
    TCheckResult Check() const;
    IGridCells& Cells() { return *cells_; }
    const IGridCells& Cells() const { return *cells_; }

    // The pop-up menu's actions on the current data cell.
    void Paste();
    void InsertRow();
    void DeleteRow();

    // The cell editor committed text over what the cell held before.
    void CellCommitted(int col, int row, const std::string& before);
    void Notify();

private:
    bool CurrentIsDataCell() const;
    template <class TAction> void RunFramed(TAction action);

    TStringGrid* grid_;
    IObserverGrid* observer_ = nullptr;
    std::unique_ptr<IGridCells> cells_;
};

} // namespace Cad::SettingView
