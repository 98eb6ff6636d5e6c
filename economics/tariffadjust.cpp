/*
 * Keeps a tariff's prices and monthly tables in step when its catalog plans are dropped or the
 * currency's decimals change. RoundToCurrency rounds the prices before it recalculates the tables,
 * so that the tables follow the rounded prices.
 */
#include "economics/energyprice.h"

#include "core/decimaltext.h"
#include "economics/monthlycharges.h"

TSellValue TEnergyPrice::CopyActiveSellPrices(const TEnergyPrice& tariff) {
    return tariff.CustomerKind == 0 ? tariff.ResidentialSellPrices : tariff.IndustrySellPrices;
}

void TEnergyPrice::ClearCatalogPlans() {
    ResidentialPlanId = -1;
    IndustryPlanIndex = -1;
    if (CustomerKind == 1) {
        CustomerKind = 0;
        // The customer is residential from here on, so the industrial selling terms are carried
        // over to stay in force.
        CopyIndustrialSellToResidential();
    }
}

void TEnergyPrice::CopyIndustrialSellToResidential() {
    ResidentialSellPrices = IndustrySellPrices;
    SellPrice = IndustrySellPrice;
    ResidentialSellRates = IndustrySellRates;
}

void TEnergyPrice::RoundPrices(int newDecimals, int oldDecimals) {
    ResidentialSellPrices.ChangeDecimals(newDecimals, oldDecimals);
    IndustrySellPrices.ChangeDecimals(newDecimals, oldDecimals);
    for (double* price : {&PurchasePrice, &SellPrice, &IndustryPurchasePrice, &IndustrySellPrice}) {
        *price = RoundToDecimals(*price, newDecimals, oldDecimals);
    }
}

void TEnergyPrice::RoundToCurrency(int newDecimals, int oldDecimals) {
    // Unit prices carry two places more than the currency: going from 2 decimals to 0 rounds them
    // from 4 to 2, while the tables below go from 2 to 0.
    RoundPrices(newDecimals + 2, oldDecimals + 2);
    const TCompanyPowerPrice tables = Tariff::ReadChargeTables(CompanyIndex);
    CalcMonthlyCharges(*this, Tariff::SoldMode, SoldTable, tables);
    CalcMonthlyCharges(*this, Tariff::PurchaseMode, PurchaseWithPvTable, tables);
    CalcMonthlyCharges(*this, Tariff::PurchaseMode, PurchaseWithoutPvTable, tables);
    for (TMonthlyBandTable* table : {&SoldTable, &PurchaseWithPvTable, &PurchaseWithoutPvTable}) {
        table->ChangeDecimals(newDecimals, oldDecimals);
    }
}
