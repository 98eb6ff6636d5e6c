// The locus view of the main window: the 3D page showing the loci a silent
// locus run left in the document, with the locus menu in place of the main
// menu, until the locus menu's Close puts everything back. The demonstration
// shows its locus steps in it; while a demonstration plays its stop command
// stays on the menu bar beside the locus menu, and closing the view leaves
// the tool bar and the pages disabled for it.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/autosave.h"
#include "cadview/cadviewcontrol.h"
#include "cadview/ui/framecadview.h"
#include "core/canvas.h"
#include "core/programstate.h"
#include "document/kage.h"

#include <QAction>
#include <QMenuBar>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QToolBar>

namespace App {

void TMainForm::RefreshMenuBar() {
    const bool demo = DemoPlaying;
    for (QAction* action : menuBar()->actions()) {
        if (locusMenuItems_.contains(action)) {
            action->setVisible(locusDisplay_);
        } else if (action == StopDemoItem) {
            action->setVisible(demo);
        } else {
            action->setVisible(!locusDisplay_ && !demo);
        }
    }
}

bool TMainForm::PaintLocusView() {
    Tkage* document = Document();
    if (!locusDisplay_ || !document || document->Loci.empty()) {
        return false;
    }
    TDvkCanvas* canvas = Frame3dCad->GetDrawCanvas();
    if (!canvas) {
        return false;
    }
    const TRect client(0, 0, Frame3dCad->width(), Frame3dCad->height());
    canvas->Brush.Color = clWhite;
    canvas->Brush.Style = bsSolid;
    canvas->FillRect(client);
    document->DrawLocus(*canvas, client, 0);
    return true;
}

void TMainForm::EnterLocusDisplay() {
    SetActivePage(kCadPage);
    SetupPageControls(kCadPage);
    if (Tkage* document = Document()) {
        document->LociShown = true;
    }
    locusDisplay_ = true;
    RefreshMenuBar();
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
    RefreshMenuBar();
    CAD_x_sclb->show();
    CAD_y_sclb->show();
    const bool shown = isVisible();
    setMinimumSize(400, 300);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    if (shown) {
        show();
    }
    // A playing demonstration keeps the tool bar and the pages to itself.
    ToolBar->setEnabled(!DemoPlaying);
    Vsmr_Page->setEnabled(!DemoPlaying);
    TimeTrackBar_hm->setEnabled(true);
    TimeTrackBar_md->setEnabled(true);
    Frame3dCad->setEnabled(true);
    Frame3dCad->Control().InvalidatePlates();
    Frame3dCad->update();
    core_.GetAutoSave().ClearHold();
}

void TMainForm::PrintLocusItemClick() {
    PrintContent(&TMainForm::DrawLocusPage);
}

} // namespace App
