// The main window's map pictures: the list window loads a picture, the
// editor scales it by two clicks, the CAD view draws it to scale, and a
// deletion is one undo step.

#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "cadview/ui/framecadview.h"
#include "document/kage.h"
#include "sitetools/ui/draftpicturelistform.h"
#include "sitetools/ui/formdraftpictureeditor.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTest>

#include <filesystem>

namespace app_ui_mainformpictures_test_file {

namespace {

using namespace AppTest;

class MainFormPictures : public TAppFixture {
protected:
    MainFormPictures() : core(App::TApplicationCore::TOptions{{"vesmira"}, false}) {
        core.FinishInitialising();
        window = std::make_unique<App::TMainForm>(core);
        window->show();
        QApplication::processEvents();
        window->FileNewItemClick();
    }
    ~MainFormPictures() override { window.reset(); }

    QAction* Item(const char* name) const { return window->Item(QString::fromLatin1(name)); }
    Tkage& Document() { return *core.GetDocument(); }

    App::TApplicationCore core;
    std::unique_ptr<App::TMainForm> window;
};

TEST_F(MainFormPictures, APngLoadedScaledDeletedAndBroughtBack) {
    window->UpdateMenuStates();
    ASSERT_TRUE(Item("DraftPictureItem")->isEnabled());
    Item("DraftPictureItem")->trigger();
    TCad_DraftPictureListForm* list = window->DraftPictureList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    Item("DraftPictureItem")->trigger();
    EXPECT_EQ(window->DraftPictureList(), list);

    // The editor: two points 200 pixels apart are 10 m.
    list->EditNewPicture = [](TDraftPicture& picture) {
        TFormDraftPictureEditor editor;
        editor.SetPicture(&picture);
        editor.AskDistance = [] { return std::optional<double>(10.0); };
        editor.Model().snap = TDraftPictureEditorModel::kFree;
        editor.ActionInputScale->trigger();
        editor.Model().Click(TPoint2(50, 100));
        if (editor.Model().Click(TPoint2(250, 100))) {
            editor.Model().ScaleDistance(editor.AskDistance());
        }
        editor.ShowTexts();
        editor.ButtonOkClick();
        picture.Assign(*editor.GetPicture());
        return true;
    };
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // In the test's own work folder: the picture takes the file's name.
    const std::string path = Work("vsm_site_plan.png");
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    list->ActionLoadFileExecute(path);
    std::filesystem::remove(path);
    ASSERT_EQ(Document().GetDraftPictureList().size(), 1u);
    const TDraftPicture& placed = *Document().GetDraftPictureList()[0];
    EXPECT_EQ(placed.GetName(), "vsm_site_plan.png");
    EXPECT_DOUBLE_EQ(placed.GetScale(), 0.05);
    // To scale in the model: 400 x 300 pixels are 20 x 15 m.
    EXPECT_DOUBLE_EQ(placed.GetWidth(), 20.0);
    EXPECT_DOUBLE_EQ(placed.GetHeight(), 15.0);
    if (const char* folder = std::getenv("VSM_GRAB_DIR")) {
        QApplication::processEvents();
        window->Frame3dCad->grab().toImage().save(QString::fromUtf8(folder) + "/mainform_mappicture.png");
    }

    list->ConfirmDelete = [] { return true; };
    TdkCustomListForm& base = *list;
    base.SelectAll();
    base.DeleteSelectedItems();
    EXPECT_TRUE(Document().GetDraftPictureList().empty());
    Document().Undo(1);
    ASSERT_EQ(Document().GetDraftPictureList().size(), 1u);
    EXPECT_DOUBLE_EQ(Document().GetDraftPictureList()[0]->GetWidth(), 20.0);
}

} // namespace

} // namespace app_ui_mainformpictures_test_file
