/*
 * Checks three operations that change a TEnergyPrice in place: detaching it from its catalogue
 * plans, cutting its prices to fewer decimals, and converting it to a currency with its monthly
 * money recomputed. Each test fills a tariff with values that differ from field to field, calls
 * the operation and compares both the changed fields and those that must stay. In the currency
 * conversion the prices are cut first, because the monthly money is then computed from the cut
 * price.
 */
#include "economics/energyprice.h"

#include "economics/tests/tarifffolders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace economics_tariffadjust_test_file {

namespace {

using EconomicsTest::TTariffFolders;

class TariffAdjust : public TTariffFolders {
protected:
    // Distinct residential and industrial selling settings, a plan of each.
    static TEnergyPrice SellingTariff(int32_t customerKind) {
        // The two customer sides differ in each selling value, and only the industrial side has a
        // price at index 11 and a rate of its own for month 8. A copy from the wrong side, or of
        // only part of a table, therefore shows.
        TEnergyPrice t;
        t.CustomerKind = customerKind;
        t.ResidentialPlanId = 3;
        t.IndustryPlanKind = 2;
        t.IndustryPlanIndex = 1;
        t.SellPrice = 33.0;
        t.IndustrySellPrice = 27.0;
        t.ResidentialSellPrices.Clear();
        t.ResidentialSellPrices.SetValue(1, 33.0);
        t.IndustrySellPrices.Clear();
        t.IndustrySellPrices.SetValue(1, 27.0);
        t.IndustrySellPrices.SetValue(11, 20.0);
        t.ResidentialSellRates.SetAll(60.0);
        t.IndustrySellRates.SetAll(40.0);
        t.IndustrySellRates.SetMonth(8, 45.0);
        t.ResidentialSellRateKind = 1;
        t.IndustrySellRateKind = 2;
        t.UseYearlySellPrices = 1;
        t.PurchasePrice = 24.0;
        t.IndustryPurchasePrice = 22.0;
        return t;
    }
};

TEST_F(TariffAdjust, ClearCatalogPlansOfAResidentialTariff) {
    TEnergyPrice t = SellingTariff(0);
    const TEnergyPrice before = SellingTariff(0);
    t.ClearCatalogPlans();
    EXPECT_EQ(t.ResidentialPlanId, -1);
    EXPECT_EQ(t.IndustryPlanIndex, -1);
    // Only the plan id and the plan index go to -1; the industrial plan kind keeps its 2.
    EXPECT_EQ(t.IndustryPlanKind, 2);
    EXPECT_EQ(t.CustomerKind, 0);
    EXPECT_EQ(t.SellPrice, before.SellPrice);
    EXPECT_EQ(t.ResidentialSellPrices, before.ResidentialSellPrices);
    EXPECT_EQ(t.ResidentialSellRates, before.ResidentialSellRates);
    EXPECT_EQ(t.IndustrySellPrices, before.IndustrySellPrices);
}

TEST_F(TariffAdjust, ClearCatalogPlansMakesAnIndustrialTariffResidential) {
    TEnergyPrice t = SellingTariff(1);
    t.ClearCatalogPlans();
    EXPECT_EQ(t.CustomerKind, 0);
    EXPECT_EQ(t.ResidentialPlanId, -1);
    EXPECT_EQ(t.IndustryPlanIndex, -1);
    EXPECT_EQ(t.IndustryPlanKind, 2);
    // The industrial selling price replaces the residential 33, and the price and rate tables
    // follow it, because the tariff is read as residential from here on.
    EXPECT_EQ(t.SellPrice, 27.0);
    EXPECT_EQ(t.ResidentialSellPrices, t.IndustrySellPrices);
    EXPECT_EQ(t.ResidentialSellPrices.GetValue(11), 20.0);
    EXPECT_EQ(t.ResidentialSellRates, t.IndustrySellRates);
    EXPECT_EQ(t.ResidentialSellRates.GetMonth(8), 45.0);
    // Not taken over.
    EXPECT_EQ(t.ResidentialSellRateKind, 1);
    EXPECT_EQ(t.UseYearlySellPrices, 1);
    EXPECT_EQ(t.PurchasePrice, 24.0);
    EXPECT_EQ(t.IndustryPurchasePrice, 22.0);

    // Only kind 1 is switched.
    TEnergyPrice other = SellingTariff(2);
    other.ClearCatalogPlans();
    EXPECT_EQ(other.CustomerKind, 2);
    EXPECT_EQ(other.SellPrice, 33.0);
}

TEST_F(TariffAdjust, RoundPricesAtTheOldDecimalsThenCut) {
    TEnergyPrice t;
    t.PurchasePrice = 12.3456;
    // Tells rounding from cutting: at four decimals 2.999999 becomes 3.0000 and stays 3, while a
    // plain cut to two would give 2.99.
    t.SellPrice = 2.999999;
    t.IndustryPurchasePrice = 1.239;
    t.IndustrySellPrice = 7.0;
    t.ResidentialSellPrices.Clear();
    t.ResidentialSellPrices.SetValue(1, 12.3456);
    t.IndustrySellPrices.Clear();
    t.IndustrySellPrices.SetValue(2, 1.23456);
    // The new decimals come first, the old ones second. 1.23456 is rounded to 1.2346 and then cut
    // to 1.23; 12.3456 gives 12.34, not 12.35.
    t.RoundPrices(2, 4);
    EXPECT_DOUBLE_EQ(t.PurchasePrice, 12.34);
    EXPECT_DOUBLE_EQ(t.SellPrice, 3.0);
    EXPECT_DOUBLE_EQ(t.IndustryPurchasePrice, 1.23);
    EXPECT_DOUBLE_EQ(t.IndustrySellPrice, 7.0);
    EXPECT_DOUBLE_EQ(t.ResidentialSellPrices.GetValue(1), 12.34);
    EXPECT_DOUBLE_EQ(t.IndustrySellPrices.GetValue(2), 1.23);
}

TEST_F(TariffAdjust, RoundToCurrencyRecomputesAndRoundsThreeTables) {
    TEnergyPrice t;
    t.CompanyIndex = 5;
    t.CustomerKind = 0;
    // Without a catalogue plan the expected money is simply energy times PurchasePrice.
    t.ResidentialPlanId = -1;
    t.SellSurplusAtSellPrice = false;
    t.PurchasePrice = 24.5678;
    for (int m = 0; m < 12; ++m) {
        t.SoldTable.Energy(0, m) = 10.25 + m;
        t.PurchaseWithPvTable.Energy(2, m) = 3.3;
        t.PurchaseWithoutPvTable.Energy(0, m) = 7.77;
        t.PurchaseWithoutPvTable.Energy(1, m) = 1000.0; // band 1: not charged
        t.LoadTable.Energy(0, m) = 5.0;
        t.LoadTable.Money(m) = 99.99;
    }
    t.RoundToCurrency(0, 2); // yen after two decimals
    EXPECT_DOUBLE_EQ(t.PurchasePrice, 24.56) << "prices per kWh keep two decimals";
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        // For month 0 this is 10.25 * 24.56 = 251.74, cut to 251. The uncut price 24.5678 would
        // give 251.82, so the price itself is checked separately above.
        EXPECT_EQ(t.SoldTable.Money(m), std::trunc((10.25 + m) * 24.56));
        EXPECT_EQ(t.PurchaseWithPvTable.Money(m), std::trunc(3.3 * 24.56));
        EXPECT_EQ(t.PurchaseWithoutPvTable.Money(m), std::trunc(7.77 * 24.56));
        // The load table is not among the recomputed ones: its money keeps even the decimals that
        // yen does not have.
        EXPECT_EQ(t.LoadTable.Money(m), 99.99);
        EXPECT_EQ(t.SoldTable.Energy(0, m), 10.25 + m);
    }

    // Sold at the sell price: the sold table holds kWh, cut to whole ones.
    t.SellSurplusAtSellPrice = true;
    t.RoundToCurrency(0, 2);
    // No price enters here: 10.25 becomes 10, and month 11 with 21.25 becomes 21.
    EXPECT_EQ(t.SoldTable.Money(0), 10.0);
    EXPECT_EQ(t.SoldTable.Money(11), 21.0);
}

} // namespace

} // namespace economics_tariffadjust_test_file
