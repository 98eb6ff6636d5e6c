// The inverter's maximum-power window: edges that fall between two sweep
// points, on either side of the maximum and on a point itself, against the
// power interpolated by hand between the two points around the edge; and
// random windows against an oracle that walks the sweep's own points.

#include "iv/invertermpp.h"
#include "iv/systemstep.h"
#include "iv/tests/ivdocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace iv_inverterwindow_test_file {

using namespace IvTest;

namespace {

// One inverter with equal strings of modules under a fixed light.
struct TWindowInverter {
    TWindowInverter(int modules, double irradiance, double temperature, int strings = 1) {
        const Tpanel array = WiredArray(module, modules * strings,
                                        Strings(std::vector<int>(static_cast<std::size_t>(strings),
                                                                 modules)));
        document.AddObject(&array);
        SizeCalculator(iv, document, 1, strings, modules);
        TPrepareNotices notices;
        PrepareIvSystem(iv, document, &notices);
        Tpanel& a = *const_cast<Tpanel*>(document.GetPanel(0));
        a.PlaneGlobal = irradiance;
        a.PlaneDirect = 0.8 * irradiance;
        a.PlaneDiffuse = 0.2 * irradiance;
        a.PlaneReflected = 0.0;
        a.ModuleTemperature = temperature;
        iv.WattIvData.resize(1);
        vBase = modules * module.Voc;
    }

    // The sweep with the window (0: open), with the live curve on or off.
    TInverterPoint Sweep(double windowMin, double windowMax, bool curve) {
        iv.DocCurveOption = curve;
        iv.WattIvData[0] = TWatt_IV_data();
        TInverterMppContext ctx;
        TInverterPoint p;
        SweepInverterMpp(iv, ctx, &document, 0, p, windowMax, windowMin, vBase / module.Isc,
                         vBase);
        return p;
    }

    Tpvmodule module = FittedModule();
    Tkage document;
    TIV iv;
    double vBase = 0.0;
};

// The points of an open sweep, in sweep order: voltage and power (kW).
struct TSweepPoints {
    std::vector<double> v;
    std::vector<double> p;
    std::size_t peak = 0; // the point of the highest power
    // The points whose power is a clear maximum of theirs and their two
    // neighbours', where the parabola refines the maximum.
    int clearPeaks = 0;
};

TSweepPoints OpenSweepPoints(TWindowInverter& inv) {
    inv.Sweep(0.0, 0.0, true);
    const TWatt_IV_data& live = inv.iv.WattIvData[0];
    TSweepPoints s;
    s.v = live.Voltages;
    for (std::size_t k = 0; k < live.Voltages.size(); ++k) {
        s.p.push_back(0.001 * live.Voltages[k] * live.Voltages[k] / live.LoadResistances[k]);
        if (s.p[k] > s.p[s.peak]) {
            s.peak = k;
        }
    }
    for (std::size_t k = 1; k + 1 < s.p.size(); ++k) {
        if (s.p[k] > s.p[k - 1] + 0.0004 && s.p[k] > s.p[k + 1] + 0.0004) {
            ++s.clearPeaks;
        }
    }
    return s;
}

// The power of the straight line through points k and k + 1 at voltage x.
double Between(const TSweepPoints& s, std::size_t k, double x) {
    const double slope = (s.p[k + 1] - s.p[k]) / (s.v[k + 1] - s.v[k]);
    return s.p[k] + slope * (x - s.v[k]);
}

// The voltage at fraction f of the way from point k to point k + 1.
double At(const TSweepPoints& s, std::size_t k, double f) {
    return s.v[k] + f * (s.v[k + 1] - s.v[k]);
}

// The window search written out from the points: each point's power, the
// edge crossings interpolated, the best point and the parabola through
// three points whose middle one is a clear maximum (its vertex found by
// solving for the parabola's coefficients).
TInverterPoint Oracle(const TSweepPoints& s, double lo, double hi) {
    constexpr double kT = 0.0004;
    const bool hasLo = lo > kT;
    const bool hasHi = hi > kT;
    TInverterPoint best;
    double hv[3] = {-1.0, -1.0, -1.0};
    double hp[3] = {-1.0, -1.0, -1.0};
    for (std::size_t k = 0; k < s.v.size(); ++k) {
        const double v = s.v[k];
        double p = s.p[k];
        double vp = v;
        const double prevV = hv[2];
        const double prevP = hp[2];
        hv[0] = hv[1];
        hp[0] = hp[1];
        hv[1] = hv[2];
        hp[1] = hp[2];
        hv[2] = v;
        hp[2] = p;
        if (hasLo) {
            if (v < lo) {
                continue;
            }
            if (prevV < lo) {
                if (std::fabs(v - prevV) > kT) {
                    p = prevP + (p - prevP) * (lo - prevV) / (v - prevV);
                    hp[2] = p;
                }
                vp = lo;
            }
        }
        if (hasHi) {
            if (prevV > hi) {
                continue;
            }
            if (v > hi) {
                if (std::fabs(v - prevV) > kT) {
                    p = prevP + (p - prevP) * (hi - prevV) / (v - prevV);
                    hp[2] = p;
                }
                vp = hi;
            }
        }
        if (p > best.Power) {
            best.Power = p;
            best.Voltage = vp;
        }
        if (hp[0] > 0.0 && hp[2] > 0.0 && hp[1] > hp[0] + kT && hp[1] > hp[2] + kT) {
            // p = a v^2 + b v + c through the three points.
            const double d01 = (hp[1] - hp[0]) / (hv[1] - hv[0]);
            const double d12 = (hp[2] - hp[1]) / (hv[2] - hv[1]);
            const double a = (d12 - d01) / (hv[2] - hv[0]);
            const double b = d01 - a * (hv[0] + hv[1]);
            const double c = hp[0] - (a * hv[0] + b) * hv[0];
            const double vStar = -b / (2.0 * a);
            const double pStar = c - b * b / (4.0 * a);
            if (pStar > best.Power && std::min(hv[0], hv[2]) <= vStar &&
                vStar <= std::max(hv[0], hv[2])) {
                best.Power = pStar;
                // Raised to the window's minimum, lowered to its maximum.
                best.Voltage = hasLo ? std::max(vStar, lo) : vStar;
                best.Voltage = hasHi ? std::min(best.Voltage, hi) : best.Voltage;
            }
        }
    }
    return best;
}

} // namespace

TEST(InverterWindow, AnEdgeBetweenTwoPointsTakesThePowerOnTheLineBetweenThem) {
    // Eight strings of twenty (16 kW): the points around the maximum differ
    // by more than 0.4 W, so the parabola refines it.
    TWindowInverter inv(20, 1.0, 25.0, 8);
    const TSweepPoints s = OpenSweepPoints(inv);
    ASSERT_EQ(s.clearPeaks, 1);
    const std::size_t k = s.peak;
    ASSERT_GE(k, 6u);
    ASSERT_GE(s.v.size(), k + 6);
    const TInverterPoint open = inv.Sweep(0.0, 0.0, false);
    ASSERT_GE(open.Power, s.p[k]);

    struct TCase {
        const char* name;
        double lo, hi;
        double power, voltage; // expected; power 0: the open sweep's point
    };
    const double loPast = At(s, k + 3, 0.3);
    const double hiBefore = At(s, k - 3, 0.6);
    const TCase cases[] = {
        // The maximum lies outside: the edge's point, its power on the line.
        {"minimum between two points past the maximum", loPast, 0.0, Between(s, k + 3, loPast),
         loPast},
        {"maximum between two points before the maximum", 0.0, hiBefore,
         Between(s, k - 3, hiBefore), hiBefore},
        // An edge on a point: that point, its own power.
        {"minimum on a point past the maximum", s.v[k + 2], 0.0, s.p[k + 2], s.v[k + 2]},
        {"maximum on a point before the maximum", 0.0, s.v[k - 2], s.p[k - 2], s.v[k - 2]},
        // The maximum lies inside: the open sweep's point, bit for bit.
        {"minimum between two points before the maximum", At(s, k - 5, 0.5), 0.0, 0.0, 0.0},
        {"maximum between two points past the maximum", 0.0, At(s, k + 4, 0.5), 0.0, 0.0},
        {"both edges between points around the maximum", At(s, k - 5, 0.25), At(s, k + 4, 0.75),
         0.0, 0.0},
    };
    for (const TCase& c : cases) {
        for (const bool curve : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (curve ? ", live curve" : ""));
            const TInverterPoint p = inv.Sweep(c.lo, c.hi, curve);
            if (c.power == 0.0) {
                EXPECT_EQ(p.Power, open.Power);
                EXPECT_EQ(p.Voltage, open.Voltage);
            } else {
                EXPECT_NEAR(p.Power, c.power, 1e-12 * c.power);
                EXPECT_NEAR(p.Voltage, c.voltage, 1e-12 * c.voltage);
                EXPECT_LT(p.Power, open.Power);
            }
        }
    }
}

// Edges at twentieths of the way between the maximum's point and each of its
// neighbours, alone and with the other edge open or set: where the parabola
// through the last three points peaks beyond an edge, its voltage is that
// edge's (the maximum's edge for a vertex above it, the minimum's below).
TEST(InverterWindow, EdgesNextToTheMaximumAgainstTheOracle) {
    // Sixteen strings of twenty (32 kW): the maximum's neighbours lie a
    // few watts below it, so an edge a twentieth of the way past it still
    // leaves a clear maximum for the parabola, whose vertex then lies beyond
    // the edge.
    TWindowInverter inv(20, 1.0, 25.0, 16);
    const TSweepPoints s = OpenSweepPoints(inv);
    ASSERT_EQ(s.clearPeaks, 1);
    const std::size_t k = s.peak;
    ASSERT_GE(k, 3u);
    ASSERT_GE(s.v.size(), k + 3);
    const double top = s.v.back();
    for (int twentieth = 1; twentieth < 20; ++twentieth) {
        const double f = 0.05 * twentieth;
        const double below = At(s, k - 1, f);
        const double above = At(s, k, f);
        const std::pair<double, double> windows[] = {
            {0.0, above}, {s.v[k - 2], above}, {below, 0.0}, {below, s.v[k + 2]}, {below, above}};
        for (const auto& [lo, hi] : windows) {
            const TInverterPoint want = Oracle(s, lo, hi);
            const TInverterPoint got = inv.Sweep(lo, hi, false);
            const std::string trace =
                "window " + std::to_string(lo) + " to " + std::to_string(hi) + " at " +
                std::to_string(f);
            EXPECT_NEAR(got.Power, want.Power, 1e-9 * std::max(want.Power, 1e-6)) << trace;
            EXPECT_NEAR(got.Voltage, want.Voltage, 1e-9 * std::max(top, 1.0)) << trace;
            EXPECT_GE(got.Voltage, lo) << trace;
            if (hi > 0.0) {
                EXPECT_LE(got.Voltage, hi) << trace;
            }
        }
    }
}

TEST(InverterWindow, RandomWindowsGiveWhatTheSweepsOwnPointsGive) {
    std::mt19937 random(1811);
    struct TLight {
        int modules;
        double irradiance, temperature;
        int strings;
    };
    for (const TLight light : {TLight{4, 1.0, 25.0, 1}, TLight{6, 0.08, 5.0, 1},
                               TLight{3, 0.5, 60.0, 1}, TLight{20, 1.0, 25.0, 8},
                               TLight{10, 0.3, 40.0, 4}}) {
        TWindowInverter inv(light.modules, light.irradiance, light.temperature, light.strings);
        const TSweepPoints s = OpenSweepPoints(inv);
        ASSERT_GT(s.v.size(), 10u);
        const double top = s.v.back();
        std::uniform_real_distribution<double> edge(0.0, 1.1 * top);
        std::uniform_int_distribution<int> kind(0, 3);
        for (int n = 0; n < 300; ++n) {
            // An open end, a free edge, or an edge within a point of the maximum.
            const auto pick = [&] {
                switch (kind(random)) {
                case 0:
                    return 0.0;
                case 1: {
                    const std::size_t k = std::clamp<std::size_t>(
                        s.peak + static_cast<std::size_t>(kind(random)), 1, s.v.size() - 2) - 1;
                    return At(s, k, std::uniform_real_distribution<double>(0.0, 1.0)(random));
                }
                default:
                    return edge(random);
                }
            };
            double lo = pick();
            double hi = pick();
            if (lo > 0.0 && hi > 0.0 && hi < lo) {
                std::swap(lo, hi);
            }
            const TInverterPoint want = Oracle(s, lo, hi);
            for (const bool curve : {true, false}) {
                const TInverterPoint got = inv.Sweep(lo, hi, curve);
                const std::string trace = "window " + std::to_string(lo) + " to " +
                                          std::to_string(hi) + " of " + std::to_string(top) +
                                          (curve ? ", live curve" : "");
                EXPECT_NEAR(got.Power, want.Power, 1e-9 * std::max(want.Power, 1e-6)) << trace;
                EXPECT_NEAR(got.Voltage, want.Voltage, 1e-9 * std::max(top, 1.0)) << trace;
            }
        }
    }
}

// Per-string trackers under a window: a string whose best point so far lies
// below the window's minimum does not count. A minimum exactly at the
// strings' best voltage of the open sweep keeps that best point, so the
// power is the open sweep's; a minimum one double above it drops it.
TEST(InverterWindow, AStringWhoseBestLiesOnTheWindowsMinimumCounts) {
    TWindowInverter inv(8, 1.0, 25.0, 2);
    inv.iv.Syst.Inverters[0].MpptKind = StringMppt;
    const auto sweep = [&](double windowMin, double& stringBest) {
        TInverterMppContext ctx;
        TInverterPoint p;
        SweepInverterMpp(inv.iv, ctx, &inv.document, 0, p, 0.0, windowMin,
                         inv.vBase / inv.module.Isc, inv.vBase);
        stringBest = ctx.Sweep.Strings.at(0).MaxPowerVoltage;
        return p;
    };
    double best = 0.0;
    const TInverterPoint open = sweep(0.0, best);
    ASSERT_GT(open.Power, 0.0);
    ASSERT_GT(best, 0.5 * inv.vBase);
    double kept = 0.0;
    EXPECT_EQ(sweep(best, kept).Power, open.Power);
    EXPECT_EQ(kept, best);
    double above = 0.0;
    const TInverterPoint past = sweep(std::nextafter(best, 2.0 * best), above);
    EXPECT_LT(past.Power, open.Power - 1e-6);
    EXPECT_GT(above, best);
}

} // namespace iv_inverterwindow_test_file
