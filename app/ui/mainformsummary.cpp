// The main window's summary print and calculation-conditions list: the
// summary print dialog on the document's models with the window's print
// driver, and the one modeless conditions window, filled afresh whenever an
// edit may have changed what it shows.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/documentplots.h"
#include "app/ui/resultpages.h"
#include "core/ui/print.h"
#include "document/kage.h"
#include "electrical/ui/circuitconfigfrm.h"
#include "iv/iv.h"
#include "reports/ui/conditionslistform.h"
#include "reports/ui/totalprintfrm.h"

namespace App {

Common::Print::TPrinter& TMainForm::PrintDriver() {
    if (!printDriver_) {
        printDriver_ = std::make_unique<Common::Print::TPrinter>();
        printDriver_->SetParentWindow(this);
    }
    return *printDriver_;
}

TConditionsListForm* TMainForm::ConditionsList() const {
    return static_cast<TConditionsListForm*>(conditionsList_.data());
}

void TMainForm::TotalPrintSetUpItemClick() {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    TTotalPrint_frm dialog(this, document, &core_.GetWatt(), &core_.GetEcono(),
                           &core_.GetPowerReport(), &core_.GetEconomyReport(),
                           &ResultPages().PowerYearPlot(), &ResultPages().EcoRecoveryPlot());
    dialog.SaveSettings = [this] { core_.SaveSettings(); };
    dialog.SetPrinter(&PrintDriver());
    // The print texts the document keeps, stored by OK and by Print and
    // Preview alike: one step named by the dialog (none when they stand).
    document->RunProjectStep(
        [&] {
            if (ExecTotalPrint) {
                ExecTotalPrint(dialog);
            } else {
                dialog.exec();
            }
            return 1;
        },
        [&dialog] { return dialog.windowTitle().toStdString(); });
}

void TMainForm::StoreCircuitCounts() {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    TIV& iv = core_.GetIV();
    {
        TIV_mdl_Kousei_frm circuit(this, &iv, document, &core_.GetWatt(), core_.PhotonData);
        circuit.UpdateSummary();
        iv.CircuitModuleCount = circuit.Work().CircuitModuleCount;
    }
    iv.SystemCapacity = document->GetSystemCapacity();
}

void TMainForm::ConditionsListItemClick() {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    delete conditionsList_.data();
    StoreCircuitCounts();
    auto* list = new TConditionsListForm(this, &core_.GetWatt(), document, &core_.GetIV());
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    list->OpenDialog = [this](Report::TConditionDialog dialog) {
        switch (dialog) {
        case Report::TConditionDialog::Site:
            InstallationLocationItemClick();
            break;
        case Report::TConditionDialog::Circuit:
            ModuleStructureItemClick();
            break;
        case Report::TConditionDialog::Parameters:
            ParameterItemClick();
            break;
        case Report::TConditionDialog::PowerSettings:
            SettingsForPowerCalcItemClick();
            break;
        case Report::TConditionDialog::OutputControl:
            OutputPowerControlSettingItemClick();
            break;
        case Report::TConditionDialog::Shadow:
            SelectShadowTypeClick();
            break;
        }
    };
    conditionsList_ = list;
    list->show();
}

void TMainForm::RefreshConditionsList() {
    if (!conditionsList_ || !conditionsList_->isVisible()) {
        return;
    }
    conditionsList_->hide();
    StoreCircuitCounts();
    conditionsList_->show();
}

} // namespace App
