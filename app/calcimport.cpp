// The import of a measured day (NEDO field-test files) as the yield result.

#include "app/calccommands.h"

#include "app/applicationcore.h"
#include "app/calcmessages.h"
#include "model/weatherfileerror.h"
#include "weather/nedo.h"
#include "yield/channels.h"
#include "yield/settingsdialogs.h"

#include <stdexcept>

namespace App {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// One whole-system step with one inverter, so that the summed channels
// (energies, current) read back; the file's total irradiation stands in the
// direct channel when it gives no parts, as the total is derived from them.
TDataEachTime ResultStep(const TNedoStep& measured) {
    TDataEachTime step;
    step.chCount = measured.channelCount;
    step.time = measured.time;
    step.SetInverterCount(1);
    for (int c = 0; c < NedoChannel::kFilled; ++c) {
        if (c == ChTotalIrr) {
            continue;
        }
        const double value = measured.values[static_cast<std::size_t>(c)];
        step.SetValue(c, value, -1);
        step.SetValue(c, value, 0);
    }
    const auto& v = measured.values;
    if (v[NedoChannel::cnisha] == 0.0 && v[NedoChannel::snisha] == 0.0 &&
        v[NedoChannel::jnisha] == 0.0) {
        step.SetValue(ChDirectIrr, v[NedoChannel::knisha], -1);
        step.SetValue(ChDirectIrr, v[NedoChannel::knisha], 0);
    }
    return step;
}

// Minutes between the first two steps, for a file that does not say.
int StepMinutes(const TNedoSeries& series) {
    if (series.intervalMinutes > 0) {
        return series.intervalMinutes;
    }
    if (series.steps.size() < 2) {
        return 0;
    }
    const int seconds = series.steps[1].time.GetTotalSeconds() - series.steps[0].time.GetTotalSeconds();
    return seconds > 0 ? seconds / 60 : 0;
}

} // namespace

std::string TCalcCommands::MeasuredDataFilter(int mode) {
    return mode == 0 ? "NEDO(H13年度 1分値) (*.mdt) |*.mdt|NEDO(H13年度 1時間値) (*.hdt) "
                       "|*.hdt|NEDO(H12年度以前) (*.dat)|*.dat|"
                     : "変換データ（Ver.2) (*.md2) |*.md2|";
}

// The measured day of the file at the period the dialog set made the yield
// result; false (the result as it was) when the file cannot be read.
bool TCalcCommands::ImportMeasuredDay(int mode, const std::string& path) {
    Twatt& watt = core_.GetWatt();
    const int month = watt.calcMonth;
    const int day = watt.calcDay;

    // The file is read before the result goes: one that cannot be read
    // leaves the previous result as it was.
    TNedoSeries series;
    try {
        if (mode == 0) {
            ReadNedoFile(series, GetNedoFileKind(path), path);
        } else if ((EndsWith(path, ".md2") || EndsWith(path, ".MD2")) &&
                   !ReadConvertedNedoFile(series, path)) {
            TWeatherFileError error;
            error.kind = TWeatherFileError::TKind::CannotOpen;
            error.path = path;
            throw EWeatherFileError(error);
        }
    } catch (const std::runtime_error& failure) {
        CalcMessages::Error(failure.what());
        return false;
    }
    watt.results.clear();
    if (SelectNedoDay(series, month, day)) {
        for (const TNedoStep& measured : series.steps) {
            watt.results.push_back(ResultStep(measured));
        }
        watt.calcYear = series.year;
        watt.calcMonth = series.month;
        watt.calcDay = series.day;
        if (const int minutes = StepMinutes(series); minutes > 0) {
            watt.intervalMinutes = minutes;
        }
        watt.resultStart = watt.results.front().time;
        watt.resultEnd = watt.results.back().time;
    }
    watt.stepCount = static_cast<int32_t>(watt.results.size());
    watt.useNedoData = true;
    watt.resultConditions.nedoData = true;
    watt.calcMode = 0;
    watt.resultConditions.param.calcMode = 0;
    watt.SnapshotPageSelection();
    watt.pageSelection.valid = false;
    return true;
}

bool TCalcCommands::LoadMeasuredData(int mode) {
    const std::string path =
        Dialogs.AskMeasuredFile ? Dialogs.AskMeasuredFile(MeasuredDataFilter(mode)) : std::string();
    if (path.empty()) {
        return false;
    }
    Tkage& document = *core_.GetDocument();
    Twatt& watt = core_.GetWatt();
    // The period as saved and what the day read writes of the settings beside
    // its results (its day, time step and kind of run):
    // one step named by the dialog, so that its Undo and Redo give the
    // settings of before and after the import, whatever came between.
    bool imported = false;
    if (document.RunProjectStep(
            [&] {
                Tsetubi setubi = document.GetSetubi();
                const int shown = YieldSettingsDialogs::ShowCalcPeriod(setubi, watt, true);
                if (shown == Message::mrOk) {
                    imported = ImportMeasuredDay(mode, path);
                }
                return shown;
            },
            [] { return YieldSettingsDialogs::CalcPeriodTitle(); }) != Message::mrOk ||
        !imported) {
        return false;
    }
    if (ActivePage() != 2) {
        ShowPage(2);
    }
    Call(Window.DrawPowerGraph);
    return true;
}

} // namespace App
