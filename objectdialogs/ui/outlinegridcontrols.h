#pragma once
// What the vertex-grid dialogs (building, no-install area) share on the
// window's side of their outline grid: the grid's pop-up menu, its cell
// editor, cell editing held off while the dialog writes many cells, and the
// paste of the clipboard's cells.

#include <QAbstractItemView>

#include <functional>

class QAction;
class QMenu;
class QStyledItemDelegate;
class QTableWidget;
class QWidget;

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
