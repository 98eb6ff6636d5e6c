/*
 * Tunes one module record at a time and applies this to a whole database. SearchOptimum keeps the
 * data sheet in input and tunes work: it brackets Dn, then passes over the Voc, temperature and
 * Isc steps until all three settle. A step that changes its value unsettles the other two, so the
 * loop ends only when the three hold together. The steps share the bracket dnLow to dnHigh and the
 * flag failed, which the loop tests after each step. The shunt law and the yields come last,
 * because they build on the settled fit.
 */
#include "equipment/moduleoptimiser.h"

#include "core/message.h"
#include "core/progress.h"
#include "localisation/transstring.h"

#include <cmath>
#include <utility>

namespace {

// What a cell type supplies: the Pmax coefficient for records without their own, and the factor
// with which SetTargetRates raises the low-light targets.
struct TCellTypeRow {
    double tempCoefficient; // %/degC
    double lowLightFactor;
};

// The row index is the CellType number, so the order must stay as it is; row 0 also serves numbers
// out of range.
constexpr std::array<TCellTypeRow, TPVmdl_SetParameters::kCellTypeCount> kCellTypes{{
    {-0.45, 0.2112}, // other
    {-0.45, 0.4106}, // monocrystalline
    {-0.45, 0.2112}, // polycrystalline
    {-0.25, 0.5167}, // amorphous
    {-0.35, 0.3861}, // hybrid
    {-0.35, 0.114},  // other thin film
    {-0.30, 0.3375}, // HIT
    {-0.35, 0.114},  // CIS
    {-0.35, 0.114},  // CIGS
}};

// Efficiencies relative to full irradiance at 0.1 to 0.9 kW/m2; with a low-light factor of 0 they
// are the targets themselves.
constexpr std::array<double, TPVmdl_SetParameters::kRateCount> kBaseRates{
    0.72, 0.823, 0.8735, 0.906, 0.9295, 0.9485, 0.964, 0.9775, 0.9893};

// Minutes per 0.02 kW/m2 bin of the reference year; bins 29 to 49 are empty.
constexpr std::array<int, 29> kBinMinutes{256, 331, 307, 263, 249, 239, 235, 227, 226, 228,
                                          227, 228, 234, 236, 248, 254, 267, 282, 302, 332,
                                          374, 455, 672, 484, 307, 368, 519, 188, 56};

constexpr double kChangeTolerance = 0.0001;
constexpr double kDnMin = 0.1;
constexpr double kDnMax = 2000.0;
constexpr double kRpLimit = 2000000.0;

const TCellTypeRow& CellTypeRow(const Tpvmodule& module) {
    const int type = module.CellType;
    return kCellTypes[type >= 0 && type < TPVmdl_SetParameters::kCellTypeCount
                          ? static_cast<std::size_t>(type)
                          : 0];
}

// Inclusive, with the coarse tolerance of 0.0004.
bool IsBetweenCoarse(double x, double low, double high) {
    return x >= low - Tpvmodule::kThreshold && x <= high + Tpvmodule::kThreshold;
}

// The fit succeeds with values a bracket end may take.
bool AcceptsDn(Tpvmodule& module, double dn) {
    // The trial value and its fit stay in the record whether accepted or not, which is why
    // FindDnRange saves Dn beforehand.
    module.Dn = dn;
    return module.FitDiodeParameters(true) && module.Rs > 0.02 && module.Io > 0.0 &&
           module.Io < 0.001;
}

void ShowBracketFailure(const Tpvmodule& module) {
    const auto* table = Translation::TransString().GetVesmiraIni();
    Message::TErrorDialog().Show(table->Common.Maker + " : " + module.Maker + "  " +
                                 table->Common.Model + " : " + module.Model + " \n" +
                                 table->ModuleDB.CnvMdlMsg3);
}

} // namespace

TPVmdl_SetParameters::TPVmdl_SetParameters(TModulePowerFunction power) : power_(std::move(power)) {}

double TPVmdl_SetParameters::GetTempCoefficient(const Tpvmodule& module) {
    return module.HasTempCoef ? module.TempCoef : CellTypeRow(module).tempCoefficient;
}

double TPVmdl_SetParameters::GetLowLightFactor(const Tpvmodule& module) {
    return CellTypeRow(module).lowLightFactor;
}

// Shrinks each base loss, 1 - rate, in proportion to the factor. At 0.1 kW/m2 with 0.2112 the loss
// 0.28 becomes 0.28 * (1 - 2.1 * 0.2112) = 0.156, a target of 0.844. With 0.5167 the bracket turns
// negative and the target exceeds 1.
void TPVmdl_SetParameters::SetTargetRates(double lowLightFactor) {
    for (int i = 1; i <= kRateCount; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        targetRate[k] = 1.0 - (1.0 - kBaseRates[k]) * (1.0 - (2.0 + 0.1 * i) * lowLightFactor);
    }
}

// Sums power times hours over the bins. It does not refit, so the record must already hold the fit
// that is to be judged.
double TPVmdl_SetParameters::CalcAnnualYield(const Tpvmodule& module, bool useTemperature,
                                             bool negativeRp, double iscCorrection) const {
    double energy = 0.0;
    for (std::size_t i = 0; i < kBinMinutes.size(); ++i) {
        // The middle of the bin: 0.01 for the first, 0.57 for the last one in the table.
        const double g = 0.01 + 0.02 * static_cast<double>(i);
        const int minutes = kBinMinutes[i];
        if (g <= 0.0 || minutes <= 0) {
            continue;
        }
        // The cell warms linearly with irradiance, for example to 15 + 73.3 * 0.57 = 56.8 degC in
        // the last bin.
        const double t = useTemperature ? 15.0 + 73.3 * g : 25.0;
        const double p = Pmax(module, g, t, negativeRp, iscCorrection);
        energy += 0.8464 * p * 0.001 * (minutes / 60.0) * 30.416666666666668;
    }
    return energy;
}

// Takes the Pmax change from 25 to 50 degC relative to the value at 25; 0.04 is 1 / 25 degC. With
// 200 W and 180 W this gives -0.1 * 0.04 * 100 = -0.4 %/degC. Callers set Dn first, and the record
// is left refitted for that Dn.
double TPVmdl_SetParameters::CalcTempCoefficient(Tpvmodule& module) const {
    module.FitDiodeParameters(true);
    const double p25 = Pmax(module, 1.0, 25.0);
    const double p50 = Pmax(module, 1.0, 50.0);
    return (p50 - p25) / p25 * 0.04 * 100.0;
}

// Puts a line through both points and reads off where it meets target. From (1, -0.5) and (2,
// -0.4) with target -0.42 it gives 1 + 10 * 0.08 = 1.8. The result may lie outside x1 to x2, so
// callers check it against the bracket.
double TPVmdl_SetParameters::SecantEstimate(double x1, double f1, double x2, double f2,
                                            double target) {
    const double mid = (x1 + x2) / 2.0;
    if (!(std::abs(f2 - f1) >= 4e-9)) { // equal, or not a number
        return mid;
    }
    const double x = x1 + (x2 - x1) / (f2 - f1) * (target - f1);
    return std::isfinite(x) ? x : mid;
}

// Walks inwards from both ends of the allowed range in 5 % steps, up to about two hundred fits
// each way, and stops at the first accepted value on each side. On failure the old bracket stays
// and Dn is restored, but not the other fitted values.
bool TPVmdl_SetParameters::FindDnRange(Tpvmodule& module) {
    const double saved = module.Dn;
    double low = 0.0;
    bool lowFound = false;
    for (double d = kDnMin; IsBetweenCoarse(d, kDnMin, kDnMax); d *= 1.05) {
        if (AcceptsDn(module, d)) {
            low = d;
            lowFound = true;
            break;
        }
    }
    double high = 0.0;
    bool highFound = false;
    for (double d = kDnMax; IsBetweenCoarse(d, kDnMin, kDnMax); d *= 0.95) {
        if (AcceptsDn(module, d)) {
            high = d;
            highFound = true;
            break;
        }
    }
    if (!lowFound || !highFound || low > high) {
        module.Dn = saved;
        failed = true;
        return false;
    }
    // Pulls both ends in by 5 %, away from the edge where the fit starts to fail: 1.0 and 2.0
    // become 1.05 and 1.9, and Dn starts at 1.475.
    dnLow = low * 1.05;
    dnHigh = high * 0.95;
    module.Dn = (dnLow + dnHigh) / 2.0;
    return true;
}

// Moves UsedVoc one step along a fixed path: up from the data sheet value to 1.2 times it, then
// down from just below it. For Voc 40 the step is 0.02, so the path runs 40.02, 40.04 up to about
// 48, then 39.98, 39.96 and so on.
void TPVmdl_SetParameters::StepVoc(Tpvmodule& module) const {
    const double voc = input.Voc;
    const double s = std::max(0.0005 * voc, 0.01);
    // The side of Voc on which UsedVoc stands gives the direction, so no other state is needed.
    // The half step keeps rounding from mistaking the starting value for one below it.
    if (voc - s / 2.0 >= module.UsedVoc) {
        module.UsedVoc -= s;
    } else {
        module.UsedVoc += s;
    }
    if (module.UsedVoc > 1.2 * voc) {
        module.UsedVoc = voc - s; // from above the data sheet value on downwards
    }
}

bool TPVmdl_SetParameters::AdjustVoc(Tpvmodule& module) {
    bool changed = false;
    while (!module.FitDiodeParameters(true)) {
        StepVoc(module);
        changed = true;
        // The downward path ends at the maximum power voltage. Written as a negation so that a NaN
        // ends the loop too.
        if (!(module.UsedVoc >= input.Vpm)) {
            failed = true;
            return false;
        }
    }
    return changed;
}

// Follows the same path as StepVoc, with a fixed step of 0.01 and Ipm as the lower end: for Isc 5
// it goes up to about 6, then from 4.99 downwards. It stops at the first value with Rp above 1
// ohm, so a negative Rp also keeps it going.
bool TPVmdl_SetParameters::AdjustIsc(Tpvmodule& module) {
    const double remembered = module.UsedIsc;
    const double s = 0.01;
    for (;;) {
        module.FitDiodeParameters(true); // a failed fit keeps the previous Rp
        if (module.Rp > 1.0) {
            break;
        }
        if (input.Isc - s / 2.0 >= module.UsedIsc) {
            module.UsedIsc -= s;
        } else {
            module.UsedIsc += s;
        }
        if (module.UsedIsc > 1.2 * input.Isc) {
            module.UsedIsc = input.Isc - s;
        }
        if (!(module.UsedIsc >= input.Ipm)) {
            failed = true;
            return false;
        }
    }
    module.FitDiodeParameters(true);
    return std::abs(remembered - module.UsedIsc) > kChangeTolerance;
}

// A secant search on Dn, started from the present value and the point halfway to dnLow. If it
// leaves the bracket or does not converge, RetryDnRange moves UsedVoc and the bracket, and settled
// goes back false so that the outer loop matches again.
bool TPVmdl_SetParameters::MatchTempCoefficient(Tpvmodule& module, double target, bool& settled) {
    settled = true;
    const double d0 = module.Dn;
    double xPrev = d0;
    double xCur = (d0 + dnLow) / 2.0;
    module.Dn = xCur;
    double fCur = CalcTempCoefficient(module);
    int steps = 0;
    while (std::abs(xCur - xPrev) > kChangeTolerance) {
        if (++steps > kMaxSecantSteps) {
            RetryDnRange(module, target);
            settled = false;
            return true;
        }
        // After the first step xPrev holds the newest estimate and xCur the one before it. The
        // value for xCur is carried over, so each step needs only one new evaluation.
        module.Dn = xPrev;
        const double fPrev = CalcTempCoefficient(module);
        const double xNew = SecantEstimate(xCur, fCur, xPrev, fPrev, target);
        if (xNew < dnLow || xNew > dnHigh) {
            RetryDnRange(module, target);
            settled = false;
            return true;
        }
        xCur = xPrev;
        fCur = fPrev;
        xPrev = xNew;
    }
    // The last estimate has not been fitted yet, so the record must be brought in line with it.
    module.Dn = xPrev;
    module.FitDiodeParameters(true);
    return std::abs(d0 - xPrev) > kChangeTolerance;
}

// Steps UsedVoc and brackets Dn anew until one trial secant step lands well inside the bracket.
// The estimate itself is dropped: Dn is left at the middle of the new bracket, where the next
// match starts.
void TPVmdl_SetParameters::RetryDnRange(Tpvmodule& module, double target) {
    const Progress::TAbortToken abort;
    for (;;) {
        if (abort.Poll()) {
            failed = true;
            return;
        }
        StepVoc(module);
        if (!(module.UsedVoc >= input.Vpm)) {
            failed = true;
            return;
        }
        FindDnRange(module); // a failure marks failed; this pass still ends
        const double d0 = module.Dn;
        const double xa = (d0 + dnLow) / 2.0;
        module.Dn = xa;
        const double fa = CalcTempCoefficient(module);
        module.Dn = d0;
        const double fb = CalcTempCoefficient(module);
        const double x = SecantEstimate(xa, fa, d0, fb, target);
        // Demands the inner 90 % of the bracket; for 1.0 to 2.0 that is 1.05 to 1.95.
        const bool outside = x < 0.95 * dnLow + 0.05 * dnHigh || x > 0.05 * dnLow + 0.95 * dnHigh;
        if (!outside || failed) {
            return;
        }
    }
}

// Finds by bisection, for each of the nine irradiances, the Rp at which the model meets its
// target, then fits the damping law to these values. SetTargetRates must have run before.
void TPVmdl_SetParameters::FitRpDump(Tpvmodule& module) {
    // Cleared first so that an earlier law does not bear on the trial Rp values.
    module.RpDumpA = 0.0;
    module.RpDumpB = 0.0;
    const double rp0 = module.Rp;
    module.FitDiodeParameters(true);
    const double p1 = Pmax(module, 1.0, 25.0);
    double s1 = 0.0;
    double s2 = 0.0;
    double s3 = 0.0;
    double s4 = 0.0;
    double s5 = 0.0;
    for (int i = 1; i <= kRateCount; ++i) {
        const double g = 0.1 * i;
        const double target = targetRate[static_cast<std::size_t>(i - 1)];
        // Efficiency relative to full irradiance: 94 W at 0.5 kW/m2 against 200 W gives 0.94. Each
        // call overwrites module.Rp.
        const auto rate = [&](double rp) {
            module.Rp = rp;
            return Pmax(module, g, 25.0) / g / p1;
        };
        double lo = 1.0;
        double hi = kRpLimit;
        double sign = 1.0;
        if (rate(kRpLimit) < target) { // not even a near-open shunt reaches it
            lo = -kRpLimit;
            hi = -1.0;
            sign = -1.0;
        }
        // The width relative to the sum, so precision follows the size of Rp: 1000 to 1002 gives
        // 0.000999 and stops. On the negative side the sum is negative, and sign turns the ratio
        // positive again.
        while ((hi - lo) * sign / (hi + lo) > 0.001) {
            const double mid = (lo + hi) / 2.0;
            if (rate(mid) < target) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        const double rpi = (lo + hi) / 2.0;
        const double u = 1.0 - 0.1 * i;
        const double y = rp0 / rpi - 1.0;
        s1 += u * u * y;
        s2 += u * y;
        s3 += u * u * u;
        s4 += u * u * u * u;
        s5 += u * u;
    }
    // Rp0 / Rp(G) = 1 + A (G - 1)^2 + B (G - 1), least squares without a
    // constant term; Rp stays at the last midpoint until the next fit.
    const double d = s4 * s5 - s3 * s3;
    module.RpDumpA = (s1 * s5 - s2 * s3) / d;
    // u is 1 - G, which flips the sign of the B term: s1 = A s4 - B s3 and s2 = A s3 - B s5. The
    // divisor depends only on the nine fixed irradiances and is about 0.269, never zero.
    module.RpDumpB = (s1 * s3 - s2 * s4) / d;
}

// The run's state lives in members, so one object can carry only one run at a time; parallel runs
// need an object each.
bool TPVmdl_SetParameters::SearchOptimum(Tpvmodule module, Tpvmodule* result, bool showMessage) {
    if (running_ || result == nullptr) {
        return false;
    }
    running_ = true;
    // Clears the flag on every way out, including an exception; otherwise the object would refuse
    // all later runs.
    struct TRunning {
        bool& flag;
        ~TRunning() { flag = false; }
    } running{running_};

    input = module;
    work = module;
    work.Valid = false;
    work.Adjusted = false;
    *result = work;
    const auto fail = [&] {
        *result = input;
        result->Valid = false;
        result->Adjusted = false;
        return false;
    };
    Progress::ClearAbort();
    const Progress::TAbortToken abort;
    failed = false;
    bool iscSettled = false;
    bool vocSettled = false;
    bool dnSettled = false;
    int passes = 0;

    if (!FindDnRange(work)) {
        if (showMessage) {
            ShowBracketFailure(input);
        }
        return fail();
    }
    const double t = GetTempCoefficient(input);
    SetTargetRates(GetLowLightFactor(input));
    work.UsedVoc = work.Voc;
    work.RpDumpA = 0.0;
    work.RpDumpB = 0.0;

    while (!(iscSettled && dnSettled && vocSettled)) {
        ++passes;
        if (abort.Poll() || passes > kMaxPasses) {
            *result = input;
            return false;
        }
        if (!vocSettled) {
            const bool changed = AdjustVoc(work);
            if (failed) {
                return fail();
            }
            vocSettled = true;
            if (changed) {
                // The bracket belongs to the UsedVoc it was found with, so a new one is needed
                // before the match.
                FindDnRange(work); // a failure shows at the next test
                iscSettled = false;
                dnSettled = false;
            }
        }
        if (!dnSettled) {
            const bool changed = MatchTempCoefficient(work, t, dnSettled);
            if (failed) {
                return fail();
            }
            // Goes back to the Voc step first, since the fit must be shown to succeed with the new
            // Dn before Isc is looked at.
            if (changed) {
                iscSettled = false;
                vocSettled = false;
                continue;
            }
        }
        if (!iscSettled) {
            const bool changed = AdjustIsc(work);
            if (failed) {
                return fail();
            }
            iscSettled = true;
            if (changed) {
                dnSettled = false;
                vocSettled = false;
            }
        }
    }

    FitRpDump(work);
    // Replaces the trial Rp left by the bisection; the yields below need the fitted one.
    work.FitDiodeParameters(true);
    work.Valid = true;
    work.Adjusted = true;
    work.TempCoef = t;

    // Specific yields in kWh per kW. E1, without the negative shunt, is per data sheet kW; E2 and
    // E3, with it and the factors 1.0 and 0.8, are per kW of the model.
    const double e1 = CalcAnnualYield(work, true, false, 0.87) / (input.Vpm * input.Ipm * 0.001);
    const double pstc = Pmax(work, 1.0, 25.0);
    const double e2 = CalcAnnualYield(work, true, true, 1.0) / (pstc * 0.001);
    const double e3 = CalcAnnualYield(work, true, true, 0.8) / (pstc * 0.001);
    // The factor makes no difference here, and the division below would be by nearly zero.
    if (std::abs(e2 - e3) < Tpvmodule::kThreshold) {
        work.RpNegativeAtLowLight = false;
        work.IscCorrection = 0.87;
    } else {
        // The factor between 0.8 and 1.0 that reproduces E1.
        work.RpNegativeAtLowLight = true;
        // Linear interpolation: with E2 = 1000, E3 = 900 and E1 = 975 it gives (25 * 0.8 + 75 *
        // 1.0) / 100 = 0.95.
        work.IscCorrection = ((e2 - e1) * 0.8 + (e1 - e3) * 1.0) / (e2 - e3);
    }
    work.ExpectedYield =
        CalcAnnualYield(work, true, work.RpNegativeAtLowLight, work.IscCorrection) / (pstc * 0.001);
    *result = work;
    return true;
}

// A failed entry is left as it was, still Valid and not Adjusted, so a later pass takes it up
// again.
int OptimiseModuleDatabase(Tpv& database, TPVmdl_SetParameters& optimiser,
                           const TModuleOptimiserProgress& progress,
                           const TEquipmentFolders& folders) {
    if (progress.Open) {
        progress.Open();
    }
    const Progress::TAbortToken abort;
    int tuned = 0;
    int failed = 0;
    for (Tpvmodule& entry : database.Modules) {
        // Must come before the next SearchOptimum, which clears the abort flag at its start and
        // would lose the cancellation.
        if (abort.IsAborted()) {
            break;
        }
        if (!entry.Valid || entry.Adjusted) {
            continue;
        }
        if (progress.Step) {
            progress.Step(entry, tuned, failed);
        }
        Tpvmodule result;
        if (optimiser.SearchOptimum(entry, &result, true)) {
            entry = result;
            ++tuned;
        } else {
            ++failed;
        }
    }
    if (progress.Close) {
        progress.Close();
    }
    if (tuned > 0) {
        ModuleDatabase::SaveToFile(database, folders);
    }
    return tuned;
}
