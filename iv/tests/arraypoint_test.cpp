#include "iv/arraypoint.h"

#include "core/programstate.h"
#include "core/progress.h"
#include "iv/ivprepare.h"
#include "iv/singlediode.h"
#include "iv/tests/ivdocument.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace iv_arraypoint_test_file {

using namespace IvTest;

namespace {

// One inverter without a document: strings of the given lengths of one
// module, all wired, unshaded.
TIV StringsOf(const std::vector<int>& lengths, const Tpvmodule& m) {
    TIV iv;
    const int longest = *std::max_element(lengths.begin(), lengths.end());
    const int strings = static_cast<int>(lengths.size());
    iv.InverterCount = 1;
    iv.StringCount = strings;
    iv.SeriesCount = longest;
    iv.Syst.SetSize(1, strings, longest);
    TivInv& inv = iv.Syst.Inverters[0];
    inv.StringCount = strings;
    inv.SeriesCount = longest;
    for (int s = 0; s < strings; ++s) {
        inv.Strings[s].ModuleCount = lengths[s];
        inv.Strings[s].Module = m;
    }
    return iv;
}

double StringCurrent(const TSweepContext& ctx, int s) {
    const TStringSweep& w = ctx.Strings[s];
    const auto& x = ctx.StringJunctionVoltages[s];
    const double vs = w.HighCount * x[0] + (w.ModuleCount - w.HighCount) * x[1];
    return (vs - ctx.SweepVoltage) * w.SeriesConductance;
}

} // namespace

TEST(ArrayPointTest, TwoLevelReduction) {
    struct Case {
        std::vector<double> g;
        int n;
        int k;
        double high;
        double low;
    };
    const std::vector<Case> cases = {
        {{1.0, 0.2, 1.0, 1.0}, 4, 3, 1.0, 0.2},
        {{0.3, 1.0, 0.3, 0.3}, 4, 1, 1.0, 0.3},
        {{0.5, 0.5003, 0.5001}, 3, 3, 0.5, 0.5}, // within 0.0004: uniform
        {{0.9, 0.6, 0.6}, 3, 1, 0.9, 0.6},
        {{1.0, 0.7, 0.6, 0.1}, 4, 3, 0.6, 0.1}, // 3 x 0.6 beats 2 x 0.7
        {{1.0, 0.5, 0.1}, 3, 1, 1.0, 0.1},      // a tie keeps the smaller k
        {{0.8}, 1, 1, 0.8, 0.8},
        {{0.7, 0.7, 0.7}, 3, 3, 0.7, 0.7},        // all of one value
        {{0.7, 0.7, 0.2}, 3, 2, 0.7, 0.2},
        {{}, 5, 5, 0.0, 0.0},
    };
    for (Case c : cases) {
        const THighGroup r = ReduceToTwoLevels(c.g, c.n);
        EXPECT_EQ(r.k, c.k) << c.n << " " << c.high;
        EXPECT_EQ(r.high, c.high);
        EXPECT_EQ(r.low, c.low);
    }
}

TEST(ArrayPointTest, UniformStringIsNTimesTheModule) {
    for (const int n : {1, 4, 12}) {
        const Tpvmodule m = FittedModule();
        TIV iv = StringsOf({n}, m);
        iv.Temperature = 40.0;
        iv.Irradiance = 0.8;
        TivAns module;
        ComputeModuleCurve(module, m, 0.8, 40.0, false, 1.0);
        TSweepContext ctx;
        bool first = true;
        int solved = 0;
        for (const TivDataSeries& p : module.Curve) {
            ctx.SweepResistance = n * p.LoadResistance;
            if (SolveArrayPoint(iv, ctx, first, false, nullptr, 0) != 0) {
                continue;
            }
            first = false;
            ++solved;
            EXPECT_EQ(ctx.Strings[0].HighCount, n);
            EXPECT_NEAR(ctx.SweepVoltage, n * p.Voltage, 2e-4 * n) << n << " at " << p.Voltage;
        }
        EXPECT_GE(solved, static_cast<int>(module.Curve.size()) - 1) << n;
    }
}

TEST(ArrayPointTest, StringWithoutModulesCarriesNothing) {
    const Tpvmodule m = FittedModule();
    TIV alone = StringsOf({6}, m);
    TIV withEmpty = StringsOf({6, 0}, m);
    TSweepContext a;
    TSweepContext b;
    for (const double r : {0.5, 2.0, 4.0, 20.0}) {
        a.SweepResistance = b.SweepResistance = r;
        ASSERT_EQ(SolveArrayPoint(alone, a, r == 0.5, false, nullptr, 0), 0);
        ASSERT_EQ(SolveArrayPoint(withEmpty, b, r == 0.5, false, nullptr, 0), 0);
        EXPECT_NEAR(a.SweepVoltage, b.SweepVoltage, 1e-9);
        EXPECT_FALSE(b.Strings[1].Active);
    }
}

TEST(ArrayPointTest, ShadeTakesBeamOnlyAndTemperatureCanBeIgnored) {
    const Tpvmodule m = FittedModule();
    struct Case {
        int density;
        double g;
    };
    for (const Case c : {Case{100, 0.3}, Case{50, 0.65}, Case{0, 1.0}}) {
        TIV iv = StringsOf({1}, m);
        iv.ShadeDensity = c.density;
        iv.DirectRatio = 0.7;
        iv.UseTemperature = 0;
        iv.Temperature = 60.0;
        iv.Syst.At(0, 0, 0).ShadeRate = 1.0;
        TSweepContext ctx;
        ctx.SweepResistance = 1.0;
        ASSERT_EQ(SolveArrayPoint(iv, ctx, true, false, nullptr, 0), 0);
        EXPECT_NEAR(ctx.StringPhotoCurrents[0][0], m.Il * c.g, 1e-12) << c.density;
        EXPECT_EQ(ctx.Strings[0].StringTemperature, 25.0);
        EXPECT_EQ(ctx.Strings[0].SaturationCurrentT, m.Io);
    }
}

TEST(ArrayPointTest, TemperatureExponentIsTestedOnlyWhenUsed) {
    TIV iv = StringsOf({3}, FittedModule());
    iv.Temperature = 25.0 + 301.0 / 0.09672;
    TSweepContext ctx;
    ctx.SweepResistance = 1.0;
    EXPECT_EQ(SolveArrayPoint(iv, ctx, true, false, nullptr, 0), 1);
    EXPECT_FALSE(ctx.Strings[0].Active);
    iv.UseTemperature = 0;
    EXPECT_EQ(SolveArrayPoint(iv, ctx, true, false, nullptr, 0), 0);
    EXPECT_EQ(ctx.Strings[0].StringTemperature, 25.0);
}

TEST(ArrayPointTest, BlockingDiodeStopsTheReverseCurrentOfALowerString) {
    const Tpvmodule m = FittedModule();
    const double r = 1000.0; // near open circuit
    double voltage[2] = {};
    for (const int blocking : {0, 1}) {
        TIV iv = StringsOf({10, 5}, m);
        iv.UseBlockingDiode = blocking;
        TSweepContext ctx;
        ctx.SweepResistance = r;
        ASSERT_EQ(SolveArrayPoint(iv, ctx, true, false, nullptr, 0), 0) << blocking;
        voltage[blocking] = ctx.SweepVoltage;
        const double high = StringCurrent(ctx, 0);
        const double low = StringCurrent(ctx, 1);
        EXPECT_LT(low, 0.0) << blocking; // the lower string would take current
        const double load = blocking ? high : high + low;
        // The blocked string stays in the Newton derivatives, so that point
        // converges slowly and stops near, not at, the load equation.
        EXPECT_NEAR(load, ctx.SweepVoltage / r, blocking ? 0.02 * load : 1e-6) << blocking;
    }
    EXPECT_GT(voltage[1], voltage[0] + 1.0);
}

TEST(ArrayPointTest, InverterOutsideTheTreeAndMissingDocument) {
    TIV iv = StringsOf({3}, FittedModule());
    TSweepContext ctx;
    ctx.SweepResistance = 1.0;
    ctx.SweepVoltage = 7.0;
    EXPECT_EQ(SolveArrayPoint(iv, ctx, true, false, nullptr, 1), 0);
    EXPECT_EQ(ctx.SweepVoltage, 7.0);
    EXPECT_EQ(SolveArrayPoint(iv, ctx, true, true, nullptr, 0), 1);
    Tkage empty;
    EXPECT_EQ(SolveArrayPoint(iv, ctx, true, true, &empty, 0), 1);
    EXPECT_EQ(ctx.SweepVoltage, 7.0);
}

TEST(ArrayPointTest, InvertBlockWithScalingAndSingular) {
    TBlock2x2 m = {{{4.0, 7.0}, {2.0, 6.0}}};
    ASSERT_TRUE(InvertBlock2x2(m));
    EXPECT_NEAR(m[0][0], 0.6, 1e-15);
    EXPECT_NEAR(m[0][1], -0.7, 1e-15);
    EXPECT_NEAR(m[1][0], -0.2, 1e-15);
    EXPECT_NEAR(m[1][1], 0.4, 1e-15);
    // Entries beyond 1e150 whose plain determinant would overflow.
    TBlock2x2 big = {{{3e200, 1e200}, {1e200, 2e200}}};
    ASSERT_TRUE(InvertBlock2x2(big));
    EXPECT_NEAR(big[0][0] * 3e200 + big[0][1] * 1e200, 1.0, 1e-12);
    EXPECT_NEAR(big[1][0] * 3e200 + big[1][1] * 1e200, 0.0, 1e-12);
    TBlock2x2 singular = {{{1.0, 2.0}, {2.0, 4.0}}};
    const TBlock2x2 before = singular;
    EXPECT_FALSE(InvertBlock2x2(singular));
    EXPECT_EQ(singular, before);
}

// The uniform inverse against the full one over random blocks of every
// magnitude, with the margins of the scaling and a zero determinant.
TEST(ArrayPointTest, UniformInverseHasTheFullInversesBits) {
    std::mt19937_64 rng(20261217);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-200, 200);
    // The mantissa drawn first, in a statement of its own (a call's arguments
    // are in no set order).
    auto value = [&] {
        const double m = mantissa(rng);
        return std::ldexp(m, exponent(rng));
    };
    std::vector<std::array<double, 2>> cases = {
        {-3.0, 0.0}, {-3.0, -0.0}, {1e150, 0.0}, {-1e150, 2.0}, {std::nextafter(1e150, 1e300), 0.0},
        {2e150, 0.0}, {-4.0, 3e151}, {1.0, 1.0}, {-1.0, -1.0}, {0.0, 0.0}, {5e-324, 0.0}};
    for (int i = 0; i < 20000; ++i) {
        cases.push_back({value(), i % 2 == 0 ? 0.0 : value()});
    }
    for (const auto& [d, c] : cases) {
        TBlock2x2 full = {{{d, c}, {-1.0, 1.0}}};
        TBlock2x2 uniform = full;
        const bool fullOk = InvertBlock2x2(full);
        ASSERT_EQ(InvertUniformBlock2x2(uniform), fullOk) << d << " " << c;
        if (!fullOk) {
            continue;
        }
        for (const auto& [r, s] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}}) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(uniform[r][s]),
                      std::bit_cast<std::uint64_t>(full[r][s]))
                << d << " " << c << " [" << r << "][" << s << "]";
        }
    }
}

namespace {

// A string of four whose block is singular: no series or shunt conductance,
// and a low group whose diode current underflows to 0, so that the shaded
// string's block has determinant 0.
TIV SingularString() {
    Tpvmodule m = FittedModule();
    m.Io = 1e-200;
    m.Rs = std::numeric_limits<double>::infinity();
    m.Rp = std::numeric_limits<double>::infinity();
    TIV iv = StringsOf({4}, m);
    iv.UseBypassDiode = 0;
    iv.Syst.At(0, 0, 3).ShadeRate = 1.0;
    return iv;
}

} // namespace

TEST(ArrayPointTest, SingularBlockFailsThePointAndIsReportedOnce) {
    TIV iv = SingularString();
    TRecordingSink sink;
    Progress::ClearAbort();
    TSweepContext ctx;
    ctx.SweepResistance = 1.0;
    EXPECT_EQ(SolveArrayPoint(iv, ctx, true, false, nullptr, 0), 1);
    EXPECT_TRUE(ProgramState().Abort);
    EXPECT_EQ(SolveArrayPoint(iv, ctx, false, false, nullptr, 0), 1);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "計算エラー");
    Progress::ClearAbort();
}

// A call that starts from the parabola through the last three solved points:
// where it converges, the point of the call from the point before within a
// part in a billion; where the start is out of range, or
// its block singular, it fails and leaves the context as it was, unreported,
// and the call again from the point before gives that call's bits.
TEST(ArrayPointTest, PredictedStartsSolveThePointOrLeaveTheContextAsItWas) {
    const Tpvmodule m = FittedModule();
    for (const bool outOfRange : {false, true}) {
        SCOPED_TRACE(outOfRange);
        TIV iv = StringsOf({4, 4, 3}, m);
        iv.Syst.At(0, 2, 0).ShadeRate = 0.5;
        TSweepContext predicted;
        TSweepContext before;
        predicted.KeepsRecentPoints = true;
        const double loads[] = {2.0, 2.2, 2.4, 2.6};
        for (int k = 0; k < 3; ++k) {
            predicted.SweepResistance = before.SweepResistance = loads[k];
            ASSERT_EQ(SolveArrayPoint(iv, predicted, k == 0, false, nullptr, 0), 0);
            ASSERT_EQ(SolveArrayPoint(iv, before, k == 0, false, nullptr, 0), 0);
        }
        if (outOfRange) {
            predicted.Evaluations[0].Recent[2][0] = 1e4;
        }
        const double voltage = predicted.SweepVoltage;
        const auto junctions = predicted.StringJunctionVoltages;
        predicted.SweepResistance = before.SweepResistance = loads[3];
        predicted.StartPredicted = true;
        Progress::ClearAbort();
        const int solved = SolveArrayPoint(iv, predicted, false, false, nullptr, 0);
        ASSERT_EQ(SolveArrayPoint(iv, before, false, false, nullptr, 0), 0);
        if (!outOfRange) {
            ASSERT_EQ(solved, 0);
            EXPECT_NEAR(predicted.SweepVoltage, before.SweepVoltage, 1e-9 * before.SweepVoltage);
            continue;
        }
        EXPECT_EQ(solved, 1);
        EXPECT_FALSE(ProgramState().Abort);
        EXPECT_TRUE(SameBits(predicted.SweepVoltage, voltage));
        for (std::size_t s = 0; s < junctions.size(); ++s) {
            EXPECT_TRUE(SameBits(predicted.StringJunctionVoltages[s], junctions[s])) << s;
        }
        predicted.StartPredicted = false;
        ASSERT_EQ(SolveArrayPoint(iv, predicted, false, false, nullptr, 0), 0);
        EXPECT_TRUE(SameBits(predicted.SweepVoltage, before.SweepVoltage));
        for (std::size_t s = 0; s < junctions.size(); ++s) {
            EXPECT_TRUE(SameBits(predicted.StringJunctionVoltages[s],
                                 before.StringJunctionVoltages[s]))
                << s;
        }
    }

    // The singular block of a predicted start is not reported; from the
    // point before it is, once.
    TIV iv = SingularString();
    TRecordingSink sink;
    Progress::ClearAbort();
    TSweepContext ctx;
    ctx.SweepResistance = 1.0;
    ctx.StartPredicted = true;
    EXPECT_EQ(SolveArrayPoint(iv, ctx, true, false, nullptr, 0), 1);
    EXPECT_FALSE(ProgramState().Abort);
    EXPECT_TRUE(sink.texts.empty());
    ctx.StartPredicted = false;
    EXPECT_EQ(SolveArrayPoint(iv, ctx, false, false, nullptr, 0), 1);
    EXPECT_TRUE(ProgramState().Abort);
    EXPECT_EQ(sink.texts.size(), 1u);
    Progress::ClearAbort();
}

// A later call takes the inverter and the diode settings its sweep's first
// call found; a context whose first call was for another inverter, or none,
// looks them up as SolveArrayPoint does: the same bits either way.
TEST(ArrayPointTest, LaterCallsTakeWhatTheFirstCallFound) {
    const Tpvmodule m = FittedModule();
    TIV iv;
    iv.InverterCount = 2;
    iv.Syst.SetSize(2, 3, 5);
    iv.UseBypassDiode = 1;
    const int lengths[2][3] = {{4, 4, 0}, {3, 5, 4}};
    for (std::size_t i = 0; i < 2; ++i) {
        TivInv& inv = iv.Syst.Inverters[i];
        inv.StringCount = i == 0 ? 2 : 3;
        inv.SeriesCount = 5;
        for (std::size_t s = 0; s < 3; ++s) {
            inv.Strings[s].ModuleCount = lengths[i][s];
            inv.Strings[s].Module = m;
        }
    }
    iv.Syst.Inverters[1].MpptKind = StringMppt;
    iv.Syst.At(1, 1, 0).ShadeRate = 0.6;
    iv.Syst.At(1, 1, 0).Shaded = true;
    const auto same = [](const TSweepContext& x, const TSweepContext& y) {
        if (!SameBits(x.SweepVoltage, y.SweepVoltage) || !SameBits(x.LoadResidual, y.LoadResidual) ||
            !SameBits(x.StringPowerSum, y.StringPowerSum) || x.StringCount() != y.StringCount()) {
            return false;
        }
        for (std::size_t s = 0; s < x.StringJunctionVoltages.size(); ++s) {
            if (!SameBits(x.StringJunctionVoltages[s], y.StringJunctionVoltages[s])) {
                return false;
            }
        }
        return true;
    };
    for (const int firstFor : {-1, 0, 1}) {
        SCOPED_TRACE(firstFor);
        TSweepContext later;
        TSweepContext looked;
        if (firstFor >= 0) {
            later.SweepResistance = looked.SweepResistance = 1.0;
            ASSERT_EQ(SolveArrayPoint(iv, later, true, false, nullptr, firstFor), 0);
            ASSERT_EQ(SolveArrayPoint(iv, looked, true, false, nullptr, firstFor), 0);
        }
        EXPECT_EQ(later.SweepInverter,
                  firstFor >= 0 ? &iv.Syst.Inverters[static_cast<std::size_t>(firstFor)]
                                : nullptr);
        for (const double r : {1.5, 2.5, 4.0, 7.0}) {
            later.SweepResistance = looked.SweepResistance = r;
            const int a = SolveLaterArrayPoint(iv, later, 1);
            const int b = SolveArrayPoint(iv, looked, false, false, nullptr, 1);
            ASSERT_EQ(a, b) << r;
            ASSERT_TRUE(same(later, looked)) << r;
        }
        ASSERT_EQ(later.StringCount(), 3);
        // Only a first call prepares the strings.
        EXPECT_EQ(later.StringPowerSum > 0.0, firstFor == 1);
        // Outside the tree: nothing, as SolveArrayPoint answers.
        EXPECT_EQ(SolveLaterArrayPoint(iv, later, 2), 0);
        EXPECT_EQ(SolveLaterArrayPoint(iv, later, -1), 0);
    }
    // Resize forgets what a first call found.
    TSweepContext ctx;
    ctx.SweepResistance = 1.0;
    ASSERT_EQ(SolveArrayPoint(iv, ctx, true, false, nullptr, 1), 0);
    ctx.Resize(2);
    EXPECT_EQ(ctx.SweepInverter, nullptr);
}

namespace {

// A sweep's later points at listed loads, the fourth on started predicted,
// some of those from an extrapolation out of range (which fails); records
// every answer and the voltage it left.
class TListedPoints final : public TSweepPoints {
public:
    TListedPoints(TSweepContext& ctx, std::vector<double> loads, std::vector<bool> wild)
        : ctx_(ctx), loads_(std::move(loads)), wild_(std::move(wild)) {
        Set();
    }
    bool Next(int solved) override {
        answers.emplace_back(solved, ctx_.SweepVoltage);
        if (++at_ == loads_.size()) {
            return false;
        }
        Set();
        return true;
    }
    bool Done() const { return at_ == loads_.size(); }

    std::vector<std::pair<int, double>> answers;

private:
    void Set() {
        ctx_.SweepResistance = loads_[at_];
        ctx_.StartPredicted = at_ >= 3;
        if (wild_[at_]) {
            ctx_.Evaluations[0].Recent[2] = {1e4, 1e4};
        }
    }

    TSweepContext& ctx_;
    std::vector<double> loads_;
    std::vector<bool> wild_;
    std::size_t at_ = 0;
};

} // namespace

// Two sweeps' later points side by side are the points one by one, bit for
// bit, in as many Newton passes: for sweeps of each loop (one uniform string
// with a twin, one or two evaluated strings, three) in pairs of one loop and
// of two, of several lengths either way round, with predicted starts that
// fail and are solved again from the point before.
TEST(ArrayPointTest, LaterPointsSideBySideAreThePointsOneByOne) {
    const Tpvmodule m = FittedModule();
    struct Case {
        std::vector<int> lengths;
        bool shadedA;
        bool shadedB;
        int bypass;
    };
    const Case cases[] = {{{4, 4}, false, false, 0}, {{4, 4}, false, true, 1},
                          {{4, 4}, true, true, 0},   {{5}, true, false, 1},
                          {{5}, true, true, 0},      {{4, 4, 3}, true, false, 1}};
    int retried = 0;
    for (const Case& c : cases) {
        for (int extra = -3; extra <= 3; extra += 2) {
            SCOPED_TRACE(::testing::Message() << c.lengths.size() << " " << c.shadedA << " "
                                              << c.shadedB << " " << extra);
            TIV iv = StringsOf(c.lengths, m);
            iv.UseBypassDiode = c.bypass;
            iv.ShadeDensity = 100;
            iv.DirectRatio = 0.8;
            TSweepContext a;
            TSweepContext b;
            for (TSweepContext* ctx : {&a, &b}) {
                const bool shaded = ctx == &a ? c.shadedA : c.shadedB;
                iv.Irradiance = ctx == &a ? 0.9 : 0.45;
                iv.Temperature = ctx == &a ? 35.0 : 15.0;
                iv.Syst.At(0, 0, 0).ShadeRate = shaded ? 0.6 : 0.0;
                ctx->KeepsRecentPoints = true;
                ctx->SweepResistance = 0.5;
                ASSERT_EQ(SolveArrayPoint(iv, *ctx, true, false, nullptr, 0), 0);
            }
            const auto loads = [](std::size_t n, double r0) {
                std::vector<double> r;
                for (std::size_t k = 0; k < n; ++k) {
                    r.push_back(r0 * std::pow(1.35, static_cast<double>(k)));
                }
                return r;
            };
            const auto wild = [](std::size_t n, std::size_t every) {
                std::vector<bool> w(n, false);
                for (std::size_t k = 4; k < n; k += every) {
                    w[k] = true;
                }
                return w;
            };
            const std::size_t nA = 12;
            const auto nB = static_cast<std::size_t>(12 + extra);
            TSweepContext aloneA = a;
            TSweepContext aloneB = b;
            TListedPoints oneA(aloneA, loads(nA, 0.7), wild(nA, 3));
            TListedPoints oneB(aloneB, loads(nB, 0.8), wild(nB, 2));
            for (auto [ctx, points] : {std::pair{&aloneA, &oneA}, std::pair{&aloneB, &oneB}}) {
                while (true) {
                    int solved = SolveLaterArrayPoint(iv, *ctx, 0);
                    if (solved != 0 && ctx->StartPredicted) {
                        ++retried;
                        ctx->StartPredicted = false;
                        solved = SolveLaterArrayPoint(iv, *ctx, 0);
                    }
                    if (!points->Next(solved)) {
                        break;
                    }
                }
            }

            TListedPoints twoA(a, loads(nA, 0.7), wild(nA, 3));
            TListedPoints twoB(b, loads(nB, 0.8), wild(nB, 2));
            SolveLaterArrayPointsSideBySide(iv, 0, a, twoA, b, twoB);
            // The sweep left over goes on alone from the load it was given.
            ASSERT_TRUE(twoA.Done() || twoB.Done());
            for (auto [ctx, points] : {std::pair{&a, &twoA}, std::pair{&b, &twoB}}) {
                while (!points->Done()) {
                    int solved = SolveLaterArrayPoint(iv, *ctx, 0);
                    if (solved != 0 && ctx->StartPredicted) {
                        ctx->StartPredicted = false;
                        solved = SolveLaterArrayPoint(iv, *ctx, 0);
                    }
                    points->Next(solved);
                }
            }
            for (const auto& [one, two, x, y] :
                 {std::tuple{&oneA, &twoA, &aloneA, &a}, std::tuple{&oneB, &twoB, &aloneB, &b}}) {
                ASSERT_EQ(one->answers.size(), two->answers.size());
                for (std::size_t k = 0; k < one->answers.size(); ++k) {
                    EXPECT_EQ(one->answers[k].first, two->answers[k].first) << k;
                    EXPECT_TRUE(SameBits(one->answers[k].second, two->answers[k].second)) << k;
                }
                EXPECT_EQ(x->NewtonPasses, y->NewtonPasses);
                EXPECT_TRUE(SameBits(x->LoadResidual, y->LoadResidual));
                for (std::size_t s = 0; s < c.lengths.size(); ++s) {
                    EXPECT_TRUE(
                        SameBits(x->StringJunctionVoltages[s], y->StringJunctionVoltages[s]))
                        << s;
                }
            }
        }
    }
    // The wild starts failed and were solved again.
    EXPECT_GT(retried, 100);
}

// A string whose modules lie in two arrays, alternately, at the same row:
// each module takes the light of its own array (the light of a position is
// read once for the positions of one array row in a row).
TEST(ArrayPointTest, ModulesTakeTheLightOfTheirOwnArrayRow) {
    const Tpvmodule m = FittedModule();
    Tkage document;
    const auto wiring = [](int first) {
        return [first](int cell) { return TPlace{0, 0, first + 2 * cell}; };
    };
    const Tpanel bright = WiredArray(m, 2, wiring(0));
    const Tpanel dim = WiredArray(m, 2, wiring(1));
    document.AddObject(&bright);
    document.AddObject(&dim);
    TIV iv;
    SizeCalculator(iv, document, 1, 1, 4);
    PrepareIvSystem(iv, document);
    const double light[2] = {1.0, 0.4};
    for (unsigned a = 0; a < 2; ++a) {
        Tpanel& p = *const_cast<Tpanel*>(document.GetPanel(a));
        p.PlaneDirect = 0.8 * light[a];
        p.PlaneDiffuse = 0.2 * light[a];
        p.PlaneGlobal = light[a];
        p.ModuleTemperature = 25.0;
    }
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(iv.Syst.At(0, 0, k).ArrayIndex, k % 2) << k;
        ASSERT_EQ(iv.Syst.At(0, 0, k).Row, iv.Syst.At(0, 0, 0).Row) << k;
    }
    TSweepContext ctx;
    ASSERT_TRUE(PrepareArraySweep(iv, ctx, true, &document, 0));
    // Two modules at the bright array's light, two at the dim one's.
    EXPECT_EQ(ctx.Strings[0].HighCount, 2);
    EXPECT_FALSE(ctx.Strings[0].Uniform);
    EXPECT_LT(ctx.StringPhotoCurrents[0][1], 0.6 * ctx.StringPhotoCurrents[0][0]);
}

TEST(ArrayPointTest, StringMaximaFollowTheShadedMarks) {
    const Tpvmodule m = FittedModule();
    TIV iv = StringsOf({4, 4}, m);
    iv.Syst.Inverters[0].MpptKind = StringMppt;
    TSweepContext ctx;
    double previous = 0.0;
    bool first = true;
    for (double r = 0.5; r < 40.0; r *= 1.05) {
        ctx.SweepResistance = r;
        ASSERT_EQ(SolveArrayPoint(iv, ctx, first, false, nullptr, 0), 0);
        first = false;
        const TStringSweep& w = ctx.Strings[0];
        EXPECT_EQ(w.RecentPowers.y, previous);
        previous = w.RecentPowers.z;
        // Unshaded strings: each module at the string current.
        const double i = StringCurrent(ctx, 0);
        EXPECT_NEAR(w.RecentPowers.z, i * (ctx.SweepVoltage),
                    1e-3 * std::max(1.0, w.RecentPowers.z));
        EXPECT_NEAR(ctx.StringPowerSum, 2.0 * w.RecentPowers.z, 1e-9 * std::max(1.0, previous));
    }
    TivAns module;
    ComputeModuleCurve(module, m, 1.0, 25.0, false, 1.0);
    EXPECT_NEAR(ctx.Strings[0].MaxPower, 4.0 * module.Pmax, 0.02 * 4.0 * module.Pmax);
    EXPECT_GT(ctx.Strings[0].MaxPowerVoltage, 0.0);
}

// The uniform string's points against the module equation written out here:
// the current the load takes, (n x - V) / (n Rs), is what a module gives at
// its junction voltage x, Iph - Io (exp(beta x) - 1) - Gsh x, and the string's
// power is n (x - i Rs) i of that current i.
TEST(ArrayPointTest, UniformStringPointsSatisfyTheModuleEquation) {
    const Tpvmodule m = FittedModule();
    TIV iv = StringsOf({4}, m);
    iv.Syst.Inverters[0].MpptKind = StringMppt; // the string's own maxima
    TSweepContext ctx;
    bool first = true;
    double worst = 0.0;
    double io = 0.0;
    for (double r = 0.05; r < 400.0; r *= 1.3) {
        ctx.SweepResistance = r;
        ASSERT_EQ(SolveArrayPoint(iv, ctx, first, false, nullptr, 0), 0) << r;
        first = false;
        const TStringSweep& w = ctx.Strings[0];
        const double x = ctx.StringJunctionVoltages[0][0];
        const double module = ctx.StringPhotoCurrents[0][0] -
                              w.SaturationCurrentT * (std::exp(w.DiodeSlope * x) - 1.0) -
                              w.ShuntConductance[0] * x;
        worst = std::max(worst, std::fabs(module - StringCurrent(ctx, 0)));
        io = w.SaturationCurrentT;
        const double power = 4.0 * (x - module * w.Rs) * module;
        EXPECT_NEAR(w.RecentPowers.z, power, 1e-10 * std::fabs(power) + 1e-12) << r;
    }
    ASSERT_GT(io, 0.0);
    EXPECT_LT(worst, 0.2 * io);
}

TEST(ArrayPointTest, OneMakersModulesUseTheReducedLaws) {
    Tkage document; // given, not used for the light
    for (const char* maker : {"キャノン", "キャノン ", "maker"}) {
        Tpvmodule m = FittedModule();
        m.Maker = maker;
        TIV iv = StringsOf({2}, m);
        iv.Temperature = 45.0;
        iv.Irradiance = 0.6;
        iv.ShuntFactor = 0.5;
        TSweepContext ctx;
        ctx.SweepResistance = 2.0;
        ASSERT_EQ(SolveArrayPoint(iv, ctx, true, false, &document, 0), 0) << maker;
        const bool reduced = std::string(maker) == "キャノン";
        const double e = 20.0 * 0.09672;
        const TStringSweep& w = ctx.Strings[0];
        EXPECT_DOUBLE_EQ(w.SaturationCurrentT, m.Io * std::exp(reduced ? 0.7 * e : e)) << maker;
        EXPECT_DOUBLE_EQ(ctx.StringPhotoCurrents[0][0],
                         m.Il * (1.0 + 20.0 * 0.00051029 * (reduced ? 0.6 : 1.0)) * 0.6)
            << maker;
        const double gsh = reduced ? (1.0 - 0.4 * 0.5) / m.Rp : Diode::ShuntConductance(m, 0.6);
        EXPECT_DOUBLE_EQ(w.ShuntConductance[0], gsh) << maker;
    }
}

// Equal strings share their Newton evaluation; every value of a sweep must
// match the sweep that evaluates each string on its own, over random arrays
// drawn from a few string kinds so that equal strings are common.
TEST(ArrayPointTest, SharingEqualStringsChangesNoBit) {
    std::mt19937 random(20261217);
    const Tpvmodule m = FittedModule();
    std::uniform_int_distribution<int> kinds(1, 3);
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> lengths(3, 6);
    std::uniform_real_distribution<double> shade(0.0, 1.0);
    int shared = 0;
    int uniformAlone = 0;
    for (int trial = 0; trial < 60; ++trial) {
        // A few kinds: length and shade of the first module.
        const int kindCount = kinds(random);
        std::vector<std::pair<int, double>> kind;
        for (int k = 0; k < kindCount; ++k) {
            const int length = lengths(random); // drawn before the shade
            kind.emplace_back(length, coin(random) ? shade(random) : 0.0);
        }
        std::uniform_int_distribution<int> pick(0, kindCount - 1);
        std::vector<int> chosen(static_cast<std::size_t>(2 + trial % 5));
        std::vector<int> stringLengths;
        for (int& c : chosen) {
            c = pick(random);
            stringLengths.push_back(kind[static_cast<std::size_t>(c)].first);
        }
        TIV iv = StringsOf(stringLengths, m);
        iv.UseBypassDiode = coin(random);
        iv.UseBlockingDiode = coin(random);
        iv.Irradiance = 0.2 + 0.8 * shade(random);
        iv.Temperature = 10.0 + 50.0 * shade(random);
        if (coin(random)) {
            iv.Syst.Inverters[0].MpptKind = StringMppt;
        }
        for (std::size_t s = 0; s < chosen.size(); ++s) {
            iv.Syst.At(0, static_cast<int>(s), 0).ShadeRate =
                kind[static_cast<std::size_t>(chosen[s])].second;
        }
        TSweepContext one;
        TSweepContext each;
        each.ShareEqualStrings = false;
        // And the general loop where one uniform string with its twins has a
        // loop of its own.
        TSweepContext general;
        general.UniformStringPath = false;
        bool first = true;
        for (double r = 0.05; r < 400.0; r *= 1.15) {
            one.SweepResistance = each.SweepResistance = general.SweepResistance = r;
            const int a = SolveArrayPoint(iv, one, first, false, nullptr, 0);
            const int b = SolveArrayPoint(iv, each, first, false, nullptr, 0);
            const int c = SolveArrayPoint(iv, general, first, false, nullptr, 0);
            first = false;
            ASSERT_EQ(a, b) << trial << " at " << r;
            ASSERT_EQ(a, c) << trial << " at " << r;
            ASSERT_EQ(std::bit_cast<uint64_t>(one.SweepVoltage),
                      std::bit_cast<uint64_t>(general.SweepVoltage))
                << trial << " at " << r;
            ASSERT_EQ(std::bit_cast<uint64_t>(one.LoadResidual),
                      std::bit_cast<uint64_t>(general.LoadResidual))
                << trial << " at " << r;
            ASSERT_EQ(std::bit_cast<uint64_t>(one.VoltageStep),
                      std::bit_cast<uint64_t>(general.VoltageStep))
                << trial << " at " << r;
            ASSERT_EQ(std::bit_cast<uint64_t>(one.SweepVoltage),
                      std::bit_cast<uint64_t>(each.SweepVoltage))
                << trial << " at " << r;
            ASSERT_EQ(std::bit_cast<uint64_t>(one.StringPowerSum),
                      std::bit_cast<uint64_t>(each.StringPowerSum))
                << trial << " at " << r;
            ASSERT_EQ(std::bit_cast<uint64_t>(one.LoadResidual),
                      std::bit_cast<uint64_t>(each.LoadResidual))
                << trial << " at " << r;
            for (std::size_t s = 0; s < chosen.size(); ++s) {
                for (std::size_t j = 0; j < 2; ++j) {
                    ASSERT_EQ(std::bit_cast<uint64_t>(one.StringJunctionVoltages[s][j]),
                              std::bit_cast<uint64_t>(each.StringJunctionVoltages[s][j]))
                        << trial << " string " << s << " at " << r;
                }
                ASSERT_EQ(std::bit_cast<uint64_t>(one.Strings[s].MaxPower),
                          std::bit_cast<uint64_t>(each.Strings[s].MaxPower));
                for (std::size_t j = 0; j < 2; ++j) {
                    ASSERT_EQ(std::bit_cast<uint64_t>(one.StringJunctionVoltages[s][j]),
                              std::bit_cast<uint64_t>(general.StringJunctionVoltages[s][j]))
                        << trial << " string " << s << " at " << r;
                }
                ASSERT_EQ(std::bit_cast<uint64_t>(one.Strings[s].MaxPower),
                          std::bit_cast<uint64_t>(general.Strings[s].MaxPower));
            }
        }
        for (const int t : one.StringTwins) {
            shared += t >= 0 ? 1 : 0;
        }
        uniformAlone += one.Evaluations.size() == 1 && one.Evaluations[0].Uniform ? 1 : 0;
    }
    // The cases really shared strings, and often left one uniform string.
    EXPECT_GT(shared, 30);
    EXPECT_GT(uniformAlone, 5);
}

}  // namespace iv_arraypoint_test_file
