#include "iv/ivcalculation.h"

#include "core/message.h"
#include "core/numutil.h"
#include "core/progress.h"
#include "document/kage.h"
#include "iv/arraypoint.h"
#include "iv/calcsolar.h"
#include "iv/invertermpp.h"
#include "iv/iv.h"
#include "iv/ivprepare.h"
#include "iv/paneloperation.h"
#include "iv/singlediode.h"
#include "localisation/transstring.h"
#include "model/buttaimanager.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "model/sun.h"

#include <algorithm>
#include <cmath>

namespace {

using Diode::kThreshold;

constexpr double kExponentLimit = 300.0;
// The sweep's normalisation: points per axis.
constexpr double kIvSweepDivisions = 200.0;
constexpr double kMinimumRange = 0.1;

const auto& IvTexts() {
    return Translation::TransString().GetVesmiraIni()->IV;
}

const Tpanel* IvArrayAt(const Tkage& document, int a) {
    return a >= 0 && static_cast<unsigned>(a) < document.GetPanelCount()
               ? document.GetPanel(static_cast<unsigned>(a))
               : nullptr;
}

// The picked module's voltage and current at the point the context holds.
TivKobetuData PickedModule(const TIV& iv, const TSweepContext& ctx, const Tkage* document,
                           bool useCad, int inverter, int s, int module) {
    const TivStr& str =
        iv.Syst.Inverters[static_cast<std::size_t>(inverter)].Strings[static_cast<std::size_t>(s)];
    const Tpvmodule& m = str.Module;
    const bool reduced = m.Maker == kReducedLawMaker;
    const bool bypass = iv.UseBypassDiode != 0;
    const double t = ctx.Strings[static_cast<std::size_t>(s)].StringTemperature;
    const double b1 = Diode::Beta(m.Df, t);
    const double b2 = bypass ? Diode::Beta(m.Dfs, t) : 0.0;
    double f = 1.0;
    if (iv.UseTemperature != 0) {
        const double e = (t - Diode::kReferenceTemperature) * Diode::SaturationTempFactor;
        f = std::exp(reduced ? e * 0.7 : e);
    }
    const double io1 = m.Io * f;
    const double io2 = m.Ios * f;
    double gsh = 1.0 / m.Rp;
    if (document) {
        int a = iv.Syst.GetArrayIndex(inverter, s, 0);
        if (a < 0) {
            a = 0;
        }
        const Tpanel* array = IvArrayAt(*document, a);
        const double g = useCad && array ? array->PlaneGlobal : iv.Irradiance;
        gsh = reduced ? (1.0 - (1.0 - g) * iv.ShuntFactor) / m.Rp : Diode::ShuntConductance(m, g);
        if (gsh < 0.0 && g > kThreshold) {
            gsh = 0.0;
        }
    }
    const std::size_t group =
        iv.Syst.IsValidIndex(inverter, s, module) && iv.Syst.At(inverter, s, module).Shaded ? 1 : 0;
    const double x = ctx.StringJunctionVoltages[static_cast<std::size_t>(s)][group];
    const double iph = ctx.StringPhotoCurrents[static_cast<std::size_t>(s)][group];
    double i = iph - io1 * (std::exp(b1 * x) - 1.0) - gsh * x;
    if (bypass && x < 0.0) {
        i += io2 * (std::exp(-b2 * x) - 1.0);
    }
    return TivKobetuData{s, module, x - i * m.Rs, i};
}

// The load sweep of one inverter into its answer.
void SweepInverter(TIV& iv, TSweepContext& ctx, const Tkage& document, int e, double vMax,
                   double rScale) {
    const bool useCad = iv.UseCadIrradiance;
    bool first = true;
    double vPrev = 0.0;
    double iPrev = 0.0;
    double vScale = 0.0;
    double iScale = 0.0;
    double r = 0.0001 * rScale;
    // Bounded as the module sweep: a sheet Isc far below the modules' own
    // current would step the load in ohms up to 10000 x rScale.
    for (int load = 0; load < Diode::kMaxSweepLoads && vPrev < 2.0 * vMax && r < 10000.0 * rScale;
         ++load) {
        ctx.SweepResistance = r;
        double dr = 0.0;
        if (SolveArrayPoint(iv, ctx, first, useCad, &document, e) != 0) {
            dr = 0.2 * r;
        } else {
            AddArrayCurvePoint(iv, ctx, &document, first, useCad, e);
            const double v = ctx.SweepVoltage;
            const double i = v / r;
            double dV = 0.0;
            double dI = 0.0;
            if (first) {
                iScale = std::max(1.4 * i / kIvSweepDivisions, kThreshold);
                vScale = std::max(vMax / kIvSweepDivisions, kThreshold);
                dV = vScale;
                first = false;
            } else {
                dV = std::max(v - vPrev, kThreshold);
                dI = std::max(iPrev - i, 0.0);
            }
            iPrev = i;
            vPrev = v;
            dr = NextLoadStep(vScale, iScale, dV, dI, v, i, r, rScale);
        }
        r += dr;
    }
}

} // namespace

void AddArrayCurvePoint(TIV& iv, const TSweepContext& ctx, const Tkage* document, bool first,
                        bool useCad, int inverter) {
    if (inverter < 0 || static_cast<std::size_t>(inverter) >= iv.Syst.Inverters.size() ||
        static_cast<std::size_t>(inverter) >= iv.Answers.size()) {
        return;
    }
    const TivInv& inv = iv.Syst.Inverters[static_cast<std::size_t>(inverter)];
    const int strings = std::min(inv.StringCount, ctx.StringCount());
    TivAns& ans = iv.Answers[static_cast<std::size_t>(inverter)];
    TivDataSeries& point = ans.Curve.emplace_back();
    point.LoadResistance = ctx.SweepResistance;
    point.Voltage = ctx.SweepVoltage;
    for (int p = 0; p < std::clamp(iv.PickCount, 0, TIV::kMaxPicks); ++p) {
        const int s = iv.PickString[static_cast<std::size_t>(p)];
        const int m = iv.PickModule[static_cast<std::size_t>(p)];
        if (iv.PickInverter[static_cast<std::size_t>(p)] == inverter && s >= 0 && s < strings &&
            m >= 0 && m < inv.SeriesCount) {
            point.Picked.push_back(PickedModule(iv, ctx, document, useCad, inverter, s, m));
        }
    }
    ans.SeriesCount = inv.SeriesCount;
    ans.StringCount = inv.StringCount;
    const double v = ctx.SweepVoltage;
    const double r = ctx.SweepResistance;
    if (v * v / r > ans.Pmax) {
        ans.Pmax = v * v / r;
        ans.Vpm = v;
        ans.Ipm = v / r;
    }
    if (first) {
        ans.Isc = v / r;
    }
    if (v > ans.Voc) {
        ans.Voc = v;
    }
}

void RunIvCalculation(TIV& iv, Tkage& document) {
    if (document.GetPanelCount() == 0) {
        Message::TErrorDialog().Show(IvTexts().ErrMsg1);
        return;
    }
    const bool bypass = iv.UseBypassDiode != 0;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        const Tpvmodule& m = document.GetPanel(i)->Module;
        const double v = m.Voc > 1.0 ? m.Voc : 1.0;
        if (Diode::Beta(m.Df, iv.Temperature) * v > kExponentLimit) {
            Message::TErrorDialog().Show(IvTexts().ErrMsg2);
            return;
        }
        if (bypass && Diode::Beta(m.Dfs, iv.Temperature) * v > kExponentLimit) {
            Message::TErrorDialog().Show(IvTexts().ErrMsg3);
            return;
        }
    }
    // The clear-day sun; this empties its irradiance cache too.
    document.GetSun().SetMonthlyMode(0);
    {
        IV::TCalcSolar solar(document);
        for (Tbuttai* object : document.GetCadManager().GetButtaiManager().Elements()) {
            if (Tpanel* panel = solar.FindArray(object)) {
                solar.CalcArray(panel);
                panel->ModuleTemperature = iv.Temperature;
            }
        }
    }
    ComputeInverterCurves(iv, document);
}

void ComputeInverterCurves(TIV& iv, const Tkage& document) {
    iv.Answers.assign(static_cast<std::size_t>(std::max(iv.InverterCount, 0)), TivAns());
    TPrepareNotices notices;
    PrepareIvSystem(iv, document, &notices);
    TSweepContext ctx;
    std::vector<TModulePowerEntry> moduleCache;
    const int inverters =
        std::min<int>(iv.InverterCount, static_cast<int>(iv.Syst.Inverters.size()));
    for (int e = 0; e < inverters; ++e) {
        TivInv& inv = iv.Syst.Inverters[static_cast<std::size_t>(e)];
        const int strings =
            std::clamp<int>(inv.StringCount, 0, static_cast<int>(inv.Strings.size()));
        ctx.Resize(strings);
        double vMax = 0.0;
        double iSum = 0.0;
        for (int s = 0; s < strings; ++s) {
            if (const Tpanel* array = IvArrayAt(document, iv.Syst.GetArrayIndex(e, s, 0))) {
                vMax = std::max(vMax, CeilToNiceValue(array->Module.Voc * inv.SeriesCount));
                iSum += CeilToNiceValue(array->Module.Isc);
            }
        }
        const double rScale = iSum > kThreshold ? vMax / iSum : 10.0;
        TivAns& ans = iv.Answers[static_cast<std::size_t>(e)];
        ctx.ClearSearch();
        if (inv.MpptKind == ModuleMppt) {
            // One tracker per module has no array curve, only the modules' sum.
            double p = 0.0, vm = 0.0, end = 0.0;
            if (ComputeModuleLevelPower(iv, iv.UseCadIrradiance, &document, e, p, vm, end,
                                        moduleCache) == 0 &&
                vm > 0.0) {
                ans.Pmax = p;
                ans.Vpm = vm;
                ans.Ipm = p / vm;
            }
        } else {
            SweepInverter(iv, ctx, document, e, vMax, rScale);
        }
        // The tree keeps the sweep's per-string values for the windows.
        for (int s = 0; s < strings; ++s) {
            const TStringSweep& w = ctx.Strings[static_cast<std::size_t>(s)];
            TivStr& str = inv.Strings[static_cast<std::size_t>(s)];
            str.HighCount = w.HighCount;
            str.StringTemperature = w.StringTemperature;
        }
        KeepStringSweeps(inv, ctx, strings);
        if (inv.MpptKind == StringMppt) {
            double sum = 0.0;
            double vm = 0.0;
            for (const TStringSweep& w : ctx.Strings) {
                sum += w.MaxPower;
                vm = std::max(vm, w.MaxPowerVoltage);
            }
            ans.Pmax = vm > 0.0 ? sum : 0.0;
            ans.Vpm = vm > 0.0 ? vm : 0.0;
            ans.Ipm = vm > 0.0 ? sum / vm : 0.0;
        }
    }
    Progress::RequestAbort();
}

void TIV::Calculate(Tkage& document, const Tpv& database) {
    const IV::TPanelOperation arrays(document.GetCadManager().GetButtaiManager());
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        arrays.SetModuleFromDatabase(document.GetPanel(i), database, FitFlag);
    }
    if (CheckConditions(document)) {
        return;
    }
    RunIvCalculation(*this, document);
    if (AutoRange) {
        FitRanges(document);
    }
    UpdateSysInf(document);
}

void TIV::FitRanges(const Tkage& document) {
    std::vector<const Tpanel*> panels;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        panels.push_back(document.GetPanel(i));
    }
    FitRanges(panels);
}

void TIV::FitRanges(const std::vector<const Tpanel*>& panels) {
    VoltMin = CurrentMin = PowerMin = 0.0;
    VoltMax = CurrentMax = PowerMax = 0.0;
    const int inverters = std::min<int>(InverterCount, static_cast<int>(Syst.Inverters.size()));
    for (int i = 0; i < inverters; ++i) {
        const TivInv& inv = Syst.Inverters[static_cast<std::size_t>(i)];
        double currentSum = 0.0;
        double powerSum = 0.0;
        const int strings =
            std::clamp<int>(inv.StringCount, 0, static_cast<int>(inv.Strings.size()));
        for (int j = 0; j < strings; ++j) {
            const int a = Syst.GetArrayIndex(i, j, 0);
            if (a < 0 || static_cast<std::size_t>(a) >= panels.size()) {
                continue;
            }
            const Tpvmodule& m = panels[static_cast<std::size_t>(a)]->Module;
            VoltMax = std::max(VoltMax, CeilToNiceValue(m.UsedVoc * inv.SeriesCount));
            currentSum += CeilToNiceValue(m.UsedIsc);
            powerSum += CeilToNiceValue(m.Pmax * inv.SeriesCount);
        }
        CurrentMax = std::max(CurrentMax, currentSum);
        PowerMax = std::max(PowerMax, powerSum);
    }
    if (Irradiance > 0.0) {
        CurrentMax *= Irradiance;
        PowerMax *= Irradiance;
    }
    if (MaxAnswerVoc() > 0.5) {
        VoltMax = CeilToNiceValue(MaxAnswerVoc());
    }
    if (MaxAnswerIsc() > 0.5) {
        CurrentMax = CeilToNiceValue(MaxAnswerIsc());
    }
    if (MaxAnswerPmax() > 0.5) {
        PowerMax = CeilToNiceValue(MaxAnswerPmax());
    }
    VoltMax = std::max(VoltMax, kMinimumRange);
    CurrentMax = std::max(CurrentMax, kMinimumRange);
    PowerMax = std::max(PowerMax, kMinimumRange);
}
