/*
 * Solves one PV module's electrical state at given light and temperature. The temperature- and
 * light-dependent model values are fixed first, then a Newton iteration finds the junction and
 * terminal voltages for each load. The sweep template in the header drives that solver and hands
 * every solved point back to a callback, which here either builds a full curve or keeps just the
 * highest power.
 */
#include "iv/singlediode.h"

#include <cmath>

namespace Diode {

TModuleState ModuleState(const Tpvmodule& m, double iph, double g, double t, bool fold, double c) {
    TModuleState s;
    s.io = SaturationCurrent(m.Io, t);
    s.beta = Beta(m.Df, t);
    s.gsh = ShuntConductance(m, g);
    s.iph = iph;
    if (fold && s.gsh < 0.0 && g > kThreshold) {
        // Needs gsh before it is zeroed below, and discards the caller's iph. With g 0.5, Il 8,
        // gsh -0.01, Vpm 30, c 1 and t 25 this gives 4 + 0.3 = 4.3 A.
        s.iph = (g * m.Il - s.gsh * m.Vpm * c) *
                (1.0 + PhotocurrentTempCoefficient * (t - kReferenceTemperature));
        s.gsh = 0.0;
        s.folded = true;
    }
    return s;
}

} // namespace Diode

int SolveSingleDiode(double& vj, double iph, double& vt, double r, double g, double t,
                     const Tpvmodule& module, bool fold, double c) {
    return SolveSingleDiode(vj, vt, r, Diode::ModuleState(module, iph, g, t, fold, c), module.Rs);
}

int SolveSingleDiode(double& vj, double& vt, double r, const Diode::TModuleState& s, double rs) {
    for (int count = 0;;) {
        if (s.beta * vj > Diode::kExponentGuard) {
            return 1;
        }
        const double e = std::exp(s.beta * vj);
        const double f = s.iph - s.io * (e - 1.0) - s.gsh * vj - (vj - vt) / rs;
        const double gres = (vj - vt) / rs - vt / r;
        // Inverse of the first equation's derivative by vj, so rs must not be zero.
        const double d = -1.0 / (s.io * s.beta * e + s.gsh + 1.0 / rs);
        // The Newton step of both equations with the first one eliminated.
        const double dvt = (gres - (d / rs) * f) / (d / (rs * rs) + 1.0 / rs + 1.0 / r);
        const double dvj = (-f - dvt / rs) * d;
        vj += dvj;
        vt += dvt;
        // Tested before convergence, so step 5001 fails even when its changes are within
        // tolerance.
        if (++count > Diode::kMaxNewtonSteps) {
            return 1;
        }
        if (std::fabs(dvj) <= Diode::kNewtonTolerance &&
            std::fabs(dvt) <= Diode::kNewtonTolerance) {
            return 0;
        }
    }
}

void AddModuleCurvePoint(TivAns& ans, double vj, double iph, double vt, double r, double g,
                         double t, bool first, const Tpvmodule& module, bool fold, double c) {
    if (first) {
        ans.Isc = vt / r;
    }
    // iph arrives unfolded, so the same arguments reproduce the state the sweep solved with.
    const Diode::TModuleState s = Diode::ModuleState(module, iph, g, t, fold, c);
    const double i = s.iph - s.io * (std::exp(s.beta * vj) - 1.0) - s.gsh * vj;
    const double v = vj - i * module.Rs;
    TivDataSeries& point = ans.Curve.emplace_back();
    point.LoadResistance = r;
    point.Voltage = vt;
    point.Picked.push_back(TivKobetuData{0, 0, v, i});
    const double p = vt * vt / r;
    if (p > ans.Pmax) {
        ans.Pmax = p;
        ans.Vpm = vt;
        ans.Ipm = vt / r;
    }
    if (vt > ans.Voc) {
        ans.Voc = vt;
    }
}

int ComputeModuleCurve(TivAns& ans, const Tpvmodule& module, double g, double t, bool fold,
                       double c) {
    // AddModuleCurvePoint only raises Pmax and Voc, so values left from an earlier curve would
    // survive without this reset.
    ans.Voc = ans.Isc = ans.Vpm = ans.Ipm = ans.Pmax = 0.0;
    ans.Curve.clear();
    ans.SeriesCount = 1;
    ans.StringCount = 1;
    SweepModuleCurve(module, g, t, fold, c,
                     [&](double vj, double iph, double vt, double r, bool first) {
                         AddModuleCurvePoint(ans, vj, iph, vt, r, g, t, first, module, fold, c);
                     });
    return 1;
}

double ComputeModuleMaxPower(const Tpvmodule& module, double g, double t, bool fold, double c) {
    // Stays 0 when no load could be solved.
    double best = 0.0;
    SweepModuleCurve(module, g, t, fold, c, [&](double, double, double vt, double r, bool) {
        best = std::max(best, vt * vt / r);
    });
    return best;
}
