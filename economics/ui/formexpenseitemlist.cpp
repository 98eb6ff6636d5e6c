/*
 * Lets the user edit expense items in a grid and takes out either the whole list for saving or the
 * selected rows for insertion. The delegate guards the amount column: it filters keys both on the
 * grid and in the open editor, and writes a changed amount back as formatted text. An amount still
 * being typed is not yet in the grid, so the reset, save and insert handlers first close the open
 * editor and only then read or change cells. Grid row 0 holds the headings, so item i stands in
 * row i + 1.
 */
#include "economics/ui/formexpenseitemlist.h"

#include "core/currency.h"
#include "core/numformat.h"
#include "core/savedtext.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/stringgrid.h"
#include "core/ui/typedkey.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace Economy::InitialCost {

namespace {
namespace formexpenseitemlist_detail {

// The filling and collecting code below writes the columns as plain 0 and 1, so changing this
// constant alone would not move the amounts.
constexpr int kAmountColumn = 1;

} // namespace formexpenseitemlist_detail
} // namespace

// The parent should be the grid, as initStyleOption asks it for the alignment. The currency is
// kept as a pointer, may be null and has to outlive the delegate.
TExpenseAmountDelegate::TExpenseAmountDelegate(QObject* parent, const TCurrency* currency)
    : QStyledItemDelegate(parent), currency_(currency) {}

bool TExpenseAmountDelegate::AcceptKey(char key) const {
    // The filters refuse a key by setting it to 0, so they work on a copy. Without a currency the
    // integer filter applies.
    char c = key;
    if (currency_ && currency_->DecimalPlaces != 0) {
        FilterNumericKey(c);
    } else {
        FilterSignedIntKey(c);
    }
    return c != 0;
}

QWidget* TExpenseAmountDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // installEventFilter needs a non-const object, while createEditor is const; the remembered
        // editor and start text are mutable for the same reason.
        line->installEventFilter(const_cast<TExpenseAmountDelegate*>(this));
        line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        open_ = line;
        editStartText_ = index.data(Qt::DisplayRole).toString().toStdString();
    }
    return editor;
}

void TExpenseAmountDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // Only the remembered editor is forgotten, so closing another one leaves the pointer as it is.
    if (editor == open_) {
        open_ = nullptr;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TExpenseAmountDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                          const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const std::string typed = line->text().toStdString();
    // An unchanged text is not written, so opening and closing a cell never reformats it. Without
    // a currency there is nothing to format with, and the cell keeps its old text.
    if (typed == editStartText_ || !currency_) {
        return;
    }
    const std::string text =
        FormatExpenseCellText(index.column(), editStartText_, typed, *currency_);
    model->setData(index, QString::fromStdString(text), Qt::EditRole);
}

void TExpenseAmountDelegate::initStyleOption(QStyleOptionViewItem* option,
                                             const QModelIndex& index) const {
    // The base call sets an alignment of its own, so the grid's has to be put in after it.
    QStyledItemDelegate::initStyleOption(option, index);
    if (const auto* grid = qobject_cast<const TStringGrid*>(parent())) {
        option->displayAlignment = grid->CellAlignment(index.column(), index.row());
    }
}

void TExpenseAmountDelegate::CommitOpenEditor() {
    // The view answers commitData by calling setModelData and closeEditor by destroying the
    // editor, which clears open_; the local pointer stays the same for both signals.
    if (QLineEdit* line = open_) {
        emit commitData(line);
        emit closeEditor(line, QAbstractItemDelegate::NoHint);
    }
}

bool TExpenseAmountDelegate::eventFilter(QObject* watched, QEvent* event) {
    // On the grid itself only keys typed in an amount cell are filtered.
    const auto* grid = qobject_cast<const QTableWidget*>(watched);
    if (grid && grid->currentColumn() != formexpenseitemlist_detail::kAmountColumn) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        char c = 0;
        // Returning true swallows the refused key, so on the grid it does not open an editor
        // either.
        if (TypedCharacter(*static_cast<QKeyEvent*>(event), 'x', c) && !AcceptKey(c)) {
            return true;
        }
    }
    // The base filter treats the watched object as an editor and would commit and close it on
    // Enter, Tab or loss of focus. The grid is not an editor, so it must not get there.
    if (grid) {
        return false;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

TFormExpenseItemList::TFormExpenseItemList(QWidget* owner, const TCurrency* currency,
                                           const std::vector<TExpenseItem>& list)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      currency_(currency) {
    using namespace formexpenseitemlist_detail;
    setObjectName(QStringLiteral("FormExpenseItemList"));
    setWindowTitle(QString::fromUtf8("費目リスト"));
    setModal(true);

    Bevel = new QFrame(this);
    Bevel->setObjectName(QStringLiteral("Bevel"));
    Bevel->setFrameShape(QFrame::Box);
    Bevel->setFrameShadow(QFrame::Sunken);
    Bevel->setGeometry(8, 8, 338, 298);

    using DialogControls::kTallButtonHeight;
    using DialogControls::MakeButton;
    constexpr auto kFocused = DialogControls::TEnter::Focused;
    ButtonInsert = MakeButton(this, "ButtonInsert", QString::fromUtf8("選択項目を挿入"), 148, 316,
                              116, kTallButtonHeight, kFocused);
    ButtonCancel = MakeButton(this, "ButtonCancel", QString::fromUtf8("キャンセル"), 270, 316, 76,
                              kTallButtonHeight, kFocused);

    StringGrid = new TStringGrid(this);
    // No component name: the header cells come from the program strings,
    // nothing for form translation to dump or set.
    StringGrid->SetFixedCols(0);
    StringGrid->SetFixedRows(1);
    StringGrid->SetColCount(2);
    StringGrid->SetRowCount(kItemRows + 1);
    StringGrid->horizontalHeader()->hide();
    StringGrid->verticalHeader()->hide();
    StringGrid->verticalHeader()->setDefaultSectionSize(24);
    StringGrid->setColumnWidth(0, 204);
    StringGrid->setColumnWidth(1, 93);
    StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One unbroken block, so its top and bottom rows describe the selection fully for
    // ButtonInsertClick.
    StringGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    StringGrid->setGeometry(16, 16, 322, 246);
    StringGrid->OnGetCellAlignment = [this](int col, int row) -> Qt::Alignment {
        if (StringGrid->IsFixedCell(col, row)) {
            return Qt::AlignCenter;
        }
        return Qt::AlignVCenter | (col == kAmountColumn ? Qt::AlignRight : Qt::AlignLeft);
    };
    // setItemDelegateForColumn does not take ownership; the grid owns the delegate as its parent.
    // The name column keeps the default delegate.
    AmountDelegate = new TExpenseAmountDelegate(StringGrid, currency_);
    StringGrid->setItemDelegateForColumn(kAmountColumn, AmountDelegate);
    // A key typed on the grid opens the cell's editor: the amount column
    // takes only the keys of its filter.
    StringGrid->installEventFilter(AmountDelegate);

    ButtonReset = MakeButton(this, "ButtonReset", QString::fromUtf8("標準設定"), 16, 270, 96,
                             kTallButtonHeight, kFocused);
    ButtonSave = MakeButton(this, "ButtonSave", QString::fromUtf8("保存"), 120, 270, 96,
                            kTallButtonHeight, kFocused);

    ApplyUiFont(this);
    Translation::Translate("TFormExpenseItemList", this);
    // Done after translation, when the final text is known. The row is laid out next and the
    // dialog grows with it: a right edge at 380 gives a width of 388, while one at 330 keeps 354.
    WidenButtonToText(ButtonInsert);
    FlowRow({ButtonInsert, ButtonCancel}, 6);
    setFixedSize(std::max(354, ChildrenRight(this) + 8), 351);

    const auto& texts = Translation::TransString().GetVesmiraIni()->ExpenseItemListForm;
    StringGrid->SetCells(0, 0, texts.ItemName);
    StringGrid->SetCells(
        1, 0, texts.Amount + (currency_ ? currency_->GetBracketedName() : std::string()));
    FillGrid(list);

    connect(ButtonReset, &QPushButton::clicked, this, [this] { ButtonResetClick(); });
    connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
    connect(ButtonInsert, &QPushButton::clicked, this, [this] { ButtonInsertClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormExpenseItemList::ClearItemRows() {
    for (int row = 1; row < StringGrid->RowCount(); ++row) {
        StringGrid->SetCells(0, row, std::string());
        StringGrid->SetCells(1, row, std::string());
    }
}

void TFormExpenseItemList::FillGrid(const std::vector<TExpenseItem>& list) {
    StringGrid->SetRowCount(kItemRows + 1);
    ClearItemRows();
    // Items beyond the grid's rows are left out: with 50 rows, a list of 60 shows its first 50.
    const std::size_t count = std::min<std::size_t>(list.size(), kItemRows);
    for (std::size_t i = 0; i < count; ++i) {
        const int row = static_cast<int>(i) + 1;
        StringGrid->SetCells(0, row, list[i].ItemName);
        StringGrid->SetCells(1, row, list[i].Amount);
    }
}

std::vector<TExpenseItem> TFormExpenseItemList::CollectRows(int top, int bottom) const {
    std::vector<TExpenseItem> items;
    // A selection that includes the heading row starts at 1 instead, and a bottom above the top
    // gives no items. Rows without a name are skipped even if they hold an amount, so names in
    // rows 1, 2 and 5 give three items.
    for (int row = std::max(top, 1); row <= bottom && row < StringGrid->RowCount(); ++row) {
        if (!StringGrid->Cells(0, row).empty()) {
            items.push_back({StringGrid->Cells(0, row), StringGrid->Cells(1, row)});
        }
    }
    return items;
}

void TFormExpenseItemList::ButtonResetClick() {
    // Otherwise an editor still open would write its old amount into the cleared grid when it
    // closes.
    AmountDelegate->CommitOpenEditor();
    std::vector<TExpenseItem> standard;
    ResetExpenseItems(standard);
    ClearItemRows();
    for (std::size_t i = 0; i < standard.size(); ++i) {
        // Only names are restored; the amounts stay empty. The file is untouched until
        // ButtonSaveClick.
        StringGrid->SetCells(0, static_cast<int>(i) + 1, standard[i].ItemName);
    }
}

void TFormExpenseItemList::ButtonSaveClick() {
    AmountDelegate->CommitOpenEditor();
    const std::vector<TExpenseItem> rows = CollectRows(1, StringGrid->RowCount() - 1);
    // The list is written in the edition's code page: a name holding a
    // character it cannot hold is said, and nothing is written.
    for (const TExpenseItem& item : rows) {
        if (RefuseNotHeldText(item.ItemName)) {
            return;
        }
    }
    // Saved tells the editor to read the file again: only a written file counts.
    if (SaveExpenseItems(rows)) {
        saved_ = true;
    }
}

void TFormExpenseItemList::ButtonInsertClick() {
    AmountDelegate->CommitOpenEditor();
    const QRect selection = GridSelection(StringGrid);
    // The rows are taken from the grid as it stands, saved or not. With no named row selected the
    // dialog still accepts, with an empty list.
    selectedItems_ = CollectRows(selection.top(), selection.bottom());
    accept();
}

} // namespace Economy::InitialCost
