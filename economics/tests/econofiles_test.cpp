/*
 * Checks the binary formats that hold the economics results, summary settings, tariff defaults and
 * currencies. A test fills a scratch file, either through a model's own writer or with hand-built
 * sections, then reads it into an object that did not write it and compares the fields. After
 * writing through the file itself a rewind must come before the read, whereas Fill is followed by
 * the read directly. The hand-built sections pin down how the readers treat foreign tags, odd
 * lengths and surplus values.
 */
#include "economics/econo.h"

#include "core/sections.h"
#include "economics/tests/streambytes.h"
#include "economics/tests/tarifffolders.h"

#include <gtest/gtest.h>

#include <cstring>

namespace economics_econofiles_test_file {

namespace {

using EconomicsTest::BytesOf;
using EconomicsTest::Fill;
using EconomicsTest::TTariffFolders;

class EconoFiles : public TTariffFolders {
protected:
    // Neighbouring rows differ by 1 and neighbouring channels by 0.25, so a row or channel shifted
    // by one shows up. With base 1000.1, row 4 holds 1004.6 in channel 2.
    static std::vector<Tch> Rows(int n, double base, bool withTime) {
        std::vector<Tch> rows(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            Tch& row = rows[static_cast<std::size_t>(i)];
            row.chCount = 3;
            for (std::size_t c = 0; c < row.values.size(); ++c) {
                row.values[c] = base + i + 0.25 * static_cast<double>(c);
            }
            if (withTime) {
                // Stamps start at one full day, so a stored stamp never equals the 0 that rows
                // without time read back with.
                row.time.SetTotalSeconds(86400 * (i + 1));
            }
        }
        return rows;
    }
    // This and the two helpers below append the value's bytes as they lie in memory, in the host's
    // byte order and without padding between fields.
    static void Short(std::string& bytes, int16_t v) {
        bytes.append(reinterpret_cast<const char*>(&v), 2);
    }
    static void Int(std::string& bytes, int32_t v) {
        bytes.append(reinterpret_cast<const char*>(&v), 4);
    }
    static void Float(std::string& bytes, float v) {
        bytes.append(reinterpret_cast<const char*>(&v), 4);
    }
};

TEST_F(EconoFiles, EmptyResultsTakeFortyBytes) {
    TEcono model;
    model.PaybackMonths = 1212;
    TScratchFile file;
    ASSERT_TRUE(model.WriteResults(file));
    const std::string bytes = BytesOf(file);
    // Four sections of 2 bytes tag, 4 bytes length and 4 bytes content. The assertion also keeps
    // the copies below inside the string.
    ASSERT_EQ(bytes.size(), 40u);
    // Tags 2048, 2050, 2049, 2051, each with length 4.
    for (const auto& [at, tag] : {std::pair{0, 2048}, {10, 2050}, {20, 2049}, {30, 2051}}) {
        // Copied out rather than read through a pointer, as lengths at offsets such as 2 and 22
        // are not aligned for a 32-bit integer.
        int16_t stored = 0;
        int32_t length = 0;
        std::memcpy(&stored, bytes.data() + at, 2);
        std::memcpy(&length, bytes.data() + at + 2, 4);
        EXPECT_EQ(stored, tag);
        EXPECT_EQ(length, 4);
    }
    TEcono read;
    // Filled beforehand, since an empty series could not show whether a count of 0 clears it.
    read.MonthlySeries = Rows(2, 1.0, true);
    file.Rewind();
    read.ReadResults(file);
    EXPECT_EQ(read.MonthlySeries.size(), 2u) << "a count of 0 leaves the series";
    EXPECT_EQ(read.PaybackMonths, 1212);
}

TEST_F(EconoFiles, ResultsReadBackInSinglePrecision) {
    TEcono model;
    model.MonthlySeries = Rows(12, 1000.1, true);
    model.CostRecoverySeries = Rows(1201, -5.3, false);
    model.ChargeSeries = Rows(12, 7.7, true);
    model.PaybackMonths = 97;
    TScratchFile file;
    ASSERT_TRUE(model.WriteResults(file));
    // The 40 bytes are those of an empty result. A row adds its channel count, its value count and
    // 46 floats, 192 bytes, and the monthly and charge rows 4 more for the time stamp: 235336 in
    // all.
    EXPECT_EQ(BinSize(file), 4 * 10 + 24 * 196 + 1201 * 192);
    TEcono read;
    file.Rewind();
    read.ReadResults(file);
    EXPECT_EQ(read.PaybackMonths, 97);
    ASSERT_EQ(read.MonthlySeries.size(), 12u);
    ASSERT_EQ(read.CostRecoverySeries.size(), 1201u);
    ASSERT_EQ(read.ChargeSeries.size(), 12u);
    for (std::size_t c = 0; c < 46; ++c) {
        // The expected value is narrowed to float and widened again, because 1000.1 has no exact
        // float and would not compare equal to what was stored.
        EXPECT_EQ(read.MonthlySeries[4].values[c],
                  static_cast<double>(static_cast<float>(model.MonthlySeries[4].values[c])));
        EXPECT_EQ(
            read.CostRecoverySeries[1200].values[c],
            static_cast<double>(static_cast<float>(model.CostRecoverySeries[1200].values[c])));
    }
    EXPECT_EQ(read.ChargeSeries[11].time.GetTotalSeconds(), 86400 * 12);
    EXPECT_EQ(read.ChargeSeries[11].chCount, 3);
    EXPECT_EQ(read.CostRecoverySeries[3].time.GetTotalSeconds(), 0);
    EXPECT_EQ(read.MonthlySeries[0].names[0], "") << "names are not stored";
}

TEST_F(EconoFiles, ResultsReaderRules) {
    std::string bytes;
    // A section of another tag is passed over.
    Short(bytes, 3000);
    Int(bytes, 12);
    // Were these bytes not skipped by the section's length, they would be taken for the next tag
    // and length.
    bytes.append(12, '\x7f');
    // A monthly row with 47 values and the stamp -5.
    Short(bytes, 2048);
    Int(bytes, 4 + 4 + 4 + 4 + 47 * 4);
    Int(bytes, 1);
    Int(bytes, 3);
    // A negative stamp reads back as 0.
    Int(bytes, -5);
    // One value more than a row holds: the 47th is dropped, yet the payback section behind it must
    // still be found.
    Int(bytes, 47);
    for (int j = 0; j < 47; ++j) {
        Float(bytes, static_cast<float>(j + 1));
    }
    Short(bytes, 2050);
    Int(bytes, 4);
    Int(bytes, 33);
    // A negative length ends reading.
    Short(bytes, 3001);
    // The payback months therefore stay at 33 and do not become 44.
    Int(bytes, -100);
    Short(bytes, 2050);
    Int(bytes, 4);
    Int(bytes, 44);
    TScratchFile file;
    Fill(file, bytes);
    TEcono model;
    model.ReadResults(file);
    ASSERT_EQ(model.MonthlySeries.size(), 1u);
    const Tch& row = model.MonthlySeries[0];
    EXPECT_EQ(row.time.GetTotalSeconds(), 0);
    EXPECT_EQ(row.chCount, 3);
    EXPECT_EQ(row.values[0], 1.0);
    EXPECT_EQ(row.values[45], 46.0);
    EXPECT_EQ(row.units[1], Tch().units[1]);
    EXPECT_EQ(model.PaybackMonths, 33);

}

TEST_F(EconoFiles, ResultsReaderStopsAtAnOutOfRangeTag) {
    // A count beyond the section gives the rows it holds; a tag above 4096 stops.
    std::string bytes;
    Short(bytes, 2049);
    // Room for the count and two rows of 8 bytes, each a channel count of 2 and no values.
    Int(bytes, 4 + 8 + 8);
    Int(bytes, 1000000000);
    Int(bytes, 2);
    Int(bytes, 0);
    Int(bytes, 2);
    Int(bytes, 0);
    // Unlike tag 3000 in the test above, which is skipped, this one ends the reading, so the 55
    // behind it never replaces the preset 33.
    Short(bytes, 4097);
    Int(bytes, 4);
    Int(bytes, 1);
    Short(bytes, 2050);
    Int(bytes, 4);
    Int(bytes, 55);
    TScratchFile file;
    Fill(file, bytes);
    TEcono model;
    model.PaybackMonths = 33;
    model.ReadResults(file);
    EXPECT_EQ(model.CostRecoverySeries.size(), 2u);
    EXPECT_EQ(model.PaybackMonths, 33);
}

TEST_F(EconoFiles, SummarySettingsRoundTrip) {
    TEcono model;
    model.TotalLoadFlag = false;
    model.NoteFlag = false;
    model.CrudeOilFactor = 0.3;
    model.Co2Factor = 0.6;
    // The long note comes back with 499 characters, one fewer than the 500 bytes of a note field.
    model.Notes = {"一", std::string(600, 'x'), "三"};
    TScratchFile file;
    ASSERT_TRUE(model.WriteSummarySettings(file));
    TEcono read;
    file.Rewind();
    read.ReadSummarySettings(file);
    EXPECT_FALSE(read.TotalLoadFlag);
    EXPECT_TRUE(read.CostDownFlag);
    EXPECT_TRUE(read.CostReturnFlag);
    EXPECT_FALSE(read.NoteFlag);
    // Exact equality holds here because the factors keep double precision, unlike the result
    // series.
    EXPECT_EQ(read.CrudeOilFactor, 0.3);
    EXPECT_EQ(read.Co2Factor, 0.6);
    EXPECT_EQ(read.Notes[0], "一");
    EXPECT_EQ(read.Notes[1], std::string(499, 'x'));
    EXPECT_EQ(read.Notes[2], "三");
    EXPECT_EQ(BinTell(file), BinSize(file)) << "the end section is read";
}

TEST_F(EconoFiles, SummarySettingsReaderTags) {
    // Only tags 5 and 1: the crude-oil factor alone changes.
    TScratchFile file;
    TWriteRecord record(file);
    record.Begin(5);
    BinWriteDouble(file, 0.5);
    record.End();
    file.Rewind();
    TEcono model;
    const TEcono fresh;
    model.ReadSummarySettings(file);
    EXPECT_EQ(model.CrudeOilFactor, 0.5);
    EXPECT_EQ(model.Co2Factor, fresh.Co2Factor);
    EXPECT_EQ(model.Notes, fresh.Notes);
}

TEST_F(EconoFiles, SummarySettingsNoteFields) {
    // Tag 11 with five fields sets three notes; tag 9 reads a text line.
    TEcono model;
    TScratchFile notes;
    TWriteRecord lines(notes);
    lines.Begin(11);
    BinWriteInt(notes, 5);
    for (const char* text : {"a", "b", "c", "d", "e"}) {
        BinWriteFixedString(notes, text, 500);
    }
    // Has to follow tag 11, whose second field would otherwise overwrite this text. Only "abc",
    // the part before the line break, becomes the second note.
    lines.Next(9);
    BinWriteRaw(notes, "abc\r\nrest", 9);
    // Also shows that the unused "rest" of the text section does not disturb the section after it.
    lines.Next(7);
    BinWriteInt(notes, 0);
    lines.End();
    notes.Rewind();
    model.ReadSummarySettings(notes);
    EXPECT_EQ(model.Notes, (std::array<std::string, 3>{"a", "abc", "c"}));
    EXPECT_FALSE(model.NoteFlag);
}

TEST_F(EconoFiles, TariffDefaultsOutsideTheJapaneseEdition) {
    SetLocale("USA");
    TEnergyPrice tariff;
    tariff.LoadFactor = 0.9;
    tariff.PurchasePrice = 0.3;
    tariff.SellPrice = 0.2;
    tariff.SellSurplusAtSellPrice = false;
    tariff.ResidentialSellRateKind = 2;
    // Annual, season and month rates all get distinct values, as the whole rate table is compared
    // although only one rate kind is selected.
    tariff.ResidentialSellRates.SetAnnual(55.0);
    tariff.ResidentialSellRates.SetSeason(2, 44.0);
    tariff.ResidentialSellRates.SetMonth(12, 33.0);
    TScratchFile file;
    ASSERT_TRUE(tariff.WriteDefaults(file));
    TEnergyPrice read;
    file.Rewind();
    ASSERT_TRUE(read.ReadDefaults(file));
    EXPECT_TRUE(read.LoadedFromSettings);
    EXPECT_EQ(read.LoadFactor, 0.9);
    EXPECT_EQ(read.PurchasePrice, 0.3);
    EXPECT_EQ(read.SellPrice, 0.2);
    EXPECT_FALSE(read.SellSurplusAtSellPrice);
    EXPECT_EQ(read.ResidentialSellRateKind, 2);
    EXPECT_EQ(read.ResidentialSellRates, tariff.ResidentialSellRates);

    // A second read is passed over.
    read.LoadFactor = 0.5;
    // With the file back at its start, the refusal comes from the earlier load and not from
    // reaching the end.
    file.Rewind();
    EXPECT_FALSE(read.ReadDefaults(file));
    EXPECT_EQ(read.LoadFactor, 0.5);
    // So is every read of the Japanese edition.
    SetLocale("JPN");
    // A new object, so that the refusal is due to the locale and not to an earlier load.
    TEnergyPrice japanese;
    file.Rewind();
    EXPECT_FALSE(japanese.ReadDefaults(file));
    EXPECT_FALSE(japanese.LoadedFromSettings);
}

TEST_F(EconoFiles, CurrencySections) {
    TEcono model;
    // Longer than the file keeps: the name is cut to 10 characters, trailing space included, and
    // the suffix to 12, losing its bracket.
    model.SetCurrency("Schweizer Franken", "CHF", "Franken (CHF)", 2, 1);
    TScratchFile file;
    ASSERT_TRUE(model.WriteCurrency(file, 1));
    BinWriteEndSection(file);
    int32_t position = 0;
    BinBeginSection(file, 1066, position); // after the end: not read
    BinWriteString(file, "no", 11);
    BinEndSection(file, position);
    TEcono read;
    file.Rewind();
    // Written from slot 1 but read into slot 0: the caller picks the target, and slot 1 keeps its
    // default.
    read.ReadCurrency(file, 0);
    EXPECT_EQ(read.Currencies[0].CurrencyName, "Schweizer ");
    EXPECT_EQ(read.Currencies[0].SymbolPrefix, "CHF");
    EXPECT_EQ(read.Currencies[0].SymbolSuffix, "Franken (CHF");
    EXPECT_EQ(read.Currencies[0].DecimalPlaces, 2);
    EXPECT_EQ(read.Currencies[1].CurrencyName, "円");
}

} // namespace

} // namespace economics_econofiles_test_file
