#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "core/ui/tests/uigrab.h"
#include "model/free.h"

#include <QApplication>

namespace app_ui_freeshapewindow_test_file {

namespace {

using namespace AppTest;

// The main window on a project with a disc and a reflection screen beside a
// building: both shapes are in the 3D view's scene.
TEST_F(TAppFixture, TheWindowDrawsTheFreeShapesOfAProject) {
    const std::string path = Work("free.vsm");
    {
        App::TApplicationCore writer;
        writer.FinishInitialising();
        Tkage& doc = *writer.GetDocument();
        Tfree disc;
        disc.ShapeType = FREE_PARABOLA;
        disc.SetRadius(3.0f);
        disc.SetAzimuth(30.0);
        disc.SetTilt(60.0);
        disc.SetPosition(TPoint3(10.0, 0.0, 1.0));
        disc.Name = "dish";
        disc.NameVisible = true;
        doc.AddObject(&disc);
        Tfree screen;
        screen.SetDefaultShape();
        screen.SetPosition(TPoint3(-8.0, 0.0, 0.0));
        screen.SetRefScreenChecked(true);
        screen.Name = "screen";
        screen.NameVisible = true;
        doc.AddObject(&screen);
        doc.FitViewToModel(40);
        ASSERT_TRUE(writer.WriteDocument(path));
    }
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira", path}, false});
    core.FinishInitialising();
    App::TMainForm window(core);
    window.resize(1200, 800);
    window.show();
    window.FormCreate();
    QApplication::processEvents();
    ASSERT_TRUE(core.IsDocumentOpen());
    const Tkage& doc = *core.GetDocument();
    ASSERT_EQ(doc.CountOfKind(CAD_FREE), 2u);
    // Drawing made the plates: a disc of 16 corners and the three faces of the
    // solid silhouette.
    EXPECT_EQ(doc.GetObjectOfKindInList(CAD_FREE, 0)->PlateCount, 1);
    EXPECT_EQ(doc.GetObjectOfKindInList(CAD_FREE, 0)->Plates[0].GetPointCount(), 16);
    EXPECT_EQ(doc.GetObjectOfKindInList(CAD_FREE, 1)->PlateCount, 3);
    UiGrab::Save(window.grab().toImage(), QStringLiteral("free_shapes.png"));
}

} // namespace

} // namespace app_ui_freeshapewindow_test_file
