/*
 * Condenses time-step records into one row per hour, day or month. Aggregate walks the records
 * once: it sums steps into an hour buffer, CloseHour folds each finished hour into the period's
 * row, FinishPeriod turns the sums into means and ratios, and a callback stores the row in the
 * caller's type. The public functions differ mainly in that callback and in the range they pass.
 * The records must be in ascending time order, because a period is closed by looking at the time
 * of the next record. RowsToTimeSteps leads back from rows to records, and a few small calendar
 * rules stand at the end.
 */
#include "yield/reportcalculator.h"

#include <algorithm>

namespace Reportcalculator {

namespace {

// The values of one period before they become a row.
struct TPeriodRow {
    int32_t chCount = 0;
    int32_t time = 0; // hour start of the period's last step
    // Holds running sums while the period is open; FinishPeriod turns some of them into means and
    // ratios.
    std::array<double, kChannelCount> values{};
    // Starts true and is cleared by the first record that has data, so a row counts as missing
    // only if all its records do.
    bool missing = true;
};

// Channels whose hour energy is the mean of the hour's steps.
bool IsEnergyChannel(int c) {
    return (c >= 0 && c <= 6) || (c >= 12 && c <= 15) || (c >= 37 && c <= 42);
}
// Channels summed over the steps and divided at the end.
bool IsMeanChannel(int c) {
    return (c >= 7 && c <= 10) || c == ChWindSpeed;
}

int32_t HourStartSeconds(const Ttime& time) {
    const int32_t total = time.GetTotalSeconds();
    return total - total % 3600;
}

// Four steps of 1, 2, 3 and 2 add 8 / 4 = 2 to an energy channel, but 8 to a mean channel, which
// FinishPeriod divides by the steps of the whole period. Channels of neither group are dropped
// here.
void CloseHour(std::array<double, kChannelCount>& hour, int& hourSteps, TPeriodRow& row) {
    const double k = std::max(hourSteps, 1);
    for (int c = 0; c < kChannelCount; ++c) {
        if (IsEnergyChannel(c)) {
            row.values[c] += hour[c] / k;
        } else if (IsMeanChannel(c)) {
            row.values[c] += hour[c];
        }
    }
    // The next hour must start from zero, or its energy would include this one's.
    hour.fill(0.0);
    hourSteps = 0;
}

// Falls back to the total area for -1, without a list and for an index beyond its end.
double ArrayAreaOf(int inverter, const TResultSource& source) {
    const std::vector<double>* areas = source.inverterAreas;
    if (inverter != -1 && areas && inverter >= 0 &&
        static_cast<std::size_t>(inverter) < areas->size()) {
        return (*areas)[static_cast<std::size_t>(inverter)];
    }
    return source.totalArea;
}

void FinishPeriod(TPeriodRow& row, int kind, const Ttime& last, int periodSteps, int voltageSteps,
                  int currentSteps, int inverter, const TResultSource& source) {
    auto& v = row.values;
    // One day stands for the whole month, so its energies are multiplied by the days of the month:
    // 5 on a June day becomes 150. Means are not scaled. This comes before the ratios, which read
    // the scaled values.
    if (kind == PeriodRepresentativeMonth) {
        const double days = Ttime::DaysInMonth(last.GetYear(), last.GetMonth());
        for (int c = 0; c < kChannelCount; ++c) {
            if (IsEnergyChannel(c)) {
                v[c] *= days;
            }
        }
    }
    // Voltage and current are divided only by the steps in which the system carried any, so that
    // nights do not pull the means down. Without such a step the divisor is 1.
    v[ChDcVoltage] /= std::max(voltageSteps, 1);
    v[ChDcCurrent] /= std::max(currentSteps, 1);
    const double steps = std::max(periodSteps, 1);
    v[ChPvTemperature] /= steps;
    v[ChAirTemperature] /= steps;
    v[ChWindSpeed] /= steps;

    // The area only guards the performance ratio; it is not in the formula.
    const double irradiation = v[ChTotalIrr];
    // A specific yield of 4 at an irradiation of 5 gives 80. Below 0.005 the ratio is set to 0
    // instead of dividing by almost nothing.
    v[ChPerformanceRatio] = irradiation >= 0.005 && source.totalArea > 0.0
                                ? 100.0 * v[ChSpecificAc] / irradiation
                                : 0.0;
    const double area = ArrayAreaOf(inverter, source);
    // With a DC energy of 30, an irradiation of 5 and an area of 40, this gives 600 / 40 = 15.
    v[ChPvEfficiency] =
        irradiation >= 0.005 && area > 0.0 ? (100.0 * v[ChDcEnergy] / irradiation) / area : 0.0;
}

// All channels, or (channel 0 or more) only that one energy channel: the
// others of the rows are then left 0 but for what FinishPeriod derives.
template <typename Emit>
void Aggregate(int inverter, TRecordIterator first, TRecordIterator last, int kind,
               const TResultSource& source, Emit emit, int channel = -1) {
    if (first >= last || kind < PeriodHour || kind > PeriodMonth) {
        return;
    }
    // A single-inverter result is read through its inverter, also for -1.
    const int inverters = source.result && !source.result->empty()
                              ? source.result->front().InverterCount()
                              : first->InverterCount();
    // Only the reading index changes; FinishPeriod still gets the caller's inverter to choose the
    // area.
    const int readAs = inverters == 1 ? 0 : inverter;

    TPeriodRow row;
    row.chCount = first->chCount;
    Ttime periodEnd(HourStartSeconds(first->time));
    // The end is exclusive. A daily period whose first record lies at 05:00 ends at the following
    // midnight, so the first row may cover part of a day.
    AdvancePeriodEnd(periodEnd, kind);
    std::array<double, kChannelCount> hour{};
    std::array<double, kChannelCount> values{};
    int hourSteps = 0;
    int periodSteps = 0;
    int voltageSteps = 0;
    int currentSteps = 0;

    for (TRecordIterator record = first; record != last; ++record) {
        const int32_t t = HourStartSeconds(record->time);
        const TRecordIterator following = record + 1;
        // After the last record the largest time stands in for the next one, which closes the open
        // hour and period without extra code behind the loop.
        const int64_t next =
            following != last ? HourStartSeconds(following->time) : Ttime::kMaxTotalSeconds;
        row.missing = row.missing && record->missing;
        ++hourSteps;
        ++periodSteps;
        if (channel >= 0) {
            // The voltage and current counts stay 0 in this mode, which does not matter because
            // the caller reads one energy channel only.
            hour[static_cast<std::size_t>(channel)] += record->GetValue(channel, readAs);
        } else {
            record->GetValues(readAs, values);
            for (int c = 0; c < kChannelCount; ++c) {
                hour[c] += values[c];
            }
            // At least 1 V and 1 mA on the whole system, whatever is aggregated.
            const bool whole = readAs == -1;
            if ((whole ? values[ChDcVoltage] : record->GetValue(ChDcVoltage, -1)) >= 1.0) {
                ++voltageSteps;
            }
            if ((whole ? values[ChDcCurrent] : record->GetValue(ChDcCurrent, -1)) * 1000.0 >=
                1.0) {
                ++currentSteps;
            }
        }
        // Steps at 10:15 and 10:30 share the hour start 10:00 and stay together; a next step at
        // 11:00 or later closes the hour.
        if (next >= static_cast<int64_t>(t) + 3600) {
            CloseHour(hour, hourSteps, row);
        }
        // Tested after the hour was closed, so that the period's last hour is already in the row.
        if (next < periodEnd.GetTotalSeconds()) {
            continue;
        }
        const Ttime lastHour(t);
        FinishPeriod(row, kind, lastHour, periodSteps, voltageSteps, currentSteps, inverter,
                     source);
        row.time = t;
        emit(row);

        // The new period starts at the next record's hour, not at the old end, so a gap yields no
        // empty rows: daily records on the 3rd and the 6th give two rows.
        periodEnd = Ttime(static_cast<int32_t>(next));
        AdvancePeriodEnd(periodEnd, kind);
        row.values.fill(0.0);
        row.missing = true;
        periodSteps = 0;
        voltageSteps = 0;
        currentSteps = 0;
    }
}

} // namespace

Ttime HourStart(const Ttime& time) {
    return Ttime(HourStartSeconds(time));
}

// Moves the end to the next boundary of the kind. Adding 1 may give hour 24, day 32 or month 13,
// and the code counts on Ttime to carry these over.
void AdvancePeriodEnd(Ttime& end, int kind) {
    switch (kind) {
    case PeriodHour:
        end.SetHour(end.GetHour() + 1);
        break;
    case PeriodDay:
        end.SetHour(0);
        end.SetDay(end.GetDay() + 1);
        break;
    case PeriodRepresentativeMonth:
    case PeriodMonth:
        end.SetHour(0);
        // The day is set before the month, since 31 January would otherwise pass through a 31
        // February.
        end.SetDay(1);
        end.SetMonth(end.GetMonth() + 1);
        break;
    default:
        break;
    }
}

void AggregatePeriods(int inverter, std::vector<Tch>& rows, TRecordIterator first,
                      TRecordIterator last, int kind, const TResultSource& source) {
    // An empty range leaves the caller's rows as they are, whereas an unknown kind with records
    // leaves them cleared.
    if (first >= last) {
        return;
    }
    rows.clear();
    // A template with the names and units, copied into each new row before its values are set.
    Tch labelled;
    if (source.labels) {
        labelled.names = source.labels->names;
        labelled.units = source.labels->units;
    }
    Aggregate(inverter, first, last, kind, source, [&](const TPeriodRow& period) {
        rows.push_back(labelled);
        Tch& row = rows.back();
        row.chCount = period.chCount;
        row.time.SetTotalSeconds(period.time);
        row.values = period.values;
        row.missing = period.missing;
    });
}

void AggregatePeriods(int inverter, std::vector<Tch_data>& rows, TRecordIterator first,
                      TRecordIterator last, int kind, const TResultSource& source) {
    if (first >= last) {
        return;
    }
    rows.clear();
    Aggregate(inverter, first, last, kind, source, [&](const TPeriodRow& period) {
        Tch_data& row = rows.emplace_back();
        row.chCount = period.chCount;
        row.time.SetTotalSeconds(period.time);
        row.values = period.values;
        row.missing = period.missing;
    });
}

void AggregateResult(int inverter, std::vector<Tch>& rows, const std::vector<TDataEachTime>& result,
                     int kind, const TResultSource& source) {
    AggregatePeriods(inverter, rows, result.begin(), result.end(), kind, source);
}

void AggregateResult(int inverter, std::vector<Tch_data>& rows,
                     const std::vector<TDataEachTime>& result, int kind,
                     const TResultSource& source) {
    AggregatePeriods(inverter, rows, result.begin(), result.end(), kind, source);
}

void AggregateResultOwnPeriod(int inverter, std::vector<Tch>& rows,
                              const std::vector<TDataEachTime>& result,
                              const TResultSource& source) {
    // The calculation mode serves directly as the period kind.
    AggregatePeriods(inverter, rows, result.begin(), result.end(), source.calcMode, source);
}

void AggregateEnergyChannel(int inverter, int channel, std::vector<TChannelPeriod>& rows,
                            const std::vector<TDataEachTime>& result, int kind,
                            const TResultSource& source) {
    // Cleared before the checks, so an empty result or a channel that is not an energy gives no
    // rows rather than old ones.
    rows.clear();
    if (result.empty() || !IsEnergyChannel(channel)) {
        return;
    }
    Aggregate(
        inverter, result.begin(), result.end(), kind, source,
        [&](const TPeriodRow& period) {
            rows.push_back({period.time, period.chCount,
                            period.values[static_cast<std::size_t>(channel)], period.missing});
        },
        channel);
}

void RowsToTimeSteps(std::vector<TDataEachTime>& records, const std::vector<Tch>& rows) {
    // Fresh records: a reused one would keep the stored totals of its past.
    records.assign(rows.size(), TDataEachTime());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        TDataEachTime& record = records[i];
        // Each row becomes the single inverter, index 0, of its record.
        record.SetInverterCount(1);
        for (int c = 0; c < kChannelCount; ++c) {
            record.SetValue(c, rows[i].values[static_cast<std::size_t>(c)], 0);
        }
        record.time.SetTotalSeconds(rows[i].time.GetTotalSeconds());
    }
}

} // namespace Reportcalculator

namespace Foliosetutils {

// Each entry holds a month followed by its days. With {6, 1, 15}, June 15 is found and June 2 is
// not; day 0 asks for the month alone. The first entry of a month decides, so days in a second one
// are not seen.
bool ContainsMonthDay(int month, int day, const std::vector<std::vector<int>>& list) {
    const auto entry = std::find_if(list.begin(), list.end(), [month](const std::vector<int>& e) {
        // The test for an empty entry must come first, as front needs an element.
        return !e.empty() && e.front() == month;
    });
    if (entry == list.end()) {
        return false;
    }
    // The search skips the first element, or the month number 6 would pass for day 6.
    return day == 0 || std::find(entry->begin() + 1, entry->end(), day) != entry->end();
}

bool SpansSeveralMonths(int calcMode) {
    return calcMode != 0 && calcMode != 1;
}

bool HasSelectableDays(int calcMode, bool measuredFile, bool haspFile, bool jwaFile,
                       bool monthlyMeanTable) {
    // Mode 0 has no selectable days. In other modes only a monthly mean table without any of the
    // three file kinds rules them out.
    return calcMode != 0 && (measuredFile || haspFile || jwaFile || !monthlyMeanTable);
}

} // namespace Foliosetutils
