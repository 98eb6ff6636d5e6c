// The checks and window steps that the calculation commands share.

#include "app/calccommands.h"

#include "app/applicationcore.h"
#include "app/calcmessages.h"
#include "model/panel.h"

namespace App {

bool TCalcCommands::IsIvSystemReady() const {
    const TIV& iv = core_.GetIV();
    if (iv.InverterCount < 1 || iv.StringCount < 1 || iv.SeriesCount < 1) {
        return false;
    }
    const Tkage& document = *core_.GetDocument();
    std::vector<Tpanel> copies;
    copies.reserve(document.GetPanelCount());
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        copies.push_back(*document.GetPanel(i));
    }
    std::vector<const Tpanel*> panels;
    for (const Tpanel& panel : copies) {
        panels.push_back(&panel);
    }
    // The wiring rebuilt on a copy: a refused command leaves the system as it was.
    TIV wired = iv;
    wired.MapPanelCells(panels);
    for (int i = 0; i < iv.InverterCount; ++i) {
        if (i >= static_cast<int>(wired.Syst.Inverters.size())) {
            return false;
        }
        bool hasWiredString = false;
        for (const TivStr& string : wired.Syst.Inverters[static_cast<std::size_t>(i)].Strings) {
            for (const Tivmodule& module : string.Modules) {
                hasWiredString = hasWiredString || module.ArrayIndex >= 0;
            }
        }
        if (!hasWiredString) {
            return false;
        }
    }
    return true;
}

void TCalcCommands::RefreshIntersections() {
    core_.GetDocument()->GetCadManager().MakeScenePlates(core_.ColorSetting, false);
}

void TCalcCommands::ShowPage(int page) {
    if (Window.ShowPage) {
        Window.ShowPage(page);
    }
}

void TCalcCommands::ShowModelTime() {
    if (Window.SetupPageControls) {
        Window.SetupPageControls(0);
    }
    Call(Window.InvalidateView);
    Call(Window.SetTimeTrackBars);
}

bool TCalcCommands::AnswerCollision(const std::string& text,
                                    const std::function<void()>& restore) {
    CalcMessages::TErrorOkCancelBox box;
    if (box.Show(text) == Message::mrOk) {
        ShowPage(0);
    } else {
        restore();
    }
    return true;
}

} // namespace App
