/*
 * Checks what TEcono writes into a Tch row when it heads a series: the channel count and the names
 * and units of the channels, while values and time stay as they were. Where money matters, a test
 * sets the currency at index 1, passes the row with a series kind and a scale, and compares the
 * names with the shared translation texts. The money unit depends on the currency and the scale
 * together. Two tests change shared state, one a text and one the code page, and put it back.
 */
#include "economics/econo.h"

#include "economics/tests/tarifffolders.h"
#include "localisation/transstring.h"
#include "platform/codec.h"

#include <gtest/gtest.h>

namespace economics_seriesheader_test_file {

namespace {

using EconomicsTest::TTariffFolders;

// Hands out the shared object itself, so a test that writes through it has to restore the text.
Dovuvaz_VesmiraIni& HeaderIni() {
    return *Translation::TransString().GetVesmiraIni();
}

class SeriesHeader : public TTariffFolders {
protected:
    // A row with values and a time that no header may touch.
    static Tch MarkedRow() {
        // The values run 0.5, 1.5, 2.5 and so on, so none is zero, and the count 46 differs from
        // the 2, 3 and 6 that the headers set.
        Tch row;
        for (std::size_t c = 0; c < row.values.size(); ++c) {
            row.values[c] = static_cast<double>(c) + 0.5;
        }
        row.time.SetTotalSeconds(86400 * 40);
        row.chCount = 46;
        return row;
    }
    static void ExpectValuesKept(const Tch& row) {
        const Tch marked = MarkedRow();
        EXPECT_EQ(row.values, marked.values);
        EXPECT_EQ(row.time.GetTotalSeconds(), marked.time.GetTotalSeconds());
    }
};

TEST_F(SeriesHeader, MonthlyAndChargeSeries) {
    TEcono model;
    model.Currencies[1] = TCurrency("円", 0);
    const auto& ini = HeaderIni();

    Tch row = MarkedRow();
    model.SetSeriesHeader(row, TEcono::MonthlySeriesKind, 2);
    EXPECT_EQ(row.chCount, 3);
    EXPECT_EQ(row.names[0], ini.Report.PowerEnergy);
    EXPECT_EQ(row.names[1], ini.ChName.LoadEnergy);
    EXPECT_EQ(row.names[2], ini.ChName.ChargeReduction);
    EXPECT_EQ(row.units[0], "kWh");
    EXPECT_EQ(row.units[1], "kWh");
    EXPECT_EQ(row.units[2], "万円");
    EXPECT_EQ(row.names[3], "") << "channels beyond are not touched";
    EXPECT_EQ(row.units[3], Tch().units[3]);
    ExpectValuesKept(row);

    // A new marked row drops the first header, so the count of 3 has to be written again.
    row = MarkedRow();
    model.Currencies[1] = TCurrency("dollars", 2);
    model.SetSeriesHeader(row, TEcono::ChargeSeriesKind, 1);
    EXPECT_EQ(row.chCount, 3);
    EXPECT_EQ(row.names[0], ini.ChName.ChargeSell);
    EXPECT_EQ(row.names[1], ini.ChName.ChargeBuy);
    EXPECT_EQ(row.names[2], ini.ChName.ChargeReduction);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(row.units[static_cast<std::size_t>(c)], "1,000 dollars");
    }
    ExpectValuesKept(row);
}

TEST_F(SeriesHeader, CostRecoveryKeepsChannelZero) {
    TEcono model;
    model.Currencies[1] = TCurrency("円", 0);
    const Tch fresh;
    Tch row;
    model.SetSeriesHeader(row, TEcono::CostRecoverySeriesKind, 2);
    // The count is 2 although the named channels are 1 and 2; channel 0 stays as a new Tch has it.
    EXPECT_EQ(row.chCount, 2);
    EXPECT_EQ(row.names[0], "");
    EXPECT_EQ(row.units[0], fresh.units[0]);
    EXPECT_EQ(row.names[1], HeaderIni().ChName.Cost);
    EXPECT_EQ(row.names[2], HeaderIni().ChName.CumulativeSavings);
    EXPECT_EQ(row.units[1], "万円");
    EXPECT_EQ(row.units[2], "万円");
}

TEST_F(SeriesHeader, ReportSeriesCarriesTheBareCurrencyName) {
    TEcono model;
    model.Currencies[1] = TCurrency("dollars", 2);
    const auto& ini = HeaderIni();
    for (bool direct : {false, true}) {
        Tch row = MarkedRow();
        if (direct) {
            model.SetReportSeriesHeader(row);
        } else {
            // The scale 3 must not show in the result: both ways in have to give the same header
            // with the plain currency name.
            model.SetSeriesHeader(row, TEcono::ReportSeriesKind, 3);
        }
        EXPECT_EQ(row.chCount, 6);
        const std::array<std::string, 6> names = {
            ini.Report.PowerEnergy,     ini.Report.ComparedPowerEnergy, ini.ChName.LoadEnergy,
            ini.ChName.ChargeReduction, ini.ChName.ChargeSell,          ini.ChName.ChargeBuy};
        const std::array<std::string, 6> units = {"kWh",     "kWh/kWp", "kWh",
                                                  "dollars", "dollars", "dollars"};
        for (std::size_t c = 0; c < 6; ++c) {
            EXPECT_EQ(row.names[c], names[c]) << c;
            EXPECT_EQ(row.units[c], units[c]) << c;
        }
        ExpectValuesKept(row);
    }
}

TEST_F(SeriesHeader, OtherKindsChangeNothing) {
    TEcono model;
    for (int32_t kind : {-1, 4, 9}) {
        Tch row = MarkedRow();
        // A text in channel 0 reveals a header that clears names as well as one that overwrites
        // them.
        row.names[0] = "keep";
        const Tch before = row;
        model.SetSeriesHeader(row, kind, 2);
        EXPECT_EQ(row, before) << kind;
    }
}

TEST_F(SeriesHeader, NamesAreReadAtTheCall) {
    TEcono model;
    std::string& name = HeaderIni().ChName.Cost;
    const std::string saved = name;
    name = "Kosten";
    Tch row;
    model.SetSeriesHeader(row, TEcono::CostRecoverySeriesKind, 0);
    // Restored before the checks, so the changed text lives only for the one call.
    name = saved;
    EXPECT_EQ(row.names[1], "Kosten");
    EXPECT_EQ(row.units[1], model.GetCurrency(1).CurrencyName) << "scale 0: the bare name";
}

TEST_F(SeriesHeader, LongMoneyUnitsAreCutToTheField) {
    TEcono model;
    model.Currencies[1] = TCurrency("Schweizer Franken", 2);
    Tch row;
    model.SetSeriesHeader(row, TEcono::ChargeSeriesKind, 1);
    // "1,000 " takes 6 bytes and 13 of the 17 in the name still fit, so the unit ends at 19 bytes.
    EXPECT_EQ(row.units[0], "1,000 Schweizer Fra");

    // In the Japanese code page a character takes two bytes and is never split.
    const auto savedPage = Platform::Codec::AnsiCodePage();
    Platform::Codec::SetAnsiCodePage(Platform::Codec::TCodePage::Cp932);
    model.Currencies[1] = TCurrency("スイスフランです", 2);
    model.SetSeriesHeader(row, TEcono::ChargeSeriesKind, 1);
    // Here 6 bytes and six characters of two make 18; a seventh would need 20, so it is dropped
    // whole. The text is copied while Cp932 is still set.
    const std::string cut = row.units[1];
    Platform::Codec::SetAnsiCodePage(savedPage);
    EXPECT_EQ(cut, "1,000 スイスフラン");
}

} // namespace

} // namespace economics_seriesheader_test_file
