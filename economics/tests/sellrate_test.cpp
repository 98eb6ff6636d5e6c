/*
 * Checks TSellRate, a set of percentages held in one index order: the annual rate at 0, four
 * seasons at 1 to 4 and twelve months at 5 to 16. The same order runs through the setters, the
 * control texts and the binary stream, so a change to it has to be made in all of them. Input that
 * is refused must leave the held values as they were. Numbered() supplies distinct values, which
 * makes a mixed-up position visible.
 */
#include "economics/sellrate.h"

#include "core/numformat.h"
#include "core/tests/recordbytes.h"
#include "economics/tests/streambytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace economics_sellrate_test_file {

namespace {

using EconomicsTest::BytesOf;
using EconomicsTest::Fill;
using RecordBytes::F64;
using RecordBytes::Le32;

// Every value distinct: the index times 1.5.
TSellRate Numbered() {
    TSellRate rate;
    for (int i = 0; i < TSellRate::kValueCount; ++i) {
        rate.SetByIndex(i, i * 1.5);
    }
    return rate;
}

TEST(SellRate, IndexOrderIsAnnualSeasonsMonths) {
    const TSellRate rate = Numbered();
    EXPECT_EQ(rate.GetAnnual(), 0.0);
    EXPECT_EQ(rate.GetSeason(0), 1.5);  // spring
    EXPECT_EQ(rate.GetSeason(3), 6.0);  // winter
    EXPECT_EQ(rate.GetMonth(1), 7.5);   // January
    EXPECT_EQ(rate.GetMonth(12), 24.0); // December
    // Seasons count from 0 and months from 1. Reading outside those ranges gives 0.0, and the
    // setters below ignore such positions.
    EXPECT_EQ(rate.GetSeason(4), 0.0);
    EXPECT_EQ(rate.GetSeason(-1), 0.0);
    EXPECT_EQ(rate.GetMonth(0), 0.0);
    EXPECT_EQ(rate.GetMonth(13), 0.0);

    TSellRate unchanged = rate;
    unchanged.SetSeason(4, 99.0);
    unchanged.SetMonth(13, 99.0);
    unchanged.SetByIndex(17, 99.0);
    unchanged.SetByIndex(-1, 99.0);
    EXPECT_EQ(unchanged, rate);

    TSellRate all;
    all.SetAll(60.0);
    for (int i = 0; i < TSellRate::kValueCount; ++i) {
        EXPECT_EQ(all.GetByIndex(i), 60.0);
    }
}

TEST(SellRate, KeepValidRateFallsBackToTheStoredValue) {
    const TSellRate rate = Numbered();
    struct Case {
        double value;
        int index;
        double expected;
    };
    // Values from 0 to 100, both included, stay. Others are replaced by the rate stored at the
    // index: 100.5 at index 3 becomes 3 * 1.5 = 4.5. Index 40 has no stored rate, so the result
    // there is 0.0.
    const Case cases[] = {{0.0, 3, 0.0},  {100.0, 3, 100.0}, {55.5, 0, 55.5}, {100.5, 3, 4.5},
                          {-1.0, 0, 0.0}, {-1.0, 16, 24.0},  {1e300, 5, 7.5}, {-1.0, 40, 0.0}};
    for (const Case& c : cases) {
        double value = c.value;
        rate.KeepValidRate(value, c.index);
        EXPECT_EQ(value, c.expected) << c.value << " at " << c.index;
    }
    // NaN compares false with every bound, so a test for "below 0 or above 100" would let it pass;
    // it has to end up as the stored 3.0.
    double nan = std::nan("");
    rate.KeepValidRate(nan, 2);
    EXPECT_EQ(nan, 3.0);
}

TEST(SellRate, MonthlyFractionsOfEachKind) {
    TSellRate rate;
    rate.SetAnnual(60.0);
    const double seasons[] = {10.0, 20.0, 30.0, 40.0};
    for (int s = 0; s < 4; ++s) {
        rate.SetSeason(s, seasons[s]);
    }
    for (int m = 1; m <= 12; ++m) {
        rate.SetMonth(m, m);
    }
    // Starts too long and filled with 7.0 to show that the result is cut to 12 entries and fully
    // overwritten.
    std::vector<double> fractions(15, 7.0);
    EXPECT_EQ(rate.ToMonthlyFractions(1, fractions), 12);
    // Kind 1 gives each month the rate of its season divided by 100: March to May take spring's 10
    // percent as 0.1, while December, January and February share winter's 0.4.
    const std::vector<double> bySeason = {0.4, 0.4, 0.1, 0.1, 0.1, 0.2,
                                          0.2, 0.2, 0.3, 0.3, 0.3, 0.4};
    ASSERT_EQ(fractions.size(), 12u);
    for (int m = 0; m < 12; ++m) {
        EXPECT_DOUBLE_EQ(fractions[m], bySeason[m]) << m + 1;
    }

    fractions.clear();
    EXPECT_EQ(rate.ToMonthlyFractions(2, fractions), 12);
    ASSERT_EQ(fractions.size(), 12u);
    for (int m = 0; m < 12; ++m) {
        EXPECT_DOUBLE_EQ(fractions[m], (m + 1) * 0.01);
    }

    // Any kind other than 1 and 2 falls back to the annual rate, 60 percent as 0.6 in all months.
    for (int kind : {0, 3, -1}) {
        rate.ToMonthlyFractions(kind, fractions);
        for (double f : fractions) {
            EXPECT_DOUBLE_EQ(f, 0.6) << kind;
        }
    }
}

TEST(SellRate, ControlTextsShowOneDecimalAtMost) {
    TSellRate rate;
    rate.SetAll(60.0);
    rate.SetAnnual(62.26);
    rate.SetMonth(12, 0.04);
    const auto texts = rate.ShowInControls();
    // 62.26 is rounded to one decimal, a whole number loses its decimal and 0.04 shows as "0".
    EXPECT_EQ(texts[0], "62.3");
    EXPECT_EQ(texts[1], "60");
    EXPECT_EQ(texts[16], "0");

    auto typed = texts;
    typed[5] = "12.75";
    TSellRate read = rate;
    read.ReadControls(typed);
    // Typed text is taken with all its decimals, but an untouched field is read back as shown, so
    // the annual 62.26 turns into 62.3.
    EXPECT_EQ(read.GetMonth(1), 12.75);
    EXPECT_EQ(read.GetAnnual(), 62.3);

    typed[9] = "abc";
    TSellRate refused = rate;
    // One unreadable text refuses the whole set: the valid 12.75 placed before it is not taken
    // over either.
    EXPECT_THROW(refused.ReadControls(typed), EConvertError);
    EXPECT_EQ(refused, rate);
}

TEST(SellRate, StreamsWithAndWithoutCounts) {
    const TSellRate rate = Numbered();
    for (bool withCounts : {true, false}) {
        TScratchFile file;
        rate.Write(file, withCounts);
        const std::string bytes = BytesOf(file);
        // Seventeen doubles make 136 bytes, and two four-byte counts bring that to 144. The first
        // count follows the annual rate at byte 8, the second follows the four seasons at 12 + 32
        // = 44.
        ASSERT_EQ(bytes.size(), withCounts ? 144u : 136u);
        if (withCounts) {
            EXPECT_EQ(bytes.substr(8, 4), Le32(4));
            EXPECT_EQ(bytes.substr(44, 4), Le32(12));
        }
        EXPECT_EQ(bytes.substr(0, 16),
                  F64(0.0) + (withCounts ? Le32(4) + F64(1.5).substr(0, 4) : F64(1.5)));
        TSellRate read;
        EXPECT_TRUE(read.Read(file, withCounts));
        EXPECT_EQ(read, rate);
        EXPECT_EQ(BinTell(file), static_cast<int32_t>(bytes.size()));
    }
}

std::string Doubles(int count, double first) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        s += F64(first + i);
    }
    return s;
}

TEST(SellRate, CountsBeyondTheRecordAreSkipped) {
    TScratchFile file;
    // Six seasons, then fourteen months, then a marker that must come next.
    Fill(file, F64(50.0) + Le32(6) + Doubles(6, 1.0) + Le32(14) + Doubles(14, 10.0) + Le32(77));
    TSellRate rate = Numbered();
    ASSERT_TRUE(rate.Read(file, true));
    EXPECT_EQ(rate.GetAnnual(), 50.0);
    // The fourth of six seasons is 1 + 3 = 4 and the twelfth of fourteen months 10 + 11 = 21. The
    // surplus has to be read past, or the marker 77 would not come next.
    EXPECT_EQ(rate.GetSeason(3), 4.0);
    EXPECT_EQ(rate.GetMonth(12), 21.0);
    EXPECT_EQ(BinReadInt(file), 77);
}

TEST(SellRate, FewerStoredValuesKeepTheOthers) {
    TScratchFile fewer;
    // Two seasons and no months: the positions the stream does not cover keep what the object held
    // before, so the result depends on the object read into.
    Fill(fewer, F64(50.0) + Le32(2) + Doubles(2, 1.0) + Le32(0));
    TSellRate rate = Numbered();
    ASSERT_TRUE(rate.Read(fewer, true));
    EXPECT_EQ(rate.GetSeason(1), 2.0);
    EXPECT_EQ(rate.GetSeason(2), Numbered().GetSeason(2));
    EXPECT_EQ(rate.GetMonth(1), Numbered().GetMonth(1));
}

TEST(SellRate, DamagedStreamChangesNothing) {
    struct Case {
        std::string bytes;
        bool withCounts;
    };
    // In order: a negative count, a count far beyond the data, no month count, one month short, a
    // cut inside the annual rate, 16 of 17 doubles, and an empty stream.
    const Case cases[] = {
        {F64(50.0) + Le32(-1) + Doubles(4, 1.0) + Le32(12) + Doubles(12, 1.0), true},
        {F64(50.0) + Le32(4) + Doubles(4, 1.0) + Le32(100000) + Doubles(12, 1.0), true},
        {F64(50.0) + Le32(4) + Doubles(4, 1.0), true},
        {F64(50.0) + Le32(4) + Doubles(4, 1.0) + Le32(12) + Doubles(11, 1.0), true},
        {F64(50.0).substr(0, 5), true},
        {Doubles(16, 1.0), false},
        {"", false},
    };
    for (const Case& c : cases) {
        TScratchFile file;
        Fill(file, c.bytes);
        TSellRate rate = Numbered();
        EXPECT_FALSE(rate.Read(file, c.withCounts)) << c.bytes.size();
        EXPECT_TRUE(BinFailed(file));
        // Rates read before the damage, such as the annual 50.0, are not kept.
        EXPECT_EQ(rate, Numbered());
    }
}

} // namespace

}  // namespace economics_sellrate_test_file
