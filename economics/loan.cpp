/*
 * Computes the monthly payments and total repayment of a loan, and turns an add-on loan's rate
 * into that of an equivalent level-payment loan. Payments are derived afresh from amount, years,
 * rate and kind on each call, so a setter's change takes effect at once. The rate search works per
 * unit borrowed, so the amount does not influence it.
 */
#include "economics/loan.h"

#include "core/decimaltext.h"

#include <cmath>

namespace {
namespace loan_detail {

constexpr int kMaxSecantSteps = 10000;
constexpr double kSecantTolerance = 0.00001;

// Total repayment per unit borrowed of a level-payment loan of n months at the
// annual rate x.
double LevelRepaymentPerUnit(double x, int64_t n) {
    const double q = 1.0 + x / 12.0;
    const double qn = std::pow(q, static_cast<double>(n));
    return static_cast<double>(n) * (x / 12.0) * qn / (qn - 1.0);
}

} // namespace loan_detail
} // namespace

void TLoan::SetAmount(double amount) {
    // A NaN fails this comparison too, so the old amount stays.
    if (amount >= 0.0) {
        amount_ = amount;
    }
}

void TLoan::SetYears(int32_t years) {
    if (years >= 0) {
        years_ = years;
    }
}

void TLoan::SetRate(double rate) {
    if (rate >= 0.0 && rate <= 100.0) {
        rate_ = rate;
    }
}

void TLoan::SetKind(int32_t kind) {
    if (kind >= LevelPayment && kind <= AddOn) {
        kind_ = kind;
    }
}

void TLoan::RoundAmount(int newDecimals, int oldDecimals) {
    amount_ = RoundToDecimals(amount_, newDecimals, oldDecimals);
}

double TLoan::MonthlyPayment(int32_t month) const {
    const int64_t n = PaymentCount();
    // With 0 years this rejects every month, which also keeps the divisions by count below from
    // dividing by zero.
    if (month <= 0 || month > n) {
        return 0.0;
    }
    const double count = static_cast<double>(n);
    switch (kind_) {
    case LevelPayment: {
        // At a rate of 0, q would be 1 and the formula below 0/0.
        if (std::fabs(rate_) <= kFreeRate) {
            return amount_ / count;
        }
        const double q = 1.0 + rate_ / 12.0;
        const double qn = std::pow(q, count);
        return amount_ * (rate_ / 12.0) * qn / (qn - 1.0);
    }
    case EqualPrincipal:
        // Interest falls with the outstanding principal: 1200 over 1 year at 0.12 gives 112 in
        // month 1 and 101 in month 12.
        return amount_ * (1.0 + static_cast<double>(n - month + 1) * rate_ / 12.0) / count;
    case AddOn:
        return amount_ * (1.0 + static_cast<double>(years_) * rate_) / count;
    default:
        return 0.0;
    }
}

double TLoan::TotalRepayment() const {
    const int64_t n = PaymentCount();
    double total = 0.0;
    for (int64_t m = 1; m <= n; ++m) {
        total += MonthlyPayment(static_cast<int32_t>(m));
    }
    return total;
}

double TLoan::EffectiveAnnualRate(int* stepsTaken) const {
    int steps = 0;
    const double rate = SecantRate(steps);
    if (stepsTaken) {
        *stepsTaken = steps;
    }
    return rate;
}

double TLoan::SecantRate(int& steps) const {
    if (kind_ != AddOn) {
        return 0.0;
    }
    const int64_t n = PaymentCount();
    const double target = 1.0 + static_cast<double>(years_) * rate_;
    const bool interestFree = std::fabs(rate_) <= kFreeRate;
    // The first point is the limit at rate 0, where one unit repays exactly 1; evaluating the
    // formula there would give 0/0.
    double xPrevious = 0.0;
    double fPrevious = 1.0;
    double xCurrent = 0.1;
    while (steps < loan_detail::kMaxSecantSteps &&
           (std::fabs(fPrevious - target) > loan_detail::kSecantTolerance ||
            std::fabs(xPrevious - xCurrent) > loan_detail::kSecantTolerance)) {
        const double fCurrent =
            interestFree ? 1.0 : loan_detail::LevelRepaymentPerUnit(xCurrent, n);
        ++steps;
        const double slope = fCurrent - fPrevious;
        // An interest-free loan ends here on the first step, since both values are 1.
        if (slope == 0.0) {
            return 0.0;
        }
        // For 10 years at 0.03 the target is 1.3; the rate 0.1 repays about 1.586, so the next
        // guess is about 0.051.
        const double xNext =
            (xPrevious * (fCurrent - target) + xCurrent * (target - fPrevious)) / slope;
        // A term of 0 years yields NaN and leaves here.
        if (!std::isfinite(xNext)) {
            return 0.0;
        }
        xPrevious = xCurrent;
        fPrevious = fCurrent;
        xCurrent = xNext;
    }
    return steps < loan_detail::kMaxSecantSteps ? xCurrent : 0.0;
}
