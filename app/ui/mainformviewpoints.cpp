// The viewpoint book of the main window, bound to the document's view slots.

#include "app/ui/mainform.h"

#include "cadview/ui/framecadview.h"
#include "document/kage.h"
#include "sitetools/ui/viewpointform.h"

namespace App {

// The form is created once and reused. The read and write callbacks are bound again at each
// opening, because CloseViewPointList clears them. They ask for the document when called, so they
// hold no pointer to one that has since been replaced.
void TMainForm::MenuViewBookMarkClick() {
    if (!viewPointForm_) {
        viewPointForm_ = new TViewPointForm(this);
        viewPointForm_->OnSelectViewPoint = [this](int slot) { SelectViewPoint(slot); };
    }
    viewPointForm_->OnReadViewPoint = [this](TViewInfo& view, int slot) {
        if (const Tkage* document = Document()) {
            document->GetViewPoint(view, slot);
        }
    };
    viewPointForm_->OnWriteViewPoint = [this](const TViewInfo& view, int slot) {
        if (Tkage* document = Document()) {
            document->SetViewPoint(view, slot);
        }
    };
    viewPointForm_->show();
    viewPointForm_->RefreshRows();
    viewPointForm_->raise();
}

void TMainForm::SelectViewPoint(int slot) {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    // The view is recalled first, so that the track bars and the repaint follow the recalled
    // state.
    document->RecallViewPoint(slot);
    SetTimeTrackBars();
    Frame3dCad->update();
}

void TMainForm::RefreshViewPointList() {
    if (viewPointForm_ && viewPointForm_->isVisible()) {
        viewPointForm_->RefreshRows();
    }
}

void TMainForm::CloseViewPointList() {
    if (!viewPointForm_) {
        return;
    }
    // Both callbacks are cleared before the rows are refreshed, so the refresh cannot read slots
    // from the document through them.
    viewPointForm_->OnReadViewPoint = nullptr;
    viewPointForm_->OnWriteViewPoint = nullptr;
    viewPointForm_->RefreshRows();
    viewPointForm_->hide();
}

} // namespace App
