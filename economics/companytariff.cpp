/*
 * Loads one utility's tariff tables over built-in defaults and saves changed tables by rewriting
 * both files in full. Each file is looked up on its own, so one may come from the settings folder
 * and the other from the program folder. Because that fallback is silent, saving first checks for
 * unreadable settings files, then reads all ten companies back, lays the given tables over them
 * and replaces the two files as a pair.
 */
#include "economics/companytariff.h"

#include "core/binfile.h"
#include "core/folders.h"
#include "core/programstate.h"
#include "platform/files.h"
#include "platform/locale.h"

#include <cstdio>

#include <algorithm>

namespace {
namespace companytariff_detail {

// The settings folder's file (GetSettingsDir ends with a separator).
std::string SettingsFile(const std::string& name) {
    return GetSettingsDir() + name;
}

} // namespace companytariff_detail
} // namespace

// Versions and held flags are cleared here because SetDefaults leaves them alone. Neither method
// touches the plan records or the carried sections.
void TCompanyPowerPrice::Reset() {
    ResidentialVersion = -1;
    IndustryVersion = -1;
    ResidentialHeld = false;
    IndustryHeld = false;
    SetDefaults(kDefaultCompany);
}

void TCompanyPowerPrice::SetDefaults(int32_t company) {
    const bool japanese = Platform::IsJapaneseEdition();
    CompanyIndex = company;
    ResidentialPrice = japanese ? 24.0 : 0.24;
    ResidentialSellPrice = japanese ? 33.0 : 0.48;
    ResidentialSellRates.SetAll(60.0);
    ResidentialFuelAdjustment = 0.0;
    IndustrySeasonStart = {3, 7, 10, 12};
    // Hours 13 to 15 are peak (2), 8 to 12 and 16 to 21 are day (1), and the ten hours from 22 to
    // 7 are night (0).
    for (int hour = 0; hour < 24; ++hour) {
        const bool day = (hour >= 8 && hour <= 12) || (hour >= 16 && hour <= 21);
        const bool peak = hour >= 13 && hour <= 15;
        IndustryHourBands[static_cast<std::size_t>(hour)] = peak ? 2 : day ? 1 : 0;
    }
    IndustryPrice = 24.0;
    IndustrySellPrice = 27.0;
    IndustrySellRates.SetAll(60.0);
    IndustryFuelAdjustment = 0.0;
}

// False can still mean that one of the files was loaded; ResidentialHeld and IndustryHeld tell
// which. The plan counts are dropped here.
bool TCompanyPowerPrice::Read(int32_t company) {
    Tariff::TIndustryPlanCounts counts;
    return Tariff::ReadCompanyTables(*this, company, counts);
}

namespace Tariff {

std::string TariffFileToRead(const std::string& name) {
    const std::string settings = companytariff_detail::SettingsFile(name);
    // Opening is the test, so a settings file that exists but cannot be opened also leads to the
    // program folder. That second path is returned unchecked, and the caller's own open may fail.
    if (HBINFILE file = BinOpen(settings, "rb")) {
        BinClose(file);
        return settings;
    }
    return ProgramFolder() + "/" + name;
}

std::vector<TUnreadableFile> UnreadableTariffFiles() {
    std::vector<TUnreadableFile> unreadable;
    for (const char* name : {kResidentialFileName, kIndustryFileName}) {
        const std::string path = companytariff_detail::SettingsFile(name);
        std::string bytes;
        // The whole file is read just for the outcome, and the bytes are dropped.
        const Platform::Files::TFileRead read = Platform::Files::ReadFile(path, bytes);
        if (read.IsUnreadable()) {
            unreadable.push_back({path, read.Error});
        }
    }
    return unreadable;
}

bool ReadCompanyTables(TCompanyPowerPrice& tables, int32_t company, TIndustryPlanCounts& counts,
                       bool* residentialRead, TTablesRead* read) {
    // Defaults go in before the files are read, so a company that a file lacks still has its flat
    // prices and rates.
    tables.SetDefaults(company);
    counts = TIndustryPlanCounts{};
    TTablesRead how;
    bool residential = false;
    if (HBINFILE file = BinOpen(TariffFileToRead(kResidentialFileName), "rb")) {
        TBinFileCloser closer(file);
        how.ResidentialFile = true;
        residential = ReadResidentialFile(file, tables, company, &how.ResidentialWhole);
    }
    bool industry = false;
    if (HBINFILE file = BinOpen(TariffFileToRead(kIndustryFileName), "rb")) {
        TBinFileCloser closer(file);
        how.IndustryFile = true;
        industry = ReadIndustryFile(file, tables, company, counts, &how.IndustryWhole);
    }
    if (read) {
        *read = how;
    }
    // Each flag follows its own file, while the return value needs both.
    tables.ResidentialHeld = residential;
    tables.IndustryHeld = industry;
    if (residentialRead) {
        *residentialRead = residential;
    }
    return residential && industry;
}

} // namespace Tariff

bool WritePowerPriceFiles(const std::vector<TCompanyPowerPrice>& tables,
                          const std::vector<int>& seasonPlanCounts,
                          const std::vector<int>& seasonTimePlanCounts) {
    // The companies not given keep what the files hold; a file that could
    // not be read holds what no table here has.
    if (!Tariff::UnreadableTariffFiles().empty()) {
        return false;
    }
    // The files are written whole, so every company must be in memory first, including those the
    // caller did not give.
    std::vector<TCompanyPowerPrice> companies(TCompanyPowerPrice::kCompanyCount);
    std::vector<Tariff::TIndustryPlanCounts> counts(TCompanyPowerPrice::kCompanyCount);
    for (int32_t c = 0; c < TCompanyPowerPrice::kCompanyCount; ++c) {
        // The result is not needed: a company that a file does not hold goes into the new one with
        // its defaults.
        Tariff::ReadCompanyTables(companies[static_cast<std::size_t>(c)], c,
                                  counts[static_cast<std::size_t>(c)]);
    }
    // A table's place comes from its CompanyIndex, its counts from its position in the argument:
    // tables[0] with CompanyIndex 7 replaces company 7 and takes seasonPlanCounts[0]. If two
    // tables name the same company, the later one wins. Where a count list is too short, the count
    // read from the file stays.
    for (std::size_t k = 0; k < tables.size(); ++k) {
        const int32_t c = tables[k].CompanyIndex;
        if (c < 0 || c >= TCompanyPowerPrice::kCompanyCount) {
            continue;
        }
        const auto place = static_cast<std::size_t>(c);
        // The whole record is replaced, so the carried sections written are those of the given
        // table.
        companies[place] = tables[k];
        if (k < seasonPlanCounts.size()) {
            counts[place].Season = seasonPlanCounts[k];
        }
        if (k < seasonTimePlanCounts.size()) {
            counts[place].SeasonTime = seasonTimePlanCounts[k];
        }
    }

    // Both files are complete before either replaces its predecessor, and
    // they are replaced both or neither: when the industrial file cannot take
    // its place, the residential file it would have matched is put back.
    const std::string residentialName =
        companytariff_detail::SettingsFile(Tariff::kResidentialFileName);
    HBINFILE residential = BinCreateForSave(residentialName);
    if (!residential) {
        return false;
    }
    HBINFILE industry =
        BinCreateForSave(companytariff_detail::SettingsFile(Tariff::kIndustryFileName));
    if (!industry) {
        BinDiscard(residential);
        return false;
    }
    Tariff::WriteResidentialFile(residential, companies);
    Tariff::WriteIndustryFile(industry, companies, counts);
    // The old bytes must be fetched before the commit below, which replaces the file they are in.
    std::string previous;
    const bool hadPrevious = Platform::Files::ReadWholeFile(residentialName, previous);
    // Nothing has been replaced yet at this point, so dropping the new industrial file is enough.
    if (!BinCommit(residential)) {
        BinDiscard(industry);
        return false;
    }
    if (BinCommit(industry)) {
        return true;
    }
    // The residential file is already the new one here. Its old bytes are written back, or, if
    // there was none, the new file is removed so that reading falls back to the program folder
    // again.
    if (hadPrevious) {
        Platform::Files::WriteFileAtomically(residentialName, previous);
    } else {
        std::remove(residentialName.c_str());
    }
    return false;
}
