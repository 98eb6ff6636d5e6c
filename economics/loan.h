#pragma once
// The loan of a project's cost record: amount, duration in whole years (one
// payment a month), annual rate as a fraction and repayment kind.

#include "core/binfile.h"

#include <cstdint>

class TLoan {
public:
    enum TKind : int32_t {
        LevelPayment = 0,   // equal monthly payments of principal and interest
        EqualPrincipal = 1, // equal principal shares plus the month's interest
        AddOn = 2,          // the interest of the whole term added up front
    };

    // Rates at or below this magnitude count as interest-free.
    static constexpr double kFreeRate = 0.0004;

    int32_t GetYears() const { return years_; }
    double GetAmount() const { return amount_; }
    double GetRate() const { return rate_; }
    int32_t GetKind() const { return kind_; }

    // Each setter ignores a value outside its range: amount and years 0 or
    // more, rate 0..100, kind 0..2.
    void SetAmount(double amount);
    void SetYears(int32_t years);
    void SetRate(double rate);
    void SetKind(int32_t kind);

    // The amount re-expressed with fewer currency decimals (RoundToDecimals).
    void RoundAmount(int newDecimals, int oldDecimals);

    // The payment due in month 1..12 x years; 0 for another month.
    double MonthlyPayment(int32_t month) const;
    // The payments of every month added in month order.
    double TotalRepayment() const;
    // For an add-on loan the annual rate of the level-payment loan of the same
    // term that repays as much in total, found by a secant search; 0 for the
    // other kinds and when the search fails. steps (when given) receives the
    // number of secant steps taken.
    double EffectiveAnnualRate(int* steps = nullptr) const;

    // The document's loan sub-sections: amount (float32), years, rate
    // (float32) and kind, each in a 16-bit section. The reader keeps a value
    // its setter refuses.
    void WriteDocumentSection(HBINFILE file) const;
    void ReadDocumentSection(HBINFILE file);

    bool operator==(const TLoan& other) const = default;

private:
    double SecantRate(int& steps) const;
    int64_t PaymentCount() const { return 12 * static_cast<int64_t>(years_); }

    double amount_ = 0.0;
    int32_t years_ = 10;
    // 3 %, as the single-precision value it has always been stored as.
    double rate_ = static_cast<double>(0.03f);
    int32_t kind_ = LevelPayment;
};
