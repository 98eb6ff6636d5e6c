// The picture-underlay editor and the site's picture list offscreen: typed
// values, the scale by two clicks, loading, deleting and undoing.
#include "core/tests/recordingsink.h"
#include "core/ui/bitmapviewer.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "sitetools/ui/draftpicturelistform.h"
#include "sitetools/ui/formdraftpictureeditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace sitetools_draftpictureforms_test_file {

// Saves a picture of the widget for viewing by eye, and only when the environment variable names a
// folder; no test depends on it.
void Grab(QWidget* widget, const char* name) {
    if (const char* folder = std::getenv("VSM_GRAB_DIR")) {
        widget->grab().toImage().save(QString::fromUtf8(folder) + "/" + name + ".png");
    }
}

// ctest runs each case in its own process side by side: one folder per process.
std::filesystem::path TempFolder() {
    return std::filesystem::temp_directory_path() /
           ("vsm_pictureforms_" + std::to_string(::getpid()));
}

// Draws dark one-pixel columns every 20 pixels on a green ground, so a width of 200 gives ten of
// them, at x = 0 to 180.
std::string WritePng(const char* name, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(90, 160, 90));
    for (int x = 0; x < width; x += 20) {
        for (int y = 0; y < height; ++y) {
            image.setPixel(x, y, qRgb(30, 30, 30));
        }
    }
    const auto folder = TempFolder();
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    image.save(QString::fromStdString(path.string()), "PNG");
    return path.string();
}

// Takes the image through a file and the program's own bitmap class, so SetImage receives the
// bytes that class writes. The scale is not set here, so tests see the default one.
TDraftPicture LoadedPicture(int width, int height) {
    const std::string path = WritePng("vsm_editor_picture.png", width, height);
    Dvk::Gdip::TdkGdipBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadFromFile(path));
    std::vector<char> png;
    bitmap.SaveToStream(png);
    TDraftPicture picture;
    picture.SetImage(width, height, png);
    picture.SetName("plan.png");
    std::filesystem::remove(path);
    return picture;
}

// Sends real key events instead of calling setText, so the key filter and the edit's change
// handling take part. Selecting all makes the typing replace the old text, and Return commits it.
void Type(QLineEdit* edit, const char* text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Return);
}

class PictureForms : public ::testing::Test {
protected:
    // The unit converter is global: it is fixed to metric for the expected texts and reset
    // afterwards, so no setting leaks into another test in the same process.
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override {
        ResetGlobalUnitConverter();
        std::filesystem::remove_all(TempFolder());
    }
};

// Follows one picture through the whole editor: typed position, angle and scale, then
// transparency, then a scale from two points that replaces the typed one, and last the values that
// OK hands out.
TEST_F(PictureForms, EditorTakesTypedValuesAndTheScaleByTwoClicks) {
    TFormDraftPictureEditor editor;
    const TDraftPicture picture = LoadedPicture(200, 100);
    editor.SetPicture(&picture);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    EXPECT_EQ(editor.windowTitle(), "plan.png");
    // The scale of a picture that was never given one, shown with six decimals.
    EXPECT_EQ(editor.MPP->text(), "0.100000");
    Type(editor.PositionX, "12.5");
    EXPECT_EQ(editor.PositionX->text(), "12.500");
    Type(editor.PositionY, "-3");
    EXPECT_EQ(editor.PositionY->text(), "-3.000");
    // 360 is refused: yellow while typed, the previous value on leaving.
    editor.Degree->setFocus();
    editor.Degree->selectAll();
    QTest::keyClicks(editor.Degree, "360");
    EXPECT_FALSE(editor.Degree->styleSheet().isEmpty());
    QTest::keyClick(editor.Degree, Qt::Key_Return);
    EXPECT_EQ(editor.Degree->text(), "0.00");
    EXPECT_TRUE(editor.Degree->styleSheet().isEmpty());
    // Letters never reach a number edit.
    Type(editor.MPP, "x0.2");
    EXPECT_EQ(editor.MPP->text(), "0.200000");
    // Entered in percent; the picture gives it back as the fraction 0.3 at the end.
    editor.SpinEditAlpha->setValue(30);

    editor.BuildPopupMenu();
    // The menu depends on the state and has to be rebuilt after each change: four actions
    // normally, and only the cancel action while a scale is being entered.
    EXPECT_EQ(editor.PopupMenu->actions().size(), 4);
    editor.ActionInputScale->trigger();
    editor.BuildPopupMenu();
    ASSERT_EQ(editor.PopupMenu->actions().size(), 1);
    EXPECT_EQ(editor.PopupMenu->actions()[0], editor.ActionCancelInput);
    // Stands in for the question about the real distance, so no modal dialog can block the test.
    editor.AskDistance = [] { return std::optional<double>(10.0); };
    // Two clicks 200 pixels apart (the picture's left and right edges, mid-height).
    const TPoint2 a = editor.Viewer->GetBitmap()->PixelToWorld(0.5, 50.5);
    const TPoint2 b = editor.Viewer->GetBitmap()->PixelToWorld(200.5, 50.5);
    editor.ViewerMouseMove(static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                           true, false);
    editor.ViewerLeftClick(static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)));
    // The cursor moves to the second point without a click, which leaves the input half done for
    // the grabbed image. The model starts the scale afresh below.
    editor.ViewerMouseMove(static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)),
                           true, false);
    Grab(&editor, "draftpictureeditor_scale");
    // Free snapping keeps the points exactly where they are given, 200 pixels apart.
    editor.Model().snap = TDraftPictureEditorModel::kFree;
    // Exact pixel positions: the click's screen point is rounded.
    editor.Model().StartScale();
    editor.Model().Click(TPoint2(0.5, 50.5));
    // The second click returns true because both points are now known and the distance can be
    // applied.
    ASSERT_TRUE(editor.Model().Click(TPoint2(200.5, 50.5)));
    editor.Model().ScaleDistance(10.0);
    // The model was changed directly, so the form's texts are brought up to date before OK.
    editor.ShowTexts();
    editor.ButtonOkClick();
    // 10 m over 200 pixels is 0.05 m per pixel, in place of the 0.2 typed earlier. The origin
    // typed before stays as it was.
    EXPECT_DOUBLE_EQ(editor.GetPicture()->GetScale(), 0.05);
    EXPECT_DOUBLE_EQ(editor.GetPicture()->GetOrigin().x, 12.5);
    EXPECT_DOUBLE_EQ(editor.GetPicture()->GetOrigin().y, -3.0);
    EXPECT_NEAR(editor.GetPicture()->GetTransparency(), 0.3, 1e-12);
}

// Goes through the viewer's handlers alone, without touching the model, so snapping and the
// distance question are covered as well.
TEST_F(PictureForms, ScreenClicksGiveTheScale) {
    TFormDraftPictureEditor editor;
    const TDraftPicture picture = LoadedPicture(200, 100);
    editor.SetPicture(&picture);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.AskDistance = [] { return std::optional<double>(10.0); };
    editor.ActionInputScale->trigger();
    // With the centre snap, any screen point in a cell stands for its centre.
    for (const TPoint2& pixel : {TPoint2(0.5, 50.5), TPoint2(200.0 - 0.5, 50.5)}) {
        // The points are the centres of the first and last pixel in the row, x = 0.5 and x =
        // 199.5. Rounding down to whole screen positions may miss a centre slightly, which the
        // snap makes up for.
        const TPoint2 s = editor.Viewer->GetBitmap()->PixelToWorld(pixel.x, pixel.y);
        const int x = static_cast<int>(std::floor(s.x)), y = static_cast<int>(std::floor(s.y));
        editor.ViewerMouseMove(x, y, false, false);
        editor.ViewerLeftClick(x, y);
    }
    // 199 cell centres apart.
    EXPECT_EQ(editor.MPP->text(), "0.050251");
}

// Uses one document throughout, so each block starts from the pictures and undo steps that the one
// before it left.
TEST_F(PictureForms, SiteListLoadsDeletesAndUndoes) {
    TRecordingSink sink;
    Tkage doc;
    TCad_DraftPictureListForm list(nullptr, [&doc] { return &doc; });
    int edited = 0;
    // Takes the place of the editor dialog for a new picture: it counts the calls, sets a scale
    // and accepts.
    list.EditNewPicture = [&](TDraftPicture& p) {
        ++edited;
        p.SetScale(0.05);
        return true;
    };
    const std::string path = WritePng("site.png", 120, 80);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.ActionLoadFileExecute(path);
    list.ActionLoadFileExecute(path);
    // A file that cannot be loaded adds no picture and never reaches the editor, so the count
    // below stays at 2.
    list.ActionLoadFileExecute("/nonexistent/picture.png");
    std::filesystem::remove(path);
    // A clipboard without a picture adds nothing and says nothing.
    QApplication::clipboard()->setText("no picture");
    list.ActionLoadClipExecute();
    ASSERT_EQ(doc.GetDraftPictureList().size(), 2u);
    EXPECT_EQ(edited, 2);
    EXPECT_EQ(doc.GetDraftPictureList()[0]->GetName(), "site.png");
    // The same file loaded twice keeps both pictures apart by a number added to the second name.
    EXPECT_EQ(doc.GetDraftPictureList()[1]->GetName(), "site.png-002");
    EXPECT_DOUBLE_EQ(doc.GetDraftPictureList()[1]->GetWidth(), 6.0);
    // Neither the missing file nor the clipboard without a picture has shown a message.
    EXPECT_TRUE(sink.Shown().empty());
    // A picture on the clipboard comes in numbered.
    QImage copied(30, 20, QImage::Format_RGB32);
    copied.fill(Qt::red);
    QApplication::clipboard()->setImage(copied);
    list.ActionLoadClipExecute();
    ASSERT_EQ(doc.GetDraftPictureList().size(), 3u);
    EXPECT_EQ(doc.GetDraftPictureList()[2]->GetName(), "クリップ-001");
    EXPECT_EQ(doc.GetDraftPictureList()[2]->GetPixelWidth(), 30);
    // One step takes back just the clipboard picture. The list is refreshed by hand before its
    // rows are read.
    doc.Undo(1);
    list.RefreshItems();
    ASSERT_EQ(list.Items.size(), 2u);
    EXPECT_EQ(list.CellText(1, TDraftPictureList::kWidth), "6.000");
    Grab(&list, "draftpicturelist");

    // The visible cell: one click, one step.
    const size_t before = doc.GetUndoCount();
    list.ListViewClick(0, TDraftPictureList::kVisible, false);
    EXPECT_FALSE(doc.GetDraftPictureList()[0]->IsVisible());
    EXPECT_EQ(doc.GetUndoCount(), before + 1);
    // Takes the click back, so the deletion below starts with the first picture visible again.
    doc.Undo(1);

    int asked = 0;
    list.ConfirmDelete = [&] {
        ++asked;
        // Answers no to the first question and yes to the second.
        return asked > 1;
    };
    TdkCustomListForm& base = list;
    base.SelectAll();
    base.DeleteSelectedItems();
    EXPECT_EQ(doc.GetDraftPictureList().size(), 2u); // No
    // Nothing is selected again here, so this also shows that a refused deletion keeps the
    // selection.
    base.DeleteSelectedItems();
    EXPECT_TRUE(doc.GetDraftPictureList().empty());
    EXPECT_EQ(doc.GetUndoNames().front(), "[削除]選択オブジェクト");
    // Both pictures were deleted in one step, so a single undo restores them, in their old order
    // and with their names.
    doc.Undo(1);
    ASSERT_EQ(doc.GetDraftPictureList().size(), 2u);
    EXPECT_EQ(doc.GetDraftPictureList()[1]->GetName(), "site.png-002");
}

// The plan's list does not undo or load by itself but calls the commands it was given; the
// counters show that each action reaches its own callback once. They are declared before the list
// and so outlive it.
TEST_F(PictureForms, PlanListRunsTheEditorsCommands) {
    TFusezu plan;
    int undone = 0, loaded = 0;
    TPlanPictureCommands commands;
    commands.undo = [&] { ++undone; };
    commands.loadImage = [&] { ++loaded; };
    TFsz_DraftPictureListForm list(nullptr, plan, commands);
    list.ActionUndo->trigger();
    list.ActionLoadFile->trigger();
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(list.ActionUndo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(list.ActionRedo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
}

} // namespace sitetools_draftpictureforms_test_file
