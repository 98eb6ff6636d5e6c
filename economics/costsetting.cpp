/*
 * Turns what is typed into the costs dialog into stored values and stored values back into text,
 * and keeps the running-cost grid in step with its lines. The free functions hold no state: text
 * is read by strict number readers, tested against a field's range and replaced by the stored
 * value or a default. TRunningCostTable keeps the grid cells, the lines they stand for and a
 * snapshot of the names. Fill and LoadTemplate write cells, while Commit checks one cell and
 * rebuilds the lines from the rows. The totals take amounts from the cells but intervals from the
 * lines, so the lines have to be current before UpdateTotals runs.
 */
#include "economics/costsetting.h"

#include "core/csv.h"
#include "core/currency.h"
#include "core/decimaltext.h"
#include "core/inputcheck.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/savedtext.h"
#include "economics/initialcostfiles.h"
#include "economics/initialcosttable.h"
#include "economics/loan.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/files.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Economy::CostSetting {

using Economy::InitialCost::DecimalText;

namespace {
namespace costsetting_detail {

// Strips spaces and tabs only; a text of nothing else comes back empty, which both readers below
// refuse.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The platform's integer conversion: the whole text, an optional sign.
bool ReadInteger(const std::string& text, int32_t& value) {
    const std::string t = Trimmed(text);
    if (t.empty()) {
        return false;
    }
    const char* begin = t.data();
    // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over here.
    if (*begin == '+') {
        ++begin;
    }
    const auto result = std::from_chars(begin, t.data() + t.size(), value);
    // The end test refuses trailing characters, but by then value may be written: "12a" leaves 12
    // in it and returns false. Callers therefore put their own value back after a failure.
    return result.ec == std::errc() && result.ptr == t.data() + t.size();
}

// The platform's floating-point conversion: the whole text as a number.
bool ReadFloat(const std::string& text, double& value) {
    const std::string t = Trimmed(text);
    double v = 0.0;
    // Unlike ReadInteger, value is written only on success; a text with an unread rest or a result
    // that is not finite leaves it as it was.
    if (t.empty() || ReadNumberPrefix(t, v) != t.size() || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

double ValueOf(const std::string& text) {
    double v = 0.0;
    return ReadFloat(text, v) ? v : 0.0;
}

// The value as text, cut to the decimals and read back.
double Cut(double value, int decimals) {
    // The cut is made on the decimal text, not by scaling the binary value, so the digits dropped
    // are the ones a reader would see.
    const std::string text = DecimalText(value);
    return ValueOf(FormatDecimalText(text, decimals, text));
}

// Indexed directly by TCostField, so the rows must stay in the order of that enum. Only the
// duration takes its fallback from here: LoanAmountOnExit, LoanRateOnExit and PercentOnExit carry
// theirs as literals, and the last two their limits as well, so a change here has to be repeated
// there.
const TFieldRule kRules[] = {
    {0.0, 100.0, InputRangeOpenLow, 10.0}, // duration, years
    {0.0, 1e10, InputRangeClosed, 0.0},    // amount
    {0.0, 100.0, InputRangeClosed, 2.0},   // rate, percent
    {-100.0, 100.0, InputRangeClosed, 0.0}, // purchase price rise
    {-100.0, 100.0, InputRangeClosed, 0.0}, // deterioration
};

// With an open low end the lower limit itself is refused: a duration of 0 fails while 100 passes.
// A NaN fails in either mode, since its comparisons are false.
bool InRule(const TFieldRule& rule, double v) {
    switch (rule.Mode) {
    case InputRangeOpenLow:
        return rule.Low < v && v <= rule.High;
    default:
        return rule.Low <= v && v <= rule.High;
    }
}

// A static object, because Cell returns a reference and needs something lasting to refer to for a
// position outside the grid.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

} // namespace costsetting_detail
} // namespace

const TFieldRule& FieldRule(TCostField field) {
    return costsetting_detail::kRules[field];
}

bool CheckCostField(TCostField field, const std::string& text) {
    const TFieldRule& rule = FieldRule(field);
    // The amount is the one field shown with separators; in the other fields a comma reaches the
    // check as typed.
    const std::string checked = field == LoanAmount ? RemoveCommas(text) : text;
    return CheckInputValue(checked, rule.High, rule.Low, rule.Mode, InputKindNumber);
}

// With 15 stored, "20" gives 20, "12.5" is no integer and gives 15, and "0" is read but out of
// range and gives 10. The stored value passes the same range test, so a bad one is replaced too.
int32_t DurationOnExit(const std::string& text, int32_t stored) {
    int32_t years = stored;
    if (!costsetting_detail::ReadInteger(text, years)) {
        years = stored;
    }
    return costsetting_detail::InRule(FieldRule(LoanDuration), years)
               ? years
               : static_cast<int32_t>(FieldRule(LoanDuration).Fallback);
}

// Commas go first, then the text is cut to the decimals, with the stored amount as the substitute
// text. The range is tested on the cut value, and a result outside it becomes 0.
double LoanAmountOnExit(const std::string& text, double stored, int decimals) {
    const std::string plain = RemoveCommas(text);
    const double v =
        costsetting_detail::ValueOf(FormatDecimalText(plain, decimals, DecimalText(stored)));
    return costsetting_detail::InRule(FieldRule(LoanAmount), v) ? v : 0.0;
}

// "2.5" gives 0.025; "150" gives 1.5, which is above 1 and so becomes 0.02. The range is tested on
// the fraction, also when it is the stored one.
double LoanRateOnExit(const std::string& text, double storedFraction) {
    double percent = 0.0;
    double fraction = storedFraction;
    if (costsetting_detail::ReadFloat(text, percent)) {
        fraction = percent * 0.01;
    }
    return fraction >= 0.0 && fraction <= 1.0 ? fraction : 0.02;
}

// Both limits count as valid: "-100" is kept, "150" becomes 0. The value stays in percent here,
// unlike the loan rate.
float PercentOnExit(const std::string& text, float stored) {
    double v = stored;
    if (!costsetting_detail::ReadFloat(text, v)) {
        v = stored;
    }
    return v >= -100.0 && v <= 100.0 ? static_cast<float>(v) : 0.0f;
}

// The years 1970 and 2030 themselves are kept. StartYearOnExit ends in this function too, so a
// typed year and a stored one follow the same limits.
int32_t ShownStartYear(int32_t stored, int32_t currentYear) {
    return stored < 1970 || stored > 2030 ? currentYear : stored;
}

int32_t ShownStartMonth(int32_t stored) {
    return stored < 1 || stored > 12 ? 1 : stored;
}

int32_t StartYearOnExit(const std::string& text, int32_t stored, int32_t currentYear) {
    int32_t year = stored;
    if (!costsetting_detail::ReadInteger(text, year)) {
        year = stored;
    }
    return ShownStartYear(year, currentYear);
}

int32_t StartMonthOnExit(const std::string& text, int32_t stored) {
    int32_t month = stored;
    if (!costsetting_detail::ReadInteger(text, month)) {
        month = stored;
    }
    return ShownStartMonth(month);
}

std::string MoneyText(double value, int decimals) {
    return FormatNumber(costsetting_detail::Cut(value, decimals), decimals);
}

std::string StoredMoneyText(double stored, int decimals) {
    return FormatNumber(costsetting_detail::ValueOf(FormatStoredDecimal(stored, decimals)), decimals);
}

std::string PercentText(double fraction) {
    return FormatFixed(fraction * 100.0, 2);
}

std::string TotalRepaymentText(const TLoan& loan, int decimals) {
    return MoneyText(loan.TotalRepayment(), decimals);
}

std::string EffectiveRateText(const TLoan& loan) {
    return FormatFixed(loan.EffectiveAnnualRate() * 100.0, 2);
}

bool PreviewLoan(TLoan& loan, TCostField field, const std::string& text, int decimals,
                 std::string& totalText, std::string& effectiveText) {
    using namespace costsetting_detail;
    if (text.empty()) {
        return false;
    }
    // The trial values are set in the caller's own loan, so a full copy is taken first and put
    // back on the way out.
    const TLoan saved = loan;
    bool valid = false;
    switch (field) {
    case LoanDuration: {
        int32_t years = 0;
        valid = ReadInteger(text, years) && InRule(FieldRule(LoanDuration), years);
        if (valid) {
            loan.SetYears(years);
        }
        break;
    }
    case LoanAmount: {
        const double amount = ValueOf(DecimalText(ParseNumberOrZero(text)));
        valid = InRule(FieldRule(LoanAmount), amount);
        if (valid) {
            loan.SetAmount(amount);
        }
        break;
    }
    case LoanRate: {
        double percent = 0.0;
        // The limits are tested on the fraction, as in LoanRateOnExit, not through the rule table.
        valid = ReadFloat(text, percent) && percent * 0.01 >= 0.0 && percent * 0.01 <= 1.0;
        if (valid) {
            loan.SetRate(percent * 0.01);
        }
        break;
    }
    // The price rise and the deterioration have no loan display, so valid stays false and the
    // caller's texts are not touched.
    default:
        break;
    }
    // The texts have to be made while the loan still holds the trial value, before it is restored
    // below.
    if (valid) {
        totalText = TotalRepaymentText(loan, decimals);
        effectiveText = EffectiveRateText(loan);
    }
    // Typing never changes the record.
    loan = saved;
    return valid;
}

// The currency is held by reference and must outlive the table; its decimals are read anew at each
// use. A name's position plus 1 is the interval code, so the list needs both names in that order:
// Fill and LoadTemplate index it without a check.
TRunningCostTable::TRunningCostTable(const TCurrency& currency,
                                     std::vector<std::string> intervalNames)
    : currency_(currency), intervalNames_(std::move(intervalNames)) {}

const std::string& TRunningCostTable::Cell(int column, int row) const {
    if (column < 0 || column > 2 || row < 0 || row > kRows) {
        return costsetting_detail::Empty();
    }
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void TRunningCostTable::SetCell(int column, int row, const std::string& text) {
    if (column >= 0 && column <= 2 && row >= 0 && row <= kRows) {
        cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
    }
}

// Sets the lines only, neither cells nor totals. Call it before Fill, whose totals look up the
// intervals in these lines; without them a monthly amount would count once instead of twelve
// times.
void TRunningCostTable::BuildLines(const std::vector<TCost>& stored) {
    lines_.clear();
    for (const TCost& line : stored) {
        if (line.Interval != TCost::NewLine && line.Number > 0) {
            lines_.push_back(line);
        }
    }
}

// Row 0, the header, is kept, and so are the lines and the totals.
void TRunningCostTable::Clear() {
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 0; column < 3; ++column) {
            SetCell(column, row, std::string());
        }
    }
}

// Rows without a stored line keep their text, so Clear comes first when the grid held something
// else. Of two lines with the same number the later one shows.
void TRunningCostTable::Fill(const std::vector<TCost>& stored) {
    const int decimals = currency_.DecimalPlaces;
    for (const TCost& line : stored) {
        // This test also guards the index into the interval names below, since codes -1 and 0
        // would fall outside the list.
        if (line.Number < 1 || line.Number > kRows ||
            (line.Interval != TCost::Monthly && line.Interval != TCost::Yearly)) {
            continue;
        }
        // Stored in single precision: 1.13 is kept as 1.1299999952..., which a
        // cut would show as 1.12.
        SetCell(0, line.Number, line.Name);
        SetCell(1, line.Number, FormatStoredDecimal(line.Amount, decimals));
        SetCell(2, line.Number, intervalNames_[static_cast<std::size_t>(line.Interval - 1)]);
    }
    bool named = false;
    for (int row = 1; row <= kRows; ++row) {
        named = named || !Cell(0, row).empty();
    }
    if (!named) {
        // The user's saved template before the program's, as the template
        // button looks for it.
        LoadTemplate(Economy::InitialCost::FindCostTemplate(Economy::InitialCost::SimpleTemplate));
    }
    UpdateTotals();
}

void TRunningCostTable::TakeNameSnapshot() {
    for (int row = 1; row <= kRows; ++row) {
        snapshot_[static_cast<std::size_t>(row)] = Cell(0, row);
    }
}

// Works in a fixed order: check the edited cell against the old lines and snapshot, rebuild the
// lines, then total and take a new snapshot. A row outside 1 to 10 skips the check, but the rest
// still runs.
void TRunningCostTable::Commit(int column, int row) {
    const int decimals = currency_.DecimalPlaces;
    if (row >= 1 && row <= kRows) {
        // The name is saved in the edition's code page: one too long for its
        // field, or a typed one holding a character the page cannot hold,
        // gives way to the name the row had; the character is said once the
        // row has it back.
        const std::string had = snapshot_[static_cast<std::size_t>(row)];
        if (column == 0 && Platform::Codec::EncodedLength(Cell(0, row)) > kMaxNameBytes) {
            SetCell(0, row, had);
        } else if (column == 0 && Cell(0, row) != had) {
            const TSavedTextCheck check = CheckSavedText(Cell(0, row));
            if (!check.notHeld.empty()) {
                SetCell(0, row, had);
                Message::TErrorDialog().Show(NotHeldCharacterText(check));
            }
        }
        if (column == 1) {
            double x = ParseNumberOrZero(Cell(1, row));
            bool found = false;
            // The lines are still those from before the edit, so they supply the amount to return
            // to: with 500 held, typing 20000000000 shows 500 again. A row without a line gets 0
            // instead. The limit applies to the size, so negative amounts pass.
            for (TCost& line : lines_) {
                if (line.Number == row && line.Interval > 0) {
                    found = true;
                    if (std::fabs(x) > kMaxAmount) {
                        x = line.Amount;
                    } else {
                        line.Amount = x;
                    }
                }
            }
            if (!found && std::fabs(x) > kMaxAmount) {
                x = 0.0;
            }
            const std::string text = DecimalText(x);
            SetCell(1, row,
                    Cell(0, row).empty() ? std::string() : FormatDecimalText(text, decimals, text));
        }
    }
    // From here the cells are the source: the list always ends with ten entries in row order.
    // Placeholders have number -1, so no row lookup finds them.
    lines_.clear();
    for (int i = 1; i <= kRows; ++i) {
        TCost line;
        line.Number = TCost::Placeholder;
        line.Interval = TCost::Placeholder;
        const std::string& name = Cell(0, i);
        for (std::size_t item = 0; item < intervalNames_.size(); ++item) {
            // The interval is recognised by comparing the cell with the displayed names, so a cell
            // with any other text makes the row a placeholder.
            if (!name.empty() && Cell(2, i) == intervalNames_[item]) {
                line.Number = i;
                // A name always fits the document's field, cut between characters.
                line.Name = Platform::Codec::TruncateEncoded(name, kMaxNameBytes);
                line.Amount = ParseNumberOrZero(Cell(1, i));
                line.Interval = static_cast<int32_t>(item) + 1;
                break;
            }
        }
        lines_.push_back(line);
    }
    // Totals need the rebuilt lines for their intervals. The snapshot comes last, so that the next
    // rejected name falls back to the one accepted now.
    UpdateTotals();
    TakeNameSnapshot();
}

// Only the cell is filled; the line itself appears with the next Commit.
void TRunningCostTable::AmountTyped(int row) {
    if (!Cell(0, row).empty() && !Cell(1, row).empty() && Cell(2, row).empty() &&
        !intervalNames_.empty()) {
        SetCell(2, row, intervalNames_.front());
    }
}

// Changes line and cell together. A row without a line gets only the cell text until Commit
// rebuilds the lines, and the totals are left for the caller to update.
void TRunningCostTable::SetInterval(int row, int itemIndex) {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(intervalNames_.size())) {
        return;
    }
    for (TCost& line : lines_) {
        if (line.Number == row && line.Interval > 0) {
            line.Interval = itemIndex + 1;
        }
    }
    SetCell(2, row, intervalNames_[static_cast<std::size_t>(itemIndex)]);
}

int TRunningCostTable::IntervalOf(int row) const {
    for (const TCost& line : lines_) {
        if (line.Number == row && line.Interval > 0) {
            return line.Interval;
        }
    }
    return 0;
}

void TRunningCostTable::LoadTemplate(const std::string& path) {
    const std::string zero = FormatNumber(0.0, currency_.DecimalPlaces);
    TCsv csv;
    csv.options = {TCsv::Quoted};
    if (Platform::Files::FileExists(Platform::Files::NativePath(path)) && csv.LoadFromFile(path)) {
        for (int i = 0; i < csv.GetRowCount() && i < kRows; ++i) {
            const std::string name = csv.GetCell(0, i);
            // The first empty name ends the template, even if named rows follow. Grid rows beyond
            // it keep what they held.
            if (name.empty()) {
                break;
            }
            // The fraction is dropped before the test, so 2.7 counts as 2 and means yearly; any
            // value that does not give 2 means monthly.
            const double n = std::trunc(LeadingNumber(csv.GetCell(2, i)));
            SetCell(0, i + 1, name);
            SetCell(1, i + 1, zero);
            SetCell(2, i + 1, intervalNames_[n == 2.0 ? 1 : 0]);
        }
    } else {
        const auto& texts = Translation::TransString().GetVesmiraIni()->Cost_Accounting_frm;
        SetCell(0, 1, texts.MaintenanceCost);
        SetCell(1, 1, zero);
        SetCell(2, 1, intervalNames_.front());
        SetCell(0, 2, texts.LaborCost);
        SetCell(1, 2, zero);
        SetCell(2, 2, intervalNames_.front());
    }
    UpdateTotals();
}

void TRunningCostTable::UpdateTotals() {
    const int decimals = currency_.DecimalPlaces;
    double yearly = 0.0;
    for (int row = 1; row <= kRows; ++row) {
        if (Cell(1, row).empty()) {
            continue;
        }
        const double amount = ParseNumberOrZero(Cell(1, row));
        // A row whose line is not monthly, or that has no line, counts once. A monthly 1000 and a
        // yearly 6000 give 18000.
        yearly += IntervalOf(row) == TCost::Monthly ? amount * 12.0 : amount;
    }
    yearly_ = FormatNumber(yearly, decimals);
    // The monthly figure is derived from the unformatted yearly sum and cut, not rounded up: 10000
    // a year without decimals shows 833.
    monthly_ = FormatNumber(costsetting_detail::Cut(yearly * (1.0 / 12.0), decimals), decimals);
}

} // namespace Economy::CostSetting
