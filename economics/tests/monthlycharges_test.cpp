/*
 * Checks how a month's energy in three bands becomes money under the residential and industrial
 * plan kinds, in purchase and in sold mode. ChargeTables supplies the prices, ResidentialTariff or
 * IndustryTariff selects a plan, TableOf supplies the energies, and Charged runs
 * CalcMonthlyCharges on a copy. Most tests change one field of a fresh set of tables and look at
 * the months it should affect. The tier and basic charge helpers are also tested directly, the
 * tier charge against a separate calculation. Only the test that reads the tables back writes
 * tariff files, and it removes one halfway, so its steps depend on their order.
 */
#include "economics/monthlycharges.h"

#include "economics/tests/tarifffolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace economics_monthlycharges_test_file {

namespace {

using EconomicsTest::TTariffFolders;
namespace fs = std::filesystem;

// Links the plan in the catalogue to the tariff's selection. The tests use -1 for no selection and
// 99 for an id the catalogue lacks.
constexpr int32_t kPlanId = 7;

// Every plan record the charges read, with prices easy to follow by hand:
// the basic charge pair (10, 0) / (1000, 0) with 300 per unit above gives
// 1,600 for a contract of 12; a unit basic charge of 100 gives 1,200.
TCompanyPowerPrice ChargeTables() {
    TCompanyPowerPrice t;
    // As a tariff file gives them.
    t.ResidentialHeld = true;
    t.IndustryHeld = true;
    // Generic because the plan records are different types that share these three fields. The
    // second size of 0 means there is no second step, so units above 10 are charged one by one:
    // 1000 + 2 x 300 = 1600 for a contract of 12.
    auto pair = [](auto& plan) {
        plan.SizeLimit = {10, 0};
        plan.BasicCharge = {1000.0, 0.0};
        plan.UnitBasicCharge = 300.0;
    };
    t.MeteredPlans[0].MinimumCharge = 300.0;
    // A limit is where its tier starts, so the first 15 kWh cost nothing beyond the minimum
    // charge. 400 kWh come to 300 + 105 x 20 + 180 x 25 + 100 x 30 = 9900.
    t.MeteredPlans[0].TierLimit = {15, 120, 300};
    t.MeteredPlans[0].TierPrice = {20.0, 25.0, 30.0};
    t.MeteredPlans[1].SizeLimit = {10, 12, 15, 20};
    t.MeteredPlans[1].BasicCharge = {280.0, 336.0, 420.0, 560.0};
    // The 0 ends the list of tiers, so the price of 99 must not be used; if it were, the expected
    // sums would be far off.
    t.MeteredPlans[1].TierLimit = {100, 200, 0};
    t.MeteredPlans[1].TierPrice = {20.0, 26.0, 99.0};
    t.MeteredPlans[2].UnitBasicCharge = 280.0;
    t.MeteredPlans[2].TierPrice = {22.0, 0.0, 0.0};
    // Kinds 4, 6, 13, 14 and 15 read these five records in this order. Each record is one unit
    // dearer than the one before, so a kind that read the wrong record would give a different sum.
    for (std::size_t k = 0; k < 5; ++k) {
        auto& plan = t.TimePlans[k];
        pair(plan);
        plan.TierPrice = {30.0 + static_cast<double>(k), 0.0, 0.0};
        plan.NightPrice = 10.0 + static_cast<double>(k);
    }
    for (auto& plan : t.ThreeBandPlans) {
        pair(plan);
        // Rows are the energy bands, with the night band last. The first column is the price
        // outside summer, the second the summer price.
        plan.BandPrice = {{{30.0, 40.0, 0.0, 0.0}, {25.0, 35.0, 0.0, 0.0}, {12.0, 14.0, 0.0, 0.0}}};
    }
    // Summer runs from the second entry up to the month before the third: July to September here.
    // In the next plan the third entry is 1, so summer lasts until December.
    t.ThreeBandPlans[0].SeasonStart = {1, 7, 10, 1};
    t.ThreeBandPlans[1].SeasonStart = {1, 7, 1, 1};
    auto& peakShift = t.PeakShiftPlans[0];
    pair(peakShift);
    peakShift.PeakPrice = 60.0;
    peakShift.TierPrice = {30.0, 0.0, 0.0};
    peakShift.NightPrice = 10.0;
    peakShift.Summer = {7, 9};
    t.SeasonLowTensionPlans[0] = {100.0, 18.0, 16.0, {7, 9}};
    // Differs from the first record in prices and in season, so kind 12 cannot pass by reading the
    // record of kind 9.
    t.SeasonLowTensionPlans[1] = {110.0, 19.0, 17.0, {6, 8}};
    auto& highLoad = t.FlexibleHighLoadPlans[0];
    pair(highLoad);
    highLoad.DaySummerPrice = 40.0;
    highLoad.DayOtherPrice = 35.0;
    highLoad.NightPrice = 12.0;
    highLoad.Summer = {7, 9};
    auto& lowTension = t.FlexibleLowTensionPlans[0];
    lowTension.UnitBasicCharge = 100.0;
    lowTension.DaySummerPrice = 40.0;
    lowTension.DayOtherPrice = 35.0;
    lowTension.NightPrice = 12.0;
    lowTension.Summer = {7, 9};
    auto& unit = t.PeakShiftUnitPlans[0];
    pair(unit);
    unit.PeakPrice = 60.0;
    unit.DayPrice = 30.0;
    unit.NightPrice = 10.0;
    unit.Summer = {7, 9};
    auto& limit = t.TimeLimitPlans[0];
    pair(limit);
    limit.DayPrice = 30.0;
    limit.DayLimit = 100;
    limit.NightPrice = 10.0;
    auto& down = t.PeakDownPlans[0];
    pair(down);
    down.PeakPrice = 60.0;
    down.WinterTierPrice = {40.0, 0.0, 0.0};
    down.OtherTierPrice = {30.0, 0.0, 0.0};
    down.NightPrice = 10.0;
    // The first month is later than the last, so this winter runs across the turn of the year:
    // December, January and February.
    down.Winter = {12, 2};
    t.LowTensionPlans[0] = {100.0, 17.0};
    t.TimeLowTensionPlans[0].UnitBasicCharge = 100.0;
    t.TimeLowTensionPlans[0].DayPrice = 30.0;
    t.TimeLowTensionPlans[0].NightPrice = 10.0;
    auto& seasonHigh = t.SeasonHighLoadPlans[0];
    pair(seasonHigh);
    seasonHigh.SummerPrice = 25.0;
    seasonHigh.OtherPrice = 22.0;
    seasonHigh.Summer = {7, 9};
    auto& peakLow = t.PeakLowTensionPlans[0];
    pair(peakLow);
    peakLow.PeakPrice = 45.0;
    peakLow.OtherPrice = 15.0;
    peakLow.Summer = {7, 9};

    // As in the three-band plans, the second and third entries bound the summer: July to
    // September.
    t.IndustrySeasonStart = {3, 7, 10, 12};
    // Only place 2 is given prices. The pair holds the price outside summer first, then the summer
    // price.
    t.IndustrySeasonPlans[2] = {1000.0, {15.0, 17.0}};
    // The prices are, in order, night, day outside summer, and then bands 0 and 1 in summer.
    // January gives 150 x 20 + 200 x 10 = 5000 on top of the 50000 for the contract.
    t.IndustrySeasonTimePlans[2] = {1000.0, {10.0, 20.0, 22.0, 30.0}};
    return t;
}

// A residential tariff whose chosen plan (of company 5) has the kind and band
// count; contract 12, flat price 20, sold energy valued by the tariff.
TEnergyPrice ResidentialTariff(int32_t kind, int32_t bands) {
    TEnergyPrice tariff;
    tariff.CompanyIndex = 5;
    tariff.CustomerKind = 0;
    TEnergyPrice::TResidentialPlanInfo plan;
    plan.PlanId = kPlanId;
    plan.PlanKind = kind;
    plan.BandCount = bands;
    // Plans are kept by company, so this list is the one for the CompanyIndex set above. It holds
    // this single plan, and any other id finds nothing.
    tariff.ResidentialPlansOf(5) = {plan};
    tariff.ResidentialPlanId = kPlanId;
    tariff.ContractSize = 12;
    tariff.PurchasePrice = 20.0;
    tariff.SellSurplusAtSellPrice = false;
    return tariff;
}

// An index of -1 stands for no chosen plan. The contract of 50 matters because the unit charge of
// 1000 per kW makes 50000 the basic part in the tests below.
TEnergyPrice IndustryTariff(int32_t kind, int32_t index, int32_t company) {
    TEnergyPrice tariff;
    tariff.CompanyIndex = company;
    tariff.CustomerKind = 1;
    tariff.IndustryPlanKind = kind;
    tariff.IndustryPlanIndex = index;
    tariff.ContractPower = 50;
    tariff.IndustryPurchasePrice = 24.0;
    tariff.SellSurplusAtSellPrice = false;
    return tariff;
}

// Every month the same energies.
TMonthlyBandTable TableOf(double b0, double b1, double b2) {
    TMonthlyBandTable table;
    for (int m = 0; m < TMonthlyBandTable::kMonths; ++m) {
        table.Energy(0, m) = b0;
        table.Energy(1, m) = b1;
        table.Energy(2, m) = b2;
        // No test expects -1, so a checked month that the calculation left alone would show up.
        table.Money(m) = -1.0; // overwritten
    }
    return table;
}

// Takes the table by value, so a caller can charge the same energies again under another tariff or
// mode. A false result is reported without ending the test.
TMonthlyBandTable Charged(const TEnergyPrice& tariff, int mode, TMonthlyBandTable table,
                          const TCompanyPowerPrice& tables) {
    EXPECT_TRUE(CalcMonthlyCharges(tariff, mode, table, tables));
    return table;
}

// Adds nothing of its own; it gives the tests their suite name on top of the shared folder
// fixture.
class MonthlyCharges : public TTariffFolders {};

TEST_F(MonthlyCharges, EveryResidentialPlanKind) {
    // Bands 100, 50, 200 kWh; contract 12. Expected purchase charges in a
    // summer month (July) and in January, by the tables above.
    struct Case {
        int32_t kind;
        // With two bands the 50 kWh of band 1 are not charged, which leaves 300 kWh; with three
        // bands all 350 count.
        int32_t bands;
        double july;
        double january;
    };
    // The months are chosen to fall on either side of the seasons: July is in each summer of the
    // tables, January in none of them but in the winter of kind 18. Kinds without a season must
    // give the same sum twice.
    const Case cases[] = {
        {0, 2, 6000, 6000},   // 300 kWh x 20
        {0, 3, 7000, 7000},   // 350 kWh x 20
        {1, 2, 6900, 6900},   // 300 + 180 x 25 + 105 x 20
        {2, 2, 4936, 4936},   // 336 for contract 12 + 100 x 26 + 100 x 20
        {3, 2, 9960, 9960},   // 12 x 280 + 300 x 22
        {4, 2, 6600, 6600},   // 1600 + 100 x 30 + 200 x 10
        {6, 2, 6900, 6900},   // 1600 + 100 x 31 + 200 x 11
        {13, 2, 7200, 7200},  // 1600 + 100 x 32 + 200 x 12
        {14, 2, 7500, 7500},  // 1600 + 100 x 33 + 200 x 13
        {15, 2, 7800, 7800},  // 1600 + 100 x 34 + 200 x 14
        {5, 3, 10150, 8250},  // 1600 + 100 x 40 + 50 x 35 + 200 x 14; x 30, 25, 12
        {7, 3, 10150, 8250},  // the same prices
        {8, 3, 9600, 8100},   // 1600 + 3000 + 50 x 60 (else T(50) 1500) + 2000
        {9, 2, 6600, 6000},   // 1200 + 300 x 18 (else 16)
        {12, 2, 7020, 6420},  // 1320 + 300 x 19 (else 17): June to August
        {10, 2, 8000, 7500},  // 1600 + 100 x 40 (else 35) + 200 x 12
        {11, 2, 7600, 7100},  // 1200 + the same
        {16, 3, 9600, 8100},  // 1600 + 3000 + 50 x 60 (else 30) + 2000
        {17, 2, 3600, 3600},  // 1600 + no day charge at the limit + 2000
        {18, 3, 8100, 10600}, // January is winter: 1600 + 4000 + 3000 + 2000
        {19, 2, 6300, 6300},  // 1200 + 300 x 17
        {20, 2, 6200, 6200},  // 1200 + 3000 + 2000
        {21, 2, 9100, 8200},  // 1600 + 300 x 25 (else 22)
        {22, 2, 9100, 6100},  // 1600 + 100 x 45 (else 15) + 200 x 15
        {23, 2, 0, 0},        // no such kind
        {-1, 2, 0, 0},
    };
    const TCompanyPowerPrice tables = ChargeTables();
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + ", bands " + std::to_string(c.bands));
        const TMonthlyBandTable table =
            Charged(ResidentialTariff(c.kind, c.bands), Tariff::PurchaseMode,
                    TableOf(100.0, 50.0, 200.0), tables);
        // Months count from 0, so 6 is July.
        EXPECT_DOUBLE_EQ(table.Money(6), c.july);
        EXPECT_DOUBLE_EQ(table.Money(0), c.january);
        // The charges must leave the energies as they were.
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(table.Energy(b, 6), b == 0 ? 100.0 : b == 1 ? 50.0 : 200.0);
        }
    }
}

// Sold energy earns the energy prices only, so the minimum, size, unit and basic charges drop out.
// Kind 4 loses its night band as well: 1600 + 3000 + 2000 when bought becomes 3000 when sold. Kind
// 8 keeps its night energy: 150 x 30 + 200 x 10 = 6500.
TEST_F(MonthlyCharges, SoldModeLeavesOutTheBasicPart) {
    struct Case {
        int32_t kind;
        int32_t bands;
        double january;
    };
    const Case cases[] = {
        {1, 2, 6600},  // no minimum charge
        {2, 2, 4600},  // no size charge
        {3, 2, 6600},  // no unit charge
        {4, 2, 3000},  // the night band is not valued
        {5, 3, 6650},  // no basic charge pair
        {8, 3, 6500},  // the night band is valued
        {9, 2, 4800},  // no unit charge
        {17, 2, 2000}, // no basic charge pair
        {0, 2, 6000},
    };
    const TCompanyPowerPrice tables = ChargeTables();
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        const TMonthlyBandTable table = Charged(ResidentialTariff(c.kind, c.bands),
                                                Tariff::SoldMode, TableOf(100, 50, 200), tables);
        EXPECT_DOUBLE_EQ(table.Money(0), c.january);
    }
}

// With the flag set, Money holds the kilowatt-hours of the month and no price is applied. All
// three bands are added even though the plan has two, and a kind that does not exist (30) gives
// the same sum.
TEST_F(MonthlyCharges, SoldAtSellPriceGivesTheSoldEnergy) {
    const TCompanyPowerPrice tables = ChargeTables();
    for (int32_t kind : {0, 1, 5, 18, 22, 30}) {
        TEnergyPrice tariff = ResidentialTariff(kind, 2);
        tariff.SellSurplusAtSellPrice = true;
        TMonthlyBandTable table = TableOf(100, 50, 200);
        // A fraction in one month shows that each month is summed by itself and not rounded: 100 +
        // 0.5 + 200 = 300.5.
        table.Energy(1, 3) = 0.5;
        table = Charged(tariff, Tariff::SoldMode, table, tables);
        EXPECT_EQ(table.Money(0), 350.0) << kind;
        EXPECT_EQ(table.Money(3), 300.5) << kind;
        // In purchase mode the flag changes nothing.
        table = Charged(tariff, Tariff::PurchaseMode, TableOf(0, 0, 0), tables);
        // Without energy only the fixed part is left: the minimum charge for kind 1, nothing for
        // the flat price and the unknown kind, and the basic charge pair for the rest.
        EXPECT_EQ(table.Money(0), kind == 1 ? 300.0 : kind == 0 || kind == 30 ? 0.0 : 1600.0);
    }
    TEnergyPrice industry = IndustryTariff(2, 2, 3);
    industry.SellSurplusAtSellPrice = true;
    // Industrial tariffs follow the same rule: 1 + 2 + 3.
    EXPECT_EQ(Charged(industry, Tariff::SoldMode, TableOf(1, 2, 3), tables).Money(11), 6.0);
}

TEST_F(MonthlyCharges, MeteredTiersOfTheExample) {
    TCompanyPowerPrice tables = ChargeTables();
    const TEnergyPrice tariff = ResidentialTariff(1, 2);
    TMonthlyBandTable table = TableOf(400, 0, 0);
    // 10 kWh lie below the first limit of 15, so only the minimum charge of 300 is due.
    table.Energy(0, 1) = 10.0;
    table.Energy(0, 2) = 300.0;
    table.Energy(0, 3) = 0.0;
    table.Energy(2, 3) = 400.0; // the night band counts into a two-band plan's energy
    table.Energy(0, 4) = 0.0;
    table.Energy(1, 4) = 400.0; // band 1 does not
    const TMonthlyBandTable bought = Charged(tariff, Tariff::PurchaseMode, table, tables);
    EXPECT_EQ(bought.Money(0), 9900.0);
    EXPECT_EQ(bought.Money(1), 300.0);
    EXPECT_EQ(bought.Money(2), 300.0 + 180 * 25 + 105 * 20) << "the third tier starts above 300";
    EXPECT_EQ(bought.Money(3), 9900.0);
    EXPECT_EQ(bought.Money(4), 300.0);
    // The same 9900 without the minimum charge.
    EXPECT_EQ(Charged(tariff, Tariff::SoldMode, table, tables).Money(0), 9600.0);

    // Tiers (15, 120, 0): the third price is never used.
    tables.MeteredPlans[0].TierLimit = {15, 120, 0};
    // With the third tier gone the second has no upper end: the 280 kWh above 120 cost 25 each,
    // and the 105 below cost 20.
    EXPECT_EQ(Charged(tariff, Tariff::SoldMode, table, tables).Money(0), 280 * 25 + 105 * 20);
}

// The contract must equal a listed size, and its charge stands at the same place in the list. A
// size of 25 lies between 20 and 30 and gets no charge at all, not that of a neighbour.
TEST_F(MonthlyCharges, SizeChargeOnlyForAnOfferedSize) {
    TCompanyPowerPrice tables = ChargeTables();
    tables.MeteredPlans[1].SizeLimit = {10, 15, 20, 30, 40, 50, 60, 0, 0, 0};
    TEnergyPrice tariff = ResidentialTariff(2, 2);
    // Only the first pair names its type; the list takes its element type from it, and the plain
    // braces after it are converted.
    for (const auto& [size, charge] : {std::pair{25, 0.0}, {10, 280.0}, {15, 336.0}, {20, 420.0}}) {
        tariff.ContractSize = size;
        // With no energy the money is the size charge alone.
        EXPECT_EQ(Charged(tariff, Tariff::PurchaseMode, TableOf(0, 0, 0), tables).Money(5), charge)
            << size;
    }
}

// Up to the first size the first charge holds whole, even for a contract of 4. Up to the second
// size the second charge holds. Beyond the last size each further unit costs 300: a contract of 12
// on sizes 6 and 10 gives 1500 + 2 x 300 = 2100.
TEST(BasicChargePair, FirstAndSecondSize) {
    struct Case {
        std::array<int32_t, 2> limits;
        std::array<double, 2> charges;
        double contract;
        double expected;
    };
    const Case cases[] = {
        {{10, 0}, {1000, 0}, 10, 1000},    {{10, 0}, {1000, 0}, 12, 1600},
        {{10, 0}, {1000, 0}, 4, 1000},     {{6, 10}, {1000, 1500}, 8, 1500},
        {{6, 10}, {1000, 1500}, 12, 2100}, {{6, 10}, {1000, 1500}, 6, 1000},
        {{6, 10}, {1000, 1500}, 10, 1500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tariff::BasicChargeOfPair(c.contract, c.limits, c.charges, 300.0), c.expected)
            << c.limits[0] << "/" << c.limits[1] << " contract " << c.contract;
    }
}

// The limit is a threshold and not an allowance. Day energy of exactly 100 kWh costs nothing, but
// at 101 the whole 101 are charged, not just the one above the limit. Sold mode keeps the basic
// charge out of the sums.
TEST_F(MonthlyCharges, DayLimitOfTheTimeLimitPlan) {
    const TCompanyPowerPrice tables = ChargeTables();
    const TEnergyPrice tariff = ResidentialTariff(17, 2);
    TMonthlyBandTable table = TableOf(100, 0, 0);
    table.Energy(0, 1) = 101.0;
    table = Charged(tariff, Tariff::SoldMode, table, tables);
    EXPECT_EQ(table.Money(0), 0.0);
    EXPECT_EQ(table.Money(1), 101.0 * 30.0);
}

TEST_F(MonthlyCharges, WinterOfThePeakDownPlan) {
    TCompanyPowerPrice tables = ChargeTables();
    const TEnergyPrice tariff = ResidentialTariff(18, 3);
    // No night energy, so a month can give only two sums: 7000 in winter and 4500 otherwise.
    const TMonthlyBandTable energies = TableOf(100, 50, 0);
    const double winter = 100 * 40 + 50 * 60;
    const double other = 100 * 30 + 50 * 30;
    // Captures the tables by reference, so each call sees the season set just before it.
    auto winterMonths = [&]() {
        std::vector<int> months;
        const TMonthlyBandTable t = Charged(tariff, Tariff::SoldMode, energies, tables);
        for (int m = 0; m < 12; ++m) {
            // A third sum would otherwise pass silently as a month outside winter.
            EXPECT_TRUE(t.Money(m) == winter || t.Money(m) == other) << m + 1;
            if (t.Money(m) == winter) {
                months.push_back(m + 1);
            }
        }
        return months;
    };
    EXPECT_EQ(winterMonths(), (std::vector<int>{1, 2, 12}));
    // Both ends belong to the season, so equal months give a winter of one month.
    tables.PeakDownPlans[0].Winter = {11, 11};
    EXPECT_EQ(winterMonths(), (std::vector<int>{11}));
    tables.PeakDownPlans[0].Winter = {2, 4};
    EXPECT_EQ(winterMonths(), (std::vector<int>{2, 3, 4}));
}

TEST_F(MonthlyCharges, SummerFromTheSeasonStarts) {
    TCompanyPowerPrice tables = ChargeTables();
    // One kilowatt-hour in band 0 turns the money into the price itself: 40 in summer, 30
    // otherwise.
    const TMonthlyBandTable energies = TableOf(1, 0, 0);
    auto summerMonths = [&](int32_t kind) {
        std::vector<int> months;
        const TMonthlyBandTable t =
            Charged(ResidentialTariff(kind, 3), Tariff::SoldMode, energies, tables);
        for (int m = 0; m < 12; ++m) {
            if (t.Money(m) == 40.0) {
                months.push_back(m + 1);
            }
        }
        return months;
    };
    EXPECT_EQ(summerMonths(5), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(summerMonths(7), (std::vector<int>{7, 8, 9, 10, 11, 12}));
    // Autumn starts in the same month as summer, so no month is left for summer.
    tables.ThreeBandPlans[0].SeasonStart = {1, 7, 7, 1};
    EXPECT_EQ(summerMonths(5), std::vector<int>{});
}

// The season (8, 7) could also be read as running round the year from August to July. These kinds
// must treat it as empty.
TEST_F(MonthlyCharges, AnEmptySeasonHoldsNoMonth) {
    // Each kind's charge with the season (8, 7) equals its charge with a
    // season that never comes; with the whole year as season it differs.
    const std::vector<std::pair<int32_t, std::function<Tariff::TSeason&(TCompanyPowerPrice&)>>>
        kinds = {
            {8,
             [](TCompanyPowerPrice& t) -> Tariff::TSeason& { return t.PeakShiftPlans[0].Summer; }},
            {9,
             [](TCompanyPowerPrice& t) -> Tariff::TSeason& {
                 return t.SeasonLowTensionPlans[0].Summer;
             }},
            {12,
             [](TCompanyPowerPrice& t) -> Tariff::TSeason& {
                 return t.SeasonLowTensionPlans[1].Summer;
             }},
            {10,
             [](TCompanyPowerPrice& t) -> Tariff::TSeason& {
                 return t.FlexibleHighLoadPlans[0].Summer;
             }},
            {11,
             [](TCompanyPowerPrice& t) -> Tariff::TSeason& {
                 return t.FlexibleLowTensionPlans[0].Summer;
             }},
            {16,
             [](TCompanyPowerPrice& t) -> Tariff::TSeason& {
                 return t.PeakShiftUnitPlans[0].Summer;
             }},
            {21,
             [](TCompanyPowerPrice& t) -> Tariff::TSeason& {
                 return t.SeasonHighLoadPlans[0].Summer;
             }},
            {22,
             [](TCompanyPowerPrice& t) -> Tariff::TSeason& {
                 return t.PeakLowTensionPlans[0].Summer;
             }},
        };
    for (const auto& [kind, seasonOf] : kinds) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const TEnergyPrice tariff = ResidentialTariff(kind, 3);
        // Before C++20 a lambda cannot capture a structured binding, so the function gets an
        // ordinary name first.
        const auto& season = seasonOf;
        // Starts from fresh tables each time, so the seasons tried do not affect one another.
        auto charges = [&](Tariff::TSeason value) {
            TCompanyPowerPrice tables = ChargeTables();
            season(tables) = value;
            return Charged(tariff, Tariff::PurchaseMode, TableOf(100, 50, 200), tables);
        };
        // No month has the number 13, so this gives the charges without any season.
        const TMonthlyBandTable never = charges({13, 13});
        EXPECT_EQ(charges({8, 7}), never);
        // A plan that ignored its season would pass the comparison above; this one fails it. Month
        // 7 is August.
        EXPECT_NE(charges({1, 12}).Money(7), never.Money(7));
        // A season of August alone must leave September unchanged and alter August.
        EXPECT_EQ(charges({8, 8}).Money(8), never.Money(8));
        EXPECT_NE(charges({8, 8}).Money(7), never.Money(7));
    }
}

// Kind 0 charges the flat price whether or not a plan index is set. A missing index, an index
// outside the tables or an unknown kind charges nothing, yet the calculation still reports
// success, since Charged expects true.
TEST_F(MonthlyCharges, EveryIndustrialPlanKind) {
    struct Case {
        int32_t kind;
        int32_t index;
        // Utility 0 is a case of its own. Kind 1 keeps the price outside summer all year, and kind
        // 2 charges 100 x 22 + 200 x 10 in both months, leaving out band 1.
        int32_t company;
        double july;
        double january;
    };
    // Bands 100, 50, 200 kWh; contract 50 kW; unit charge 1,000 per kW.
    const Case cases[] = {
        {0, -1, 3, 7200, 7200},                           // (100 + 200) x 24
        {0, 2, 3, 7200, 7200},   {1, 2, 3, 55100, 54500}, // 50000 + 300 x 17 (else 15)
        {1, 2, 0, 54500, 54500},                          // utility 0 ignores the summer
        {2, 2, 3, 55700, 55000}, // 50000 + 100 x 22 + 50 x 30 + 200 x 10; 150 x 20 + 2000
        {2, 2, 0, 54200, 54200}, // 50000 + 100 x 22 + 200 x 10
        {1, -1, 3, 0, 0},        // no plan chosen
        {2, 99, 3, 0, 0},        // no place of the tables
        {1, 30, 3, 0, 0},        {3, 2, 3, 0, 0}, // no such kind
        {-1, 2, 3, 0, 0},
    };
    const TCompanyPowerPrice tables = ChargeTables();
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + ", index " + std::to_string(c.index) +
                     ", utility " + std::to_string(c.company));
        TEnergyPrice tariff = IndustryTariff(c.kind, c.index, c.company);
        // The residential selection plays no part for an industrial customer.
        tariff.ResidentialPlanId = -1;
        const TMonthlyBandTable table =
            Charged(tariff, Tariff::PurchaseMode, TableOf(100, 50, 200), tables);
        EXPECT_DOUBLE_EQ(table.Money(6), c.july);
        EXPECT_DOUBLE_EQ(table.Money(0), c.january);
    }
    // Sold mode: no basic part.
    const TMonthlyBandTable sold =
        Charged(IndustryTariff(1, 2, 3), Tariff::SoldMode, TableOf(100, 50, 200), tables);
    // 300 kWh at the summer price of 17, without the 50000 for the contract.
    EXPECT_DOUBLE_EQ(sold.Money(6), 5100.0);
}

TEST_F(MonthlyCharges, IndustrialSummerOfTheDefaultSeasonStarts) {
    TCompanyPowerPrice tables = ChargeTables();
    tables.SetDefaults(3); // season starts (3, 7, 10, 12)
    const TMonthlyBandTable t =
        Charged(IndustryTariff(1, 2, 3), Tariff::SoldMode, TableOf(1, 0, 0), tables);
    // One kilowatt-hour makes the money equal the price, so each month shows its season.
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(t.Money(m), m >= 6 && m <= 8 ? 17.0 : 15.0) << m + 1;
    }
    tables.IndustrySeasonStart = {3, 7, 1, 12}; // autumn in January: summer to December
    EXPECT_EQ(
        Charged(IndustryTariff(1, 2, 3), Tariff::SoldMode, TableOf(1, 0, 0), tables).Money(11),
        17.0);
}

TEST_F(MonthlyCharges, FuelAdjustmentOnPositivePurchaseMonths) {
    TCompanyPowerPrice tables = ChargeTables();
    // The two adjustments differ, so the sums show which one was applied.
    tables.ResidentialFuelAdjustment = 2.0;
    tables.IndustryFuelAdjustment = 3.0;
    TMonthlyBandTable energies = TableOf(100, 50, 200);
    // February gets no energy, so it has neither a charge nor an adjustment.
    energies.Energy(0, 1) = 0.0;
    energies.Energy(1, 1) = 0.0;
    energies.Energy(2, 1) = 0.0;

    // Kind 0: 6000 + 300 x 2; the empty February stays 0.
    TMonthlyBandTable t = Charged(ResidentialTariff(0, 2), Tariff::PurchaseMode, energies, tables);
    // The adjustment counts the energy of the plan's bands: 300 kWh with two bands, 350 with
    // three.
    EXPECT_EQ(t.Money(0), 6600.0);
    EXPECT_EQ(t.Money(1), 0.0);
    // The kind-17 plan charges no day energy at its limit, yet the fuel
    // adjustment counts the whole energy of the month.
    t = Charged(ResidentialTariff(17, 2), Tariff::PurchaseMode, energies, tables);
    EXPECT_EQ(t.Money(0), 3600.0 + 300.0 * 2.0);
    // A kind that charges nothing gets nothing.
    t = Charged(ResidentialTariff(40, 3), Tariff::PurchaseMode, energies, tables);
    EXPECT_EQ(t.Money(0), 0.0);
    // Three bands: all of them count.
    t = Charged(ResidentialTariff(5, 3), Tariff::PurchaseMode, energies, tables);
    EXPECT_EQ(t.Money(0), 8250.0 + 350.0 * 2.0);
    // Sold mode has none.
    t = Charged(ResidentialTariff(0, 2), Tariff::SoldMode, energies, tables);
    EXPECT_EQ(t.Money(0), 6000.0);
    // Industrial: the industrial adjustment, on all three bands for kind 2
    // outside utility 0.
    t = Charged(IndustryTariff(0, -1, 3), Tariff::PurchaseMode, energies, tables);
    EXPECT_EQ(t.Money(0), 7200.0 + 300.0 * 3.0);
    t = Charged(IndustryTariff(2, 2, 3), Tariff::PurchaseMode, energies, tables);
    EXPECT_EQ(t.Money(0), 55000.0 + 350.0 * 3.0);
    t = Charged(IndustryTariff(2, 2, 0), Tariff::PurchaseMode, energies, tables);
    EXPECT_EQ(t.Money(0), 54200.0 + 300.0 * 3.0);
    // Zero prices: no charge, no adjustment.
    TEnergyPrice free = ResidentialTariff(0, 2);
    // The adjustment depends on a positive charge and not on energy: 300 kWh at no price stay at
    // 0.
    free.PurchasePrice = 0.0;
    EXPECT_EQ(Charged(free, Tariff::PurchaseMode, energies, tables).Money(0), 0.0);
}

TEST_F(MonthlyCharges, NoPlanIsTheFlatPriceOfTwoBands) {
    TEnergyPrice tariff = ResidentialTariff(5, 3);
    // The catalogue still holds a three-band plan of kind 5, but without a selection neither its
    // prices nor its band count apply.
    tariff.ResidentialPlanId = -1;
    const TMonthlyBandTable t =
        Charged(tariff, Tariff::PurchaseMode, TableOf(100, 50, 200), ChargeTables());
    EXPECT_EQ(t.Money(0), 300.0 * 20.0) << "band 1 is not charged";
    // An id the catalogue lacks: kind 0 with no bands known.
    tariff.ResidentialPlanId = 99;
    EXPECT_EQ(Charged(tariff, Tariff::PurchaseMode, TableOf(100, 50, 200), ChargeTables()).Money(0),
              300.0 * 20.0);
}

TEST_F(MonthlyCharges, TablesReadOncePerRunGiveTheSameCharges) {
    // A tariff file of company 5 with its own metered plan and fuel adjustment.
    TCompanyPowerPrice five = ChargeTables();
    five.SetDefaults(5);
    // Put in again after SetDefaults, so that the expected sums rest on the example prices
    // whatever the defaults hold.
    five.MeteredPlans = ChargeTables().MeteredPlans;
    five.ResidentialFuelAdjustment = 1.5;
    five.IndustryFuelAdjustment = 2.5;
    // The rest of the test reads these files, so it stops here if they cannot be written.
    ASSERT_TRUE(WritePowerPriceFiles({five}, {0}, {0}));

    const TEnergyPrice tariff = ResidentialTariff(1, 2);
    TMonthlyBandTable read = TableOf(400, 0, 0);
    // Without a tables argument the call reads the tariff files itself. Reading the tables once
    // and passing them in must give the same result.
    ASSERT_TRUE(CalcMonthlyCharges(tariff, Tariff::PurchaseMode, read));
    // 9900 as in the tier example, plus the adjustment of 1.5 on 400 kWh: 10500.
    EXPECT_EQ(read.Money(0), 9900.0 + 400.0 * 1.5);
    const TCompanyPowerPrice once = Tariff::ReadChargeTables(5);
    EXPECT_EQ(once.ResidentialFuelAdjustment, 1.5);
    EXPECT_EQ(Charged(tariff, Tariff::PurchaseMode, TableOf(400, 0, 0), once), read);

    EXPECT_TRUE(once.ResidentialHeld);

    // Without the residential file only the utility's defaults apply, even
    // though the industrial file is there: the plan has no prices, so the
    // flat built-in price stands in for it.
    fs::remove(SettingsDir() / Tariff::kResidentialFileName);
    const TCompanyPowerPrice defaults = Tariff::ReadChargeTables(5);
    // The industrial file written above holds 2.5, so 0 shows that it was not used on its own.
    EXPECT_EQ(defaults.IndustryFuelAdjustment, 0.0);
    EXPECT_EQ(defaults.MeteredPlans[0], TMeteredLightingPlan());
    EXPECT_FALSE(defaults.ResidentialHeld);
    TMonthlyBandTable unread = TableOf(400, 0, 0);
    ASSERT_TRUE(CalcMonthlyCharges(tariff, Tariff::PurchaseMode, unread));
    // 400 x 20 = 8000, with no minimum charge and no fuel adjustment.
    EXPECT_EQ(unread.Money(0), 400.0 * tariff.PurchasePrice);
}

// The tier charge against the integral of its marginal price: each tier's
// overlap with [L0, x] times the tier's price.
double TierOracle(double x, const std::array<int32_t, 3>& l, const std::array<double, 3>& p) {
    std::vector<std::pair<double, double>> bounds; // tier start, price
    // The first tier is always there, even with a limit of 0. A 0 in the second place ends the
    // list, and the third limit is then not looked at.
    bounds.emplace_back(l[0], p[0]);
    if (l[1] != 0) {
        bounds.emplace_back(l[1], p[1]);
        if (l[2] != 0) {
            bounds.emplace_back(l[2], p[2]);
        }
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const double lo = bounds[i].first;
        // The last tier has no end; 1e300 stands in for infinity.
        const double hi = i + 1 < bounds.size() ? bounds[i + 1].first : 1e300;
        const double overlap = std::min(x, hi) - lo;
        // Energy below the start of a tier gives a negative overlap, which must not lower the sum.
        // With limits 15, 120, 300 and prices 20, 25, 30, an energy of 400 gives 2100 + 4500 +
        // 3000 = 9600.
        if (overlap > 0.0) {
            sum += overlap * bounds[i].second;
        }
    }
    return sum;
}

TEST(TierCharge, AgreesWithTheMarginalPriceIntegral) {
    std::mt19937 random(1051);
    std::uniform_int_distribution<int32_t> limit(0, 1000);
    std::uniform_int_distribution<int> shape(0, 2);
    std::uniform_real_distribution<double> price(-50.0, 50.0);
    // Negative energies are drawn as well. They lie below any first limit, so the expected charge
    // is 0.
    std::uniform_real_distribution<double> energy(-10.0, 3000.0);
    for (int n = 0; n < 3000; ++n) {
        std::array<int32_t, 3> l{limit(random), 0, 0};
        const int tiers = shape(random);
        if (tiers >= 1) {
            // The added 1 keeps the limits rising and above 0; a second limit of 0 would mean that
            // the tier does not exist.
            l[1] = l[0] + 1 + limit(random);
        }
        if (tiers == 2) {
            l[2] = l[1] + 1 + limit(random);
        }
        // Values in braces are drawn from left to right, so a seed gives the same prices in the
        // same places.
        const std::array<double, 3> p{price(random), price(random), price(random)};
        const double x = energy(random);
        const double expected = TierOracle(x, l, p);
        // The tolerance grows with the charge, and its constant part covers sums near zero, where
        // prices of opposite sign cancel out.
        EXPECT_NEAR(Tariff::TierCharge(x, l, p), expected, 1e-9 * (1.0 + std::fabs(expected)))
            << "limits " << l[0] << " " << l[1] << " " << l[2] << " x " << x;
    }
}

TEST(TierCharge, NeverFallsWithMoreEnergyForNonNegativePrices) {
    std::mt19937 random(1052);
    std::uniform_int_distribution<int32_t> limit(0, 800);
    std::uniform_real_distribution<double> price(0.0, 40.0);
    std::uniform_real_distribution<double> energy(0.0, 3000.0);
    for (int n = 0; n < 2000; ++n) {
        std::array<int32_t, 3> l{limit(random), 0, 0};
        // The remainder of n sets the number of tiers: 0 gives one, 1 gives two and 2 gives three.
        l[1] = n % 3 == 0 ? 0 : l[0] + limit(random) + 1;
        l[2] = n % 3 != 2 ? 0 : l[1] + limit(random) + 1;
        const std::array<double, 3> p{price(random), price(random), price(random)};
        double a = energy(random);
        double b = energy(random);
        if (a > b) {
            std::swap(a, b);
        }
        // Ordering the two energies first lets one comparison serve each pair. The small allowance
        // is for rounding only.
        EXPECT_LE(Tariff::TierCharge(a, l, p), Tariff::TierCharge(b, l, p) + 1e-9)
            << "limits " << l[0] << " " << l[1] << " " << l[2] << " " << a << " " << b;
        EXPECT_GE(Tariff::TierCharge(a, l, p), 0.0);
    }
}

} // namespace

} // namespace economics_monthlycharges_test_file
