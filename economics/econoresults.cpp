/*
 * Derives sums, maxima and single values from the monthly series and the payback month, changing
 * nothing. The year's figures look at the first 12 rows at most, and an empty series gives 0.
 */
#include "economics/econo.h"

#include <cmath>

namespace {
namespace econoresults_detail {

// The largest value of the channel over the first 12 rows, starting from 0.
double MaxOverYear(const std::vector<Tch>& series, int channel) {
    double maximum = 0.0;
    for (std::size_t i = 0; i < series.size() && i < 12; ++i) {
        const double value = series[i].values[static_cast<std::size_t>(channel)];
        if (value > maximum) {
            maximum = value;
        }
    }
    return maximum;
}

double ChannelAt(const std::vector<Tch>& series, int32_t month, int channel) {
    // A month is a row index from 0; one outside the series gives 0.0, so callers need no range
    // check of their own.
    if (month < 0 || static_cast<std::size_t>(month) >= series.size()) {
        return 0.0;
    }
    return series[static_cast<std::size_t>(month)].values[static_cast<std::size_t>(channel)];
}

} // namespace econoresults_detail
} // namespace

int32_t TEcono::GetPaybackMonths() const {
    // A negative PaybackMonths reads as 0 here, while WriteResults stores the raw value.
    return PaybackMonths < 0 ? 0 : PaybackMonths;
}

double TEcono::GetAnnualLoad() const {
    double sum = 0.0;
    for (std::size_t i = 0; i < MonthlySeries.size() && i < 12; ++i) {
        sum += MonthlySeries[i].values[1];
    }
    return sum;
}

double TEcono::GetCumulativeCost(int32_t month) const {
    return econoresults_detail::ChannelAt(CostRecoverySeries, month, 1);
}

double TEcono::GetCumulativeSavings(int32_t month) const {
    return econoresults_detail::ChannelAt(CostRecoverySeries, month, 2);
}

int32_t TEcono::GetPaybackAxisMonth() const {
    const double payback = GetPaybackMonths();
    // Takes 1.5 times the payback in years and rounds it up to a step of 5 years, in months. A
    // payback of 100 months gives 12.5 years, or 2.5 steps, so 3 * 60 = 180; a payback of 0 gives
    // 0.
    double month = std::ceil(payback * 1.5 / 12.0 * 0.2) * 60.0;
    if (month > kLastMonth) {
        month = kLastMonth;
    }
    return static_cast<int32_t>(month);
}

double TEcono::MaxMonthlyGeneration() const {
    return econoresults_detail::MaxOverYear(MonthlySeries, 0);
}

double TEcono::MaxMonthlyLoad() const {
    return econoresults_detail::MaxOverYear(MonthlySeries, 1);
}

double TEcono::MaxMonthlyChargeReduction() const {
    return econoresults_detail::MaxOverYear(MonthlySeries, 2);
}

double TEcono::MaxSellCharge() const {
    return econoresults_detail::MaxOverYear(ChargeSeries, 0);
}

double TEcono::MaxBuyCharge() const {
    return econoresults_detail::MaxOverYear(ChargeSeries, 1);
}

double TEcono::MaxChargeReduction() const {
    return econoresults_detail::MaxOverYear(ChargeSeries, 2);
}
