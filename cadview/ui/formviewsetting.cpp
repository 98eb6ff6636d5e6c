/*
 * Runs a modal settings dialog over live program state: the constructor builds and wires the
 * controls, each showing fills them, and OK writes them back to the document, the yield run and
 * the I-V object. The two radii live in members beside their edit texts, so the texts can be
 * rebuilt from the numbers when the unit switches. The unit and the caption mode take effect on
 * the click itself, so FormShow keeps their values and reject restores them. OK first runs the
 * leave rule of a focused radius edit, then the radius check, and writes after both.
 */
#include "cadview/ui/formviewsetting.h"

#include "cadview/viewsettingrules.h"
#include "core/inputcheck.h"
#include "core/message.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "model/sun.h"
#include "platform/locale.h"
#include "yield/watt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The error messages, the colouring names and the sun pattern messages come from the text section
// of another form, Zuzi_Siten_frm, so a change there shows here too.
const auto& SitenTexts() {
    return Translation::TransString().GetVesmiraIni()->Zuzi_Siten_frm;
}

// Builds one row with y as the top of the edit; the label sits 2 pixels lower to line up with the
// text, so y = 44 puts the label at 46. The label's object name is the edit's with _lbl added,
// which keeps the two names distinct. Both belong to parent.
TLabeledEdit* NewRadiusEdit(QWidget* parent, const char* name, const char* caption, int y) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("_lbl"));
    label->setGeometry(28, y + 2, 110, 18);
    auto* edit = new TLabeledEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The caption is the unit, to the right of the box.
    edit->SetLabelPosition(TLabeledEdit::TLabelPosition::Right);
    edit->SetLabelSpacing(4);
    edit->setGeometry(140, y, 90, 21);
    edit->setMaxLength(12);
    return edit;
}

void ShowError(const std::string& text) {
    Message::TErrorDialog().Show(text);
}

} // namespace

// The three references are kept, not copied, so the yield run, the I-V object and the document
// must outlive the dialog. The signals are connected near the end, so filling the controls here
// runs no handler.
TViewSetting_frm::TViewSetting_frm(QWidget* owner, Twatt& watt, TIV& iv, Tkage& document)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      watt_(watt), iv_(iv), document_(document) {
    setObjectName(QStringLiteral("ViewSetting_frm"));
    setWindowTitle(QString::fromUtf8("画面設定"));
    setModal(true);

    GroupBoxDisplay = new QGroupBox(QString::fromUtf8("表示"), this);
    GroupBoxDisplay->setObjectName(QStringLiteral("GroupBoxDisplay"));
    GroupBoxDisplay->setGeometry(8, 8, 268, 100);
    Panel_line_chk = DialogControls::MakeCheckBox(GroupBoxDisplay, "Panel_line_chk",
                                                  "太陽電池モジュール表示", 12, 20, 240);
    Sikiti_line_chk = DialogControls::MakeCheckBox(GroupBoxDisplay, "Sikiti_line_chk",
                                                   "敷地座標表示", 12, 44, 240);
    mdl_col_CB = new QComboBox(GroupBoxDisplay);
    mdl_col_CB->setObjectName(QStringLiteral("mdl_col_CB"));
    mdl_col_CB->setGeometry(12, 68, 180, 22);

    GroupBoxSun = new QGroupBox(QString::fromUtf8("太陽"), this);
    GroupBoxSun->setObjectName(QStringLiteral("GroupBoxSun"));
    GroupBoxSun->setGeometry(8, 114, 268, 100);
    Disp_Sun_chk =
        DialogControls::MakeCheckBox(GroupBoxSun, "Disp_Sun_chk", "太陽を表示する", 12, 20, 240);
    Sky_r_edt = NewRadiusEdit(GroupBoxSun, "Sky_r_edt", "太陽軌道の半径", 44);
    Sun_r_edt = NewRadiusEdit(GroupBoxSun, "Sun_r_edt", "太陽の半径", 70);

    GroupBoxCalculation = new QGroupBox(QString::fromUtf8("計算中の表示"), this);
    GroupBoxCalculation->setObjectName(QStringLiteral("GroupBoxCalculation"));
    GroupBoxCalculation->setGeometry(8, 220, 268, 72);
    Watt_anime_CB = DialogControls::MakeCheckBox(GroupBoxCalculation, "Watt_anime_CB",
                                                 "アニメーション表示", 12, 20, 240);
    Watt_IV_CB = DialogControls::MakeCheckBox(GroupBoxCalculation, "Watt_IV_CB", "I-Vカーブ表示",
                                              12, 44, 240);

    RadioGroup_PlaceTime = new TRadioGroup(this);
    RadioGroup_PlaceTime->setObjectName(QStringLiteral("RadioGroup_PlaceTime"));
    RadioGroup_PlaceTime->setTitle(QString::fromUtf8("地点・日時表示"));
    RadioGroup_PlaceTime->setGeometry(284, 8, 300, 76);
    RadioGroup_PlaceTime->SetColumns(2);
    RadioGroup_PlaceTime->SetItems(
        {QString::fromUtf8("地点・日時を表示する"), QString::fromUtf8("表示しない"),
         QString::fromUtf8("地点のみ表示する"), QString::fromUtf8("日時のみ表示する")});

    InputLengthMode = new TRadioGroup(this);
    InputLengthMode->setObjectName(QStringLiteral("InputLengthMode"));
    InputLengthMode->setTitle(QString::fromUtf8("単位"));
    InputLengthMode->setGeometry(284, 90, 300, 52);
    InputLengthMode->SetColumns(2);
    InputLengthMode->SetItems(
        {QString::fromUtf8("メートル法"), QString::fromUtf8("フィート･インチ法")});

    auto* overlay = new QGroupBox(QString::fromUtf8("オーバーレイ"), this);
    overlay->setObjectName(QStringLiteral("GroupBoxOverlay"));
    overlay->setGeometry(284, 148, 300, 72);
    CheckBoxUseOverlayForm = DialogControls::MakeCheckBox(overlay, "CheckBoxUseOverlayForm",
                                                          "オーバーレイ使用(推奨)", 12, 20, 270);
    CheckBoxVisibleButtaiFocus = DialogControls::MakeCheckBox(overlay, "CheckBoxVisibleButtaiFocus",
                                                              "物体フォーカス", 28, 44, 254);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(414, 266, 80, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QString::fromUtf8("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(504, 266, 80, 25);
    CancelBtn->setAutoDefault(false);
    setFixedSize(592, 300);

    ApplyUiFont(this);
    Translation::Translate("TViewSetting_frm", this);
    // Follows the translation, so the unit captions set here are the ones that stay. Both radii
    // are still 0.0 at this point; FormShow writes the real values into the edits.
    UpdateLengthUnits();
    // The group is hidden but still exists, so FormShow can set its index on this locale as on the
    // others.
    if (Platform::ActiveLocale() == "JPN") {
        InputLengthMode->hide();
    }
    const auto& texts = SitenTexts();
    // The item order is the module colour mode itself: index 0 is the normal display, 1 by string,
    // 2 by inverter. FormShow and OK pass the index through unchanged, so a new item goes at the
    // end.
    mdl_col_CB->addItems({QString::fromStdString(texts.NormalDisplay),
                          QString::fromStdString(texts.StringDisplay),
                          QString::fromStdString(texts.InverterDisplay)});
    // FormShow prints these members and does not ask the document for the radii, so they must be
    // set before the first showing.
    orbitRadius_ = document_.GetSkyRadius();
    sunRadius_ = document_.GetSun().Radius;
    SetEditRightAligned(Sky_r_edt);
    SetEditRightAligned(Sun_r_edt);

    // The unit is asked for at each key, not captured once, so the filter follows a unit switch
    // made while the dialog is open.
    const auto radiusKey = [](char key) {
        const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
        return units.IsMetric() ? units.IsNumberKey(key) : units.IsLengthKey(key);
    };
    FilterEditKeys(Sky_r_edt, radiusKey);
    FilterEditKeys(Sun_r_edt, radiusKey);
    // textChanged also comes when the program sets a text, so edits rewritten by FormShow or a
    // unit switch are coloured again without a further call.
    connect(Sky_r_edt, &QLineEdit::textChanged, this, [this] { Sky_r_edtChange(); });
    connect(Sun_r_edt, &QLineEdit::textChanged, this, [this] { Sun_r_edtChange(); });
    connect(Sky_r_edt, &QLineEdit::editingFinished, this, [this] { Sky_r_edtExit(); });
    connect(Sun_r_edt, &QLineEdit::editingFinished, this, [this] { Sun_r_edtExit(); });
    // clicked comes from the user and not from setChecked, so loading the controls in FormShow
    // does not trigger these handlers.
    connect(Disp_Sun_chk, &QCheckBox::clicked, this, [this] { Disp_Sun_chkClick(); });
    connect(CheckBoxUseOverlayForm, &QCheckBox::clicked, this,
            [this] { CheckBoxUseOverlayFormClick(); });
    RadioGroup_PlaceTime->OnClick = [this] { RadioGroup_PlaceTimeClick(); };
    InputLengthMode->OnClick = [this] { InputLengthModeClick(); };
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    // The filter sits on the OK button alone, so F10 works only while that button has the focus.
    OKBtn->installEventFilter(this);
}

void TViewSetting_frm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// Besides filling the controls it records the caption mode and the unit, because later clicks
// overwrite the live values and reject has no other source for the old ones.
void TViewSetting_frm::FormShow() {
    const TViewSetting& setting = document_.GetViewSetting();
    Panel_line_chk->setChecked(document_.IsModuleVisible());
    Sikiti_line_chk->setChecked(setting.IsSiteCoordinatesVisible());
    mdl_col_CB->setCurrentIndex(document_.GetModuleColorMode());
    Disp_Sun_chk->setChecked(document_.IsSunVisible());
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    Sky_r_edt->setText(QString::fromStdString(units.LengthToString(orbitRadius_)));
    Sun_r_edt->setText(QString::fromStdString(units.LengthToString(sunRadius_)));
    Watt_anime_CB->setChecked(watt_.showCadWindow);
    Watt_IV_CB->setChecked(iv_.GlobalCurveOption);
    RadioGroup_PlaceTime->SetItemIndex(setting.PlaceTimeMode);
    CheckBoxUseOverlayForm->setChecked(setting.UseOverlayForm);
    CheckBoxVisibleButtaiFocus->setChecked(setting.ObjectFocus);
    // Needed as a direct call, because setChecked above does not run Disp_Sun_chkClick.
    EnableRadii(Disp_Sun_chk->isChecked());
    captionModeAtShow_ = setting.PlaceTimeMode;
    // 0 is metric and 1 feet and inches, the item order of InputLengthMode and the numbers
    // SetLengthMode takes.
    lengthModeAtShow_ = units.IsMetric() ? 0 : 1;
    InputLengthMode->SetItemIndex(lengthModeAtShow_);
}

// Switches both radius edits together with the sun's check box; their texts and the stored radii
// stay, so ticking the box again brings back the same values.
void TViewSetting_frm::EnableRadii(bool enabled) {
    for (TLabeledEdit* edit : {Sky_r_edt, Sun_r_edt}) {
        edit->setEnabled(enabled);
        // clWindow when enabled, clBtnFace when not.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, enabled ? palette.color(QPalette::Active, QPalette::Base)
                                                 : palette.color(QPalette::Button));
        edit->setPalette(palette);
    }
    // The validity colour goes on after the background has been set, and disabled edits are left
    // out so that they keep the button colour.
    if (enabled) {
        Sky_r_edtChange();
        Sun_r_edtChange();
    }
}

void TViewSetting_frm::Disp_Sun_chkClick() {
    EnableRadii(Disp_Sun_chk->isChecked());
}

// Works in one direction: switching the overlay on also ticks the focus box, switching it off
// leaves that box alone, and the user can still clear it by hand.
void TViewSetting_frm::CheckBoxUseOverlayFormClick() {
    if (CheckBoxUseOverlayForm->isChecked()) {
        CheckBoxVisibleButtaiFocus->setChecked(true);
    }
}

// Written at once, without waiting for OK, so the view can show the choice. The index is the mode:
// 0 shows place and time, 1 neither, 2 the place, 3 the time.
void TViewSetting_frm::RadioGroup_PlaceTimeClick() {
    document_.GetViewSetting().PlaceTimeMode = RadioGroup_PlaceTime->ItemIndex();
}

void TViewSetting_frm::InputLengthModeClick() {
    SetLengthMode(InputLengthMode->ItemIndex());
}

// Changes the program-wide converter, not a copy for this dialog. Only 1 selects feet and inches;
// other values, -1 included, give metric.
void TViewSetting_frm::SetLengthMode(int mode) {
    GlobalUnitConverter().SetMetricFlag(mode != 1);
    UpdateLengthUnits();
}

// The texts are printed from the stored radii and not converted from the old texts, so switching
// to and fro does not change the numbers. Feet and inches get an empty unit caption.
void TViewSetting_frm::UpdateLengthUnits() {
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    const QString unit = units.IsMetric() ? QStringLiteral("m") : QString();
    for (TLabeledEdit* edit : {Sky_r_edt, Sun_r_edt}) {
        edit->SetLabelCaption(unit);
    }
    Sky_r_edt->setText(QString::fromStdString(units.LengthToString(orbitRadius_)));
    Sun_r_edt->setText(QString::fromStdString(units.LengthToString(sunRadius_)));
}

// Colours the edit while the user types; orbitRadius_ keeps its old value until the edit is left.
void TViewSetting_frm::Sky_r_edtChange() {
    SetEditValidColor(Sky_r_edt, ViewSettingRules::IsRadiusText(Sky_r_edt->text().toStdString()));
}

void TViewSetting_frm::Sun_r_edtChange() {
    SetEditValidColor(Sun_r_edt, ViewSettingRules::IsRadiusText(Sun_r_edt->text().toStdString()));
}

// The previous radius goes in with the text, and the edit is rewritten from the result, so the
// member and the shown text agree once the edit is left.
void TViewSetting_frm::Sky_r_edtExit() {
    orbitRadius_ = ViewSettingRules::RadiusOnExit(Sky_r_edt->text().toStdString(), orbitRadius_);
    Sky_r_edt->setText(QString::fromStdString(GlobalUnitConverter().LengthToString(orbitRadius_)));
}

void TViewSetting_frm::Sun_r_edtExit() {
    sunRadius_ = ViewSettingRules::RadiusOnExit(Sun_r_edt->text().toStdString(), sunRadius_);
    Sun_r_edt->setText(QString::fromStdString(GlobalUnitConverter().LengthToString(sunRadius_)));
}

// Checks the stored radii, not the texts, so the leave rule of an edit still being typed in must
// run first. A failing check shows one message and returns false.
bool TViewSetting_frm::ValidateRadii() {
    using ViewSettingRules::TRadiiCheck;
    const auto& texts = SitenTexts();
    switch (ViewSettingRules::CheckRadii(Disp_Sun_chk->isChecked(), orbitRadius_, sunRadius_)) {
    case TRadiiCheck::Ok:
        return true;
    case TRadiiCheck::OrbitBelowSun:
        ShowError(texts.StrangeValue);
        return false;
    case TRadiiCheck::BadOrbit:
        ShowError(texts.StrangeTrack);
        return false;
    case TRadiiCheck::BadSun:
        ShowError(texts.StrangeRadius);
        return false;
    }
    // Reached only by a value outside the cases above, which counts as a failure.
    return false;
}

void TViewSetting_frm::OKBtnClick() {
    // OK through the keyboard leaves the focus in an edit: its leave rule runs first.
    if (Sky_r_edt->hasFocus()) {
        Sky_r_edtExit();
    } else if (Sun_r_edt->hasFocus()) {
        Sun_r_edtExit();
    }
    // None of the settings stored by OK has been written yet, so a refusal keeps the dialog open
    // and leaves them as they were.
    if (!ValidateRadii()) {
        return;
    }
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    TViewSetting& setting = document_.GetViewSetting();
    document_.SetModuleVisible(Panel_line_chk->isChecked());
    setting.SetSiteCoordinatesVisible(Sikiti_line_chk->isChecked());
    document_.SetModuleColorMode(mdl_col_CB->currentIndex());
    document_.SetSunVisible(Disp_Sun_chk->isChecked());
    // Both texts are parsed in the unit in force now, the same one they were last printed in,
    // because SetLengthMode reprints them at each switch. They are stored even with the sun
    // switched off.
    document_.GetSun().SetRadius(units.StringToLength(Sun_r_edt->text().toStdString()));
    document_.SetSkyRadius(units.StringToLength(Sky_r_edt->text().toStdString()));
    watt_.showCadWindow = Watt_anime_CB->isChecked();
    iv_.GlobalCurveOption = Watt_IV_CB->isChecked();
    setting.UseOverlayForm = CheckBoxUseOverlayForm->isChecked();
    setting.ObjectFocus = CheckBoxVisibleButtaiFocus->isChecked();
    accept();
}

void TViewSetting_frm::CancelBtnClick() {
    reject();
}

// Puts back the two settings that clicks applied at once; the others need no undoing, since only
// OK stores them. Restoring the unit also reprints both radius edits.
void TViewSetting_frm::reject() {
    // Escape and the close box cancel as the button does.
    SetLengthMode(lengthModeAtShow_);
    document_.GetViewSetting().PlaceTimeMode = captionModeAtShow_;
    QDialog::reject();
}

// Any pattern other than PTN_SOCCER becomes PTN_SOCCER, and that one becomes PTN_GLOBE. The
// document's sun changes at once, and reject does not touch it.
bool TViewSetting_frm::OKBtnKeyDown(int key) {
    if (key != Qt::Key_F10) {
        return false;
    }
    Tsun& sun = document_.GetSun();
    const auto& texts = SitenTexts();
    if (sun.PolyPattern == PTN_SOCCER) {
        sun.PolyPattern = PTN_GLOBE;
        Message::TInfoDialog().Show(texts.ChangeGlobe);
    } else {
        sun.PolyPattern = PTN_SOCCER;
        Message::TInfoDialog().Show(texts.ChangeSoccerball);
    }
    return true;
}

// The event type is tested before the cast, which is valid for key events only. Returning true
// keeps F10 from the button, while Enter, Space and the rest reach it through the base class.
bool TViewSetting_frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == OKBtn && event->type() == QEvent::KeyPress &&
        OKBtnKeyDown(static_cast<QKeyEvent*>(event)->key())) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
