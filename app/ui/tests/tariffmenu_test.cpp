#include "app/tests/appfixture.h"
#include "app/ui/tests/samplewindow.h"
#include "app/calccommands.h"
#include "app/ui/mainform.h"
#include "app/ui/mainrundisplay.h"
#include "core/folders.h"
#include "core/programstate.h"
#include "core/ui/tests/uigrab.h"
#include "economics/companytariff.h"
#include "economics/ui/frmden.h"
#include "equipment/moduledatabase.h"
#include "graphs/economygraphs.h"
#include "model/setubi.h"
#include "platform/locale.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace app_ui_tariffmenu_test_file {

namespace {

using AppTest::TAppFixture;
using AppTest::TSampleWindow;

// Once the tariff dialog has written the tariff files, the economics price
// the house sample with them and stop saying "built-in prices".
TEST_F(TAppFixture, TheTariffDialogsFilesReplaceTheBuiltInPrices) {
    // The menu item is the Japanese edition's.
    Platform::SetActiveLocale("JPN");
    TSampleWindow house("house");
    App::TApplicationCore& core = house.core;
    App::TMainForm& window = house.window;
    ASSERT_TRUE(core.IsDocumentOpen());
    ASSERT_TRUE(house.modulesLoaded);
    auto* display = house.RunDisplay();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(core.CalculateSpecificDay(2013, 8, 5, display));
    QApplication::processEvents();
    ASSERT_NE(window.EconomyGraphTables(), nullptr);
    EXPECT_TRUE(core.GetEcono().BuiltInPrices);
    EXPECT_NE(window.EconomyGraphTables()->moneyUnit.find("built-in prices"), std::string::npos);

    // The dialog with a price typed into the plan of the project's utility,
    // confirmed with OK.
    QAction* item = window.Item(QStringLiteral("ChargeTypeSettingItem"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    const int company = core.GetEcono().Tariff.CompanyIndex;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Tfrm_den*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        dialog->Model().ChangeCompany(company);
        for (auto [edit, text] : {std::pair{"Edt_KWTanka", "31"}, std::pair{"Edt_UridenTanka", "41"}}) {
            dialog->Model().EditEnter(edit);
            dialog->Model().SetEditText(edit, text);
            dialog->Model().EditExit(edit);
        }
        UiGrab::Save(dialog->grab(), QStringLiteral("tariff_from_menu.png"));
        dialog->Btn_OK->click();
    });
    item->trigger();
    ASSERT_TRUE(seen);
    TCompanyPowerPrice read;
    ASSERT_TRUE(read.Read(company));
    EXPECT_EQ(read.ResidentialPrice, 31.0);
    EXPECT_FALSE(core.GetEcono().BuiltInPrices);
    EXPECT_EQ(window.EconomyGraphTables()->moneyUnit.find("built-in prices"), std::string::npos)
        << window.EconomyGraphTables()->moneyUnit;
}

std::string Int32(int32_t v) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &v, 4);
    return bytes;
}
std::string Section32(int32_t tag, const std::string& payload) {
    return Int32(tag) + Int32(static_cast<int32_t>(payload.size())) + payload;
}

// A residential tariff file in the settings folder whose block for the
// project's utility claims two thousand million price bands of no seasons
// (the reader spun on it for minutes): the day's run ends, and its economics
// take the built-in prices and say so.
TEST_F(TAppFixture, ADamagedTariffFileFallsBackToTheBuiltInPrices) {
    TSampleWindow house("house");
    App::TApplicationCore& core = house.core;
    ASSERT_TRUE(core.IsDocumentOpen());
    const int company = core.GetEcono().Tariff.CompanyIndex;
    const std::string end = Section32(1, "");
    const std::string bands = Section32(4, Int32(0x7fffffff) + Int32(0) + std::string(96, '\0'));
    const std::string block = Section32(4, Int32(1) + bands + end);
    const std::string file = std::string("\x11\x00\x02\x00\x12\x00", 6) +
                             Section32(2, Int32(company) + block + end) + end;
    std::filesystem::create_directories(GetSettingsDir());
    std::ofstream(GetSettingsDir() + Tariff::kResidentialFileName, std::ios::binary) << file;
    auto* display = house.RunDisplay();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(core.CalculateSpecificDay(2013, 8, 5, display));
    QApplication::processEvents();
    EXPECT_TRUE(core.GetEcono().BuiltInPrices);
    ASSERT_NE(house.window.EconomyGraphTables(), nullptr);
    EXPECT_NE(house.window.EconomyGraphTables()->moneyUnit.find("built-in prices"),
              std::string::npos)
        << house.window.EconomyGraphTables()->moneyUnit;
}

} // namespace

} // namespace app_ui_tariffmenu_test_file
