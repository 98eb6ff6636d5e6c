/*
 * Checks TLoan against worked figures, closed formulas and edge cases for its three repayment
 * kinds. MakeLoan fills a loan through the setters, so a value they refuse would leave the default
 * in place. The fixed examples round to cents before comparing, while the random test works with
 * relative tolerances. That last test also ties two kinds together: the effective rate of an
 * add-on loan, used in a level-payment loan, must give back the same total.
 */
#include "economics/loan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace economics_loan_test_file {

namespace {

// A whole number divided by 100 gives the same double as the two-decimal literal, so the tests can
// compare with EXPECT_EQ.
double Cents(double value) {
    return std::round(value * 100.0) / 100.0;
}

TLoan MakeLoan(double amount, int32_t years, double rate, int32_t kind) {
    TLoan loan;
    loan.SetAmount(amount);
    loan.SetYears(years);
    loan.SetRate(rate);
    loan.SetKind(kind);
    return loan;
}

TEST(Loan, Defaults) {
    const TLoan loan;
    EXPECT_EQ(loan.GetAmount(), 0.0);
    EXPECT_EQ(loan.GetYears(), 10);
    // This is 0.03 in single precision widened to double; comparing with 0.03 itself would fail.
    EXPECT_EQ(loan.GetRate(), 0.029999999329447746);
    EXPECT_EQ(loan.GetKind(), TLoan::LevelPayment);
}

TEST(Loan, SettersRefuseValuesOutOfRange) {
    const TLoan before = MakeLoan(5000.0, 7, 0.02, TLoan::EqualPrincipal);
    TLoan loan = before;
    loan.SetKind(3);
    loan.SetKind(-1);
    loan.SetRate(-0.01);
    loan.SetRate(100.5);
    // NaN compares false with both bounds, so it needs a case of its own beside the values below 0
    // and above 100.
    loan.SetRate(std::nan(""));
    loan.SetYears(-1);
    loan.SetAmount(-0.01);
    EXPECT_EQ(loan, before);
    loan.SetRate(100.0);
    loan.SetYears(0);
    loan.SetAmount(0.0);
    EXPECT_EQ(loan.GetRate(), 100.0);
    EXPECT_EQ(loan.GetYears(), 0);
    EXPECT_EQ(loan.GetAmount(), 0.0);
}

TEST(Loan, LevelPayment) {
    const TLoan loan = MakeLoan(1000000.0, 10, 0.03, TLoan::LevelPayment);
    for (int m = 1; m <= 120; ++m) {
        EXPECT_EQ(Cents(loan.MonthlyPayment(m)), 9656.07) << m;
    }
    // The total sums unrounded payments: 120 x 9656.07 would give only 1158728.40.
    EXPECT_EQ(Cents(loan.TotalRepayment()), 1158728.94);
    EXPECT_EQ(loan.MonthlyPayment(0), 0.0);
    EXPECT_EQ(loan.MonthlyPayment(121), 0.0);
    EXPECT_EQ(loan.MonthlyPayment(-5), 0.0);
    EXPECT_EQ(loan.EffectiveAnnualRate(), 0.0);
}

TEST(Loan, EqualPrincipal) {
    const TLoan loan = MakeLoan(1000000.0, 10, 0.03, TLoan::EqualPrincipal);
    // Principal is 1000000 / 120 = 8333.33 a month. The first month adds 2500.00 interest on the
    // whole amount, the last only 20.83 on the final share.
    EXPECT_EQ(Cents(loan.MonthlyPayment(1)), 10833.33);
    EXPECT_EQ(Cents(loan.MonthlyPayment(120)), 8354.17);
    EXPECT_EQ(Cents(loan.TotalRepayment()), 1151250.0);
    EXPECT_EQ(loan.MonthlyPayment(121), 0.0);
    EXPECT_EQ(loan.EffectiveAnnualRate(), 0.0);
}

TEST(Loan, AddOnAndItsEffectiveRate) {
    const TLoan loan = MakeLoan(1000000.0, 10, 0.03, TLoan::AddOn);
    for (int m : {1, 60, 120}) {
        EXPECT_EQ(Cents(loan.MonthlyPayment(m)), 10833.33);
    }
    // Interest runs on the full amount for all ten years: 1000000 x (1 + 10 x 0.03).
    EXPECT_EQ(Cents(loan.TotalRepayment()), 1300000.0);
    int steps = 0;
    const double rate = loan.EffectiveAnnualRate(&steps);
    EXPECT_NEAR(rate, 0.054610, 5e-7);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(loan.MonthlyPayment(0), 0.0);
    EXPECT_EQ(loan.MonthlyPayment(121), 0.0);
}

TEST(Loan, ZeroYearsRepaysNothing) {
    for (int kind : {0, 1, 2}) {
        const TLoan loan = MakeLoan(1000000.0, 0, 0.03, kind);
        EXPECT_EQ(loan.TotalRepayment(), 0.0) << kind;
        EXPECT_EQ(loan.MonthlyPayment(1), 0.0) << kind;
        EXPECT_EQ(loan.EffectiveAnnualRate(), 0.0) << kind;
    }
}

TEST(Loan, NearlyFreeRates) {
    // At these rates the payment is exactly 1200 / 120 = 10; at 0.0005, below, interest already
    // shows.
    for (double rate : {0.0004, 0.0001, 0.0}) {
        const TLoan level = MakeLoan(1200.0, 10, rate, TLoan::LevelPayment);
        EXPECT_EQ(level.MonthlyPayment(1), 10.0) << rate;
        EXPECT_EQ(level.MonthlyPayment(120), 10.0) << rate;
        // The search divides by zero at once.
        int steps = 0;
        EXPECT_EQ(MakeLoan(1200.0, 10, rate, TLoan::AddOn).EffectiveAnnualRate(&steps), 0.0);
        EXPECT_EQ(steps, 1);
    }
    EXPECT_NE(MakeLoan(1200.0, 10, 0.0005, TLoan::LevelPayment).MonthlyPayment(1), 10.0);
}

TEST(Loan, RoundAmountRoundsAtTheOldDecimals) {
    TLoan loan = MakeLoan(1234.565, 10, 0.03, 0);
    loan.RoundAmount(0, 2);
    // The first argument sets the decimals kept, and the digits after them are cut: 1234.565 gives
    // 1234, and 1234.5678 below gives 1234.56.
    EXPECT_EQ(loan.GetAmount(), 1234.0);
    loan = MakeLoan(1234.5678, 10, 0.03, 0);
    loan.RoundAmount(2, 3);
    EXPECT_EQ(loan.GetAmount(), 1234.56);
}

// Random loans against the closed forms of each kind.
TEST(Loan, PropertyClosedForms) {
    std::mt19937 random(103);
    std::uniform_real_distribution<double> amounts(1000.0, 1e8);
    std::uniform_int_distribution<int32_t> durations(1, 35);
    std::uniform_real_distribution<double> rates(0.001, 0.2);
    for (int i = 0; i < 300; ++i) {
        const double p = amounts(random);
        const int32_t y = durations(random);
        const double r = rates(random);
        const int n = 12 * y;
        SCOPED_TRACE(testing::Message() << "P " << p << " y " << y << " r " << r);

        const TLoan level = MakeLoan(p, y, r, TLoan::LevelPayment);
        const double i12 = r / 12.0;
        const double annuity = p * i12 / (1.0 - std::pow(1.0 + i12, -n));
        EXPECT_NEAR(level.MonthlyPayment(1), annuity, 1e-9 * annuity);
        // Paying down month by month must end at zero, which checks the payments without the
        // annuity formula.
        double balance = p;
        for (int m = 1; m <= n; ++m) {
            balance = balance * (1.0 + i12) - level.MonthlyPayment(m);
        }
        EXPECT_NEAR(balance, 0.0, 1e-8 * p);

        const TLoan principal = MakeLoan(p, y, r, TLoan::EqualPrincipal);
        // The balances fall evenly from p to p / n, so they sum to p x (n + 1) / 2, each charged r
        // / 12.
        const double principalTotal = p + p * r * (n + 1) / 24.0;
        EXPECT_NEAR(principal.TotalRepayment(), principalTotal, 1e-9 * principalTotal);

        const TLoan addOn = MakeLoan(p, y, r, TLoan::AddOn);
        const double addOnTotal = p * (1.0 + y * r);
        EXPECT_NEAR(addOn.TotalRepayment(), addOnTotal, 1e-9 * addOnTotal);

        const double effective = addOn.EffectiveAnnualRate();
        // Zero is what a failed search returns, and a loan at that rate would make the next
        // comparison meaningless.
        ASSERT_GT(effective, 0.0);
        const TLoan equivalent = MakeLoan(p, y, effective, TLoan::LevelPayment);
        EXPECT_NEAR(equivalent.TotalRepayment() / p, addOnTotal / p, 1e-5);
    }
}

} // namespace

}  // namespace economics_loan_test_file
