/*
 * Checks how time steps are condensed into one row per hour, day or month. Steps are first
 * averaged within their hour, and the hourly means are then summed over the period, while
 * temperatures and similar channels are averaged and the ratios are computed from the finished
 * sums. A source struct carries pointers to the records, areas and labels together with the total
 * area. Hand-worked cases come first, and a randomised comparison with a second, map-based coding
 * of the same rules closes the aggregation tests. Inverter -1 stands for the whole system
 * throughout.
 */
#include "yield/reportcalculator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <tuple>

namespace yield_reportcalculator_test_file {

namespace {

using namespace Reportcalculator;

// The inverter count is set here, before a test writes values to inverter indices.
TDataEachTime Step(const Ttime& time, int inverters) {
    TDataEachTime record;
    record.chCount = 46;
    record.time = time;
    record.SetInverterCount(inverters);
    return record;
}

// The source holds a pointer to the vector, so the vector must stay alive for as long as the
// source is used.
TResultSource SourceOf(const std::vector<TDataEachTime>& result, double area = 10.0) {
    TResultSource source;
    source.result = &result;
    source.totalArea = area;
    return source;
}

TEST(ReportCalculatorTest, HourEnergyIsTheMeanOfItsSteps) {
    // 10:00 to 10:50 in 10-minute steps, two inverters sharing the AC power.
    const double ac[] = {2, 3, 3, 4, 4, 2};
    std::vector<TDataEachTime> result;
    for (int k = 0; k < 6; ++k) {
        // The inverters get a quarter and three quarters of the power. The six steps sum to 18, so
        // the system mean is 3.0, and inverter 1 alone gives 13.5 / 6 = 2.25.
        TDataEachTime record = Step(Ttime(1970, 5, 10, 10, 10 * k, 0), 2);
        record.SetValue(ChAcEnergy, ac[k] / 4, 0);
        record.SetValue(ChAcEnergy, ac[k] * 3 / 4, 1);
        result.push_back(record);
    }
    // This step has no energy but still belongs to the day: it leaves the sum at 3.0 and moves the
    // row's time, which is the start of the last hour with a step, to 11:00.
    result.push_back(Step(Ttime(1970, 5, 10, 11, 0, 0), 2));
    TDataEachTime nextDay = Step(Ttime(1970, 5, 11, 9, 30, 0), 2);
    nextDay.SetValue(ChAcEnergy, 1.5, 1);
    result.push_back(nextDay);

    // Four rows exist beforehand to show that the call replaces them, leaving one row for each of
    // the two days.
    std::vector<Tch_data> rows(4);
    AggregateResult(-1, rows, result, PeriodDay, SourceOf(result));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].values[ChAcEnergy], 3.0);
    EXPECT_EQ(rows[0].time.GetTotalSeconds(), Ttime(1970, 5, 10, 11, 0, 0).GetTotalSeconds());
    EXPECT_EQ(rows[0].chCount, 46);
    EXPECT_DOUBLE_EQ(rows[1].values[ChAcEnergy], 1.5);
    EXPECT_EQ(rows[1].time.GetTotalSeconds(), Ttime(1970, 5, 11, 9, 0, 0).GetTotalSeconds());

    std::vector<Tch> hours;
    TItemData labels;
    labels.names[6] = "AC";
    TResultSource source = SourceOf(result);
    source.labels = &labels;
    // Three hours have steps: 10:00, 11:00 and 9:00 on the next day. Hours without steps get no
    // row.
    AggregateResult(1, hours, result, PeriodHour, source);
    ASSERT_EQ(hours.size(), 3u);
    EXPECT_DOUBLE_EQ(hours[0].values[ChAcEnergy], 2.25);
    EXPECT_EQ(hours[0].names[6], "AC");
    EXPECT_EQ(hours[0].units[3], labels.units[3]);
}

TEST(ReportCalculatorTest, SingleStepHourGivesItsValue) {
    std::vector<TDataEachTime> result;
    for (int h = 8; h < 11; ++h) {
        TDataEachTime record = Step(Ttime(1970, 6, 1, h, 30, 0), 2);
        record.SetValue(ChDcEnergy, h, 0);
        result.push_back(record);
    }
    std::vector<Tch_data> rows;
    AggregateResult(0, rows, result, PeriodHour, SourceOf(result));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].values[ChDcEnergy], 9.0);
    // With one step per hour the hourly mean is the value itself, so the day gives 8 + 9 + 10 =
    // 27.
    AggregateResult(0, rows, result, PeriodDay, SourceOf(result));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].values[ChDcEnergy], 27.0);
}

TEST(ReportCalculatorTest, RepresentativeDayTimesTheDaysOfItsMonth) {
    struct Case {
        int year;
        double days;
    };
    // 1972 is a leap year, so the single February day counts 29 times there and 28 times in 1970.
    for (const Case& c : {Case{1970, 28.0}, Case{1972, 29.0}}) {
        std::vector<TDataEachTime> result;
        TDataEachTime record = Step(Ttime(c.year, 2, 15, 12, 30, 0), 2);
        record.SetValue(ChAcEnergy, 2.0, 0);
        record.SetValue(ChDirectIrr, 0.5, -1);
        record.SetValue(ChPvTemperature, 30.0, -1);
        result.push_back(record);
        TDataEachTime march = Step(Ttime(c.year, 3, 15, 12, 30, 0), 2);
        march.SetValue(ChAcEnergy, 1.0, 1);
        result.push_back(march);
        std::vector<Tch_data> rows;
        AggregateResult(-1, rows, result, PeriodRepresentativeMonth, SourceOf(result));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].values[ChAcEnergy], 2.0 * c.days) << c.year;
        EXPECT_EQ(rows[0].values[ChDirectIrr], 0.5 * c.days);
        EXPECT_EQ(rows[0].values[ChPvTemperature], 30.0); // a mean, not scaled
        EXPECT_EQ(rows[1].values[ChAcEnergy], 31.0);
        // The plain month kind sums the steps that exist without scaling, so the same record gives
        // 2.0 rather than 56.0 or 58.0.
        AggregateResult(-1, rows, result, PeriodMonth, SourceOf(result));
        EXPECT_EQ(rows[0].values[ChAcEnergy], 2.0);
    }
}

TEST(ReportCalculatorTest, SingleInverterResultIsReadThroughItsInverter) {
    std::vector<TDataEachTime> result;
    TDataEachTime record = Step(Ttime(1970, 4, 1, 12, 30, 0), 1);
    record.SetValue(ChDirectIrr, 0.8, 0);
    record.SetValue(ChDirectIrr, 0.3, -1); // a stored total that differs
    result.push_back(record);
    std::vector<Tch_data> rows;
    // With one inverter, asking for the whole system reads inverter 0, which is why 0.8 is
    // expected and not the stored 0.3.
    AggregateResult(-1, rows, result, PeriodHour, SourceOf(result));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].values[ChDirectIrr], 0.8);

    // With two inverters the whole system reads its stored total.
    result[0].SetInverterCount(2);
    AggregateResult(-1, rows, result, PeriodHour, SourceOf(result));
    EXPECT_EQ(rows[0].values[ChDirectIrr], 0.3);
}

TEST(ReportCalculatorTest, PeriodIsFlaggedOnlyWhenAllItsStepsAre) {
    std::vector<TDataEachTime> result;
    for (int day = 1; day <= 2; ++day) {
        for (int h = 0; h < 3; ++h) {
            TDataEachTime record = Step(Ttime(1970, 9, day, 10 + h, 30, 0), 2);
            // Day 1 has all three steps flagged. On day 2 the 11:30 step is not flagged, and that
            // one step is enough to clear the flag of the row.
            record.missing = day == 1 || h != 1;
            result.push_back(record);
        }
    }
    std::vector<Tch_data> rows;
    AggregateResult(-1, rows, result, PeriodDay, SourceOf(result));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].missing);
    EXPECT_FALSE(rows[1].missing);
}

TEST(ReportCalculatorTest, EmptyRangeLeavesTheRows) {
    const std::vector<TDataEachTime> result;
    std::vector<Tch_data> rows(2);
    // An empty range returns without touching the rows, so a caller that reuses a vector keeps its
    // old content. An unknown period kind, in contrast, clears it.
    AggregateResult(-1, rows, result, PeriodDay, SourceOf(result));
    EXPECT_EQ(rows.size(), 2u);
    std::vector<Tch> full(1);
    AggregatePeriods(-1, full, result.begin(), result.end(), PeriodMonth, SourceOf(result));
    EXPECT_EQ(full.size(), 1u);
}

TEST(ReportCalculatorTest, VoltageAndCurrentOverTheirLiveSteps) {
    std::vector<TDataEachTime> result;
    const double volts[] = {0.5, 0.9, 0.2};
    for (int k = 0; k < 3; ++k) {
        TDataEachTime record = Step(Ttime(1970, 7, 7, 12, 10 * k, 0), 2);
        record.SetValue(ChDcVoltage, volts[k], 0);
        // Whether a step is live is judged on the whole system, even for a row of one inverter. No
        // step reaches 1 V here, so the voltage divisor falls back to 1 and 0.5 + 0.9 + 0.2 = 1.6
        // remains.
        record.SetValue(ChDcEnergy, volts[k] * 0.004, 0); // whole system below 1 V
        record.SetValue(ChDcCurrent, 4.0, 0);
        result.push_back(record);
    }
    std::vector<Tch_data> rows;
    AggregateResult(0, rows, result, PeriodDay, SourceOf(result));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].values[ChDcVoltage], 1.6); // the plain sum
    EXPECT_DOUBLE_EQ(rows[0].values[ChDcCurrent], 4.0); // 12 over 3 live steps
}

TEST(ReportCalculatorTest, EfficiencyAndPerformanceRatio) {
    std::vector<TDataEachTime> result;
    TDataEachTime record = Step(Ttime(1970, 7, 7, 12, 30, 0), 2);
    // The three parts make 1.0 for the system, giving a ratio of 100 * 0.8 / 1.0 = 80 and an
    // efficiency of 100 * 5 / 1.0 / 40 = 12.5. Inverter 1 has 0.5 of its own.
    record.SetValue(ChDirectIrr, 0.6, -1);
    record.SetValue(ChDiffuseIrr, 0.3, -1);
    record.SetValue(ChReflectedIrr, 0.1, -1);
    record.SetValue(ChDirectIrr, 0.5, 1);
    record.SetValue(ChDcEnergy, 2.0, 0);
    record.SetValue(ChDcEnergy, 3.0, 1);
    record.SetValue(ChSpecificAc, 0.8, -1);
    record.SetValue(ChSpecificAc, 0.7, 1);
    result.push_back(record);
    const std::vector<double> areas = {20.0, 25.0};
    TResultSource source = SourceOf(result, 40.0);
    std::vector<Tch_data> rows;
    AggregateResult(-1, rows, result, PeriodHour, source);
    EXPECT_DOUBLE_EQ(rows[0].values[ChPerformanceRatio], 80.0);
    EXPECT_DOUBLE_EQ(rows[0].values[ChPvEfficiency], 100.0 * 5.0 / 1.0 / 40.0);
    // Inverter 1 now divides by its own area: 100 * 3 / 0.5 / 25 = 24. With the total area of 40
    // it would be 15.
    source.inverterAreas = &areas;
    AggregateResult(1, rows, result, PeriodHour, source);
    EXPECT_DOUBLE_EQ(rows[0].values[ChPerformanceRatio], 140.0);
    EXPECT_DOUBLE_EQ(rows[0].values[ChPvEfficiency], 100.0 * 3.0 / 0.5 / 25.0);
    // An empty area list: the total area for every inverter.
    const std::vector<double> none;
    source.inverterAreas = &none;
    AggregateResult(1, rows, result, PeriodHour, source);
    EXPECT_DOUBLE_EQ(rows[0].values[ChPvEfficiency], 100.0 * 3.0 / 0.5 / 40.0);
    // No area: no performance ratio.
    source.totalArea = 0.0;
    AggregateResult(-1, rows, result, PeriodHour, source);
    EXPECT_EQ(rows[0].values[ChPerformanceRatio], 0.0);
    EXPECT_EQ(rows[0].values[ChPvEfficiency], 0.0);
    // Night: below 0.005 kWh/m² both are 0.
    result[0].SetValue(ChDirectIrr, 0.001, -1);
    result[0].SetValue(ChDiffuseIrr, 0.001, -1);
    result[0].SetValue(ChReflectedIrr, 0.001, -1);
    source.totalArea = 40.0;
    AggregateResult(-1, rows, result, PeriodHour, source);
    EXPECT_EQ(rows[0].values[ChPerformanceRatio], 0.0);
    EXPECT_EQ(rows[0].values[ChPvEfficiency], 0.0);
}

TEST(ReportCalculatorTest, OwnPeriodAndUnknownKinds) {
    std::vector<TDataEachTime> result;
    for (int m = 1; m <= 3; ++m) {
        result.push_back(Step(Ttime(1970, m, 10, 12, 30, 0), 2));
    }
    TResultSource source = SourceOf(result);
    // The own-period call takes its kind from calcMode, here one row for each of the three months.
    source.calcMode = PeriodMonth;
    std::vector<Tch> rows;
    AggregateResultOwnPeriod(-1, rows, result, source);
    EXPECT_EQ(rows.size(), 3u);
    AggregateResult(-1, rows, result, 555, source);
    EXPECT_TRUE(rows.empty());
}

TEST(ReportCalculatorTest, RowsBackToTimeSteps) {
    std::vector<Tch> rows(2);
    rows[0].time = Ttime(1970, 3, 1, 23, 0, 0);
    rows[1].time = Ttime(1970, 3, 2, 23, 0, 0);
    for (int c = 0; c < kChannelCount; ++c) {
        // Each channel holds its own number, so the values read back below also show that no
        // channel was shifted.
        rows[1].values[c] = c;
    }
    // Five records with three inverters are handed in to show that old content does not survive:
    // the count becomes two, the inverters one, and the stored 9.0 becomes 0.
    std::vector<TDataEachTime> records(5, Step(Ttime(), 3));
    records[0].SetValue(ChDirectIrr, 9.0, -1);
    RowsToTimeSteps(records, rows);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].InverterCount(), 1);
    EXPECT_EQ(records[0].GetValue(ChDirectIrr, -1), 0.0);
    EXPECT_EQ(records[1].time.GetTotalSeconds(), rows[1].time.GetTotalSeconds());
    EXPECT_EQ(records[1].GetValue(ChAcEnergy, 0), 6.0);
    EXPECT_EQ(records[1].GetValue(ChWindSpeed, 0), 23.0);
    EXPECT_EQ(records[1].GetValue(ChAcBeforeControl, 0), 43.0);
}

TEST(ReportCalculatorTest, PeriodEnds) {
    Ttime t(1970, 12, 31, 23, 0, 0);
    AdvancePeriodEnd(t, PeriodHour);
    EXPECT_EQ(t.GetTotalSeconds(), Ttime(1971, 1, 1, 0, 0, 0).GetTotalSeconds());
    // The time is moved to the start of the following period, not by a fixed length: 05:00 on 28
    // February becomes midnight of the 29th, not 05:00.
    t = Ttime(1972, 2, 28, 5, 0, 0);
    AdvancePeriodEnd(t, PeriodDay);
    EXPECT_EQ(t.GetTotalSeconds(), Ttime(1972, 2, 29, 0, 0, 0).GetTotalSeconds());
    t = Ttime(1970, 12, 15, 5, 0, 0);
    AdvancePeriodEnd(t, PeriodMonth);
    EXPECT_EQ(t.GetTotalSeconds(), Ttime(1971, 1, 1, 0, 0, 0).GetTotalSeconds());
    EXPECT_EQ(HourStart(Ttime(1970, 1, 2, 3, 44, 55)).GetTotalSeconds(),
              Ttime(1970, 1, 2, 3, 0, 0).GetTotalSeconds());
}

TEST(FoliosetUtilsTest, Predicates) {
    // An entry is a month followed by its days. Day 0 asks just whether the month is listed, so
    // (3, 0) is true although no entry names a day 0.
    const std::vector<std::vector<int>> list = {{2, 1, 5}, {3, 4, 31}, {3, 7}};
    EXPECT_TRUE(Foliosetutils::ContainsMonthDay(3, 0, list));
    EXPECT_TRUE(Foliosetutils::ContainsMonthDay(3, 31, list));
    EXPECT_FALSE(Foliosetutils::ContainsMonthDay(3, 7, list)); // the first March entry only
    EXPECT_FALSE(Foliosetutils::ContainsMonthDay(4, 0, list));
    EXPECT_FALSE(Foliosetutils::ContainsMonthDay(2, 2, list));
    // An entry without a month matches nothing.
    EXPECT_FALSE(Foliosetutils::ContainsMonthDay(1, 0, {{}}));
    for (int mode = 0; mode < 4; ++mode) {
        EXPECT_EQ(Foliosetutils::SpansSeveralMonths(mode), mode >= 2);
    }
    EXPECT_FALSE(Foliosetutils::HasSelectableDays(0, true, true, true, false));
    // The last flag alone changes the answer for mode 3, as the next check, equal but for that
    // flag, shows.
    EXPECT_FALSE(Foliosetutils::HasSelectableDays(3, false, false, false, true));
    EXPECT_TRUE(Foliosetutils::HasSelectableDays(3, false, false, false, false));
    EXPECT_TRUE(Foliosetutils::HasSelectableDays(1, false, true, false, true));
}

// The aggregation against an independent coding: group the steps by hour,
// the hours by period, with maps keyed by calendar fields.
TEST(ReportCalculatorTest, AgreesWithGroupingByCalendar) {
    // The seed is fixed, so a failing trial number can be reproduced. Adding or reordering draws
    // changes the data of the later trials.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(0.0, 3.0);
    for (int trial = 0; trial < 60; ++trial) {
        // The inverter count, interval and kind repeat every 3, 5 and 4 trials, so 60 trials meet
        // each combination of the three exactly once.
        const int inverters = 1 + trial % 3;
        const int interval = std::array<int, 5>{5, 10, 15, 30, 60}[trial % 5];
        const int kind = trial % 4;
        const int inverter = trial % 2 == 0 ? -1 : inverters - 1;
        std::vector<TDataEachTime> result;
        // The year and the kind both follow trial % 4, so kind 2 runs in 1972 and scales February,
        // where it occurs, by 29 days.
        const int year = 1970 + trial % 4;
        for (int month = 1; month <= 12; month += 1 + trial % 5) {
            for (int day = 1; day <= 28; day += 9 + trial % 7) {
                // Hourly steps start at minute 30 and the shorter intervals at minute 0. For the
                // latter, 20:00 is the last step kept, leaving an hour with a single step to
                // average.
                for (int minute = 30 % interval; minute < 1440; minute += interval) {
                    if (minute < 300 || minute > 1200) {
                        continue; // daylight only
                    }
                    TDataEachTime record =
                        Step(Ttime(year, month, day, minute / 60, minute % 60, 0), inverters);
                    record.missing = value(random) < 0.5;
                    for (int c = 0; c < kChannelCount; ++c) {
                        // The system value is drawn separately from those of the inverters, so
                        // reading the wrong one shows up in the stored totals.
                        for (int j = -1; j < inverters; ++j) {
                            record.SetValue(c, value(random) * (c == 7 ? 200.0 : 1.0), j);
                        }
                    }
                    result.push_back(record);
                }
            }
        }
        // 12.5 differs from the total area of 30, so a mix-up of the two areas changes the
        // efficiency.
        const std::vector<double> areas(static_cast<std::size_t>(inverters), 12.5);
        TResultSource source = SourceOf(result, 30.0);
        source.inverterAreas = &areas;
        std::vector<Tch_data> rows;
        AggregateResult(inverter, rows, result, kind, source);
        // One energy channel alone gives that column of the rows bit for bit;
        // any other channel gives none.
        for (int c = 0; c < kChannelCount; ++c) {
            // The three elements present beforehand must vanish for a channel that is not an
            // energy channel.
            std::vector<TChannelPeriod> column(3);
            AggregateEnergyChannel(inverter, c, column, result, kind, source);
            const bool energy = c <= 6 || (c >= 12 && c <= 15) || (c >= 37 && c <= 42);
            if (!energy) {
                EXPECT_TRUE(column.empty()) << c;
                continue;
            }
            // A fatal check, because the loop below indexes both vectors with the same k.
            ASSERT_EQ(column.size(), rows.size()) << trial << " " << c;
            for (std::size_t k = 0; k < rows.size(); ++k) {
                ASSERT_EQ(column[k].time, rows[k].time.GetTotalSeconds()) << trial << " " << c;
                ASSERT_EQ(column[k].chCount, rows[k].chCount);
                ASSERT_EQ(column[k].missing, rows[k].missing) << trial << " " << c << " " << k;
                const double whole = rows[k].values[static_cast<std::size_t>(c)];
                // Comparing bytes demands the same order of additions in both functions, since
                // even a difference in the last bit fails.
                ASSERT_EQ(std::memcmp(&column[k].value, &whole, sizeof whole), 0)
                    << trial << " " << c << " " << k;
            }
        }

        // Oracle.
        using Key = std::tuple<int, int, int, int>;
        struct Period {
            // Sums over the whole period serve the averaged channels, while the sums and step
            // count per hour serve the energies.
            std::array<double, kChannelCount> sums{};
            std::map<int32_t, std::pair<std::array<double, kChannelCount>, int>> hours;
            int steps = 0, volts = 0, amps = 0;
            bool missing = true;
            int32_t lastHour = 0;
            int year = 0, month = 0;
        };
        std::map<Key, Period> periods;
        const int readAs = inverters == 1 ? 0 : inverter;
        for (const TDataEachTime& r : result) {
            const Ttime& t = r.time;
            // Fields finer than the period are set to 0, so its steps share a key. Tuples compare
            // from the year down, so the map runs in time order like the rows.
            const Key key = kind == 0   ? Key{t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour()}
                            : kind == 1 ? Key{t.GetYear(), t.GetMonth(), t.GetDay(), 0}
                                        : Key{t.GetYear(), t.GetMonth(), 0, 0};
            Period& p = periods[key];
            const int32_t hour = t.GetTotalSeconds() / 3600;
            auto& h = p.hours[hour];
            for (int c = 0; c < kChannelCount; ++c) {
                h.first[c] += r.GetValue(c, readAs);
                p.sums[c] += r.GetValue(c, readAs);
            }
            ++h.second;
            ++p.steps;
            // The live steps are counted on the system values (-1) even when the row is for one
            // inverter.
            p.volts += r.GetValue(7, -1) >= 1.0 ? 1 : 0;
            p.amps += r.GetValue(8, -1) >= 0.001 ? 1 : 0;
            p.missing = p.missing && r.missing;
            // Overwritten at each step. The records are in time order, so the start of the
            // period's last hour remains.
            p.lastHour = hour * 3600;
            p.year = t.GetYear();
            p.month = t.GetMonth();
        }
        ASSERT_EQ(rows.size(), periods.size()) << trial;
        std::size_t i = 0;
        for (const auto& [key, p] : periods) {
            SCOPED_TRACE(testing::Message() << "trial " << trial << " row " << i);
            const Tch_data& row = rows[i++];
            EXPECT_EQ(row.time.GetTotalSeconds(), p.lastHour);
            EXPECT_EQ(row.missing, p.missing);
            const double days = kind == 2 ? Ttime::DaysInMonth(p.year, p.month) : 1.0;
            std::array<double, kChannelCount> expected{};
            for (int c = 0; c < kChannelCount; ++c) {
                const bool energy = c <= 6 || (c >= 12 && c <= 15) || (c >= 37 && c <= 42);
                if (energy) {
                    double sum = 0.0;
                    for (const auto& [hour, h] : p.hours) {
                        // Dividing by the steps of that hour gives an hour with one step the same
                        // weight as an hour with twelve.
                        sum += h.first[c] / h.second;
                    }
                    expected[c] = sum * days;
                }
            }
            // The divisor is at least 1, so a period without live steps keeps its plain sum
            // instead of dividing by 0.
            expected[7] = p.sums[7] / std::max(p.volts, 1);
            expected[8] = p.sums[8] / std::max(p.amps, 1);
            for (int c : {9, 10, 23}) {
                expected[c] = p.sums[c] / p.steps;
            }
            // Must follow the energy loop, whose results it uses. Numerator and denominator both
            // carry the factor for the days of the month, so it cancels in the ratios.
            const double irr = expected[1];
            // The requested inverter decides, not the one read: with a single inverter, -1 still
            // uses the total area.
            const double area = inverter == -1 ? 30.0 : 12.5;
            expected[16] = irr >= 0.005 ? 100.0 * expected[13] / irr : 0.0;
            expected[11] = irr >= 0.005 ? 100.0 * expected[5] / irr / area : 0.0;
            // Channels given no expectation above are still compared, and must be 0 in the row.
            for (int c = 0; c < kChannelCount; ++c) {
                EXPECT_NEAR(row.values[c], expected[c], 1e-9 * (1.0 + std::fabs(expected[c])))
                    << "channel " << c;
            }
        }
    }
}

} // namespace

}  // namespace yield_reportcalculator_test_file
