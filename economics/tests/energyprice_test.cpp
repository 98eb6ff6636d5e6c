/*
 * Checks how a tariff gets its default prices and how its plan catalogues are read from CSV files
 * and looked up. The price tests set a locale or write a price file, then call SetDefaults and
 * compare the fields, so locale and files must be in place before that call. The catalogue tests
 * write small files under the program folder before building a TEnergyPrice, then query plans by
 * company and plan id. Both meet in SetDefaults, which picks the company and plan that later
 * lookups use.
 */
#include "economics/energyprice.h"

#include "core/currency.h"
#include "economics/companytariff.h"
#include "economics/tests/tarifffolders.h"
#include "platform/codec.h"

#include <gtest/gtest.h>

namespace economics_energyprice_test_file {

namespace {

using EconomicsTest::TTariffFolders;
namespace fs = std::filesystem;

const TCurrency kYen("円", 0);
// The currency decides the scale of residential prices read from a file: the yen takes 26.5 as it
// stands, the euro gets 0.265.
const TCurrency kEuro("EUR", 2);

class EnergyPrice : public TTariffFolders {
protected:
    // A tariff file of the default utility whose residential flat price is 26.5.
    static void WriteFilePrice() {
        TCompanyPowerPrice five;
        five.SetDefaults(TCompanyPowerPrice::kDefaultCompany);
        // These values differ from the built-in 24, 33, 24, 27 and 60, so a test can tell whether
        // a price came from the file or from the defaults.
        five.ResidentialPrice = 26.5;
        five.ResidentialSellPrice = 38.0;
        five.IndustryPrice = 19.5;
        five.IndustrySellPrice = 21.0;
        five.ResidentialSellRates.SetAll(55.0);
        // ASSERT_TRUE returns from the enclosing function when it fails, so this helper has to
        // stay void.
        ASSERT_TRUE(WritePowerPriceFiles({five}, {0}, {0}));
    }
};

void ExpectRates(const TSellRate& rates, double value) {
    for (int i = 0; i < TSellRate::kValueCount; ++i) {
        EXPECT_EQ(rates.GetByIndex(i), value) << i;
    }
}

TEST_F(EnergyPrice, DefaultsWithoutFiles) {
    struct Case {
        const char* locale;
        const TCurrency& currency;
        double purchase;
        double sell;
        int32_t plan;
    };
    // Outside "JPN" the built-in prices are already in hundredths of the yen
    // prices: they are not scaled again.
    const Case cases[] = {{"JPN", kYen, 24.0, 33.0, 0},
                          {"JPN", kEuro, 0.24, 0.33, -1},
                          {"USA", kEuro, 0.24, 0.48, -1},
                          {"USA", kYen, 0.24, 0.48, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale + std::string(" ") + c.currency.CurrencyName);
        // The built-in prices and the plan depend on the locale, so it has to be set before
        // SetDefaults runs.
        SetLocale(c.locale);
        TEnergyPrice tariff;
        // Set ahead of SetDefaults so that the last check can show the call leaves it alone.
        tariff.ResidentialSellRateKind = 2;
        tariff.SetDefaults(c.currency);
        EXPECT_EQ(tariff.PurchasePrice, c.purchase);
        EXPECT_EQ(tariff.SellPrice, c.sell);
        EXPECT_EQ(tariff.ResidentialPlanId, c.plan);
        EXPECT_EQ(tariff.IndustryPurchasePrice, 24.0);
        EXPECT_EQ(tariff.IndustrySellPrice, 27.0);
        ExpectRates(tariff.ResidentialSellRates, 60.0);
        ExpectRates(tariff.IndustrySellRates, 60.0);
        // Year 1 takes the price before the tables are read: 33 or 0.48.
        const double yearOne = c.plan == 0 ? 33.0 : 0.48;
        // Comparing the whole map also proves that no other year is present. The JPN and euro case
        // shows that the two sell figures have separate sources: SellPrice is 33 / 100 = 0.33, yet
        // year 1 holds 0.48.
        EXPECT_EQ(tariff.ResidentialSellPrices.Prices(), (std::map<int32_t, double>{{1, yearOne}}));
        EXPECT_EQ(tariff.IndustrySellPrices.Prices(), (std::map<int32_t, double>{{1, 27.0}}));
        EXPECT_EQ(tariff.CompanyIndex, 5);
        EXPECT_EQ(tariff.ContractSize, 10);
        EXPECT_EQ(tariff.ContractPower, 500);
        EXPECT_EQ(tariff.IndustryPlanIndex, -1);
        EXPECT_EQ(tariff.LoadFactor, 1.0);
        EXPECT_TRUE(tariff.SellSurplusAtSellPrice);
        EXPECT_FALSE(tariff.LoadedFromSettings);
        EXPECT_EQ(tariff.ResidentialSellRateKind, 2) << "the rate kinds are not defaults";
    }
}

TEST_F(EnergyPrice, FilePricesScaledOutsideTheYen) {
    WriteFilePrice();
    TEnergyPrice tariff;
    tariff.SetDefaults(kYen);
    EXPECT_EQ(tariff.PurchasePrice, 26.5);
    EXPECT_EQ(tariff.SellPrice, 38.0);
    EXPECT_EQ(tariff.ResidentialSellPrices.GetValue(1), 33.0) << "year 1 keeps the built-in price";
    EXPECT_EQ(tariff.IndustryPurchasePrice, 19.5);
    ExpectRates(tariff.ResidentialSellRates, 55.0);

    for (const char* locale : {"JPN", "USA"}) {
        SetLocale(locale);
        WriteFilePrice(); // each edition has its own settings folder
        tariff.SetDefaults(kEuro);
        // The scaled price may differ from the literal in its last bits, so this compares within a
        // few units in the last place instead of exactly.
        EXPECT_DOUBLE_EQ(tariff.PurchasePrice, 0.265) << locale;
        EXPECT_DOUBLE_EQ(tariff.SellPrice, 0.38) << locale;
        EXPECT_EQ(tariff.IndustryPurchasePrice, 19.5) << "industrial prices are not scaled";
        EXPECT_EQ(tariff.IndustrySellPrice, 21.0);
    }
}

TEST_F(EnergyPrice, DefaultsClearTheTablesAndTheYearsBefore) {
    TEnergyPrice tariff;
    // Each field checked below is first moved off its default. Band 2 and month 11 are the last
    // energy cell, so a reset that stopped short of the end would be noticed.
    tariff.SoldTable.Energy(2, 11) = 5.0;
    tariff.LoadTable.Money(0) = 3.0;
    tariff.MonthlyGeneration[4] = 8.0;
    tariff.ResidentialSellPrices.SetValue(7, 12.0);
    tariff.LegacyPlanKind = 4;
    tariff.LoadedFromSettings = true;
    tariff.SetDefaults(kYen);
    EXPECT_EQ(tariff.SoldTable, TMonthlyBandTable());
    EXPECT_EQ(tariff.LoadTable, TMonthlyBandTable());
    EXPECT_EQ(tariff.MonthlyGeneration[4], 0.0);
    // The price of year 7 has to go, which leaves the single entry SetDefaults writes for year 1.
    EXPECT_EQ(tariff.ResidentialSellPrices.Prices().size(), 1u);
    EXPECT_EQ(tariff.LegacyPlanKind, -1);
    EXPECT_FALSE(tariff.LoadedFromSettings);
}

TEST_F(EnergyPrice, AssignKeepsTheOwnCataloguesAndLegacyKind) {
    TEnergyPrice source;
    source.ResidentialSellRateKind = 2;
    source.IndustrySellRateKind = 1;
    source.CompanyIndex = 8;
    source.ResidentialPlanId = 3;
    source.PurchaseWithPvTable.Energy(1, 6) = 42.0;
    source.IndustrySellPrices.SetValue(4, 9.0);
    source.LegacyPlanKind = 7;
    // ResidentialPlansOf gives access to the stored list, so the source now holds a plan for
    // company 8. The count of 0 in the target shows that Assign leaves the catalogues out.
    source.ResidentialPlansOf(8).push_back({});
    source.LoadedFromSettings = true;

    TEnergyPrice target;
    // Differs from the source's 7, so a copied value would show.
    target.LegacyPlanKind = 2;
    target.Assign(source);
    EXPECT_EQ(target.ResidentialSellRateKind, 2);
    EXPECT_EQ(target.IndustrySellRateKind, 1);
    EXPECT_EQ(target.CompanyIndex, 8);
    EXPECT_EQ(target.ResidentialPlanId, 3);
    EXPECT_EQ(target.PurchaseWithPvTable.Energy(1, 6), 42.0);
    // A year without its own price takes that of an earlier year: 9.0 was set for year 4 and is
    // read back for year 5.
    EXPECT_EQ(target.IndustrySellPrices.GetValue(5), 9.0);
    EXPECT_TRUE(target.LoadedFromSettings);
    EXPECT_EQ(target.LegacyPlanKind, 2);
    EXPECT_EQ(target.GetResidentialPlans().count(8), 0u);
}

TEST(MonthlyBandTable, ChangeDecimalsRoundsTheMoneyOnly) {
    TMonthlyBandTable table;
    table.Energy(0, 0) = 1.2345;
    table.Energy(2, 11) = 9.875;
    table.Money(0) = 1234.567;
    table.Money(11) = 0.125;
    // With these arguments the fraction of a money value is dropped, not rounded to the nearest:
    // 1234.567 becomes 1234, not 1235.
    table.ChangeDecimals(0, 2);
    EXPECT_EQ(table.Energy(0, 0), 1.2345);
    EXPECT_EQ(table.Energy(2, 11), 9.875);
    EXPECT_EQ(table.Money(0), 1234.0);
    EXPECT_EQ(table.Money(11), 0.0);
    // Energy and money share one array: three bands of twelve months fill the first 36 places, so
    // Money(0) is Values[36].
    EXPECT_EQ(table.Values[36], 1234.0);
    table.Assign(TMonthlyBandTable());
    EXPECT_EQ(table, TMonthlyBandTable());
}

class PlanCatalogue : public TTariffFolders {
protected:
    void Residential(int company, const std::string& text) const {
        Write("Residential", company, text);
    }
    void Industry(int company, const std::string& text) const { Write("Industry", company, text); }
    // The catalogue as an editor saved it, its bytes as they are.
    void ResidentialBytes(int company, const std::string& bytes) const {
        WriteText(ProgramDir() / "Env_data" / "ElectricityPlan" / "Residential" /
                      (std::to_string(company) + ".csv"),
                  bytes);
    }

private:
    // Takes UTF-8 text and stores it in code page 932, so the tests that use it also exercise the
    // reader's conversion.
    void Write(const char* kind, int company, const std::string& text) const {
        WriteText(ProgramDir() / "Env_data" / "ElectricityPlan" / kind /
                      (std::to_string(company) + ".csv"),
                  Platform::Codec::FromUtf8(text, Platform::Codec::TCodePage::Cp932));
    }
};

TEST_F(PlanCatalogue, ResidentialPlansAndTheLookup) {
    // A row holds the plan id, the name, three band names, the band count, two contract fields and
    // the plan kind. The sample mixes CRLF and LF ends with a blank line, a quoted comma, a
    // comment and a short row; ids 0, 4, 4 and 9 remain.
    Residential(5, "0,従量電灯A,全時間,---,---,2,契約容量,A,1\r\n"
                   "\r\n"
                   "4,はぴeタイム,デイタイム,リビングタイム,ナイトタイム,3,契約容量,kVA,5\r\n"
                   "4,\"はぴe,タイム2\",昼,朝夕,夜,x,,kVA,\r\n"
                   "# a comment line\n"
                   "9,短い行\n");
    // An empty file still gives company 3 an entry with no plans, while company 4, which has no
    // file, gets no entry.
    Residential(3, "");
    TEnergyPrice tariff;
    tariff.SetDefaults(kYen);
    const auto& plans = tariff.GetResidentialPlans();
    ASSERT_EQ(plans.count(5), 1u);
    ASSERT_EQ(plans.at(5).size(), 4u) << "the blank line is passed over";
    EXPECT_EQ(plans.count(3), 1u);
    EXPECT_TRUE(plans.at(3).empty());
    EXPECT_EQ(plans.count(4), 0u);
    // Asking for a company without an entry adds an empty one, so the count goes from 0 to 1. The
    // check for 0 has to come before this call.
    EXPECT_TRUE(tariff.ResidentialPlansOf(4).empty());
    EXPECT_EQ(tariff.GetResidentialPlans().count(4), 1u);

    const auto& second = plans.at(5)[2];
    EXPECT_EQ(second.PlanName, "はぴe,タイム2");
    EXPECT_EQ(second.BandCount, 2) << "a sixth field that is no number";
    EXPECT_EQ(second.PlanKind, 1) << "an empty ninth field";
    const auto& cut = plans.at(5)[3];
    EXPECT_EQ(cut.PlanId, 9);
    EXPECT_EQ(cut.PlanName, "短い行");
    EXPECT_EQ(cut.BandCount, 0) << "a missing field keeps the construction value";
    EXPECT_EQ(cut.PlanKind, 0);

    // SetDefaults chose company 5 and plan 0, so the lookups below search the first catalogue
    // written above.
    EXPECT_EQ(tariff.ResidentialPlanId, 0);
    EXPECT_EQ(tariff.GetResidentialPlanInfo().PlanName, "従量電灯A");
    EXPECT_EQ(tariff.GetResidentialPlanKind(), 1);
    tariff.ResidentialPlanId = 4;
    EXPECT_EQ(tariff.GetResidentialPlanInfo().PlanName, "はぴe,タイム2") << "the last of an id";
    // The two rows with id 4 differ here: the first has 3 bands, the second falls back to 2, so
    // this confirms which one was taken.
    EXPECT_EQ(tariff.GetTimeBandCount(), 2);
    tariff.ResidentialPlanId = 77;
    EXPECT_EQ(tariff.GetResidentialPlanInfo(), TEnergyPrice::TResidentialPlanInfo());
    EXPECT_EQ(tariff.GetTimeBandCount(), 0);

    // An id of -1 means no plan and yields a two-band placeholder, unlike the unknown id 77, which
    // yields an empty record with 0 bands.
    tariff.ResidentialPlanId = -1;
    tariff.CustomerKind = 1;
    const TEnergyPrice::TResidentialPlanInfo none = tariff.GetResidentialPlanInfo();
    EXPECT_EQ(none.PlanId, -1);
    EXPECT_EQ(none.BandCount, 2);
    EXPECT_EQ(none.PlanKind, 0);
    EXPECT_EQ(none.BandNames, (std::array<std::string, 3>{"Day Time", "---", "Night Time"}));
    EXPECT_EQ(tariff.GetCurrentPlan(), -1) << "the industrial plan index";
    // Both plan fields were -1 until now, so only a distinct value proves that CustomerKind 1
    // makes GetCurrentPlan read the industrial index.
    tariff.IndustryPlanIndex = 2;
    EXPECT_EQ(tariff.GetCurrentPlan(), 2);

    tariff.CompanyIndex = 6; // no catalogue
    tariff.ResidentialPlanId = 0;
    EXPECT_EQ(tariff.GetTimeBandCount(), 0);
}

// Catalogues as editors save them: lines ended by CR alone, in the code page
// or in UTF-8 with or without its mark, are read whole.
TEST_F(PlanCatalogue, EveryLineEndAndFormAnEditorWritesIsReadWhole) {
    // If CR alone did not end a line, the comment would swallow the plan that follows it and the
    // size check of 2 would fail.
    const std::string text = "0,従量電灯A,全時間,---,---,2,契約容量,A,1\r"
                             "# a comment line\r"
                             "4,はぴeタイム,デイタイム,リビングタイム,ナイトタイム,3,契約容量,kVA,5\r";
    Residential(5, text);
    ResidentialBytes(6, text);
    // The three leading bytes are the UTF-8 byte order mark.
    ResidentialBytes(7, "\xEF\xBB\xBF" + text);
    TEnergyPrice tariff;
    tariff.SetDefaults(kYen);
    for (const int company : {5, 6, 7}) {
        SCOPED_TRACE(company);
        const auto& plans = tariff.GetResidentialPlans();
        ASSERT_EQ(plans.count(company), 1u);
        ASSERT_EQ(plans.at(company).size(), 2u);
        EXPECT_EQ(plans.at(company)[0].PlanName, "従量電灯A");
        EXPECT_EQ(plans.at(company)[1].PlanName, "はぴeタイム");
        EXPECT_EQ(plans.at(company)[1].PlanKind, 5);
    }
}

TEST_F(PlanCatalogue, IndustryPlans) {
    // The first field is PlanPosition, the third PlanIndex, and the last two the voltage position
    // and name. In the third row the voltage name is present but empty and stays empty; in the
    // fourth it is missing and becomes "---".
    Industry(2, "0,1,0,業務用電力,0,6kV\r\n"
                "-1,1,0,業務用電力,1,20kV\r\n"
                "1,2,3,季節別時間帯別,x,\r\n"
                "2,2\r\n");
    TEnergyPrice tariff;
    const auto& rows = tariff.IndustryPlansOf(2);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (TEnergyPrice::TIndustryPlanInfo{0, 1, 0, "業務用電力", 0, "6kV"}));
    EXPECT_EQ(rows[1].VoltagePosition, 1);
    EXPECT_EQ(rows[1].PlanPosition, -1);
    EXPECT_EQ(rows[2].PlanIndex, 3);
    EXPECT_EQ(rows[2].VoltagePosition, -1) << "no number";
    EXPECT_EQ(rows[2].VoltageName, "");
    EXPECT_EQ(rows[3], (TEnergyPrice::TIndustryPlanInfo{2, 2, 0, "", -1, "---"}));
    EXPECT_TRUE(tariff.IndustryPlansOf(0).empty());
}

TEST_F(PlanCatalogue, ShippedCataloguesLoadEveryUtility) {
    // The folder has to be switched before the tariff is built, so that it reads the shipped
    // files.
    SetProgramFolder(VSM_SHARED_DATA_DIR);
    TEnergyPrice tariff;
    for (int company = 0; company < TEnergyPrice::kCompanyCount; ++company) {
        SCOPED_TRACE(company);
        const auto& plans = tariff.ResidentialPlansOf(company);
        ASSERT_FALSE(plans.empty());
        for (const auto& plan : plans) {
            EXPECT_FALSE(plan.PlanName.empty());
            // A row cut short would leave the band count or the plan kind at 0, which these ranges
            // reject.
            EXPECT_TRUE(plan.BandCount == 2 || plan.BandCount == 3) << plan.PlanName;
            EXPECT_GE(plan.PlanKind, 1);
            EXPECT_LE(plan.PlanKind, 22);
        }
        EXPECT_FALSE(tariff.IndustryPlansOf(company).empty());
    }
    // The default utility's first plan is the one a new Japanese project takes.
    EXPECT_EQ(tariff.ResidentialPlansOf(5).front().PlanName, "従量電灯A");
}

} // namespace

}  // namespace economics_energyprice_test_file
