#pragma once
// The rules of the two PV-temperature formula dialogs: the recommended
// values they show, the coefficient edits with their checks, and OK, which
// writes the caller's coefficients and clears the caller's recommended flag.
// Cancel writes nothing.

#include "core/monthly.h"
#include "yield/pvtemperature.h"

#include <array>
#include <string>
#include <vector>

namespace PvTemprature {

// Coefficients are typed within these bounds.
constexpr double kCoeffLow = -1000.0;
constexpr double kCoeffHigh = 1000.0;

// The JIS formula (A, B) or the Sandia model (a, b).
class TWindFormulaEdit {
public:
    enum TVariant { JisVariant = 0, SandiaVariant = 1 };

    TWindFormulaEdit(bool& recommended, int32_t installMode, TJisParam& param);
    TWindFormulaEdit(bool& recommended, int32_t installMode, int32_t moduleType,
                     TSandiaParam& param);

    TVariant Variant() const { return variant_; }
    // Decimals of edit i: two, four for the Sandia b.
    int Decimals(int i) const;
    bool RecommendedVisible() const { return installMode_ != TheOthers; }
    std::string RecommendedText(int i) const;
    // The texts the edits start with (empty for "other" with recommended values).
    const std::string& Text(int i) const { return accepted_[static_cast<std::size_t>(i)]; }

    static bool Typing(const std::string& text);
    // The text the edit shows after it was left.
    std::string Exit(int i, const std::string& text);
    // OK with the edits' texts: false while one is empty (those are listed in
    // empty); otherwise the caller's pair and flag are written.
    bool OK(const std::array<std::string, 2>& texts, std::array<bool, 2>& empty);

private:
    void Init();

    TVariant variant_;
    bool& recommended_;
    int32_t installMode_;
    double* first_;
    double* second_;
    std::array<double, 2> recommendedValues_{};
    std::array<std::string, 2> accepted_;
};

// The simple formula: b1, b2, b3 for the year or per month.
class TSimpleFormulaEdit {
public:
    TSimpleFormulaEdit(bool& annualFlag, bool& recommended, int32_t installMode,
                       TSimpleParam& param);

    bool RecommendedVisible() const { return installMode_ != TheOthers; }
    std::string RecommendedText(int i) const;
    const std::string& Text(int i) const { return accepted_[static_cast<std::size_t>(i)]; }
    // The month grid starts with empty cells, each of which must be typed.
    bool BlankStart() const { return blankStart_; }
    bool Annual() const { return annual_; }
    void SetAnnual(bool annual) { annual_ = annual; }
    // Form heights of the two displays.
    int Height() const { return annual_ ? 215 : 499; }

    // The month grid's columns: b1, b2, b3 and the recommended values.
    std::vector<double*> GridTargets();
    std::vector<double*> GridDefaults();

    static bool Typing(const std::string& text);
    std::string Exit(int i, const std::string& text);
    // Annual: false while an edit is empty (listed in empty). Monthly: the
    // caller checks the grid and writes it into GridTargets first; gridFilled
    // false keeps the dialog open when the grid started blank.
    bool OK(const std::array<std::string, 3>& texts, std::array<bool, 3>& empty, bool gridFilled);

private:
    bool& annualFlag_;
    bool& recommended_;
    int32_t installMode_;
    TSimpleParam& param_;
    std::vector<Tmonthly_val> values_;
    std::vector<Tmonthly_val> recommendedValues_;
    std::array<std::string, 3> accepted_;
    bool blankStart_ = false;
    bool annual_ = true;
};

} // namespace PvTemprature
