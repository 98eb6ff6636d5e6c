/*
 * Sets up the economics model, takes in tariffs from outside and changes its currency records.
 * Construction runs SetDefaults, which fills the tariff from currency record 1 and then the
 * summary settings. AdoptTariff copies another tariff field by field into the model's own,
 * correcting values and recomputing the monthly load, with the company set first because later
 * steps look things up by it. SetCurrency passes a loss of decimals on to the tariff and the cost
 * record before it overwrites the currency record.
 */
#include "economics/econo.h"

#include "core/programstate.h"
#include "localisation/transstring.h"

#include <algorithm>

namespace {
namespace econo_detail {

constexpr int kEditionOtherFactors = 19;

// Both limits are excluded, and a NaN is refused as well, so the setters then keep the old rate.
bool IsAcceptedRate(double rate) {
    return rate > -100.0 && rate < 100.0;
}

// Written so that a NaN also becomes 0, because its comparison is false.
double NotNegative(double value) {
    return value >= 0.0 ? value : 0.0;
}

// A catalogue id of the company, or -1 (no plan).
int32_t KnownResidentialPlan(const TEnergyPrice& model, int32_t id) {
    // Looks in the catalogue of the model's current company, so CompanyIndex must be set before
    // this is called. A company without a catalogue entry gives -1 for every id.
    const auto it = model.GetResidentialPlans().find(model.CompanyIndex);
    if (id == -1 || it == model.GetResidentialPlans().end()) {
        return -1;
    }
    const bool known = std::any_of(it->second.begin(), it->second.end(),
                                   [id](const auto& plan) { return plan.PlanId == id; });
    return known ? id : -1;
}

} // namespace econo_detail
} // namespace

double TEcono::DefaultCrudeOilFactor() {
    return EditionCode == econo_detail::kEditionOtherFactors ? 0.227 : 0.257;
}

double TEcono::DefaultCo2Factor() {
    return EditionCode == econo_detail::kEditionOtherFactors ? 0.5045 : 0.579;
}

// The factors and the payback set in the class body are overwritten here, so the edition's own
// factors apply from the start.
TEcono::TEcono() {
    SetDefaults();
}

void TEcono::SetDefaults() {
    Tariff.SetDefaults(Currencies[1]);
    // The default plan only where the company's catalogue has it, as an
    // adopted tariff would have it: a new project reads back as it was saved.
    Tariff.ResidentialPlanId =
        econo_detail::KnownResidentialPlan(Tariff, Tariff.ResidentialPlanId);
    TotalLoadFlag = true;
    CostDownFlag = true;
    CostReturnFlag = true;
    NoteFlag = true;
    CrudeOilFactor = DefaultCrudeOilFactor();
    Co2Factor = DefaultCo2Factor();
    const std::string note = Translation::TransString().GetVesmiraIni()->Econo.TPrint_Note;
    Notes = {note, "", ""};
    // Remembers the notes as they start out, so it has to follow the line that sets them.
    DefaultNotes = Notes;
    PaybackMonths = 0;
}

// The argument must not be the model's own Tariff, because the load table is cleared before the
// argument's table is read.
void TEcono::AdoptTariff(const TEnergyPrice& t) {
    using econo_detail::NotNegative;
    TEnergyPrice& m = Tariff;
    m.CompanyIndex = t.CompanyIndex >= 0 && t.CompanyIndex < TEnergyPrice::kCompanyCount
                         ? t.CompanyIndex
                         : TCompanyPowerPrice::kDefaultCompany;
    m.IndustryPlanKind =
        t.IndustryPlanKind >= 0 && t.IndustryPlanKind <= 2 ? t.IndustryPlanKind : 1;
    m.ContractSize = std::max(t.ContractSize, 0);
    m.PurchasePrice = NotNegative(t.PurchasePrice);
    // Zero is replaced too, unlike in the prices around it, where 0 is kept.
    m.LoadFactor = t.LoadFactor > 0.0 ? t.LoadFactor : 1.0;
    m.PriceIncreaseRate = NotNegative(t.PriceIncreaseRate);
    m.DeteriorationRate = NotNegative(t.DeteriorationRate);
    m.SellSurplusAtSellPrice = t.SellSurplusAtSellPrice;
    m.SellPrice = NotNegative(t.SellPrice);
    m.ResidentialSellRateKind = t.ResidentialSellRateKind;
    m.ResidentialSellRates = t.ResidentialSellRates;
    // The document's values are taken as they stand elsewhere; these three
    // index the catalogues and the tables, so they are brought to places that
    // exist: anything but residential counts as industrial, as the charges
    // read it.
    m.CustomerKind = t.CustomerKind == 0 ? 0 : 1;
    // Checked against the model's catalogue for the company adopted above, not against the one the
    // incoming tariff carries.
    m.ResidentialPlanId = econo_detail::KnownResidentialPlan(m, t.ResidentialPlanId);
    m.ContractPower = std::max(t.ContractPower, 0);
    m.IndustryPurchasePrice = NotNegative(t.IndustryPurchasePrice);
    m.IndustrySellPrice = NotNegative(t.IndustrySellPrice);
    // An index outside the table's places becomes -1, not the nearest valid place, so no other
    // plan is chosen by accident.
    m.IndustryPlanIndex =
        t.IndustryPlanIndex >= 0 && t.IndustryPlanIndex < TCompanyPowerPrice::kPlaces
            ? t.IndustryPlanIndex
            : -1;
    m.IndustrySellRateKind = t.IndustrySellRateKind;
    m.IndustrySellRates = t.IndustrySellRates;
    (m.CustomerKind == 0 ? m.ResidentialSellPrices : m.IndustrySellPrices) =
        TEnergyPrice::CopyActiveSellPrices(t);
    m.UseYearlySellPrices = t.UseYearlySellPrices;

    m.LoadTable.Clear();
    for (int band = 0; band < TMonthlyBandTable::kBands; ++band) {
        for (int month = 0; month < TMonthlyBandTable::kMonths; ++month) {
            m.LoadTable.Energy(band, month) = NotNegative(t.LoadTable.Energy(band, month));
        }
    }
    // Decides whether band 1 counts in the monthly load. It reads the company, customer kind and
    // plan from the model, so it has to come after they are adopted.
    const bool allBands = m.CustomerKind == 0 ? m.GetTimeBandCount() == 3
                                              : m.IndustryPlanKind == 2 && m.CompanyIndex != 0;
    for (int month = 0; month < TMonthlyBandTable::kMonths; ++month) {
        const TMonthlyBandTable& load = m.LoadTable;
        // The sum is recomputed from the corrected table rather than copied, so both agree. With
        // 100, 50 and 30 in bands 0, 1 and 2 the month has 180 with all bands and 130 without band
        // 1.
        m.MonthlyLoad[static_cast<std::size_t>(month)] = load.Energy(0, month) +
                                                         load.Energy(2, month) +
                                                         (allBands ? load.Energy(1, month) : 0.0);
        m.LoadTable.Money(month) = NotNegative(t.LoadTable.Money(month));
    }
    m.LoadedFromSettings = t.LoadedFromSettings;
}

void TEcono::SetPriceIncreaseRate(double rate) {
    if (econo_detail::IsAcceptedRate(rate)) {
        Tariff.PriceIncreaseRate = rate;
    }
}

void TEcono::SetDeteriorationRate(double rate) {
    if (econo_detail::IsAcceptedRate(rate)) {
        Tariff.DeteriorationRate = rate;
    }
}

void TEcono::SetCurrency(const std::string& name, const std::string& prefix,
                         const std::string& suffix, int32_t decimals, int32_t index) {
    TCurrency& record = GetCurrency(index);
    // Must run before the record is overwritten, since the old number of decimals is read from it.
    // Going from 2 to 0 re-expresses the amounts with ChangeDecimals(0, 2); going from 0 to 2
    // changes the record alone, as no digits are lost.
    if (decimals < record.DecimalPlaces) {
        ChangeDecimals(decimals, record.DecimalPlaces);
    }
    record.CurrencyName = name;
    record.SymbolPrefix = prefix;
    record.SymbolSuffix = suffix;
    record.DecimalPlaces = decimals;
}

// Re-expresses the amounts only; the currency record keeps its decimals until the caller sets
// them.
void TEcono::ChangeDecimals(int32_t newDecimals, int32_t oldDecimals) {
    Tariff.RoundToCurrency(newDecimals, oldDecimals);
    SystemCost.ChangeDecimals(newDecimals, oldDecimals);
}

// Copies record 0 over record 1 without going through SetCurrency, so the tariff and cost amounts
// are not re-expressed here.
void TEcono::CopyDefaultCurrency() {
    Currencies[1].CurrencyName = Currencies[0].CurrencyName;
    Currencies[1].SymbolPrefix = Currencies[0].SymbolPrefix;
    Currencies[1].SymbolSuffix = Currencies[0].SymbolSuffix;
    Currencies[1].DecimalPlaces = Currencies[0].DecimalPlaces;
}
