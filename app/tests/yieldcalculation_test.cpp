#include "app/batchrunner.h"
#include "app/yieldcommands.h"

#include "app/tests/appfixture.h"
#include "document/cadmanager.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/pvmodule.h"
#include "model/setubi.h"
#include "yield/headlessrundisplay.h"
#include "yield/tests/teststep.h"

#include <cstdio>

namespace app_yieldcalculation_test_file {

namespace {

using namespace AppTest;

class YieldCalculation : public TAppFixture {
protected:
    YieldCalculation() {
        core_.FinishInitialising();
        App::WireYieldCommands(runner_, core_, display_);
    }

    // A house-sized document: a building with a 3 x 2 array beside it, five
    // modules wired, a station of the monthly tables near Tokyo.
    void MakeDocument() { MakeDocument(core_); }
    static void MakeDocument(App::TApplicationCore& core) {
        Tkage& document = *core.GetDocument();
        Tsetubi site = document.GetSetubi();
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
            panel->Cell(i).StringPosition = i;
        }
        document.GetCadManager().Add(panel);
        Tpvmodule module;
        module.Valid = true;
        module.Maker = "Maker";
        module.Model = "M-1";
        core.ExtraModules.push_back(module);
    }

    bool Run(const std::string& script) {
        Put(Work("run.txt"), script);
        return runner_.RunFile(Work("run.txt"));
    }

    // The one error message of a failed run.
    std::string Error() const {
        const std::vector<std::string> shown = Messages();
        return shown.size() == 1 ? shown[0] : "(" + std::to_string(shown.size()) + " messages)";
    }

    App::TApplicationCore core_;
    App::TBatchRunner runner_{core_};
    std::FILE* progress_ = std::tmpfile();
    THeadlessRunDisplay display_{progress_};
    TTestSystemStep step_;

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
    ~YieldCalculation() override { std::fclose(progress_); }
};

TEST_F(YieldCalculation, WithoutTheElectricalStepTheCommandsFail) {
    MakeDocument();
    core_.SetSystemStep(nullptr);
    EXPECT_FALSE(Run("CalcSpecificDay 20130621\n"));
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), 2u); // the engine's refusal, then the run's failure
    EXPECT_NE(shown[1].find("yield calculation did not run"), std::string::npos);
    EXPECT_TRUE(core_.GetWatt().results.empty());
}

TEST_F(YieldCalculation, TwoDaysOfASmallDocumentHeadless) {
    MakeDocument();
    const std::string path = Work("house.vsm");
    core_.SetDocumentPath(path);
    ASSERT_TRUE(core_.SaveDocument());
    const std::size_t saveMessages = Messages().size();
    core_.SetSystemStep(&step_);
    ASSERT_TRUE(Run("OpenVsm " + path + "\nCalcSpecificDay 20130621\n")) << Error();
    // The engine that the document brought keeps the electrical step.
    const Twatt& watt = core_.GetWatt();
    ASSERT_EQ(watt.results.size(), 144u);
    double june = 0.0;
    for (const TDataEachTime& r : watt.results) {
        EXPECT_EQ(r.time.GetYear(), 1970);
        EXPECT_EQ(r.time.GetMonth(), 6);
        june += r.GetValue(6, -1);
    }
    EXPECT_GT(june, 0.0);
    EXPECT_EQ(watt.calcMode, 0);
    EXPECT_EQ(watt.calcYear, 2013);
    EXPECT_DOUBLE_EQ(watt.GetSysInf().moduleArea, 7.5);

    ASSERT_TRUE(Run("CalcSpecificDay 20131221\n")) << Error();
    ASSERT_EQ(watt.results.size(), 144u);
    double december = 0.0;
    for (const TDataEachTime& r : watt.results) {
        EXPECT_EQ(r.time.GetMonth(), 12);
        EXPECT_EQ(r.time.GetDay(), 21);
        december += r.GetValue(6, -1);
    }
    EXPECT_GT(december, 0.0);
    EXPECT_LT(december, june);
    EXPECT_EQ(Messages().size(), saveMessages);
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
    watt.monthSelected.fill(false);
    ASSERT_TRUE(core_.SaveDocument());
    ASSERT_TRUE(core_.ReadDocument(path));
    const Twatt& read = core_.GetWatt();
    ASSERT_FALSE(read.results.empty());
    EXPECT_TRUE(read.GetSysInf().param.monthsRecorded);
    EXPECT_TRUE(read.GetResultMonths()[5]);
    EXPECT_FALSE(read.monthSelected[5]);
}

// Every value of an economy run, in a fixed order: the tariff's first-year
// tables, the three series and the payback period.
std::vector<double> EconomyValues(const TEcono& e) {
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
        econo.Tariff.SellPrice = 0.375;
        econo.Tariff.PurchasePrice = 0.25;
        TInitialCostItem modules;
        modules.Number = 1;
        modules.Kind = TInitialCostItem::Item;
        modules.Name = "modules";
        modules.Price = modules.Amount = "40";
        modules.Quantity = "1";
        econo.SystemCost.InitialCosts = {modules};
        designer.SetDocumentPath(priced);
        ASSERT_TRUE(designer.SaveDocument());
        designer.SetSystemStep(&step_);
        ASSERT_TRUE(designer.CalculateSpecificDay(2013, 6, 21, &display_));
        expected = EconomyValues(designer.GetEcono());
        soldInJune = designer.GetEcono().Tariff.SoldTable.Money(5);
        // The day's sale at the document's price, by hand.
        ASSERT_GT(soldInJune, 0.0);
        EXPECT_EQ(designer.GetEcono().MonthlySeries[5].values[2], soldInJune * 0.375);
        EXPECT_GT(designer.GetEcono().PaybackMonths, 12);
        EXPECT_LT(designer.GetEcono().PaybackMonths, TEcono::kNoPayback);
        econo.Tariff.SellPrice = 0.125;
        econo.Tariff.PurchasePrice = 0.5;
        designer.SetDocumentPath(other);
        ASSERT_TRUE(designer.SaveDocument());
    }
    const auto firstDifference = [&](const TEcono& e) {
        const std::vector<double> values = EconomyValues(e);
        if (values.size() != expected.size()) {
            return "the run has " + std::to_string(values.size()) + " values, not " +
                   std::to_string(expected.size());
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] != expected[i]) {
                char text[120];
                std::snprintf(text, sizeof text, "value %zu: %.17g, not %.17g", i, values[i],
                              expected[i]);
                return std::string(text);
            }
        }
        return std::string();
    };
    {
        // A program just started: its settings file is the first it writes.
        fs::remove(App::TApplicationCore::UserSettingPath());
        App::TApplicationCore program;
        program.FinishInitialising();
        program.SetSystemStep(&step_);
        App::TBatchRunner runner(program);
        App::WireYieldCommands(runner, program, display_);
        Put(Work("run.txt"), "OpenVsm " + priced + "\nCalcSpecificDay 20130621\n");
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
        EXPECT_EQ(program.GetEcono().Tariff.SellPrice, 0.125);
        ASSERT_TRUE(program.OpenDocumentFile(priced));
        EXPECT_EQ(program.GetEcono().Tariff.SellPrice, 0.375);
        EXPECT_EQ(program.GetEcono().Tariff.PurchasePrice, 0.25);
        ASSERT_TRUE(program.CalculateSpecificDay(2013, 6, 21, &display_));
        EXPECT_EQ(firstDifference(program.GetEcono()), "") << "by File Open after another project";
    }
}

} // namespace

}  // namespace app_yieldcalculation_test_file
