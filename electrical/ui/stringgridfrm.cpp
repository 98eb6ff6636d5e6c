/*
 * Implements the editing dialog for module counts, with inverters as columns and strings as rows,
 * and the wizard's variant of it. table_ holds the entries and the grids show them: a cell's text
 * passes through table_, and what that returns is written back to the cell. StringGrid1SetEditText
 * previews totals during typing, CommitCell takes over a count when its cell or the grid is left,
 * and OK_btnClick hands the counts to the caller. restore_ keeps the current cell's text as the
 * fallback for the next commit, so code that changes that text must reload it.
 */
#include "electrical/ui/stringgridfrm.h"

#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/stringgrid.h"
#include "core/ui/typedkey.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "platform/locale.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdint>

namespace {

// The wizard's layout computes its heights from this value too, so rows and grid heights change
// together.
constexpr int kCountRowHeight = 24;

// Paints the table's cells with the guide lines every 5 and 10 rows and
// columns, and hands the editor's keys and text to the dialog.
class TCountGridDelegate : public QStyledItemDelegate {
public:
    // The grid is also the QObject parent and so deletes the delegate; a view does not own the
    // delegate set on it. edited receives column, row and text in that order.
    TCountGridDelegate(TStringGrid* grid, QObject* keyFilter,
                       std::function<void(int, int, const std::string&)> edited)
        : QStyledItemDelegate(grid), grid_(grid), keyFilter_(keyFilter),
          edited_(std::move(edited)) {}

    // The base call fills in the item's own alignment, so the grid's choice has to be set after
    // it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = grid_->CellAlignment(index.column(), index.row());
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The filter lets the dialog's eventFilter see the keys typed into the editor, which is a
        // widget of its own.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->installEventFilter(keyFilter_);
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Captured by value, these name the cell the editor was opened for. With line as
            // context object the connection ends with the editor, and textEdited fires on user
            // edits, not when setText loads the cell's text.
            const int col = index.column();
            const int row = index.row();
            QObject::connect(
                line, &QLineEdit::textEdited, line,
                [this, col, row](const QString& t) { edited_(col, row, t.toStdString()); });
        }
        return editor;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const int col = index.column();
        const int row = index.row();
        if (col < 1 || row < 1) {
            return;
        }
        const QRect r = option.rect;
        // Multiples of 10 get a two pixel black line, the other multiples of 5 a one pixel blue
        // one: 15 is thin, 20 is thick.
        auto guide = [&](int n, bool horizontal) {
            if (n % 5 != 0) {
                return;
            }
            const bool ten = n % 10 == 0;
            const QColor color = ten ? QColor(0, 0, 0) : QColor(63, 63, 127);
            if (horizontal) {
                // QRect::bottom() is the last pixel row inside the cell, and the one after it is
                // the grid line. A cell with top 0 and height 24 gets a line at y 24 for row 5,
                // and at y 23 and 24 for row 10. The extra pixel of width carries the line across
                // the column's grid line.
                painter->fillRect(
                    QRect(r.left(), r.bottom() + (ten ? 0 : 1), r.width() + 1, ten ? 2 : 1), color);
            } else {
                painter->fillRect(
                    QRect(r.right() + (ten ? 0 : 1), r.top(), ten ? 2 : 1, r.height() + 1), color);
            }
        };
        guide(row, true);
        guide(col, false);
    }

private:
    TStringGrid* grid_;
    QObject* keyFilter_;
    std::function<void(int, int, const std::string&)> edited_;
};

// Totals: a data cell of the parallel row reading "0" is framed in light red.
class TTotalsDelegate : public QStyledItemDelegate {
public:
    explicit TTotalsDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = grid_->CellAlignment(index.column(), index.row());
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        // Compares the shown text, so it relies on Number writing zero as "0". Column 0 holds the
        // captions.
        if (index.row() == 0 && index.column() > 0 && index.data().toString() == "0") {
            // The same painter goes on to other cells, so pen and brush must be put back.
            painter->save();
            painter->setPen(QPen(QColor(255, 102, 102), 2));
            painter->setBrush(Qt::NoBrush);
            // Inset so that the two pixel pen stays inside: in a 56 by 24 cell the frame covers
            // pixels 1 to 55 across and 1 to 23 down.
            painter->drawRect(option.rect.adjusted(2, 2, -1, -1));
            painter->restore();
        }
    }

private:
    TStringGrid* grid_;
};

// Makes a grid with the settings common to counts and totals. Both scroll bars start switched off;
// the derived dialogs turn one on where the columns or rows exceed what they show.
TStringGrid* NewCountGrid(QWidget* parent, const char* name) {
    auto* grid = new TStringGrid(parent);
    grid->setObjectName(name);
    grid->verticalHeader()->setMinimumSectionSize(kCountRowHeight);
    grid->verticalHeader()->setDefaultSectionSize(kCountRowHeight);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The handler is stored in the grid it captures, so the pointer does not outlive its target.
    grid->OnGetCellAlignment = [grid](int col, int row) -> Qt::Alignment {
        return Qt::AlignVCenter | (grid->IsFixedCell(col, row) ? Qt::AlignHCenter : Qt::AlignRight);
    };
    return grid;
}

} // namespace

// table_ is given modules less dummies, 96 for 100 modules with 4 dummies, while modules_ keeps
// the full figure for WidestCaution.
TStringCountGridDialog::TStringCountGridDialog(QWidget* owner, int stringCount, int maxSeries,
                                               int modules, int dummies, TStringCounts& table,
                                               TStringCountTable::TEmptyRule emptyRule,
                                               bool grouped)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      table_(table, stringCount, maxSeries, modules - dummies, emptyRule), modules_(modules),
      dummies_(dummies), caller_(table), grouped_(grouped) {
    setWindowTitle(QString::fromUtf8("直並列詳細設定"));
    setModal(true);
    ApplyUiFont(this);

    StringGrid1 = NewCountGrid(this, "StringGrid1");
    // One column and one row more than the table, for the headers: grid column c is inverter c - 1
    // and grid row r is string r - 1 in table_.
    StringGrid1->SetColCount(table_.InverterCount() + 1);
    StringGrid1->SetRowCount(stringCount + 1);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetFixedRows(1);
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    StringGrid1->setItemDelegate(new TCountGridDelegate(
        StringGrid1, this, [this](int col, int row, const std::string& text) {
            StringGrid1SetEditText(col, row, text);
        }));
    // Focus changes and keys arrive at the grid, mouse presses at its viewport, so eventFilter has
    // to watch both.
    StringGrid1->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);

    StringGrid2 = NewCountGrid(this, "StringGrid2");
    StringGrid2->SetColCount(table_.InverterCount() + 1);
    StringGrid2->SetRowCount(3);
    StringGrid2->SetFixedCols(1);
    StringGrid2->SetFixedRows(0);
    // The totals are for display. Without a focus policy, a click on them does not take the focus
    // from the cell being edited.
    StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid2->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid2->setFocusPolicy(Qt::NoFocus);
    StringGrid2->setItemDelegate(new TTotalsDelegate(StringGrid2));
    QPalette face = StringGrid2->palette();
    face.setColor(QPalette::Base, palette().color(QPalette::Button));
    StringGrid2->setPalette(face);

    // The totals follow the table's columns and scrolling, and the other way round.
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int width) { StringGrid2->setColumnWidth(col, width); });
    // The two connections do not loop, because setValue emits valueChanged just when the value
    // changes. For the columns to stay aligned, both viewports must also be equally wide, which
    // the derived dialogs arrange.
    connect(StringGrid1->horizontalScrollBar(), &QScrollBar::valueChanged,
            StringGrid2->horizontalScrollBar(), &QScrollBar::setValue);
    connect(StringGrid2->horizontalScrollBar(), &QScrollBar::valueChanged,
            StringGrid1->horizontalScrollBar(), &QScrollBar::setValue);

    Caution_lbl = new QLabel(this);
    Caution_lbl->setObjectName("Caution_lbl");
    QFont bold = Caution_lbl->font();
    bold.setBold(true);
    Caution_lbl->setFont(bold);
    Caution_lbl->setStyleSheet("color: red");
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Reset_btn = new QPushButton(QString::fromUtf8("直列数リセット"), this);
    Reset_btn->setAutoDefault(false); // Enter in a count resets nothing
    Reset_btn->setObjectName("Reset_btn");
    OK_btn = new QPushButton(QStringLiteral("OK"), this);
    OK_btn->setObjectName("OK_btn");
    // Enter finishes a cell edit; with auto-default off it does not press OK or Cancel as well.
    OK_btn->setAutoDefault(false);
    Cancel_btn = new QPushButton(QString::fromUtf8("キャンセル"), this);
    Cancel_btn->setObjectName("Cancel_btn");
    Cancel_btn->setAutoDefault(false);
    connect(Reset_btn, &QPushButton::clicked, this, &TStringCountGridDialog::Reset_btnClick);
    connect(OK_btn, &QPushButton::clicked, this, &TStringCountGridDialog::OK_btnClick);
    // Cancel goes straight to reject, so caller_ is not written.
    connect(Cancel_btn, &QPushButton::clicked, this, &QDialog::reject);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    PasteItem = new QAction(QString::fromUtf8("貼り付け(&P)"), this);
    PasteItem->setObjectName("PasteItem");
    PopupMenu->addAction(PasteItem);
    connect(PasteItem, &QAction::triggered, this, &TStringCountGridDialog::PasteItemClick);
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            &TStringCountGridDialog::CurrentCellChanged);
}

// grouped_ is also passed to StringCountCaution, so that totals and caution follow the same
// setting.
std::string TStringCountGridDialog::Number(int value) const {
    return grouped_ ? FormatNumber(value, 0) : std::to_string(value);
}

// Runs before the window appears and again on a later show, when the cells are refilled from
// table_ and committed entries are kept.
void TStringCountGridDialog::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// Not done in the constructor: CornerText and ShowSum are virtual, and while the base is being
// constructed calls do not reach the derived overrides, whose labels do not exist yet either.
void TStringCountGridDialog::FormShow() {
    const auto& t = Translation::TransString().GetVesmiraIni()->IV_string_kosei;
    const std::string& pcs = Translation::TransString().GetVesmiraIni()->Common.Pcs;
    // setCurrentCell below can emit currentCellChanged. The flag keeps CurrentCellChanged from
    // committing the formerly current cell against an outdated restore_.
    filling_ = true;
    StringGrid1->SetCells(0, 0, CornerText());
    StringGrid2->SetCells(0, 0, t.Seri);
    StringGrid2->SetCells(0, 1, t.Para);
    StringGrid2->SetCells(0, 2, t.Sum);
    for (int s = 1; s <= table_.StringCount(); ++s) {
        StringGrid1->SetCells(0, s, std::to_string(s));
    }
    for (int i = 1; i <= table_.InverterCount(); ++i) {
        StringGrid1->SetCells(i, 0, pcs + std::to_string(i));
    }
    FillGrid();
    UpdateTotals();
    UpdateCaution();
    StringGrid1->setCurrentCell(1, 1);
    // CurrentCellChanged returned early, so the fallback text is recorded here.
    restore_ = StringGrid1->Cells(1, 1);
    StringGrid2->setCurrentIndex(QModelIndex()); // no cell of the totals highlighted
    StringGrid2->clearSelection();
    filling_ = false;
}

// Writes the count cells alone; the caller must update the totals and restore_ afterwards.
void TStringCountGridDialog::FillGrid() {
    for (int i = 0; i < table_.InverterCount(); ++i) {
        for (int s = 0; s < table_.StringCount(); ++s) {
            StringGrid1->SetCells(i + 1, s + 1, std::to_string(table_.Entry(i, s)));
        }
    }
}

// Reads table_ and not the cells, which lets StringGrid1SetEditText preview a value by storing it
// for a moment.
void TStringCountGridDialog::UpdateTotals() {
    for (int i = 0; i < table_.InverterCount(); ++i) {
        StringGrid2->SetCells(i + 1, 0, Number(table_.ParallelCount(i)));
        StringGrid2->SetCells(i + 1, 1, Number(table_.SeriesCount(i)));
        StringGrid2->SetCells(i + 1, 2, Number(table_.InverterSum(i)));
    }
    ShowSum(Number(table_.Sum()));
}

// Gives the width of the longer caution, one for modules left over and one for too many, so that
// the derived dialogs can reserve it up front. It uses the label's bold font, and counts frame and
// margin on both sides.
int TStringCountGridDialog::WidestCaution(int stringCount, int maxSeries) const {
    // The most modules either way: all placed in no string, or every string
    // full beyond those placed.
    const long long full =
        static_cast<long long>(table_.InverterCount()) * stringCount * maxSeries - modules_;
    // The product above is formed in 64 bits, as three int factors could overflow. The clamp keeps
    // the value at 1 or more, so that both signs are measured, and within INT32_MAX, so that it
    // can be negated. With 2 inverters, 4 strings, 10 in series and 50 modules, full is 80 - 50 =
    // 30 and most is 50.
    const int most = static_cast<int>(std::clamp<long long>(std::max<long long>(modules_, full),
                                                            1, INT32_MAX));
    const QFontMetrics metrics(Caution_lbl->font());
    int widest = 0;
    for (const int shortfall : {most, -most}) {
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(
                                      StringCountCaution(shortfall, grouped_))));
    }
    return widest + 2 * (Caution_lbl->frameWidth() + Caution_lbl->margin());
}

// The wizard's dialog places this label with move, so without adjustSize it would keep its old
// size and cut a longer text.
void TStringCountGridDialog::UpdateCaution() {
    Caution_lbl->setText(QString::fromStdString(StringCountCaution(table_.Shortfall(), grouped_)));
    Caution_lbl->adjustSize();
}

// Previews the totals for text still being typed: the value goes into table_, the figures are
// recomputed, and the previous entry is put back. Typing "12" over 8 shows the totals for 1 and
// then for 12, with 8 back in the table after each key. Text that ParseTyped refuses leaves the
// last figures standing.
void TStringCountGridDialog::StringGrid1SetEditText(int col, int row, const std::string& text) {
    int value = 0;
    if (col < 1 || row < 1 || !TStringCountTable::ParseTyped(text, value)) {
        return;
    }
    const int previous = table_.Entry(col - 1, row - 1);
    table_.SetEntry(col - 1, row - 1, value);
    UpdateTotals();
    UpdateCaution();
    table_.SetEntry(col - 1, row - 1, previous);
}

// Passes the cell's text to table_.Commit and shows what comes back. restore_ must still hold the
// text from before the edit. Qt reports -1 as the previous cell when there was none, and row 0 and
// column 0 are headers, so such calls are ignored.
void TStringCountGridDialog::CommitCell(int col, int row) {
    if (col < 1 || row < 1 || col >= StringGrid1->ColCount() || row >= StringGrid1->RowCount()) {
        return;
    }
    StringGrid1->SetCells(col, row,
                          table_.Commit(col - 1, row - 1, StringGrid1->Cells(col, row), restore_));
    UpdateTotals();
    UpdateCaution();
    TableChanged();
}

// Qt passes the row first, CommitCell takes the column first. The commit must come before restore_
// is overwritten, as it still needs the fallback of the cell being left. Moving from row 3 to row
// 4 in column 2 commits (2, 3) and then records the text of (2, 4).
void TStringCountGridDialog::CurrentCellChanged(int row, int col, int previousRow,
                                                int previousCol) {
    if (filling_) {
        return;
    }
    CommitCell(previousCol, previousRow);
    restore_ = StringGrid1->Cells(col, row);
}

// Leaving the grid does not change the current cell, so CurrentCellChanged does not run and the
// commit is made here. Reloading restore_ makes the committed text the fallback for a further edit
// of the same cell.
void TStringCountGridDialog::StringGrid1Exit() {
    CommitCell(StringGrid1->Col(), StringGrid1->Row());
    restore_ = StringGrid1->Cells(StringGrid1->Col(), StringGrid1->Row());
}

// The paste goes into the grid's cells, whose texts then pass through Revalidate, with the answer
// written back. An empty clipboard skips the paste but not that pass.
void TStringCountGridDialog::PasteItemClick() {
    StringGrid1->setFocus(); // closes an open cell editor
    if (!QApplication::clipboard()->text().isEmpty()) {
        PasteGridFromClipboard(StringGrid1);
    }
    // Covers the whole table, as nothing here tells which cells the paste reached.
    for (int i = 0; i < table_.InverterCount(); ++i) {
        for (int s = 0; s < table_.StringCount(); ++s) {
            StringGrid1->SetCells(i + 1, s + 1,
                                  table_.Revalidate(i, s, StringGrid1->Cells(i + 1, s + 1)));
        }
    }
    UpdateTotals();
    UpdateCaution();
    // The current cell may have new text without having been left, so its fallback is reloaded by
    // hand.
    restore_ = StringGrid1->Cells(StringGrid1->Col(), StringGrid1->Row());
    TableChanged();
}

// table_ is reset first because FillGrid and the totals read it. Without the reload of restore_,
// the next commit would be given the count from before the reset as its fallback.
void TStringCountGridDialog::Reset_btnClick() {
    table_.Reset();
    FillGrid();
    UpdateTotals();
    UpdateCaution();
    restore_ = StringGrid1->Cells(StringGrid1->Col(), StringGrid1->Row());
    TableChanged();
}

// The current cell is committed first, in case the focus has not left the grid; then the counts
// are handed over and the dialog closes. A remaining shortfall does not hold this back.
void TStringCountGridDialog::OK_btnClick() {
    StringGrid1Exit();
    caller_ = table_.Counts();
    accept();
}

// Watches the grid's viewport, the grid itself and the open cell editor, which the delegate
// registers.
bool TStringCountGridDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid1->viewport()) {
        // The press is consumed, so a right click opens the menu without moving the current cell.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            PopupMenu->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // A FocusOut alone is not enough to commit; FocusLeftWidget has to agree. The event is not
    // consumed and still reaches the grid.
    if (watched == StringGrid1 && event->type() == QEvent::FocusOut &&
        FocusLeftWidget(*static_cast<QFocusEvent*>(event), *StringGrid1)) {
        StringGrid1Exit();
    }
    char c = 0;
    // A c of 0 after FilterDigitKey means the character is refused, and returning true drops the
    // key. On the grid this also keeps the key from opening an editor, which AnyKeyPressed would
    // otherwise do. Keys for which TypedCharacter returns false pass through.
    if (event->type() == QEvent::KeyPress &&
        TypedCharacter(*static_cast<QKeyEvent*>(event), 0, c)) {
        FilterDigitKey(c);
        if (c == 0) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the wizard's dialog ----

namespace {

QLineEdit* NewInfoEdit(QWidget* parent, const char* name, const std::string& value) {
    QLineEdit* edit = DialogControls::MakeEdit(parent, name, 0);
    edit->setText(QString::fromStdString(value));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFixedWidth(80);
    return edit;
}

} // namespace

// Places the grids at the left, the system figures, sum and caution at the right, and the buttons
// below. Emptied cells follow the Zero rule and numbers are written ungrouped.
TIV_string_kosei_frm::TIV_string_kosei_frm(QWidget* owner, int stringCount, int maxSeries,
                                           int modules, int dummies, TStringCounts& table)
    : TStringCountGridDialog(owner, stringCount, maxSeries, modules, dummies, table,
                             TStringCountTable::TEmptyRule::Zero, false) {
    setObjectName("IV_string_kosei_frm");
    Label2->setText(QString::fromUtf8("各ストリング最大直列数"));
    GroupBox1 = new QGroupBox(QString::fromUtf8("【システム構成】"), this);
    GroupBox1->setObjectName("GroupBox1");
    auto* form = new QFormLayout(GroupBox1);
    Module_su_edt = NewInfoEdit(GroupBox1, "Module_su_edt", std::to_string(modules));
    Dummy_su_edt = NewInfoEdit(GroupBox1, "Dummy_su_edt", std::to_string(dummies));
    Inv_su_edt = NewInfoEdit(GroupBox1, "Inv_su_edt", std::to_string(table_.InverterCount()));
    Max_para_edt = NewInfoEdit(GroupBox1, "Max_para_edt", std::to_string(stringCount));
    Max_siri_edt = NewInfoEdit(GroupBox1, "Max_siri_edt", std::to_string(maxSeries));
    // The captions are named after their edits, so that they are translated.
    const auto caption = [](QWidget* parent, const char* name, const char* text) {
        return DialogControls::MakeLabel(parent, name, QString::fromUtf8(text));
    };
    form->addRow(caption(GroupBox1, "Module_su_lbl", "モジュール枚数"), Module_su_edt);
    form->addRow(caption(GroupBox1, "Dummy_su_lbl", "ダミー枚数"), Dummy_su_edt);
    form->addRow(caption(GroupBox1, "Inv_su_lbl", "インバータ数"), Inv_su_edt);
    form->addRow(caption(GroupBox1, "Max_para_lbl", "最大並列数"), Max_para_edt);
    form->addRow(caption(GroupBox1, "Max_siri_lbl", "最大直列数"), Max_siri_edt);
    // The "0" stands until the first show, when UpdateTotals calls ShowSum.
    Mdl_count_edt = NewInfoEdit(this, "Mdl_count_edt", "0");
    auto* sumLabel = caption(this, "Mdl_count_lbl", "合計");

    // Up to 20 inverter columns and 20 string rows show; beyond, the grids scroll.
    // The first column at least as wide as its texts (the corner and the
    // totals' captions).
    const auto& texts = Translation::TransString().GetVesmiraIni()->IV_string_kosei;
    int firstWidth = 50;
    for (const std::string& text : {CornerText(), texts.Seri, texts.Para, texts.Sum}) {
        firstWidth =
            std::max({firstWidth, StringGrid1->TextColumnWidth(QString::fromStdString(text)),
                      StringGrid2->TextColumnWidth(QString::fromStdString(text))});
    }
    constexpr int kColWidth = 56;
    const int line = StringGrid1->GridLineWidth();
    const int frame = 2 * StringGrid1->frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int cols = std::min(table_.InverterCount(), 20);
    const int rows = std::min(stringCount, 20);
    StringGrid1->setColumnWidth(0, firstWidth);
    StringGrid2->setColumnWidth(0, firstWidth);
    for (int c = 1; c <= table_.InverterCount(); ++c) {
        StringGrid1->setColumnWidth(c, kColWidth);
        StringGrid2->setColumnWidth(c, kColWidth);
    }
    const bool wide = table_.InverterCount() > 20;
    const bool tall = stringCount > 20;
    int gridWidth = frame + firstWidth + line + cols * (kColWidth + line);
    const int gridHeight = frame + (rows + 1) * (kCountRowHeight + line);
    int totalsHeight = frame + 3 * (kCountRowHeight + line);
    // The bar under the totals serves both grids through the linked scroll positions.
    if (wide) {
        StringGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        totalsHeight += bar;
    }
    // Taken before the vertical bar is added, so that the totals stay as wide as the count grid's
    // visible columns.
    const int totalsWidth = gridWidth;
    if (tall) {
        StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        gridWidth += bar;
    }
    // Outside the Japanese edition the texts run longer: the window and the
    // system group grow by 50 pixels to the right. The grids keep their
    // columns whole (taking the 50 from them cut the inverter column of a
    // one-inverter system, and the totals have no scroll bar of their own).
    const int widen = Platform::IsJapaneseEdition() ? 0 : 50;
    Label2->setGeometry(8, 8, 300, 16);
    StringGrid1->setGeometry(8, 28, gridWidth, gridHeight);
    StringGrid2->setGeometry(8, 28 + gridHeight + 1, totalsWidth, totalsHeight);
    // The group's size follows from the rows added above and must be settled before its width and
    // height are read.
    GroupBox1->adjustSize();
    const int groupWidth = std::max(GroupBox1->width(), 220);
    const int right = 8 + std::max(gridWidth, totalsWidth) + 12;
    // The caution below the group in either of its states fits the window.
    const int width =
        right + std::max(groupWidth + widen, WidestCaution(stringCount, maxSeries)) + 12 - widen;
    // Level with the grid, below the grid's caption (which may run over it).
    GroupBox1->setGeometry(right, 28, groupWidth + widen, GroupBox1->height());
    const int below = GroupBox1->geometry().bottom();
    sumLabel->move(right, below + 10);
    Mdl_count_edt->move(right + 60, below + 6);
    Caution_lbl->move(right, below + 40);
    // Takes the lower of the two sides: the totals at the left, or the caution at the right, which
    // starts at below + 40 and has 20 pixels reserved.
    const int bottom = std::max(StringGrid2->geometry().bottom(), below + 60) + 10;
    Reset_btn->setGeometry(8, bottom, 110, 25);
    // width leaves widen out, so it is added back for the window's full width. With right 300, a
    // group of 220, widen 50 and a caution of 250, width is 300 + 270 + 12 - 50 = 532 and the
    // window is 582 wide.
    Cancel_btn->setGeometry(width + widen - 8 - 75, bottom, 75, 25);
    OK_btn->setGeometry(width + widen - 8 - 75 - 6 - 75, bottom, 75, 25);
    Translation::Translate("TIV_string_kosei_frm", this);
    setMinimumSize(width, bottom + 35);
    resize(width + widen, bottom + 35);
}

// UpdateTotals calls this during typing too, so the field follows the preview as well as the
// committed sum.
void TIV_string_kosei_frm::ShowSum(const std::string& text) {
    Mdl_count_edt->setText(QString::fromStdString(text));
}
