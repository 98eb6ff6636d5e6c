/*
 * Shows a modal, read-only table with one row per array, holding its name and irradiance, from
 * which rows can be copied. The constructor sets up the grid, the menu and the headings, but the
 * figures are computed only when the dialog is first shown. That first show fills the grid and
 * then measures it, an order that matters because the window size follows from the column widths
 * and the row count. There is no layout object: the grid, the button and the dialog are positioned
 * by arithmetic and the size is then fixed.
 */
#include "iv/ui/pnlnissyakyodofrm.h"

#include "core/ui/stringgrid.h"
#include "iv/irradiancetable.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

namespace {

// Pixel sizes, except for the visible rows, which include the heading row.
constexpr int kIrradianceColWidth = 120;
constexpr int kIrradianceValueMinWidth = 160;
constexpr int kIrradianceVisibleRows = 20;
constexpr int kIrradianceMargin = 10;

// Creates a menu entry that belongs to owner; adding an action to a menu does not hand over its
// ownership. An entry that is not shown is disabled as well, so it can be neither seen nor
// triggered.
QAction* NewIrradianceMenuItem(QMenu* menu, QObject* owner, const char* name, const char* caption,
                               bool shown) {
    auto* action = new QAction(QString::fromUtf8(caption), owner);
    action->setObjectName(name);
    action->setVisible(shown);
    action->setEnabled(shown);
    menu->addAction(action);
    return action;
}

} // namespace

TIV_Pnl_Nissyakyodo_frm::TIV_Pnl_Nissyakyodo_frm(QWidget* owner, const TCadManager& model)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      model_(model) {
    setObjectName("IV_Pnl_Nissyakyodo_frm");
    setWindowTitle(QString::fromUtf8("アレイ別日射強度"));
    setModal(true);

    StringGrid1 = new TStringGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->move(kIrradianceMargin, kIrradianceMargin);
    StringGrid1->SetFixedCols(0);
    // Row 0 holds the headings, so array k, counted from 0, sits in row k + 1. The row count of 2
    // set below is only a starting value that Fill replaces.
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetColCount(2);
    StringGrid1->SetRowCount(2);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(kIrradianceColWidth);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->OnGetCellAlignment = [](int, int) { return Qt::Alignment(Qt::AlignCenter); };
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->resize(75, 25);
    OKBtn->setDefault(true);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    NewIrradianceMenuItem(PopupMenu1, this, "CutItem", "切り取り(&T)", false);
    CopyItem = NewIrradianceMenuItem(PopupMenu1, this, "CopyItem", "コピー(&C)", true);
    NewIrradianceMenuItem(PopupMenu1, this, "PasteItem", "貼り付け(&P)", false);
    // The separator is hidden along with the editing entries, leaving the copy command as the only
    // thing the menu shows.
    PopupMenu1->addSeparator()->setVisible(false);
    NewIrradianceMenuItem(PopupMenu1, this, "InsertRowItem", "1行挿入(&I)", false);
    NewIrradianceMenuItem(PopupMenu1, this, "DeleteRowItem", "1行削除(&D)", false);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in viewport coordinates, so it is mapped through the
    // viewport; mapping it through the grid itself could shift the menu by the frame and headers.
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(at));
    });
    connect(CopyItem, &QAction::triggered, this, &TIV_Pnl_Nissyakyodo_frm::CopyItemClick);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    ApplyUiFont(this);
    ApplyUiFont(StringGrid1);
    const auto& texts = Translation::TransString().GetVesmiraIni()->IV_Pnl_Nissyakyodo_frm;
    // The headings are set before the translation pass and before FitGrid, which needs the final
    // texts to size the columns.
    StringGrid1->SetCells(0, 0, texts.ArrayName);
    StringGrid1->SetCells(1, 0, texts.Nisshakyodo);
    Translation::Translate("TIV_Pnl_Nissyakyodo_frm", this);
}

void TIV_Pnl_Nissyakyodo_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Filled once per dialog object: hiding and showing it again keeps the first figures, so a
    // changed model needs a new dialog. Fill comes first because FitGrid reads the row count and
    // the bold headings.
    if (!shown_) {
        shown_ = true;
        Fill();
        FitGrid();
    }
}

// Computes the table from the model and writes it as text. Three arrays give four grid rows; with
// no arrays only the heading remains and nothing is selected.
void TIV_Pnl_Nissyakyodo_frm::Fill() {
    const std::vector<IvIrradianceTable::TArrayIrradiance> rows =
        IvIrradianceTable::Compute(model_);
    StringGrid1->SetRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        StringGrid1->SetCells(0, row, rows[k].Name);
        StringGrid1->SetCells(1, row, IvIrradianceTable::FormatIrradiance(rows[k].Global));
    }
    if (!rows.empty()) {
        // Selecting the first array gives the copy command something to copy before the user has
        // clicked.
        StringGrid1->clearSelection();
        StringGrid1->selectRow(1);
    }
    for (int col = 0; col < 2; ++col) {
        // A heading cell without an item has no font to change and is skipped. Bold text is wider,
        // so this must happen before the columns are measured.
        if (QTableWidgetItem* header = StringGrid1->item(0, col)) {
            QFont bold = header->font();
            bold.setBold(true);
            header->setFont(bold);
        }
    }
}

void TIV_Pnl_Nissyakyodo_frm::FitGrid() {
    FitGridFixedRows(StringGrid1, kIrradianceColWidth, 3 * kIrradianceColWidth, 0, 0, "WW");
    // The value column gets a larger minimum than the general 120: a fitted width of 130 is raised
    // to 160, while 200 stays.
    if (StringGrid1->columnWidth(1) < kIrradianceValueMinWidth) {
        StringGrid1->setColumnWidth(1, kIrradianceValueMinWidth);
    }
    FitGridClientSize(StringGrid1, 2, kIrradianceVisibleRows);
    // More rows than shown: the grid scrolls, and its scroll bar takes no room
    // from the columns.
    if (StringGrid1->RowCount() > kIrradianceVisibleRows) {
        // RowCount includes the heading, so 19 arrays make 20 rows and need no extra width, while
        // 20 arrays make 21 and get the scroll bar's width added.
        StringGrid1->resize(StringGrid1->width() +
                                StringGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                            StringGrid1->height());
    }
    // Read after the last resize, since the button and the dialog are placed from it. For a grid
    // at 10, 10 of 300 by 400 pixels, the button of 75 by 25 goes to x = 10 + 225 / 2 = 122 and y
    // = 409 + 1 + 5 = 415. QRect::bottom is the last pixel row inside the rectangle, hence the +
    // 1.
    const QRect g = StringGrid1->geometry();
    OKBtn->move(g.left() + (g.width() - OKBtn->width()) / 2,
                g.bottom() + 1 + kIrradianceMargin / 2);
    // Leaves one margin right of the grid and below the button. The same example gives a width of
    // 10 + 300 + 10 = 320 and a height of 10 + 400 + 25 + 10 + 5 = 450, and the button ends at
    // 440.
    setFixedSize(g.left() + g.width() + kIrradianceMargin, g.top() + g.height() + OKBtn->height() +
                                                               kIrradianceMargin +
                                                               kIrradianceMargin / 2);
}

// Works on the current selection, which consists of whole rows because of the grid's selection
// behaviour, so a name is copied together with its value.
void TIV_Pnl_Nissyakyodo_frm::CopyItemClick() {
    CopyGridSelectionToClipboard(StringGrid1);
}
