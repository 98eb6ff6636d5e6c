#include "core/monthly.h"
#include "core/sections.h"

#include "scratchfile.h"

#include <gtest/gtest.h>

namespace core_monthly_test_file {

namespace {

TEST(MonthlyTest, NewValueIsAnnualZero) {
    const Tmonthly_val value;
    EXPECT_TRUE(value.annual);
    EXPECT_EQ(value.Get(7), 0.0);
    EXPECT_EQ(value.GetAnnualMean(), 0.0);
}

TEST(MonthlyTest, AnnualValueFillsTheMonths) {
    Tmonthly_val value;
    value.SetAnnual(0.8);
    value.annual = false;
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(value.Get(m), 0.8);
    }
}

TEST(MonthlyTest, MonthlyValuesAndTheirMean) {
    Tmonthly_val value;
    value.annualValue = 4.0;
    value.annual = false;
    for (int m = 0; m < 12; ++m) {
        value.monthly[m] = m + 1;
    }
    EXPECT_EQ(value.GetAnnualMean(), 6.5);
    EXPECT_EQ(value.Get(3), 3.0);
    // Month numbers beyond the year count round it.
    EXPECT_EQ(value.Get(13), 1.0);
    EXPECT_EQ(value.Get(0), 12.0);
    value.annual = true;
    EXPECT_EQ(value.Get(3), 4.0);
    EXPECT_EQ(value.GetAnnualMean(), 4.0);

    Tmonthly_val copy(value);
    Tmonthly_val assigned;
    assigned.Assign(value);
    EXPECT_EQ(copy.monthly[11], 12.0);
    EXPECT_EQ(assigned.annualValue, 4.0);
}

TEST(MonthlyTest, MeanIsTheSumTimesATwelfth) {
    Tmonthly_val value;
    value.annual = false;
    value.monthly.fill(0.1);
    double sum = 0.0;
    for (double v : value.monthly) {
        sum += v;
    }
    EXPECT_EQ(value.GetAnnualMean(),
              static_cast<double>(static_cast<long double>(sum) * (1.0L / 12.0L)));
}

class MonthlyFileTest : public ::testing::Test {
protected:
    TScratchFile file_;
};

TEST_F(MonthlyFileTest, RoundTripTakes140Bytes) {
    BinWriteInt(file_, 77); // the record need not start at the beginning
    Tmonthly_val value;
    value.annual = false;
    value.annualValue = 0.25;
    for (int m = 0; m < 12; ++m) {
        value.monthly[m] = 0.5 + m;
    }
    EXPECT_EQ(value.Write(file_), 140);
    EXPECT_EQ(BinTell(file_), 144);

    BinSeek(file_, 4, BIN_BEGIN);
    Tmonthly_val read;
    EXPECT_TRUE(read.Read(file_));
    EXPECT_EQ(BinTell(file_), 144);
    EXPECT_FALSE(read.annual);
    EXPECT_EQ(read.annualValue, 0.25);
    EXPECT_EQ(read.monthly, value.monthly);
}

TEST_F(MonthlyFileTest, UnknownSectionIsSkippedAndMissingOnesKept) {
    TWriteRecord record(file_);
    record.Begin(2);
    BinWriteInt(file_, 0);
    record.Next(9);
    BinWriteDouble(file_, 1.0);
    BinWriteDouble(file_, 2.0);
    record.Next(4);
    for (int m = 0; m < 12; ++m) {
        BinWriteDouble(file_, m * 10.0);
    }
    const int32_t end = record.End();

    file_.Rewind();
    Tmonthly_val read;
    read.annualValue = 3.5;
    EXPECT_TRUE(read.Read(file_));
    EXPECT_EQ(BinTell(file_), end);
    EXPECT_FALSE(read.annual);
    EXPECT_EQ(read.annualValue, 3.5); // no tag 3
    EXPECT_EQ(read.Get(12), 110.0);
}

TEST_F(MonthlyFileTest, ALongerSectionMovesByItsLength) {
    TWriteRecord record(file_);
    record.Begin(3);
    BinWriteDouble(file_, 9.0);
    BinWriteDouble(file_, -1.0); // more than the reader knows
    record.Next(2);
    BinWriteInt(file_, 7);
    record.End();

    file_.Rewind();
    Tmonthly_val read;
    read.annual = false;
    EXPECT_TRUE(read.Read(file_));
    EXPECT_EQ(read.annualValue, 9.0);
    EXPECT_TRUE(read.annual);
}

TEST_F(MonthlyFileTest, DamagedRecordChangesNothing) {
    BinWriteInt(file_, 3);
    BinWriteInt(file_, 8);
    BinWriteDouble(file_, 9.0);
    BinWriteInt(file_, 4);
    BinWriteInt(file_, 96); // twelve months announced, one stored
    BinWriteDouble(file_, 1.0);

    file_.Rewind();
    Tmonthly_val read;
    EXPECT_FALSE(read.Read(file_));
    EXPECT_EQ(read.annualValue, 0.0);
    EXPECT_EQ(read.monthly[0], 0.0);
    EXPECT_TRUE(BinFailed(file_));
}

} // namespace

}  // namespace core_monthly_test_file
