#pragma once
// The tariff of a project: the utility and customer kind, the chosen plan and
// contract size, flat purchase and sell prices, the per-year sell prices, the
// share of the generation that is sold, the load factor, the yearly price
// increase and deterioration rates, four monthly tables of energy per time
// band with their money values, and the plan catalogues of the ten utilities.

#include "economics/sellrate.h"
#include "economics/sellvalue.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TCurrency;

// Energy of time bands 0, 1, 2 per month (kWh) and the money value of each
// month: 48 values, band by band, then the money.
class TMonthlyBandTable {
public:
    static constexpr int kBands = 3;
    static constexpr int kMonths = 12;

    void Clear() { Values.fill(0.0); }
    void Assign(const TMonthlyBandTable& other) { Values = other.Values; }
    // Each money value re-expressed with fewer currency decimals; energies stay.
    void ChangeDecimals(int newDecimals, int oldDecimals);

    // Band 0..2, month 0..11 (January first).
    double& Energy(int band, int month) {
        return Values[static_cast<std::size_t>(band * kMonths + month)];
    }
    double Energy(int band, int month) const {
        return Values[static_cast<std::size_t>(band * kMonths + month)];
    }
    double& Money(int month) { return Values[static_cast<std::size_t>(kBands * kMonths + month)]; }
    double Money(int month) const {
        return Values[static_cast<std::size_t>(kBands * kMonths + month)];
    }

    bool operator==(const TMonthlyBandTable&) const = default;

    std::array<double, (kBands + 1) * kMonths> Values{};
};

class TEnergyPrice {
public:
    // The utility, 0..9: 北海道電力, 東北電力, 東京電力, 中部電力, 北陸電力,
    // 関西電力, 中国電力, 四国電力, 九州電力, 沖縄電力.
    using TCompanyIndex = int32_t;
    static constexpr int kCompanyCount = 10;

    // One residential plan of a utility's catalogue.
    struct TResidentialPlanInfo {
        int32_t PlanId = 0;
        std::string PlanName;
        std::array<std::string, 3> BandNames; // the load grid's headers of bands 1..3
        int32_t BandCount = 0;                // 2 or 3
        std::string CapacityCaption;
        std::string CapacityLabel;
        int32_t PlanKind = 0; // the charge calculation's plan kind 0..22
        // The entry that stands for no plan: id -1, two bands (day, night).
        void SetNone();
        bool operator==(const TResidentialPlanInfo&) const = default;
    };

    // One row of a utility's industrial catalogue: a plan, or a plan at one
    // supply voltage.
    struct TIndustryPlanInfo {
        int32_t PlanPosition = -1; // in the plan selector among the plans of its kind
        int32_t PlanKind = 1;      // 1 seasonal, 2 seasonal time-of-use
        int32_t PlanIndex = 0;     // of the plan's price record among its kind's
        std::string PlanName;
        int32_t VoltagePosition = -1; // -1 or 0: the row names the plan
        std::string VoltageName = "---";
        bool operator==(const TIndustryPlanInfo&) const = default;
    };

    using TResidentialPlans = std::map<TCompanyIndex, std::vector<TResidentialPlanInfo>>;
    using TIndustryPlans = std::map<TCompanyIndex, std::vector<TIndustryPlanInfo>>;

    // The defaults for the default currency (SetDefaults).
    TEnergyPrice();

    // Every value to its default for the currency, the catalogues reloaded
    // and the prices and rates taken from the tariff tables of company 5. The
    // selling-rate kinds are left as they are.
    void SetDefaults(const TCurrency& currency);
    // Copies everything but LegacyPlanKind and the catalogues.
    void Assign(const TEnergyPrice& other);

    // The catalogues of the ten utilities from the program folder's
    // Env_data\ElectricityPlan\Residential\ and ...\Industry\ (0.csv to 9.csv).
    void LoadResidentialPlans();
    void LoadIndustryPlans();
    // The company's list; a company without one gets an empty list first.
    std::vector<TResidentialPlanInfo>& ResidentialPlansOf(TCompanyIndex company);
    std::vector<TIndustryPlanInfo>& IndustryPlansOf(TCompanyIndex company);
    const TResidentialPlans& GetResidentialPlans() const { return ResidentialPlans; }
    const TIndustryPlans& GetIndustryPlans() const { return IndustryPlans; }

    // The selected residential plan of the company: the no-plan entry for id
    // -1, the last entry of the id, else a fresh entry (0 bands, kind 0).
    TResidentialPlanInfo GetResidentialPlanInfo() const;
    int32_t GetTimeBandCount() const { return GetResidentialPlanInfo().BandCount; }
    int32_t GetResidentialPlanKind() const { return GetResidentialPlanInfo().PlanKind; }
    // IndustryPlanIndex for an industrial customer, else ResidentialPlanId; a
    // negative value selects no plan.
    int32_t GetCurrentPlan() const {
        return CustomerKind != 0 ? IndustryPlanIndex : ResidentialPlanId;
    }

    // The per-year sell prices of the tariff's customer kind: the residential
    // ones for kind 0, else the industrial ones.
    static TSellValue CopyActiveSellPrices(const TEnergyPrice& tariff);

    // After a change to a currency other than the yen, for which the
    // utilities' catalogue plans do not apply: no plan selected, and an
    // industrial customer becomes a residential one with the industrial
    // selling settings.
    void ClearCatalogPlans();
    // The industrial sell prices per year, fixed sell price and selling rates
    // over the residential ones.
    void CopyIndustrialSellToResidential();
    // The sell prices per year and the four flat prices re-expressed with
    // fewer decimals (RoundToDecimals).
    void RoundPrices(int newDecimals, int oldDecimals);
    // After the currency went from oldDecimals to newDecimals: prices per kWh
    // keep two decimals more than money; the money values of the sold and
    // both purchase tables are computed again from their energies and
    // rounded. The load table is left alone.
    void RoundToCurrency(int newDecimals, int oldDecimals);

    // The tariff defaults of settings section 16 (kept outside the Japanese
    // edition): load factor, flat prices, sale at the sell price and the
    // residential selling rates, closed by an end section.
    bool WriteDefaults(HBINFILE file) const;
    // Reads them once per tariff outside the Japanese edition and sets
    // LoadedFromSettings; false when the section is passed over.
    bool ReadDefaults(HBINFILE file);

    // The tariff in the document (16-bit sections, prices as float32);
    // the writer marks the tariff LoadedFromSettings.
    void WriteDocumentSection(HBINFILE file);
    // Reads up to the read limit over the values held.
    void ReadDocumentSection(HBINFILE file);
    // ResidentialPlanId from the plan selector of old documents: -1 gives
    // 0, 0 gives -1, another kind the company's first catalogue plan of that
    // kind, else 0.
    void ConvertLegacyPlanKind();

    int32_t LegacyPlanKind = -1; // the plan selector of old documents
    TSellValue ResidentialSellPrices;
    TSellValue IndustrySellPrices;
    TMonthlyBandTable SoldTable;
    TMonthlyBandTable PurchaseWithPvTable;
    TMonthlyBandTable PurchaseWithoutPvTable;
    TMonthlyBandTable LoadTable;
    std::array<double, 12> MonthlyGeneration{}; // kWh
    std::array<double, 12> MonthlyLoad{};       // kWh, the plan's bands summed
    TCompanyIndex CompanyIndex = 5;
    int32_t CustomerKind = 0; // 0 residential, 1 industrial
    int32_t ResidentialPlanId = -1;
    TResidentialPlans ResidentialPlans;
    int32_t ContractSize = 10; // amperes or kVA, as the plan's caption says
    double PurchasePrice = 0.0;
    int32_t ReservedOption = 0;     // kept and stored, not evaluated
    double LoadFactor = 1.0;        // the share of the load that remains with the PV system
    double PriceIncreaseRate = 0.0; // fraction per year
    double DeteriorationRate = 0.0; // fraction per year
    bool SellSurplusAtSellPrice = true;
    double SellPrice = 0.0;
    int32_t IndustryPlanKind = 0; // 0 flat, 1 seasonal, 2 seasonal time-of-use
    int32_t IndustryPlanIndex = -1;
    TIndustryPlans IndustryPlans;
    int32_t ContractPower = 500; // kW
    double IndustryPurchasePrice = 24.0;
    double IndustrySellPrice = 27.0;
    int32_t UseYearlySellPrices = 0;
    int32_t ResidentialSellRateKind = 0; // 0 annual, 1 seasons, 2 months
    TSellRate ResidentialSellRates;
    int32_t IndustrySellRateKind = 0;
    TSellRate IndustrySellRates;
    bool LoadedFromSettings = false;
};

namespace Tariff {

// One catalogue file's rows; false when the file cannot be read. Empty lines
// and lines starting with "#" are passed over; a field a line lacks keeps the
// entry's construction value.
bool ReadResidentialCatalogue(const std::string& path,
                              std::vector<TEnergyPrice::TResidentialPlanInfo>& plans);
bool ReadIndustryCatalogue(const std::string& path,
                           std::vector<TEnergyPrice::TIndustryPlanInfo>& plans);

} // namespace Tariff
