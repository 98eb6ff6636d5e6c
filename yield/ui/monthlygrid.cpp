/*
 * Couples a string grid with the input rules held in model_. A change of cell, a loss of focus or
 * a paste copies the grid's texts into the model with SyncIn, lets the model apply its rules and
 * shows the outcome with SyncOut. While Fill or SyncOut alters the grid, syncing_ keeps the
 * resulting cell change signals from starting another round. Typed characters pass the model's
 * filter before the grid or the open editor receives them. The model's Setup has to come before
 * Fill, which takes the number of columns from it.
 */
#include "yield/ui/monthlygrid.h"

#include "core/ui/stringgrid.h"
#include "core/ui/typedkey.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

constexpr int kMonthlyColWidth = 75;
constexpr int kMonthlyRowHeight = 20;

} // namespace

// Paints the cells (yellow for marked empty ones) and keeps track of the open
// cell editor, whose keys pass the column's key filter.
class TMonthlyGridDelegate : public QStyledItemDelegate {
public:
    TMonthlyGridDelegate(TStringGrid* grid, TMonthlyInput& model, bool frameRules,
                         QObject* keyFilter)
        : QStyledItemDelegate(grid), model_(model), frameRules_(frameRules), keyFilter_(keyFilter) {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->installEventFilter(keyFilter_);
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Remembered for the edit actions and CommitAndClose; open_ is mutable because Qt
            // declares createEditor and destroyEditor const.
            open_ = line;
        }
        return editor;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // The comparison keeps open_ intact when the editor being destroyed is not the one
        // remembered.
        if (editor == open_) {
            open_ = nullptr;
        }
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    QLineEdit* Open() const { return open_; }
    // Commits before closing, because closing alone would drop the typed text. NoHint keeps Qt
    // from opening an editor in a neighbouring cell. Without an open editor nothing happens.
    void CommitAndClose() {
        if (QLineEdit* line = open_) {
            emit commitData(line);
            emit closeEditor(line, QAbstractItemDelegate::NoHint);
        }
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const int col = index.column();
        const int row = index.row();
        const bool value = col > 0 && row > 0;
        opt.displayAlignment =
            Qt::AlignVCenter | (value ? Qt::AlignRight : Qt::AlignHCenter);
        // Title cells in row 0 or column 0 skip this block and are painted the standard way. A
        // marked cell returns after the fill, so neither text nor selection is drawn over the
        // yellow.
        if (frameRules_ && value) {
            // Selected cells look like the others; marked empty ones are yellow.
            opt.state &= ~QStyle::State_Selected;
            if (model_.IsMarked(col, row)) {
                painter->fillRect(option.rect, QColor(255, 255, 0));
                return;
            }
        }
        QStyledItemDelegate::paint(painter, opt, index);
    }

private:
    TMonthlyInput& model_;
    bool frameRules_;
    QObject* keyFilter_;
    mutable QLineEdit* open_ = nullptr;
};

TMonthlyGridBinding::TMonthlyGridBinding(QWidget* owner, int cancelLeft, bool frameRules)
    : QObject(owner), frameRules_(frameRules) {
    StringGrid1 = new TStringGrid(owner);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setGeometry(26, 8, 156, 277);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetColCount(2);
    // One title row and twelve months.
    StringGrid1->SetRowCount(13);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(kMonthlyColWidth);
    StringGrid1->verticalHeader()->setMinimumSectionSize(kMonthlyRowHeight);
    StringGrid1->verticalHeader()->setDefaultSectionSize(kMonthlyRowHeight);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    // The callback passes the column first, while QTableWidget::item takes the row first.
    StringGrid1->OnShowEditor = [this](int col, int row) {
        StringGrid1->editItem(StringGrid1->item(row, col));
    };
    delegate_ = new TMonthlyGridDelegate(StringGrid1, model_, frameRules, this);
    StringGrid1->setItemDelegate(delegate_);
    // Lets eventFilter see keys typed while the grid itself has the focus; an open editor gets the
    // same filter in createEditor.
    StringGrid1->installEventFilter(this);

    OKBtn = new QPushButton(QStringLiteral("OK"), owner);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(26, 296, 75, 25);
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(QString::fromUtf8("キャンセル"), owner);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(cancelLeft, 296, 75, 25);
    // In a dialog an auto-default button becomes the default when it gets the focus; switching
    // this off leaves Enter with OK.
    CancelBtn->setAutoDefault(false);

    // The standard edit actions, on the open cell editor only.
    auto makeAction = [&](const char* name, const char* text, const char* hint,
                          QKeySequence key, void (*slot)(QLineEdit*)) {
        auto* a = new QAction(QString::fromUtf8(text), owner);
        a->setObjectName(name);
        a->setStatusTip(QString::fromUtf8(hint));
        a->setProperty("Category", QString::fromUtf8("編集"));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The editor is looked up when the action fires, since a new one is created for each edit.
        // slot is captured by value because the connection outlives this call of makeAction.
        connect(a, &QAction::triggered, this, [this, slot] {
            if (QLineEdit* line = OpenEditor()) {
                slot(line);
            }
        });
        StringGrid1->addAction(a);
        return a;
    };
    EditCut = makeAction("EditCut", "切り取り(&T)", "切り取り|選択部分を切り取り、クリップボードに送る",
                         QKeySequence(Qt::CTRL | Qt::Key_X), [](QLineEdit* e) { e->cut(); });
    EditCopy = makeAction("EditCopy", "コピー(&C)", "コピー|選択範囲をクリップボードにコピー",
                          QKeySequence(Qt::CTRL | Qt::Key_C), [](QLineEdit* e) { e->copy(); });
    EditPaste = makeAction("EditPaste", "貼り付け(&P)", "貼り付け|クリップボードの内容を貼り付ける",
                           QKeySequence(Qt::CTRL | Qt::Key_V), [](QLineEdit* e) { e->paste(); });
    EditSelectAll = makeAction("EditSelectAll", "すべてを選択(&A)",
                               "すべてを選択|ドキュメント全体を選択する",
                               QKeySequence(Qt::CTRL | Qt::Key_A), [](QLineEdit* e) { e->selectAll(); });
    EditUndo = makeAction("EditUndo", "元に戻す(&U)", "元に戻す|直前の変更を元に戻す",
                          QKeySequence(Qt::CTRL | Qt::Key_Z), [](QLineEdit* e) { e->undo(); });
    EditDelete = makeAction("EditDelete", "削除(&D)", "削除|選択部分を削除する",
                            QKeySequence(Qt::Key_Delete), [](QLineEdit* e) { e->del(); });

    PopupMenu = new QMenu(StringGrid1);
    PopupMenu->setObjectName("PopupMenu");
    // An entry that isn't shown is disabled too, so it can't be triggered while hidden.
    auto item = [&](const char* name, const char* text, bool shown) {
        QAction* a = PopupMenu->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        a->setVisible(shown);
        a->setEnabled(shown);
        return a;
    };
    CutItem = item("CutItem", "切り取り(&T)", false);
    CopyItem = item("CopyItem", "コピー(&C)", false);
    PasteItem = item("PasteItem", "貼り付け(&P)", true);
    N2 = item("N2", "-", false);
    // The text "-" alone makes no separator in Qt.
    N2->setSeparator(true);
    InsertItem = item("InsertItem", "1行挿入(&I)", false);
    DeleteItem = item("DeleteItem", "1行削除(&D)", false);
    connect(PasteItem, &QAction::triggered, this, &TMonthlyGridBinding::PasteItemClick);
    // A right click opens the menu without moving the selection.
    StringGrid1->setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse presses go to the viewport, not to the grid, so the filter on the grid would miss the
    // right click.
    StringGrid1->viewport()->installEventFilter(this);

    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { CellChanged(col, row); });
    connect(qApp, &QApplication::focusChanged, &focusWatch_, [this](QWidget* old, QWidget* now) {
        // A cell editor is a descendant of the grid, so opening one moves the focus from inside to
        // inside and does not count as leaving.
        auto inside = [this](QWidget* w) {
            return w && (w == StringGrid1 || StringGrid1->isAncestorOf(w));
        };
        if (inside(old) && !inside(now)) {
            Exit();
        }
    });
}

// Adapts a layout designed for one value column to the model's number of columns. The widening is
// added to the present sizes, so this is meant to run once per owner.
void TMonthlyGridBinding::Fill(QWidget* owner) {
    const int n = model_.ValueColumns();
    // Changing the column count can move the current cell, and CellChanged must not read the
    // half-built grid into the model.
    syncing_ = true;
    StringGrid1->SetColCount(n + 1);
    for (int r = 0; r < StringGrid1->RowCount(); ++r) {
        StringGrid1->setRowHeight(r, kMonthlyRowHeight);
    }
    for (int c = 0; c <= n; ++c) {
        StringGrid1->setColumnWidth(c, kMonthlyColWidth);
    }
    syncing_ = false;
    // One value column needs no widening; three columns with a grid line of 1 add 2 * (75 + 1) =
    // 152 pixels.
    const int widen = (n - 1) * (kMonthlyColWidth + StringGrid1->GridLineWidth());
    owner->resize(owner->width() + widen, owner->height());
    StringGrid1->resize(StringGrid1->width() + widen, StringGrid1->height());
    // The buttons are anchored to the right edge.
    for (QPushButton* b : {OKBtn, CancelBtn}) {
        b->move(b->x() + widen, b->y());
    }
    SyncOut();
}

// Starts at 1 because the titles in row 0 and column 0 belong to the model and are not read back.
void TMonthlyGridBinding::SyncIn() {
    for (int c = 1; c < model_.ColCount(); ++c) {
        for (int r = 1; r < model_.RowCount(); ++r) {
            model_.SetCell(c, r, StringGrid1->Cells(c, r));
        }
    }
}

// Shows the model in the grid, titles included, and moves the grid to the model's current cell. A
// model position in row or column 0 leaves the grid's current cell as it is.
void TMonthlyGridBinding::SyncOut() {
    syncing_ = true;
    for (int c = 0; c < model_.ColCount(); ++c) {
        for (int r = 0; r < model_.RowCount(); ++r) {
            if (StringGrid1->Cells(c, r) != model_.Cell(c, r)) {
                StringGrid1->SetCells(c, r, model_.Cell(c, r));
            }
        }
    }
    if (model_.CurrentCol() > 0 && model_.CurrentRow() > 0 &&
        (StringGrid1->Col() != model_.CurrentCol() || StringGrid1->Row() != model_.CurrentRow())) {
        // This emits currentCellChanged at once, which CellChanged ignores because syncing_ is
        // still set.
        StringGrid1->setCurrentCell(model_.CurrentRow(), model_.CurrentCol());
    }
    syncing_ = false;
    // Marks can change without a change of text, so the cells are repainted in any case.
    StringGrid1->viewport()->update();
}

void TMonthlyGridBinding::CellChanged(int col, int row) {
    // Qt reports -1 when the table has no current cell.
    if (syncing_ || col < 0 || row < 0) {
        return;
    }
    // The texts go in before the model hears of the new cell, so that its rules work on what was
    // typed last.
    SyncIn();
    if (frameRules_) {
        model_.SelectCell(col, row);
    } else {
        model_.CommitCell(col, row);
    }
    SyncOut();
}

// Commits the current cell onto itself: the focus leaves, but the position stays.
void TMonthlyGridBinding::Exit() {
    SyncIn();
    model_.CommitCell(model_.CurrentCol(), model_.CurrentRow());
    SyncOut();
}

// The editor is closed first because its text reaches the grid only on commit, and Exit reads the
// grid.
void TMonthlyGridBinding::CommitPending() {
    delegate_->CommitAndClose();
    Exit();
}

QLineEdit* TMonthlyGridBinding::OpenEditor() const { return delegate_->Open(); }

void TMonthlyGridBinding::PasteItemClick() {
    if (model_.CurrentCol() == 0 || model_.CurrentRow() == 0) {
        return;
    }
    // Noted before the editor is closed, since closing it clears the pointer that OpenEditor
    // returns.
    const bool wasOpen = OpenEditor() != nullptr;
    // The typed text has to be in the grid before SyncIn, or the later SyncOut would replace it
    // with the model's older text.
    delegate_->CommitAndClose();
    SyncIn();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasText()) {
        // The pasted text starts at the top left cell of the selection; left is the column and top
        // the row.
        const QRect s = GridSelection(StringGrid1);
        model_.Paste(data->text().toStdString(), s.left(), s.top());
    }
    SyncOut();
    if (wasOpen) {
        StringGrid1->editItem(StringGrid1->item(model_.CurrentRow(), model_.CurrentCol()));
    }
}

// The marks live in the model and are drawn by the delegate, so a repaint is enough and no text
// has to be synchronised.
void TMonthlyGridBinding::MarkEmptyCells() {
    model_.MarkEmptyCells();
    StringGrid1->viewport()->update();
}

// Serves three kinds of object: the viewport for the right click, the grid itself and the open
// cell editor for typed characters.
bool TMonthlyGridBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            PopupMenu->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            // Swallows the press, so the table doesn't select the cell under the mouse.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const bool editor = watched != StringGrid1;
        // A character beyond ASCII passes only where every character does.
        char c = 0;
        const bool typed = TypedCharacter(*static_cast<QKeyEvent*>(event), 'x', c);
        // A character typed on the grid opens an editor with that character, so it is filtered
        // here as well. Over a title cell the filter is not asked.
        if (typed && (editor || (StringGrid1->Col() > 0 && StringGrid1->Row() > 0))) {
            model_.FilterKey(c);
            // The filter refuses a character by setting it to 0; the key is then dropped before
            // the editor sees it.
            if (c == 0) {
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
