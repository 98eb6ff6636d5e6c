// Twatt::Calculate and the day loop of a run. The time step is in
// yieldstep.cpp.

#include "yield/yieldrun.h"

#include "core/colorsetting.h"
#include "core/message.h"
#include "core/progress.h"
#include "document/cadmanager.h"
#include "document/capacity.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "model/cadtype.h"
#include "model/meteokind.h"
#include "model/panel.h"
#include "model/pvmodule.h"
#include "model/setubi.h"
#include "model/sun.h"
#include "model/weatherfileerror.h"
#include "platform/memory.h"
#include "shading/sceneshadowservice.h"
#include "yield/rundisplay.h"
#include "yield/shadepipeline.h"
#include "yield/systemstep.h"
#include "yield/watt.h"

#include <exception>

using Translation::Texts;

namespace {

// Runs the yield calculation over a day, a month, twelve representative days or a whole year.
// Calculate checks the system, sets up the year and weather kind for the run, and puts them and
// the clock back afterwards. Between these steps TYieldRun::RunSimulation opens the weather
// source, sets the document's clock to the first day and loops over the days, with RunDay stepping
// through each. The clock is the shared state: weather loading, sun, shadows and records all take
// their time from it. Shade may be worked out ahead by a pipeline, which must visit the same days
// in the same order as the loop.
constexpr double kNoValue = 1e-10; // a monthly mean the station table lacks

void ShowError(const std::string& text) {
    Message::TErrorDialog().Show(text);
}

// The working cursor for as long as the run's checks and steps last.
class TBusyScope {
public:
    // A run without a display passes null, and then both ends of the scope do nothing.
    explicit TBusyScope(TYieldRunDisplay* display) : display_(display) {
        if (display_) {
            display_->SetBusy(true);
        }
    }
    ~TBusyScope() {
        if (display_) {
            display_->SetBusy(false);
        }
    }
    // A copy would switch the busy state off when it ends, while the first scope is still at work.
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    TYieldRunDisplay* display_;
};

// The engine's run-in-progress state for as long as Calculate lasts, also
// when it leaves by an exception.
class TRunInProgressScope {
public:
    // Keeps a reference, so the flag must outlive the scope; at the end it becomes false whatever
    // it was before.
    explicit TRunInProgressScope(bool& running) : running_(running) { running_ = true; }
    ~TRunInProgressScope() { running_ = false; }
    TRunInProgressScope(const TRunInProgressScope&) = delete;
    TRunInProgressScope& operator=(const TRunInProgressScope&) = delete;

private:
    bool& running_;
};

// Returns the panels in element order. Calculate uses the position in this list as the panel index
// for PrepareModuleModel, so filtering or sorting here would change which panel an index means.
std::vector<Tpanel*> DocumentPanels(Tkage& document) {
    std::vector<Tpanel*> panels;
    for (Tbuttai* o : document.GetCadManager().Elements()) {
        if (o->GetCadType() == CAD_PANEL) {
            panels.push_back(static_cast<Tpanel*>(o));
        }
    }
    return panels;
}

int PlacedModules(Tkage& document) {
    int modules = 0;
    for (const Tpanel* panel : DocumentPanels(document)) {
        modules += Capacity::CountPlaced(*panel);
    }
    return modules;
}

// The document's clock keeps its own change callback.
void SetClock(Ttime& clock, const Ttime& value) {
    clock.SetTotalSeconds(value.GetTotalSeconds());
}

const TColorSetting& Colours(const Tkage& document) {
    // Static because a reference is returned: a local object would be gone when the caller uses
    // it.
    static const TColorSetting fallback;
    return document.ColorSetting ? *document.ColorSetting : fallback;
}

} // namespace

// The previous altitude lets the step just after sunset be drawn: going from 2 to -5 degrees in
// one step still draws, and the next one, with -5 before it, does not unless the display mode is
// 2.
bool DrawsDayGraph(double altitudeDeg, double previousAltitudeDeg, int displayMode) {
    return altitudeDeg >= -3.0 || previousAltitudeDeg > 0.0 || displayMode == 2;
}

// ---- Twatt::Calculate ----

bool Twatt::Calculate(Tkage* document, const Tpv* moduleDatabase, TYieldRunDisplay* display) {
    if (!document) {
        return false;
    }
    TBusyScope busy(display);
    TRunInProgressScope running(runInProgress_);
    // The checks from here to CheckSystem come before the year, weather kind or clock are changed,
    // so their early returns have nothing to put back.
    if (!systemStep_) {
        ShowError(Texts().Watt.NoElectricalStep);
        return false;
    }
    if (!document->GetSetubi().HasStation()) {
        ShowError(Texts().Watt.NoStation);
        return false;
    }
    const std::vector<Tpanel*> panels = DocumentPanels(*document);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (!moduleDatabase || !moduleDatabase->FindModule(panels[i]->Module)) {
            ShowError(Texts().Watt.CantReadPVdata);
            return false;
        }
        // Called once the module of this panel is known to be in the database; a missing module
        // further on ends the run before BeginRun.
        systemStep_->PrepareModuleModel(*document, static_cast<int>(i));
    }
    if (!systemStep_->CheckSystem(*document)) {
        return false;
    }

    Progress::ClearAbort();
    Tsetubi& site = document->GetCadManager().GetRunSetubi();
    const Ttime savedTime(document->GetTime().GetTotalSeconds());
    const int32_t savedYear = calcYear;
    const Meteo::EMeteoDB savedKind = site.meteoDB;
    // With both flags set, the HASP file wins.
    if (useHaspFile) {
        site.meteoDB = 6;
    } else if (useJwaFile) {
        site.meteoDB = 11;
    }
    if (!useMeasuredFile && site.meteoDB != 6 && site.meteoDB != 11) {
        // Without a dated weather file the run uses 1970, which is no leap year: February has 28
        // days and a full year 365, whatever year the user chose.
        calcYear = 1970;
    }
    systemStep_->BeginRun();
    bool ok = false;
    try {
        // The run lives inside the try block, so it is destroyed before EndRun is called, on the
        // normal path and on the exceptional one.
        TYieldRun run(*this, *document, *systemStep_, display);
        ok = run.RunSimulation();
    } catch (...) {
        // The same restoring steps as after the block, since an exception skips those; a value
        // saved above must be put back in both places.
        systemStep_->EndRun();
        calcYear = savedYear;
        site.meteoDB = savedKind;
        document->GetTime().SetTotalSeconds(savedTime.GetTotalSeconds());
        throw;
    }
    // The system tree and the clock go back whatever the run answered: a
    // failed run leaves the document as it found it.
    systemStep_->EndRun();
    calcYear = savedYear;
    site.meteoDB = savedKind;
    document->GetTime().SetTotalSeconds(savedTime.GetTotalSeconds());
    if (!ok) {
        return false;
    }
    // Done after a successful run only, so that after a failed one the conditions still belong to
    // the older results, which were kept.
    CopyModuleAreasToConditions();
    return true;
}

// ---- the run ----

TYieldRun::TYieldRun(Twatt& engine, Tkage& document, TSystemStepCalculator& step,
                     TYieldRunDisplay* display)
    : engine_(engine), document_(document), step_(step), display_(display) {}

// Defined here because destroying the shadow service and the pipeline needs their complete types,
// whose headers this file includes.
TYieldRun::~TYieldRun() = default;

// Measured data gives 1, which RunSimulation uses to reserve room for up to a record a minute.
// Otherwise values outside 1 to 60 become 10: 0 and 90 both give 10, while 30 stays 30.
int TYieldRun::StepMinutes(int intervalMinutes, bool measured) {
    const int n = measured ? 1 : intervalMinutes;
    return n < 1 || n > 60 ? 10 : n;
}

bool TYieldRun::Aborted() const {
    return Progress::TAbortToken().IsAborted();
}

// Opens or loads the source before the first step, so that a bad file ends the run before any
// result is touched. The order of the branches matters: the HASP and JWA kinds, which Calculate
// may have set, go before the measured file and the hourly station data. Other kinds need no
// check.
bool TYieldRun::CheckWeatherSource() {
    Tsetubi& site = document_.GetCadManager().GetRunSetubi();
    const int mode = engine_.calcMode;
    if (site.meteoDB == 6) {
        if (!site.OpenHaspFile(engine_.userFileText)) {
            ShowError(Texts().Message.FailureRead);
            return false;
        }
        // Mode 0 asks for its own day and mode 2 for the 15th; modes 1 and 3 pass 0 in place of a
        // day.
        const int day = mode == 0 ? engine_.calcDay : mode == 2 ? 15 : 0;
        for (int month = 1; month <= 12; ++month) {
            // Modes 2 and 3 check each selected month, so a month the user left out may be absent
            // from the file; modes 0 and 1 check calcMonth alone.
            const bool inPeriod = mode == 2 || mode == 3
                                      ? engine_.monthSelected[static_cast<std::size_t>(month - 1)]
                                      : month == engine_.calcMonth;
            if (inPeriod && !site.HaspCoversPeriod(engine_.calcYear, month, day)) {
                ShowError(Texts().Watt.NotIncludeTerm);
                return false;
            }
        }
    } else if (site.meteoDB == 11) {
        // A file that cannot be read ends the run with the reader's reason; a
        // day the file lacks is found when the day is loaded.
        try {
            LoadJwaFile(jwa_, engine_.userFileText);
        } catch (const EWeatherFileError& e) {
            // Drops whatever was loaded before the error.
            jwa_ = JWAFileData();
            ShowError(e.what());
            return false;
        } catch (const std::exception&) {
            jwa_ = JWAFileData();
            ShowError(Texts().Message.FailureRead);
            return false;
        }
    } else if (engine_.useMeasuredFile) {
        int code = engine_.measuredMeteo.LoadFromFile(engine_.userFileText);
        if (code == TMeasuredMeteo::LoadOk) {
            // Coverage is checked only after a good load, and both kinds of problem go to the user
            // through the same code.
            code = engine_.CheckMeasuredCoverage();
        }
        if (code != 0) {
            ShowMeasuredDataError(code);
            return false;
        }
    } else if (Meteo::IsInCategory(site.meteoDB, 1)) {
        site.RestoreStationByPlaceName();
        // A TMY3 or user hourly file is read whole before the first step: a
        // refused one ends the run here, and the TMY3 header sets the clock
        // that the sun of every step (and the shadow workers) follow.
        if (!site.OpenHourlyFile()) {
            return false;
        }
    }
    return true;
}

// Sets the clock to midnight of the first day, decides whether the sky follows the monthly
// pattern, and returns how many days the loop may take. Mode 1 in April gives 30, mode 2 gives 12,
// and a whole year gives 365 or 366.
int TYieldRun::StartPeriod() {
    Ttime& time = document_.GetTime();
    const Tsetubi& site = document_.GetSetubi();
    const int year = engine_.calcYear;
    int days = 1;
    // The sun has no plain 15th-of-the-month model: the twelve days are the
    // months' representative days.
    switch (engine_.calcMode) {
    case 0:
        SetClock(time, Ttime(year, engine_.calcMonth, engine_.calcDay, 0, 0, 0));
        // A single day lets the user choose the pattern, a month never uses it, and the longer
        // modes use it unless the station data is hourly.
        monthlyPattern_ = engine_.averageDayPattern != 0;
        break;
    case 1:
        SetClock(time, Ttime(year, engine_.calcMonth, 1, 0, 0, 0));
        days = Ttime::DaysInMonth(year, engine_.calcMonth);
        monthlyPattern_ = false;
        break;
    case 2: {
        const Ttime january(year, 1, 1, 0, 0, 0);
        SetClock(time, Ttime(year, 1, january.GetRepresentativeDay(), 0, 0, 0));
        days = 12;
        monthlyPattern_ = !site.IsHourlyDB();
        break;
    }
    default:
        SetClock(time, Ttime(year, 1, 1, 0, 0, 0));
        // The count starts again from 0 because the initial 1 stands for the single day of mode 0.
        days = 0;
        for (int month = 1; month <= 12; ++month) {
            days += Ttime::DaysInMonth(year, month);
        }
        monthlyPattern_ = !site.IsHourlyDB();
        break;
    }
    if (!engine_.useMeasuredFile && !engine_.useHaspFile && !engine_.useJwaFile) {
        time.SetYear(1970);
    }
    return days;
}

// Needs monthlyPattern_ and the clock from StartPeriod. Kinds 1 and 12 supply two elements a
// month, 2 and 11; the others supply element 1, and the second column is -1 throughout.
void TYieldRun::PrepareMonthlySky() {
    Tsun& sun = document_.GetSun();
    const Tsetubi& site = document_.GetSetubi();
    if (!monthlyPattern_) {
        sun.SetMonthlyMode(0);
        return;
    }
    sun.SetMonthlyMode(1);
    const bool secondSet = site.meteoDB == 1 || site.meteoDB == 12;
    // A month the station table lacks is missing (-1), not an irradiation of
    // almost nothing.
    auto value = [&site](int month, int element) {
        const double v = site.GetMonthlyMeteo(month, element);
        // An exact comparison, so just the table's own marker becomes -1; a real 0.0 stays 0.0.
        return v == kNoValue ? -1.0 : v;
    };
    TPoint2 table[12];
    for (int m = 1; m <= 12; ++m) {
        table[m - 1].x = value(m, secondSet ? 2 : 1);
        table[m - 1].y = secondSet ? value(m, 11) : -1.0;
    }
    sun.PrepareMonthlyFactors(document_.GetTime(), site, table);
}

// The two groups of station data keep the minimum and maximum under different element numbers. For
// a kind in neither group the three members keep their values.
void TYieldRun::SetMonthTemperatures() {
    const Tsetubi& site = document_.GetSetubi();
    const int month = document_.GetTime().GetMonth();
    const Meteo::EMeteoDB kind = site.meteoDB;
    if (Meteo::IsInCategory(kind, 0) && Meteo::IsInCategory(kind, 3)) {
        monthMean_ = site.GetMonthlyMeteo(month, 0);
        monthMin_ = site.GetMonthlyMeteo(month, 4);
        monthMax_ = site.GetMonthlyMeteo(month, 5);
    } else if (Meteo::IsInCategory(kind, 4) && Meteo::IsNotInCategory(kind, 1)) {
        monthMean_ = site.GetMonthlyMeteo(month, 0);
        monthMin_ = site.GetMonthlyMeteo(month, 2);
        monthMax_ = site.GetMonthlyMeteo(month, 3);
    }
}

// Loads the weather of the clock's day from the source that CheckWeatherSource opened. Hourly
// station data is asked by month and day, without a year; sources with nothing to load per day
// answer true.
bool TYieldRun::LoadDayWeather() {
    Tsetubi& site = document_.GetCadManager().GetRunSetubi();
    const Ttime& t = document_.GetTime();
    if (site.meteoDB == 6) {
        return site.LoadHaspDay(t.GetYear(), t.GetMonth(), t.GetDay());
    }
    if (site.meteoDB == 11) {
        return site.LoadJwaDay(t.GetYear(), t.GetMonth(), t.GetDay(), jwa_);
    }
    if (Meteo::IsInCategory(site.meteoDB, 1)) {
        return site.LoadHourlyDay(t.GetMonth(), t.GetDay());
    }
    return true;
}

void TYieldRun::AppendZeroRecord() {
    TDataEachTime& work = engine_.items.data;
    work.ClearValues();
    // The day counts as a real zero: a missing record would be passed over by the summaries.
    work.missing = false;
    work.time = Ttime(document_.GetTime().GetTotalSeconds());
    engine_.results.push_back(work);
}

namespace {

void ToMidnight(Ttime& time) {
    time.SetHour(0);
    time.SetMinute(0);
    time.SetSecond(0);
}

void ToNextRepresentativeDay(Ttime& time) {
    // The day goes to 1 before the month changes, since each month has a first; a 31st could
    // otherwise meet a month without one. The representative day is then looked up for the new
    // month.
    time.SetDay(1);
    time.SetMonth(time.GetMonth() + 1);
    time.SetDay(time.GetRepresentativeDay());
}

} // namespace

// Shared by the day loop and ShadedDays. Both must step alike, or the shade worked out ahead would
// belong to other days than the loop calculates.
void TYieldRun::NextDayWithoutFile(Ttime& time, int calcMode) {
    ToMidnight(time);
    if (calcMode == 2) {
        ToNextRepresentativeDay(time);
    } else {
        time.SetDay(time.GetDay() + 1);
    }
}

// Moves the clock to the next midnight to calculate. Without a measured file the loop's own count
// ends the run; with one, the calendar does, by setting dayIndex to days so that the loop's test
// fails.
void TYieldRun::AdvanceDay(int& dayIndex, int days) {
    Ttime& time = document_.GetTime();
    const int mode = engine_.calcMode;
    if (!engine_.useMeasuredFile) {
        NextDayWithoutFile(time, mode);
        return;
    }
    ToMidnight(time);
    switch (mode) {
    case 0:
        dayIndex = days;
        break;
    case 1:
        time.SetDay(time.GetDay() + 1);
        // The year test is for December: the day after the 31st has month 1, which is not greater
        // than 12, but its year is past calcYear.
        if (time.GetMonth() > engine_.calcMonth || time.GetYear() > engine_.calcYear) {
            dayIndex = days;
        }
        break;
    case 2:
    case 3:
        // The twelve days of measured data are the months' representative
        // days, as without a file.
        if (mode == 2) {
            ToNextRepresentativeDay(time);
        } else {
            time.SetDay(time.GetDay() + 1);
        }
        if (time.GetYear() > engine_.calcYear) {
            dayIndex = days;
        }
        break;
    default:
        break;
    }
}

// Answers false when the source or a day's weather cannot be read. An aborted run leaves the loop
// with ok still true, so the records made so far are kept.
bool TYieldRun::RunSimulation() {
    if (!CheckWeatherSource()) {
        return false;
    }
    const int days = StartPeriod();
    const Tsetubi& site = document_.GetSetubi();

    TRunDisplaySettings settings;
    settings.showCadWindow = engine_.showCadWindow;
    settings.shadowLinked = engine_.shadowLinked != 0;
    settings.displayMode = engine_.displayMode;
    settings.calcMode = engine_.calcMode;
    settings.selectedInverter = engine_.selectedInverter;
    settings.inverterCount = step_.InverterCount();
    if (display_) {
        display_->Open(settings, document_.GetTime());
    }

    workers_ = TShadePipeline::WorkerCount(engine_.shadeWorkers, PlacedModules(document_),
                                           step_.InverterCount());
    engine_.lastRunWorkers = workers_;
    measureTimes_ = engine_.measureRunTimes;
    times_ = TYieldRunTimes();
    stepMinutes_ = StepMinutes(engine_.intervalMinutes, engine_.useMeasuredFile);
    TDataEachTime& work = engine_.items.data;
    work.chCount = kChannelCount;
    // A run that fails leaves the results it found.
    std::vector<TDataEachTime> previous;
    // Moves the old results aside without copying and leaves an empty list to fill.
    previous.swap(engine_.results);
    const Ttime previousStart(engine_.resultStart.GetTotalSeconds());
    const Ttime previousEnd(engine_.resultEnd.GetTotalSeconds());
    firstShade_ = true;
    // Wiring does not change during a run: the areas hold for all its steps.
    engine_.ComputeInverterModuleAreas(document_, engine_.inverterModuleAreas);
    engine_.totalModuleArea = 0.0;
    for (double a : engine_.inverterModuleAreas) {
        engine_.totalModuleArea += a;
    }
    PrepareMonthlySky();
    work.SetInverterCount(step_.InverterCount());
    // At 10 minutes a year needs 144 * 365 = 52560 records. The room must be reserved before the
    // advice below, which is given for the reserved block; growing later would move the records
    // out of it.
    engine_.results.reserve(static_cast<std::size_t>(1440 / stepMinutes_) *
                            static_cast<std::size_t>(days));
    // The records of a year are tens of megabytes written through once.
    Platform::Memory::AdviseLargePages(engine_.results.data(),
                                       engine_.results.capacity() * sizeof(TDataEachTime));
    panels_ = DocumentPanels(document_);
    document_.GetOrientationGroups(arrayDirections_);
    shadeContext_.pruneByBounds = engine_.pruneShadeSampling;
    // The shadow service and pipeline come after StartPeriod and PrepareMonthlySky, as they start
    // from the clock and sun prepared there.
    if (engine_.shadowLinked) {
        shadows_ = std::make_unique<TSceneShadowService>(document_.GetCadManager(),
                                                         Colours(document_));
        StartShadePipeline(days);
    }

    bool ok = true;
    // Counts calculated days only, to match the list from ShadedDays. If January is not selected,
    // February has dayIndex 1 but shadedDay 0.
    std::size_t shadedDay = 0;
    for (int dayIndex = 0; dayIndex < days && !Aborted(); ++dayIndex) {
        const Ttime& now = document_.GetTime();
        const int month = now.GetMonth();
        if ((engine_.calcMode == 2 || engine_.calcMode == 3) &&
            !engine_.monthSelected[static_cast<std::size_t>(month - 1)]) {
            // A month left out still gives one record for each of its days in the loop, so the
            // series has no gap there.
            AppendZeroRecord();
            AdvanceDay(dayIndex, days);
            continue;
        }
        // Set for each day because the month may have changed; the day's air temperature is built
        // from these values on the next line.
        SetMonthTemperatures();
        engine_.airTemperature.SetDay(monthMean_, monthMin_, monthMax_, now, site);
        engine_.stepCount = 0;
        engine_.resultStart = Ttime(now.GetTotalSeconds());
        Progress::ProcessPendingEvents();
        if (display_) {
            display_->StartDay(now);
        }
        bool loaded = false;
        {
            TRunTimer timer(TimeSum(&TYieldRunTimes::weatherSeconds));
            loaded = LoadDayWeather();
        }
        if (!loaded) {
            // The loader told the user why; a run without that day's weather
            // has no result of its own.
            ok = false;
            break;
        }
        if (pipeline_ && !pipeline_->BeginDay(shadedDay)) {
            break; // aborted while the day's shade was still being worked out
        }
        RunDay();
        if (pipeline_) {
            pipeline_->EndDay();
            ++shadedDay;
        }
        AdvanceDay(dayIndex, days);
    }
    if (pipeline_) {
        // Stopping returns the workers' times, which must be added before the total is handed to
        // the engine.
        times_ += pipeline_->Stop();
        pipeline_.reset();
    }
    engine_.lastRunTimes = times_;
    engine_.resultEnd = Ttime(document_.GetTime().GetTotalSeconds());
    if (!ok) {
        // Puts the old results and their period back together, so the times still describe the
        // records.
        engine_.results.swap(previous);
        engine_.resultStart = previousStart;
        engine_.resultEnd = previousEnd;
    }
    ShadeLastStepAgain();
    if (display_) {
        display_->Close();
    }
    // Releases the file's data, which nothing needs once the last day is done.
    jwa_ = JWAFileData();
    return ok;
}

// Works on the day the clock stands at, which must be midnight, since the day's end is taken as
// 86400 seconds later.
void TYieldRun::RunDay() {
    const Ttime& now = document_.GetTime();
    if (engine_.useMeasuredFile) {
        const TMeasuredMeteo& measured = engine_.measuredMeteo;
        const int count = static_cast<int>(measured.GetRecords().size());
        nextMeasured_ = measured.IndexOfDay(now.GetYear(), now.GetMonth(), now.GetDay());
        const int32_t nextDay = now.GetTotalSeconds() + 86400;
        // The day's records are the half-open range from nextMeasured_ to dayEndMeasured_, which
        // relies on records in time order. With 24 records from index 48 the end is 72 and the day
        // has 24 steps.
        dayEndMeasured_ = nextMeasured_;
        while (dayEndMeasured_ < count &&
               measured.GetRecords()[static_cast<std::size_t>(dayEndMeasured_)]
                       .time.GetTotalSeconds() < nextDay) {
            ++dayEndMeasured_;
        }
        stepsPerDay_ = dayEndMeasured_ - nextMeasured_;
    } else {
        // Whole steps only: 10 minutes gives 144, and 7 minutes gives 205 with the rest dropped.
        stepsPerDay_ = 1440 / stepMinutes_;
    }
    for (Tinv& inverter : engine_.inverters) {
        // No inverter carries its running state over from the evening before.
        inverter.Running = false;
    }
    // Below zero, so the first step of the day does not look like one that follows a sun above the
    // horizon.
    previousAltitude_ = -1.0;
    dayFirstRecord_ = engine_.results.size();
    for (int m = FirstMinute(stepMinutes_); m < 1440 && !Aborted(); m += stepMinutes_) {
        // A false answer ends this day, not the run; the day loop goes on unless the run was
        // aborted.
        if (!RunTimeStep(m)) {
            break;
        }
        ++engine_.stepCount;
    }
    // Runs after an early end too, so steps still waiting are not carried into the next day.
    FinishWaitingSteps();
}

// ---- shadow work ahead on worker threads ----

std::vector<Ttime> TYieldRun::ShadedDays(int days) const {
    // Lists the days the loop will calculate, without the months not selected. It walks a copy of
    // the clock, so the document stays at the first day.
    std::vector<Ttime> list;
    Ttime time(document_.GetTime().GetTotalSeconds());
    for (int dayIndex = 0; dayIndex < days; ++dayIndex) {
        const bool skipped = (engine_.calcMode == 2 || engine_.calcMode == 3) &&
                             !engine_.monthSelected[static_cast<std::size_t>(time.GetMonth() - 1)];
        if (!skipped) {
            list.emplace_back(time.GetTotalSeconds());
        }
        NextDayWithoutFile(time, engine_.calcMode);
    }
    return list;
}

void TYieldRun::StartShadePipeline(int days) {
    // Stays 0 when the conditions below rule the pipeline out; shade is then not worked out ahead.
    engine_.lastRunShadeWorkers = 0;
    const int workers = workers_;
    // Measured data sets the step times as it goes, and the step-by-step
    // display shows each step as it is calculated.
    if (workers <= 1 || engine_.useMeasuredFile || engine_.displayMode == 2 ||
        !TShadePipeline::CanRunAhead(document_)) {
        return;
    }
    TShadePipeline::TSettings settings;
    settings.stepMinutes = stepMinutes_;
    settings.workers = workers;
    settings.shadeMode = document_.ShadeMode;
    settings.curve = document_.ShadeCurve;
    settings.pruneByBounds = engine_.pruneShadeSampling;
    settings.measureTimes = measureTimes_;
    // The settings are copied from the document and engine at this point, along with the list of
    // days; the day loop later asks for a day by its index in that list.
    pipeline_ = std::make_unique<TShadePipeline>(document_, Colours(document_), ShadedDays(days),
                                                 settings);
    engine_.lastRunShadeWorkers = workers;
}

namespace {

// The system already holds the replayed shade: only the arrays take it.
class TIgnoredShade final : public TModuleShadeSystem {
public:
    // Refuses every index and takes no value, so CalcModuleShade can run for the panels without
    // changing the electrical system.
    bool IsValidIndex(int, int, int) const override { return false; }
    void SetModuleShade(int, int, int, bool, double, int32_t, int32_t, int32_t) override {}
    void ResetModuleEntries() override {}
};

} // namespace

// Repeats the shade calculation for the last shaded step, so that the panels end with the shade of
// that step. It does nothing if no step was shaded or shadows are not linked.
void TYieldRun::ShadeLastStepAgain() {
    if (lastShadedSeconds_ < 0 || !shadows_) {
        return;
    }
    Ttime& time = document_.GetTime();
    const int32_t now = time.GetTotalSeconds();
    time.SetTotalSeconds(lastShadedSeconds_);
    // A copy of the sun is moved, so the document's own keeps its position; the clock is shared,
    // and is therefore set back below.
    Tsun sun(document_.GetSun());
    sun.CalcPosition(document_.GetSetubi(), time);
    // Must come before the pieces are fetched for CalcModuleShade, which are those of the time
    // just calculated.
    shadows_->CalculatePanelShade(time);
    TIgnoredShade ignored;
    ModuleShade::CalcModuleShade(panels_, sun, shadows_->GetPanelShadePieces(),
                                 document_.ShadeMode, document_.ShadeCurve, ignored, shadeContext_);
    time.SetTotalSeconds(now);
    // Marks the step as done, so a second call returns at once.
    lastShadedSeconds_ = -1;
}
