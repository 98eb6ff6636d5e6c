// The main window's group window and viewpoint book.

#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "core/ui/spingrid.h"
#include "core/ui/tests/modalanswers.h"
#include "document/kage.h"
#include "model/tree.h"
#include "sitetools/ui/formobjectgroup.h"
#include "sitetools/ui/viewpointform.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace app_ui_mainformgroupwindow_test_file {

namespace {

using namespace AppTest;

// Each test starts from a shown window and a new document holding three trees, T1 to T3. The group
// test picks by position, so it depends on this count and order.
class MainFormGroupWindow : public TAppFixture {
protected:
    MainFormGroupWindow() : core(App::TApplicationCore::TOptions{{"vesmira"}, false}) {
        core.FinishInitialising();
        window = std::make_unique<App::TMainForm>(core);
        window->show();
        QApplication::processEvents();
        window->FileNewItemClick();
        TTree tree;
        tree.SetDefaultShape();
        for (int i = 0; i < 3; ++i) {
            tree.Name = "T" + std::to_string(i + 1);
            Document().AddObject(&tree);
        }
    }
    // The window was built on core, so it has to go first; the member order, with core declared
    // before it, keeps to the same rule.
    ~MainFormGroupWindow() override { window.reset(); }

    QAction* Item(const char* name) const { return window->Item(QString::fromLatin1(name)); }
    Tkage& Document() { return *core.GetDocument(); }

    App::TApplicationCore core;
    std::unique_ptr<App::TMainForm> window;
};

TEST_F(MainFormGroupWindow, GroupItemGroupsTwoObjectsInOneUndoableStep) {
    window->UpdateMenuStates();
    ASSERT_TRUE(Item("ObjectsGroupItem")->isEnabled());
    // Counted after the trees were added, so the later difference of one belongs to the group
    // command alone.
    const std::size_t steps = Document().GetUndoCount();
    bool seen = false;
    // The answer is queued before the trigger because the modal dialog runs inside it. A failed
    // ASSERT in the lambda leaves only the lambda, so the flag is set after it and checked
    // outside.
    TestDriver::TModalAnswers answers({[&](QWidget* modal) {
        auto* form = qobject_cast<TFormObjectGroup*>(modal);
        ASSERT_NE(form, nullptr);
        seen = true;
        // Accepts without touching the name, so the proposed one is what the group must carry
        // afterwards.
        form->AskName = [](const TGroups&, std::string&) { return true; };
        // Skipping the middle candidate shows that the chosen objects are grouped, not simply a
        // run of neighbours.
        form->AskObjects = [](const std::vector<Tbuttai*>& candidates, const std::string&) {
            return std::vector<Tbuttai*>{candidates[0], candidates[2]};
        };
        form->ButtonNewGroup->click();
        form->ButtonAddObject->click();
        form->ButtonOk->click();
    }});
    Item("ObjectsGroupItem")->trigger();
    EXPECT_TRUE(answers.Done());
    ASSERT_TRUE(seen);
    const TGroups& groups = Document().GetCadManager().GetGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].Name, "グループ1");
    EXPECT_EQ(groups[0].Objects,
              (std::vector<Tbuttai*>{Document().GetObject(0), Document().GetObject(2)}));
    EXPECT_EQ(Document().GetUndoCount(), steps + 1);
    EXPECT_EQ(Document().GetUndoNames().front(), "[変更]グループ");
    Document().Undo(1);
    EXPECT_TRUE(Document().GetCadManager().GetGroups().empty());
}

TEST_F(MainFormGroupWindow, BookEditsSlotThreeAndCtrlThreeShowsIt) {
    // Slot 3 holds 80 while the live view moves on to 10, so the 80.00 in the grid can only come
    // from the slot.
    Document().SetViewElevation(80);
    Document().StoreViewPoint(3);
    Document().SetViewElevation(10);
    window->UpdateMenuStates();
    ASSERT_TRUE(Item("MenuViewBookMark")->isEnabled());
    Item("MenuViewBookMark")->trigger();
    TViewPointForm* book = window->ViewPointList();
    ASSERT_TRUE(book && book->isVisible());
    TStringGrid* grid = book->ViewPointFrame->Grid;
    EXPECT_EQ(grid->Cells(2, 3), "80.00");

    // The same cell in two orders: setCurrentCell takes row then column, Cells and GridShowEditor
    // take column then row. Row 3 is slot 3, column 2 the elevation.
    grid->setCurrentCell(3, 2);
    book->GridShowEditor(2, 3);
    book->ViewPointFrame->Edit->SetText("35");
    grid->setFocus();
    // The typed 35 is committed by leaving the edit; calling the handler directly means the check
    // does not depend on a focus event arriving.
    book->ViewPointFrame->EditExit(nullptr);
    TViewInfo slot;
    Document().GetViewPoint(slot, 3);
    EXPECT_DOUBLE_EQ(slot.GetElevation(), 35);

    QTest::keyClick(grid, Qt::Key_3, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(Document().GetViewElevation(), 35);
    TViewInfo before;
    Document().GetViewPoint(before, 0);
    EXPECT_DOUBLE_EQ(before.GetElevation(), 10); // slot 0 keeps the view before the jump

    // Storing a view from the main window shows in the open book.
    Document().SetViewElevation(5);
    // No events are processed before the check, so the open book must refresh within this call.
    Document().StoreViewPoint(4);
    EXPECT_EQ(grid->Cells(2, 4), "5.00");

    // The book is still read after the close, so the form has to outlive the document; only its
    // contents and write callback go.
    core.CloseDocument();
    ASSERT_FALSE(core.IsDocumentOpen());
    EXPECT_FALSE(book->isVisible());
    EXPECT_FALSE(static_cast<bool>(book->OnWriteViewPoint));
    EXPECT_EQ(grid->Cells(2, 3), "---");
}

} // namespace

} // namespace app_ui_mainformgroupwindow_test_file
