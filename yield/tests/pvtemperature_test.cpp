/*
 * Fixes the numbers of the three module temperature formulas, their default coefficients, and the
 * comparisons and grid conversions around them. A parameter struct goes into a calculator directly
 * or through the Set calls of TCalcPvTemprature, which holds one calculator at a time. Calc then
 * takes month, ambient temperature, irradiance in kW/m², wind speed and the mean-day flag. The
 * last test recomputes the formulas in long double to catch slips that the hand-picked values
 * miss.
 */
#include "yield/pvtemperature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace yield_pvtemperature_test_file {

namespace {

using namespace PvTemprature;

TEST(PvTemperatureTest, LinearFormulaWithTheOpenDefaults) {
    const TSimpleCalc calc{TSimpleParam()};
    // 1.0 x 20 + 34 x 1.0 + 0 gives 54; the wind speed 3.0 has no part in the linear formula.
    EXPECT_DOUBLE_EQ(calc.Calc(5, 20.0, 1.0, 3.0, false), 54.0);
    EXPECT_NEAR(calc.Calc(5, 20.0, 1.0, 3.0, true), 69.11, 0.005);
    // The mean-day flag scales the irradiance term by 13/9 and leaves the ambient term alone: 34 x
    // 13 / 9 is 49.11, plus 20 gives 69.11.
    EXPECT_DOUBLE_EQ(calc.Calc(5, 20.0, 1.0, 3.0, true), 20.0 + 34.0 * 13.0 / 9.0);
    // Zero irradiance: b1 x ambient + b3.
    const TSimpleCalc offset{[] {
        TSimpleParam p;
        p.annualCoeff = {0.9, 30.0, 1.5};
        return p;
    }()};
    EXPECT_DOUBLE_EQ(offset.Calc(1, 10.0, 0.0, 0.0, true), 0.9 * 10.0 + 1.5);
}

TEST(PvTemperatureTest, AnnualAndMonthlyTriples) {
    TSimpleParam p;
    for (int m = 0; m < 12; ++m) {
        // The months run from 30 to 41 in b2 while the annual triple keeps 34, so the result tells
        // which triple was used: 44 is annual, 40 January and 51 December.
        p.monthly[m] = {1.0, 30.0 + m, 0.0};
    }
    const TSimpleCalc annual{p};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(annual.Calc(m, 10.0, 1.0, 0.0, false), 44.0);
    }
    p.annual = false;
    const TSimpleCalc monthly{p};
    // Months count from 1, so month 1 reads monthly[0].
    EXPECT_EQ(monthly.Calc(1, 10.0, 1.0, 0.0, false), 40.0);
    EXPECT_EQ(monthly.Calc(12, 10.0, 1.0, 0.0, false), 51.0);
    // A month outside the year takes the annual triple.
    EXPECT_EQ(monthly.Calc(0, 10.0, 1.0, 0.0, false), 44.0);
    EXPECT_EQ(monthly.Calc(13, 10.0, 1.0, 0.0, false), 44.0);
}

TEST(PvTemperatureTest, WindFormulasAtZeroIrradianceAndZeroWind) {
    const TJisCalc jis{TJisParam{46.0, 0.41}};
    const TSandiaCalc sandia{TSandiaParam()};
    // Without irradiance the JIS formula ends 2 degrees below ambient, whereas Sandia gives
    // ambient itself.
    EXPECT_DOUBLE_EQ(jis.Calc(1, 25.0, 0.0, 4.0, false), 23.0);
    EXPECT_DOUBLE_EQ(sandia.Calc(1, 25.0, 0.0, 4.0, false), 25.0);
    // At zero wind the divisor is 1, so 46 + 2 remains as the factor: 48 x 0.8 + 23 is 61.4.
    EXPECT_DOUBLE_EQ(jis.Calc(1, 25.0, 0.8, 0.0, false), 48.0 * 0.8 + 23.0);
    // Sandia works in W/m², hence 800 for 0.8 kW/m². The wind coefficient drops out, since exp(0)
    // is 1.
    EXPECT_DOUBLE_EQ(sandia.Calc(1, 25.0, 0.8, 0.0, false), std::exp(-3.47) * 800.0 + 25.0);
    // The Sandia glass/glass open-rack row at 0.9 kW/m², 20 °C, 5 m/s.
    EXPECT_NEAR(sandia.Calc(1, 20.0, 0.9, 5.0, false), 40.81, 0.005);
}

TEST(PvTemperatureTest, DefaultCoefficientsByForm) {
    struct Row {
        int32_t form;
        TSimpleCoeff simple;
        TJisParam jis;
    };
    // An unknown form such as 17 takes the Open values. TheOthers has zeros throughout, so it
    // yields no usable temperature until coefficients are entered.
    const Row rows[] = {
        {Open, {1.0, 34.0, 0.0}, {46.0, 0.41}},     {Close, {1.0, 45.0, 0.0}, {46.0, 0.41}},
        {TheOthers, {0.0, 0.0, 0.0}, {0.0, 0.0}},   {OnRoof, {1.0, 37.55, 0.0}, {50.0, 0.38}},
        {BuiltIn, {1.0, 42.02, 0.0}, {57.0, 0.33}}, {InsulatedBack, {1.0, 34.0, 0.0}, {46.0, 0.41}},
        {17, {1.0, 34.0, 0.0}, {46.0, 0.41}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.form);
        EXPECT_EQ(GetDefaultSimpleCoeff(row.form), row.simple);
        EXPECT_EQ(GetDefaultJisParam(row.form), row.jis);
        const TSimpleParam p(row.form);
        EXPECT_TRUE(p.annual);
        EXPECT_EQ(p.annualCoeff, row.simple);
        // The constructor copies the form's triple into the months too, so switching annual off
        // does not change results until a month is edited.
        EXPECT_EQ(p.monthly[6], row.simple);
    }
    EXPECT_EQ(TSimpleParam(), TSimpleParam(Open));
}

TEST(PvTemperatureTest, SandiaRowsAndTheirFallThrough) {
    const TSandiaParam glassGlassOpen{-3.47, -0.0594};
    const TSandiaParam glassGlassClose{-2.98, -0.0471};
    const TSandiaParam glassPolymerOpen{-3.56, -0.0750};
    const TSandiaParam glassPolymerInsulated{-2.81, -0.0455};
    const TSandiaParam thinFilmOpen{-3.58, -0.113};
    struct Row {
        int32_t form, type;
        TSandiaParam expected;
    };
    // A pair without a row of its own falls on from Open to Close to InsulatedBack and ends at the
    // glass/polymer open pair. So Close with GCP gets the InsulatedBack row, and Close with PTS,
    // which finds nothing there either, gets the final pair.
    const Row rows[] = {
        {Open, GCG, glassGlassOpen},
        {Open, GCP, glassPolymerOpen},
        {Open, PTS, thinFilmOpen},
        {Close, GCG, glassGlassClose},
        {Close, GCP, glassPolymerInsulated},
        {Close, PTS, glassPolymerOpen},
        {InsulatedBack, GCP, glassPolymerInsulated},
        {InsulatedBack, GCG, glassPolymerOpen},
        {Open, 9, glassPolymerOpen}, // as Close, then as InsulatedBack
        {OnRoof, GCG, glassPolymerOpen},
        {TheOthers, GCP, glassPolymerOpen},
        {-1, -1, glassPolymerOpen},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GetDefaultSandiaParam(row.form, row.type), row.expected)
            << row.form << " " << row.type;
    }
    EXPECT_EQ(TSandiaParam(), glassGlassOpen);
}

TEST(PvTemperatureTest, MeanTemperatureRise) {
    EXPECT_DOUBLE_EQ(MeanRiseOfCoefficient(34.0), 18.4);
    EXPECT_DOUBLE_EQ(MeanRiseOfCoefficient(45.0), 28.0);
    // The rise is a straight line through 34 to 18.4 and 45 to 28.0, about 0.873 per unit, and it
    // is not cut off at zero: a coefficient of 0 gives 18.4 - 29.67.
    EXPECT_NEAR(MeanRiseOfCoefficient(0.0), -11.27, 0.005);

    TCalcPvTemprature holder;
    holder.SetSimpleCalc(TSimpleParam(TheOthers));
    // With b1 at zero too, even the ambient 30 vanishes from the result.
    EXPECT_EQ(holder.Calc(3, 30.0, 1.0, 2.0, true), 0.0);
    EXPECT_NEAR(holder.GetMeanTemperatureRise(3, {Simple, TheOthers, GCG}), -11.27, 0.005);

    TSimpleParam monthly;
    monthly.annual = false;
    monthly.monthly[6].b2 = 45.0;
    holder.SetSimpleCalc(monthly);
    // Month 7 reads monthly[6] with its 45.0, while month 6 still has the default 34.0.
    EXPECT_DOUBLE_EQ(holder.GetMeanTemperatureRise(7, {Simple, Open, GCG}), 28.0);
    EXPECT_DOUBLE_EQ(holder.GetMeanTemperatureRise(6, {Simple, Open, GCG}), 18.4);

    // JIS: the form alone decides, whatever the held coefficients.
    holder.SetJisCalc({99.0, 9.0});
    EXPECT_NEAR(holder.GetMeanTemperatureRise(1, {Jis, OnRoof, GCG}), 21.5, 0.05);
    EXPECT_NEAR(holder.GetMeanTemperatureRise(1, {Jis, BuiltIn, GCG}), 25.4, 0.05);
    // The JIS results for OnRoof and BuiltIn match the line at 37.55 and 42.02, the linear
    // defaults of those forms. Close does not follow its linear 45.0 and stays at the 18.4 of
    // Open.
    EXPECT_DOUBLE_EQ(holder.GetMeanTemperatureRise(1, {Jis, Close, GCG}), 18.4);
    // Sandia and unknown formulas have no mean rise and answer 0.
    EXPECT_EQ(holder.GetMeanTemperatureRise(1, {Sandia, Open, GCG}), 0.0);
    EXPECT_EQ(holder.GetMeanTemperatureRise(1, {7, Open, GCG}), 0.0);
}

TEST(PvTemperatureTest, HolderReplacesItsCalculator) {
    TCalcPvTemprature holder;
    for (int kind = -1; kind <= 3; ++kind) {
        EXPECT_FALSE(holder.IsKind(kind));
    }
    // An empty holder computes with the default linear formula and answers
    // every getter with that kind's defaults.
    EXPECT_DOUBLE_EQ(holder.Calc(1, 20.0, 1.0, 0.0, false), 54.0);
    EXPECT_EQ(holder.GetSimpleParam(), TSimpleParam());
    EXPECT_EQ(holder.GetJisParam(), TJisParam());
    EXPECT_DOUBLE_EQ(holder.GetMeanTemperatureRise(1, {}), 18.4);

    // The Set call returns the calculator now held, so the pointer serves to recognise it later.
    const ICalc* jis = holder.SetJisCalc({40.0, 0.5});
    EXPECT_EQ(holder.Held(), jis);
    EXPECT_TRUE(holder.IsKind(Jis));
    EXPECT_FALSE(holder.IsKind(Simple));
    EXPECT_EQ(holder.GetJisParam(), (TJisParam{40.0, 0.5}));
    // Getters do not convert between kinds: asking for a kind that is not held gives that kind's
    // defaults.
    EXPECT_EQ(holder.GetSandiaParam(), TSandiaParam());
    EXPECT_EQ(holder.GetSimpleParam(), TSimpleParam());
    // 20 - 2 + 1.0 x (2 + 40) is 60, the wind term being zero.
    EXPECT_DOUBLE_EQ(holder.Calc(1, 20.0, 1.0, 0.0, false), 60.0);

    holder.SetSandiaCalc({-3.0, -0.1});
    EXPECT_TRUE(holder.IsKind(Sandia));
    EXPECT_EQ(holder.GetSandiaParam(), (TSandiaParam{-3.0, -0.1}));
    // The JIS pair 40.0 and 0.5 went with its calculator; a replaced kind is not remembered.
    EXPECT_EQ(holder.GetJisParam(), TJisParam());
}

TEST(PvTemperatureTest, NearlyEqualComparesMagnitudes) {
    struct Case {
        double x, y;
        int digits;
        bool equal;
    };
    // Signs are ignored, so -46 equals 46. The rows bracket the tolerance at about 0.9 of the last
    // digit: with two digits a difference of 0.0089 passes and 0.0091 fails, and with none 0.95
    // fails.
    const Case cases[] = {
        {0.41, 0.415, 2, true},       {0.41, 0.42, 2, false},       {-46.0, 46.0, 2, true},
        {-0.0594, -0.05945, 4, true}, {-0.0594, -0.0604, 4, false}, {1.0, 1.0089, 2, true},
        {1.0, 1.0091, 2, false},      {0.0, 0.0, 0, true},          {3.0, 3.95, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearlyEqual(c.x, c.y, c.digits), c.equal) << c.x << " " << c.y << " " << c.digits;
    }
}

// The comparison is not symmetric: the annual flag of the first argument decides whether the
// annual triple or the months are compared.
TEST(PvTemperatureTest, SameParameterComparisons) {
    TSimpleParam p;
    TSimpleParam q;
    q.monthly[3].b2 = 99.0;
    EXPECT_TRUE(SameSimpleParam(p, q)); // annual: months not looked at
    p.annual = false;
    EXPECT_FALSE(SameSimpleParam(p, q));
    q.monthly[3].b2 = 34.004;
    q.annual = true; // q's flag is not looked at
    EXPECT_TRUE(SameSimpleParam(p, q));
    EXPECT_TRUE(SameJisParam({46.0, 0.41}, {46.004, -0.41}));
    EXPECT_FALSE(SameJisParam({46.0, 0.41}, {46.0, 0.43}));
    EXPECT_TRUE(SameSandiaParam({-3.47, -0.0594}, {-3.474, -0.05945}));
    // A difference of 0.001 would pass at two decimals; it fails because the second Sandia
    // coefficient is compared to four.
    EXPECT_FALSE(SameSandiaParam({-3.47, -0.0594}, {-3.47, -0.0584}));
}

TEST(PvTemperatureTest, TwelveMonthGridConversions) {
    TSimpleParam p;
    p.annual = false;
    p.annualCoeff = {0.5, 20.0, 1.0};
    for (int m = 0; m < 12; ++m) {
        p.monthly[m] = {1.0 + m, 30.0 + m, -m * 1.0};
    }
    const std::vector<Tmonthly_val> grid = SimpleParamToMonthly(p);
    ASSERT_EQ(grid.size(), 3u);
    // The grid has one entry for b1, b2 and b3 in that order. Its annual flag is true although the
    // parameter's is false, so the flag does not travel through the grid.
    EXPECT_TRUE(grid[0].annual);
    EXPECT_EQ(grid[1].annualValue, 20.0);
    EXPECT_EQ(grid[2].monthly[5], -5.0);
    EXPECT_EQ(grid[0].monthly[11], 12.0);

    // Starting from OnRoof makes a value that was not copied visible, as 37.55 would remain.
    TSimpleParam back(OnRoof);
    back.annual = true;
    MonthlyToSimpleParam(back, grid);
    EXPECT_TRUE(back.annual); // the flag stays
    // Set by hand, because the conversion leaves the flag alone and the comparison with p includes
    // it.
    back.annual = false;
    EXPECT_EQ(back, p);
    // An empty grid changes nothing; it does not clear the coefficients.
    MonthlyToSimpleParam(back, {});
    EXPECT_EQ(back, p);

    const std::vector<Tmonthly_val> defaults = DefaultSimpleMonthly(BuiltIn);
    EXPECT_EQ(defaults[1].annualValue, 42.02);
    EXPECT_EQ(defaults[1].monthly[0], 42.02);
    EXPECT_EQ(defaults[0].monthly[7], 1.0);
}

TEST(PvTemperatureTest, TextsOfTheChoices) {
    EXPECT_FALSE(FormulaText(Jis).empty());
    EXPECT_NE(InstallModeText(Open), InstallModeText(InsulatedBack));
    EXPECT_FALSE(ModuleTypeText(PTS).empty());
    // Numbers just outside the known choices, 3, 6 and -1, give an empty text.
    EXPECT_TRUE(FormulaText(3).empty());
    EXPECT_TRUE(InstallModeText(6).empty());
    EXPECT_TRUE(ModuleTypeText(-1).empty());
}

// The three formulas against an independent coding in long double, over
// random inputs and coefficients.
TEST(PvTemperatureTest, FormulasAgreeWithAnIndependentCoding) {
    // A fixed seed repeats the same sequence from run to run, so a failure can be reproduced.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 2000; ++i) {
        const double ta = -30.0 + 75.0 * unit(random);
        const double g = 1.4 * unit(random);
        // One input in ten has exactly zero wind, a value the random draw would hardly hit.
        const double w = i % 10 == 0 ? 0.0 : 20.0 * unit(random);
        const bool meanDay = i % 3 == 0;
        const int month = 1 + i % 12;

        TSimpleParam sp;
        sp.annual = i % 2 == 0;
        sp.annualCoeff = {unit(random) * 2.0, 60.0 * unit(random), 5.0 * unit(random) - 2.5};
        for (TSimpleCoeff& c : sp.monthly) {
            c = {unit(random) * 2.0, 60.0 * unit(random), 5.0 * unit(random) - 2.5};
        }
        const TSimpleCoeff& c = sp.annual ? sp.annualCoeff : sp.monthly[month - 1];
        const long double simple = static_cast<long double>(c.b3) + c.b1 * (long double)ta +
                                   (long double)c.b2 * g * (meanDay ? 13.0L / 9.0L : 1.0L);
        EXPECT_NEAR(TSimpleCalc(sp).Calc(month, ta, g, w, meanDay), (double)simple, 1e-9);

        const TJisParam jp{60.0 * unit(random), unit(random)};
        // The power 0.8 is built from a logarithm, which has no finite value at zero wind, so that
        // case is set to 0 separately.
        const long double windTerm = w > 0.0 ? std::exp(0.8L * std::log((long double)w)) : 0.0L;
        const long double jis = ta - 2.0L + g * (2.0L + jp.A / (1.0L + jp.B * windTerm));
        // Month and mean-day flag are passed as well, but the expected value uses neither: the
        // 13/9 factor belongs to the linear formula, not to JIS or Sandia.
        EXPECT_NEAR(TJisCalc(jp).Calc(month, ta, g, w, meanDay), (double)jis, 1e-9);

        const TSandiaParam sa{-4.0 + 2.0 * unit(random), -0.15 * unit(random)};
        const long double sandia =
            ta + g * 1000.0L * std::exp((long double)sa.a) * std::exp(sa.b * (long double)w);
        EXPECT_NEAR(TSandiaCalc(sa).Calc(month, ta, g, w, meanDay), (double)sandia, 1e-9);
    }
}

} // namespace

}  // namespace yield_pvtemperature_test_file
