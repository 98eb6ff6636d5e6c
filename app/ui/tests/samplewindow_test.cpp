#include "app/tests/appfixture.h"
#include "core/ui/tests/uigrab.h"
#include "app/ui/mainform.h"

#include <QApplication>

#include <cstdlib>

namespace app_ui_samplewindow_test_file {

namespace {

using namespace AppTest;

// The window of a start-up whose command line names a sample (the house is
// named so when the user names no document): it opens and draws.
TEST_F(TAppFixture, TheWindowOpensTheSamplesOfTheCommandLine) {
    for (const std::string name : {"house", "plant"}) {
        const std::string house = std::string(VSM_DATA_DIR) + "/samples/" + name + ".vsm";
        App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira", house}, false});
        core.FinishInitialising();
        App::TMainForm window(core);
        window.resize(1200, 800);
        window.show();
        window.FormCreate();
        QApplication::processEvents();
        EXPECT_TRUE(core.IsDocumentOpen());
        EXPECT_EQ(core.GetDocumentPath(), house);
        EXPECT_GE(core.GetDocument()->GetPanelCount(), 2u);
        UiGrab::Save(window.grab(), QStringLiteral("sample_") + QString::fromStdString(name) +
                                         QStringLiteral(".png"));
    }
}

} // namespace

}  // namespace app_ui_samplewindow_test_file
