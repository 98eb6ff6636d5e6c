#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"

#include <QApplication>

#include <cstdlib>

namespace {

using namespace AppTest;

// The window of a start-up whose command line names the house sample, as the
// program's does when the user names no document.
TEST_F(TAppFixture, TheWindowOpensTheHouseSampleOfTheCommandLine) {
    const std::string house = std::string(VSM_DATA_DIR) + "/samples/house.vsm";
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira", house}, false});
    core.FinishInitialising();
    App::TMainForm window(core);
    window.resize(1200, 800);
    window.show();
    window.FormCreate();
    QApplication::processEvents();
    EXPECT_TRUE(core.IsDocumentOpen());
    EXPECT_EQ(core.GetDocumentPath(), house);
    ASSERT_EQ(core.GetDocument()->GetPanelCount(), 2u);
    if (const char* shot = std::getenv("VSM_SAMPLE_SHOT")) {
        window.grab().save(QString::fromLocal8Bit(shot));
    }
}

} // namespace
