/*
 * Lays out the building dialog on top of a shared object frame and moves values between its
 * controls and the building at Current(). The constructor builds the controls and then puts its
 * own handlers in place of the frame's. ShowKindFields fills the controls from a building,
 * StoreKindChoices takes back the grid, parapet and roof colours, and the field objects read and
 * write single values. Commands that leave or finish a building store it first and validate it
 * afterwards, so a refused building stays open with its input kept. Two input modes, grid and
 * plan, decide which data is checked and stored.
 */
#include "objectdialogs/ui/zuzibillfrm.h"

#include "core/colorsetting.h"
#include "core/inputbounds.h"
#include "core/message.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/frameinputmouse.h"
#include "core/ui/stringgrid.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "objectdialogs/buildingoutline.h"
#include "objectdialogs/ui/fieldedit.h"
#include "platform/locale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <cmath>
#include <stdexcept>

namespace {
namespace zuzibillfrm_detail {

// Upper limit shared by the placement fields, the building height and the parapet height.
constexpr double kBillLimit = 10000.0;
// Caption, edit and unit of the rows below the position.
constexpr DialogControls::TRowColumns kBillRow{10, 180, 210, 90, 304, 24};
// Size of the panel behind the controls. The right-hand column ends at 400 + 190 = 590 and the
// bottom buttons at 554 + 25 = 579, so both stay inside; moving controls outwards means enlarging
// these.
constexpr int kBillMainWidth = 600;
constexpr int kBillMainHeight = 586;

} // namespace zuzibillfrm_detail
} // namespace

using namespace zuzibillfrm_detail;

TZuzi_Bill_frm::TZuzi_Bill_frm(QWidget* owner, const TColorSetting* colors, Tkage& document,
                               const Tpv* modules)
    : TPlanHostFrame(owner, colors, document, modules, TObjectDialogKind::Building,
                     {"Bill_cmb", "Bill_Add_btn", "Bill_Chg_btn", "Bill_Del_btn", "Bill_Cpy_btn",
                      "Bill_Img_pb", "Bill_Img_btn", "Bill_Haiti_btn", "Bill_meisyo_chk",
                      "Bill_hansha_chk", "Bill_color_chk", "Bil_wall_scolor_pnl",
                      "Bil_wall_kcolor_pnl", "Bil_zuzi_color_autoset_btn"}) {
    setObjectName(QStringLiteral("Zuzi_Bill_frm"));
    setWindowTitle(QString::fromUtf8("ビル"));
    // The wall colours use the frame's own two panels under further names. The names must be set
    // before BuildParapetAndColors, which positions the panels through them.
    Bil_wall_scolor_pnl = SunlitPanel;
    Bil_wall_kcolor_pnl = ShadedPanel;
    BuildFields();
    BuildOutline();
    BuildParapetAndColors();
    BuildMouseInput();
    // Comes after the build steps because it registers the roof colour panels, which do not exist
    // before BuildParapetAndColors.
    BindFrameButtons();
    ApplyUiFont(this);
    StringGrid1->setFont(font());
    Translation::Translate("TZuzi_Bill_frm", this);
    {
        TTableCells cells(StringGrid1);
        ObjectDialogs::SetBuildingGridHeaders(cells);
    }
    FFrameSize = ObjectDialogs::kBuildingDefaultFrame;
    FrameInputCommon->SetScale(FFrameSize);
    if (!Platform::IsJapaneseEdition()) {
        // Other editions get a wider button: 90 + 30 = 120, which ends at 240 + 120 = 360 and
        // still clears the right-hand column at 400.
        Bill_fusezu_btn->resize(Bill_fusezu_btn->width() + 30, Bill_fusezu_btn->height());
    }
}

// The fields go first: a focused edit losing its focus while the form is torn
// down must not reach the working copies, which are gone by then.
TZuzi_Bill_frm::~TZuzi_Bill_frm() {
    // Qt would drop these connections by itself, but only in the QObject destructor, after the
    // members of this class are gone. Cutting them here closes that gap.
    QObject::disconnect(Bil_bairitu_edt, nullptr, this, nullptr);
    QObject::disconnect(StringGrid1, nullptr, this, nullptr);
    QObject::disconnect(qApp, nullptr, this, nullptr);
    for (TFieldEdit* field : {x_, y_, base_, height_, direction_, parapet_, size_}) {
        delete field;
    }
    // The child widgets are deleted later, by the QWidget destructor. Without this, their last
    // events could still be passed to this form as their filter.
    FrameInputCommon->removeEventFilter(this);
    PaintBox1->removeEventFilter(this);
    StringGrid1->viewport()->removeEventFilter(this);
}

// Takes 0 to Count() - 1 and throws for anything else, including the -1 of an empty list. The
// pointer leads to the entry itself, so writing through it changes the working copy.
Tbuild* TZuzi_Bill_frm::ObjectAt(int index) {
    if (index < 0 || index >= entries_.Buildings().Count()) {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    return &entries_.Buildings().At(index);
}

// ---- layout ----

void TZuzi_Bill_frm::BuildFields() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, kBillMainWidth, kBillMainHeight);
    // The panel is created after the frame's controls and would lie on top of them; lowering it
    // puts it behind.
    Panel1->lower();

    ObjectList->setGeometry(10, 10, 240, 25);
    AddButton->setGeometry(260, 10, 80, 25);
    RenameButton->setGeometry(345, 10, 80, 25);
    DeleteButton->setGeometry(430, 10, 80, 25);
    CopyButton->setGeometry(515, 10, 75, 25);
    PreviewBox->setGeometry(400, 48, 177, 177);
    ViewpointNote->setGeometry(400, 229, 190, 20);
    ImageButton->setGeometry(400, 252, 90, 25);
    PlaceButton->setGeometry(500, 252, 90, 25);

    using DialogControls::MakeLabel;
    MakeLabel(this, "Label_position", "【位置】", 10, 46, 150);
    // The numbers are x and width of caption, edit and unit in turn: the caption covers 30 to 50,
    // the edit 50 to 140, and the unit starts at 144. The value after them is the row's vertical
    // position.
    Bil_iti_x_edt = MakeLengthRow(this, {30, 20, 50, 90, 144, 24}, 68, "Label_x", "X",
                                  "Bil_iti_x_edt", 12, "Label_x_unit");
    Bil_iti_y_edt = MakeLengthRow(this, {190, 20, 210, 90, 304, 24}, 68, "Label_y", "Y",
                                  "Bil_iti_y_edt", 12, "Label_y_unit");
    Bil_B_edt = MakeLengthRow(this, kBillRow, 98, "Label_base", "【底面高さ】", "Bil_B_edt", 12,
                              "Label_base_unit");
    Bil_H_edt = MakeLengthRow(this, kBillRow, 124, "Label_height", "【ビル高さ】", "Bil_H_edt", 12,
                              "Label_height_unit");
    Bil_Muki_edt = DialogControls::MakeEditRow(this, kBillRow, 150, "Label_direction", "【向き】",
                                               "Bil_Muki_edt", 12, "Label_direction_unit", "°")
                       .Edit;

    Bill_kanni_rb = DialogControls::MakeRadio(this, "Bill_kanni_rb", "簡易入力", 10, 182, 110);
    Bill_kanni_rb->setChecked(true);
    Bill_fusezu_rb = DialogControls::MakeRadio(this, "Bill_fusezu_rb", "伏図入力", 125, 182, 110);
    Bill_fusezu_btn = DialogControls::MakeButton(this, "Bill_fusezu_btn", "伏図設定", 240, 179, 90);
    // Starts disabled; UpdateInputModeControls enables it when plan input is chosen and a plan
    // editor is present.
    Bill_fusezu_btn->setEnabled(false);
    Bill_fusezu_btn->setToolTip(QString::fromStdString(DialogUnavailableText()));
    connect(Bill_fusezu_btn, &QPushButton::clicked, this, [this] { Bill_fusezu_btnClick(); });
    // The clicked signal comes from the user only. Setting the radio buttons from code does not
    // run InputModeClick, so ShowKindFields and ResetNewObject call UpdateInputModeControls
    // themselves.
    connect(Bill_kanni_rb, &QRadioButton::clicked, this, [this] { InputModeClick(); });
    connect(Bill_fusezu_rb, &QRadioButton::clicked, this, [this] { InputModeClick(); });

    using ObjectDialogs::AcceptClosedRange;
    using ObjectDialogs::TFieldSpec;
    using namespace InputBounds;
    const auto refresh = [this] { RefreshPreview(); };

    // An unset base point is placed at 0 when shown. The direction is shown
    // clockwise; the building folds or ignores what it cannot take.
    const auto basePoint = [this](double TPoint2::*axis) {
        Tbuild& b = *Current();
        if (b.BasePoint.*axis == Tbuild::kUnset) {
            b.BasePoint.*axis = 0.0;
        }
        return b.BasePoint.*axis;
    };
    // Four getters followed by four setters, both in the order x, y, base height, direction. The
    // small functions copy basePoint because they outlive this method.
    ObjectDialogs::TPlacementFields placement = ObjectDialogs::PlacementFieldSpecs(
        {[basePoint] { return basePoint(&TPoint2::x); },
         [basePoint] { return basePoint(&TPoint2::y); }, [this] { return Current()->Z; },
         [this] { return Current()->GetDirection(); },
         [this](double v) { Current()->BasePoint.x = v; },
         [this](double v) { Current()->BasePoint.y = v; },
         [this](double v) { Current()->SetBaseHeight(v); },
         [this](double v) { Current()->SetDirection(v); }},
        kBillLimit, true);
    x_ = new TFieldEdit(Bil_iti_x_edt, &focusWatch_, placement.X, refresh);
    y_ = new TFieldEdit(Bil_iti_y_edt, &focusWatch_, placement.Y, refresh);
    base_ = new TFieldEdit(Bil_B_edt, &focusWatch_, placement.Base, refresh);

    TFieldSpec height;
    height.Typing = BuildingHeight;
    // Height has its own lower limit, Tbuild::kMinHeight, and so does not come from the placement
    // specs.
    height.Accepts = AcceptClosedRange(Tbuild::kMinHeight, kBillLimit);
    height.Get = [this] { return Current()->Height; };
    height.Set = [this](double v) { Current()->SetHeight(v); };
    height_ = new TFieldEdit(Bil_H_edt, &focusWatch_, height, refresh);

    direction_ = new TFieldEdit(Bil_Muki_edt, &focusWatch_, placement.Direction, refresh);
}

void TZuzi_Bill_frm::BuildParapetAndColors() {
    using DialogControls::MakeLabel;
    Bill_parapet_chk =
        DialogControls::MakeCheckBox(this, "Bill_parapet_chk", "パラペット設置", 400, 288, 190);
    // Runs on user clicks only, so code that sets the box must call ShowParapetControls
    // afterwards.
    connect(Bill_parapet_chk, &QCheckBox::clicked, this, [this] { ShowParapetControls(); });
    Bill_parapet_h_edt =
        MakeLengthRow(this, {400, 90, 490, 72, 566, 24}, 312, "Label_parapet_height", "【高さ】",
                      "Bill_parapet_h_edt", 12, "Label_parapet_unit");

    ObjectDialogs::TFieldSpec parapet;
    parapet.Typing = InputBounds::SizeOrHeight;
    // A height of 0 is accepted in the field, but StoreKindChoices then treats the parapet as
    // switched off.
    parapet.Accepts = ObjectDialogs::AcceptClosedRange(0.0, kBillLimit);
    parapet.Get = [this] { return Current()->ParapetHeight; };
    parapet.Set = [this](double v) { Current()->SetParapetHeight(v); };
    parapet_ =
        new TFieldEdit(Bill_parapet_h_edt, &focusWatch_, parapet, [this] { RefreshPreview(); });

    ShowNameBox->setGeometry(400, 344, 190, 20);
    ReflectionBox->setGeometry(400, 368, 190, 20);
    OwnColorBox->setGeometry(400, 392, 190, 20);

    // Colours: rows roof and wall, columns sunlit and shaded.
    SunlitLabel->setGeometry(440, 416, 45, 20);
    SunlitLabel->setAlignment(Qt::AlignCenter);
    ShadedLabel->setGeometry(490, 416, 45, 20);
    ShadedLabel->setAlignment(Qt::AlignCenter);
    MakeLabel(this, "Label_roof", "屋根", 400, 440, 40);
    MakeLabel(this, "Label_wall", "壁", 400, 466, 40);
    // The roof panels are created here, while the wall panels below already exist and are only
    // moved. Each column is centred under its heading: 440 + 45 / 2 = 462.5 against 443 + 40 / 2 =
    // 463.
    Bil_roof_scolor_pnl =
        ObjectDialogs::MakeColorPanel(this, "Bil_roof_scolor_pnl", 443, 438, 40, 22);
    Bil_roof_kcolor_pnl =
        ObjectDialogs::MakeColorPanel(this, "Bil_roof_kcolor_pnl", 493, 438, 40, 22);
    Bil_wall_scolor_pnl->setGeometry(443, 464, 40, 22);
    Bil_wall_kcolor_pnl->setGeometry(493, 464, 40, 22);
    AutoShadeButton->setGeometry(400, 494, 190, 25);
    Dflt_col_btn->setGeometry(400, 522, 190, 25);

    OKBtn->setGeometry(425, 554, 80, 25);
    CancelBtn->setGeometry(510, 554, 80, 25);
}

// Replaces the frame's handling of the shared buttons. Every connection from these signals to this
// form is removed first, otherwise one click would run both handlers. The order matters, since
// disconnecting after the new connections would remove those too. Buttons not listed, such as
// RenameButton and CancelBtn, keep what the frame gave them.
void TZuzi_Bill_frm::BindFrameButtons() {
    for (QPushButton* button : {AddButton, CopyButton, DeleteButton, ImageButton, PlaceButton, OKBtn,
                                AutoShadeButton, Dflt_col_btn}) {
        QObject::disconnect(button, &QPushButton::clicked, this, nullptr);
    }
    QObject::disconnect(ObjectList, &QComboBox::activated, this, nullptr);
    QObject::disconnect(OwnColorBox, &QCheckBox::clicked, this, nullptr);
    connect(ObjectList, &QComboBox::activated, this, [this](int i) { Bill_cmbChange(i); });
    connect(AddButton, &QPushButton::clicked, this, [this] { Bill_Add_btnClick(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] { Bill_Cpy_btnClick(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { Bill_Del_btnClick(); });
    connect(ImageButton, &QPushButton::clicked, this, [this] { Bill_Img_btnClick(); });
    connect(PlaceButton, &QPushButton::clicked, this, [this] { Bill_Haiti_btnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { Bill_OK_btnClick(); });
    connect(AutoShadeButton, &QPushButton::clicked, this,
            [this] { Bil_zuzi_color_autoset_btnClick(); });
    connect(Dflt_col_btn, &QPushButton::clicked, this, [this] { Dflt_col_btnClick(); });
    connect(OwnColorBox, &QCheckBox::clicked, this, [this] {
        // The flag goes into the building at once, and ShowColors then enables or disables the
        // panels from the box.
        if (Tbuild* b = Current()) {
            b->IsOwnColor = OwnColorBox->isChecked();
        }
        ShowColors();
    });
    // The preview shows the sunlit colours only.
    RegisterColorPanel(Bil_roof_scolor_pnl, &Tbuild::ColorSub, [this] { RefreshPreview(); });
    RegisterColorPanel(Bil_roof_kcolor_pnl, &Tbuild::ColorSubShade, {});
    RegisterColorPanel(Bil_wall_scolor_pnl, &Tbuild::ColorMain, [this] { RefreshPreview(); });
    RegisterColorPanel(Bil_wall_kcolor_pnl, &Tbuild::ColorMainShade, {});
    PreviewBox->OnPaint = [this](TCanvas& canvas, const TRect& rect) {
        DrawBuildingPreview(canvas, rect);
    };
}

// ---- showing and storing ----

void TZuzi_Bill_frm::showEvent(QShowEvent* event) {
    const bool first = !billShown_;
    // Only the first showing centres the dialog, so a place the user moved it to is kept later.
    // The reference is the parent's window or, without a parent, the free area of the screen. With
    // a window at 100 that is 1000 wide and a dialog 600 wide, the left edge is 100 + 400 / 2 =
    // 300.
    if (first) {
        const QWidget* anchor = parentWidget() ? parentWidget()->window() : nullptr;
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QRect area =
            anchor ? anchor->geometry() : (screen ? screen->availableGeometry() : QRect());
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }
    TObjectDialogFrame::showEvent(event);
    // The flag was read before the frame's showEvent; this part waits until the frame has finished
    // its own work.
    if (first) {
        billShown_ = true;
        PreviewBox->update();
        SetFrameClosedFromBuilding();
        RefreshMouseFrame();
    }
}

std::vector<QWidget*> TZuzi_Bill_frm::NumericEdits() const {
    return {Bil_iti_x_edt, Bil_iti_y_edt,      Bil_B_edt,      Bil_H_edt,
            Bil_Muki_edt,  Bill_parapet_h_edt, Bil_bairitu_edt};
}

// These are the wall colours. Without a colour setting they fall back to white and a darkened
// white.
void TZuzi_Bill_frm::DefaultColors(TColor& sunlit, TColor& shaded) const {
    sunlit = colors_ ? colors_->BuildWall : clWhite;
    shaded = colors_ ? colors_->BuildWallShade : DarkenColor64(clWhite);
}

// Reads the radio button, while the building carries the same choice in PlanChecked. The two agree
// after ShowKindFields or InputModeClick; validation goes by the button and storing by the flag.
bool TZuzi_Bill_frm::IsPlanInput() const {
    return Bill_fusezu_rb->isChecked();
}

// Needs a current building. Setting boxes from code emits no clicked signal, so the dependent
// controls are updated by explicit calls along the way.
void TZuzi_Bill_frm::ShowKindFields() {
    Tbuild& b = *Current();
    x_->Show();
    y_->Show();
    FillGrid();
    for (int i = 0; i < Tbuild::kMaxVertices; ++i) {
        FEdgeChecks[static_cast<std::size_t>(i)]->setChecked(
            b.EdgeParapet[static_cast<std::size_t>(i)]);
    }
    height_->Show();
    base_->Show();
    direction_->Show();
    Bill_parapet_chk->setChecked(b.ParapetChecked);
    parapet_->Show();
    // Called after both the box and the height have been set, so that it works from the values of
    // this building.
    ShowParapetControls();
    size_->Show();
    (b.PlanChecked ? Bill_fusezu_rb : Bill_kanni_rb)->setChecked(true);
    UpdateInputModeControls();
}

// Writes back what the fields do not store themselves. The grid is read for simple input only, so
// a plan building keeps its outline whatever the grid shows.
void TZuzi_Bill_frm::StoreKindChoices() {
    Tbuild& b = *Current();
    if (!b.PlanChecked) {
        GridToOutline();
    }
    // The text is read instead of the stored height, because ResetNewObject sets the edit to 0
    // while the stored height stays. A ticked box with 0.000 in the edit is therefore saved as no
    // parapet.
    const double parapet =
        GlobalUnitConverter().StringToLength(Bill_parapet_h_edt->text().toStdString());
    b.ParapetChecked = Bill_parapet_chk->isChecked() && parapet > 0.0;
    b.ColorSub = Bil_roof_scolor_pnl->Color();
    b.ColorSubShade = Bil_roof_kcolor_pnl->Color();
    if (b.PlanChecked) {
        // Plates are made last, after the parapet flag and the roof colours are in the building.
        b.MakePlates(Index(), colors_);
    }
}

// Brings a new building and the controls to the same starting state. Both sides are set
// explicitly, because checking a box from code does not run the click handlers that would
// otherwise write to the building.
void TZuzi_Bill_frm::ResetNewObject() {
    Tbuild& b = *Current();
    // Marks the time during which controls are set from code; it is lowered before the mode
    // controls and colours are updated at the end.
    filling_ = true;
    ObjectList->setCurrentIndex(Index());
    b.SetPosition(TPoint3(0.0, 0.0, b.Z));
    b.SetHeight(ObjectDialogs::kBuildingDefaultHeight);
    b.SetBaseHeight(0.0);
    b.SetDirection(0.0);
    b.PlanChecked = false;
    x_->Show();
    y_->Show();
    {
        TTableCells cells(StringGrid1);
        // Row 0 holds the headings, so the vertices are in rows 1 to kMaxVertices with their
        // coordinates in columns 1 and 2.
        for (int row = 1; row <= Tbuild::kMaxVertices; ++row) {
            cells.SetCell(1, row, std::string());
            cells.SetCell(2, row, std::string());
        }
    }
    height_->Show();
    base_->Show();
    direction_->Show();
    ShowNameBox->setChecked(false);
    ReflectionBox->setChecked(false);
    Bill_parapet_chk->setChecked(false);
    // The stored parapet height stays; with the edit at 0 the parapet stays
    // off until a height is entered.
    Bill_parapet_h_edt->setText(QString::fromStdString(GlobalUnitConverter().LengthToString(0.0)));
    SetAllEdgeChecks(true);
    ShowParapetControls();
    OwnColorBox->setChecked(false);
    b.NameVisible = false;
    b.SetReflectionCheckEnabled(false);
    b.IsOwnColor = false;
    Bill_kanni_rb->setChecked(true);
    size_->Show();
    filling_ = false;
    UpdateInputModeControls();
    // Also ends in ShowColors, which disables the colour panels, since the own colour box was
    // cleared above, and redraws the preview.
    Dflt_col_btnClick();
}

// For simple input this checks the text in the grid, not the stored outline; for plan input it
// checks the building's plan, which must have a GetYaneCount() above 0. With no building there is
// nothing to refuse, so the result is true.
bool TZuzi_Bill_frm::ValidateCurrentObject(bool showMessages) {
    const Tbuild* b = Current();
    if (!b) {
        return true;
    }
    std::string message;
    if (IsPlanInput()) {
        if (b->Plan.GetYaneCount() == 0) {
            message = Translation::TransString().GetVesmiraIni()->Zuzi_Bill_frm.NoBuilding;
        }
    } else {
        const TTableCells cells(StringGrid1);
        const ObjectDialogs::TBuildingCheck check = ObjectDialogs::CheckBuildingGrid(cells);
        if (!check) {
            message = check.Text();
        }
    }
    // An empty message stands for a passed check.
    if (message.empty()) {
        return true;
    }
    if (showMessages) {
        Message::TErrorDialog().Show(message);
    }
    return false;
}

// The flag is set before the redraw, so that the preview already sees the new mode.
void TZuzi_Bill_frm::InputModeClick() {
    if (Tbuild* b = Current()) {
        b->PlanChecked = Bill_fusezu_rb->isChecked();
    }
    UpdateInputModeControls();
    RefreshPreview();
}

void TZuzi_Bill_frm::UpdateInputModeControls() {
    const bool plan = IsPlanInput();
    Pnl_keijo2->setVisible(!plan);
    Bill_Mouse_btn->setEnabled(!plan);
    // Both conditions are needed: plan mode, and an editor to open.
    Bill_fusezu_btn->setEnabled(plan && planEditor_);
    // Drawing with the mouse belongs to grid input, so an open mouse panel is put away when plan
    // input takes over. isVisible() is false while the dialog itself is hidden, so this does
    // nothing before the dialog is shown.
    if (plan && Sub_pnl->isVisible()) {
        Bill_Mouse_btnClick();
    }
}

// ---- list commands ----

void TZuzi_Bill_frm::AfterListChange() {
    PreviewBox->update();
    SetFrameClosedFromBuilding();
    RefreshMouseFrame();
}

// The building being left is stored even when the check then refuses the change, so its input is
// not lost.
void TZuzi_Bill_frm::Bill_cmbChange(int index) {
    if (Index() >= 0) {
        StoreCurrentObject();
    }
    // The controls still show the building being left.
    if (ValidateCurrentObject(true)) {
        entries_.Buildings().SetIndex(index);
        ShowCurrentObject();
    } else {
        // The combo box has already moved to the new entry and must be put back. Setting the index
        // from code does not emit activated, so this method is not entered again.
        ObjectList->setCurrentIndex(Index());
    }
    AfterListChange();
}

// The argument tells a new building (false) from a copy of the current one (true, below). The
// drawings are refreshed only if one was really added.
void TZuzi_Bill_frm::Bill_Add_btnClick() {
    if (AddObjectByName(false)) {
        AfterListChange();
    }
}

void TZuzi_Bill_frm::Bill_Cpy_btnClick() {
    if (AddObjectByName(true)) {
        AfterListChange();
    }
}

void TZuzi_Bill_frm::Bill_Del_btnClick() {
    // Whether anything was deleted shows only in the count afterwards, which decides what is left
    // to update.
    DeleteObject();
    if (ObjectCount() == 0) {
        // The frame closed the dialog after the last building; its arrays
        // went with it, and the other hosts' arrays are applied as they stand.
        ApplyPlanArrays();
    } else if (result() != QDialog::Accepted) {
        AfterListChange();
    }
}

void TZuzi_Bill_frm::Bill_Img_btnClick() {
    ValidateCurrentObject(true); // the picture is drawn all the same
    if (IsPlanInput()) {
        if (Index() >= 0) {
            // The building is stored before the plan arrays are applied, so that they include the
            // latest input.
            StoreCurrentObject();
        }
        ApplyPlanArrays();
    }
    RefreshPreview();
}

// Storing and applying come first, so that the placement starts from what the controls show now.
void TZuzi_Bill_frm::Bill_Haiti_btnClick() {
    if (Index() >= 0) {
        StoreCurrentObject();
    }
    ApplyPlanArrays();
    PlaceClick();
}

// Validation follows storing and must pass before the arrays are applied and the entries finished.
// When it fails, the dialog stays open with the input kept in the working copy.
void TZuzi_Bill_frm::Bill_OK_btnClick() {
    if (Index() >= 0) {
        StoreCurrentObject();
        PreviewBox->update();
        GridToFrame();
    }
    RememberIndex();
    if (!ValidateCurrentObject(true)) {
        return;
    }
    ApplyPlanArrays();
    entries_.Finish();
    accept();
}

// ---- colours ----

void TZuzi_Bill_frm::ShowColors() {
    if (const Tbuild* b = Current()) {
        Bil_roof_scolor_pnl->SetColor(b->ColorSub);
        Bil_roof_kcolor_pnl->SetColor(b->ColorSubShade);
        Bil_wall_scolor_pnl->SetColor(b->ColorMain);
        Bil_wall_kcolor_pnl->SetColor(b->ColorMainShade);
    }
    const bool own = OwnColorBox->isChecked();
    for (TColorPanel* panel :
         {Bil_roof_scolor_pnl, Bil_roof_kcolor_pnl, Bil_wall_scolor_pnl, Bil_wall_kcolor_pnl}) {
        panel->setEnabled(own);
    }
    RefreshPreview();
}

// Overwrites the two shaded colours with darkened versions of the sunlit ones, which stay as they
// are.
void TZuzi_Bill_frm::Bil_zuzi_color_autoset_btnClick() {
    if (Tbuild* b = Current()) {
        b->ColorSubShade = DarkenColor64(b->ColorSub);
        b->ColorMainShade = DarkenColor64(b->ColorMain);
    }
    ShowColors();
}

// Resets all four colours: the wall through DefaultColors, the roof here with the same fallback to
// white when there is no colour setting. Colours chosen earlier for this building are replaced.
void TZuzi_Bill_frm::Dflt_col_btnClick() {
    if (Tbuild* b = Current()) {
        DefaultColors(b->ColorMain, b->ColorMainShade);
        b->ColorSub = colors_ ? colors_->BuildRoof : clWhite;
        b->ColorSubShade = colors_ ? colors_->BuildRoofShade : DarkenColor64(clWhite);
    }
    ShowColors();
}

// ---- fields ----

void TZuzi_Bill_frm::Bil_iti_x_edtExit() {
    x_->Exit();
}
void TZuzi_Bill_frm::Bil_iti_y_edtExit() {
    y_->Exit();
}
void TZuzi_Bill_frm::Bil_B_edtExit() {
    base_->Exit();
}
void TZuzi_Bill_frm::Bil_H_edtExit() {
    height_->Exit();
}
void TZuzi_Bill_frm::Bil_Muki_edtExit() {
    direction_->Exit();
}
void TZuzi_Bill_frm::Bill_parapet_h_edtExit() {
    parapet_->Exit();
}
void TZuzi_Bill_frm::Bil_bairitu_edtExit() {
    size_->Exit();
}
