/*
 * Runs the tree dialog: it edits working copies of the trees, whose outline exists as grid rows,
 * as the tree's profile and as points clicked in a front-view frame. ShowKindFields fills the
 * controls and the grid from the current tree, and StoreKindChoices reads the grid, months and
 * trunk colours back. Leaving a tree, pressing OK or asking for the image stores first and then
 * checks the outline, and an invalid outline stops the switch or the closing. After the current
 * tree changes, TreeRefresh redraws preview and frame, and then the clicked points are taken over
 * from the new outline. BindFrameButtons replaces several of the frame's standard commands, so it
 * has to run after all controls are built.
 */
#include "objectdialogs/ui/zuzitreefrm.h"

#include "cadview/ui/frameinputtree.h"
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/inputbounds.h"
#include "core/rect.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/stringgrid.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"
#include "objectdialogs/treeoutline.h"
#include "objectdialogs/ui/fieldedit.h"
#include "sitetools/ui/formtreesavename.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

#include <algorithm>
#include <stdexcept>

namespace {
namespace zuzitreefrm_detail {

constexpr double kTreeLimit = 10000.0;
// The two month colours must differ, because StoreKindChoices tells a shedding month from the
// others by its panel's colour alone.
constexpr TColor kTreeMonthKeeps = 0x00FF00;  // clLime
constexpr TColor kTreeMonthSheds = 0xF0FBFF;  // clCream
constexpr TColor kTreeFrameBorder = 0xC0C0C0; // clSilver
// The least width of the main panel; the constructor widens it when translated captions need more
// room. Later code therefore asks Panel1 for its width instead of using this constant.
constexpr int kTreeMainWidth = 620;
constexpr int kTreeMainHeight = 672;
constexpr int kTreeMouseWidth = 330;
// Caption, edit and unit of the rows below the position.
constexpr DialogControls::TRowColumns kTreeRow{10, 150, 200, 90, 294, 24};

} // namespace zuzitreefrm_detail
} // namespace

using namespace zuzitreefrm_detail;

TZuzi_Tree_frm::TZuzi_Tree_frm(QWidget* owner, const TColorSetting* colors, Tkage& document)
    : TObjectKindFrame(owner, colors, document, TObjectDialogKind::Tree,
                       {"CBox_Tree", "Btn_Tree_Add", "Btn_Tree_Rename", "Btn_Tree_Delete",
                        "Btn_Tree_Copy", "PBox_Tree", "Btn_Tree_Image", "Btn_Tree_Haiti",
                        "ChBox_Tree_Name", "ChBox_Tree_ReflectionCheck", "ChBox_Tree_Color",
                        "Pnl_Sun_Leaves_Color", "Pnl_Shade_Leaves_Color", "Btn_ShadeColorAutoSet"}),
      FMinGridRows(ObjectDialogs::kTreeMinGridRows),
      FSpareGridRows(ObjectDialogs::kTreeSpareGridRows) {
    setObjectName(QStringLiteral("Zuzi_Tree_frm"));
    setWindowTitle(QString::fromUtf8("樹木"));
    // These are the frame's own two panels under the names used here, not new widgets. The trunk
    // panels are created separately.
    Pnl_Sun_Leaves_Color = SunlitPanel;
    Pnl_Shade_Leaves_Color = ShadedPanel;
    // The name prompt is a replaceable function. A cancelled dialog yields an empty string, so the
    // caller cannot tell it from an empty name.
    RunTemplateNamePrompt = [](TFormTreeSaveName& form) {
        return form.exec() == QDialog::Accepted ? form.Text() : std::string();
    };
    // The order matters: BindFrameButtons registers the trunk panels made in BuildMonthsAndColors,
    // and font and translation need finished controls.
    BuildFields();
    BuildOutlineEditor();
    BuildMonthsAndColors();
    BuildMouseInput();
    BindFrameButtons();
    ApplyUiFont(this);
    Grid->setFont(font());
    Translation::Translate("TZuzi_Tree_frm", this);
    // Longer translations of the month captions widen the main panel; the
    // mouse-input panel stays beside it.
    FlowRow({findChild<QLabel*>(QStringLiteral("Label_not_shed_rate")), Lbl_NotShed_percent}, 2);
    // Measured after the translation, when the captions have their final texts. The two panels are
    // left out, since Panel1 already reaches the old width and Sub_pnl begins there. If the
    // rightmost control ends at 640 the panel becomes 648 wide; if it ends at 600, the sum of 608
    // is below the minimum and 620 stays.
    const int mainWidth = std::max(kTreeMainWidth, ChildrenRight(this, {Panel1, Sub_pnl}) + 8);
    Panel1->resize(mainWidth, Panel1->height());
    Sub_pnl->move(mainWidth, 0);
    setFixedSize(mainWidth, height());
    // The stored size and the frame's scale start with the same value, so the size field and the
    // drawing agree.
    FFrameSize = 10.0;
    FrameInputTree->SetScale(10.0);
    ApplyTrunkRadiusToFrame();
}

// The fields go first: a focused edit losing its focus while the form is torn
// down must not reach the working copies, which are gone by then.
TZuzi_Tree_frm::~TZuzi_Tree_frm() {
    // Connections made directly on these widgets do not end with the field objects, and their
    // handlers use the current tree, so they are cut before the fields are deleted.
    QObject::disconnect(JvSEdt_LineNumber, nullptr, this, nullptr);
    QObject::disconnect(JvSEdt_ShedRate, nullptr, this, nullptr);
    QObject::disconnect(Tree_TrunkRadius_edt, nullptr, this, nullptr);
    QObject::disconnect(Tree_Size_edt, nullptr, this, nullptr);
    QObject::disconnect(Grid, nullptr, this, nullptr);
    for (TFieldEdit* field : {x_, y_, base_, height_, trunk_, pointX_, pointY_, size_}) {
        delete field;
    }
    // From here on no event of the frame or the grid may come through eventFilter, which uses
    // members that are about to go.
    FrameInputTree->removeEventFilter(this);
    Grid->viewport()->removeEventFilter(this);
}

// Returns a pointer to the form's own working copy, so the caller must not delete it. An index of
// -1, as with no selection, or one past the end throws instead of returning null.
TTree* TZuzi_Tree_frm::ObjectAt(int index) {
    if (index < 0 || index >= objects_.Count()) {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    return &objects_.At(index);
}

// ---- layout ----

void TZuzi_Tree_frm::BuildFields() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, kTreeMainWidth, kTreeMainHeight);
    // The frame's controls exist already and are siblings of this panel. Without lowering it, the
    // new panel would lie on top of them and cover them.
    Panel1->lower();

    // The frame's controls in this form's places and captions.
    AddButton->setText(QStringLiteral("Add"));
    RenameButton->setText(QStringLiteral("Rename"));
    DeleteButton->setText(QStringLiteral("Delete"));
    CopyButton->setText(QStringLiteral("Copy"));
    ImageButton->setText(QStringLiteral("Image"));
    CancelBtn->setText(QStringLiteral("Cancel"));
    // These three are not in the name list passed to the frame, so they are named here, before the
    // constructor applies the translation.
    Dflt_col_btn->setObjectName(QStringLiteral("Btn_Color_Default"));
    OKBtn->setObjectName(QStringLiteral("Btn_Ok"));
    CancelBtn->setObjectName(QStringLiteral("Btn_Cancel"));
    ObjectList->setGeometry(10, 10, 250, 25);
    AddButton->setGeometry(270, 10, 80, 25);
    RenameButton->setGeometry(355, 10, 80, 25);
    DeleteButton->setGeometry(440, 10, 80, 25);
    CopyButton->setGeometry(525, 10, 80, 25);
    PreviewBox->setGeometry(375, 48, 230, 210);
    ViewpointNote->setGeometry(375, 262, 230, 20);
    ImageButton->setGeometry(375, 286, 110, 25);
    PlaceButton->setGeometry(495, 286, 110, 25);
    ShowNameBox->setGeometry(375, 446, 110, 20);
    ReflectionBox->setGeometry(490, 446, 115, 20);
    OwnColorBox->setGeometry(375, 470, 120, 20);
    OKBtn->setGeometry(445, 636, 75, 25);
    CancelBtn->setGeometry(530, 636, 75, 25);

    using DialogControls::MakeLabel;
    MakeLabel(this, "Label_position", "[Position]", 10, 46, 140);
    // X and Y share one line at height 68, so each has its own columns instead of kTreeRow.
    Tree_pos_x_edt = MakeLengthRow(this, {30, 20, 50, 90, 144, 24}, 68, "Label_x", "X",
                                   "Tree_pos_x_edt", 12, "Label_x_unit");
    Tree_pos_y_edt = MakeLengthRow(this, {180, 20, 200, 90, 294, 24}, 68, "Label_y", "Y",
                                   "Tree_pos_y_edt", 12, "Label_y_unit");
    Tree_pos_z0_edt = MakeLengthRow(this, kTreeRow, 98, "Label_base", "[Base Height]",
                                    "Tree_pos_z0_edt", 12, "Label_base_unit");
    Tree_Height_edt = MakeLengthRow(this, kTreeRow, 124, "Label_height", "[Tree Height]",
                                    "Tree_Height_edt", 12, "Label_height_unit");
    Tree_TrunkRadius_edt = MakeLengthRow(this, kTreeRow, 150, "Label_trunk", "[Trunk Radius]",
                                         "Tree_TrunkRadius_edt", 12, "Label_trunk_unit");
    MakeLabel(this, "Label_line_number", "[Line Number(3-10)]", 10, 177, 180);
    JvSEdt_LineNumber = new QSpinBox(this);
    JvSEdt_LineNumber->setObjectName(QStringLiteral("JvSEdt_LineNumber"));
    JvSEdt_LineNumber->setGeometry(200, 176, 60, 22);
    JvSEdt_LineNumber->setRange(static_cast<int>(TTree::kMinSides),
                                static_cast<int>(TTree::kMaxSides));
    JvSEdt_LineNumber->setValue(6);

    using ObjectDialogs::AcceptAboveUpTo;
    using ObjectDialogs::AcceptClosedRange;
    using ObjectDialogs::TFieldSpec;
    using namespace InputBounds;
    const auto repaintFrame = [this] { RepaintFrame(); };

    // A tree has no direction.
    ObjectDialogs::TPlacementFields placement =
        ObjectDialogs::PlacementFieldSpecs({[this] { return Current()->X; },
                                            [this] { return Current()->Y; },
                                            [this] { return Current()->Z; },
                                            {},
                                            [this](double v) { Current()->X = v; },
                                            [this](double v) { Current()->Y = v; },
                                            [this](double v) { Current()->SetBaseHeight(v); },
                                            {}},
                                           kTreeLimit, false);
    x_ = new TFieldEdit(Tree_pos_x_edt, &focusWatch_, placement.X, repaintFrame);
    y_ = new TFieldEdit(Tree_pos_y_edt, &focusWatch_, placement.Y, repaintFrame);
    // Coloured by the range of the position fields, taken from 0 on.
    placement.Base.Typing = PositionXY;
    base_ = new TFieldEdit(Tree_pos_z0_edt, &focusWatch_, placement.Base, repaintFrame);

    TFieldSpec height;
    height.Typing = PositiveSize;
    height.Accepts = AcceptAboveUpTo(0.0, kTreeLimit);
    height.Get = [this] { return Current()->TreeHeight; };
    // The clicked points are passed along with the tree, so outline and clicks are handled in the
    // same call.
    height.Set = [this](double v) {
        ObjectDialogs::SetTreeHeightWithClicks(*Current(), v, FClickedPoints);
    };
    // A new height changes the outline and may change the trunk, so the trunk is shown again and
    // the grid refilled. The grid comes before TreeRefresh because the preview decides from the
    // grid whether there is a valid outline to draw.
    height_ = new TFieldEdit(Tree_Height_edt, &focusWatch_, height, [this] {
        trunk_->Show();
        ApplyTrunkRadiusToFrame();
        FillGridFromOutline();
        TreeRefresh();
    });

    // A valid radius outside 0..10000 makes it 10000: the one field that does
    // not fall back to its previous value.
    TFieldSpec trunk;
    trunk.Typing = PositiveSize;
    trunk.Get = [this] { return Current()->TrunkRadius; };
    trunk.Set = [this](double v) {
        // The replacement happens in the setter and no acceptance test is given, since a refusing
        // test would stop the value before it got here. For instance 12000 is stored as 10000,
        // while 0 is kept.
        Current()->SetTrunkRadius(v >= 0.0 && v <= kTreeLimit ? v : kTreeLimit);
    };
    trunk_ = new TFieldEdit(Tree_TrunkRadius_edt, &focusWatch_, trunk, [this] {
        RefreshPreview();
        ApplyTrunkRadiusToFrame();
        RepaintFrame();
    });
    // Typing only: a radius shown by the program is no edit to store.
    connect(Tree_TrunkRadius_edt, &QLineEdit::textEdited, this, [this] {
        RefreshPreview();
        ApplyTrunkRadiusToFrame();
        RepaintFrame();
    });

    MakeLabel(this, "Label_point_add", "【頂点追加】", 10, 508, 150);
    Tree_PointX_edt =
        DialogControls::MakeEditRow(this, {10, 16, 28, 80, 111, 20}, 530, "Label_point_x", "X",
                                    "Tree_PointX_edt", 12, "Label_point_x_unit", "m")
            .Edit;
    Tree_PointY_edt =
        DialogControls::MakeEditRow(this, {136, 16, 154, 80, 237, 20}, 530, "Label_point_y", "Y",
                                    "Tree_PointY_edt", 12, "Label_point_y_unit", "m")
            .Edit;

    TFieldSpec pointX;
    pointX.Typing = SizeOrHeight;
    pointX.Accepts = [](double v) { return v <= kTreeLimit; };
    pointX.Get = [this] { return FPointX; };
    pointX.Set = [this](double v) { FPointX = v; };
    // The coordinates are merely held in FPointX and FPointY, no tree changes, so there is no
    // follow-up to run.
    pointX_ = new TFieldEdit(Tree_PointX_edt, &focusWatch_, pointX, nullptr);
    // Starts as a copy to share the typing range and the acceptance test; only the two accessors
    // are exchanged.
    TFieldSpec pointY = pointX;
    pointY.Get = [this] { return FPointY; };
    pointY.Set = [this](double v) { FPointY = v; };
    pointY_ = new TFieldEdit(Tree_PointY_edt, &focusWatch_, pointY, nullptr);
}

void TZuzi_Tree_frm::BuildMonthsAndColors() {
    using DialogControls::MakeLabel;
    // Makes one of the two brushes. Both start raised, which means that no brush is chosen until
    // the user clicks one.
    const auto brush = [this](const char* name, TColor color, int y) {
        TColorPanel* p = ObjectDialogs::MakeColorPanel(this, name, 375, y, 50, 20);
        p->setFrameShadow(QFrame::Raised);
        p->setLineWidth(2);
        p->SetColor(color);
        auto* caption = new QLabel(QStringLiteral("Month"), p);
        caption->setObjectName(QString::fromUtf8(name) + QStringLiteral("_caption"));
        caption->setAlignment(Qt::AlignCenter);
        caption->setGeometry(0, 0, 50, 20);
        // The caption covers the whole panel and would swallow the clicks; this lets them through
        // to the panel below.
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        p->OnClick = [this, p] { SwitchDeciduousTree(p); };
        return p;
    };

    MakeLabel(this, "Label_shed", "【落葉設定】", 375, 318, 230);
    Pnl_NotShedMonth = brush("Pnl_NotShedMonth", kTreeMonthKeeps, 340);
    MakeLabel(this, "Label_not_shed", "落葉しない月(クリックで設定)", 430, 340, 175);
    Pnl_ShedMonth = brush("Pnl_ShedMonth", kTreeMonthSheds, 364);
    MakeLabel(this, "Label_sheds", "落葉する月(クリックで設定)", 430, 364, 175);

    Pnl_Months = new QWidget(this);
    Pnl_Months->setObjectName(QStringLiteral("Pnl_Months"));
    // The months are 17 wide but only 16 apart, so neighbours share a border pixel. The twelfth
    // begins at 16 * 11 = 176 and ends at 193, which is the width given here.
    Pnl_Months->setGeometry(375, 390, 16 * 11 + 17, 17);
    for (int i = 0; i < 12; ++i) {
        auto* p = new TColorPanel(Pnl_Months);
        // Names and captions count from 1, while the array and the tree's month functions count
        // from 0: MonthPanel1 is entry 0.
        p->setObjectName(QStringLiteral("MonthPanel%1").arg(i + 1));
        p->setGeometry(16 * i, 0, 17, 17);
        p->setFrameShadow(QFrame::Raised);
        p->setLineWidth(1);
        p->SetColor(kTreeMonthKeeps);
        auto* caption = new QLabel(QString::number(i + 1), p);
        caption->setAlignment(Qt::AlignCenter);
        caption->setGeometry(0, 0, 17, 17);
        QFont small = caption->font();
        small.setPointSizeF(small.pointSizeF() * 0.75);
        caption->setFont(small);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        p->OnClick = [this, p] { SwitchDeciduousMonth(p); };
        FMonthPanels[static_cast<std::size_t>(i)] = p;
    }

    MakeLabel(this, "Label_shed_rate", "太さ：", 375, 415, 40);
    JvSEdt_ShedRate = new QSpinBox(this);
    JvSEdt_ShedRate->setObjectName(QStringLiteral("JvSEdt_ShedRate"));
    JvSEdt_ShedRate->setGeometry(415, 414, 55, 22);
    JvSEdt_ShedRate->setButtonSymbols(QAbstractSpinBox::NoButtons);
    JvSEdt_ShedRate->setRange(0, 100);
    JvSEdt_ShedRate->setValue(100);
    JvSEdt_ShedRate->setAlignment(Qt::AlignRight);
    MakeLabel(this, "Label_shed_rate_unit", "%", 473, 415, 16);
    MakeLabel(this, "Label_not_shed_rate", "落葉しない月：", 495, 415, 80);
    Lbl_NotShed_percent = MakeLabel(this, "Lbl_NotShed_percent", "100%", 575, 415, 35);
    // Connected after the range and the value are set, so the initial 100 does not ask for a
    // preview while the form is still being built.
    connect(JvSEdt_ShedRate, &QSpinBox::valueChanged, this, [this] { JvSEdt_ShedRateChange(); });

    // Colours: rows leaves and trunk, columns sunlit and shaded.
    SunlitLabel->setGeometry(415, 494, 45, 20);
    SunlitLabel->setAlignment(Qt::AlignCenter);
    ShadedLabel->setGeometry(465, 494, 45, 20);
    ShadedLabel->setAlignment(Qt::AlignCenter);
    MakeLabel(this, "Label_leaves", "葉", 375, 518, 35);
    MakeLabel(this, "Label_trunk_color", "幹", 375, 544, 35);
    Pnl_Sun_Leaves_Color->setGeometry(418, 516, 40, 22);
    Pnl_Shade_Leaves_Color->setGeometry(468, 516, 40, 22);
    Pnl_Sun_Trunk_Color =
        ObjectDialogs::MakeColorPanel(this, "Pnl_Sun_Trunk_Color", 418, 542, 40, 22);
    Pnl_Shade_Trunk_Color =
        ObjectDialogs::MakeColorPanel(this, "Pnl_Shade_Trunk_Color", 468, 542, 40, 22);
    AutoShadeButton->setGeometry(515, 515, 90, 25);
    Dflt_col_btn->setGeometry(515, 541, 90, 25);

    MakeLabel(this, "Label_templates", "【樹木テンプレート】", 375, 574, 230);
    CBoxTreeFile = new QComboBox(this);
    CBoxTreeFile->setObjectName(QStringLiteral("CBoxTreeFile"));
    CBoxTreeFile->setGeometry(375, 596, 120, 25);
    Btn_Load = DialogControls::MakeButton(this, "Btn_Load", "Load", 500, 596, 50);
    ButtonSave = DialogControls::MakeButton(this, "ButtonSave", "Save", 555, 596, 50);
    connect(Btn_Load, &QPushButton::clicked, this, [this] { Btn_LoadClick(); });
    connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
}

void TZuzi_Tree_frm::BuildMouseInput() {
    using DialogControls::MakeLabel;
    Btn_Tree_MouseInput =
        DialogControls::MakeButton(this, "Btn_Tree_MouseInput", "マウス入力>>", 10, 566, 130);
    connect(Btn_Tree_MouseInput, &QPushButton::clicked, this,
            [this] { Btn_Tree_MouseInputClick(); });

    Sub_pnl = new QWidget(this);
    Sub_pnl->setObjectName(QStringLiteral("Sub_pnl"));
    // Lies beyond the right edge of the main panel. The form has a fixed size that ends there, so
    // the panel needs both show and a wider form, as Btn_Tree_MouseInputClick does it.
    Sub_pnl->setGeometry(kTreeMainWidth, 0, kTreeMouseWidth, kTreeMainHeight);
    MakeLabel(Sub_pnl, "Label_mouse", "【マウス入力】", 10, 46, 300);
    MakeLabel(Sub_pnl, "Label_mouse_view", "※正面からの視点", 10, 68, 300);
    MakeLabel(Sub_pnl, "Label_frame_size", "【マウス入力枠のサイズ】", 10, 96, 300);
    Tree_Size_edt = DialogControls::MakeEdit(Sub_pnl, "Tree_Size_edt", 62, 118, 90, 12);
    MakeLengthUnitLabel(Sub_pnl, "Label_size_unit", 156, 119, 24);

    FrameInputTree = new TFrameInputTree(Sub_pnl);
    FrameInputTree->setGeometry(62, 156, 257, 257);
    FrameInputTree->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift,
                                         int x, int y) {
        // The frame's own handling runs first and the form's reaction second; the move handler
        // below keeps the same order.
        FrameInputTree->FrameMouseDown(sender, button, shift, x, y);
        FrameInputTreeMouseDown(button, x, y);
    };
    FrameInputTree->OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) {
        FrameInputTree->FrameMouseMove(sender, shift, x, y);
        FrameInputTreeMouseMove(x, y);
    };
    // Needed to notice the mouse leaving the frame, which the two callbacks above do not report.
    FrameInputTree->installEventFilter(this);

    Lbl_MaxY = MakeLabel(Sub_pnl, "Lbl_MaxY", "", 0, 156, 58);
    Lbl_MaxY->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_MinY = MakeLabel(Sub_pnl, "Lbl_MinY", "", 0, 393, 58);
    Lbl_MinY->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_MinX = MakeLabel(Sub_pnl, "Lbl_MinX", "", 62, 416, 100);
    Lbl_MaxX = MakeLabel(Sub_pnl, "Lbl_MaxX", "", 219, 416, 100);
    Lbl_MaxX->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeLabel(Sub_pnl, "Label_cursor_x", "X:", 62, 442, 20);
    Lbl_CursorPosX = MakeLabel(Sub_pnl, "Lbl_CursorPosX", "", 82, 442, 90);
    MakeLabel(Sub_pnl, "Label_cursor_y", "Y:", 182, 442, 20);
    Lbl_CursorPosY = MakeLabel(Sub_pnl, "Lbl_CursorPosY", "", 202, 442, 90);
    Sub_pnl->hide();
    setFixedSize(kTreeMainWidth, kTreeMainHeight);

    using ObjectDialogs::AcceptAboveUpTo;
    using ObjectDialogs::AcceptClosedRange;
    using ObjectDialogs::TFieldSpec;
    TFieldSpec size;
    size.Typing = InputBounds::TreeSize;
    // Both ends are accepted, so 0.02 is the smallest size; a size of 0 would leave no scale to
    // draw with.
    size.Accepts = ObjectDialogs::AcceptClosedRange(0.02, kTreeLimit);
    size.Get = [this] { return FFrameSize; };
    size.Set = [this](double v) { FFrameSize = v; };
    // The new size has to be applied before the outline is rebuilt, and the repaint comes last to
    // show both.
    size_ = new TFieldEdit(Tree_Size_edt, &focusWatch_, size, [this] {
        ApplyFrameSize();
        RebuildOutline();
        RepaintFrame();
    });
    // The frame follows the typing.
    connect(Tree_Size_edt, &QLineEdit::textEdited, this, [this] {
        // Text that is not valid yet leaves the frame as it was, instead of making it jump to a
        // half-typed size.
        if (size_->Binder().IsValidWhileTyping(Tree_Size_edt->text().toStdString())) {
            ApplyFrameSize();
            RebuildOutline();
            RepaintFrame();
        }
    });
}

void TZuzi_Tree_frm::BindFrameButtons() {
    // The tree dialog departs from the frame in these commands.
    for (QPushButton* button :
         {AddButton, CopyButton, DeleteButton, ImageButton, OKBtn, AutoShadeButton, Dflt_col_btn}) {
        // Removes the frame's connections from these buttons to the form. It has to happen before
        // the connections below: otherwise a click would run both commands, and done later it
        // would remove the new ones too. The rename, place and cancel buttons are not in the list
        // and keep their behaviour.
        QObject::disconnect(button, &QPushButton::clicked, this, nullptr);
    }
    QObject::disconnect(ObjectList, &QComboBox::activated, this, nullptr);
    // The activated signal is emitted for choices by the user only, so setting the index from code
    // does not start a switch of trees.
    connect(ObjectList, &QComboBox::activated, this, [this](int i) { CBox_TreeChange(i); });
    connect(AddButton, &QPushButton::clicked, this, [this] { Btn_Tree_AddClick(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] { Btn_Tree_CopyClick(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { Btn_Tree_DeleteClick(); });
    connect(ImageButton, &QPushButton::clicked, this, [this] { Btn_Tree_ImageClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { Btn_OkClick(); });
    connect(AutoShadeButton, &QPushButton::clicked, this, [this] { Btn_ShadeColorAutoSetClick(); });
    connect(Dflt_col_btn, &QPushButton::clicked, this, [this] { Btn_Color_DefaultClick(); });
    // The preview and the mouse frame show the sunlit colours only.
    const auto sunlitChanged = [this] {
        RefreshPreview();
        ApplyColorsToFrame();
        RepaintFrame();
    };
    // Each panel is bound to the colour member it edits, given as a member pointer, and to what
    // follows a change.
    RegisterColorPanel(Pnl_Sun_Leaves_Color, &TTree::ColorMain, sunlitChanged);
    RegisterColorPanel(Pnl_Shade_Leaves_Color, &TTree::ColorMainShade, {});
    RegisterColorPanel(Pnl_Sun_Trunk_Color, &TTree::ColorSub, sunlitChanged);
    RegisterColorPanel(Pnl_Shade_Trunk_Color, &TTree::ColorSubShade, {});
    // An invalid outline leaves the preview empty. The check reads the grid
    // and stores nothing.
    PreviewBox->OnPaint = [this](TCanvas& canvas, const TRect& rect) {
        TTableCells cells(Grid);
        // The null test comes first, so with no current tree the grid is not even converted. The
        // grid is read afresh at each painting, so the preview follows cells that are not stored
        // yet.
        if (!Current() || ObjectDialogs::CheckTreeOutline(ObjectDialogs::TreeGridToOutline(
                              cells)) != ObjectDialogs::TOutlineCheck::Valid) {
            FillRectWithFrame(canvas, kTreeFrameBorder, 1, colors_ ? colors_->CadBack : clWhite,
                              bsSolid, rect);
            return;
        }
        DrawPreview(canvas, rect);
    };
}

// ---- showing and storing ----

void TZuzi_Tree_frm::PlaceOnScreen() {
    // Falls back to the primary screen; with no screen at all the form stays where it is.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // Centred by the width with the mouse panel open, so that opening it does not push the form
    // off centre. On a work area 1920 wide starting at 0, panels of 620 and 330 give x = (1920 -
    // 950) / 2 = 485.
    const int width = Panel1->width() + Sub_pnl->width();
    move(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height()) / 2);
}

void TZuzi_Tree_frm::showEvent(QShowEvent* event) {
    // Remembered before the frame's showEvent, because the work is split around that call: grid
    // size and rows must be ready before it, the drawings are refreshed after it. Later showings
    // skip both parts and so keep the position and the clicked points.
    const bool first = !treeShown_;
    if (first) {
        PlaceOnScreen();
        FitGridSize();
        UpdateGridRowCount();
        UpdateTemplateList();
    }
    TObjectDialogFrame::showEvent(event);
    if (first) {
        treeShown_ = true;
        TreeRefresh();
        CopyOutlineToClickedPoints();
        FPointX = 0.0;
        FPointY = 0.0;
        pointX_->Show();
        pointY_->Show();
        RepaintFrame();
    }
}

std::vector<QWidget*> TZuzi_Tree_frm::NumericEdits() const {
    return {Tree_pos_x_edt,       Tree_pos_y_edt,  Tree_pos_z0_edt, Tree_Height_edt,
            Tree_TrunkRadius_edt, Tree_PointX_edt, Tree_PointY_edt, Tree_Size_edt};
}

// Supplies the leaf colours only. Without a colour setting the shade is computed from the default
// crown colour.
void TZuzi_Tree_frm::DefaultColors(TColor& sunlit, TColor& shaded) const {
    sunlit = colors_ ? colors_->TreeLeaf : TTree::kDefaultCrownColor;
    shaded = colors_ ? colors_->TreeLeafShade : DarkenColor64(TTree::kDefaultCrownColor);
}

// Takes the colour from the brush panels, so months and brushes cannot drift apart.
TColor TZuzi_Tree_frm::MonthColor(bool shed) const {
    return shed ? Pnl_ShedMonth->Color() : Pnl_NotShedMonth->Color();
}

void TZuzi_Tree_frm::ShowMonths() {
    const TTree& t = *Current();
    for (int i = 0; i < 12; ++i) {
        FMonthPanels[static_cast<std::size_t>(i)]->SetColor(MonthColor(t.GetShedMonth(i) != 0));
    }
}

// Needs a current tree. The rows are made sufficient before the grid is filled, and the grid is
// filled before the remaining fields are shown.
void TZuzi_Tree_frm::ShowKindFields() {
    TTree& t = *Current();
    x_->Show();
    y_->Show();
    base_->Show();
    // Every point needs its row: a tree of more points than the grid has
    // rows would otherwise lose the rest at its next store.
    if (Grid->RowCount() <
        ObjectDialogs::TreeGridRowCount(t.Profile.size(), FMinGridRows, FSpareGridRows)) {
        UpdateGridRowCount();
    }
    FillGridFromOutline();
    height_->Show();
    trunk_->Show();
    JvSEdt_LineNumber->setValue(static_cast<int>(t.Kakusu));
    pointX_->Show();
    pointY_->Show();
    ShowMonths();
    JvSEdt_ShedRate->setValue(t.ShedRate);
    size_->Show();
    ApplyTrunkRadiusToFrame();
}

// The frame knows just one pair of colours, so the trunk colours are stored here together with the
// outline and the months.
void TZuzi_Tree_frm::StoreKindChoices() {
    TTree& t = *Current();
    GridToOutline();
    for (int i = 0; i < 12; ++i) {
        // Any colour other than that of the non-shedding brush counts as shedding.
        t.SetShedMonth(
            i, FMonthPanels[static_cast<std::size_t>(i)]->Color() != Pnl_NotShedMonth->Color() ? 1
                                                                                               : 0);
    }
    // Has to follow the loop, as the state for the document's current month depends on the months
    // just stored.
    t.UpdateShedState(document_.GetTime().GetMonth());
    t.SetShedRate(JvSEdt_ShedRate->value());
    t.ColorSub = Pnl_Sun_Trunk_Color->Color();
    t.ColorSubShade = Pnl_Shade_Trunk_Color->Color();
    const int index = Index();
    // The sign is tested before the cast, since -1 would become a huge unsigned number. A tree
    // added in this dialog can have an index beyond the document's trees; it then keeps its own
    // MonthSource.
    if (index >= 0 && static_cast<unsigned>(index) < document_.GetTreeCount()) {
        t.MonthSource = document_.GetTree(static_cast<unsigned>(index))->MonthSource;
    }
}

// Only the position and base are zeroed. Height, trunk, corner count, months and rate are shown as
// the new tree brings them.
void TZuzi_Tree_frm::ResetNewObject() {
    TTree& t = *Current();
    filling_ = true;
    ObjectList->setCurrentIndex(Index());
    {
        // The cell wrapper is confined to this block, so it is gone before the row count changes.
        TTableCells cells(Grid);
        ObjectDialogs::ClearTreeGrid(cells);
    }
    // Headers and row numbers are written after the row count is set, so that they match the final
    // rows.
    Grid->SetRowCount(FMinGridRows);
    SetGridHeaders();
    NumberGridRows();
    FPointX = 0.0;
    FPointY = 0.0;
    t.X = 0.0;
    t.Y = 0.0;
    t.SetBaseHeight(0.0);
    x_->Show();
    y_->Show();
    base_->Show();
    height_->Show();
    trunk_->Show();
    pointX_->Show();
    pointY_->Show();
    JvSEdt_LineNumber->setValue(static_cast<int>(t.Kakusu));
    ShowMonths();
    JvSEdt_ShedRate->setValue(t.ShedRate);
    ClearFrameChecks(t);
    t.NameVisible = false;
    t.SetReflectionCheckEnabled(false);
    filling_ = false;
    // Sets the leaf and trunk colours and, through ShowColors, updates panels, preview and frame.
    Btn_Color_DefaultClick();
    ApplyTrunkRadiusToFrame();
}

bool TZuzi_Tree_frm::ValidateCurrentObject(bool showMessages) {
    return CheckOutline(showMessages);
}

bool TZuzi_Tree_frm::CommitCurrentObject() {
    if (Index() >= 0) {
        // The store precedes the check, so a false result does not mean that nothing was written;
        // it only tells the caller not to go on.
        StoreCurrentObject();
    }
    RebuildOutline();
    RepaintFrame();
    RememberIndex();
    return CheckOutline(true);
}

void TZuzi_Tree_frm::TreeRefresh() {
    // update merely schedules the painting, so the preview is drawn after the steps below have
    // run. The frame is fitted to the outline first, then the outline is rebuilt, then the frame
    // is painted.
    PreviewBox->update();
    FitFrameToOutline();
    RebuildOutline();
    RepaintFrame();
}

// ---- list commands ----

void TZuzi_Tree_frm::CBox_TreeChange(int index) {
    if (Index() >= 0) {
        StoreCurrentObject();
    }
    // The grid still shows the tree being left: an invalid outline keeps it.
    if (CheckOutline(true)) {
        objects_.SetIndex(index);
    } else {
        // Puts the list back to the tree that stays current. If tree 0 has an invalid outline and
        // the user picks row 2, the list returns to row 0.
        ObjectList->setCurrentIndex(Index());
    }
    // Runs on both paths, so after a refused switch the old tree is shown again as it was stored.
    ShowCurrentObject();
    TreeRefresh();
    CopyOutlineToClickedPoints();
}

void TZuzi_Tree_frm::Btn_Tree_AddClick() {
    // The flag chooses between a new tree and a copy of the current one. When nothing was added,
    // the drawings and clicked points stay as they are.
    if (AddObjectByName(false)) {
        TreeRefresh();
        CopyOutlineToClickedPoints();
    }
}

void TZuzi_Tree_frm::Btn_Tree_CopyClick() {
    if (AddObjectByName(true)) {
        TreeRefresh();
        CopyOutlineToClickedPoints();
    }
}

void TZuzi_Tree_frm::Btn_Tree_DeleteClick() {
    DeleteObject();
    // There is nothing to redraw once the last tree is gone or the dialog has already been
    // accepted.
    if (ObjectCount() > 0 && result() != QDialog::Accepted) {
        TreeRefresh();
        CopyOutlineToClickedPoints();
    }
}

void TZuzi_Tree_frm::Btn_Tree_ImageClick() {
    if (CommitCurrentObject()) {
        PreviewBox->update();
    }
    // Done even when the outline was refused, so the mouse frame is up to date in both cases.
    RebuildOutline();
    RepaintFrame();
}

void TZuzi_Tree_frm::Btn_OkClick() {
    // CommitCurrentObject has already shown the message; the dialog just stays open with the
    // entries intact.
    if (!CommitCurrentObject()) {
        return;
    }
    PreviewBox->update();
    RebuildOutline();
    RepaintFrame();
    accept();
}

void TZuzi_Tree_frm::Btn_Tree_MouseInputClick() {
    const auto& common = Translation::TransString().GetVesmiraIni()->Common;
    if (Sub_pnl->isVisible()) {
        Sub_pnl->hide();
        Btn_Tree_MouseInput->setText(QString::fromStdString(common.MouseInputOpen));
        // The form's size is fixed, so showing or hiding the panel is not enough and the size must
        // be set anew. Panel1's width is used because a translation may have widened it beyond
        // 620.
        setFixedSize(Panel1->width(), height());
    } else {
        Sub_pnl->show();
        Btn_Tree_MouseInput->setText(QString::fromStdString(common.MouseInputClose));
        setFixedSize(Panel1->width() + Sub_pnl->width(), height());
        RepaintFrame();
    }
}

// ---- fields ----

void TZuzi_Tree_frm::Tree_pos_x_edtExit() {
    // Like the exits that follow, this leaves testing, storing and redrawing to the field object
    // set up by its spec.
    x_->Exit();
}
void TZuzi_Tree_frm::Tree_pos_y_edtExit() {
    y_->Exit();
}
void TZuzi_Tree_frm::Tree_pos_z0_edtExit() {
    base_->Exit();
}
void TZuzi_Tree_frm::Tree_Height_edtExit() {
    height_->Exit();
}
void TZuzi_Tree_frm::Tree_TrunkRadius_edtExit() {
    trunk_->Exit();
}
void TZuzi_Tree_frm::Tree_PointX_edtExit() {
    pointX_->Exit();
}
void TZuzi_Tree_frm::Tree_PointY_edtExit() {
    pointY_->Exit();
}
void TZuzi_Tree_frm::Tree_Size_edtExit() {
    size_->Exit();
}

bool TZuzi_Tree_frm::eventFilter(QObject* watched, QEvent* event) {
    // The frame sends no move once the mouse is outside, so leaving it is handled on its own.
    if (watched == FrameInputTree && event->type() == QEvent::Leave) {
        FrameInputTreeMouseLeave();
    } else if (watched == Grid->viewport() && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Watched on the viewport, since a scrolling grid receives its mouse events there. The
        // menu needs screen coordinates, hence the global position.
        PopupMenu->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    }
    // Neither case swallows the event: the frame's filter still sees it and decides whether it
    // goes on to the widget.
    return TObjectDialogFrame::eventFilter(watched, event);
}
