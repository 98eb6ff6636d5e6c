/*
 * Prices a simulated energy yield: hourly AC energy is sorted into tariff bands, summed by month,
 * set against the load and charged, then turned into monthly series and a payback month.
 * CollectRunInput gathers the hours and company tables into a TRunInput, from which
 * AllocateMonthlyEnergy fills the tables in Tariff for one year of ageing. Those tables are shared
 * state: SaleOfMonth, ChargeReductionOfMonth and the series builders read whichever year was
 * allocated last, so an allocation has to come first. The notice methods likewise describe the
 * latest allocation that had a result.
 */
#include "economics/econo.h"

#include "core/damagedfile.h"
#include "core/moneyscale.h"
#include "economics/monthlycharges.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "yield/reportcalculator.h"
#include "yield/watt.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

namespace {
namespace economyrun_detail {

// Lies outside the bands 0 to 2, so that TAllocationRows::Take files such an hour under slot 3,
// whose sums are not read.
constexpr int kNoBand = -1;

// Band of an hour by a plan's hour table and the codes it uses.
int BandOfCode(int32_t code, int night, int day, int peak) {
    if (code == 0) {
        return night;
    }
    if (code == 1) {
        return day;
    }
    if (code == 2) {
        return peak;
    }
    return kNoBand;
}

// An hour outside 0..23 gives -1, which is no code of a table: BandOfCode turns it into kNoBand,
// while callers that only test for certain codes let it fall into band 2.
int32_t HourCode(const Tariff::THourBands& hours, int hour) {
    return hour >= 0 && hour < 24 ? hours[static_cast<std::size_t>(hour)] : -1;
}

// The twelve rows of a monthly series from January of the start year, each
// with the kind's header and the values fill(row, month) gives (month 1..12).
template <typename TFill>
void BuildMonthRows(const TEcono& econo, std::vector<Tch>& series, int32_t kind, int32_t scale,
                    const TFill& fill) {
    series.clear();
    Ttime date(econo.SystemCost.StartYear, 1, 1, 0, 0, 0);
    for (int m = 1; m <= 12; ++m) {
        Tch row;
        econo.SetSeriesHeader(row, kind, scale);
        fill(row, m);
        // Stamped after fill has run, so the row's time is the first of the month whatever fill
        // does to the row.
        row.time.SetTotalSeconds(date.GetTotalSeconds());
        series.push_back(row);
        date.SetMonth(date.GetMonth() + 1);
    }
}

} // namespace economyrun_detail
} // namespace

// Reads the tariff tables and flattens the result to one entry per hour, so that the repeated
// allocations of a run need neither the files nor the result again. Only trouble with the file of
// the customer's own kind, residential or industrial, is recorded.
TEcono::TRunInput TEcono::CollectRunInput(const Twatt& watt) const {
    TRunInput input;
    ::Tariff::TTablesRead read;
    input.Tables = ::Tariff::ReadChargeTables(Tariff.CompanyIndex, &read);
    const bool residential = Tariff.CustomerKind == 0;
    // Damaged means the file is there but was not read whole; a missing file is not reported here.
    if (residential ? read.ResidentialFile && !read.ResidentialWhole
                    : read.IndustryFile && !read.IndustryWhole) {
        input.DamagedTariffFile = ::Tariff::TariffFileToRead(
            residential ? ::Tariff::kResidentialFileName : ::Tariff::kIndustryFileName);
    }
    // The user's file that cannot be read is not the one read in its place.
    const std::string kindFile =
        residential ? ::Tariff::kResidentialFileName : ::Tariff::kIndustryFileName;
    for (const ::Tariff::TUnreadableFile& file : ::Tariff::UnreadableTariffFiles()) {
        // Compared by file name alone, without the folder; if several entries match, the last one
        // is kept.
        if (std::filesystem::path(file.Path).filename() == kindFile) {
            input.UnreadableTariffFile = file.Path;
            input.UnreadableTariffError = file.Error;
        }
    }
    input.Covered = CoveredPeriod(watt);
    input.CalcPeriod = watt.calcMode;
    if (!watt.results.empty()) {
        Reportcalculator::TResultSource source;
        source.result = &watt.results;
        source.labels = &watt.items;
        source.totalArea = watt.resultConditions.moduleArea;
        source.inverterAreas = &watt.resultConditions.inverterModuleAreas;
        source.calcMode = watt.GetResultCalcMode();
        // Only the AC energy of each hour is read.
        std::vector<Reportcalculator::TChannelPeriod> rows;
        Reportcalculator::AggregateEnergyChannel(-1, ChAcEnergy, rows, watt.results,
                                                 Reportcalculator::PeriodHour, source);
        input.Hours.reserve(rows.size());
        for (const Reportcalculator::TChannelPeriod& row : rows) {
            const Ttime time(row.time);
            // The second value becomes the hour's carries flag. An hour without it stays in the
            // list, so month boundaries are still seen, but its energy is counted as zero.
            input.Hours.push_back(
                {row.value, row.chCount > 6, time.GetYear(), time.GetMonth(), time.GetHour()});
        }
    }
    // Taken from the result itself and not from Hours, as it decides whether an allocation may
    // overwrite the existing tables.
    input.HasResult = !watt.results.empty();
    return input;
}

// Gives the band of each hour of the day. Without a tariff plan, be it load settings or built-in
// prices, the array stays zero and all energy lands in band 0.
std::array<int, 24> TEcono::BandsOfHours(const TCompanyPowerPrice& tables) const {
    std::array<int, 24> bands{};
    // Flat prices have one band, as no plan has.
    if (PriceSourceOf(tables) != TPriceSource::TariffPlan) {
        return bands;
    }
    // The plan is looked up once, not for every hour.
    const int32_t planKind = Tariff.GetResidentialPlanKind();
    for (int hour = 0; hour < 24; ++hour) {
        bands[static_cast<std::size_t>(hour)] = BandOfHour(tables, hour, planKind);
    }
    return bands;
}

// Maps an hour to band 0, 1 or 2, or to kNoBand. Plans with two bands use 0 and 2 and leave 1
// empty; the monthly load in AllocateMonthlyEnergy relies on this when it adds only bands 0 and 2.
int TEcono::BandOfHour(const TCompanyPowerPrice& tables, int hour, int32_t planKind) const {
    using economyrun_detail::BandOfCode;
    using economyrun_detail::HourCode;
    using economyrun_detail::kNoBand;
    const TEnergyPrice& t = Tariff;
    if (t.CustomerKind != 0) {
        switch (t.IndustryPlanKind) {
        case 0:
        case 1:
            return 0;
        case 2:
            // Company 0 has two bands here and takes its hours from the first time plan; other
            // companies use the industrial hour table with three. The choice of sum for
            // MonthlyLoad makes the same distinction and has to stay in step.
            if (t.CompanyIndex == 0) {
                return HourCode(tables.TimePlans[0].HourBands, hour) == 1 ? 0 : 2;
            }
            switch (HourCode(tables.IndustryHourBands, hour)) {
            case 1:
                return 0;
            case 2:
                return 1;
            default:
                return 2;
            }
        default:
            return kNoBand;
        }
    }
    if (t.ResidentialPlanId == -1) {
        return 0;
    }
    switch (planKind) {
    case 1:
    case 2:
    case 3:
    case 9:
    case 12:
    case 19:
    case 21:
        return 0;
    case 4:
    case 6:
    case 13:
    case 14:
    case 15: {
        const int kind = planKind;
        // Place of the plan kind in TimePlans: 4, 6, 13, 14 and 15 sit at 0 to 4, so kind 13 reads
        // TimePlans[2].
        const std::size_t place = kind == 4    ? 0
                                  : kind == 6  ? 1
                                  : kind == 13 ? 2
                                  : kind == 14 ? 3
                                               : 4;
        return HourCode(tables.TimePlans[place].HourBands, hour) == 1 ? 0 : 2;
    }
    case 5:
    case 7: {
        const auto& plan = tables.ThreeBandPlans[planKind == 5 ? 0 : 1];
        const int32_t code = HourCode(plan.HourBands, hour);
        // Codes 1 and 2 are bands 0 and 1, and any other code is band 2, so no hour of these plans
        // is left without a band.
        return code == 1 ? 0 : code == 2 ? 1 : 2;
    }
    case 8:
        // The arguments are the bands for codes 0, 1 and 2, in that order: code 0 gives band 2,
        // code 1 band 0 and code 2 band 1. Plans that pass kNoBand last have no third band.
        return BandOfCode(HourCode(tables.PeakShiftPlans[0].HourBands, hour), 2, 0, 1);
    case 10:
        return BandOfCode(HourCode(tables.FlexibleHighLoadPlans[0].HourBands, hour), 2, 0, kNoBand);
    case 11:
        return BandOfCode(HourCode(tables.FlexibleLowTensionPlans[0].HourBands, hour), 2, 0,
                          kNoBand);
    case 16:
        return BandOfCode(HourCode(tables.PeakShiftUnitPlans[0].HourBands, hour), 2, 0, 1);
    case 17:
        return BandOfCode(HourCode(tables.TimeLimitPlans[0].HourBands, hour), 2, 0, kNoBand);
    case 18:
        return BandOfCode(HourCode(tables.PeakDownPlans[0].HourBands, hour), 2, 0, 1);
    case 20:
        return BandOfCode(HourCode(tables.TimeLowTensionPlans[0].HourBands, hour), 2, 0, kNoBand);
    case 22:
        // The peak hours (code 1, as the tariff dialog paints them) are band 0.
        return HourCode(tables.PeakLowTensionPlans[0].HourBands, hour) == 1 ? 0 : 2;
    default:
        return kNoBand;
    }
}

// Checks for an empty result before collecting, which spares reading the tariff files for an
// allocation that would change nothing.
void TEcono::AllocateMonthlyEnergy(const Twatt& watt, int32_t year) {
    if (watt.results.empty()) {
        return;
    }
    AllocateMonthlyEnergy(CollectRunInput(watt), year);
}

// The flat choice is tested first, so a customer on flat prices gets LoadSettings even when the
// company's tables are held. Built-in prices are left for a chosen plan whose tables are not held.
TEcono::TPriceSource TEcono::PriceSourceOf(const TCompanyPowerPrice& tables) const {
    const bool residential = Tariff.CustomerKind == 0;
    const bool flat = residential ? Tariff.ResidentialPlanId == -1 : Tariff.IndustryPlanKind == 0;
    if (flat) {
        return TPriceSource::LoadSettings;
    }
    const bool held = residential ? tables.ResidentialHeld : tables.IndustryHeld;
    return held ? TPriceSource::TariffPlan : TPriceSource::BuiltIn;
}

bool TEcono::UsesBuiltInPrices(const TCompanyPowerPrice& tables) const {
    return PriceSourceOf(tables) == TPriceSource::BuiltIn;
}

namespace {
namespace economyrun_detail {

// Empty for a tariff plan, which needs no notice. Callers use the empty text as the sign that the
// plan itself priced the run.
std::string SourceNotice(TEcono::TPriceSource source) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->EcoGraph;
    switch (source) {
    case TEcono::TPriceSource::BuiltIn:
        return texts.BuiltInPrices;
    case TEcono::TPriceSource::LoadSettings:
        return texts.LoadSettingsPrices;
    default:
        return {};
    }
}

// What priced a run that could not read the user's tariff file: the source,
// or the program folder's tariffs read in its place.
std::string SourceInPlaceOfUnreadable(TEcono::TPriceSource source) {
    const std::string text = SourceNotice(source);
    return text.empty() ? Translation::TransString().GetVesmiraIni()->EcoGraph.ProgramTariffPrices
                        : text;
}

} // namespace economyrun_detail
} // namespace

// An unreadable file takes precedence over a damaged one. Damage is mentioned only if the run was
// not priced by a tariff plan; otherwise the result is the plain source text, which may be empty.
// Files appear by name only, whereas DamagedTariffWarning gives the stored path.
std::string TEcono::PriceNotice() const {
    if (!UnreadableTariffFile.empty()) {
        return Localisation::FormatText(
            Translation::TransString().GetVesmiraIni()->Econo.TariffUnreadablePrices,
            economyrun_detail::SourceInPlaceOfUnreadable(PriceSource),
            std::filesystem::path(UnreadableTariffFile).filename().string());
    }
    const std::string source = economyrun_detail::SourceNotice(PriceSource);
    if (DamagedTariffFile.empty() || source.empty()) {
        return source;
    }
    return Localisation::FormatText(
        Translation::TransString().GetVesmiraIni()->Econo.TariffDamagedPrices, source,
        std::filesystem::path(DamagedTariffFile).filename().string());
}

// Follows the same precedence as PriceNotice but stays empty when there is no file trouble to
// tell, even if built-in prices or load settings were used. The unreadable case adds the reason
// for the failure.
std::string TEcono::DamagedTariffWarning() const {
    if (!UnreadableTariffFile.empty()) {
        return Localisation::FormatText(
            Translation::TransString().GetVesmiraIni()->Econo.TariffUnreadableRun,
            UnreadableTariffFile, ReadFailureReason(UnreadableTariffError),
            economyrun_detail::SourceInPlaceOfUnreadable(PriceSource));
    }
    const std::string source = economyrun_detail::SourceNotice(PriceSource);
    if (DamagedTariffFile.empty() || source.empty()) {
        return {};
    }
    return Localisation::FormatText(
        Translation::TransString().GetVesmiraIni()->Econo.TariffDamagedRun, DamagedTariffFile,
        source);
}

std::string TEcono::PeriodNotice() const {
    return PartYearText(PricedPeriod);
}

std::string TEcono::MoneyNotice() const {
    const std::string period = PeriodNotice();
    const std::string price = PriceNotice();
    // With one part empty, plain joining yields the other alone, so the separator appears only
    // between two texts.
    if (period.empty() || price.empty()) {
        return period + price;
    }
    return period + "; " + price;
}

// Differs from MoneyNotice only in the shorter wording of the period.
std::string TEcono::ShortMoneyNotice() const {
    const std::string period = PartYearShortText(PricedPeriod);
    const std::string price = PriceNotice();
    if (period.empty() || price.empty()) {
        return period + price;
    }
    return period + "; " + price;
}

// The run's hours sorted by band and grouped by month. This depends on the bands but not on the
// year, so one object can serve many allocations of the same input.
struct TEcono::TAllocationRows {
    struct TRow {
        double energy = 0.0;
        std::uint8_t slot = 3; // the band 0..2, 3 for an hour of no band
        // False makes the hour count as zero energy.
        bool carries = false;
    };
    // Hours [first, end) of one month, as the hours follow one another.
    struct TMonth {
        std::size_t first = 0;
        std::size_t end = 0;
        int month = 0;
        int32_t year = 0; // of the month's last hour
    };
    // Needed because the default bands are all zero, just like those of a flat price. Comparing
    // bands alone would take a fresh object for a filled one and leave it without rows.
    bool taken = false;
    std::array<int, 24> bands{};
    std::vector<TRow> rows;
    std::vector<TMonth> months;

    // Rebuilds everything for the given bands. Hours with months 1, 1, 2 give two runs: rows [0,
    // 2) for month 1 and [2, 3) for month 2.
    void Take(const std::vector<THourEnergy>& hours, const std::array<int, 24>& hourBands) {
        taken = true;
        bands = hourBands;
        rows.resize(hours.size());
        months.clear();
        for (std::size_t k = 0; k < hours.size(); ++k) {
            const THourEnergy& h = hours[k];
            const int hour = h.hour;
            const int band = hour >= 0 && hour < 24 ? bands[static_cast<std::size_t>(hour)] : -1;
            rows[k].energy = h.energy;
            rows[k].carries = h.carries;
            rows[k].slot = band >= 0 && band < 3 ? static_cast<std::uint8_t>(band) : 3;
            // Only a change of month number opens a new run, so hours have to arrive in time order
            // for a month to stay in one piece.
            if (k == 0 || hours[k - 1].month != h.month) {
                months.push_back({k, k, h.month, h.year});
            }
            months.back().end = k + 1;
            months.back().year = h.year;
        }
    }
};

void TEcono::AllocateMonthlyEnergy(const TRunInput& input, int32_t year) {
    TAllocationRows rows;
    AllocateMonthlyEnergy(input, year, rows);
}

// Fills the generation, sold and purchase tables for the given year of ageing, then has them
// charged. The rows in taken are reused while the bands stay the same; a change of hours is not
// noticed, so one object must not be shared between different inputs.
void TEcono::AllocateMonthlyEnergy(const TRunInput& input, int32_t year, TAllocationRows& taken) {
    // Leaves before anything is touched, so without a result the earlier tables and notices
    // remain.
    if (!input.HasResult) {
        return;
    }
    PriceSource = PriceSourceOf(input.Tables);
    DamagedTariffFile = input.DamagedTariffFile;
    UnreadableTariffFile = input.UnreadableTariffFile;
    UnreadableTariffError = input.UnreadableTariffError;
    PricedPeriod = input.Covered;
    TEnergyPrice& t = Tariff;
    t.MonthlyGeneration.fill(0.0);
    t.SoldTable.Clear();
    // Both purchase tables start afresh from LoadTable on each call, as the covered share and the
    // site's own use are worked into them in place. Going on from the previous year's tables would
    // take these off twice.
    t.PurchaseWithPvTable.Assign(t.LoadTable);
    t.PurchaseWithoutPvTable.Assign(t.LoadTable);
    // Records of less than a year (a cut run, a run of a day, a month or some
    // months) price each month's load for the part they cover (March's half
    // against March's half of the output), none in a month not run.
    if (!CoversWholeYear(input.Covered)) {
        for (int m = 0; m < TMonthlyBandTable::kMonths; ++m) {
            const double share = CoveredShareOfMonth(input.Covered, m + 1);
            for (int b = 0; b < 3; ++b) {
                t.PurchaseWithPvTable.Energy(b, m) *= share;
                t.PurchaseWithoutPvTable.Energy(b, m) *= share;
            }
        }
    }

    std::vector<double> fractions;
    if (t.CustomerKind == 0) {
        t.ResidentialSellRates.ToMonthlyFractions(t.ResidentialSellRateKind, fractions);
    } else {
        t.IndustrySellRates.ToMonthlyFractions(t.IndustrySellRateKind, fractions);
    }
    // Ageing compounds by year: a rate of 0.01 leaves 1.0 in year 0 and 0.99^10, about 0.904, in
    // year 10.
    const double remaining = std::pow(1.0 - t.DeteriorationRate, year);
    const bool dayPeriods = input.CalcPeriod == 0 || input.CalcPeriod == 2;

    const std::array<int, 24> bands = BandsOfHours(input.Tables);
    if (!taken.taken || taken.bands != bands) {
        taken.Take(input.Hours, bands);
    }
    // Each hour adds to the sums of its band, and the month's sums close at
    // its last hour; an hour of no band adds to a fourth sum never read. A
    // month out of range closes nothing: its sums go on into the next.
    double generation = 0.0;
    std::array<double, 4> energy{};
    std::array<double, 4> sold{};
    const TAllocationRows::TRow* rows = taken.rows.data();
    for (const TAllocationRows::TMonth& run : taken.months) {
        const int month = run.month;
        const std::size_t monthIndex = static_cast<std::size_t>(month - 1);
        // Share of the month's output that is sold outright. A month of 0 wraps to a huge index,
        // which the size check turns into a share of 0.
        const double share = monthIndex < fractions.size() ? fractions[monthIndex] : 0.0;
        for (std::size_t k = run.first; k < run.end; ++k) {
            const TAllocationRows::TRow& row = rows[k];
            const double x = row.carries ? row.energy * remaining : 0.0;
            generation += x;
            energy[row.slot] += x;
            sold[row.slot] += x * share;
        }
        if (month < 1 || month > 12) {
            continue;
        }
        // In these calculation modes the summed hours are multiplied up to a month: a sum of 40 in
        // April counts as 30 * 40 = 1200. In the other modes the sum is taken as it is.
        const double days =
            dayPeriods ? static_cast<double>(Ttime::DaysInMonth(run.year, month)) : 1.0;
        const int m = month - 1;
        t.MonthlyGeneration[monthIndex] = days * generation;
        for (int b = 0; b < 3; ++b) {
            const std::size_t bi = static_cast<std::size_t>(b);
            const double e = days * energy[bi];
            double s = days * sold[bi];
            const double load = t.PurchaseWithPvTable.Energy(b, m) * t.LoadFactor;
            // What the site cannot use of its own energy is sold as well.
            if (e - s > load) {
                s = e - load;
            }
            t.SoldTable.Energy(b, m) = s;
            // The limit on s keeps this from going negative. In the example 50 - (100 - 50) = 0 is
            // bought; with a load of 80, s stays at 30 and 80 - 70 = 10 is bought.
            t.PurchaseWithPvTable.Energy(b, m) = load - (e - s);
        }
        // Cleared only once a month has been booked, so the next run of hours starts from zero.
        generation = 0.0;
        energy.fill(0.0);
        sold.fill(0.0);
    }

    // The load shown is that without the PV system, already cut to the covered part of each month.
    const TMonthlyBandTable& load = t.PurchaseWithoutPvTable;
    const bool threeBands = t.GetTimeBandCount() == 3;
    for (int m = 0; m < TMonthlyBandTable::kMonths; ++m) {
        // Band 1 is left out for plans with two bands, so energy the load table may hold there
        // does not enter the total.
        const double twoBands = load.Energy(0, m) + load.Energy(2, m);
        const double allBands = twoBands + load.Energy(1, m);
        double& monthly = t.MonthlyLoad[static_cast<std::size_t>(m)];
        if (t.CustomerKind == 0) {
            monthly = threeBands ? allBands : twoBands;
        } else if (t.IndustryPlanKind == 0 || t.IndustryPlanKind == 1) {
            monthly = twoBands;
        } else if (t.IndustryPlanKind == 2) {
            monthly = t.CompanyIndex == 0 ? twoBands : allBands;
        }
    }
    // Charging comes last because it works on the finished energy tables. Both purchase tables go
    // through the same mode, so their difference is what the system saves.
    CalcMonthlyCharges(t, ::Tariff::SoldMode, t.SoldTable, input.Tables);
    CalcMonthlyCharges(t, ::Tariff::PurchaseMode, t.PurchaseWithPvTable, input.Tables);
    CalcMonthlyCharges(t, ::Tariff::PurchaseMode, t.PurchaseWithoutPvTable, input.Tables);
}

// Takes month 1..12 and a year number that callers count from 1. With SellSurplusAtSellPrice the
// table's figure is multiplied by a price, either the one for that year or the single fixed one;
// otherwise it is already the sale.
double TEcono::SaleOfMonth(int month, int32_t yearNumber) const {
    const TEnergyPrice& t = Tariff;
    const double sold = t.SoldTable.Money(month - 1);
    if (!t.SellSurplusAtSellPrice) {
        return sold;
    }
    double price = 0.0;
    if (t.UseYearlySellPrices) {
        price = (t.CustomerKind == 0 ? t.ResidentialSellPrices : t.IndustrySellPrices)
                    .GetValue(yearNumber);
    } else {
        price = t.CustomerKind == 0 ? t.SellPrice : t.IndustrySellPrice;
    }
    return sold * price;
}

// Saved purchases plus the sale at the first year's price: 100 without the system, 60 with it and
// a sale of 15 make 40 + 15 = 55.
double TEcono::ChargeReductionOfMonth(int month) const {
    const TEnergyPrice& t = Tariff;
    return t.PurchaseWithoutPvTable.Money(month - 1) - t.PurchaseWithPvTable.Money(month - 1) +
           SaleOfMonth(month, 1);
}

void TEcono::BuildMonthlySeries(int32_t scale) {
    const double divisor = ScaleDivisor(scale);
    economyrun_detail::BuildMonthRows(*this, MonthlySeries, MonthlySeriesKind, scale,
                                      [&](Tch& row, int m) {
                                          const auto i = static_cast<std::size_t>(m - 1);
                                          row.values[0] = Tariff.MonthlyGeneration[i];
                                          row.values[1] = Tariff.MonthlyLoad[i];
                                          // Only the money is divided by the scale; generation and
                                          // load stay in their own unit.
                                          row.values[2] = ChargeReductionOfMonth(m) / divisor;
                                      });
}

void TEcono::BuildChargeSeries(int32_t scale) {
    const double divisor = ScaleDivisor(scale);
    economyrun_detail::BuildMonthRows(
        *this, ChargeSeries, ChargeSeriesKind, scale, [&](Tch& row, int m) {
            row.values[0] = SaleOfMonth(m, 1) / divisor;
            row.values[1] = Tariff.PurchaseWithPvTable.Money(m - 1) / divisor;
            // Includes the sale already given in values[0], so the two must not be added together.
            row.values[2] = ChargeReductionOfMonth(m) / divisor;
        });
}

void TEcono::BuildCostRecoverySeries(const Twatt& watt, int32_t scale) {
    BuildCostRecoverySeries(CollectRunInput(watt), scale);
}

// Adds up costs and savings month by month and notes the first month in which the savings catch
// up. The tables must already hold year 0, since the first new allocation comes at t = 12 and
// months 1 to 11 read what is there. Afterwards they hold the last year allocated.
void TEcono::BuildCostRecoverySeries(const TRunInput& input, int32_t scale) {
    CostRecoverySeries.clear();
    CostRecoverySeries.reserve(kLastMonth + 1);
    PaybackMonths = kNoPayback;
    // Once set, the payback month is final, even if later running costs overtake the savings
    // again.
    bool found = false;
    const double divisor = ScaleDivisor(scale);
    double cost = 0.0;
    double sales = 0.0;
    double purchaseSavings = 0.0;
    double factor = 1.0;
    // A start month outside 1..12 counts as January, which keeps month - 1 a valid table index.
    int month =
        SystemCost.StartMonth >= 1 && SystemCost.StartMonth <= 12 ? SystemCost.StartMonth : 1;
    // The hours taken apart once for the hundred years' allocations.
    TAllocationRows rows;
    const Tch header = [&] {
        Tch row;
        SetSeriesHeader(row, CostRecoverySeriesKind, scale);
        return row;
    }();
    for (int32_t t = 0; t <= kLastMonth; ++t) {
        if (t == 0) {
            for (const TInitialCostItem& item : SystemCost.InitialCosts) {
                if (item.Kind == TInitialCostItem::Item) {
                    cost += item.GetAmount();
                }
            }
            if (SystemCost.LoanUsed) {
                // The initial items already hold the full price, so a loan adds only its interest:
                // 1000 borrowed and 1200 repaid add 200.
                cost += SystemCost.Loan.TotalRepayment() - SystemCost.Loan.GetAmount();
            }
            // Nothing to pay back: the first month's savings are no payback.
            if (cost <= 0.0) {
                PaybackMonths = kNoInitialCost;
                found = true;
            }
        } else {
            if (t % 12 == 0) {
                // Ageing steps once a year: t = 12 to 23 use year 1, and t = 24 moves to year 2.
                AllocateMonthlyEnergy(input, t / 12, rows);
            }
            sales += SaleOfMonth(month, t / 12 + 1);
            // The yearly rate is compounded monthly and raises only the saved purchases, not the
            // sales. A rate of 0.06 gives 1.005 after one month and about 1.0617 after twelve.
            factor *= 1.0 + Tariff.PriceIncreaseRate / 12.0;
            purchaseSavings += (Tariff.PurchaseWithoutPvTable.Money(month - 1) -
                                Tariff.PurchaseWithPvTable.Money(month - 1)) *
                               factor;
            for (const TCost& line : SystemCost.RunningCosts) {
                if (line.Interval == TCost::Monthly) {
                    cost += line.Amount;
                } else if (line.Interval == TCost::Yearly) {
                    // Yearly costs are spread evenly, so 120 a year adds 10 each month. Lines with
                    // any other interval add nothing.
                    cost += line.Amount / 12.0;
                }
            }
        }
        const double savings = t == 0 ? 0.0 : sales + purchaseSavings;
        Tch row = header;
        row.values[0] = t / 12.0;
        row.values[1] = cost / divisor;
        row.values[2] = savings / divisor;
        CostRecoverySeries.push_back(row);
        if (!found && savings >= cost && savings > 0.0) {
            PaybackMonths = t;
            found = true;
        }
        month = month == 12 ? 1 : month + 1;
    }
    // Part of a year repeated is no year: its savings pay nothing back.
    if (!CoversWholeYear(input.Covered) && PaybackMonths != kNoInitialCost) {
        // kNoInitialCost is kept, as it follows from the cost alone and not from the savings.
        PaybackMonths = kPaybackNeedsWholeYear;
    }
}

// The order matters: the year 0 allocation feeds the monthly and charge series, which must be
// built before the cost recovery ages the tables.
void TEcono::RunEconomy(const Twatt& watt, const int32_t& monthlyScale,
                        const int32_t& costRecoveryScale, const int32_t& chargeScale) {
    // The hour rows and the company tables serve all 101 allocations of the run.
    const TRunInput input = CollectRunInput(watt);
    AllocateMonthlyEnergy(input, 0);
    BuildMonthlySeries(monthlyScale);
    BuildChargeSeries(chargeScale);
    BuildCostRecoverySeries(input, costRecoveryScale);
    // The cost recovery leaves the tables at year 100; reports read year 1.
    AllocateMonthlyEnergy(input, 0);
}
