#pragma once
// The string grid of the forms: a table whose fixed rows and columns are real
// cells (addressed by index like any other, drawn like headers, never edited
// or selected), with FixedCols and FixedRows as properties so that form
// translation and the layout helpers find them. And the exchange of any string
// grid (a QTableWidget, with or without those properties) with the clipboard:
// one line per row, values separated by commas (core/gridtext.h).

#include "core/gridtext.h"

#include <QTableWidget>

#include <functional>
#include <string>

class TStringGrid : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(int FixedCols READ FixedCols WRITE SetFixedCols)
    Q_PROPERTY(int FixedRows READ FixedRows WRITE SetFixedRows)
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }
    void SetColCount(int count);
    void SetRowCount(int count);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void SetFixedCols(int count);
    void SetFixedRows(int count);

    // The text of a cell; empty outside the grid. Writing outside does nothing.
    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& text);

    // The current cell; -1 when there is none.
    int Col() const { return currentColumn(); }
    int Row() const { return currentRow(); }
    void SetCol(int col);
    void SetRow(int row);
    // The pixel rectangle of a cell in the grid's own coordinates.
    QRect CellRect(int col, int row) const;
    int GridLineWidth() const { return 1; }
    // The column width that shows the text whole in a cell: its longest line
    // in the grid's font, the cell's text margins and the grid line.
    int TextColumnWidth(const QString& text) const;

    // The user typed a key in the grid (before the grid handles it): the Qt key
    // code and the shift state.
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    // The user starts editing a data cell (a typed character, F2 or a double
    // click). Without a handler the grid edits the cell itself. A typed
    // character that opened the grid's own cell editor goes into it.
    std::function<void(int col, int row)> OnShowEditor;
    // The alignment of a cell's text; left and centred vertically by default.
    std::function<Qt::Alignment(int col, int row)> OnGetCellAlignment;

    // Where the grid grows by typing: Tab in the last editable cell asks for
    // one more row (true when it was added) and goes on to its first
    // editable cell. Without a handler Tab stays in the last cell.
    std::function<bool()> OnAppendRow;

    Qt::Alignment CellAlignment(int col, int row) const;
    bool IsFixedCell(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }
    // The data cells a user types into; every editable one without a rule.
    // The others (words between the values, a choice the form opens its own
    // chooser for, a total the form fills) are passed by Tab, and a key
    // typed on one goes into the next cell typed into (none: it is dropped).
    void SetTypingCells(std::function<bool(int col, int row)> typing);
    bool IsTypingCell(int col, int row) const { return !typing_ || typing_(col, row); }

protected:
    // The one typing rule of the grids: Tab and Shift+Tab go from editable
    // cell to editable cell (GridTypingCell), wrapping to the next or the
    // previous row; the arrows, Home, End and the page keys land only on
    // shown cells that are neither fixed nor read-only, passing the others.
    // Enter ends the edit and stays on its cell.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Tab or Shift+Tab out of an open editor with no cell to go on to (the
    // last typed cell, the first): the edit ends on its cell, its text taken.
    // The view would open a new editor on the same cell with the text the
    // cell held before the owner took the typed one, and write that back.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QTableWidgetItem* ItemAt(int col, int row) const;
    // A cell whose row and column are shown; one the arrows may land on:
    // shown, not fixed, enabled and editable.
    bool IsShownCell(int col, int row) const;
    bool IsLandingCell(int col, int row) const;
    void StyleCells();
    void TypeIntoEditor(QKeyEvent* event);

    int fixedCols_ = 1;
    int fixedRows_ = 1;
    std::function<bool(int col, int row)> typing_;
};

// The cells of a QTableWidget for the grid text operations: its items, with
// the fixed counts of the FixedCols and FixedRows properties (0 when absent).
class TTableCells : public IGridCells {
public:
    explicit TTableCells(QTableWidget* grid) : grid_(grid) {}
    int ColCount() const override;
    int RowCount() const override;
    int FixedCols() const override;
    int FixedRows() const override;
    std::string Cell(int col, int row) const override;
    void SetCell(int col, int row, const std::string& text) override;

private:
    QTableWidget* grid_;
};

// The cells a user types into: not fixed (the FixedCols and FixedRows
// properties), not hidden, enabled and editable.
bool IsGridTypingCell(const QTableWidget* grid, int col, int row);
// The editable cell after (forward) or before (col, row) in reading order,
// rows wrapping; (-1, -1) when there is none.
QPoint GridTypingCell(const QTableWidget* grid, int col, int row, bool forward);

// Where an arrow, Home, End or a page key takes the cursor of a table whose
// cells `lands` names: the view's own cell `moved` where it lands, else the
// nearest one past it in the key's direction, else the nearest one back
// towards `current`; `current` when there is none. The string grid's rule,
// for the tables of a model too.
QModelIndex GridLandingCell(const QTableView* view, const QModelIndex& current,
                            const QModelIndex& moved,
                            const std::function<bool(int col, int row)>& lands);

// The selection rectangle of a grid (left, top, right, bottom): the selected
// cells' bounds, or the current cell, or the first data cell.
QRect GridSelection(const QTableWidget* grid);

// Pastes the clipboard's text into the grid from the top-left cell of its
// selection; values outside the grid are dropped. Nothing without text.
void PasteGridFromClipboard(QTableWidget* grid);
// The selected cells to the clipboard, each row a line ended by CR LF.
void CopyGridSelectionToClipboard(QTableWidget* grid);
// Moves the rows below up in every non-fixed column and empties the last row.
void DeleteGridRow(QTableWidget* grid, int row);
