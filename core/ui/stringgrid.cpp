/*
 * Runs a table whose leading rows and columns serve as headers, and decides where the keyboard
 * takes the cursor and when a cell is edited. Tab and typed characters go through GridTypingCell,
 * which walks the cells in reading order; the arrows and page keys go through GridLandingCell,
 * which walks one row or column. StyleCells sets the item flags that both rules depend on. The
 * clipboard and row functions work on a plain QTableWidget too, through TTableCells. Mind the
 * argument order: Qt takes (row, column), the functions here (column, row).
 */
#include "core/ui/stringgrid.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Draws each cell with the alignment its grid gives it.
class TStringGridDelegate : public QStyledItemDelegate {
public:
    explicit TStringGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // This replaces the alignment the base call took from the item, so an alignment set on an
        // item itself has no effect.
        option->displayAlignment = grid_->CellAlignment(index.column(), index.row());
    }

private:
    TStringGrid* grid_;
};

// Reads the count by property name, so a plain QTableWidget works too: it has no such property and
// counts 0. A negative value is raised to 0, so an index of -1 is below every result.
int StringGridFixedCount(const QTableWidget* grid, const char* name) {
    const QVariant v = grid->property(name);
    return v.isValid() ? std::max(v.toInt(), 0) : 0;
}

} // namespace

// ---- TStringGrid ----------------------------------------------------------------

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setDefaultSectionSize(24);
    verticalHeader()->setMinimumSectionSize(8);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The view opens no editor by itself; keyPressEvent and mouseDoubleClickEvent do, so that
    // OnShowEditor can take the edit over.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new TStringGridDelegate(this));
    setTabKeyNavigation(true);
    setColumnCount(5);
    setRowCount(5);
    StyleCells();
    // With one fixed column and row the two calls put the cursor on (1, 1): SetCol raises the
    // missing row from -1 to 1, then SetRow keeps column 1.
    SetCol(fixedCols_);
    SetRow(fixedRows_);
}

// Qt's own setColumnCount leaves new cells without items, so they are made and styled here at
// once. A negative count is taken as 0.
void TStringGrid::SetColCount(int count) {
    setColumnCount(std::max(count, 0));
    StyleCells();
}

void TStringGrid::SetRowCount(int count) {
    setRowCount(std::max(count, 0));
    StyleCells();
}

// Texts stay as they are, and the current cell is not moved even when it becomes a fixed one.
void TStringGrid::SetFixedCols(int count) {
    fixedCols_ = std::max(count, 0);
    StyleCells();
}

void TStringGrid::SetFixedRows(int count) {
    fixedRows_ = std::max(count, 0);
    StyleCells();
}

QTableWidgetItem* TStringGrid::ItemAt(int col, int row) const {
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) {
        return nullptr;
    }
    return item(row, col);
}

std::string TStringGrid::Cells(int col, int row) const {
    const QTableWidgetItem* it = ItemAt(col, row);
    return it ? it->text().toStdString() : std::string();
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) {
        return;
    }
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
        // The new item has Qt's default flags, which would let a fixed cell be selected and
        // edited.
        StyleCells();
    }
    it->setText(QString::fromStdString(text));
}

// Puts an item in every empty position and derives the flags and background of all cells from the
// fixed counts. Flags set on a single item from outside last only until the next call, which each
// of the count setters makes, so a read-only cell has to be marked again afterwards.
void TStringGrid::StyleCells() {
    const QBrush fixedBrush = palette().brush(QPalette::Button);
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                setItem(r, c, it);
            }
            if (IsFixedCell(c, r)) {
                it->setFlags(Qt::ItemIsEnabled);
                it->setBackground(fixedBrush);
            } else {
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
                // An empty brush gives the default background back to a cell that was fixed
                // before.
                it->setBackground(QBrush());
            }
        }
    }
}

void TStringGrid::SetTypingCells(std::function<bool(int col, int row)> typing) {
    typing_ = std::move(typing);
}

// Keeps the current row, but moves it out of the fixed rows. A column outside the grid is ignored;
// a fixed one is accepted.
void TStringGrid::SetCol(int col) {
    const int row = std::max(currentRow(), fixedRows_);
    if (col >= 0 && col < columnCount() && row < rowCount()) {
        setCurrentCell(row, col);
    }
}

void TStringGrid::SetRow(int row) {
    const int col = std::max(currentColumn(), fixedCols_);
    if (row >= 0 && row < rowCount() && col < columnCount()) {
        setCurrentCell(row, col);
    }
}

QRect TStringGrid::CellRect(int col, int row) const {
    // visualRect answers in viewport coordinates; the mapping adds the viewport's offset within
    // the grid.
    const QRect r = visualRect(model()->index(row, col));
    return QRect(viewport()->mapTo(this, r.topLeft()), r.size());
}

Qt::Alignment TStringGrid::CellAlignment(int col, int row) const {
    if (OnGetCellAlignment) {
        return OnGetCellAlignment(col, row);
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if (action == MoveNext || action == MovePrevious) {
        const bool forward = action == MoveNext;
        // Without a current cell the search starts just outside the grid: at (-1, 0) forward, so
        // that (0, 0) is tested first, or one past the last cell backward, so that the last cell
        // is.
        const int col = current.isValid() ? current.column() : (forward ? -1 : columnCount());
        const int row = current.isValid() ? current.row() : (forward ? 0 : rowCount() - 1);
        QPoint next = GridTypingCell(this, col, row, forward);
        // After a row was added the search runs again from the same cell: with five columns, one
        // of them fixed, Tab in (4, 4) reaches (1, 5) on the new row. Shift+Tab never adds a row.
        if (next.x() < 0 && forward && OnAppendRow && OnAppendRow()) {
            next = GridTypingCell(this, col, row, forward);
        }
        return next.x() < 0 ? current : model()->index(next.y(), next.x());
    }
    const QModelIndex moved = QTableWidget::moveCursor(action, modifiers);
    if (!moved.isValid() || !current.isValid() || moved == current ||
        IsLandingCell(moved.column(), moved.row())) {
        return moved;
    }
    // The view stopped on a fixed, hidden or read-only cell. In a row or
    // column of read-only cells alone the cursor stops on a shown one, as in
    // a table that is only read.
    const QModelIndex landing = GridLandingCell(
        this, current, moved, [this](int col, int row) { return IsLandingCell(col, row); });
    // GridLandingCell also returns `current` when it finds nothing. That is right if the cursor
    // already stands on a landing cell; otherwise the second search accepts read-only cells, so
    // that the arrows still move through a read-only column.
    if (landing != current || IsLandingCell(current.column(), current.row())) {
        return landing;
    }
    return GridLandingCell(this, current, moved, [this](int col, int row) {
        return !IsFixedCell(col, row) && IsShownCell(col, row);
    });
}

bool TStringGrid::IsShownCell(int col, int row) const {
    // A column or row of size 0 counts as hidden, since the cursor could not be seen there.
    return col >= 0 && row >= 0 && col < columnCount() && row < rowCount() &&
           !isColumnHidden(col) && !isRowHidden(row) && columnWidth(col) > 0 && rowHeight(row) > 0;
}

// Looks at the flags and not at the SetTypingCells rule, so the arrows can stop on an editable
// cell that Tab passes. IsShownCell checks the bounds before the model is asked.
bool TStringGrid::IsLandingCell(int col, int row) const {
    if (IsFixedCell(col, row) || !IsShownCell(col, row)) {
        return false;
    }
    const Qt::ItemFlags flags = model()->flags(model()->index(row, col));
    return (flags & Qt::ItemIsEnabled) && (flags & Qt::ItemIsEditable);
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem) {
        const QModelIndex current = currentIndex();
        // This call may already add a row through OnAppendRow. The current cell has not moved yet,
        // so when the base class asks moveCursor again, it finds the new row's cell and no second
        // row is added.
        const QModelIndex next = moveCursor(
            hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
        if (!next.isValid() || next == current) {
            hint = QAbstractItemDelegate::NoHint;
        }
    }
    QTableWidget::closeEditor(editor, hint);
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    // The handler runs before the current cell is read, so if it moves the cursor, the key acts on
    // the new cell.
    if (OnKeyDown) {
        OnKeyDown(event->key(), event->modifiers());
    }
    int col = currentColumn();
    int row = currentRow();
    const QString text = event->text();
    // Enter, Tab and Escape carry control characters as text, which isPrint rejects. Shift is
    // allowed, as capitals need it.
    const bool typed = text.size() == 1 && text.at(0).isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typed && col >= 0 && row >= 0 && !IsGridTypingCell(this, col, row)) {
        // Nothing is typed into a fixed cell (a row number or a header the
        // user clicked), a read-only one or one that is not typed into: the
        // key goes to the next cell typed into, a row number's to its row's
        // first one.
        const QPoint cell =
            GridTypingCell(this, std::max(col, fixedCols_) - 1, std::max(row, fixedRows_), true);
        // The search began one column to the left, because GridTypingCell does not test its
        // starting cell: with one fixed column, a key on the row number (0, 3) tests (1, 3) first.
        if (cell.x() >= 0) {
            setCurrentCell(cell.y(), cell.x());
            col = cell.x();
            row = cell.y();
        } else if (!IsFixedCell(col, row)) {
            // A key on a data cell with nowhere to go is dropped here; on a fixed cell it goes on
            // to the view's own handling below.
            return;
        }
    }
    const bool dataCell = col >= fixedCols_ && row >= fixedRows_;
    // F2 is not redirected above, so it can open OnShowEditor's editor on a cell that typed
    // characters pass over.
    const bool opens = typed || event->key() == Qt::Key_F2;
    if (dataCell && opens) {
        if (OnShowEditor) {
            OnShowEditor(col, row);
        } else {
            editItem(item(row, col));
        }
        if (typed) {
            TypeIntoEditor(event);
        }
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TStringGrid::TypeIntoEditor(QKeyEvent* event) {
    // The key that opened the cell's own editor is its first character: it
    // replaces the cell's text, as in a spreadsheet. Editors of the owner's
    // outside the grid take their opening key themselves.
    QWidget* editor = focusWidget();
    // editItem opens nothing on a cell that is not editable. Without these tests the key could be
    // sent back to the grid and enter keyPressEvent again.
    if (state() != QAbstractItemView::EditingState || !editor || editor == this ||
        !viewport()->isAncestorOf(editor)) {
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->selectAll();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor)) {
        spin->selectAll();
    }
    // The editor gets a copy, so accepting or ignoring it does not change the event the grid is
    // handling.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(),
                   event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QCoreApplication::sendEvent(editor, &copy);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableWidget::mouseDoubleClickEvent(event);
    const int col = currentColumn();
    const int row = currentRow();
    if (col >= fixedCols_ && row >= fixedRows_ && col >= 0 && row >= 0) {
        if (OnShowEditor) {
            OnShowEditor(col, row);
        } else {
            editItem(item(row, col));
        }
    }
}

// ---- TTableCells ----------------------------------------------------------------

int TTableCells::ColCount() const {
    return grid_->columnCount();
}

int TTableCells::RowCount() const {
    return grid_->rowCount();
}

int TTableCells::FixedCols() const {
    return StringGridFixedCount(grid_, "FixedCols");
}

int TTableCells::FixedRows() const {
    return StringGridFixedCount(grid_, "FixedRows");
}

std::string TTableCells::Cell(int col, int row) const {
    const QTableWidgetItem* it = grid_->item(row, col);
    return it ? it->text().toStdString() : std::string();
}

void TTableCells::SetCell(int col, int row, const std::string& text) {
    // SetCells ignores positions outside the grid and styles a new item; in a plain table a new
    // item keeps Qt's default flags.
    if (auto* grid = qobject_cast<TStringGrid*>(grid_)) {
        grid->SetCells(col, row, text);
        return;
    }
    QTableWidgetItem* it = grid_->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        grid_->setItem(row, col, it);
    }
    it->setText(QString::fromStdString(text));
}

// ---- Typing rule ----------------------------------------------------------------

bool IsGridTypingCell(const QTableWidget* grid, int col, int row) {
    // The fixed counts are never negative, so these tests also reject a negative col or row before
    // the model is asked.
    if (!grid || col < StringGridFixedCount(grid, "FixedCols") ||
        row < StringGridFixedCount(grid, "FixedRows") || col >= grid->columnCount() ||
        row >= grid->rowCount() || grid->isColumnHidden(col) || grid->isRowHidden(row)) {
        return false;
    }
    const Qt::ItemFlags flags = grid->model()->flags(grid->model()->index(row, col));
    if (const auto* own = qobject_cast<const TStringGrid*>(grid);
        own && !own->IsTypingCell(col, row)) {
        return false;
    }
    return (flags & Qt::ItemIsEnabled) && (flags & Qt::ItemIsEditable);
}

QPoint GridTypingCell(const QTableWidget* grid, int col, int row, bool forward) {
    const int cols = grid ? grid->columnCount() : 0;
    const int rows = grid ? grid->rowCount() : 0;
    if (cols <= 0 || rows <= 0) {
        return QPoint(-1, -1);
    }
    // Cells in reading order, from the one next to (col, row).
    long long at = static_cast<long long>(std::clamp(row, -1, rows)) * cols + col;
    const long long end = static_cast<long long>(rows) * cols;
    // With five columns and one fixed column and row, going forward from (4, 1) starts at 1 * 5 +
    // 4 = 9; 10 is the fixed cell (0, 2), and 11 gives (1, 2).
    for (at += forward ? 1 : -1; at >= 0 && at < end; at += forward ? 1 : -1) {
        const int c = static_cast<int>(at % cols);
        const int r = static_cast<int>(at / cols);
        if (IsGridTypingCell(grid, c, r)) {
            return QPoint(c, r);
        }
    }
    return QPoint(-1, -1);
}

QModelIndex GridLandingCell(const QTableView* view, const QModelIndex& current,
                            const QModelIndex& moved,
                            const std::function<bool(int col, int row)>& lands) {
    if (!view || !view->model() || !current.isValid() || !moved.isValid()) {
        return moved.isValid() ? moved : current;
    }
    if (moved == current || lands(moved.column(), moved.row())) {
        return moved;
    }
    // When the row changed, the search runs over the rows of the destination's column, otherwise
    // over the columns of its row.
    const bool vertical = moved.row() != current.row();
    const int from = vertical ? current.row() : current.column();
    const int to = vertical ? moved.row() : moved.column();
    const int end = vertical ? view->model()->rowCount() : view->model()->columnCount();
    const int step = to < from ? -1 : 1;
    const auto at = [&](int k) {
        return vertical ? view->model()->index(k, moved.column())
                        : view->model()->index(moved.row(), k);
    };
    const auto landsAt = [&](int k) {
        const QModelIndex index = at(k);
        return lands(index.column(), index.row());
    };
    for (int k = to + step; k >= 0 && k < end; k += step) {
        if (landsAt(k)) {
            return at(k);
        }
    }
    // The bound lies one past `current`, so its own position is tested too. With ten rows, row 0
    // fixed and a key going from row 3 to row 0, the loop above ends at once at -1, and this one
    // tries rows 1, 2 and 3.
    for (int k = to - step; k != from - step && k >= 0 && k < end; k -= step) {
        if (landsAt(k)) {
            return at(k);
        }
    }
    return current;
}

// ---- Clipboard ------------------------------------------------------------------

QRect GridSelection(const QTableWidget* grid) {
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    if (!ranges.isEmpty()) {
        int left = ranges.front().leftColumn();
        int top = ranges.front().topRow();
        int right = ranges.front().rightColumn();
        int bottom = ranges.front().bottomRow();
        for (const QTableWidgetSelectionRange& r : ranges) {
            left = std::min(left, r.leftColumn());
            top = std::min(top, r.topRow());
            right = std::max(right, r.rightColumn());
            bottom = std::max(bottom, r.bottomRow());
        }
        // Columns are x and rows are y, and both corners belong to the rectangle. Several ranges
        // become one: columns 1 to 2 in rows 1 to 3 together with cell (4, 2) give left 1, top 1,
        // right 4, bottom 3, including unselected cells between them.
        return QRect(QPoint(left, top), QPoint(right, bottom));
    }
    if (grid->currentRow() >= 0 && grid->currentColumn() >= 0) {
        return QRect(grid->currentColumn(), grid->currentRow(), 1, 1);
    }
    return QRect(StringGridFixedCount(grid, "FixedCols"), StringGridFixedCount(grid, "FixedRows"),
                 1, 1);
}

void PasteGridFromClipboard(QTableWidget* grid) {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // The grid has to be tested before GridSelection, which uses it unchecked.
    if (!grid || !data || !data->hasText()) {
        return;
    }
    const QRect selection = GridSelection(grid);
    TTableCells cells(grid);
    PasteGridText(cells, data->text().toStdString(), selection.left(), selection.top());
}

void CopyGridSelectionToClipboard(QTableWidget* grid) {
    if (!grid) {
        return;
    }
    const QRect s = GridSelection(grid);
    const TTableCells cells(grid);
    const std::string text = CopyGridText(cells, s.left(), s.top(), s.right(), s.bottom());
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
}

void DeleteGridRow(QTableWidget* grid, int row) {
    if (!grid) {
        return;
    }
    TTableCells cells(grid);
    DeleteGridRowCells(cells, row);
}

int TStringGrid::TextColumnWidth(const QString& text) const {
    int widest = 0;
    for (const QString& line : text.split('\n')) {
        widest = std::max(widest, fontMetrics().horizontalAdvance(line));
    }
    // The text margin is the style's focus margin plus one pixel on either side: a widest line of
    // 40 and a focus margin of 2 give 40 + 2 * 3 + 1 = 47 with grid lines shown.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    return widest + margin + (showGrid() ? GridLineWidth() : 0);
}
