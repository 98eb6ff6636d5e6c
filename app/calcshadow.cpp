// The shadow menu's continuous display and reference-time settings.

#include "app/calccommands.h"

#include "app/applicationcore.h"
#include "app/calcmessages.h"
#include "core/progress.h"

namespace App {

bool TCalcCommands::ShadowSimulation() {
    Call(Window.CancelRotation);
    Tkage& document = *core_.GetDocument();
    if (!document.HasShadowObjects()) {
        CalcMessages::TPlainBox().Show(CalcMessages::Texts().Message.CantDraw);
        return false;
    }
    RefreshIntersections();
    // Overlaps of sun-tracking arrays depend on the time: the pre-check walks them.
    if (document.GetCadManager().HasBlockingIntersection()) {
        CalcMessages::Error(CalcMessages::Texts().Message.ObjectIntersectError);
        return false;
    }
    // A missing dialog counts as Cancel. Page 0 is shown afterwards whatever the answer was.
    const int result = Dialogs.SimulationTime ? Dialogs.SimulationTime(document) : Message::mrCancel;
    ShowPage(0);
    bool replayed = false;
    // The collision walk runs only after OK, when the dialog has had its chance to change the
    // times; a reported collision leaves the result false.
    if (result == Message::mrOk && !CheckSimulationTrackingCollisions()) {
        // This value stands when the step is below 1: nothing is animated, yet the call returns
        // true. With a step of 1 or more the animation's own result replaces it.
        replayed = true;
        if (document.SimStep >= 1) {
            // Remembered so that a time bar that was closed before the animation is not opened by
            // it.
            const bool timeBar = Window.IsTimeBarOn && Window.IsTimeBarOn();
            if (Window.EnableWindow) {
                Window.EnableWindow(false);
            }
            if (timeBar && Window.ShowTimeBarPanel) {
                Window.ShowTimeBarPanel(false);
            }
            TShadowAnimationHooks hooks;
            hooks.ShowLabel = Window.ShowProgressLabel;
            hooks.OnStep = Window.RedrawView;
            hooks.Pause = Window.Pause;
            replayed = document.RunShadowAnimation(hooks);
            if (timeBar && Window.ShowTimeBarPanel) {
                Window.ShowTimeBarPanel(true);
            }
            Call(Window.SetTimeTrackBars);
            if (Window.EnableWindow) {
                Window.EnableWindow(true);
            }
        }
    }
    // Reached after Cancel and after a collision as well, so the view is refreshed on each path
    // that got as far as the dialog.
    Call(Window.InvalidateView);
    Call(Window.RepaintActivePage);
    return replayed;
}

void TCalcCommands::TimeSettings() {
    // The settings are written only on OK, but both repaints follow in either case.
    if (Dialogs.ReferenceTime && Dialogs.ReferenceTime(core_.TimeConfig) == Message::mrOk) {
        core_.SaveSettings();
    }
    Call(Window.InvalidateView);
    Call(Window.RepaintActivePage);
}

} // namespace App
