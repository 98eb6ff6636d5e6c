// The pages the main window draws for printing: every size follows the
// page's printable rectangle.

#include "app/ui/mainform.h"

#include "cadview/ui/framecadmain.h"
#include "core/rect.h"
#include "core/ui/print.h"
#include "document/kage.h"

namespace App {

void TMainForm::DrawCadPage(Common::Print::TPage& page) {
    Tkage* document = Document();
    TCanvas* canvas = page.GetCanvas();
    if (!document || !canvas || !cadFrame_) {
        return;
    }
    cadFrame_->DrawPrintImage(*document, *canvas, page.GetPrintRect());
}

} // namespace App
