/*
 * Checks the classes that turn PV temperature coefficients into edit texts and back. An editor is
 * built on the caller's flags and parameter struct and offers start texts. Exit then normalises
 * one field as it is left, and OK either writes the result back through the references or marks
 * the empty fields and leaves the recommended flag alone. The simple formula adds a choice between
 * three annual coefficients and a twelve-month grid, which is filled through pointers before OK is
 * called.
 */
#include "yield/pvtempformula.h"

#include "yield/pvtempchoice.h"

#include <gtest/gtest.h>

namespace yield_pvtempformula_test_file {

using namespace PvTemprature;

TEST(WindFormulaEdit, RecommendedValuesAndStart) {
    bool recommended = true;
    TSandiaParam p = RecommendedSandiaParam(Close, GCG);
    TWindFormulaEdit e(recommended, Close, GCG, p);
    EXPECT_TRUE(e.RecommendedVisible());
    EXPECT_EQ(e.RecommendedText(0), "-2.98");
    EXPECT_EQ(e.RecommendedText(1), "-0.0471");
    EXPECT_EQ(e.Text(0), "-2.98");

    // "Other" with recommended values: nothing shown, the edits start empty.
    TJisParam j{};
    TWindFormulaEdit other(recommended, TheOthers, j);
    EXPECT_FALSE(other.RecommendedVisible());
    EXPECT_EQ(other.Text(0), "");
    std::array<bool, 2> empty{};
    // A failed OK marks the empty text at its own index, so field 0 is flagged while field 1,
    // holding 0.5, is not.
    EXPECT_FALSE(other.OK({"", "0.5"}, empty));
    EXPECT_TRUE(empty[0]);
    EXPECT_FALSE(empty[1]);
    EXPECT_TRUE(recommended);
}

TEST(WindFormulaEdit, ExitAndOK) {
    bool recommended = true;
    TSandiaParam p = RecommendedSandiaParam(Open, GCG);
    // The editor writes to recommended and p when OK succeeds, so both must outlive it.
    TWindFormulaEdit e(recommended, Open, GCG, p);
    const std::string before = e.Text(1);
    EXPECT_EQ(e.Exit(1, "-0.05944"), "-0.0594");
    EXPECT_EQ(e.Exit(0, "1000"), "1000.00");
    // The limit 1000 itself is accepted. Past it, Exit gives back the last accepted text, as it
    // also does for text that is not a number.
    EXPECT_EQ(e.Exit(0, "1000.01"), "1000.00");
    EXPECT_FALSE(TWindFormulaEdit::Typing("1000.01"));
    EXPECT_TRUE(TWindFormulaEdit::Typing("-1000"));
    EXPECT_EQ(e.Exit(0, "x"), "1000.00");
    std::array<bool, 2> empty{};
    ASSERT_TRUE(e.OK({"-3.5", "-0.0594"}, empty));
    EXPECT_FALSE(recommended);
    EXPECT_EQ(p.a, -3.5);
    EXPECT_EQ(p.b, -0.0594);
    EXPECT_NE(before, "");

    // A JIS pair is kept to two places.
    bool rec = true;
    TJisParam j = RecommendedJisParam(OnRoof);
    TWindFormulaEdit jis(rec, OnRoof, j);
    EXPECT_EQ(jis.Text(1), "0.38");
    EXPECT_EQ(jis.Exit(1, "0.456"), "0.46");
}

TEST(SimpleFormulaEdit, StartAndAnnualOK) {
    bool annual = false;
    bool recommended = true;
    TSimpleParam p(OnRoof);
    TSimpleFormulaEdit e(annual, recommended, OnRoof, p);
    EXPECT_FALSE(e.BlankStart());
    EXPECT_EQ(e.Text(1), "37.55");
    EXPECT_EQ(e.RecommendedText(1), "37.55");
    EXPECT_EQ(e.Height(), 215);
    // 2000 is out of range and brings back the start text 0.00; it is not cut to 1000.
    EXPECT_EQ(e.Exit(2, "2000"), "0.00");
    EXPECT_EQ(e.Exit(2, "-12.345"), "-12.35");
    std::array<bool, 3> empty{};
    ASSERT_TRUE(e.OK({"1.00", "40.00", "-12.35"}, empty, true));
    EXPECT_FALSE(recommended);
    EXPECT_TRUE(annual);
    EXPECT_EQ(p.annualCoeff.b2, 40.0);
    EXPECT_EQ(p.annualCoeff.b3, -12.35);
}

TEST(SimpleFormulaEdit, OtherStartsBlank) {
    bool annual = false;
    bool recommended = true;
    TSimpleParam p(TheOthers);
    TSimpleFormulaEdit e(annual, recommended, TheOthers, p);
    EXPECT_TRUE(e.BlankStart());
    EXPECT_FALSE(e.RecommendedVisible());
    EXPECT_EQ(e.Text(0), "");
    // Out of range leaves the edit empty for "other".
    EXPECT_EQ(e.Exit(0, "1001"), "");
    std::array<bool, 3> empty{};
    EXPECT_FALSE(e.OK({"1", "", "0"}, empty, true));
    EXPECT_TRUE(empty[1]);
    EXPECT_TRUE(recommended);
    // The height follows the mode, 215 for annual and 499 with the grid. In monthly mode the three
    // texts may stay empty, and the last argument decides whether OK succeeds.
    e.SetAnnual(false);
    EXPECT_EQ(e.Height(), 499);
    EXPECT_FALSE(e.OK({"", "", ""}, empty, false));
    // The grid's values are written through its targets.
    for (double* column : e.GridTargets()) {
        // Index m of a column ends up in monthly[m] after OK, so index 5 reads back as 5.0.
        for (int m = 0; m < 12; ++m) {
            column[m] = m;
        }
    }
    ASSERT_TRUE(e.OK({"", "", ""}, empty, true));
    EXPECT_FALSE(p.annual);
    EXPECT_FALSE(annual);
    EXPECT_EQ(p.monthly[5].b2, 5.0);
    EXPECT_EQ(p.annualCoeff.b2, 0.0);
}

TEST(SimpleFormulaEdit, OwnAnnualCoefficientsStartTheGridBlank) {
    bool annual = true;
    bool recommended = false;
    TSimpleParam p(Open);
    // 30 differs from the recommended 34, so the field shows the user's own value beside the
    // recommended one.
    p.annualCoeff.b2 = 30.0;
    TSimpleFormulaEdit e(annual, recommended, Open, p);
    EXPECT_TRUE(e.BlankStart());
    EXPECT_EQ(e.Text(1), "30.00");
    EXPECT_EQ(e.RecommendedText(1), "34.00");
}

}  // namespace yield_pvtempformula_test_file
