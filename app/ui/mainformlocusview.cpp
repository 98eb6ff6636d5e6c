// The locus view of the main window: the 3D page showing the loci a silent
// locus run left in the document, with the locus menu in place of the main
// menu, until the locus menu's Close puts everything back.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/autosave.h"
#include "cadview/ui/framecadview.h"
#include "document/kage.h"

#include <QAction>
#include <QMenuBar>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QToolBar>

namespace App {

void TMainForm::ShowLocusMenu(bool shown) {
    for (QAction* action : menuBar()->actions()) {
        const bool locus = locusMenuItems_.contains(action);
        action->setVisible(locus == shown);
    }
}

void TMainForm::EnterLocusDisplay() {
    SetActivePage(kCadPage);
    SetupPageControls(kCadPage);
    if (Tkage* document = Document()) {
        document->LociShown = true;
    }
    locusDisplay_ = true;
    ShowLocusMenu(true);
    CAD_x_sclb->hide();
    CAD_y_sclb->hide();
    TimeTrackBar_hm->setEnabled(false);
    TimeTrackBar_md->setEnabled(false);
    ToolBar->setEnabled(false);
    Vsmr_Page->setEnabled(false);
    // No maximise button and a border that does not resize.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(size());
    if (shown) {
        show();
    }
}

void TMainForm::CloseLocusView() {
    Tkage* document = Document();
    if (document) {
        document->LociShown = false;
        document->Loci.clear();
    }
    locusDisplay_ = false;
    ShowLocusMenu(false);
    CAD_x_sclb->show();
    CAD_y_sclb->show();
    const bool shown = isVisible();
    setMinimumSize(400, 300);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    if (shown) {
        show();
    }
    ToolBar->setEnabled(true);
    Vsmr_Page->setEnabled(true);
    TimeTrackBar_hm->setEnabled(true);
    TimeTrackBar_md->setEnabled(true);
    Frame3dCad->setEnabled(true);
    Frame3dCad->update();
    core_.GetAutoSave().ClearHold();
}

void TMainForm::PrintLocusItemClick() {
    PrintContent(&TMainForm::DrawLocusPage);
}

} // namespace App
