// The yield calculation of the application core and its batch commands.

#include "app/applicationcore.h"
#include "app/batchrunner.h"
#include "app/batchscript.h"
#include "app/calcmessages.h"
#include "app/documentplots.h"
#include "app/resultconditions.h"
#include "app/yieldcommands.h"
#include "core/savedtext.h"
#include "model/meteokind.h"
#include "model/setubi.h"
#include "platform/codec.h"
#include "reports/powerchohyo.h"
#include "yield/channels.h"
#include "yield/coveredperiod.h"
#include "yield/invertershortfall.h"
#include "yield/watt.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace App {

void TApplicationCore::SetSystemStep(TSystemStepCalculator* step) {
    systemStep_ = step;
    watt_->SetSystemStep(step);
}

Tpv TApplicationCore::WorkingModuleDatabase() const {
    Tpv extra;
    extra.Modules = ExtraModules;
    Tpv user = ModuleDatabase;
    if (PhotonData) {
        user.Combine(&ModuleDatabase, &PhotonModules);
    }
    Tpv modules;
    modules.Combine(&user, &extra);
    return modules;
}

void TApplicationCore::FinishPowerCalculation(int calcMode) {
    plots_->PowerGraphKind = calcMode == 3 ? 2 : std::clamp(calcMode, 0, 2);
    watt_->selectedInverter = -1;
    watt_->SnapshotReportSelection();
    watt_->SnapshotPageSelection();
    watt_->pageSelection.inverter = -1;
    watt_->pageSelection.valid = false;
    powerReport_->BuildRows(-1, -999, 0);
}

bool TApplicationCore::PrepareYieldRun() {
    watt_->UpdateControlCapacities(
        [this](int inverter) { return document_->GetSystemCapacityOf(inverter); });
    if (const std::string fault = watt_->OutputControlTargetFault(); !fault.empty()) {
        CalcMessages::Error(fault);
        return false;
    }
    // The limit of every step reads the edited settings, the reports the
    // committed ones: they agree from here on.
    watt_->CommitOutputControl();
    watt_->useNedoData = false;
    watt_->results.clear();
    return true;
}

bool TApplicationCore::RunYield(TYieldRunDisplay* display) {
    const int mode = watt_->calcMode;
    autoSave_->Hold();
    bool ran = false;
    try {
        ran = CalculateYield(display);
    } catch (...) {
        autoSave_->Release();
        FinishPowerCalculation(mode);
        throw;
    }
    autoSave_->Release();
    FinishPowerCalculation(mode);
    return ran;
}

bool TApplicationCore::CalculateYield(TYieldRunDisplay* display) {
    if (!PrepareYieldRun()) {
        return false;
    }
    // A document keeps an hourly station by its name only: its number comes
    // back from the station table of the settings' weather folder.
    Tsetubi site = document_->GetSetubi();
    if (Meteo::IsInCategory(site.meteoDB, 1) && site.selectedStation.hourlyNo < 0) {
        site.RestoreStationByPlaceName();
        document_->SetSetubi(site);
    }
    const Tpv modules = WorkingModuleDatabase();
    // The live displays show the run's conditions (site, capacity, inverters)
    // from its first step; a run that fails keeps the results it found and
    // so their conditions.
    const TSysInf previous = watt_->GetSysInf();
    RecordResultConditions(*watt_, *document_, *iv_, true);
    if (!watt_->Calculate(document_.get(), &modules, display)) {
        watt_->resultConditions = previous;
        return false;
    }
    // The result's conditions: what the reports, graphs and the results file
    // name as the design the result was computed for.
    RecordResultConditions(*watt_, *document_, *iv_, true);
    watt_->RecordFileConditions();
    watt_->RecordRunMonths();
    // The economy follows every yield result, and its graphs take the
    // automatic ranges of the new tables: the ranges the project was saved
    // with belong to the old result (a bar above its axis is cut).
    RunEconomy();
    if (RecalculateEconomyGraphs) {
        RecalculateEconomyGraphs();
    }
    ReportInverterShortfalls();
    return true;
}

void TApplicationCore::ReportInverterShortfalls() const {
    Message::TMessageList list;
    for (const std::string& line : ShortfallLines(InverterShortfalls(*watt_))) {
        list.Add(line);
    }
    CalcMessages::TWarningBox box;
    list.ShowIfAny(box, Translation::TransString().GetVesmiraIni()->InverterShortfall.Warning);
}

void TApplicationCore::SetSpecificDay(int year, int month, int day) {
    watt_->calcMode = 0;
    watt_->calcYear = year;
    watt_->calcMonth = month;
    watt_->calcDay = day;
    // The day's month joins the selection, as the period dialog's day makes
    // it: the reports show the rows of the months selected for the run.
    if (month >= 1 && month <= 12) {
        watt_->monthSelected[static_cast<std::size_t>(month - 1)] = true;
    }
    // The day becomes the period the reports and the result page show, as the
    // period dialog makes it.
    watt_->SnapshotReportSelection();
    watt_->SnapshotPageSelection();
}

bool TApplicationCore::CalculateSpecificDay(int year, int month, int day,
                                            TYieldRunDisplay* display) {
    SetSpecificDay(year, month, day);
    return CalculateYield(display);
}

RunCheck::TSubject TApplicationCore::RunCheckSubject() {
    return {*document_, *iv_, *watt_, &ColorSetting, {}};
}

namespace {

// The check before a yield run in batch mode: a refusal fails the command
// with the check's text; a run that would ask first (a far station) runs
// after a warning line.
void CheckBatchRun(TApplicationCore& core) {
    const std::vector<RunCheck::TFinding> findings =
        RunCheck::CheckYieldRun(core.RunCheckSubject(), RunCheck::TStage::Whole);
    if (const RunCheck::TFinding* refusal = RunCheck::FindRefusal(findings)) {
        throw TBatchFailure(refusal->Text.empty() ? "the calculation period is not one the "
                                                    "engine knows"
                                                  : refusal->Text);
    }
    for (const RunCheck::TFinding& finding : findings) {
        CalcMessages::Warn(finding.Text);
    }
}

// kWh of the run's AC energy channel: each step holds its mean kW.
double RunAcEnergy(const Twatt& watt) {
    const int mode = watt.calcMode;
    if (mode == 2 || mode == 3) {
        return watt.GetAnnualAcEnergy();
    }
    double sum = 0.0;
    for (const TDataEachTime& step : watt.results) {
        sum += step.GetValue(ChAcEnergy, -1);
    }
    return sum * watt.intervalMinutes / 60.0;
}

void PrintRun(std::FILE* results, const Twatt& watt, double seconds) {
    if (!results) {
        return;
    }
    // The year's energy only of a run that covers a whole year: a run of
    // some months writes its own.
    const bool year =
        (watt.calcMode == 2 || watt.calcMode == 3) && CoversWholeYear(CoveredPeriod(watt));
    std::fprintf(results, "%s: %.3f kWh\nRun time: %.3f s\n",
                 year ? "Annual AC energy" : "AC energy", RunAcEnergy(watt), seconds);
    std::fflush(results);
}

template <typename Run> void TimedRun(TApplicationCore& core, std::FILE* results, Run run) {
    const auto start = std::chrono::steady_clock::now();
    if (!run()) {
        throw TBatchFailure("the yield calculation did not run");
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    PrintRun(results, core.GetWatt(), took.count());
    // The economy priced the result: a damaged tariff file it did without is said.
    if (const std::string warning = core.GetEcono().DamagedTariffWarning(); !warning.empty()) {
        CalcMessages::Warn(warning);
    }
}

} // namespace

bool SavePowerReportCsv(TApplicationCore& core, const std::string& path) {
    core.NormalisePowerReportColumns();
    // The report of the result as it is now, with the document report's
    // columns and inverter.
    TDocumentConditionSource source(*core.GetDocument(), core.GetIV());
    TPowerChohyo report(&core.GetWatt(), &source, core.GetDocument());
    const TPowerChohyo& columns = core.GetPowerReport();
    report.columns = columns.columns;
    report.columnCount = columns.columnCount;
    report.inverterIndex = columns.inverterIndex;
    report.BuildRows(-1, kPeriodOfResult, -999);
    return report.SaveCSV(path, -1);
}

bool SavePowerReportHourlyCsv(TApplicationCore& core, const std::string& path) {
    // As the report window does when it is built: the columns normalised for
    // the result's inverters.
    const Twatt& watt = core.GetWatt();
    core.NormalisePowerReportColumns(watt.results.empty() ? 0
                                                          : watt.results.front().InverterCount());
    return SavePowerHourTable(core.GetPowerReport(), false, path, false);
}

namespace {

// A run or a report of no project would be one of the empty document's.
void RequireOpenDocument(const TApplicationCore& core) {
    if (!core.IsDocumentOpen()) {
        throw TBatchFailure("no project is open");
    }
}

// A report before any run would be one of zeros.
void RequireResults(const TApplicationCore& core) {
    RequireOpenDocument(core);
    if (core.GetWatt().HasNoResults()) {
        throw TBatchFailure("no results: run Calculation first");
    }
}

} // namespace

void WireYieldCommands(TBatchRunner& runner, TApplicationCore& core, TYieldRunDisplay& display,
                       std::FILE* results) {
    runner.YieldCommands.OutPowerCsv = [&core](const std::string& path) {
        RequireResults(core);
        if (!SavePowerReportCsv(core, path)) {
            throw TBatchFailure("the power report could not be written to " + path);
        }
    };
    runner.YieldCommands.OutPowerHourlyCsv = [&core](const std::string& path) {
        RequireResults(core);
        if (!SavePowerReportHourlyCsv(core, path)) {
            throw TBatchFailure("the hourly power table could not be written to " + path);
        }
    };
    runner.YieldCommands.SetJwaCsv = [&core](const std::string& path) {
        // The engine's file name holds 499 bytes; a longer one, cut, would
        // name another file.
        if (Platform::Codec::EncodedLength(path) >= Twatt::kUserFileTextBytes) {
            throw TBatchFailure("the weather file name is longer than " +
                                std::to_string(Twatt::kUserFileTextBytes - 1) + " bytes: " + path);
        }
        // The project keeps the name in the edition's code page: a character
        // it cannot hold would name another file when read back.
        const TSavedTextCheck check = CheckSavedText(path);
        if (!check.notHeld.empty()) {
            throw TBatchFailure("the weather file name holds \"" + check.notHeld +
                                "\", which the project's code page (" +
                                Platform::Codec::CodePageName(Platform::Codec::AnsiCodePage()) +
                                ") cannot keep: " + path);
        }
        Twatt& watt = core.GetWatt();
        watt.useMeasuredFile = false;
        watt.useJwaFile = true;
        watt.userFileText = path;
    };
    // Both run as the window's run does (RunYield).
    runner.YieldCommands.Calculation = [&core, &display, results] {
        RequireOpenDocument(core);
        CheckBatchRun(core);
        TimedRun(core, results, [&] { return core.RunYield(&display); });
    };
    runner.YieldCommands.CalcSpecificDay = [&core, &display, results](int year, int month,
                                                                      int day) {
        RequireOpenDocument(core);
        core.SetSpecificDay(year, month, day);
        CheckBatchRun(core);
        TimedRun(core, results, [&] { return core.RunYield(&display); });
    };
}

} // namespace App
