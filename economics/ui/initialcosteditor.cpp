/*
 * Edits the initial costs of a system in a grid, with the totals below it and a column of buttons
 * beside it. The page class builds the widgets; the editor class owns the table and its model,
 * joins them to the page and sends edits through the table, whose callbacks refresh the totals.
 * Name cells of item rows get a combo box that stays open over the current cell and commits when
 * it loses the focus. View rows count from 0 and table rows from 1, after the headings in row 0.
 * Initialize prepares the page, and StoreItems commits pending typing before it stores.
 */
#include "economics/ui/initialcosteditor.h"

#include "core/currency.h"
#include "core/exportfolder.h"
#include "core/folders.h"
#include "core/message.h"
#include "core/savedtext.h"
#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/filefilters.h"
#include "core/ui/stringgrid.h"
#include "core/ui/typedkey.h"
#include "document/facilityinformation.h"
#include "economics/cost.h"
#include "economics/econo.h"
#include "economics/initialcostfiles.h"
#include "economics/quotationbridge.h"
#include "economics/ui/formexpenseitemlist.h"
#include "economics/ui/formtotaloption.h"
#include "economics/ui/initialcostgridmodel.h"
#include "localisation/transstring.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Economy::InitialCost {

namespace GA = GridAccessor;

namespace {
namespace initialcosteditor_detail {

constexpr int kGridLeft = 4;
constexpr int kGridTop = 4;
constexpr int kRowHeight = 20;
constexpr int kButtonLeft = 462;
constexpr int kButtonWidth = 124;

// Heading and subtotal rows: clSkyBlue and clSilver as the grid drew them.
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);
const QColor kSilver(0xC0, 0xC0, 0xC0);

// A button of the column beside the grids, top at y.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, int y) {
    return DialogControls::MakeButton(parent, name, QString::fromUtf8(text), kButtonLeft, y,
                                      kButtonWidth);
}

// The facility record for an editor given none.
const Report::TFacilityInformation& EmptyFacility() {
    static const Report::TFacilityInformation facility;
    return facility;
}

// The cost table: the cursor lands only on the cells a user edits (typed
// into or chosen in the name box), never on a read-only one of a heading or
// a subtotal. Tab and Shift+Tab go on past those in reading order and round
// the table as the view goes; the arrows, Home and End by the string grid's
// rule.
class TInitialCostView : public QTableView {
public:
    using QTableView::QTableView;
    // Tells whether the cursor may stop on a cell, with column and row counted from 0 as the view
    // does. While it is empty the view moves like a plain QTableView.
    std::function<bool(int col, int row)> Lands;

protected:
    // Lets the base class propose a cell and keeps it when the cursor may land there. Otherwise
    // Tab and Shift+Tab search on in reading order, and the other moves are left to
    // GridLandingCell.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        const QModelIndex current = currentIndex();
        const QModelIndex moved = QTableView::moveCursor(action, modifiers);
        if (!Lands || !moved.isValid() || !current.isValid() ||
            Lands(moved.column(), moved.row())) {
            return moved;
        }
        if (action != MoveNext && action != MovePrevious) {
            return GridLandingCell(this, current, moved, Lands);
        }
        const int cols = model()->columnCount();
        const long long cells = static_cast<long long>(model()->rowCount()) * cols;
        const int step = action == MoveNext ? 1 : -1;
        long long at = static_cast<long long>(moved.row()) * cols + moved.column();
        for (long long n = 1; n < cells; ++n) {
            // Adding cells keeps a backward step from going negative: from 0 of 60 cells, (0 - 1 +
            // 60) % 60 = 59, the last cell. The loop runs at most cells - 1 times, so it ends even
            // when no cell accepts the cursor, and the current cell is then kept.
            at = (at + step + cells) % cells;
            const int c = static_cast<int>(at % cols);
            const int r = static_cast<int>(at / cols);
            if (!isColumnHidden(c) && !isRowHidden(r) && Lands(c, r)) {
                return model()->index(r, c);
            }
        }
        return current;
    }
};

} // namespace initialcosteditor_detail
} // namespace

TInitialCostPage::TInitialCostPage(QWidget* parent) : QWidget(parent) {
    using namespace initialcosteditor_detail;
    setObjectName(QStringLiteral("Sht_InitCost"));
    SGrdInitCost = new TInitialCostView(this);
    SGrdInitCost->setObjectName(QStringLiteral("SGrdInitCost"));
    SGrdInitCost->setGeometry(kGridLeft, kGridTop, TInitialCostEditor::kWidthTotal + 4, 354);
    SGrdInitSumCost = new TStringGrid(this);
    // The totals: shown, never typed into.
    SGrdInitSumCost->SetTypingCells([](int, int) { return false; });
    // No component name: the labels come from the program strings.
    SGrdInitSumCost->setGeometry(kGridLeft, 361, TInitialCostEditor::kWidthTotal + 4, 66);

    int y = kGridTop;
    // Returns the present top and then moves it down for the next button. A gap of 29 separates
    // neighbours and 37 ends a group: the first six buttons stand at 4, 41, 70, 99, 128 and 157,
    // and the seventh at 194.
    const auto next = [&y](int gap = 29) {
        const int at = y;
        y += gap;
        return at;
    };
    ButtonEquipment = MakeButton(this, "ButtonEquipment", "部材情報を抽出", next(37));
    ButtonInsertSubtotal = MakeButton(this, "ButtonInsertSubtotal", "小計を挿入", next());
    ButtonInsertRow = MakeButton(this, "ButtonInsertRow", "行を挿入", next());
    ButtonRemoveRow = MakeButton(this, "ButtonRemoveRow", "行を削除", next());
    ButtonMoveUp = MakeButton(this, "ButtonMoveUp", "上へ移動", next());
    ButtonMoveDown = MakeButton(this, "ButtonMoveDown", "下へ移動", next(37));
    BtnItemList = MakeButton(this, "BtnItemList", "費目リスト", next());
    ButtonTotalSetting = MakeButton(this, "ButtonTotalSetting", "集計設定", next(37));
    ButtonReadCsv = MakeButton(this, "ButtonReadCsv", "CSV入力", next());
    ButtonWriteCsv = MakeButton(this, "ButtonWriteCsv", "CSV出力", next(37));
    ButtonQuotation = MakeButton(this, "ButtonQuotation", "見積書作成", next());
    SetColumnsWidth(TInitialCostEditor::kWidthTotal);
}

// Fits the page to the width of the cost columns. The grids follow the width, while the buttons
// move right by what exceeds kWidthTotal: 30 pixels more put them at 462 + 30 = 492. The place is
// counted from kButtonLeft, not from where a button stands, so repeated calls do not add up. A
// width below kWidthTotal leaves the buttons at kButtonLeft.
void TInitialCostPage::SetColumnsWidth(int width) {
    using namespace initialcosteditor_detail;
    const int more = std::max(0, width - TInitialCostEditor::kWidthTotal);
    SGrdInitCost->resize(width + 4, SGrdInitCost->height());
    SGrdInitSumCost->resize(width + 4, SGrdInitSumCost->height());
    for (QPushButton* button :
         {ButtonEquipment, ButtonInsertSubtotal, ButtonInsertRow, ButtonRemoveRow, ButtonMoveUp,
          ButtonMoveDown, BtnItemList, ButtonTotalSetting, ButtonReadCsv, ButtonWriteCsv,
          ButtonQuotation}) {
        button->move(kButtonLeft + more, button->y());
    }
    setMinimumSize(kButtonLeft + more + kButtonWidth + 4, 431);
}

// The grid is the parent, so the delegate lives as long as the grid, while editor_ refers to an
// object that can go earlier. The editor's destructor therefore has to take the delegate off the
// view.
TInitialCostDelegate::TInitialCostDelegate(TInitialCostEditor& editor)
    : QStyledItemDelegate(editor.Page()->SGrdInitCost), editor_(editor) {}

// Name cells get an editable combo box, which is reported to the editor class so that it can
// follow the box; other cells get the standard editor. A line editor is also kept in open_ for
// CommitOpenEditor, and its keys pass through this delegate's event filter.
QWidget* TInitialCostDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    const int row = TInitialCostGridModel::GridRow(index);
    if (editor_.EditMode(index.column(), row) == GA::NameSelector) {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("ComboBoxInitCostGrid"));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        editor_.FillNameBoxItems(box);
        editor_.NameBoxCreated(box, row);
        return box;
    }
    QWidget* widget = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        if (index.column() >= GA::PriceColumn) {
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        line->installEventFilter(const_cast<TInitialCostDelegate*>(this));
        open_ = line;
    }
    return widget;
}

void TInitialCostDelegate::CommitOpenEditor() {
    if (QWidget* editor = open_) {
        // Cleared before the signals, so that a call made during the commit finds nothing to
        // commit again. commitData makes the view call setModelData and closeEditor then removes
        // the editor; in the other order the typed text would be lost.
        open_ = nullptr;
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TInitialCostDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        box->setEditText(index.data(Qt::DisplayRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TInitialCostDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                        const QModelIndex& index) const {
    // The name box commits when it loses the focus (ComboBoxInitCostGridExit).
    if (qobject_cast<QComboBox*>(editor)) {
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        editor_.table_->CommitCell(index.column(), TInitialCostGridModel::GridRow(index),
                                   line->text().toStdString());
    }
}

// Rows of kind Item, and rows without an item, are drawn the standard way. The others are drawn
// here by state: sky blue when not selected; while the grid has the focus, silver for a selected
// read-only cell and the normal input colours for a selected editable one; the highlight colours
// for a selected cell while the grid has no focus.
void TInitialCostDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    using namespace initialcosteditor_detail;
    const int row = TInitialCostGridModel::GridRow(index);
    const TInitialCostItem* item = GA::GetItem(editor_.table_->Grid(), row);
    if (!item || item->Kind == TInitialCostItem::Item) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QTableView* view = editor_.page_->SGrdInitCost;
    const bool selected = option.state & QStyle::State_Selected;
    const bool active = view->hasFocus();
    const int mode = editor_.EditMode(index.column(), row);
    QColor brush = kSkyBlue;
    QColor text = option.palette.color(QPalette::ButtonText);
    if (selected && active && mode == GA::ReadOnly) {
        brush = kSilver;
    } else if (selected && active) {
        brush = option.palette.color(QPalette::Base);
        text = option.palette.color(QPalette::Text);
    } else if (selected) {
        brush = option.palette.color(QPalette::Highlight);
        text = option.palette.color(QPalette::HighlightedText);
    }
    painter->save();
    painter->fillRect(option.rect, brush);
    painter->setPen(text);
    painter->setFont(option.font);
    const QRect area = option.rect.adjusted(2, 0, -2, 0);
    const Qt::Alignment align =
        Qt::AlignVCenter | (index.column() >= GA::PriceColumn ? Qt::AlignRight : Qt::AlignLeft);
    painter->drawText(area, static_cast<int>(align | Qt::TextSingleLine),
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

bool TInitialCostDelegate::eventFilter(QObject* watched, QEvent* event) {
    // The name box stays open over its cell: its keys and its exit are the
    // editor's, never the closing and committing of an ordinary cell editor.
    if (qobject_cast<QComboBox*>(watched)) {
        return editor_.eventFilter(watched, event);
    }
    // FilterTypedKey answers true for a character the column does not take, and returning true
    // here stops the key before it reaches the line editor.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched) &&
        editor_.FilterTypedKey(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

// cost and econo must not be null, as both are dereferenced here, and the cost and the currency
// must outlive the editor, which keeps pointers to them. facility and extractor may be null: the
// quotation then uses an empty facility record, and the equipment button is disabled.
TInitialCostEditor::TInitialCostEditor(QWidget* dialog, TInitialCostPage* page, TSystemCost* cost,
                                       const Report::TFacilityInformation* facility,
                                       const IEquipmentExtractor* extractor,
                                       Common::Print::TPrinter* printer, TEcono* econo)
    : QObject(page), dialog_(dialog), page_(page), cost_(cost), facility_(facility),
      extractor_(extractor), printer_(printer), currency_(&econo->GetCurrency(1)) {
    table_ = std::make_unique<TInitialCostTable>(*cost_, *currency_);
    table_->OnTotalRowsChanged = [this] { LayOutTotalRows(); };
    table_->OnTotalsChanged = [this] { ShowTotals(); };

    QTableView* view = page_->SGrdInitCost;
    if (auto* costs = dynamic_cast<initialcosteditor_detail::TInitialCostView*>(view)) {
        costs->Lands = [this, view](int col, int row) {
            return !view->isColumnHidden(col) && !view->isRowHidden(row) &&
                   EditMode(col, row + 1) != GA::ReadOnly;
        };
    }
    model_ = new TInitialCostGridModel(table_->Grid(), this);
    view->setModel(model_);
    delegate_ = new TInitialCostDelegate(*this);
    view->setItemDelegate(delegate_);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(initialcosteditor_detail::kRowHeight);
    view->verticalHeader()->setMinimumSectionSize(initialcosteditor_detail::kRowHeight);
    view->horizontalHeader()->setFixedHeight(initialcosteditor_detail::kRowHeight + 2);
    view->horizontalHeader()->setSectionsMovable(false);
    view->horizontalHeader()->setHighlightSections(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    view->setWordWrap(false);
    view->installEventFilter(this);
    view->verticalScrollBar()->installEventFilter(this);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int) { SectionResized(column); });
    // Connected after setModel, because setModel gives the view a new selection model, and a
    // connection to the earlier one would not report the moves in this one.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { SyncNameBox(); });
    // A reset (rows added or removed) loses the current cell: keep it.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const QModelIndex current = page_->SGrdInitCost->currentIndex();
        // nameBoxRow_ carries the row over the reset and a property of the view carries the
        // column; the modelReset handler below reads both back.
        nameBoxRow_ = current.isValid() ? current.row() + 1 : nameBoxRow_;
        page_->SGrdInitCost->setProperty("vsmColumn", current.isValid() ? current.column() : 0);
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        const int column = page_->SGrdInitCost->property("vsmColumn").toInt();
        // The kept row may lie past the end after a removal: with 6 table rows, headings included,
        // row 8 becomes 5. With the headings alone the clamp still gives 1, and SelectCell checks
        // that such a cell exists.
        SelectCell(column, std::clamp(nameBoxRow_, 1, std::max(table_->Grid().RowCount() - 1, 1)));
    });

    TStringGrid* totals = page_->SGrdInitSumCost;
    totals->SetFixedCols(0);
    totals->SetFixedRows(0);
    totals->SetColCount(2);
    totals->SetRowCount(2);
    totals->horizontalHeader()->hide();
    totals->verticalHeader()->hide();
    totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    totals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    totals->setSelectionMode(QAbstractItemView::NoSelection);
    totals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    totals->setFocusPolicy(Qt::NoFocus);
    totals->OnGetCellAlignment = [](int col, int) -> Qt::Alignment {
        return Qt::AlignVCenter | (col == 0 ? Qt::AlignHCenter : Qt::AlignRight);
    };

    connect(page_->ButtonEquipment, &QPushButton::clicked, this, [this] { ButtonEquipmentClick(); });
    connect(page_->ButtonInsertSubtotal, &QPushButton::clicked, this,
            [this] { ButtonInsertSubtotalClick(); });
    connect(page_->ButtonInsertRow, &QPushButton::clicked, this, [this] { ButtonInsertRowClick(); });
    connect(page_->ButtonMoveUp, &QPushButton::clicked, this, [this] { ButtonMoveUpClick(); });
    connect(page_->ButtonMoveDown, &QPushButton::clicked, this, [this] { ButtonMoveDownClick(); });
    connect(page_->ButtonRemoveRow, &QPushButton::clicked, this, [this] { ButtonRemoveRowClick(); });
    connect(page_->BtnItemList, &QPushButton::clicked, this, [this] { BtnItemListClick(); });
    connect(page_->ButtonTotalSetting, &QPushButton::clicked, this,
            [this] { ButtonTotalSettingClick(); });
    connect(page_->ButtonReadCsv, &QPushButton::clicked, this, [this] { ButtonReadCsvClick(); });
    connect(page_->ButtonWriteCsv, &QPushButton::clicked, this, [this] { ButtonWriteCsvClick(); });
    connect(page_->ButtonQuotation, &QPushButton::clicked, this, [this] { ButtonQuotationClick(); });
    page_->ButtonEquipment->setEnabled(extractor_ != nullptr);

    LoadEditorExpenseItems(expenses_, *currency_);
}

// Undoes what the constructor attached to the page's widgets, which can stay in use after the
// editor. The widgets must still exist at this point, since they are reached through page_.
TInitialCostEditor::~TInitialCostEditor() {
    QTableView* view = page_->SGrdInitCost;
    view->removeEventFilter(this);
    view->verticalScrollBar()->removeEventFilter(this);
    disconnect(view->horizontalHeader(), nullptr, this, nullptr);
    if (view->selectionModel()) {
        disconnect(view->selectionModel(), nullptr, this, nullptr);
    }
    view->setModel(nullptr);
    view->setItemDelegate(nullptr);
    for (QPushButton* button :
         {page_->ButtonEquipment, page_->ButtonInsertSubtotal, page_->ButtonInsertRow,
          page_->ButtonMoveUp, page_->ButtonMoveDown, page_->ButtonRemoveRow, page_->BtnItemList,
          page_->ButtonTotalSetting, page_->ButtonReadCsv, page_->ButtonWriteCsv,
          page_->ButtonQuotation}) {
        disconnect(button, nullptr, this, nullptr);
    }
    // Left to its parent, the model would be deleted in the QObject destructor, after table_ and
    // the grid the model was built on had gone. The view has let go of it just above.
    delete model_;
    model_ = nullptr;
}

// row counts from 1 here, as in the table, and the two arguments are passed on in the reverse
// order.
int TInitialCostEditor::EditMode(int column, int row) const {
    return GA::GetCellEditMode(table_->Grid(), row, column);
}

// Fills the table, settles the widths of the columns and the page, then shows the totals and puts
// the cursor on the first cell. The table comes first because the widths are measured on its
// texts.
void TInitialCostEditor::Initialize() {
    QTableView* view = page_->SGrdInitCost;
    QHeaderView* header = view->horizontalHeader();
    table_->Initialize();
    // The design widths, each widened to its texts; where they add up to more
    // than the width total, the columns give what they have beyond their
    // texts, and what is still missing widens the grid.
    const std::array<int, GA::kColumnCount> need = ColumnNeeds();
    std::array<int, GA::kColumnCount> width{};
    int sum = 0;
    for (int c = 0; c < GA::kColumnCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        width[i] = std::max(static_cast<int>(kInitialWidths[i]), need[i]);
        sum += width[i];
    }
    // What the columns take beyond kWidthTotal is recovered from their slack, starting at the
    // left. With 30 too many, a column 100 wide that needs 80 gives 20, and the next gives 10 if
    // it has them to spare. What the columns cannot give stays in deficit and widens the page; a
    // negative deficit skips the loop.
    int deficit = sum - kWidthTotal;
    for (int c = 0; c < GA::kColumnCount && deficit > 0; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int take = std::min(width[i] - need[i], deficit);
        width[i] -= take;
        deficit -= take;
    }
    widthTotal_ = kWidthTotal + std::max(deficit, 0);
    page_->SetColumnsWidth(widthTotal_);
    // While this is set SectionResized returns at once; without it, setting one column would
    // change its neighbour.
    resizing_ = true;
    for (int c = 0; c < GA::kColumnCount; ++c) {
        header->resizeSection(c, width[static_cast<std::size_t>(c)]);
    }
    resizing_ = false;
    FitLastColumn(view->verticalScrollBar()->isVisible());
    for (int c = 0; c < GA::kColumnCount; ++c) {
        widths_[static_cast<std::size_t>(c)] = header->sectionSize(c);
    }
    page_->SGrdInitSumCost->setColumnWidth(0, 334 + widthTotal_ - kWidthTotal);
    page_->SGrdInitSumCost->setColumnWidth(1, 111);
    LayOutTotalRows();
    ShowTotals();
    page_->SGrdInitSumCost->clearSelection();
    page_->SGrdInitSumCost->setCurrentCell(-1, -1);
    SelectCell(0, 1);
}

void TInitialCostEditor::StoreItems() {
    // Text still in an open cell editor or in the name box has not reached the table yet, so both
    // are committed before the table stores its items.
    delegate_->CommitOpenEditor();
    if (nameBox_ && NameBoxHasFocus()) {
        ComboBoxInitCostGridExit();
    }
    table_->StoreItems();
}

void TInitialCostEditor::UpdateTotalRows() {
    table_->UpdateTotalRows();
    LayOutTotalRows();
}

void TInitialCostEditor::UpdateSubtotals() {
    table_->UpdateSubtotals();
}

void TInitialCostEditor::UpdateTotals() {
    table_->UpdateTotals();
}

// Divides a fixed height between the two grids. With tax shown there are three total rows; without
// it there are two, and the cost grid gains 21 pixels. The totals end at the same place either
// way: 361 + 66 = 382 + 45 = 427. With a frame of 1 pixel the row height is 64 / 3 = 21 or 43 / 2
// = 21, so the rows look alike.
void TInitialCostEditor::LayOutTotalRows() {
    using namespace initialcosteditor_detail;
    const bool tax = cost_->TaxShown;
    QTableView* view = page_->SGrdInitCost;
    TStringGrid* totals = page_->SGrdInitSumCost;
    view->setGeometry(view->x(), view->y(), view->width(), tax ? 354 : 375);
    totals->setGeometry(totals->x(), tax ? 361 : 382, totals->width(), tax ? 66 : 45);
    const int rows = tax ? 3 : 2;
    totals->SetRowCount(rows);
    const int rowHeight = (totals->height() - 2 * totals->frameWidth()) / rows;
    for (int r = 0; r < rows; ++r) {
        totals->setRowHeight(r, rowHeight);
    }
    ShowTotals();
}

void TInitialCostEditor::ShowTotals() {
    TStringGrid* totals = page_->SGrdInitSumCost;
    const std::vector<TTotalRow>& rows = table_->TotalRows();
    // While the table's number of total rows differs from the grid's, nothing is written.
    // LayOutTotalRows sets the grid's number and then calls this again.
    if (totals->RowCount() != static_cast<int>(rows.size())) {
        return;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        totals->SetCells(0, static_cast<int>(r), rows[r].Label);
        totals->SetCells(1, static_cast<int>(r), rows[r].Money);
    }
}

// Works out for each column the width its texts ask for: the heading, the cells below it and, in
// the name column, the expense items that could be chosen. The table must be filled and expenses_
// loaded before the call, or the widths come out too small.
std::array<int, GA::kColumnCount> TInitialCostEditor::ColumnNeeds() const {
    const QTableView* view = page_->SGrdInitCost;
    const QHeaderView* header = view->horizontalHeader();
    const QFontMetrics headerMetrics(header->font());
    const QFontMetrics metrics(view->font());
    // A cell's text margins and its grid line.
    const int margin =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
    // The name box over the cell: its frame and arrow beside the field its
    // text is typed in, which keeps two pixels clear each side, and the grid
    // line.
    QStyleOptionComboBox box;
    box.initFrom(view);
    box.editable = true;
    box.frame = true;
    box.rect = QRect(0, 0, 200, initialcosteditor_detail::kRowHeight);
    // What the box takes up around its text is the width of a trial box less that of its text
    // field, plus 4 for the clear pixels and 1 for the grid line. If the style gives 175 of the
    // 200 pixels to the field, that is 25 + 5 = 30.
    const int boxExtra =
        box.rect.width() -
        view->style()
            ->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField, nullptr)
            .width() +
        4 + 1;
    const GA::TCostGrid& grid = table_->Grid();
    std::array<int, GA::kColumnCount> need{};
    for (int c = 0; c < GA::kColumnCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        need[i] = headerMetrics.horizontalAdvance(QString::fromStdString(grid.Cell(c, 0))) + 4 + 8;
        for (int row = 1; row < grid.RowCount(); ++row) {
            const QString text = QString::fromStdString(grid.Cell(c, row));
            const int extra = c == 0 && EditMode(c, row) == GA::NameSelector ? boxExtra : margin;
            need[i] = std::max(need[i], metrics.horizontalAdvance(text) + extra);
            // The room the cell's own drawing asks for the text, and the grid
            // line.
            const QModelIndex index = view->model()->index(row, c);
            if (QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
                delegate && !text.isEmpty()) {
                QStyleOptionViewItem option;
                option.initFrom(view);
                option.font = view->font();
                option.fontMetrics = metrics;
                option.features = QStyleOptionViewItem::HasDisplay;
                need[i] = std::max(need[i], delegate->sizeHint(option, index).width() + 1);
            }
        }
    }
    for (const TExpenseItem& item : expenses_) {
        need[0] =
            std::max(need[0], metrics.horizontalAdvance(QString::fromStdString(item.ItemName)) +
                                  std::max(boxExtra, margin));
    }
    return need;
}

// Gives the last column what the others and the scroll bar leave of widthTotal_, and 0 if they
// leave nothing: 440 less 340 for the others and 17 for the bar makes 83. The caller says whether
// the bar counts, because the event filter calls this while the bar is being shown or hidden.
void TInitialCostEditor::FitLastColumn(bool verticalScrollBar) {
    QHeaderView* header = page_->SGrdInitCost->horizontalHeader();
    int width = widthTotal_;
    for (int c = 0; c < GA::kColumnCount - 1; ++c) {
        width -= header->sectionSize(c);
    }
    if (verticalScrollBar) {
        width -= page_->SGrdInitCost->verticalScrollBar()->sizeHint().width();
    }
    const bool was = resizing_;
    resizing_ = true;
    header->resizeSection(GA::AmountColumn, std::max(width, 0));
    resizing_ = was;
    widths_[GA::AmountColumn] = header->sectionSize(GA::AmountColumn);
}

// Keeps the sum of the widths when a border is dragged. widths_ still holds the sizes before the
// drag, and the column to the right pays for the change: with 100 and 80, a drag to 130 leaves 50,
// while a drag to 190 would leave -10 and puts the old widths back. The last column has no right
// neighbour and returns to its old width.
void TInitialCostEditor::SectionResized(int column) {
    if (resizing_) {
        return;
    }
    resizing_ = true;
    QTableView* view = page_->SGrdInitCost;
    QHeaderView* header = view->horizontalHeader();
    const auto remembered = [this](int c) { return widths_[static_cast<std::size_t>(c)]; };
    bool restore = false;
    if (column >= 0 && column < GA::AmountColumn) {
        const int right = static_cast<int>(
            std::trunc(remembered(column) + remembered(column + 1) - header->sectionSize(column)));
        if (right < 0) {
            restore = true;
        } else {
            header->resizeSection(column + 1, right);
        }
    } else if (column == GA::AmountColumn) {
        header->resizeSection(GA::AmountColumn, static_cast<int>(std::trunc(remembered(5))));
    }
    // The columns fill the width total, less the scroll bar while it shows
    // (the last column gives it room).
    int total = widthTotal_;
    if (view->verticalScrollBar()->isVisible()) {
        total -= view->verticalScrollBar()->sizeHint().width();
    }
    int sum = 0;
    for (int c = 0; c < GA::kColumnCount; ++c) {
        sum += std::abs(header->sectionSize(c));
    }
    // The widths must still add up to the total. If they do not, the remembered ones are restored,
    // so a drag either moves width between two neighbours or has no effect.
    if (restore || sum != total) {
        for (int c = 0; c < GA::kColumnCount; ++c) {
            header->resizeSection(c, static_cast<int>(std::trunc(remembered(c))));
        }
    }
    for (int c = 0; c < GA::kColumnCount; ++c) {
        widths_[static_cast<std::size_t>(c)] = header->sectionSize(c);
    }
    resizing_ = false;
}

// Returns a table row, counted from 1. It is the topmost row of the selection, whatever the order
// of its ranges; without a selection it is the row of the current cell, and without that 1. A
// selection of view rows 2 to 4 gives 3.
int TInitialCostEditor::SelectedRow() const {
    const QTableView* view = page_->SGrdInitCost;
    int top = -1;
    if (const QItemSelectionModel* selection = view->selectionModel()) {
        for (const QItemSelectionRange& range : selection->selection()) {
            top = top < 0 ? range.top() : std::min(top, range.top());
        }
    }
    if (top < 0 && view->currentIndex().isValid()) {
        top = view->currentIndex().row();
    }
    return std::max(top, 0) + 1;
}

void TInitialCostEditor::SelectCell(int column, int row) {
    QTableView* view = page_->SGrdInitCost;
    const QModelIndex index = model_->index(row - 1, column);
    if (index.isValid()) {
        view->setCurrentIndex(index);
    }
    // Called even if the cell was current already: the view then sends no currentChanged, although
    // the text in that row may be a different one.
    SyncNameBox();
}

void TInitialCostEditor::FillNameBoxItems(QComboBox* box) const {
    box->clear();
    for (const TExpenseItem& item : expenses_) {
        box->addItem(QString::fromStdString(item.ItemName));
    }
    box->view()->setMinimumWidth(200);
    // The first item added to an empty box becomes the current one. Clearing it also empties the
    // text, so a caller that wants the text kept has to set it again afterwards.
    box->setCurrentIndex(-1);
}

void TInitialCostEditor::NameBoxCreated(QComboBox* box, int row) {
    nameBox_ = box;
    nameBoxRow_ = row;
    // The box's own events reach the editor through the delegate, which the
    // view installs on it; its line edit gets the keys sent to it directly.
    if (box->lineEdit()) {
        box->lineEdit()->installEventFilter(this);
    }
    // The view deletes the box in its own time. The handler compares the pointer with nameBox_
    // first, because a newer box may have taken its place by then.
    connect(box, &QObject::destroyed, this, [this, box] { NameBoxDestroyed(box); });
}

void TInitialCostEditor::NameBoxDestroyed(QComboBox* box) {
    if (nameBox_ == box) {
        nameBox_ = nullptr;
    }
}

bool TInitialCostEditor::NameBoxHasFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return nameBox_ && focus && (focus == nameBox_ || nameBox_->isAncestorOf(focus));
}

// The name box stands over the selected name cell of an item row, and only
// there.
void TInitialCostEditor::SyncNameBox() {
    QTableView* view = page_->SGrdInitCost;
    const QModelIndex current = view->currentIndex();
    const bool wanted = current.isValid() &&
                        EditMode(current.column(), current.row() + 1) == GA::NameSelector;
    // The box is closed when the cursor has left its cell, and also when the cell has stopped
    // being a name cell. A model reset makes the persistent index invalid, and a box is then
    // opened afresh below.
    if (nameBoxIndex_.isValid() && (!wanted || nameBoxIndex_ != current)) {
        view->closePersistentEditor(nameBoxIndex_);
        nameBoxIndex_ = QPersistentModelIndex();
        nameBox_ = nullptr; // deleted later
    }
    if (!wanted) {
        return;
    }
    if (!nameBoxIndex_.isValid()) {
        nameBoxIndex_ = current;
        // Makes the view call createEditor, so NameBoxCreated sets nameBox_ during this call.
        view->openPersistentEditor(current);
    }
    // Text being typed in the box is left alone; otherwise the box takes the name from the row.
    if (nameBox_ && !NameBoxHasFocus()) {
        nameBoxRow_ = current.row() + 1;
        nameBox_->setEditText(QString::fromStdString(table_->Grid().Cell(0, nameBoxRow_)));
        if (nameBox_->lineEdit()) {
            nameBox_->lineEdit()->setCursorPosition(0); // a long name shows its start
        }
    }
}

void TInitialCostEditor::ComboBoxInitCostGridExit() {
    if (!nameBox_) {
        return;
    }
    // Row and text are copied first, so that they hold whatever ApplyName does to the grid and the
    // box. For the same reason the box is compared with nameBox_ before its text is put back.
    const int row = nameBoxRow_;
    const std::string text = nameBox_->currentText().toStdString();
    const TInitialCostItem* item = GA::GetItem(table_->Grid(), row);
    if (!item || item->Name == text) {
        return;
    }
    QComboBox* box = nameBox_;
    table_->ApplyName(row, text, expenses_);
    // A refused name: the box shows the row's own again.
    const std::string kept = table_->Grid().Cell(0, row);
    if (box == nameBox_ && nameBox_ && kept != text) {
        nameBox_->setEditText(QString::fromStdString(kept));
    }
}

// Enter goes to and fro between the grid and a cell. From the name box it returns to the grid, and
// the loss of focus commits the name; on a name cell it enters the box with the text selected, and
// on other editable cells it opens the editor. true means the key is used up, also on a read-only
// cell, where nothing happens.
bool TInitialCostEditor::HandleEnterKey() {
    QTableView* view = page_->SGrdInitCost;
    if (NameBoxHasFocus()) {
        nameBox_->hidePopup();
        view->setFocus();
        return true;
    }
    if (!view->hasFocus()) {
        return false;
    }
    const QModelIndex current = view->currentIndex();
    if (!current.isValid()) {
        return true;
    }
    switch (EditMode(current.column(), current.row() + 1)) {
    case GA::NameSelector:
        SyncNameBox();
        if (nameBox_) {
            nameBox_->setFocus();
            if (nameBox_->lineEdit()) {
                nameBox_->lineEdit()->selectAll();
            }
        }
        return true;
    case GA::ReadOnly:
        return true;
    default:
        view->edit(current);
        return true;
    }
}

// Handles the keys of the name box other than Enter; false lets the key go on to its normal
// handling. F2 on a name cell enters the box with the caret at the end and nothing selected, where
// Enter selects the text.
bool TInitialCostEditor::HandleKey(int key) {
    QTableView* view = page_->SGrdInitCost;
    const QModelIndex current = view->currentIndex();
    const int mode = current.isValid() ? EditMode(current.column(), current.row() + 1) : -1;
    if (key == Qt::Key_F2 && mode == GA::NameSelector) {
        SyncNameBox();
        if (nameBox_) {
            nameBox_->setFocus();
            if (QLineEdit* line = nameBox_->lineEdit()) {
                line->deselect();
                line->end(false);
            }
        }
        return true;
    }
    if (!NameBoxHasFocus()) {
        return false;
    }
    const std::string rowName = table_->Grid().Cell(0, nameBoxRow_);
    if (key == Qt::Key_Escape) {
        nameBox_->hidePopup();
        // The old name goes back before the focus moves, so the commit on loss of focus finds no
        // change.
        nameBox_->setEditText(QString::fromStdString(rowName));
        view->setFocus();
        return true;
    }
    if (key == Qt::Key_Tab) {
        // The typed name reaches the row before the focus moves on.
        ComboBoxInitCostGridExit();
        return false;
    }
    return false;
}

// Tells whether a typed character must be dropped, which the filters signal by setting c to 0.
// Price and amount pass through the numeric filter when the currency has decimal places and
// through the signed integer filter otherwise; quantity has the digit filter, and the other
// columns have none.
bool TInitialCostEditor::FilterTypedKey(QKeyEvent& key) const {
    const QTableView* view = page_->SGrdInitCost;
    const int column = view->currentIndex().column();
    char c = 0;
    if (!TypedCharacter(key, 'x', c)) {
        return false;
    }
    if (column == GA::PriceColumn || column == GA::AmountColumn) {
        if (currency_->DecimalPlaces != 0) {
            FilterNumericKey(c);
        } else {
            FilterSignedIntKey(c);
        }
    } else if (column == GA::QuantityColumn) {
        FilterDigitKey(c);
    }
    return c == 0;
}

// Watches the scroll bar, whose coming and going changes the room for the last column; the name
// box and its line editor; and the cost grid. Returning true drops the event.
bool TInitialCostEditor::eventFilter(QObject* watched, QEvent* event) {
    QTableView* view = page_->SGrdInitCost;
    if (watched == view->verticalScrollBar()) {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            FitLastColumn(event->type() == QEvent::Show);
        }
        return false;
    }
    const bool onBox = nameBox_ && (watched == nameBox_ || watched == nameBox_->lineEdit());
    if (onBox && event->type() == QEvent::FocusOut &&
        FocusLeftWidget(*static_cast<QFocusEvent*>(event), *nameBox_)) {
        ComboBoxInitCostGridExit();
        return false;
    }
    if (event->type() != QEvent::KeyPress || (watched != view && !onBox)) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        return HandleEnterKey();
    }
    if (HandleKey(key->key())) {
        return true;
    }
    // Characters typed on the grid open its editor: the number columns take
    // only their keys. One typed on a read-only cell (or a name, chosen in
    // its box) goes on to the next cell typed into; none: it is dropped.
    char typed = 0;
    const QModelIndex current = view->currentIndex();
    if (watched == view && current.isValid() && TypedCharacter(*key, 'x', typed) &&
        EditMode(current.column(), current.row() + 1) != GA::GridEditor) {
        // Cells are numbered row by row, starting after the current one. With 6 columns, row 0 and
        // column 5 give 0 * 6 + 5 + 1 = 6, which is row 1 and column 0; the + 1 in the loop
        // condition turns the view's row into the table's. The search goes forward and does not
        // wrap round.
        const int cols = model_->columnCount();
        const int cells = model_->rowCount() * cols;
        int at = current.row() * cols + current.column() + 1;
        while (at < cells && EditMode(at % cols, at / cols + 1) != GA::GridEditor) {
            ++at;
        }
        if (at >= cells) {
            return true;
        }
        // The key is not used up here: the filter below judges the character by the new column,
        // and if it passes, the view, which edits on a key press, opens the editor there with it.
        view->setCurrentIndex(model_->index(at / cols, at % cols));
    }
    return watched == view && FilterTypedKey(*key);
}

void TInitialCostEditor::ButtonInsertRowClick() {
    // The table returns the row to stand on, and the cursor goes to its first column. SelectedRow
    // is read before the insertion, which resets the model.
    SelectCell(0, table_->InsertRow(SelectedRow()));
}

void TInitialCostEditor::ButtonInsertSubtotalClick() {
    SelectCell(0, table_->InsertSubtotal(SelectedRow()));
}

void TInitialCostEditor::ButtonMoveUpClick() {
    // Read before the move, which can lose the current cell, so that the cursor stays in its
    // column. A result of 0 or less leaves the cursor where it is.
    const QModelIndex current = page_->SGrdInitCost->currentIndex();
    const int moved = table_->MoveRowUp(SelectedRow());
    if (moved > 0) {
        SelectCell(current.isValid() ? current.column() : 0, moved);
    }
}

void TInitialCostEditor::ButtonMoveDownClick() {
    const QModelIndex current = page_->SGrdInitCost->currentIndex();
    const int moved = table_->MoveRowDown(SelectedRow());
    if (moved > 0) {
        SelectCell(current.isValid() ? current.column() : 0, moved);
    }
}

void TInitialCostEditor::ButtonRemoveRowClick() {
    SelectCell(0, table_->RemoveRow(SelectedRow()));
}

void TInitialCostEditor::ButtonEquipmentClick() {
    if (extractor_) {
        table_->InsertEquipment(SelectedRow(), *extractor_);
        SyncNameBox();
    }
}

void TInitialCostEditor::BtnItemListClick() {
    TFormExpenseItemList form(dialog_, currency_, expenses_);
    if (form.exec() == QDialog::Accepted) {
        table_->InsertExpenseItems(SelectedRow(), form.SelectedItems());
    }
    // Checked apart from the dialog's result, so that a list saved before the dialog was cancelled
    // is read again too. Refilling the box empties its text, which is why the text is kept and put
    // back.
    if (form.Saved()) {
        expenses_.clear();
        LoadExpenseItems(expenses_, *currency_);
        if (nameBox_) {
            const QString text = nameBox_->currentText();
            FillNameBoxItems(nameBox_);
            nameBox_->setEditText(text);
        }
    }
    SyncNameBox();
}

void TInitialCostEditor::ButtonTotalSettingClick() {
    TFormTotalOption form(dialog_);
    form.TaxShown = cost_->TaxShown;
    form.TaxPercent = cost_->TaxPercent;
    if (form.exec() == QDialog::Accepted) {
        table_->SetTaxOptions(form.TaxShown, form.TaxPercent);
        LayOutTotalRows();
    }
}

bool TInitialCostEditor::WriteCsv(const std::string& path) {
    return WriteInitialCostCsv(path, table_->Grid(), *cost_, *currency_);
}

// Takes a file whole or not at all. It is read into local values first, and a format error or a
// text that cannot be kept returns false before the table is touched. The file brings its own tax
// setting, so the total rows are laid out again after the import.
bool TInitialCostEditor::ReadCsv(const std::string& path) {
    std::vector<TInitialCostItem> items;
    bool shown = false;
    double percent = 0.0;
    if (!ReadInitialCostCsv(path, items, shown, percent, *currency_)) {
        const auto& texts = Translation::TransString().GetVesmiraIni()->InitialCostEditor;
        Message::TErrorDialog().Show(texts.MsgCsvFormatError);
        return false;
    }
    // A file in UTF-8 may hold texts the project, saved in the edition's
    // code page, cannot keep: such a file is refused, naming the character.
    for (const TInitialCostItem& item : items) {
        for (const std::string* text : {&item.Name, &item.Maker, &item.Model}) {
            if (RefuseNotHeldText(*text)) {
                return false;
            }
        }
    }
    table_->ImportItems(items, shown, percent);
    LayOutTotalRows();
    SelectCell(0, 1);
    return true;
}

void TInitialCostEditor::ButtonWriteCsvClick() {
    std::string path;
    // When AskCsvPath is set it stands in for the file dialog: true asks for a path to write,
    // false for one to read. An empty path means that nothing was chosen, and nothing is written.
    if (AskCsvPath) {
        path = AskCsvPath(true);
    } else {
        const auto& filter = Translation::TransString().GetVesmiraIni()->FileType.CSV;
        QFileDialog dialog(dialog_);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(QtNameFilters(filter));
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        dialog.setDirectory(QString::fromStdString(Common::ExportStartFolder()));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            path = dialog.selectedFiles().front().toStdString();
        }
    }
    if (!path.empty()) {
        WriteCsv(path);
    }
}

void TInitialCostEditor::ButtonReadCsvClick() {
    std::string path;
    if (AskCsvPath) {
        path = AskCsvPath(false);
    } else {
        const auto& filter = Translation::TransString().GetVesmiraIni()->FileType.CSV;
        QFileDialog dialog(dialog_);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(QtNameFilters(filter));
        // Reading starts in the document folder, while writing starts in the export folder.
        dialog.setDirectory(QString::fromStdString(GetDocumentDir()));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            path = dialog.selectedFiles().front().toStdString();
        }
    }
    if (!path.empty()) {
        ReadCsv(path);
    }
}

void TInitialCostEditor::ButtonQuotationClick() {
    const Report::TFacilityInformation& facility =
        facility_ ? *facility_ : initialcosteditor_detail::EmptyFacility();
    // The order of the conditions matters: the stored quotation is looked at after EditQuotation
    // has returned true, and it is dereferenced just when it exists and a receiver is set.
    if (EditQuotation(*cost_, table_->Grid(), facility, printer_, *currency_) && cost_->Quotation &&
        OnQuotationStored) {
        OnQuotationStored(*cost_->Quotation);
    }
}

} // namespace Economy::InitialCost
