/*
 * Edits a start time, an end time and a step in input_, which is filled from the document when the
 * dialog is constructed. The shared TLocusTimeControls carries each change of the spins and the
 * interval edit into input_ and shows the outcome. The document is written in one place only,
 * OKBtnClick, after the pending leave rule has run and input_ agrees to be stored.
 */
#include "shading/ui/kagesimulationfrm.h"

#include "core/ui/dialogcontrols.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "shading/ui/locustimecontrols.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

TLocusTimeMessages SimulationMessages() {
    const auto& t = Translation::TransString().GetVesmiraIni()->zuzi_simulation;
    return {t.Msg0, t.Msg1};
}

} // namespace

Tkage_simulation_frm::Tkage_simulation_frm(QWidget* owner, Tkage& document)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      document_(document), input_(document, SimulationMessages()) {
    setObjectName(QStringLiteral("kage_simulation_frm"));
    setWindowTitle(QStringLiteral("Shadow Simulating"));
    setModal(true);

    Setting_pnl = new QWidget(this);
    Setting_pnl->setObjectName(QStringLiteral("Setting_pnl"));
    Setting_pnl->setGeometry(8, 8, 232, 96);
    DialogControls::MakeFittedLabel(Setting_pnl, "Label1", "From", 8, 13);
    Date_hour_1_csedt = new TLocusTimeSpin(Setting_pnl, "Date_hour_1_csedt", 23);
    Date_hour_1_csedt->setGeometry(52, 8, 48, 24);
    DialogControls::MakeFittedLabel(Setting_pnl, "Label2", ":", 104, 13);
    Date_min_1_csedt = new TLocusTimeSpin(Setting_pnl, "Date_min_1_csedt", 59);
    Date_min_1_csedt->setGeometry(112, 8, 48, 24);
    DialogControls::MakeFittedLabel(Setting_pnl, "Label3", "～", 168, 13);
    DialogControls::MakeFittedLabel(Setting_pnl, "Label4", "To", 8, 41);
    Date_hour_2_csedt = new TLocusTimeSpin(Setting_pnl, "Date_hour_2_csedt", 23);
    Date_hour_2_csedt->setGeometry(52, 36, 48, 24);
    DialogControls::MakeFittedLabel(Setting_pnl, "Label5", ":", 104, 41);
    Date_min_2_csedt = new TLocusTimeSpin(Setting_pnl, "Date_min_2_csedt", 59);
    Date_min_2_csedt->setGeometry(112, 36, 48, 24);
    Date_kankaku_edt = DialogControls::MakeEdit(Setting_pnl, "Date_kankaku_edt", 52, 66, 48, 0);
    DialogControls::MakeFittedLabel(Setting_pnl, "Label6", "minute intervals", 106, 69);

    OKBtn = DialogControls::MakeButton(this, "OKBtn", "OK", 64, 112, 80,
                                       DialogControls::kTallButtonHeight,
                                       DialogControls::TEnter::Default);
    CancelBtn = DialogControls::MakeButton(this, "CancelBtn", "Cancel", 152, 112, 80,
                                           DialogControls::kTallButtonHeight);
    resize(248, 148);
    setFixedSize(size());

    // Both calls take the dialog as a whole, so they follow the creation of its last label and
    // button.
    ApplyUiFont(this);
    Translation::Translate("Tkage_simulation_frm", this);

    // The order start hour, start minute, end hour, end minute matters: TLocusTimeControls casts
    // the array index to TLocusTimeInput::TSpin. As a QObject child of the dialog the controls
    // object is deleted with it.
    timeControls_ = new TLocusTimeControls(
        this, input_, Date_kankaku_edt,
        {Date_hour_1_csedt, Date_min_1_csedt, Date_hour_2_csedt, Date_min_2_csedt});
    connect(OKBtn, &QPushButton::clicked, this, &Tkage_simulation_frm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void Tkage_simulation_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, as when a minimised window is
    // restored; only a show by the program loads the controls.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void Tkage_simulation_frm::FormShow() {
    timeControls_->Show();
}

void Tkage_simulation_frm::OKBtnClick() {
    // Taking the focus makes a focused input run its leave rule, also when Enter pressed the
    // button without moving the focus.
    OKBtn->setFocus();
    // Catches an input that was changed without a focus change, which is still marked as pending.
    timeControls_->RunExitRules();
    // A refusal leaves the dialog open and the document as it was, so the user can correct the
    // input.
    if (!input_.CanStore()) {
        return;
    }
    input_.Store(document_);
    accept();
}
