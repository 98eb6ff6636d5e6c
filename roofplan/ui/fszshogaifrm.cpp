/*
 * Edits an area on a roof face, either by its vertices in a grid or by its clearances from the
 * face's edges, on a copy held by edit_. A change in the grid is read into edit_, applied to the
 * outline, and then shown again in both grid and fields, so the two views follow each other; the
 * preview draws the same copy. Moving to another cell or leaving the grid takes a single cell,
 * while paste, insert and delete change the grid first and then have all its cells read.
 * CanCommit() takes the last entry and keeps the dialog open if the outline is not accepted.
 */
#include "roofplan/ui/fszshogaifrm.h"

#include "core/dvkcanvas.h"
#include "core/message.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/previewbox.h"
#include "core/ui/stringgrid.h"
#include "core/unitconverter.h"
#include "geometry/plate.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "objectdialogs/ui/outlinegridcontrols.h"
#include "roofplan/yanemen.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace FF = FaceItemFields;

namespace {
namespace fszshogaifrm_detail {

// Nine rows of 22 pixels give the grid a fixed height of 198 pixels plus its frame; further rows
// are reached by the scroll bar.
constexpr int kGridRowHeight = 22;
constexpr int kVisibleGridRows = 9;

// A cell editor of the grid has the focus.
bool IsEditingCell(const QTableWidget* grid) {
    // An item view makes its cell editors children of the viewport. The viewport itself may have
    // the focus without an editor being open, so it is ruled out.
    const QWidget* focused = QApplication::focusWidget();
    return focused && focused != grid->viewport() && grid->viewport()->isAncestorOf(focused);
}

} // namespace fszshogaifrm_detail
} // namespace

// When Open() refuses, nothing more is made: edit_ stays empty and the grid and edits do not
// exist. The test for a null area stands before the first use of *edited. edit_ has to be ready
// before Build(), which sizes the grid by it and binds the fields to it.
TFsz_Shogai_frm::TFsz_Shogai_frm(QWidget* owner, TFusezu* plan, TShogai* edited,
                                 const TYanemen& face, double planUnit, bool startInMetres)
    : TFaceItemDialog(owner, planUnit, plan, edited) {
    if (!Open("TFsz_Shogai_frm", edited && edited->RoofNumber >= 0, face)) {
        return;
    }
    edit_ = std::make_unique<TShogaiEdit>(*edited, face, planUnit);
    edit_->Modules = !startInMetres;
    Build(startInMetres);
    Translation::Translate("TFsz_Shogai_frm", this);
    SetUnitLabel();
    SetUnitLabels(UnitLabelsOf({edt_xw, edt_yw, edt_xl1, edt_xl2, edt_yl1, edt_yl2}));
    AlignEdits();
    FinishStart();
}

TFsz_Shogai_frm::~TFsz_Shogai_frm() = default;

void TFsz_Shogai_frm::Build(bool startInMetres) {
    using namespace DialogControls;
    setWindowTitle(QStringLiteral("設置禁止エリア詳細設定"));
    QBoxLayout* across = MakePreviewOverRow();

    auto* left = new QVBoxLayout();
    across->addLayout(left);
    Label9 = MakeLabel(this, "Label9", "【各頂点座標】", 0, 0, 0);
    left->addWidget(Label9);
    SGrid = new TStringGrid(this);
    SGrid->setObjectName(QStringLiteral("SGrid"));
    SGrid->SetColCount(3);
    SGrid->SetRowCount(edit_->GridRowCount());
    SGrid->SetFixedCols(1);
    SGrid->SetFixedRows(1);
    SGrid->verticalHeader()->setDefaultSectionSize(fszshogaifrm_detail::kGridRowHeight);
    SGrid->setColumnWidth(0, 28);
    SGrid->setColumnWidth(1, 70);
    SGrid->setColumnWidth(2, 70);
    SGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SGrid->setFixedSize(
        28 + 70 + 70 + SGrid->verticalScrollBar()->sizeHint().width() + 2 * SGrid->frameWidth(),
        fszshogaifrm_detail::kVisibleGridRows * fszshogaifrm_detail::kGridRowHeight +
            2 * SGrid->frameWidth());
    ObjectDialogs::MakeLengthCellDelegate(SGrid, false);
    SGrid->OnGetCellAlignment = [this](int col, int row) -> Qt::Alignment {
        return SGrid->IsFixedCell(col, row) ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter);
    };
    // While a cell editor is open, Ctrl+V belongs to the text in that cell; otherwise it pastes a
    // block into the grid.
    SGrid->OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        if (key == Qt::Key_V && (modifiers & Qt::ControlModifier) &&
            !fszshogaifrm_detail::IsEditingCell(SGrid)) {
            PasteItemClick();
        }
    };
    // The signal gives the row first, SelectCell() takes the column first.
    connect(SGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { SelectCell(col, row); });
    // The signal covers the whole application, so the tests pick out a real departure from the
    // grid. Moving between the grid and its own cell editor does not count, nor does going to a
    // menu, to another window or, with a null widget, to another program. focusWatch_ is the
    // context, so the connection ends with it.
    connect(qApp, &QApplication::focusChanged, &focusWatch_, [this](QWidget* old, QWidget* now) {
        if (old && now && ObjectDialogs::IsInsideGrid(old, SGrid) && !ObjectDialogs::IsInsideGrid(now, SGrid) &&
            now->window() == this) {
            GridLeft();
        }
    });
    // Mouse events of a scroll area arrive at its viewport, not at the grid, so the filter for the
    // right-click menu sits there.
    SGrid->viewport()->installEventFilter(this);
    left->addWidget(SGrid);
    left->addStretch(1);

    auto* middle = new QVBoxLayout();
    across->addLayout(middle);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* sizeRows = new QVBoxLayout(Panel1);
    sizeRows->setContentsMargins(0, 0, 0, 0);
    std::vector<TRowEdits> sizes;
    sizeRows->addWidget(MakeTwinBlock(Panel1, "Panel1_m", "Panel1_p",
                                      {{"Label31", "１：設置禁止エリアの幅", "edt_xw", "edt_xw_p"},
                                       {"Label33", "２：設置禁止エリアの奥行", "edt_yw", "edt_yw_p"}},
                                      sizes, nullptr, nullptr));
    Panel1->setEnabled(false);
    TakeBoxEdits(sizes, FF::TBoxField::Width);
    middle->addWidget(Panel1);
    std::vector<TRowEdits> clearances;
    middle->addWidget(MakeTwinBlock(this, "edt_m1_pnl", "edt_p1_pnl", ClearanceRows(), clearances,
                                    &edt_m1_pnl, &edt_p1_pnl));
    TakeBoxEdits(clearances, FF::TBoxField::Left);
    // Has to follow both blocks above, which supply these edits.
    for (QLineEdit* e : {edt_xw_p, edt_yw_p, edt_xl1_p, edt_xl2_p, edt_yl1_p, edt_yl2_p}) {
        e->setMaxLength(12);
    }
    middle->addStretch(1);
    across->addWidget(MakeSideColumn(this, startInMetres));
    unitPanels_ = {{edt_m1_pnl, false}, {edt_p1_pnl, true}};

    const ObjectDialogs::TOutlineGridMenu menu = ObjectDialogs::MakeOutlineGridMenu(
        this, "PopupMenu", [this] { PasteItemClick(); }, [this] { InsertItemClick(); },
        [this] { DeleteItemClick(); });
    PopupMenu = menu.Menu;
    CutItem = menu.Cut, CopyItem = menu.Copy, PasteItem = menu.Paste;
    InsertItem = menu.Insert, DeleteItem = menu.Delete;
    BindFields();
}

void TFsz_Shogai_frm::BindFields() {
    // The bindings below keep this reference, so edit_ must go on holding the same object once the
    // fields are bound.
    TShogaiEdit& e = *edit_;
    const auto value = [&e](FF::TBoxField f) { return e.FieldValue(f); };
    // Shown only: their panel is disabled.
    BindBoxFields({FF::TBoxField::Width, FF::TBoxField::Depth},
                  {value, [](FF::TBoxField, double) {},
                   [](FF::TBoxField) { return FF::TRange{0.0, 1e300}; }},
                  false);
    // A clearance moves the area from where it is: storing the shown, rounded
    // value once more would move it again.
    BindBoxFields({FF::TBoxField::Left, FF::TBoxField::Right, FF::TBoxField::Eaves,
                   FF::TBoxField::Ridge},
                  {value, [&e](FF::TBoxField f, double v) { e.ApplyClearance(f, v); },
                   [&e](FF::TBoxField f) { return e.ClearanceRange(f); }},
                  false);
}

// Extends the base's filling by the grid, so that each caller refreshes both views with one call.
void TFsz_Shogai_frm::FillFields() {
    TFaceItemDialog::FillFields();
    FillGrid();
}

void TFsz_Shogai_frm::FillGrid() {
    if (SGrid->RowCount() != edit_->GridRowCount()) {
        SGrid->SetRowCount(edit_->GridRowCount());
    }
    // While the flag is set, SelectCell() returns at once, so a change of the current cell during
    // filling is not taken for the user's entry.
    filling_ = true;
    TTableCells cells(SGrid);
    edit_->FillGrid(cells);
    filling_ = false;
}

// The old mode is compared before it is overwritten, and the grid is written again only if it
// differs: going from metres to modules refills it, choosing modules twice does not. edit_ is
// tested because it is empty in a dialog that failed to open.
void TFsz_Shogai_frm::ApplyUnitMode() {
    const bool modules = mdl_p_RB->isChecked();
    const bool changed = edit_ && edit_->Modules != modules;
    if (edit_) {
        edit_->Modules = modules;
    }
    TFaceItemDialog::ApplyUnitMode();
    if (changed) {
        FillGrid();
    }
}

// Qt reports -1 when there is no current cell, which is ignored like a change made while filling.
// The fields are filled after ApplyGrid(), since before it they would still show the old outline.
void TFsz_Shogai_frm::SelectCell(int col, int row) {
    if (filling_ || col < 0 || row < 0) {
        return;
    }
    TTableCells cells(SGrid);
    edit_->TakeCell(cells, col, row);
    edit_->ApplyGrid();
    FillFields();
    PB_Image->update();
}

// Does for the current cell what SelectCell() does on a move: when the focus goes straight to
// another control, the current cell stays the same and no cell change is signalled.
void TFsz_Shogai_frm::GridLeft() {
    TTableCells cells(SGrid);
    edit_->TakeCell(cells, edit_->CurrentCol, edit_->CurrentRow);
    edit_->ApplyGrid();
    FillFields();
    PB_Image->update();
}

void TFsz_Shogai_frm::CloseCellEditor() {
    if (fszshogaifrm_detail::IsEditingCell(SGrid)) {
        // Moving the focus away commits the editor's text into its cell.
        SGrid->setFocus();
    }
}

// For changes that reach more than one cell, where taking only the current cell would lose the
// others.
void TFsz_Shogai_frm::TakeAll() {
    TTableCells cells(SGrid);
    edit_->TakeAllCells(cells);
    FillFields();
    PB_Image->update();
}

// Row 0 and column 0 are headings and -1 means no current cell; none of them can be the start of a
// paste.
void TFsz_Shogai_frm::PasteItemClick() {
    if (SGrid->Col() <= 0 || SGrid->Row() <= 0) {
        return;
    }
    ObjectDialogs::PasteOutlineCells(SGrid);
    TakeAll();
}

void TFsz_Shogai_frm::InsertItemClick() {
    const int row = SGrid->Row();
    if (SGrid->Col() <= 0 || row <= 0) {
        return;
    }
    // The extra row is made in edit_ first and the grid follows its count, so both agree. It must
    // exist before the shift, to receive the last vertex. Its heading is its own index: a grid
    // grown to 6 rows gets "5", because row 0 is the heading row.
    if (edit_->InsertNeedsRow()) {
        edit_->AddEmptyRow();
        SGrid->SetRowCount(edit_->GridRowCount());
        SGrid->SetCells(0, SGrid->RowCount() - 1, std::to_string(SGrid->RowCount() - 1));
    }
    {
        // The block ends the ban on cell editing before TakeAll() reads the shifted cells.
        const ObjectDialogs::TNoCellEditing off(SGrid);
        TTableCells cells(SGrid);
        TShogaiEdit::ShiftCellsDown(cells, row);
    }
    TakeAll();
}

void TFsz_Shogai_frm::DeleteItemClick() {
    const int row = SGrid->Row();
    if (SGrid->Col() <= 0 || row <= 0) {
        return;
    }
    {
        const ObjectDialogs::TNoCellEditing off(SGrid);
        DeleteGridRow(SGrid, row);
    }
    // The refill at the end of TakeAll() also sets the grid's row count again if it no longer
    // matches that of edit_.
    TakeAll();
}

bool TFsz_Shogai_frm::CanCommit() {
    // The editor is closed first so that its text is in the cell when TakeCell() reads it. The
    // cell is taken here because OK can come without a change of cell or focus, for example by a
    // key.
    CloseCellEditor();
    TTableCells cells(SGrid);
    edit_->TakeCell(cells, edit_->CurrentCol, edit_->CurrentRow);
    edit_->ApplyGrid();
    // Fewer than 3 vertices on the face would leave an area the plan no
    // longer shows and the next save drops, and an outline that crosses
    // itself has no inside: the dialog says so as the pointer input does, and
    // stays open.
    if (!edit_->Commit()) {
        // Shows the state of the copy after the refused commit before the message appears, so the
        // user sees the outline that it is about.
        FillFields();
        PB_Image->update();
        Message::TErrorDialog().Show(Translation::Texts().Fusezu.Msg0);
        return false;
    }
    return true;
}

bool TFsz_Shogai_frm::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested before the cast to a mouse event. SGrid may still be null when an
    // event arrives. The release is not swallowed; it goes on to the base class.
    if (SGrid && watched == SGrid->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        PopupMenu->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    }
    return TFaceItemDialog::eventFilter(watched, event);
}

// Draws the copy, so entries show before OK. The face comes first, the area over it and the vertex
// numbers on top. The space asked for is the face plus a margin that leaves room for the dimension
// chains.
void TFsz_Shogai_frm::PaintPreview(TDvkCanvas& canvas, int width, int height) {
    const TShogai& c = edit_->Copy();
    const double fw = c.FaceWidth;
    const double fd = c.FaceDepth;
    const double s = BeginPreview(canvas, width, height, fw + fd + 3.5, fd + 2.5);
    if (!(s > 0.0)) {
        return;
    }
    // Turns 14 pixels into drawing units: at a scale of 20 the dimension text is 0.7 high. The
    // test above keeps the division from meeting zero.
    const double f = 14.0 / s;
    DrawPlate(canvas, edit_->FacePlate(), kSilver, kShadow);
    DrawPlate(canvas, &c.Area, kGray, kTeal);
    canvas.Font.SetHeight(16);
    c.Area.DrawVertexNumbers(canvas);
    canvas.Font.SetHeight(14);
    // Four running positions bound three dimensions. With a left clearance of 1, a width of 2 and
    // a right clearance of 0.5 they are 0, 1, 3 and 3.5. The numbers 3, 1 and 4 name the
    // dimensions; 1 is the number in the caption of the width field.
    ChainAlongX(canvas, -0.5,
                {0.0, c.LeftClearance, c.LeftClearance + c.Width,
                 c.LeftClearance + c.Width + c.RightClearance},
                {3, 1, 4}, f);
    // The same along the depth, starting from the eaves: clearance 0.4, depth 1.6 and ridge
    // clearance 2 give 0, 0.4, 2 and 4. Number 2 matches the caption of the depth field.
    ChainAlongY(canvas, -0.5,
                {0.0, c.EavesClearance, c.EavesClearance + c.Depth,
                 c.EavesClearance + c.Depth + c.RidgeClearance},
                {5, 2, 6}, f);
}
