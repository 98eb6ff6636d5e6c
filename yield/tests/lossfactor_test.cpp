/*
 * Checks the five loss factors, their defaults and their record of tagged sections. A factor at
 * position p is stored under tag p + 1, with its own sections nested inside. Read skips unknown
 * tags, keeps the values of factors the record lacks, and changes nothing when a length does not
 * fit. Most read tests start from Changed(), so a value that was kept can be told from a default.
 */
#include "yield/lossfactor.h"

#include "bytesfile.h"
#include "core/sections.h"
#include "core/tests/recordbytes.h"

#include <gtest/gtest.h>

namespace yield_lossfactor_test_file {

namespace {

using namespace RecordBytes;

// Gives each factor and month its own number, so that swapped positions or months show up:
// position 3 has 1.5 for the year and 3.02 for March.
TLossFactor Changed() {
    TLossFactor factors;
    for (int p = 1; p <= 5; ++p) {
        Tmonthly_val& f = *factors.Factor(p);
        f.annual = false;
        f.annualValue = 0.5 * p;
        for (int m = 0; m < 12; ++m) {
            f.monthly[m] = p + m / 100.0;
        }
    }
    return factors;
}

class LossFactorTest : public ::testing::Test {
protected:
    void Put(const std::string& bytes) {
        BinWriteRaw(file_, bytes.data(), static_cast<int32_t>(bytes.size()));
        // Writing leaves the position at the end, so the file is rewound for the Read that
        // follows.
        file_.Rewind();
    }
    TYieldScratch file_;
};

TEST_F(LossFactorTest, DefaultsAreAnnual) {
    const TLossFactor factors;
    const double expected[] = {1.0, 0.95, 1.0, 1.0, 1.0};
    for (int p = 1; p <= 5; ++p) {
        const Tmonthly_val& f = *factors.Factor(p);
        EXPECT_TRUE(f.annual);
        EXPECT_EQ(f.annualValue, expected[p - 1]);
        for (double v : f.monthly) {
            EXPECT_EQ(v, expected[p - 1]);
        }
    }
    // Positions run from 1 to 5; outside them Factor gives null, which callers must check before
    // dereferencing.
    EXPECT_EQ(factors.Factor(0), nullptr);
    EXPECT_EQ(factors.Factor(6), nullptr);
    EXPECT_EQ(&factors.OtherInclinedIrr, factors.Factor(2));
}

TEST_F(LossFactorTest, WritingDefaultsTakes748BytesAndRestoresThem) {
    // Puts four bytes ahead of the record, so Write and Read must work from the current position.
    // Reading ends at 4 + 748 = 752.
    BinWriteInt(file_, 5);
    // The size is five factors of 8 header and 140 payload bytes, 740 in all, plus 8 for the end
    // section.
    EXPECT_EQ(TLossFactor().Write(file_), 748);
    BinSeek(file_, 4, BIN_BEGIN);
    TLossFactor read = Changed();
    EXPECT_TRUE(read.Read(file_));
    EXPECT_EQ(BinTell(file_), 752);
    EXPECT_EQ(read, TLossFactor());
}

TEST_F(LossFactorTest, MonthlyFactorGivesTheMonthsValue) {
    TLossFactor factors = Changed();
    ASSERT_EQ(factors.Write(file_), 748);
    file_.Rewind();
    TLossFactor read;
    ASSERT_TRUE(read.Read(file_));
    EXPECT_EQ(read, factors);
    // Get counts months from 1, so 3 reads monthly[2], which is 3 + 2 / 100. With annual set, it
    // returns annualValue and the monthly values are ignored.
    EXPECT_EQ(read.IrrEffect.Get(3), 3.02);
    read.IrrEffect.annual = true;
    EXPECT_EQ(read.IrrEffect.Get(3), 1.5);
}

TEST_F(LossFactorTest, OnlyTheEndSectionChangesNothing) {
    Put(EndSection());
    TLossFactor read = Changed();
    EXPECT_TRUE(read.Read(file_));
    EXPECT_EQ(read, Changed());
}

TEST_F(LossFactorTest, UnknownTagsSkippedMissingFactorsKept) {
    Tmonthly_val dc;
    dc.SetAnnual(0.8);
    const std::string payload = BytesWritten([&dc](HBINFILE f) { dc.Write(f); });
    // Tags 9 and 0 name no factor and are passed over by their length. Tag 0 with no payload does
    // not end the record, since the end section still follows it.
    Put(Section(9, "abc") + Section(5, payload) + Section(0, "") + EndSection());
    TLossFactor read = Changed();
    EXPECT_TRUE(read.Read(file_));
    TLossFactor expected = Changed();
    expected.OtherDc = dc;
    EXPECT_EQ(read, expected);
}

// The lowest tag has no position before it (the undefined-behaviour
// sanitizer stops the old reader here).
TEST_F(LossFactorTest, LowestTagIsSkippedLikeAnyUnknownTag) {
    Tmonthly_val dc;
    dc.SetAnnual(0.8);
    const std::string payload = BytesWritten([&dc](HBINFILE f) { dc.Write(f); });
    Put(Section(INT32_MIN, "abcd") + Section(5, payload) + EndSection());
    TLossFactor read = Changed();
    EXPECT_TRUE(read.Read(file_));
    TLossFactor expected = Changed();
    expected.OtherDc = dc;
    EXPECT_EQ(read, expected);
}

TEST_F(LossFactorTest, DamagedRecordChangesNothing) {
    const std::string good = BytesWritten([](HBINFILE f) { TLossFactor().Write(f); });
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"length beyond the file", Le32(2) + Le32(500) + good.substr(8, 140)},
        {"negative length", Le32(3) + Le32(-4) + good},
        {"header cut", good.substr(0, 4)},
        {"factor's section length beyond its section",
         Section(2, Le32(3) + Le32(100) + F64(0.5)) + EndSection()},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        TYieldScratch file(bytes);
        TLossFactor read = Changed();
        EXPECT_FALSE(read.Read(file));
        EXPECT_TRUE(BinFailed(file));
        EXPECT_EQ(read, Changed());
    }
}

TEST_F(LossFactorTest, AFactorFieldPastItsSectionsEndKeepsItsValue) {
    // The inner section holds 4 bytes where the field takes an 8-byte number. The lengths
    // themselves fit, so the field keeps its value and the file is not marked failed, unlike the
    // inner length of 100 in the damaged records above.
    TYieldScratch file(Section(2, Section(3, Le32(7)) + EndSection()) + EndSection());
    TLossFactor read = Changed();
    EXPECT_TRUE(read.Read(file));
    EXPECT_FALSE(BinFailed(file));
    EXPECT_EQ(read, Changed());
}

TEST_F(LossFactorTest, FileEndingBeforeTheEndSectionKeepsWhatWasRead) {
    Tmonthly_val dc;
    dc.SetAnnual(0.7);
    const std::string payload = BytesWritten([&dc](HBINFILE f) { dc.Write(f); });
    // Tag 6 is OtherAc at position 5. The file stops right after it, which Read accepts as the
    // end.
    Put(Section(6, payload));
    TLossFactor read;
    EXPECT_TRUE(read.Read(file_));
    EXPECT_EQ(read.OtherAc.annualValue, 0.7);
    EXPECT_EQ(read.OtherDc.annualValue, 1.0);
}

} // namespace

}  // namespace yield_lossfactor_test_file
