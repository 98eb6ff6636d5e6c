#pragma once
// The summaries of a report column (maximum, its row, mean, sum), computed by
// one set of rules for the report's own summary texts (the CSV side) and by
// another for the printed table. What differs between the two is named in
// TSummaryRules; everything else is shared.

#include "reports/reportitem.h"

#include <cstdint>
#include <string>
#include <vector>

// Item numbers of the power report the summary rules name (result channel + 1).
namespace ReportItem {
inline constexpr int kIrradiation = 2;        // knisha, total irradiation
inline constexpr int kPvEnergy = 6;           // dcw
inline constexpr int kPvTemperature = 10;     // tpv
inline constexpr int kAirTemperature = 11;    // tair
inline constexpr int kPvEfficiency = 12;      // koritu, %
inline constexpr int kSpecificAcEnergy = 14;  // acwp
inline constexpr int kSystemCoefficient = 17; // sysksu
inline constexpr int kWindSpeed = 24;
inline constexpr int kFirstCorrection = 39;
inline constexpr int kLastCorrection = 43;
} // namespace ReportItem

// The five correction amounts (items 39 to 43).
bool IsCorrectionItem(int item);

// The row of the text of largest magnitude (the first of equal ones), the
// no-value text skipped; 0 when none qualifies.
int IndexOfMaxMagnitude(const std::vector<std::string>& texts);
// The signed value at that row; the empty-value number for an empty list.
double MaxMagnitudeValue(const std::vector<std::string>& texts);

struct TSummaryRules {
    // The power-specific rules (the report's plain-summary flag clear): the
    // efficiency and coefficient means as ratios, temperature means over
    // every physical temperature.
    bool power = false;
    // Correction items: maximum and its row by the largest magnitude, mean
    // and sum over every value, negative ones included.
    bool signedCorrections = false;
    // Temperature items: the sum over every physical temperature.
    bool temperatureSums = false;
    // Wind speed: time of maximum, mean and sum have no value without hourly
    // weather data.
    bool windNeedsHourlyWeather = false;
};

// The report's own summary texts (the CSV file and the report windows).
TSummaryRules ReportSummaryRules(int32_t plainSummary);
// The summary rows of the printed table.
TSummaryRules PrintedSummaryRules(int32_t plainSummary);

// What the efficiency mean needs of the power result.
struct TSummaryContext {
    double moduleArea = 0.0;         // m2, whole system
    std::vector<double> moduleAreas; // m2 per inverter
    int32_t inverterIndex = -1;      // -1 the whole system
    bool hourlyWeather = false;
};

// The summaries of item k of the list; a k outside the list gives the
// empty-value maximum at row 0, and mean and sum 0.
struct TColumnSummary {
    double max = kEmptyValue;
    int maxRow = 0;
    double mean = 0.0;
    double sum = 0.0;
    // The wind speed rule applies: time of maximum, mean and sum read "---".
    bool withoutValues = false;
};
TColumnSummary SummarizeItem(const std::vector<Tchoitem>& items, int k, const TSummaryRules& rules,
                             const TSummaryContext& context);

// The individual values of SummarizeItem, for callers that want one of them.
double SummaryMax(const Tchoitem& item, int k, const TSummaryRules& rules);
int SummaryMaxRow(const Tchoitem& item, int k, const TSummaryRules& rules);
double SummaryMean(const std::vector<Tchoitem>& items, int k, const TSummaryRules& rules,
                   const TSummaryContext& context);
double SummarySum(const Tchoitem& item, int k, const TSummaryRules& rules);
