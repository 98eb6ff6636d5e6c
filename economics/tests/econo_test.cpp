/*
 * Checks the economic model: its defaults, the figures read from its series, the adoption of a
 * tariff and the change of currency. The model holds the tariff, the cost record, two currency
 * records and the monthly series; record 1 is the project currency, which decides the default
 * prices. AdoptTariff corrects incoming values, while SetTariff takes over what it is given.
 * SetCurrency on record 1 with fewer decimals passes the change on to tariff and costs. The
 * fixture restores the global edition code, which the constructor reads.
 */
#include "economics/econo.h"

#include <algorithm>

#include "core/programstate.h"
#include "economics/tests/tarifffolders.h"
#include "localisation/transstring.h"

#include <gtest/gtest.h>

#include <cmath>

namespace economics_econo_test_file {

namespace {

using EconomicsTest::TTariffFolders;

class Econo : public TTariffFolders {
protected:
    void SetUp() override {
        TTariffFolders::SetUp();
        // EditionCode is global, so a value left behind by one test would change the defaults seen
        // by the next.
        savedEdition_ = EditionCode;
    }
    void TearDown() override {
        EditionCode = savedEdition_;
        TTariffFolders::TearDown();
    }

    // A series of rows whose channel values are given per row.
    static std::vector<Tch> Series(const std::vector<std::array<double, 3>>& rows) {
        std::vector<Tch> series(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (std::size_t c = 0; c < 3; ++c) {
                series[i].values[c] = rows[i][c];
            }
        }
        return series;
    }

private:
    int savedEdition_ = 0;
};

TEST_F(Econo, DefaultsByEdition) {
    for (const auto& [edition, oil, co2] :
         {std::tuple{19, 0.227, 0.5045}, {0, 0.257, 0.579}, {16, 0.257, 0.579}}) {
        // The edition has to be set before the model is built, because the factors are chosen
        // during construction.
        EditionCode = edition;
        const TEcono model;
        EXPECT_EQ(model.CrudeOilFactor, oil) << edition;
        EXPECT_EQ(model.Co2Factor, co2) << edition;
    }
    EditionCode = 0;
    TEcono model;
    EXPECT_TRUE(model.TotalLoadFlag && model.CostDownFlag && model.CostReturnFlag &&
                model.NoteFlag);
    const std::string note = Translation::TransString().GetVesmiraIni()->Econo.TPrint_Note;
    EXPECT_FALSE(note.empty());
    EXPECT_EQ(model.Notes, (std::array<std::string, 3>{note, "", ""}));
    EXPECT_EQ(model.DefaultNotes, model.Notes);
    EXPECT_EQ(model.PaybackMonths, 0);
    EXPECT_TRUE(model.MonthlySeries.empty() && model.CostRecoverySeries.empty() &&
                model.ChargeSeries.empty());
    EXPECT_EQ(model.GetCurrency(1).CurrencyName, "円");
    // The yen tariff of the Japanese edition: plan 0 where the company's
    // catalogue has it (none is installed here), else none, as adopting the
    // tariff of a saved project would leave it.
    const auto plans = model.Tariff.GetResidentialPlans().find(model.Tariff.CompanyIndex);
    const bool planZeroListed =
        plans != model.Tariff.GetResidentialPlans().end() &&
        std::any_of(plans->second.begin(), plans->second.end(),
                    [](const auto& plan) { return plan.PlanId == 0; });
    EXPECT_EQ(model.Tariff.ResidentialPlanId, planZeroListed ? 0 : -1);
    TEcono adopted;
    // Adopting the default tariff must not alter its plan, or a project would change merely by
    // being saved and loaded.
    adopted.AdoptTariff(model.Tariff);
    EXPECT_EQ(adopted.Tariff.ResidentialPlanId, model.Tariff.ResidentialPlanId);
    EXPECT_FALSE(planZeroListed);
    {
        // With the catalogue listing plan 0 the default is that plan.
        WriteText(ProgramDir() / "Env_data" / "ElectricityPlan" / "Residential" /
                      (std::to_string(model.Tariff.CompanyIndex) + ".csv"),
                  "0,A,B,---,---,2,C,A,1\r\n");
        const TEcono listed;
        EXPECT_EQ(listed.Tariff.ResidentialPlanId, 0);
    }
    EXPECT_EQ(model.Tariff.PurchasePrice, 24.0);

    // Defaults again: the summary settings and the tariff, not the cost
    // record, the currencies or the series.
    model.NoteFlag = false;
    model.CrudeOilFactor = 1.0;
    model.Notes[1] = "x";
    model.PaybackMonths = 40;
    model.Tariff.CompanyIndex = 2;
    model.SystemCost.TaxPercent = 10.0;
    // The currency is replaced before SetDefaults because the tariff defaults follow record 1: the
    // purchase price comes back as 0.24 instead of the 24.0 used for yen.
    model.Currencies[1] = TCurrency("EUR", 2);
    model.MonthlySeries.resize(12);
    model.SetDefaults();
    EXPECT_TRUE(model.NoteFlag);
    EXPECT_EQ(model.CrudeOilFactor, 0.257);
    EXPECT_EQ(model.Notes[1], "");
    EXPECT_EQ(model.PaybackMonths, 0);
    EXPECT_EQ(model.Tariff.CompanyIndex, 5);
    EXPECT_EQ(model.Tariff.ResidentialPlanId, -1) << "the tariff takes the project currency";
    EXPECT_EQ(model.Tariff.PurchasePrice, 0.24);
    EXPECT_EQ(model.SystemCost.TaxPercent, 10.0);
    EXPECT_EQ(model.GetCurrency(1).CurrencyName, "EUR");
    // Only the size is checked here; the twelve rows have to survive the return to defaults.
    EXPECT_EQ(model.MonthlySeries.size(), 12u);
}

TEST_F(Econo, PaybackAndItsAxisMonth) {
    TEcono model;
    model.CostRecoverySeries = Series({});
    // Rows 0 to 1200 give 1201 entries, with month x 10 as cost and month x 20 as savings, so a
    // value read back tells which month was looked up.
    for (int32_t month = 0; month <= TEcono::kLastMonth; ++month) {
        Tch row;
        row.values[1] = month * 10.0;
        row.values[2] = month * 20.0;
        model.CostRecoverySeries.push_back(row);
    }
    struct Case {
        int32_t stored;
        int32_t payback;
        int32_t axis;
    };
    // The axis months fit one and a half times the payback, raised to a multiple of 60 and capped
    // at 1200. So 40 gives 60 and stays, 41 gives 61.5 and goes to 120, and 100 gives 150 and goes
    // to 180. The payback itself is not capped: 1212 is returned unchanged, while a negative value
    // becomes 0.
    for (const Case& c : {Case{100, 100, 180},
                          {0, 0, 0},
                          {1212, 1212, 1200},
                          {-5, 0, 0},
                          {40, 40, 60},
                          {41, 41, 120},
                          {11, 11, 60}}) {
        model.PaybackMonths = c.stored;
        EXPECT_EQ(model.GetPaybackMonths(), c.payback) << c.stored;
        EXPECT_EQ(model.GetPaybackAxisMonth(), c.axis) << c.stored;
        EXPECT_EQ(model.GetPaybackAxisCost(), c.axis * 10.0) << c.stored;
        EXPECT_EQ(model.GetPaybackAxisSavings(), c.axis * 20.0) << c.stored;
    }
    // A month outside the series gives 0 instead of reading past its ends; 1200 is still inside.
    EXPECT_EQ(model.GetCumulativeCost(-1), 0.0);
    EXPECT_EQ(model.GetCumulativeCost(1201), 0.0);
    EXPECT_EQ(model.GetCumulativeSavings(1201), 0.0);
    EXPECT_EQ(model.GetCumulativeCost(1200), 12000.0);
    EXPECT_EQ(model.GetCumulativeSavings(3), 60.0);
    model.CostRecoverySeries.clear();
    // PaybackMonths is still 11 here, so the axis month is 60, but with no rows the cost has to be
    // 0.
    EXPECT_EQ(model.GetPaybackAxisCost(), 0.0);
}

TEST_F(Econo, SeriesMaximaOverTheFirstYear) {
    TEcono model;
    // Without rows, maxima and sums are 0.
    EXPECT_EQ(model.MaxMonthlyGeneration(), 0.0);
    EXPECT_EQ(model.GetAnnualLoad(), 0.0);
    std::vector<std::array<double, 3>> rows(13, {-1.0, 2.0, -3.0});
    rows[4] = {5.0, 7.0, -0.5};
    rows[12] = {500.0, 700.0, 900.0}; // a 13th row is not looked at
    model.MonthlySeries = Series(rows);
    // With two rows, fewer than a year, the search must stop at the end of the series.
    model.ChargeSeries = Series({{1.0, 8.0, -2.0}, {3.0, 6.0, -1.0}});
    EXPECT_EQ(model.MaxMonthlyGeneration(), 5.0);
    EXPECT_EQ(model.MaxMonthlyLoad(), 7.0);
    // The search starts from 0, so the largest value present, -0.5, does not replace it.
    EXPECT_EQ(model.MaxMonthlyChargeReduction(), 0.0) << "negative values never show";
    EXPECT_EQ(model.MaxSellCharge(), 3.0);
    EXPECT_EQ(model.MaxBuyCharge(), 8.0);
    EXPECT_EQ(model.MaxChargeReduction(), 0.0);
    // Eleven months of 2.0 and one of 7.0 make 29.0; the 700.0 of the 13th row is left out.
    EXPECT_EQ(model.GetAnnualLoad(), 11 * 2.0 + 7.0);
}

TEST_F(Econo, AdoptTariffBringsValuesIntoRange) {
    TEcono model;
    // These values differ from the incoming ones so that the checks at the end can tell kept
    // fields from copied ones.
    model.Tariff.LegacyPlanKind = 3;
    model.Tariff.ReservedOption = 9;
    model.Tariff.SoldTable.Energy(1, 1) = 4.0;
    model.Tariff.MonthlyGeneration[2] = 6.0;
    model.Tariff.ResidentialSellPrices.SetValue(3, 30.0);

    TEnergyPrice t;
    // The values from here on are mostly out of range, with a few valid ones such as 19.0 and
    // 0.005 mixed in to show that correction leaves good values alone.
    t.CompanyIndex = 12;
    t.IndustryPlanKind = 7;
    t.LoadFactor = 0.0;
    t.ContractSize = -4;
    t.ContractPower = -1;
    t.PurchasePrice = -2.0;
    t.SellPrice = -1.0;
    t.IndustryPurchasePrice = -3.0;
    t.IndustrySellPrice = 19.0;
    t.PriceIncreaseRate = -0.01;
    t.DeteriorationRate = 0.005;
    t.SellSurplusAtSellPrice = false;
    // Kind 0 is residential, so the residential sell prices and plan decide the outcome below.
    t.CustomerKind = 0;
    t.ResidentialPlanId = 99; // no plan of company 5 has it
    t.ResidentialSellRateKind = 2;
    t.ResidentialSellRates.SetMonth(3, 44.0);
    t.IndustryPlanIndex = 99;
    t.UseYearlySellPrices = 1;
    t.ResidentialSellPrices.Clear();
    t.ResidentialSellPrices.SetValue(1, 31.0);
    t.LegacyPlanKind = 8;
    t.ReservedOption = 2;
    t.SoldTable.Energy(1, 1) = 99.0;
    t.LoadTable.Energy(0, 0) = 100.0;
    t.LoadTable.Energy(1, 0) = 50.0;
    t.LoadTable.Energy(2, 0) = -30.0;
    t.LoadTable.Energy(2, 1) = 20.0;
    t.LoadTable.Money(0) = -5.0;
    t.LoadTable.Money(1) = 12.5;
    t.LoadedFromSettings = true;

    model.AdoptTariff(t);
    const TEnergyPrice& m = model.Tariff;
    EXPECT_EQ(m.CompanyIndex, 5);
    EXPECT_EQ(m.IndustryPlanKind, 1);
    // A load factor of 0 becomes 1.0 and not the nearest bound of 0, unlike the prices and
    // contract values around it.
    EXPECT_EQ(m.LoadFactor, 1.0);
    EXPECT_EQ(m.ContractSize, 0);
    EXPECT_EQ(m.ContractPower, 0);
    EXPECT_EQ(m.PurchasePrice, 0.0);
    EXPECT_EQ(m.SellPrice, 0.0);
    EXPECT_EQ(m.IndustryPurchasePrice, 0.0);
    EXPECT_EQ(m.IndustrySellPrice, 19.0);
    // Adoption raises a negative price increase to 0, although SetPriceIncreaseRate accepts one.
    EXPECT_EQ(m.PriceIncreaseRate, 0.0);
    EXPECT_EQ(m.DeteriorationRate, 0.005);
    EXPECT_FALSE(m.SellSurplusAtSellPrice);
    EXPECT_EQ(m.ResidentialPlanId, -1);
    EXPECT_EQ(m.IndustryPlanIndex, -1);
    EXPECT_EQ(m.ResidentialSellRateKind, 2);
    EXPECT_EQ(m.ResidentialSellRates.GetMonth(3), 44.0);
    EXPECT_EQ(m.UseYearlySellPrices, 1);
    // The per-year prices are replaced as a whole: the model's own entry for year 3 is gone.
    EXPECT_EQ(m.ResidentialSellPrices.Prices(), (std::map<int32_t, double>{{1, 31.0}}));
    EXPECT_TRUE(m.LoadedFromSettings);
    // The negative load is left out; the plan has two bands.
    EXPECT_EQ(m.LoadTable.Energy(2, 0), 0.0);
    EXPECT_EQ(m.LoadTable.Energy(1, 0), 50.0);
    // A two-band plan sums bands 0 and 2, so the 50.0 in band 1 stays in the table but is not
    // counted. Month 0 is 100 + 0, the -30 having been dropped first, and month 1 is 20.
    EXPECT_EQ(m.MonthlyLoad[0], 100.0);
    EXPECT_EQ(m.MonthlyLoad[1], 20.0);
    EXPECT_EQ(m.MonthlyLoad[2], 0.0);
    EXPECT_EQ(m.LoadTable.Money(0), 0.0);
    EXPECT_EQ(m.LoadTable.Money(1), 12.5);
    // Not adopted.
    EXPECT_EQ(m.LegacyPlanKind, 3);
    EXPECT_EQ(m.ReservedOption, 9);
    EXPECT_EQ(m.SoldTable.Energy(1, 1), 4.0);
    EXPECT_EQ(m.MonthlyGeneration[2], 6.0);
}

TEST_F(Econo, AdoptTariffKeepsPlacesThatExist) {
    TEcono model;
    // This is a reference into the model, so after each adoption the checks below read the new
    // state through it.
    TEnergyPrice& own = model.Tariff;
    TEnergyPrice::TResidentialPlanInfo plan;
    plan.PlanId = 4;
    plan.PlanKind = 5;
    plan.BandCount = 3;
    // The plan is entered in the model's own catalogue, because the incoming plan number is looked
    // up there.
    own.ResidentialPlansOf(3) = {plan};

    TEnergyPrice t;
    t.CompanyIndex = 3;
    t.ResidentialPlanId = 4;
    t.CustomerKind = 0;
    t.IndustryPlanIndex = 29;
    // Powers of two make each selection of bands visible in the sum: 7 is all three, 5 is bands 0
    // and 2.
    t.LoadTable.Energy(0, 5) = 1.0;
    t.LoadTable.Energy(1, 5) = 2.0;
    t.LoadTable.Energy(2, 5) = 4.0;
    model.AdoptTariff(t);
    EXPECT_EQ(own.ResidentialPlanId, 4);
    // Index 29 is the last one accepted; 30, tried at the end, becomes -1.
    EXPECT_EQ(own.IndustryPlanIndex, 29);
    EXPECT_EQ(own.MonthlyLoad[5], 7.0) << "a three-band plan sums all bands";

    // Industrial: any kind but 0 is industrial; its per-year prices replace
    // the industrial ones only.
    own.ResidentialSellPrices.Clear();
    own.ResidentialSellPrices.SetValue(1, 33.0);
    t.CustomerKind = 5;
    t.IndustryPlanKind = 2;
    t.IndustryPlanIndex = -1;
    t.IndustrySellPrices.Clear();
    t.IndustrySellPrices.SetValue(2, 21.0);
    // The customer is industrial now, so this residential price must not reach the model.
    t.ResidentialSellPrices.SetValue(9, 1.0);
    model.AdoptTariff(t);
    EXPECT_EQ(own.CustomerKind, 1);
    EXPECT_EQ(own.IndustryPlanIndex, -1);
    EXPECT_EQ(own.IndustrySellPrices.Prices(), (std::map<int32_t, double>{{2, 21.0}}));
    EXPECT_EQ(own.ResidentialSellPrices.Prices(), (std::map<int32_t, double>{{1, 33.0}}));
    EXPECT_EQ(own.MonthlyLoad[5], 7.0) << "kind 2 outside utility 0 sums all bands";
    t.CompanyIndex = 0;
    model.AdoptTariff(t);
    // For utility 0 the same plan kind 2 has two bands, which gives 1 + 4 = 5.
    EXPECT_EQ(own.MonthlyLoad[5], 5.0);
    t.IndustryPlanKind = 1;
    t.CompanyIndex = 3;
    // A negative kind counts as industrial too and is stored as 1.
    t.CustomerKind = -1;
    model.AdoptTariff(t);
    EXPECT_EQ(own.CustomerKind, 1);
    EXPECT_EQ(own.MonthlyLoad[5], 5.0);
    t.IndustryPlanIndex = 30;
    model.AdoptTariff(t);
    EXPECT_EQ(own.IndustryPlanIndex, -1);
}

TEST_F(Econo, RatesWithinTheirRange) {
    TEcono model;
    model.SetPriceIncreaseRate(0.03);
    // A refused rate leaves the previous one in place; it is neither brought to the limit nor set
    // to 0.
    model.SetPriceIncreaseRate(150.0);
    EXPECT_EQ(model.GetPriceIncreaseRate(), 0.03);
    model.SetPriceIncreaseRate(-0.02);
    EXPECT_EQ(model.GetPriceIncreaseRate(), -0.02);
    // The limits themselves are outside the range: -100 and 100 are both refused, while 99.5
    // passes below.
    model.SetPriceIncreaseRate(-100.0);
    model.SetPriceIncreaseRate(100.0);
    // Comparisons with NaN are false, so a check that merely looks for values too low or too high
    // would let it through.
    model.SetPriceIncreaseRate(std::nan(""));
    EXPECT_EQ(model.GetPriceIncreaseRate(), -0.02);
    model.SetDeteriorationRate(0.005);
    model.SetDeteriorationRate(-101.0);
    EXPECT_EQ(model.GetDeteriorationRate(), 0.005);
    model.SetDeteriorationRate(99.5);
    EXPECT_EQ(model.GetDeteriorationRate(), 99.5);
    model.Tariff.ReservedOption = 6;
    EXPECT_EQ(model.GetReservedOption(), 6);
}

TEST_F(Econo, CopiesOfTariffAndCost) {
    TEcono model;
    TEnergyPrice tariff;
    model.GetTariff(tariff);
    EXPECT_EQ(tariff.PurchasePrice, model.Tariff.PurchasePrice);
    // Changing the fetched tariff must not reach the model until SetTariff hands it back.
    tariff.PurchasePrice = 31.0;
    tariff.ResidentialSellRateKind = 1;
    EXPECT_NE(model.Tariff.PurchasePrice, 31.0) << "a copy";
    model.SetTariff(tariff);
    EXPECT_EQ(model.Tariff.PurchasePrice, 31.0);
    EXPECT_EQ(model.Tariff.ResidentialSellRateKind, 1);

    TSystemCost cost;
    model.GetSystemCost(cost);
    EXPECT_EQ(cost, model.SystemCost);
    cost.TaxPercent = 10.0;
    cost.Quotation = std::vector<char>{'q'};
    model.SetSystemCost(cost);
    EXPECT_EQ(model.SystemCost, cost);
}

TEST_F(Econo, CurrencyRecords) {
    TEcono model;
    // Addresses are compared because GetCurrency returns the stored record itself, so writing
    // through the result changes the model. An index such as 7 leads to record 1.
    EXPECT_EQ(&model.GetCurrency(1), &model.Currencies[1]);
    EXPECT_EQ(&model.GetCurrency(7), &model.Currencies[1]);
    EXPECT_EQ(&model.GetCurrency(0), &model.Currencies[0]);
    // The last argument picks the record and the one before it is the number of decimals. Setting
    // record 0 leaves the project currency alone until CopyDefaultCurrency is called.
    model.SetCurrency("EUR", "€", "", 2, 0);
    EXPECT_EQ(model.Currencies[0].CurrencyName, "EUR");
    EXPECT_EQ(model.Currencies[1].CurrencyName, "円");
    model.CopyDefaultCurrency();
    EXPECT_EQ(model.Currencies[1].CurrencyName, "EUR");
    EXPECT_EQ(model.Currencies[1].SymbolPrefix, "€");
    EXPECT_EQ(model.Currencies[1].SymbolSuffix, "");
    EXPECT_EQ(model.Currencies[1].DecimalPlaces, 2);
}

TEST_F(Econo, FewerDecimalsReexpressTariffAndCosts) {
    TEcono model;
    // The project currency needs its two decimals first; going from yen straight to JPY would
    // remove none, and nothing would be re-expressed.
    model.SetCurrency("EUR", "", "(EUR)", 2, 1);
    TEnergyPrice& tariff = model.Tariff;
    tariff.CompanyIndex = 5;
    tariff.CustomerKind = 0;
    tariff.ResidentialPlanId = -1;
    tariff.SellSurplusAtSellPrice = true;
    tariff.PurchasePrice = 0.245678;
    tariff.SellPrice = 0.4876;
    tariff.IndustrySellPrices.SetValue(1, 27.5555);
    tariff.PurchaseWithPvTable.Energy(0, 0) = 100.5;
    // This is 100.5 x 0.245678 = 24.6906 cut to two decimals, in keeping with the price before it
    // is cut.
    tariff.PurchaseWithPvTable.Money(0) = 24.69;
    tariff.SoldTable.Energy(0, 0) = 50.75;
    tariff.LoadTable.Money(0) = 12.34;
    TCost running;
    running.Interval = TCost::Monthly;
    running.Amount = 1234.56;
    model.SystemCost.RunningCosts = {running};

    // More decimals: only the record changes.
    model.SetCurrency("EUR", "", "(EUR)", 3, 1);
    EXPECT_EQ(model.GetCurrency(1).DecimalPlaces, 3);
    EXPECT_EQ(tariff.PurchasePrice, 0.245678);
    EXPECT_EQ(tariff.PurchaseWithPvTable.Money(0), 24.69);
    EXPECT_EQ(model.SystemCost.RunningCosts[0].Amount, 1234.56);
    // Writing the record directly puts the decimals back without re-expressing anything, so the
    // next call starts from 2.
    model.GetCurrency(1).DecimalPlaces = 2;

    // 2 to 0: prices per kWh keep 2 decimals, money keeps none.
    model.SetCurrency("JPY", "", "", 0, 1);
    EXPECT_EQ(model.GetCurrency(1).CurrencyName, "JPY");
    EXPECT_EQ(model.GetCurrency(1).DecimalPlaces, 0);
    // Prices per kWh keep two decimals more than the currency, since a price of 0.24 cut to none
    // would be 0.
    EXPECT_DOUBLE_EQ(tariff.PurchasePrice, 0.24);
    EXPECT_DOUBLE_EQ(tariff.SellPrice, 0.48);
    EXPECT_DOUBLE_EQ(tariff.IndustrySellPrices.GetValue(1), 27.55);
    // 100.5 kWh x 0.24 = 24.12, cut to 24; the sold table holds kWh.
    EXPECT_EQ(tariff.PurchaseWithPvTable.Money(0), 24.0);
    // The entry is the 50.75 kWh cut to 50; multiplied by the sell price of 0.48 it would be 24.
    EXPECT_EQ(tariff.SoldTable.Money(0), 50.0);
    EXPECT_EQ(tariff.LoadTable.Money(0), 12.34) << "the load table is not touched";
    // The running costs are cut in the same call, so the cost record needs no separate step.
    EXPECT_EQ(model.SystemCost.RunningCosts[0].Amount, 1234.0);
}

} // namespace

} // namespace economics_econo_test_file
