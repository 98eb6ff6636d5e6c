/*
 * Checks that a menu item is enabled by a module file on disk, and that triggering it swaps the
 * core's working module database to that file's modules and back.
 */
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "equipment/moduledatabase.h"

#include <QAction>
#include <QApplication>

namespace app_ui_photonitem_test_file {

namespace {

using namespace AppTest;

TEST_F(TAppFixture, ThePhotonItemSwitchesThePublishersModulesWhileTheirFileIsInstalled) {
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira"}, false});
    core.FinishInitialising();
    {
        // Its own scope destroys this window before the file is written, so the second one starts
        // afresh on the same core.
        App::TMainForm window(core);
        EXPECT_FALSE(window.Item(QStringLiteral("PhotonDataItem"))->isEnabled());
    }
    Tpv photon;
    photon.Modules.resize(1);
    photon.Modules[0].Valid = true;
    photon.Modules[0].PhotonIndex = 0;
    ASSERT_TRUE(ModuleDatabase::SaveFile(ProgramFile("MODULE.MDLP"), photon));
    App::TMainForm window(core);
    window.FormCreate();
    QAction* item = window.Item(QStringLiteral("PhotonDataItem"));
    ASSERT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(core.PhotonData);
    // One module was saved, so a count of 1 shows the working set now comes from the file.
    EXPECT_EQ(core.WorkingModuleDatabase().Modules.size(), 1u);
    item->trigger();
    EXPECT_FALSE(core.PhotonData);
    EXPECT_TRUE(core.WorkingModuleDatabase().Modules.empty());
}

} // namespace

} // namespace app_ui_photonitem_test_file
