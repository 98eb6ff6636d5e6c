// The outline of the building dialog: the grid of ten corners with its pop-up
// menu, the parapet's edge check boxes with their bracket box, and the mouse
// input frame. The grid is the master copy: drawn points are written into it
// and every change of it is taken into the building and redrawn on the frame.

#include "objectdialogs/ui/zuzibillfrm.h"

#include "core/canvas.h"
#include "core/inputbounds.h"
#include "core/message.h"
#include "core/textutil.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/frameinputmouse.h"
#include "core/ui/stringgrid.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "objectdialogs/buildingoutline.h"
#include "objectdialogs/ui/fieldedit.h"
#include "objectdialogs/ui/outlineframe.h"
#include "objectdialogs/ui/outlinegridcontrols.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {
namespace zuzibilloutline_detail {

// Row pitch of the grid. The edge check boxes and the brackets of PaintBox1 step by a literal 23
// of their own, so a new value here has to be carried into BuildOutline and PaintBox1Paint, or
// boxes and brackets drift away from their rows.
constexpr int kBillRowHeight = 23;
// Left edge of the mouse panel and also the width the dialog starts with. Bill_Mouse_btnClick
// sizes the dialog from Panel1's width instead, so the two have to agree for the panel to fit when
// it is opened.
constexpr int kBillMouseLeft = 600;
constexpr int kBillMouseWidth = 330;

} // namespace zuzibilloutline_detail
} // namespace

using namespace zuzibilloutline_detail;

void TZuzi_Bill_frm::BuildOutline() {
    Pnl_keijo2 = new QWidget(this);
    Pnl_keijo2->setObjectName(QStringLiteral("Pnl_keijo2"));
    Pnl_keijo2->setGeometry(10, 210, 380, 300);
    DialogControls::MakeLabel(Pnl_keijo2, "Label_outline", "【形状】", 0, 8, 300);

    StringGrid1 = new TStringGrid(Pnl_keijo2);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->SetColCount(ObjectDialogs::kBuildingGridColumns);
    StringGrid1->SetRowCount(ObjectDialogs::kBuildingGridRows);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetFixedRows(1);
    StringGrid1->verticalHeader()->setDefaultSectionSize(kBillRowHeight);
    StringGrid1->setColumnWidth(0, 34);
    StringGrid1->setColumnWidth(1, 54);
    StringGrid1->setColumnWidth(2, 54);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both scroll bars are off, so the grid has to be large enough for its three columns and all
    // rows, header row included. The frame is added on both sides because it takes its share of
    // the outer size.
    StringGrid1->setGeometry(0, 36, 34 + 54 + 54 + 2 * StringGrid1->frameWidth(),
                             ObjectDialogs::kBuildingGridRows * kBillRowHeight +
                                 2 * StringGrid1->frameWidth());
    ObjectDialogs::MakeLengthCellDelegate(StringGrid1, true);
    StringGrid1->OnGetCellAlignment = [this](int col, int row) -> Qt::Alignment {
        return StringGrid1->IsFixedCell(col, row) ? Qt::AlignCenter
                                                  : (Qt::AlignRight | Qt::AlignVCenter);
    };
    // A key press marks the current cell as the one to commit next, even if the selection has not
    // moved since the grid was filled. Ctrl+V goes through the same paste as the pop-up menu.
    StringGrid1->OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        FPrevCol = StringGrid1->Col();
        FPrevRow = StringGrid1->Row();
        if (key == Qt::Key_V && (modifiers & Qt::ControlModifier)) {
            PasteItemClick();
        }
    };
    // Qt reports the row first, while the grid's handlers take the column first, hence the swap.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { StringGrid1SelectCell(col, row); });
    // Leaving the grid counts only when the focus goes to another widget of this dialog. A focus
    // change to nothing (now is null, as when the application is deactivated), to another window
    // or to a child within the grid commits nothing. The connection hangs on focusWatch_ and ends
    // with it.
    connect(qApp, &QApplication::focusChanged, &focusWatch_, [this](QWidget* old, QWidget* now) {
        if (old && now && ObjectDialogs::IsInsideGrid(old, StringGrid1) &&
            !ObjectDialogs::IsInsideGrid(now, StringGrid1) && now->window() == this) {
            StringGrid1Exit();
        }
    });
    // Mouse events of a table arrive at its viewport, not at the table itself, so the right-click
    // for the pop-up has to be watched there.
    StringGrid1->viewport()->installEventFilter(this);

    // Box i belongs to the edge that starts at corner i + 1 and stands beside that corner's row:
    // the grid begins at 36 and its header row is 23 high, which gives 59 for the first box.
    for (int i = 0; i < Tbuild::kMaxVertices; ++i) {
        auto* box = new QCheckBox(QString::number(i + 1) + QStringLiteral("=>"), Pnl_keijo2);
        box->setObjectName(QStringLiteral("EdgeCheck%1").arg(i + 1));
        box->setGeometry(148, 59 + 23 * i, 50, 17);
        box->setFocusPolicy(Qt::StrongFocus);
        box->setProperty("tag", i);
        // A click just redraws the brackets. The checks are read through EdgeChecks when the grid
        // is next taken into the building.
        connect(box, &QCheckBox::clicked, this, [this] { PaintBox1->update(); });
        FEdgeChecks[static_cast<std::size_t>(i)] = box;
    }
    PaintBox1 = new QWidget(Pnl_keijo2);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry(198, 56, 10, 244);
    PaintBox1->installEventFilter(this);

    Label_parapet_each = DialogControls::MakeLabel(Pnl_keijo2, "Label_parapet_each",
                                                   "パラペット個別指定", 215, 59, 165);
    Btn_ParapetAllSet = DialogControls::MakeButton(Pnl_keijo2, "Btn_ParapetAllSet",
                                                   "パラペット全設定", 215, 84, 150);
    Btn_ParapetAllClear = DialogControls::MakeButton(Pnl_keijo2, "Btn_ParapetAllClear",
                                                     "パラペット全消去", 215, 114, 150);
    connect(Btn_ParapetAllSet, &QPushButton::clicked, this, [this] { SetAllEdgeChecks(true); });
    connect(Btn_ParapetAllClear, &QPushButton::clicked, this, [this] { SetAllEdgeChecks(false); });

    const ObjectDialogs::TOutlineGridMenu menu = ObjectDialogs::MakeOutlineGridMenu(
        this, "PopupMenu1", [this] { PasteItemClick(); }, [this] { InsertItemClick(); },
        [this] { DeleteItemClick(); });
    PopupMenu1 = menu.Menu;
    CutItem = menu.Cut, CopyItem = menu.Copy, PasteItem = menu.Paste;
    InsertItem = menu.Insert, DeleteItem = menu.Delete;
}

// ---- the grid ----

void TZuzi_Bill_frm::FillGrid() {
    // The headers are written even when there is no current building; the corners are filled only
    // from an existing one.
    TTableCells cells(StringGrid1);
    ObjectDialogs::SetBuildingGridHeaders(cells);
    if (const Tbuild* b = Current()) {
        ObjectDialogs::FillBuildingGrid(cells, *b);
    }
}

std::array<bool, 10> TZuzi_Bill_frm::EdgeChecks() const {
    std::array<bool, 10> checks{};
    for (std::size_t i = 0; i < checks.size(); ++i) {
        checks[i] = FEdgeChecks[i]->isChecked();
    }
    return checks;
}

// Takes the whole grid and the edge checks into the building, not just one cell.
// StringGrid1SelectCell and StringGrid1Exit commit the cell being left first, so that its new text
// is part of what is read here.
void TZuzi_Bill_frm::GridToOutline() {
    if (Tbuild* b = Current()) {
        const TTableCells cells(StringGrid1);
        ObjectDialogs::BuildingGridToOutline(cells, EdgeChecks(), *b);
    }
}

void TZuzi_Bill_frm::CommitGridCell(int col, int row) {
    Tbuild* b = Current();
    if (!b) {
        return;
    }
    // (0, 0) is the start value of FPrevCol and FPrevRow, meaning that no cell has been selected
    // yet. It is mapped to the first corner's first cell: if the first selection is (2, 3), the
    // cell committed is (1, 1).
    if (col == 0 && row == 0) {
        col = 1;
        row = 1;
    }
    TTableCells cells(StringGrid1);
    ObjectDialogs::CommitBuildingGridCell(cells, *b, col, row);
}

void TZuzi_Bill_frm::StringGrid1SelectCell(int col, int row) {
    // While filling_ is set, a moving selection is not a user's step: nothing is written to the
    // building and the remembered cell stays as it was.
    if (filling_) {
        return;
    }
    // The cell being left must be committed before FPrevCol and FPrevRow take the new position.
    // Building, preview and mouse frame then follow in that order, since the later steps show what
    // the earlier ones stored.
    CommitGridCell(FPrevCol, FPrevRow);
    FPrevCol = col;
    FPrevRow = row;
    GridToOutline();
    RefreshPreview();
    GridToFrame();
    FrameInputCommon->update();
}

// Does the same as a selection move but keeps FPrevCol and FPrevRow, because the cell stays
// selected. It is committed once more when the user comes back and moves on.
void TZuzi_Bill_frm::StringGrid1Exit() {
    CommitGridCell(FPrevCol, FPrevRow);
    GridToOutline();
    RefreshPreview();
    GridToFrame();
    FrameInputCommon->update();
}

// Used after paste, insert and delete, which can change many cells at once, so committing the one
// remembered cell would not be enough. Preview and frame are redrawn even without a current
// building.
void TZuzi_Bill_frm::RecommitGrid() {
    if (Tbuild* b = Current()) {
        TTableCells cells(StringGrid1);
        ObjectDialogs::RecommitBuildingGrid(cells, EdgeChecks(), *b);
    }
    RefreshPreview();
    GridToFrame();
    FrameInputCommon->update();
}

void TZuzi_Bill_frm::PasteItemClick() {
    ObjectDialogs::PasteOutlineCells(StringGrid1);
    RecommitGrid();
}

void TZuzi_Bill_frm::InsertItemClick() {
    const int selected = StringGrid1->Row();
    // Row 0 is the header and corners occupy rows 1 to kMaxVertices; any other value, including no
    // selection, is ignored.
    if (selected < 1 || selected > Tbuild::kMaxVertices) {
        return;
    }
    TTableCells cells(StringGrid1);
    // The grid has a fixed number of rows, so an insert can push text out of it. The question
    // appears only in that case, and any answer but yes returns before grid or building is
    // touched.
    if (ObjectDialogs::OutlineInsertDropsText(cells, ObjectDialogs::kBuildingOutlineGrid)) {
        const std::string text =
            UnescapeNewlines(Translation::TransString().GetVesmiraIni()->Message.Check);
        if (Message::TConfirmDialog().Show(text) != Message::mrYes) {
            return;
        }
    }
    ObjectDialogs::InsertOutlineRow(cells, ObjectDialogs::kBuildingOutlineGrid, selected);
    RecommitGrid();
}

void TZuzi_Bill_frm::DeleteItemClick() {
    const int selected = StringGrid1->Row();
    if (selected < 1 || selected > Tbuild::kMaxVertices) {
        return;
    }
    DeleteGridRow(StringGrid1, selected);
    RecommitGrid();
}

// ---- the parapet ----

void TZuzi_Bill_frm::ShowParapetControls() {
    // The height field is merely disabled, while the controls for single edges disappear. Hiding a
    // box does not change its check, so EdgeChecks goes on reporting it and the same choice
    // reappears when the parapet is switched on again.
    const bool on = Bill_parapet_chk->isChecked();
    Bill_parapet_h_edt->setEnabled(on);
    for (QWidget* w :
         {static_cast<QWidget*>(Btn_ParapetAllSet), static_cast<QWidget*>(Btn_ParapetAllClear),
          PaintBox1, static_cast<QWidget*>(Label_parapet_each)}) {
        w->setVisible(on);
    }
    for (QCheckBox* box : FEdgeChecks) {
        box->setVisible(on);
    }
    PaintBox1->update();
}

void TZuzi_Bill_frm::SetAllEdgeChecks(bool checked) {
    for (QCheckBox* box : FEdgeChecks) {
        // setChecked does not emit clicked, so the boxes' own repaint hook stays silent and the
        // brackets are redrawn once after the loop.
        box->setChecked(checked);
    }
    PaintBox1->update();
}

void TZuzi_Bill_frm::PaintBox1Paint() {
    QPainter painter(PaintBox1);
    painter.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < Tbuild::kMaxVertices; ++i) {
        const QCheckBox* box = FEdgeChecks[static_cast<std::size_t>(i)];
        // isVisibleTo asks whether the box is shown within its panel, regardless of whether the
        // panel or the dialog is itself visible at the moment.
        if (!box->isVisibleTo(Pnl_keijo2) || !box->isChecked()) {
            continue;
        }
        if (i < Tbuild::kMaxVertices - 1) {
            // A bracket runs from the middle of box i to the middle of the next. For i = 2 it goes
            // from 58 to 81; with PaintBox1 at 56 that is 114 to 137 on the panel, where boxes 3
            // and 4 have their centres.
            const int top = 23 * i + 12;
            const int bottom = 23 * i + 35;
            const QPoint bracket[] = {{0, top}, {8, top}, {8, bottom}, {0, bottom}};
            painter.drawPolyline(bracket, 4);
        } else {
            // The edge closing to the first corner: open at both ends.
            const QPoint upper[] = {{8, 0}, {8, 12}, {0, 12}};
            // The last edge is split in two: this half ends at 12, the middle of the first box,
            // and the other starts at 219 = 23 * 9 + 12, the middle of the tenth. The fixed
            // numbers hold for ten corners only.
            painter.drawPolyline(upper, 3);
            const QPoint lower[] = {{0, 219}, {8, 219}, {8, 242}};
            painter.drawPolyline(lower, 3);
        }
    }
}

// ---- the mouse frame ----

void TZuzi_Bill_frm::BuildMouseInput() {
    using DialogControls::MakeLabel;
    Bill_Mouse_btn =
        DialogControls::MakeButton(this, "Bill_Mouse_btn", "マウス入力>>", 10, 520, 130);
    connect(Bill_Mouse_btn, &QPushButton::clicked, this, [this] { Bill_Mouse_btnClick(); });

    Sub_pnl = new QWidget(this);
    Sub_pnl->setObjectName(QStringLiteral("Sub_pnl"));
    Sub_pnl->setGeometry(kBillMouseLeft, 0, kBillMouseWidth, Panel1->height());
    MakeLabel(Sub_pnl, "Label_mouse", "【マウス入力】", 10, 46, 300);
    MakeLabel(Sub_pnl, "Label_mouse_view", "※上からの視点", 10, 68, 300);
    MakeLabel(Sub_pnl, "Label_frame_size", "【マウス入力枠のサイズ】", 10, 96, 300);
    Bil_bairitu_edt = DialogControls::MakeEdit(Sub_pnl, "Bil_bairitu_edt", 62, 118, 90, 12);
    MakeLengthUnitLabel(Sub_pnl, "Label_size_unit", 156, 119, 24);

    FrameInputCommon = new TFrameInputCommon(Sub_pnl);
    FrameInputCommon->setGeometry(62, 156, 257, 257);
    FrameInputCommon->setMouseTracking(true);
    // Assigning a handler replaces the one in place, so the frame's own handling is called
    // explicitly. It runs first, and the dialog's part then works on the state it leaves behind.
    FrameInputCommon->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift,
                                           int x, int y) {
        FrameInputCommon->FrameMouseDown(sender, button, shift, x, y);
        FrameInputCommonMouseDown(button, x, y);
    };
    FrameInputCommon->OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) {
        FrameInputCommon->FrameMouseMove(sender, shift, x, y);
        FrameInputCommonMouseMove(x, y);
    };
    // The rubber band is drawn over the frame's own picture on each repaint.
    auto framePaint = FrameInputCommon->OnPaint;
    // The earlier paint handler was copied before this assignment. Calling OnPaint from inside the
    // new handler instead would make it call itself without end.
    FrameInputCommon->OnPaint = [this, framePaint](QObject* sender) {
        if (framePaint) {
            framePaint(sender);
        }
        if (FRubberBand) {
            TDvkCanvas& canvas = *FrameInputCommon->GetDrawCanvas();
            canvas.Pen.Color = 0x00008000;
            canvas.Pen.Width = 1;
            canvas.MoveTo(FrameInputCommon->LastPoint.x, FrameInputCommon->LastPoint.y);
            canvas.LineTo(FCursor.x, FCursor.y);
        }
    };
    FrameInputCommon->installEventFilter(this);

    Bil_lbl_y = MakeLabel(Sub_pnl, "Bil_lbl_y", "", 0, 156, 58);
    Bil_lbl_y->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_MinusY = MakeLabel(Sub_pnl, "Lbl_MinusY", "", 0, 393, 58);
    Lbl_MinusY->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_MinusX = MakeLabel(Sub_pnl, "Lbl_MinusX", "", 62, 416, 100);
    Bil_lbl_x = MakeLabel(Sub_pnl, "Bil_lbl_x", "", 219, 416, 100);
    Bil_lbl_x->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    PanelCursorPos = new QWidget(Sub_pnl);
    PanelCursorPos->setObjectName(QStringLiteral("PanelCursorPos"));
    PanelCursorPos->setGeometry(62, 440, 257, 46);
    MakeLabel(PanelCursorPos, "Label_pos_x", "X =", 0, 2, 36);
    LabelPosX = MakeLabel(PanelCursorPos, "LabelPosX", "", 36, 2, 90);
    MakeLabel(PanelCursorPos, "Label_pos_y", "Y =", 130, 2, 36);
    LabelPosY = MakeLabel(PanelCursorPos, "LabelPosY", "", 166, 2, 90);
    MakeLabel(PanelCursorPos, "Label_pos_dx", "ΔX =", 0, 24, 36);
    LabelPosDeltaX = MakeLabel(PanelCursorPos, "LabelPosDeltaX", "", 36, 24, 90);
    MakeLabel(PanelCursorPos, "Label_pos_dy", "ΔY =", 130, 24, 36);
    LabelPosDeltaY = MakeLabel(PanelCursorPos, "LabelPosDeltaY", "", 166, 24, 90);
    Sub_pnl->hide();
    // The dialog starts with the mouse panel hidden and its width cut off at the panel's left
    // edge.
    setFixedSize(kBillMouseLeft, Panel1->height());

    ObjectDialogs::TFieldSpec size;
    size.Typing = InputBounds::DisplayRange;
    size.Accepts = [](double v) { return ObjectDialogs::IsBuildingFrameSize(v); };
    size.Get = [this] { return FFrameSize; };
    size.Set = [this](double v) { FFrameSize = ObjectDialogs::FloorBuildingFrameSize(v); };
    // After a new size is stored the scale is applied before the points are placed again, because
    // their pixel positions depend on it.
    size_ = new TFieldEdit(Bil_bairitu_edt, &focusWatch_, size, [this] {
        ApplyMouseFrameSize();
        GridToFrame();
        FrameInputCommon->update();
    });
    // textEdited is emitted for typing but not for setText, so the text written by FitMouseFrame
    // does not come back through this handler.
    connect(Bil_bairitu_edt, &QLineEdit::textEdited, this, [this] { Bil_bairitu_edtChange(); });
}

void TZuzi_Bill_frm::Bil_bairitu_edtChange() {
    const std::string text = Bil_bairitu_edt->text().toStdString();
    if (text.empty()) {
        return;
    }
    // Half-typed or out-of-range text leaves the frame at its last scale. Accepted text rescales
    // it at once, but FFrameSize is not changed here; that is left to the field's Set. Validity is
    // tested first, so only a valid length is converted.
    const auto& units = GlobalUnitConverter();
    if (units.IsValidLength(text) &&
        ObjectDialogs::IsBuildingFrameSize(units.StringToLength(text))) {
        ApplyMouseFrameSize();
        GridToFrame();
        FrameInputCommon->update();
    }
}

void TZuzi_Bill_frm::Bill_Mouse_btnClick() {
    const auto& common = Translation::TransString().GetVesmiraIni()->Common;
    if (Sub_pnl->isVisible()) {
        Sub_pnl->hide();
        Bill_Mouse_btn->setText(QString::fromStdString(common.MouseInputOpen));
        // Closed, the dialog is as wide as Panel1; open, the mouse panel's 330 is added. The size
        // is fixed in both states, so the user cannot drag it, and the height is kept.
        setFixedSize(Panel1->width(), height());
    } else {
        Sub_pnl->show();
        Bill_Mouse_btn->setText(QString::fromStdString(common.MouseInputClose));
        setFixedSize(Panel1->width() + Sub_pnl->width(), height());
        FrameInputCommon->update();
    }
}

void TZuzi_Bill_frm::FitMouseFrame() {
    FFrameSize = ObjectDialogs::FitBuildingFrameSize(Current());
    // The text has to be set before ApplyMouseFrameSize, which reads the size back from the edit.
    // The scale therefore matches the number displayed, including any rounding in it.
    Bil_bairitu_edt->setText(
        QString::fromStdString(GlobalUnitConverter().LengthToString(FFrameSize)));
    ApplyMouseFrameSize();
}

void TZuzi_Bill_frm::ApplyMouseFrameSize() {
    const auto& units = GlobalUnitConverter();
    // The size comes from the edit and not from FFrameSize, so that it also works during typing.
    // The origin lies in the middle: a size of 50 m puts 25 m and -25 m at the ends of both axes.
    const double size = units.StringToLength(Bil_bairitu_edt->text().toStdString());
    FrameInputCommon->SetScale(size);
    const QString half = QString::fromStdString(units.LengthToString(size / 2.0));
    const QString minus = QString::fromStdString(units.LengthToString(-size / 2.0));
    Bil_lbl_x->setText(half);
    Bil_lbl_y->setText(half);
    Lbl_MinusX->setText(minus);
    Lbl_MinusY->setText(minus);
}

// Places the frame's points from the grid's text, not from the building. The scale must be set
// beforehand, and the callers request the repaint themselves afterwards.
void TZuzi_Bill_frm::GridToFrame() {
    const TTableCells cells(StringGrid1);
    ObjectDialogs::OutlineGridToFrame(cells, ObjectDialogs::kBuildingOutlineGrid, *FrameInputCommon,
                                      false);
}

TPoint2 TZuzi_Bill_frm::FramePixelToModel(const TPoint& pixel) const {
    float x = 0.0f;
    float y = 0.0f;
    FrameInputCommon->ScreenToModel(pixel, x, y, false);
    return TPoint2(x, y);
}

void TZuzi_Bill_frm::FrameToOutline() {
    Tbuild* b = Current();
    if (!b) {
        return;
    }
    // A drawn (x, y) relative to the position is stored as (X + x, Y - y).
    ObjectDialogs::OutlineFrameToStore(
        *FrameInputCommon, ObjectDialogs::kBuildingOutlineGrid, false, b->VertexCount,
        [b](int i, const TPoint2& d) {
            // The y axis is mirrored between drawing and store: with the position at (10, 20), a
            // point drawn at (3, 4) is stored as (13, 16).
            b->Vertices[static_cast<std::size_t>(i)] =
                TPoint2(b->BasePoint.x + d.x, b->BasePoint.y - d.y);
        },
        [b](int i) {
            b->Vertices[static_cast<std::size_t>(i)] = TPoint2(Tbuild::kUnset, Tbuild::kUnset);
        });
    // The grid is refilled from the building, so that a later GridToOutline reads the drawn
    // corners and does not bring back the old ones.
    TTableCells cells(StringGrid1);
    ObjectDialogs::FillBuildingGrid(cells, *b);
}

// Looks through all vertex slots without regard to VertexCount; one set coordinate is enough. With
// no building the frame is open. A closed frame shows neither rubber band nor distances in
// FrameInputCommonMouseMove.
void TZuzi_Bill_frm::SetFrameClosedFromBuilding() {
    bool closed = false;
    if (const Tbuild* b = Current()) {
        for (const TPoint2& v : b->Vertices) {
            closed = closed || v.x != Tbuild::kUnset || v.y != Tbuild::kUnset;
        }
    }
    FrameInputCommon->Closed = closed;
}

void TZuzi_Bill_frm::RefreshMouseFrame() {
    // The fit changes the scale, so it has to come before the points are placed.
    FitMouseFrame();
    GridToFrame();
    FrameInputCommon->update();
}

void TZuzi_Bill_frm::FrameInputCommonMouseDown(TMouseButton button, int x, int y) {
    Tbuild* b = Current();
    if (!b) {
        return;
    }
    if (button == mbLeft || button == mbRight) {
        ObjectDialogs::OutlineFrameClick(*FrameInputCommon, x, y, button == mbLeft,
                                         ObjectDialogs::kBuildingOutlineGrid, b->VertexCount);
    }
    // The click may have moved the last point or closed the outline, so the old band no longer
    // applies. The next mouse move decides whether there is a new one.
    FRubberBand = false;
    FrameToOutline();
    RefreshPreview();
    FrameInputCommon->update();
}

void TZuzi_Bill_frm::FrameInputCommonMouseMove(int x, int y) {
    const auto& units = GlobalUnitConverter();
    const TPoint2 m = FramePixelToModel(TPoint{x, y});
    LabelPosX->setText(QString::fromStdString(units.LengthToString(m.x)));
    LabelPosY->setText(QString::fromStdString(units.LengthToString(m.y)));
    // Distances need a last point to measure from and an outline still being drawn. With the last
    // point at (2, 3) and the cursor at (5, 1) they read 3 and -2.
    const bool open = !FrameInputCommon->Points.empty() && !FrameInputCommon->Closed;
    if (!open) {
        LabelPosDeltaX->clear();
        LabelPosDeltaY->clear();
    } else {
        const TPoint2 last = FramePixelToModel(FrameInputCommon->LastPoint);
        LabelPosDeltaX->setText(QString::fromStdString(units.LengthToString(m.x - last.x)));
        LabelPosDeltaY->setText(QString::fromStdString(units.LengthToString(m.y - last.y)));
    }
    // Once all ten corners are drawn no further one can follow, so the band stops, while the
    // distances go on being shown as long as the outline is open.
    const bool band =
        open && FrameInputCommon->Points.size() < static_cast<std::size_t>(Tbuild::kMaxVertices);
    // The second condition gives one more repaint when the band has just ended, which wipes it
    // from the picture. After that, moves without a band cause no repaint here.
    if (band || FRubberBand) {
        FRubberBand = band;
        FCursor = TPoint{x, y};
        FrameInputCommon->update();
    }
}

void TZuzi_Bill_frm::FrameInputCommonMouseLeave() {
    LabelPosX->clear();
    LabelPosY->clear();
    LabelPosDeltaX->clear();
    LabelPosDeltaY->clear();
    // A repaint is needed only if a band is on the screen; otherwise clearing the labels is
    // enough.
    if (FRubberBand) {
        FRubberBand = false;
        FrameInputCommon->update();
    }
}

bool TZuzi_Bill_frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FrameInputCommon && event->type() == QEvent::Leave) {
        FrameInputCommonMouseLeave();
    } else if (watched == PaintBox1 && event->type() == QEvent::Paint) {
        PaintBox1Paint();
        // Returning true ends the paint event here, so PaintBox1's own handling does not run after
        // the brackets are drawn.
        return true;
    } else if (watched == StringGrid1->viewport() && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The pop-up needs screen coordinates, hence the global position. The release is not
        // consumed and still goes on to the frame's filter below.
        PopupMenu1->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    }
    return TObjectDialogFrame::eventFilter(watched, event);
}
