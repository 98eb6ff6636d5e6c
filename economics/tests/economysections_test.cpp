/*
 * Checks how the project's economy data is laid out in bytes and read back: a cost record (1024)
 * and a tariff record (1025), each a run of smaller sections with a 16-bit tag and a 16-bit
 * length. Most tests write a model to a scratch file, rewind it and read into a second model;
 * others build the bytes by hand to imitate older or damaged files. The document format version is
 * shared state that readers consult, so it must be set before reading. A quotation too long for
 * the cost record travels in a section of its own, with a separate write and read.
 */
#include "economics/econo.h"

#include "core/documentversion.h"
#include "core/numformat.h"
#include "core/sections.h"
#include "economics/costsetting.h"
#include "economics/quotationdocument.h"
#include "economics/quotationfrontend.h"
#include "economics/quotationlib.h"
#include "economics/tests/streambytes.h"
#include "economics/tests/tarifffolders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace economics_economysections_test_file {

namespace {

using EconomicsTest::BytesOf;
using EconomicsTest::Fill;
using EconomicsTest::TTariffFolders;

// Keeps the format version from leaking between tests. Each test starts at version 10 and may
// switch to 4, 5 or 9 without switching back, because the tear-down also runs after a failed
// assertion.
class EconomySections : public TTariffFolders {
protected:
    void SetUp() override {
        TTariffFolders::SetUp();
        savedVersion_ = DocumentFormatVersion();
        SetDocumentFormatVersion(10);
    }
    void TearDown() override {
        SetDocumentFormatVersion(savedVersion_);
        TTariffFolders::TearDown();
    }

    // Price and amount get the same text, which agrees with the quantity of "1". Amounts of these
    // rows are text, unlike the numeric amounts of running-cost lines, so their spelling is part
    // of what the tests compare.
    static TInitialCostItem Row(int32_t number, const std::string& name, const std::string& amount,
                                int32_t kind = TInitialCostItem::Item) {
        TInitialCostItem item;
        item.Number = number;
        item.Kind = kind;
        item.Name = name;
        item.Maker = "maker";
        item.Price = amount;
        item.Quantity = "1";
        item.Amount = amount;
        return item;
    }
    static TCost Line(int32_t number, const std::string& name, double amount, int32_t interval) {
        TCost line;
        line.Number = number;
        line.Name = name;
        line.Amount = amount;
        line.Interval = interval;
        return line;
    }
    // The tags of the 16-bit sections from the start of the bytes to their end.
    static std::vector<int16_t> Tags16(const std::string& bytes, std::size_t from = 0,
                                       std::size_t to = std::string::npos) {
        std::vector<int16_t> tags;
        // The default end is npos, so it is cut to the real size here; without this the loop would
        // run past the bytes.
        to = std::min(to, bytes.size());
        // A header needs four bytes, so a shorter remainder ends the walk. The length is not
        // checked against the end: a last section that runs over it is still listed, and the loop
        // then stops.
        while (from + 4 <= to) {
            int16_t tag = 0;
            uint16_t length = 0;
            std::memcpy(&tag, bytes.data() + from, 2);
            std::memcpy(&length, bytes.data() + from + 2, 2);
            tags.push_back(tag);
            // The length counts the payload alone. A section holding one 32-bit integer has length
            // 4 and takes 8 bytes, so the next tag is 4 + 4 further on.
            from += 4 + length;
        }
        return tags;
    }
    static std::string Written(TEcono& model) {
        TScratchFile file;
        // An EXPECT is used because ASSERT macros cannot return from a function with a result.
        // After a failed write the caller still gets whatever bytes the file holds.
        EXPECT_TRUE(model.WriteEconomySection(file));
        return BytesOf(file);
    }
    // A tariff record (1025) that holds only its company index (1030).
    static void WriteTariffCompany(HBINFILE file, int32_t company) {
        int32_t position = 0;
        BinBeginSection16(file, 1025, position);
        int32_t at = 0;
        BinBeginSection16(file, 1030, at);
        BinWriteInt(file, company);
        // The inner section is closed first so that the outer one takes in all of it: 1030 has 4
        // bytes of payload, 1025 has 4 + 4 = 8, and the whole record takes 12.
        BinEndSection16(file, at);
        BinEndSection16(file, position);
    }

private:
    int savedVersion_ = 0;
};

// Pins the order of the sections inside the cost record. The line of kind NewLine is not stored,
// so two running costs give the first two 1035 sections. The three later ones are the older copies
// of the initial-cost rows, subtotal included, and the same three rows follow in full as 1062.
TEST_F(EconomySections, CostRecordSections) {
    TEcono model;
    model.SystemCost.RunningCosts = {Line(1, "保守", 1000.0, TCost::Monthly),
                                     Line(2, "保険", 12000.0, TCost::Yearly),
                                     Line(3, "new", 5.0, TCost::NewLine)};
    model.SystemCost.InitialCosts = {Row(1, "モジュール", "1000000"), Row(2, "工事", "200000"),
                                     Row(3, "小計", "1200000", TInitialCostItem::Subtotal)};
    const std::string bytes = Written(model);
    const std::vector<int16_t> top = Tags16(bytes);
    ASSERT_EQ(top, (std::vector<int16_t>{1024, 1025}));
    uint16_t costLength = 0;
    // The cost record comes first in the file, so its length is at byte 2 and its payload starts
    // at byte 4.
    std::memcpy(&costLength, bytes.data() + 2, 2);
    const std::vector<int16_t> cost = Tags16(bytes, 4, 4 + costLength);
    EXPECT_EQ(cost, (std::vector<int16_t>{1035, 1035, 1036, 1038, 1035, 1035, 1035, 1062, 1062,
                                          1062, 1063}))
        << "no loan, no quotation";
    // The size computed from the model must equal the payload really written, without the four
    // header bytes. A section added to the writer but not to the size calculation shows up here.
    EXPECT_EQ(costLength, model.SystemCost.DocumentSectionSize(true, true));
    EXPECT_TRUE(model.Tariff.LoadedFromSettings);
}

// Fills the model with values that differ from one another, so that two swapped fields would be
// noticed, and compares them after a write and a read.
TEST_F(EconomySections, RoundTrip) {
    TEcono model;
    TSystemCost& cost = model.SystemCost;
    cost.RunningCosts = {Line(1, "保守", 1000.5, TCost::Monthly),
                         Line(2, "保険", 120.0, TCost::Yearly)};
    // The second amount has a thousands separator and a decimal part. It must come back as this
    // very text, since the rows are compared whole below.
    cost.InitialCosts = {Row(1, "モジュール", "1000000"), Row(2, "工事", "200,000.5")};
    cost.InitialCosts[1].Model = "M-1";
    cost.TaxShown = true;
    cost.TaxPercent = 10.0;
    cost.LoanUsed = true;
    // Between 8388608 and 16777216 single precision holds whole numbers only, so this amount reads
    // back as 12345679.
    cost.Loan.SetAmount(12345678.9);
    cost.Loan.SetYears(15);
    cost.Loan.SetKind(TLoan::AddOn);
    cost.StartYear = 2024;
    cost.StartMonth = 6;
    // The zero byte in the middle shows that the quotation is kept by its length and not cut like
    // a C string.
    cost.Quotation = std::vector<char>{'q', '\0', 'r'};
    TEnergyPrice& t = model.Tariff;
    t.CompanyIndex = 3;
    t.ResidentialPlanId = -1;
    t.ContractSize = 40;
    t.PurchasePrice = 26.5;
    t.LoadFactor = 0.75;
    t.PriceIncreaseRate = 0.02;
    t.DeteriorationRate = 0.005;
    t.SellSurplusAtSellPrice = false;
    t.SellPrice = 16.0;
    t.UseYearlySellPrices = 1;
    t.ResidentialSellPrices.SetValue(11, 8.5);
    t.ResidentialSellRateKind = 2;
    t.ResidentialSellRates.SetMonth(7, 45.0);
    t.CustomerKind = 1;
    t.IndustryPlanKind = 2;
    t.IndustryPlanIndex = 3;
    t.ContractPower = 250;
    t.IndustryPurchasePrice = 18.25;
    t.IndustrySellPrice = 17.5;
    t.IndustrySellPrices.SetValue(3, 12.0);
    t.IndustrySellRateKind = 1;
    t.IndustrySellRates.SetSeason(1, 70.0);
    t.LoadTable.Energy(1, 4) = 123.5;
    t.LoadTable.Money(11) = 4567.0;

    TScratchFile file;
    ASSERT_TRUE(model.WriteEconomySection(file));
    BinWriteShort(file, 1024); // a section after the end is not read
    BinWriteShort(file, 0);
    file.Rewind();
    TEcono read;
    {
        // The two extra shorts take four bytes, so the limit lies just before them. The inner
        // block ends the limit together with the read.
        TBinReadLimit limit(file, BinSize(file) - 4);
        read.ReadEconomySection(file);
    }
    const TSystemCost& back = read.SystemCost;
    // Two running costs plus the older copies of two rows make four lines. The rows themselves are
    // restored from their own sections, so the copies do not double them.
    EXPECT_EQ(back.RunningCosts.size(), 4u) << "the rows' copies become lines of interval 0";
    EXPECT_EQ(back.RunningCosts[0].Name, "保守");
    EXPECT_EQ(back.RunningCosts[0].Amount, 1000.5);
    EXPECT_EQ(back.RunningCosts[1].Interval, TCost::Yearly);
    EXPECT_EQ(back.RunningCosts[2].Interval, TCost::NewLine);
    EXPECT_EQ(back.InitialCosts, cost.InitialCosts);
    EXPECT_TRUE(back.TaxShown);
    EXPECT_EQ(back.TaxPercent, 10.0);
    EXPECT_TRUE(back.LoanUsed);
    EXPECT_EQ(back.Loan.GetAmount(), 12345679.0);
    EXPECT_EQ(back.Loan.GetYears(), 15);
    EXPECT_EQ(back.Loan.GetKind(), TLoan::AddOn);
    EXPECT_EQ(back.StartYear, 2024);
    EXPECT_EQ(back.StartMonth, 1) << "the stored month is not used";
    EXPECT_EQ(back.Quotation, cost.Quotation);
    const TEnergyPrice& r = read.Tariff;
    EXPECT_EQ(r.CompanyIndex, 3);
    EXPECT_EQ(r.ContractSize, 40);
    EXPECT_EQ(r.PurchasePrice, 26.5);
    EXPECT_EQ(r.LoadFactor, 0.75);
    // 0.02 has no exact single-precision form, so the expected value goes through float as well.
    // Values such as 26.5 or 0.75 are exact and are compared directly.
    EXPECT_EQ(r.PriceIncreaseRate, static_cast<double>(0.02f));
    EXPECT_EQ(r.DeteriorationRate, static_cast<double>(0.005f));
    EXPECT_FALSE(r.SellSurplusAtSellPrice);
    EXPECT_EQ(r.SellPrice, 16.0);
    EXPECT_EQ(r.UseYearlySellPrices, 1);
    EXPECT_EQ(r.CustomerKind, 1);
    EXPECT_EQ(r.IndustryPlanKind, 2);
    EXPECT_EQ(r.IndustryPlanIndex, 3);
    EXPECT_EQ(r.ContractPower, 250);
    EXPECT_EQ(r.IndustryPurchasePrice, 18.25);
    EXPECT_EQ(r.IndustrySellPrice, 17.5);
    EXPECT_EQ(r.IndustrySellPrices.Prices(), t.IndustrySellPrices.Prices());
    EXPECT_EQ(r.ResidentialSellRateKind, 2);
    EXPECT_EQ(r.ResidentialSellRates, t.ResidentialSellRates);
    EXPECT_EQ(r.IndustrySellRateKind, 1);
    EXPECT_EQ(r.IndustrySellRates, t.IndustrySellRates);
    EXPECT_EQ(r.LoadTable.Energy(1, 4), 123.5);
    EXPECT_EQ(r.LoadTable.Money(11), 4567.0);
    EXPECT_TRUE(r.LoadedFromSettings) << "the settings' defaults do not replace the project's";
}

// Amounts that single precision keeps just below what was typed (1.13 as
// 1.1299999952...) read back as typed: the running costs and the loan in
// the cost dialog's texts after a save and an open.
TEST_F(EconomySections, StoredAmountsShowAsTypedAfterTheRoundTrip) {
    // Sets the separator for this test and resets it in the destructor, which also runs when an
    // ASSERT leaves the test early.
    struct TCommas {
        TCommas() { SetThousandSeparatorChar(','); }
        ~TCommas() { ResetThousandSeparatorChar(); }
    } commas;
    TEcono model;
    model.SystemCost.RunningCosts = {Line(1, "a", 1.13, TCost::Monthly),
                                     Line(2, "b", 2.07, TCost::Monthly),
                                     Line(3, "c", 1234.57, TCost::Yearly)};
    model.SystemCost.LoanUsed = true;
    model.SystemCost.Loan.SetAmount(1234.57);
    TScratchFile file;
    ASSERT_TRUE(model.WriteEconomySection(file));
    file.Rewind();
    TEcono read;
    read.ReadEconomySection(file);
    const TSystemCost& back = read.SystemCost;
    ASSERT_EQ(back.RunningCosts.size(), 3u);
    // Makes sure the test has something to show: if the amount came back exactly, the texts below
    // would prove nothing about restoring typed values.
    ASSERT_NE(back.RunningCosts[0].Amount, 1.13) << "stored in single precision";

    const TCurrency dollar("$", 2);
    Economy::CostSetting::TRunningCostTable table(dollar, {"monthly", "yearly"});
    table.BuildLines(back.RunningCosts);
    table.Fill(back.RunningCosts);
    EXPECT_EQ(table.Cell(1, 1), "1.13");
    EXPECT_EQ(table.Cell(1, 2), "2.07");
    EXPECT_EQ(table.Cell(1, 3), "1234.57");
    // The two monthly costs count twelve times: (1.13 + 2.07) * 12 = 38.40, and 38.40 + 1234.57 =
    // 1272.97.
    EXPECT_EQ(table.YearlyTotal(), "1,272.97");
    EXPECT_EQ(table.MonthlyTotal(), "106.08"); // (1.13 + 2.07) + 1234.57 / 12, cut
    EXPECT_EQ(Economy::CostSetting::StoredMoneyText(back.Loan.GetAmount(), 2), "1,234.57");
    // Without decimals the loan is rounded up from 1234.57, whereas the monthly total above is
    // cut.
    EXPECT_EQ(Economy::CostSetting::StoredMoneyText(back.Loan.GetAmount(), 0), "1,235");
}

// A version-9 file's initial-cost row, stored as a line in single precision,
// reads as its amount was typed.
TEST_F(EconomySections, AnOldFilesCostRowReadsAsTyped) {
    TScratchFile old;
    int32_t position = 0;
    BinBeginSection16(old, 1024, position);
    int32_t at = 0;
    BinBeginSection16(old, 1035, at);
    BinWriteInt(old, 1);
    // The name's field length precedes the name, which fills a fixed field of 256 bytes. Three
    // floats follow: the amount, one left at zero here, and the interval.
    BinWriteInt(old, 256);
    BinWriteFixedString(old, "row", 256);
    BinWriteFloat(old, 1.13);
    BinWriteFloat(old, 0.0);
    BinWriteFloat(old, 0.0);
    BinEndSection16(old, at);
    BinEndSection16(old, position);
    old.Rewind();
    // The version decides what a 1035 section with interval 0 means, so it has to be set before
    // the read. At 9 it is an initial-cost row.
    SetDocumentFormatVersion(9);
    TEcono nine;
    nine.ReadEconomySection(old);
    ASSERT_EQ(nine.SystemCost.InitialCosts.size(), 1u);
    EXPECT_EQ(nine.SystemCost.InitialCosts[0].Amount, "1.13");
}

// Reads the same bytes under two versions. At 9 the interval sorts the 1035 sections into rows (0)
// and running costs (other values here); at 10 all three stay running-cost lines.
TEST_F(EconomySections, LegacyRowsBeforeVersionTen) {
    TEcono writer;
    writer.SystemCost.InitialCosts = {Row(1, "パネル", "1500000.25"), Row(2, "架台", "300000")};
    writer.SystemCost.RunningCosts = {Line(5, "保守", 100.0, TCost::Monthly)};
    TScratchFile file;
    // Intervals 0, 1, 0: a row, a line, a row, as a version-9 file has them.
    int32_t position = 0;
    BinBeginSection16(file, 1024, position);
    // Writes one 1035 section in the old layout. The interval is stored as a float, although the
    // model keeps it as an integer.
    auto legacy = [&](int32_t number, const char* name, double amount, double interval) {
        int32_t at = 0;
        BinBeginSection16(file, 1035, at);
        BinWriteInt(file, number);
        BinWriteInt(file, 256);
        BinWriteFixedString(file, name, 256);
        BinWriteFloat(file, amount);
        BinWriteFloat(file, 0.0);
        BinWriteFloat(file, interval);
        BinEndSection16(file, at);
    };
    legacy(1, "パネル", 1500000.0, 0.0);
    // The running cost stands between the two rows, so sorting has to go by the interval and not
    // by position.
    legacy(5, "保守", 100.0, 1.0);
    legacy(2, "架台", 300000.0, 0.0);
    BinEndSection16(file, position);
    file.Rewind();
    SetDocumentFormatVersion(9);
    TEcono nine;
    nine.ReadEconomySection(file);
    ASSERT_EQ(nine.SystemCost.InitialCosts.size(), 2u);
    EXPECT_EQ(nine.SystemCost.InitialCosts[0].Name, "パネル");
    // A whole amount becomes text without decimals or separators.
    EXPECT_EQ(nine.SystemCost.InitialCosts[0].Amount, "1500000");
    EXPECT_EQ(nine.SystemCost.InitialCosts[1].Number, 2);
    // The old layout has no field for the maker, so it stays empty.
    EXPECT_EQ(nine.SystemCost.InitialCosts[1].Maker, "");
    ASSERT_EQ(nine.SystemCost.RunningCosts.size(), 1u);
    EXPECT_EQ(nine.SystemCost.RunningCosts[0].Interval, TCost::Monthly);

    SetDocumentFormatVersion(10);
    // The first read moved the file position, so the second needs a rewind to see the same bytes.
    file.Rewind();
    TEcono ten;
    ten.ReadEconomySection(file);
    EXPECT_TRUE(ten.SystemCost.InitialCosts.empty());
    EXPECT_EQ(ten.SystemCost.RunningCosts.size(), 3u);
}

TEST_F(EconomySections, TariffReaderRules) {
    TEcono model;
    TEnergyPrice::TResidentialPlanInfo plan;
    plan.PlanId = 6;
    plan.PlanKind = 7;
    // Wraps the given content in a tariff record and returns a new tariff read from it, so no case
    // depends on the one before.
    auto read = [&](const std::function<void(HBINFILE)>& content) {
        TScratchFile file;
        int32_t position = 0;
        BinBeginSection16(file, 1025, position);
        content(file);
        BinEndSection16(file, position);
        file.Rewind();
        TEnergyPrice tariff;
        // The plan list has to be there before the read, because the reader looks up a stored plan
        // kind in it: kind 7 finds this plan and gives id 6.
        tariff.ResidentialPlansOf(5) = {plan};
        // Skips the record's own tag and length, since the tariff reader starts at the payload.
        BinSeek(file, 4, BIN_BEGIN);
        tariff.ReadDocumentSection(file);
        return tariff;
    };
    auto intSection = [](HBINFILE f, int16_t tag, int32_t value) {
        int32_t at = 0;
        BinBeginSection16(f, tag, at);
        BinWriteInt(f, value);
        BinEndSection16(f, at);
    };
    auto floatSection = [](HBINFILE f, int16_t tag, double value) {
        int32_t at = 0;
        BinBeginSection16(f, tag, at);
        BinWriteFloat(f, value);
        BinEndSection16(f, at);
    };
    // A stored load factor of 0 is read as 1.0, while 0.5 is kept.
    EXPECT_EQ(read([&](HBINFILE f) { floatSection(f, 1043, 0.0); }).LoadFactor, 1.0);
    EXPECT_EQ(read([&](HBINFILE f) { floatSection(f, 1043, 0.5); }).LoadFactor, 0.5);
    // Stored 0 becomes id -1 and stored -1 becomes 0. Kind 7 is found in the list as plan 6; kind
    // 9 is not in it and gives 0. The stored number is kept beside the id in each case.
    for (const auto& [stored, id] : {std::pair{0, -1}, {-1, 0}, {7, 6}, {9, 0}}) {
        // A plain variable is needed because lambdas cannot capture structured bindings before
        // C++20.
        const int legacy = stored;
        const TEnergyPrice t = read([&](HBINFILE f) { intSection(f, 1031, legacy); });
        EXPECT_EQ(t.ResidentialPlanId, id) << legacy;
        EXPECT_EQ(t.LegacyPlanKind, legacy);
    }
    // The later of 1065 and 1031 wins.
    EXPECT_EQ(read([&](HBINFILE f) {
                  // Alone, kind 7 would give plan 6, so the result 2 shows that 1065 replaced it.
                  intSection(f, 1031, 7);
                  intSection(f, 1065, 2);
              }).ResidentialPlanId,
              2);
    // 1054 counts for seasonal plans, 1055 for seasonal time-of-use plans.
    const TEnergyPrice seasonal = read([&](HBINFILE f) {
        // The plan kind comes from 1050: 1 is seasonal here and 2 is seasonal time-of-use below.
        intSection(f, 1050, 1);
        intSection(f, 1055, 8);
        intSection(f, 1054, 4);
    });
    EXPECT_EQ(seasonal.IndustryPlanIndex, 4);
    const TEnergyPrice timeOfUse = read([&](HBINFILE f) {
        intSection(f, 1050, 2);
        intSection(f, 1054, 4);
        intSection(f, 1055, 8);
    });
    EXPECT_EQ(timeOfUse.IndustryPlanIndex, 8);
}

TEST_F(EconomySections, OldDocumentsFromTheFileStart) {
    // Version 4: one run of 16-bit records, a long record 515 among them.
    TScratchFile file;
    BinWriteShort(file, 0);
    BinWriteShort(file, 2);
    BinWriteShort(file, 4);
    BinWriteShort(file, 515);
    // The length word holds just the low 16 bits of the real length: 80006 - 65536 = 14470. A
    // reader that trusted it would land 65536 bytes too early, inside the filler.
    BinWriteShort(file, 14470);
    std::string filler(80006, '\0');
    int16_t trap = 1025; // inside the long record: never taken for a section
    std::memcpy(filler.data() + 10, &trap, 2);
    BinWriteRaw(file, filler.data(), static_cast<int32_t>(filler.size()));
    WriteTariffCompany(file, 8);
    // Byte 200 lies inside the long record, whose payload starts at byte 10. The tariff is found
    // all the same, because at version 4 the search does not begin at the current position.
    BinSeek(file, 200, BIN_BEGIN);
    SetDocumentFormatVersion(4);
    TEcono model;
    model.ReadEconomySection(file);
    EXPECT_EQ(model.Tariff.CompanyIndex, 8);
}

// Up to version 4 the economy's records are sought from the file's start (the
// file is one run of records); from 5 on from the position given, the start of
// section 5's payload: a tariff record before it is not read.
TEST_F(EconomySections, RecordsAreSoughtFromTheFileStartUpToVersionFour) {
    TScratchFile file;
    BinWriteShort(file, 0);
    BinWriteShort(file, 2);
    BinWriteShort(file, 4);
    WriteTariffCompany(file, 8);
    // The position after 6 bytes of the first record and 12 of the tariff record, so 18.
    const int32_t payload = BinTell(file);
    BinWriteShort(file, 999); // a record of another owner
    BinWriteShort(file, 2);
    BinWriteShort(file, 0);
    const int32_t fresh = TEcono().Tariff.CompanyIndex;
    // If a new model already had company 8, the two versions could not be told apart.
    ASSERT_NE(fresh, 8);
    for (const int version : {4, 5}) {
        SCOPED_TRACE(version);
        // Each pass starts from the same position, as the read before has moved it.
        BinSeek(file, payload, BIN_BEGIN);
        SetDocumentFormatVersion(version);
        TEcono model;
        model.ReadEconomySection(file);
        EXPECT_EQ(model.Tariff.CompanyIndex, version <= 4 ? 8 : fresh);
    }
}

TEST_F(EconomySections, LongQuotationAndLargeRecords) {
    TEcono model;
    std::vector<char> quotation(40 * 1024);
    for (std::size_t i = 0; i < quotation.size(); ++i) {
        // Multiplying by 7 runs through all 256 byte values before repeating, zero included, so
        // the bytes are not mistaken for text.
        quotation[i] = static_cast<char>(i * 7);
    }
    model.SystemCost.Quotation = quotation;
    EXPECT_TRUE(model.HasLongQuotation());
    const std::string bytes = Written(model);
    uint16_t costLength = 0;
    std::memcpy(&costLength, bytes.data() + 2, 2);
    EXPECT_LT(costLength, 1000) << "the quotation is not in the cost record";
    {
        TScratchFile section;
        ASSERT_TRUE(model.WriteLongQuotation(section));
        section.Rewind();
        TEcono read;
        read.ReadLongQuotation(section);
        EXPECT_EQ(read.SystemCost.Quotation, quotation);
    }

    // Rows whose older copies do not fit leave the copies out.
    TEcono rows;
    // One older copy takes 4 + 4 + 4 + 256 + 12 = 280 bytes, so 150 of them would need 42000 on
    // top of the rows themselves.
    for (int i = 0; i < 150; ++i) {
        rows.SystemCost.InitialCosts.push_back(Row(i, "item", "100"));
    }
    EXPECT_FALSE(rows.EconomyLayout().LegacyRows);
    EXPECT_TRUE(rows.EconomyLayout().Fits);
    const std::string rowBytes = Written(rows);
    std::memcpy(&costLength, rowBytes.data() + 2, 2);
    // This model has no running costs, which also use tag 1035, so a single one found here would
    // be a row's copy.
    for (int16_t tag : Tags16(rowBytes, 4, 4 + costLength)) {
        EXPECT_NE(tag, 1035);
    }
    // A record that does not fit at all is refused.
    TEcono huge;
    huge.SystemCost.InitialCosts.push_back(Row(1, std::string(40000, 'x'), "1"));
    EXPECT_FALSE(huge.EconomyLayout().Fits);
    TScratchFile refused;
    EXPECT_FALSE(huge.WriteEconomySection(refused));
    // A refused write leaves the file empty, so no half record is left behind.
    EXPECT_EQ(BinSize(refused), 0);
}

// The quotation library's bytes, short in the cost record and long in their
// own section, come back from the project as a document the library loads.
TEST_F(EconomySections, QuotationDocumentsTravelWithTheProject) {
    for (std::size_t remarks : {std::size_t{20}, std::size_t{70000}}) {
        Quotation::TDocument document =
            Quotation::NewDocument([](const char* key) { return std::string(key); });
        document.RemarksText = std::string(remarks, 'r');
        const std::string bytes = Quotation::SaveDocumentBytes(document);
        TEcono model;
        model.SystemCost.Quotation = std::vector<char>(bytes.begin(), bytes.end());
        // Declared outside the block because both reads, of the cost record and of the long
        // quotation, fill this one model.
        TEcono read;
        {
            TScratchFile file; // one scratch file at a time: they share the test's name
            ASSERT_TRUE(model.WriteEconomySection(file));
            file.Rewind();
            read.ReadEconomySection(file);
        }
        // The comparison merely tells the two cases apart. It is not the limit itself: the 40960
        // bytes of the test above already count as long.
        EXPECT_EQ(model.HasLongQuotation(), remarks > 65535);
        if (model.HasLongQuotation()) {
            TScratchFile section;
            ASSERT_TRUE(model.WriteLongQuotation(section));
            section.Rewind();
            read.ReadLongQuotation(section);
        }
        ASSERT_TRUE(read.SystemCost.Quotation.has_value());
        const auto& stored = *read.SystemCost.Quotation;
        const auto n = static_cast<int32_t>(stored.size());
        // Loading replaces the library's current document, which is what the next two checks look
        // at. The length is passed by address.
        _LoadDocument(stored.data(), &n);
        EXPECT_FALSE(Quotation::CurrentIsForeign());
        EXPECT_EQ(Quotation::CurrentDocument(), document) << remarks;
    }
}

TEST_F(EconomySections, ReadersStopAtTheirSectionsEnd) {
    TEcono model;
    model.SystemCost.LoanUsed = true;
    TScratchFile file;
    ASSERT_TRUE(model.WriteEconomySection(file));
    // Taken right after the write, so it marks the end of the economy sections and serves as the
    // read limit below.
    const int32_t end = BinTell(file);
    // What follows section 5 in the file: sections that must not be read.
    WriteTariffCompany(file, 9);
    file.Rewind();
    TEcono read;
    {
        TBinReadLimit limit(file, end);
        read.ReadEconomySection(file);
    }
    // 5 is the company of a tariff whose index was not read. Had the reader gone past the limit,
    // it would be 9.
    EXPECT_EQ(read.Tariff.CompanyIndex, 5);
    EXPECT_TRUE(read.SystemCost.LoanUsed);

    // A negative length stops reading.
    std::string bytes;
    // The first header has length -4, which together with the 4 header bytes would move a reader
    // by nothing at all. The remaining words start a valid tariff record for company 9, completed
    // by the integer appended below, so reading on would be visible.
    const int16_t words[] = {1025, -4, 1025, 8, 1030, 4};
    bytes.append(reinterpret_cast<const char*>(words), sizeof words);
    const int32_t nine = 9;
    bytes.append(reinterpret_cast<const char*>(&nine), 4);
    TScratchFile negative;
    Fill(negative, bytes);
    TEcono stopped;
    stopped.ReadEconomySection(negative);
    EXPECT_EQ(stopped.Tariff.CompanyIndex, 5);
}

} // namespace

} // namespace economics_economysections_test_file
