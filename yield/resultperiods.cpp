// The results of one period of the stored yield results, and the days of the
// largest and the smallest AC energy.
#include "yield/watt.h"

#include "yield/reportcalculator.h"

#include <algorithm>

namespace {

// The record comes first and the bare time second, the argument order std::lower_bound needs.
bool ResultTimeLess(const TDataEachTime& step, const Ttime& key) {
    return step.time < key;
}

} // namespace

// Both bounds start from the first record's year, so a period is looked up in that year only. The
// range is half open, and the searches need the records in ascending time. An empty list or a kind
// outside 0 to 3 gives an empty range at the list's end.
Twatt::TResultRange Twatt::FindResultRange(const std::vector<TDataEachTime>& results,
                                           int32_t periodKind, int32_t month, int32_t day) {
    if (results.empty()) {
        return {results.end(), results.end()};
    }
    Ttime start(results.front().time.GetTotalSeconds());
    Ttime end(start.GetTotalSeconds());
    bool toListEnd = false;
    switch (periodKind) {
    case 0:
        start.SetMonth(month);
        start.SetDay(day);
        end.SetMonth(month);
        end.SetDay(start.GetDay() + 1); // rolls into the next month
        break;
    case 1:
        start.SetMonth(month);
        start.SetDay(1);
        end.SetMonth(start.GetMonth() + 1); // 13: January of the next year
        end.SetDay(1);
        break;
    case 2:
    case 3:
        start.SetMonth(1);
        start.SetDay(1);
        end.SetYear(start.GetYear() + 1);
        // The last year the calendar holds has no next year: up to the end.
        toListEnd = end.GetYear() == start.GetYear();
        end.SetMonth(1);
        end.SetDay(1);
        break;
    default:
        return {results.end(), results.end()};
    }
    // Both bounds still carry the first record's time of day. Left at 05:30, say, they would drop
    // the day's earlier steps and take in the next day's.
    for (Ttime* t : {&start, &end}) {
        t->SetHour(0);
        t->SetMinute(0);
        t->SetSecond(0);
    }
    // Finds the first record not before each bound, so a record exactly at the end time belongs to
    // the next period.
    const auto first = std::lower_bound(results.begin(), results.end(), start, ResultTimeLess);
    const auto last = toListEnd ? results.end()
                                : std::lower_bound(results.begin(), results.end(), end,
                                                   ResultTimeLess);
    // Keeps the pair from running backwards: at worst the range is empty.
    return {first, std::max(first, last)};
}

Twatt::TResultRange Twatt::GetResultRange() const {
    if (results.empty()) {
        return {results.end(), results.end()};
    }
    const Ttime& first = results.front().time;
    const int32_t mode = GetResultCalcMode();
    return FindResultRange(results, mode == 3 ? 2 : mode, first.GetMonth(), first.GetDay());
}

Twatt::TResultRange Twatt::GetReportPeriodRange() const {
    return FindResultRange(results, reportSelection.periodKind, reportSelection.month,
                           reportSelection.day);
}

Twatt::TResultRange Twatt::GetGraphPeriodRange() const {
    return FindResultRange(results, pageSelection.periodKind, pageSelection.month,
                           pageSelection.day);
}

// Works on daily sums of the selected months only. When no day qualifies it returns false and
// leaves the four outputs as they were.
bool Twatt::FindMaxMinDays(int32_t& maxMonth, int32_t& maxDay, int32_t& minMonth,
                           int32_t& minDay, int inverter) const {
    Reportcalculator::TResultSource source;
    source.result = &results;
    source.labels = &items;
    source.totalArea = totalModuleArea;
    source.inverterAreas = &inverterModuleAreas;
    source.calcMode = GetResultCalcMode();
    std::vector<Tch> rows;
    Reportcalculator::AggregateResult(inverter, rows, results, Reportcalculator::PeriodDay, source);
    std::vector<TDataEachTime> days;
    Reportcalculator::RowsToTimeSteps(days, rows);

    bool found = false;
    double highest = 0.0;
    double lowest = 0.0;
    for (const TDataEachTime& record : days) {
        const int32_t month = record.time.GetMonth();
        if (month < 1 || month > 12 || !monthSelected[static_cast<std::size_t>(month - 1)]) {
            continue;
        }
        // The rows come back as records with their values under inverter 0, whichever inverter was
        // aggregated, the whole system (-1) included.
        const double energy = record.GetValue(ChAcEnergy, 0);
        // The first selected day sets both extremes, so the starting zeros never compete. Strict
        // comparisons keep the earlier of equal days: energies 5, 8, 8, 3 give the second day as
        // largest and the fourth as smallest.
        if (!found || energy > highest) {
            highest = energy;
            maxMonth = month;
            maxDay = record.time.GetDay();
        }
        if (!found || energy < lowest) {
            lowest = energy;
            minMonth = month;
            minDay = record.time.GetDay();
        }
        found = true;
    }
    return found;
}
