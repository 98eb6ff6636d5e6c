// The editor window's history drop-downs, underlay menus, picture loads,
// grid steps and detailed settings, driven as a user drives them.

#include "core/ui/tests/modalanswers.h"
#include "roofplan/ui/fszinputmenus.h"

#include "core/closure.h"
#include "core/tests/recordingsink.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/uigrab.h"
#include "core/ui/tests/widgetdriver.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "roofplan/fusezu.h"
#include "roofplan/planlayermenu.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/fszinputfrm.h"
#include "roofplan/ui/fszpointpositionfrm.h"
#include "roofplan/ui/fszsetteifrm.h"
#include "roofplan/ui/tests/dialogtyping.h"
#include "roofplan/ui/tests/fszfixture.h"
#include "sitetools/ui/draftpicturelistform.h"
#include "sitetools/ui/formdraftpictureeditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace roofplan_fszinputmenus_test_file {

namespace {

using FszTest::Database;
using FszTest::Defaults;
using FszTest::GableHouse;

// The action runs from inside the modal loop that Exec starts, so the form is shown and live while
// it works. Pending events are handled first, before the action touches a widget. An ASSERT that
// fails in the action returns from the action alone, so reject still runs and the loop can end.
int RunEditor(TFsz_Input_frm& form, const std::function<void(TFsz_Input_frm&)>& action) {
    TestDriver::TModalAnswers answers({[&](QWidget*) {
        QApplication::processEvents();
        action(form);
        form.reject();
    }});
    return answers.Exec(form);
}

// Takes a point in plan coordinates and turns it into the drawing widget's own pixels with the
// editor's present view, so a test can state plan positions whatever the zoom. The move goes
// before the press, as with a real mouse.
void Click(TFsz_Input_frm& form, TPoint2 p) {
    auto* box = form.findChild<QWidget*>(QStringLiteral("Zumen"));
    const TPoint at = form.Editor().PlanToScreen(p);
    QTest::mouseMove(box, QPoint(at.x, at.y));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
}

// Looks the action up by its Qt object name, so renaming an action breaks the tests here. A miss
// is reported with the name, and null still goes back to the caller.
QAction* Action(QWidget& form, const char* name) {
    auto* a = form.findChild<QAction*>(QString::fromUtf8(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
}

// Finds the menus object by type, without a name. The form must own one; the reference lasts as
// long as the form does.
TFszInputMenus& Menus(TFsz_Input_frm& form) {
    return *form.findChild<TFszInputMenus*>();
}

// A named or unnamed step that changes the object angle.
void Step(TFszEditor& editor, const std::string& name, double value) {
    // The command goes straight to the command manager, past every widget, and adds one undo step.
    // The angle then works as a marker: reading muki tells which step was the last one in force.
    auto* command = new Dvk::Command::TComSetVar<double>(&editor.Plan().info.muki, value);
    command->SetName(name);
    editor.com_manager->Execute(command);
}

// Builds a path and creates nothing. The process id keeps test processes running at the same time
// from sharing a file; the caller removes what it writes there.
std::string TempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("vsm_fszmenus_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

// Runs the load, accepting the placement dialog it opens; whether one opened.
bool AcceptPlacement(const std::function<void()>& load) {
    bool opened = false;
    // The answer has to be in place before load() runs, because load() does not return while the
    // dialog is open. A modal of another type fails the ASSERT and leaves opened false.
    TestDriver::TModalAnswers answers({[&opened](QWidget* modal) {
        auto* dialog = dynamic_cast<TFormDraftPictureEditor*>(modal);
        ASSERT_NE(dialog, nullptr);
        opened = true;
        dialog->ButtonOk->click();
    }});
    load();
    return opened;
}

// Undo entries list the named steps, newest first. Choosing one takes back that step with
// everything after it, while a redo entry goes forward just as far as its own step. The angle is
// traced through both and then through Ctrl+Y.
TEST(FszInputMenus, HistoryEntriesUndoDownToTheirNamedStepAndNeverDuringAnInput) {
    TRecordingSink sink;
    const Tpv database = Database();
    auto house = GableHouse();
    TFsz_Input_frm form(nullptr, *house, &database, Defaults());
    RunEditor(form, [](TFsz_Input_frm& f) {
        TFszEditor& editor = f.Editor();
        // Ten named steps n0 .. n9 and two unnamed ones after n8 and n9.
        for (int i = 0; i < 10; ++i) {
            // Step n0 sets 1, n8 sets 9 and the unnamed step after it 108; n9 sets 10 and the next
            // unnamed one 109. With n10 that makes 13 steps, 11 of them named.
            Step(editor, "n" + std::to_string(i), i + 1.0);
            if (i >= 8) {
                Step(editor, "", 100.0 + i);
            }
        }
        Step(editor, "n10", 50.0);
        auto* undoButton = f.findChild<QToolButton*>(QStringLiteral("tbt_undo"));
        ASSERT_NE(undoButton->menu(), nullptr);
        EXPECT_EQ(undoButton->popupMode(), QToolButton::MenuButtonPopup);
        TFszInputMenus& menus = Menus(f);
        // The drop-down builds its entries as it opens.
        menus.PopupMenuUndo->popup(QPoint(0, 0));
        UiGrab::Save(menus.PopupMenuUndo->grab(), "fsz_history_menu.png");
        menus.PopupMenuUndo->hide();
        const QList<QAction*> entries = menus.PopupMenuUndo->actions();
        // Eleven steps have names, so the oldest, n0, drops off the end of the list. The unnamed
        // ones get no entry of their own.
        ASSERT_EQ(entries.size(), 10) << "at most ten entries";
        EXPECT_EQ(entries[0]->text().toStdString(), "n10(&0)");
        EXPECT_EQ(entries[2]->text().toStdString(), "n8(&2)");
        // Five steps go back: n10, the unnamed 109, n9, the unnamed 108 and n8. What is left is
        // the value n7 set, 7 + 1 = 8.
        entries[2]->trigger();
        EXPECT_DOUBLE_EQ(editor.Plan().info.muki, 8.0) << "n8 and the unnamed steps after it undone";
        EXPECT_EQ(editor.com_manager->GetRedoCount(), 5u);
        // The flag picks the menu: false fills the redo menu, true the undo menu. Of the five
        // steps waiting, three have names, n8, n9 and n10, and n8 comes first as the next to be
        // redone.
        menus.RebuildHistoryMenu(false);
        ASSERT_EQ(menus.PopupMenuRedo->actions().size(), 3);
        menus.PopupMenuRedo->actions()[0]->trigger();
        EXPECT_DOUBLE_EQ(editor.Plan().info.muki, 9.0) << "n8 alone comes back";

        // Ctrl+Y redoes a step, but not while an item is being drawn.
        QTest::keyClick(&f, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(editor.Plan().info.muki, 108.0);
        f.findChild<QToolButton*>(QStringLiteral("tbt_demado"))->click();
        ASSERT_TRUE(editor.input.Active);
        // One point leaves the shape unfinished, and this is the state that blocks the history.
        // The tool being on is not enough to do so.
        Click(f, {2, 2});
        // Read after the point is placed, so the comparison covers the key press alone.
        const std::size_t redo = editor.com_manager->GetRedoCount();
        QTest::keyClick(&f, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(editor.com_manager->GetRedoCount(), redo) << "refused while drawing";
        EXPECT_DOUBLE_EQ(editor.Plan().info.muki, 108.0);
        EXPECT_EQ(editor.points.size(), 1u);
    });
    // Checked once the editor has closed, so it covers the whole session: even the refused redo
    // showed the user no message.
    EXPECT_TRUE(sink.Shown().empty());
}

// With an input tool on between its shapes, Edit > Undo and its button stay
// enabled and Ctrl+Z takes back the last step: a dormer, and an automatic
// layout made meanwhile. A point of the next dormer placed holds the history.
TEST(FszInputMenus, UndoWithAnInputToolOnTakesBackTheLastSteps) {
    TRecordingSink sink;
    const Tpv database = Database();
    auto house = GableHouse();
    TFsz_Input_frm form(nullptr, *house, &database, Defaults());
    RunEditor(form, [](TFsz_Input_frm& f) {
        TFszEditor& editor = f.Editor();
        QAction* undo = Action(f, "Menu_undo");
        auto* undoButton = f.findChild<QToolButton*>(QStringLiteral("tbt_undo"));
        // The counts below are relative to this one, so the test does not depend on how many steps
        // the editor starts with.
        const std::size_t steps = editor.com_manager->GetUndoCount();
        f.findChild<QToolButton*>(QStringLiteral("tbt_demado"))->click();
        ASSERT_TRUE(editor.input.Active);
        // Two clicks at opposite corners make a dormer. The tool then waits for the next one with
        // no point pending, and that is why undo remains available.
        Click(f, {1.0, 1.0});
        Click(f, {1.8, 2.0});
        ASSERT_EQ(editor.GetDormerCount(), 1);
        ASSERT_TRUE(editor.input.Active) << "the tool stays on";
        EXPECT_TRUE(undo->isEnabled());
        EXPECT_TRUE(undoButton->isEnabled());
        ASSERT_TRUE(editor.AutoPlaceModules());
        const int modules = editor.GetModuleCount();
        ASSERT_GT(modules, 0);
        // One step for the dormer and one for the layout, however many modules the layout placed.
        ASSERT_EQ(editor.com_manager->GetUndoCount(), steps + 2);
        EXPECT_TRUE(undo->isEnabled());
        // The layout was made last, so it goes first and the dormer must survive it. The second
        // Ctrl+Z reaches the dormer.
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor.GetModuleCount(), 0) << "the layout undone";
        EXPECT_EQ(editor.GetDormerCount(), 1);
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor.GetDormerCount(), 0) << "the dormer undone";
        EXPECT_TRUE(editor.input.Active);
        // Both steps are undone here, so the action may be enabled only if the history held
        // something before this test began.
        EXPECT_EQ(undo->isEnabled(), steps > 0);
        EXPECT_TRUE(Action(f, "Menu_redo")->isEnabled());
        QTest::keyClick(&f, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(editor.GetDormerCount(), 1) << "the dormer redone";
        // A point of the next dormer placed: the history waits.
        Click(f, {4.0, 1.0});
        ASSERT_EQ(editor.points.size(), 1u);
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor.GetDormerCount(), 1) << "refused while drawing";
        // The dormer is back and the layout still undone, which leaves one step above the start.
        // The refused Ctrl+Z must not have changed that.
        EXPECT_EQ(editor.com_manager->GetUndoCount(), steps + 1);
    });
    EXPECT_TRUE(sink.Shown().empty());
}

// The same undo path as for dormers, starting from an empty plan: the outline is clicked corner by
// corner, closed, and then removed by the newest entry of the undo menu.
TEST(FszInputMenus, ADrawnRoofClosesAndTheHistoryMenuTakesItBack) {
    TRecordingSink sink;
    const Tpv database = Database();
    THouse house;
    house.SetDefaultShape();
    house.IsPlanMode = true;
    TFsz_Input_frm form(nullptr, house, &database, Defaults());
    RunEditor(form, [](TFsz_Input_frm& f) {
        TFszEditor& editor = f.Editor();
        // Written straight into the plan's settings and not through a command, so it adds no undo
        // step ahead of the roof.
        editor.Plan().info.pull_grid = false;
        f.findChild<QToolButton*>(QStringLiteral("tbt_yane"))->click();
        // Four corners of an 8 by 10 rectangle, then the first one again. The repeated point is
        // what closes the outline into a roof.
        for (TPoint2 p : {TPoint2(0, 0), TPoint2(0, 8), TPoint2(10, 8), TPoint2(10, 0),
                          TPoint2(0, 0)}) {
            Click(f, p);
        }
        ASSERT_EQ(editor.Plan().GetYaneCount(), 1);
        // Closing the roof does not end the tool; the right click does. The history menu is used
        // after that, with no input in progress.
        QTest::mouseClick(f.findChild<QWidget*>(QStringLiteral("Zumen")), Qt::RightButton);
        ASSERT_FALSE(editor.input.Active);
        TFszInputMenus& menus = Menus(f);
        // Called directly, since the entries are otherwise made when the menu opens and this test
        // does not open it.
        menus.RebuildHistoryMenu(true);
        ASSERT_FALSE(menus.PopupMenuUndo->actions().isEmpty());
        menus.PopupMenuUndo->actions()[0]->trigger();
        EXPECT_EQ(editor.Plan().GetYaneCount(), 0);
        EXPECT_TRUE(f.findChild<QToolButton*>(QStringLiteral("tbt_redo"))->isEnabled());
    });
    EXPECT_TRUE(sink.Shown().empty());
}

// Like the clicked roof, but the outline comes from the vertex table in one go. Here the OK button
// closes the roof and ends the tool as well, so no right click follows.
TEST(FszInputMenus, ATypedRoofClosesAndTheHistoryMenuTakesItBack) {
    TRecordingSink sink;
    // Set before the form is built, because the converter is global and the form's dialogs work
    // with it.
    GlobalUnitConverter().SetMetric();
    const Tpv database = Database();
    THouse house;
    house.SetDefaultShape();
    house.IsPlanMode = true;
    TFsz_Input_frm form(nullptr, house, &database, Defaults());
    RunEditor(form, [](TFsz_Input_frm& f) {
        TFszEditor& editor = f.Editor();
        editor.Plan().info.choko = false;
        f.findChild<QToolButton*>(QStringLiteral("tbt_yane"))->click();
        auto* direct = f.findChild<QToolButton*>(QStringLiteral("Button_direct_input"));
        ASSERT_TRUE(direct->isEnabled());
        // The vertex table: an outline pasted in metres, then OK.
        TestDriver::TModalAnswers answers({[](QWidget* modal) {
            auto* table =
                dynamic_cast<TFsz_Point_Position_frm*>(modal);
            ASSERT_NE(table, nullptr);
            FszTest::ShowActive(*table);
            // The unit is chosen before the paste, so that the pasted numbers are taken as metres.
            table->mdl_m_RB->click();
            QApplication::clipboard()->setText(QStringLiteral("0,0\r\n0,8.5\r\n10.2,8.5\r\n10.2,0\r\n"));
            // The paste starts from the current cell, so the first data cell must be chosen first.
            // Each line of the text is one vertex, with x and y parted by a comma.
            table->Grid()->setCurrentCell(1, 1);
            table->PasteItem->trigger();
            UiGrab::Save(table->grab(), "fsz_point_position_from_editor.png");
            table->Button_OK->click();
        }});
        // Blocks until the table closes, so the answers are armed above. Done() afterwards proves
        // that the table really opened; without it a button that did nothing would go unnoticed
        // until the roof count.
        direct->click();
        EXPECT_TRUE(answers.Done());
        ASSERT_EQ(editor.Plan().GetYaneCount(), 1);
        EXPECT_FALSE(editor.input.Active);
        const Tplate& outline = editor.Plan().GetYane(0)->GetOutline();
        // Starting from 0 is enough because the outline begins at x = 0. The largest x must be the
        // typed 10.2 to within rounding, so the value was neither pulled to a grid nor rescaled on
        // the way.
        double maxX = 0.0;
        for (int i = 0; i < outline.GetPointCount(); ++i) {
            maxX = std::max(maxX, outline.GetViewPoint(i).x);
        }
        EXPECT_NEAR(maxX, 10.2, 1e-9);
        TFszInputMenus& menus = Menus(f);
        menus.RebuildHistoryMenu(true);
        ASSERT_FALSE(menus.PopupMenuUndo->actions().isEmpty());
        menus.PopupMenuUndo->actions()[0]->trigger();
        EXPECT_EQ(editor.Plan().GetYaneCount(), 0);
    });
    EXPECT_TRUE(sink.Shown().empty());
}

// Layer entries step through three states, and each change is one undo step, as is the entry that
// sets all layers together. The trace kinds in the second half stay outside the history.
TEST(FszInputMenus, LayerEntriesCycleTheirLayerAndCtrlDigitsReachTheFirstTen) {
    TRecordingSink sink;
    const Tpv database = Database();
    auto house = GableHouse();
    // Clearing leaves one layer behind, at index 0. The four added here take indexes 1 to 4, so
    // walls3 is Layers[3], the fourth.
    house->Plan.dxf.Clear();
    for (int i = 1; i < 5; ++i) {
        auto layer = std::make_unique<TLayer>();
        layer->Name = "walls" + std::to_string(i);
        house->Plan.dxf.AddLayer(std::move(layer));
    }
    TFsz_Input_frm form(nullptr, *house, &database, Defaults());
    RunEditor(form, [](TFsz_Input_frm& f) {
        TFszEditor& editor = f.Editor();
        TFszInputMenus& menus = Menus(f);
        // Three fixed entries come before the five layers. Entry 4 is therefore layer 4 - 3 = 1,
        // which is walls1.
        ASSERT_EQ(menus.Menu_Layer->actions().size(), 3 + 5);
        EXPECT_EQ(menus.Menu_Layer->actions()[4]->text().toStdString(), "walls1(&1)");
        TLayer& fourth = *editor.Plan().dxf.Layers[3];
        ASSERT_EQ(Cad::Fusezu::LayerState(fourth), Cad::Fusezu::kLayerTraced);
        // The digit is the layer's index counted from 0, so Ctrl+3 reaches the same layer as
        // Menu_Layer_3. A traced layer goes to hidden next.
        QTest::keyClick(&f, Qt::Key_3, Qt::ControlModifier);
        EXPECT_EQ(Cad::Fusezu::LayerState(fourth), Cad::Fusezu::kLayerHidden);
        QAction* entry = Action(f, "Menu_Layer_3");
        // Two more steps lead from hidden through the state between and back to traced, which
        // shows that the cycle has three states.
        entry->trigger();
        entry->trigger();
        EXPECT_EQ(Cad::Fusezu::LayerState(fourth), Cad::Fusezu::kLayerTraced);
        entry->trigger();
        EXPECT_EQ(Cad::Fusezu::LayerState(fourth), Cad::Fusezu::kLayerHidden);
        // One step from Ctrl+3 and three from the menu entry: the shortcut and the entry record
        // their changes alike.
        EXPECT_EQ(editor.com_manager->GetUndoCount(), 4u);
        menus.Menu_Layer->popup(QPoint(0, 0));
        UiGrab::Save(menus.Menu_Layer->grab(), "fsz_layer_menu.png");
        menus.Menu_Layer->hide();
        Action(f, "Menu_Layer_All2")->trigger();
        EXPECT_EQ(editor.com_manager->GetUndoCount(), 5u) << "every layer in one step";
        EXPECT_EQ(Cad::Fusezu::LayerState(fourth), Cad::Fusezu::kLayerTraced);
        // Back to hidden, the state from before the common step. The history is at four steps
        // again, the number compared further down.
        f.findChild<QToolButton*>(QStringLiteral("tbt_undo"))->click();
        EXPECT_EQ(Cad::Fusezu::LayerState(fourth), Cad::Fusezu::kLayerHidden);

        // Trace points: none clears every mark, all sets them again.
        Action(f, "Menu_insorbable")->trigger();
        EXPECT_EQ(editor.trace_kinds, 0);
        EXPECT_FALSE(Action(f, "Menu_Pull_LINE")->isChecked());
        Action(f, "Menu_Pull_POINT")->trigger();
        // trace_kinds is a set of bits. Points are bit 2, and 7 = 1 + 2 + 4 is all three kinds;
        // the check marks of the actions follow the bits.
        EXPECT_EQ(editor.trace_kinds, 2);
        Action(f, "Menu_sorbable")->trigger();
        EXPECT_EQ(editor.trace_kinds, 7);
        EXPECT_TRUE(Action(f, "Menu_Pull_CIRCLE")->isChecked());
        EXPECT_EQ(editor.com_manager->GetUndoCount(), 4u) << "trace kinds are no steps";
    });
    EXPECT_TRUE(sink.Shown().empty());
}

// The grid step moves along fractions of a module, 1, 1/2, 1/3, and not by a fixed amount.
TEST(FszInputMenus, GridStepsShowInTheGridLabelWithoutAStep) {
    const Tpv database = Database();
    auto house = GableHouse();
    TFsz_Input_frm form(nullptr, *house, &database, Defaults());
    RunEditor(form, [](TFsz_Input_frm& f) {
        TFusezu_info& info = f.Editor().Plan().info;
        info.grid_unit_x = info.grid_unit_y = 0.5;
        // From 1/2 down to 1/3, shown as 0.333. The two increments below go back through 1/2 to 1.
        // The y step has to follow x.
        Action(f, "MenuGridDecrement")->trigger();
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LblGridPerModuleX"))->text().toStdString(),
                  "0.333P");
        EXPECT_DOUBLE_EQ(info.grid_unit_y, info.grid_unit_x);
        Action(f, "MenuGridIncrement")->trigger();
        Action(f, "MenuGridIncrement")->trigger();
        EXPECT_DOUBLE_EQ(info.grid_unit_x, 1.0);
        EXPECT_EQ(f.Editor().com_manager->GetUndoCount(), 0u);
    });
}

TEST(FszInputMenus, PicturesFromAFileAndTheClipboardAreNamedPlacedAndAddedInOneStep) {
    TRecordingSink sink;
    const std::string png = TempFile("site.png");
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(QString::fromStdString(png)));
    const std::string junk = TempFile("junk.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load tries to read it.
    std::ofstream(junk) << "no picture";

    const Tpv database = Database();
    auto house = GableHouse();
    TFsz_Input_frm form(nullptr, *house, &database, Defaults());
    RunEditor(form, [&](TFsz_Input_frm& f) {
        TFszEditor& editor = f.Editor();
        TFszInputMenus& menus = Menus(f);
        EXPECT_TRUE(AcceptPlacement([&] { menus.LoadImageFile(png); }));
        // The result is not looked at here; the count of two pictures below shows that this load
        // went through as well.
        AcceptPlacement([&] { menus.LoadImageFile(png); });
        const auto name = [&editor](int i) {
            return editor.Plan().GetDraftPictures()[static_cast<std::size_t>(i)]->GetName();
        };
        ASSERT_EQ(editor.Plan().GetDraftPictures().size(), 2u);
        const std::string base = std::filesystem::path(png).filename().string();
        EXPECT_EQ(name(0), base);
        // The first picture keeps the bare file name. A second one of the same name gets a number,
        // and it starts at 002 because the first counts as 001.
        EXPECT_EQ(name(1), base + "-002");
        EXPECT_EQ(editor.com_manager->GetUndoCount(), 2u);

        // Called without AcceptPlacement, since no dialog is expected for a file that does not
        // decode. The sink check at the end covers this call too: the failure shows no message
        // there.
        menus.LoadImageFile(junk);
        EXPECT_EQ(editor.Plan().GetDraftPictures().size(), 2u) << "a failed load adds nothing";
        EXPECT_EQ(editor.com_manager->GetUndoCount(), 2u);

        QApplication::clipboard()->setImage(image);
        AcceptPlacement([&] { menus.LoadClipboard(); });
        ASSERT_EQ(editor.Plan().GetDraftPictures().size(), 3u);
        // Unlike a file, a clipboard picture has no name of its own and is numbered from the first
        // one, 001.
        EXPECT_EQ(name(2), Translation::Texts().Fusezu.Clipboard + "-001");
        EXPECT_TRUE(f.findChild<QAction*>(QStringLiteral("DXFD1"))->isEnabled());

        // The list of the plan's pictures, modeless; its Ctrl+Z is the editor's.
        Action(f, "Menu_DraftPicture")->trigger();
        ASSERT_NE(menus.picture_list_form, nullptr);
        EXPECT_TRUE(menus.picture_list_form->isVisible());
        UiGrab::Save(menus.picture_list_form->grab(), "fsz_picture_list.png");
        // Undoes the clipboard load through the list's own action. The picture count is read from
        // the editor, which shows that both windows work on one history.
        menus.picture_list_form->ActionUndo->trigger();
        EXPECT_EQ(editor.Plan().GetDraftPictures().size(), 2u);
        menus.picture_list_form->ActionRedo->trigger();
        EXPECT_EQ(editor.Plan().GetDraftPictures().size(), 3u);

        // Editing one placement is one step.
        TestDriver::TModalAnswers answers({[](QWidget* modal) {
            auto* dialog = dynamic_cast<TFormDraftPictureEditor*>(modal);
            ASSERT_NE(dialog, nullptr);
            // The scale has to differ from the present one for the edit to change something. Three
            // loads and this edit make the four steps counted below.
            dialog->MPP->setText(QStringLiteral("0.050000"));
            dialog->ButtonOk->click();
        }});
        menus.EditDraftPicture(0);
        EXPECT_TRUE(answers.Done());
        EXPECT_EQ(editor.com_manager->GetUndoCount(), 4u);
        // An index past the end must return without a dialog and without a step. Three pictures
        // exist, so the last valid index is 2.
        menus.EditDraftPicture(9); // no such picture
        EXPECT_EQ(editor.com_manager->GetUndoCount(), 4u);
        UiGrab::Save(f.grab(), "fsz_input_pictures.png");
    });
    std::filesystem::remove(png);
    std::filesystem::remove(junk);
    EXPECT_TRUE(sink.Shown().empty());
}

// ---- the detailed settings ----

class FszSettings : public ::testing::Test {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }
};

// Leaving a field corrects it, and OK corrects what was not left. The dialog edits a copy, so
// target is checked after the dialog has closed.
TEST_F(FszSettings, EditsClampOnLeavingAndOkStoresTheWorkingCopy) {
    TFusezu_info target;
    target.SetDefault();
    target.color_span_x = target.color_span_y = 5;
    TFusezu_info standard;
    standard.SetDefault();
    standard.grid_unit_x = standard.grid_unit_y = 0.25;
    TFsz_settei_frm dialog(nullptr, &target, false, standard);
    FszTest::ExecWith<TFsz_settei_frm>(dialog, "fsz_settei.png", [&](TFsz_settei_frm& d) {
        using FszTest::Shown;
        using FszTest::Type;
        EXPECT_TRUE(d.Standard_Btn->isVisible());
        // Keys are sent one by one here, not through Type, to catch the state before the focus
        // leaves: a 0 is marked yellow while it is being typed and becomes the minimum, 0.001, on
        // leaving.
        d.Edt_module_unit->setFocus();
        d.Edt_module_unit->selectAll();
        QTest::keyClick(d.Edt_module_unit, Qt::Key_Delete);
        QTest::keyClicks(d.Edt_module_unit, QStringLiteral("0"));
        EXPECT_TRUE(FszTest::IsYellow(d.Edt_module_unit));
        d.Edt_GridPerModule->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(Shown(d.Edt_module_unit), "0.001");
        EXPECT_FALSE(FszTest::IsYellow(d.Edt_module_unit));
        // The last argument is the widget that takes the focus next, and losing the focus is what
        // triggers the correction. 25 comes down to the upper limit, 10.
        Type(d.Edt_GridPerModule, "25", d.edt_grid_X00);
        EXPECT_EQ(Shown(d.Edt_GridPerModule), "10.00");
        // This field does not clamp: 150 is dropped and the earlier 5 returns, where a clamp would
        // give the limit. 0 is a valid span and is kept.
        Type(d.edt_GridColorSpan, "150", d.LabeledEditSnapR);
        EXPECT_EQ(Shown(d.edt_GridColorSpan), "5") << "out of range keeps the span";
        Type(d.edt_GridColorSpan, "0", d.LabeledEditSnapR);
        EXPECT_EQ(Shown(d.edt_GridColorSpan), "0");
        Type(d.edt_grid_X00, "-20000", d.edt_grid_Y00);
        EXPECT_EQ(Shown(d.edt_grid_X00), "-10000.000");
        // Stands in for the colour dialog, which would otherwise open and block the test.
        d.ChooseColor = [](TColor) { return std::optional<TColor>(0x123456); };
        QTest::mouseClick(d.pnl_AxisColor, Qt::LeftButton);
        d.RadioGroup_module[1]->click();
        // Typed but not left: OK still clamps.
        d.Edt_GridPerModule->setFocus();
        d.Edt_GridPerModule->setText(QStringLiteral("0"));
        // click() on a button does not move the focus, so the grid field never gets its leaving
        // event. The correction from 0 to 0.001 has to come from the OK handler itself.
        d.Btn_ok->click();
    });
    EXPECT_DOUBLE_EQ(target.module_unit, 0.001);
    EXPECT_DOUBLE_EQ(target.grid_unit_x, 0.001) << "OK never stores a grid step of 0";
    // The dialog has one field for the grid step, one for the span and one panel for the axis
    // colour; OK writes each to both the x and the y member.
    EXPECT_DOUBLE_EQ(target.grid_unit_y, 0.001);
    EXPECT_EQ(target.color_span_x, 0);
    EXPECT_EQ(target.color_span_y, 0);
    EXPECT_DOUBLE_EQ(target.grid_origin_x, -10000.0);
    EXPECT_EQ(target.axis_color_x, 0x123456u);
    EXPECT_EQ(target.axis_color_y, 0x123456u);
    EXPECT_EQ(target.input_type, 1);
}

TEST_F(FszSettings, TheColourPanelsAreTabStopsThatSpaceAndAClickChoose) {
    TFusezu_info target;
    target.SetDefault();
    target.back_color = 0x000001;
    target.snap_color = 0x000005;
    TFusezu_info standard;
    standard.SetDefault();
    TFsz_settei_frm dialog(nullptr, &target, false, standard);
    std::vector<TColor> offered;
    FszTest::ExecWith<TFsz_settei_frm>(dialog, "", [&](TFsz_settei_frm& d) {
        EXPECT_EQ(TestDriver::TabStops(&d),
                  (std::vector<std::string>{
                      "RadioGroup_sunpo_0", "Edt_module_unit", "RadioGroup_module_0",
                      "RadioGroup_module_1", "Edt_GridPerModule", "edt_grid_X00", "edt_grid_Y00",
                      "pnl_BgColor", "pnl_AxisColor", "pnl_GridColor1", "pnl_GridColor2",
                      "edt_GridColorSpan", "LabeledEditSnapR", "pnl_SnapColor", "Default_Btn",
                      "Standard_Btn", "Btn_ok", "Btn_Cancel"}));
        TColor next = 0x100000;
        // Records the colour it is offered and answers with a new one each time, so every choice
        // can be told apart: the first gives 0x110000, the second 0x120000.
        d.ChooseColor = [&](TColor current) -> std::optional<TColor> {
            offered.push_back(current);
            return next += 0x010000;
        };
        // Space on a panel with the focus chooses, as a click does; Tab goes on
        // to the next panel.
        d.pnl_BgColor->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), d.pnl_BgColor);
        QTest::keyClick(d.pnl_BgColor, Qt::Key_Space);
        QTest::keyClick(d.pnl_BgColor, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d.pnl_AxisColor);
        QTest::mouseClick(d.pnl_SnapColor, Qt::LeftButton);
        d.Btn_ok->click();
    });
    // Two entries prove that Space and the click each chose once and that Tab, passing on to the
    // next panel, chose nothing. Each panel offered its own present colour.
    EXPECT_EQ(offered, (std::vector<TColor>{0x000001, 0x000005}));
    EXPECT_EQ(target.back_color, 0x110000u);
    EXPECT_EQ(target.snap_color, 0x120000u);
}

// Standard and Default both load into the working copy. Cancel then drops that copy, along with
// the value typed last, so target must equal the snapshot taken before.
TEST_F(FszSettings, CancelKeepsTheTargetAndDefaultAndStandardReload) {
    TFusezu_info target;
    target.SetDefault();
    const TFusezu_info before = target;
    TFusezu_info standard;
    standard.SetDefault();
    standard.grid_unit_x = standard.grid_unit_y = 0.25;
    TFsz_settei_frm dialog(nullptr, &target, false, standard);
    FszTest::ExecWith<TFsz_settei_frm>(dialog, "", [&](TFsz_settei_frm& d) {
        d.Standard_Btn->click();
        EXPECT_EQ(FszTest::Shown(d.Edt_GridPerModule), "0.25");
        d.Default_Btn->click();
        // Compared with the snapshot because target began from the same defaults. The 0.25 loaded
        // by Standard must be gone.
        EXPECT_DOUBLE_EQ(d.WorkInfo().grid_unit_x, before.grid_unit_x);
        FszTest::Type(d.Edt_module_unit, "2", d.Edt_GridPerModule);
        d.Btn_Cancel->click();
    });
    EXPECT_EQ(target, before);
}

TEST_F(FszSettings, ImperialUnitsAndTheMainWindowsEdition) {
    // Replaces the metric setting made by the fixture, and comes before the dialog is built so
    // that its labels are made for imperial units.
    GlobalUnitConverter().SetImperial();
    TFusezu_info target;
    target.SetDefault();
    // The third argument marks the main window's edition, which hides the Standard button; the
    // other tests pass false and see it.
    TFsz_settei_frm dialog(nullptr, &target, true, TFusezu_info());
    FszTest::ExecWith<TFsz_settei_frm>(dialog, "fsz_settei_imperial.png", [](TFsz_settei_frm& d) {
        EXPECT_FALSE(d.Standard_Btn->isVisible()) << "no Standard from the main window";
        EXPECT_EQ(d.RadioGroup_module[1]->text().toStdString(), "Foot");
        for (const char* unit : {"Label_module_unit_m", "LabelOriginXUnit", "LabelOriginYUnit"}) {
            EXPECT_TRUE(d.findChild<QLabel*>(QString::fromUtf8(unit))->text().isEmpty()) << unit;
        }
        d.Btn_Cancel->click();
    });
}

// Covers the way from the menu to the plan: the dialog must be given the plan's own settings, and
// the editor's grid label must be refreshed after OK.
TEST(FszInputMenus, TheEditorsSettingsMenuOpensTheDialogOnThePlan) {
    const Tpv database = Database();
    auto house = GableHouse();
    TFsz_Input_frm form(nullptr, *house, &database, Defaults());
    RunEditor(form, [](TFsz_Input_frm& f) {
        TestDriver::TModalAnswers answers({[](QWidget* modal) {
            auto* dialog = dynamic_cast<TFsz_settei_frm*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->Standard_Btn->isVisible());
            dialog->Standard_Btn->click();
            // Typed after Standard is clicked, because Standard reloads the fields and would
            // overwrite it.
            dialog->Edt_GridPerModule->setText(QStringLiteral("2"));
            dialog->Btn_ok->click();
        }});
        Action(f, "Menu_settei")->trigger();
        EXPECT_TRUE(answers.Done());
        EXPECT_DOUBLE_EQ(f.Editor().Plan().info.grid_unit_x, 2.0);
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LblGridPerModuleX"))->text().toStdString(),
                  "2.000P");
        EXPECT_EQ(f.Editor().com_manager->GetUndoCount(), 0u) << "settings are no step";
    });
}

} // namespace

} // namespace roofplan_fszinputmenus_test_file
