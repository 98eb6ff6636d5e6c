#pragma once
// Period aggregation of a yield result: a range of time-step records into one
// row per hour, day or month, for one inverter or the whole system (-1), and
// such rows back into records.
//
// Per hour the mean of the hour's steps is the hour's energy (kWh, kWh/m²),
// summed over the period; voltage and current are averaged over the steps
// that carry at least 1 V and 1 mA on the whole system; temperatures and wind
// speed over all steps; efficiency and performance ratio come from the sums.

#include "yield/resultrow.h"
#include "yield/timeseries.h"

#include <vector>

namespace Reportcalculator {

// Period kinds, the codes of the calculation modes.
enum TPeriodKind : int {
    PeriodHour = 0,
    PeriodDay = 1,
    PeriodRepresentativeMonth = 2, // one day standing for its month: times its days
    PeriodMonth = 3,
};

// What the aggregation reads of the result's owner.
struct TResultSource {
    const std::vector<TDataEachTime>* result = nullptr; // the stored result
    const TItemData* labels = nullptr; // names and units of the rows; null: a new item's
    double totalArea = 0.0;            // total PV array area, m²
    const std::vector<double>* inverterAreas = nullptr; // per inverter; may be null or empty
    int calcMode = 0; // the calculation mode recorded with the result
};

using TRecordIterator = std::vector<TDataEachTime>::const_iterator;

// Empties rows and appends one row per period of [first, last) in time order;
// an empty range leaves rows as they were. A kind outside 0 to 3 gives no rows.
void AggregatePeriods(int inverter, std::vector<Tch>& rows, TRecordIterator first,
                      TRecordIterator last, int kind, const TResultSource& source);
void AggregatePeriods(int inverter, std::vector<Tch_data>& rows, TRecordIterator first,
                      TRecordIterator last, int kind, const TResultSource& source);
// The whole result.
void AggregateResult(int inverter, std::vector<Tch>& rows, const std::vector<TDataEachTime>& result,
                     int kind, const TResultSource& source);
void AggregateResult(int inverter, std::vector<Tch_data>& rows,
                     const std::vector<TDataEachTime>& result, int kind,
                     const TResultSource& source);
// The whole result by its own calculation mode.
void AggregateResultOwnPeriod(int inverter, std::vector<Tch>& rows,
                              const std::vector<TDataEachTime>& result,
                              const TResultSource& source);

// One energy channel's column of AggregateResult (channels 0 to 6, 12 to 15
// and 37 to 42, whose periods sum the hours' step means), bit for bit, for a
// pass that reads nothing else: each period's hour start, the channel count
// of the result, the value and whether every step of the period was
// missing. Any other channel gives no rows.
struct TChannelPeriod {
    int32_t time = 0; // the hour start of the period's last step, seconds
    int32_t chCount = 0;
    double value = 0.0;
    bool missing = true;
};
void AggregateEnergyChannel(int inverter, int channel, std::vector<TChannelPeriod>& rows,
                            const std::vector<TDataEachTime>& result, int kind,
                            const TResultSource& source);

// One record per row, each with one inverter holding the row's 46 values
// (through SetValue for inverter 0) and the row's time.
void RowsToTimeSteps(std::vector<TDataEachTime>& records, const std::vector<Tch>& rows);

// The hour start of a time (minutes and seconds 0).
Ttime HourStart(const Ttime& time);
// The end of a period that starts at the hour start: the next hour, 00:00 of
// the next day, 00:00 of the first of the next month.
void AdvancePeriodEnd(Ttime& end, int kind);

} // namespace Reportcalculator

namespace Foliosetutils {

// list: entries of a month number followed by day numbers. True when the
// first entry of the month exists and the day is 0 or among its days.
bool ContainsMonthDay(int month, int day, const std::vector<std::vector<int>>& list);
// True for calculation modes other than 0 (one day) and 1 (one month).
bool SpansSeveralMonths(int calcMode);
// True when the mode is not 0 and the run had days of its own: a measured,
// HASP or JWA file, or a weather source other than a monthly-mean table.
bool HasSelectableDays(int calcMode, bool measuredFile, bool haspFile, bool jwaFile,
                       bool monthlyMeanTable);

} // namespace Foliosetutils
