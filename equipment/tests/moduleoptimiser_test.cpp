/*
 * Checks the diode-parameter search of TPVmdl_SetParameters and the database pass
 * OptimiseModuleDatabase built on it. The optimiser gets its power model as a callback, so some
 * tests pass the real calculation while others pass lambdas that return fixed power, count calls,
 * request an abort or re-enter the search. Inputs are mostly copies of bundled modules, altered to
 * force one outcome: tuned, failed, aborted or refused. The outcomes differ in what they leave in
 * the result module, and much of the checking is about that. The abort flag is shared through
 * Progress and outlives a search, so the tests that raise it clear it again.
 */
#include "equipment/moduleoptimiser.h"

#include "core/progress.h"
#include "core/tests/recordingsink.h"
#include "equipment/tests/equipmentfolders.h"
#include "iv/singlediode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace equipment_moduleoptimiser_test_file {

namespace {

// The real model in the callback's shape. Here g is a fraction of full irradiance, 1.0 being full,
// and t is in degrees Celsius.
double ModelPmax(const Tpvmodule& module, double g, double t, bool fold, double factor) {
    return ComputeModuleMaxPower(module, g, t, fold, factor);
}

// Loaded once on first use and then shared as const, so tests that need other values alter their
// own copy.
const Tpv& Bundled() {
    static const Tpv db = [] {
        Tpv d;
        ModuleDatabase::LoadFile(std::string(VSM_SHARED_DATA_DIR) + "/MODULE.MDL", false, d);
        return d;
    }();
    return db;
}

// at() throws on an index past the loaded entries, so a short database stops the test instead of
// reading beyond the vector.
const Tpvmodule& BundledModule(std::size_t i) {
    return Bundled().Modules.at(i);
}

TEST(ModuleOptimiser, CellTypeConstantsAndTargets) {
    Tpvmodule m;
    // Types outside the table get constants instead of an error, on the negative side as well as
    // above it.
    for (const int type : {-1, 9, 42}) {
        m.CellType = type;
        EXPECT_EQ(TPVmdl_SetParameters::GetTempCoefficient(m), -0.45);
        EXPECT_EQ(TPVmdl_SetParameters::GetLowLightFactor(m), 0.2112);
    }
    m.CellType = 3;
    EXPECT_EQ(TPVmdl_SetParameters::GetTempCoefficient(m), -0.25);
    // A coefficient carried by the module itself wins over the one for its cell type: -0.41
    // replaces the -0.25 of type 3.
    m.HasTempCoef = true;
    m.TempCoef = -0.41;
    EXPECT_EQ(TPVmdl_SetParameters::GetTempCoefficient(m), -0.41);

    TPVmdl_SetParameters optimiser(ModelPmax);
    optimiser.SetTargetRates(TPVmdl_SetParameters::GetLowLightFactor(m)); // amorphous
    for (const double rate : optimiser.targetRate) {
        EXPECT_GT(rate, 1.005 - 1e-9);
        EXPECT_LT(rate, 1.025 + 1e-9);
    }
    // Each target is efficiency relative to full irradiance, with index k - 1 standing for g = 0.1
    // k. With factor 0 the first entry, 0.72, means that a tenth of the light should give 7.2 % of
    // full power.
    optimiser.SetTargetRates(0.0);
    EXPECT_DOUBLE_EQ(optimiser.targetRate[0], 0.72);
    EXPECT_DOUBLE_EQ(optimiser.targetRate[8], 0.9893);
}

// Arguments run x1, f1, x2, f2, target. Through (1, 2) and (3, 6) the slope is 2, so the value 4
// is reached at 1 + (4 - 2) / 2 = 2.
TEST(ModuleOptimiser, SecantEstimate) {
    // The root of a line through the two points; equal values give the midpoint.
    EXPECT_DOUBLE_EQ(TPVmdl_SetParameters::SecantEstimate(1.0, 2.0, 3.0, 6.0, 4.0), 2.0);
    // A difference of 1e-9 already counts as equal. Dividing by it would throw the estimate out to
    // about 4e9, far from both points.
    EXPECT_DOUBLE_EQ(TPVmdl_SetParameters::SecantEstimate(1.0, 2.0, 3.0, 2.0 + 1e-9, 4.0), 2.0);
    // A NaN value also falls back to the midpoint, so it does not spread into the next diode
    // factor.
    EXPECT_DOUBLE_EQ(TPVmdl_SetParameters::SecantEstimate(1.0, NAN, 3.0, 2.0, 4.0), 2.0);
}

TEST(ModuleOptimiser, AnnualYieldOverTheReferenceDistribution) {
    // A model of constant power P gives 0.8464 P / 1000 x 8594 / 60 x 30.4167 kWh.
    TPVmdl_SetParameters optimiser(
        [](const Tpvmodule&, double, double, bool, double) { return 100.0; });
    // With P = 100 the expected figure comes to about 368.7 kWh.
    EXPECT_NEAR(optimiser.CalcAnnualYield(Tpvmodule(), true, false, 1.0),
                0.8464 * 0.1 * 8594.0 / 60.0 * 30.416666666666668, 1e-9);
    int calls = 0;
    double hottest = 0.0;
    TPVmdl_SetParameters counting([&](const Tpvmodule&, double g, double t, bool, double) {
        ++calls;
        hottest = std::max(hottest, t);
        EXPECT_LT(g, 0.58);
        return 0.0;
    });
    counting.CalcAnnualYield(Tpvmodule(), true, false, 1.0);
    EXPECT_EQ(calls, 29); // empty bins are not evaluated
    // Module temperature rises with irradiance as 15 + 73.3 g, so the brightest bin in use, g =
    // 0.57, gives about 56.8 degC.
    EXPECT_NEAR(hottest, 15.0 + 73.3 * 0.57, 1e-9);
}

TEST(ModuleOptimiser, BundledModulesMeetTheirTargets) {
    ASSERT_GE(Bundled().Modules.size(), 300u);
    TPVmdl_SetParameters optimiser(ModelPmax);
    // Every 60th entry is enough of a sample: with at least 300 modules this runs at least five
    // searches, all on the same optimiser.
    for (std::size_t i = 0; i < Bundled().Modules.size(); i += 60) {
        const Tpvmodule& module = BundledModule(i);
        SCOPED_TRACE(module.Maker + " " + module.Model);
        Tpvmodule result;
        ASSERT_TRUE(optimiser.SearchOptimum(module, &result, false));
        EXPECT_TRUE(result.Valid);
        EXPECT_TRUE(result.Adjusted);
        EXPECT_EQ(result.HasTempCoef, module.HasTempCoef);
        const double target = TPVmdl_SetParameters::GetTempCoefficient(module);
        // The target is stored in TempCoef even when it came from the cell type, while HasTempCoef
        // keeps telling whether the module brought its own.
        EXPECT_EQ(result.TempCoef, target);
        Tpvmodule fitted = result;
        EXPECT_NEAR(optimiser.CalcTempCoefficient(fitted), target, 1e-5);
        EXPECT_GT(result.Rp, 1.0);
        EXPECT_GT(result.ExpectedYield, 500.0);
        EXPECT_LT(result.ExpectedYield, 1500.0);
        // The fitted shunt law keeps the low-irradiance efficiency near the targets.
        const double p1 = ModelPmax(fitted, 1.0, 25.0, false, 1.0);
        for (int k = 1; k <= 9; ++k) {
            const double g = 0.1 * k;
            // Power over irradiance over full power is the relative efficiency that targetRate
            // describes. The rates read here are those the search above left behind, so the check
            // has to come before the next module's search.
            EXPECT_NEAR(ModelPmax(fitted, g, 25.0, false, 1.0) / g / p1,
                        optimiser.targetRate[static_cast<std::size_t>(k - 1)], 0.035)
                << "at " << g;
        }
    }
}

TEST(ModuleOptimiser, AFittingModuleKeepsItsVocAndIsc) {
    TPVmdl_SetParameters optimiser(ModelPmax);
    Tpvmodule module = BundledModule(0);
    Tpvmodule check = module;
    // The trial fit establishes the precondition, that the module fits with a usable Rp as it
    // stands. It runs on a copy so that module keeps its own values for the comparison below.
    ASSERT_TRUE(check.FitDiodeParameters(true));
    ASSERT_GT(check.Rp, 1.0);
    Tpvmodule result;
    ASSERT_TRUE(optimiser.SearchOptimum(module, &result, false));
    EXPECT_EQ(result.UsedVoc, module.Voc);
    EXPECT_EQ(result.UsedIsc, module.UsedIsc);
}

TEST(ModuleOptimiser, NoDnBracketFailsAtOnceWithTheMessageOnlyWhenAsked) {
    Tpvmodule module = BundledModule(0);
    // Both flags start out true, so finding them false afterwards shows that a failed search
    // clears them.
    module.Valid = true;
    module.Adjusted = true;
    module.Vpm = module.Voc * 2.0; // no diode factor gives a fit
    int evaluations = 0;
    TPVmdl_SetParameters optimiser([&](const Tpvmodule&, double, double, bool, double) {
        ++evaluations;
        return 0.0;
    });
    for (const bool show : {false, true}) {
        TRecordingSink sink;
        Tpvmodule result;
        EXPECT_FALSE(optimiser.SearchOptimum(module, &result, show));
        // The failure comes before the power model is called even once.
        EXPECT_EQ(evaluations, 0);
        EXPECT_FALSE(result.Valid);
        EXPECT_FALSE(result.Adjusted);
        // Apart from the cleared flags, a failed result still carries the input's data, such as
        // its name and diode factor.
        EXPECT_EQ(result.Model, module.Model);
        EXPECT_EQ(result.Dn, module.Dn);
        ASSERT_EQ(sink.Shown().size(), show ? 1u : 0u);
        if (show) {
            EXPECT_EQ(sink.Shown()[0].text,
                      "Maker : " + module.Maker + "  Model : " + module.Model + " \n変換失敗");
            EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
        }
    }
}

TEST(ModuleOptimiser, CellTypeOutsideTheTableRunsAsTypeZero) {
    TPVmdl_SetParameters optimiser(ModelPmax);
    Tpvmodule zero = BundledModule(0);
    zero.CellType = 0;
    Tpvmodule nine = zero;
    nine.CellType = 9;
    Tpvmodule a;
    Tpvmodule b;
    ASSERT_TRUE(optimiser.SearchOptimum(zero, &a, false));
    ASSERT_TRUE(optimiser.SearchOptimum(nine, &b, false));
    // Exact equality is intended: both types must take the same constants and hence the same
    // arithmetic. Sharing one optimiser also shows that the first run leaves nothing behind that
    // changes the second.
    EXPECT_EQ(a.Dn, b.Dn);
    EXPECT_EQ(a.TempCoef, b.TempCoef);
    EXPECT_EQ(a.RpDumpA, b.RpDumpA);
    EXPECT_EQ(a.RpDumpB, b.RpDumpB);
    EXPECT_EQ(a.ExpectedYield, b.ExpectedYield);
}

TEST(ModuleOptimiser, AbortReturnsTheModuleUnchanged) {
    int evaluations = 0;
    TPVmdl_SetParameters optimiser([&](const Tpvmodule& m, double g, double t, bool f, double c) {
        if (++evaluations == 3) {
            Progress::RequestAbort(); // as the progress window's Cancel does
        }
        return ModelPmax(m, g, t, f, c);
    });
    Tpvmodule module = BundledModule(0);
    module.Valid = true;
    module.Adjusted = false;
    Tpvmodule result;
    EXPECT_FALSE(optimiser.SearchOptimum(module, &result, true));
    EXPECT_TRUE(Progress::TAbortToken().IsAborted());
    Progress::ClearAbort();
    // Unlike a failure, an abort leaves Valid as it was in the input.
    EXPECT_TRUE(result.Valid);
    EXPECT_EQ(result.Dn, module.Dn);
    EXPECT_EQ(result.UsedVoc, module.UsedVoc);
    EXPECT_EQ(result.RpDumpA, module.RpDumpA);
    EXPECT_EQ(result.Rp, module.Rp);
}

TEST(ModuleOptimiser, FoldWithoutEffectKeepsTheDefaultCorrection) {
    // A model on which the negative-shunt handling changes nothing: E2 = E3.
    TPVmdl_SetParameters optimiser([](const Tpvmodule& m, double g, double t, bool, double) {
        return ModelPmax(m, g, t, false, 1.0);
    });
    Tpvmodule module = BundledModule(0);
    // Both fields start away from the expected values, so the result shows that the search set
    // them itself.
    module.RpNegativeAtLowLight = true;
    module.IscCorrection = 0.5;
    Tpvmodule result;
    ASSERT_TRUE(optimiser.SearchOptimum(module, &result, false));
    EXPECT_FALSE(result.RpNegativeAtLowLight);
    EXPECT_EQ(result.IscCorrection, 0.87);
}

TEST(ModuleOptimiser, ASecondRunOnTheSameObjectIsRefused) {
    TPVmdl_SetParameters* self = nullptr;
    int refused = 0;
    Tpvmodule nested;
    nested.Model = "untouched";
    TPVmdl_SetParameters optimiser([&](const Tpvmodule& m, double g, double t, bool f, double c) {
        // Pending events may reach a command that starts another run.
        EXPECT_TRUE(self->IsRunning());
        // Each model call tries to start a nested run. If that were accepted, its own model calls
        // would start further runs without end.
        if (!self->SearchOptimum(m, &nested, true)) {
            ++refused;
        }
        return ModelPmax(m, g, t, f, c);
    });
    // The lambda reads self only while a search runs, so it must be set before SearchOptimum.
    self = &optimiser;
    Tpvmodule result;
    ASSERT_TRUE(optimiser.SearchOptimum(BundledModule(0), &result, false));
    EXPECT_GT(refused, 0);
    // A refused run does not write to its output at all, whereas a failed one fills it from the
    // input.
    EXPECT_EQ(nested.Model, "untouched");
    EXPECT_FALSE(optimiser.IsRunning());
}

TEST(ModuleOptimiser, SecantSearchThatNeverSettlesIsBounded) {
    // A model whose temperature coefficient steers every secant step onto a
    // cycle of three diode factors inside the bracket: the search would never
    // settle. After its step limit it counts as not settled and the fallback
    // runs, which fails at once here (no Voc step stays above Vpm).
    const double target = -0.45;
    // Three distinct values are needed. On the cycle, the next factor then differs from both the
    // current and the previous one, so the divisor next - s.x below is not zero and f does not
    // land on the target.
    const std::array<double, 3> cycle{1.2, 1.3, 1.45};
    // Remembers the last point handed to the search, since each new value is built from it. calls
    // counts only the hot evaluations.
    struct {
        bool first = true;
        double x = 0.0;
        double f = 0.0;
        std::size_t k = 0;
        int calls = 0;
    } s;
    TPVmdl_SetParameters optimiser([&](const Tpvmodule& m, double, double t, bool, double) {
        if (t < 30.0) {
            return 100.0;
        }
        ++s.calls;
        double f = target + 1.0;
        if (!s.first) {
            const double next = cycle[s.k++ % cycle.size()];
            // The secant formula solved backwards: f is chosen so that the line through the last
            // point and this one meets the target at next. With a last point (1.5, 0.55), Dn = 1.4
            // and next = 1.2, f = 0.55 + (-0.1)(-1.0) / (-0.3) = 0.217, and the secant through
            // both points gives 1.2.
            f = s.f + (m.Dn - s.x) * (target - s.f) / (next - s.x);
        }
        s.first = false;
        s.x = m.Dn;
        s.f = f;
        // The divisor 4 stands for 25 degC between the two temperatures: f = -0.45 gives 88.75, a
        // loss of 11.25 % over 25 degC.
        return 100.0 * (1.0 + f / 4.0); // a coefficient of f %/degC
    });
    Tpvmodule module = BundledModule(0);
    module.Dn = 1.5;
    // MatchTempCoefficient is called directly, so the test supplies the input and the diode-factor
    // bracket itself. Only the input copy gets the raised Vpm; the module being searched keeps its
    // own.
    optimiser.input = module;
    optimiser.input.Vpm = 2.0 * module.Voc;
    optimiser.dnLow = 1.0;
    optimiser.dnHigh = 2.0;
    bool settled = true;
    // The return value is true even here, so a caller has to look at settled and failed to learn
    // how the search ended.
    EXPECT_TRUE(optimiser.MatchTempCoefficient(module, target, settled));
    EXPECT_FALSE(settled);
    EXPECT_TRUE(optimiser.failed);
    // One evaluation at the starting point plus one for each step.
    EXPECT_EQ(s.calls, 1 + TPVmdl_SetParameters::kMaxSecantSteps);
}

// A suite name of its own, because GoogleTest does not allow TEST and TEST_F to share one.
class ModuleDatabasePass : public EquipmentFiles {};

TEST_F(ModuleDatabasePass, TunesValidEntriesNotYetAdjustedAndSaves) {
    Tpv db;
    // One entry per case: 0 is tuned, 1 is skipped as already adjusted, 2 is skipped as invalid
    // and 3 runs but fails.
    for (const std::size_t i : {0u, 1u, 2u, 3u}) {
        db.Modules.push_back(BundledModule(i));
        db.Modules.back().Valid = true;
        db.Modules.back().Adjusted = false;
    }
    db.Modules[1].Adjusted = true;
    db.Modules[2].Valid = false;
    db.Modules[3].Vpm = db.Modules[3].Voc * 2.0; // fails
    const Tpvmodule adjusted = db.Modules[1];
    TPVmdl_SetParameters optimiser(ModelPmax);
    int opened = 0;
    int closed = 0;
    std::vector<std::string> steps;
    TRecordingSink sink;
    const TModuleOptimiserProgress progress{
        [&] { ++opened; },
        [&](const Tpvmodule& m, int tuned, int failed) {
            steps.push_back(m.Model + " " + std::to_string(tuned) + "/" + std::to_string(failed));
        },
        [&] { ++closed; }};
    // The result counts tuned entries only, so the failing one does not add to it.
    EXPECT_EQ(OptimiseModuleDatabase(db, optimiser, progress, folders_), 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    // Only the entries that run, each before its run.
    EXPECT_EQ(steps, (std::vector<std::string>{db.Modules[0].Model + " 0/0",
                                               db.Modules[3].Model + " 1/0"}));
    EXPECT_TRUE(db.Modules[0].Adjusted);
    EXPECT_EQ(db.Modules[1].Dn, adjusted.Dn);
    EXPECT_FALSE(db.Modules[2].Adjusted);
    // SearchOptimum clears Valid in its result on failure, so this holds only as long as the pass
    // does not copy a failed result back.
    EXPECT_TRUE(db.Modules[3].Valid); // a failure keeps the entry as it was
    EXPECT_FALSE(db.Modules[3].Adjusted);
    EXPECT_EQ(sink.Shown().size(), 1u); // the failing entry's message

    Tpv saved;
    ASSERT_TRUE(ModuleDatabase::LoadFile(
        (std::filesystem::path(folders_.User) / ModuleDatabase::kFileName).string(), false, saved));
    ASSERT_FALSE(saved.Modules.empty());
    EXPECT_TRUE(saved.Modules[0].Adjusted);
    EXPECT_EQ(saved.Modules[0].Dn, static_cast<float>(db.Modules[0].Dn)); // stored as float
}

TEST_F(ModuleDatabasePass, NothingTunedSavesNothing) {
    Tpv db;
    db.Modules.push_back(BundledModule(0));
    db.Modules.back().Adjusted = true;
    TPVmdl_SetParameters optimiser(ModelPmax);
    // Empty progress callbacks are accepted.
    EXPECT_EQ(OptimiseModuleDatabase(db, optimiser, {}, folders_), 0);
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(folders_.User) / ModuleDatabase::kFileName));
}

TEST_F(ModuleDatabasePass, CancelEndsThePassAndKeepsTheEntries) {
    Tpv db;
    for (const std::size_t i : {0u, 1u}) {
        db.Modules.push_back(BundledModule(i));
        db.Modules.back().Valid = true;
        db.Modules.back().Adjusted = false;
    }
    int evaluations = 0;
    TPVmdl_SetParameters optimiser([&](const Tpvmodule& m, double g, double t, bool f, double c) {
        if (++evaluations == 3) {
            Progress::RequestAbort();
        }
        return ModelPmax(m, g, t, f, c);
    });
    EXPECT_EQ(OptimiseModuleDatabase(db, optimiser, {}, folders_), 0);
    Progress::ClearAbort();
    EXPECT_FALSE(db.Modules[0].Adjusted);
    EXPECT_FALSE(db.Modules[1].Adjusted);
    // The limit is looser than 3 because the search may make more model calls before it notices
    // the request.
    EXPECT_LT(evaluations, 100); // the second entry never ran
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(folders_.User) / ModuleDatabase::kFileName));
}

} // namespace

}  // namespace equipment_moduleoptimiser_test_file
