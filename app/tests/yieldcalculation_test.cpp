/*
 * Runs yield and economy calculations end to end, through command files and direct calls, on a
 * small document that is built in memory, saved and opened again. The fixture holds one
 * application core with a batch runner wired to it; its tests save the document, set or remove the
 * electrical step, then run a script that opens the saved copy. Later tests create cores of their
 * own in nested scopes: the first saves two projects with differing values, and fresh ones open
 * them to see whose values are in force. There the order of put, save, change and open carries the
 * proof, so steps can't be moved freely.
 */
#include "app/batchrunner.h"
#include "app/yieldcommands.h"

#include "app/tests/appfixture.h"
#include "document/cadmanager.h"
#include "iv/iv.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/pvmodule.h"
#include "model/setubi.h"
#include "reports/econochohyo.h"
#include "reports/powerchohyo.h"
#include "yield/watt.h"
#include "yield/headlessrundisplay.h"
#include "yield/tests/teststep.h"

#include <cstdio>
#include <functional>

namespace app_yieldcalculation_test_file {

namespace {

using namespace AppTest;

// Runner, display and step are members, so a test can run several scripts in a row against the
// same core and the state the previous script left in it.
class YieldCalculation : public TAppFixture {
protected:
    // The members are already built when this body runs, so the yield commands can be tied to the
    // core and the display here. Without the wiring the runner would not have the yield commands
    // the scripts below use.
    YieldCalculation() {
        core_.FinishInitialising();
        App::WireYieldCommands(runner_, core_, display_);
    }

    // A house-sized document: a building with a 3 x 2 array beside it, five
    // modules wired as one string of one inverter, a station of the monthly
    // tables near Tokyo.
    void MakeDocument() { MakeDocument(core_); }
    // Static and given its core, so that tests which create their own cores can fill them the same
    // way as the fixture's.
    static void MakeDocument(App::TApplicationCore& core) {
        Tkage& document = *core.GetDocument();
        // A local copy: the changes to the site reach the document only through SetSetubi below.
        Tsetubi site = document.GetSetubi();
        // The site and its weather station get the same coordinates, so there is no distance
        // between the two.
        site.siteLatitude = site.stationLatitude = 35.7;
        site.siteLongitude = site.stationLongitude = 139.7;
        site.meteoDB = 5;
        site.placeName = "Tokyo";
        document.SetSetubi(site);
        auto* building = new Tbuild;
        building->SetDefaultShape();
        building->Height = 5.0;
        building->SetPosition({0.0, -8.0, 0.0});
        document.GetCadManager().Add(building);
        auto* panel = new Tpanel;
        panel->ArrayShape = PANEL_KUKEI;
        // 3 x 2 gives six cells of 1.0 x 1.5. The loop below wires indices 0 to 4 and leaves the
        // sixth alone, so a test can tell wired area from array area.
        panel->ModuleNumberHorizontal = 3;
        panel->ModuleNumberVertical = 2;
        panel->ModuleWidth = 1.0;
        panel->ModuleHeight = 1.5;
        panel->SetTilt(30.0);
        panel->Module.Maker = "Maker";
        panel->Module.Model = "M-1";
        for (int i = 0; i < 5; ++i) {
            panel->Cell(i).CircuitIndex = 0;
            panel->Cell(i).StringIndex = 0;
            // Positions run from 0 to 4 without a gap, all on circuit 0 and string 0; this has to
            // agree with the one inverter, one string and five in series set on the I-V system
            // below.
            panel->Cell(i).StringPosition = i;
        }
        document.GetCadManager().Add(panel);
        TIV& iv = core.GetIV();
        iv.InverterCount = 1;
        iv.StringCount = 1;
        iv.SeriesCount = 5;
        Tpvmodule module;
        module.Valid = true;
        // The same maker and model as the panel's module above; the two entries have to be changed
        // together.
        module.Maker = "Maker";
        module.Model = "M-1";
        core.ExtraModules.push_back(module);
    }

    bool Run(const std::string& script) {
        // The same file name serves each call, so a script must have finished before the next one
        // is written.
        Put(Work("run.txt"), script);
        return runner_.RunFile(Work("run.txt"));
    }

    // The one error message of a failed run.
    std::string Error() const {
        const std::vector<std::string> shown = Messages();
        // Anything but exactly one message gives a count instead, for example "(2 messages)" or
        // "(0 messages)". Messages shown earlier in the test, such as on saving, are counted too.
        return shown.size() == 1 ? shown[0] : "(" + std::to_string(shown.size()) + " messages)";
    }

    // The declaration order matters: runner_ is built from core_ and display_ from progress_, and
    // members are initialised in the order they stand here, whatever a constructor says.
    App::TApplicationCore core_;
    App::TBatchRunner runner_{core_};
    // A temporary file takes the display's output, so the progress text can be read back and
    // compared instead of going to the console.
    std::FILE* progress_ = std::tmpfile();
    THeadlessRunDisplay display_{progress_};
    TTestSystemStep step_;

    // Returns the whole text written so far, not just what came since the last call. The flush and
    // rewind are required when a C stream changes from writing to reading; the loop then reads to
    // the end in pieces of up to 512 bytes, which leaves the position after the last text.
    std::string Progress() {
        std::fflush(progress_);
        std::rewind(progress_);
        std::string text;
        char buffer[512];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, progress_)) > 0) {
            text.append(buffer, n);
        }
        return text;
    }

public:
    // Closing is also what deletes a file made by tmpfile.
    ~YieldCalculation() override { std::fclose(progress_); }
};

// The document is complete and saved before the step is taken away, so the missing step is the one
// thing that can make the calculation fail.
TEST_F(YieldCalculation, WithoutTheElectricalStepTheCommandsFail) {
    MakeDocument();
    const std::string path = Work("house.vsm");
    core_.SetDocumentPath(path);
    ASSERT_TRUE(core_.SaveDocument());
    // Saving may show messages of its own, so the run's messages are counted from here.
    const std::size_t saveMessages = Messages().size();
    core_.SetSystemStep(nullptr);
    EXPECT_FALSE(Run("OpenVsm " + path + "\nCalcSpecificDay 20130621\n"));
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), saveMessages + 2); // the engine's refusal, then the run's failure
    EXPECT_NE(shown.back().find("yield calculation did not run"), std::string::npos);
    // A refused run must not leave partial results in the engine.
    EXPECT_TRUE(core_.GetWatt().results.empty());
}

TEST_F(YieldCalculation, TwoDaysOfASmallDocumentHeadless) {
    MakeDocument();
    const std::string path = Work("house.vsm");
    core_.SetDocumentPath(path);
    ASSERT_TRUE(core_.SaveDocument());
    const std::size_t saveMessages = Messages().size();
    // Set before the script opens the document, so this also covers the step being handed on when
    // a document is opened.
    core_.SetSystemStep(&step_);
    ASSERT_TRUE(Run("OpenVsm " + path + "\nCalcSpecificDay 20130621\n")) << Error();
    // The engine that the document brought keeps the electrical step.
    const Twatt& watt = core_.GetWatt();
    // One day in 144 results comes to one for every ten minutes: 24 x 60 / 144 = 10.
    ASSERT_EQ(watt.results.size(), 144u);
    double june = 0.0;
    for (const TDataEachTime& r : watt.results) {
        // The result times carry 1970 although the script asks for 2013; the year asked for is
        // kept in calcYear, checked below.
        EXPECT_EQ(r.time.GetYear(), 1970);
        EXPECT_EQ(r.time.GetMonth(), 6);
        june += r.GetValue(6, -1);
    }
    // A positive sum is asked for first, so that the later comparison with December is not one
    // between empty days.
    EXPECT_GT(june, 0.0);
    EXPECT_EQ(watt.calcMode, 0);
    EXPECT_EQ(watt.calcYear, 2013);
    // The five wired modules count, not the six cells of the array: 5 x 1.0 x 1.5 = 7.5, where six
    // would give 9.0.
    EXPECT_DOUBLE_EQ(watt.GetSysInf().moduleArea, 7.5);

    // No OpenVsm this time: the run uses the document the first script left open, and so the
    // reference to the engine taken above still serves.
    ASSERT_TRUE(Run("CalcSpecificDay 20131221\n")) << Error();
    // Still 144 and not 288: a new run replaces the results of the one before.
    ASSERT_EQ(watt.results.size(), 144u);
    double december = 0.0;
    for (const TDataEachTime& r : watt.results) {
        EXPECT_EQ(r.time.GetMonth(), 12);
        EXPECT_EQ(r.time.GetDay(), 21);
        december += r.GetValue(6, -1);
    }
    EXPECT_GT(december, 0.0);
    // At 35.7 degrees north the December day is shorter and its sun lower, so the same array has
    // to yield less than in June.
    EXPECT_LT(december, june);
    // Successful runs are silent, so the count is still the one taken after saving.
    EXPECT_EQ(Messages().size(), saveMessages);
    // The text of both runs, one after the other, since the file is not emptied between them.
    // Months are padded to two places, hence the blank before the 6.
    EXPECT_EQ(Progress(), "PV-Power Calculation\n 6/21 00:00...\n"
                          "PV-Power Calculation\n12/21 00:00...\n");
}

// The months a run took in go with its results into the document, whatever
// the selection is when it is saved.
TEST_F(YieldCalculation, TheMonthsOfARunAreKeptWithTheDocument) {
    MakeDocument();
    const std::string path = Work("house.vsm");
    core_.SetDocumentPath(path);
    ASSERT_TRUE(core_.SaveDocument());
    core_.SetSystemStep(&step_);
    ASSERT_TRUE(Run("OpenVsm " + path + "\nCalcSpecificDay 20130621\n")) << Error();
    Twatt& watt = core_.GetWatt();
    EXPECT_TRUE(watt.GetSysInf().param.monthsRecorded);
    // Cleared between run and save, so that selection and months of the run disagree in the file.
    // Were the months taken from the selection on saving, index 5 below would read false.
    watt.monthSelected.fill(false);
    ASSERT_TRUE(core_.SaveDocument());
    ASSERT_TRUE(core_.ReadDocument(path));
    // Fetched again after the reading instead of using the earlier reference, which belongs to the
    // state before it.
    const Twatt& read = core_.GetWatt();
    ASSERT_FALSE(read.results.empty());
    EXPECT_TRUE(read.GetSysInf().param.monthsRecorded);
    // The months count from 0, so index 5 is June, the month of the day that was run.
    EXPECT_TRUE(read.GetResultMonths()[5]);
    EXPECT_FALSE(read.monthSelected[5]);
}

// Every value of an economy run, in a fixed order: the tariff's first-year
// tables, the three series and the payback period.
std::vector<double> EconomyValues(const TEcono& e) {
    // The order is fixed because two of these lists are compared index by index; a reported "value
    // 3" means the fourth number here. The length depends on how many rows the series hold.
    std::vector<double> values(e.Tariff.MonthlyGeneration.begin(),
                               e.Tariff.MonthlyGeneration.end());
    values.insert(values.end(), e.Tariff.MonthlyLoad.begin(), e.Tariff.MonthlyLoad.end());
    for (const TMonthlyBandTable* table : {&e.Tariff.SoldTable, &e.Tariff.PurchaseWithPvTable,
                                           &e.Tariff.PurchaseWithoutPvTable}) {
        values.insert(values.end(), table->Values.begin(), table->Values.end());
    }
    for (const std::vector<Tch>* series : {&e.MonthlySeries, &e.CostRecoverySeries,
                                           &e.ChargeSeries}) {
        for (const Tch& row : *series) {
            values.insert(values.end(), row.values.begin(), row.values.end());
        }
    }
    values.push_back(e.PaybackMonths);
    return values;
}

// A document's tariff prices its economy however the document is opened: by
// a command file in a program just started, whose settings file holds the
// built-in prices, and by File Open after a project of other prices, which
// the settings file keeps for the projects to come. Both give the bills,
// savings and payback of the session that priced and saved the document,
// value for value. The English edition keeps tariff defaults in the settings.
TEST_F(YieldCalculation, TheDocumentsTariffPricesItsEconomyHoweverItIsOpened) {
    // Set before the first core is created, so that all three cores of this test start in the same
    // edition.
    Platform::SetActiveLocale("USA");
    const std::string priced = Work("priced.vsm");
    const std::string other = Work("other.vsm");
    std::vector<double> expected;
    double soldInJune = 0.0;
    {
        App::TApplicationCore designer;
        designer.FinishInitialising();
        MakeDocument(designer);
        TEcono& econo = designer.GetEcono();
        econo.Tariff.SellSurplusAtSellPrice = true;
        // The prices are sums of powers of two (0.375 = 1/4 + 1/8), which a double holds exactly,
        // so the checks below can ask for equality without a tolerance.
        econo.Tariff.SellPrice = 0.375;
        econo.Tariff.PurchasePrice = 0.25;
        TInitialCostItem modules;
        modules.Number = 1;
        modules.Kind = TInitialCostItem::Item;
        modules.Name = "modules";
        // With a quantity of 1, price and amount are the same figure and have to be changed
        // together.
        modules.Price = modules.Amount = "400";
        modules.Quantity = "1";
        econo.SystemCost.InitialCosts = {modules};
        // Its period the twelve representative days of 2013, a whole year.
        designer.GetWatt().calcMode = 2;
        designer.GetWatt().calcYear = 2013;
        designer.SetDocumentPath(priced);
        // Saved before the calculation, so the file carries the inputs but not this run's results;
        // the later programs have to work the values out themselves.
        ASSERT_TRUE(designer.SaveDocument());
        designer.SetSystemStep(&step_);
        ASSERT_TRUE(CalculateTwelveDays(designer, 2013, &display_));
        // Taken before the prices are changed for the second project further down, while the
        // economy still stands at 0.375 and 0.25.
        expected = EconomyValues(designer.GetEcono());
        soldInJune = designer.GetEcono().Tariff.SoldTable.Money(5);
        // June's sale at the document's price, by hand.
        ASSERT_GT(soldInJune, 0.0);
        // Index 5 is June again. A sold quantity of 100 would have to give 37.5; pricing it at the
        // purchase price would give 25 and fail.
        EXPECT_EQ(designer.GetEcono().MonthlySeries[5].values[2], soldInJune * 0.375);
        // The payback has to be a real figure, past the first year and short of the value for
        // none, or comparing it later would prove little.
        EXPECT_GT(designer.GetEcono().PaybackMonths, 12);
        EXPECT_LT(designer.GetEcono().PaybackMonths, TEcono::kNoPayback);
        // Both prices differ from those of the first project, so a price carried over from this
        // one shows up at once.
        econo.Tariff.SellPrice = 0.125;
        econo.Tariff.PurchasePrice = 0.5;
        designer.SetDocumentPath(other);
        ASSERT_TRUE(designer.SaveDocument());
    }
    // Gives an empty text when the lists agree, else a description of the first mismatch. The
    // comparison is exact, and a NaN counts as a difference since it is unequal even to itself.
    const auto firstDifference = [&](const TEcono& e) {
        const std::vector<double> values = EconomyValues(e);
        // The lengths are compared first because the loop below indexes both lists by the size of
        // one.
        if (values.size() != expected.size()) {
            return "the run has " + std::to_string(values.size()) + " values, not " +
                   std::to_string(expected.size());
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] != expected[i]) {
                char text[120];
                std::snprintf(text, sizeof text, "value %zu: %.17g, not %.17g", i, values[i],
                              expected[i]);
                // The explicit string is needed: the returns of a lambda without a stated type
                // must all deduce the same one, and a bare char array would not.
                return std::string(text);
            }
        }
        return std::string();
    };
    {
        // A program just started: its settings file is the first it writes.
        fs::remove(App::TApplicationCore::UserSettingPath());
        // Created after the removal above, so it can't pick up settings the designer's session
        // left behind.
        App::TApplicationCore program;
        program.FinishInitialising();
        program.SetSystemStep(&step_);
        // The fixture's runner is bound to core_, so this program needs a runner and wiring of its
        // own.
        App::TBatchRunner runner(program);
        App::WireYieldCommands(runner, program, display_);
        // To match the designer's values, Calculation has to cover the same twelve days of 2013,
        // though the script names no period.
        Put(Work("run.txt"), "OpenVsm " + priced + "\nCalculation\n");
        ASSERT_TRUE(runner.RunFile(Work("run.txt"))) << Error();
        EXPECT_EQ(program.GetEcono().Tariff.SellPrice, 0.375);
        EXPECT_EQ(program.GetEcono().Tariff.PurchasePrice, 0.25);
        EXPECT_EQ(firstDifference(program.GetEcono()), "") << "by a command file";
    }
    {
        App::TApplicationCore program;
        program.FinishInitialising();
        program.SetSystemStep(&step_);
        ASSERT_TRUE(program.OpenDocumentFile(other));
        // Shows that the other project's price really was in force before the priced document is
        // opened over it.
        EXPECT_EQ(program.GetEcono().Tariff.SellPrice, 0.125);
        ASSERT_TRUE(program.OpenDocumentFile(priced));
        EXPECT_EQ(program.GetEcono().Tariff.SellPrice, 0.375);
        EXPECT_EQ(program.GetEcono().Tariff.PurchasePrice, 0.25);
        ASSERT_TRUE(CalculateTwelveDays(program, 2013, &display_));
        EXPECT_EQ(firstDifference(program.GetEcono()), "") << "by File Open after another project";
    }
}

// The values a document keeps beside the settings file's own: the settings
// file is written before every open and read again after the document, and
// reaches the objects that hold the document's values. Each row puts one of
// two values into the project (0 the document under test, 1 another project)
// and, where the settings keep a default of their own for it, that default
// (always the other value), and shows the document's value exactly.
struct TKeptValue {
    // Printed with a failed check, so that the row can be found.
    const char* name;
    // The number is the choice described above: 0 for the document under test, 1 for the other
    // project.
    std::function<void(App::TApplicationCore&, int)> put;
    // Left empty where the row has no default in the settings; callers must test it first, as
    // calling an empty std::function throws.
    std::function<void(App::TApplicationCore&, int)> putDefault;
    // Has to include what put writes, or a lost value would go unnoticed.
    std::function<std::string(App::TApplicationCore&)> show;
};

// Seventeen significant digits tell any two different doubles apart, whereas std::to_string stops
// at six decimals and could make unequal values look the same.
std::string Exact(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The put functions outlive this call, so they capture the local helpers by value; captured by
// reference, they would dangle once the table is returned.
std::vector<TKeptValue> KeptValues() {
    using Core = App::TApplicationCore;
    // Taking the arguments by value turns string literals into plain pointers, so "euros" and
    // "pounds" have one type although their lengths differ.
    const auto pick = [](int k, auto document, auto other) { return k == 0 ? document : other; };
    // The project's currency (1) and the settings' default (0) take the same values.
    const auto setCurrency = [=](TCurrency& m, int k) {
        m.CurrencyName = pick(k, "euros", "pounds");
        m.SymbolPrefix = pick(k, "EUR", "GBP");
        m.SymbolSuffix = pick(k, "", "-");
        m.DecimalPlaces = pick(k, 3, 1);
    };
    const TEnergyPrice builtIn;
    // A bool has just two values, so the document gets the opposite of the built-in one. Falling
    // back to the built-in value would then be visible.
    const bool builtInSale = builtIn.SellSurplusAtSellPrice;
    return {
        {"tariff load factor",
         [=](Core& c, int k) { c.GetEcono().Tariff.LoadFactor = pick(k, 0.625, 0.875); }, {},
         [](Core& c) { return Exact(c.GetEcono().Tariff.LoadFactor); }},
        {"tariff purchase price",
         [=](Core& c, int k) { c.GetEcono().Tariff.PurchasePrice = pick(k, 0.25, 0.5); }, {},
         [](Core& c) { return Exact(c.GetEcono().Tariff.PurchasePrice); }},
        {"tariff sell price",
         [=](Core& c, int k) { c.GetEcono().Tariff.SellPrice = pick(k, 0.375, 0.125); }, {},
         [](Core& c) { return Exact(c.GetEcono().Tariff.SellPrice); }},
        {"tariff sale of the surplus at the sell price",
         [=](Core& c, int k) {
             c.GetEcono().Tariff.SellSurplusAtSellPrice = pick(k, !builtInSale, builtInSale);
         },
         {}, [](Core& c) { return std::to_string(c.GetEcono().Tariff.SellSurplusAtSellPrice); }},
        {"tariff selling rates",
         [=](Core& c, int k) {
             TEnergyPrice& t = c.GetEcono().Tariff;
             t.ResidentialSellRateKind = pick(k, 2, 1);
             // Year, season and month get three different values (0.75, 0.625 and 0.8125 for the
             // document), so a level answered from another one shows up.
             t.ResidentialSellRates.SetAnnual(pick(k, 0.75, 0.5));
             t.ResidentialSellRates.SetSeason(1, pick(k, 0.625, 0.25));
             t.ResidentialSellRates.SetMonth(7, pick(k, 0.8125, 0.4375));
         },
         {},
         [](Core& c) {
             const TEnergyPrice& t = c.GetEcono().Tariff;
             return std::to_string(t.ResidentialSellRateKind) + " " +
                    Exact(t.ResidentialSellRates.GetAnnual()) + " " +
                    Exact(t.ResidentialSellRates.GetSeason(1)) + " " +
                    Exact(t.ResidentialSellRates.GetMonth(7));
         }},
        {"project currency", [=](Core& c, int k) { setCurrency(c.GetEcono().GetCurrency(1), k); },
         [=](Core& c, int k) { setCurrency(c.GetEcono().GetCurrency(0), k); },
         [](Core& c) {
             const TCurrency& m = c.GetEcono().GetCurrency(1);
             return m.CurrencyName + "|" + m.SymbolPrefix + "|" + m.SymbolSuffix + "|" +
                    std::to_string(m.DecimalPlaces);
         }},
        {"cost record",
         [=](Core& c, int k) {
             TInitialCostItem item;
             item.Number = 1;
             item.Kind = TInitialCostItem::Item;
             item.Name = pick(k, "modules", "inverter");
             item.Price = item.Amount = pick(k, "40", "70");
             item.Quantity = "1";
             c.GetEcono().SystemCost.InitialCosts = {item};
             // The same for both projects and not part of the text below; it is the loan's terms
             // that tell the projects apart.
             c.GetEcono().SystemCost.LoanUsed = true;
             TLoan& loan = c.GetEcono().SystemCost.Loan;
             loan.SetAmount(pick(k, 1500.0, 2500.0));
             loan.SetYears(pick(k, 7, 12));
             loan.SetRate(pick(k, 0.0625, 0.125));
             loan.SetKind(pick(k, int32_t{TLoan::EqualPrincipal}, int32_t{TLoan::AddOn}));
         },
         {},
         [](Core& c) {
             // For the document under test the text begins "modules=40;1500 7 0.0625 ", followed
             // by the number of the loan's kind.
             const TSystemCost& cost = c.GetEcono().SystemCost;
             std::string text;
             for (const TInitialCostItem& item : cost.InitialCosts) {
                 text += item.Name + "=" + item.Price + ";";
             }
             return text + Exact(cost.Loan.GetAmount()) + " " + std::to_string(cost.Loan.GetYears()) +
                    " " + Exact(cost.Loan.GetRate()) + " " + std::to_string(cost.Loan.GetKind());
         }},
        {"yield step and display",
         [=](Core& c, int k) {
             Twatt& w = c.GetWatt();
             w.intervalMinutes = pick(k, 5, 15);
             w.shadowLinked = pick(k, 0, 1);
             w.displayMode = pick(k, 2, 1);
         },
         [=](Core& c, int k) {
             // The defaults sit in the same engine object under names of their own, so the row can
             // set them without touching the project's three values.
             Twatt& w = c.GetWatt();
             w.stdIntervalMinutes = pick(k, 5, 15);
             w.stdShadowLinked = pick(k, 0, 1);
             w.stdDisplayMode = pick(k, 2, 1);
         },
         [](Core& c) {
             const Twatt& w = c.GetWatt();
             return std::to_string(w.intervalMinutes) + " " + std::to_string(w.shadowLinked) + " " +
                    std::to_string(w.displayMode);
         }},
        {"yield coefficients",
         [=](Core& c, int k) {
             c.GetWatt().jisCoefficients.annualIrradiationVariation = pick(k, 0.875, 0.9375);
         },
         [=](Core& c, int k) {
             c.GetWatt().stdJisCoefficients.annualIrradiationVariation = pick(k, 0.875, 0.9375);
         },
         [](Core& c) { return Exact(c.GetWatt().jisCoefficients.annualIrradiationVariation); }},
        {"yield loss factors",
         [=](Core& c, int k) {
             c.GetWatt().lossFactors[0].AnnualIrrVar.SetAnnual(pick(k, 0.875, 0.75));
         },
         [=](Core& c, int k) {
             // Slot 0 holds the project's factors and slot 1 the settings' default.
             c.GetWatt().lossFactors[1].AnnualIrrVar.SetAnnual(pick(k, 0.875, 0.75));
         },
         [](Core& c) { return Exact(c.GetWatt().lossFactors[0].AnnualIrrVar.Get(1)); }},
        {"yield PV temperature choice",
         [=](Core& c, int k) {
             c.GetWatt().pvTempSelection[0].installMode =
                 pick(k, int32_t{PvTemprature::OnRoof}, int32_t{PvTemprature::Close});
             c.GetWatt().pvTempSelection[0].moduleType =
                 pick(k, int32_t{PvTemprature::PTS}, int32_t{PvTemprature::GCP});
         },
         [=](Core& c, int k) {
             // Two slots hold defaults here, and both get the value, so that neither is left
             // agreeing with the document by chance.
             for (std::size_t slot : {std::size_t{1}, std::size_t{2}}) {
                 c.GetWatt().pvTempSelection[slot].installMode =
                     pick(k, int32_t{PvTemprature::OnRoof}, int32_t{PvTemprature::Close});
                 c.GetWatt().pvTempSelection[slot].moduleType =
                     pick(k, int32_t{PvTemprature::PTS}, int32_t{PvTemprature::GCP});
             }
         },
         [](Core& c) {
             const auto& chosen = c.GetWatt().pvTempSelection[0];
             // The formula kind is shown although put never sets it, so the row also fails if
             // opening changes it.
             return std::to_string(chosen.formulaKind) + " " + std::to_string(chosen.installMode) +
                    " " + std::to_string(chosen.moduleType);
         }},
        {"yield output control",
         [=](Core& c, int k) { c.GetWatt().outputControl.Enabled = pick(k, true, false); }, {},
         [](Core& c) { return std::to_string(c.GetWatt().outputControl.Enabled); }},
        {"I-V curve option",
         [=](Core& c, int k) { c.GetIV().DocCurveOption = pick(k, true, false); },
         [=](Core& c, int k) { c.GetIV().GlobalCurveOption = pick(k, true, false); },
         [](Core& c) { return std::to_string(c.GetIV().DocCurveOption); }},
        {"site albedo and snow",
         [=](Core& c, int k) {
             Tsetubi site = c.GetDocument()->GetSetubi();
             site.albedo.SetAnnual(pick(k, 0.375, 0.25));
             // The opposite of the built-in default, for the same reason as with the sale of the
             // surplus.
             site.useSnowData = pick(k, !Tsetubi::DefaultUseSnowData, Tsetubi::DefaultUseSnowData);
             c.GetDocument()->SetSetubi(site);
         },
         [=](Core& c, int k) {
             // Default and project value live in one site record, so the whole record is read,
             // changed and set again; the project's albedo and snow choice pass through as they
             // were.
             Tsetubi site = c.GetDocument()->GetSetubi();
             site.defaultAlbedo.SetAnnual(pick(k, 0.375, 0.25));
             site.defaultUseSnowData =
                 pick(k, !Tsetubi::DefaultUseSnowData, Tsetubi::DefaultUseSnowData);
             c.GetDocument()->SetSetubi(site);
         },
         [](Core& c) {
             const Tsetubi& site = c.GetDocument()->GetSetubi();
             return Exact(site.albedo.Get(1)) + " " + std::to_string(site.useSnowData);
         }},
        {"power report column",
         [=](Core& c, int k) { c.GetPowerReport().columns.at(1).SetDecimals(pick(k, 3, 1)); },
         [=](Core& c, int k) {
             // The default is a separate report object here, not a second field. The at() call
             // throws if the report has fewer than two columns.
             c.GetStandardPowerReport().columns.at(1).SetDecimals(pick(k, 3, 1));
         },
         [](Core& c) { return std::to_string(c.GetPowerReport().columns.at(1).GetDecimals()); }},
        {"economy report column",
         [=](Core& c, int k) { c.GetEconomyReport().columns.at(1).SetDecimals(pick(k, 3, 1)); },
         [=](Core& c, int k) {
             c.GetStandardEconomyReport().columns.at(1).SetDecimals(pick(k, 3, 1));
         },
         [](Core& c) { return std::to_string(c.GetEconomyReport().columns.at(1).GetDecimals()); }},
    };
}

// Every value the document keeps is the document's however it is opened: by
// a command file in a program just started (the settings file holds the
// built-in defaults) and by File Open after a project of other values, whose
// values and defaults the settings file was given. Both editions.
TEST_F(YieldCalculation, EveryValueADocumentKeepsSurvivesItsOpening) {
    const std::vector<TKeptValue> rows = KeptValues();
    for (const char* edition : {"JPN", "USA"}) {
        SCOPED_TRACE(edition);
        Platform::SetActiveLocale(edition);
        // The edition is part of the name ("keptJPN.vsm", "keptUSA.vsm"), so the second pass can't
        // read a file of the first.
        const std::string kept = Work(std::string("kept") + edition + ".vsm");
        const std::string other = Work(std::string("other") + edition + ".vsm");
        std::vector<std::string> expected;
        std::vector<std::string> otherValues;
        {
            App::TApplicationCore designer;
            designer.FinishInitialising();
            MakeDocument(designer);
            for (const TKeptValue& row : rows) {
                row.put(designer, 0);
                // Recorded right after its own put, in the order of the rows. A row must therefore
                // not alter a value that an earlier row has recorded.
                expected.push_back(row.show(designer));
            }
            designer.SetDocumentPath(kept);
            ASSERT_TRUE(designer.SaveDocument());
            for (const TKeptValue& row : rows) {
                row.put(designer, 1);
                otherValues.push_back(row.show(designer));
                // Guards the table itself: with equal values, one leaking in from the other
                // project would go unseen. After the third row the size is 3, so index 2 is
                // compared, the same row.
                ASSERT_NE(otherValues.back(), expected[otherValues.size() - 1]) << row.name;
            }
            designer.SetDocumentPath(other);
            ASSERT_TRUE(designer.SaveDocument());
        }
        const auto expectAll = [&](App::TApplicationCore& program,
                                   const std::vector<std::string>& values, const char* how) {
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // EXPECT and not ASSERT, so that one run names all the rows that lost their value.
                EXPECT_EQ(rows[i].show(program), values[i]) << rows[i].name << ", " << how;
            }
        };
        {
            // A program just started: its settings file is the first it writes.
            fs::remove(App::TApplicationCore::UserSettingPath());
            // No electrical step is set, since this program opens the document and calculates
            // nothing.
            App::TApplicationCore program;
            program.FinishInitialising();
            App::TBatchRunner runner(program);
            App::WireYieldCommands(runner, program, display_);
            Put(Work("open.txt"), "OpenVsm " + kept + "\n");
            ASSERT_TRUE(runner.RunFile(Work("open.txt"))) << Error();
            expectAll(program, expected, "by a command file");
        }
        {
            App::TApplicationCore program;
            program.FinishInitialising();
            ASSERT_TRUE(program.OpenDocumentFile(other));
            // Without this check the next opening could pass although the other project's values
            // had never been in force.
            expectAll(program, otherValues, "the other project");
            for (const TKeptValue& row : rows) {
                if (row.putDefault) {
                    // Gives the defaults the other project's values, against those of the document
                    // about to be opened. For the report columns that is 1 decimal against 3, so
                    // reading 1 afterwards means the settings won over the document.
                    row.putDefault(program, 1);
                }
            }
            ASSERT_TRUE(program.OpenDocumentFile(kept));
            expectAll(program, expected, "by File Open after the other project");
        }
    }
}

} // namespace

}  // namespace app_yieldcalculation_test_file
