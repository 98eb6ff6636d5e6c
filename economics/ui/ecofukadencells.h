#pragma once
// The cells of the load and price dialog's two grids (ecofukadenfrm.h).

class QStyledItemDelegate;
class TFilteredCellDelegate;
class TLoadPricePresenter;
class TStringGrid;

// The load grid's cells: the total row in the button face with a line along
// its top, the unused second band filled so that its texts vanish; the editor
// takes the keys of a decimal number. Owned by the grid.
TFilteredCellDelegate* MakeLoadCellDelegate(TStringGrid* grid,
                                            const TLoadPricePresenter& presenter);
// The sum grid's cells: texts right-aligned below the headers, a line above
// the totals. Installed on the grid, which owns it.
QStyledItemDelegate* InstallSumCellDelegate(TStringGrid* grid);
