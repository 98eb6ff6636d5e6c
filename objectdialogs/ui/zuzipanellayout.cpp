// The controls of the PV array dialog: where they stand, the value fields
// bound to the current entry, and their handlers.

#include "objectdialogs/ui/zuzipanelfrm.h"

#include "core/inputbounds.h"
#include "core/inputcheck.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editexitfilter.h"
#include "core/ui/editregulation.h"
#include "core/ui/subclass.h"
#include "core/unitconverter.h"
#include "objectdialogs/ui/fieldedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <vector>

namespace {
namespace zuzipanellayout_detail {

// Creates the dialog's controls at fixed pixel positions, fits the frame's own controls around
// them, binds the value fields to the current entry and connects the handlers. BuildControls has
// to run first, since BindFields and ConnectHandlers use the pointers it sets. A binder stores a
// field's value through Current() and then runs a callback that refreshes what depends on it,
// ending in the preview. Counts, the rhombus offset and the sun pitches have no binder; an exit
// filter calls their handler instead. Key filters limit typing only, so the handlers still parse
// the text.
constexpr double kPanelPositionLimit = 10000.0;

// A field that takes its text on leaving only when the user typed in it.
class TModifiedFieldEdit : public TFieldEdit {
public:
    using TFieldEdit::TFieldEdit;

protected:
    // An unmodified field skips TFieldEdit's whole FocusOut handling. QObject::eventFilter returns
    // false, so the edit itself still receives the event and can drop its cursor. Without this,
    // tabbing through a tilt field would store its displayed text over an angle set from a sun
    // pitch.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == Edit() && event->type() == QEvent::FocusOut && !Edit()->isModified()) {
            return QObject::eventFilter(watched, event);
        }
        return TFieldEdit::eventFilter(watched, event);
    }
};

// The converter is asked at every key, so the filter follows a switch of unit system without being
// installed again.
bool IsPanelSignedKey(char key) {
    const auto& units = GlobalUnitConverter();
    return units.IsMetric() ? units.IsSignedNumberKey(key) : units.IsSignedLengthKey(key);
}

// Used for the rhombus offset. It checks keys only: a text set by StepRhombusOffset, such as
// "-0.5" after a step down from 0, does not pass through it.
bool IsPanelUnsignedKey(char key) {
    const auto& units = GlobalUnitConverter();
    return units.IsMetric() ? units.IsNumberKey(key) : units.IsLengthKey(key);
}

bool IsPanelDigitKey(char key) {
    // Key 8 is the backspace character, which has to pass so that a typed digit can be erased. The
    // sign and the decimal point are refused.
    return (key >= '0' && key <= '9') || key == 8;
}

} // namespace zuzipanellayout_detail
} // namespace

using namespace zuzipanellayout_detail;

void TZuzi_Panel_frm::BuildControls() {
    using DialogControls::MakeButton;
    using DialogControls::MakeEdit;
    using DialogControls::MakeLabel;
    using DialogControls::MakeRadio;
    const auto panel = [this](const char* name, int x, int y, int w, int h) {
        // The parent passed to QWidget owns the panel, so the dialog deletes it. Controls placed
        // in a panel use coordinates relative to it, and hiding the panel hides them too.
        auto* p = new QWidget(this);
        p->setObjectName(QString::fromUtf8(name));
        p->setGeometry(x, y, w, h);
        return p;
    };

    // Module type.
    MakeLabel(this, "Label_maker", "【メーカー名】", 8, 42, 120);
    Panel_Maker_cmb = new QComboBox(this);
    Panel_Maker_cmb->setObjectName(QStringLiteral("Panel_Maker_cmb"));
    Panel_Maker_cmb->setGeometry(130, 40, 310, 24);
    MakeLabel(this, "Label_model", "【モジュール型式】", 8, 70, 120);
    Panel_Kata_cmb = new QComboBox(this);
    Panel_Kata_cmb->setObjectName(QStringLiteral("Panel_Kata_cmb"));
    Panel_Kata_cmb->setGeometry(130, 68, 310, 24);

    // Shape.
    MakeLabel(this, "Label_shape", "【形状】", 8, 100, 60);
    // Radio buttons with the same parent exclude each other unless they are in a group. The shape
    // and orientation buttons both sit directly on the dialog, so without separate groups choosing
    // an orientation would clear the shape.
    shapeGroup_ = new QButtonGroup(this);
    Panel_Kukei_rbtn = MakeRadio(this, "Panel_Kukei_rbtn", "矩形", 70, 98, 70);
    Panel_Hisi_rbtn = MakeRadio(this, "Panel_Hisi_rbtn", "平行四辺形", 142, 98, 110);
    Panel_Nini_rbtn = MakeRadio(this, "Panel_Nini_rbtn", "任意", 254, 98, 70);
    Panel_Bara_rbtn = MakeRadio(this, "Panel_Bara_rbtn", "家屋付属", 70, 120, 90);
    Bil_fuzoku_rbtn = MakeRadio(this, "Bil_fuzoku_rbtn", "ビル付属", 162, 120, 90);
    RadioButtonSection =
        MakeRadio(this, "RadioButtonSection", "太陽電池設置区画付属", 254, 120, 186);
    for (QRadioButton* r : {Panel_Kukei_rbtn, Panel_Nini_rbtn, Panel_Hisi_rbtn, Panel_Bara_rbtn,
                            Bil_fuzoku_rbtn, RadioButtonSection}) {
        shapeGroup_->addButton(r);
    }
    // These three only show how the array is mounted.
    Panel_Bara_rbtn->setEnabled(false);
    Bil_fuzoku_rbtn->setEnabled(false);
    RadioButtonSection->setEnabled(false);

    // Module counts, rhombus and free layout share one place.
    Pnl_Kukei = panel("Pnl_Kukei", 8, 146, 204, 84);
    MakeLabel(Pnl_Kukei, "Label_count", "【モジュール枚数】", 0, 2, 200);
    MakeLabel(Pnl_Kukei, "Label_yoko", "横", 4, 28, 24);
    Panel_yoko_edt = MakeEdit(Pnl_Kukei, "Panel_yoko_edt", 30, 26, 56, 10);
    Label_yoko_unit = MakeLabel(Pnl_Kukei, "Label_yoko_unit", "枚", 90, 28, 110);
    MakeLabel(Pnl_Kukei, "Label_tate", "縦", 4, 54, 24);
    Panel_tate_edt = MakeEdit(Pnl_Kukei, "Panel_tate_edt", 30, 52, 56, 10);
    // The label is far wider than its text because ShowShapePanels appends the row limit for a
    // rhombus.
    Label_tate_unit = MakeLabel(Pnl_Kukei, "Label_tate_unit", "枚", 90, 54, 110);

    Pnl_Hisi = panel("Pnl_Hisi", 216, 146, 224, 84);
    MakeLabel(Pnl_Hisi, "Label_hisi_direction", "【傾斜方向】", 0, 2, 220);
    // The local pointer is not kept: the dialog is the parent and owns the group, as with the
    // other groups below.
    auto* rhombusGroup = new QButtonGroup(this);
    Panel_hisi_l_rbtn = MakeRadio(Pnl_Hisi, "Panel_hisi_l_rbtn", "左方向", 4, 26, 100);
    Panel_hisi_r_rbtn = MakeRadio(Pnl_Hisi, "Panel_hisi_r_rbtn", "右方向", 108, 26, 100);
    rhombusGroup->addButton(Panel_hisi_l_rbtn);
    rhombusGroup->addButton(Panel_hisi_r_rbtn);
    MakeLabel(Pnl_Hisi, "Label_hisi_zure", "【段差】", 0, 54, 64);
    hisi_zure_Ledt = MakeEdit(Pnl_Hisi, "hisi_zure_Ledt", 66, 52, 48, 5);
    hisi_zure_SB_up = new QToolButton(Pnl_Hisi);
    hisi_zure_SB_up->setObjectName(QStringLiteral("hisi_zure_SB_up"));
    hisi_zure_SB_up->setArrowType(Qt::UpArrow);
    hisi_zure_SB_up->setGeometry(116, 52, 18, 11);
    hisi_zure_SB_down = new QToolButton(Pnl_Hisi);
    hisi_zure_SB_down->setObjectName(QStringLiteral("hisi_zure_SB_down"));
    hisi_zure_SB_down->setArrowType(Qt::DownArrow);
    hisi_zure_SB_down->setGeometry(116, 63, 18, 11);
    MakeLabel(Pnl_Hisi, "Label_hisi_zure_unit", "列/段", 138, 54, 80);

    // Covers the strip of the other two panels: Pnl_Kukei runs from 8 to 212, Pnl_Hisi from 216 to
    // 440, and this one from 8 to 440. It must not be shown together with them; ShowShapePanels
    // does the switching.
    Pnl_Nini = panel("Pnl_Nini", 8, 146, 432, 84);
    MakeLabel(Pnl_Nini, "Label_nini", "【モジュール枚数】", 0, 2, 200);
    Btn_InputModule = MakeButton(Pnl_Nini, "Btn_InputModule", "枚数入力", 4, 24, 120);
    MakeLabel(Pnl_Nini, "Label_nini_total", "合計", 134, 27, 50);
    Lbl_Nini_AllModule = MakeLabel(Pnl_Nini, "Lbl_Nini_AllModule", "0", 186, 27, 40);
    Lbl_Nini_AllModule->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeLabel(Pnl_Nini, "Label_nini_unit", "枚", 230, 27, 40);
    auto* justification = new QButtonGroup(this);
    RBtn_Free_Left = MakeRadio(Pnl_Nini, "RBtn_Free_Left", "左寄せ", 4, 58, 100);
    RBtn_Free_Center = MakeRadio(Pnl_Nini, "RBtn_Free_Center", "中央寄せ", 108, 58, 100);
    RBtn_Free_Right = MakeRadio(Pnl_Nini, "RBtn_Free_Right", "右寄せ", 212, 58, 100);
    for (QRadioButton* r : {RBtn_Free_Left, RBtn_Free_Center, RBtn_Free_Right}) {
        justification->addButton(r);
    }
    RBtn_Free_Center->setChecked(true);
    Pnl_Nini->hide();

    // Orientation, pitch and size.
    MakeLabel(this, "Label_orientation", "【モジュール配置】", 8, 236, 120);
    auto* orientation = new QButtonGroup(this);
    Panel_yoko_rbtn = MakeRadio(this, "Panel_yoko_rbtn", "横置き", 130, 236, 100);
    Panel_tate_rbtn = MakeRadio(this, "Panel_tate_rbtn", "縦置き", 234, 236, 100);
    orientation->addButton(Panel_yoko_rbtn);
    orientation->addButton(Panel_tate_rbtn);
    Panel_yoko_rbtn->setChecked(true);
    MakeLabel(this, "Label_pitch", "【モジュール間隔】", 8, 262, 120);
    MakeLabel(this, "Label_pitch_lr", "左右", 130, 262, 34);
    Edt_pitch_LR = MakeEdit(this, "Edt_pitch_LR", 166, 260, 60, 12);
    // The pitch units are collected because UpdateUnitLabels sets them by itself, apart from the
    // labels made by MakeLengthUnitLabel.
    pitchUnitLabels_.push_back(MakeLabel(this, "Label_pitch_lr_unit", "mm", 230, 262, 28));
    MakeLabel(this, "Label_pitch_ud", "上下", 262, 262, 34);
    Edt_pitch_UD = MakeEdit(this, "Edt_pitch_UD", 298, 260, 60, 12);
    pitchUnitLabels_.push_back(MakeLabel(this, "Label_pitch_ud_unit", "mm", 362, 262, 28));
    MakeLabel(this, "Label_size", "【アレイサイズ】", 8, 290, 120);
    MakeLabel(this, "Label_size_w", "[横]", 130, 290, 34);
    Panel_yoko_mdl_lbl = MakeLabel(this, "Panel_yoko_mdl_lbl", "0.000", 166, 290, 60);
    Panel_yoko_mdl_lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeLengthUnitLabel(this, "Label_size_w_unit", 230, 290, 28);
    MakeLabel(this, "Label_size_d", "[縦]", 262, 290, 34);
    Panel_tate_mdl_lbl = MakeLabel(this, "Panel_tate_mdl_lbl", "0.000", 298, 290, 60);
    Panel_tate_mdl_lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeLengthUnitLabel(this, "Label_size_d_unit", 362, 290, 28);

    // Position and angles.
    Setting_Pnl = panel("Setting_Pnl", 8, 316, 252, 264);
    // Position and base height have a panel of their own within Setting_Pnl, so that
    // ShowShapePanels can hide them together for PANEL_BARA while direction and tilt stay visible.
    // Its height of 78 ends where the direction field begins.
    Pnl_Position = new QWidget(Setting_Pnl);
    Pnl_Position->setObjectName(QStringLiteral("Pnl_Position"));
    Pnl_Position->setGeometry(0, 0, 252, 78);
    Label1 = MakeLabel(Pnl_Position, "Label1", "【位置】", 0, 2, 84);
    MakeLabel(Pnl_Position, "Label_x", "X", 90, 2, 20);
    Panel_iti_x_edt = MakeEdit(Pnl_Position, "Panel_iti_x_edt", 112, 0, 100, 12);
    MakeLengthUnitLabel(Pnl_Position, "Label_x_unit", 216, 2, 30);
    MakeLabel(Pnl_Position, "Label_y", "Y", 90, 28, 20);
    Panel_iti_y_edt = MakeEdit(Pnl_Position, "Panel_iti_y_edt", 112, 26, 100, 12);
    MakeLengthUnitLabel(Pnl_Position, "Label_y_unit", 216, 28, 30);
    Label7 = MakeLabel(Pnl_Position, "Label7", "【底面高さ】", 0, 54, 108);
    Panel_Bottom_edt = MakeEdit(Pnl_Position, "Panel_Bottom_edt", 112, 52, 100, 12);
    MakeLengthUnitLabel(Pnl_Position, "Label_base_unit", 216, 54, 30);
    Label26 = MakeLabel(Setting_Pnl, "Label26", "【向き】", 0, 80, 108);
    Panel_hoi_siki_edt = MakeEdit(Setting_Pnl, "Panel_hoi_siki_edt", 112, 78, 100, 10);
    MakeLabel(Setting_Pnl, "Label_direction_unit", "°", 216, 80, 30);
    Label29 = MakeLabel(Setting_Pnl, "Label29", "【傾斜角】", 0, 106, 108);
    Panel_ksya_edt = MakeEdit(Setting_Pnl, "Panel_ksya_edt", 112, 104, 100, 10);
    MakeLabel(Setting_Pnl, "Label_tilt_unit", "°", 216, 106, 30);
    Label2 = MakeLabel(Setting_Pnl, "Label2", "寸勾配", 0, 132, 108);
    Panel_ksya_sun_edt = MakeEdit(Setting_Pnl, "Panel_ksya_sun_edt", 112, 130, 100, 10);
    CheckBoxTiltExtension = DialogControls::MakeCheckBox(Setting_Pnl, "CheckBoxTiltExtension",
                                                         "傾斜オプション", 0, 158, 126);
    // This button and the three relative rows below are shown only while CheckBoxTiltExtension is
    // on. Their places stay reserved, so nothing moves when they are hidden.
    ButtonArrayAngle = MakeButton(Setting_Pnl, "ButtonArrayAngle", "アレイ面角度", 130, 156, 116);
    LabelRelativeDirection =
        MakeLabel(Setting_Pnl, "LabelRelativeDirection", "【基準面に対する向き】", 0, 186, 164);
    LabeledEditRelativeDirection =
        MakeEdit(Setting_Pnl, "LabeledEditRelativeDirection", 166, 184, 62, 10);
    Label_relative_direction_unit =
        MakeLabel(Setting_Pnl, "Label_relative_direction_unit", "°", 232, 186, 18);
    LabelRelativeTilt =
        MakeLabel(Setting_Pnl, "LabelRelativeTilt", "【基準面に対する傾斜角】", 0, 212, 164);
    LabeledEditRelativeTilt = MakeEdit(Setting_Pnl, "LabeledEditRelativeTilt", 166, 210, 62, 10);
    Label_relative_tilt_unit =
        MakeLabel(Setting_Pnl, "Label_relative_tilt_unit", "°", 232, 212, 18);
    LabelRelativeTiltSun = MakeLabel(Setting_Pnl, "LabelRelativeTiltSun", "寸勾配", 0, 238, 164);
    LabeledEditRelativeTiltSun =
        MakeEdit(Setting_Pnl, "LabeledEditRelativeTiltSun", 166, 236, 62, 10);

    // Option and the two further colours.
    Option_Btn = MakeButton(this, "Option_Btn", "オプション", 264, 526, 176);
    // Stands in the gap between two of the frame's boxes: PlaceFrameControls ends ShowNameBox at 8
    // + 100 = 108 and starts OwnColorBox at 226, and this box runs from 112 to 222.
    Panel_hansha_CB =
        DialogControls::MakeCheckBox(this, "Panel_hansha_CB", "反射光表示", 112, 588, 110);
    Label_frame_color = MakeLabel(this, "Label_frame_color", "モジュール枠", 164, 614, 84);
    Panel_lcolor_pnl = ObjectDialogs::MakeColorPanel(this, "Panel_lcolor_pnl", 250, 612, 34, 22);
    Label_reflection_color = MakeLabel(this, "Label_reflection_color", "反射光", 292, 614, 56);
    Panel_rcolor_pnl = ObjectDialogs::MakeColorPanel(this, "Panel_rcolor_pnl", 350, 612, 34, 22);
}

void TZuzi_Panel_frm::PlaceFrameControls() {
    ObjectList->setGeometry(8, 8, 196, 24);
    AddButton->setGeometry(208, 8, 56, 25);
    RenameButton->setGeometry(266, 8, 56, 25);
    CopyButton->setGeometry(324, 8, 56, 25);
    DeleteButton->setGeometry(382, 8, 58, 25);
    PreviewBox->setGeometry(264, 316, 176, 176);
    ImageButton->setGeometry(264, 496, 86, 25);
    PlaceButton->setGeometry(354, 496, 86, 25);
    // The array is shown face on, not from the CAD view's viewpoint; its
    // reflected-light box is the array's own.
    ViewpointNote->clear();
    ViewpointNote->hide();
    ReflectionBox->setText(QString());
    ReflectionBox->hide();
    ShowNameBox->setGeometry(8, 588, 100, 20);
    OwnColorBox->setGeometry(226, 588, 110, 20);
    SunlitLabel->setGeometry(8, 614, 36, 20);
    SunlitPanel->setGeometry(46, 612, 34, 22);
    ShadedLabel->setGeometry(86, 614, 36, 20);
    ShadedPanel->setGeometry(124, 612, 34, 22);
    AutoShadeButton->setGeometry(8, 642, 120, 25);
    Dflt_col_btn->setGeometry(132, 642, 100, 25);
    OKBtn->setGeometry(278, 678, 78, 25);
    CancelBtn->setGeometry(362, 678, 78, 25);
    // Everything has a fixed position, so the window must not be resized. The right-hand controls
    // end at 440, for example 382 + 58 for DeleteButton, which leaves the same 8 pixels as on the
    // left.
    setFixedSize(448, 712);
}

void TZuzi_Panel_frm::BindFields() {
    using ObjectDialogs::TFieldKind;
    using ObjectDialogs::TFieldSpec;
    using ObjectDialogs::TKeyFilter;
    using namespace InputBounds;

    // The array's direction is shown as stored.
    const ObjectDialogs::TPlacementFields placement = ObjectDialogs::PlacementFieldSpecs(
        {[this] { return Current()->Position.x; }, [this] { return Current()->Position.y; },
         [this] { return Current()->Z; }, [this] { return Current()->Direction; },
         [this](double v) { Current()->Position.x = v; },
         [this](double v) { Current()->Position.y = v; },
         [this](double v) {
             // The base height is stored before UpdateTrackingHeight runs, so the tracking height
             // is updated with the new value in place; keep this order.
             Current()->SetBaseHeight(v);
             Current()->UpdateTrackingHeight();
         },
         [this](double v) { Current()->SetDirection(v); }},
        kPanelPositionLimit, false);
    // The functions above look up Current() on each call, so the binders follow the chosen entry
    // and need no rebinding. They dereference it unchecked: an entry must exist before a binder
    // reads or stores a value.
    x_ = new TFieldEdit(Panel_iti_x_edt, &focusWatch_, placement.X, [this] { RefreshPreview(); });
    y_ = new TFieldEdit(Panel_iti_y_edt, &focusWatch_, placement.Y, [this] { RefreshPreview(); });
    base_ = new TFieldEdit(Panel_Bottom_edt, &focusWatch_, placement.Base,
                           [this] { RefreshPreview(); });
    direction_ = new TFieldEdit(Panel_hoi_siki_edt, &focusWatch_, placement.Direction,
                                [this] { RefreshPreview(); });

    TFieldSpec tilt;
    tilt.Kind = TFieldKind::Angle;
    tilt.Keys = TKeyFilter::Number;
    tilt.Typing = InputBounds::ArrayTilt;
    tilt.Get = [this] { return Current()->Tilt; };
    tilt.Set = [this](double v) { Current()->SetTilt(v); };
    // The degrees field takes text only when edited, because the tilt can also come from the sun
    // field. After a change ShowSunPitch brings that field in line before the preview is drawn.
    tilt_ = new TModifiedFieldEdit(Panel_ksya_edt, &focusWatch_, tilt, [this] {
        ShowSunPitch();
        RefreshPreview();
    });

    // Starts as a copy of the direction's rules, so kind, keys and limits are the same and a
    // change to them affects both fields. Only the getter and setter differ.
    TFieldSpec relativeDirection = placement.Direction;
    relativeDirection.Get = [this] { return Current()->RelativeDirection; };
    relativeDirection.Set = [this](double v) { Current()->SetRelativeDirection(v); };
    relativeDirection_ = new TFieldEdit(LabeledEditRelativeDirection, &focusWatch_,
                                        relativeDirection, [this] { RefreshPreview(); });

    TFieldSpec relativeTilt = tilt;
    relativeTilt.Get = [this] { return Current()->RelativeTilt; };
    relativeTilt.Set = [this](double v) { Current()->SetRelativeTilt(v); };
    relativeTilt_ =
        new TModifiedFieldEdit(LabeledEditRelativeTilt, &focusWatch_, relativeTilt, [this] {
            ShowRelativeAngles();
            RefreshPreview();
        });

    TFieldSpec pitch;
    pitch.Kind = TFieldKind::SmallLength;
    pitch.Keys = TKeyFilter::Pitch;
    pitch.Typing = ModulePitch;
    // The range is closed: 0.0, modules without a gap, and 10.0 are both accepted, 10.1 is not.
    pitch.Accepts = ObjectDialogs::AcceptClosedRange(0.0, 10.0);
    pitch.Get = [this] { return Current()->PitchHorizontal; };
    pitch.Set = [this](double v) { Current()->SetPitchHorizontal(v); };
    // The gaps between modules are part of the array size, so the size labels are renewed as well
    // as the preview.
    const auto afterPitch = [this] {
        ShowModuleSize();
        RefreshPreview();
    };
    pitchH_ = new TFieldEdit(Edt_pitch_LR, &focusWatch_, pitch, afterPitch);
    pitch.Get = [this] { return Current()->PitchVertical; };
    pitch.Set = [this](double v) { Current()->SetPitchVertical(v); };
    pitchV_ = new TFieldEdit(Edt_pitch_UD, &focusWatch_, pitch, afterPitch);

    // The inputs without a binder: counts, offsets and pitches in sun.
    for (QLineEdit* count : {Panel_yoko_edt, Panel_tate_edt}) {
        FilterEditKeys(count, IsPanelDigitKey);
        // textChanged also fires for setText, so the colour follows counts loaded by ShowCounts as
        // well as typing. It is a sign to the user only; Panel_yoko_edtExit and Panel_tate_edtExit
        // decide what is stored.
        connect(count, &QLineEdit::textChanged, this, [count] {
            SetEditValidColor(count, CheckInputValue(count->text().toStdString(), ModuleCount));
        });
    }
    new TEditExitFilter(Panel_yoko_edt, &focusWatch_, [this] { Panel_yoko_edtExit(); });
    new TEditExitFilter(Panel_tate_edt, &focusWatch_, [this] { Panel_tate_edtExit(); });
    FilterEditKeys(hisi_zure_Ledt, IsPanelUnsignedKey);
    new TEditExitFilter(hisi_zure_Ledt, &focusWatch_, [this] { hisi_zure_LedtExit(); });
    for (QLineEdit* sun : {Panel_ksya_sun_edt, LabeledEditRelativeTiltSun}) {
        // The signed filter is needed because "---" stands for a vertical tilt: without the minus
        // key it could not be typed.
        FilterEditKeys(sun, IsPanelSignedKey);
    }
    // A plain exit filter is enough here, since both sun handlers test isModified themselves.
    new TEditExitFilter(Panel_ksya_sun_edt, &focusWatch_, [this] { Panel_ksya_sun_edtExit(); });
    new TEditExitFilter(LabeledEditRelativeTiltSun, &focusWatch_,
                        [this] { LabeledEditRelativeTiltSunExit(); });
}

void TZuzi_Panel_frm::ConnectHandlers() {
    // activated is emitted only for a choice by the user. With currentIndexChanged, filling the
    // lists from code would run these handlers and could change the entry.
    connect(Panel_Maker_cmb, &QComboBox::activated, this, [this] { Panel_Maker_cmbChange(); });
    connect(Panel_Kata_cmb, &QComboBox::activated, this, [this] { Panel_Kata_cmbChange(); });
    // The other three shape buttons are disabled and need no handler. clicked is not emitted by
    // setChecked, so ShowShape can set the buttons without storing a shape.
    for (QRadioButton* r : {Panel_Kukei_rbtn, Panel_Nini_rbtn, Panel_Hisi_rbtn}) {
        connect(r, &QRadioButton::clicked, this, [this] { Panel_Kukei_rbtnClick(); });
    }
    for (QRadioButton* r : {Panel_hisi_l_rbtn, Panel_hisi_r_rbtn}) {
        connect(r, &QRadioButton::clicked, this, [this] { Panel_hisi_l_rbtnClick(); });
    }
    for (QRadioButton* r : {Panel_yoko_rbtn, Panel_tate_rbtn}) {
        connect(r, &QRadioButton::clicked, this, [this] { Panel_yoko_rbtnClick(); });
    }
    for (QRadioButton* r : {RBtn_Free_Left, RBtn_Free_Center, RBtn_Free_Right}) {
        connect(r, &QRadioButton::clicked, this, [this] { RBtn_Free_CenterClick(); });
    }
    connect(hisi_zure_SB_up, &QToolButton::clicked, this, [this] { hisi_zure_SBUpClick(); });
    connect(hisi_zure_SB_down, &QToolButton::clicked, this, [this] { hisi_zure_SBDownClick(); });
    connect(Btn_InputModule, &QPushButton::clicked, this, [this] { Btn_InputModuleClick(); });
    // The hint follows the entry and a half-typed angle whenever the mouse
    // moves over the button.
    ButtonArrayAngle->setMouseTracking(true);
    auto* hint = new TSubClass(ButtonArrayAngle);
    // Runs before the button handles the event, so on ToolTip the text is already up to date when
    // Qt reads it to show the hint.
    hint->OnMessageBefore = [this](TSubClass*, QEvent* event, bool&) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter ||
            event->type() == QEvent::ToolTip) {
            ButtonArrayAngleMouseMove();
        }
    };
    hint->SetTarget(ButtonArrayAngle);
    connect(ButtonArrayAngle, &QPushButton::clicked, this, [this] { ButtonArrayAngleClick(); });
    connect(CheckBoxTiltExtension, &QCheckBox::clicked, this,
            [this] { CheckBoxTiltExtensionClick(); });
    connect(Panel_hansha_CB, &QCheckBox::clicked, this, [this] { Panel_hansha_CBClick(); });
    // The reflected light is not in the preview.
    RegisterColorPanel(Panel_lcolor_pnl, &Tpanel::ColorOfFrame, [this] { RefreshPreview(); });
    RegisterColorPanel(Panel_rcolor_pnl, &Tpanel::ColorReflectedLight, {});
    // After the frame's own handlers of the same controls.
    connect(OwnColorBox, &QCheckBox::clicked, this, [this] { ShowExtraColours(); });
    // Qt calls slots in the order they were connected, so the frame's handler of this button has
    // finished before the further colours are reset, and the preview is drawn with both done.
    connect(Dflt_col_btn, &QPushButton::clicked, this, [this] {
        DefaultExtraColours();
        RefreshPreview();
    });
    // The dialog's own refresh and OK in place of the frame's.
    QObject::disconnect(ImageButton, nullptr, this, nullptr);
    QObject::disconnect(OKBtn, nullptr, this, nullptr);
    connect(ImageButton, &QPushButton::clicked, this, [this] { Panel_Img_btnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    PreviewBox->OnPaint = [this](TCanvas& canvas, const TRect& rect) {
        DrawPanelPreview(canvas, rect);
    };
}

std::vector<QWidget*> TZuzi_Panel_frm::NumericEdits() const {
    // The list is kept by hand: a new numeric edit has to be added here. It also holds edits that
    // BuildControls does not create, so those must exist before the call; the pointers are copied
    // as they are at that moment.
    return {Panel_iti_x_edt,
            Panel_iti_y_edt,
            Panel_Bottom_edt,
            Panel_ksya_edt,
            Panel_yoko_edt,
            Panel_tate_edt,
            Panel_ksya_sun_edt,
            hisi_zure_Ledt,
            Edt_pitch_LR,
            Edt_pitch_UD,
            Panel_hoi_siki_edt,
            LabeledEditRelativeDirection,
            LabeledEditRelativeTilt,
            LabeledEditRelativeTiltSun,
            Panel_touka_edt,
            Arch_siten_edt,
            Arch_syuten_edt,
            Arch_hankei_edt,
            rooftile_length_Edt,
            rooftile_angle_Edt,
            LEdt_MeterSetting_x,
            LEdt_MeterSetting_y};
}

void TZuzi_Panel_frm::UpdateUnitLabels() {
    // The frame updates its own labels first. The pitch labels are separate because a pitch is
    // shown as a small length: "mm" in metric units, and an empty label otherwise.
    TObjectDialogFrame::UpdateUnitLabels();
    const bool metric = GlobalUnitConverter().IsMetric();
    for (QLabel* label : pitchUnitLabels_) {
        label->setText(metric ? QStringLiteral("mm") : QString());
    }
}
