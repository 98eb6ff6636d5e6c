/*
 * Runs the presenter of the load price dialog without a window. The fixture writes small plan
 * catalogues, loads them into the project's tariff, and Open builds a presenter on that tariff and
 * shows it. Tests put text into the public control state c and call the handler for leaving the
 * edit, or go through the grid with SelectCell, SetEditText and GridExit. Edits change a working
 * copy that reaches the project through Ok alone. Expected sums are worked out by hand or in
 * integer hundredths.
 */
#include "economics/loadprice.h"

#include "core/decimaltext.h"
#include "core/numformat.h"
#include "economics/econo.h"
#include "economics/tests/tarifffolders.h"
#include "platform/codec.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <cmath>
#include <random>
#include <string>

namespace EconomicsTest {
namespace {

using P = TLoadPricePresenter;

// Locale, currency and project values have to be in place before Open, because the presenter takes
// them over when it is built and shown. A test that changes them later opens a new one.
class LoadPrice : public TTariffFolders {
protected:
    // The base class has to set up first, since the files go into its program folder, and the
    // catalogues are loaded last, once the files they are read from exist.
    void SetUp() override {
        TTariffFolders::SetUp();
        // The first column is the plan's id, not its place in the list: there is no id 2, so list
        // entry 2 is plan 3. The number after the three band names is the count of bands, and the
        // last column is the plan kind the tests refer to.
        Residential(5, "0,従量電灯A,昼間,---,夜間,2,,,1\r\n"
                       "1,従量電灯B,昼間,---,夜間,2,契約容量,A,2\r\n"
                       "3,はぴeタイム,デイタイム,リビングタイム,ナイトタイム,3,契約容量,kVA,5\r\n"
                       "4,三時間帯,朝,昼,夜,3,契約容量,kVA,9\r\n");
        // The second column is the plan type, the third the slot stored as IndustryPlanIndex. Two
        // rows of the same name are one plan with two voltages; -1 in the fifth column marks a
        // plan without a choice of voltage.
        Industry(5, "0,1,0,季節別,-1,---\r\n"
                    "0,2,4,業務用電力,0,6kV\r\n"
                    "0,2,5,業務用電力,1,20kV\r\n"
                    "1,2,6,高圧電力,-1,---\r\n");
        Industry(0, "0,2,0,時間帯別,-1,---\r\n");
        CopyFixture("PowerPriceInfo.set", ProgramDir());
        CopyFixture("PowerPriceIndu.set", ProgramDir());
        // The project's own catalogues, as a program started on these files has them.
        econo_.Tariff.LoadResidentialPlans();
        econo_.Tariff.LoadIndustryPlans();
        UseYen();
    }
    void UseYen() { econo_.Currencies[1] = TCurrency("円", 0); }
    void Residential(int company, const std::string& text) const {
        Write("Residential", company, text);
    }
    void Industry(int company, const std::string& text) const { Write("Industry", company, text); }

    // A presenter on the project's tariff as it stands, shown.
    P& Open() {
        // A second call destroys the earlier presenter along with edits not yet handed over by Ok,
        // and references to it end there. The project keeps its state, so the new presenter starts
        // from that.
        presenter_ = std::make_unique<P>(econo_);
        presenter_->FormShow();
        return *presenter_;
    }
    // Types the text into an edit of the controls and leaves it.
    static void Type(P& p, std::string& field, const std::string& text, P::TPriceEdit edit) {
        // The field must be the string in p.c that belongs to the edit; nothing here checks that
        // the two match.
        field = text;
        p.PriceEditExit(edit);
    }
    // Column is band + 1 and row is month + 2, so cell (1, 2) is Energy(0, 0). GridExit is what
    // stores the text. A failed ASSERT_TRUE leaves this helper but not the test that called it.
    static void TypeCell(P& p, int col, int row, const std::string& text) {
        ASSERT_TRUE(p.SelectCell(col, row));
        p.SetEditText(col, row, text);
        p.GridExit();
    }
    TEnergyPrice& Project() { return econo_.Tariff; }

    TEcono econo_;
    // Declared after econo_, on which it is built, so that it is destroyed before it.
    std::unique_ptr<P> presenter_;

private:
    void Write(const char* kind, int company, const std::string& text) const {
        // The utility's number is the file name. The literals here are UTF-8 while the catalogues
        // are in code page 932, so the text is converted before it is written.
        WriteText(ProgramDir() / "Env_data" / "ElectricityPlan" / kind /
                      (std::to_string(company) + ".csv"),
                  Platform::Codec::FromUtf8(text, Platform::Codec::TCodePage::Cp932));
    }
};

TEST_F(LoadPrice, OutsideTheJapaneseEditionOrTheYenOnlyAFlatResidentialPrice) {
    struct Case {
        const char* locale;
        TCurrency currency;
    } cases[] = {{"USA", TCurrency("円", 0)}, {"JPN", TCurrency("dollars", 2)}};
    // Each case breaks one of the two conditions and keeps the other, so either one alone must
    // restrict the dialog. An industrial customer with a three-band plan is stored on purpose:
    // both choices have to give way to a flat residential price.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale);
        SetLocale(k.locale);
        econo_.Currencies[1] = k.currency;
        Project().CustomerKind = 1;
        Project().ResidentialPlanId = 3; // three bands
        for (int m = 0; m < 12; ++m) {
            // One digit for each band makes the sums readable: a month shows 1 + 100 = 101, and a
            // counted second band would show as 111. Twelve months of the first band give 12.
            Project().LoadTable.Energy(0, m) = 1.0;
            Project().LoadTable.Energy(1, m) = 10.0;
            Project().LoadTable.Energy(2, m) = 100.0;
        }
        P& p = Open();
        EXPECT_TRUE(p.Restricted());
        EXPECT_FALSE(p.c.Industrial);
        EXPECT_TRUE(p.c.FlatPrice);
        EXPECT_EQ(p.WorkingTariff().ResidentialPlanId, -1);
        EXPECT_TRUE(p.c.ResidentialPlanList.empty());
        EXPECT_FALSE(p.IsLoadCellEditable(2, 5));
        EXPECT_EQ(p.c.Sum[0][2], "101.00") << "the second band counts in no total";
        EXPECT_EQ(p.c.Load[2][P::kTotalRow], "");
        EXPECT_EQ(p.c.Load[1][P::kTotalRow], "12.00");
    }
}

TEST_F(LoadPrice, ReductionRate) {
    Project().LoadFactor = 0.9;
    P& p = Open();
    EXPECT_EQ(p.c.Reduce, "10.00");
    struct Case {
        const char* typed;
        const char* shown;
        // The factor is one minus the percentage, so 5 gives 0.95 and a stored 0.9 opens as 10.00.
        // The cases run on one presenter and build on each other: 100 is refused and leaves the
        // 5.00 of the case before, and the last one leaves the 0.005 that Ok hands over below.
        double factor;
    } cases[] = {{"5", "5.00", 0.95},  {"100", "5.00", 0.95}, {"0", "0.00", 1.0},
                 {"abc", "0.00", 1.0}, {"-3", "0.00", 1.0},   {"99.5", "99.50", 0.005}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        p.c.Reduce = k.typed;
        p.ReduceExit();
        EXPECT_EQ(p.c.Reduce, k.shown);
        EXPECT_NEAR(p.LoadFactor(), k.factor, 1e-12);
    }
    p.Ok();
    EXPECT_NEAR(Project().LoadFactor, 0.005, 1e-12);
}

TEST_F(LoadPrice, CapacityAndPriceEditsKeepTheirLimits) {
    Project().ContractSize = 30;
    Project().ContractPower = 700;
    Project().ResidentialPlanId = 0;
    P& p = Open();
    // 0 and 1001 are both outside the range, and leaving the edit puts the stored 30 back.
    Type(p, p.c.Capacity, "0", P::Capacity);
    EXPECT_EQ(p.c.Capacity, "30");
    Type(p, p.c.Capacity, "1001", P::Capacity);
    EXPECT_EQ(p.c.Capacity, "30");
    Type(p, p.c.Capacity, "45", P::Capacity);
    EXPECT_EQ(p.WorkingTariff().ContractSize, 45);

    // Switches to industrial use, which has its own capacity edit, value and limit: 2000 is
    // accepted here although 1001 was too much for the residential one.
    p.UseClick(true);
    Type(p, p.c.CapacityS, "600000", P::CapacityS);
    EXPECT_EQ(p.c.CapacityS, "700");
    Type(p, p.c.CapacityS, "2000", P::CapacityS);
    EXPECT_EQ(p.WorkingTariff().ContractPower, 2000);
    EXPECT_EQ(p.WorkingTariff().ContractSize, 45) << "the residential capacity stays";

    Type(p, p.c.KWTankaS, "12.3456", P::KWTankaS);
    EXPECT_EQ(p.c.KWTankaS, "12.34") << "cut, not rounded";
    EXPECT_DOUBLE_EQ(p.WorkingTariff().IndustryPurchasePrice, 12.34);
    Type(p, p.c.KWTankaS, "10001", P::KWTankaS);
    EXPECT_EQ(p.c.KWTankaS, "12.34");
    // Both uses share this edit. With industrial use chosen the value goes to the industrial
    // selling price, and it is cut like the purchase price.
    Type(p, p.c.UridenTanka, "7.999", P::UridenTanka);
    EXPECT_DOUBLE_EQ(p.WorkingTariff().IndustrySellPrice, 7.99);
}

TEST_F(LoadPrice, PricesKeepTwoDecimalsMoreThanTheCurrency) {
    SetLocale("USA");
    econo_.Currencies[1] = TCurrency("dollars", 2);
    P& p = Open();
    // A currency with 2 decimals gives 4 in the dialog, so 12.3456 passes unchanged and just the
    // digits after the fourth are cut from 0.123456.
    Type(p, p.c.KWTanka, "12.3456", P::KWTanka);
    EXPECT_EQ(p.c.KWTanka, "12.3456");
    Type(p, p.c.KWTanka, "0.123456", P::KWTanka);
    EXPECT_EQ(p.c.KWTanka, "0.1234");
    p.Ok();
    EXPECT_DOUBLE_EQ(Project().PurchasePrice, 0.1234);
}

// A stored price shows as the number it stands for in every edition: the
// single-precision prices of the samples (0.24f is 0.2399999946...) are
// rounded to the dialog's decimals, not cut to 0.2399.
TEST_F(LoadPrice, StoredPricesRoundToTheDecimalsTheyShowInEveryEdition) {
    for (const char* locale : {"JPN", "USA"}) {
        SetLocale(locale);
        // Set again for each locale because the end of the loop body leaves the yen behind.
        econo_.Currencies[1] = TCurrency("dollars", 2);
        Project().PurchasePrice = 0.24f;
        EXPECT_EQ(Open().c.KWTanka, "0.2400") << locale;
        Project().PurchasePrice = 0.48f;
        EXPECT_EQ(Open().c.KWTanka, "0.4800") << locale;
        // Prices from 0 to 20 in steps of 0.0097, each through the formatting
        // the dialog shows its prices with (four decimals for two of the
        // currency) and every 40th also through the dialog.
        for (int k = 0, n = 0; k <= 200000; k += 97, ++n) {
            char expected[32];
            std::snprintf(expected, sizeof expected, "%d.%04d", k / 10000, k % 10000);
            const float price = static_cast<float>(k / 10000.0);
            ASSERT_EQ(FormatStoredDecimal(price, 4), expected) << locale;
            if (n % 40 == 0) {
                Project().PurchasePrice = price;
                ASSERT_EQ(Open().c.KWTanka, expected) << locale;
            }
        }
        // The yen has no decimals, so prices show two. 25.8f lies slightly below 25.8, and cutting
        // it would show 25.79.
        econo_.Currencies[1] = TCurrency("円", 0);
        Project().PurchasePrice = 25.8f;
        EXPECT_EQ(Open().c.KWTanka, "25.80") << locale;
    }
}

TEST_F(LoadPrice, SellRatiosByElement) {
    Project().ResidentialSellRates.SetAll(40.0);
    Project().ResidentialSellRates.SetMonth(3, 35.5);
    Project().ResidentialSellRateKind = 2;
    P& p = Open();
    EXPECT_EQ(p.c.RatioMode, 2) << "opens on the monthly ratios";
    // The list holds more than the months: March, month 3, is entry 7, and entry 1 is the first
    // season.
    EXPECT_EQ(p.c.Ratios[7], "35.5");
    p.c.Ratios[7] = "150"; // March
    p.RatioEditExit(7);
    EXPECT_EQ(p.c.Ratios[7], "35.5");
    p.c.Ratios[1] = "60"; // spring
    p.RatioEditExit(1);
    // Comparing the whole set of rates shows that the season edit changed its own months and that
    // the refused 150 left no trace.
    TSellRate expected = Project().ResidentialSellRates;
    expected.SetSeason(0, 60.0);
    EXPECT_EQ(p.WorkingTariff().ResidentialSellRates, expected);
    p.c.Ratios[16] = "x";
    p.RatioEditExit(16);
    EXPECT_EQ(p.c.Ratios[16], "40");
}

TEST_F(LoadPrice, AnotherUtilityOrUseBringsItsDefaultPrices) {
    // The utilities' defaults are read separately from the same folder, so the expected prices do
    // not depend on what the presenter loaded.
    Tden_company two;
    two.Read(2);
    Tden_company five;
    five.Read(5);
    P& p = Open();
    // Values set by hand in the controls must give way when the utility changes, and the ratios
    // are replaced together with the prices.
    p.c.KWTanka = "99.99";
    p.c.UridenTanka = "88.88";
    p.c.Ratios[0] = "11";
    p.CompanyChange(2);
    EXPECT_EQ(p.c.KWTanka, FormatFixed(two.ResidentialPrice, 2));
    EXPECT_EQ(p.c.UridenTanka, FormatFixed(two.ResidentialSellPrice, 2));
    EXPECT_EQ(p.c.Ratios, two.ResidentialSellRates.ShowInControls());
    EXPECT_EQ(p.WorkingTariff().CompanyIndex, 2);

    p.CompanyChange(5);
    p.UseClick(true);
    EXPECT_EQ(p.c.KWTankaS, FormatFixed(five.IndustryPrice, 2));
    EXPECT_EQ(p.c.UridenTanka, FormatFixed(five.IndustrySellPrice, 2));
    EXPECT_EQ(p.WorkingTariff().CustomerKind, 1);
}

TEST_F(LoadPrice, CancelHandsNothingBackOkAdoptsTheCopy) {
    Project().ResidentialSellPrices.SetValue(1, 30.0);
    // A copy, not a reference: it has to keep the values from before the edits for the comparison
    // after the presenter is gone.
    const TEnergyPrice before = Project();
    {
        P& p = Open();
        p.SellValuesOfUse().SetValue(5, 12.0);
        TypeCell(p, 1, 2, "321");
    }
    // Destroying the presenter without calling Ok is what cancelling amounts to. The edits lived
    // in its working copy and go with it.
    presenter_.reset(); // Cancel
    EXPECT_EQ(Project().ResidentialSellPrices, before.ResidentialSellPrices);
    EXPECT_EQ(Project().LoadTable, before.LoadTable);

    P& p = Open();
    p.SellValuesOfUse().SetValue(5, 12.0);
    TypeCell(p, 1, 2, "321");
    p.Ok();
    EXPECT_EQ(Project().ResidentialSellPrices.GetValue(5), 12.0);
    EXPECT_EQ(Project().LoadTable.Energy(0, 0), 321.0);
}

TEST_F(LoadPrice, ContractCurrentsOfTheSecondMeteredPlan) {
    Tden_company five;
    five.Read(5);
    Project().ResidentialPlanId = 1; // plan kind 2
    Project().ContractSize = 100000;
    P& p = Open();
    ASSERT_TRUE(p.c.CapacityListShown);
    std::vector<std::string> currents;
    // Entries of 0 or less are unused slots of the limit table and must not appear in the list.
    for (int32_t a : five.MeteredPlans[1].SizeLimit) {
        if (a > 0) {
            currents.push_back(std::to_string(a));
        }
    }
    ASSERT_FALSE(currents.empty());
    EXPECT_EQ(p.c.CapacityList, currents);
    EXPECT_EQ(p.c.CapacityIndex, static_cast<int>(currents.size()) - 1)
        << "larger than all: the last";
    p.CapacityChange(0);
    p.Ok();
    EXPECT_EQ(Project().ContractSize, std::stoi(currents[0]));

    EXPECT_EQ(Project().ResidentialPlanId, 1);
    // One below the second current has to select the second, not the first. With currents of 10
    // and 15, a stored 14 opens on 15. This needs at least two currents in ascending order.
    Project().ContractSize = std::stoi(currents[1]) - 1;
    P& again = Open();
    ASSERT_TRUE(again.c.CapacityListShown);
    EXPECT_EQ(again.c.CapacityIndex, 1) << "the first current at least the stored one";
}

TEST_F(LoadPrice, ResidentialPlansSetTheBandsAndHeaders) {
    Project().ResidentialPlanId = 0;
    P& p = Open();
    EXPECT_EQ(p.c.ResidentialPlanList.size(), 4u);
    EXPECT_FALSE(p.IsLoadCellEditable(2, 3));
    // The argument is a place in the list, and the entry there has plan id 3.
    p.ResidentialPlanListChange(2); // three bands, kind 5
    EXPECT_EQ(p.WorkingTariff().ResidentialPlanId, 3);
    EXPECT_TRUE(p.SecondBandInUse());
    EXPECT_EQ(p.c.Load[2][0], "リビングタイム");
    TypeCell(p, 2, 3, "7");
    EXPECT_EQ(p.c.Sum[0][3], "7.00");
    EXPECT_EQ(p.c.Load[2][P::kTotalRow], "7.00");
    // Both plans use the second band and differ in its column total. The month's sum keeps the 7
    // while the total cell becomes empty, so the two must be decided separately.
    p.ResidentialPlanListChange(3); // three bands, kind 9: no total of its own
    EXPECT_EQ(p.c.Sum[0][3], "7.00") << "the band still counts in the month";
    EXPECT_EQ(p.c.Load[2][P::kTotalRow], "");
    p.c.CurrentCol = 2;
    // The first plan has two bands. The cell in column 2 can no longer be current, and the 7 drops
    // out of the month's sum.
    p.ResidentialPlanListChange(0);
    EXPECT_EQ(p.c.CurrentCol, 1) << "the current cell leaves the unused band";
    EXPECT_EQ(p.c.CurrentRow, P::kFirstMonthRow);
    EXPECT_EQ(p.c.Sum[0][3], "0.00");

    // The flat price is stored as plan id -1.
    p.ResidentialRadioButtonClick(true);
    p.Ok();
    EXPECT_EQ(Project().ResidentialPlanId, -1);
}

TEST_F(LoadPrice, IndustrialPlansVoltagesAndTheSecondBand) {
    Project().CustomerKind = 1;
    Project().IndustryPlanKind = 2;
    Project().IndustryPlanIndex = 5;
    P& p = Open();
    // Slots 4 and 5 share a name and appear as one entry; the stored slot 5 then picks the second
    // voltage. Choosing a voltage or a plan has to lead back to a slot, as the 4 and 6 below.
    EXPECT_EQ(p.c.PlanList, (std::vector<std::string>{"業務用電力", "高圧電力"}));
    EXPECT_EQ(p.c.PlanIndex, 0);
    EXPECT_EQ(p.c.VoltageList, (std::vector<std::string>{"6kV", "20kV"}));
    EXPECT_EQ(p.c.VoltageIndex, 1) << "the stored slot's voltage";
    EXPECT_EQ(p.c.Load[2][0], "重負荷時間");
    EXPECT_TRUE(p.SecondBandInUse());
    p.VoltageChange(0);
    EXPECT_EQ(p.WorkingTariff().IndustryPlanIndex, 4);
    p.PlanChange(1);
    EXPECT_FALSE(p.c.VoltageEnabled);
    EXPECT_EQ(p.WorkingTariff().IndustryPlanIndex, 6);

    p.PlanTypeClick(1);
    EXPECT_EQ(p.c.PlanList, (std::vector<std::string>{"季節別"}));
    EXPECT_EQ(p.c.Load[2][0], "---");
    EXPECT_FALSE(p.SecondBandInUse());
    // Plan type 0 has no plan list to choose from, and the slot goes to -1 so that none from the
    // former type remains.
    p.PlanTypeClick(0);
    EXPECT_EQ(p.WorkingTariff().IndustryPlanIndex, -1);

    // Utility 0 has its own captions for the plan types. Going to utility 2 further down must
    // bring the usual ones back.
    p.CompanyChange(0);
    EXPECT_EQ(p.c.KisetsuCaption, "一般料金");
    EXPECT_EQ(p.c.KijiCaption, "時間帯別料金");
    p.PlanTypeClick(2);
    EXPECT_EQ(p.c.Load[2][0], "---");
    EXPECT_FALSE(p.SecondBandInUse()) << "utility 0 has no second band";
    p.CompanyChange(2);
    p.PlanTypeClick(2);
    EXPECT_EQ(p.c.KisetsuCaption, "季節別");
}

TEST_F(LoadPrice, LoadCellsAreCutToHundredths) {
    // Texts that are not numbers restore the old value, while empty, negative and too large ones
    // are stored as 0. The upper limit of 100,000,000 itself is still accepted; a hundredth more
    // is not.
    struct Case {
        const char* typed;
        const char* shown;
        double stored;
    } cases[] = {{"12.349", "12.34", 12.34},    {"0.999", "0.99", 0.99},
                 {"0.004", "0.00", 0.0},        {"", "0.00", 0.0},
                 {"-5", "0.00", 0.0},           {"100000000", "100000000.00", 1e8},
                 {"100000000.01", "0.00", 0.0}, {"abc", "1.50", 1.5}};
    Project().LoadTable.Energy(2, 4) = 1.5;
    P& p = Open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        // Puts 1.5 back before each case, so that "abc" has a known value to return to and nothing
        // carries over.
        TypeCell(p, 3, 6, "1.5");
        TypeCell(p, 3, 6, k.typed);
        EXPECT_EQ(p.c.Load[3][6], k.shown);
        EXPECT_NEAR(p.WorkingTariff().LoadTable.Energy(2, 4), k.stored, 1e-9);
    }
}

TEST_F(LoadPrice, TypingMovesTheSumsButNotTheStoredLoad) {
    P& p = Open();
    ASSERT_TRUE(p.SelectCell(1, 4));
    // Typing refreshes the sums at once, but the load table takes the value when the cell is left,
    // here by selecting another one.
    p.SetEditText(1, 4, "25");
    EXPECT_EQ(p.c.Sum[0][4], "25.00");
    EXPECT_EQ(p.c.Load[1][P::kTotalRow], "25.00");
    EXPECT_EQ(p.WorkingTariff().LoadTable.Energy(0, 2), 0.0);
    p.SetEditText(1, 4, "25x");
    EXPECT_EQ(p.c.Sum[0][4], "25.00") << "no number changes nothing";
    p.SetEditText(1, 4, "25.5");
    ASSERT_TRUE(p.SelectCell(3, 4));
    EXPECT_EQ(p.WorkingTariff().LoadTable.Energy(0, 2), 25.5) << "stored on the move";
}

TEST_F(LoadPrice, PasteFillsTheLoadArea) {
    P& p = Open();
    std::string block;
    for (int m = 1; m <= 12; ++m) {
        // The fourth value on each line lies past the third band and must be dropped, not wrapped
        // into the next row.
        block += std::to_string(m) + "," + std::to_string(m * 10) + "," + std::to_string(m * 100) +
                 ",9999\r\n";
    }
    p.Paste(block, 1, 2);
    EXPECT_EQ(p.c.Load[1][2], "1.00");
    EXPECT_EQ(p.c.Load[3][13], "1200.00");
    EXPECT_EQ(p.c.Load[2][13], "120.00") << "the unused band takes the value";
    EXPECT_EQ(p.WorkingTariff().LoadTable.Energy(1, 11), 120.0);
    EXPECT_EQ(p.c.Sum[0][13], "1212.00") << "but counts in no total";
    EXPECT_EQ(p.c.Load[1][P::kTotalRow], "78.00");
    EXPECT_EQ(p.c.Load[2][P::kTotalRow], "");

    // Blank, tab and comma all separate values, and quotes around a number are removed. The
    // negative value becomes 0, as it does when typed.
    p.Paste("5 6\t-7\r\n\"8\",abc", 1, 3);
    EXPECT_EQ(p.c.Load[1][3], "5.00");
    EXPECT_EQ(p.c.Load[2][3], "6.00");
    EXPECT_EQ(p.c.Load[3][3], "0.00");
    EXPECT_EQ(p.c.Load[1][4], "8.00");
    EXPECT_EQ(p.c.Load[2][4], "30.00") << "no number: the value before";
    // The line is pasted into the last month. The first column held 78; rows 3 and 4 went from 2
    // and 3 to 5 and 8, which gives 86, and the last month falls from 12 to 1, which gives 75.
    p.Paste("1,2,3\r\n", 1, 13);
    EXPECT_EQ(p.c.Load[1][13], "1.00");
    EXPECT_EQ(p.c.Load[1][P::kTotalRow], "75.00") << "the total row is written anew";
}

TEST_F(LoadPrice, UnusedSecondBandIsSkippedByTheKeys) {
    P& p = Open();
    ASSERT_TRUE(p.SelectCell(1, 5));
    // False means that the requested cell was not taken, yet the selection may still move: coming
    // from column 1 it jumps over the unused band to 3, and from 3 back to 1. The total row and
    // the caption column leave it where it is.
    EXPECT_FALSE(p.SelectCell(2, 5));
    EXPECT_EQ(p.c.CurrentCol, 3);
    EXPECT_FALSE(p.SelectCell(2, 5));
    EXPECT_EQ(p.c.CurrentCol, 1);
    EXPECT_FALSE(p.SelectCell(1, P::kTotalRow));
    EXPECT_FALSE(p.SelectCell(0, 5));
    EXPECT_EQ(p.c.CurrentCol, 1);
    EXPECT_EQ(p.c.CurrentRow, 5);
}

TEST_F(LoadPrice, ChargesAreCutAndTheYearIsTheSumOfTheMonthsShown) {
    Project().ResidentialPlanId = 0;
    Project().CompanyIndex = 5;
    P& p = Open();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> hundredths(0, 80000);
    std::string block;
    for (int m = 0; m < 12; ++m) {
        // One draw a statement: the operands of + are in no set order.
        const double first = hundredths(random) * 0.01;
        const double second = hundredths(random) * 0.01;
        // The middle value is 0 because the chosen plan has two bands, so the charges come from
        // the first and third columns.
        block += FormatFixed(first, 2) + ",0," + FormatFixed(second, 2) + "\r\n";
    }
    p.Paste(block, 1, 2);
    long long yearly = 0;
    for (int m = 0; m < 12; ++m) {
        const std::string& shown = p.c.Sum[1][static_cast<std::size_t>(m + 2)];
        EXPECT_EQ(shown.find('.'), std::string::npos) << "yen: whole";
        const double charge = p.WorkingTariff().LoadTable.Money(m);
        // The small addition keeps a charge that floating point left just under a whole yen from
        // being cut down by one.
        EXPECT_EQ(std::stoll(shown), static_cast<long long>(std::floor(charge + 1e-9)));
        // The year adds the months as shown. Two months of 10.6 would show 10 each and 20 for the
        // year, not 21.
        yearly += std::stoll(shown);
    }
    EXPECT_GT(yearly, 0);
    EXPECT_EQ(p.c.Sum[1][P::kTotalRow], std::to_string(yearly));
}

// Any text of up to four decimals is stored cut to hundredths, and every total
// is the integer sum of the hundredths, whatever floating point does.
TEST_F(LoadPrice, PropertyLoadTextsAndTotals) {
    P& p = Open();
    std::mt19937 random(11);
    std::uniform_int_distribution<long long> tenThousandths(0, 99999999999LL);
    for (int round = 0; round < 20; ++round) {
        std::array<long long, 3> columnTotals{};
        std::string block;
        std::array<std::array<long long, 12>, 3> cut{};
        for (int m = 0; m < 12; ++m) {
            for (int b = 0; b < 3; ++b) {
                const long long v =
                    tenThousandths(random) % (round < 10 ? 10000000LL : 1000000000000LL);
                // The fraction is padded to four digits by hand. A value of 1230045 splits into
                // 123 and 45, and without the two zeros "123.0045" would turn into "123.45". Its
                // expected cell is 12300 hundredths, "123.00".
                const std::string text = std::to_string(v / 10000) + "." +
                                         std::string(4 - std::to_string(v % 10000).size(), '0') +
                                         std::to_string(v % 10000);
                cut[static_cast<std::size_t>(b)][static_cast<std::size_t>(m)] =
                    v / 100 > 10000000000LL ? 0 : v / 100;
                block += text + (b < 2 ? "," : "\r\n");
            }
        }
        p.Paste(block, 1, 2);
        long long energy = 0;
        for (int m = 0; m < 12; ++m) {
            long long month = 0;
            // The middle band is pasted too but is not in use under the default plan, so it is
            // left out of the expected sums.
            for (int b : {0, 2}) {
                const long long h = cut[static_cast<std::size_t>(b)][static_cast<std::size_t>(m)];
                const std::string expected = std::to_string(h / 100) + "." +
                                             (h % 100 < 10 ? "0" : "") + std::to_string(h % 100);
                ASSERT_EQ(
                    p.c.Load[static_cast<std::size_t>(b + 1)][static_cast<std::size_t>(m + 2)],
                    expected);
                columnTotals[static_cast<std::size_t>(b)] += h;
                month += h;
            }
            energy += month;
            // The shown sum is turned back into whole hundredths, which makes the comparison
            // exact.
            ASSERT_EQ(std::llround(ParseNumber(p.c.Sum[0][static_cast<std::size_t>(m + 2)]) * 100),
                      month);
        }
        EXPECT_EQ(std::llround(ParseNumber(p.c.Load[1][P::kTotalRow]) * 100), columnTotals[0]);
        EXPECT_EQ(std::llround(ParseNumber(p.c.Load[3][P::kTotalRow]) * 100), columnTotals[2]);
        EXPECT_EQ(std::llround(ParseNumber(p.c.Sum[0][P::kTotalRow]) * 100), energy);
    }
}

TEST_F(LoadPrice, SellingChoices) {
    Project().SellSurplusAtSellPrice = true;
    Project().UseYearlySellPrices = 1;
    P& p = Open();
    EXPECT_TRUE(p.c.SellByYear);
    EXPECT_TRUE(p.SellYearButtonEnabled());
    EXPECT_FALSE(p.SellPriceEnabled());
    // Choosing the fixed price opens the price edit. Switching selling off then closes both that
    // edit and the choice between fixed and yearly.
    p.SellValueFixedClick(true);
    EXPECT_TRUE(p.SellPriceEnabled());
    p.SellEnabledClick(false);
    EXPECT_FALSE(p.SellPriceEnabled());
    EXPECT_FALSE(p.SellChoiceEnabled());
    p.RatioModeClick(1);
    // The fixed choice and the ratio mode are handed over even though selling is off, so they are
    // still there when it is switched on again.
    p.Ok();
    EXPECT_FALSE(Project().SellSurplusAtSellPrice);
    EXPECT_EQ(Project().UseYearlySellPrices, 0);
    EXPECT_EQ(Project().ResidentialSellRateKind, 1);
}

TEST(LoadText, CommitRule) {
    double v = -1.0;
    EXPECT_FALSE(CommitLoadText("1..2", v));
    // The C library's number parsing accepts "nan" and "inf", so they need a refusal of their own.
    // A refused text leaves v as it was, which the check for -1 shows.
    EXPECT_FALSE(CommitLoadText("nan", v));
    EXPECT_FALSE(CommitLoadText("inf", v));
    EXPECT_EQ(v, -1.0);
    EXPECT_TRUE(CommitLoadText("2.675", v));
    EXPECT_DOUBLE_EQ(v, 2.67);
}

} // namespace
} // namespace EconomicsTest
