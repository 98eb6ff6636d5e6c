/*
 * Drives the real main form over free shapes in two ways: drawing a project read from disk, and
 * creating a shape through the menu and its dialogs. Both tests change state through one
 * application core and then read the results back from that core's document. Events have to be
 * processed after the window is shown, since the first test checks plates that exist only once the
 * scene is drawn.
 */
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "core/ui/tests/uigrab.h"
#include "core/ui/setnamefrm.h"
#include "model/cadtype.h"
#include "model/free.h"
#include "objectdialogs/ui/tests/dialogscript.h"
#include "objectdialogs/ui/zuzifreefrm.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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
        // Order matters: the checks below read the disc as free object 0 and the screen as 1.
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
    // The path follows the program name as on a command line, and that alone opens the project.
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

// The menu item opens the free-shape dialog; a disc made there is one undo
// step and is drawn.
TEST_F(TAppFixture, TheFreeShapeMenuItemOpensTheDialog) {
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira"}, false});
    core.FinishInitialising();
    App::TMainForm window(core);
    window.show();
    QApplication::processEvents();
    window.FileNewItemClick();
    ASSERT_TRUE(core.IsDocumentOpen());
    QAction* item = window.Item(QStringLiteral("FreeFormItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    // Counted after the new project exists, so before + 1 measures the dialog's step alone.
    const std::size_t before = core.GetDocument()->GetUndoCount();
    bool shown = false;
    {
        // The handlers are set up before the trigger and run in order, first the name prompt, then
        // the shape form. They write to shown by reference, so it is declared outside this block.
        ObjectDialogTest::TModalChain chain(
            {[](QWidget* modal) {
                 auto* prompt = qobject_cast<TZuzi_Set_Name_frm*>(modal);
                 ASSERT_NE(prompt, nullptr);
                 prompt->OKBtn->click();
             },
             [&](QWidget* modal) {
                 auto* form = dynamic_cast<TZuzi_Free_frm*>(modal);
                 shown = form != nullptr;
                 if (form) {
                     form->RadioButton_Parabola->click();
                     form->Free_hankei_edt->setText(QStringLiteral("2"));
                     // Setting the text from code does not end an edit as leaving the field would,
                     // so the exit handler is called by hand before OK; the "2" then arrives as
                     // Radius 2.0f.
                     form->Free_hankei_edtExit();
                     form->OKBtn->click();
                 }
             }});
        item->trigger();
        EXPECT_TRUE(chain.Done());
    }
    EXPECT_TRUE(shown);
    const Tkage& doc = *core.GetDocument();
    ASSERT_EQ(doc.CountOfKind(CAD_FREE), 1u);
    // The unchecked cast relies on the list holding CAD_FREE objects only.
    const auto* disc = static_cast<const Tfree*>(doc.GetObjectOfKindInList(CAD_FREE, 0));
    EXPECT_EQ(disc->ShapeType, FREE_PARABOLA);
    EXPECT_EQ(disc->Radius, 2.0f);
    EXPECT_EQ(doc.GetUndoCount(), before + 1);
    // Nothing is compared after this repaint; it only has to run through with the new disc.
    window.update();
    QApplication::processEvents();
}

} // namespace

} // namespace app_ui_freeshapewindow_test_file
