/*
 * Checks how result records become flat channel rows, through ExtractChDataRows, which appends to
 * a vector, and FillChFromItemData, which fills one row in place. The expected numbers have to be
 * read against the values set in TwoInverterRecord. An inverter argument of -1 asks for the whole
 * system, while 0 or 1 picks that inverter.
 */
#include "yield/resultrows.h"

#include <gtest/gtest.h>

namespace yield_resultrows_test_file {

namespace {

TDataEachTime TwoInverterRecord() {
    TDataEachTime record;
    record.chCount = 46;
    record.time = Ttime(1970, 8, 2, 11, 30, 0);
    record.missing = true;
    record.SetInverterCount(2);
    record.SetValue(ChDcEnergy, 2.0, 0);
    record.SetValue(ChDcEnergy, 3.0, 1);
    record.SetValue(ChDcCurrent, 4.0, 0);
    record.SetValue(ChDcCurrent, 6.0, 1);
    // Nonzero on purpose of the checks: a row is expected to hold 0.0 in these channels, which
    // would prove nothing if the record held zero too.
    for (int c = 39; c <= 43; ++c) {
        record.SetValue(c, 9.0, 0);
        record.SetValue(c, 9.0, -1);
    }
    record.SetValue(ChYearlyVariationCorrection, 0.3, -1);
    record.SetValue(ChControlCutback, 1.5, 1);
    return record;
}

TEST(ResultRowsTest, WholeSystemRowCarriesTheDerivedValues) {
    const std::vector<TDataEachTime> series = {TwoInverterRecord()};
    std::vector<Tch_data> rows(1); // rows are appended
    ExtractChDataRows(rows, series.begin(), series.end(), -1);
    ASSERT_EQ(rows.size(), 2u);
    const Tch_data& row = rows[1];
    EXPECT_EQ(row.chCount, 46);
    EXPECT_EQ(row.time.GetTotalSeconds(), series[0].time.GetTotalSeconds());
    EXPECT_TRUE(row.missing);
    EXPECT_EQ(row.values[5], 5.0);
    EXPECT_EQ(row.values[8], 10.0);
    // 500.0 is 5.0 x 1000 / 10.0, from values[5] and values[8]; the record sets no such value
    // itself.
    EXPECT_EQ(row.values[7], 500.0);
    EXPECT_EQ(row.values[38], 0.3);
    // Set on inverter 1 alone, so the whole system shows the same 1.5 as that inverter.
    EXPECT_EQ(row.values[44], 1.5);
    for (int c = 39; c <= 43; ++c) {
        EXPECT_EQ(row.values[c], 0.0) << c;
    }
    ExtractChDataRows(rows, series.begin(), series.end(), 1);
    EXPECT_EQ(rows[2].values[5], 3.0);
    EXPECT_EQ(rows[2].values[44], 1.5);
}

TEST(ResultRowsTest, EmptyRangeAppendsNothing) {
    const std::vector<TDataEachTime> series = {TwoInverterRecord()};
    std::vector<Tch_data> rows(3);
    ExtractChDataRows(rows, series.begin(), series.begin(), -1);
    EXPECT_EQ(rows.size(), 3u);
}

TEST(ResultRowsTest, ItemFillsTheRowAndAnItemWithoutInvertersLeavesIt) {
    TItemData empty;
    empty.names[0] = "x";
    Tch row;
    const Tch fresh;
    FillChFromItemData(row, empty, -1);
    // Not even the name "x" is carried over when the item has no inverters.
    EXPECT_EQ(row, fresh);

    TItemData item;
    item.data = TwoInverterRecord();
    item.names[6] = "AC";
    item.units[6] = "kWh!";
    row.values[20] = 7.0; // not carried: stays
    FillChFromItemData(row, item, 0);
    EXPECT_EQ(row.names[6], "AC");
    EXPECT_EQ(row.units[6], "kWh!");
    EXPECT_EQ(row.chCount, 46);
    EXPECT_TRUE(row.missing);
    EXPECT_EQ(row.values[5], 2.0);
    EXPECT_EQ(row.values[20], 7.0);
    EXPECT_EQ(row.values[41], 0.0);
}

} // namespace

}  // namespace yield_resultrows_test_file
