// The I-V and power menus: the I-V calculation, the dialogs of both menus
// and the guarded start of the yield run.

#include "app/calccommands.h"
#include "app/documentplots.h"

#include "app/applicationcore.h"
#include "app/calcmessages.h"
#include "app/programvalues.h"
#include "core/message.h"
#include "yield/watt.h"
#include "core/numutil.h"
#include "iv/yieldruncheck.h"
#include "model/panel.h"
#include "reports/powerchohyo.h"
#include "yield/settingsdialogs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace App {

namespace {

// The window held disabled and the auto-save service held for a run, both
// released however the run ends.
class TRunHold {
public:
    TRunHold(TAutoSave& autoSave, const std::function<void(bool)>& enable)
        : autoSave_(autoSave), enable_(enable) {
        autoSave_.Hold();
        if (enable_) {
            enable_(false);
        }
    }
    ~TRunHold() {
        if (enable_) {
            enable_(true);
        }
        autoSave_.Release();
    }
    TRunHold(const TRunHold&) = delete;
    TRunHold& operator=(const TRunHold&) = delete;

private:
    TAutoSave& autoSave_;
    const std::function<void(bool)>& enable_;
};

} // namespace

Tpv TCalcCommands::WorkingModules() const {
    return core_.WorkingModuleDatabase();
}

// ---- the I-V menu ----

bool TCalcCommands::IVPVCalculation() {
    Call(Window.CancelRotation);
    if (!IsIvSystemReady()) {
        CalcMessages::Warn(CalcMessages::Texts().MainForm.Imperfect);
        return false;
    }
    const Tpv modules = WorkingModules();
    core_.GetIV().Calculate(*core_.GetDocument(), modules);
    ShowPage(1);
    Call(Window.PaintIvPage);
    return true;
}

void TCalcCommands::ShadowPattern() {
    if (!IsIvSystemReady()) {
        CalcMessages::Warn(CalcMessages::Texts().MainForm.Imperfect);
        return;
    }
    RefreshIntersections();
    if (core_.GetDocument()->GetCadManager().HasPanelIntersection()) {
        CalcMessages::Error(CalcMessages::Texts().Message.ArrayIntersectError);
        return;
    }
    // The shade tree and density the I-V calculator keeps: one step named by
    // the window.
    Dialogs.ShownTitle.clear();
    core_.GetDocument()->RunProjectStep(
        [this] { return Dialogs.ShadePattern ? Dialogs.ShadePattern() : Message::mrCancel; },
        [this] { return Dialogs.ShownTitle; });
    Call(Window.InvalidateView);
    Call(Window.RepaintActivePage);
    Call(Window.RefreshConditionsList);
}

void TCalcCommands::GraphConfig() {
    const bool ready = IsIvSystemReady();
    const Tpv modules = WorkingModules();
    // The options as saved: one step named by the dialog. The calculation
    // after it is no edit, as after any run.
    int result = Message::mrCancel;
    Dialogs.ShownTitle.clear();
    core_.GetDocument()->RunProjectStep(
        [&] {
            result = Dialogs.IvGraph ? Dialogs.IvGraph(ready, modules) : Message::mrCancel;
            return result;
        },
        [this] { return Dialogs.ShownTitle; });
    if (result == Message::mrOk && ready) {
        IVPVCalculation();
    }
    Call(Window.PageChange);
}

void TCalcCommands::Result() {
    if (Dialogs.IvResults && Dialogs.IvResults() == Message::mrOk) {
        core_.WriteSettingFile();
    }
    Call(Window.RepaintActivePage);
}

TCalcDialogs::TExportChoice TCalcCommands::AskExport(const std::string& filter,
                                                     const std::string& extension) {
    if (!Dialogs.AskExportPath) {
        return {};
    }
    TProgramValues& values = ProgramValues();
    TCalcDialogs::TExportChoice choice = Dialogs.AskExportPath(filter, extension, values.ExportFolder);
    if (!choice.path.empty()) {
        values.ExportFolder = std::filesystem::path(choice.path).parent_path().string();
        core_.WriteSettingFile();
    }
    return choice;
}

bool TCalcCommands::SaveInCsv() {
    const std::string path = AskExport(CalcMessages::Texts().FileType.CSV, "csv").path;
    return !path.empty() && core_.GetIV().SaveCsv(path, 0);
}

bool TCalcCommands::SaveInBmp() {
    const std::string path = AskExport("Bitmaps (*.bmp)|*.bmp", "bmp").path;
    return !path.empty() && Dialogs.SaveIvBitmap && Dialogs.SaveIvBitmap(path);
}

void TCalcCommands::ModuleStructure() {
    Call(Window.CancelRotation);
    Tkage& document = *core_.GetDocument();
    if (document.GetPanelCount() > 0) {
        document.EditCircuitConfiguration(core_.PhotonData ? 1 : 0);
        Call(Window.InvalidateView);
    } else {
        CalcMessages::Warn(CalcMessages::Texts().Message.NoArray);
    }
    if (ActivePage() == 1 && Window.SetupPageControls) {
        Window.SetupPageControls(1);
    }
    Call(Window.RefreshConditionsList);
}

void TCalcCommands::Parameter() {
    Tkage& document = *core_.GetDocument();
    if (document.GetPanelCount() > 0) {
        const Tpv modules = WorkingModules();
        if (document.EditIVParameters(&modules) == Message::mrOk) {
            Call(Window.InvalidateView);
        }
    } else {
        CalcMessages::Warn(CalcMessages::Texts().Message.NoArray);
    }
    Call(Window.RepaintActivePage);
    Call(Window.RefreshConditionsList);
}

// ---- the power menu ----

void TCalcCommands::SettingsForPowerCalc() {
    // The document's settings: one step named by the dialog.
    core_.GetDocument()->EditPowerSettings(0);
    Call(Window.RepaintActivePage);
    Call(Window.RefreshConditionsList);
}

int TCalcCommands::OutputPowerControlSetting() {
    Twatt& watt = core_.GetWatt();
    // The control as saved: one step named by the dialog, for OK and for the
    // command that applies it to the results alike.
    int result = Message::mrCancel;
    Dialogs.ShownTitle.clear();
    core_.GetDocument()->RunProjectStep(
        [&] {
            PowerControl::TOutputPowerControl edited = watt.GetOutputPowerControl();
            result = Dialogs.OutputPowerControl
                         ? Dialogs.OutputPowerControl(watt.GetOutputPowerControl(), edited)
                         : Message::mrCancel;
            if (result == Message::mrOk || result == kOutputControlReflected) {
                watt.SetOutputPowerControl(edited);
            }
            if (result == kOutputControlReflected) {
                watt.CommitOutputControl();
            }
            return result == kOutputControlReflected ? Message::mrOk : result;
        },
        [this] { return Dialogs.ShownTitle; });
    if (result == kOutputControlReflected) {
        watt.ApplyOutputControl();
        // The result period and the display selection start over, as after a run.
        watt.SnapshotReportSelection();
        watt.SnapshotPageSelection();
        watt.pageSelection.inverter = -1;
        watt.pageSelection.valid = false;
        Call(Window.SetupPeriodChoice);
        // The economy follows the changed energies, as after a run.
        core_.RunEconomy();
        Call(Window.RecalculateEconomy);
        Call(Window.DrawPowerGraph);
    }
    Call(Window.RefreshConditionsList);
    return result;
}

bool TCalcCommands::CheckModuleFitForPeriod() {
    return PassesRunRule(RunCheck::TRule::ModuleFit);
}

TLiveGraphLimits TCalcCommands::LiveGraphLimits() const {
    const TIV& iv = core_.GetIV();
    const Tkage& document = *core_.GetDocument();
    double largestVoltage = 0.0;
    double currentSum = 0.0;
    const int inverters = std::min<int>(iv.InverterCount, static_cast<int>(iv.Syst.Inverters.size()));
    for (int e = 0; e < inverters; ++e) {
        const TivInv& inverter = iv.Syst.Inverters[static_cast<std::size_t>(e)];
        for (int s = 0; s < static_cast<int>(inverter.Strings.size()); ++s) {
            const int array = iv.Syst.GetArrayIndex(e, s, 0);
            if (array < 0 || static_cast<unsigned>(array) >= document.GetPanelCount()) {
                continue;
            }
            const Tpvmodule& module = document.GetPanel(static_cast<unsigned>(array))->Module;
            const auto& modules = inverter.Strings[static_cast<std::size_t>(s)].Modules;
            const auto series = std::count_if(modules.begin(), modules.end(),
                                              [](const Tivmodule& m) { return m.ArrayIndex >= 0; });
            largestVoltage = std::max(largestVoltage, static_cast<double>(series) * module.Vpm);
            currentSum += module.Ipm;
        }
    }
    const Twatt& watt = core_.GetWatt();
    const double capacity = document.GetSystemCapacity();
    // A mean day of a database is gentler than measured or hourly weather.
    const bool meanDay = !watt.useMeasuredFile && watt.averageDayPattern == 1;
    const double share = meanDay ? 0.6 : 0.9;
    return {share * capacity, share * currentSum, meanDay ? 0.8 : 1.0, largestVoltage};
}

bool TCalcCommands::LiveGraphAxisRange(int item, const TLiveGraphLimits& limits, double& minimum,
                                       double& maximum) {
    minimum = 0.0;
    switch (item) {
    case 1:
    case 2:
        maximum = CeilToNiceValue(limits.irradiance);
        return true;
    case 5:
    case 6:
        maximum = CeilToNiceValue(limits.power);
        return true;
    case 7:
        maximum = CeilToNiceValue(limits.stringVoltage);
        return true;
    case 8:
        maximum = CeilToNiceValue(limits.current);
        return true;
    case 9:
    case 10:
        minimum = -20.0;
        maximum = 100.0;
        return true;
    case 11:
        maximum = 20.0;
        return true;
    default:
        return false;
    }
}

bool TCalcCommands::PowerCalc() {
    Tkage& document = *core_.GetDocument();
    Twatt& watt = core_.GetWatt();
    // The check before a yield run: the design before the period dialog, the
    // period after it.
    if (!PassesRunCheck(RunCheck::TStage::Design)) {
        return false;
    }
    const TOutputControlState control{watt.IsOutputControlEnabled(),
                                      watt.IsControlCapacityPlausible()};
    // The period and the run's settings as saved: one step named by the
    // dialog; the run itself is no edit.
    if (document.RunProjectStep(
            [&] {
                Tsetubi setubi = document.GetSetubi();
                const int shown =
                    YieldSettingsDialogs::ShowCalcPeriod(setubi, watt, false, control);
                if (shown == Message::mrOk) {
                    document.SetSetubi(setubi);
                }
                return shown;
            },
            [] { return YieldSettingsDialogs::CalcPeriodTitle(); }) != Message::mrOk) {
        return false;
    }
    if (!PassesRunCheck(RunCheck::TStage::Period)) {
        return false;
    }
    return RunAndShowPowerCalculation();
}

bool TCalcCommands::RunCheckedPowerCalculation() {
    // Unattended: nothing asks, a refusal says why.
    const std::vector<RunCheck::TFinding> findings =
        RunCheck::CheckYieldRun(RunCheckSubject(), RunCheck::TStage::Whole);
    if (const RunCheck::TFinding* refusal = RunCheck::FindRefusal(findings)) {
        if (!refusal->At) {
            return ShowRefusal(*refusal);
        }
        // No offer to show a collision: the demonstration moves on.
        CalcMessages::Error(refusal->Text);
        return false;
    }
    return RunAndShowPowerCalculation();
}

bool TCalcCommands::RunAndShowPowerCalculation() {
    powerCalcRunning_ = true;
    bool ran = false;
    {
        const TRunHold hold(core_.GetAutoSave(), Window.EnableWindow);
        const int page = ActivePage();
        if (page == 1 || page == 3) {
            ShowPage(2);
        }
        if (Window.SetupPageControls) {
            Window.SetupPageControls(ActivePage() == 0 ? 0 : 2);
        }
        if (Window.PresetLiveGraphRanges) {
            Window.PresetLiveGraphRanges(LiveGraphLimits());
        }
        ran = RunPowerCalculation();
    }
    // The document's power report shows the whole result for all inverters,
    // as the summary print and the report pictures read it.
    core_.GetPowerReport().BuildRows(-1, kPeriodOfResult, -999);
    Call(Window.RecalculateEconomy);
    Call(Window.DrawPowerGraph);
    powerCalcRunning_ = false;
    // Once the power page paints again: the panel's setup redraws it.
    Call(Window.SetupPeriodChoice);
    if (ActivePage() == 0) {
        Call(Window.InvalidateView);
    }
    return ran;
}

bool TCalcCommands::RunPowerCalculation() {
    // The power page empty while the run goes; the run itself is the one
    // every path takes (the core's RunYield).
    core_.GetPlots().PowerGraphKind = 0;
    core_.GetWatt().results.clear();
    Call(Window.DrawPowerGraph);
    return core_.RunYield(Dialogs.RunDisplay ? Dialogs.RunDisplay() : nullptr);
}

} // namespace App
