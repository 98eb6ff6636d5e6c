#pragma once
// The rules of the costs dialog (コスト計算) without its widgets: the loan and
// rate fields (their check while typing, their value on leaving), the loan
// displays and their preview, and the running-cost lines of its second tab
// with their grid of ten rows, totals and templates.

#include "economics/cost.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TCurrency;
class TLoan;

namespace Economy::CostSetting {

enum TCostField : int { LoanDuration, LoanAmount, LoanRate, PriceRise, Deterioration };

// The field's valid range, the range mode of its colour check and the value
// an out-of-range entry gets on leaving (percent for the rates).
struct TFieldRule {
    double Low;
    double High;
    int Mode;
    double Fallback;
};
const TFieldRule& FieldRule(TCostField field);

// The colour check while typing: true (white) when the whole text is a number
// within the field's range; the amount is read without its commas.
bool CheckCostField(TCostField field, const std::string& text);

// Values on leaving a field: an unreadable text keeps the stored value, an
// out-of-range one the field's fallback.
int32_t DurationOnExit(const std::string& text, int32_t stored);
// The amount cut to the currency's decimals.
double LoanAmountOnExit(const std::string& text, double stored, int decimals);
// Percent typed, fraction kept.
double LoanRateOnExit(const std::string& text, double storedFraction);
float PercentOnExit(const std::string& text, float stored);
int32_t StartYearOnExit(const std::string& text, int32_t stored, int32_t currentYear);
int32_t StartMonthOnExit(const std::string& text, int32_t stored);
// What the hidden start fields show for a stored date.
int32_t ShownStartYear(int32_t stored, int32_t currentYear);
int32_t ShownStartMonth(int32_t stored);

// Texts of the loan fields and displays.
std::string MoneyText(double value, int decimals);   // cut, then with separators
// A stored (single-precision) amount: rounded to the decimals shown
// (FormatStoredDecimal), then with separators.
std::string StoredMoneyText(double stored, int decimals);
std::string PercentText(double fraction);            // x 100, "#0.00"
std::string TotalRepaymentText(const TLoan& loan, int decimals);
std::string EffectiveRateText(const TLoan& loan);    // x 100, "0.00"

// The displays while a loan field is typed: the typed value tried in the loan
// and the loan given back unchanged. False (the displays to keep) for an
// empty, unreadable or out-of-range text.
bool PreviewLoan(TLoan& loan, TCostField field, const std::string& text, int decimals,
                 std::string& totalText, std::string& effectiveText);

// The running-cost tab: ten item rows of name, amount and interval cells under
// a header row, and the lines they stand for.
class TRunningCostTable {
public:
    static constexpr int kRows = 10;
    static constexpr double kMaxAmount = 1e10;
    // Names longer than this (bytes in the ANSI code page) do not fit the
    // document's name field.
    static constexpr std::size_t kMaxNameBytes = 255;

    // intervalNames: "毎月" then "毎年".
    TRunningCostTable(const TCurrency& currency, std::vector<std::string> intervalNames);
    // The table keeps the currency: a temporary one would be gone by the first fill.
    TRunningCostTable(TCurrency&& currency, std::vector<std::string> intervalNames) = delete;

    const std::string& Cell(int column, int row) const;
    void SetCell(int column, int row, const std::string& text);
    const std::vector<TCost>& Lines() const { return lines_; }
    const std::vector<std::string>& IntervalNames() const { return intervalNames_; }

    // The stored lines of a record that are running costs (interval not 0,
    // number above 0), in stored order.
    void BuildLines(const std::vector<TCost>& stored);
    // Columns 0 to 2 of the item rows emptied.
    void Clear();
    // The stored lines into their rows; the simple template (settings folder,
    // else program folder) when no row has a name; the totals.
    void Fill(const std::vector<TCost>& stored);
    // The cell typed into checked, then the lines rebuilt from the rows: one
    // line per row, a placeholder for a row without name or interval.
    void Commit(int column, int row);
    void TakeNameSnapshot();
    // A typed amount in a named row without interval makes the line monthly.
    void AmountTyped(int row);
    // The interval chosen for the row (0 monthly, 1 yearly).
    void SetInterval(int row, int itemIndex);
    // The interval of the row's line (1 or 2), 0 without one.
    int IntervalOf(int row) const;
    // The template's first ten names, each with amount 0 and its interval;
    // the two standard lines when the file is missing.
    void LoadTemplate(const std::string& path);
    void UpdateTotals();
    const std::string& YearlyTotal() const { return yearly_; }
    const std::string& MonthlyTotal() const { return monthly_; }

private:
    const TCurrency& currency_;
    std::vector<std::string> intervalNames_;
    std::array<std::array<std::string, 3>, kRows + 1> cells_;
    std::array<std::string, kRows + 1> snapshot_;
    std::vector<TCost> lines_;
    std::string yearly_;
    std::string monthly_;
};

} // namespace Economy::CostSetting
