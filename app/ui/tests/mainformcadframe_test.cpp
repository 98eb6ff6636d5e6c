// The main window's hooks on its CAD frame: the pop-up menu's owner actions,
// the double click, the rotation ended by commands, the overlay after the view
// settings and the windows disabled while a modal window runs.

#include "app/tests/appfixture.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "app/ui/mainform.h"
#include "cadview/ui/cadoptionaccess.h"
#include "cadview/ui/formcadinspector.h"
#include "cadview/ui/formcadoption.h"
#include "cadview/ui/framecadmain.h"
#include "document/entity.h"
#include "document/entitymanager.h"
#include "document/groupcommands.h"
#include "document/kage.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/skyline.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace app_ui_mainformcadframe_test_file {

namespace {

using namespace AppTest;

// Takes a plain character name and hands it to UiGrab, which decides where test pictures are
// stored.
QString PicturePath(const char* name) {
    return UiGrab::PicturePath(QString::fromUtf8(name));
}

// Delivers one mouse event synchronously: sendEvent returns after the frame has handled it, so a
// test can check results on the next line. The real cursor is moved first, so code that asks
// QCursor for the position gets the same point as code that reads the event. The argument buttons
// is the state after the event, as Qt defines it.
void Send(QWidget* frame, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QCursor::setPos(frame->mapToGlobal(at));
    QMouseEvent event(type, QPointF(at), QPointF(frame->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(frame, &event);
}

// A press followed by a release at the same point. The release passes NoButton as the held state
// because Qt leaves out the button that has just gone up.
void RightClick(QWidget* frame, const QPoint& at) {
    Send(frame, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    Send(frame, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
}

// Projects a world point to the nearest frame pixel, so tests can name places in model coordinates
// instead of pixels. PrepareView comes first so that the drawer projects with the current view,
// even if no repaint has happened since the view was changed.
QPoint ScreenOf(TFrameCadMain* frame, const TPoint3& p) {
    frame->MainControl().PrepareView();
    const TPoint2 s = frame->MainControl().GetDrawer().WorldToScreen(p);
    return QPoint(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
}

// The main window with a new document of two buildings seen from above.
class MainFormCadFrame : public TAppFixture {
protected:
    // The order matters: the core finishes initialising before the window is built on it, and
    // FileNewItemClick has to create the document before Document() may be dereferenced. Events
    // are processed after show so that the frame has its real size when points are projected.
    MainFormCadFrame() : core(App::TApplicationCore::TOptions{{"vesmira"}, false}) {
        core.FinishInitialising();
        window = std::make_unique<App::TMainForm>(core);
        window->resize(900, 700);
        window->show();
        QApplication::processEvents();
        window->FileNewItemClick();
        // Insertion order gives the indices used throughout: 0 is the building at the origin, 1
        // the one at (-15, -10). Roof, the recorded dialog indices and the group test all depend
        // on it.
        for (const TPoint3& at : {TPoint3(0, 0, 0), TPoint3(-15, -10, 0)}) {
            Tbuild building;
            building.SetDefaultShape();
            building.SetHeight(3.0);
            building.SetPosition(at);
            Document().AddObject(&building);
        }
        Document().SetViewAzimuth(0);
        Document().SetViewElevation(90);
        // These bounds take in both buildings and the empty ground that the tests click, such as
        // (15, 10) and (10, -10).
        Document().GetCadManager().GetView().SetBounds(-20, -15, 20, 15);
        QApplication::processEvents();
    }
    // Destroys the window while every other member is still alive. Left to the member order,
    // opened would go first, being declared last, although the installed building dialog writes to
    // it.
    ~MainFormCadFrame() override { window.reset(); }

    QAction* Item(const char* name) const { return window->Item(QString::fromLatin1(name)); }
    Tkage& Document() { return *core.GetDocument(); }
    TFrameCadMain* Frame() { return window->CadFrame(); }
    // A point on the roof, 4 units in from the building's position on both axes and at its height
    // of 3. For building 1 that is -15 + 4 = -11 and -10 + 4 = -6.
    QPoint Roof(int building) {
        return ScreenOf(Frame(), building == 0 ? TPoint3(4, 4, 3) : TPoint3(-11, -6, 3));
    }
    QMenu* Menu() { return Frame()->PopupMenuRightClick; }
    // Runs an action that opens a modal dialog and closes that dialog with the given result. The
    // answer has to be in place before the action starts, because a modal dialog blocks inside
    // action() until something closes it. The check afterwards catches an action that never opened
    // one.
    static void CloseNextModal(int result, const std::function<void()>& action) {
        TestDriver::TModalAnswers answers({[result](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->done(result);
        }});
        action();
        EXPECT_TRUE(answers.Done()) << "no dialog opened";
    }
    // The building dialog records the index it was opened with.
    std::vector<int>& InstallBuildingDialog() {
        // Stands in for the real dialog: it notes the index and returns 1 at once, so no window
        // opens and nothing blocks. Tests tell from opened both which object was asked for and how
        // often.
        Document().Dialogs.BuildingDialog = [this](TObjectDialogArgs& args) {
            opened.push_back(args.Index);
            return 1;
        };
        return opened;
    }

    // Declared before window because the window is constructed from a reference to it and members
    // are destroyed in reverse order.
    App::TApplicationCore core;
    std::unique_ptr<App::TMainForm> window;
    std::vector<int> opened;
};

TEST_F(MainFormCadFrame, RightClickShowsTheMenuWithTheWindowsActions) {
    // Clears the dialog so that the first click meets a document without an editor, the case in
    // which Edit has to be disabled.
    Document().Dialogs.BuildingDialog = nullptr;
    RightClick(Frame(), Roof(0));
    ASSERT_TRUE(Menu()->isVisible());
    QList<QAction*> entries = Menu()->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0]->text(), QString::fromStdString(Document().GetObject(0)->Name + "(&P)"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("新規作成(&N)"));
    EXPECT_EQ(entries[2]->objectName(), QStringLiteral("ActionCopyImage"));
    // Without an installed building dialog the object cannot be edited.
    EXPECT_TRUE(entries[0]->menu()->actions().contains(Frame()->ActionEdit));
    EXPECT_FALSE(Frame()->ActionEdit->isEnabled());
    Menu()->hide();

    InstallBuildingDialog();
    RightClick(Frame(), Roof(1));
    ASSERT_TRUE(Menu()->isVisible());
    EXPECT_EQ(window->PointedObjectIndex(), 1);
    ASSERT_TRUE(Frame()->ActionEdit->isEnabled());
    Menu()->hide();
    // Triggered after the menu has closed, so Edit has to work from the index remembered at the
    // right click. The recorded 1 shows that it is the pointed building and not simply the first
    // one.
    Frame()->ActionEdit->trigger();
    EXPECT_EQ(opened, std::vector<int>{1});

    // Right-clicking empty space points at nothing: Edit does nothing then.
    RightClick(Frame(), ScreenOf(Frame(), {15, 10, 0}));
    Menu()->hide();
    EXPECT_EQ(window->PointedObjectIndex(), -1);
    Frame()->ActionEdit->trigger();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MainFormCadFrame, HeightAdjustmentIsOfferedWithASkylineAndAsksWhichOne) {
    // Without a skyline the entry is absent.
    Document().GetObject(0)->Selected = true;
    RightClick(Frame(), Roof(1));
    ASSERT_TRUE(Menu()->isVisible());
    // Looks one level down, in the submenus of the pop-up menu. Entries without a submenu return a
    // null menu(), hence the test before its actions are read.
    auto offered = [this] {
        for (QAction* entry : Menu()->actions()) {
            if (entry->menu() &&
                entry->menu()->actions().contains(
                    Frame()->Action(TCadAction::AdjustHeightSelected))) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(offered());
    Menu()->hide();

    TSkyline skyline;
    skyline.SetDefaultShape();
    skyline.Name = "View point";
    // Placed outside the view bounds set by the fixture, well away from the roof that is clicked
    // next.
    skyline.SetPosition({30, 20, 0});
    Document().AddObject(&skyline);
    // Selected again so that the second half does not depend on what the earlier right click and
    // the insertion left selected.
    Document().GetObject(0)->Selected = true;
    RightClick(Frame(), Roof(1));
    ASSERT_TRUE(Menu()->isVisible());
    EXPECT_TRUE(offered());
    Menu()->hide();

    const double height = static_cast<const Tbuild*>(Document().GetObject(0))->Height;
    QString seen;
    QStringList listed;
    // The handler runs while trigger() is still blocked in the dialog. It copies the name and the
    // list texts out before rejecting, so they can be compared once the dialog is gone.
    TestDriver::TModalAnswers answers({[&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            seen = dialog->objectName();
            for (auto* list : dialog->findChildren<QListWidget*>()) {
                for (int i = 0; i < list->count(); ++i) {
                    listed.push_back(list->item(i)->text());
                }
            }
            dialog->reject();
        }
    }});
    Frame()->Action(TCadAction::AdjustHeightSelected)->trigger();
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(seen, QStringLiteral("FormSelectSkyline"));
    EXPECT_EQ(listed, QStringList{QStringLiteral("View point")});
    // Cancelled: nothing changes.
    EXPECT_EQ(static_cast<const Tbuild*>(Document().GetObject(0))->Height, height);
}

TEST_F(MainFormCadFrame, GroupEntriesRunTheWindowsGroupCommands) {
    TGroup group;
    group.Name = "Pair";
    // The group holds just building 1, which leaves building 0 as the ungrouped selection. It also
    // means that releasing this one object empties the group.
    group.Objects = {Document().GetObject(1)};
    Document().GetCadManager().SetGroups({group});
    Document().GetCadManager().SelectObject(0, true);

    // An ungrouped selection with a group in the document: adding to a group
    // is offered.
    RightClick(Frame(), Roof(0));
    ASSERT_TRUE(Menu()->isVisible());
    Menu()->hide();
    EXPECT_TRUE(Frame()->Action(TCadAction::Group)->isEnabled());
    EXPECT_TRUE(Frame()->ActionAddGroup->isEnabled());

    RightClick(Frame(), Roof(1));
    ASSERT_TRUE(Menu()->isVisible());
    const QList<QAction*> entries = Menu()->actions();
    ASSERT_GE(entries.size(), 2);
    // The first entry belongs to the object under the pointer, and the second to the group that
    // contains it.
    EXPECT_EQ(entries[1]->text(), QStringLiteral("Pair(&G)"));
    Menu()->hide();
    EXPECT_TRUE(Frame()->ActionGroupEdit->isEnabled());
    EXPECT_TRUE(Frame()->ActionGroupRelease->isEnabled());
    EXPECT_TRUE(Frame()->ActionObjectRelease->isEnabled());

    const std::size_t steps = Document().GetUndoCount();
    // Taking out the last member removes the whole group, yet it is recorded as one group change.
    // Releasing the group itself, further down, is recorded under a different step name.
    Frame()->ActionObjectRelease->trigger();
    EXPECT_TRUE(Document().GetCadManager().GetGroups().empty());
    EXPECT_EQ(Document().GetUndoCount(), steps + 1);
    EXPECT_EQ(Document().GetUndoNames().front(), GroupCommands::ChangeStepName());
    Document().Undo(1);
    ASSERT_EQ(Document().GetCadManager().GetGroups().size(), 1u);

    // Clicks again after the undo so that the release command acts on a freshly pointed object.
    RightClick(Frame(), Roof(1));
    Menu()->hide();
    Frame()->ActionGroupRelease->trigger();
    EXPECT_TRUE(Document().GetCadManager().GetGroups().empty());
    EXPECT_EQ(Document().GetUndoNames().front(), GroupCommands::ReleaseStepName());
    Document().Undo(1);

    // The third way to release goes by the selection instead of the pointed object, so both
    // buildings are selected, the grouped one among them.
    for (int i = 0; i < 2; ++i) {
        Document().GetCadManager().SelectObject(i, true);
    }
    RightClick(Frame(), Roof(0));
    Menu()->hide();
    ASSERT_TRUE(Frame()->ActionSelectGroupRelease->isEnabled());
    Frame()->ActionSelectGroupRelease->trigger();
    EXPECT_TRUE(Document().GetCadManager().GetGroups().empty());
}

TEST_F(MainFormCadFrame, DoubleClickOpensTheDialogOfTheObjectUnderThePointer) {
    InstallBuildingDialog();
    Send(Frame(), QEvent::MouseButtonDblClick, Roof(1), Qt::LeftButton, Qt::LeftButton);
    Send(Frame(), QEvent::MouseButtonRelease, Roof(1), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(opened, std::vector<int>{1});
    // The count staying at 1 shows that a double click on empty ground does not fall back on the
    // building opened before.
    Send(Frame(), QEvent::MouseButtonDblClick, ScreenOf(Frame(), {15, 10, 0}), Qt::LeftButton,
         Qt::LeftButton);
    EXPECT_EQ(opened.size(), 1u);
    // While the mouse rotation runs the double click is the rotation's.
    Document().GetCadManager().SelectObject(0, true);
    Frame()->Action(TCadAction::RotationMouse)->trigger();
    ASSERT_TRUE(Frame()->IsRotating());
    Send(Frame(), QEvent::MouseButtonDblClick, Roof(0), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MainFormCadFrame, WindowCommandsEndTheMouseRotation) {
    Document().GetCadManager().SelectObject(0, true);
    // Each check needs a rotation that is really running, so it is restarted and verified every
    // time. The assertion leaves just this lambda when it fails, not the whole test.
    const auto start = [this] {
        Frame()->Action(TCadAction::RotationMouse)->trigger();
        ASSERT_TRUE(Frame()->IsRotating());
    };
    start();
    window->Button(QStringLiteral("TBtnUndo"))->click();
    EXPECT_FALSE(Frame()->IsRotating());
    start();
    // The dialog is cancelled, so the rotation ends because the command was run, not because a new
    // time was accepted.
    CloseNextModal(QDialog::Rejected, [&] { Item("TimeOfDateItem")->trigger(); });
    EXPECT_FALSE(Frame()->IsRotating());
    // A window key (Ctrl+A) ends it too; a plain letter does not.
    start();
    EXPECT_FALSE(window->FormKeyDown(Qt::Key_Q, Qt::NoModifier));
    EXPECT_TRUE(Frame()->IsRotating());
    EXPECT_TRUE(window->FormKeyDown(Qt::Key_A, Qt::ControlModifier));
    EXPECT_FALSE(Frame()->IsRotating());
    // The right-click menu stays shut while it runs.
    start();
    RightClick(Frame(), Roof(0));
    EXPECT_FALSE(Menu()->isVisible());
}

TEST_F(MainFormCadFrame, ViewSettingsMakeOrDropTheOverlayWhateverTheAnswer) {
    EXPECT_NE(Frame()->Overlay(), nullptr);
    Document().GetViewSetting().UseOverlayForm = false;
    // The flag was written directly to the document and the dialog is rejected, so the overlay has
    // to be brought in line with the current setting after the dialog closes, even without an
    // accepted change.
    CloseNextModal(QDialog::Rejected, [&] { Item("ViewSettingItem")->trigger(); });
    EXPECT_EQ(Frame()->Overlay(), nullptr);
    Document().GetViewSetting().UseOverlayForm = true;
    CloseNextModal(QDialog::Rejected, [&] { Item("ViewSettingItem")->trigger(); });
    EXPECT_NE(Frame()->Overlay(), nullptr);
}

TEST_F(MainFormCadFrame, AModalWindowDisablesTheOptionAndToolWindows) {
    // Brings the enabled states up to date before the item is checked and triggered; a disabled
    // action ignores trigger().
    window->UpdateMenuStates();
    ASSERT_TRUE(Item("CadOptionItem")->isEnabled());
    Item("CadOptionItem")->trigger();
    TFormCadOption* options = window->CadOptionAccess().Form();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    // The window edits the core's record, the one the frame reads and the
    // settings file keeps.
    ASSERT_TRUE(core.CadOption.ShowHint);
    options->CheckBoxHint->setChecked(false);
    EXPECT_FALSE(core.CadOption.ShowHint);
    EXPECT_FALSE(Frame()->MainControl().GetOption().ShowHint);
    window->InspectorItemClick();

    // Shown with show() and not exec(), so the test keeps running while the dialog is modal. Being
    // a local, it is destroyed before its parent window, which therefore does not delete it a
    // second time.
    QDialog dialog(window.get());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QApplication::processEvents();
    EXPECT_FALSE(Frame()->isEnabled());
    EXPECT_FALSE(options->isEnabled());
    EXPECT_FALSE(window->Inspector()->isEnabled());
    dialog.hide();
    QApplication::processEvents();
    EXPECT_TRUE(Frame()->isEnabled());
    EXPECT_TRUE(options->isEnabled());
    EXPECT_TRUE(window->Inspector()->isEnabled());
}

// The window on the sample house with the menu of a right click on its first
// PV array, for looking at.
TEST_F(TAppFixture, SampleHouseWithThePopUpMenu) {
    const std::string house = std::string(VSM_DATA_DIR) + "/samples/house.vsm";
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira", house}, false});
    core.FinishInitialising();
    App::TMainForm window(core);
    window.resize(1000, 720);
    window.show();
    window.FormCreate();
    QApplication::processEvents();
    ASSERT_TRUE(core.IsDocumentOpen());
    TFrameCadMain* frame = window.CadFrame();
    Tkage& document = *core.GetDocument();
    // Stays -1 if the sample has no panel; otherwise the loop stops at the first one.
    int array = -1;
    for (unsigned i = 0; i < document.GetObjectCount() && array < 0; ++i) {
        if (document.GetObject(i)->GetCadType() == CAD_PANEL) {
            array = static_cast<int>(i);
        }
    }
    ASSERT_GE(array, 0);
    // A point of the frame where the array is the object picked.
    QPoint at(-1, -1);
    // Probes the frame on a grid of 6 pixels (4, 10, 16 and so on) until the pick returns the
    // array. A hit has x of at least 4, so the negative start value safely means "not found" and
    // ends both loops once replaced.
    for (int y = 4; y < frame->height() && at.x() < 0; y += 6) {
        for (int x = 4; x < frame->width() && at.x() < 0; x += 6) {
            if (frame->MainControl().PickObjectIndex(TPoint2(x, y)) == array) {
                at = QPoint(x, y);
            }
        }
    }
    ASSERT_GE(at.x(), 0);
    Send(frame, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    RightClick(frame, at);
    QMenu* menu = frame->PopupMenuRightClick;
    ASSERT_TRUE(menu->isVisible());
    EXPECT_GE(menu->actions().size(), 3);
    EXPECT_EQ(window.PointedObjectIndex(), array);
    // The pointed array's own entries beside the menu.
    QMenu* pointed = menu->actions().front()->menu();
    ASSERT_NE(pointed, nullptr);
    EXPECT_EQ(pointed->actions().size(), 3); // edit, delete, locate
    // popup() returns immediately, unlike exec(), so both menus can be open together. The submenu
    // is placed at the right edge of the first one.
    pointed->popup(menu->pos() + QPoint(menu->width(), 0));
    QApplication::processEvents();
    // Menus are top-level windows of their own and are missing from a grab of the main window.
    // They are therefore painted onto the picture at their screen positions, converted to window
    // coordinates. The inner block ends the painter before the image is saved.
    QImage shot = window.grab().toImage();
    {
        QPainter painter(&shot);
        painter.drawPixmap(window.mapFromGlobal(menu->pos()), menu->grab());
        painter.drawPixmap(window.mapFromGlobal(pointed->pos()), pointed->grab());
    }
    shot.save(PicturePath("app_cad_house_menu.png"));
    pointed->hide();
    menu->hide();
}

} // namespace

namespace {

// The left-button counterpart of RightClick, used here to enter points.
void LeftClick(QWidget* frame, const QPoint& at) {
    Send(frame, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Send(frame, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

TEST_F(MainFormCadFrame, AnnotationInputTakesClicksAndADoubleClickEditsTheEntity) {
    // Held by reference through the whole test, so the later size checks see the entity being
    // added and then deleted.
    const auto& entities = Document().Entities->GetEntities();
    // Started from the window's action, clicks are input points, not selections.
    window->findChild<QAction*>(QStringLiteral("ActionCadStartInputPoint"))->trigger();
    ASSERT_TRUE(Document().IsEntityInputActive());
    const QPoint first = ScreenOf(Frame(), {10, -10, 0});
    const QPoint second = ScreenOf(Frame(), {15, -5, 0});
    LeftClick(Frame(), first);
    LeftClick(Frame(), second);
    EXPECT_FALSE(Document().GetObject(0)->Selected);
    // The double click ends the input: one polyline of the two points.
    Send(Frame(), QEvent::MouseButtonDblClick, second, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(Document().IsEntityInputActive());
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_GE(entities[0]->GetPointCount(), 2);
    EXPECT_TRUE(opened.empty());

    // A double click on the line edits it; the scripted editor deletes it.
    int edits = 0;
    // Returning 1 with the edited pointer emptied is how the editor reports a deletion, and the
    // entity list is expected to be empty afterwards. The counter shows that the editor ran
    // exactly once.
    Document().EntityEditor = [&edits](const Zuzi::TEntity&, std::unique_ptr<Zuzi::TEntity>& edited) {
        ++edits;
        edited.reset();
        return 1;
    };
    InstallBuildingDialog();
    // Halfway between the two inputs, at about (12.5, -7.5) in the model, so the click has to hit
    // the line itself and not one of its end points.
    Send(Frame(), QEvent::MouseButtonDblClick, (first + second) / 2, Qt::LeftButton,
         Qt::LeftButton);
    EXPECT_EQ(edits, 1);
    EXPECT_TRUE(entities.empty());
    EXPECT_TRUE(opened.empty());
    // Once the entity is gone a double click on a building opens its dialog again.
    Send(Frame(), QEvent::MouseButtonDblClick, Roof(1), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<int>{1});
}

} // namespace

}  // namespace app_ui_mainformcadframe_test_file
