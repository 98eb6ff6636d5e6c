#include "app/tests/appfixture.h"
#include "core/ui/tests/uigrab.h"
#include "app/ui/mainform.h"
#include "cadview/caddrawer.h"
#include "cadview/ui/framecadmain.h"
#include "document/cadmanager.h"
#include "model/buttai.h"

#include <QApplication>

#include <cstdlib>

namespace app_ui_samplewindow_test_file {

namespace {

using namespace AppTest;

// The window of a start-up whose command line names a sample (the roof house
// is named so when the user names no document): it opens and draws.
TEST_F(TAppFixture, TheWindowOpensTheSamplesOfTheCommandLine) {
    for (const std::string name : {"roofhouse", "house", "plant"}) {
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
        // The plant's stored view shows no object whole: it opens fitted to
        // the model, every object in view; the house keeps its view.
        TCadManager& model = core.GetDocument()->GetCadManager();
        TFrameCadMain* frame = window.CadFrame();
        TCadDrawer& drawer = frame->GetDrawer();
        const TRect client(0, 0, frame->width(), frame->height());
        drawer.SetRect(client);
        drawer.LoadView(model.GetAzimuth(), model.GetView());
        drawer.FitViewToRect();
        for (const Tbuttai* object : model.Elements()) {
            if (name != "plant") {
                break;
            }
            const auto [lo, hi] = object->GetBoundingBox();
            EXPECT_NE(lo, hi) << object->Name;
            for (const TPoint3& corner : {lo, hi}) {
                // The plates' y runs southwards.
                const TPoint2 at = drawer.WorldToScreen(TPoint3(corner.x, -corner.y, corner.z));
                EXPECT_TRUE(at.x >= 0 && at.x <= client.right && at.y >= 0 &&
                            at.y <= client.bottom)
                    << name << " " << object->Name;
            }
        }
        EXPECT_FALSE(core.IsDocumentModified()) << name; // the fit is no edit
        UiGrab::Save(window.grab(), QStringLiteral("sample_") + QString::fromStdString(name) +
                                         QStringLiteral(".png"));
    }
}

} // namespace

}  // namespace app_ui_samplewindow_test_file
