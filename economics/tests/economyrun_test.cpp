#include "economics/econo.h"

#include "core/tolerance.h"
#include "economics/companytariff.h"
#include "economics/tests/tarifffolders.h"
#include "localisation/transstring.h"
#include "yield/coveredperiod.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace economics_economyrun_test_file {

namespace {

using EconomicsTest::TTariffFolders;

// A yield result of one inverter with one step per hour: AC energy x at each
// (year, month, day, hour).
struct THour {
    int year, month, day, hour;
    double ac;
};

std::unique_ptr<Twatt> WattOf(const std::vector<THour>& hours, int calcMode, int channels = 46) {
    auto watt = std::make_unique<Twatt>();
    watt->calcMode = calcMode;
    for (const THour& h : hours) {
        TDataEachTime record;
        record.chCount = channels;
        record.time = Ttime(h.year, h.month, h.day, h.hour, 0, 0);
        record.SetInverterCount(1);
        record.SetValue(ChAcEnergy, h.ac, 0);
        watt->results.push_back(record);
    }
    return watt;
}

// One hour of x kWh in every month of 2021.
std::unique_ptr<Twatt> EveryMonth(double x, int calcMode = 1) {
    std::vector<THour> hours;
    for (int m = 1; m <= 12; ++m) {
        hours.push_back({2021, m, 15, 11, x});
    }
    return WattOf(hours, calcMode);
}

class EconomyRun : public TTariffFolders {
protected:
    // Residential, no catalogue plan (every hour in band 0), flat prices,
    // 60 per cent sold, no load.
    static void FlatTariff(TEcono& model) {
        TEnergyPrice& t = model.Tariff;
        t.CustomerKind = 0;
        t.ResidentialPlanId = -1;
        t.PurchasePrice = 1.0;
        t.SellPrice = 2.0;
        t.SellSurplusAtSellPrice = true;
        t.UseYearlySellPrices = 0;
        t.ResidentialSellRateKind = 0;
        t.ResidentialSellRates.SetAll(60.0);
        t.LoadFactor = 1.0;
        t.DeteriorationRate = 0.0;
        t.PriceIncreaseRate = 0.0;
        t.LoadTable.Clear();
        model.SystemCost.InitialCosts.clear();
        model.SystemCost.RunningCosts.clear();
        model.SystemCost.LoanUsed = false;
        model.SystemCost.StartYear = 2021;
        model.SystemCost.StartMonth = 1;
    }
    static TInitialCostItem Row(const std::string& amount, int32_t kind) {
        TInitialCostItem item;
        item.Kind = kind;
        item.Amount = amount;
        return item;
    }
};

TEST_F(EconomyRun, RepresentativeDaysStandForTheirMonths) {
    TEcono model;
    FlatTariff(model);
    const auto leap = WattOf({{2020, 1, 15, 10, 2.0}, {2020, 2, 15, 10, 1.0}}, 2);
    model.AllocateMonthlyEnergy(*leap, 0);
    EXPECT_DOUBLE_EQ(model.Tariff.MonthlyGeneration[0], 62.0);
    EXPECT_DOUBLE_EQ(model.Tariff.MonthlyGeneration[1], 29.0);
    EXPECT_EQ(model.Tariff.MonthlyGeneration[2], 0.0);
    model.AllocateMonthlyEnergy(*WattOf({{2021, 2, 15, 10, 1.0}}, 0), 0);
    EXPECT_DOUBLE_EQ(model.Tariff.MonthlyGeneration[1], 28.0);
    for (int mode : {1, 3}) {
        model.AllocateMonthlyEnergy(*WattOf({{2021, 2, 15, 10, 1.0}, {2021, 2, 16, 10, 1.0}}, mode),
                                    0);
        EXPECT_DOUBLE_EQ(model.Tariff.MonthlyGeneration[1], 2.0) << mode;
    }
}

TEST_F(EconomyRun, SelfUseBeyondTheLoadIsSold) {
    TEcono model;
    FlatTariff(model);
    TEnergyPrice& t = model.Tariff;
    t.LoadTable.Energy(0, 0) = 10.0;
    // 62 kWh in January, 60 per cent sold: 24.8 would stay on site.
    model.AllocateMonthlyEnergy(*WattOf({{2020, 1, 15, 10, 2.0}}, 2), 0);
    EXPECT_DOUBLE_EQ(t.SoldTable.Energy(0, 0), 52.0);
    EXPECT_DOUBLE_EQ(t.PurchaseWithPvTable.Energy(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(t.PurchaseWithoutPvTable.Energy(0, 0), 10.0);
    EXPECT_DOUBLE_EQ(t.SoldTable.Money(0), 52.0) << "sold at the sell price: kWh";
    EXPECT_DOUBLE_EQ(t.PurchaseWithoutPvTable.Money(0), 10.0);

    // Load factor 0.8 on 100 kWh: buying starts from 80.
    t.LoadTable.Energy(0, 0) = 100.0;
    t.LoadFactor = 0.8;
    model.AllocateMonthlyEnergy(*WattOf({{2020, 1, 15, 10, 2.0}}, 2), 0);
    EXPECT_DOUBLE_EQ(t.SoldTable.Energy(0, 0), 62.0 * 0.6);
    EXPECT_DOUBLE_EQ(t.PurchaseWithPvTable.Energy(0, 0), 80.0 - 62.0 * 0.4);
    EXPECT_DOUBLE_EQ(t.PurchaseWithoutPvTable.Energy(0, 0), 100.0);
    EXPECT_DOUBLE_EQ(t.MonthlyLoad[0], 100.0);
    // A month without rows keeps the load as it is, unreduced.
    EXPECT_EQ(t.LoadTable.Energy(0, 3), 0.0);
    t.LoadTable.Energy(0, 3) = 40.0;
    model.AllocateMonthlyEnergy(*WattOf({{2020, 1, 15, 10, 2.0}}, 2), 0);
    EXPECT_DOUBLE_EQ(t.PurchaseWithPvTable.Energy(0, 3), 40.0);
    EXPECT_EQ(t.SoldTable.Energy(0, 3), 0.0);
}

TEST_F(EconomyRun, APlanOfKindZeroHasNoBand) {
    TEcono model;
    FlatTariff(model);
    TEnergyPrice& t = model.Tariff;
    // The company's tables from a tariff file: its plans, not the built-in
    // prices, decide the bands.
    TCompanyPowerPrice own;
    own.SetDefaults(t.CompanyIndex);
    ASSERT_TRUE(WritePowerPriceFiles({own}, {0}, {0}));
    TEnergyPrice::TResidentialPlanInfo plan;
    plan.PlanId = 2;
    plan.PlanKind = 0;
    plan.BandCount = 2;
    t.ResidentialPlansOf(t.CompanyIndex) = {plan};
    t.ResidentialPlanId = 2;
    t.LoadTable.Energy(0, 0) = 100.0;
    t.LoadFactor = 0.8;
    model.AllocateMonthlyEnergy(*WattOf({{2020, 1, 15, 10, 2.0}}, 2), 0);
    EXPECT_DOUBLE_EQ(t.MonthlyGeneration[0], 62.0);
    EXPECT_EQ(t.SoldTable.Energy(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(t.PurchaseWithPvTable.Energy(0, 0), 80.0);
}

TEST_F(EconomyRun, SixChannelsOrFewerCarryNoEnergy) {
    TEcono model;
    FlatTariff(model);
    model.AllocateMonthlyEnergy(*WattOf({{2020, 1, 15, 10, 2.0}}, 2, 6), 0);
    EXPECT_EQ(model.Tariff.MonthlyGeneration[0], 0.0);
    model.AllocateMonthlyEnergy(*WattOf({{2020, 1, 15, 10, 2.0}}, 2, 7), 0);
    EXPECT_DOUBLE_EQ(model.Tariff.MonthlyGeneration[0], 62.0);
}

TEST_F(EconomyRun, NoResultChangesNothing) {
    TEcono model;
    FlatTariff(model);
    model.Tariff.MonthlyGeneration[4] = 5.0;
    model.Tariff.SoldTable.Energy(1, 4) = 3.0;
    const Twatt empty;
    model.AllocateMonthlyEnergy(empty, 0);
    EXPECT_EQ(model.Tariff.MonthlyGeneration[4], 5.0);
    EXPECT_EQ(model.Tariff.SoldTable.Energy(1, 4), 3.0);
    model.RunEconomy(empty, 0, 0, 0);
    EXPECT_EQ(model.MonthlySeries.size(), 12u);
    EXPECT_EQ(model.ChargeSeries.size(), 12u);
    EXPECT_EQ(model.CostRecoverySeries.size(), 1201u);
}

TEST_F(EconomyRun, DeteriorationByTheYearOfOperation) {
    TEcono model;
    FlatTariff(model);
    model.Tariff.DeteriorationRate = 0.005;
    const auto watt = WattOf({{2020, 1, 15, 10, 2.0}}, 2);
    model.AllocateMonthlyEnergy(*watt, 10);
    EXPECT_DOUBLE_EQ(model.Tariff.MonthlyGeneration[0], 62.0 * std::pow(0.995, 10));
    // After the whole run the tables describe the first year again.
    model.RunEconomy(*watt, 0, 0, 0);
    EXPECT_DOUBLE_EQ(model.Tariff.MonthlyGeneration[0], 62.0);
    EXPECT_DOUBLE_EQ(model.MonthlySeries[0].values[0], 62.0);
}

TEST_F(EconomyRun, PaybackOfAConstantSaving) {
    TEcono model;
    FlatTariff(model);
    // No load: all 100 kWh of each month are sold at 100.
    model.Tariff.SellPrice = 100.0;
    model.SystemCost.InitialCosts = {Row("1000000", TInitialCostItem::Item),
                                     Row("1000000", TInitialCostItem::Subtotal),
                                     Row("abc", TInitialCostItem::Item)};
    model.RunEconomy(*EveryMonth(100.0), 0, 0, 0);
    ASSERT_EQ(model.CostRecoverySeries.size(), 1201u);
    EXPECT_EQ(model.GetCumulativeCost(0), 1000000.0) << "a subtotal is not counted";
    EXPECT_EQ(model.GetCumulativeSavings(0), 0.0);
    EXPECT_EQ(model.GetCumulativeSavings(1), 10000.0);
    EXPECT_EQ(model.GetCumulativeSavings(99), 990000.0);
    EXPECT_EQ(model.PaybackMonths, 100);
    EXPECT_EQ(model.CostRecoverySeries[24].values[0], 2.0);
    EXPECT_DOUBLE_EQ(model.CostRecoverySeries[30].values[0], 2.5);

    // Scale 2: the series carry ten-thousands.
    model.RunEconomy(*EveryMonth(100.0), 0, 2, 0);
    EXPECT_EQ(model.GetCumulativeCost(0), 100.0);
    EXPECT_EQ(model.GetCumulativeSavings(1), 1.0);
    EXPECT_EQ(model.CostRecoverySeries[1].units[1], "万円");

    // Never paid back.
    model.Tariff.SellPrice = 0.0;
    model.RunEconomy(*EveryMonth(100.0), 0, 0, 0);
    EXPECT_EQ(model.PaybackMonths, TEcono::kNoPayback);
    EXPECT_EQ(model.CostRecoverySeries.size(), 1201u);
}

TEST_F(EconomyRun, LoanInterestAndRunningCosts) {
    TEcono model;
    FlatTariff(model);
    model.SystemCost.InitialCosts = {Row("1000", TInitialCostItem::Item)};
    model.SystemCost.TaxPercent = 10.0; // not added
    TCost monthly;
    monthly.Interval = TCost::Monthly;
    monthly.Amount = 5.0;
    TCost yearly;
    yearly.Interval = TCost::Yearly;
    yearly.Amount = 120.0;
    TCost unused;
    unused.Interval = TCost::NewLine;
    unused.Amount = 1e6;
    model.SystemCost.RunningCosts = {monthly, yearly, unused};
    model.SystemCost.LoanUsed = true;
    model.SystemCost.Loan.SetAmount(1000.0);
    const double interest =
        model.SystemCost.Loan.TotalRepayment() - model.SystemCost.Loan.GetAmount();
    model.RunEconomy(*EveryMonth(0.0), 0, 0, 0);
    EXPECT_DOUBLE_EQ(model.GetCumulativeCost(0), 1000.0 + interest);
    EXPECT_DOUBLE_EQ(model.GetCumulativeCost(2), 1000.0 + interest + 2 * 15.0);
}

TEST_F(EconomyRun, PriceIncreaseOnPurchaseSavings) {
    TEcono model;
    FlatTariff(model);
    TEnergyPrice& t = model.Tariff;
    t.PriceIncreaseRate = 0.12;
    t.SellPrice = 0.0;
    t.ResidentialSellRates.SetAll(0.0);
    for (int m = 0; m < 12; ++m) {
        t.LoadTable.Energy(0, m) = 100.0;
    }
    model.SystemCost.StartMonth = 11;
    model.RunEconomy(*EveryMonth(50.0), 0, 0, 0);
    EXPECT_DOUBLE_EQ(model.GetCumulativeSavings(1), 50.0 * 1.01);
    EXPECT_DOUBLE_EQ(model.GetCumulativeSavings(2), 50.0 * 1.01 + 50.0 * 1.01 * 1.01);
}

// The cost recovery's first month is the one after the system's start
// month, December's next January: with nothing bought in January (no load)
// and 50 saved in every other month, a start in November saves 50, 50, 100
// by its first three months, one in December 0, 50, 100, one in January 50,
// 100, 150.
TEST_F(EconomyRun, CostRecoveryStartsAfterTheStartMonthUpToDecember) {
    const struct {
        int32_t start;
        double savings[3];
    } cases[] = {{11, {50.0, 50.0, 100.0}}, {12, {0.0, 50.0, 100.0}}, {1, {50.0, 100.0, 150.0}}};
    for (const auto& c : cases) {
        TEcono model;
        FlatTariff(model);
        TEnergyPrice& t = model.Tariff;
        t.SellPrice = 0.0;
        t.ResidentialSellRates.SetAll(0.0);
        for (int m = 1; m < 12; ++m) {
            t.LoadTable.Energy(0, m) = 100.0;
        }
        t.LoadTable.Energy(0, 0) = 0.0;
        model.SystemCost.StartMonth = c.start;
        model.RunEconomy(*EveryMonth(50.0), 0, 0, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(model.GetCumulativeSavings(i + 1), c.savings[i])
                << c.start << " month " << i + 1;
        }
    }
}

TEST_F(EconomyRun, MonthlyAndChargeSeries) {
    TEcono model;
    FlatTariff(model);
    TEnergyPrice& t = model.Tariff;
    for (int m = 0; m < 12; ++m) {
        t.LoadTable.Energy(0, m) = 100.0;
    }
    model.SystemCost.StartMonth = 7; // the series still run January to December
    model.RunEconomy(*EveryMonth(50.0), 0, 0, 1);
    ASSERT_EQ(model.MonthlySeries.size(), 12u);
    ASSERT_EQ(model.ChargeSeries.size(), 12u);
    // 50 kWh: 30 sold at 2, 20 used on site; 80 bought of 100 at 1.
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        const Tch& monthly = model.MonthlySeries[static_cast<std::size_t>(m)];
        EXPECT_DOUBLE_EQ(monthly.values[0], 50.0);
        EXPECT_DOUBLE_EQ(monthly.values[1], 100.0);
        EXPECT_DOUBLE_EQ(monthly.values[2], 100.0 - 80.0 + 60.0);
        EXPECT_EQ(monthly.chCount, 3);
        EXPECT_EQ(monthly.time.GetYear(), 2021);
        EXPECT_EQ(monthly.time.GetMonth(), m + 1);
        EXPECT_EQ(monthly.time.GetDay(), 1);
        const Tch& charge = model.ChargeSeries[static_cast<std::size_t>(m)];
        EXPECT_DOUBLE_EQ(charge.values[0], 60.0 / 1000.0);
        EXPECT_DOUBLE_EQ(charge.values[1], 80.0 / 1000.0);
        EXPECT_DOUBLE_EQ(charge.values[2], 80.0 / 1000.0);
    }
    EXPECT_EQ(model.ChargeSeries[0].units[0], "千円");

    // Yearly sell prices: the series take year 1.
    t.UseYearlySellPrices = 1;
    t.ResidentialSellPrices.Clear();
    t.ResidentialSellPrices.SetValue(1, 3.0);
    t.ResidentialSellPrices.SetValue(2, 0.0);
    model.RunEconomy(*EveryMonth(50.0), 0, 0, 0);
    EXPECT_DOUBLE_EQ(model.ChargeSeries[0].values[0], 90.0);
    // Months 1 to 11 sell at the price of year 1, month 12 already at year 2's.
    EXPECT_DOUBLE_EQ(model.GetCumulativeSavings(11) - model.GetCumulativeSavings(10), 110.0);
    EXPECT_DOUBLE_EQ(model.GetCumulativeSavings(12) - model.GetCumulativeSavings(11), 20.0)
        << "year 2 sells at 0";
}

TEST_F(EconomyRun, OneRunEqualsTheStepsOneByOne) {
    TEcono model;
    FlatTariff(model);
    model.Tariff.DeteriorationRate = 0.01;
    model.Tariff.PriceIncreaseRate = 0.02;
    model.Tariff.LoadTable.Energy(0, 2) = 30.0;
    model.SystemCost.InitialCosts = {Row("50000", TInitialCostItem::Item)};
    const auto watt = EveryMonth(40.0, 2);
    TEcono steps = model;
    model.RunEconomy(*watt, 2, 1, 3);
    steps.AllocateMonthlyEnergy(*watt, 0);
    steps.BuildMonthlySeries(2);
    steps.BuildChargeSeries(3);
    steps.BuildCostRecoverySeries(*watt, 1);
    EXPECT_EQ(model.MonthlySeries, steps.MonthlySeries);
    EXPECT_EQ(model.ChargeSeries, steps.ChargeSeries);
    EXPECT_EQ(model.CostRecoverySeries, steps.CostRecoverySeries);
    EXPECT_EQ(model.PaybackMonths, steps.PaybackMonths);
}

// The allocation as it was written hour by hour, the oracle of the one that
// takes the hours apart once: the monthly generation and the sold and bought
// energies of each band.
struct TAllocated {
    std::array<double, 12> generation{};
    TMonthlyBandTable sold;
    TMonthlyBandTable withPv;
};

TAllocated AllocateHourByHour(const TEcono& model, const TEcono::TRunInput& input, int year) {
    const TEnergyPrice& t = model.Tariff;
    TAllocated out;
    out.withPv.Assign(t.LoadTable);
    std::vector<double> fractions;
    t.ResidentialSellRates.ToMonthlyFractions(t.ResidentialSellRateKind, fractions);
    const double remaining = std::pow(1.0 - t.DeteriorationRate, year);
    const bool dayPeriods = input.CalcPeriod == 0 || input.CalcPeriod == 2;
    const std::array<int, 24> bands = model.BandsOfHours(input.Tables);
    double generation = 0.0;
    std::array<double, 3> energy{};
    std::array<double, 3> sold{};
    const auto& rows = input.Hours;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto& row = rows[k];
        const double x = row.carries ? row.energy * remaining : 0.0;
        generation += x;
        const int month = row.month;
        const std::size_t monthIndex = static_cast<std::size_t>(month - 1);
        const double share = monthIndex < fractions.size() ? fractions[monthIndex] : 0.0;
        const int hour = row.hour;
        const int band = hour >= 0 && hour < 24 ? bands[static_cast<std::size_t>(hour)] : -1;
        if (band >= 0) {
            energy[static_cast<std::size_t>(band)] += x;
            sold[static_cast<std::size_t>(band)] += x * share;
        }
        const bool closes = k + 1 == rows.size() || rows[k + 1].month != month;
        if (!closes || month < 1 || month > 12) {
            continue;
        }
        const double days =
            dayPeriods ? static_cast<double>(Ttime::DaysInMonth(row.year, month)) : 1.0;
        const int m = month - 1;
        out.generation[monthIndex] = days * generation;
        for (int b = 0; b < 3; ++b) {
            const std::size_t bi = static_cast<std::size_t>(b);
            const double e = days * energy[bi];
            double s = days * sold[bi];
            const double load = out.withPv.Energy(b, m) * t.LoadFactor;
            if (e - s > load) {
                s = e - load;
            }
            out.sold.Energy(b, m) = s;
            out.withPv.Energy(b, m) = load - (e - s);
        }
        generation = 0.0;
        energy.fill(0.0);
        sold.fill(0.0);
    }
    return out;
}

void ExpectAllocated(const TEcono& model, const TAllocated& expected, const std::string& what) {
    const TEnergyPrice& t = model.Tariff;
    for (int m = 0; m < 12; ++m) {
        ASSERT_TRUE(SameBits(t.MonthlyGeneration[static_cast<std::size_t>(m)],
                             expected.generation[static_cast<std::size_t>(m)]))
            << what << " month " << m;
        for (int b = 0; b < 3; ++b) {
            ASSERT_TRUE(SameBits(t.SoldTable.Energy(b, m), expected.sold.Energy(b, m)))
                << what << " sold, band " << b << " month " << m;
            ASSERT_TRUE(SameBits(t.PurchaseWithPvTable.Energy(b, m), expected.withPv.Energy(b, m)))
                << what << " bought, band " << b << " month " << m;
        }
    }
}

// Random runs of hours, with months and hours out of range, hours that carry
// no energy, hours of no band and several plans: bit for bit as hour by hour,
// in a single allocation and in the last year of the cost recovery, which
// takes the hours apart once for all its years.
TEST_F(EconomyRun, AllocationAgreesWithTheHourByHourOne) {
    std::mt19937 random(2207);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 60; ++trial) {
        TEcono model;
        FlatTariff(model);
        TEnergyPrice& t = model.Tariff;
        t.DeteriorationRate = 0.05 * unit(random);
        t.LoadFactor = 0.5 + unit(random);
        t.ResidentialSellRateKind = 0;
        t.ResidentialSellRates.SetAll(100.0 * unit(random));
        for (int b = 0; b < 3; ++b) {
            for (int m = 0; m < 12; ++m) {
                t.LoadTable.Energy(b, m) = unit(random) < 0.5 ? 0.0 : 400.0 * unit(random);
            }
        }
        TEcono::TRunInput input;
        input.HasResult = true;
        input.CalcPeriod = trial % 3;
        input.Tables.ResidentialHeld = true;
        for (int h = 0; h < 24; ++h) {
            const auto i = static_cast<std::size_t>(h);
            input.Tables.TimePlans[0].HourBands[i] = (h + trial) % 3 == 0 ? 1 : 0;
            input.Tables.PeakShiftPlans[0].HourBands[i] = (h + trial) % 4; // 3: no band
        }
        TEnergyPrice::TResidentialPlanInfo plan;
        plan.PlanId = 1;
        plan.PlanKind = trial % 3 == 0 ? 4 : (trial % 3 == 1 ? 8 : 1);
        t.ResidentialPlansOf(t.CompanyIndex) = {plan};
        t.ResidentialPlanId = 1;
        int month = 1 + trial % 12;
        const int hours = 1 + static_cast<int>(unit(random) * 400);
        for (int k = 0; k < hours; ++k) {
            if (unit(random) < 0.05) {
                // Another month, now and then one out of range.
                month = static_cast<int>(unit(random) * 14);
            }
            TEcono::THourEnergy hour;
            hour.energy = unit(random) < 0.1 ? 0.0 : 10.0 * unit(random) - 1.0;
            hour.carries = unit(random) < 0.9;
            hour.year = 2020 + static_cast<int>(unit(random) * 2);
            hour.month = month;
            hour.hour = static_cast<int>(unit(random) * 26) - 1;
            input.Hours.push_back(hour);
        }
        const int year = static_cast<int>(unit(random) * 5);
        model.AllocateMonthlyEnergy(input, year);
        ExpectAllocated(model, AllocateHourByHour(model, input, year),
                        "trial " + std::to_string(trial));
        model.BuildCostRecoverySeries(input, 0);
        ExpectAllocated(model, AllocateHourByHour(model, input, TEcono::kLastMonth / 12),
                        "cost recovery, trial " + std::to_string(trial));
    }
}

TEST_F(EconomyRun, BandsOfTheHours) {
    TEcono model;
    TEnergyPrice& t = model.Tariff;
    TCompanyPowerPrice tables;
    // As a tariff file gives them.
    tables.ResidentialHeld = true;
    tables.IndustryHeld = true;
    for (int h = 0; h < 24; ++h) {
        const auto i = static_cast<std::size_t>(h);
        tables.TimePlans[0].HourBands[i] = h >= 7 && h < 23 ? 1 : 0;
        tables.PeakShiftPlans[0].HourBands[i] = h % 4; // 3: no band
        tables.IndustryHourBands[i] = h % 3;
    }
    auto bandsOf = [&](int32_t kind) {
        TEnergyPrice::TResidentialPlanInfo plan;
        plan.PlanId = 1;
        plan.PlanKind = kind;
        t.ResidentialPlansOf(t.CompanyIndex) = {plan};
        t.ResidentialPlanId = 1;
        return model.BandsOfHours(tables);
    };
    t.CustomerKind = 0;
    EXPECT_EQ(bandsOf(4)[6], 2);
    EXPECT_EQ(bandsOf(4)[7], 0);
    EXPECT_EQ(bandsOf(8)[1], 0);
    EXPECT_EQ(bandsOf(8)[2], 1);
    EXPECT_EQ(bandsOf(8)[3], -1);
    EXPECT_EQ(bandsOf(8)[4], 2);
    EXPECT_EQ(bandsOf(1)[3], 0);
    EXPECT_EQ(bandsOf(0)[3], -1);
    EXPECT_EQ(bandsOf(40)[3], -1);
    t.ResidentialPlanId = -1;
    EXPECT_EQ(model.BandsOfHours(tables)[3], 0);

    t.CustomerKind = 1;
    t.IndustryPlanKind = 2;
    t.CompanyIndex = 3;
    const auto industry = model.BandsOfHours(tables);
    EXPECT_EQ(industry[0], 2);
    EXPECT_EQ(industry[1], 0);
    EXPECT_EQ(industry[2], 1);
    t.CompanyIndex = 0;
    EXPECT_EQ(model.BandsOfHours(tables)[1], 2);
    EXPECT_EQ(model.BandsOfHours(tables)[8], 0);
    t.IndustryPlanKind = 1;
    EXPECT_EQ(model.BandsOfHours(tables)[1], 0);
    t.IndustryPlanKind = 5;
    EXPECT_EQ(model.BandsOfHours(tables)[1], -1);
}

// No tariff file is shipped. The Japanese default tariff names a plan, whose
// prices no file holds: the flat built-in prices stand in and the run says
// so. The other editions' default is a price per kWh of the load and price
// settings (the tariff dialog is not theirs): the run names those settings,
// never the built-in prices. A tariff file holding the company prices a plan
// and needs no notice; it does not make a price per kWh its own.
TEST_F(EconomyRun, TheRunNamesWhatPricedItsMoney) {
    using TSource = TEcono::TPriceSource;
    // The catalogue lists the Japanese default plan (metered lighting), as
    // the bundled one does.
    WriteText(ProgramDir() / "Env_data" / "ElectricityPlan" / "Residential" /
                  (std::to_string(TCompanyPowerPrice::kDefaultCompany) + ".csv"),
              "0,A,B,---,---,2,C,A,1\r\n");
    const struct {
        const char* locale;
        double price;
        TSource source;
        const char* notice;
    } editions[] = {{"JPN", 24.0, TSource::BuiltIn, "built-in prices"},
                    {"USA", 0.24, TSource::LoadSettings, "prices set in Load consumption"}};
    for (const auto& edition : editions) {
        SetLocale(edition.locale);
        TEcono model;
        TEnergyPrice& t = model.Tariff;
        ASSERT_EQ(t.ResidentialPlanId, std::string(edition.locale) == "JPN" ? 0 : -1);
        t.LoadTable.Energy(0, 0) = 100.0;
        model.AllocateMonthlyEnergy(*EveryMonth(1.0), 0);
        EXPECT_EQ(model.PriceSource, edition.source) << edition.locale;
        EXPECT_EQ(model.PriceNotice(), edition.notice) << edition.locale;
        EXPECT_NEAR(t.PurchaseWithoutPvTable.Money(0), 100.0 * edition.price, 1e-9)
            << edition.locale;
        EXPECT_GT(t.PurchaseWithoutPvTable.Money(0), t.PurchaseWithPvTable.Money(0))
            << edition.locale << ": the energy used on site is worth its price";
    }
    // An industrial customer on a price per kWh, and on a seasonal plan.
    SetLocale("USA");
    {
        TEcono model;
        model.Tariff.CustomerKind = 1;
        model.Tariff.IndustryPlanKind = 0;
        model.AllocateMonthlyEnergy(*EveryMonth(1.0), 0);
        EXPECT_EQ(model.PriceSource, TSource::LoadSettings);
        model.Tariff.IndustryPlanKind = 1;
        model.AllocateMonthlyEnergy(*EveryMonth(1.0), 0);
        EXPECT_EQ(model.PriceSource, TSource::BuiltIn);
    }
    // The company's own tables, read from a tariff file.
    SetLocale("JPN");
    TCompanyPowerPrice own;
    own.SetDefaults(TCompanyPowerPrice::kDefaultCompany);
    own.ResidentialPrice = 30.0;
    ASSERT_TRUE(WritePowerPriceFiles({own}, {0}, {0}));
    TEcono model;
    ASSERT_EQ(model.Tariff.ResidentialPlanId, 0);
    model.AllocateMonthlyEnergy(*EveryMonth(1.0), 0);
    EXPECT_EQ(model.PriceSource, TSource::TariffPlan);
    EXPECT_EQ(model.PriceNotice(), "");
    FlatTariff(model);
    model.AllocateMonthlyEnergy(*EveryMonth(1.0), 0);
    EXPECT_EQ(model.PriceSource, TSource::LoadSettings);
}

// A project without an initial cost has no payback period: the first
// month's savings are no pay-off.
TEST_F(EconomyRun, NoInitialCostGivesNoPayback) {
    TEcono model;
    FlatTariff(model);
    model.Tariff.LoadTable.Energy(0, 0) = 100.0;
    const auto watt = EveryMonth(1.0);
    model.BuildCostRecoverySeries(*watt, 0);
    EXPECT_EQ(model.PaybackMonths, TEcono::kNoInitialCost);
    EXPECT_EQ(model.GetPaybackMonths(), 0);
    ASSERT_EQ(model.CostRecoverySeries.size(), 1201u);
    EXPECT_GT(model.GetCumulativeSavings(12), 0.0);
    model.SystemCost.InitialCosts.push_back(Row("1", TInitialCostItem::Item));
    model.BuildCostRecoverySeries(*watt, 0);
    EXPECT_GT(model.PaybackMonths, 0);
    EXPECT_LT(model.PaybackMonths, TEcono::kNoPayback);
}

// The payback of a constant monthly purchase saving w with yearly price rise
// g (f = 1 + g / 12 a month), initial cost C0 and running cost c a month:
// the first t with w f (f^t - 1) / (f - 1) >= C0 + c t.
TEST_F(EconomyRun, PaybackAgreesWithTheClosedForm) {
    std::mt19937 random(1061);
    std::uniform_real_distribution<double> price(0.5, 40.0);
    std::uniform_real_distribution<double> energy(10.0, 400.0);
    std::uniform_real_distribution<double> rise(0.0, 0.1);
    std::uniform_real_distribution<double> initial(0.0, 2e6);
    std::uniform_int_distribution<int> month(1, 12);
    for (int n = 0; n < 40; ++n) {
        TEcono model;
        FlatTariff(model);
        TEnergyPrice& t = model.Tariff;
        t.SellPrice = 0.0;
        t.ResidentialSellRates.SetAll(0.0);
        t.PurchasePrice = price(random);
        const double x = energy(random);
        for (int m = 0; m < 12; ++m) {
            t.LoadTable.Energy(0, m) = x + 100.0;
        }
        const double g = n % 5 == 0 ? 0.0 : rise(random);
        t.PriceIncreaseRate = g;
        const double c0 = std::round(initial(random));
        const double c = std::round(price(random) * 10.0);
        model.SystemCost.InitialCosts = {Row(std::to_string(static_cast<long long>(c0)), 0)};
        TCost line;
        line.Interval = TCost::Monthly;
        line.Amount = c;
        model.SystemCost.RunningCosts = {line};
        model.SystemCost.StartMonth = month(random);
        model.RunEconomy(*EveryMonth(x), 0, 0, 0);

        const double w = x * t.PurchasePrice;
        const double f = 1.0 + g / 12.0;
        auto savings = [&](int months) {
            return g == 0.0 ? w * months : w * f * (std::pow(f, months) - 1.0) / (f - 1.0);
        };
        auto cost = [&](int months) { return c0 + c * months; };
        const int32_t p = model.PaybackMonths;
        SCOPED_TRACE("case " + std::to_string(n) + " payback " + std::to_string(p));
        const double tolerance = 1e-7 * (c0 + 1.0);
        if (p == TEcono::kNoPayback) {
            EXPECT_LT(savings(1200), cost(1200) + tolerance);
            continue;
        }
        ASSERT_GE(p, 1);
        EXPECT_GE(savings(p), cost(p) - tolerance);
        EXPECT_LT(savings(p - 1), cost(p - 1) + tolerance);
    }
}

// A run of the year stopped at 3/15 noon, one kWh an hour: January and
// February are priced whole, March for the 14.5 of its 31 days its records
// cover (its load, its purchase and its sale), the months after it not at
// all, and no payback period is told from part of a year. Each source of
// prices names the period in its notice, the built-in prices too.
TEST_F(EconomyRun, AStoppedRunIsPricedForThePartItsRecordsCover) {
    std::vector<THour> hours;
    for (int t = Ttime(2021, 1, 1, 0, 0, 0).GetTotalSeconds();
         t <= Ttime(2021, 3, 15, 11, 0, 0).GetTotalSeconds(); t += 3600) {
        const Ttime time(t);
        hours.push_back({2021, time.GetMonth(), time.GetDay(), time.GetHour(), 1.0});
    }
    std::unique_ptr<Twatt> watt = WattOf(hours, 3);
    watt->resultConditions.param.calcMode = 3;
    const TCoveredPeriod covered = CoveredPeriod(*watt);
    ASSERT_TRUE(covered.cut);
    const double march = 14.5 / 31.0;
    EXPECT_NEAR(CoveredShareOfMonth(covered, 2), 1.0, 1e-12);
    EXPECT_NEAR(CoveredShareOfMonth(covered, 3), march, 1e-12);
    EXPECT_EQ(CoveredShareOfMonth(covered, 4), 0.0);

    TEcono model;
    FlatTariff(model);
    TEnergyPrice& t = model.Tariff;
    for (int m = 0; m < 12; ++m) {
        t.LoadTable.Energy(0, m) = m == 2 ? 310.0 : 300.0 - m;
    }
    model.SystemCost.InitialCosts.push_back(Row("1000", TInitialCostItem::Item));
    model.AllocateMonthlyEnergy(*watt, 0);
    EXPECT_NEAR(t.MonthlyGeneration[0], 744.0, 1e-9);
    EXPECT_NEAR(t.MonthlyGeneration[2], 348.0, 1e-9);
    EXPECT_NEAR(t.MonthlyLoad[0], 300.0, 1e-9);
    EXPECT_NEAR(t.MonthlyLoad[1], 299.0, 1e-9);
    EXPECT_NEAR(t.MonthlyLoad[2], 310.0 * march, 1e-9); // 145, not 310
    for (int m = 3; m < 12; ++m) {
        EXPECT_EQ(t.MonthlyLoad[static_cast<std::size_t>(m)], 0.0) << m;
        EXPECT_EQ(t.PurchaseWithoutPvTable.Energy(0, m), 0.0) << m;
    }
    // March: 348 kWh made, 60 per cent of it (208.8) sold, 139.2 used
    // against the 145 kWh of load in the part covered.
    EXPECT_NEAR(t.SoldTable.Energy(0, 2), 208.8, 1e-9);
    EXPECT_NEAR(t.PurchaseWithPvTable.Energy(0, 2), 145.0 - 139.2, 1e-9);
    EXPECT_NEAR(t.PurchaseWithoutPvTable.Energy(0, 2), 145.0, 1e-9);

    model.BuildCostRecoverySeries(*watt, 0);
    EXPECT_EQ(model.PaybackMonths, TEcono::kNeedsWholeYear);
    model.SystemCost.InitialCosts.clear();
    model.BuildCostRecoverySeries(*watt, 0);
    EXPECT_EQ(model.PaybackMonths, TEcono::kNoInitialCost) << "nothing to pay back";

    // The notice of every source of prices names the period first.
    const std::string period = CutPeriodText(covered);
    ASSERT_FALSE(period.empty());
    const auto& texts = Translation::TransString().GetVesmiraIni()->EcoGraph;
    TEnergyPrice::TResidentialPlanInfo plan;
    plan.PlanId = 1;
    plan.PlanKind = 1;
    const struct {
        const char* name;
        int32_t planId;
        bool held;
        std::string notice;
    } sources[] = {
        {"the load settings' prices", -1, true, period + "; " + texts.LoadSettingsPrices},
        {"a tariff file's plan", 1, true, period},
        {"the built-in prices", 1, false, period + "; " + texts.BuiltInPrices},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.name);
        t.ResidentialPlansOf(t.CompanyIndex) = {plan};
        t.ResidentialPlanId = source.planId;
        TEcono::TRunInput input = model.CollectRunInput(*watt);
        input.Tables.ResidentialHeld = source.held;
        input.DamagedTariffFile.clear();
        model.AllocateMonthlyEnergy(input, 0);
        EXPECT_EQ(model.PeriodNotice(), period);
        EXPECT_EQ(model.MoneyNotice(), source.notice);
    }
}

// A run of March of one kWh an hour, whole and stopped on the 15th at noon,
// with a load in each of the three bands of every month. The whole run takes
// every band of March's load whole, the stopped one for its 14.5 of 31 days;
// neither prices a month it did not run (no load against no output), and as
// neither is a year neither tells a payback period.
TEST_F(EconomyRun, AWholeMonthIsPricedWholeAndAStoppedOneForItsPartInEveryBand) {
    const struct {
        const char* name;
        int lastDay;
        int lastHour;
        bool cut;
        double march; // the share of March's load
    } cases[] = {
        {"the whole month", 31, 23, false, 1.0},
        {"stopped on the 15th at noon", 15, 11, true, 14.5 / 31.0},
    };
    const auto load = [](int b, int m) { return 100.0 * (b + 1) + m; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<THour> hours;
        for (int t = Ttime(2021, 3, 1, 0, 0, 0).GetTotalSeconds();
             t <= Ttime(2021, 3, c.lastDay, c.lastHour, 0, 0).GetTotalSeconds(); t += 3600) {
            const Ttime time(t);
            hours.push_back({2021, time.GetMonth(), time.GetDay(), time.GetHour(), 1.0});
        }
        std::unique_ptr<Twatt> watt = WattOf(hours, 1);
        watt->resultConditions.param.calcMode = 1;
        EXPECT_EQ(CoveredPeriod(*watt).cut, c.cut);

        TEcono model;
        FlatTariff(model);
        TEnergyPrice& t = model.Tariff;
        for (int b = 0; b < 3; ++b) {
            for (int m = 0; m < 12; ++m) {
                t.LoadTable.Energy(b, m) = load(b, m);
            }
        }
        model.SystemCost.InitialCosts.push_back(Row("1000", TInitialCostItem::Item));
        model.AllocateMonthlyEnergy(*watt, 0);
        for (int b = 0; b < 3; ++b) {
            SCOPED_TRACE("band " + std::to_string(b));
            EXPECT_NEAR(t.PurchaseWithoutPvTable.Energy(b, 2), load(b, 2) * c.march, 1e-9);
            if (b > 0) {
                // Every hour is in band 0: nothing made in the others.
                EXPECT_NEAR(t.PurchaseWithPvTable.Energy(b, 2), load(b, 2) * c.march, 1e-9);
            }
            for (int m = 0; m < 12; ++m) {
                if (m != 2) {
                    EXPECT_EQ(t.PurchaseWithoutPvTable.Energy(b, m), 0.0) << m;
                    EXPECT_EQ(t.PurchaseWithPvTable.Energy(b, m), 0.0) << m;
                }
            }
        }
        model.BuildCostRecoverySeries(*watt, 0);
        EXPECT_EQ(model.PaybackMonths, TEcono::kNeedsWholeYear);
        EXPECT_EQ(model.PeriodNotice().empty(), false);
    }
}

} // namespace

} // namespace economics_economyrun_test_file
