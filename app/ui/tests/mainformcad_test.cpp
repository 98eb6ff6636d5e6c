// The main window's commands of the 3D CAD page.

#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "cadimport/dxfcolor.h"
#include "cadimport/dxfreader.h"
#include "cadimport/ui/loadcaddataform.h"
#include "core/colorsetting.h"
#include "cadview/ui/formcadinspector.h"
#include "cadview/ui/framecadmain.h"
#include "core/ui/frameinspector.h"
#include "document/kage.h"
#include "model/cadtype.h"
#include "model/polyhedron.h"
#include "model/sun.h"
#include "model/tree.h"
#include "core/ui/tests/modalanswers.h"
#include "objectdialogs/ui/tests/dialogscript.h"
#include "objectdialogs/ui/zuzipolyfrm.h"
#include "objectdialogs/ui/zuzitettofrm.h"
#include "objectdialogs/ui/zuzitreefrm.h"
#include "objectdialogs/ui/zuzihaikeifrm.h"
#include "cadimport/cad3dface.h"
#include "model/haikei.h"
#include "model/build.h"
#include "objectdialogs/ui/zuzihanshamonifrm.h"
#include "cadview/cadmaincontrol.h"
#include <QComboBox>
#include "localisation/transstring.h"
#include "localisation/ui/stdcontrols.h"
#include "shading/ui/formfarshading.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <QCheckBox>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

namespace app_ui_mainformcad_test_file {

namespace {

using namespace AppTest;

// A real main window on a real application core, built afresh for each test, so the tests drive
// the menu items, buttons and dialogs themselves and read the result from the document. No
// document is open at first: a test calls OpenNew before it touches Document(). Modal dialogs are
// answered by handlers that must be installed before the command runs, and messages are read back
// through the base fixture's sink.
class MainFormCad : public TAppFixture {
protected:
    MainFormCad() : core(App::TApplicationCore::TOptions{{"vesmira"}, false}) {
        // The core finishes its initialising before the window is built on it, and the events
        // after show() are run so that a test starts with a window already shown.
        core.FinishInitialising();
        window = std::make_unique<App::TMainForm>(core);
        window->show();
        QApplication::processEvents();
    }
    // The window goes first, while the core it was built on still exists.
    ~MainFormCad() override { window.reset(); }

    // Actions are looked up by their object name, so the strings in the tests have to match the
    // names the form gives them.
    QAction* Item(const char* name) const { return window->Item(QString::fromLatin1(name)); }
    Tkage& Document() { return *core.GetDocument(); }
    // A failed ASSERT leaves only this helper, not the test that called it; the test would then go
    // on without a document.
    void OpenNew() {
        window->FileNewItemClick();
        ASSERT_TRUE(core.IsDocumentOpen());
    }
    // Adds trees named T1 to Tn, so the tree at index i is called T(i + 1). The undo test relies
    // on every call of AddObject leaving at least one undo step.
    void AddTrees(int n) {
        TTree tree;
        tree.SetDefaultShape();
        for (int i = 0; i < n; ++i) {
            tree.Name = "T" + std::to_string(i + 1);
            Document().AddObject(&tree);
        }
    }
    // Runs the action, closing the modal dialog it opens with the result.
    static void CloseNextModal(int result, const std::function<void()>& action) {
        // The answer is installed before the action runs, because a modal dialog holds up the
        // action until something closes it. A failed ASSERT in the handler returns from the
        // handler alone.
        TestDriver::TModalAnswers answers({[result](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->done(result);
        }});
        action();
        EXPECT_TRUE(answers.Done()) << "no dialog opened";
    }
    // The visible width in metres, which the zoom test compares before and after each command.
    double Width() { return Document().GetViewXMax() - Document().GetViewXMin(); }

    // The order of these two fields matters: members are destroyed in reverse, so the window can
    // never outlive the core.
    App::TApplicationCore core;
    std::unique_ptr<App::TMainForm> window;
};

TEST_F(MainFormCad, ZoomInStopsBelowATenthOfAMetreAndLeavesTheViewAlone) {
    OpenNew();
    // A view 10 m by 10 m, a hundred times the limit, so that many steps are needed before the
    // command refuses.
    Document().GetCadManager().GetView().SetBounds(-5, -5, 5, 5);
    int steps = 0;
    // The loop ends at the first message; the cap of 200 keeps a zoom that never refuses from
    // running for ever and lets the next check fail instead.
    while (sink_.Shown().empty() && steps < 200) {
        Item("ZoomInItem")->trigger();
        ++steps;
    }
    ASSERT_EQ(Messages(), std::vector<std::string>{"これ以上拡大出来ません"});
    EXPECT_GT(steps, 10);
    const double width = Width();
    // The smaller side is the one compared, since the view need not stay square when it is fitted
    // to the window.
    EXPECT_LT(std::min(width, Document().GetViewYMax() - Document().GetViewYMin()), 0.1);
    // A refused zoom must not change the bounds, not even by rounding. It may add another message,
    // which is why the zoom-out check below looks only at the last one.
    Item("ZoomInItem")->trigger();
    EXPECT_DOUBLE_EQ(Width(), width);

    // Zooming out, by the tool button, stops above 50000 m.
    Document().GetCadManager().GetView().SetBounds(-20000, -20000, 20000, 20000);
    // Each click widens the view by a quarter: 40000 becomes 50000, then 62500. A width of exactly
    // 50000 may still be enlarged once; from 62500 the command refuses and the width stays.
    window->Button(QStringLiteral("TBtnSmall"))->click();
    EXPECT_NEAR(Width(), 50000, 1e-6);
    window->Button(QStringLiteral("TBtnSmall"))->click();
    EXPECT_NEAR(Width(), 62500, 1e-6);
    window->Button(QStringLiteral("TBtnSmall"))->click();
    EXPECT_NEAR(Width(), 62500, 1e-6);
    EXPECT_EQ(Messages().back(), "これ以上縮小出来ません");
}

TEST_F(MainFormCad, OriginColourAndCaptionOnlyOnTheCadPageWithADocument) {
    window->TransOrgItemClick(); // no document: nothing, no crash
    window->MdlColItemClick();
    OpenNew();
    Document().GetCadManager().GetView().SetBounds(10, 20, 30, 60);
    // On this page the three commands must do nothing even though a document is open, so the
    // values checked below are still those the document started with.
    window->SetActivePage(App::TMainForm::kIvPage);
    Item("TransOrgItem")->trigger();
    Item("MdlColItem")->trigger();
    Item("TitenTimeItem")->trigger();
    EXPECT_DOUBLE_EQ(Document().GetViewXMin(), 10);
    EXPECT_EQ(Document().GetModuleColorMode(), 0);
    EXPECT_EQ(Document().GetViewSetting().PlaceTimeMode, 0);

    // Here the same commands work. Moving to the origin keeps the size of the view and centres it:
    // x from 10 to 30 becomes -10 to 10, and y from 20 to 60 becomes -20 to 20.
    window->SetActivePage(App::TMainForm::kCadPage);
    Item("TransOrgItem")->trigger();
    EXPECT_DOUBLE_EQ(Document().GetViewXMin(), -10);
    EXPECT_DOUBLE_EQ(Document().GetViewYMax(), 20);
    // The colour mode steps through three values and wraps round: 0, 1, 2 and back to 0.
    std::vector<int> modes;
    for (int i = 0; i < 3; ++i) {
        Item("MdlColItem")->trigger();
        modes.push_back(Document().GetModuleColorMode());
    }
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 0}));
    // Four triggers bring the place and time mode back to the 0 it started from.
    for (int i = 0; i < 4; ++i) {
        Item("TitenTimeItem")->trigger();
    }
    EXPECT_EQ(Document().GetViewSetting().PlaceTimeMode, 0);
}

TEST_F(MainFormCad, ModelTimeSetsTheTrackBars) {
    OpenNew();
    // The day bar counts from zero: 31 days of January, 28 of February and the first of March make
    // day 60, so 59. The other bar counts minutes since midnight: 10 * 60 + 30 = 630.
    Document().SetTime(Ttime(2023, 3, 1, 10, 30, 0));
    window->ShowModelTime();
    EXPECT_EQ(window->TimeTrackBar_md->value(), 59);
    EXPECT_EQ(window->TimeTrackBar_hm->value(), 630);
}

TEST_F(MainFormCad, UndoListShowsTheTenNewestAndUndoesUpToTheChosenOne) {
    OpenNew();
    AddTrees(15);
    ASSERT_GE(Document().GetUndoCount(), 15u);
    // The count is taken as it stands, not assumed to be 15, since opening the document might
    // leave steps of its own.
    const std::size_t steps = Document().GetUndoCount();
    // The menu is filled by the pop-up handler, so that has to run before its actions are read.
    window->PopupMenuUndoPopup();
    const QList<QAction*> items = window->PopupMenuUndo->actions();
    ASSERT_EQ(items.size(), 10);
    // The names are copied before anything is undone, newest first. They are compared with the
    // redo list later, when the document's own undo list has already moved on.
    const std::vector<std::string> names = Document().GetUndoNames();
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(items[n]->text().toStdString(),
                  names[static_cast<std::size_t>(n)] + "(&" + std::to_string(n) + ")");
    }
    // Choosing entry n undoes n + 1 steps, as the entries start at 0: entry 2 undoes three, and 12
    // of the 15 trees remain.
    items[2]->trigger(); // "(&2)"
    EXPECT_EQ(Document().GetUndoCount(), steps - 3);
    EXPECT_EQ(Document().GetCadManager().Count(), 12);

    window->PopupMenuRedoPopup();
    const QList<QAction*> redo = window->PopupMenuRedo->actions();
    // The three undone steps now stand in the redo menu with the most recently undone first, which
    // is the old undo entry 2. The button redoes only that one, giving 13 trees and leaving two
    // entries.
    ASSERT_EQ(redo.size(), 3);
    EXPECT_EQ(redo[0]->text().toStdString(), names[2] + "(&0)"); // the last one undone
    window->Button(QStringLiteral("TBtnRedo"))->click();
    EXPECT_EQ(Document().GetCadManager().Count(), 13);
    // Rebuilt at every pop-up.
    window->PopupMenuRedoPopup();
    EXPECT_EQ(window->PopupMenuRedo->actions().size(), 2);
}

TEST_F(MainFormCad, ObjectCommandsNeedTheirDialog) {
    OpenNew();
    // The enabled states are computed by this call, so it is repeated after each change to the
    // dialog hooks.
    window->UpdateMenuStates();
    EXPECT_TRUE(Item("TreeItem")->isEnabled()); // the tree dialog is installed
    EXPECT_TRUE(Item("HouseItem")->isEnabled());
    EXPECT_TRUE(Item("PVArrayItem")->isEnabled());
    EXPECT_TRUE(Item("ZoomInItem")->isEnabled());
    EXPECT_TRUE(Item("InspectorItem")->isEnabled());
    EXPECT_TRUE(Item("HorizonItem")->isEnabled());
    EXPECT_TRUE(Item("RelocationItem")->isEnabled());
    EXPECT_TRUE(Item("ObjectsGroupItem")->isEnabled());
    EXPECT_TRUE(Item("MenuViewBookMark")->isEnabled());
    EXPECT_TRUE(Item("CADWizardItem")->isEnabled()); // the wizard's dialog is installed

    int opened = -1;
    // The hook is replaced by one that only records the index it was given. Its return value of 1
    // is the result expected from EditObjectOfKind further down.
    Document().Dialogs.TreeDialog = [&](TObjectDialogArgs& args) {
        opened = args.Index;
        return 1;
    };
    // The name is supplied directly; otherwise the tree command would stop at a modal name prompt
    // that nothing here answers.
    Document().Dialogs.NamePrompt = [](TObjectDialogKind, const Tkage&) {
        return std::string("Oak");
    };
    window->UpdateMenuStates();
    EXPECT_TRUE(Item("TreeItem")->isEnabled());
    // A command whose hook is empty is greyed out at the next update.
    Document().Dialogs.HouseDialog = nullptr;
    window->UpdateMenuStates();
    EXPECT_FALSE(Item("HouseItem")->isEnabled());
    Item("TreeItem")->trigger();
    // The new tree is the first object of an empty document, hence index 0.
    EXPECT_EQ(opened, 0);

    int checkAreasShown = -1;
    // This dialog takes its index from the document and not from its arguments, so
    // EditObjectOfKind must have set the check area index before calling the hook. The 4 passed
    // below is read back that way.
    Document().Dialogs.CheckAreaDialog = [&](TCheckAreaDialogArgs& args) {
        checkAreasShown = args.Document.GetCheckAreaIndex();
        return 2;
    };
    EXPECT_EQ(window->EditObjectOfKind(CAD_HANSHA_MONI, 4), 2);
    EXPECT_EQ(checkAreasShown, 4);
    // A kind without a dialog gives 0, which differs from the hooks' own results of 1 and 2.
    EXPECT_EQ(window->EditObjectOfKind(99, 0), 0);
    EXPECT_EQ(window->EditObjectOfKind(CAD_TREE, 3), 1);
    EXPECT_EQ(opened, 3);
}

TEST_F(MainFormCad, PolyhedronAndTowerCommandsOpenTheirDialogsAsOneStepEach) {
    OpenNew();
    EXPECT_TRUE(Item("PolyItem")->isEnabled());
    EXPECT_TRUE(Item("TowerItem")->isEnabled());
    const std::size_t before = Document().GetUndoCount();
    // Both commands first ask for a name, and only then open the object's dialog. The handlers of
    // a chain answer the modals in that order.
    const auto nameAndOk = [](QWidget* modal) {
        auto* prompt = qobject_cast<TZuzi_Set_Name_frm*>(modal);
        ASSERT_NE(prompt, nullptr);
        prompt->OKBtn->click();
    };
    bool polyShown = false;
    {
        ObjectDialogTest::TModalChain chain({nameAndOk, [&](QWidget* modal) {
                                                 polyShown = dynamic_cast<TZuzi_Poly_frm*>(modal);
                                                 static_cast<QDialog*>(modal)->reject();
                                             }});
        Item("PolyItem")->trigger();
        EXPECT_TRUE(chain.Done());
    }
    EXPECT_TRUE(polyShown);
    // Cancelling in the second dialog discards the object although its name was already accepted.
    EXPECT_EQ(Document().GetPolyhedronCount(), 0u); // cancelled
    bool towerShown = false;
    {
        ObjectDialogTest::TModalChain chain({nameAndOk, [&](QWidget* modal) {
                                                 auto* form = dynamic_cast<TZuzi_Tetto_frm*>(modal);
                                                 towerShown = form != nullptr;
                                                 if (form) {
                                                     form->OKBtn->click();
                                                 }
                                             }});
        Item("TowerItem")->trigger();
        EXPECT_TRUE(chain.Done());
    }
    EXPECT_TRUE(towerShown);
    EXPECT_EQ(Document().GetTowerCount(), 1u);
    // One step for both commands together: the tower's. The cancelled polyhedron must leave none
    // behind.
    EXPECT_EQ(Document().GetUndoCount(), before + 1);
}

TEST_F(MainFormCad, BackgroundDataOpensOnItsSetAndCancelPutsTheListBack) {
    OpenNew();
    // With the import hook emptied, the command has no way to obtain a set. If it opened a modal
    // at this point, no handler would be there to close it.
    window->RunCadDataImport = {};
    window->HaikeiItemClick();  // no set and no import: nothing opens
    THaikei set;
    set.Name = "CADデータ-001";
    // One upright rectangle, 3 wide and 2 high, in the plane y = 0, gives the sets some content.
    T3Dface face;
    face.SetCorner(0, {0, 0, 0});
    face.SetCorner(1, {3, 0, 0});
    face.SetCorner(2, {3, 0, 2});
    face.SetCorner(3, {0, 0, 2});
    set.SetFaces({face});
    Document().GetHaikeiList() = {set, set};
    Document().GetHaikeiList()[1].Name = "CADデータ-002";
    const std::vector<THaikei> before = Document().GetHaikeiList();

    int shownIndex = -1;
    // Makes the handler for one visit: note the set shown, delete it, then leave by OK or Cancel.
    // The flag is captured by value because it is a parameter that ends when this lambda returns,
    // before the dialog opens.
    const auto editAndClose = [&](bool ok) {
        return [&, ok](QWidget* modal) {
            auto* form = dynamic_cast<TZuzi_Haikei_frm*>(modal);
            ASSERT_NE(form, nullptr);
            shownIndex = form->Editor().Current();
            form->Haikei_Del_btn->click();  // asked and confirmed by the sink
            ok ? form->OKBtn->click() : form->CancelBtn->click();
        };
    };
    {
        ObjectDialogTest::TModalChain chain({editAndClose(false)});
        // The dialog is asked for the second set, and a cancelled edit gives 2.
        EXPECT_EQ(window->EditObjectOfKind(CAD_HAIKEI, 1), 2);
        EXPECT_TRUE(chain.Done());
    }
    // Deleting set 1 leaves the dialog on set 0. Cancel restores the list but not that position,
    // which is why the next visit opens on index 0.
    EXPECT_EQ(shownIndex, 1);
    ASSERT_EQ(Document().GetHaikeiList().size(), 2u);  // Cancel: the backup came back
    EXPECT_EQ(Document().GetHaikeiList()[1].Name, "CADデータ-002");

    // The command of the background tool button, which only the edition with
    // code 16 shows.
    {
        ObjectDialogTest::TModalChain chain({editAndClose(true)});
        window->HaikeiItemClick();
        EXPECT_TRUE(chain.Done());
    }
    // The set the dialog was last on: the one before the deleted one.
    EXPECT_EQ(shownIndex, 0);
    ASSERT_EQ(Document().GetHaikeiList().size(), 1u);
    // The first set was deleted and OK kept that, so the second has moved up to index 0.
    EXPECT_EQ(Document().GetHaikeiList()[0].Name, before[1].Name);
}

TEST_F(MainFormCad, TheReflectionCheckNeedsAHostThenPicksAFace) {
    OpenNew();
    // A check area needs an object to lie on, so in an empty document the command gives a message
    // and does not enter picking mode.
    window->HanshaItemClick();  // nothing can carry an area
    EXPECT_TRUE(Showed(Translation::Texts().Message.NeedItem));
    EXPECT_FALSE(Document().IsCheckAreaPicking());
    Tbuild building;
    building.SetDefaultShape();
    Document().AddObject(&building);
    window->HanshaItemClick();  // no area yet: the next face picked makes one
    EXPECT_TRUE(Document().IsCheckAreaPicking());
    // Nothing pointed: the click is left to the view.
    EXPECT_FALSE(window->PickCheckAreaFace());
    EXPECT_TRUE(Document().IsCheckAreaPicking());

    // The building's roof pointed: a new area covering that face opens in the dialog.
    window->Vsmr_Page->setCurrentIndex(0);
    QApplication::processEvents();
    TCadMainControl& control = window->CadFrame()->MainControl();
    control.PrepareView();
    const Tbuttai* host = Document().GetCadManager().Buildings[0];
    const TPoint3 centre = host->GetCenter();
    // The building's own centre is projected to find a pixel that lies on it, so the test does not
    // depend on the size of the window.
    const TPoint2 at = control.GetDrawer().WorldToScreen(TPoint3(centre.x, centre.y, centre.z));
    control.UpdatePointed(0, static_cast<int>(at.x), static_cast<int>(at.y));
    ASSERT_NE(control.GetPointed().Object, nullptr);
    std::string shownName;
    {
        ObjectDialogTest::TModalChain chain({[&](QWidget* modal) {
            auto* form = dynamic_cast<TZuzi_Hansha_moni_frm*>(modal);
            ASSERT_NE(form, nullptr);
            shownName = form->H_moni_cmb->currentText().toStdString();
            form->OKBtn->click();
        }});
        // The pick opens the dialog and returns true once it has closed, so the handler must
        // already be waiting.
        EXPECT_TRUE(window->PickCheckAreaFace());
        EXPECT_TRUE(chain.Done());
    }
    // The area takes its name from its host with a two-digit number added, and a successful pick
    // ends the picking mode.
    EXPECT_EQ(shownName, host->Name + "_01");
    EXPECT_FALSE(Document().IsCheckAreaPicking());
    ASSERT_EQ(Document().GetCadManager().Buildings[0]->Monitors.size(), 1u);
}

TEST_F(MainFormCad, TheTreeCommandOpensTheTreeDialog) {
    OpenNew();
    bool treeShown = false;
    {
        ObjectDialogTest::TModalChain chain(
            {[](QWidget* modal) {
                 auto* prompt = qobject_cast<TZuzi_Set_Name_frm*>(modal);
                 ASSERT_NE(prompt, nullptr);
                 // The prompt comes filled with a free name, numbered from 001 in a document
                 // without trees.
                 EXPECT_EQ(prompt->Text(), "Tree-001");
                 prompt->OKBtn->click();
             },
             [&](QWidget* modal) {
                 treeShown = dynamic_cast<TZuzi_Tree_frm*>(modal) != nullptr;
                 static_cast<QDialog*>(modal)->reject();
             }});
        Item("TreeItem")->trigger();
        EXPECT_TRUE(chain.Done());
    }
    EXPECT_TRUE(treeShown);
    EXPECT_EQ(Document().GetTreeCount(), 0u); // cancelled
}

TEST_F(MainFormCad, InspectorRebuildsOnSelectionAndEditsAsOneStep) {
    OpenNew();
    AddTrees(3);
    // The inspector is opened before the selection changes, since a hidden one does not rebuild
    // its list.
    window->InspectorItemClick();
    TFormCadInspector* inspector = window->Inspector();
    ASSERT_NE(inspector, nullptr);
    EXPECT_TRUE(inspector->isVisible());
    for (int i = 0; i < 3; ++i) {
        Document().GetCadManager().SelectObject(i, true);
    }
    // Selecting only marks the list as out of date. Three selections in a row therefore cost one
    // rebuild, made when the event loop next falls idle.
    EXPECT_EQ(inspector->FrameInspector->InspectList->Count(), 0); // not before the idle moment
    // Several passes, because a single one need not reach the idle moment.
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
    ASSERT_EQ(inspector->FrameInspector->InspectList->Count(), 3);

    const std::size_t steps = Document().GetUndoCount();
    TInspectorItem* z = inspector->FrameInspector->Inspector->FindItem("Z");
    ASSERT_NE(z, nullptr);
    // One value entered in the inspector goes to all three selected objects, yet counts as a
    // single undo step with a name for the selection as a whole.
    z->SetDisplayValue("1.25");
    EXPECT_EQ(Document().GetUndoCount(), steps + 1);
    EXPECT_EQ(Document().GetUndoNames().front(), "[変更]選択オブジェクト");
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(Document().GetObject(i)->GetPosition().z, 1.25) << i;
    }

    // Hidden, the window builds nothing; the tool windows follow the frame.
    window->CadFrame()->SetFrameEnabled(false);
    EXPECT_FALSE(inspector->isEnabled());
    window->CadFrame()->SetFrameEnabled(true);
    EXPECT_TRUE(inspector->isEnabled());
    // While the window is hidden the list goes stale: two objects remain selected after this, but
    // the old three entries stay.
    inspector->hide();
    Document().GetCadManager().SelectObject(0, false);
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
    EXPECT_EQ(inspector->FrameInspector->InspectList->Count(), 3);
}

TEST_F(MainFormCad, HorizonCopiesBackOnlyOnOk) {
    OpenNew();
    Tsun& sun = Document().GetSun();
    sun.Horizon.Clear();
    sun.Horizon.Insert(Angle::TDegree(90), Angle::TDegree(5));
    // The count is taken here to show at the end that neither Cancel nor OK adds a step.
    const std::size_t steps = Document().GetUndoCount();
    CloseNextModal(QDialog::Rejected, [&] { Item("HorizonItem")->trigger(); });
    EXPECT_EQ(sun.Horizon.Count(), 1u);

    TestDriver::TModalAnswers answers({[](QWidget* modal) {
        if (auto* dialog = qobject_cast<TFormFarShading*>(modal)) {
            THorizon edited;
            // The edited horizon repeats the point at 90 degrees and adds one at 180, so a count
            // of 2 afterwards can only come from the dialog's copy.
            edited.Insert(Angle::TDegree(90), Angle::TDegree(5));
            edited.Insert(Angle::TDegree(180), Angle::TDegree(10));
            dialog->SetHorizon(edited);
            dialog->done(QDialog::Accepted);
        }
    }});
    Item("HorizonItem")->trigger();
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(sun.Horizon.Count(), 2u);
    EXPECT_EQ(Document().GetUndoCount(), steps); // not an undo step
}

// A document with a background set and a check area on a building's roof:
// the CAD view points at each (the area over its host), its Edit action opens
// the dialog on it, an edit is saved and comes back unchanged, and the set's
// DXF export reads back.
TEST_F(MainFormCad, TheViewsEditOpensTheCheckAreaAndTheBackgroundSetPointedAt) {
    OpenNew();
    Tbuild building;
    building.SetDefaultShape();
    Document().AddObject(&building);
    // Looking straight down, so that the roof and a level face can be pointed at from above.
    Document().SetViewAzimuth(0);
    Document().SetViewElevation(90);
    Document().GetCadManager().GetView().SetBounds(-10, -20, 40, 20);
    window->Vsmr_Page->setCurrentIndex(0);
    QApplication::processEvents();
    TCadMainControl& control = window->CadFrame()->MainControl();
    control.PrepareView();
    // The building's roof made a check area by the face pick (the centre is
    // kept with y negated, as plates are).
    const Tbuttai* host = Document().GetCadManager().Buildings[0];
    const TPoint3 centre = host->GetCenter();
    // The centre lies at half the building's height, so twice its z is the level of the roof.
    const TPoint2 roof =
        control.GetDrawer().WorldToScreen(TPoint3(centre.x, -centre.y, 2 * centre.z));
    // The picking mode is switched on directly, without the command, as the face pick is only a
    // means of getting an area here.
    Document().SetCheckAreaPicking(true);
    control.UpdatePointed(0, static_cast<int>(roof.x), static_cast<int>(roof.y));
    {
        ObjectDialogTest::TModalChain chain(
            {[](QWidget* modal) { static_cast<QDialog*>(modal)->done(1); }});
        ASSERT_TRUE(window->PickCheckAreaFace());
    }
    THaikei set;
    set.Name = "CADデータ-001";
    T3Dface face;
    // The face is level, 6 by 6 at a height of 1. An upright one would be seen edge-on from above
    // and could hardly be pointed at.
    face.SetCorner(0, {20, 0, 1});
    face.SetCorner(1, {26, 0, 1});
    face.SetCorner(2, {26, 6, 1});
    face.SetCorner(3, {20, 6, 1});
    set.SetFaces({face});
    Document().GetHaikeiList() = {set};
    // The list was written through a reference, which the document cannot notice, so the change is
    // announced and the view prepared again before anything is looked up in it.
    Document().HaikeiListChanged();
    QApplication::processEvents();
    control.PrepareView();
    ASSERT_EQ(Document().GatherCheckAreas().size(), 1u);

    // The first pixel, row by row, where the view points at a thing of the kind.
    const auto find = [&](int kind) {
        const QSize size = window->CadFrame()->size();
        for (int y = 2; y < size.height(); y += 4) {
            for (int x = 2; x < size.width(); x += 4) {
                if (control.PickOther(TPoint2(x, y)).Kind == kind) {
                    return TPoint2(x, y);
                }
            }
        }
        return TPoint2(-1, -1);
    };
    const TPoint2 area = find(CAD_HANSHA_MONI);
    const TPoint2 background = find(CAD_HAIKEI);
    ASSERT_GE(area.x, 0);
    ASSERT_GE(background.x, 0);
    // Empty ground points at neither.
    EXPECT_EQ(control.PickOther(TPoint2(1, 1)).Kind, -1);

    // Opening the menu at a pixel fixes what is pointed at, and the Edit action then works on
    // that. Neither kind is an ordinary object, so the object index must be -1 while Edit is still
    // enabled. The caption of the first menu entry is returned for comparison.
    const auto edit = [&](const TPoint2& at, std::function<void(QWidget*)> act) {
        TCadMenu menu;
        EXPECT_TRUE(control.OpenMenu(at, menu));
        EXPECT_EQ(window->PointedObjectIndex(), -1);
        EXPECT_TRUE(window->CadFrame()->OwnerActionEnabled(TCadAction::Edit));
        ObjectDialogTest::TModalChain chain({std::move(act)});
        window->CadFrame()->ActionEdit->trigger();
        EXPECT_TRUE(chain.Done());
        return menu.Entries.empty() ? std::string() : menu.Entries.front().Caption;
    };
    const std::string areaName = Document().GatherCheckAreas()[0].Name;
    bool shown = false;
    EXPECT_EQ(edit(area,
                   [&](QWidget* modal) {
                       auto* form = dynamic_cast<TZuzi_Hansha_moni_frm*>(modal);
                       ASSERT_NE(form, nullptr);
                       EXPECT_EQ(form->H_moni_cmb->currentText().toStdString(), areaName);
                       form->H_moni_meisyo_chk->setChecked(true);
                       form->OKBtn->click();
                   }),
              areaName + "(&P)");
    ASSERT_EQ(Document().GatherCheckAreas().size(), 1u);
    EXPECT_TRUE(Document().GatherCheckAreas()[0].NameVisible);
    // A second visit shows that the tick was stored and is read back into the dialog; Cancel
    // leaves it as it is.
    edit(area, [&](QWidget* modal) {
        auto* form = dynamic_cast<TZuzi_Hansha_moni_frm*>(modal);
        ASSERT_NE(form, nullptr);
        shown = form->H_moni_meisyo_chk->isChecked();
        form->CancelBtn->click();
    });
    EXPECT_TRUE(shown);

    // The process number in the folder's name keeps test runs at the same time out of each other's
    // files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vsm_viewedit_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string dxf = (folder / "set.DXF").string();
    EXPECT_EQ(edit(background,
                   [&](QWidget* modal) {
                       auto* form = dynamic_cast<TZuzi_Haikei_frm*>(modal);
                       ASSERT_NE(form, nullptr);
                       EXPECT_EQ(form->Editor().Current(), 0);
                       // The click reverses the box whatever its state, so the result is compared
                       // with the untouched local set and not with a fixed value.
                       form->CheckBoxNamePrint->click();
                       form->OKBtn->click();
                   }),
              "CADデータ-001(&P)");
    const bool named = Document().GetHaikeiList()[0].NameVisible;
    EXPECT_NE(named, set.NameVisible);
    edit(background, [&](QWidget* modal) {
        auto* form = dynamic_cast<TZuzi_Haikei_frm*>(modal);
        ASSERT_NE(form, nullptr);
        shown = form->CheckBoxNamePrint->isChecked();
        // The export path is given by this hook, so no file dialog opens in the middle of the
        // chain.
        form->ChooseDxfPath = [&](const std::string&) { return dxf; };
        form->ButtonOutputDXF->click();
        form->CancelBtn->click();
    });
    EXPECT_EQ(shown, named);
    EXPECT_EQ(Document().GetHaikeiList()[0].NameVisible, named);
    // Reading the exported file back must give 0, the reader's result for success.
    EXPECT_EQ(TDxfReader().Convert((folder / "set.fsz").string(), dxf), 0);
    std::filesystem::remove_all(folder);
}

TEST_F(MainFormCad, BackgroundDataComeFromTheCadDataDialogWhenThereAreNone) {
    OpenNew();
    // Cancelled: nothing added, and no background dialog follows.
    CloseNextModal(QDialog::Rejected, [&] { window->HaikeiItemClick(); });
    EXPECT_TRUE(Document().GetHaikeiList().empty());

    const std::string dxf =
        std::string(VSM_DATA_DIR) + "/../cadimport/tests/data/dxf/Minimal_DXF_AC1006.dxf";
    bool loaded = false;
    std::size_t listed = 0;
    {
        ObjectDialogTest::TModalChain chain(
            {[&](QWidget* modal) {
                 auto* form = dynamic_cast<TLoadCADDataForm*>(modal);
                 ASSERT_NE(form, nullptr);
                 form->EditFilePath->setText(QString::fromStdString(dxf));
                 // A factor of 1 with no shift and no turn brings the drawing in unchanged.
                 form->EditEquivalent->setText(QStringLiteral("1"));
                 // The casts give the fields one common type, which a braced list in a range-for
                 // needs.
                 for (QLineEdit* edit : {static_cast<QLineEdit*>(form->LabeledEditBiasX),
                                         static_cast<QLineEdit*>(form->LabeledEditBiasY),
                                         static_cast<QLineEdit*>(form->LabeledEditBiasZ),
                                         static_cast<QLineEdit*>(form->LabeledEditMuki)}) {
                     edit->setText(QStringLiteral("0"));
                 }
                 form->ButtonOk->click();
                 // The dialog closes only when it accepts the input, so still being visible would
                 // mean that the import was refused.
                 loaded = !form->isVisible();
             },
             // The background dialog on what came in; OK keeps it.
             [&](QWidget* modal) {
                 auto* form = dynamic_cast<TZuzi_Haikei_frm*>(modal);
                 ASSERT_NE(form, nullptr);
                 // Counted while the background dialog is open, to show that the imported set is
                 // in the document before that dialog starts and is not added by its OK.
                 listed = Document().GetHaikeiList().size();
                 form->OKBtn->click();
             }});
        window->HaikeiItemClick();
        EXPECT_TRUE(chain.Done());
    }
    EXPECT_TRUE(loaded);
    EXPECT_EQ(listed, 1u);
    ASSERT_EQ(Document().GetHaikeiList().size(), 1u); // one layer
    // The sets stand in the scene the 3D view draws.
    const TColorSetting colours;
    const std::vector<Tplate*> plates = Document().GetCadManager().MakeScenePlates(colours, false);
    EXPECT_TRUE(std::any_of(plates.begin(), plates.end(),
                            [](const Tplate* p) { return p->objectKind == 11; }));
    // These settings live outside the fixture and would otherwise carry over to later tests in the
    // same process.
    ResetProgramDxfSettings();
}

TEST_F(MainFormCad, ReleasingThePointedObjectFromItsGroup) {
    OpenNew();
    AddTrees(2);
    TGroup group;
    group.Name = "Pair";
    // The group holds only the second tree, so releasing it leaves the group empty, and an empty
    // group is removed.
    group.Objects = {Document().GetObject(1)};
    Document().GetCadManager().SetGroups({group});
    // The hook that tells which object is pointed at is replaced, so no mouse position or drawn
    // view is needed.
    window->PointedObjectIndex = [] { return 1; };
    window->Frame3dCadActionObjectReleaseExecute();
    EXPECT_TRUE(Document().GetCadManager().GetGroups().empty());
    // Releasing is one undo step, and undoing it brings the removed group back.
    Document().Undo(1);
    EXPECT_EQ(Document().GetCadManager().GetGroups().size(), 1u);
    // An object in no group reads no group and deletes nothing.
    window->PointedObjectIndex = [] { return 0; };
    window->Frame3dCadActionObjectReleaseExecute();
    EXPECT_EQ(Document().GetCadManager().GetGroups().size(), 1u);
}

} // namespace

} // namespace app_ui_mainformcad_test_file
