#include "iv/invertermpp.h"

#include "core/progress.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "iv/singlediode.h"
#include "model/panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using Diode::kThreshold;

// Steps per axis of the sweep's normalisation.
constexpr double kSweepDivisions = 50.0;
// A sweep reads the abort flag at every this many solved points: often enough
// to stop at once, rarely enough to stay out of the step's cost.
constexpr int kAbortCheckPoints = 8;

const Tpanel* ArrayAt(const Tkage& document, int a) {
    return a >= 0 && static_cast<unsigned>(a) < document.GetPanelCount()
               ? document.GetPanel(static_cast<unsigned>(a))
               : nullptr;
}

// The light and temperature of one module position from its array.
void PositionConditions(const Tpanel& array, int row, double& direct, double& diffuse, double& t) {
    const auto r = static_cast<std::size_t>(row);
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
void KeepSweepResults(TIV& iv, TivInv& inv, const TSweepContext& ctx, int strings) {
    KeepStringSweeps(inv, ctx, strings);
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
            const double g =
                pos.Shaded ? 0.01 * (100.0 - iv.ShadeDensity * pos.ShadeRate) * direct + diffuse
                           : direct + diffuse;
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
                SweepModuleCurve(m, g, t, m.RpNegativeAtLowLight, m.IscCorrection,
                                 [&](double, double, double vt, double r, bool) {
                                     const double p = vt * vt / r;
                                     if (p > e.Power) {
                                         e.Power = p;
                                         e.Voltage = vt;
                                     }
                                     e.EndVoltage = std::max(e.EndVoltage, vt);
                                 });
                cache.push_back(e);
                hit = &cache.back();
            }
            power += hit->Power;
            weighted += hit->Power * hit->Voltage;
            endVoltage = std::max(endVoltage, hit->EndVoltage);
        }
    }
    voltage = power > 0.0 ? weighted / power : 0.0;
    return 0;
}

void SweepInverterMpp(TIV& iv, TInverterMppContext& context, const Tkage* document, int inverter,
                      TInverterPoint& point, double windowMax, double windowMin, double rScale,
                      double vBase) {
    if (inverter < 0 || static_cast<std::size_t>(inverter) >= iv.Syst.Inverters.size()) {
        return;
    }
    TivInv& inv = iv.Syst.Inverters[static_cast<std::size_t>(inverter)];
    const int strings = std::clamp<int>(inv.StringCount, 0, static_cast<int>(inv.Strings.size()));
    TSweepContext& ctx = context.Sweep;
    ctx.Resize(strings);
    ctx.ClearSearch();
    const bool stringMppt = inv.MpptKind == StringMppt;
    const bool hasMin = windowMin > kThreshold;
    const bool hasMax = windowMax > kThreshold;
    TWatt_IV_data* live = nullptr;
    if ((iv.GlobalCurveOption || iv.DocCurveOption) &&
        static_cast<std::size_t>(inverter) < iv.WattIvData.size()) {
        live = &iv.WattIvData[static_cast<std::size_t>(inverter)];
    }
    point.EndVoltage = 0.0;
    // A sweep without the live curve and the per-string trackers reads its
    // prepared strings and settings only: one that repeats a kept sweep bit
    // for bit takes its results. Not while an abort stops sweeps early.
    TSweepRecord* record = nullptr;
    if (context.ShareEqualSweeps && !live && !stringMppt && !Progress::TAbortToken().IsAborted() &&
        PrepareArraySweep(iv, ctx, true, document, inverter)) {
        TSweepRecord coming;
        SetSweepSettings(coming, iv, inv, strings, point, windowMax, windowMin, rScale, vBase);
        for (const TSweepRecord& kept : context.SweepRecords) {
            if (SameSweepInputs(kept, coming, ctx)) {
                ctx.StringsPrepared = false;
                point = kept.Point;
                ctx.SweepResistance = kept.SweepResistance;
                ctx.SweepVoltage = kept.SweepVoltage;
                ctx.StringPowerSum = kept.StringPowerSum;
                KeepSweepResults(iv, inv, ctx, strings);
                ++context.SharedSweeps;
                return;
            }
        }
        if (context.SweepRecords.size() <= static_cast<std::size_t>(inverter)) {
            context.SweepRecords.resize(static_cast<std::size_t>(inverter) + 1);
        }
        record = &context.SweepRecords[static_cast<std::size_t>(inverter)];
        // Assigned member by member so that the vectors keep their room.
        const auto n = static_cast<std::size_t>(strings);
        record->Sweeps.assign(ctx.Strings.begin(), ctx.Strings.begin() + n);
        record->PhotoCurrents.assign(ctx.StringPhotoCurrents.begin(),
                                     ctx.StringPhotoCurrents.begin() + n);
        record->JunctionVoltages.assign(ctx.StringJunctionVoltages.begin(),
                                        ctx.StringJunctionVoltages.begin() + n);
        SetSweepSettings(*record, iv, inv, strings, point, windowMax, windowMin, rScale, vBase);
        record->Valid = false;
    }
    // The last three points, newest (v2, p2); the one before the first is (-1, -1).
    double v0 = -1.0, v1 = -1.0, v2 = -1.0;
    double p0 = -1.0, p1 = -1.0, p2 = -1.0;
    bool first = true;
    double firstCurrent = 0.0;
    double vPrev = 0.0, iPrev = 0.0, vScale = 0.0, iScale = 0.0;
    const Progress::TAbortToken abort;
    int solved = 0;
    double r = 0.0001 * rScale;
    while (r < 10000.0 * rScale) {
        ctx.SweepResistance = r;
        if (SolveArrayPoint(iv, ctx, first, true, document, inverter) != 0) {
            r += 0.2 * r;
            continue;
        }
        const double v = ctx.SweepVoltage;
        const double i = v / r;
        const bool checkAbort = solved++ % kAbortCheckPoints == 0;
        if (v <= 0.0 || (!first && i < 0.001 * firstCurrent) ||
            (checkAbort && abort.IsAborted())) {
            break;
        }
        double dV = 0.0;
        double dI = 0.0;
        if (first) {
            iScale = std::max(1.4 * i / kSweepDivisions, kThreshold);
            vScale = std::max(vBase / kSweepDivisions, kThreshold);
            dV = vScale;
            firstCurrent = i;
            if (live) {
                live->SweepCurrent = i;
            }
        } else {
            dV = std::max(v - vPrev, kThreshold);
            dI = std::max(iPrev - i, 0.0);
        }
        vPrev = v;
        iPrev = i;
        const double dr = NextLoadStep(vScale, iScale, dV, dI, v, i, r, rScale);

        double p = 0.0;
        double vp = 0.0;
        if (stringMppt) {
            double sum = 0.0;
            for (int s = 0; s < strings; ++s) {
                // A string whose best point so far lies below the window
                // does not count; it comes back once its best lies inside.
                TStringSweep& w = ctx.Strings[static_cast<std::size_t>(s)];
                if (hasMin && w.MaxPowerVoltage < windowMin) {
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
        const double prevV = v2;
        const double prevP = p2;
        v0 = v1;
        p0 = p1;
        v1 = v2;
        p1 = p2;
        v2 = v;
        p2 = p;
        point.EndVoltage = vp;

        bool inWindow = true;
        if (hasMin) {
            if (v < windowMin) {
                inWindow = false;
            } else if (prevV < windowMin) {
                if (std::fabs(v - prevV) > kThreshold) {
                    p = ((windowMin - prevV) * p + (v - windowMin) * prevP) / (v - prevV);
                    p2 = p;
                }
                vp = windowMin;
            }
        }
        if (inWindow && hasMax) {
            if (prevV > windowMax) {
                inWindow = false;
            } else if (v > windowMax) {
                if (std::fabs(v - prevV) > kThreshold) {
                    p = ((windowMax - prevV) * p + (v - windowMax) * prevP) / (v - prevV);
                    p2 = p;
                }
                vp = windowMax;
            }
        }
        if (inWindow) {
            if (p > point.Power) {
                point.Power = p;
                point.Voltage = vp;
            }
            if (live) {
                live->Voltages.push_back(v);
                live->LoadResistances.push_back(r);
            }
            if (p0 > 0.0 && p2 > 0.0 && p1 > p0 + kThreshold && p1 > p2 + kThreshold) {
                const double vStar =
                    ((p2 - p1) * v0 * v0 + (p0 - p2) * v1 * v1 + (p1 - p0) * v2 * v2) /
                    (2.0 * ((p2 - p1) * v0 + (p0 - p2) * v1 + (p1 - p0) * v2));
                const double pStar = ParabolaPeak(v0, p0, v1, p1, v2, p2);
                if (pStar > point.Power && (vStar - v0) * (vStar - v2) <= 0.0) {
                    point.Power = pStar;
                    double vm = vStar;
                    if (hasMin && vm < windowMin) {
                        vm = windowMin;
                    }
                    if (hasMax && vm > windowMax) {
                        vm = windowMax;
                    }
                    point.Voltage = stringMppt ? vp : vm;
                }
            }
        }
        r += dr;
        first = false;
    }
    if (live) {
        live->OperatingPower = point.Power * 1000.0;
        live->OperatingVoltage = point.Voltage;
    }
    KeepSweepResults(iv, inv, ctx, strings);
    // A sweep cut short by an abort is not kept.
    if (record && !abort.IsAborted()) {
        record->Point = point;
        record->SweepResistance = ctx.SweepResistance;
        record->SweepVoltage = ctx.SweepVoltage;
        record->StringPowerSum = ctx.StringPowerSum;
        record->Valid = true;
    }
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
    const int strings = std::clamp<int>(inv.StringCount, 0, static_cast<int>(inv.Strings.size()));
    double vBase = 0.0;
    double currentSum = 0.0;
    for (int s = 0; s < strings; ++s) {
        if (const Tpanel* array = ArrayAt(document, iv.Syst.GetArrayIndex(inverter, s, 0))) {
            vBase = std::max(vBase, inv.SeriesCount * array->Module.Voc);
            currentSum += array->Module.Isc;
        }
    }
    const double rScale = currentSum > kThreshold ? vBase / currentSum : 10.0;
    SweepInverterMpp(iv, ctx, &document, inverter, point, 0.0,
                     windowMin > kThreshold ? windowMin : 0.0, rScale, vBase);
    return point;
}
