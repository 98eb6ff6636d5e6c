// The main window's load and price command.
#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "economics/ui/ecofukadenfrm.h"
#include "platform/locale.h"

namespace App {

void TMainForm::LoadConfigItemClick() {
    if (!core_.IsDocumentOpen()) {
        return;
    }
    TEco_Fukaden_frm dialog(this, &core_.GetEcono());
    // The loads and prices are one step named by the dialog; the economy run
    // after it none.
    if (RunDocumentDialog(dialog) == QDialog::Accepted) {
        RecalculateEconomy();
        // Outside the Japanese edition the tariff defaults are the settings file's.
        if (!Platform::IsJapaneseEdition()) {
            core_.SaveSettings();
        }
    }
    RepaintActivePage();
}

} // namespace App
