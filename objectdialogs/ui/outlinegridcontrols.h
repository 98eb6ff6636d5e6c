#pragma once
// What the vertex-grid dialogs (building, free shape, check area, no-install
// area) share on the window's side of their outline grid: the grid's columns
// and its pop-up menu, its cell editor, cell editing held off while the
// dialog writes many cells, and the paste of the clipboard's cells.

#include <QAbstractItemView>

#include <functional>

class QAction;
class QMenu;
class QStyledItemDelegate;
class QTableWidget;
class QWidget;
class TStringGrid;

namespace ObjectDialogs {

// The pop-up menu of a vertex grid: Cut and Copy kept hidden and disabled as
// designed, then Paste, Insert a row and Delete a row, each calling its
// handler. The actions belong to the owner, the menu is named menuName.
struct TOutlineGridMenu {
    QMenu* Menu = nullptr;
    QAction* Cut = nullptr;
    QAction* Copy = nullptr;
    QAction* Paste = nullptr;
    QAction* Insert = nullptr;
    QAction* Delete = nullptr;
};
TOutlineGridMenu MakeOutlineGridMenu(QWidget* owner, const char* menuName,
                                     std::function<void()> paste, std::function<void()> insert,
                                     std::function<void()> remove);

// A grid of a row number and two coordinates: the number column 36 pixels
// wide, the coordinates valueWidth; cells edited on a double click, F2 or
// any key; the headers and row numbers centred, the coordinates right-aligned.
void SetUpCoordinateGrid(TStringGrid* grid, int valueWidth);
// The menu pops up where the grid is right-clicked.
void PopUpOverGrid(QTableWidget* grid, QMenu* menu);

// Cell editing off while it lives, so that no cell editor opens on the cells
// the dialog writes; the grid's edit triggers back afterwards.
class TNoCellEditing {
public:
    explicit TNoCellEditing(QTableWidget* grid);
    ~TNoCellEditing();
    TNoCellEditing(const TNoCellEditing&) = delete;
    TNoCellEditing& operator=(const TNoCellEditing&) = delete;

private:
    QTableWidget* grid_;
    QAbstractItemView::EditTriggers triggers_;
};

// The grid's cell editor taking the keys of a length, signed or not, in the
// current length unit. Owned by the grid.
QStyledItemDelegate* MakeLengthCellDelegate(QTableWidget* grid, bool signedLength);

// The clipboard's cells written from the grid's selection on, no cell editor
// opening.
void PasteOutlineCells(QTableWidget* grid);

// The widget is the grid or lies inside it (its cell editor).
bool IsInsideGrid(const QWidget* widget, const QWidget* grid);

} // namespace ObjectDialogs
