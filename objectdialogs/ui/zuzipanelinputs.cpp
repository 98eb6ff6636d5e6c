// The geometry inputs of the PV array dialog: module maker and model,
// position, base height, direction, tilt (also in sun), the tilt extension,
// the shape, the module counts, the rhombus offset and direction, the module
// orientation, the pitches and the size labels.

#include "objectdialogs/ui/zuzipanelfrm.h"

#include "core/numformat.h"
#include "core/unitconverter.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/cadtype.h"
#include "model/pvmodule.h"
#include "objectdialogs/panelentry.h"
#include "objectdialogs/ui/fieldedit.h"
#include "objectdialogs/ui/formarrayangle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {
namespace zuzipanelinputs_detail {

// Carries values between the input controls and the current Tpanel entry. Most handlers fetch
// Current(), do nothing without an entry, store what the control holds and show the stored value
// again, so refused text is replaced. Plain fields pass the work to the binders made in
// BindFields; counts, the rhombus offset and the sun pitches are parsed here. Changes that affect
// the array size go through ShowModuleSize, which also writes the chosen model into the entry and
// so has to run before RefreshPreview.
std::string EditText(const QLineEdit* edit) {
    return edit->text().toStdString();
}

QString ComboText(const QComboBox* combo) {
    return combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

} // namespace zuzipanelinputs_detail
} // namespace

using namespace zuzipanelinputs_detail;
using ObjectDialogs::FormatRhombusOffset;
using ObjectDialogs::FormatSunPitch;
using ObjectDialogs::ParseSunPitch;
using ObjectDialogs::ParseWholeNumber;

// A HostId of 0 or more means the array stands on a host; a negative one, or no entry, means it
// does not.
bool TZuzi_Panel_frm::IsMounted() const {
    const Tpanel* p = panels_.Current();
    return p && p->HostId >= 0;
}

// ---- maker and model ----

void TZuzi_Panel_frm::FillMakerList() {
    Panel_Maker_cmb->clear();
    QStringList makers;
    if (modules_) {
        for (const std::string& maker : modules_->Makers) {
            const QString name = QString::fromStdString(maker);
            if (!makers.contains(name)) {
                makers.push_back(name);
            }
        }
    }
    makers.sort(Qt::CaseInsensitive);
    Panel_Maker_cmb->addItems(makers);
    const Tpanel* p = panels_.Current();
    Panel_Maker_cmb->setCurrentIndex(
        p && !p->Name.empty() ? Panel_Maker_cmb->findText(QString::fromStdString(p->Module.Maker))
                              : -1);
}

// Takes the maker from the combo box, not from the entry, so FillMakerList or the user's choice
// has to come first. Records that are not Valid are left out, and the maker must match exactly.
void TZuzi_Panel_frm::FillModelList() {
    Panel_Kata_cmb->clear();
    const QString maker = ComboText(Panel_Maker_cmb);
    if (modules_ && !maker.isEmpty()) {
        const std::string makerText = maker.toStdString();
        for (const Tpvmodule& record : modules_->Modules) {
            if (record.Valid && record.Maker == makerText) {
                Panel_Kata_cmb->addItem(QString::fromStdString(record.Model));
            }
        }
    }
    const Tpanel* p = panels_.Current();
    // A stored model missing from the list gives -1; ShowModuleSize then leaves the entry's model
    // as it is.
    Panel_Kata_cmb->setCurrentIndex(
        p && !p->Name.empty() ? Panel_Kata_cmb->findText(QString::fromStdString(p->Module.Model))
                              : -1);
}

void TZuzi_Panel_frm::Panel_Maker_cmbChange() {
    Tpanel* p = Current();
    if (!p) {
        return;
    }
    const std::string chosen = ComboText(Panel_Maker_cmb).toStdString();
    if (chosen != p->Module.Maker || Panel_Kata_cmb->count() == 0) {
        p->Module.Maker = chosen;
        FillModelList();
        // FillModelList looks for the entry's old model, which belongs to the previous maker. The
        // first model of the new one is chosen instead, and ShowModuleSize copies it into the
        // entry.
        Panel_Kata_cmb->setCurrentIndex(Panel_Kata_cmb->count() > 0 ? 0 : -1);
        ShowModuleSize();
        RefreshPreview();
    }
}

void TZuzi_Panel_frm::Panel_Kata_cmbChange() {
    Tpanel* p = Current();
    // The new model is not stored here: ShowModuleSize reads it from the combo box, so it must run
    // before the preview is drawn.
    if (p && ComboText(Panel_Kata_cmb).toStdString() != p->Module.Model) {
        ShowModuleSize();
        RefreshPreview();
    }
}

// ---- position and angles ----

void TZuzi_Panel_frm::Panel_iti_x_edtExit() {
    // The Get and Set functions bound in BindFields dereference Current() unchecked, so this test
    // has to come before Exit(). The handlers below keep the same guard.
    if (Current()) {
        x_->Exit();
    }
}

void TZuzi_Panel_frm::Panel_iti_y_edtExit() {
    if (Current()) {
        y_->Exit();
    }
}

void TZuzi_Panel_frm::Panel_Bottom_edtExit() {
    if (Current()) {
        base_->Exit();
    }
}

void TZuzi_Panel_frm::Panel_hoi_siki_edtExit() {
    if (Current()) {
        direction_->Exit();
    }
}

void TZuzi_Panel_frm::Panel_ksya_edtExit() {
    // An untouched field is skipped; otherwise merely leaving it would write the displayed text
    // back over the stored tilt.
    if (Current() && Panel_ksya_edt->isModified()) {
        tilt_->Exit();
    }
}

void TZuzi_Panel_frm::ShowSunPitch() {
    if (const Tpanel* p = Current()) {
        // setText clears the modified flag, so Panel_ksya_sun_edtExit ignores the field until the
        // user types in it again.
        Panel_ksya_sun_edt->setText(QString::fromStdString(FormatSunPitch(p->GetTiltPitch())));
    }
}

void TZuzi_Panel_frm::Panel_ksya_sun_edtExit() {
    Tpanel* p = Current();
    if (!p || !Panel_ksya_sun_edt->isModified()) {
        return;
    }
    // Only "---" stands for a vertical tilt; any other text that is not a
    // number leaves the tilt as it was.
    double pitch = 0.0;
    if (ParseSunPitch(EditText(Panel_ksya_sun_edt), pitch)) {
        p->SetTiltPitch(pitch);
    }
    // Degrees and sun are two views of one stored tilt, so both fields are shown again. This also
    // replaces refused text.
    tilt_->Show();
    ShowSunPitch();
    RefreshPreview();
}

void TZuzi_Panel_frm::LabeledEditRelativeDirectionExit() {
    if (Current()) {
        relativeDirection_->Exit();
    }
}

void TZuzi_Panel_frm::LabeledEditRelativeTiltExit() {
    if (Current() && LabeledEditRelativeTilt->isModified()) {
        relativeTilt_->Exit();
    }
}

void TZuzi_Panel_frm::ShowRelativeAngles() {
    const Tpanel* p = Current();
    if (!p) {
        return;
    }
    relativeDirection_->Show();
    relativeTilt_->Show();
    LabeledEditRelativeTiltSun->setText(
        QString::fromStdString(FormatSunPitch(p->GetRelativeTiltPitch())));
}

void TZuzi_Panel_frm::LabeledEditRelativeTiltSunExit() {
    Tpanel* p = Current();
    if (!p || !LabeledEditRelativeTiltSun->isModified()) {
        return;
    }
    double pitch = 0.0;
    if (ParseSunPitch(EditText(LabeledEditRelativeTiltSun), pitch)) {
        p->SetRelativeTiltPitch(pitch);
    }
    ShowRelativeAngles();
    RefreshPreview();
}

void TZuzi_Panel_frm::CheckBoxTiltExtensionClick() {
    Tpanel* p = Current();
    // Read from the box rather than from the entry, because ShowTiltExtension sets the box first
    // and then calls this handler. Without an entry the labels and visibility still follow the
    // box.
    const bool on = CheckBoxTiltExtension->isChecked();
    if (on) {
        // With the extension on, the direction and tilt fields describe the base plane, and the
        // relative fields the array against it, so two labels change their wording.
        const auto& texts = Translation::TransString().GetVesmiraIni()->TiltExtension;
        Label26->setText(QString::fromStdString(texts.BasisDirection));
        Label29->setText(QString::fromStdString(texts.BasisTilt));
    } else {
        Label26->setText(directionLabelText_);
        Label29->setText(tiltLabelText_);
    }
    if (p) {
        p->SetTiltExtension(on);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             ButtonArrayAngle, LabelRelativeDirection, LabelRelativeTilt, LabelRelativeTiltSun,
             LabeledEditRelativeDirection, LabeledEditRelativeTilt, LabeledEditRelativeTiltSun,
             Label_relative_direction_unit, Label_relative_tilt_unit}) {
        w->setVisible(on);
    }
    EnableOptions();
    // ShowTiltExtension also comes through here, so filling_ holds back the redraw.
    if (!filling_) {
        RefreshPreview();
    }
}

void TZuzi_Panel_frm::ButtonArrayAngleMouseMove() {
    const Tpanel* current = Current();
    if (!current) {
        ButtonArrayAngle->setToolTip(QString());
        return;
    }
    // Angles are tried on a copy, since moving the mouse must not change the entry.
    Tpanel copy = *current;
    bool known = true;
    // Hovering does not move the focus, so a half-typed angle is still in the focused field and
    // not yet in the entry. Only that field has to be parsed; the others are taken from the entry.
    const QWidget* focused = focusWidget();
    const auto number = [](const QLineEdit* edit, double& value) {
        try {
            value = ParseNumber(edit->text().toStdString());
            return true;
        } catch (const EConvertError&) {
            return false;
        }
    };
    const auto& units = GlobalUnitConverter();
    double value = 0.0;
    if (focused == Panel_hoi_siki_edt || focused == LabeledEditRelativeDirection) {
        const auto* edit = static_cast<const QLineEdit*>(focused);
        // Both ends are excluded: -359.5 is used, while 360 shows as "---". The number is tested
        // first and the text is then converted by StringToAngle.
        known = number(edit, value) && value > -360.0 && value < 360.0;
        if (known) {
            const double degrees = units.StringToAngle(edit->text().toStdString());
            if (focused == Panel_hoi_siki_edt) {
                copy.SetDirection(degrees);
            } else {
                copy.SetRelativeDirection(degrees);
            }
        }
    } else if (focused == Panel_ksya_edt || focused == LabeledEditRelativeTilt) {
        const auto* edit = static_cast<const QLineEdit*>(focused);
        // Tilts differ from directions: 0 and 360 are both accepted and negative values are not.
        known = number(edit, value) && value >= 0.0 && value <= 360.0;
        if (known) {
            const double degrees = units.StringToAngle(edit->text().toStdString());
            if (focused == Panel_ksya_edt) {
                copy.SetTilt(degrees);
            } else {
                copy.SetRelativeTilt(degrees);
            }
        }
    } else if (focused == Panel_ksya_sun_edt || focused == LabeledEditRelativeTiltSun) {
        const auto* edit = static_cast<const QLineEdit*>(focused);
        const bool isNumber = number(edit, value);
        if (focused == Panel_ksya_sun_edt) {
            // Text that does not parse counts as vertical, 90 degrees, so known stays true and the
            // hint shows figures.
            isNumber ? copy.SetTiltPitch(value) : copy.SetTilt(90.0);
        } else {
            isNumber ? copy.SetRelativeTiltPitch(value) : copy.SetRelativeTilt(90.0);
        }
    }
    const std::string azimuth = known ? FormatFixed(copy.GetAzimuth(), 2) : "---";
    const std::string tilt = known ? FormatFixed(copy.GetSurfaceTilt(), 2) : "---";
    const auto& texts = Translation::TransString().GetVesmiraIni()->TiltExtension;
    ButtonArrayAngle->setToolTip(QString::fromStdString(Localisation::FormatText(
        "%s:%s%s\n%s:%s%s", texts.ArrayAzimuth, azimuth,
        Label_relative_direction_unit->text().toStdString(), texts.ArrayTilt, tilt,
        Label_relative_tilt_unit->text().toStdString())));
}

void TZuzi_Panel_frm::ButtonArrayAngleClick() {
    Tpanel* p = Current();
    if (!p) {
        return;
    }
    TFormArrayAngle form(this, *p);
    if (form.exec() == QDialog::Accepted) {
        // Taken only on OK. ShowTiltExtension then shows the new angles and, through
        // CheckBoxTiltExtensionClick, redraws the preview, so there is no separate refresh.
        const auto [direction, tilt] = form.GetRelativeAngles();
        p->SetRelativeDirection(direction);
        p->SetRelativeTilt(tilt);
        ShowTiltExtension();
    }
}

void TZuzi_Panel_frm::ShowTiltExtension() {
    const Tpanel* p = Current();
    if (!p) {
        return;
    }
    // setChecked does not emit clicked, the signal that is connected, so the handler has to be
    // called by hand.
    CheckBoxTiltExtension->setChecked(p->TiltExtension);
    CheckBoxTiltExtensionClick();
    ShowRelativeAngles();
}

// ---- shape and counts ----

void TZuzi_Panel_frm::ShowCounts() {
    const Tpanel* p = Current();
    if (!p) {
        return;
    }
    Panel_yoko_edt->setText(QString::number(p->ModuleNumberHorizontal));
    Panel_tate_edt->setText(QString::number(p->ModuleNumberVertical));
    hisi_zure_Ledt->setText(QString::fromStdString(FormatRhombusOffset(p->RhombusDifference)));
}

void TZuzi_Panel_frm::Panel_yoko_edtExit() {
    Tpanel* p = Current();
    if (!p) {
        return;
    }
    int n = 0;
    // n is used only when the text parses; otherwise the entry keeps its count and ShowCounts puts
    // it back into the field.
    if (ParseWholeNumber(EditText(Panel_yoko_edt), n)) {
        p->SetModuleNumberHorizontal(n);
    }
    // ShowModuleSize passes the texts of the count fields on, so ShowCounts has to bring them in
    // line with the entry first.
    ShowCounts();
    ShowModuleSize();
    RefreshPreview();
}

void TZuzi_Panel_frm::Panel_tate_edtExit() {
    Tpanel* p = Current();
    if (!p) {
        return;
    }
    int n = 0;
    if (ParseWholeNumber(EditText(Panel_tate_edt), n)) {
        // The setter keeps a rhombus at 40 rows or fewer.
        p->SetModuleNumberVertical(n);
    }
    ShowCounts();
    base_->Show();
    ShowModuleSize();
    RefreshPreview();
}

void TZuzi_Panel_frm::ApplyRhombusOffsetText() {
    Tpanel* p = Current();
    if (!p) {
        return;
    }
    ObjectDialogs::ApplyRhombusOffset(*p, EditText(hisi_zure_Ledt));
    hisi_zure_Ledt->setText(QString::fromStdString(FormatRhombusOffset(p->RhombusDifference)));
    ShowModuleSize();
    RefreshPreview();
}

void TZuzi_Panel_frm::hisi_zure_LedtExit() {
    ApplyRhombusOffsetText();
}

void TZuzi_Panel_frm::StepRhombusOffset(double step) {
    Tpanel* p = Current();
    if (!p) {
        return;
    }
    // A QToolButton does not take the focus when clicked, so the offset and count fields may hold
    // text that no exit handler has seen. It is taken first, so that the step starts from the
    // visible value.
    ApplyRhombusOffsetText();
    Panel_yoko_edtExit();
    Panel_tate_edtExit();
    // RhombusDifference counts half columns: a stored 3 is 1.5, and a step of 0.5 makes 2, written
    // as "2"; from a stored 2 the result is "1.5".
    const double stepped = p->RhombusDifference * 0.5 + step;
    char text[32];
    if (stepped == static_cast<double>(static_cast<long long>(stepped))) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(stepped));
    } else {
        std::snprintf(text, sizeof text, "%.1f", stepped);
    }
    hisi_zure_Ledt->setText(QString::fromUtf8(text));
    ApplyRhombusOffsetText();
}

void TZuzi_Panel_frm::hisi_zure_SBUpClick() {
    StepRhombusOffset(0.5);
}

void TZuzi_Panel_frm::hisi_zure_SBDownClick() {
    StepRhombusOffset(-0.5);
}

void TZuzi_Panel_frm::Panel_hisi_l_rbtnClick() {
    if (Tpanel* p = Current()) {
        p->RhombusDirection = Panel_hisi_l_rbtn->isChecked() ? rdLeft : rdRight;
        RefreshPreview();
    }
}

void TZuzi_Panel_frm::Panel_yoko_rbtnClick() {
    Tpanel* p = Current();
    if (!p) {
        return;
    }
    p->SetModuleOrientation(Panel_tate_rbtn->isChecked() ? TATE : YOKO);
    ShowModuleSize();
    RefreshPreview();
}

void TZuzi_Panel_frm::Edt_pitch_LRExit() {
    if (Current()) {
        pitchH_->Exit();
    }
}

void TZuzi_Panel_frm::Edt_pitch_UDExit() {
    if (Current()) {
        pitchV_->Exit();
    }
}

void TZuzi_Panel_frm::Panel_Kukei_rbtnClick() {
    Tpanel* p = Current();
    if (!p) {
        return;
    }
    // Handler of the three shape buttons the user can press. The building button counts as a
    // rectangle; RadioButtonSection is not in the table, so a section array keeps its stored
    // shape. The buttons share an exclusive group, so at most one row applies.
    const std::pair<QRadioButton*, TArrayShape> shapes[] = {
        {Panel_Kukei_rbtn, PANEL_KUKEI}, {Panel_Nini_rbtn, PANEL_NINI},
        {Panel_Hisi_rbtn, PANEL_HISI},   {Panel_Bara_rbtn, PANEL_BARA},
        {Bil_fuzoku_rbtn, PANEL_KUKEI},
    };
    for (const auto& [button, shape] : shapes) {
        if (button->isChecked()) {
            p->SetArrayShape(shape);
        }
    }
    // Only an array without a host may change its shape; the three panels below are hidden for the
    // others.
    const bool free = p->HostId < 0;
    Panel_Kukei_rbtn->setEnabled(free);
    Panel_Nini_rbtn->setEnabled(free);
    Panel_Hisi_rbtn->setEnabled(free);
    Tuibi_rdg->setVisible(free);
    Pnl_Arch->setVisible(free);
    Pnl_rooftile->setVisible(free);
    switch (p->ArrayShape) {
    case PANEL_KUKEI:
    case PANEL_HISI:
        // The exit handlers parse the field texts, so ShowCounts has to load the entry's counts
        // first or stale text would be stored. Running them passes the counts through the setters
        // again, which applies the 40-row limit when a 50-row rectangle becomes a rhombus.
        ShowCounts();
        Panel_yoko_edtExit();
        Panel_tate_edtExit();
        break;
    case PANEL_NINI:
        Lbl_Nini_AllModule->setText(QString::number(p->GetFreeModuleCount()));
        RefreshPreview();
        break;
    default:
        break;
    }
    ShowShapePanels();
    ShowModuleSize();
    RefreshTrackingPicture();
}

void TZuzi_Panel_frm::ShowShape() {
    const Tpanel* p = Current();
    if (!p) {
        return;
    }
    // The host outranks the shape: an array on a building or section shows that button whatever
    // its ArrayShape.
    if (p->HostKind == CAD_BUILDING) {
        Bil_fuzoku_rbtn->setChecked(true);
    } else if (p->HostKind == CAD_SECTION) {
        RadioButtonSection->setChecked(true);
    } else {
        switch (p->ArrayShape) {
        case PANEL_NINI:
            Panel_Nini_rbtn->setChecked(true);
            break;
        case PANEL_HISI:
            Panel_Hisi_rbtn->setChecked(true);
            break;
        case PANEL_BARA:
            Panel_Bara_rbtn->setChecked(true);
            break;
        default:
            Panel_Kukei_rbtn->setChecked(true);
            break;
        }
    }
}

void TZuzi_Panel_frm::ShowShapePanels() {
    const Tpanel* p = Current();
    if (!p) {
        return;
    }
    // The row label is rebuilt from the column label each time, so the rhombus limit text is never
    // appended twice and goes away again for a rectangle.
    const QString perRowUnit = Label_yoko_unit->text();
    switch (p->ArrayShape) {
    case PANEL_NINI:
        Pnl_Kukei->hide();
        Pnl_Hisi->hide();
        Pnl_Nini->show();
        break;
    case PANEL_HISI:
        Pnl_Kukei->show();
        Pnl_Hisi->show();
        Pnl_Nini->hide();
        Label_tate_unit->setText(perRowUnit + QString::fromStdString(rhombusLimitText_));
        break;
    default:
        Pnl_Kukei->show();
        Pnl_Hisi->hide();
        Pnl_Nini->hide();
        Label_tate_unit->setText(perRowUnit);
        break;
    }
    const bool scattered = p->ArrayShape == PANEL_BARA;
    for (QWidget* w : std::initializer_list<QWidget*>{
             Panel_Maker_cmb, Panel_Kata_cmb, Panel_Bottom_edt, Panel_yoko_edt, Panel_tate_edt,
             Panel_yoko_rbtn, Panel_tate_rbtn, Edt_pitch_LR, Edt_pitch_UD, Panel_hoi_siki_edt,
             Panel_ksya_edt, Panel_ksya_sun_edt}) {
        w->setEnabled(!scattered);
    }
    Pnl_Position->setVisible(!scattered);
    const bool movable = p->HostId < 0 && !scattered;
    Panel_iti_x_edt->setEnabled(movable);
    Panel_iti_y_edt->setEnabled(movable);
    CopyButton->setEnabled(movable);
    // An array on a host is placed by its host's roof plan.
    PlaceButton->setEnabled(movable);
    if (!scattered) {
        Tuibi_rdgClick();
    }
}

void TZuzi_Panel_frm::ShowModuleSize() {
    // Writes as well as shows: the model chosen in the combo box is stored, and SetModule applies
    // the database to the entry before the size is computed. A PANEL_BARA entry skips both steps.
    Tpanel* p = Current();
    if (!p) {
        return;
    }
    if (p->ArrayShape != PANEL_BARA) {
        // A model no longer in the database stays the entry's until one is chosen.
        if (Panel_Kata_cmb->currentIndex() >= 0) {
            p->Module.Model = Panel_Kata_cmb->currentText().toStdString();
        }
        if (modules_) {
            p->SetModule(*modules_);
        }
    }
    const ObjectDialogs::TPanelSizeLabels size = ObjectDialogs::PanelSizeLabels(
        *p, EditText(Panel_yoko_edt), EditText(Panel_tate_edt), Panel_Nini_rbtn->isChecked());
    const auto& units = GlobalUnitConverter();
    Panel_yoko_mdl_lbl->setText(QString::fromStdString(units.LengthToString(size.Width)));
    Panel_tate_mdl_lbl->setText(QString::fromStdString(units.LengthToString(size.Depth)));
}
