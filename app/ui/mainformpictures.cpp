// The site's picture underlays: the list window of the main window.

#include "app/ui/mainform.h"

#include "cadview/ui/framecadview.h"
#include "sitetools/ui/draftpicturelistform.h"

namespace App {

void TMainForm::DraftPictureItemClick() {
    if (!draftPictureList_) {
        draftPictureList_ = new TCad_DraftPictureListForm(this, [this] { return Document(); });
        draftPictureList_->OnChanged = [this] {
            if (Frame3dCad) {
                Frame3dCad->update();
            }
        };
    }
    draftPictureList_->show();
    draftPictureList_->raise();
    draftPictureList_->RefreshItems();
}

} // namespace App
