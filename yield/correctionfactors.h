#pragma once
// The rules of the correction-factor dialog: the five factors of one set,
// each for the year or per month, their ranges, the edits' checks, the
// built-in defaults and the user's standard set, and OK, which writes the
// edited set into the set the dialog was opened for. Cancel writes nothing.

#include "yield/lossfactor.h"

#include <string>

class TCorrectionFactors {
public:
    static constexpr int kFactors = 5;
    static constexpr double kHigh = 3.0;

    // standard: the user's standard set is edited (and "user settings" is
    // not offered); otherwise the document's set.
    TCorrectionFactors(bool standard, TLossFactor& userSet, TLossFactor& documentSet);

    bool Standard() const { return standard_; }
    // Positions 1 to 5 in the order of TLossFactor.
    static double Low(int position);
    const Tmonthly_val& Factor(int position) const { return *edited_.Factor(position); }
    Tmonthly_val& Factor(int position) { return *edited_.Factor(position); }
    const Tmonthly_val& UserFactor(int position) const { return *user_.Factor(position); }
    Tmonthly_val& UserFactor(int position) { return *user_.Factor(position); }
    std::string Text(int position) const;
    bool Annual(int position) const { return Factor(position).annual; }
    void SetAnnual(int position, bool annual) { Factor(position).annual = annual; }

    static bool Typing(int position, const std::string& text);
    // The text the edit shows after it was left.
    std::string Exit(int position, const std::string& text);

    void Defaults() { edited_.SetDefaults(); }
    void TakeUser() { edited_ = user_; }
    void OK();

    const TLossFactor& Edited() const { return edited_; }

private:
    bool standard_;
    TLossFactor& userSet_;
    TLossFactor& documentSet_;
    TLossFactor edited_;
    TLossFactor user_;
};
