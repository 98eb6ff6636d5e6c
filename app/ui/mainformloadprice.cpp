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
    if (dialog.exec() == QDialog::Accepted) {
        RecalculateEconomy();
        // Outside the Japanese edition the tariff defaults are the settings file's.
        if (!Platform::IsJapaneseEdition()) {
            core_.SaveSettings();
        }
    }
    RepaintActivePage();
}

} // namespace App
