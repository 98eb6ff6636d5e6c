/*
 * Runs the curve calculation on small documents and compares its answers with values known from a
 * single module or from hand-made points. The usual test wires an array into a document, sizes the
 * calculator's tree of inverters, strings and modules from it, and then sets light, shade or
 * tracker kind before starting a run. Results are read from the answers, partly also from the
 * tree's strings and the document's panels, which a run writes to. A run leaves the program-wide
 * abort flag set, so the tests clear it after a computation.
 */
#include "iv/ivcalculation.h"

#include "core/numutil.h"
#include "core/programstate.h"
#include "core/progress.h"
#include "iv/arraypoint.h"
#include "iv/singlediode.h"
#include "iv/tests/ivdocument.h"

#include <gtest/gtest.h>

#include <cmath>

namespace iv_ivcalculation_test_file {

using namespace IvTest;

namespace {

// One inverter, one string of four modules, the last one fully shaded.
struct TShadedString {
    // The shade is set after SizeCalculator, since position 3 of string 0 has to exist in the tree
    // by then. A rate of 1.0 takes the whole direct share of 0.8 from that module and leaves it
    // 0.2 of the light.
    explicit TShadedString(int bypass = 1) {
        const Tpanel array = WiredArray(module, 4, Strings({4}));
        document.AddObject(&array);
        SizeCalculator(iv, document, 1, 1, 4);
        iv.Irradiance = 1.0;
        iv.DirectRatio = 0.8;
        iv.UseBypassDiode = bypass;
        Tivmodule& shaded = iv.Syst.At(0, 0, 3);
        shaded.Shaded = true;
        shaded.ShadeRate = 1.0;
    }
    const TivAns& Answer() const { return iv.Answers.at(0); }

    Tpvmodule module = FittedModule();
    Tkage document;
    TIV iv;
};

// A point stores voltage and load resistance but no total current, so it follows from Ohm's law:
// 30 V at 2 ohm is 15 A. The resistance must not be 0.
double Current(const TivDataSeries& p) {
    return p.Voltage / p.LoadResistance;
}

} // namespace

TEST(IvCalculationTest, ShadedStringShowsTheBypassStep) {
    TShadedString run;
    ComputeInverterCurves(run.iv, run.document);
    const TivAns& ans = run.Answer();
    ASSERT_GT(ans.Curve.size(), 20u);
    const double il = run.module.Il;
    // Near short circuit the shaded module is bypassed: the bright current flows.
    EXPECT_GT(Current(ans.Curve.front()), 0.9 * il);
    EXPECT_EQ(ans.Isc, Current(ans.Curve.front()));
    // Beyond what three bright modules give, the shaded module's diffuse
    // current (0.2 of the light) carries on.
    bool plateau = false;
    for (const TivDataSeries& p : ans.Curve) {
        // Three modules at their best voltage give 3 Vpm, so 3.3 Vpm needs the fourth one's help;
        // its current of about 0.2 Il falls inside the window of 0.15 to 0.21.
        if (p.Voltage > 3.3 * run.module.Vpm && Current(p) > 0.15 * il && Current(p) < 0.21 * il) {
            plateau = true;
        }
    }
    EXPECT_TRUE(plateau);
    EXPECT_EQ(ans.SeriesCount, 4);
    EXPECT_EQ(ans.StringCount, 1);
    EXPECT_TRUE(ProgramState().Abort);
    Progress::ClearAbort();

    // Without bypass diodes the shaded module limits the whole string.
    TShadedString noBypass(0);
    ComputeInverterCurves(noBypass.iv, noBypass.document);
    EXPECT_LT(noBypass.Answer().Isc, 0.4 * il);
    EXPECT_LT(noBypass.Answer().Pmax, ans.Pmax);
    Progress::ClearAbort();
}

TEST(IvCalculationTest, PicksReportTheirOwnGroup) {
    TShadedString run;
    // A pick is one column of the three arrays: (0, 0, 0), (0, 0, 3) and (1, 0, 0) as inverter,
    // string and module. The fourth column lies beyond PickCount.
    run.iv.PickCount = 3;
    run.iv.PickInverter = {0, 0, 1, 0};
    run.iv.PickString = {0, 0, 0, 0};
    run.iv.PickModule = {0, 3, 0, 0};
    ComputeInverterCurves(run.iv, run.document);
    Progress::ClearAbort();
    const TivAns& ans = run.Answer();
    ASSERT_FALSE(ans.Curve.empty());
    for (const TivDataSeries& p : ans.Curve) {
        ASSERT_EQ(p.Picked.size(), 2u); // the other inverter's pick adds nothing
        EXPECT_EQ(p.Picked[0].ModuleNo, 0);
        EXPECT_EQ(p.Picked[1].ModuleNo, 3);
        // In series every module (with its bypass) carries the string current.
        EXPECT_NEAR(p.Picked[0].Current, Current(p), 1e-3);
        EXPECT_NEAR(p.Picked[1].Current, Current(p), 1e-3);
        // The three bright modules are alike and share one voltage, so three times the first pick
        // plus the shaded one gives the string's voltage.
        EXPECT_NEAR(3.0 * p.Picked[0].Voltage + p.Picked[1].Voltage, p.Voltage, 1e-3);
    }
    // At short circuit the bright module works forward, the shaded one is bypassed.
    EXPECT_GT(ans.Curve.front().Picked[0].Voltage, 0.0);
    EXPECT_LT(ans.Curve.front().Picked[1].Voltage, 0.0);
}

TEST(IvCalculationTest, PointsKeepTheirFirstCurrentAndTheStrictMaximum) {
    TIV iv;
    iv.Syst.SetSize(2, 2, 3);
    for (TivInv& inv : iv.Syst.Inverters) {
        inv.StringCount = 2;
        inv.SeriesCount = 3;
    }
    iv.Answers.assign(2, TivAns());
    // With 2 strings of 3 modules, pick (1, 0, 0) belongs to the other inverter, (0, 2, 0) names a
    // string past the last and (0, 1, 3) a module past the last; (0, 0, 2) remains.
    iv.PickCount = 4;
    iv.PickInverter = {1, 0, 0, 0};
    iv.PickString = {0, 2, 1, 0};
    iv.PickModule = {0, 0, 3, 2};
    TSweepContext ctx;
    ctx.Resize(2);
    // Feeds one working point straight into the answer of inverter 0, without a sweep; first marks
    // the point whose current becomes Isc.
    const auto add = [&](double v, double r, bool first) {
        ctx.SweepVoltage = v;
        ctx.SweepResistance = r;
        AddArrayCurvePoint(iv, ctx, nullptr, first, false, 0);
    };
    // The currents are 1, 4 and 2 A and the powers 1, 8 and 8 W. Isc stays at the first point's 1
    // A, and the third point's equal power does not replace the maximum, so Vpm stays at 2 V while
    // Voc goes on to 4 V.
    add(1.0, 1.0, true);
    add(2.0, 0.5, false); // more current than the first point
    add(4.0, 2.0, false); // the same power as the second
    const TivAns& ans = iv.Answers[0];
    EXPECT_EQ(ans.Isc, 1.0);
    EXPECT_EQ(ans.Pmax, 8.0);
    EXPECT_EQ(ans.Vpm, 2.0);
    EXPECT_EQ(ans.Voc, 4.0);
    EXPECT_EQ(ans.SeriesCount, 3);
    ASSERT_EQ(ans.Curve.size(), 3u);
    // Only the last pick names a position of this inverter's counts.
    ASSERT_EQ(ans.Curve[0].Picked.size(), 1u);
    EXPECT_EQ(ans.Curve[0].Picked[0].ModuleNo, 2);
    EXPECT_TRUE(iv.Answers[1].Curve.empty());
    // Inverters outside the tree or the answers add nothing.
    AddArrayCurvePoint(iv, ctx, nullptr, true, false, 2);
    EXPECT_EQ(iv.Answers[0].Curve.size(), 3u);
}

TEST(IvCalculationTest, StringTrackersReportTheSumOfTheirMaxima) {
    Tkage document;
    const Tpvmodule module = FittedModule();
    const Tpanel array = WiredArray(module, 18, Strings({10, 8}));
    document.AddObject(&array);
    TIV iv;
    SizeCalculator(iv, document, 1, 2, 10);
    iv.Syst.Inverters[0].MpptKind = StringMppt;
    ComputeInverterCurves(iv, document);
    Progress::ClearAbort();
    const TivAns& ans = iv.Answers[0];
    TivAns one;
    // One module's curve at full light and 25 degC is the yardstick: with a tracker per string,
    // all 18 modules work at about this maximum whatever the length of their string.
    ComputeModuleCurve(one, module, 1.0, 25.0, false, 1.0);
    EXPECT_NEAR(ans.Pmax, 18.0 * one.Pmax, 0.01 * 18.0 * one.Pmax);
    double parallel = 0.0;
    for (const TivDataSeries& p : ans.Curve) {
        // V * V / R is the power of a point on the common curve, where both strings are forced to
        // one voltage.
        parallel = std::max(parallel, p.Voltage * p.Voltage / p.LoadResistance);
    }
    EXPECT_GT(ans.Pmax, parallel * 1.03); // the strings' voltages differ
    const TivStr& ten = iv.Syst.Inverters[0].Strings[0];
    // The voltage shown for the inverter is that of its first string, and the current is worked
    // out from power and voltage, so their product still gives Pmax.
    EXPECT_NEAR(ans.Vpm, ten.MaxPowerVoltage, 1e-12);
    EXPECT_NEAR(ans.Ipm, ans.Pmax / ans.Vpm, 1e-9);
    EXPECT_NEAR(ten.MaxPower, 10.0 * one.Pmax, 0.01 * 10.0 * one.Pmax);
}

TEST(IvCalculationTest, InvertersWithoutArraysKeepEmptyCurves) {
    Tkage document;
    const Tpanel array = WiredArray(FittedModule(), 6, Strings({6}));
    document.AddObject(&array);
    TIV iv;
    // The tree gets two inverters but only the first has modules wired to it, and the third exists
    // in InverterCount alone. The run still sizes the answers to three.
    SizeCalculator(iv, document, 2, 1, 6);
    iv.InverterCount = 3; // beyond the tree
    ComputeInverterCurves(iv, document);
    Progress::ClearAbort();
    ASSERT_EQ(iv.Answers.size(), 3u);
    EXPECT_FALSE(iv.Answers[0].Curve.empty());
    EXPECT_GT(iv.Answers[0].Pmax, 0.0);
    EXPECT_TRUE(iv.Answers[1].Curve.empty());
    EXPECT_EQ(iv.Answers[1].Pmax, 0.0);
    EXPECT_TRUE(iv.Answers[2].Curve.empty());
}

TEST(IvCalculationTest, RunChecksTheDiodeFactorsFirst) {
    struct Case {
        const char* what;
        double df;
        double dfs;
        double voc;
        const char* text;
    };
    // beta = 400 / V for this diode factor at 25 degC.
    const double small = Diode::kCharge / (400.0 * Diode::kBoltzmann * (25.0 + Diode::kKelvin));
    const Tpvmodule good = FittedModule();
    // In the first case beta times the real 0.5 V would be 200, less than the 250 that the second
    // case passes with; it fails because the check takes 1 V and gets 400.
    const std::vector<Case> cases = {
        {"open-circuit voltage below 1 V is checked with 1 V", small, good.Dfs, 0.5,
         "ダイオードファクタの値が小さすぎます"},
        {"beta 250 passes at 1 V", small * 400.0 / 250.0, good.Dfs, 0.7, nullptr},
        {"bypass diode factor", good.Df, small, good.Voc,
         "バイパスダイオードファクタの値が小さすぎます"},
    };
    for (const Case& c : cases) {
        Tpvmodule m = good;
        m.Df = c.df;
        m.Dfs = c.dfs;
        m.Voc = c.voc;
        Tkage document;
        const Tpanel array = WiredArray(m, 4, Strings({4}));
        document.AddObject(&array);
        TIV iv;
        SizeCalculator(iv, document, 1, 1, 4);
        // -5.0 is a mark: it is still there only if the check stopped the run before the answer
        // was reset.
        iv.Answers[0].Pmax = -5.0;
        TRecordingSink sink;
        RunIvCalculation(iv, document);
        Progress::ClearAbort();
        if (c.text) {
            ASSERT_EQ(sink.texts.size(), 1u) << c.what;
            EXPECT_EQ(sink.texts[0], c.text) << c.what;
            EXPECT_EQ(iv.Answers[0].Pmax, -5.0) << c.what; // nothing computed
        } else {
            EXPECT_NE(iv.Answers[0].Pmax, -5.0) << c.what;
        }
    }
    Tkage empty;
    TIV iv;
    TRecordingSink sink;
    RunIvCalculation(iv, empty);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "太陽電池がありません");
}

TEST(IvCalculationTest, RunUsesTheClearDaySunOnTheArrays) {
    Tkage document;
    Tpanel array = WiredArray(FittedModule(), 6, Strings({6}));
    array.SetTilt(30.0);
    document.AddObject(&array);
    document.SetTime(Ttime(2026, 5, 10, 11, 0, 0));
    TIV iv;
    SizeCalculator(iv, document, 1, 1, 6);
    iv.UseCadIrradiance = true;
    iv.Temperature = 35.0;
    RunIvCalculation(iv, document);
    Progress::ClearAbort();
    const Tpanel& p = *document.GetPanel(0);
    // The run writes the light and the temperature it used into the document's array, which is why
    // they are read from the panel here.
    EXPECT_GT(p.PlaneGlobal, 0.3);
    EXPECT_EQ(p.ModuleTemperature, 35.0);
    EXPECT_EQ(document.GetSun().GetMonthlyMode(), 0);
    const TivAns& ans = iv.Answers[0];
    ASSERT_FALSE(ans.Curve.empty());
    // The array's light and temperature give the short-circuit current.
    const double g = p.PlaneGlobal;
    EXPECT_NEAR(ans.Isc, Diode::PhotoCurrent(p.Module.Il, g, 35.0), 0.02 * ans.Isc);
}

TEST(IvCalculationTest, RangesFromTheAnswersOrTheModuleData) {
    Tkage document;
    Tpvmodule m = FittedModule();
    m.UsedVoc = 21.6;
    m.UsedIsc = 6.5;
    m.Pmax = 100.0;
    const Tpanel array = WiredArray(m, 8, Strings({4, 4}));
    document.AddObject(&array);
    TIV iv;
    SizeCalculator(iv, document, 1, 2, 4);
    iv.Irradiance = 0.5;
    const auto fit = [&](double voc, double isc, double pmax) {
        iv.Answers.assign(1, TivAns());
        iv.Answers[0].Voc = voc;
        iv.Answers[0].Isc = isc;
        iv.Answers[0].Pmax = pmax;
        iv.FitRanges(document);
    };
    // 0.4 V does not count as a result, while 0.6 V below does. The ranges then come from the
    // module data: 4 in series give 21.6 * 4 V, and the two parallel strings double the rounded
    // current and power, which are then halved by the irradiance of 0.5. For current and power the
    // rounding comes before these factors.
    fit(0.4, 0.0, 0.0);
    EXPECT_EQ(iv.VoltMax, CeilToNiceValue(21.6 * 4));
    EXPECT_EQ(iv.CurrentMax, 2.0 * CeilToNiceValue(6.5) * 0.5);
    EXPECT_EQ(iv.PowerMax, 2.0 * CeilToNiceValue(400.0) * 0.5);
    EXPECT_EQ(iv.VoltMin, 0.0);
    fit(0.6, 7.0, 300.0);
    EXPECT_EQ(iv.VoltMax, CeilToNiceValue(0.6));
    EXPECT_EQ(iv.CurrentMax, CeilToNiceValue(7.0));
    EXPECT_EQ(iv.PowerMax, CeilToNiceValue(300.0));

    // No arrays behind any string and no answers: 0.1 on every axis.
    TIV bare;
    bare.Syst.SetSize(1, 1, 1);
    bare.Syst.Inverters[0].StringCount = 1;
    bare.Answers.clear();
    bare.FitRanges(std::vector<const Tpanel*>{});
    EXPECT_EQ(bare.VoltMax, 0.1);
    EXPECT_EQ(bare.CurrentMax, 0.1);
    EXPECT_EQ(bare.PowerMax, 0.1);
}

TEST(IvCalculationTest, CalculateRefitsFromTheDatabaseAndStopsOnFailedChecks) {
    Tkage document;
    Tpvmodule stale = FittedModule();
    stale.Il = 1.0; // not what the data sheet gives
    const Tpanel array = WiredArray(stale, 4, Strings({4}));
    document.AddObject(&array);
    Tpv database;
    database.AddModule(FittedModule());
    TIV iv;
    SizeCalculator(iv, document, 1, 1, 4);
    iv.VoltMax = 999.0;
    // The database holds the module with its proper Il, and Calculate brings that into the
    // document's array before computing, so the stale 1.0 is gone afterwards. The range of 999.0
    // gives way to one fitted to the new Voc.
    iv.Calculate(document, database);
    Progress::ClearAbort();
    EXPECT_NEAR(document.GetPanel(0)->Module.Il, FittedModule().Il, 1e-12);
    ASSERT_FALSE(iv.Answers[0].Curve.empty());
    EXPECT_EQ(iv.VoltMax, CeilToNiceValue(iv.Answers[0].Voc));
    EXPECT_TRUE(iv.IsSysInfValid());

    TIV unready;
    SizeCalculator(unready, document, 1, 1, 4);
    // Zero irradiance fails the checks: one message appears, the mark in Pmax stays and the system
    // information is not made valid.
    unready.Irradiance = 0.0;
    unready.Answers[0].Pmax = -1.0;
    TRecordingSink sink;
    unready.Calculate(document, database);
    EXPECT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(unready.Answers[0].Pmax, -1.0);
    EXPECT_FALSE(unready.IsSysInfValid());
}

TEST(IvCalculationTest, PerModuleTrackerAnswersTheSumOfItsModules) {
    TShadedString run;
    run.iv.Syst.Inverters[0].MpptKind = ModuleMppt;
    ComputeInverterCurves(run.iv, run.document);
    Progress::ClearAbort();
    const TivAns& ans = run.Answer();
    const Tpvmodule& m = run.iv.Syst.Inverters[0].Strings[0].Module;
    // The shaded module keeps 1 - 0.8 = 0.2 of the light, and its maximum is worked out on its
    // own. The total is thus three bright maxima and one dark one, with no common curve to store.
    const double bright =
        ComputeModuleMaxPower(m, 1.0, 25.0, m.RpNegativeAtLowLight, m.IscCorrection);
    const double dark =
        ComputeModuleMaxPower(m, 0.2, 25.0, m.RpNegativeAtLowLight, m.IscCorrection);
    EXPECT_DOUBLE_EQ(ans.Pmax, 3.0 * bright + dark);
    EXPECT_GT(ans.Vpm, 0.8 * m.Vpm);
    EXPECT_LT(ans.Vpm, 1.2 * m.Vpm);
    EXPECT_DOUBLE_EQ(ans.Ipm, ans.Pmax / ans.Vpm);
    EXPECT_TRUE(ans.Curve.empty());
}

// A sheet Isc far below the modules' own current (0.0005 A against about 7 A)
// makes the resistance scale thousands of times the curve's. The array's sweep
// and the per-module trackers' module sweeps end at their bound of loads
// instead of stepping the load by ohms up to 10000 times the scale, and the
// array's curve still reaches the open circuit of the sheet's own Isc.
TEST(IvCalculationTest, ASheetIscFarBelowTheModulesCurrentEndsTheSweeps) {
    const auto run = [](double isc, int kind) {
        Tpvmodule module = FittedModule();
        // Only the sheet's Isc changes after the fit; the fitted parameters, and with them the
        // modules' real current, stay.
        module.Isc = isc;
        Tkage document;
        const Tpanel array = WiredArray(module, 4, Strings({4}));
        document.AddObject(&array);
        TIV iv;
        SizeCalculator(iv, document, 1, 1, 4);
        iv.Irradiance = 1.0;
        iv.DirectRatio = 0.8;
        iv.Syst.Inverters[0].MpptKind = kind;
        ComputeInverterCurves(iv, document);
        Progress::ClearAbort();
        return iv.Answers.at(0);
    };
    const TivAns real = run(FittedModule().Isc, PcsMppt);
    ASSERT_GT(real.Curve.size(), 10u);
    // The ordinary curve must stay far under the bound, or the comparison of Voc would be made
    // with a sweep that was itself cut off.
    ASSERT_LT(real.Curve.size(), static_cast<std::size_t>(Diode::kMaxSweepLoads / 10));
    const TivAns low = run(0.0005, PcsMppt);
    EXPECT_LE(low.Curve.size(), static_cast<std::size_t>(Diode::kMaxSweepLoads));
    EXPECT_NEAR(low.Voc, real.Voc, 1e-3 * real.Voc);
    // The trackers' sweeps start past the maximum but find no point above the curve's.
    const double best = run(FittedModule().Isc, ModuleMppt).Pmax;
    const TivAns modules = run(0.0005, ModuleMppt);
    EXPECT_GT(modules.Pmax, 0.5 * best);
    EXPECT_LE(modules.Pmax, best * (1.0 + 1e-12));
}

}  // namespace iv_ivcalculation_test_file
