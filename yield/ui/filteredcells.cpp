/*
 * Makes one object both the grid's item delegate and its key filter. A typed key passes
 * eventFilter, createEditor opens the line edit and reports the old text through OnOpen, and
 * setModelData hands the new text to OnExit instead of writing the cell. The owner's OnExit
 * therefore has to write the cell itself. The pointer open_ follows the line edit through these
 * steps, and CommitOpenEditor relies on it.
 */
#include "yield/ui/filteredcells.h"

#include "core/ui/stringgrid.h"
#include "core/ui/editregulation.h"
#include "core/ui/typedkey.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

TFilteredCellDelegate::TFilteredCellDelegate(TStringGrid* grid, void (*filter)(char&))
    : QStyledItemDelegate(grid), grid_(grid), filter_(filter) {
    grid->setItemDelegate(this);
    grid->installEventFilter(this);
    grid->OnGetCellAlignment = [grid](int col, int row) {
        return Qt::AlignVCenter | (grid->IsFixedCell(col, row) ? Qt::AlignHCenter : Qt::AlignRight);
    };
}

QWidget* TFilteredCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    // Without an editor the view does not start editing, so OnOpen is not called for such a row.
    if (IsReadOnlyRow && IsReadOnlyRow(index.row())) {
        return nullptr;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->installEventFilter(const_cast<TFilteredCellDelegate*>(this));
        line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        open_ = line;
        if (OnOpen) {
            OnOpen(index.column(), index.row());
        }
        if (IsValidText) {
            const int col = index.column();
            const int row = index.row();
            // The signal textChanged also fires when the view loads the cell's text, so a filled
            // cell is coloured on opening. With line as context the connection ends with the
            // editor.
            connect(line, &QLineEdit::textChanged, line, [this, line, col, row](const QString& text) {
                SetEditValidColor(line, IsValidText(col, row, text.toStdString()));
            });
        }
    }
    return editor;
}

void TFilteredCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // Only the editor still on record is forgotten, not a newer one.
    if (editor == open_) {
        open_ = nullptr;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TFilteredCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !OnExit) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // While its text is handed over the editor no longer counts as open, so
    // that an owner that shows its values again shows the taken text in the
    // cell too: the editor may close without moving on (Tab from the last
    // cell), and nothing else writes the cell then.
    QLineEdit* const open = open_;
    open_ = nullptr;
    OnExit(index.column(), index.row(), line->text().toStdString());
    open_ = open;
}

void TFilteredCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    opt.displayAlignment = grid_->CellAlignment(index.column(), index.row());
    QStyledItemDelegate::paint(painter, opt, index);
}

void TFilteredCellDelegate::CommitOpenEditor() {
    if (QLineEdit* line = open_) {
        // The text must be committed before the close, which discards the editor. NoHint keeps the
        // view from opening a neighbouring cell.
        emit commitData(line);
        emit closeEditor(line, QAbstractItemDelegate::NoHint);
    }
}

bool TFilteredCellDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && filter_) {
        auto* key = static_cast<QKeyEvent*>(event);
        char c = 0;
        if (TypedCharacter(*key, 'x', c)) {
            filter_(c);
            // A filter refuses a character by setting it to 0, and the key is then swallowed.
            if (c == 0) {
                return true;
            }
        }
    }
    // The styled delegate's filter treats the watched object as a cell editor, and would commit
    // and close it on keys such as Tab, so the grid's own events bypass it.
    if (watched == grid_) {
        return QObject::eventFilter(watched, event);
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
