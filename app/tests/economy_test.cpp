#include "app/tests/appfixture.h"

namespace app_economy_test_file {

namespace {

using namespace AppTest;

class EconomyOfCore : public TAppFixture {
protected:
    static TInitialCostItem Row(int32_t number, const std::string& name) {
        TInitialCostItem item;
        item.Number = number;
        item.Kind = TInitialCostItem::Item;
        item.Name = name;
        item.Price = "1000";
        item.Quantity = "1";
        item.Amount = "1000";
        return item;
    }
};

// The cost record and the tariff are the project's: saved with it, read back
// with it, and a new project starts from the defaults again.
TEST_F(EconomyOfCore, TheProjectsEconomySurvivesSaveAndOpen) {
    const std::string path = Work("economy.vsm");
    {
        App::TApplicationCore core;
        core.FinishInitialising();
        TEcono& econo = core.GetEcono();
        econo.SystemCost.TaxPercent = 10.0;
        econo.SystemCost.LoanUsed = true;
        econo.SystemCost.InitialCosts = {Row(1, "modules"), Row(2, "wiring")};
        econo.Tariff.PurchasePrice = 31.5;
        econo.SetCurrency("euros", "", "(euros)", 2, 1);
        ASSERT_TRUE(core.WriteDocument(path));
    }
    App::TApplicationCore core;
    core.FinishInitialising();
    ASSERT_TRUE(core.OpenDocumentFile(path));
    const TEcono& read = core.GetEcono();
    EXPECT_EQ(read.SystemCost.TaxPercent, 10.0);
    EXPECT_TRUE(read.SystemCost.LoanUsed);
    ASSERT_EQ(read.SystemCost.InitialCosts.size(), 2u);
    EXPECT_EQ(read.SystemCost.InitialCosts[1].Name, "wiring");
    EXPECT_EQ(read.Tariff.PurchasePrice, 31.5);
    // The settings file read after opening gives its default currency to
    // the next new project, not to this one.
    EXPECT_EQ(read.GetCurrency(1).CurrencyName, "euros");
    EXPECT_EQ(read.GetCurrency(1).SymbolSuffix, "(euros)");
    const std::string standard = read.GetCurrency(0).CurrencyName;
    EXPECT_NE(standard, "euros");
    EXPECT_TRUE(Messages().empty());

    sink_.Answer(Message::mrYes);
    core.FileNew();
    EXPECT_EQ(core.GetDocumentPath().find("economy.vsm"), std::string::npos);
    EXPECT_EQ(core.GetEcono().SystemCost.TaxPercent, TEcono().SystemCost.TaxPercent);
    EXPECT_TRUE(core.GetEcono().SystemCost.InitialCosts.empty());
    EXPECT_EQ(core.GetEcono().GetCurrency(1).CurrencyName, standard);
}

// The summary-sheet settings belong to the program, not to the project.
TEST_F(EconomyOfCore, TheSummarySettingsOutliveTheProject) {
    App::TApplicationCore core;
    core.FinishInitialising();
    core.GetEcono().NoteFlag = false;
    core.GetEcono().Co2Factor = 0.4;
    core.GetEcono().SystemCost.TaxPercent = 10.0;
    sink_.Answer(Message::mrYes);
    core.FileNew();
    EXPECT_EQ(core.GetEcono().SystemCost.TaxPercent, TEcono().SystemCost.TaxPercent);
    EXPECT_FALSE(core.GetEcono().NoteFlag);
    EXPECT_EQ(core.GetEcono().Co2Factor, 0.4);
    ASSERT_TRUE(core.WriteSettingFile());

    App::TApplicationCore again;
    EXPECT_FALSE(again.GetEcono().NoteFlag);
    EXPECT_EQ(again.GetEcono().Co2Factor, 0.4);
}

// A cost record too large for its section fails the save; the previous file
// and the path stay.
TEST_F(EconomyOfCore, ACostRecordTooLargeForItsSectionFailsTheSave) {
    App::TApplicationCore core;
    core.FinishInitialising();
    const std::string path = Work("large.vsm");
    ASSERT_TRUE(core.WriteDocument(path));
    ASSERT_TRUE(core.OpenDocumentFile(path));
    const std::string before = Bytes(path);
    core.GetEcono().SystemCost.InitialCosts = {Row(1, std::string(40000, 'x'))};
    ASSERT_FALSE(core.GetEcono().EconomyLayout().Fits);
    core.FileSave();
    EXPECT_TRUE(Showed("保存できませんでした"));
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(core.GetDocumentPath(), path);
}

} // namespace

} // namespace app_economy_test_file
