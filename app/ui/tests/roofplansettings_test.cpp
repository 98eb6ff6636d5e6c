/*
 * Changes the roof plan defaults through the dialog that the main window's menu item opens, then
 * reads them back through a second application core. The two cores are never alive together, so
 * only what was stored in between can carry the value across.
 */
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "roofplan/ui/fszsetteifrm.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace app_ui_roofplansettings_test_file {

namespace {

using AppTest::TAppFixture;

// The main window's detailed settings edit the user's defaults for roof
// plans, without "Standard", and the settings file keeps them.
TEST_F(TAppFixture, DetailedPlanSettingsFromTheMainWindowAreSavedInTheSettingsFile) {
    {
        // The inner block ends the window, then the core it refers to, before the second core is
        // built.
        App::TApplicationCore core;
        core.FinishInitialising();
        App::TMainForm window(core);
        window.show();
        window.FormCreate();
        QApplication::processEvents();
        QAction* item = window.Item(QStringLiteral("Menu_settei"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        bool seen = false;
        TestDriver::TModalAnswers answers({[&](QWidget* modal) {
            auto* dialog = qobject_cast<TFsz_settei_frm*>(modal);
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_FALSE(dialog->Standard_Btn->isVisible());
            UiGrab::Save(dialog->grab(), QStringLiteral("plan_settings_from_main.png"));
            dialog->Edt_GridPerModule->setText(QStringLiteral("2"));
            dialog->Btn_ok->click();
        }});
        // The answer above runs inside this call, so it is set up first. A failed ASSERT there
        // leaves only the lambda, hence the check of seen afterwards.
        item->trigger();
        EXPECT_TRUE(answers.Done());
        ASSERT_TRUE(seen);
        EXPECT_DOUBLE_EQ(core.DefaultPlanSettings.grid_unit_x, 2.0);
    }
    // Read straight after construction, without FinishInitialising; the single 2 typed is expected
    // in both grid units.
    App::TApplicationCore again;
    EXPECT_DOUBLE_EQ(again.DefaultPlanSettings.grid_unit_x, 2.0);
    EXPECT_DOUBLE_EQ(again.DefaultPlanSettings.grid_unit_y, 2.0);
}

} // namespace

} // namespace app_ui_roofplansettings_test_file
