/*
 * Computes the maximum, its row, the mean and the sum of one report column from the values held by
 * its item. Two small factories turn the plain-summary flag into a rule set, and each summary
 * function branches on those rules before falling back to the item's own figure. SummarizeItem
 * gathers all four for one item. The ratio means need the sums of other items, so the mean takes
 * the whole list while the other functions take a single item. Nothing is stored between calls.
 */
#include "reports/reportsummary.h"

#include <cmath>
#include <limits>

namespace {
namespace reportsummary_detail {

constexpr double kLowestTemperature = -273.15;
// Serves both as a bound that lets negative values through and as the starting value of the search
// for the largest magnitude.
constexpr double kLowest = std::numeric_limits<double>::lowest();
// Below this irradiation sum the ratios of items 12 and 17 are 0.
constexpr double kSmallestIrradiation = 0.005;

bool IsTemperatureItem(int k) {
    return k == ReportItem::kPvTemperature || k == ReportItem::kAirTemperature;
}

// The sum of an item the ratios read; 0 for an item the list does not hold.
double ItemSum(const std::vector<Tchoitem>& items, int k) {
    return k >= 0 && k < static_cast<int>(items.size()) ? items[static_cast<size_t>(k)].GetSum()
                                                        : 0.0;
}

// The PV efficiency in %: DC energy against the irradiation on the module area.
double EfficiencyRatio(const std::vector<Tchoitem>& items, const TSummaryContext& context) {
    // The ratio is taken from the sums, not averaged over the rows. DC energy 15 with irradiation
    // 5 on 20 m2 gives 15 * 100 / (5 * 20) = 15 %.
    const double s2 = ItemSum(items, ReportItem::kIrradiation);
    // The system's area is tested even when one inverter is asked for, so without it the result is
    // 0 whatever the inverter's own area.
    if (s2 < kSmallestIrradiation || context.moduleArea <= 0.0) {
        return 0.0;
    }
    const double s6 = ItemSum(items, ReportItem::kPvEnergy);
    if (context.inverterIndex == -1) {
        return s6 * 100.0 / (s2 * context.moduleArea);
    }
    // An inverter without an area entry counts as one without modules.
    const int i = context.inverterIndex;
    if (i >= 0 && i < static_cast<int>(context.moduleAreas.size()) &&
        context.moduleAreas[static_cast<size_t>(i)] > 0.0) {
        return s6 * 100.0 / (s2 * context.moduleAreas[static_cast<size_t>(i)]);
    }
    return 0.0;
}

// A specific energy sum of 4 against an irradiation sum of 5 gives 80.
double CoefficientRatio(const std::vector<Tchoitem>& items) {
    const double s2 = ItemSum(items, ReportItem::kIrradiation);
    if (s2 >= kSmallestIrradiation) {
        return ItemSum(items, ReportItem::kSpecificAcEnergy) * 100.0 / s2;
    }
    return 0.0;
}

bool WithoutWindValues(int k, const TSummaryRules& rules, const TSummaryContext& context) {
    return rules.windNeedsHourlyWeather && k == ReportItem::kWindSpeed && !context.hourlyWeather;
}

} // namespace reportsummary_detail
} // namespace

bool IsCorrectionItem(int item) {
    return item >= ReportItem::kFirstCorrection && item <= ReportItem::kLastCorrection;
}

int IndexOfMaxMagnitude(const std::vector<std::string>& texts) {
    double best = reportsummary_detail::kLowest;
    int row = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == kNoValueText) {
            continue;
        }
        const double magnitude = std::fabs(ReportTextToNumber(texts[i]));
        // The strict comparison keeps the first of equal magnitudes: "1.0", "-3.0", "3.0" gives
        // row 1, and MaxMagnitudeValue then returns -3.
        if (magnitude > best) {
            best = magnitude;
            row = static_cast<int>(i);
        }
    }
    return row;
}

double MaxMagnitudeValue(const std::vector<std::string>& texts) {
    if (texts.empty()) {
        return kEmptyValue;
    }
    return ReportTextToNumber(texts[static_cast<size_t>(IndexOfMaxMagnitude(texts))]);
}

TSummaryRules ReportSummaryRules(int32_t plainSummary) {
    const bool power = plainSummary == 0;
    return {.power = power,
            .signedCorrections = power,
            .temperatureSums = power,
            .windNeedsHourlyWeather = false};
}

// Only the power rules follow the flag here. Correction items and temperature sums therefore use
// the item's ordinary figures in print, even for a power report.
TSummaryRules PrintedSummaryRules(int32_t plainSummary) {
    return {.power = plainSummary == 0,
            .signedCorrections = false,
            .temperatureSums = false,
            .windNeedsHourlyWeather = true};
}

double SummaryMax(const Tchoitem& item, int k, const TSummaryRules& rules) {
    if (rules.signedCorrections && IsCorrectionItem(k)) {
        return MaxMagnitudeValue(item.GetValues());
    }
    return item.GetMax();
}

// Has to branch on the same condition as SummaryMax, or the row would belong to another value than
// the maximum shown.
int SummaryMaxRow(const Tchoitem& item, int k, const TSummaryRules& rules) {
    if (rules.signedCorrections && IsCorrectionItem(k)) {
        return IndexOfMaxMagnitude(item.GetValues());
    }
    return item.GetMaxIndex();
}

double SummaryMean(const std::vector<Tchoitem>& items, int k, const TSummaryRules& rules,
                   const TSummaryContext& context) {
    // The ratios come before the range check because they read other items, and ItemSum already
    // gives 0 for those the list lacks.
    if (rules.power && k == ReportItem::kPvEfficiency) {
        return reportsummary_detail::EfficiencyRatio(items, context);
    }
    if (rules.power && k == ReportItem::kSystemCoefficient) {
        return reportsummary_detail::CoefficientRatio(items);
    }
    if (k < 0 || k >= static_cast<int>(items.size())) {
        return 0.0;
    }
    const Tchoitem& item = items[static_cast<size_t>(k)];
    if (rules.power && reportsummary_detail::IsTemperatureItem(k)) {
        return item.GetMeanAbove(reportsummary_detail::kLowestTemperature);
    }
    if (rules.signedCorrections && IsCorrectionItem(k)) {
        return item.GetMeanAbove(reportsummary_detail::kLowest);
    }
    // A day of hourly rows: positive values only.
    if (item.GetCount() == 24) {
        return item.GetMean();
    }
    // The bound of -1 lies below zero so that rows of 0 can count in the mean, unlike in the
    // hourly case above.
    return item.GetMeanAbove(-1.0);
}

// Uses the same bounds as SummaryMean for corrections, but temperatures have their own switch,
// since their printed mean is bounded while their printed sum is not.
double SummarySum(const Tchoitem& item, int k, const TSummaryRules& rules) {
    if (rules.temperatureSums && reportsummary_detail::IsTemperatureItem(k)) {
        return item.GetSumAbove(reportsummary_detail::kLowestTemperature);
    }
    if (rules.signedCorrections && IsCorrectionItem(k)) {
        return item.GetSumAbove(reportsummary_detail::kLowest);
    }
    return item.GetSum();
}

TColumnSummary SummarizeItem(const std::vector<Tchoitem>& items, int k, const TSummaryRules& rules,
                             const TSummaryContext& context) {
    TColumnSummary summary;
    if (k < 0 || k >= static_cast<int>(items.size())) {
        return summary;
    }
    const Tchoitem& item = items[static_cast<size_t>(k)];
    summary.max = SummaryMax(item, k, rules);
    summary.maxRow = SummaryMaxRow(item, k, rules);
    // Only marks the column; mean and sum are still computed, and the caller must test the mark
    // before showing them.
    summary.withoutValues = reportsummary_detail::WithoutWindValues(k, rules, context);
    summary.mean = SummaryMean(items, k, rules, context);
    summary.sum = SummarySum(item, k, rules);
    return summary;
}
