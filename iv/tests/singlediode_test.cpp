#include "iv/singlediode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>

namespace iv_singlediode_test_file {

namespace {

// The published single-diode case: Il 7 A, Io 6e-7 A, Rs 0.1 ohm, Rp 20 ohm,
// Df 19.460853 at 25 degC.
Tpvmodule PublishedModule() {
    Tpvmodule m;
    m.Il = 7.0;
    m.Io = 6e-7;
    m.Rs = 0.1;
    m.Rp = 20.0;
    m.Df = 19.460853;
    m.Voc = 8.10630;
    m.Isc = 6.96517;
    m.Vpm = 6.6;
    return m;
}

// The terminal current at voltage v on the exact curve, by bisection of
// Iph - I0 (exp(beta (v + I Rs)) - 1) - gsh (v + I Rs) - I, which falls with I.
double ExactCurrent(const Tpvmodule& m, double g, double t, double v) {
    const double iph = Diode::PhotoCurrent(m.Il, g, t);
    const double io = Diode::SaturationCurrent(m.Io, t);
    const double beta = Diode::Beta(m.Df, t);
    const double gsh = Diode::ShuntConductance(m, g);
    auto h = [&](long double i) {
        const long double vj = v + i * m.Rs;
        return iph - io * (std::exp(static_cast<long double>(beta) * vj) - 1.0L) - gsh * vj - i;
    };
    long double lo = -1.0L;
    long double hi = iph + 1.0L;
    while (h(lo) < 0.0L) {
        lo *= 2.0L;
    }
    for (int k = 0; k < 200; ++k) {
        const long double mid = (lo + hi) / 2.0L;
        (h(mid) > 0.0L ? lo : hi) = mid;
    }
    return static_cast<double>((lo + hi) / 2.0L);
}

// The exact curve's open-circuit voltage and maximum power.
double ExactVoc(const Tpvmodule& m, double g, double t) {
    double lo = 0.0;
    double hi = 100.0;
    for (int k = 0; k < 200; ++k) {
        const double mid = (lo + hi) / 2.0;
        (ExactCurrent(m, g, t, mid) > 0.0 ? lo : hi) = mid;
    }
    return lo;
}

double ExactPmax(const Tpvmodule& m, double g, double t) {
    double a = 0.0;
    double b = ExactVoc(m, g, t);
    auto p = [&](double v) { return v * ExactCurrent(m, g, t, v); };
    for (int k = 0; k < 200; ++k) {
        const double x1 = a + (b - a) * 0.381966;
        const double x2 = b - (b - a) * 0.381966;
        (p(x1) < p(x2) ? a : b) = p(x1) < p(x2) ? x1 : x2;
    }
    return p((a + b) / 2.0);
}

// The largest change of power between neighbouring points: the resolution
// of the sweep around its maximum.
double LargestPowerStep(const TivAns& ans) {
    double step = 0.0;
    for (std::size_t i = 1; i < ans.Curve.size(); ++i) {
        const auto power = [](const TivDataSeries& p) {
            return p.Voltage * p.Voltage / p.LoadResistance;
        };
        step = std::max(step, std::fabs(power(ans.Curve[i]) - power(ans.Curve[i - 1])));
    }
    return step;
}

void ExpectOnExactCurve(const TivAns& ans, const Tpvmodule& m, double g, double t,
                        const std::string& what) {
    for (const TivDataSeries& p : ans.Curve) {
        const double i = p.Voltage / p.LoadResistance;
        EXPECT_NEAR(i, ExactCurrent(m, g, t, p.Voltage), 1e-6) << what << " at " << p.Voltage;
        ASSERT_EQ(p.Picked.size(), 1u);
        EXPECT_NEAR(p.Picked[0].Current, i, 1e-6) << what;
        EXPECT_NEAR(p.Picked[0].Voltage, p.Voltage, 1e-6) << what;
    }
}


// The residuals of the two equations of the model at (vj, vt), computed in long
// double from the model's own constants (not through the solver's state):
// the junction's current balance and the series resistor against the load.
struct TResiduals {
    long double junction = 0.0L; // A
    long double load = 0.0L;     // A
};
TResiduals ModelResiduals(const Tpvmodule& m, double g, double t, double vj, double vt,
                          double r, bool fold, double c) {
    const long double kelvin = static_cast<long double>(t) + 273.15L;
    const long double beta = 1.602176565e-19L / (m.Df * 1.3806503e-23L * kelvin);
    const long double io = m.Io * std::exp(0.09672L * (t - 25.0L));
    const long double tc = 1.0L + 0.00051029L * (t - 25.0L);
    long double gsh = (1.0L + m.RpDumpB * (g - 1.0L) + m.RpDumpA * (g - 1.0L) * (g - 1.0L)) / m.Rp;
    long double iph = g * m.Il * tc;
    if (fold && gsh < 0.0L && g > 0.0004) {
        iph = (g * m.Il - gsh * m.Vpm * c) * tc;
        gsh = 0.0L;
    }
    const long double series = (static_cast<long double>(vj) - vt) / m.Rs;
    TResiduals res;
    res.junction = iph - io * (std::exp(beta * vj) - 1.0L) - gsh * vj - series;
    res.load = series - static_cast<long double>(vt) / r;
    return res;
}

// The junction voltage of the solution at load r, by bisection of the junction's
// residual along the load equation (vt = vj r / (r + Rs)), where it falls with vj.
double ExactJunction(const Tpvmodule& m, double g, double t, double r, bool fold, double c) {
    double lo = 0.0;
    double hi = Diode::kExponentGuard / Diode::Beta(m.Df, t);
    for (int k = 0; k < 100; ++k) {
        const double mid = (lo + hi) / 2.0;
        const double vt = mid * r / (r + m.Rs);
        (ModelResiduals(m, g, t, mid, vt, r, fold, c).junction > 0.0L ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0;
}
} // namespace

TEST(SingleDiodeTest, PublishedCaseLiesOnTheExactCurve) {
    const Tpvmodule m = PublishedModule();
    // The oracle reproduces the published values.
    EXPECT_NEAR(ExactCurrent(m, 1.0, 25.0, 0.0), 6.96517, 1e-5);
    EXPECT_NEAR(ExactVoc(m, 1.0, 25.0), 8.10630, 1e-5);
    EXPECT_NEAR(ExactPmax(m, 1.0, 25.0), 38.1942, 1e-4);

    TivAns ans;
    EXPECT_EQ(ComputeModuleCurve(ans, m, 1.0, 25.0, false, 1.0), 1);
    ASSERT_GT(ans.Curve.size(), 20u);
    EXPECT_EQ(ans.SeriesCount, 1);
    EXPECT_EQ(ans.StringCount, 1);
    ExpectOnExactCurve(ans, m, 1.0, 25.0, "published");

    const auto current = [](const TivDataSeries& p) { return p.Voltage / p.LoadResistance; };
    const std::size_t n = ans.Curve.size();
    EXPECT_NEAR(ans.Isc, 6.96517, std::fabs(current(ans.Curve[1]) - current(ans.Curve[0])) + 1e-5);
    EXPECT_NEAR(ans.Voc, 8.10630, ans.Curve[n - 1].Voltage - ans.Curve[n - 2].Voltage + 1e-5);
    EXPECT_LE(ans.Pmax, 38.1942 + 1e-4);
    EXPECT_NEAR(ans.Pmax, 38.1942, LargestPowerStep(ans));
    EXPECT_NEAR(ans.Vpm * ans.Ipm, ans.Pmax, 1e-9);
    EXPECT_DOUBLE_EQ(ComputeModuleMaxPower(m, 1.0, 25.0, false, 1.0), ans.Pmax);
}

TEST(SingleDiodeTest, FittedModuleGivesBackItsMaximumPowerPoint) {
    Tpvmodule m;
    m.CellCount = 36.0;
    m.Dn = 1.5;
    m.Pmax = 17.2 * 5.8;
    m.Voc = m.UsedVoc = 21.6;
    m.Isc = m.UsedIsc = 6.5;
    m.Vpm = 17.2;
    m.Ipm = 5.8;
    ASSERT_TRUE(m.FitDiodeParameters(true));
    TivAns ans;
    ComputeModuleCurve(ans, m, 1.0, 25.0, false, 1.0);
    EXPECT_NEAR(ans.Pmax, 17.2 * 5.8, LargestPowerStep(ans));
    EXPECT_NEAR(ans.Isc, 6.5, 0.01);
    EXPECT_NEAR(ans.Voc, 21.6, 0.01);
    ExpectOnExactCurve(ans, m, 1.0, 25.0, "fitted");
}

TEST(SingleDiodeTest, RandomModulesLieOnTheirExactCurves) {
    std::mt19937 rng(35);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int c = 0; c < 40; ++c) {
        Tpvmodule m;
        const double cells = 36.0 + std::floor(u(rng) * 60.0);
        m.Df = (1.0 + 0.5 * u(rng)) * cells;
        m.Il = 3.0 + 7.0 * u(rng);
        m.Io = std::pow(10.0, -10.0 + 4.0 * u(rng));
        m.Rs = 0.05 + 0.5 * u(rng);
        m.Rp = 50.0 + 500.0 * u(rng);
        m.RpDumpA = 0.5 * u(rng);
        m.RpDumpB = 0.5 * u(rng);
        const double g = 0.05 + 1.1 * u(rng);
        const double t = -10.0 + 70.0 * u(rng);
        m.Isc = ExactCurrent(m, 1.0, 25.0, 0.0);
        m.Voc = ExactVoc(m, 1.0, 25.0);
        const std::string what = "case " + std::to_string(c);
        TivAns ans;
        ComputeModuleCurve(ans, m, g, t, false, 1.0);
        ASSERT_GT(ans.Curve.size(), 5u) << what;
        ExpectOnExactCurve(ans, m, g, t, what);
        EXPECT_NEAR(ans.Pmax, ExactPmax(m, g, t), LargestPowerStep(ans)) << what;
        EXPECT_DOUBLE_EQ(ComputeModuleMaxPower(m, g, t, false, 1.0), ans.Pmax) << what;
    }
}

TEST(SingleDiodeTest, NoLightGivesOnePointAndNoPower) {
    TivAns ans;
    ans.Pmax = 5.0; // reset by the call
    ComputeModuleCurve(ans, PublishedModule(), 0.0, 25.0, false, 1.0);
    ASSERT_EQ(ans.Curve.size(), 1u);
    EXPECT_EQ(ans.Curve[0].Voltage, 0.0);
    EXPECT_EQ(ans.Pmax, 0.0);
    EXPECT_EQ(ans.Voc, 0.0);
}

// The sweep's resistance scale is 1.05 Voc / (1.05 Isc) of the data sheet,
// 10 ohm for a sheet without Isc: the first load is 0.0001 of it and no load
// reaches 10000 times it.
TEST(SingleDiodeTest, TheSweepsScaleWithAndWithoutTheSheetsIsc) {
    const Tpvmodule published = PublishedModule();
    const struct {
        double isc;
        double scale;
    } cases[] = {{published.Isc, published.Voc / published.Isc}, {0.0, 10.0}};
    for (const auto& c : cases) {
        Tpvmodule m = published;
        m.Isc = c.isc;
        TivAns ans;
        ComputeModuleCurve(ans, m, 1.0, 25.0, false, 1.0);
        ASSERT_GT(ans.Curve.size(), 2u) << c.isc;
        EXPECT_NEAR(ans.Curve.front().LoadResistance, 0.0001 * c.scale, 1e-12 * c.scale) << c.isc;
        EXPECT_LT(ans.Curve.back().LoadResistance, 10000.0 * c.scale) << c.isc;
        EXPECT_GT(ans.Curve.back().LoadResistance, 0.1 * c.scale) << c.isc;
    }
}

// A sheet Isc far below the model's current makes rScale thousands of times the
// curve's, and the load steps (a few ohm along the flat end) would need hundreds
// of millions of points to reach 10000 x rScale. The sweep stops at its bound of
// loads, at the open circuit; real sheets stay far below the bound.
TEST(SingleDiodeTest, ASheetIscFarBelowTheModelsCurrentEndsTheSweep) {
    const Tpvmodule published = PublishedModule();
    for (const double isc : {published.Isc, 1.0, 0.1, 0.001, 0.00041}) {
        Tpvmodule m = published;
        m.Isc = isc;
        int points = 0;
        SweepModuleCurve(m, 1.0, 25.0, false, 1.0, [&](double, double, double, double, bool) {
            if (++points > Diode::kMaxSweepLoads) {
                throw std::runtime_error("the sweep ran past its bound of loads");
            }
        });
        TivAns ans;
        ComputeModuleCurve(ans, m, 1.0, 25.0, false, 1.0);
        ASSERT_EQ(ans.Curve.size(), static_cast<std::size_t>(points)) << isc;
        EXPECT_NEAR(ans.Voc, ExactVoc(m, 1.0, 25.0), 1e-3) << isc;
        if (isc >= 1.0) {
            EXPECT_LT(points, Diode::kMaxSweepLoads / 10) << isc;
        } else {
            EXPECT_EQ(points, Diode::kMaxSweepLoads) << isc;
        }
    }
}

TEST(SingleDiodeTest, FoldAppliesOnlyWhenAskedAboveTheThreshold) {
    Tpvmodule m = PublishedModule();
    m.Rp = -200.0;
    m.Vpm = 6.5;
    const double c = 0.87;
    struct Case {
        double g;
        bool fold;
        bool folded;
    };
    for (const Case k : {Case{0.0005, true, true}, Case{0.0004, true, false},
                         Case{0.0005, false, false}, Case{0.8, true, true}}) {
        const Diode::TModuleState s = Diode::ModuleState(m, 1.25, k.g, 40.0, k.fold, c);
        EXPECT_EQ(s.folded, k.folded) << k.g;
        if (k.folded) {
            EXPECT_EQ(s.gsh, 0.0);
            const double gsh = Diode::ShuntConductance(m, k.g);
            EXPECT_DOUBLE_EQ(s.iph, (k.g * m.Il - gsh * m.Vpm * c) * (1.0 + 0.00051029 * 15.0));
        } else {
            EXPECT_LT(s.gsh, 0.0);
            EXPECT_EQ(s.iph, 1.25);
        }
    }
    // A positive conductance is never folded.
    EXPECT_FALSE(Diode::ModuleState(PublishedModule(), 1.0, 0.8, 25.0, true, c).folded);
}

TEST(SingleDiodeTest, ExponentGuardLeavesTheValuesUntouched) {
    const Tpvmodule m = PublishedModule();
    const double beta = Diode::Beta(m.Df, 25.0);
    double vj = 300.01 / beta;
    double vt = 3.0;
    const double vj0 = vj;
    EXPECT_EQ(SolveSingleDiode(vj, 7.0, vt, 1.0, 1.0, 25.0, m, false, 1.0), 1);
    EXPECT_EQ(vj, vj0);
    EXPECT_EQ(vt, 3.0);
    // Just below the guard the solve goes on.
    vj = 299.0 / beta;
    vt = 3.0;
    EXPECT_EQ(SolveSingleDiode(vj, 7.0, vt, 1.0, 1.0, 25.0, m, false, 1.0), 0);
    EXPECT_NEAR(vt / 1.0, ExactCurrent(m, 1.0, 25.0, vt), 1e-6);
}

TEST(SingleDiodeTest, LoadStepAlongAFlatCurrentAndItsFallback) {
    // dI = 0: k = 1, w = 1 and the step is vScale / i'.
    EXPECT_DOUBLE_EQ(NextLoadStep(0.5, 0.1, 0.8, 0.0, 10.0, 3.0, 2.0, 1.0), 0.5 / 3.0);
    // i below iScale counts as iScale.
    EXPECT_DOUBLE_EQ(NextLoadStep(0.5, 0.1, 0.8, 0.0, 10.0, 0.01, 2.0, 1.0), 0.5 / 0.1);
    // A step that is not a step falls back to 6000 x rScale.
    EXPECT_DOUBLE_EQ(NextLoadStep(0.5, 0.1, 1e-12, 0.0, 10.0, 3.0, 2.0, 1.5), 1.5 * 6000.0);
    // At 45 degrees in scaled units: k = sqrt 2.
    const double k = std::sqrt(2.0);
    const double w = 1.0 + 20.0 * (k - 1.0) * (k - 1.0);
    EXPECT_NEAR(NextLoadStep(1.0, 1.0, 2.0, 2.0, 2.0, 2.0, 3.0, 1.0),
                (2.0 + 2.0 * 3.0) / (4.0 * w * 2.0 - 2.0), 1e-12);
}

TEST(SingleDiodeTest, FirstPointSetsIscAndEqualPowerKeepsTheMaximum) {
    const Tpvmodule m = PublishedModule();
    TivAns ans;
    AddModuleCurvePoint(ans, 1.0, 7.0, 1.0, 1.0, 1.0, 25.0, true, m, false, 1.0);
    AddModuleCurvePoint(ans, 1.0, 7.0, 2.0, 1.0, 1.0, 25.0, false, m, false, 1.0);
    AddModuleCurvePoint(ans, 1.0, 7.0, 2.0, 1.0, 1.0, 25.0, false, m, false, 1.0);
    AddModuleCurvePoint(ans, 1.0, 7.0, 1.0, 0.25, 1.0, 25.0, false, m, false, 1.0);
    EXPECT_EQ(ans.Isc, 1.0); // not the 4 A of the last point
    EXPECT_EQ(ans.Pmax, 4.0);
    EXPECT_EQ(ans.Vpm, 2.0);
    EXPECT_EQ(ans.Voc, 2.0);
    ASSERT_EQ(ans.Curve.size(), 4u);
    EXPECT_EQ(ans.Curve[3].LoadResistance, 0.25);
    EXPECT_TRUE(ans.Curve[3].ModuleVoltages.empty());
}

TEST(SingleDiodeTest, StiffPointsSatisfyBothEquations) {
    // Each case solves from a cold start (vj = vt = 0, or near the answer as a
    // sweep's previous point gives it where noted) at a point where the
    // Newton iteration is stiff: little light, a large series resistance, a
    // load near open circuit (the diode's exponential dominates), a negative
    // shunt folded into the photocurrent, a cold module. The answer must make
    // both equations vanish, not just lie near a curve's maximum.
    //
    // The load equation is linear: after any step it holds, and every later
    // step moves vt by r / (r + Rs) of vj's step. Only a first step from a
    // start off the load line (a sweep's previous point at a new load) moves
    // vt by more than vj, and a solve that stopped on vj's step alone would
    // end there, a Newton step short, with the junction's residual of about
    // beta I0 exp(beta vj) (beta dvj^2 / 2). That shows beside the tolerance
    // only where beta is large: a single cell (ideality 1, Df 1) started 0.1 mV
    // above its answer with the terminal at 0 V.
    struct Case {
        const char* what;
        double g;
        double t;
        double rs;
        double rp;
        double r; // ohm, the load
        bool fold;
        double vStart = 0.0; // V, both unknowns' first iterate
        double df = 0.0;     // the diode factor and saturation current; 0: the published
        double io = 0.0;     // module's
        double above = -1.0; // V; from 0 up: vj starts this far above the answer's
    };
    const Case cases[] = {
        {"low light, mid load", 0.002, 25.0, 0.1, 20.0, 50.0, false},
        {"low light, near open circuit", 0.002, 25.0, 0.1, 20.0, 1.0e5, false},
        {"threshold light, near short circuit", 0.0005, 10.0, 0.1, 20.0, 1.0e-4, false},
        {"large series resistance, mid load", 1.0, 25.0, 5.0, 20.0, 1.2, false},
        {"large series resistance, near open circuit", 1.0, 25.0, 5.0, 20.0, 1.0e4, false},
        {"large series resistance, short circuit", 0.6, 45.0, 8.0, 300.0, 1.0e-4, false},
        {"full light, near open circuit", 1.0, 25.0, 0.1, 20.0, 1.0e4, false},
        {"full light, knee", 1.0, 25.0, 0.1, 20.0, 0.95, false},
        {"hot, near open circuit, from 6 V", 1.1, 75.0, 0.3, 150.0, 5.0e3, false, 6.0},
        {"cold, near open circuit, from 9 V", 0.9, -20.0, 0.3, 150.0, 5.0e3, false, 9.0},
        {"low light, near open circuit, from 6 V", 0.002, 25.0, 0.1, 20.0, 1.0e5, false, 6.0},
        {"negative shunt folded, knee", 0.3, 40.0, 0.4, -200.0, 3.5, true},
        {"negative shunt folded, near open circuit, from 7.5 V", 0.3, 40.0, 0.4, -200.0, 1.0e4, true, 7.5},
        {"single cell, cold, near open circuit, next to the answer", 1.0, -20.0, 0.05, 20.0, 1.0e3,
         false, 0.0, 1.0, 1e-10, 0.0001},
        {"single cell, near open circuit, next to the answer", 1.0, 25.0, 0.05, 20.0, 1.0e3, false,
         0.0, 1.0, 1e-10, 0.0001},
        {"single cell, cold, knee, next to the answer", 1.0, -20.0, 0.05, 20.0, 0.1, false, 0.0, 1.0,
         1e-10, 0.0001},
    };
    for (const Case& k : cases) {
        Tpvmodule m = PublishedModule();
        m.Rs = k.rs;
        m.Rp = k.rp;
        m.RpDumpA = 0.15;
        m.RpDumpB = 0.35;
        if (k.df > 0.0) {
            m.Df = k.df;
            m.Io = k.io;
        }
        const double iph = Diode::PhotoCurrent(m.Il, k.g, k.t);
        double vj = k.vStart;
        double vt = k.vStart;
        if (k.above >= 0.0) {
            vj = ExactJunction(m, k.g, k.t, k.r, k.fold, 0.87) + k.above;
        }
        ASSERT_EQ(SolveSingleDiode(vj, iph, vt, k.r, k.g, k.t, m, k.fold, 0.87), 0) << k.what;
        const TResiduals res = ModelResiduals(m, k.g, k.t, vj, vt, k.r, k.fold, 0.87);
        // Within the current that a 1e-7 V error of vj would make at this point.
        const long double beta = Diode::Beta(m.Df, k.t);
        const long double slope = Diode::SaturationCurrent(m.Io, k.t) * beta *
                                      std::exp(beta * vj) +
                                  std::fabs(1.0 / m.Rp) + 1.0 / m.Rs + 1.0 / k.r;
        const long double tolerance = 1e-7L * slope + 1e-12L;
        EXPECT_LE(std::fabs(res.junction), tolerance) << k.what << " vj " << vj << " vt " << vt;
        EXPECT_LE(std::fabs(res.load), tolerance) << k.what << " vj " << vj << " vt " << vt;
        // A real operating point: both voltages between zero and open circuit, the
        // junction above the terminal by the current through the series resistor.
        EXPECT_GT(vt, 0.0) << k.what;
        EXPECT_GE(vj, vt) << k.what;
        EXPECT_LT(vj, 12.0) << k.what;
    }
}

}  // namespace iv_singlediode_test_file
