#include "app/calccommands.h"
#include "app/documentplots.h"
#include "app/tests/appfixture.h"
#include "app/tests/damagedtariff.h"
#include "app/ui/mainform.h"
#include "app/ui/mainrundisplay.h"
#include "app/ui/tests/paybackbyhand.h"
#include "app/ui/tests/samplewindow.h"
#include "core/folders.h"
#include "core/moneyscale.h"
#include "core/programstate.h"
#include "core/ui/qtmessagesink.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "economics/companytariff.h"
#include "economics/econo.h"
#include "economics/tariffdialog.h"
#include "economics/ui/frmden.h"
#include "equipment/moduledatabase.h"
#include "graphs/economygraphs.h"
#include "model/setubi.h"
#include "platform/locale.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace app_ui_tariffmenu_test_file {

namespace {

using AppTest::TAppFixture;
using AppTest::TSampleWindow;

// The bill of a month of E kWh under the metered plan typed below: the
// minimum charge 300, tiers from 15, 120 and 300 kWh at 20, 25 and 30, and a
// fuel adjustment of 2.5 on every kWh.
double MeteredBill(double e) {
    double tiers = 0.0;
    if (e > 300.0) {
        tiers = (e - 300.0) * 30.0 + (300.0 - 120.0) * 25.0 + (120.0 - 15.0) * 20.0;
    } else if (e > 120.0) {
        tiers = (e - 120.0) * 25.0 + (120.0 - 15.0) * 20.0;
    } else if (e > 15.0) {
        tiers = (e - 15.0) * 20.0;
    }
    return 300.0 + tiers + 2.5 * e;
}

// Once the tariff dialog has written the tariff files, the economics price
// the house sample with them and stop saying "built-in prices": a month's
// bill, its savings and the payback month follow by hand from what was typed.
TEST_F(TAppFixture, TheTariffDialogsFilesReplaceTheBuiltInPrices) {
    // The menu item is the Japanese edition's.
    Platform::SetActiveLocale("JPN");
    TSampleWindow house("house");
    App::TApplicationCore& core = house.core;
    App::TMainForm& window = house.window;
    ASSERT_TRUE(core.IsDocumentOpen());
    ASSERT_TRUE(house.modulesLoaded);
    // The month's load: 400 + 10 m kWh of day and night, which a two-band
    // plan charges, and 7 kWh of a third band, which it does not.
    TEcono& econo = core.GetEcono();
    TEnergyPrice& tariff = econo.Tariff;
    for (int m = 0; m < 12; ++m) {
        tariff.LoadTable.Energy(0, m) = 300.0 + 10.0 * (m + 1);
        tariff.LoadTable.Energy(1, m) = 7.0;
        tariff.LoadTable.Energy(2, m) = 100.0;
    }
    tariff.DeteriorationRate = 0.0;
    tariff.PriceIncreaseRate = 0.0;
    // The project on metered lighting A of two bands, as the load and price
    // dialog's plan list offers it.
    TEnergyPrice::TResidentialPlanInfo metered;
    metered.PlanId = 1;
    metered.PlanName = "metered lighting A";
    metered.BandCount = 2;
    metered.PlanKind = 1;
    tariff.ResidentialPlansOf(tariff.CompanyIndex) = {metered};
    tariff.ResidentialPlanId = 1;
    TInitialCostItem modules;
    modules.Number = 1;
    modules.Name = "modules";
    modules.Amount = "200000";
    econo.SystemCost.InitialCosts = {modules};
    econo.SystemCost.LoanUsed = false;
    econo.SystemCost.RunningCosts.clear();
    auto* display = house.RunDisplay();
    ASSERT_NE(display, nullptr);
    // Its twelve representative days: a whole year's money.
    ASSERT_TRUE(AppTest::CalculateTwelveDays(core, 2013, display));
    QApplication::processEvents();
    ASSERT_NE(window.EconomyGraphTables(), nullptr);
    EXPECT_EQ(econo.PriceSource, TEcono::TPriceSource::BuiltIn);
    const std::string builtIn = econo.PriceNotice();
    EXPECT_FALSE(builtIn.empty());
    for (const std::string& unit : window.EconomyGraphTables()->moneyUnits) {
        EXPECT_NE(unit.find(builtIn), std::string::npos) << unit;
    }
    ASSERT_EQ(tariff.GetResidentialPlanKind(), 1) << "the project's plan is metered lighting A";
    ASSERT_EQ(tariff.GetTimeBandCount(), 2);

    // The dialog with the plan's prices typed for the project's utility,
    // confirmed with OK.
    QAction* item = window.Item(QStringLiteral("ChargeTypeSettingItem"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    const int company = tariff.CompanyIndex;
    bool seen = false;
    TestDriver::TModalAnswers answers({[&](QWidget* modal) {
        auto* dialog = qobject_cast<Tfrm_den*>(modal);
        ASSERT_NE(dialog, nullptr);
        seen = true;
        TariffDialog::TTariffDialog& model = dialog->Model();
        model.ChangeCompany(company);
        for (auto [edit, text] : {std::pair{"Edt_KWTanka", "31"}, std::pair{"Edt_UridenTanka", "41"},
                                  std::pair{"edt_min_pay", "300"}, std::pair{"edt_nenryo", "2.5"}}) {
            model.EditEnter(edit);
            model.SetEditText(edit, text);
            model.EditExit(edit);
        }
        // Each cell typed, then another one selected.
        const char* grid = "StringGrid1";
        const struct {
            int row;
            int col;
            const char* text;
        } cells[] = {{1, 1, "15"}, {1, 3, "120"}, {2, 3, "300"},
                     {1, 5, "20"}, {2, 5, "25"},  {3, 5, "30"}};
        for (const auto& c : cells) {
            model.GridSelectCell(grid, c.row, c.col);
            model.GridGetEditText(grid, c.row, c.col);
            model.SetGridCell(grid, c.row, c.col, c.text);
            const int other = c.row == 1 ? 2 : 1;
            model.GridSelectCell(grid, other, 5);
            model.GridGetEditText(grid, other, 5);
        }
        UiGrab::Save(dialog->grab(), QStringLiteral("tariff_from_menu.png"));
        dialog->Btn_OK->click();
    }});
    item->trigger();
    EXPECT_TRUE(answers.Done());
    ASSERT_TRUE(seen);
    TCompanyPowerPrice read;
    ASSERT_TRUE(read.Read(company));
    EXPECT_EQ(read.ResidentialPrice, 31.0);
    EXPECT_EQ(read.ResidentialFuelAdjustment, 2.5);
    EXPECT_EQ(read.MeteredPlans[0].MinimumCharge, 300.0);
    EXPECT_EQ(read.MeteredPlans[0].TierLimit, (std::array<int32_t, 3>{15, 120, 300}));
    EXPECT_EQ(read.MeteredPlans[0].TierPrice, (std::array<double, 3>{20.0, 25.0, 30.0}));
    EXPECT_EQ(econo.PriceSource, TEcono::TPriceSource::TariffPlan);
    EXPECT_EQ(econo.PriceNotice(), "");
    for (const std::string& unit : window.EconomyGraphTables()->moneyUnits) {
        EXPECT_EQ(unit.find(builtIn), std::string::npos) << unit;
    }

    // January without generation: 410 kWh, 300 + 110 x 30 + 180 x 25 + 105 x 20
    // + 410 x 2.5.
    EXPECT_DOUBLE_EQ(MeteredBill(410.0), 11225.0);
    std::array<double, 12> saved{};
    for (int m = 0; m < 12; ++m) {
        const double without = 400.0 + 10.0 * (m + 1);
        EXPECT_NEAR(tariff.PurchaseWithoutPvTable.Money(m), MeteredBill(without), 1e-9) << m;
        const double with =
            tariff.PurchaseWithPvTable.Energy(0, m) + tariff.PurchaseWithPvTable.Energy(2, m);
        EXPECT_NEAR(tariff.PurchaseWithPvTable.Money(m), MeteredBill(with), 1e-9) << m;
        const double sold = tariff.SoldTable.Energy(0, m) + tariff.SoldTable.Energy(1, m) +
                            tariff.SoldTable.Energy(2, m);
        ASSERT_TRUE(tariff.SellSurplusAtSellPrice);
        ASSERT_FALSE(tariff.UseYearlySellPrices);
        saved[static_cast<std::size_t>(m)] =
            MeteredBill(without) - MeteredBill(with) + sold * tariff.SellPrice;
        EXPECT_LT(with, without) << "a yield in month " << m + 1;
    }
    EXPECT_NEAR(tariff.PurchaseWithoutPvTable.Money(0), 11225.0, 1e-9);
    ASSERT_GT(saved[7], 0.0) << "August saves";
    const double scale = ScaleDivisor(core.GetPlots().EcoYearlyPlot.GetMoneyUnit());
    EXPECT_NEAR(econo.MonthlySeries.at(7).values[2] * scale, saved[7], 1e-6);
    EXPECT_NEAR(econo.ChargeSeries.at(7).values[1] *
                    ScaleDivisor(core.GetPlots().EcoChargePlot.GetMoneyUnit()),
                tariff.PurchaseWithPvTable.Money(7), 1e-6);
    EXPECT_LT(econo.PaybackMonths, TEcono::kNoPayback);
    EXPECT_EQ(econo.PaybackMonths,
              AppTest::PaybackByHand(200000.0, 0.0, saved, econo.SystemCost.StartMonth));
}

// A residential tariff file in the settings folder whose block for the
// project's utility claims two thousand million price bands of no seasons
// (the reader spun on it for minutes): the day's run ends, and its economics
// price the plan with the built-in prices and say so.
TEST_F(TAppFixture, ADamagedTariffFileFallsBackToTheBuiltInPrices) {
    TSampleWindow house("house");
    App::TApplicationCore& core = house.core;
    ASSERT_TRUE(core.IsDocumentOpen());
    const int company = core.GetEcono().Tariff.CompanyIndex;
    const std::string file = AppTest::DamagedResidentialTariffFile(company);
    std::filesystem::create_directories(GetSettingsDir());
    std::ofstream(GetSettingsDir() + Tariff::kResidentialFileName, std::ios::binary) << file;
    core.GetEcono().Tariff.ResidentialPlanId = 0;
    auto* display = house.RunDisplay();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(core.CalculateSpecificDay(2013, 8, 5, display));
    QApplication::processEvents();
    EXPECT_EQ(core.GetEcono().PriceSource, TEcono::TPriceSource::BuiltIn);
    ASSERT_NE(house.window.EconomyGraphTables(), nullptr);
    const std::string builtIn = core.GetEcono().PriceNotice();
    EXPECT_NE(house.window.EconomyGraphTables()->moneyUnits[1].find(builtIn), std::string::npos)
        << house.window.EconomyGraphTables()->moneyUnits[1];
}

// Economics > Tariff plan with a damaged tariff file is on the screen at the
// size it has without the damage before its warning comes, and keeps it. The
// menu item is the Japanese edition's.
TEST_F(TAppFixture, TheTariffDialogOpensAtItsSizeAfterItsDamageWarning) {
    {
        Platform::SetActiveLocale("JPN");
        TSampleWindow house("house");
        App::TMainForm& window = house.window;
        window.resize(800, 698);
        QApplication::processEvents();
        QAction* item = window.Item(QStringLiteral("ChargeTypeSettingItem"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        std::filesystem::remove(GetSettingsDir() + Tariff::kResidentialFileName);
        Message::InstallQtMessageSink();
        struct TOpened {
            QSize shown;  // the dialog, once any box is gone
            QSize behind; // its window on the screen behind the box
            int boxes = 0;
        };
        const auto open = [&](bool damaged) {
            TOpened opened;
            Tfrm_den* dialog = nullptr;
            const TestDriver::TModalAnswers::TAct act = [&](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    ++opened.boxes;
                    const QWindow* shown = dialog ? dialog->windowHandle() : nullptr;
                    opened.behind = shown && shown->isVisible() ? shown->size() : QSize();
                    box->accept();
                } else if (auto* form = qobject_cast<Tfrm_den*>(modal)) {
                    dialog = form;
                    if (!damaged || opened.boxes > 0) {
                        QApplication::processEvents();
                        opened.shown = form->size();
                        form->reject();
                    }
                } else {
                    modal->close();
                }
            };
            TestDriver::TModalAnswers answers({act, act, act, act});
            item->trigger();
            return opened;
        };
        const TOpened sound = open(false);
        EXPECT_EQ(sound.boxes, 0);
        EXPECT_GT(sound.shown.width(), 400);
        EXPECT_GT(sound.shown.height(), 300);
        const int company = house.core.GetEcono().Tariff.CompanyIndex;
        std::filesystem::create_directories(GetSettingsDir());
        std::ofstream(GetSettingsDir() + Tariff::kResidentialFileName, std::ios::binary)
            << AppTest::DamagedResidentialTariffFile(company);
        const TOpened damaged = open(true);
        Message::UninstallQtMessageSink();
        EXPECT_EQ(damaged.boxes, 1);
        EXPECT_EQ(damaged.behind, sound.shown) << "the dialog behind its warning";
        EXPECT_EQ(damaged.shown, sound.shown);
        std::filesystem::remove(GetSettingsDir() + Tariff::kResidentialFileName);
    }
}

} // namespace

} // namespace app_ui_tariffmenu_test_file
