// The crown outline editor of the tree dialog: the point grid, the point
// fields, the grid's pop-up menu and the mouse input frame. The grid is the
// master copy; every entry writes cells and the outline is rebuilt from them.

#include "objectdialogs/ui/zuzitreefrm.h"

#include "cadview/ui/frameinputtree.h"
#include "core/colorsetting.h"
#include "core/message.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/stringgrid.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "objectdialogs/treeoutline.h"
#include "objectdialogs/ui/fieldedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>

#include <algorithm>

namespace {
namespace zuzitreeoutline_detail {

constexpr int kOutlineRowHeight = 20;
constexpr int kOutlineVisibleRows = 10;

// The delete-all question: OK and Cancel.
class TOutlineDeleteAllQuestion : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtConfirmation; }
    Message::TMsgDlgButtons GetButtons() const override {
        return {Message::mbOK, Message::mbCancel};
    }
};

} // namespace zuzitreeoutline_detail
} // namespace

using namespace zuzitreeoutline_detail;

void TZuzi_Tree_frm::BuildOutlineEditor() {
    DialogControls::MakeLabel(this, "Label_points", "【頂点座標(葉部分右側)】", 10, 210, 300);

    Grid = new TStringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetColCount(ObjectDialogs::kTreeGridColumns);
    // The rows follow the outline once the dialog is shown.
    Grid->SetRowCount(2);
    Grid->SetFixedCols(1);
    Grid->SetFixedRows(1);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setGeometry(10, 232, 250, 230);
    // Cells are not edited in place.
    Grid->OnShowEditor = [](int, int) {};
    Grid->OnGetCellAlignment = [this](int col, int row) -> Qt::Alignment {
        return Grid->IsFixedCell(col, row) ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter);
    };
    connect(Grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { GridSelectCell(col, row); });
    Grid->viewport()->installEventFilter(this);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    ActionDelete = new QAction(QString::fromUtf8("行の削除(&D)"), this);
    ActionDelete->setObjectName(QStringLiteral("ActionDelete"));
    ActionPaste = new QAction(QString::fromUtf8("貼り付け(&P)"), this);
    ActionPaste->setObjectName(QStringLiteral("ActionPaste"));
    PopupMenu->addAction(ActionDelete);
    PopupMenu->addAction(ActionPaste);
    connect(ActionDelete, &QAction::triggered, this, [this] { ActionDeleteExecute(); });
    connect(ActionPaste, &QAction::triggered, this, [this] { ActionPasteExecute(); });

    Btn_PointReset = DialogControls::MakeButton(this, "Btn_PointReset", "全削除", 270, 232, 80);
    connect(Btn_PointReset, &QPushButton::clicked, this, [this] { Btn_PointResetClick(); });

    Btn_Add = DialogControls::MakeButton(this, "Btn_Add", "Add", 270, 529, 80);
    connect(Btn_Add, &QPushButton::clicked, this, [this] { Btn_AddClick(); });

    connect(JvSEdt_LineNumber, &QSpinBox::valueChanged, this,
            [this] { JvSEdt_LineNumberChange(); });
}

// ---- the grid ----

void TZuzi_Tree_frm::SetGridHeaders() {
    TTableCells cells(Grid);
    ObjectDialogs::SetTreeGridHeaders(cells);
}

void TZuzi_Tree_frm::NumberGridRows() {
    TTableCells cells(Grid);
    ObjectDialogs::NumberTreeGridRows(cells);
}

void TZuzi_Tree_frm::UpdateGridRowCount() {
    const TTree* t = Current();
    Grid->SetRowCount(
        t ? ObjectDialogs::TreeGridRowCount(t->Profile.size(), FMinGridRows, FSpareGridRows)
          : FMinGridRows);
    NumberGridRows();
    SetGridHeaders();
}

void TZuzi_Tree_frm::FitGridSize() {
    Grid->verticalHeader()->setDefaultSectionSize(kOutlineRowHeight);
    Grid->setColumnWidth(0, 40);
    Grid->setColumnWidth(1, 90);
    Grid->setColumnWidth(2, 90);
    const int frame = 2 * Grid->frameWidth();
    const int scroll = Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    Grid->resize(40 + 90 + 90 + scroll + frame,
                 (kOutlineVisibleRows + 1) * kOutlineRowHeight + frame);
}

void TZuzi_Tree_frm::FillGridFromOutline() {
    TTree* t = Current();
    TTableCells cells(Grid);
    ObjectDialogs::FillTreeGridFromOutline(cells, t ? t->Profile : std::vector<TPoint2>());
}

void TZuzi_Tree_frm::GridToOutline() {
    if (TTree* t = Current()) {
        const TTableCells cells(Grid);
        t->Profile = ObjectDialogs::TreeGridToOutline(cells);
    }
}

void TZuzi_Tree_frm::OutlineToFrame() {
    FrameInputTree->Points.clear();
    if (const TTree* t = Current()) {
        for (const TPoint2& p : t->Profile) {
            FrameInputTree->Points.push_back(
                FrameInputTree->ModelToPixel(static_cast<float>(p.x), static_cast<float>(p.y)));
        }
    }
}

void TZuzi_Tree_frm::FrameToOutline() {
    TTree* t = Current();
    if (!t) {
        return;
    }
    t->Profile.clear();
    for (const TPoint& pixel : FrameInputTree->Points) {
        const auto [x, y] = FrameInputTree->PixelToModel(pixel);
        t->Profile.emplace_back(x, y);
    }
}

void TZuzi_Tree_frm::RebuildOutline() {
    GridToOutline();
    OutlineToFrame();
}

void TZuzi_Tree_frm::UpdateHeightFromOutline() {
    TTree* t = Current();
    if (!t) {
        return;
    }
    ObjectDialogs::SetTreeHeightWithClicks(*t, t->Profile.empty() ? 0.0 : t->Profile.back().y,
                                           FClickedPoints);
    height_->Show();
}

void TZuzi_Tree_frm::FitFrameToOutline() {
    const TTree* t = Current();
    FFrameSize = ObjectDialogs::FitTreeFrameSize(t ? &t->Profile : nullptr);
    Tree_Size_edt->setText(
        QString::fromStdString(GlobalUnitConverter().LengthToString(FFrameSize)));
    ApplyFrameSize();
}

void TZuzi_Tree_frm::ApplyFrameSize() {
    const auto& units = GlobalUnitConverter();
    FFrameSize = units.StringToLength(Tree_Size_edt->text().toStdString());
    FrameInputTree->SetScale(FFrameSize);
    Lbl_MaxX->setText(QString::fromStdString(units.LengthToString(FFrameSize / 2.0)));
    Lbl_MinX->setText(QString::fromStdString(units.LengthToString(-FFrameSize / 2.0)));
    Lbl_MaxY->setText(QString::fromStdString(units.LengthToString(FFrameSize)));
    Lbl_MinY->setText(QString::fromStdString(units.LengthToString(0.0)));
}

void TZuzi_Tree_frm::CopyOutlineToClickedPoints() {
    const TTree* t = Current();
    FClickedPoints = t ? t->Profile : std::vector<TPoint2>();
}

void TZuzi_Tree_frm::ApplyTrunkRadiusToFrame() {
    FrameInputTree->TrunkRadius =
        GlobalUnitConverter().StringToLength(Tree_TrunkRadius_edt->text().toStdString());
}

void TZuzi_Tree_frm::ApplyColorsToFrame() {
    const TTree* t = Current();
    if (t && t->IsOwnColor) {
        FrameInputTree->CrownColor = Pnl_Sun_Leaves_Color->Color();
        FrameInputTree->TrunkColor = Pnl_Sun_Trunk_Color->Color();
    } else {
        FrameInputTree->CrownColor = colors_ ? colors_->TreeLeaf : TTree::kDefaultCrownColor;
        FrameInputTree->TrunkColor = colors_ ? colors_->TreeTrunk : TTree::kDefaultTrunkColor;
    }
}

bool TZuzi_Tree_frm::CheckOutline(bool showMessages) {
    TTree* t = Current();
    if (!t) {
        return true;
    }
    GridToOutline();
    const auto* texts = Translation::TransString().GetVesmiraIni();
    switch (ObjectDialogs::CheckTreeOutline(t->Profile)) {
    case ObjectDialogs::TOutlineCheck::Valid:
        return true;
    case ObjectDialogs::TOutlineCheck::TooFewPoints:
        if (showMessages) {
            Message::TErrorDialog().Show(texts->CAD.OverTwo);
        }
        return false;
    case ObjectDialogs::TOutlineCheck::AllAtOneHeight:
        if (showMessages) {
            Message::TErrorDialog().Show(texts->Message.IncorrectPoint);
        }
        return false;
    }
    return false;
}

void TZuzi_Tree_frm::RepaintFrame() {
    FrameInputTree->update();
}

// ---- entering points ----

void TZuzi_Tree_frm::Btn_AddClick() {
    TTree* t = Current();
    if (!t) {
        return;
    }
    const auto& units = GlobalUnitConverter();
    {
        TTableCells cells(Grid);
        ObjectDialogs::WriteTreeGridPoint(
            cells, t->Profile.size(), units.StringToLength(Tree_PointX_edt->text().toStdString()),
            units.StringToLength(Tree_PointY_edt->text().toStdString()));
    }
    RebuildOutline();
    UpdateGridRowCount();
    FillGridFromOutline();
    UpdateHeightFromOutline();
    ShowChangedOutline();
    const QString zero = QString::fromStdString(units.LengthToString(0.0));
    Tree_PointX_edt->setText(zero);
    Tree_PointY_edt->setText(zero);
}

void TZuzi_Tree_frm::ShowChangedOutline() {
    PreviewBox->update();
    CopyOutlineToClickedPoints();
    FitFrameToOutline();
    OutlineToFrame();
    RepaintFrame();
}

void TZuzi_Tree_frm::ActionDeleteExecute() {
    const int row = Grid->Row();
    if (row < Grid->FixedRows() || row >= Grid->RowCount()) {
        return;
    }
    Grid->removeRow(row);
    NumberGridRows();
    RebuildOutline();
    UpdateHeightFromOutline();
    CopyOutlineToClickedPoints();
    PreviewBox->update();
    FitFrameToOutline();
    OutlineToFrame();
    RepaintFrame();
}

void TZuzi_Tree_frm::ActionPasteExecute() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) {
        return;
    }
    const std::vector<std::string> lines = SplitTextLines(data->text().toStdString());
    Grid->SetRowCount(ObjectDialogs::TreePasteRowCount(lines.size(), FMinGridRows, FSpareGridRows));
    {
        TTableCells cells(Grid);
        ObjectDialogs::ClearTreeGrid(cells);
    }
    NumberGridRows();
    SetGridHeaders();
    // Line j into data row j + 1, its first two fields into x and y; the
    // fields beyond have no column to go to.
    {
        TTableCells cells(Grid);
        PasteGridText(cells, data->text().toStdString(), 1, 1);
        ObjectDialogs::CheckPastedTreeCells(cells);
    }
    RebuildOutline();
    FillGridFromOutline();
    UpdateHeightFromOutline();
    ShowChangedOutline();
}

void TZuzi_Tree_frm::GridSelectCell(int col, int row) {
    if (row >= Grid->FixedRows() && col >= Grid->FixedCols() && row == Grid->RowCount() - 1) {
        Grid->SetRowCount(Grid->RowCount() + FSpareGridRows);
        NumberGridRows();
    }
}

void TZuzi_Tree_frm::Btn_PointResetClick() {
    TTree* t = Current();
    if (!t || t->Profile.empty()) {
        return;
    }
    TOutlineDeleteAllQuestion question;
    if (question.Show(Translation::TransString().GetVesmiraIni()->Message.DeleteAllCoordinates) !=
        Message::mrOk) {
        return;
    }
    t->Profile.clear();
    FrameInputTree->Points.clear();
    FClickedPoints.clear();
    {
        TTableCells cells(Grid);
        ObjectDialogs::ClearTreeGrid(cells);
    }
    UpdateGridRowCount();
    Grid->setCurrentCell(1, 1);
    UpdateHeightFromOutline();
    PreviewBox->update();
    FitFrameToOutline();
    RepaintFrame();
}

// ---- the mouse frame ----

void TZuzi_Tree_frm::FrameInputTreeMouseDown(TMouseButton button, int x, int y) {
    TTree* t = Current();
    if (!t) {
        return;
    }
    if (button == mbLeft) {
        // The crown is symmetric: a click left of the axis counts on the right.
        if (x < FrameInputTree->width() / 2) {
            x = FrameInputTree->width() - x;
        }
        const auto [mx, my] = FrameInputTree->PixelToModel(TPoint{x, y});
        {
            TTableCells cells(Grid);
            ObjectDialogs::WriteTreeGridPoint(cells, t->Profile.size(), mx, my);
        }
        FClickedPoints.emplace_back(mx, my);
    } else if (button == mbRight) {
        const std::size_t shown = FrameInputTree->Points.size();
        if (shown == 1) {
            FrameInputTree->Points.clear();
        }
        ObjectDialogs::RemoveLastClickedPoint(shown, FClickedPoints, t->Profile);
        FillGridFromOutline();
    }
    RebuildOutline();
    UpdateGridRowCount();
    FillGridFromOutline();
    UpdateHeightFromOutline();
    PreviewBox->update();
    RepaintFrame();
}

void TZuzi_Tree_frm::FrameInputTreeMouseMove(int x, int y) {
    const auto& units = GlobalUnitConverter();
    const auto [mx, my] = FrameInputTree->PixelToModel(TPoint{x, y});
    Lbl_CursorPosX->setText(QString::fromStdString(units.LengthToString(mx)));
    Lbl_CursorPosY->setText(QString::fromStdString(units.LengthToString(my)));
}

void TZuzi_Tree_frm::FrameInputTreeMouseLeave() {
    Lbl_CursorPosX->clear();
    Lbl_CursorPosY->clear();
}

void TZuzi_Tree_frm::JvSEdt_LineNumberChange() {
    if (TTree* t = Current()) {
        t->SetKakusu(static_cast<uint32_t>(JvSEdt_LineNumber->value()));
    }
    RefreshPreview();
}
