/*
 * Checks how one time step's record stores channel values and gives them back. A test sizes the
 * record for its inverters, writes through SetValue with an inverter index, or -1 for the whole
 * system, and compares what GetValue returns. The channel decides where a value lives: shared by
 * the system, held per inverter with a stored or summed total, or derived on reading. Two tests
 * run long random sequences from a fixed seed, one against a plain list, the other comparing
 * GetValues with GetValue.
 */
#include "yield/timeseries.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace yield_timeseries_test_file {

namespace {

// The count has to be set before values are written, because a value for an inverter beyond the
// count is dropped and reads as zero.
TDataEachTime RecordWithInverters(int n) {
    TDataEachTime record;
    record.SetInverterCount(n);
    return record;
}

TEST(TimeSeriesTest, NewRecordIsEmpty) {
    const TDataEachTime record;
    EXPECT_EQ(record.chCount, 0);
    EXPECT_EQ(record.time.GetTotalSeconds(), 0);
    EXPECT_FALSE(record.missing);
    EXPECT_EQ(record.InverterCount(), 0);
    for (int c = 0; c < kChannelCount; ++c) {
        EXPECT_EQ(record.GetValue(c, -1), 0.0);
    }
}

TEST(TimeSeriesTest, SiteValueIsSharedByEveryInverter) {
    TDataEachTime record = RecordWithInverters(4);
    for (int c : {2, 10, 14, 15, 23, 38}) {
        record.SetValue(c, c + 0.5, 3);
        for (int i = -1; i < 4; ++i) {
            EXPECT_EQ(record.GetValue(c, i), c + 0.5) << c << " " << i;
        }
    }
}

TEST(TimeSeriesTest, ChannelClassesAsHeld) {
    TDataEachTime record = RecordWithInverters(2);
    // The three bases tell the sources apart: for channel 3 a read of 13, 23 or 103 names the slot
    // it came from.
    for (int c = 0; c < kChannelCount; ++c) {
        record.SetValue(c, 10.0 + c, 0);
        record.SetValue(c, 20.0 + c, 1);
        record.SetValue(c, 100.0 + c, -1);
    }
    // Stored totals: the total is its own value.
    for (int c : {0, 3, 4, 9, 11, 12, 13, 16, 39}) {
        EXPECT_EQ(record.GetValue(c, -1), 100.0 + c) << c;
        EXPECT_EQ(record.GetValue(c, 1), 20.0 + c) << c;
    }
    // Summed totals.
    for (int c : {5, 6, 8, 37, 40, 41, 42, 44}) {
        // Channel 5 gives 15 + 25 = 40 and not the 105 written with index -1, so a write to a
        // summed total has no effect.
        EXPECT_EQ(record.GetValue(c, -1), 30.0 + 2 * c) << c;
        EXPECT_EQ(record.GetValue(c, 0), 10.0 + c) << c;
    }
    // No total.
    EXPECT_EQ(record.GetValue(43, -1), 0.0);
    EXPECT_EQ(record.GetValue(43, 1), 63.0);
    // Channel 1 is derived, and setting it changes nothing.
    EXPECT_EQ(record.GetValue(1, -1), 100.0 + 103.0 + 104.0);
    EXPECT_EQ(record.GetValue(1, 0), 10.0 + 13.0 + 14.0);
    // Voltage of the system: DC energy x 1000 / DC current.
    EXPECT_EQ(record.GetValue(7, 0), 17.0);
    // 40 x 1000 / 46 is about 869.6, and the 107 written for the system is not used. The quotient
    // is rounded, hence the comparison with a tolerance.
    EXPECT_DOUBLE_EQ(record.GetValue(7, -1), (15.0 + 25.0) * 1000.0 / (18.0 + 28.0));
    // Not held.
    for (int c : {17, 18, 19, 20, 21, 22, 24, 30, 36, 45}) {
        EXPECT_EQ(record.GetValue(c, -1), 0.0) << c;
        EXPECT_EQ(record.GetValue(c, 1), 0.0) << c;
    }
    // Outside the channels or the inverters.
    record.SetValue(46, 5.0, 0);
    record.SetValue(-1, 5.0, -1);
    record.SetValue(5, 5.0, 7);
    EXPECT_EQ(record.GetValue(46, 0), 0.0);
    EXPECT_EQ(record.GetValue(-1, -1), 0.0);
    EXPECT_EQ(record.GetValue(5, 7), 0.0);
    EXPECT_EQ(record.GetValue(5, -1), 40.0);
}

TEST(TimeSeriesTest, SystemVoltageNeedsAPositiveCurrent) {
    // A current of 0 would divide by zero and -2 would give 3 x 1000 / -2 = -1500, so both read as
    // 0 for the system. The inverter's own voltage is stored and comes back unchanged.
    for (double current : {0.0, -2.0}) {
        TDataEachTime record = RecordWithInverters(1);
        record.SetValue(5, 3.0, 0);
        record.SetValue(8, current, 0);
        record.SetValue(7, 400.0, 0);
        EXPECT_EQ(record.GetValue(7, -1), 0.0) << current;
        EXPECT_EQ(record.GetValue(7, 0), 400.0);
    }
}

TEST(TimeSeriesTest, InverterTotalIrradiationSumsItsParts) {
    TDataEachInverter inverter;
    inverter.Set(0, 0.5);
    inverter.Set(3, 0.25);
    inverter.Set(4, 0.125);
    inverter.Set(2, 9.0); // not a per-inverter channel
    EXPECT_EQ(inverter.GetTotalIrradiation(), 0.875);
    EXPECT_EQ(inverter.Get(2), 0.0);
    // Nineteen channels hold a value per inverter, as ChannelClassesAsHeld shows, and 44 is the
    // highest, which gives it slot 18 counted from zero. A channel without a slot gives -1.
    EXPECT_EQ(TDataEachInverter::SlotOf(44), 18);
    EXPECT_EQ(TDataEachInverter::SlotOf(1), -1);
}

TEST(TimeSeriesTest, SetInverterCountKeepsTheFirstAndAddsZeros) {
    TDataEachTime record = RecordWithInverters(3);
    for (int i = 0; i < 3; ++i) {
        record.SetValue(6, i + 1.0, i);
    }
    // Shrinking drops inverters 1 and 2 with their values 2 and 3. Growing again must not bring
    // them back, so the total stays at 1.
    record.SetInverterCount(1);
    EXPECT_EQ(record.InverterCount(), 1);
    EXPECT_EQ(record.GetValue(6, 0), 1.0);
    record.SetInverterCount(3);
    EXPECT_EQ(record.InverterCount(), 3);
    EXPECT_EQ(record.GetValue(6, 0), 1.0);
    EXPECT_EQ(record.GetValue(6, 1), 0.0);
    EXPECT_EQ(record.GetValue(6, 2), 0.0);
    EXPECT_EQ(record.GetValue(6, -1), 1.0);
}

TEST(TimeSeriesTest, RecordFromItemCopiesEverything) {
    TItemData item;
    item.data.chCount = 46;
    item.data.time = Ttime(1970, 5, 6, 12, 0, 0);
    item.data.missing = true;
    item.data.SetInverterCount(2);
    item.data.SetValue(6, 2.5, 1);
    item.data.SetValue(2, 0.7, -1);
    const TDataEachTime copy(item);
    EXPECT_EQ(copy, item.data);
    EXPECT_EQ(copy.GetValue(6, -1), 2.5);
    // The copy owns its values: if the two records shared them, they would still compare equal
    // after the change.
    TDataEachTime other = copy;
    other.SetValue(6, 1.0, 0);
    EXPECT_FALSE(other == copy);
    other.ClearValues();
    EXPECT_EQ(other.InverterCount(), 2);
    EXPECT_EQ(other.GetValue(6, -1), 0.0);
    EXPECT_EQ(other.GetValue(2, -1), 0.0);
}

TEST(TimeSeriesTest, StoredChannelTables) {
    const TIndexChannelNameTable inverters = {
        ChDirectIrr,           ChTotalIrr,          ChDiffuseIrr,
        ChReflectedIrr,        ChDcEnergy,          ChAcEnergy,
        ChDcVoltage,           ChDcCurrent,         ChPvTemperature,
        ChPvEfficiency,        ChSpecificDc,        ChSpecificAc,
        ChPerformanceRatio,    ChJisEnergy,         ChOtherInclinedCorrection,
        ChIrrEffectCorrection, ChOtherDcCorrection, ChOtherAcCorrection,
        ChAcBeforeControl,     ChControlCutback};
    EXPECT_EQ(GetInverterChannelTable(), inverters);
    const std::vector<int> totals = {0, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 23, 38, 39};
    // The fifteen entries are the channels with a stored system value, shared ones included;
    // summed channels such as 5 are absent. The sizes must agree first, as the loop indexes both
    // lists.
    ASSERT_EQ(GetTotalChannelTable().size(), totals.size());
    for (std::size_t i = 0; i < totals.size(); ++i) {
        EXPECT_EQ(GetTotalChannelTable()[i], totals[i]);
    }
}

} // namespace

// Inverter records held in the record itself or on the heap: any sequence of
// counts and values reads as a plain list of records would, and copies are
// equal to their source.
TEST(TimeSeriesTest, InverterRecordsAcrossEveryCount) {
    std::mt19937 random(3);
    TDataEachTime record;
    std::vector<std::array<double, 2>> oracle; // channels 6 and 7 of each inverter
    for (int trial = 0; trial < 2000; ++trial) {
        // 0 changes the count, 1 writes a value, 2 clears and 3 copies. With no inverters a 1 has
        // nothing to write to and falls through to the copy.
        const int what = std::uniform_int_distribution<int>(0, 3)(random);
        if (what == 0) {
            const int n = std::uniform_int_distribution<int>(0, 5)(random);
            record.SetInverterCount(n);
            oracle.resize(static_cast<std::size_t>(n), {0.0, 0.0});
        } else if (what == 1 && !oracle.empty()) {
            const int i = std::uniform_int_distribution<int>(0, static_cast<int>(oracle.size()) - 1)(random);
            // Multiples of one half this small add up without rounding, so the sums below can be
            // compared exactly.
            const double v = trial + 0.5;
            const int channel = trial % 2 == 0 ? 6 : ChDcCurrent;
            record.SetValue(channel, v, i);
            oracle[static_cast<std::size_t>(i)][channel == 6 ? 0 : 1] = v;
        } else if (what == 2) {
            record.ClearValues();
            for (auto& values : oracle) {
                values = {0.0, 0.0};
            }
        } else {
            // Copies out and assigns back, so a value lost in either step at the present count
            // shows in the checks below.
            const TDataEachTime copy = record;
            ASSERT_EQ(copy, record) << trial;
            record = copy;
        }
        ASSERT_EQ(record.InverterCount(), static_cast<int>(oracle.size())) << trial;
        double sum = 0.0;
        for (std::size_t i = 0; i < oracle.size(); ++i) {
            ASSERT_EQ(record.GetValue(6, static_cast<int>(i)), oracle[i][0]) << trial;
            ASSERT_EQ(record.GetValue(ChDcCurrent, static_cast<int>(i)), oracle[i][1]) << trial;
            sum += oracle[i][0];
        }
        ASSERT_EQ(record.GetValue(6, -1), sum) << trial;
        ASSERT_EQ(record.GetValue(6, static_cast<int>(oracle.size())), 0.0) << trial;
    }
}

// All channels at once read what each read on its own does, for the whole
// system, every inverter and indices without a record, with values of both
// signs (a negative current gives no system voltage).
TEST(TimeSeriesTest, AllChannelsAtOnceAsOneByOne) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> value(-2.0, 9.0);
    for (int trial = 0; trial < 300; ++trial) {
        TDataEachTime record;
        const int inverters = trial % 6;
        record.SetInverterCount(inverters);
        for (int k = 0; k < 60; ++k) {
            const int channel = std::uniform_int_distribution<int>(0, kChannelCount - 1)(random);
            // With no inverters the range shrinks to -1 alone, so the lower bound never exceeds
            // the upper one.
            const int inverter = std::uniform_int_distribution<int>(-1, inverters - 1)(random);
            record.SetValue(channel, value(random), inverter);
        }
        for (int inverter = -2; inverter <= inverters; ++inverter) {
            std::array<double, kChannelCount> values{};
            // A filler other than zero reveals an entry that GetValues leaves unwritten where zero
            // is expected.
            values.fill(99.0);
            record.GetValues(inverter, values);
            for (int c = 0; c < kChannelCount; ++c) {
                const double one = record.GetValue(c, inverter);
                // Compares bytes and not numbers, so 0.0 and -0.0 count as different and the two
                // ways of reading must agree to the last bit.
                ASSERT_EQ(std::memcmp(&values[static_cast<std::size_t>(c)], &one, sizeof one), 0)
                    << trial << " " << inverter << " " << c;
            }
        }
    }
}

}  // namespace yield_timeseries_test_file
