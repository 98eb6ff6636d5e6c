// The background CAD data sets of the 3D CAD page: their dialog, with the
// document's list put back after Cancel, and the menu command that imports
// CAD data first when the document has none.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "cadview/ui/framecadview.h"
#include "document/kage.h"
#include "objectdialogs/ui/zuzihaikeifrm.h"

#include <QWidget>

#include <optional>

namespace App {

namespace {

// The dialog on the document's list, which the backup taken before restores
// after Cancel; the view is repainted either way.
int RunBackgroundDialog(TMainForm& window, Tkage& document, const TColorSetting* colors,
                        const std::function<void(QWidget*, Tkage&)>& import,
                        std::optional<int> start) {
    TZuzi_Haikei_frm form(&window, colors, document);
    form.RunImport = import;
    if (start) {
        document.SetHaikeiIndex(*start);
    }
    const int result = form.exec();
    if (result != TZuzi_Haikei_frm::kResultOk) {
        document.RestoreHaikeiList();
    }
    return result == TZuzi_Haikei_frm::kResultOk ? TZuzi_Haikei_frm::kResultOk
                                                  : TZuzi_Haikei_frm::kResultCancel;
}

} // namespace

int TMainForm::EditBackground(int index) {
    Tkage* document = Document();
    if (!document) {
        return 0;
    }
    document->BackupHaikeiList();
    return RunBackgroundDialog(*this, *document, &core_.ColorSetting, RunCadDataImport, index);
}

void TMainForm::HaikeiItemClick() {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    if (CancelRotation) {
        CancelRotation();
    }
    // Taken before the import, so that Cancel also drops what it brought in.
    document->BackupHaikeiList();
    if (document->GetHaikeiList().empty()) {
        if (!RunCadDataImport) {
            return;
        }
        RunCadDataImport(this, *document);
        document->HaikeiListChanged();
        if (document->GetHaikeiList().empty()) {
            return;
        }
    }
    RunBackgroundDialog(*this, *document, &core_.ColorSetting, RunCadDataImport, std::nullopt);
    Frame3dCad->update();
}

} // namespace App
