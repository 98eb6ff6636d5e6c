// The main window's commands of the power and the economy report: their
// windows and their column settings.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/programvalues.h"
#include "app/resultconditions.h"
#include "document/kage.h"
#include "reports/econochohyo.h"
#include "reports/powerchohyo.h"
#include "reports/ui/chohyofrm.h"
#include "reports/ui/chohyosetteifrm.h"
#include "reports/ui/ecochohyofrm.h"
#include "yield/watt.h"

namespace App {

namespace {

// The first result speaks for the whole run; without results the count is 0.
int ResultInverterCount(const Twatt& watt) {
    return watt.results.empty() ? 0 : watt.results.front().InverterCount();
}

} // namespace

// Runs the dialog inside a project step, so what it changes in the document and what accepted adds
// belong to one step. Without a document the dialog is simply shown.
int TMainForm::RunDocumentDialog(QDialog& dialog, const std::function<void()>& accepted) {
    constexpr int kOk = 1;
    Tkage* document = Document();
    const auto show = [&] {
        const bool ok = dialog.exec() == QDialog::Accepted;
        if (ok && accepted) {
            // Called before the step returns its result, which keeps these changes inside the
            // step.
            accepted();
        }
        return ok ? kOk : 2;
    };
    const int result = document
                           ? document->RunProjectStep(
                                 show, [&dialog] { return dialog.windowTitle().toStdString(); })
                           : show();
    // The step works with 1 for accepted and 2 for not; callers get Qt's own dialog codes back.
    return result == kOk ? QDialog::Accepted : QDialog::Rejected;
}

// The window lives inside show, so its title has to be copied out for the step's name. The string
// is declared here because the naming function reads it after the window is gone.
void TMainForm::RunReportWindow(const std::function<void(std::string& title)>& show) {
    // The window's settings button edits the document's columns: what the
    // window leaves changed is one step named by the window, none when it
    // changed nothing.
    constexpr int kOk = 1;
    std::string title;
    Tkage* document = Document();
    if (!document) {
        show(title);
        return;
    }
    document->RunProjectStep(
        [&] {
            show(title);
            // Returned however the window was closed, because its settings button may have changed
            // columns even if the window itself was not accepted.
            return kOk;
        },
        [&title] { return title; });
}

void TMainForm::ReportSettingsItemClick() {
    Twatt& watt = core_.GetWatt();
    Tfrm_Chohyosettei dialog(this, &core_.GetPowerReport(), &core_.GetStandardPowerReport(),
                             watt.selectedInverter, ResultInverterCount(watt),
                             &ProgramValues().DocumentFolder);
    // The document's columns and the chosen inverter: one step named by the dialog.
    if (RunDocumentDialog(dialog, [&] {
            watt.selectedInverter = core_.GetPowerReport().inverterIndex;
        }) == QDialog::Accepted) {
        if (!watt.results.empty()) {
            // With fewer than two inverters there is nothing to choose, so the rows are built for
            // index 0. With three inverters and a selection of 2, index 2 is used.
            const int inverter = ResultInverterCount(watt) < 2 ? 0 : watt.selectedInverter;
            core_.GetPowerReport().BuildRows(inverter, -999, 0);
        }
        RepaintActivePage();
    }
}

// Edits the standard report rather than the document's, so there is no project step; changes are
// saved through the callback into the program's settings.
void TMainForm::ChohyoSettingsItemClick() {
    Twatt& watt = core_.GetWatt();
    Tfrm_Chohyosettei dialog(this, &core_.GetStandardPowerReport(), nullptr, watt.selectedInverter,
                             ResultInverterCount(watt), &ProgramValues().DocumentFolder);
    dialog.Model().OnSaveSettings = [this] { core_.SaveSettings(); };
    dialog.exec();
}

void TMainForm::ShowReportItemClick() {
    // The system summary the window shows, as the CSV export records it: of
    // the document as it stands.
    if (core_.IsDocumentOpen() && !core_.GetWatt().results.empty()) {
        // Recorded before the window is built. It needs both an open document and results, as it
        // dereferences the document.
        RecordResultConditions(core_.GetWatt(), *core_.GetDocument(), core_.GetIV(), true);
    }
    RunReportWindow([this](std::string& title) {
        Tfrm_chohyo window(this, &core_.GetStandardPowerReport(), true, &core_.GetPowerReport(),
                           &ProgramValues().ExportFolder);
        // Taken before exec, so the step has its name whichever way the window closes.
        title = window.windowTitle().toStdString();
        if (window.exec() == QDialog::Accepted) {
            // Program settings are saved on acceptance alone; column changes in the document are
            // left to the surrounding step.
            core_.SaveSettings();
        }
    });
    RepaintActivePage();
}

void TMainForm::Eco_ReportSetingsItemClick() {
    TFrm_EcoChohyosettei dialog(this, &core_.GetStandardEconomyReport(), &core_.GetEconomyReport(),
                                &ProgramValues().DocumentFolder);
    // No accepted function is needed: unlike the power settings, there is no selection to copy
    // back.
    RunDocumentDialog(dialog);
    RepaintActivePage();
}

void TMainForm::EcoChohyoSettingsItemClick() {
    TEconoChohyo& standard = core_.GetStandardEconomyReport();
    // Runs before the dialog is constructed on this report.
    standard.InitColumns();
    TFrm_EcoChohyosettei dialog(this, nullptr, &standard, &ProgramValues().DocumentFolder);
    dialog.Model().OnSaveSettings = [this] { core_.SaveSettings(); };
    dialog.exec();
}

// Follows the same course as ShowReportItemClick, without recording result conditions first.
void TMainForm::Eco_ShowReportItemClick() {
    RunReportWindow([this](std::string& title) {
        Tfrm_eco_chohyo window(this, &core_.GetStandardEconomyReport(), true,
                               &core_.GetEconomyReport(), &ProgramValues().ExportFolder);
        title = window.windowTitle().toStdString();
        if (window.exec() == QDialog::Accepted) {
            core_.SaveSettings();
        }
    });
    RepaintActivePage();
}

} // namespace App
