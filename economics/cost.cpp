/*
 * Reads cost figures as numbers and adapts them when the currency's decimals change. Initial cost
 * items keep their figures as text, parsed on each call, while running costs and the loan are
 * rounded as numbers and therefore also need the old decimals.
 */
#include "economics/cost.h"

#include "core/currency.h"
#include "core/decimaltext.h"
#include "core/numformat.h"
#include "core/ttime.h"

#include <charconv>

namespace {
namespace cost_detail {

double NumberOrZero(const std::string& text) {
    try {
        return ParseNumber(text);
    } catch (const EConvertError&) {
        return 0.0;
    }
}

// The general number form with up to 15 significant digits.
std::string GeneralText(double value) {
    // Fifteen digits with sign, point and exponent fit easily in 40 characters. to_chars writes no
    // terminator, so the end comes from result.ptr. The digit limit hides binary noise: 0.1 * 3
    // gives "0.3".
    char buf[40];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return std::string(buf, result.ptr);
}

} // namespace cost_detail
} // namespace

double TInitialCostItem::GetPrice(const TCurrency& currency) const {
    return cost_detail::NumberOrZero(
        FormatDecimalText(Price, currency.DecimalPlaces, std::string()));
}

double TInitialCostItem::GetQuantity() const {
    return cost_detail::NumberOrZero(Quantity);
}

// Returns the stored amount, not price times quantity.
double TInitialCostItem::GetAmount() const {
    return cost_detail::NumberOrZero(Amount);
}

// The price is reformatted first and the amount computed from the result, so the two agree: a
// price that becomes 1.26 with quantity 3 gives 3.78. Without a price or quantity the existing
// amount is kept and just reformatted.
void TInitialCostItem::ChangeDecimals(int decimals) {
    if (!Price.empty()) {
        Price = FormatDecimalText(Price, decimals, Price);
        if (!Quantity.empty()) {
            Amount = cost_detail::GeneralText(cost_detail::NumberOrZero(Price) * GetQuantity());
        }
    }
    Amount = FormatDecimalText(Amount, decimals, Amount);
}

void TCost::Reset() {
    Number = -1;
    Name.clear();
    Amount = 0.0;
    Reserved = 0;
    Interval = NewLine;
}

void TCost::ChangeDecimals(int newDecimals, int oldDecimals) {
    Amount = RoundToDecimals(Amount, newDecimals, oldDecimals);
}

TSystemCost::TSystemCost(const TClock& clock)
    : StartYear(Ttime(clock ? clock() : Ttime::Now()).GetYear()) {}

void TSystemCost::Assign(const TSystemCost& other) {
    if (this != &other) {
        *this = other;
    }
}

void TSystemCost::ChangeDecimals(int newDecimals, int oldDecimals) {
    for (TInitialCostItem& item : InitialCosts) {
        item.ChangeDecimals(newDecimals);
    }
    for (TCost& cost : RunningCosts) {
        cost.ChangeDecimals(newDecimals, oldDecimals);
    }
    Loan.RoundAmount(newDecimals, oldDecimals);
}
