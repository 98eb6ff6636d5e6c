/*
 * Edits the working copies of the towers: a pyramid, prism or frustum with its position, corner
 * count, radii and height. The length and angle rows are field objects that read and write the
 * current tower through the specs made in BuildFields. The corner count is a spin box with its own
 * leave handler, and the shape sits in three radio buttons that StoreKindChoices turns back into
 * the enumeration. ShowKindFields goes the opposite way and fills every control from the current
 * tower. The frustum's upper radius is editable only while that shape is selected.
 */
#include "objectdialogs/ui/zuzitettofrm.h"

#include "core/colorsetting.h"
#include "core/inputbounds.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "objectdialogs/ui/fieldedit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

namespace {
namespace zuzitettofrm_detail {

// One bound for the placement specs, both radii and the height.
constexpr double kTowerLimit = 10000.0;
constexpr TColor kTowerDefaultSunlit = 0xFFFFFF;
constexpr TColor kTowerDefaultShaded = 0xC0C0C0;
// Caption, edit and unit of the value rows.
constexpr DialogControls::TRowColumns kTowerRow{10, 116, 130, 100, 234, 24};

} // namespace zuzitettofrm_detail
} // namespace

using namespace zuzitettofrm_detail;

// BuildFields has to come first, since the font and the translation are applied to controls that
// already exist.
TZuzi_Tetto_frm::TZuzi_Tetto_frm(QWidget* owner, const TColorSetting* colors, Tkage& document)
    : TObjectKindFrame(owner, colors, document, TObjectDialogKind::Tower,
                       {"Tetto_cmb", "Tetto_Add_btn", "Tetto_Chg_btn", "Tetto_Del_btn",
                        "Tetto_Cpy_btn", "Tetto_Image_pb", "Tetto_Img_btn", "Tetto_Haiti_btn",
                        "Tetto_meisyo_chk", "Tetto_hansha_chk", "Tetto_color_chk",
                        "Tetto_wall_scolor_pnl", "Tetto_wall_kcolor_pnl",
                        "Tetto_zuzi_color_autoset_btn"}) {
    setObjectName(QStringLiteral("Zuzi_Tetto_frm"));
    setWindowTitle(QString::fromUtf8("角錐・角柱・角錐台"));
    BuildFields();
    ApplyUiFont(this);
    Translation::Translate("TZuzi_Tetto_frm", this);
}

// The fields go first: a focused edit losing its focus while the form is torn
// down must not reach the working copies, which are gone by then.
TZuzi_Tetto_frm::~TZuzi_Tetto_frm() {
    // The spin box has no field object that could be deleted to silence it. Losing the focus makes
    // it emit editingFinished, whose handler works on the current tower, so its connections to the
    // form are cut by hand.
    QObject::disconnect(Tetto_kakusu_edt, nullptr, this, nullptr);
    for (TFieldEdit* field : {x_, y_, base_, radius_, upper_, height_, direction_}) {
        delete field;
    }
}

void TZuzi_Tetto_frm::BuildFields() {
    using DialogControls::MakeLabel;
    Tetto_iti_x_edt =
        MakeLengthRow(this, kTowerRow, 48, "Label_x", "X", "Tetto_iti_x_edt", 12, "Label_x_unit");
    Tetto_iti_y_edt =
        MakeLengthRow(this, kTowerRow, 74, "Label_y", "Y", "Tetto_iti_y_edt", 12, "Label_y_unit");
    Tetto_b_edt = MakeLengthRow(this, kTowerRow, 100, "Label_base", "【底面高さ】", "Tetto_b_edt",
                                12, "Label_base_unit");
    Tetto_Muki_edt =
        DialogControls::MakeEditRow(this, kTowerRow, 126, "Label_direction", "【向き】",
                                    "Tetto_Muki_edt", 10, "Label_direction_unit", "°")
            .Edit;
    MakeLabel(this, "Label_direction_note", "（右回り＋←　→左回り-）", 130, 150, 240);

    MakeLabel(this, "Label_shape", "【形状】", 10, 177, 116);
    // The three buttons share one handler, and they come back in the order of this list, which the
    // indices below rely on. The handler uses Edit_up_r, which is created further down, so it must
    // not run before BuildFields is through.
    const std::vector<QRadioButton*> shapes =
        DialogControls::MakeRadioRow(this, 176,
                                     {{"Tetto_kakusui_rbtn", "角錐", 130, 75},
                                      {"Tetto_kakutyu_rbtn", "角柱", 208, 75},
                                      {"RadioButton_truncate", "角錐台", 286, 85}},
                                     [this] { Tetto_kakusui_rbtnClick(); });
    Tetto_kakusui_rbtn = shapes[0];
    Tetto_kakutyu_rbtn = shapes[1];
    RadioButton_truncate = shapes[2];
    Tetto_kakusui_rbtn->setChecked(true);

    MakeLabel(this, "Label_corners", "【角数(3～10)】", 10, 205, 116);
    Tetto_kakusu_edt = new QSpinBox(this);
    Tetto_kakusu_edt->setObjectName(QStringLiteral("Tetto_kakusu_edt"));
    Tetto_kakusu_edt->setGeometry(130, 204, 70, 22);
    // The spin box clamps to the model's own bounds, so its value can always be handed to
    // SetKakusu as a corner count. The start value is set before the signals are connected and so
    // triggers no handler.
    Tetto_kakusu_edt->setRange(static_cast<int>(Ttetto::kMinSides),
                               static_cast<int>(Ttetto::kMaxSides));
    Tetto_kakusu_edt->setValue(3);
    Tetto_r_edt = MakeLengthRow(this, kTowerRow, 232, "Label_radius", "【半径】", "Tetto_r_edt", 12,
                                "Label_radius_unit");
    Edit_up_r = MakeLengthRow(this, kTowerRow, 258, "Label_upper_radius", "【上側半径】",
                              "Edit_up_r", 12, "Label_upper_radius_unit");
    Tetto_h_edt = MakeLengthRow(this, kTowerRow, 284, "Label_height", "【高さ】", "Tetto_h_edt", 12,
                                "Label_height_unit");

    using ObjectDialogs::AcceptAboveUpTo;
    using ObjectDialogs::AcceptClosedRange;
    using ObjectDialogs::TFieldSpec;
    using namespace InputBounds;
    const auto refresh = [this] { RefreshPreview(); };

    // The last argument asks for a direction as well, whose acceptance test is replaced below.
    ObjectDialogs::TPlacementFields placement =
        ObjectDialogs::PlacementFieldSpecs(StoredPlacement(), kTowerLimit, true);
    x_ = new TFieldEdit(Tetto_iti_x_edt, &focusWatch_, placement.X, refresh);
    y_ = new TFieldEdit(Tetto_iti_y_edt, &focusWatch_, placement.Y, refresh);
    base_ = new TFieldEdit(Tetto_b_edt, &focusWatch_, placement.Base, refresh);

    TFieldSpec radius;
    radius.Typing = BuildingHeight;
    // A radius of 0 would leave no body, so 0 is excluded while 10000 is still accepted.
    radius.Accepts = AcceptAboveUpTo(0.0, kTowerLimit);
    radius.Get = [this] { return Current()->Radius; };
    radius.Set = [this](double v) { Current()->SetRadius(v); };
    radius_ = new TFieldEdit(Tetto_r_edt, &focusWatch_, radius, refresh);

    TFieldSpec upper;
    upper.Typing = SizeOrHeight;
    // Here 0 is allowed, unlike for the lower radius: it is the value that ResetNewObject gives to
    // a new tower.
    upper.Accepts = AcceptClosedRange(0.0, kTowerLimit);
    upper.Get = [this] { return Current()->UpperRadius; };
    upper.Set = [this](double v) { Current()->SetUpperRadius(v); };
    upper_ = new TFieldEdit(Edit_up_r, &focusWatch_, upper, refresh);

    TFieldSpec height;
    height.Typing = TowerHeight;
    height.Accepts = AcceptAboveUpTo(0.0, kTowerLimit);
    height.Get = [this] { return Current()->Height; };
    height.Set = [this](double v) { Current()->SetHeight(v); };
    height_ = new TFieldEdit(Tetto_h_edt, &focusWatch_, height, refresh);

    // A full turn is not accepted in either direction: 359.9 and -359.9 pass, 360 and -360 do not.
    placement.Direction.Accepts = [](double a) { return std::fabs(a) < 360.0; };
    direction_ = new TFieldEdit(Tetto_Muki_edt, &focusWatch_, placement.Direction, refresh);

    // The count is stored when editing ends, by Enter or by leaving the box. A change of the value
    // alone only recolours the box and leaves the tower untouched.
    connect(Tetto_kakusu_edt, &QSpinBox::editingFinished, this, [this] { Tetto_kakusu_edtExit(); });
    connect(Tetto_kakusu_edt, &QSpinBox::valueChanged, this,
            [this](int value) { SetEditValidColor(Tetto_kakusu_edt, value >= 3 && value <= 10); });
}

// The list is one of QWidget pointers because the corner count is a spin box among line edits.
std::vector<QWidget*> TZuzi_Tetto_frm::NumericEdits() const {
    return {Tetto_iti_x_edt,  Tetto_iti_y_edt, Tetto_b_edt, Tetto_Muki_edt,
            Tetto_kakusu_edt, Tetto_r_edt,     Edit_up_r,   Tetto_h_edt};
}

// colors_ may be null; the constants above then stand in for the setting.
void TZuzi_Tetto_frm::DefaultColors(TColor& sunlit, TColor& shaded) const {
    sunlit = colors_ ? colors_->Tower : kTowerDefaultSunlit;
    shaded = colors_ ? colors_->TowerShade : kTowerDefaultShaded;
}

// Any value other than prism and frustum selects the pyramid, so one button is checked whatever
// the object holds.
void TZuzi_Tetto_frm::ShowShape(TTettoShape shape) {
    switch (shape) {
    case tsCHU:
        Tetto_kakutyu_rbtn->setChecked(true);
        break;
    case tsDAI:
        RadioButton_truncate->setChecked(true);
        break;
    default:
        Tetto_kakusui_rbtn->setChecked(true);
        break;
    }
    // Reads the button and not the argument, so it has to follow the switch.
    Edit_up_r->setEnabled(RadioButton_truncate->isChecked());
}

// Needs a current tower. The setters of the controls only display here; the spin box reacts to its
// new value by recolouring itself.
void TZuzi_Tetto_frm::ShowKindFields() {
    const Ttetto& t = *Current();
    x_->Show();
    y_->Show();
    base_->Show();
    ShowShape(t.TettoShape);
    Tetto_kakusu_edt->setValue(static_cast<int>(t.Kakusu));
    radius_->Show();
    upper_->Show();
    height_->Show();
    direction_->Show();
}

// Only the shape is taken over. The numeric rows and the corner count are written to the tower
// when their controls are left.
void TZuzi_Tetto_frm::StoreKindChoices() {
    Ttetto& t = *Current();
    // The frustum is what remains when neither of the other two buttons is checked.
    t.TettoShape = Tetto_kakusui_rbtn->isChecked()   ? tsSUI
                   : Tetto_kakutyu_rbtn->isChecked() ? tsCHU
                                                     : tsDAI;
}

// The tower gets its start values first, then the fields are filled from it: a triangular base of
// radius 1, height 1, standing at the origin. The filling_ flag is up while the controls are being
// written.
void TZuzi_Tetto_frm::ResetNewObject() {
    Ttetto& t = *Current();
    t.X = 0.0;
    t.Y = 0.0;
    t.SetKakusu(3);
    t.SetRadius(1.0);
    t.SetUpperRadius(0.0);
    t.SetHeight(1.0);
    t.SetBaseHeight(0.0);
    t.SetDirection(0.0);
    filling_ = true;
    x_->Show();
    y_->Show();
    base_->Show();
    Tetto_kakusu_edt->setValue(3);
    radius_->Show();
    upper_->Show();
    height_->Show();
    direction_->Show();
    // Sets the buttons and closes the upper radius field; the tower itself takes the shape from
    // the buttons in StoreKindChoices.
    ShowShape(tsSUI);
    ClearFrameChecks(t);
    filling_ = false;
    DefaultColorsClick();
}

// This and the exits that follow pass on to the field objects, whose specs hold the tests and the
// setters.
void TZuzi_Tetto_frm::Tetto_iti_x_edtExit() {
    x_->Exit();
}
void TZuzi_Tetto_frm::Tetto_iti_y_edtExit() {
    y_->Exit();
}
void TZuzi_Tetto_frm::Tetto_b_edtExit() {
    base_->Exit();
}
void TZuzi_Tetto_frm::Tetto_r_edtExit() {
    radius_->Exit();
}
void TZuzi_Tetto_frm::Edit_up_rExit() {
    upper_->Exit();
}
void TZuzi_Tetto_frm::Tetto_h_edtExit() {
    height_->Exit();
}
void TZuzi_Tetto_frm::Tetto_Muki_edtExit() {
    direction_->Exit();
}

void TZuzi_Tetto_frm::Tetto_kakusu_edtExit() {
    Ttetto* t = Current();
    // The box can lose the focus while no tower is selected.
    if (!t) {
        return;
    }
    const int value = Tetto_kakusu_edt->value();
    // Keeps the cast to an unsigned count from turning a negative number into a huge one.
    if (value > 0) {
        t->SetKakusu(static_cast<uint32_t>(value));
    }
    // Shows the count the tower really holds after the setter, which need not be the number
    // entered.
    Tetto_kakusu_edt->setValue(static_cast<int>(t->Kakusu));
    RefreshPreview();
}

// Serves all three buttons, so it asks the frustum's button for its state instead of assuming
// which one was clicked.
void TZuzi_Tetto_frm::Tetto_kakusui_rbtnClick() {
    Edit_up_r->setEnabled(RadioButton_truncate->isChecked());
    RefreshPreview();
}
