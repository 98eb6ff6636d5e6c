// One time step of a yield run and the module areas the electrical step
// reads.

#include "yield/yieldrun.h"

#include "core/progress.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "model/sun.h"
#include "shading/sceneshadowservice.h"
#include "weather/hourly.h"
#include "yield/rundisplay.h"
#include "yield/shadepipeline.h"
#include "yield/systemstep.h"
#include "yield/watt.h"

#include <numbers>

namespace {

// Tsun gives its angles in radians, while the plane angles passed on in this file are in degrees.
constexpr double kToDegrees = 180.0 / std::numbers::pi;

// Channel numbers for SetValue and GetValue; the last argument there is -1 for the step as a whole
// or an inverter's index from 0.
enum : int32_t {
    kDirect = 0,
    kHorizontal = 2,
    kDiffuse = 3,
    kReflected = 4,
    kPvTemperature = 9,
    kAirTemperature = 10,
    kDirectNormal = 14,
    kDiffuseHorizontal = 15,
    kWindSpeed = 23,
};

} // namespace

double Twatt::GetModuleArea(const Tpanel& panel) {
    return panel.ModuleHeight * panel.ModuleWidth;
}

// Fills areas with one sum per inverter, in inverter order, and returns their number. An inverter
// with no counted module still gets its 0.0 entry, so an index into areas stays an inverter index.
int Twatt::ComputeInverterModuleAreas(Tkage& document, std::vector<double>& areas) const {
    if (!systemStep_) {
        areas.clear();
        return 0;
    }
    TSystemStepCalculator& step = *systemStep_;
    // Comes before the counts and references are read, so that they describe this document's
    // system.
    step.PrepareSystem(document);
    areas.clear();
    const int inverters = step.InverterCount();
    const int arrays = static_cast<int>(document.GetPanelCount());
    for (int i = 0; i < inverters; ++i) {
        double sum = 0.0;
        const int count = step.ModuleRefCount(i);
        for (int k = 0; k < count; ++k) {
            const TSystemModuleRef ref = step.ModuleRef(i, k);
            // A position naming no array of the document adds nothing.
            if (ref.arrayIndex < 0 || ref.arrayIndex >= arrays) {
                continue;
            }
            const Tpanel& panel = *document.GetPanel(static_cast<unsigned>(ref.arrayIndex));
            if (ref.cellIndex < 0 || ref.cellIndex >= Tpanel::kMaxModules) {
                continue;
            }
            const Tmodule& cell = panel.Cell(ref.cellIndex);
            // A module counts when it is not excluded and has a place in a string. With modules of
            // 1.0 by 1.6, two wired and one excluded, the inverter's sum is 3.2.
            if (!cell.Excluded && cell.StringPosition >= 0 && cell.StringIndex >= 0) {
                sum += GetModuleArea(panel);
            }
        }
        areas.push_back(sum);
    }
    return inverters;
}

// Hands the calculator's shade system the module shade for the document's current time. A replay
// from the pipeline is tried first; a miss falls through to shading on this thread.
void TYieldRun::ShadeModules() {
    TModuleShadeSystem& system = step_.ShadeSystem();
    if (pipeline_) {
        const Ttime& time = document_.GetTime();
        // Minute of the day, so 10:30 asks for 630.
        const int minute = 60 * time.GetHour() + time.GetMinute();
        TRunTimer timer(TimeSum(&TYieldRunTimes::samplingSeconds));
        if (pipeline_->Replay(minute, system)) {
            lastShadedSeconds_ = time.GetTotalSeconds();
            return;
        }
    }
    lastShadedSeconds_ = -1; // this step is shaded here, on the document itself
    if (pipeline_) {
        pipeline_->ForgetReplay();
    }
    if (engine_.shadowLinked) {
        {
            // The inner block ends this timer before the sampling timer starts, so the two sums do
            // not overlap.
            TRunTimer timer(TimeSum(&TYieldRunTimes::shadowSeconds));
            shadows_->CalculatePanelShade(document_.GetTime());
        }
        TRunTimer timer(TimeSum(&TYieldRunTimes::samplingSeconds));
        ModuleShade::CalcModuleShade(panels_, document_.GetSun(), shadows_->GetPanelShadePieces(),
                                     document_.ShadeMode, document_.ShadeCurve, system,
                                     shadeContext_);
    } else if (firstShade_) {
        // Without shading the arrays' shade states as they stand hold for the
        // whole run.
        ModuleShade::PassToSystem(panels_, system);
        firstShade_ = false;
    }
}

// Runs one step and appends one record to engine_.results. When it returns false nothing was
// appended and previousAltitude_ keeps its value.
bool TYieldRun::RunTimeStep(int& m) {
    TDataEachTime& work = engine_.items.data;
    Ttime& time = document_.GetTime();
    Tsun& sun = document_.GetSun();
    const Tsetubi& site = document_.GetSetubi();
    work.ClearValues();

    if (engine_.useMeasuredFile) {
        const auto& records = engine_.measuredMeteo.GetRecords();
        if (nextMeasured_ >= static_cast<int>(records.size())) {
            return false;
        }
        const TMeasuredMeteo::TRecord& r = records[static_cast<std::size_t>(nextMeasured_)];
        // A record of a later day ends this one: on 31 January a record of 1 February stops on its
        // month, though its day number is lower. nextMeasured_ has not moved yet, so the record
        // stays next in line.
        if (r.time.GetYear() > time.GetYear() || r.time.GetMonth() > time.GetMonth() ||
            r.time.GetDay() > time.GetDay()) {
            return false;
        }
        time.SetTotalSeconds(r.time.GetTotalSeconds());
        // The caller's minute follows the record's hour: a record of 10:25 gives 600, while the
        // document's time keeps 10:25.
        m = 60 * time.GetHour();
        // Later code reads these back from work: StoreSkyIrradiance takes kHorizontal as its
        // global value, and the dark branch takes kAirTemperature for the PV temperature.
        work.SetValue(kHorizontal, r.horizontal, -1);
        work.SetValue(kDirect, r.planeOfArray, -1);
        work.SetValue(kAirTemperature, r.airTemperature, -1);
        ++nextMeasured_;
    } else {
        time.SetTotalSeconds(
            Ttime(time.GetYear(), time.GetMonth(), time.GetDay(), m / 60, m % 60, 0)
                .GetTotalSeconds());
    }

    // In this mode the step ends in a pause on the display, so it is never left waiting and its
    // record is complete when shown.
    const bool stepMode = engine_.shadowLinked && engine_.displayMode == 2;
    if (display_ && !stepMode) {
        display_->ShowStepProgress(time);
    }
    // The horizon test, the shading and StoreSkyIrradiance read this position, so it is set as
    // soon as the step's time is known.
    sun.CalcPosition(site, time);
    // When arrays have turned, the grouped directions and the shadow plates still describe the old
    // orientation; both are renewed before this step is shaded.
    if (document_.UpdateTrackingArrays()) {
        document_.GetOrientationGroups(arrayDirections_);
        if (shadows_) {
            shadows_->InvalidatePlates();
        }
    }

    const int inverters = step_.InverterCount();
    // The sweep of this step may wait for the next one's, shown once done.
    const bool mayWait = engine_.pairStepSweeps && !stepMode && !engine_.useMeasuredFile;
    // Stays false unless BeginStep leaves the electrical half open; the record is then appended
    // unfinished and completed in place later.
    bool waits = false;
    // Display mode 2 takes the full calculation even with the sun below the horizon.
    const bool daytime = sun.IsAboveHorizon(false) || engine_.displayMode == 2;
    if (daytime) {
        // Comes before the electrical step, which works on the calculator whose shade system this
        // call fills.
        ShadeModules();
        sun.ClearIrradianceCache();
        TSystemStepInput input;
        input.document = &document_;
        input.engine = &engine_;
        input.monthlyPattern = monthlyPattern_;
        input.monthMeanTemperature = monthMean_;
        input.airTemperature = &engine_.airTemperature;
        input.totalModuleArea = engine_.totalModuleArea;
        input.inverterModuleAreas = &engine_.inverterModuleAreas;
        input.arrayDirections = &arrayDirections_;
        // The struct outlives the step, so the flag is cleared; StoreSkyIrradiance then uses the
        // plane only if the calculator filled it in this step.
        horizontal_.valid = false;
        input.horizontal = &horizontal_;
        input.workers = engine_.sweepsOnWorkers ? workers_ : 1;
        {
            TRunTimer timer(TimeSum(&TYieldRunTimes::electricalSeconds));
            if (mayWait) {
                waits = step_.BeginStep(input, work);
            } else {
                step_.CalcStep(input, work);
            }
        }
        StoreSkyIrradiance();
    } else {
        if (!engine_.useMeasuredFile) {
            double air = site.IsHourlyDB() ? site.GetHourlyAirTemperature(time)
                                           : engine_.airTemperature.GetTemperature(time);
            // An hour without a temperature reads the day's curve.
            if (air == MissingValue::Temperature()) {
                air = engine_.airTemperature.GetTemperature(time);
            }
            work.SetValue(kAirTemperature, air, -1);
        } else {
            // Replaces the irradiance copied from the measured record above; the measured air
            // temperature stays.
            for (int32_t channel : {kDirect, kDiffuse, kHorizontal, kReflected}) {
                work.SetValue(channel, 0.0, -1);
            }
        }
        if (site.HasHourlyData()) {
            const double wind = site.GetHourlyWindSpeed(time);
            // A missing wind speed is stored as 0.0, otherwise the marker value would enter the PV
            // temperature below.
            work.SetValue(kWindSpeed, wind == MissingValue::WindSpeed() ? 0.0 : wind, -1);
        }
        // Reads air temperature and wind back from work, so both must be set before this call.
        const double t = engine_.CalcPvTemperature(
            time.GetMonth(), work.GetValue(kAirTemperature, -1), 0.0,
            work.GetValue(kWindSpeed, -1), site.IsHourlyDB(), monthlyPattern_);
        work.SetValue(kPvTemperature, t, -1);
        for (int i = 0; i < inverters; ++i) {
            work.SetValue(kPvTemperature, t, i);
        }
    }

    // A daytime hour without its irradiance gives no energy of its own: it
    // is missing, not a dark hour.
    work.missing =
        site.IsMissingHour(time.GetHour()) ||
        (daytime && !engine_.useMeasuredFile && site.LacksHourlyIrradiance(time.GetHour()));
    work.time.SetTotalSeconds(time.GetTotalSeconds());
    // The record is a copy of work, so values set in work after this do not reach it.
    engine_.results.push_back(work);

    const double altitude = sun.GetAltitude() * kToDegrees;
    // False without a display, which is why later code may use display_ unchecked wherever draws
    // is set.
    const bool draws = display_ && DrawsDayGraph(altitude, previousAltitude_, engine_.displayMode);
    if (waits) {
        // Keeps an index, not a pointer, because push_back may move the records. The array has
        // kMaxWaitingSteps places, so WaitingLimit must not exceed that.
        waiting_[static_cast<std::size_t>(waitingCount_++)] = {engine_.results.size() - 1, draws};
        // With a limit of 2, the first step waits alone and the second brings the count to 2,
        // which ends the oldest or both.
        if (waitingCount_ >= step_.WaitingLimit()) {
            if (step_.EndsOldestFirst()) {
                FinishOldestStep();
            } else {
                FinishWaitingSteps();
            }
        }
    } else {
        // Earlier steps end first, so the day graph is drawn in run order.
        FinishWaitingSteps();
        if (draws) {
            display_->UpdateDayGraph(engine_.items, engine_.results.data() + dayFirstRecord_,
                                     engine_.results.size() - dayFirstRecord_, stepsPerDay_);
        }
    }
    if (stepMode) {
        if (display_) {
            display_->Pause(time);
        }
    } else {
        Progress::ProcessPendingEvents();
    }
    previousAltitude_ = altitude;
    return true;
}

// Ends all waiting steps and empties the queue. With four waiting, the two oldest end singly and
// the last two go to FinishSteps together; with none it does nothing.
void TYieldRun::FinishWaitingSteps() {
    // Steps beyond two end one by one, the oldest first.
    while (waitingCount_ > 2) {
        FinishOldestStep();
    }
    if (waitingCount_ == 0) {
        return;
    }
    {
        TRunTimer timer(TimeSum(&TYieldRunTimes::electricalSeconds));
        // Null tells FinishSteps that one step is left. The pointers hold because nothing is
        // appended to the results during the call.
        TDataEachTime* second =
            waitingCount_ > 1 ? &engine_.results[waiting_[1].record] : nullptr;
        step_.FinishSteps(&engine_.results[waiting_[0].record], second);
    }
    for (int k = 0; k < waitingCount_; ++k) {
        const TWaitingStep& w = waiting_[static_cast<std::size_t>(k)];
        if (w.draws) {
            // Draws the day up to this step, not up to newer records: with the day starting at
            // record 144, record 150 gives a count of 7. The count is unsigned, so waiting steps
            // must end before dayFirstRecord_ moves past them.
            display_->UpdateDayGraph(engine_.items, engine_.results.data() + dayFirstRecord_,
                                     w.record + 1 - dayFirstRecord_, stepsPerDay_);
        }
    }
    waitingCount_ = 0;
}

// Needs at least one waiting step, since waiting_[0] is read unchecked.
void TYieldRun::FinishOldestStep() {
    const TWaitingStep oldest = waiting_[0];
    {
        TRunTimer timer(TimeSum(&TYieldRunTimes::electricalSeconds));
        step_.FinishOldestStep(&engine_.results[oldest.record]);
    }
    if (oldest.draws) {
        display_->UpdateDayGraph(engine_.items, engine_.results.data() + dayFirstRecord_,
                                 oldest.record + 1 - dayFirstRecord_, stepsPerDay_);
    }
    // Moves the rest down one place, so that waiting_[0] is again the oldest.
    for (int k = 1; k < waitingCount_; ++k) {
        waiting_[static_cast<std::size_t>(k - 1)] = waiting_[static_cast<std::size_t>(k)];
    }
    --waitingCount_;
}

// Stores beam on a plane facing the sun and diffuse on a flat plane, from the hourly data, the
// measured global value or the sun model. It writes to work, so it runs before the record is
// copied.
void TYieldRun::StoreSkyIrradiance() {
    TDataEachTime& work = engine_.items.data;
    Tsun& sun = document_.GetSun();
    const Tsetubi& site = document_.GetSetubi();
    const Ttime& time = document_.GetTime();
    // The tilt that faces the sun: an altitude of 30 degrees gives 60.
    const double zenith = 90.0 - sun.GetAltitude() * kToDegrees;
    const double azimuth = -(sun.Azimuth * kToDegrees);
    if (site.IsHourlyDB()) {
        double beam = 0.0;
        double diffuse = 0.0;
        double reflected = 0.0;
        // The calculator's horizontal plane is this very call when it was
        // made for this time and altitude, and its sky serves the sun's plane.
        const bool calculated = horizontal_.valid &&
                                horizontal_.seconds == time.GetTotalSeconds() &&
                                horizontal_.altitude == sun.GetAltitude();
        if (calculated) {
            Tsetubi::PlaneIrradiance(horizontal_.sky, beam, diffuse, reflected,
                                     static_cast<float>(zenith), static_cast<float>(azimuth));
        } else {
            site.CalcPlaneIrradiance(beam, diffuse, reflected, time, static_cast<float>(zenith),
                                     static_cast<float>(azimuth), sun.GetAltitude(),
                                     site.GetTimeConfig());
        }
        // Stored now because the flat-plane call below writes to beam again.
        work.SetValue(kDirectNormal, beam, -1);
        if (calculated) {
            diffuse = horizontal_.diffuse;
        } else {
            site.CalcPlaneIrradiance(beam, diffuse, reflected, time, 0.0, 0.0, sun.GetAltitude(),
                                     site.GetTimeConfig());
        }
        work.SetValue(kDiffuseHorizontal, diffuse, -1);
        return;
    }
    // Stays -1.0 when there is no measured file to take a global value from.
    double global = -1.0;
    if (engine_.useMeasuredFile) {
        // In measured mode 0 both channels are stored as zero and the sun model is not asked.
        if (engine_.GetMeasuredMode() == 0) {
            work.SetValue(kDiffuseHorizontal, 0.0, -1);
            work.SetValue(kDirectNormal, 0.0, -1);
            return;
        }
        global = work.GetValue(kHorizontal, -1);
    }
    work.SetValue(kDiffuseHorizontal, sun.GetIrradiance(time, 0.0, 0.0, site, global).diffuse, -1);
    work.SetValue(kDirectNormal, sun.GetIrradiance(time, zenith, azimuth, site, global).beam, -1);
}
