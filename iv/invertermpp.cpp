/*
 * Finds an inverter's maximum power point by sweeping the load resistance from near short circuit
 * towards open circuit or, for module-level trackers, by adding up the maxima of the single
 * modules. Begin sets a sweep up; SolvePoint and Take then alternate, the one solving the array at
 * the load, the other judging the point and choosing the next load. End writes the results back to
 * the tree and is needed even when no point was solved, because a sweep whose inputs equal a kept
 * one bit for bit takes its results instead of solving. FinishSweepsSideBySide drives two sweeps
 * through Next.
 */
#include "iv/invertermpp.h"

#include "core/progress.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "iv/singlediode.h"
#include "model/panel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

using Diode::kThreshold;

// Steps per axis of the sweep's normalisation.
constexpr double kSweepDivisions = 50.0;
// A sweep reads the abort flag at every this many solved points: often enough
// to stop at once, rarely enough to stay out of the step's cost.
constexpr int kAbortCheckPoints = 8;
// A single-peak sweep is past its peak once a point's power falls below this
// share of the best: far beyond the solver's noise, so no later point could
// have raised the power or moved its voltage.
constexpr double kPastPeak = 0.999;
// The current, as a share of the first point's, at which such a sweep takes
// its end voltage: where the full sweep's last point falls on the middle
// (it ends below 0.001), within a few hundredths of a percent of its voltage.
constexpr double kEndCurrent = 0.0025;

const Tpanel* ArrayAt(const Tkage& document, int a) {
    return a >= 0 && static_cast<unsigned>(a) < document.GetPanelCount()
               ? document.GetPanel(static_cast<unsigned>(a))
               : nullptr;
}

// The light and temperature of one module position from its array.
void PositionConditions(const Tpanel& array, int row, double& direct, double& diffuse, double& t) {
    const auto r = static_cast<std::size_t>(row);
    // Row values are used only when all four vectors reach this row: TCalcSolar fills the light
    // but not RowTemperatures, so their lengths can differ. Otherwise the position takes the plane
    // averages and the array's one temperature.
    if (array.PerRowIrradiance() && row >= 0 && r < array.RowDirect.size() &&
        r < array.RowDiffuse.size() && r < array.RowReflected.size() &&
        r < array.RowTemperatures.size()) {
        direct = array.RowDirect[r];
        diffuse = array.RowDiffuse[r] + array.RowReflected[r];
        t = array.RowTemperatures[r];
        return;
    }
    direct = array.PlaneDirect;
    diffuse = array.PlaneReflected + array.PlaneDiffuse;
    t = array.ModuleTemperature;
}

// The maximum of the parabola through three points, in closed form.
double ParabolaPeak(double v0, double p0, double v1, double p1, double v2, double p2) {
    // Needs three different voltages and powers that do not lie on one line, or den is 0; Take
    // calls it only with the middle power above both others. For 4.0, 4.2 and 4.1 kW at 500, 510
    // and 520 V it gives about 4.204 kW, which belongs to 511.7 V.
    const double a = v0 - v1;
    const double b = v1 - v2;
    const double c = v2 - v0;
    const double num = a * a * a * a * p2 * p2 + b * b * b * b * p0 * p0 + c * c * c * c * p1 * p1 -
                       2.0 * a * a * (v0 - v2) * (v0 - v2) * p1 * p2 -
                       2.0 * b * b * (v1 - v0) * (v1 - v0) * p2 * p0 -
                       2.0 * c * c * (v2 - v1) * (v2 - v1) * p0 * p1;
    const double den = 4.0 * a * b * c * (b * p0 + c * p1 + a * p2);
    return num / den;
}

// The kept sweep reads the same bits of every input as the coming one,
// whose strings ctx holds prepared.
bool SameSweepInputs(const TSweepRecord& kept, const TSweepRecord& coming,
                     const TSweepContext& ctx) {
    // The string counts are compared first because the loop below indexes the kept vectors with
    // the coming count. Start belongs to the inputs since a sweep only reports powers above the
    // one it starts from. The coming strings are read from ctx, as coming carries settings only.
    if (!kept.Valid || kept.Strings != coming.Strings || kept.Bypass != coming.Bypass ||
        kept.Blocking != coming.Blocking || kept.MpptKind != coming.MpptKind ||
        !SameBits(kept.WindowMax, coming.WindowMax) || !SameBits(kept.WindowMin, coming.WindowMin) ||
        !SameBits(kept.RScale, coming.RScale) || !SameBits(kept.VBase, coming.VBase) ||
        !SameBits(kept.Start.Power, coming.Start.Power) ||
        !SameBits(kept.Start.Voltage, coming.Start.Voltage) ||
        !SameBits(kept.Start.EndVoltage, coming.Start.EndVoltage)) {
        return false;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(coming.Strings); ++i) {
        if (!SameStringSweep(kept.Sweeps[i], ctx.Strings[i]) ||
            !SameBits(kept.PhotoCurrents[i], ctx.StringPhotoCurrents[i]) ||
            !SameBits(kept.JunctionVoltages[i], ctx.StringJunctionVoltages[i])) {
            return false;
        }
    }
    return true;
}

// The settings of a coming sweep, for SameSweepInputs; the strings' vectors
// are not touched.
void SetSweepSettings(TSweepRecord& r, const TIV& iv, const TivInv& inv, int strings,
                      const TInverterPoint& point, double windowMax, double windowMin,
                      double rScale, double vBase) {
    r.Valid = true;
    r.Strings = strings;
    r.Bypass = iv.UseBypassDiode != 0;
    r.Blocking = iv.UseBlockingDiode != 0;
    r.MpptKind = inv.MpptKind;
    r.WindowMax = windowMax;
    r.WindowMin = windowMin;
    r.RScale = rScale;
    r.VBase = vBase;
    r.Start = point;
}

// The tree keeps the per-string search values for the windows, and the
// calculator the sweep's last point.
void KeepSweepResults(TIV& iv, TivInv& inv, const TSweepContext& ctx, int strings,
                      bool keepStrings = true) {
    if (keepStrings) {
        KeepStringSweeps(inv, ctx, strings);
    }
    iv.SweepResistance = ctx.SweepResistance;
    iv.SweepVoltage = ctx.SweepVoltage;
    iv.StringPowerSum = ctx.StringPowerSum;
}

} // namespace

void KeepStringSweeps(TivInv& inv, const TSweepContext& ctx, int strings) {
    for (int s = 0; s < strings; ++s) {
        const TStringSweep& w = ctx.Strings[static_cast<std::size_t>(s)];
        TivStr& str = inv.Strings[static_cast<std::size_t>(s)];
        str.RecentPowers = w.RecentPowers;
        str.MaxPower = w.MaxPower;
        str.MaxPowerVoltage = w.MaxPowerVoltage;
    }
}

int ComputeModuleLevelPower(const TIV& iv, bool useDocument, const Tkage* document, int inverter,
                            double& power, double& voltage, double& endVoltage,
                            std::vector<TModulePowerEntry>& cache) {
    // Outputs are cleared before the checks, so a caller that ignores the return value reads zeros
    // after a failure.
    power = 0.0;
    voltage = 0.0;
    endVoltage = 0.0;
    cache.clear();
    if (inverter < 0 || static_cast<std::size_t>(inverter) >= iv.Syst.Inverters.size()) {
        return 1;
    }
    if (useDocument && (!document || document->GetPanelCount() == 0)) {
        return 1;
    }
    const TivInv& inv = iv.Syst.Inverters[static_cast<std::size_t>(inverter)];
    double weighted = 0.0;
    for (std::size_t s = 0; s < inv.Strings.size(); ++s) {
        const TivStr& str = inv.Strings[s];
        const Tpvmodule& m = str.Module;
        const int n = std::min<int>(str.ModuleCount, static_cast<int>(str.Modules.size()));
        for (int k = 0; k < n; ++k) {
            const Tivmodule& pos = str.Modules[static_cast<std::size_t>(k)];
            if (pos.ArrayIndex < 0) {
                continue;
            }
            double direct = iv.Irradiance * iv.DirectRatio;
            double diffuse = iv.Irradiance - direct;
            double t = iv.Temperature;
            if (useDocument) {
                const Tpanel* array = ArrayAt(*document, pos.ArrayIndex);
                if (!array) {
                    continue;
                }
                PositionConditions(*array, pos.Row, direct, diffuse, t);
            }
            // Shade takes away direct light only. With ShadeDensity 80, ShadeRate 0.5, direct 0.6
            // and diffuse 0.2 the factor is 0.6 and g is 0.36 + 0.2 = 0.56.
            const double g =
                pos.Shaded ? 0.01 * (100.0 - iv.ShadeDensity * pos.ShadeRate) * direct + diffuse
                           : direct + diffuse;
            // Modules of the same maker and model under nearly equal light and temperature share
            // one entry, so the curve is swept once per distinct condition. An entry names the
            // string whose module made it.
            const TModulePowerEntry* hit = nullptr;
            for (const TModulePowerEntry& e : cache) {
                const Tpvmodule& em = inv.Strings[static_cast<std::size_t>(e.String)].Module;
                if (em.Maker == m.Maker && em.Model == m.Model &&
                    std::fabs(g - e.Irradiance) < kThreshold &&
                    std::fabs(t - e.Temperature) < kThreshold) {
                    hit = &e;
                    break;
                }
            }
            if (!hit) {
                TModulePowerEntry e{static_cast<int>(s), g, t, 0.0, 0.0, 0.0};
                // The negative shunt of low light folds as on the strings of the array sweep.
                SweepModuleCurve(m, g, t, true, m.IscCorrection,
                                 [&](double, double, double vt, double r, bool) {
                                     const double p = vt * vt / r;
                                     if (p > e.Power) {
                                         e.Power = p;
                                         e.Voltage = vt;
                                     }
                                     e.EndVoltage = std::max(e.EndVoltage, vt);
                                 });
                cache.push_back(e);
                // Taken after push_back, which may move the entries.
                hit = &cache.back();
            }
            power += hit->Power;
            // The voltage is a mean weighted by power: 200 W at 30 V and 100 W at 24 V give 8400 /
            // 300 = 28 V.
            weighted += hit->Power * hit->Voltage;
            endVoltage = std::max(endVoltage, hit->EndVoltage);
        }
    }
    voltage = power > 0.0 ? weighted / power : 0.0;
    return 0;
}

void TSweepRun::Begin(TIV& iv, TInverterMppContext& context, const Tkage* document, int inverter,
                      TInverterPoint& point, double windowMax, double windowMin, double rScale,
                      double vBase) {
    active_ = false;
    cutShort_ = false;
    iv_ = nullptr;
    if (inverter < 0 || static_cast<std::size_t>(inverter) >= iv.Syst.Inverters.size()) {
        return;
    }
    iv_ = &iv;
    context_ = &context;
    document_ = document;
    inverter_ = inverter;
    point_ = &point;
    windowMax_ = windowMax;
    windowMin_ = windowMin;
    rScale_ = rScale;
    vBase_ = vBase;
    TivInv& inv = iv.Syst.Inverters[static_cast<std::size_t>(inverter)];
    strings_ = std::clamp<int>(inv.StringCount, 0, static_cast<int>(inv.Strings.size()));
    TSweepContext& ctx = context.Sweep;
    ctx.Resize(strings_);
    ctx.ClearSearch();
    stringMppt_ = inv.MpptKind == StringMppt;
    // A limit at or below the threshold means no limit.
    hasMin_ = windowMin > kThreshold;
    hasMax_ = windowMax > kThreshold;
    live_ = nullptr;
    if ((iv.GlobalCurveOption || iv.DocCurveOption) &&
        static_cast<std::size_t>(inverter) < iv.WattIvData.size()) {
        live_ = &iv.WattIvData[static_cast<std::size_t>(inverter)];
    }
    // Power and Voltage stay as the caller left them: the sweep replaces them only when it finds
    // more power.
    point.EndVoltage = 0.0;
    // A sweep without the live curve and the per-string trackers reads its
    // prepared strings and settings only: one that repeats a kept sweep bit
    // for bit takes its results. Not while an abort stops sweeps early.
    record_ = nullptr;
    // PrepareArraySweep stands last because it changes the context. If it fails, the sweep still
    // runs, but without a record to share.
    if (context.ShareEqualSweeps && !live_ && !stringMppt_ &&
        !Progress::TAbortToken().IsAborted() &&
        PrepareArraySweep(iv, ctx, true, document, inverter)) {
        TSweepRecord coming;
        SetSweepSettings(coming, iv, inv, strings_, point, windowMax, windowMin, rScale, vBase);
        for (const TSweepRecord& kept : context.SweepRecords) {
            if (SameSweepInputs(kept, coming, ctx)) {
                // The prepared strings are used up here; left marked, they would be taken by the
                // context's next first call.
                ctx.StringsPrepared = false;
                point = kept.Point;
                ctx.SweepResistance = kept.SweepResistance;
                ctx.SweepVoltage = kept.SweepVoltage;
                ctx.StringPowerSum = kept.StringPowerSum;
                // End keeps them in the tree.
                ++context.SharedSweeps;
                return;
            }
        }
        // One record per inverter index. The vector grows before record_ is taken, since growth
        // can move the records.
        if (context.SweepRecords.size() <= static_cast<std::size_t>(inverter)) {
            context.SweepRecords.resize(static_cast<std::size_t>(inverter) + 1);
        }
        record_ = &context.SweepRecords[static_cast<std::size_t>(inverter)];
        // Assigned member by member so that the vectors keep their room.
        const auto n = static_cast<std::size_t>(strings_);
        // Copied before the first solve, because Newton moves the junction voltages that count as
        // inputs here.
        record_->Sweeps.assign(ctx.Strings.begin(), ctx.Strings.begin() + n);
        record_->PhotoCurrents.assign(ctx.StringPhotoCurrents.begin(),
                                      ctx.StringPhotoCurrents.begin() + n);
        record_->JunctionVoltages.assign(ctx.StringJunctionVoltages.begin(),
                                         ctx.StringJunctionVoltages.begin() + n);
        SetSweepSettings(*record_, iv, inv, strings_, point, windowMax, windowMin, rScale, vBase);
        // Keeps other sweeps from matching this record until End has stored the results.
        record_->Valid = false;
    }
    // Minus one marks a place without a point yet; the parabola in Take asks for p0 > 0 and so
    // waits for three points.
    v0_ = v1_ = v2_ = -1.0;
    p0_ = p1_ = p2_ = -1.0;
    first_ = true;
    inRow_ = 0;
    ctx.KeepsRecentPoints = context.PredictStarts;
    firstCurrent_ = 0.0;
    vPrev_ = iPrev_ = vScale_ = iScale_ = 0.0;
    solved_ = 0;
    // The load runs from 0.0001 to 10000 times rScale: with 20 ohm, from 0.002 to 200000 ohm.
    r_ = 0.0001 * rScale;
    singlePeak_ = false;
    endSolve_ = false;
    active_ = true;
}

// Take asks after the first solved point, when the active strings are listed. Junction voltages
// are left out of the comparison: they are starting values of the solver and do not shape the
// curve.
bool TSweepRun::HasSinglePeak() const {
    // Uniform strings in parallel each have a concave current, so their sum
    // does and the power curve has one peak. A blocking diode bends a
    // string's foot near open circuit; one string, or equal strings, still
    // give one peak.
    const TSweepContext& ctx = context_->Sweep;
    if (ctx.ActiveStrings.empty()) {
        return false;
    }
    const auto first = static_cast<std::size_t>(ctx.ActiveStrings.front());
    const bool blocking = iv_->UseBlockingDiode != 0;
    for (const int s : ctx.ActiveStrings) {
        const auto k = static_cast<std::size_t>(s);
        if (!ctx.Strings[k].Uniform) {
            return false;
        }
        if (blocking && k != first &&
            (!SameStringSweep(ctx.Strings[k], ctx.Strings[first]) ||
             !SameBits(ctx.StringPhotoCurrents[k], ctx.StringPhotoCurrents[first]))) {
            return false;
        }
    }
    return true;
}

namespace {

void AddToKey(std::uint64_t& h, double v) {
    h = (h ^ std::bit_cast<std::uint64_t>(v)) * 1099511628211ull;
}

} // namespace

// A quick filter for SameInputs: equal inputs give equal keys, but the key covers only part of the
// inputs (not the diode settings, for one), so a match has to be confirmed there. Runs without a
// record all get the same starting value.
std::uint64_t TSweepRun::InputKey() const {
    std::uint64_t h = 1469598103934665603ull;
    if (!record_) {
        return h;
    }
    const TSweepRecord& r = *record_;
    h = (h ^ static_cast<std::uint64_t>(r.Strings)) * 1099511628211ull;
    for (double v : {r.WindowMax, r.WindowMin, r.RScale, r.VBase}) {
        AddToKey(h, v);
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(r.Strings); ++i) {
        const TStringSweep& w = r.Sweeps[i];
        h = (h ^ static_cast<std::uint64_t>(w.HighCount)) * 1099511628211ull;
        for (double v : {w.StringTemperature, w.DiodeSlope, w.SaturationCurrentT,
                         w.PhotoCurrentBase[0], w.PhotoCurrentBase[1], r.PhotoCurrents[i][0],
                         r.PhotoCurrents[i][1], r.JunctionVoltages[i][0],
                         r.JunctionVoltages[i][1]}) {
            AddToKey(h, v);
        }
    }
    return h;
}

// Reads the records, not the contexts, as solving changes the contexts. A run without a record
// matches nothing, not even itself.
bool TSweepRun::SameInputs(const TSweepRun& other) const {
    if (!record_ || !other.record_) {
        return false;
    }
    const TSweepRecord& a = *record_;
    const TSweepRecord& b = *other.record_;
    if (a.Strings != b.Strings || a.Bypass != b.Bypass || a.Blocking != b.Blocking ||
        a.MpptKind != b.MpptKind || !SameBits(a.WindowMax, b.WindowMax) ||
        !SameBits(a.WindowMin, b.WindowMin) || !SameBits(a.RScale, b.RScale) ||
        !SameBits(a.VBase, b.VBase) || !SameBits(a.Start.Power, b.Start.Power) ||
        !SameBits(a.Start.Voltage, b.Start.Voltage) ||
        !SameBits(a.Start.EndVoltage, b.Start.EndVoltage)) {
        return false;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(a.Strings); ++i) {
        if (!SameStringSweep(a.Sweeps[i], b.Sweeps[i]) ||
            !SameBits(a.PhotoCurrents[i], b.PhotoCurrents[i]) ||
            !SameBits(a.JunctionVoltages[i], b.JunctionVoltages[i])) {
            return false;
        }
    }
    return true;
}

// The caller must have found the inputs equal, and the finished run's context must still hold its
// last point. End is still due on this run: it writes the results to the tree and completes this
// run's own record. The abort mark comes along, so that a sweep cut short is not recorded here
// either.
void TSweepRun::TakeResultsOf(const TSweepRun& finished) {
    TSweepContext& ctx = context_->Sweep;
    const TSweepContext& done = finished.context_->Sweep;
    ctx.StringsPrepared = false;
    *point_ = *finished.point_;
    ctx.SweepResistance = done.SweepResistance;
    ctx.SweepVoltage = done.SweepVoltage;
    ctx.StringPowerSum = done.StringPowerSum;
    cutShort_ = finished.cutShort_;
    active_ = false;
    ++context_->SharedSweeps;
}

bool TSweepRun::Active() const {
    return active_ && r_ < 10000.0 * rScale_;
}

// Three points solved in a row fill the history that a predicted start extrapolates from; without
// PredictStarts inRow_ stays 0 and predictions stay off.
void TSweepRun::SetLoad() {
    TSweepContext& ctx = context_->Sweep;
    ctx.SweepResistance = r_;
    // The solve near open circuit lies far beyond the points before: it
    // starts where StartNearOpenCircuit put it.
    ctx.StartPredicted = endSolve_ ? context_->PredictStarts : inRow_ == 3;
}

int TSweepRun::SolvePoint() {
    SetLoad();
    TSweepContext& ctx = context_->Sweep;
    // Only a first point reads the document: later ones follow a solved first
    // point, which found its arrays, the inverter and the diode settings (they
    // stay during the sweep), so they skip the checks.
    const auto solve = [&] {
        // first_ stays true until Take has accepted a point, so after a failed first point the
        // next load is a first call again.
        return first_ ? SolveArrayPoint(*iv_, ctx, true, true, document_, inverter_)
                      : SolveLaterArrayPoint(*iv_, ctx, inverter_);
    };
    int solved = solve();
    if (solved != 0 && ctx.StartPredicted) {
        // Again from the point before, as the prediction left it.
        ctx.StartPredicted = false;
        solved = solve();
    }
    return solved;
}

// Inlined into the sweep loops: every point of every sweep takes it.
[[gnu::always_inline]] inline void TSweepRun::Take(int solved) {
    TSweepContext& ctx = context_->Sweep;
    TInverterPoint& point = *point_;
    const double r = r_;
    // A failure or the solve near open circuit breaks the even spacing of the last points, so
    // three new ones are needed before the next prediction.
    if (solved != 0 || endSolve_) {
        inRow_ = 0;
    } else if (context_->PredictStarts && inRow_ < 3) {
        ++inRow_;
    }
    if (endSolve_) {
        endSolve_ = false;
        const double v = ctx.SweepVoltage;
        // The jump counts only if the current there is still at least 0.1 % of the first, the same
        // limit that ends an ordinary sweep. Otherwise the sweep resumes at the load it left, and
        // clearing singlePeak_ keeps it from jumping again.
        if (solved == 0 && v > 0.0 && v / r >= 0.001 * firstCurrent_) {
            point.EndVoltage = v;
            active_ = false;
            ++context_->EndedSweeps;
            return;
        }
        // The sweep goes on from its own next load.
        singlePeak_ = false;
        r_ = resumeLoad_;
        return;
    }
    if (solved != 0) {
        // An unsolved load is passed over by a step of 20 %: 5 ohm goes on to 6.
        r_ += 0.2 * r;
        return;
    }
    const double v = ctx.SweepVoltage;
    const double i = v / r;
    const bool checkAbort = solved_++ % kAbortCheckPoints == 0;
    // The first point is exempt from the current test, as firstCurrent_ is set only below.
    if (v <= 0.0 || (!first_ && i < 0.001 * firstCurrent_)) {
        active_ = false;
        return;
    }
    if (checkAbort && stopsOnAbort_ && Progress::TAbortToken().IsAborted()) {
        active_ = false;
        cutShort_ = true;
        return;
    }
    double dV = 0.0;
    double dI = 0.0;
    if (first_) {
        // A first current of 10 A gives a scale of 1.4 * 10 / 50 = 0.28 A, a vBase of 600 V one of
        // 12 V. The floors keep both above zero.
        iScale_ = std::max(1.4 * i / kSweepDivisions, kThreshold);
        vScale_ = std::max(vBase_ / kSweepDivisions, kThreshold);
        dV = vScale_;
        firstCurrent_ = i;
        if (live_) {
            live_->SweepCurrent = i;
        }
    } else {
        dV = std::max(v - vPrev_, kThreshold);
        dI = std::max(iPrev_ - i, 0.0);
    }
    vPrev_ = v;
    iPrev_ = i;
    const double dr = NextLoadStep(vScale_, iScale_, dV, dI, v, i, r, rScale_);

    double p = 0.0;
    double vp = 0.0;
    if (stringMppt_) {
        double sum = 0.0;
        for (int s = 0; s < strings_; ++s) {
            // A string whose best point so far lies below the window
            // does not count; it comes back once its best lies inside.
            TStringSweep& w = ctx.Strings[static_cast<std::size_t>(s)];
            // The string's share leaves the context's sum before it is set to 0, so a second pass
            // subtracts nothing more.
            if (hasMin_ && w.MaxPowerVoltage < windowMin_) {
                ctx.StringPowerSum -= w.MaxPower;
                w.MaxPower = 0.0;
                w.MaxPowerVoltage = 0.0;
            }
            sum += w.MaxPower;
            vp = std::max(vp, w.MaxPowerVoltage);
        }
        p = 0.001 * sum;
    } else {
        p = 0.001 * v * v / r;
        vp = v;
    }
    // The previous point is saved before the shift, since the window code below interpolates
    // between it and this one.
    const double prevV = v2_;
    const double prevP = p2_;
    v0_ = v1_;
    p0_ = p1_;
    v1_ = v2_;
    p1_ = p2_;
    v2_ = v;
    p2_ = p;
    // Set before the window cuts vp, so it follows the last solved point, inside the window or
    // not.
    point.EndVoltage = vp;

    bool inWindow = true;
    if (hasMin_) {
        if (v < windowMin_) {
            inWindow = false;
        } else if (prevV < windowMin_) {
            if (std::fabs(v - prevV) > kThreshold) {
                // Linear interpolation at the lower limit: from 190 V and 3.0 kW to 210 V and 3.4
                // kW, a limit of 200 V gives 3.2 kW.
                p = ((windowMin_ - prevV) * p + (v - windowMin_) * prevP) / (v - prevV);
                p2_ = p;
            }
            vp = windowMin_;
        }
    }
    if (inWindow && hasMax_) {
        // Of the points above the upper limit only the one that crosses it counts, interpolated
        // like the lower limit; once the previous point was above it, points are ignored.
        if (prevV > windowMax_) {
            inWindow = false;
        } else if (v > windowMax_) {
            if (std::fabs(v - prevV) > kThreshold) {
                p = ((windowMax_ - prevV) * p + (v - windowMax_) * prevP) / (v - prevV);
                p2_ = p;
            }
            vp = windowMax_;
        }
    }
    if (inWindow) {
        if (p > point.Power) {
            point.Power = p;
            point.Voltage = vp;
        }
        if (live_) {
            live_->Voltages.push_back(v);
            live_->LoadResistances.push_back(r);
        }
        const double v0 = v0_, v1 = v1_, v2 = v2_;
        const double p0 = p0_, p1 = p1_, p2 = p2_;
        // When the middle of three points stands clearly above both neighbours, a parabola through
        // them refines the peak between the sweep's steps.
        if (p0 > 0.0 && p2 > 0.0 && p1 > p0 + kThreshold && p1 > p2 + kThreshold) {
            const double vStar =
                ((p2 - p1) * v0 * v0 + (p0 - p2) * v1 * v1 + (p1 - p0) * v2 * v2) /
                (2.0 * ((p2 - p1) * v0 + (p0 - p2) * v1 + (p1 - p0) * v2));
            const double pStar = ParabolaPeak(v0, p0, v1, p1, v2, p2);
            // The product is at most 0 exactly when vStar lies between v0 and v2, so an
            // extrapolated vertex is rejected.
            if (pStar > point.Power && (vStar - v0) * (vStar - v2) <= 0.0) {
                point.Power = pStar;
                double vm = vStar;
                if (hasMin_ && vm < windowMin_) {
                    vm = windowMin_;
                }
                if (hasMax_ && vm > windowMax_) {
                    vm = windowMax_;
                }
                // With a tracker per string there is no common voltage, so vp, taken from the
                // strings' own maximum-power voltages, is reported.
                point.Voltage = stringMppt_ ? vp : vm;
            }
        }
    }
    r_ += dr;
    if (first_) {
        singlePeak_ = context_->EndSinglePeakSweeps && !stringMppt_ && !live_ && HasSinglePeak();
    } else if (singlePeak_ && inWindow && p2_ < kPastPeak * point.Power && Active()) {
        resumeLoad_ = r_;
        // Jumps to the load that should carry 0.25 % of the first current: 700 V and 10 A give 700
        // / 0.025 = 28000 ohm. The min keeps it just below the limit in Active, or the point would
        // not be solved; the max keeps it from going back.
        r_ = std::max(resumeLoad_, std::min(v / (kEndCurrent * firstCurrent_),
                                           0.9999 * 10000.0 * rScale_));
        endSolve_ = true;
        if (context_->PredictStarts) {
            StartNearOpenCircuit(ctx);
        }
    }
    first_ = false;
}

void TSweepRun::End() {
    // iv_ is null when Begin refused the inverter or End has already run, so a second call does
    // nothing.
    if (!iv_) {
        return;
    }
    TSweepContext& ctx = context_->Sweep;
    TInverterPoint& point = *point_;
    TivInv& inv = iv_->Syst.Inverters[static_cast<std::size_t>(inverter_)];
    if (live_) {
        live_->OperatingPower = point.Power * 1000.0;
        live_->OperatingVoltage = point.Voltage;
    }
    KeepSweepResults(*iv_, inv, ctx, strings_, keepsStrings_);
    // A sweep cut short by an abort is not kept.
    if (record_ && !cutShort_ && !(stopsOnAbort_ && Progress::TAbortToken().IsAborted())) {
        record_->Point = point;
        record_->SweepResistance = ctx.SweepResistance;
        record_->SweepVoltage = ctx.SweepVoltage;
        record_->StringPowerSum = ctx.StringPowerSum;
        record_->Valid = true;
    }
    iv_ = nullptr;
}

bool TSweepRun::Next(int solved) {
    // The paired solver calls this with the answer of the point it just finished. Take comes
    // first, since it decides r_, endSolve_ and inRow_, which SetLoad reads.
    Take(solved);
    if (!Active()) {
        return false;
    }
    SetLoad();
    return true;
}

void TSweepRun::SolveToFirstPoint() {
    while (Active() && first_) {
        Take(SolvePoint());
    }
}

void TSweepRun::Finish() {
    SolveRest();
    End();
}

void TSweepRun::SolveRest() {
    while (Active()) {
        Take(SolvePoint());
    }
}

void FinishSweepsSideBySide(TSweepRun& a, TSweepRun& b) {
    // Only later points go side by side: a first point may prepare the strings
    // from the document, which then reads the step of each sweep.
    a.SolveToFirstPoint();
    b.SolveToFirstPoint();
    // The paired solver needs one calculator and one inverter but a context for each sweep,
    // because each keeps its own working values there.
    const bool together = a.iv_ && a.iv_ == b.iv_ && a.document_ == b.document_ &&
                          a.inverter_ == b.inverter_ && &a.context_->Sweep != &b.context_->Sweep;
    if (together && a.Active() && b.Active()) {
        a.SetLoad();
        b.SetLoad();
        SolveLaterArrayPointsSideBySide(*a.iv_, a.inverter_, a.context_->Sweep, a,
                                        b.context_->Sweep, b);
    }
    // Finish solves alone what either sweep has left. b ends last, so the calculator keeps b's
    // sweep values when both ran on it.
    a.Finish();
    b.Finish();
}

void SweepInverterMpp(TIV& iv, TInverterMppContext& context, const Tkage* document, int inverter,
                      TInverterPoint& point, double windowMax, double windowMin, double rScale,
                      double vBase) {
    TSweepRun run;
    run.Begin(iv, context, document, inverter, point, windowMax, windowMin, rScale, vBase);
    run.Finish();
}

TInverterPoint InverterOperatingPoint(TIV& iv, TInverterMppContext& ctx, const Tkage& document,
                                      int inverter, double windowMin) {
    TInverterPoint point;
    if (inverter < 0 || static_cast<std::size_t>(inverter) >= iv.Syst.Inverters.size()) {
        return point;
    }
    const TivInv& inv = iv.Syst.Inverters[static_cast<std::size_t>(inverter)];
    if (inv.MpptKind == ModuleMppt) {
        double power = 0.0;
        ComputeModuleLevelPower(iv, true, &document, inverter, power, point.Voltage,
                                point.EndVoltage, ctx.ModuleCache);
        point.Power = power * 0.001;
        return point;
    }
    TSweepRun run;
    BeginInverterSweep(run, iv, ctx, document, inverter, windowMin, point);
    run.Finish();
    return point;
}

void BeginInverterSweep(TSweepRun& run, TIV& iv, TInverterMppContext& ctx, const Tkage& document,
                        int inverter, double windowMin, TInverterPoint& point) {
    // inverter must be a valid index here: the tree is read before Begin checks it.
    const TivInv& inv = iv.Syst.Inverters[static_cast<std::size_t>(inverter)];
    const int strings = std::clamp<int>(inv.StringCount, 0, static_cast<int>(inv.Strings.size()));
    double vBase = 0.0;
    double currentSum = 0.0;
    for (int s = 0; s < strings; ++s) {
        if (const Tpanel* array = ArrayAt(document, iv.Syst.GetArrayIndex(inverter, s, 0))) {
            // The module at a string's first position stands for the whole string. The strings are
            // in parallel, so the highest voltage is taken and the currents add up.
            vBase = std::max(vBase, inv.SeriesCount * array->Module.Voc);
            currentSum += array->Module.Isc;
        }
    }
    // Three strings with SeriesCount 12, Voc 50 V and Isc 10 A give 600 / 30 = 20 ohm. Without
    // current, 10 ohm stands in and the division by zero is avoided.
    const double rScale = currentSum > kThreshold ? vBase / currentSum : 10.0;
    run.Begin(iv, ctx, &document, inverter, point, 0.0, windowMin > kThreshold ? windowMin : 0.0,
              rScale, vBase);
}
