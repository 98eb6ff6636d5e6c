/*
 * Lets the user edit a price per year in a two-column grid and hands the result back on OK. The
 * constructor copies the target list into WorkingPrices, each showing fills the grid from that
 * copy, and the grid is read back when the table is expanded or collapsed and on OK. Between those
 * points the grid text is the newest state. CurrentCol, CurrentRow and SavedText describe the cell
 * being edited, and leaving it runs CommitCell. The syncing_ flag marks moves made by the code
 * itself, which must not count as the user leaving a cell.
 */
#include "economics/ui/yearlyinputfrm.h"

#include "core/currency.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/textutil.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/stringgrid.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"
#include "yield/ui/filteredcells.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>

namespace {
namespace yearlyinputfrm_detail {

constexpr int kShownRows = 11;

// The dialog's grid for the price list's showing and reading.
class TSellValueGridCells : public ISellValueGrid {
public:
    // The grid is borrowed, not owned: these adapters are made on the stack for one operation and
    // must not outlive the widget.
    explicit TSellValueGridCells(TStringGrid* grid) : grid_(grid), cells_(grid) {}
    int ColCount() const override { return cells_.ColCount(); }
    int RowCount() const override { return cells_.RowCount(); }
    int FixedCols() const override { return cells_.FixedCols(); }
    int FixedRows() const override { return cells_.FixedRows(); }
    std::string Cell(int col, int row) const override { return cells_.Cell(col, row); }
    void SetCell(int col, int row, const std::string& text) override {
        cells_.SetCell(col, row, text);
    }
    void SetRowCount(int rows) override { grid_->SetRowCount(rows); }
    // Rows are all of one height: a grid of fewer rows keeps its size.
    void FitClientSize(int cols, int rows) override {
        if (grid_->RowCount() >= rows) {
            FitGridClientSize(grid_, cols, rows);
        }
    }

private:
    TStringGrid* grid_;
    TTableCells cells_;
};

// A warning with its OK button.
class TNoFirstPriceWarning : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtWarning; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbOK}; }
};

// Digits, backspace, comma and point; Enter types nothing and passes.
void FilterPriceKey(char& key) {
    // Sees one character and not the text around it, so rules about the whole price are left to
    // CommitSellPriceText.
    FilterDecimalKey(key);
}

} // namespace yearlyinputfrm_detail
} // namespace

// The target must not be null, since it is copied here, and it must live until OK has written to
// it. The currency must outlive the form as well.
TYearlyInput_frm::TYearlyInput_frm(QWidget* owner, const TCurrency& currency, TSellValue* target)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      Target(target), Currency(currency) {
    using namespace yearlyinputfrm_detail;
    setObjectName(QStringLiteral("YearlyInput_frm"));
    setWindowTitle(QString::fromUtf8("年別売電単価設定"));
    setModal(true);

    SGrid_SellValue = new TStringGrid(this);
    // No component name: the fixed cells hold the years and the currency,
    // nothing for form translation to dump or set.
    SGrid_SellValue->SetFixedCols(1);
    SGrid_SellValue->SetFixedRows(1);
    SGrid_SellValue->SetColCount(2);
    SGrid_SellValue->SetRowCount(TSellValue::kGridRows);
    SGrid_SellValue->horizontalHeader()->hide();
    SGrid_SellValue->verticalHeader()->hide();
    SGrid_SellValue->verticalHeader()->setDefaultSectionSize(24);
    SGrid_SellValue->setColumnWidth(0, 60);
    SGrid_SellValue->setColumnWidth(1, 100);
    SGrid_SellValue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar stays even when a collapsed table has few rows, so the price column keeps the same
    // visible width in both views.
    SGrid_SellValue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SGrid_SellValue->setSelectionMode(QAbstractItemView::SingleSelection);
    SGrid_SellValue->setEditTriggers(QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    SGrid_SellValue->move(12, 12);
    FitGridClientSize(SGrid_SellValue, 2, kShownRows);
    delegate_ = new TFilteredCellDelegate(SGrid_SellValue, FilterPriceKey);
    SGrid_SellValue->OnKeyDown = [this](int key, Qt::KeyboardModifiers) {
        SGrid_SellValueKeyDown(key);
    };

    // Taken after the grid has its final size, because the check box, the buttons and the window
    // are all placed from it.
    const QRect grid = SGrid_SellValue->geometry();
    OpenTable =
        DialogControls::MakeCheckBox(this, "OpenTable", QString::fromUtf8("表展開"), grid.left(),
                                     grid.bottom() + 8, grid.width(), DialogControls::kEditHeight);
    OpenTable->setChecked(true);
    const int buttonTop = OpenTable->geometry().bottom() + 10;
    // Two buttons with a gap of 8 span the grid. A grid 200 wide gives buttons of 96: OK starts at
    // 12 and Cancel at 116, ending flush with the grid, as QRect::right() is one less than the
    // true edge.
    const int buttonWidth = (grid.width() - 8) / 2;
    Btn_OK = DialogControls::MakeButton(this, "Btn_OK", "OK", grid.left(), buttonTop, buttonWidth,
                                        DialogControls::kTallButtonHeight);
    Btn_Cancel = DialogControls::MakeButton(this, "Btn_Cancel", QString::fromUtf8("キャンセル"),
                                            grid.right() + 1 - buttonWidth, buttonTop, buttonWidth,
                                            DialogControls::kTallButtonHeight);

    ApplyUiFont(this);
    Translation::Translate("TYearlyInput_frm", this);
    setFixedSize(grid.right() + 13, buttonTop + 26 + 12);

    // Edits go to this copy, which is why Cancel needs no undo.
    WorkingPrices = *Target;
    SGrid_SellValue->SetCells(1, 0, Currency.CurrencyName + "/kWh");

    // Qt passes row before column, while the form's own methods take column first. A refused cell
    // sends the selection back to the previous one, with syncing_ set so that the return is not
    // handled as another move.
    connect(SGrid_SellValue, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int previousRow, int previousCol) {
                if (syncing_ || row < 0 || col < 0) {
                    return;
                }
                if (!SGrid_SellValueSelectCell(col, row)) {
                    syncing_ = true;
                    SGrid_SellValue->setCurrentCell(previousRow, previousCol);
                    syncing_ = false;
                }
            });
    // With focusWatch_ as context the connection ends when that member is destroyed, before the
    // QDialog base is torn down, so late focus changes cannot run the handler on a half-destroyed
    // form.
    connect(qApp, &QApplication::focusChanged, &focusWatch_, [this](QWidget* old, QWidget* now) {
        auto inside = [this](QWidget* w) {
            // A cell's editor is a descendant of the grid, so moving between grid and editor is
            // not an exit.
            return w && (w == SGrid_SellValue || SGrid_SellValue->isAncestorOf(w));
        };
        if (isVisible() && inside(old) && !inside(now)) {
            SGrid_SellValueExit();
        }
    });
    // The clicked signal is not sent by setChecked, so only a click rebuilds the table.
    connect(OpenTable, &QCheckBox::clicked, this, [this] { OpenTableClick(); });
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TYearlyInput_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TYearlyInput_frm::SetCellText(int col, int row, const std::string& text) {
    // The former value is restored, not plain false, so a call made while the flag is already set
    // leaves it set.
    const bool was = syncing_;
    syncing_ = true;
    SGrid_SellValue->SetCells(col, row, text);
    syncing_ = was;
}

void TYearlyInput_frm::FormShow() {
    Warned = false;
    yearlyinputfrm_detail::TSellValueGridCells cells(SGrid_SellValue);
    // Without the flag, moving to the first cell would run CommitCell with the old position and
    // SavedText against the freshly filled grid, and could take a new text for a typed one.
    syncing_ = true;
    WorkingPrices.ShowInGrid(cells, OpenTable->isChecked(), Currency);
    SGrid_SellValue->setCurrentCell(1, 1);
    syncing_ = false;
    CurrentCol = 1;
    CurrentRow = 1;
    // Read after filling, as this is the text later edits are compared with.
    SavedText = SGrid_SellValue->Cells(CurrentCol, CurrentRow);
}

void TYearlyInput_frm::SGrid_SellValueKeyDown(int key) {
    // While an editor is open, Enter belongs to it.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || delegate_->OpenEditor()) {
        return;
    }
    if (CurrentRow < SGrid_SellValue->RowCount() - 1) {
        // The move itself commits the old cell, through currentCellChanged. In 101 rows this works
        // up to row 99; row 100 has no successor and is committed in place.
        SGrid_SellValue->setCurrentCell(CurrentRow + 1, CurrentCol);
    } else {
        CommitCell(CurrentCol, CurrentRow);
    }
}

bool TYearlyInput_frm::SGrid_SellValueSelectCell(int col, int row) {
    if (!IsEditableCell(col, row)) {
        return false;
    }
    // CurrentCol and CurrentRow still name the cell being left; the arguments are the one entered.
    CommitCell(col, row);
    return true;
}

bool TYearlyInput_frm::IsEditableCell(int col, int row) const {
    return col == 1 && row > 0 && !SGrid_SellValue->IsFixedCell(col, row);
}

void TYearlyInput_frm::CommitCell(int nextCol, int nextRow) {
    const std::string text = SGrid_SellValue->Cells(CurrentCol, CurrentRow);
    // Untouched text is skipped, so a cell is rewritten only after a change. With no currency
    // decimals, 12.3456 becomes 12.34, and SavedText is passed along as the fallback for text that
    // is no number.
    if (text != SavedText) {
        SetCellText(CurrentCol, CurrentRow,
                    CommitSellPriceText(text, SavedText, Currency.DecimalPlaces));
    }
    CurrentCol = nextCol;
    CurrentRow = nextRow;
    // Read after the rewrite, so when the next cell is the same one, a repeated call finds nothing
    // changed.
    SavedText = SGrid_SellValue->Cells(CurrentCol, CurrentRow);
}

void TYearlyInput_frm::SGrid_SellValueExit() {
    // Text still in an open editor has to reach the cell before CommitCell reads it.
    delegate_->CommitOpenEditor();
    CommitCell(CurrentCol, CurrentRow);
    // A blank cell parses as 0, so an empty price and a typed 0 both lead to the warning.
    if (Warned || ParseNumberOrZero(SGrid_SellValue->Cells(1, 1)) != 0.0) {
        return;
    }
    // Set before the dialog appears, since a message box moves the focus and could bring control
    // back here.
    Warned = true;
    yearlyinputfrm_detail::TNoFirstPriceWarning dialog;
    dialog.Show(UnescapeNewlines(Translation::TransString().GetVesmiraIni()->Message.NoFirstPrice));
}

void TYearlyInput_frm::OpenTableClick() {
    yearlyinputfrm_detail::TSellValueGridCells cells(SGrid_SellValue);
    delegate_->CommitOpenEditor();
    // The last edit must be settled and the grid read before ShowInGrid replaces its rows, because
    // typed prices exist only in the grid until then.
    CommitCell(CurrentCol, CurrentRow);
    // The list is rebuilt from empty, so a year blanked in the grid leaves no old price behind.
    WorkingPrices.Clear();
    WorkingPrices.LoadFromGrid(cells);
    syncing_ = true;
    WorkingPrices.ShowInGrid(cells, OpenTable->isChecked(), Currency);
    syncing_ = false;
    // Collapsing can remove the current row: from row 11 of 101 to a table of 4 rows, the position
    // becomes 3.
    CurrentRow = std::min(CurrentRow, SGrid_SellValue->RowCount() - 1);
    // The same row may now show another year, so the old text is no longer a valid basis for
    // comparison.
    SavedText = SGrid_SellValue->Cells(CurrentCol, CurrentRow);
}

void TYearlyInput_frm::Btn_OKClick() {
    yearlyinputfrm_detail::TSellValueGridCells cells(SGrid_SellValue);
    // Clicking OK can come with an edit still open, so it is settled before the grid is read. The
    // target is written here and nowhere else in the form.
    delegate_->CommitOpenEditor();
    CommitCell(CurrentCol, CurrentRow);
    WorkingPrices.Clear();
    WorkingPrices.LoadFromGrid(cells);
    *Target = WorkingPrices;
    // Closes the dialog as accepted once the target holds the new prices, so a caller acting on
    // the result finds them in place.
    accept();
}
