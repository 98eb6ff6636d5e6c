#include "iv/systemstep.h"

#include "core/progress.h"
#include "yield/calkion.h"
#include "iv/invertermpp.h"
#include "iv/singlediode.h"
#include "iv/tests/ivdocument.h"
#include "model/setubi.h"
#include "platform/locale.h"
#include "yield/timeseries.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace iv_systemstep_test_file {

using namespace IvTest;

namespace {

// Noon of a June day at 35 degrees north, model sun.
void PlaceAtNoon(Tkage& document) {
    Tsetubi site = document.GetSetubi();
    site.siteLatitude = 35.0;
    site.siteLongitude = 135.0;
    document.SetSetubi(site);
    document.GetTime().SetTotalSeconds(Ttime(2001, 6, 15, 12, 0, 0).GetTotalSeconds());
}

// A house: one array of 8 modules in two strings of four on one inverter.
struct THouse {
    explicit THouse(int mppt = PcsMppt) {
        Tpanel array = WiredArray(module, 8, Strings({4, 4}));
        array.SetTilt(30.0);
        document.AddObject(&array);
        document.RatedPower = [](const Tpanel& p) { return p.Module.Pmax; };
        PlaceAtNoon(document);
        SizeCalculator(iv, document, 1, 2, 4);
        iv.Syst.Inverters[0].MpptKind = mppt;
        step.SetInverterCount(1);
        air.SetDay(20.0, 15.0, 25.0, document.GetTime(), document.GetSetubi());
    }
    int Run() {
        return CalcSystemStep(ctx, iv, document, watt, step, false, 20.0, air, area, areas);
    }
    double Value(int channel, int inverter = 0) const { return step.GetValue(channel, inverter); }
    Tpanel& Array() { return *const_cast<Tpanel*>(document.GetPanel(0)); }

    Tpvmodule module = FittedModule();
    Tkage document;
    TIV iv;
    Twatt watt;
    TDataEachTime step;
    TCalkion air;
    TSystemStepContext ctx;
    double area = 0.0;
    std::vector<double> areas;
};

// An inverter whose array sees a fixed light: strings of the given lengths.
struct TLitInverter {
    explicit TLitInverter(std::vector<int> lengths, int mppt = PcsMppt) {
        int total = 0;
        int longest = 0;
        for (const int n : lengths) {
            total += n;
            longest = std::max(longest, n);
        }
        const Tpanel array = WiredArray(module, total, Strings(lengths));
        document.AddObject(&array);
        SizeCalculator(iv, document, 1, static_cast<int>(lengths.size()), longest);
        iv.Syst.Inverters[0].MpptKind = mppt;
        TPrepareNotices notices;
        PrepareIvSystem(iv, document, &notices);
        Tpanel& a = *const_cast<Tpanel*>(document.GetPanel(0));
        a.PlaneGlobal = 1.0;
        a.PlaneDirect = 0.8;
        a.PlaneDiffuse = 0.2;
        a.PlaneReflected = 0.0;
        a.ModuleTemperature = 25.0;
    }
    TInverterPoint Sweep(double windowMin, double windowMax = 0.0) {
        TInverterPoint p;
        const double vBase = iv.Syst.Inverters[0].SeriesCount * module.Voc;
        SweepInverterMpp(iv, ctx, &document, 0, p, windowMax, windowMin, vBase / module.Isc, vBase);
        return p;
    }

    Tpvmodule module = FittedModule();
    Tkage document;
    TIV iv;
    TInverterMppContext ctx;
};

} // namespace

TEST(InverterMppTest, SweepFindsTheStringMaximumWithinTheWindow) {
    TLitInverter inv({4});
    const double pmp = 4.0 * ComputeModuleMaxPower(inv.module, 1.0, 25.0, false, 0.87) * 0.001;
    const TInverterPoint open = inv.Sweep(0.0);
    EXPECT_NEAR(open.Power, pmp, 0.01 * pmp);
    EXPECT_GT(open.Voltage, 3.0 * inv.module.Vpm * 0.8);
    EXPECT_GT(open.EndVoltage, open.Voltage);

    // A minimum above every point's voltage leaves nothing.
    EXPECT_EQ(inv.Sweep(10.0 * inv.module.Voc).Power, 0.0);

    // A minimum beyond the maximum-power voltage: the point at the minimum,
    // its power between the two points around it.
    const double vMin = 0.5 * (open.Voltage + 4.0 * inv.module.Voc);
    const TInverterPoint edge = inv.Sweep(vMin);
    EXPECT_EQ(edge.Voltage, vMin);
    EXPECT_GT(edge.Power, 0.0);
    EXPECT_LT(edge.Power, open.Power);

    // Wherever the minimum lies, the reported voltage stays in the window.
    for (const double f : {0.2, 0.7, 0.9, 0.97, 1.0, 1.02, 1.1}) {
        const double lo = f * open.Voltage;
        const TInverterPoint p = inv.Sweep(lo);
        EXPECT_GE(p.Voltage, lo) << f;
        EXPECT_LE(p.Power, open.Power * (1.0 + 1e-9)) << f;
    }
    // And below a maximum inside the curve.
    const TInverterPoint capped = inv.Sweep(0.0, 0.8 * open.Voltage);
    EXPECT_LE(capped.Voltage, 0.8 * open.Voltage);
    EXPECT_LT(capped.Power, open.Power);
}

// Without a document or without arrays the sweep finds no point, though the
// tree's own light would give one: the first point checks the document, and
// later points, which skip the check, never follow a failed first point.
TEST(InverterMppTest, SweepWithoutTheDocumentsArraysGivesNoPower) {
    TLitInverter inv({4});
    inv.iv.Irradiance = 1.0;
    inv.iv.Temperature = 25.0;
    const double vBase = 4.0 * inv.module.Voc;
    const Tkage empty;
    for (const Tkage* document : {&empty, static_cast<const Tkage*>(nullptr)}) {
        TInverterPoint p;
        SweepInverterMpp(inv.iv, inv.ctx, document, 0, p, 0.0, 0.0, vBase / inv.module.Isc,
                         vBase);
        EXPECT_EQ(p.Power, 0.0) << (document ? "empty" : "none");
        EXPECT_EQ(p.Voltage, 0.0);
    }
    EXPECT_GT(inv.Sweep(0.0).Power, 0.0);
}

TEST(InverterMppTest, PerStringTrackerDropsAStringBelowTheMinimum) {
    TLitInverter inv({4, 2}, StringMppt);
    const double p1 = ComputeModuleMaxPower(inv.module, 1.0, 25.0, false, 0.87) * 0.001;
    const TInverterPoint both = inv.Sweep(0.0);
    EXPECT_NEAR(both.Power, 6.0 * p1, 0.02 * 6.0 * p1);
    // Between the short string's and the long string's best voltage.
    const TInverterPoint longOnly = inv.Sweep(3.0 * inv.module.Vpm);
    EXPECT_NEAR(longOnly.Power, 4.0 * p1, 0.02 * 4.0 * p1);
    EXPECT_EQ(inv.iv.Syst.Inverters[0].Strings[1].MaxPower, 0.0);
}

TEST(InverterMppTest, PerModuleTrackerTracesEqualModulesOnce) {
    TLitInverter inv({4}, ModuleMppt);
    double power = 0.0, voltage = 0.0, end = 0.0;
    ASSERT_EQ(ComputeModuleLevelPower(inv.iv, true, &inv.document, 0, power, voltage, end,
                                      inv.ctx.ModuleCache),
              0);
    EXPECT_EQ(inv.ctx.ModuleCache.size(), 1u);
    const double one = ComputeModuleMaxPower(inv.module, 1.0, 25.0, false, 0.87);
    EXPECT_DOUBLE_EQ(power, 4.0 * one);
    EXPECT_NEAR(voltage, inv.module.Vpm, 0.1 * inv.module.Vpm);
    EXPECT_GT(end, 0.95 * inv.module.Voc);

    // A shaded module is traced apart; the voltage is the power-weighted mean.
    inv.iv.Syst.At(0, 0, 3).Shaded = true;
    inv.iv.Syst.At(0, 0, 3).ShadeRate = 1.0;
    ASSERT_EQ(ComputeModuleLevelPower(inv.iv, true, &inv.document, 0, power, voltage, end,
                                      inv.ctx.ModuleCache),
              0);
    ASSERT_EQ(inv.ctx.ModuleCache.size(), 2u);
    const TModulePowerEntry& a = inv.ctx.ModuleCache[0];
    const TModulePowerEntry& b = inv.ctx.ModuleCache[1];
    EXPECT_DOUBLE_EQ(power, 3.0 * a.Power + b.Power);
    EXPECT_DOUBLE_EQ(voltage, (3.0 * a.Power * a.Voltage + b.Power * b.Voltage) / power);

    // No document, or an inverter outside the tree.
    EXPECT_EQ(
        ComputeModuleLevelPower(inv.iv, true, nullptr, 0, power, voltage, end, inv.ctx.ModuleCache),
        1);
    EXPECT_EQ(ComputeModuleLevelPower(inv.iv, true, &inv.document, 1, power, voltage, end,
                                      inv.ctx.ModuleCache),
              1);
    EXPECT_EQ(power, 0.0);
}

// The per-module tracker traces a module once for every module that matches
// it in each key of its trace: the module (maker and model), the irradiance
// and the temperature, each within 0.0004. Two strings of two modules, the
// second string's modules differing from the first's in one key: that key
// alone makes a trace of its own, and the power is each module's own.
TEST(InverterMppTest, PerModuleTrackerSharesATraceOnlyWhenEveryKeyMatches) {
    Tpvmodule otherMaker = FittedModule(22.5);
    otherMaker.Maker = "other maker";
    Tpvmodule otherModel = FittedModule(22.5);
    otherModel.Model = "other model";
    const struct {
        const char* name;
        const Tpvmodule* module; // of the second string; null: the first's
        double irradiance;       // added to the second string's
        double temperature;      // added to the second string's
        std::size_t traces;
    } cases[] = {
        {"every key the same", nullptr, 0.0, 0.0, 1},
        {"within the threshold", nullptr, 0.0003, -0.0003, 1},
        {"another maker", &otherMaker, 0.0, 0.0, 2},
        {"another model", &otherModel, 0.0, 0.0, 2},
        {"another irradiance", nullptr, 0.001, 0.0, 2},
        {"another temperature", nullptr, 0.0, 0.001, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLitInverter inv({2, 2}, ModuleMppt);
        const Tpvmodule second = c.module ? *c.module : inv.module;
        inv.iv.Syst.Inverters[0].Strings[1].Module = second;
        // Per-row conditions: the second string's modules on row 1.
        Tpanel& a = *const_cast<Tpanel*>(inv.document.GetPanel(0));
        a.ArchChecked = true;
        a.RowDirect = {0.8, 0.8 + c.irradiance};
        a.RowDiffuse = {0.2, 0.2};
        a.RowReflected = {0.0, 0.0};
        a.RowTemperatures = {25.0, 25.0 + c.temperature};
        for (int k = 0; k < 2; ++k) {
            inv.iv.Syst.At(0, 1, k).Row = 1;
        }
        double power = 0.0, voltage = 0.0, end = 0.0;
        ASSERT_EQ(ComputeModuleLevelPower(inv.iv, true, &inv.document, 0, power, voltage, end,
                                          inv.ctx.ModuleCache),
                  0);
        EXPECT_EQ(inv.ctx.ModuleCache.size(), c.traces);
        if (c.traces == 2) {
            const double first =
                ComputeModuleMaxPower(inv.module, 1.0, 25.0, true, inv.module.IscCorrection);
            const double own = ComputeModuleMaxPower(second, 1.0 + c.irradiance,
                                                     25.0 + c.temperature, true,
                                                     second.IscCorrection);
            EXPECT_NEAR(power, 2.0 * first + 2.0 * own, 1e-9 * power);
            EXPECT_GT(std::fabs(own - first), 1e-6 * first) << "the key changes the trace";
        }
    }
}

// The 60-cell module whose fit gives a negative shunt resistance (about
// -200.5 ohm): per-module trackers fold it as the string path does.
TEST(InverterMppTest, PerModuleTrackerFoldsANegativeShunt) {
    Tpvmodule worked;
    worked.Valid = true;
    worked.Maker = "maker";
    worked.Model = "worked";
    worked.CellCount = 60.0;
    worked.Dn = 1.5;
    worked.Voc = worked.UsedVoc = 37.0;
    worked.Isc = worked.UsedIsc = 8.5;
    worked.Vpm = 30.0;
    worked.Ipm = 8.0;
    worked.Pmax = 240.0;
    ASSERT_TRUE(worked.FitDiodeParameters(true));
    ASSERT_NEAR(worked.Rp, -200.5, 0.5);
    for (const double g : {1.0, 0.2, 0.05}) {
        TLitInverter inv({3}, ModuleMppt);
        inv.iv.Syst.Inverters[0].Strings[0].Module = worked;
        Tpanel& a = *const_cast<Tpanel*>(inv.document.GetPanel(0));
        a.PlaneDirect = 0.8 * g;
        a.PlaneDiffuse = 0.2 * g;
        double power = 0.0, voltage = 0.0, end = 0.0;
        ASSERT_EQ(ComputeModuleLevelPower(inv.iv, true, &inv.document, 0, power, voltage, end,
                                          inv.ctx.ModuleCache),
                  0);
        const double folded = ComputeModuleMaxPower(worked, g, 25.0, true, worked.IscCorrection);
        const double plain = ComputeModuleMaxPower(worked, g, 25.0, false, worked.IscCorrection);
        EXPECT_NEAR(power, 3.0 * folded, 1e-9 * power) << g;
        // The fold changes the answer: the test sees which way was taken.
        EXPECT_GT(std::fabs(folded - plain), 1e-3 * plain) << g;
    }
}

TEST(ScaleModuleCurrentsTest, FactorOneLeavesTheCopiesAndAFailedFitShowsOnce) {
    TLitInverter inv({2, 2});
    const Tpvmodule before = inv.iv.Syst.Inverters[0].Strings[0].Module;
    TPrepareNotices notices;
    ScaleModuleCurrents(inv.iv.Syst, 1, 1.0003, notices);
    EXPECT_EQ(inv.iv.Syst.Inverters[0].Strings[0].Module.Isc, before.Isc);
    ScaleModuleCurrents(inv.iv.Syst, 1, 0.9, notices);
    EXPECT_DOUBLE_EQ(inv.iv.Syst.Inverters[0].Strings[0].Module.Isc, before.Isc * 0.9);
    EXPECT_NE(inv.iv.Syst.Inverters[0].Strings[0].Module.Il, before.Il);

    TRecordingSink sink;
    for (TivStr& s : inv.iv.Syst.Inverters[0].Strings) {
        s.Module.Vpm = 0.0; // no fit possible
    }
    ScaleModuleCurrents(inv.iv.Syst, 1, 0.9, notices);
    ScaleModuleCurrents(inv.iv.Syst, 1, 0.9, notices);
    EXPECT_EQ(sink.texts.size(), 1u);
    EXPECT_TRUE(notices.RefitFailureShown);
}

TEST(SystemStepTest, HouseAtNoon) {
    THouse house;
    house.watt.lossFactors[0].OtherInclinedIrr.SetAnnual(1.0);
    EXPECT_EQ(house.Run(), 1);
    EXPECT_GT(house.Value(ChHorizontalIrr, -1), 0.5);
    EXPECT_DOUBLE_EQ(house.area, 8 * 1.6);
    ASSERT_EQ(house.areas.size(), 1u);
    EXPECT_DOUBLE_EQ(house.areas[0], 8 * 1.6);
    // Nothing corrects: the channels carry the array's own light.
    EXPECT_EQ(house.Value(ChOtherInclinedCorrection), 0.0);
    EXPECT_EQ(house.Value(ChOtherInclinedCorrection, -1), 0.0);
    EXPECT_DOUBLE_EQ(house.Value(ChTotalIrr), house.Array().PlaneGlobal);
    EXPECT_DOUBLE_EQ(house.Value(ChPvTemperature), house.Array().ModuleTemperature);
    EXPECT_GT(house.Value(ChPvTemperature), house.Value(ChAirTemperature, -1));
    // DC, AC through the simple efficiency, the ratios.
    const double p = house.Value(ChDcEnergy);
    EXPECT_GT(p, 0.5 * 8 * house.module.Pmax * 0.001 * house.Value(ChTotalIrr));
    EXPECT_DOUBLE_EQ(house.Value(ChAcBeforeControl), p * 0.945);
    EXPECT_DOUBLE_EQ(house.Value(ChAcEnergy), p * 0.945);
    EXPECT_DOUBLE_EQ(house.Value(ChDcVoltage) * house.Value(ChDcCurrent), p * 1000.0);
    const double capacity = 8 * house.module.Pmax * 0.001;
    EXPECT_DOUBLE_EQ(house.Value(ChSpecificAc), p * 0.945 / capacity);
    EXPECT_DOUBLE_EQ(house.Value(ChSpecificAc, -1), p * 0.945 / capacity);
    EXPECT_NEAR(house.Value(ChPerformanceRatio),
                house.Value(ChSpecificAc) / house.Value(ChTotalIrr) * 100.0, 1e-9);
    EXPECT_NEAR(house.Value(ChPvEfficiency, -1),
                p / (house.Value(ChTotalIrr, -1) * house.area) * 100.0, 1e-9);
    EXPECT_EQ(house.Value(ChControlCutback), 0.0);

    // A second step at the same time gives the same values bit for bit.
    const TDataEachTime first = house.step;
    house.Run();
    EXPECT_TRUE(house.step == first);
}

TEST(SystemStepTest, InclinedPlaneCorrectionScalesTheLight) {
    THouse house; // F1 0.95
    house.Run();
    const double g = house.Array().PlaneGlobal; // corrected
    EXPECT_NEAR(house.Value(ChOtherInclinedCorrection), (g / 0.95) * (0.95 - 1.0), 1e-12);
    EXPECT_NEAR(house.Value(ChTotalIrr), g / 0.95, 1e-12);
}

TEST(SystemStepTest, NoPlacedModulesIsANightStep) {
    THouse house;
    for (int j = 0; j < 8; ++j) {
        house.Array().Cell(j).Excluded = true;
    }
    house.Run();
    EXPECT_EQ(house.area, 0.0);
    EXPECT_EQ(house.Value(ChPvTemperature, -1), 25.0);
    EXPECT_EQ(house.Value(ChDirectIrr, -1), 0.0);
    EXPECT_EQ(house.Value(ChDcEnergy), 0.0);
    EXPECT_EQ(house.Value(ChAcEnergy), 0.0);
    // No capacity gives no specific yield rather than a division by 0.
    EXPECT_EQ(house.Value(ChSpecificAc, -1), 0.0);
}

TEST(SystemStepTest, DcLossFactors) {
    THouse plain;
    plain.Run();
    const double p = plain.Value(ChDcEnergy);
    ASSERT_GT(p, 0.0);
    EXPECT_EQ(plain.Value(ChIrrEffectCorrection), 0.0);

    // 0.9: the module currents scaled, the correction against the unscaled power.
    THouse effect;
    effect.watt.lossFactors[0].IrrEffect.SetAnnual(0.9);
    effect.Run();
    const double pe = effect.Value(ChDcEnergy);
    EXPECT_NEAR(pe, 0.9 * p, 0.03 * p);
    EXPECT_DOUBLE_EQ(effect.Value(ChIrrEffectCorrection), pe - pe / 0.9);
    EXPECT_LT(effect.Value(ChIrrEffectCorrection), 0.0);

    // A damaged factor of 0 counts as 1.
    THouse zero;
    zero.watt.lossFactors[0].IrrEffect.SetAnnual(0.0);
    zero.Run();
    EXPECT_EQ(zero.Value(ChDcEnergy), p);
    EXPECT_EQ(zero.Value(ChIrrEffectCorrection), 0.0);

    // 0.95 of the other DC losses: power and voltage down 5 %, current kept.
    THouse dc;
    dc.watt.lossFactors[0].OtherDc.SetAnnual(0.95);
    dc.Run();
    EXPECT_DOUBLE_EQ(dc.Value(ChDcEnergy), p * 0.95);
    EXPECT_NEAR(dc.Value(ChDcVoltage), plain.Value(ChDcVoltage) * 0.95, 1e-9);
    EXPECT_NEAR(dc.Value(ChDcCurrent), plain.Value(ChDcCurrent), 1e-9);
    EXPECT_DOUBLE_EQ(dc.Value(ChOtherDcCorrection), p * 0.95 - p);

    // 0.9 on the AC side.
    THouse ac;
    ac.watt.lossFactors[0].OtherAc.SetAnnual(0.9);
    ac.Run();
    EXPECT_DOUBLE_EQ(ac.Value(ChAcEnergy), p * 0.945 * 0.9);
    EXPECT_DOUBLE_EQ(ac.Value(ChOtherAcCorrection), p * 0.945 * 0.9 - p * 0.945);
}

TEST(SystemStepTest, InverterRecordRunStateAndWindow) {
    // A start voltage out of reach keeps the inverter stopped.
    THouse stopped;
    stopped.watt.useInverterModels = true;
    stopped.watt.inverters[0].StartVoltage = 10000.0;
    stopped.watt.inverters[0].Running = false;
    stopped.Run();
    EXPECT_GT(stopped.Value(ChDcEnergy), 0.0);
    EXPECT_EQ(stopped.Value(ChAcBeforeControl), 0.0);
    EXPECT_EQ(stopped.Value(ChAcEnergy), 0.0);

    // A per-module tracker reports its modules' voltages, so a start voltage
    // the modules reach lets it start.
    THouse modules(ModuleMppt);
    modules.watt.useInverterModels = true;
    modules.watt.inverters[0].StartVoltage = 15.0;
    modules.watt.inverters[0].StopVoltage = 10.0;
    modules.watt.inverters[0].Running = false;
    modules.Run();
    EXPECT_GT(modules.Value(ChDcVoltage), 10.0);
    EXPECT_LT(modules.Value(ChDcVoltage), modules.module.Voc);
    EXPECT_GT(modules.Value(ChAcEnergy), 0.0);

    // The minimum operating voltage of the record above the array's reach.
    THouse window;
    window.watt.useInverterModels = true;
    window.watt.inverters[0].DcVoltageMin = 1000.0;
    window.Run();
    EXPECT_EQ(window.Value(ChDcEnergy), 0.0);
    EXPECT_EQ(window.Value(ChDcCurrent), 0.0);
}

TEST(SystemStepTest, StandardEstimateOnlyInTheJapaneseEdition) {
    const std::string locale = Platform::ActiveLocale();
    Platform::SetActiveLocale("USA");
    THouse other;
    other.Run();
    EXPECT_EQ(other.Value(ChJisEnergy), 0.0);
    ASSERT_EQ(other.iv.StandardEstimate.size(), 1u);
    EXPECT_EQ(other.iv.StandardEstimate[0], 0.0);

    Platform::SetActiveLocale("JPN");
    THouse jpn;
    jpn.Run();
    const double capacity = 8 * jpn.module.Pmax * 0.001;
    EXPECT_GT(jpn.Value(ChJisEnergy), 0.3 * capacity * jpn.Value(ChTotalIrr));
    EXPECT_LT(jpn.Value(ChJisEnergy), capacity * jpn.Value(ChTotalIrr) / 0.95);
    Platform::SetActiveLocale(locale);
}

TEST(SystemStepTest, NightStep) {
    THouse house;
    house.document.GetTime().SetTotalSeconds(Ttime(2001, 6, 15, 1, 0, 0).GetTotalSeconds());
    house.Run();
    EXPECT_EQ(house.Value(ChDcEnergy), 0.0);
    EXPECT_EQ(house.Value(ChAcEnergy), 0.0);
    EXPECT_EQ(house.Value(ChIrrEffectCorrection), 0.0);
    EXPECT_EQ(house.iv.SweepVoltage, 0.0);
    EXPECT_EQ(house.iv.Temperature, 25.0);
}

// An hourly day of user data at noon with one element of hour 12 missing in
// turn: the temperature reads the day's curve and the wind is calm, value by
// value; a missing irradiance gives no light and flags the hour.
TEST(SystemStepTest, MissingHourlyValuesOneByOne) {
    using SimulationSetting::Meteo::TDayData;
    enum TElement { kNone, kTemperature, kWind, kGlobal, kDirect, kDiffuse };
    const struct {
        TElement missing;
        bool flagged;
    } cases[] = {{kNone, false},  {kTemperature, false}, {kWind, false},
                 {kGlobal, true}, {kDirect, true},       {kDiffuse, true}};
    for (const auto& c : cases) {
        THouse house;
        house.watt.lossFactors[0].OtherInclinedIrr.SetAnnual(1.0);
        const PvTemprature::TJisParam jis; // A 46, B 0.41: the wind counts
        house.watt.SetJisPvTempCalc(jis, false, false);
        Tsetubi site = house.document.GetSetubi();
        site.meteoDB = 13;
        TDayData day;
        for (int h = 0; h < 24; ++h) {
            day.SetGlobal(h, 0.8);
            day.SetDirect(h, 0.7);
            day.SetDiffuse(h, 0.15);
            day.SetTemperature(h, 28.0);
            day.SetWindSpeed(h, 2.0);
            day.SetWindDirection(h, 180.0);
        }
        switch (c.missing) {
        case kTemperature:
            day.SetTemperature(12, MissingValue::Temperature());
            break;
        case kWind:
            day.SetWindSpeed(12, MissingValue::WindSpeed());
            break;
        case kGlobal:
            day.SetGlobal(12, MissingValue::Irradiance());
            break;
        case kDirect:
            day.SetDirect(12, MissingValue::Irradiance());
            break;
        case kDiffuse:
            day.SetDiffuse(12, MissingValue::Irradiance());
            break;
        case kNone:
            break;
        }
        site.dayData = day;
        house.document.SetSetubi(site);
        house.Run();

        const double air =
            c.missing == kTemperature ? house.air.GetTemperature(house.document.GetTime()) : 28.0;
        const double wind = c.missing == kWind ? 0.0 : 2.0;
        const double g = c.flagged ? 0.0 : house.Array().PlaneGlobal;
        // The JIS law by hand: (A / (B v^0.8 + 1) + 2) G + Ta - 2.
        const double t = (46.0 / (0.41 * std::pow(wind, 0.8) + 1.0) + 2.0) * g + air - 2.0;
        EXPECT_EQ(house.Value(ChAirTemperature, -1), air) << c.missing;
        EXPECT_EQ(house.Value(ChWindSpeed, -1), wind) << c.missing;
        EXPECT_NEAR(house.Value(ChPvTemperature, -1), t, 1e-9) << c.missing;
        EXPECT_TRUE(std::isfinite(house.Value(ChPvTemperature))) << c.missing;
        EXPECT_EQ(house.document.GetSetubi().LacksHourlyIrradiance(12), c.flagged) << c.missing;
        EXPECT_FALSE(house.document.GetSetubi().IsMissingHour(12)) << c.missing;
        if (c.flagged) {
            EXPECT_EQ(house.Value(ChHorizontalIrr, -1), 0.0) << c.missing;
            EXPECT_EQ(house.Value(ChDcEnergy), 0.0) << c.missing;
        } else {
            EXPECT_GT(g, 0.5) << c.missing;
            EXPECT_GT(house.Value(ChDcEnergy), 0.0) << c.missing;
        }
    }
}

TEST(SystemStepTest, OneContextForTheRunMatchesAFreshPreparationEveryStep) {
    // Boosted strings of unequal length and a monthly irradiance-effect
    // factor: the kept copies must give what preparing anew gives.
    auto make = [](THouse& h) {
        h.iv.Syst.Inverters[0].MpptKind = PcsMpptBooster;
        h.Array().Cell(7).Excluded = true;
        Tmonthly_val& f2 = h.watt.lossFactors[0].IrrEffect;
        f2.annual = false;
        f2.monthly.fill(1.0);
        f2.monthly[5] = 0.9;
        f2.monthly[6] = 0.95;
        h.watt.lossFactors[0].OtherDc.SetAnnual(0.97);
    };
    THouse kept;
    THouse fresh;
    make(kept);
    make(fresh);
    const Ttime times[] = {Ttime(2001, 6, 15, 12, 0, 0), Ttime(2001, 6, 15, 14, 0, 0),
                           Ttime(2001, 7, 15, 10, 0, 0), Ttime(2001, 8, 15, 12, 0, 0),
                           Ttime(2001, 6, 16, 12, 0, 0)};
    for (const Ttime& t : times) {
        kept.document.GetTime().SetTotalSeconds(t.GetTotalSeconds());
        fresh.document.GetTime().SetTotalSeconds(t.GetTotalSeconds());
        kept.Run();
        fresh.ctx.Reset();
        fresh.Run();
        EXPECT_GT(kept.Value(ChDcEnergy), 0.0);
        EXPECT_TRUE(kept.step == fresh.step) << t.GetMonth() << " " << t.GetHour();
    }
}

namespace {

// The largest power (W) of s parallel strings of n equal modules without
// diodes at light g and temperature t, straight from the single-diode
// equation: the current is explicit in the junction voltage, which a
// golden-section search runs over.
double OraclePower(const Tpvmodule& m, double g, double t, int n, int s) {
    const double ft = std::exp((t - 25.0) * Diode::SaturationTempFactor);
    const double io = m.Io * ft;
    const double beta = Diode::Beta(m.Df, t);
    double gsh = Diode::ShuntConductance(m, g);
    double il = m.Il;
    if (gsh < 0.0) {
        il = m.Il - gsh * m.Vpm / g * m.IscCorrection;
        gsh = 0.0;
    }
    const double iph = il * (1.0 + (t - 25.0) * Diode::PhotocurrentTempCoefficient) * g;
    auto power = [&](double vj) {
        const double i = iph - io * (std::exp(beta * vj) - 1.0) - gsh * vj;
        return i > 0.0 ? (vj - i * m.Rs) * i : 0.0;
    };
    double a = 0.0;
    double b = std::log(iph / io + 1.0) / beta;
    const double phi = (std::sqrt(5.0) - 1.0) / 2.0;
    for (int k = 0; k < 200; ++k) {
        const double c = b - phi * (b - a);
        const double d = a + phi * (b - a);
        if (power(c) > power(d)) {
            b = d;
        } else {
            a = c;
        }
    }
    return n * s * power(0.5 * (a + b));
}

} // namespace

TEST(InverterMppTest, SweepAgreesWithTheDiodeEquationOverRandomCases) {
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> light(0.1, 1.0);
    std::uniform_real_distribution<double> temperature(0.0, 60.0);
    std::uniform_int_distribution<int> series(1, 8);
    std::uniform_int_distribution<int> parallel(1, 3);
    for (int k = 0; k < 40; ++k) {
        const double g = light(random);
        const double t = temperature(random);
        const int n = series(random);
        const int s = parallel(random);
        TLitInverter inv(std::vector<int>(static_cast<std::size_t>(s), n));
        inv.iv.UseBypassDiode = 0;
        inv.iv.UseBlockingDiode = 0;
        Tpanel& a = *const_cast<Tpanel*>(inv.document.GetPanel(0));
        a.PlaneGlobal = g;
        a.PlaneDirect = 0.8 * g;
        a.PlaneDiffuse = 0.2 * g;
        a.ModuleTemperature = t;
        const double expected = OraclePower(inv.module, g, t, n, s) * 0.001;
        const TInverterPoint p = inv.Sweep(0.0);
        EXPECT_NEAR(p.Power, expected, 0.003 * expected)
            << "g " << g << " t " << t << " n " << n << " s " << s;
    }
}

// Inverters whose sweeps repeat a kept one take its results: over random
// rounds of several inverters drawn from a few light, shade, window and
// diode settings, every value the sweeps leave must match sweeping each
// inverter on its own.
TEST(InverterMppTest, SharingEqualSweepsChangesNoBit) {
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> third(0, 2);
    constexpr int kInverters = 5;
    const std::vector<int> lengths{4, 4, 3};
    const Tpvmodule module = FittedModule();
    Tkage document;
    for (int a = 0; a < kInverters; ++a) {
        const Tpanel array = WiredArray(module, 11, Strings(lengths, a));
        document.AddObject(&array);
    }
    TIV shared;
    SizeCalculator(shared, document, kInverters, 3, 4);
    TPrepareNotices notices;
    PrepareIvSystem(shared, document, &notices);
    TIV each = shared;
    TInverterMppContext one;
    TInverterMppContext apart;
    apart.ShareEqualSweeps = false;
    const double lights[] = {0.3, 0.8};
    // The second minimum lies above the maximum-power voltage.
    const double windows[] = {0.0, 0.9 * 4.0 * module.Voc};
    auto same = [](double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    };
    for (int round = 0; round < 12; ++round) {
        const int bypass = coin(random);
        const int blocking = coin(random);
        for (TIV* iv : {&shared, &each}) {
            iv->UseBypassDiode = bypass;
            iv->UseBlockingDiode = blocking;
        }
        for (int a = 0; a < kInverters; ++a) {
            Tpanel& p = *const_cast<Tpanel*>(document.GetPanel(static_cast<unsigned>(a)));
            const double g = lights[coin(random)];
            p.PlaneGlobal = g;
            p.PlaneDirect = 0.8 * g;
            p.PlaneDiffuse = 0.2 * g;
            p.PlaneReflected = 0.0;
            p.ModuleTemperature = round % 3 == 0 ? 25.0 : 40.0;
            // Now and then the first module of a string in shade, or the per-string tracker.
            const int shadedString = third(random);
            const int mppt = round % 4 == 3 && a == 0 ? StringMppt : PcsMppt;
            for (TIV* iv : {&shared, &each}) {
                iv->Syst.Inverters[static_cast<std::size_t>(a)].MpptKind = mppt;
                for (int s = 0; s < 3; ++s) {
                    Tivmodule& m = iv->Syst.At(a, s, 0);
                    m.Shaded = s == shadedString && round % 2 == 1;
                    m.ShadeRate = m.Shaded ? 0.5 : 0.0;
                }
            }
        }
        for (int i = 0; i < kInverters; ++i) {
            const double windowMin = windows[coin(random)];
            const TInverterPoint a = InverterOperatingPoint(shared, one, document, i, windowMin);
            const TInverterPoint b = InverterOperatingPoint(each, apart, document, i, windowMin);
            ASSERT_TRUE(same(a.Power, b.Power)) << round << " " << i;
            ASSERT_TRUE(same(a.Voltage, b.Voltage)) << round << " " << i;
            ASSERT_TRUE(same(a.EndVoltage, b.EndVoltage)) << round << " " << i;
            ASSERT_TRUE(same(shared.SweepResistance, each.SweepResistance)) << round << " " << i;
            ASSERT_TRUE(same(shared.SweepVoltage, each.SweepVoltage)) << round << " " << i;
            ASSERT_TRUE(same(shared.StringPowerSum, each.StringPowerSum)) << round << " " << i;
            for (int s = 0; s < 3; ++s) {
                const TivStr& x = shared.Syst.Inverters[static_cast<std::size_t>(i)]
                                      .Strings[static_cast<std::size_t>(s)];
                const TivStr& y = each.Syst.Inverters[static_cast<std::size_t>(i)]
                                      .Strings[static_cast<std::size_t>(s)];
                ASSERT_TRUE(same(x.MaxPower, y.MaxPower)) << round << " " << i << " " << s;
                ASSERT_TRUE(same(x.MaxPowerVoltage, y.MaxPowerVoltage));
                ASSERT_TRUE(same(x.RecentPowers.z, y.RecentPowers.z));
            }
        }
    }
    EXPECT_EQ(apart.SharedSweeps, 0);
    // The rounds really shared sweeps, and not all of them.
    EXPECT_GT(one.SharedSweeps, 5);
    EXPECT_LT(one.SharedSweeps, 12 * kInverters - 10);
}

namespace {

// One inverter's light, temperature and shade marks, as a step sets them.
struct TStepLight {
    double g = 1.0;
    double t = 25.0;
    bool shaded = false; // the first module of the first string at half shade
};

void SetLight(TLitInverter& inv, const TStepLight& light) {
    Tpanel& a = *const_cast<Tpanel*>(inv.document.GetPanel(0));
    a.PlaneGlobal = light.g;
    a.PlaneDirect = 0.8 * light.g;
    a.PlaneDiffuse = 0.2 * light.g;
    a.ModuleTemperature = light.t;
    Tivmodule& m = inv.iv.Syst.At(0, 0, 0);
    m.Shaded = light.shaded;
    m.ShadeRate = light.shaded ? 0.5 : 0.0;
}

} // namespace

// The loop a sweep's later calls take: 0 one uniform string (the others its
// twins), 1 and 2 that many evaluated strings, 3 more (the general loop).
int LaterLoopOf(const TSweepContext& ctx) {
    const std::size_t n = ctx.Evaluations.size();
    return n == 1 && ctx.Evaluations[0].Uniform ? 0 : static_cast<int>(std::min<std::size_t>(n, 3));
}

// Two steps' sweeps side by side, the second step's light set while the
// first one waits after its first point: each must give the bits of its own
// sweep in as many Newton passes, and the tree must hold the second's
// values, over random rounds of light, shade, diodes and windows on arrays
// whose sweeps take every loop, in pairs of the same loop and of two.
TEST(InverterMppTest, SweepsSideBySideChangeNoBit) {
    std::mt19937 random(20261219);
    std::uniform_real_distribution<double> light(0.05, 1.1);
    std::uniform_real_distribution<double> temperature(-5.0, 65.0);
    std::uniform_int_distribution<int> coin(0, 1);
    // Two equal strings (shaded: two evaluated), one string (shaded: one
    // evaluated, not uniform), three of two lengths (shaded: the general loop).
    const std::vector<int> layouts[] = {{4, 4}, {5}, {4, 4, 3}};
    std::set<std::pair<int, int>> loops;
    int powered = 0;
    for (int round = 0; round < 48; ++round) {
        const std::vector<int>& lengths = layouts[round % 3];
        TLitInverter alone(lengths);
        TLitInverter paired(lengths);
        const int bypass = coin(random);
        const int blocking = coin(random);
        for (TLitInverter* inv : {&alone, &paired}) {
            inv->iv.UseBypassDiode = bypass;
            inv->iv.UseBlockingDiode = blocking;
        }
        const TStepLight first{light(random), temperature(random), coin(random) == 1};
        const TStepLight second{light(random), temperature(random), coin(random) == 1};
        const double windowFirst = coin(random) ? 0.0 : 0.8 * 4.0 * alone.module.Vpm;
        const double windowSecond = coin(random) ? 0.0 : 0.95 * 4.0 * alone.module.Vpm;

        SetLight(alone, first);
        const TInverterPoint a = InverterOperatingPoint(alone.iv, alone.ctx, alone.document, 0,
                                                        windowFirst);
        const long passesA = alone.ctx.Sweep.NewtonPasses;
        SetLight(alone, second);
        const TInverterPoint b = InverterOperatingPoint(alone.iv, alone.ctx, alone.document, 0,
                                                        windowSecond);
        const long passesB = alone.ctx.Sweep.NewtonPasses - passesA;

        TInverterMppContext other;
        TSweepRun runA;
        TSweepRun runB;
        TInverterPoint pa;
        TInverterPoint pb;
        SetLight(paired, first);
        BeginInverterSweep(runA, paired.iv, paired.ctx, paired.document, 0, windowFirst, pa);
        runA.SolveToFirstPoint();
        SetLight(paired, second);
        BeginInverterSweep(runB, paired.iv, other, paired.document, 0, windowSecond, pb);
        runB.SolveToFirstPoint();
        FinishSweepsSideBySide(runA, runB);
        loops.insert({LaterLoopOf(paired.ctx.Sweep), LaterLoopOf(other.Sweep)});

        for (const auto& [x, y] : {std::pair{a, pa}, std::pair{b, pb}}) {
            ASSERT_TRUE(SameBits(x.Power, y.Power)) << round;
            ASSERT_TRUE(SameBits(x.Voltage, y.Voltage)) << round;
            ASSERT_TRUE(SameBits(x.EndVoltage, y.EndVoltage)) << round;
        }
        ASSERT_EQ(paired.ctx.Sweep.NewtonPasses, passesA) << round;
        ASSERT_EQ(other.Sweep.NewtonPasses, passesB) << round;
        powered += b.Power > 0.0 ? 1 : 0;
        ASSERT_TRUE(SameBits(alone.iv.SweepResistance, paired.iv.SweepResistance)) << round;
        ASSERT_TRUE(SameBits(alone.iv.SweepVoltage, paired.iv.SweepVoltage)) << round;
        for (std::size_t s = 0; s < lengths.size(); ++s) {
            const TivStr& x = alone.iv.Syst.Inverters[0].Strings[s];
            const TivStr& y = paired.iv.Syst.Inverters[0].Strings[s];
            ASSERT_TRUE(SameBits(x.MaxPower, y.MaxPower)) << round << " " << s;
            ASSERT_TRUE(SameBits(x.RecentPowers.z, y.RecentPowers.z)) << round << " " << s;
        }
    }
    EXPECT_GT(powered, 24);
    // Every loop met itself and another one, and the general loop took turns.
    for (const auto& pair : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{0, 2},
                             std::pair{2, 2}, std::pair{2, 3}}) {
        EXPECT_TRUE(loops.count(pair) + loops.count({pair.second, pair.first}) > 0)
            << pair.first << " " << pair.second;
    }
}

// A random round of one inverter's sweep: one string of five or three of
// four, diodes, light and temperature, the first string's shaded modules
// (none, one or all) at `rate`, and a window's minimum voltage or none.
struct TSweepRound {
    std::vector<int> lengths;
    int bypass = 0;
    int blocking = 0;
    double light = 0.0;
    double temperature = 0.0;
    int shaded = 0;
    double rate = 0.6;
    double window = 0.0;

    // `rates` draws the shade's depth too (0.6 or 0.95).
    static TSweepRound Draw(std::mt19937& random, int round, bool rates) {
        std::uniform_real_distribution<double> light(0.02, 1.1);
        std::uniform_real_distribution<double> temperature(-5.0, 65.0);
        std::uniform_int_distribution<int> coin(0, 1);
        std::uniform_int_distribution<int> third(0, 2);
        TSweepRound r;
        r.lengths = round % 3 == 0 ? std::vector<int>{5} : std::vector<int>{4, 4, 4};
        r.bypass = coin(random);
        r.blocking = coin(random);
        r.light = light(random);
        r.temperature = temperature(random);
        const int shade = third(random);
        r.shaded = shade == 2 ? r.lengths[0] : shade;
        if (rates) {
            r.rate = coin(random) ? 0.6 : 0.95;
        }
        r.window = coin(random) ? 0.0 : 0.9 * 4.0 * FittedModule().Vpm;
        return r;
    }

    void Apply(TLitInverter& inv) const {
        inv.iv.UseBypassDiode = bypass;
        inv.iv.UseBlockingDiode = blocking;
        SetLight(inv, TStepLight{light, temperature, false});
        for (int m = 0; m < shaded; ++m) {
            Tivmodule& cell = inv.iv.Syst.At(0, 0, m);
            cell.Shaded = true;
            cell.ShadeRate = rate;
        }
    }
};

// A sweep of one power peak ends past it: over random rounds of light,
// temperature, shade (none, one module: two peaks, a whole string: unequal
// uniform strings), diodes and windows, the power and its voltage are the
// bits of the full sweep, and the end voltage lies near the full sweep's.
TEST(InverterMppTest, EndingSinglePeakSweepsKeepsThePowerAndItsVoltage) {
    std::mt19937 random(20261219);
    double worst = 0.0;
    long ended = 0;
    constexpr int kRounds = 60;
    for (int round = 0; round < kRounds; ++round) {
        const TSweepRound r = TSweepRound::Draw(random, round, false);
        TLitInverter early(r.lengths);
        TLitInverter full(r.lengths);
        full.ctx.EndSinglePeakSweeps = false;
        r.Apply(early);
        r.Apply(full);
        const TInverterPoint a =
            InverterOperatingPoint(early.iv, early.ctx, early.document, 0, r.window);
        const TInverterPoint b =
            InverterOperatingPoint(full.iv, full.ctx, full.document, 0, r.window);
        ASSERT_TRUE(SameBits(a.Power, b.Power)) << round;
        ASSERT_TRUE(SameBits(a.Voltage, b.Voltage)) << round;
        ASSERT_GT(b.EndVoltage, 0.0) << round;
        worst = std::max(worst, std::fabs(a.EndVoltage - b.EndVoltage) / b.EndVoltage);
        ended += early.ctx.EndedSweeps;
        EXPECT_EQ(full.ctx.EndedSweeps, 0);
    }
    // Within a few tenths of a volt of a string of 60-cell modules.
    EXPECT_LT(worst, 0.002);
    // The rounds of one peak ended theirs.
    EXPECT_GT(ended, kRounds / 3);
}

// Load points that start from the parabola through the three before them:
// over random rounds of light, temperature, shade (none, one module, a
// whole string, at two depths), diodes and windows, the power agrees with
// the sweep whose points start from the point before within a part in a
// billion, its voltage and the end voltage within a few parts in a million
// (the power curve is flat at its top), in a quarter fewer Newton passes.
// With a blocking diode a string that stops conducting bends the equations,
// and Newton ends where the last step falls below the tolerance: there the
// two agree to that tolerance only.
TEST(InverterMppTest, PredictedStartsKeepThePowerInFewerPasses) {
    std::mt19937 random(20261220);
    double worst[2] = {0.0, 0.0}; // power without and with a blocking diode
    double worstVoltage = 0.0;
    int powered = 0;
    long passes[2] = {0, 0};
    for (int round = 0; round < 80; ++round) {
        const TSweepRound r = TSweepRound::Draw(random, round, true);
        TLitInverter before(r.lengths);
        TLitInverter predicted(r.lengths);
        before.ctx.PredictStarts = false;
        r.Apply(before);
        r.Apply(predicted);
        const TInverterPoint a =
            InverterOperatingPoint(before.iv, before.ctx, before.document, 0, r.window);
        const TInverterPoint b =
            InverterOperatingPoint(predicted.iv, predicted.ctx, predicted.document, 0, r.window);
        ASSERT_GT(a.EndVoltage, 0.0) << round;
        worstVoltage =
            std::max(worstVoltage, std::fabs(b.EndVoltage - a.EndVoltage) / a.EndVoltage);
        // Below the window's minimum: no power in either.
        ASSERT_EQ(b.Power > 0.0, a.Power > 0.0) << round;
        if (a.Power > 0.0) {
            ++powered;
            double& w = worst[r.blocking];
            w = std::max(w, std::fabs(b.Power - a.Power) / a.Power);
            worstVoltage = std::max(worstVoltage, std::fabs(b.Voltage - a.Voltage) / a.Voltage);
        }
        passes[0] += before.ctx.Sweep.NewtonPasses;
        passes[1] += predicted.ctx.Sweep.NewtonPasses;
    }
    EXPECT_LT(worst[0], 1e-9);
    EXPECT_LT(worst[1], 1e-5);
    EXPECT_LT(worstVoltage, 1e-5);
    EXPECT_GT(powered, 50);
    EXPECT_LT(passes[1], 0.8 * passes[0]);
}

// The system step in two halves, two steps at a time (one of them at night
// now and then, one pair finished after a cancel), gives every record
// CalcSystemStep gives.
TEST(SystemStepTest, TwoHalvesGiveTheWholeStepsRecords) {
    THouse whole;
    THouse halves;
    const Ttime times[] = {Ttime(2001, 6, 15, 7, 0, 0),  Ttime(2001, 6, 15, 7, 10, 0),
                           Ttime(2001, 6, 15, 12, 0, 0), Ttime(2001, 6, 15, 23, 0, 0),
                           Ttime(2001, 6, 15, 16, 0, 0), Ttime(2001, 6, 15, 16, 10, 0),
                           Ttime(2001, 6, 15, 2, 0, 0),  Ttime(2001, 6, 15, 18, 30, 0)};
    std::array<TSystemStepHalf, 2> waiting;
    double noonPower = 0.0;
    for (std::size_t k = 0; k + 1 < std::size(times); k += 2) {
        std::array<TDataEachTime, 2> expected;
        std::array<TDataEachTime, 2> records;
        for (std::size_t j = 0; j < 2; ++j) {
            // Each step starts from a cleared record, as in the run.
            whole.step.ClearValues();
            halves.step.ClearValues();
            whole.document.GetTime().SetTotalSeconds(times[k + j].GetTotalSeconds());
            whole.Run();
            expected[j] = whole.step;
            halves.document.GetTime().SetTotalSeconds(times[k + j].GetTotalSeconds());
            ASSERT_TRUE(BeginSystemStep(halves.ctx, halves.iv, halves.document, halves.watt,
                                        halves.step, false, 20.0, halves.air, halves.area,
                                        halves.areas, waiting[j]));
            records[j] = halves.step;
        }
        // A cancel after the steps were taken stops neither waiting sweep.
        if (k == 4) {
            Progress::RequestAbort();
        }
        FinishSystemSteps(halves.ctx, halves.iv, halves.watt, records[0], waiting[0],
                          &records[1], &waiting[1]);
        Progress::ClearAbort();
        for (std::size_t j = 0; j < 2; ++j) {
            EXPECT_TRUE(records[j] == expected[j]) << k + j;
            noonPower = std::max(noonPower, expected[j].GetValue(ChDcEnergy, 0));
        }
        EXPECT_EQ(whole.iv.SweepVoltage, halves.iv.SweepVoltage) << k;
    }
    EXPECT_GT(noonPower, 0.0);
}


// Four inverters, each with an array of 8 modules in two strings of four;
// the last one's tracker as given.
struct TPlant {
    explicit TPlant(int lastMppt) {
        for (int a = 0; a < 4; ++a) {
            Tpanel array = WiredArray(module, 8, Strings({4, 4}, a));
            array.SetTilt(30.0);
            document.AddObject(&array);
        }
        document.RatedPower = [](const Tpanel& p) { return p.Module.Pmax; };
        PlaceAtNoon(document);
        SizeCalculator(iv, document, 4, 2, 4);
        iv.Syst.Inverters[3].MpptKind = lastMppt;
        step.SetInverterCount(4);
        air.SetDay(20.0, 15.0, 25.0, document.GetTime(), document.GetSetubi());
    }
    // The shade of one module in the tree, as the run's module shade sets it.
    void Shade(int inverter, int string, int module, double rate) {
        const Tivmodule& m = iv.Syst.At(inverter, string, module);
        iv.Syst.SetModuleShade(inverter, string, module, rate > 0.0, rate, m.ArrayIndex,
                               m.CellIndex, m.Row);
        NoteModuleShade(ctx, inverter, string, module, rate, m.ArrayIndex, m.Row);
    }

    Tpvmodule module = FittedModule();
    Tkage document;
    TIV iv;
    Twatt watt;
    TDataEachTime step;
    TCalkion air;
    TSystemStepContext ctx;
    double area = 0.0;
    std::vector<double> areas;
};

// Steps of several inverters begun on workers three at a time, the next
// step's time and shade set while the earlier ones' sweeps go on, give every
// record the whole step gives; with a per-module tracker among them the
// sweeps begin from the document instead of a light table.
TEST(SystemStepTest, SeveralInvertersOnWorkersGiveTheWholeStepsRecords) {
    for (const int last : {PcsMppt, ModuleMppt}) {
        SCOPED_TRACE(last);
        TPlant whole(last);
        TPlant halves(last);
        halves.ctx.Workers = 4;
        std::array<TSystemStepHalf, 3> ring;
        constexpr int kSteps = 14;
        std::vector<TDataEachTime> expected;
        std::vector<TDataEachTime> records;
        records.reserve(kSteps);
        double shadedPower = 0.0;
        double clearPower = 0.0;
        for (int k = 0; k < kSteps; ++k) {
            // From before sunrise on: one string of a changing inverter in
            // shade every other step, the others lit alike.
            const Ttime time(2001, 6, 15, 4 + k, 10 * (k % 6), 0);
            const double rate = k % 2 == 1 ? 0.25 * (1 + k % 3) : 0.0;
            for (TPlant* p : {&whole, &halves}) {
                for (int i = 0; i < 4; ++i) {
                    p->Shade(i, 0, 1, i == k % 4 ? rate : 0.0);
                }
                p->step.ClearValues();
                p->document.GetTime().SetTotalSeconds(time.GetTotalSeconds());
            }
            CalcSystemStep(whole.ctx, whole.iv, whole.document, whole.watt, whole.step, false,
                           20.0, whole.air, whole.area, whole.areas);
            expected.push_back(whole.step);
            ASSERT_TRUE(BeginSystemStep(halves.ctx, halves.iv, halves.document, halves.watt,
                                        halves.step, false, 20.0, halves.air, halves.area,
                                        halves.areas, ring[static_cast<std::size_t>(k % 3)]));
            records.push_back(halves.step);
            if (k >= 2) {
                FinishSystemSteps(halves.ctx, halves.iv, halves.watt, records[k - 2],
                                  ring[static_cast<std::size_t>((k - 2) % 3)], nullptr, nullptr);
            }
            double& most = rate > 0.0 ? shadedPower : clearPower;
            most = std::max(most, whole.step.GetValue(ChDcEnergy, k % 4));
        }
        for (int k = kSteps - 2; k < kSteps; ++k) {
            FinishSystemSteps(halves.ctx, halves.iv, halves.watt, records[k],
                              ring[static_cast<std::size_t>(k % 3)], nullptr, nullptr);
        }
        for (int k = 0; k < kSteps; ++k) {
            EXPECT_TRUE(records[k] == expected[k]) << k;
        }
        EXPECT_EQ(whole.iv.SweepVoltage, halves.iv.SweepVoltage);
        // Shaded and lit steps both gave power.
        EXPECT_GT(shadedPower, 0.0);
        EXPECT_GT(clearPower, 0.0);
    }
}

}  // namespace iv_systemstep_test_file
