#include "iv/arraypoint.h"

#include "core/libmexp.h"
#include "core/message.h"
#include "core/progress.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "iv/singlediode.h"
#include "iv/sweeplight.h"
#include "localisation/transstring.h"
#include "model/panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>

namespace {

using Diode::kThreshold;

constexpr double kShift = 100.0;      // exp(x) as exp(x - 100) e^100
constexpr double kShiftGuard = 600.0; // largest shifted exponent
constexpr double kConvergence = 1e-5; // relative step
constexpr int kMaxSteps = 5000;
// The reduced temperature laws of kReducedLawMaker's modules.
constexpr double kReducedSaturationLaw = 0.7;
constexpr double kReducedPhotocurrentLaw = 0.6;

const double kE100 = std::exp(kShift);

bool IsReducedLawMaker(const Tpvmodule& m) {
    return m.Maker == kReducedLawMaker;
}

// exp(beta x) and exp(-beta x), shifted against overflow.
double ForwardExp(double beta, double x) {
    return LibmExp(beta * x - kShift) * kE100;
}
double ReverseExp(double beta, double x) {
    return LibmExp(-beta * x + kShift) / kE100;
}

// Module irradiance, beam reduced by the shade, and temperature of a
// position; false for a position that gives neither.
struct TModuleLight {
    double beam = 0.0;
    double diffuse = 0.0;
    double temperature = 0.0;
};

// pos: the string's record of the position, null beyond its records;
// arrays: the document's arrays (none without a document).
bool LightOf(const TIV& iv, bool useCad, const std::vector<const Tpanel*>& arrays,
             const Tivmodule* pos, TModuleLight& light) {
    light.beam = iv.Irradiance * iv.DirectRatio;
    light.diffuse = iv.Irradiance - light.beam;
    light.temperature = iv.Temperature;
    if (!useCad) {
        return true;
    }
    const int a = pos ? pos->ArrayIndex : -1;
    if (a < 0 || static_cast<std::size_t>(a) >= arrays.size()) {
        return false;
    }
    const TSweepLightEntry e = ArrayLightOf(*arrays[static_cast<std::size_t>(a)], pos->Row);
    light.beam = e.Beam;
    light.diffuse = e.Diffuse;
    light.temperature = e.Temperature;
    return true;
}

// The first call's preparation of one string; false when its temperature
// exponent is out of range.
bool PrepareString(const TIV& iv, TSweepContext& ctx, bool useCad, const Tkage* document,
                   int inverter, int s) {
    const TivStr& str =
        iv.Syst.Inverters[static_cast<std::size_t>(inverter)].Strings[static_cast<std::size_t>(s)];
    const auto i = static_cast<std::size_t>(s);
    TStringSweep& w = ctx.Strings[i];
    // The derived values start afresh; the search values belong to the caller.
    TStringSweep fresh;
    fresh.RecentPowers = w.RecentPowers;
    fresh.MaxPower = w.MaxPower;
    fresh.MaxPowerVoltage = w.MaxPowerVoltage;
    w = fresh;
    ctx.StringJunctionVoltages[i] = {0.0, 0.0};
    ctx.StringPhotoCurrents[i] = {0.0, 0.0};
    const int n = str.ModuleCount;
    // A string without modules carries no current.
    if (n <= 0) {
        return true;
    }
    const Tpvmodule& m = str.Module;
    const bool reduced = IsReducedLawMaker(m);
    const bool bypass = iv.UseBypassDiode != 0;

    std::vector<double>& list = ctx.ModuleIrradiances;
    list.clear();
    double temperatureSum = 0.0;
    int temperatures = 0;
    // The last position's array row and light: the modules of a string lie
    // mostly in one row, whose light is read once.
    int lastArray = -1;
    int lastRow = 0;
    TModuleLight lastLight;
    for (int k = 0; k < n; ++k) {
        const Tivmodule* pos = static_cast<std::size_t>(k) < str.Modules.size()
                                   ? &str.Modules[static_cast<std::size_t>(k)]
                                   : nullptr;
        TModuleLight light;
        double rate = 0.0;
        if (useCad && ctx.Light) {
            // The step's own table, taken from the same values.
            const int at = pos ? ctx.Light->First[i] + k : -1;
            const int e = at >= 0 ? ctx.Light->Positions[at] : -1;
            if (e < 0) {
                continue;
            }
            const TSweepLightEntry& entry = ctx.Light->Entries[e];
            light.beam = entry.Beam;
            light.diffuse = entry.Diffuse;
            light.temperature = entry.Temperature;
            rate = ctx.Light->Rates[at];
        } else if (useCad && pos && pos->ArrayIndex >= 0 && pos->ArrayIndex == lastArray &&
                   pos->Row == lastRow) {
            light = lastLight;
            rate = pos->ShadeRate;
        } else {
            if (!LightOf(iv, useCad, ctx.Arrays, pos, light)) {
                continue;
            }
            rate = pos ? pos->ShadeRate : 0.0;
            if (useCad) {
                lastArray = pos->ArrayIndex;
                lastRow = pos->Row;
                lastLight = light;
            }
        }
        // Shade takes beam light only.
        list.push_back((100.0 - iv.ShadeDensity * rate) * light.beam * 0.01 + light.diffuse);
        temperatureSum += light.temperature;
        ++temperatures;
    }
    // The mean of the positions that gave a temperature.
    const double t = temperatures > 0 ? temperatureSum / temperatures : iv.Temperature;
    const THighGroup group = ReduceToTwoLevels(list, n);
    const std::array<double, 2> g{group.high, group.low};

    double ft = 1.0;
    if (iv.UseTemperature != 0) {
        const double e = (t - Diode::kReferenceTemperature) * Diode::SaturationTempFactor;
        if (e > 300.0) {
            return false;
        }
        ft = std::exp(reduced ? kReducedSaturationLaw * e : e);
    }
    w.Active = true;
    w.ModuleCount = n;
    w.HighCount = group.k;
    w.Uniform = group.k == n;
    w.Rs = m.Rs;
    w.SaturationCurrentT = m.Io * ft;
    w.BypassSaturationCurrentT = m.Ios * ft;
    w.SeriesConductance = 1.0 / (n * m.Rs);
    w.PhotoCurrentBase = {m.Il, m.Il};
    for (std::size_t j = 0; j < 2; ++j) {
        double gsh = 0.0;
        if (!document) {
            gsh = 1.0 / m.Rp;
        } else if (reduced) {
            gsh = (1.0 - (1.0 - g[j]) * iv.ShuntFactor) / m.Rp;
        } else {
            gsh = Diode::ShuntConductance(m, g[j]);
            if (gsh < 0.0 && g[j] > kThreshold) {
                w.PhotoCurrentBase[j] = m.Il - gsh * m.Vpm / g[j] * m.IscCorrection;
                gsh = 0.0;
            }
        }
        w.ShuntConductance[j] = gsh;
    }
    double p = 1.0;
    w.StringTemperature = Diode::kReferenceTemperature;
    if (iv.UseTemperature != 0) {
        w.StringTemperature = t;
        p = 1.0 + (t - Diode::kReferenceTemperature) * Diode::PhotocurrentTempCoefficient *
                      (reduced ? kReducedPhotocurrentLaw : 1.0);
    }
    for (std::size_t j = 0; j < 2; ++j) {
        ctx.StringPhotoCurrents[i][j] = w.PhotoCurrentBase[j] * p * g[j];
    }
    w.DiodeSlope = Diode::Beta(m.Df, w.StringTemperature);
    if (bypass) {
        w.BypassSlope = Diode::Beta(m.Dfs, w.StringTemperature);
    }

    const int k = group.k;
    const double u = bypass
                         ? std::log(group.high / w.BypassSaturationCurrentT + 1.0) / w.BypassSlope
                         : std::log(group.high / w.SaturationCurrentT + 1.0) / w.DiodeSlope;
    std::array<double, 2>& x = ctx.StringJunctionVoltages[i];
    if (k == n) {
        x = {ctx.StringPhotoCurrents[i][0] * m.Rs, ctx.StringPhotoCurrents[i][1] * m.Rs};
    } else if (!bypass) {
        x = {u, -u * k / (n - k)};
    } else {
        x = {(ctx.StringPhotoCurrents[i][0] * m.Rs * n + (n - k) * u) / k, -u};
    }
    return true;
}

// The current of one module of a group at junction voltage x.
double GroupCurrent(const TStringSweep& w, double iph, double gsh, double x, bool bypass) {
    double i = iph - w.SaturationCurrentT * (LibmExp(w.DiodeSlope * x) - 1.0) - gsh * x;
    if (bypass && x < 0.0) {
        i += w.BypassSaturationCurrentT * (LibmExp(-w.BypassSlope * x) - 1.0);
    }
    return i;
}

// The string maxima of one tracker per string after a solved point.
void UpdateStringMaxima(const TIV& iv, TSweepContext& ctx, int inverter) {
    const TivInv& inv = iv.Syst.Inverters[static_cast<std::size_t>(inverter)];
    const bool bypass = iv.UseBypassDiode != 0;
    ctx.StringPowerSum = 0.0;
    for (int s = 0; s < ctx.StringCount(); ++s) {
        const auto i = static_cast<std::size_t>(s);
        TStringSweep& w = ctx.Strings[i];
        if (!w.Active) {
            continue;
        }
        const TivStr& str = inv.Strings[i];
        double vStr = 0.0;
        double current = 0.0;
        const int n = std::min<int>(w.ModuleCount, static_cast<int>(str.Modules.size()));
        for (int m = 0; m < n; ++m) {
            const std::size_t g = str.Modules[static_cast<std::size_t>(m)].Shaded ? 1 : 0;
            const double x = ctx.StringJunctionVoltages[i][g];
            current =
                GroupCurrent(w, ctx.StringPhotoCurrents[i][g], w.ShuntConductance[g], x, bypass);
            vStr += x - current * w.Rs;
        }
        const double p = vStr * current;
        w.RecentPowers = {w.RecentPowers.y, w.RecentPowers.z, p};
        if (p > w.MaxPower) {
            w.MaxPower = p;
            w.MaxPowerVoltage = vStr;
        }
        ctx.StringPowerSum += p;
    }
}

// The inverse of a 2 x 2 block, scaled first when an entry is beyond 1e150;
// false for a singular block, which stays as it was. Inlined into the Newton
// loop, where it runs for every string at every step.
bool InvertScaledBlock(TBlock2x2& m);

[[gnu::always_inline]] inline bool InvertBlock(TBlock2x2& m) {
    if (!(std::fabs(m[0][0]) > 1e150) && !(std::fabs(m[0][1]) > 1e150) &&
        !(std::fabs(m[1][0]) > 1e150) && !(std::fabs(m[1][1]) > 1e150)) {
        const double det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
        if (det == 0.0) {
            return false;
        }
        m = {{{m[1][1] / det, -m[0][1] / det}, {-m[1][0] / det, m[0][0] / det}}};
        return true;
    }
    return InvertScaledBlock(m);
}

// InvertBlock of a block with an entry beyond 1e150, out of the loops' way.
[[gnu::noinline]] bool InvertScaledBlock(TBlock2x2& m) {
    double s = 0.0;
    for (const auto& row : m) {
        for (const double x : row) {
            if (std::fabs(x) > 1e150) {
                s = std::max(s, std::fabs(x));
            }
        }
    }
    TBlock2x2 b = m;
    double det = 0.0;
    if (s > 0.0) {
        for (auto& row : b) {
            for (double& x : row) {
                x /= s;
            }
        }
        det = s * (b[0][0] * b[1][1] - b[1][0] * b[0][1]);
    } else {
        det = b[0][0] * b[1][1] - b[1][0] * b[0][1];
    }
    if (det == 0.0) {
        return false;
    }
    m = {{{b[1][1] / det, -b[0][1] / det}, {-b[1][0] / det, b[0][0] / det}}};
    return true;
}

// InvertBlock of a uniform string's block {{d, c}, {-1, 1}}, without the
// divisions of what its step does not read: [1][0] is -(-1) / det, the very
// operands of [0][0] = 1 / det, and [1][1] is not used.
inline bool InvertUniformBlock(TBlock2x2& m) {
    if (std::fabs(m[0][0]) > 1e150 || std::fabs(m[0][1]) > 1e150) {
        return InvertBlock(m);
    }
    const double det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    if (det == 0.0) {
        return false;
    }
    const double d = m[1][1] / det;
    m[0][1] = -m[0][1] / det;
    m[0][0] = d;
    m[1][0] = d;
    return true;
}

// Strings a and b enter the Newton loop with the same bits of every value it
// reads, so every step computes the same residuals and block for both.
bool SameSweepValues(const TSweepContext& ctx, std::size_t a, std::size_t b) {
    const TStringSweep& x = ctx.Strings[a];
    const TStringSweep& y = ctx.Strings[b];
    return x.Active == y.Active && x.Uniform == y.Uniform && x.ModuleCount == y.ModuleCount &&
           x.HighCount == y.HighCount && SameBits(x.ShuntConductance, y.ShuntConductance) &&
           SameBits(x.SeriesConductance, y.SeriesConductance) &&
           SameBits(x.DiodeSlope, y.DiodeSlope) && SameBits(x.BypassSlope, y.BypassSlope) &&
           SameBits(x.SaturationCurrentT, y.SaturationCurrentT) &&
           SameBits(x.BypassSaturationCurrentT, y.BypassSaturationCurrentT) &&
           SameBits(ctx.StringPhotoCurrents[a], ctx.StringPhotoCurrents[b]) &&
           SameBits(ctx.StringJunctionVoltages[a], ctx.StringJunctionVoltages[b]);
}

// Every active string's first earlier string with the same sweep values.
// Twins stay equal through the sweep: each Newton step changes both by the
// same step from the same values.
void FindStringTwins(TSweepContext& ctx, int strings) {
    for (int s = 0; s < strings; ++s) {
        const auto i = static_cast<std::size_t>(s);
        ctx.StringTwins[i] = -1;
        if (!ctx.Strings[i].Active) {
            continue;
        }
        for (int t = 0; t < s; ++t) {
            const auto j = static_cast<std::size_t>(t);
            if (ctx.StringTwins[j] < 0 && ctx.Strings[j].Active && SameSweepValues(ctx, i, j)) {
                ctx.StringTwins[i] = t;
                break;
            }
        }
    }
}

// The Newton constants of evaluated string i, by the step's own expressions.
TStringEvaluation EvaluationOf(const TSweepContext& ctx, int s) {
    const auto i = static_cast<std::size_t>(s);
    const TStringSweep& w = ctx.Strings[i];
    const int n = w.ModuleCount;
    const int k = w.HighCount;
    const double gs = w.SeriesConductance;
    TStringEvaluation e;
    e.String = s;
    e.Uniform = w.Uniform;
    e.DiodeSlope = w.DiodeSlope;
    e.BypassSlope = w.BypassSlope;
    e.SaturationCurrent = w.SaturationCurrentT;
    e.BypassSaturation = w.BypassSaturationCurrentT;
    e.DiodeDerivative = -w.SaturationCurrentT * w.DiodeSlope;
    e.BypassDerivative = w.BypassSaturationCurrentT * w.BypassSlope;
    e.SeriesConductance = gs;
    e.High = static_cast<double>(k);
    e.Low = static_cast<double>(n - k);
    e.Upper = -(n - k) * gs;
    e.Lower = -k * gs;
    e.PhotoCurrents = ctx.StringPhotoCurrents[i];
    e.ShuntConductance = w.ShuntConductance;
    e.CountConductance = {static_cast<double>(k) * gs, static_cast<double>(n - k) * gs};
    return e;
}

// The active strings that are evaluated and those that copy an original,
// with the evaluated strings' constants.
void ListStrings(TSweepContext& ctx, int strings) {
    ctx.EvaluatedStrings.clear();
    ctx.TwinStrings.clear();
    ctx.ActiveStrings.clear();
    ctx.Evaluations.clear();
    ctx.TermEvaluations.clear();
    for (int s = 0; s < strings; ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (!ctx.Strings[i].Active) {
            continue;
        }
        ctx.ActiveStrings.push_back(s);
        const int twin = ctx.StringTwins[i];
        if (twin < 0) {
            ctx.TermEvaluations.push_back(static_cast<int>(ctx.EvaluatedStrings.size()));
            ctx.EvaluatedStrings.push_back(s);
            ctx.Evaluations.push_back(EvaluationOf(ctx, s));
            continue;
        }
        ctx.TwinStrings.push_back(s);
        // The original is an earlier evaluated string.
        const auto at = std::find(ctx.EvaluatedStrings.begin(), ctx.EvaluatedStrings.end(), twin);
        ctx.TermEvaluations.push_back(static_cast<int>(at - ctx.EvaluatedStrings.begin()));
    }
}

// The evaluated strings' junction voltages back into the context, and the
// twins' from their originals, for whoever reads them after the call.
[[gnu::always_inline]] inline void StoreJunctionVoltages(TSweepContext& ctx) {
    for (const TStringEvaluation& e : ctx.Evaluations) {
        ctx.StringJunctionVoltages[static_cast<std::size_t>(e.String)] = e.X;
    }
    for (const int s : ctx.TwinStrings) {
        const auto i = static_cast<std::size_t>(s);
        ctx.StringJunctionVoltages[i] =
            ctx.StringJunctionVoltages[static_cast<std::size_t>(ctx.StringTwins[i])];
    }
}

// StoreJunctionVoltages of a context with N evaluated strings: the same
// stores with the loop over the evaluations unrolled; with one, its twins
// all copy it.
template <int N> [[gnu::always_inline]] inline void StoreJunctionVoltagesOf(TSweepContext& ctx) {
    if constexpr (N == 1) {
        const TStringEvaluation& e = ctx.Evaluations[0];
        ctx.StringJunctionVoltages[static_cast<std::size_t>(e.String)] = e.X;
        for (const int s : ctx.TwinStrings) {
            ctx.StringJunctionVoltages[static_cast<std::size_t>(s)] = e.X;
        }
    } else {
        for (int k = 0; k < N; ++k) {
            const TStringEvaluation& e = ctx.Evaluations[static_cast<std::size_t>(k)];
            ctx.StringJunctionVoltages[static_cast<std::size_t>(e.String)] = e.X;
        }
        for (const int s : ctx.TwinStrings) {
            const auto i = static_cast<std::size_t>(s);
            ctx.StringJunctionVoltages[i] =
                ctx.StringJunctionVoltages[static_cast<std::size_t>(ctx.StringTwins[i])];
        }
    }
}

// The first call's preparation of every string; false when one failed.
bool PrepareStrings(const TIV& iv, TSweepContext& ctx, bool useCad, const Tkage* document,
                    int inverter, int strings) {
    std::fill(ctx.StringTwins.begin(), ctx.StringTwins.end(), -1);
    ctx.Arrays.clear();
    if (useCad && document) {
        for (unsigned a = 0; a < document->GetPanelCount(); ++a) {
            ctx.Arrays.push_back(document->GetPanel(a));
        }
    }
    bool prepared = true;
    for (int s = 0; s < strings && prepared; ++s) {
        prepared = PrepareString(iv, ctx, useCad, document, inverter, s);
    }
    if (prepared && ctx.ShareEqualStrings) {
        FindStringTwins(ctx, strings);
    }
    // Also after a failure: a later call solves the strings as they stand.
    ListStrings(ctx, strings);
    return prepared;
}

void ReportSingularBlock(TSweepContext& ctx) {
    if (ctx.StartPredicted) {
        return;
    }
    Progress::RequestAbort();
    if (!ctx.SingularBlockReported) {
        ctx.SingularBlockReported = true;
        Message::TErrorDialog().Show(Translation::TransString().GetVesmiraIni()->IV.ErrMsg0);
    }
}

// The parabola through three equally spaced values, one step past the newest.
[[gnu::always_inline]] inline double Extrapolated(double oldest, double middle, double newest) {
    return oldest + 3.0 * (newest - middle);
}

// A solved call's terminal and junction voltages as the newest recent point.
[[gnu::always_inline]] inline void KeepRecentPoint(TSweepContext& ctx, double v) {
    ctx.RecentVoltages = {ctx.RecentVoltages[1], ctx.RecentVoltages[2], v};
    for (TStringEvaluation& ev : ctx.Evaluations) {
        ev.Recent = {ev.Recent[1], ev.Recent[2], ev.X};
    }
}

// KeepRecentPoint of a context with N evaluated strings.
template <int N>
[[gnu::always_inline]] inline void KeepRecentPointOf(TSweepContext& ctx, double v) {
    ctx.RecentVoltages = {ctx.RecentVoltages[1], ctx.RecentVoltages[2], v};
    for (int k = 0; k < N; ++k) {
        TStringEvaluation& ev = ctx.Evaluations[static_cast<std::size_t>(k)];
        ev.Recent = {ev.Recent[1], ev.Recent[2], ev.X};
    }
}

// One call of SolveArrayPoint up to its Newton loop.
struct TPointCall {
    const TivInv* inv = nullptr;
    bool bypass = false;
    bool blocking = false;
    double r = 0.0; // the load
    double v = 0.0; // the terminal voltage, from the previous call
    double e = 0.0; // the load's conductance less the active strings' series conductances
    bool predicted = false; // the start is extrapolated: the first pass never ends the loop
};

// The Newton loop of SolveArrayPoint for one evaluated uniform string, the
// others its twins (the common case of unshaded strings): the very operations
// of the general loop on that one string, with its values held in locals.
// One Step is one pass, so that two calls' loops can run side by side; End
// puts the junction voltages reached into the evaluation.
enum TNewtonState { kNewtonGoesOn, kNewtonEnded, kNewtonFailed };

class TUniformNewton {
public:
    static constexpr int kEvaluations = 1;
    [[gnu::always_inline]] TUniformNewton(TSweepContext& ctx, const TPointCall& call)
        : ctx_(ctx), ev_(ctx.Evaluations[0]), r_(call.r), e_(call.e), bypass_(call.bypass),
          blocking_(call.blocking), terms_(ctx.TermEvaluations.size()), x0_(ev_.X[0]),
          x1_(ev_.X[1]), predicted_(call.predicted), loadResidual_(ctx.LoadResidual),
          voltageStep_(ctx.VoltageStep), v(call.v) {}

    // Ended: converged or out of steps; failed: a range test failed or the
    // block was singular (reported).
    [[gnu::always_inline]] TNewtonState Step() { return Exponentials() ? Rest() : kNewtonFailed; }

    // The range tests and the pass's exponentials; false: a test failed. The
    // second junction voltage has the first one's bits: its test answers as
    // the first's. Apart from Rest so that two loops side by side make their
    // calls together and keep their values in registers through the rest.
    [[gnu::always_inline]] bool Exponentials() {
        if (ev_.DiodeSlope * x0_ - kShift > kShiftGuard ||
            (bypass_ && -ev_.BypassSlope * x0_ + kShift > kShiftGuard)) {
            return false;
        }
        e1_ = ForwardExp(ev_.DiodeSlope, x0_);
        reverse_ = bypass_ && x0_ < 0.0;
        e2_ = reverse_ ? ReverseExp(ev_.BypassSlope, x0_) : 0.0;
        return true;
    }

    // The pass after Exponentials, by the general loop's operations on the
    // one string.
    [[gnu::always_inline]] TNewtonState Rest() {
        const double gs = ev_.SeriesConductance;
        const double vs = ev_.High * x0_ + ev_.Low * x1_;
        const double is = (vs - v) * gs;
        double f0 = ev_.PhotoCurrents[0] - ev_.SaturationCurrent * (e1_ - 1.0) -
                    ev_.ShuntConductance[0] * x0_ - is;
        double diag = ev_.DiodeDerivative * e1_ - ev_.ShuntConductance[0] - ev_.CountConductance[0];
        if (reverse_) {
            f0 += ev_.BypassSaturation * (e2_ - 1.0);
            diag -= ev_.BypassDerivative * e2_;
        }
        // InvertUniformBlock of {{diag, upper}, {-1, 1}} in registers: the
        // inverse's [0][0] and [1][0] are 1 / det, [0][1] is -upper / det.
        double m00 = 0.0;
        double m01 = 0.0;
        double m10 = 0.0;
        if (std::fabs(diag) > 1e150 || std::fabs(ev_.Upper) > 1e150) {
            TBlock2x2 m = {{{diag, ev_.Upper}, {-1.0, 1.0}}};
            if (!InvertBlock(m)) {
                ReportSingularBlock(ctx_);
                return kNewtonFailed;
            }
            m00 = m[0][0];
            m01 = m[0][1];
            m10 = m[1][0];
        } else {
            const double det = diag * 1.0 - -1.0 * ev_.Upper;
            if (det == 0.0) {
                ReportSingularBlock(ctx_);
                return kNewtonFailed;
            }
            m00 = m10 = 1.0 / det;
            m01 = -ev_.Upper / det;
        }
        const double w0 = gs * (ev_.High * m00 + ev_.Low * m10);
        const double residualTerm = w0 * f0;
        const double slopeTerm = w0 * gs;
        // Every active string adds these terms, in string order.
        const bool addsLoad = !blocking_ || is > 0.0;
        double load = 0.0;
        double a = 0.0;
        double c = 0.0;
        if (terms_ == 2) {
            load = addsLoad ? (load + is) + is : load;
            a = (a + residualTerm) + residualTerm;
            c = (c + slopeTerm) + slopeTerm;
        } else {
            for (std::size_t t = 0; t < terms_; ++t) {
                if (addsLoad) {
                    load += is;
                }
                a += residualTerm;
                c += slopeTerm;
            }
        }
        loadResidual_ = load - v / r_;
        const double dv = (a - loadResidual_) / (e_ - c);
        voltageStep_ = dv;
        const double r0 = -f0 - gs * dv;
        const double r1 = -ev_.Residuals[1] - gs * dv;
        const double dx = m00 * r0 + m01 * r1;
        x0_ += dx;
        x1_ += dx;
        converged = !(x0_ > kThreshold && std::fabs(dx / x0_) > kConvergence);
        v += dv;
        if (converged && v > kThreshold && std::fabs(dv / v) > kConvergence) {
            converged = false;
        }
        if (predicted_ && count == 0) {
            converged = false;
        }
        ++count;
        return converged || count > kMaxSteps ? kNewtonEnded : kNewtonGoesOn;
    }

    void End() {
        ev_.X = {x0_, x1_};
        ctx_.LoadResidual = loadResidual_;
        ctx_.VoltageStep = voltageStep_;
    }

private:
    TSweepContext& ctx_;
    TStringEvaluation& ev_;
    const double r_;
    const double e_;
    const bool bypass_;
    const bool blocking_;
    const std::size_t terms_;
    double x0_;
    double x1_;
    const bool predicted_;
    double e1_ = 0.0;
    double e2_ = 0.0;
    bool reverse_ = false;
    // The context's values, written back by End.
    double loadResidual_;
    double voltageStep_;

public:
    double v; // the terminal voltage reached
    bool converged = false;
    int count = 0;
};

// The loop's start values of a begun call: -1.
[[gnu::always_inline]] inline int BeginNewtonStart(TSweepContext& ctx, TPointCall& call) {
    call.r = ctx.SweepResistance;
    call.v = ctx.SweepVoltage;
    call.predicted = ctx.StartPredicted;
    // The load's conductance less every active string's series conductance,
    // in string order: the same in every step of the call.
    call.e = -1.0 / call.r;
    for (const int s : ctx.ActiveStrings) {
        call.e -= ctx.Strings[static_cast<std::size_t>(s)].SeriesConductance;
    }
    if (call.predicted) {
        call.v = Extrapolated(ctx.RecentVoltages[0], ctx.RecentVoltages[1], ctx.RecentVoltages[2]);
        for (TStringEvaluation& ev : ctx.Evaluations) {
            const auto& x = ev.Recent;
            ev.X[0] = Extrapolated(x[0][0], x[1][0], x[2][0]);
            // A uniform string's two junction voltages keep the same bits.
            ev.X[1] = ev.Uniform ? ev.X[0] : Extrapolated(x[0][1], x[1][1], x[2][1]);
        }
        return -1;
    }
    for (TStringEvaluation& ev : ctx.Evaluations) {
        ev.X = ctx.StringJunctionVoltages[static_cast<std::size_t>(ev.String)];
    }
    return -1;
}

// The checks, the first call's preparation and the loop's start values; the
// call's answer when it ends before the loop, else -1.
[[gnu::always_inline]] inline int BeginPoint(const TIV& iv, TSweepContext& ctx, bool first,
                                             bool useCad, const Tkage* document, int inverter,
                                             TPointCall& call) {
    if (inverter < 0 || static_cast<std::size_t>(inverter) >= iv.Syst.Inverters.size()) {
        return 0;
    }
    if (useCad && (!document || document->GetPanelCount() == 0)) {
        return 1;
    }
    const TivInv& inv = iv.Syst.Inverters[static_cast<std::size_t>(inverter)];
    const int strings = std::clamp<int>(inv.StringCount, 0, static_cast<int>(inv.Strings.size()));
    if (ctx.StringCount() != strings) {
        ctx.Resize(strings);
    }
    call.inv = &inv;
    call.bypass = iv.UseBypassDiode != 0;
    call.blocking = iv.UseBlockingDiode != 0;
    if (first) {
        if (ctx.StringsPrepared) {
            // PrepareArraySweep has set the very values the preparation gives.
            ctx.StringsPrepared = false;
        } else if (!PrepareStrings(iv, ctx, useCad, document, inverter, strings)) {
            return 1;
        }
        ctx.SweepVoltage = 0.0;
        ctx.SweepInverter = &inv;
        ctx.SweepBypass = call.bypass;
        ctx.SweepBlocking = call.blocking;
    }
    return BeginNewtonStart(ctx, call);
}

// BeginPoint of a later call of a sweep, with what its first call found; a
// context whose first call was not for this inverter of this tree takes
// BeginPoint.
[[gnu::always_inline]] inline int BeginLaterPoint(const TIV& iv, TSweepContext& ctx, bool useCad,
                                                  const Tkage* document, int inverter,
                                                  TPointCall& call) {
    const auto at = reinterpret_cast<std::uintptr_t>(iv.Syst.Inverters.data()) +
                    static_cast<std::uintptr_t>(inverter) * sizeof(TivInv);
    if (!ctx.SweepInverter || reinterpret_cast<std::uintptr_t>(ctx.SweepInverter) != at) {
        return BeginPoint(iv, ctx, false, useCad, document, inverter, call);
    }
    if (useCad && (!document || document->GetPanelCount() == 0)) {
        return 1;
    }
    call.inv = ctx.SweepInverter;
    call.bypass = ctx.SweepBypass;
    call.blocking = ctx.SweepBlocking;
    return BeginNewtonStart(ctx, call);
}

// The call's end after its Newton loop: its answer. N: the context's number
// of evaluated strings, 0 for any.
template <int N = 0>
[[gnu::always_inline]] inline int EndPoint(const TIV& iv, TSweepContext& ctx, int inverter,
                                           const TPointCall& call, double v, bool converged,
                                           int count) {
    const bool failed = !converged || count > kMaxSteps || !(v > 0.0);
    if (failed && call.predicted) {
        return 1;
    }
    if constexpr (N > 0) {
        StoreJunctionVoltagesOf<N>(ctx);
    } else {
        StoreJunctionVoltages(ctx);
    }
    ctx.SweepVoltage = v;
    if (failed) {
        return 1;
    }
    if (ctx.KeepsRecentPoints) {
        if constexpr (N > 0) {
            KeepRecentPointOf<N>(ctx, v);
        } else {
            KeepRecentPoint(ctx, v);
        }
    }
    if (call.inv->MpptKind == StringMppt) {
        UpdateStringMaxima(iv, ctx, inverter);
    }
    return 0;
}

bool OnUniformPath(const TSweepContext& ctx) {
    return ctx.UniformStringPath && ctx.Evaluations.size() == 1 && ctx.Evaluations[0].Uniform;
}

// The Newton loop of every other call: all evaluated strings together, one
// pass a Step, the junction voltages kept in the evaluations as they go.
class TGeneralNewton {
public:
    static constexpr int kEvaluations = 0; // any
    TGeneralNewton(TSweepContext& ctx, const TPointCall& call)
        : ctx_(ctx), bypass_(call.bypass), blocking_(call.blocking), predicted_(call.predicted),
          r_(call.r), e_(call.e), v(call.v) {}

    [[gnu::always_inline]] TNewtonState Step() {
        // The range tests, then the exponentials of every evaluated string,
        // apart from the sums below so that no call cuts through them.
        // A twin holds its original's values: tested with them. A uniform
        // string's two junction voltages have the same bits (the same start
        // and the same steps): the second one's test answers as the first's.
        for (TStringEvaluation& ev : ctx_.Evaluations) {
            for (std::size_t j = 0; j < (ev.Uniform ? 1u : 2u); ++j) {
                const double xj = ev.X[j];
                if (ev.DiodeSlope * xj - kShift > kShiftGuard ||
                    (bypass_ && -ev.BypassSlope * xj + kShift > kShiftGuard)) {
                    return kNewtonFailed;
                }
            }
            for (std::size_t j = 0; j < (ev.Uniform ? 1u : 2u); ++j) {
                ev.Forward[j] = ForwardExp(ev.DiodeSlope, ev.X[j]);
                if (bypass_ && ev.X[j] < 0.0) {
                    ev.Reverse[j] = ReverseExp(ev.BypassSlope, ev.X[j]);
                }
            }
        }
        // Each evaluated string's terms of the terminal equation.
        for (TStringEvaluation& ev : ctx_.Evaluations) {
            const double gs = ev.SeriesConductance;
            const std::array<double, 2>& x = ev.X;
            const double vs = ev.High * x[0] + ev.Low * x[1];
            const double is = (vs - v) * gs;
            std::array<double, 2>& f = ev.Residuals;
            std::array<double, 2> diag{};
            for (std::size_t j = 0; j < (ev.Uniform ? 1u : 2u); ++j) {
                const double e1 = ev.Forward[j];
                f[j] = ev.PhotoCurrents[j] - ev.SaturationCurrent * (e1 - 1.0) -
                       ev.ShuntConductance[j] * x[j] - is;
                diag[j] = ev.DiodeDerivative * e1 - ev.ShuntConductance[j] - ev.CountConductance[j];
                if (bypass_ && x[j] < 0.0) {
                    const double e2 = ev.Reverse[j];
                    f[j] += ev.BypassSaturation * (e2 - 1.0);
                    diag[j] -= ev.BypassDerivative * e2;
                }
            }
            TBlock2x2 m;
            if (ev.Uniform) {
                f[1] = 0.0;
                m = {{{diag[0], ev.Upper}, {-1.0, 1.0}}};
            } else {
                m = {{{diag[0], ev.Upper}, {ev.Lower, diag[1]}}};
            }
            if (!(ev.Uniform ? InvertUniformBlock(m) : InvertBlock(m))) {
                ReportSingularBlock(ctx_);
                return kNewtonFailed;
            }
            ev.Block = m;
            const double w0 = gs * (ev.High * m[0][0] + ev.Low * m[1][0]);
            if (ev.Uniform) {
                ev.ResidualTerm = w0 * f[0];
                ev.SlopeTerm = w0 * gs;
            } else {
                const double w1 = gs * (ev.High * m[0][1] + ev.Low * m[1][1]);
                ev.ResidualTerm = w0 * f[0] + w1 * f[1];
                ev.SlopeTerm = (w0 + w1) * gs;
            }
            ev.Current = is;
        }
        // The sums in string order; a twin adds its original's terms in its
        // own place.
        double load = 0.0;
        double a = 0.0;
        double c = 0.0;
        for (const int t : ctx_.TermEvaluations) {
            const TStringEvaluation& o = ctx_.Evaluations[static_cast<std::size_t>(t)];
            if (!blocking_ || o.Current > 0.0) {
                load += o.Current;
            }
            a += o.ResidualTerm;
            c += o.SlopeTerm;
        }
        const double loadResidual = load - v / r_;
        ctx_.LoadResidual = loadResidual;
        const double dv = (a - loadResidual) / (e_ - c);
        ctx_.VoltageStep = dv;
        converged = true;
        // A twin would take its original's step from the same values, with
        // the same answer of the test; it copies the values at the end.
        for (TStringEvaluation& ev : ctx_.Evaluations) {
            std::array<double, 2>& x = ev.X;
            const TBlock2x2& m = ev.Block;
            const std::array<double, 2>& f = ev.Residuals;
            const double gs = ev.SeriesConductance;
            const double r0 = -f[0] - gs * dv;
            const double r1 = -f[1] - gs * dv;
            std::array<double, 2> dx{};
            dx[0] = m[0][0] * r0 + m[0][1] * r1;
            dx[1] = ev.Uniform ? dx[0] : m[1][0] * r0 + m[1][1] * r1;
            x[0] += dx[0];
            x[1] += dx[1];
            // Once one test fails, the others cannot change the answer: their
            // divisions are skipped. A uniform string's second test is its
            // first one's over the same bits.
            for (std::size_t j = 0; j < (ev.Uniform ? 1u : 2u); ++j) {
                if (converged && x[j] > kThreshold && std::fabs(dx[j] / x[j]) > kConvergence) {
                    converged = false;
                }
            }
        }
        v += dv;
        if (converged && v > kThreshold && std::fabs(dv / v) > kConvergence) {
            converged = false;
        }
        if (predicted_ && count == 0) {
            converged = false;
        }
        ++count;
        return converged || count > kMaxSteps ? kNewtonEnded : kNewtonGoesOn;
    }

    void End() {}

private:
    TSweepContext& ctx_;
    const bool bypass_;
    const bool blocking_;
    const bool predicted_;
    const double r_;
    const double e_;

public:
    double v; // the terminal voltage reached
    bool converged = false;
    int count = 0;
};

// The general loop for a fixed number N of evaluated strings (one that is
// not uniform, or two), its values held in locals: the very operations of
// TGeneralNewton in the same order. End puts the junction voltages and the
// residuals reached into the evaluations, and the terminal equation's last
// values into the context; the other per-pass values are the loop's own.
template <int N> class TFixedNewton {
public:
    static constexpr int kEvaluations = N;
    [[gnu::always_inline]] TFixedNewton(TSweepContext& ctx, const TPointCall& call)
        : ctx_(ctx), bypass_(call.bypass), blocking_(call.blocking), predicted_(call.predicted),
          r_(call.r), e_(call.e), terms_(ctx.TermEvaluations.data()),
          termCount_(ctx.TermEvaluations.size()),
          loadResidual_(ctx.LoadResidual), voltageStep_(ctx.VoltageStep), v(call.v) {
        for (int k = 0; k < N; ++k) {
            ev_[k] = &ctx.Evaluations[static_cast<std::size_t>(k)];
            x_[k] = ev_[k]->X;
            f_[k] = ev_[k]->Residuals;
        }
    }

    [[gnu::always_inline]] TNewtonState Step() {
        // A uniform string's second group has the first one's bits: its
        // tests answer as the first's, and its values are not computed.
        for (int k = 0; k < N; ++k) {
            const TStringEvaluation& ev = *ev_[k];
            if (OutOfRange(ev, x_[k][0]) || (!ev.Uniform && OutOfRange(ev, x_[k][1]))) {
                return kNewtonFailed;
            }
        }
        std::array<double, 2> forward[N]{};
        std::array<double, 2> reverse[N]{};
        for (int k = 0; k < N; ++k) {
            const TStringEvaluation& ev = *ev_[k];
            Exponentials(ev, x_[k][0], forward[k][0], reverse[k][0]);
            if (!ev.Uniform) {
                Exponentials(ev, x_[k][1], forward[k][1], reverse[k][1]);
            }
        }
        TBlock2x2 block[N];
        double residualTerm[N];
        double slopeTerm[N];
        double current[N];
        for (int k = 0; k < N; ++k) {
            const TStringEvaluation& ev = *ev_[k];
            const double gs = ev.SeriesConductance;
            const std::array<double, 2>& x = x_[k];
            const double vs = ev.High * x[0] + ev.Low * x[1];
            const double is = (vs - v) * gs;
            std::array<double, 2>& f = f_[k];
            double diag0 = 0.0;
            double diag1 = 0.0;
            Group(ev, 0, x[0], is, forward[k][0], reverse[k][0], f[0], diag0);
            TBlock2x2& m = block[k];
            if (ev.Uniform) {
                f[1] = 0.0;
                m = {{{diag0, ev.Upper}, {-1.0, 1.0}}};
            } else {
                Group(ev, 1, x[1], is, forward[k][1], reverse[k][1], f[1], diag1);
                m = {{{diag0, ev.Upper}, {ev.Lower, diag1}}};
            }
            if (!(ev.Uniform ? InvertUniformBlock(m) : InvertBlock(m))) {
                ReportSingularBlock(ctx_);
                return kNewtonFailed;
            }
            const double w0 = gs * (ev.High * m[0][0] + ev.Low * m[1][0]);
            if (ev.Uniform) {
                residualTerm[k] = w0 * f[0];
                slopeTerm[k] = w0 * gs;
            } else {
                const double w1 = gs * (ev.High * m[0][1] + ev.Low * m[1][1]);
                residualTerm[k] = w0 * f[0] + w1 * f[1];
                slopeTerm[k] = (w0 + w1) * gs;
            }
            current[k] = is;
        }
        // The sums in string order; a twin adds its original's terms in its
        // own place.
        double load = 0.0;
        double a = 0.0;
        double c = 0.0;
        for (std::size_t t = 0; t < termCount_; ++t) {
            const auto o = static_cast<std::size_t>(terms_[t]);
            if (!blocking_ || current[o] > 0.0) {
                load += current[o];
            }
            a += residualTerm[o];
            c += slopeTerm[o];
        }
        loadResidual_ = load - v / r_;
        const double dv = (a - loadResidual_) / (e_ - c);
        voltageStep_ = dv;
        converged = true;
        for (int k = 0; k < N; ++k) {
            const TStringEvaluation& ev = *ev_[k];
            std::array<double, 2>& x = x_[k];
            const TBlock2x2& m = block[k];
            const std::array<double, 2>& f = f_[k];
            const double gs = ev.SeriesConductance;
            const double r0 = -f[0] - gs * dv;
            const double r1 = -f[1] - gs * dv;
            const double dx0 = m[0][0] * r0 + m[0][1] * r1;
            const double dx1 = ev.Uniform ? dx0 : m[1][0] * r0 + m[1][1] * r1;
            x[0] += dx0;
            x[1] += dx1;
            if (converged && x[0] > kThreshold && std::fabs(dx0 / x[0]) > kConvergence) {
                converged = false;
            }
            if (!ev.Uniform && converged && x[1] > kThreshold &&
                std::fabs(dx1 / x[1]) > kConvergence) {
                converged = false;
            }
        }
        v += dv;
        if (converged && v > kThreshold && std::fabs(dv / v) > kConvergence) {
            converged = false;
        }
        if (predicted_ && count == 0) {
            converged = false;
        }
        ++count;
        return converged || count > kMaxSteps ? kNewtonEnded : kNewtonGoesOn;
    }

    void End() {
        for (int k = 0; k < N; ++k) {
            ev_[k]->X = x_[k];
            ev_[k]->Residuals = f_[k];
        }
        ctx_.LoadResidual = loadResidual_;
        ctx_.VoltageStep = voltageStep_;
    }

private:
    [[gnu::always_inline]] bool OutOfRange(const TStringEvaluation& ev, double x) const {
        return ev.DiodeSlope * x - kShift > kShiftGuard ||
               (bypass_ && -ev.BypassSlope * x + kShift > kShiftGuard);
    }
    // The diode exponentials of one group; the bypass diode's is read only
    // where it is set.
    [[gnu::always_inline]] void Exponentials(const TStringEvaluation& ev, double x, double& forward,
                                             double& reverse) const {
        forward = ForwardExp(ev.DiodeSlope, x);
        if (bypass_ && x < 0.0) {
            reverse = ReverseExp(ev.BypassSlope, x);
        }
    }
    // Group j's residual and the block's diagonal entry.
    [[gnu::always_inline]] void Group(const TStringEvaluation& ev, std::size_t j, double x,
                                      double is, double e1, double e2, double& f,
                                      double& diag) const {
        f = ev.PhotoCurrents[j] - ev.SaturationCurrent * (e1 - 1.0) - ev.ShuntConductance[j] * x -
            is;
        diag = ev.DiodeDerivative * e1 - ev.ShuntConductance[j] - ev.CountConductance[j];
        if (bypass_ && x < 0.0) {
            f += ev.BypassSaturation * (e2 - 1.0);
            diag -= ev.BypassDerivative * e2;
        }
    }

    TSweepContext& ctx_;
    const bool bypass_;
    const bool blocking_;
    const bool predicted_;
    const double r_;
    const double e_;
    const int* const terms_;
    const std::size_t termCount_;
    TStringEvaluation* ev_[N];
    std::array<double, 2> x_[N];
    std::array<double, 2> f_[N];
    double loadResidual_;
    double voltageStep_;

public:
    double v; // the terminal voltage reached
    bool converged = false;
    int count = 0;
};

// The answer of a call whose loop has stopped in state.
template <class TNewton>
[[gnu::always_inline]] inline int EndNewtonPoint(const TIV& iv, TSweepContext& ctx, int inverter,
                                                 const TPointCall& call, TNewton& newton,
                                                 TNewtonState state) {
    newton.End();
    ctx.NewtonPasses += newton.count;
    if (state == kNewtonFailed && call.predicted) {
        return 1;
    }
    constexpr int N = TNewton::kEvaluations;
    if (state == kNewtonFailed) {
        if constexpr (N > 0) {
            StoreJunctionVoltagesOf<N>(ctx);
        } else {
            StoreJunctionVoltages(ctx);
        }
        ctx.SweepVoltage = newton.v;
        return 1;
    }
    return EndPoint<N>(iv, ctx, inverter, call, newton.v, newton.converged, newton.count);
}

template <class TNewton>
int SolveWith(const TIV& iv, TSweepContext& ctx, int inverter, const TPointCall& call) {
    TNewton newton(ctx, call);
    TNewtonState state = kNewtonGoesOn;
    while (state == kNewtonGoesOn) {
        state = newton.Step();
    }
    return EndNewtonPoint(iv, ctx, inverter, call, newton, state);
}

// The rest of a call that BeginPoint has answered (begun) or readied for its
// loop (-1).
int SolveBegunPoint(const TIV& iv, TSweepContext& ctx, int inverter, const TPointCall& call,
                    int begun) {
    if (begun >= 0) {
        return begun;
    }
    if (OnUniformPath(ctx)) {
        return SolveWith<TUniformNewton>(iv, ctx, inverter, call);
    }
    if (ctx.UniformStringPath && ctx.Evaluations.size() == 1) {
        return SolveWith<TFixedNewton<1>>(iv, ctx, inverter, call);
    }
    if (ctx.UniformStringPath && ctx.Evaluations.size() == 2) {
        return SolveWith<TFixedNewton<2>>(iv, ctx, inverter, call);
    }
    return SolveWith<TGeneralNewton>(iv, ctx, inverter, call);
}

// The loop of a context's later calls: 0 one uniform string, 1 and 2 that
// many evaluated strings, 3 the general loop.
int LoopOf(const TSweepContext& ctx) {
    if (OnUniformPath(ctx)) {
        return 0;
    }
    if (ctx.UniformStringPath && ctx.Evaluations.size() <= 2) {
        return static_cast<int>(ctx.Evaluations.size());
    }
    return 3;
}

// SolveLaterArrayPoint with a failed predicted start solved again from the
// point before, as the prediction left it.
int SolveLaterPoint(const TIV& iv, TSweepContext& ctx, int inverter) {
    int solved = SolveLaterArrayPoint(iv, ctx, inverter);
    if (solved != 0 && ctx.StartPredicted) {
        ctx.StartPredicted = false;
        solved = SolveLaterArrayPoint(iv, ctx, inverter);
    }
    return solved;
}

// One sweep of two side by side: its point in progress, held between the
// passes of its Newton loop TNewton, which every later point of the sweep
// takes (the sweep's first call was for this inverter of this tree).
template <class TNewton> class TSweepSide {
public:
    TSweepSide(const TIV& iv, int inverter, TSweepContext& ctx, TSweepPoints& points)
        : iv_(iv), inverter_(inverter), ctx_(ctx), points_(points) {}

    // Begins the point at the context's load: BeginLaterPoint with what the
    // first call found.
    [[gnu::always_inline]] void Begin() {
        call_.inv = ctx_.SweepInverter;
        call_.bypass = ctx_.SweepBypass;
        call_.blocking = ctx_.SweepBlocking;
        BeginNewtonStart(ctx_, call_);
        newton_.emplace(ctx_, call_);
    }

    TNewton& Newton() { return *newton_; }

    // The point's end after a pass that stopped its loop in state, and the
    // next point begun (the same one again after a failed predicted start);
    // false: the sweep has no more points.
    [[gnu::always_inline]] bool Advance(TNewtonState state) {
        const int solved = EndNewtonPoint(iv_, ctx_, inverter_, call_, *newton_, state);
        if (solved != 0 && call_.predicted) {
            ctx_.StartPredicted = false;
        } else if (!points_.Next(solved)) {
            return false;
        }
        Begin();
        return true;
    }

    // The point in progress, its loop in state, to its end alone, and taken.
    void Finish(TNewtonState state) {
        for (;;) {
            while (state == kNewtonGoesOn) {
                state = newton_->Step();
            }
            const int solved = EndNewtonPoint(iv_, ctx_, inverter_, call_, *newton_, state);
            if (solved == 0 || !call_.predicted) {
                points_.Next(solved);
                return;
            }
            ctx_.StartPredicted = false;
            Begin();
            state = kNewtonGoesOn;
        }
    }

private:
    const TIV& iv_;
    const int inverter_;
    TSweepContext& ctx_;
    TSweepPoints& points_;
    TPointCall call_;
    std::optional<TNewton> newton_;
};

// Two sweeps' later points with their loops' passes alternating: neither
// reads the other's values, so each one's chain of operations fills the
// other's waits, and a sweep whose point ends goes on with its next one.
template <class TNewtonA, class TNewtonB>
void SolveSweepsTogether(const TIV& iv, int inverter, TSweepContext& a, TSweepPoints& pointsA,
                         TSweepContext& b, TSweepPoints& pointsB) {
    TSweepSide<TNewtonA> sideA(iv, inverter, a, pointsA);
    TSweepSide<TNewtonB> sideB(iv, inverter, b, pointsB);
    sideA.Begin();
    sideB.Begin();
    for (;;) {
        TNewtonState stateA = kNewtonGoesOn;
        TNewtonState stateB = kNewtonGoesOn;
        if constexpr (std::is_same_v<TNewtonA, TUniformNewton> &&
                      std::is_same_v<TNewtonB, TUniformNewton>) {
            // Both passes' exponentials first: the rest of both runs without a call.
            const bool inRangeA = sideA.Newton().Exponentials();
            const bool inRangeB = sideB.Newton().Exponentials();
            stateA = inRangeA ? sideA.Newton().Rest() : kNewtonFailed;
            stateB = inRangeB ? sideB.Newton().Rest() : kNewtonFailed;
        } else {
            stateA = sideA.Newton().Step();
            stateB = sideB.Newton().Step();
        }
        if (stateA != kNewtonGoesOn && !sideA.Advance(stateA)) {
            sideB.Finish(stateB);
            return;
        }
        if (stateB != kNewtonGoesOn && !sideB.Advance(stateB)) {
            // A's point is in progress, or was begun in this round.
            sideA.Finish(kNewtonGoesOn);
            return;
        }
    }
}

template <class TNewtonA>
void SolveSweepsTogetherWith(int loopB, const TIV& iv, int inverter, TSweepContext& a,
                             TSweepPoints& pointsA, TSweepContext& b, TSweepPoints& pointsB) {
    switch (loopB) {
    case 0:
        SolveSweepsTogether<TNewtonA, TUniformNewton>(iv, inverter, a, pointsA, b, pointsB);
        return;
    case 1:
        SolveSweepsTogether<TNewtonA, TFixedNewton<1>>(iv, inverter, a, pointsA, b, pointsB);
        return;
    default:
        SolveSweepsTogether<TNewtonA, TFixedNewton<2>>(iv, inverter, a, pointsA, b, pointsB);
        return;
    }
}

} // namespace

void TSweepContext::Resize(int strings) {
    const auto n = static_cast<std::size_t>(std::max(strings, 0));
    StringsPrepared = false;
    SweepInverter = nullptr;
    StringPhotoCurrents.assign(n, {0.0, 0.0});
    StringJunctionVoltages.assign(n, {0.0, 0.0});
    Strings.assign(n, TStringSweep());
    StringTwins.assign(n, -1);
    // No string is active before the first call.
    EvaluatedStrings.clear();
    TwinStrings.clear();
    ActiveStrings.clear();
    Evaluations.clear();
    TermEvaluations.clear();
    EvaluatedStrings.reserve(n);
    TwinStrings.reserve(n);
    ActiveStrings.reserve(n);
    Evaluations.reserve(n);
    TermEvaluations.reserve(n);
}

void TSweepContext::ClearSearch() {
    StringPowerSum = 0.0;
    for (TStringSweep& w : Strings) {
        w.RecentPowers = {0.0, 0.0, 0.0};
        w.MaxPower = 0.0;
        w.MaxPowerVoltage = 0.0;
    }
}

THighGroup ReduceToTwoLevels(std::vector<double>& v, int n) {
    // Values that all have the first one's bits are sorted as they stand.
    if (std::any_of(v.begin(), v.end(), [&](double x) { return !SameBits(x, v.front()); })) {
        std::sort(v.begin(), v.end(), std::greater<double>());
    }
    THighGroup r;
    r.k = n;
    if (v.size() < 2) {
        r.high = r.low = v.empty() ? 0.0 : v[0];
        return r;
    }
    const std::size_t last = v.size() - 1;
    r.low = r.high = v[last];
    if (v[0] > r.low + kThreshold) {
        double best = 0.0;
        for (std::size_t i = 0; i < last && v[i] > r.low + kThreshold; ++i) {
            const double product = static_cast<double>(i + 1) * v[i];
            if (product > best) {
                best = product;
                r.high = v[i];
                r.k = static_cast<int>(i + 1);
            }
        }
    }
    return r;
}

bool SameStringSweep(const TStringSweep& x, const TStringSweep& y) {
    // A field added to TStringSweep must be compared here too.
    static_assert(sizeof(TStringSweep) == 16 + 16 * sizeof(double));
    return x.Active == y.Active && x.Uniform == y.Uniform && x.ModuleCount == y.ModuleCount &&
           x.HighCount == y.HighCount && SameBits(x.StringTemperature, y.StringTemperature) &&
           SameBits(x.ShuntConductance, y.ShuntConductance) &&
           SameBits(x.SeriesConductance, y.SeriesConductance) &&
           SameBits(x.DiodeSlope, y.DiodeSlope) && SameBits(x.BypassSlope, y.BypassSlope) &&
           SameBits(x.SaturationCurrentT, y.SaturationCurrentT) &&
           SameBits(x.BypassSaturationCurrentT, y.BypassSaturationCurrentT) &&
           SameBits(x.PhotoCurrentBase, y.PhotoCurrentBase) && SameBits(x.Rs, y.Rs) &&
           SameBits(x.RecentPowers.x, y.RecentPowers.x) &&
           SameBits(x.RecentPowers.y, y.RecentPowers.y) &&
           SameBits(x.RecentPowers.z, y.RecentPowers.z) && SameBits(x.MaxPower, y.MaxPower) &&
           SameBits(x.MaxPowerVoltage, y.MaxPowerVoltage);
}

bool SameBits(const std::array<double, 2>& a, const std::array<double, 2>& b) {
    return SameBits(a[0], b[0]) && SameBits(a[1], b[1]);
}

bool PrepareArraySweep(const TIV& iv, TSweepContext& ctx, bool useCad, const Tkage* document,
                       int inverter) {
    ctx.StringsPrepared = false;
    if (inverter < 0 || static_cast<std::size_t>(inverter) >= iv.Syst.Inverters.size()) {
        return false;
    }
    if (useCad && (!document || document->GetPanelCount() == 0)) {
        return false;
    }
    const TivInv& inv = iv.Syst.Inverters[static_cast<std::size_t>(inverter)];
    const int strings = std::clamp<int>(inv.StringCount, 0, static_cast<int>(inv.Strings.size()));
    if (ctx.StringCount() != strings) {
        ctx.Resize(strings);
    }
    ctx.StringsPrepared = PrepareStrings(iv, ctx, useCad, document, inverter, strings);
    return ctx.StringsPrepared;
}

void StartNearOpenCircuit(TSweepContext& ctx) {
    double v = 0.0;
    for (TStringEvaluation& ev : ctx.Evaluations) {
        std::array<double, 2> x{};
        for (std::size_t j = 0; j < 2; ++j) {
            x[j] = std::log(ev.PhotoCurrents[j] / ev.SaturationCurrent + 1.0) / ev.DiodeSlope;
        }
        // The parabola through three equal points is that point.
        ev.Recent = {x, x, x};
        v = std::max(v, ev.High * x[0] + ev.Low * x[1]);
    }
    ctx.RecentVoltages = {v, v, v};
}

bool InvertBlock2x2(TBlock2x2& m) {
    return InvertBlock(m);
}

bool InvertUniformBlock2x2(TBlock2x2& m) {
    return InvertUniformBlock(m);
}

int SolveArrayPoint(const TIV& iv, TSweepContext& ctx, bool first, bool useCad,
                    const Tkage* document, int inverter) {
    TPointCall call;
    const int begun = BeginPoint(iv, ctx, first, useCad, document, inverter, call);
    return SolveBegunPoint(iv, ctx, inverter, call, begun);
}

int SolveLaterArrayPoint(const TIV& iv, TSweepContext& ctx, int inverter) {
    TPointCall call;
    const int begun = BeginLaterPoint(iv, ctx, false, nullptr, inverter, call);
    return SolveBegunPoint(iv, ctx, inverter, call, begun);
}

void SolveLaterArrayPointsSideBySide(const TIV& iv, int inverter, TSweepContext& a,
                                     TSweepPoints& pointsA, TSweepContext& b,
                                     TSweepPoints& pointsB) {
    const TivInv* inv =
        inverter >= 0 && static_cast<std::size_t>(inverter) < iv.Syst.Inverters.size()
            ? &iv.Syst.Inverters[static_cast<std::size_t>(inverter)]
            : nullptr;
    // Each later call takes what its sweep's first call found, and so the
    // loop that call took.
    const int loopA = inv && a.SweepInverter == inv && b.SweepInverter == inv ? LoopOf(a) : 3;
    const int loopB = loopA < 3 ? LoopOf(b) : 3;
    if (loopB < 3) {
        switch (loopA) {
        case 0:
            SolveSweepsTogetherWith<TUniformNewton>(loopB, iv, inverter, a, pointsA, b, pointsB);
            return;
        case 1:
            SolveSweepsTogetherWith<TFixedNewton<1>>(loopB, iv, inverter, a, pointsA, b, pointsB);
            return;
        default:
            SolveSweepsTogetherWith<TFixedNewton<2>>(loopB, iv, inverter, a, pointsA, b, pointsB);
            return;
        }
    }
    while (pointsA.Next(SolveLaterPoint(iv, a, inverter)) &&
           pointsB.Next(SolveLaterPoint(iv, b, inverter))) {
    }
}
