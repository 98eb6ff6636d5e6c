#pragma once
// The tariff tables of one electric utility for every plan kind the economics
// can charge, and the two tariff files that hold the tables of all ten
// utilities: PowerPriceInfo.set (residential) and PowerPriceIndu.set
// (industrial), read from the settings folder when there, else from the
// program folder, and written to the settings folder.

#include "economics/sellrate.h"
#include "economics/tariffplans.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TCompanyPowerPrice {
public:
    // Places of the plan arrays; the files keep only the first few of each.
    static constexpr int kPlaces = 30;
    static constexpr int kCompanyCount = 10;
    static constexpr int kDefaultCompany = 5;
    // The version written into both files.
    static constexpr int32_t kFileVersion = 18;

    // Plan records with their construction values; versions -1, company 5.
    TCompanyPowerPrice() { Reset(); }

    // Versions -1, then the defaults of company 5.
    void Reset();
    // The company, flat prices, sell prices and rates, fuel adjustments,
    // industrial seasons and hour bands; plan records are left as they are.
    void SetDefaults(int32_t company);
    // Loads the company's tables from the two files over its defaults; true
    // when both files held the company.
    bool Read(int32_t company);

    bool operator==(const TCompanyPowerPrice&) const = default;

    int32_t ResidentialVersion = -1; // of the residential file read; -1 none
    int32_t IndustryVersion = -1;    // of the industrial file read; -1 none
    // A tariff file held the company's residential (industrial) tables; until
    // one does, their plans carry no prices and the flat built-in prices stand
    // in for them.
    bool ResidentialHeld = false;
    bool IndustryHeld = false;
    int32_t CompanyIndex = kDefaultCompany;
    std::array<TMeteredLightingPlan, 3> MeteredPlans{};                 // kinds 1, 2, 3
    std::array<TTimeLightingPlan, kPlaces> TimePlans{};                 // kinds 4, 6, 13, 14, 15
    std::array<TThreeBandLightingPlan, 2> ThreeBandPlans{};             // kinds 5, 7
    std::array<TPeakShiftPlan, kPlaces> PeakShiftPlans{};               // kind 8
    std::array<TSeasonLowTensionPlan, kPlaces> SeasonLowTensionPlans{}; // kinds 9, 12
    std::array<TFlexibleHighLoadPlan, kPlaces> FlexibleHighLoadPlans{}; // kind 10
    std::array<TFlexibleLowTensionPlan, kPlaces> FlexibleLowTensionPlans{}; // kind 11
    std::array<TPeakShiftUnitPlan, kPlaces> PeakShiftUnitPlans{};           // kind 16
    std::array<TTimeLimitPlan, kPlaces> TimeLimitPlans{};                   // kind 17
    std::array<TPeakDownPlan, kPlaces> PeakDownPlans{};                     // kind 18
    std::array<TLowTensionPlan, kPlaces> LowTensionPlans{};                 // kind 19
    std::array<TTimeLowTensionPlan, kPlaces> TimeLowTensionPlans{};         // kind 20
    std::array<TSeasonHighLoadPlan, kPlaces> SeasonHighLoadPlans{};         // kind 21
    std::array<TPeakLowTensionPlan, kPlaces> PeakLowTensionPlans{};         // kind 22
    double ResidentialPrice = 0.0;     // flat purchase price per kWh
    double ResidentialSellPrice = 0.0; // sell price per kWh
    TSellRate ResidentialSellRates;    // per cent
    double ResidentialFuelAdjustment = 0.0;
    std::array<TIndustrySeasonPlan, kPlaces> IndustrySeasonPlans{};         // industrial kind 1
    std::array<TIndustrySeasonTimePlan, kPlaces> IndustrySeasonTimePlans{}; // industrial kind 2
    // Start months of spring, summer, autumn, winter.
    std::array<int32_t, 4> IndustrySeasonStart{};
    // 1 day (band 0), 2 peak (band 1), 0 night (band 2).
    Tariff::THourBands IndustryHourBands{};
    double IndustryPrice = 0.0;
    double IndustrySellPrice = 0.0;
    TSellRate IndustrySellRates;
    double IndustryFuelAdjustment = 0.0;
    // Sections of the company's residential (industrial) block that this
    // edition does not know, a later edition's, each whole as read (tag,
    // length, content); written back after the sections it knows.
    std::vector<std::string> ResidentialCarried;
    std::vector<std::string> IndustryCarried;
    // Sections at the top of each file that this edition does not know (a
    // later edition's, or a utility past the ten), each whole as read: those
    // that stood between the previous utility's section and the company's,
    // and, when the company's section is the file's last, those after it;
    // written back in those places.
    std::vector<std::string> ResidentialBefore;
    std::vector<std::string> ResidentialAfter;
    std::vector<std::string> IndustryBefore;
    std::vector<std::string> IndustryAfter;
};

// The tariff dialog's name of the record.
using Tden_company = TCompanyPowerPrice;

namespace Tariff {

inline constexpr const char* kResidentialFileName = "PowerPriceInfo.set";
inline constexpr const char* kIndustryFileName = "PowerPriceIndu.set";

// The file to read: the settings folder's when it can be opened, else the
// program folder's.
std::string TariffFileToRead(const std::string& name);

// A tariff file of the settings folder that stands there and could not be
// read (no permission, a folder, the medium), with the errno why. The readers
// then read the program folder's file in its place, which is not the user's
// file: nothing may write the settings folder's file until it can be read.
struct TUnreadableFile {
    std::string Path;
    int Error = 0;
};
std::vector<TUnreadableFile> UnreadableTariffFiles();

// How many industrial plans of each kind the file holds for the company
// (0 when the file lacks it), as the tables were read.
struct TIndustryPlanCounts {
    int32_t Season = 0;
    int32_t SeasonTime = 0;
};

// How the two files held one company's tables: whether each file could be
// opened, and whether it held the company's tables whole (found, and read to
// their end section; a file cut short or damaged inside them holds them in
// part or not at all). A residential file of the old 16-bit form need not
// hold every utility: it is whole when every section it was read through
// fits the file, whether or not it holds the company.
struct TTablesRead {
    bool ResidentialFile = false;
    bool IndustryFile = false;
    bool ResidentialWhole = false;
    bool IndustryWhole = false;
};

// Reads the company as TCompanyPowerPrice::Read does, and the counts of its
// industrial plans; residentialRead (when given) tells whether the residential
// file held the company, read (when given) how both files held it.
bool ReadCompanyTables(TCompanyPowerPrice& tables, int32_t company, TIndustryPlanCounts& counts,
                       bool* residentialRead = nullptr, TTablesRead* read = nullptr);

// The files' forms, on open files (the writers write the whole file, the
// readers read one company over what the tables hold).
void WriteResidentialFile(HBINFILE file, const std::vector<TCompanyPowerPrice>& companies);
void WriteIndustryFile(HBINFILE file, const std::vector<TCompanyPowerPrice>& companies,
                       const std::vector<TIndustryPlanCounts>& counts);
// True when the file held the company; whole (when given) tells whether its
// tables were read to their end. A company's block with a count its section
// cannot hold (plans, bands, seasons, values) is damaged: the tables and
// counts stay as they were and the file does not hold the company.
bool ReadResidentialFile(HBINFILE file, TCompanyPowerPrice& tables, int32_t company,
                         bool* whole = nullptr);
bool ReadIndustryFile(HBINFILE file, TCompanyPowerPrice& tables, int32_t company,
                      TIndustryPlanCounts& counts, bool* whole = nullptr);

} // namespace Tariff

// Writes both files into the settings folder: the tables of all ten companies
// as the files hold them now, with each given table replacing its company's
// (the i-th counts belong to the i-th table; at most 30 each). A company not
// given keeps its tables and its counts. Each file goes to a temporary file
// that replaces the old one only when both are complete, and the two replace
// their predecessors together; false when a file could not be written or
// when one of the settings folder stands there and cannot be read (the files
// already there are then as they were).
bool WritePowerPriceFiles(const std::vector<TCompanyPowerPrice>& tables,
                          const std::vector<int>& seasonPlanCounts,
                          const std::vector<int>& seasonTimePlanCounts);
