/*
 * Prices a band table in two stages: ReadChargeTables settles which price tables apply, then
 * CalcMonthlyCharges hands each month to the residential or the industrial switch over plan kinds.
 * Those switches add a basic charge in purchase mode only, so the same code also values sold
 * energy. The residential one builds on TierCharge and BasicChargeOfPair, which work on plain
 * numbers and know nothing of plans. When a utility's tables are not held, the plan kind is forced
 * to 0 and the tariff's own flat price takes over.
 */
#include "economics/monthlycharges.h"

#include "core/binfile.h"
#include "core/tolerance.h"

namespace {
namespace monthlycharges_detail {

bool IsZeroLimit(double value) {
    return IsEqualCoarse(value, 0.0);
}

// Months start..end; a season whose start lies after its end has no month.
bool InSeason(int month, const Tariff::TSeason& season) {
    return season.Start <= month && month <= season.End;
}

// Summer from a list of start months (spring, summer, autumn, winter): the
// start of summer up to the month before autumn, 12 when that falls below 1.
bool InSummerOfStarts(int month, int32_t summerStart, int32_t autumnStart) {
    // Summer from 7 and autumn from 10 give the months 7 to 9. Autumn from 1 gives an end of 0,
    // which is turned into 12 so that summer reaches December.
    int32_t end = autumnStart - 1;
    if (end < 1) {
        end = 12;
    }
    return summerStart <= month && month <= end;
}

// The winter of the peak-down plan may run over the turn of the year.
bool InWrappingWinter(int month, const Tariff::TSeason& winter) {
    if (winter.Start < winter.End) {
        return winter.Start <= month && month <= winter.End;
    }
    // From 12 to 2 the first test takes December and the second takes January and February, while
    // 3 to 11 fail both.
    if (winter.End < winter.Start) {
        return month >= winter.Start || month <= winter.End;
    }
    // Equal ends mean that one month, not the whole year.
    return month == winter.Start;
}

template <typename Plan> double PairOf(const Plan& plan, double c) {
    return Tariff::BasicChargeOfPair(c, plan.SizeLimit, plan.BasicCharge, plan.UnitBasicCharge);
}

// One month's energies, the month 1..12 and what the whole call shares.
struct TMonth {
    int month;
    double b0, b1, b2;
    double e; // the charged energy
};

// Holds references, so the tariff and the tables must outlive it; one is built per
// CalcMonthlyCharges call.
struct TCall {
    const TEnergyPrice& tariff;
    const TCompanyPowerPrice& tables;
    bool purchase;
};

// Apart from the flat kind 0, a case adds the plan's basic charge when buying and then prices the
// bands. The plan kind is an argument of its own because CalcMonthlyCharges may have replaced the
// tariff's plan by the built-in one. A kind without a case gives 0.
double ResidentialCharge(const TCall& call, int planKind, const TMonth& m) {
    const TCompanyPowerPrice& t = call.tables;
    const double c = call.tariff.ContractSize;
    const bool purchase = call.purchase;
    const double e = m.e;
    double money = 0.0;
    switch (planKind) {
    case 0:
        money += e * call.tariff.PurchasePrice;
        break;
    case 1: {
        const auto& p = t.MeteredPlans[0];
        // TierCharge leaves the energy up to the first limit unpriced, so a purchase below that
        // limit costs the minimum charge alone.
        if (purchase) {
            money += p.MinimumCharge;
        }
        money += Tariff::TierCharge(e, p.TierLimit, p.TierPrice);
        break;
    }
    case 2: {
        const auto& p = t.MeteredPlans[1];
        if (purchase) {
            // The contract size must equal a listed size exactly; the first match ends the search,
            // and a size not in the list adds no basic charge.
            for (std::size_t j = 0; j < p.SizeLimit.size(); ++j) {
                if (p.SizeLimit[j] == call.tariff.ContractSize) {
                    money += p.BasicCharge[j];
                    break;
                }
            }
        }
        money += Tariff::TierCharge(e, p.TierLimit, p.TierPrice);
        break;
    }
    case 3: {
        const auto& p = t.MeteredPlans[2];
        if (purchase) {
            money += c * p.UnitBasicCharge;
        }
        money += Tariff::TierCharge(e, p.TierLimit, p.TierPrice);
        break;
    }
    case 4:
    case 6:
    case 13:
    case 14:
    case 15: {
        // The kinds have gaps but the places in TimePlans do not. The last branch takes whatever
        // is left, so a new case label also needs a branch of its own here.
        const std::size_t place = planKind == 4    ? 0
                                  : planKind == 6  ? 1
                                  : planKind == 13 ? 2
                                  : planKind == 14 ? 3
                                                   : 4;
        const auto& p = t.TimePlans[place];
        if (purchase) {
            money += PairOf(p, c);
        }
        money += Tariff::TierCharge(m.b0, p.TierLimit, p.TierPrice);
        if (purchase) {
            money += m.b2 * p.NightPrice;
        }
        break;
    }
    case 5:
    case 7: {
        const auto& p = t.ThreeBandPlans[planKind == 5 ? 0 : 1];
        if (purchase) {
            money += PairOf(p, c);
        }
        // BandPrice is indexed by band and then by season. With summer from 7 and autumn from 10,
        // August uses column 1 and October column 0.
        const std::size_t s = InSummerOfStarts(m.month, p.SeasonStart[1], p.SeasonStart[2]) ? 1 : 0;
        money += m.b0 * p.BandPrice[0][s] + m.b1 * p.BandPrice[1][s] + m.b2 * p.BandPrice[2][s];
        break;
    }
    case 8: {
        const auto& p = t.PeakShiftPlans[0];
        if (purchase) {
            money += PairOf(p, c);
        }
        money += Tariff::TierCharge(m.b0, p.TierLimit, p.TierPrice);
        if (InSeason(m.month, p.Summer)) {
            money += m.b1 * p.PeakPrice;
        } else {
            money += Tariff::TierCharge(m.b1, p.TierLimit, p.TierPrice);
        }
        money += m.b2 * p.NightPrice;
        break;
    }
    case 9:
    case 12: {
        const auto& p = t.SeasonLowTensionPlans[planKind == 9 ? 0 : 1];
        if (purchase) {
            money += c * p.UnitBasicCharge;
        }
        money += e * (InSeason(m.month, p.Summer) ? p.SummerPrice : p.OtherPrice);
        break;
    }
    case 10: {
        const auto& p = t.FlexibleHighLoadPlans[0];
        if (purchase) {
            money += PairOf(p, c);
        }
        money += m.b0 * (InSeason(m.month, p.Summer) ? p.DaySummerPrice : p.DayOtherPrice) +
                 m.b2 * p.NightPrice;
        break;
    }
    case 11: {
        const auto& p = t.FlexibleLowTensionPlans[0];
        if (purchase) {
            money += c * p.UnitBasicCharge;
        }
        money += m.b0 * (InSeason(m.month, p.Summer) ? p.DaySummerPrice : p.DayOtherPrice) +
                 m.b2 * p.NightPrice;
        break;
    }
    case 16: {
        const auto& p = t.PeakShiftUnitPlans[0];
        if (purchase) {
            money += PairOf(p, c);
        }
        money += m.b0 * p.DayPrice +
                 m.b1 * (InSeason(m.month, p.Summer) ? p.PeakPrice : p.DayPrice) +
                 m.b2 * p.NightPrice;
        break;
    }
    case 17: {
        const auto& p = t.TimeLimitPlans[0];
        if (purchase) {
            money += PairOf(p, c);
        }
        if (m.b0 > p.DayLimit) {
            money += m.b0 * p.DayPrice;
        }
        money += m.b2 * p.NightPrice;
        break;
    }
    case 18: {
        const auto& p = t.PeakDownPlans[0];
        if (purchase) {
            money += PairOf(p, c);
        }
        // InSeason would not do here: for a winter from 12 to 3 it would find no month.
        if (InWrappingWinter(m.month, p.Winter)) {
            money +=
                Tariff::TierCharge(m.b0, p.WinterTierLimit, p.WinterTierPrice) + m.b1 * p.PeakPrice;
        } else {
            money += Tariff::TierCharge(m.b0, p.OtherTierLimit, p.OtherTierPrice) +
                     Tariff::TierCharge(m.b1, p.OtherTierLimit, p.OtherTierPrice);
        }
        money += m.b2 * p.NightPrice;
        break;
    }
    case 19: {
        const auto& p = t.LowTensionPlans[0];
        if (purchase) {
            money += c * p.UnitBasicCharge;
        }
        money += e * p.EnergyPrice;
        break;
    }
    case 20: {
        const auto& p = t.TimeLowTensionPlans[0];
        if (purchase) {
            money += c * p.UnitBasicCharge;
        }
        money += m.b0 * p.DayPrice + m.b2 * p.NightPrice;
        break;
    }
    case 21: {
        const auto& p = t.SeasonHighLoadPlans[0];
        if (purchase) {
            money += PairOf(p, c);
        }
        money += e * (InSeason(m.month, p.Summer) ? p.SummerPrice : p.OtherPrice);
        break;
    }
    case 22: {
        const auto& p = t.PeakLowTensionPlans[0];
        if (purchase) {
            money += PairOf(p, c);
        }
        money +=
            m.b0 * (InSeason(m.month, p.Summer) ? p.PeakPrice : p.OtherPrice) + m.b2 * p.OtherPrice;
        break;
    }
    default:
        break;
    }
    return money;
}

// The place of the industrial plan record; false when the tariff's index,
// taken from a document as it stands, is no place of the tables.
bool IndustryPlace(int32_t index, std::size_t& place) {
    // Tested before the cast, since a negative index would turn into a huge unsigned place.
    if (index < 0 || index >= TCompanyPowerPrice::kPlaces) {
        return false;
    }
    place = static_cast<std::size_t>(index);
    return true;
}

double IndustryCharge(const TCall& call, const TMonth& m, int32_t planKind) {
    const TEnergyPrice& tariff = call.tariff;
    const TCompanyPowerPrice& t = call.tables;
    // The utility with index 0 is priced without seasons: kind 1 uses Price[0], and kind 2 uses
    // Price[2] and Price[0], the whole year.
    const bool firstUtility = tariff.CompanyIndex == 0;
    const bool summer =
        InSummerOfStarts(m.month, t.IndustrySeasonStart[1], t.IndustrySeasonStart[2]);
    std::size_t place = 0;
    double money = 0.0;
    switch (planKind) {
    case 0:
        money += m.e * tariff.IndustryPurchasePrice;
        break;
    case 1: {
        if (!IndustryPlace(tariff.IndustryPlanIndex, place)) {
            break;
        }
        const auto& p = t.IndustrySeasonPlans[place];
        if (call.purchase) {
            money += tariff.ContractPower * p.UnitBasicCharge;
        }
        money += (m.b0 + m.b2) * (!firstUtility && summer ? p.Price[1] : p.Price[0]);
        break;
    }
    case 2: {
        if (!IndustryPlace(tariff.IndustryPlanIndex, place)) {
            break;
        }
        const auto& p = t.IndustrySeasonTimePlans[place];
        if (call.purchase) {
            money += tariff.ContractPower * p.UnitBasicCharge;
        }
        // Price[0] goes with band 2 in each branch. For the other utilities Price[2] and Price[3]
        // are the summer prices of bands 0 and 1, and Price[1] covers both outside summer. The
        // first branch leaves band 1 out, in step with allBands in CalcMonthlyCharges.
        if (firstUtility) {
            money += m.b0 * p.Price[2] + m.b2 * p.Price[0];
        } else if (summer) {
            money += m.b0 * p.Price[2] + m.b1 * p.Price[3] + m.b2 * p.Price[0];
        } else {
            money += (m.b0 + m.b1) * p.Price[1] + m.b2 * p.Price[0];
        }
        break;
    }
    default:
        break;
    }
    return money;
}

} // namespace monthlycharges_detail
} // namespace

namespace Tariff {

TCompanyPowerPrice ReadChargeTables(int32_t company, TTablesRead* read) {
    TCompanyPowerPrice tables;
    bool readable = false;
    if (HBINFILE file = BinOpen(TariffFileToRead(kResidentialFileName), "rb")) {
        BinClose(file);
        readable = true;
    }
    TTablesRead how;
    if (readable) {
        TIndustryPlanCounts counts;
        ReadCompanyTables(tables, company, counts, nullptr, &how);
        // The part of a plan that was read is no plan: a file that did not
        // hold the utility whole leaves its kind's values at the defaults.
        TCompanyPowerPrice defaults;
        defaults.SetDefaults(company);
        // The plan records keep whatever was read, but with the held flag off CalcMonthlyCharges
        // switches to kind 0 and does not look at them. The fuel adjustment has to be put back
        // because it is still applied on top of the flat price.
        if (how.ResidentialFile && !how.ResidentialWhole) {
            tables.ResidentialHeld = false;
            tables.ResidentialPrice = defaults.ResidentialPrice;
            tables.ResidentialSellPrice = defaults.ResidentialSellPrice;
            tables.ResidentialSellRates = defaults.ResidentialSellRates;
            tables.ResidentialFuelAdjustment = defaults.ResidentialFuelAdjustment;
        }
        if (how.IndustryFile && !how.IndustryWhole) {
            tables.IndustryHeld = false;
            tables.IndustrySeasonStart = defaults.IndustrySeasonStart;
            tables.IndustryHourBands = defaults.IndustryHourBands;
            tables.IndustryPrice = defaults.IndustryPrice;
            tables.IndustrySellPrice = defaults.IndustrySellPrice;
            tables.IndustrySellRates = defaults.IndustrySellRates;
            tables.IndustryFuelAdjustment = defaults.IndustryFuelAdjustment;
        }
    } else {
        tables.SetDefaults(company);
    }
    if (read) {
        *read = how;
    }
    return tables;
}

// Works from the highest tier down. With limits 15, 120, 300 and prices 20, 25, 30 an energy of
// 350 costs 50 * 30 + 180 * 25 + 105 * 20 = 8100, and 100 costs 85 * 20 = 1700. The limits in use
// must rise, or the differences turn negative.
double TierCharge(double x, const std::array<int32_t, 3>& limits,
                  const std::array<double, 3>& prices) {
    using monthlycharges_detail::IsZeroLimit;
    const double l0 = limits[0];
    const double l1 = limits[1];
    const double l2 = limits[2];
    // Without the zero test, limits of 0, 120, 0 would put each positive energy into the third
    // tier. With it, 200 goes on to the next test and costs 80 * prices[1] + 120 * prices[0].
    if (x > l2 && !IsZeroLimit(l2)) {
        return (x - l2) * prices[2] + (l2 - l1) * prices[1] + (l1 - l0) * prices[0];
    }
    if (x > l1 && !IsZeroLimit(l1)) {
        return (x - l1) * prices[1] + (l1 - l0) * prices[0];
    }
    // No zero test here: a first limit of 0 means that pricing starts with the first unit.
    if (x > l0) {
        return (x - l0) * prices[0];
    }
    return 0.0;
}

// With size limits 6 and 10, charges 1000 and 1500 and a unit charge of 200, a size of 6 costs
// 1000, 8 costs 1500 and 12 costs 1500 + 2 * 200 = 1900. With a second limit of 0 the unit charge
// starts at the first limit and the second charge is not used: 8 costs 1000 + 2 * 200 = 1400.
double BasicChargeOfPair(double c, const std::array<int32_t, 2>& sizeLimits,
                         const std::array<double, 2>& basicCharges, double unitBasicCharge) {
    const double first = sizeLimits[0];
    const double second = sizeLimits[1];
    double charge = 0.0;
    if (!monthlycharges_detail::IsZeroLimit(second)) {
        charge += c > first ? basicCharges[1] : basicCharges[0];
        if (c > second) {
            charge += (c - second) * unitBasicCharge;
        }
    } else {
        charge += basicCharges[0];
        if (c > first) {
            charge += (c - first) * unitBasicCharge;
        }
    }
    return charge;
}

} // namespace Tariff

bool CalcMonthlyCharges(const TEnergyPrice& tariff, int mode, TMonthlyBandTable& table,
                        const TCompanyPowerPrice& tables) {
    using namespace monthlycharges_detail;
    const bool purchase = mode == Tariff::PurchaseMode;
    const bool residential = tariff.CustomerKind == 0;
    // The plan is looked up once: it does not change from month to month.
    // While no tariff file holds the company its plans have no prices, so
    // the flat built-in prices stand in for them: energy used on site is
    // never worth nothing.
    const bool builtIn = residential ? !tables.ResidentialHeld : !tables.IndustryHeld;
    TEnergyPrice::TResidentialPlanInfo plan = tariff.GetResidentialPlanInfo();
    if (builtIn) {
        plan.SetNone();
    }
    const int32_t industryKind = builtIn ? 0 : tariff.IndustryPlanKind;
    // Decides whether band 1 is part of the charged energy. It has to agree with what the plan's
    // case prices, since the fuel adjustment is taken on this energy.
    const bool allBands = residential ? plan.BandCount == 3
                                      : industryKind == 2 && tariff.CompanyIndex != 0;
    const double fuel =
        residential ? tables.ResidentialFuelAdjustment : tables.IndustryFuelAdjustment;
    const TCall call{tariff, tables, purchase};

    for (int index = 0; index < TMonthlyBandTable::kMonths; ++index) {
        TMonth m{index + 1, table.Energy(0, index), table.Energy(1, index), table.Energy(2, index),
                 0.0};
        double& money = table.Money(index);
        money = 0.0;
        // Here the energy itself is the result, with all three bands whatever the plan's band
        // count and without the fuel adjustment.
        if (!purchase && tariff.SellSurplusAtSellPrice) {
            money = m.b0 + m.b1 + m.b2;
            continue;
        }
        m.e = allBands ? m.b0 + m.b1 + m.b2 : m.b0 + m.b2;
        money += residential ? ResidentialCharge(call, plan.PlanKind, m)
                             : IndustryCharge(call, m, industryKind);
        // A month that the plan could not price stays at 0 instead of showing a fuel amount alone.
        if (purchase && money > 0.0) {
            money += m.e * fuel;
        }
    }
    return true;
}

bool CalcMonthlyCharges(const TEnergyPrice& tariff, int mode, TMonthlyBandTable& table) {
    return CalcMonthlyCharges(tariff, mode, table, Tariff::ReadChargeTables(tariff.CompanyIndex));
}
