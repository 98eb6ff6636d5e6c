/*
 * Puts a tariff into its default state, copies one tariff onto another, and rounds the money
 * values of a monthly table. SetDefaults works in layers: literal values first, then the prices
 * and rates from Tariff::ReadCompanyTables, which replace some of those literals, so the table
 * read has to stay behind them. The constructor takes the same path with a default-constructed
 * currency. Assign leaves the plan catalogues out; SetDefaults is what loads them into an object.
 */
#include "economics/energyprice.h"

#include "core/currency.h"
#include "core/decimaltext.h"
#include "economics/companytariff.h"
#include "platform/locale.h"

// Rounds the twelve money slots in place. The new count comes before the old one, here and in
// RoundToDecimals; both are plain ints, so a swapped pair would compile without a warning.
void TMonthlyBandTable::ChangeDecimals(int newDecimals, int oldDecimals) {
    for (int month = 0; month < kMonths; ++month) {
        Money(month) = RoundToDecimals(Money(month), newDecimals, oldDecimals);
    }
}

TEnergyPrice::TEnergyPrice() {
    SetDefaults(TCurrency());
}

void TEnergyPrice::SetDefaults(const TCurrency& currency) {
    for (TMonthlyBandTable* table :
         {&SoldTable, &PurchaseWithPvTable, &PurchaseWithoutPvTable, &LoadTable}) {
        table->Clear();
    }
    MonthlyGeneration.fill(0.0);
    MonthlyLoad.fill(0.0);
    CompanyIndex = TCompanyPowerPrice::kDefaultCompany;
    LegacyPlanKind = -1;
    LoadResidentialPlans();
    LoadIndustryPlans();

    const bool japaneseYen = Platform::IsJapaneseEdition() && currency.IsYen();
    // Plan 0 is preselected only when the edition is Japanese and the currency is the yen; -1
    // means no plan.
    ResidentialPlanId = japaneseYen ? 0 : -1;
    ContractSize = 10;
    ReservedOption = 0;
    LoadFactor = 1.0;
    PriceIncreaseRate = 0.0;
    DeteriorationRate = 0.0;
    SellSurplusAtSellPrice = true;
    PurchasePrice = japaneseYen ? 24.0 : 0.24;
    SellPrice = japaneseYen ? 33.0 : 0.48;
    // A tariff put back to its defaults keeps no prices of the years before.
    ResidentialSellPrices.Clear();
    ResidentialSellPrices.SetValue(1, SellPrice);

    UseYearlySellPrices = 0;
    CustomerKind = 0;
    IndustryPlanKind = 0;
    ContractPower = 500;
    IndustryPlanIndex = -1;
    IndustryPurchasePrice = 24.0;
    IndustrySellPrice = 27.0;
    IndustrySellPrices.Clear();
    IndustrySellPrices.SetValue(1, 27.0);

    TCompanyPowerPrice tables;
    Tariff::TIndustryPlanCounts counts;
    bool residentialRead = false;
    Tariff::ReadCompanyTables(tables, TCompanyPowerPrice::kDefaultCompany, counts,
                              &residentialRead);
    // Three outcomes: yen in the Japanese edition takes the table prices unscaled; another
    // currency there, or residential prices read elsewhere, takes a hundredth, so 24.0 becomes
    // 0.24; otherwise the 0.24 and 0.48 set above stay.
    if (japaneseYen) {
        PurchasePrice = tables.ResidentialPrice;
        SellPrice = tables.ResidentialSellPrice;
    } else if (residentialRead || Platform::IsJapaneseEdition()) {
        // Yen prices of the files (and the Japanese built-in ones) in hundredths;
        // the built-in prices of other locales are already in their unit.
        PurchasePrice = tables.ResidentialPrice * 0.01;
        SellPrice = tables.ResidentialSellPrice * 0.01;
    }
    ResidentialSellRates = tables.ResidentialSellRates;
    IndustryPurchasePrice = tables.IndustryPrice;
    IndustrySellPrice = tables.IndustrySellPrice;
    IndustrySellRates = tables.IndustrySellRates;
    LoadedFromSettings = false;
}

// Copies member by member, so a field added to the class must be added here too, or the target
// silently keeps its old value.
void TEnergyPrice::Assign(const TEnergyPrice& other) {
    if (this == &other) {
        return;
    }
    SoldTable = other.SoldTable;
    PurchaseWithPvTable = other.PurchaseWithPvTable;
    PurchaseWithoutPvTable = other.PurchaseWithoutPvTable;
    LoadTable = other.LoadTable;
    MonthlyGeneration = other.MonthlyGeneration;
    MonthlyLoad = other.MonthlyLoad;
    CompanyIndex = other.CompanyIndex;
    ResidentialPlanId = other.ResidentialPlanId;
    ContractSize = other.ContractSize;
    ReservedOption = other.ReservedOption;
    LoadFactor = other.LoadFactor;
    PriceIncreaseRate = other.PriceIncreaseRate;
    DeteriorationRate = other.DeteriorationRate;
    SellSurplusAtSellPrice = other.SellSurplusAtSellPrice;
    PurchasePrice = other.PurchasePrice;
    SellPrice = other.SellPrice;
    ResidentialSellPrices = other.ResidentialSellPrices;
    UseYearlySellPrices = other.UseYearlySellPrices;
    ResidentialSellRateKind = other.ResidentialSellRateKind;
    ResidentialSellRates = other.ResidentialSellRates;
    CustomerKind = other.CustomerKind;
    IndustryPlanKind = other.IndustryPlanKind;
    ContractPower = other.ContractPower;
    IndustryPurchasePrice = other.IndustryPurchasePrice;
    IndustrySellPrice = other.IndustrySellPrice;
    IndustrySellPrices = other.IndustrySellPrices;
    IndustryPlanIndex = other.IndustryPlanIndex;
    IndustrySellRateKind = other.IndustrySellRateKind;
    IndustrySellRates = other.IndustrySellRates;
    LoadedFromSettings = other.LoadedFromSettings;
}
