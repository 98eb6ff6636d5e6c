/*
 * Keeps the state behind the coefficient dialogs and decides when it reaches the caller. The
 * constructors hold references or pointers to the caller's flags and coefficients, which must
 * therefore outlive the edit object, and prepare the starting texts. Exit turns what was typed
 * into an accepted text, and OK parses the texts it is given and writes back only when they pass.
 * Monthly values take another path: the grid works on the object's own copy, which OK converts
 * into the caller's parameter.
 */
#include "yield/pvtempformula.h"

#include "core/numformat.h"
#include "yield/pvtempchoice.h"
#include "yield/settingsinput.h"

namespace PvTemprature {

namespace Input = YieldSettingsInput;

namespace {

double Coeff(const TSimpleCoeff& c, int i) {
    return i == 0 ? c.b1 : i == 1 ? c.b2 : c.b3;
}

} // namespace

TWindFormulaEdit::TWindFormulaEdit(bool& recommended, int32_t installMode, TJisParam& param)
    : variant_(JisVariant), recommended_(recommended), installMode_(installMode), first_(&param.A),
      second_(&param.B) {
    const TJisParam r = RecommendedJisParam(installMode);
    recommendedValues_ = {r.A, r.B};
    Init();
}

TWindFormulaEdit::TWindFormulaEdit(bool& recommended, int32_t installMode, int32_t moduleType,
                                   TSandiaParam& param)
    : variant_(SandiaVariant), recommended_(recommended), installMode_(installMode),
      first_(&param.a), second_(&param.b) {
    const TSandiaParam r = RecommendedSandiaParam(installMode, moduleType);
    recommendedValues_ = {r.a, r.b};
    Init();
}

void TWindFormulaEdit::Init() {
    // No recommended values are shown for this form, so both texts stay empty and OK refuses until
    // the edits are filled.
    if (installMode_ == TheOthers && recommended_) {
        return;
    }
    accepted_ = {FormatFixed(*first_, Decimals(0)), FormatFixed(*second_, Decimals(1))};
}

int TWindFormulaEdit::Decimals(int i) const {
    // The Sandia b needs four places: its coefficients are of the order 0.05.
    return i == 1 && variant_ == SandiaVariant ? 4 : 2;
}

std::string TWindFormulaEdit::RecommendedText(int i) const {
    return FormatFixed(recommendedValues_[static_cast<std::size_t>(i)], Decimals(i));
}

bool TWindFormulaEdit::Typing(const std::string& text) {
    return Input::InRange(text, kCoeffLow, kCoeffHigh);
}

// Keeps the last good text of each edit. With "46.00" accepted for A, "46.128" becomes "46.13",
// while "1500" or unreadable text brings "46.00" back. The bounds themselves are allowed.
std::string TWindFormulaEdit::Exit(int i, const std::string& text) {
    double v = 0;
    std::string& accepted = accepted_[static_cast<std::size_t>(i)];
    if (Input::ReadNumber(text, v) && v >= kCoeffLow && v <= kCoeffHigh) {
        accepted = FormatFixed(v, Decimals(i));
    }
    return accepted;
}

bool TWindFormulaEdit::OK(const std::array<std::string, 2>& texts, std::array<bool, 2>& empty) {
    std::array<double, 2> values{};
    bool ok = true;
    // Both texts are parsed before anything is written, so a refusal leaves the caller's pair
    // untouched and marks both edits if both fail. Unreadable text counts as empty too.
    for (std::size_t i = 0; i < 2; ++i) {
        empty[i] = !Input::ReadNumber(texts[i], values[i]);
        ok = ok && !empty[i];
    }
    if (!ok) {
        return false;
    }
    *first_ = values[0];
    *second_ = values[1];
    recommended_ = false;
    return true;
}

TSimpleFormulaEdit::TSimpleFormulaEdit(bool& annualFlag, bool& recommended, int32_t installMode,
                                       TSimpleParam& param)
    : annualFlag_(annualFlag), recommended_(recommended), installMode_(installMode), param_(param) {
    // The conversion leaves the elements' annual flags set, so they are brought in line with the
    // parameter here.
    values_ = SimpleParamToMonthly(param);
    for (Tmonthly_val& v : values_) {
        v.annual = param.annual;
    }
    recommendedValues_ = DefaultSimpleMonthly(installMode);
    // A user's annual triple gives no monthly values, so the grid then starts blank. With both
    // flags false the user has monthly values, and the grid starts with them.
    const bool userAnnual = !recommended && annualFlag;
    blankStart_ = userAnnual || (installMode == TheOthers && recommended);
    if (userAnnual || installMode != TheOthers) {
        for (int i = 0; i < 3; ++i) {
            accepted_[static_cast<std::size_t>(i)] = FormatFixed(Coeff(param.annualCoeff, i), 2);
        }
    }
    annual_ = param.annual;
}

std::string TSimpleFormulaEdit::RecommendedText(int i) const {
    return FormatFixed(recommendedValues_[static_cast<std::size_t>(i)].annualValue, 2);
}

std::vector<double*> TSimpleFormulaEdit::GridTargets() {
    return {values_[0].monthly.data(), values_[1].monthly.data(), values_[2].monthly.data()};
}

std::vector<double*> TSimpleFormulaEdit::GridDefaults() {
    return {recommendedValues_[0].monthly.data(), recommendedValues_[1].monthly.data(),
            recommendedValues_[2].monthly.data()};
}

bool TSimpleFormulaEdit::Typing(const std::string& text) {
    return Input::InRange(text, kCoeffLow, kCoeffHigh);
}

std::string TSimpleFormulaEdit::Exit(int i, const std::string& text) {
    double v = 0;
    std::string& accepted = accepted_[static_cast<std::size_t>(i)];
    if (!Input::ReadNumber(text, v)) {
        return accepted;
    }
    if (v >= kCoeffLow && v <= kCoeffHigh) {
        accepted = FormatFixed(v, 2);
        return accepted;
    }
    // Out-of-range input blanks the edit for this form, while accepted_ keeps the earlier entry.
    return installMode_ == TheOthers ? std::string() : accepted;
}

bool TSimpleFormulaEdit::OK(const std::array<std::string, 3>& texts, std::array<bool, 3>& empty,
                            bool gridFilled) {
    if (annual_) {
        std::array<double, 3> b{};
        bool ok = true;
        for (std::size_t i = 0; i < 3; ++i) {
            empty[i] = !Input::ReadNumber(texts[i], b[i]);
            ok = ok && !empty[i];
        }
        if (!ok) {
            return false;
        }
        recommended_ = false;
        annualFlag_ = true;
        param_.annual = true;
        param_.annualCoeff = {b[0], b[1], b[2]};
        return true;
    }
    empty.fill(false);
    // gridFilled counts only for a grid that started blank; otherwise the cells already hold
    // values.
    if (blankStart_ && !gridFilled) {
        return false;
    }
    recommended_ = false;
    annualFlag_ = false;
    // MonthlyToSimpleParam does not touch the annual flag, so it is cleared here.
    param_.annual = false;
    MonthlyToSimpleParam(param_, values_);
    return true;
}

} // namespace PvTemprature
