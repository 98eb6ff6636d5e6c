#pragma once
// The single-diode model of one PV module and the load sweep that every I-V
// curve of the calculation shares.
//
// The module works into a load resistance r; the unknowns are the junction
// voltage vj (across diode and shunt) and the terminal voltage vt:
//   Iph - I0(T) (exp(beta vj) - 1) - gsh vj - (vj - vt) / Rs = 0
//   (vj - vt) / Rs - vt / r = 0
// with beta = q / (Df k (T + 273.15)) and gsh(G) = (1 + RpDumpB (G - 1) +
// RpDumpA (G - 1)^2) / Rp. Units: V, A, ohm, W, degC; irradiance g as a
// ratio of 1 kW/m2.
//
// The shunt fold (asked for by the caller with a factor c): a negative shunt
// conductance at g > 0.0004 is replaced by 0, and the current it would carry
// at c x Vpm is added to the photocurrent.
//
// Nothing here allocates except the curve points that ComputeModuleCurve
// appends to its answer; SweepModuleCurve hands each point to the caller.

#include "iv/ivanswer.h"
#include "model/pvmodule.h"

#include <algorithm>
#include <cmath>

namespace Diode {

constexpr double kCharge = 1.602176565e-19;  // C
constexpr double kBoltzmann = 1.3806503e-23; // J/K
constexpr double kKelvin = 273.15;
constexpr double kReferenceTemperature = 25.0; // degC
// I0(T) = I0 exp(SaturationTempFactor (T - 25)).
constexpr double SaturationTempFactor = 0.09672;
// Iph(G, T) = G Iph (1 + PhotocurrentTempCoefficient (T - 25)).
constexpr double PhotocurrentTempCoefficient = 0.00051029;
// Values at or below this count as zero.
constexpr double kThreshold = 0.0004;
// A solve stops before an exponent beta vj above this.
constexpr double kExponentGuard = 300.0;
constexpr int kMaxNewtonSteps = 5000;
// A load sweep tries at most this many loads. A real curve takes a few
// hundred; a data sheet whose Isc lies far below the model's own current
// (0.0005 A on a 7 A module) makes the steps a few ohm against an end of
// 10000 x rScale, hundreds of millions of points that would run the program
// out of memory. The curve's values are all found long before the bound.
constexpr int kMaxSweepLoads = 10000;
constexpr double kNewtonTolerance = 0.0001; // V

// q / (diodeFactor k (t + 273.15)), 1/V.
inline double Beta(double diodeFactor, double t) {
    return kCharge / (diodeFactor * kBoltzmann * (t + kKelvin));
}
inline double SaturationCurrent(double io, double t) {
    return io * std::exp(SaturationTempFactor * (t - kReferenceTemperature));
}
inline double PhotoCurrent(double il, double g, double t) {
    return g * il * (1.0 + PhotocurrentTempCoefficient * (t - kReferenceTemperature));
}
// gsh(G), 1/ohm.
inline double ShuntConductance(const Tpvmodule& m, double g) {
    return (1.0 + m.RpDumpB * (g - 1.0) + m.RpDumpA * (g - 1.0) * (g - 1.0)) / m.Rp;
}

// The model's values at (g, t), the fold applied when asked and due.
struct TModuleState {
    double io = 0.0;   // A, I0(T)
    double beta = 0.0; // 1/V
    double gsh = 0.0;  // 1/ohm
    double iph = 0.0;  // A; replaced by the fold, else the caller's value
    bool folded = false;
};
TModuleState ModuleState(const Tpvmodule& m, double iph, double g, double t, bool fold, double c);

} // namespace Diode

// Solves the module at load r from the values in vj and vt and leaves the
// solution there. 0 converged within 5000 Newton steps (both steps at most
// 0.0001 V); 1 failed: vj and vt hold the last iterate, or are untouched when
// the exponent guard (beta vj > 300) stops the first step.
int SolveSingleDiode(double& vj, double iph, double& vt, double r, double g, double t,
                     const Tpvmodule& module, bool fold, double c);
// The same solve with the model's values at (g, t) found once for all loads
// (Diode::ModuleState) and the module's Rs.
int SolveSingleDiode(double& vj, double& vt, double r, const Diode::TModuleState& s, double rs);

// The increment of the load resistance before the next point of a sweep: small
// where the curve bends (both coordinates change), large along its flat parts.
// Inline: every solved point of every sweep takes it.
[[gnu::always_inline]] inline double NextLoadStep(double vScale, double iScale, double dV,
                                                  double dI, double v, double i, double r,
                                                  double rScale) {
    const double vp = std::max(v, vScale);
    const double ip = std::max(i, iScale);
    const double m = dV / vp;
    const double n = dI / ip;
    const double k = (m + n) / std::sqrt(m * m + n * n);
    const double w = 1.0 + 20.0 * (k - 1.0) * (k - 1.0);
    const double s = (dI / iScale + dV / vScale) * w;
    const double den = s * ip - dI;
    if (den > 4e-9) {
        return (dV + dI * r) / den;
    }
    return rScale * 10000.0 * 0.6;
}

// Records one solved point of a module sweep: the first point sets Isc, each
// point may raise Pmax (strictly) and Voc; the picked values are the model's
// current and voltage from the junction voltage.
void AddModuleCurvePoint(TivAns& ans, double vj, double iph, double vt, double r, double g,
                         double t, bool first, const Tpvmodule& module, bool fold, double c);

// The load sweep of one module from near short circuit (r = 0.0001 rScale) to
// near open circuit (vt at 2 x 1.05 Voc, or r at 10000 rScale, or after
// Diode::kMaxSweepLoads loads), rScale =
// 1.05 Voc / (1.05 Isc) of the data sheet (10 ohm without Isc). A failed solve
// grows r by 20 %; a solved point goes to add(vj, iph, vt, r, first) and the
// sweep ends after a point with vt <= 0. Each solve starts from the previous
// solution. Allocates nothing itself.
template <class TAdd>
void SweepModuleCurve(const Tpvmodule& module, double g, double t, bool fold, double c,
                      TAdd&& add) {
    const double vLim = 1.05 * module.Voc;
    const double iLim = 1.05 * module.Isc;
    const double rScale = iLim > Diode::kThreshold ? vLim / iLim : 10.0;
    const double iph = Diode::PhotoCurrent(module.Il, g, t);
    const Diode::TModuleState state = Diode::ModuleState(module, iph, g, t, fold, c);
    double vj = 0.0;
    double vt = 0.0;
    double vPrev = 0.0;
    double iPrev = 0.0;
    double vScale = 0.0;
    double iScale = 0.0;
    bool first = true;
    double r = 0.0001 * rScale;
    for (int load = 0; load < Diode::kMaxSweepLoads && vPrev < 2.0 * vLim && r < 10000.0 * rScale;
         ++load) {
        double dr = 0.0;
        if (SolveSingleDiode(vj, vt, r, state, module.Rs) != 0) {
            dr = 0.2 * r;
        } else {
            add(vj, iph, vt, r, first);
            const double i = vt / r;
            double dV = 0.0;
            double dI = 0.0;
            if (first) {
                iScale = std::max(1.4 * i / 50.0, Diode::kThreshold);
                vScale = std::max(vLim / 50.0, Diode::kThreshold);
                dV = vScale;
                first = false;
            } else {
                dV = std::max(vt - vPrev, Diode::kThreshold);
                dI = std::max(iPrev - i, 0.0);
            }
            vPrev = vt;
            iPrev = i;
            dr = NextLoadStep(vScale, iScale, dV, dI, vt, i, r, rScale);
            if (vt <= 0.0) {
                break;
            }
        }
        r += dr;
    }
}

// Resets the answer (both counts 1) and fills it with the module's curve at
// (g, t). Always 1.
int ComputeModuleCurve(TivAns& ans, const Tpvmodule& module, double g, double t, bool fold,
                       double c);

// The same sweep recording only the highest vt^2 / r of the solved points (W).
double ComputeModuleMaxPower(const Tpvmodule& module, double g, double t, bool fold, double c);
