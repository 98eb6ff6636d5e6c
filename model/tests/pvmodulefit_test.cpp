/*
 * Checks the fit of a single-diode model to a module's data sheet values. SheetModule fills in the
 * sheet numbers, FitDiodeParameters derives the diode fields from them, and the tests compare
 * those fields with reference numbers or pass the module to ModelCurrent, which solves the same
 * equation by a separate route. Failure cases pair bad input with the message caught by a
 * TRecordingSink and with fields that must keep their old values.
 */
#include "core/tests/recordingsink.h"
#include "core/textutil.h"
#include "localisation/transstring.h"
#include "model/pvmodule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace model_pvmodulefit_test_file {

namespace {

// Sets the sheet inputs only; the diode fields stay as constructed until a fit succeeds. Pmax is
// the product, so it cannot disagree with Vpm and Ipm.
Tpvmodule SheetModule(double cells, double voc, double isc, double vpm, double ipm, double dn) {
    Tpvmodule m;
    m.CellCount = cells;
    m.UsedVoc = voc;
    m.UsedIsc = isc;
    m.Vpm = vpm;
    m.Ipm = ipm;
    m.Pmax = vpm * ipm;
    m.Dn = dn;
    return m;
}

// An independent evaluation of the fitted model: the current at voltage v by
// bisection on the implicit single-diode equation at 25 degC.
double ModelCurrent(const Tpvmodule& m, double v) {
    // This is q / (Df k T), per volt. With Df 54 it is about 0.72, so 21.6 V gives an exponent
    // near 15.6.
    const double beta = 1.602176565e-19 / (m.Df * 1.3806503e-23 * 298.15);
    auto residual = [&](double i) {
        const double vd = v + i * m.Rs;
        // The value falls as i grows, so a positive residual puts the root above i and the search
        // raises lo. expm1 keeps its digits when vd is close to zero.
        return m.Il - m.Io * std::expm1(beta * vd) - vd / m.Rp - i;
    };
    // The bracket scales with Il and reaches below zero, as the current turns negative past open
    // circuit. For Il 6.512 it spans -14.024 to 14.024.
    double lo = -2.0 * m.Il - 1.0;
    double hi = 2.0 * m.Il + 1.0;
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        (residual(mid) > 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

TEST(DiodeFit, ThirtySixCellModule) {
    Tpvmodule m = SheetModule(36, 21.6, 6.5, 17.2, 5.8, 1.5);
    ASSERT_TRUE(m.FitDiodeParameters(true));
    EXPECT_NEAR(m.Il, 6.512, 0.0005);
    // Compared as a ratio, because an ordinary absolute tolerance would swamp a value near 1e-6.
    EXPECT_NEAR(m.Io / 1.078e-6, 1.0, 0.001);
    EXPECT_NEAR(m.Rs, 0.1420, 0.00005);
    EXPECT_NEAR(m.Rp, 75.27, 0.005);
    EXPECT_EQ(m.Df, 54.0);
    EXPECT_NEAR(m.Dfs, 4.225, 0.0005);
    EXPECT_EQ(m.Dfb, m.Dfs);
    EXPECT_EQ(m.Ios, 10.0 * m.Io);
    EXPECT_EQ(m.Iob, m.Ios);
}

TEST(DiodeFit, SixtyCellModuleWithEitherIdealityFactor) {
    Tpvmodule m = SheetModule(60, 37.0, 8.5, 30.0, 8.0, 1.5);
    ASSERT_TRUE(m.FitDiodeParameters(true));
    EXPECT_NEAR(m.Rp, -200.5, 0.05); // a negative shunt is a result, not a failure
    EXPECT_NEAR(m.Rs, 0.1256, 0.00005);

    // Refits the same object, so the negative Rp of the first fit must not carry over. Df becomes
    // 1.0 * 60.
    m.Dn = 1.0;
    ASSERT_TRUE(m.FitDiodeParameters(true));
    EXPECT_NEAR(m.Rp, 541.0, 0.5);
    EXPECT_NEAR(m.Rs, 0.308, 0.0005);
    EXPECT_EQ(m.Df, 60.0);
}

TEST(DiodeFit, InputChecksInOrderWithTheirMessages) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->pvmodule;
    struct TCase {
        const char* what;
        Tpvmodule module;
        const std::string* message;
        double df; // Df afterwards (-7: unchanged)
    };
    Tpvmodule noCells = SheetModule(0, 21.6, 6.5, 17.2, 5.8, 1.5);
    Tpvmodule noIpm = SheetModule(36, 21.6, 6.5, 17.2, 0.0003, 1.5);
    noIpm.CellCount = 0; // the cell count is checked first
    Tpvmodule noVoc = SheetModule(36, -1.0, 6.5, 17.2, 5.8, 0.0);
    // Dn is zero here as well, so getting ErrMsg1 shows that Voc is checked before Dn.
    noVoc.UsedVoc = 0.0002;
    Tpvmodule noDn = SheetModule(36, 21.6, 6.5, 17.2, 5.8, 0.0003);
    // Df is 1 * 1, so beta is about 38.9 and beta * Vpm about 233, above the limit of 200.
    Tpvmodule steep = SheetModule(1, 0.7, 6.5, 6.0, 5.8, 1.0);
    Tpvmodule diverging = SheetModule(36, 17.0, 6.5, 17.2, 5.8, 1.5); // Vpm above Voc
    TCase cases[] = {
        {"no cells", noCells, &texts.ErrMsg0, -7.0},
        {"no cells first", noIpm, &texts.ErrMsg0, -7.0},
        {"no Voc", noVoc, &texts.ErrMsg1, -7.0},
        {"no Dn", noDn, &texts.ErrMsg2, -7.0},
        {"beta Vpm above 200", steep, &texts.ErrMsg3, 1.0},
        {"no convergence", diverging, &texts.ErrMsg4, 54.0},
    };
    for (TCase& c : cases) {
        // Marker values no fit would give: Df shows how far the call got, since it is stored
        // before the last two failures, and Rs shows that no result was written.
        c.module.Df = -7.0;
        c.module.Rs = 5.0;
        TRecordingSink sink;
        EXPECT_FALSE(c.module.FitDiodeParameters(false)) << c.what;
        ASSERT_EQ(sink.Shown().size(), 1u) << c.what;
        EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
        EXPECT_EQ(sink.Shown()[0].text, UnescapeNewlines(*c.message)) << c.what;
        EXPECT_EQ(c.module.Df, c.df) << c.what;
        EXPECT_EQ(c.module.Rs, 5.0) << c.what; // outputs only on success

        TRecordingSink quiet;
        EXPECT_FALSE(c.module.FitDiodeParameters(true)) << c.what;
        EXPECT_TRUE(quiet.Shown().empty()) << c.what;
    }
    // A negative Vpm passes the magnitude check and fails later.
    Tpvmodule negative = SheetModule(36, 21.6, 6.5, -17.2, 5.8, 1.5);
    TRecordingSink sink;
    EXPECT_FALSE(negative.FitDiodeParameters(false));
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_NE(sink.Shown()[0].text, UnescapeNewlines(texts.ErrMsg1));
}

// The comparisons are exact, so a solver that started from the stale Rs, Rp or Io would show even
// in the last digit.
TEST(DiodeFit, StartsFromFixedValuesNotThePreviousFit) {
    Tpvmodule a = SheetModule(36, 21.6, 6.5, 17.2, 5.8, 1.5);
    Tpvmodule b = a;
    b.Rs = 3.0;
    b.Rp = -1.0;
    b.Io = 1.0;
    ASSERT_TRUE(a.FitDiodeParameters(true));
    ASSERT_TRUE(b.FitDiodeParameters(true));
    EXPECT_EQ(a.Rs, b.Rs);
    EXPECT_EQ(a.Rp, b.Rp);
    EXPECT_EQ(a.Io, b.Io);
}

// Over random crystalline data sheets: every fitted curve passes through
// short circuit, open circuit and the maximum power point, where the power
// has its maximum.
TEST(DiodeFit, FittedCurvePassesThroughTheDataSheetPoints) {
    // The fixed seed repeats the same modules on each run with one standard library. Adding or
    // reordering draws changes every later sheet.
    std::mt19937 random(20261217);
    auto uniform = [&random](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(random);
    };
    int fitted = 0;
    for (int n = 0; n < 300; ++n) {
        const double cells = std::round(uniform(32, 96));
        const double vpm = cells * uniform(0.46, 0.54);
        const double voc = vpm * uniform(1.18, 1.26);
        const double isc = uniform(3.0, 12.0);
        const double ipm = isc * uniform(0.90, 0.96);
        const double dn = uniform(1.0, 1.5);
        Tpvmodule m = SheetModule(cells, voc, isc, vpm, ipm, dn);
        // A sheet without a solution is skipped here; the count after the loop stops the test from
        // passing on too few fits.
        if (!m.FitDiodeParameters(true)) {
            continue;
        }
        ++fitted;
        SCOPED_TRACE(testing::Message() << "cells " << cells << " Voc " << voc << " Isc " << isc
                                        << " Vpm " << vpm << " Ipm " << ipm << " Dn " << dn);
        EXPECT_NEAR(ModelCurrent(m, 0.0), isc, 1e-3 * isc);
        EXPECT_NEAR(ModelCurrent(m, voc), 0.0, 1e-3 * isc);
        EXPECT_NEAR(ModelCurrent(m, vpm), ipm, 1e-4 * isc);
        const double h = 1e-3 * vpm;
        const double p0 = vpm * ModelCurrent(m, vpm);
        // The central difference of power over voltage has the unit of a current, hence the
        // tolerance relative to isc. A zero slope could also be a minimum, so the points 2 % to
        // either side must not give more power.
        const double slope =
            ((vpm + h) * ModelCurrent(m, vpm + h) - (vpm - h) * ModelCurrent(m, vpm - h)) /
            (2.0 * h);
        EXPECT_NEAR(slope, 0.0, 1e-3 * isc);
        EXPECT_LE((vpm + 20 * h) * ModelCurrent(m, vpm + 20 * h), p0);
        EXPECT_LE((vpm - 20 * h) * ModelCurrent(m, vpm - 20 * h), p0);
        EXPECT_EQ(m.Df, dn * cells);
    }
    EXPECT_GE(fitted, 270);
}

} // namespace

}  // namespace model_pvmodulefit_test_file
