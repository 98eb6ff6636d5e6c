/*
 * Tests the free layout dialog, in which each grid row holds the module count of one array row.
 * Run opens a new form over the fixture's array_, lets a script act as the user and reports
 * whether OK closed it, so a second Run in a test sees what the first one stored. The form edits a
 * copy, and array_ is checked after Run to see what OK or Cancel left in it. Messages land in
 * messages_, which also hands out the answers a test has queued.
 */
#include "objectdialogs/ui/arrayfreefrm.h"

#include "core/colorsetting.h"
#include "core/tests/recordingsink.h"
#include "core/ui/tests/uigrab.h"
#include "core/ui/tests/widgetdriver.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/pvmodule.h"
#include "objectdialogs/ui/tests/dialogscript.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <string>

namespace objectdialogs_ui_arrayfreefrm_test_file {

namespace {

using namespace ObjectDialogTest;

class FreeLayoutDialog : public ::testing::Test {
protected:
    void SetUp() override {
        Tpvmodule module;
        module.Valid = true;
        module.Maker = "Alpha";
        module.Model = "A-200";
        module.LongSide = 1600.0;
        module.ShortSide = 800.0;
        modules_.AddModule(module);
        // Set before SetModule, which is given only the list and so has to find the choice in the
        // array itself. The names match the module just added.
        array_.Module.Maker = "Alpha";
        array_.Module.Model = "A-200";
        array_.SetModule(modules_);
        array_.SetArrayShape(PANEL_NINI);
    }
    // Runs the script on a shown dialog; true when it ended with OK.
    bool Run(const std::function<void(TArrayFreeFrm&)>& script) {
        TArrayFreeFrm form(nullptr, &modules_, doc_, &colors_, array_);
        form.show();
        Settle();
        script(form);
        // A form still visible has not been answered, so Accepted counts only once it has closed.
        const bool ok = !form.isVisible() && form.result() == QDialog::Accepted;
        // Scripts may leave the form open; it is then hidden here and Run returns false.
        form.hide();
        return ok;
    }
    // Fills the rows from 0 down and refreshes once at the end. The cells are set directly, not
    // through key strokes, and rows beyond the list keep what they held.
    static void Type(TArrayFreeFrm& form, std::initializer_list<const char*> texts) {
        int row = 0;
        for (const char* text : texts) {
            form.SetCell(row++, QString::fromUtf8(text));
        }
        form.Refresh();
    }
    static std::string Cell(const TArrayFreeFrm& form, int row) { return form.Cells()[row]; }

    TRecordingSink messages_;
    TColorSetting colors_;
    Tpv modules_;
    Tkage doc_;
    Tpanel array_;
};

// Module counts typed into the rows arrive whole, the first key included.
TEST_F(FreeLayoutDialog, CountsTypedIntoTheRowsArriveWhole) {
    EXPECT_TRUE(Run([&](TArrayFreeFrm& form) {
        // The last index is the row: 12 goes to row 0 and 3 to row 1, which makes the total of 15.
        TestDriver::TypeIntoCell(form.SGrid_FreeArray, 0, 0, QStringLiteral("12"));
        TestDriver::TypeIntoCell(form.SGrid_FreeArray, 0, 1, QStringLiteral("3"));
        EXPECT_EQ(Cell(form, 0), "12");
        EXPECT_EQ(Cell(form, 1), "3");
        EXPECT_EQ(form.Lbl_AllModule->text(), QStringLiteral("15"));
        form.Btn_OK->click();
    }));
}

// Entered from below, row 0 of the grid is the lowest row, while the array stores from the top:
// 10, 20, 30 become 30, 20, 10. The horizontal number is the longest row, 30, the vertical one the
// 3 rows, and the total 60.
TEST_F(FreeLayoutDialog, RowsEnteredFromBelowAreStoredReversedAndShownAsEntered) {
    EXPECT_TRUE(Run([&](TArrayFreeFrm& form) {
        EXPECT_TRUE(form.RBtn_FromUpper->isChecked());
        EXPECT_TRUE(form.RBtn_Free_Center->isChecked());
        EXPECT_EQ(form.SGrid_FreeArray->rowCount(), 40);
        EXPECT_EQ(form.SGrid_FreeArray->verticalHeaderItem(39)->text(), QStringLiteral("40"));
        form.RBtn_FromLower->click();
        form.RBtn_Free_Right->click();
        Type(form, {"10", "20", "30"});
        EXPECT_EQ(form.Lbl_AllModule->text(), QStringLiteral("60"));
        EXPECT_EQ(array_.FreeRowCount, 0); // only the copy so far
        UiGrab::Save(form.grab(), QStringLiteral("arrayfreefrm.png"));
        form.Btn_OKClick();
    }));
    EXPECT_EQ(array_.FreeRowCount, 3);
    EXPECT_EQ(array_.FreeRowModules[0], 30);
    EXPECT_EQ(array_.FreeRowModules[1], 20);
    EXPECT_EQ(array_.FreeRowModules[2], 10);
    EXPECT_EQ(array_.FreeArrayModuleOrder, moBottom);
    EXPECT_EQ(array_.FreeArrayJustification, PANEL_RIGHT);
    EXPECT_EQ(array_.ModuleNumberHorizontal, 30);
    EXPECT_EQ(array_.ModuleNumberVertical, 3);
    EXPECT_EQ(array_.GetModuleCount(), 60);
    EXPECT_TRUE(messages_.Shown().empty());
    // The new form starts from the stored array and has to turn the rows round again to show them
    // as entered.
    Run([&](TArrayFreeFrm& form) {
        EXPECT_TRUE(form.RBtn_FromLower->isChecked());
        EXPECT_TRUE(form.RBtn_Free_Right->isChecked());
        EXPECT_EQ(Cell(form, 0), "10");
        EXPECT_EQ(Cell(form, 1), "20");
        EXPECT_EQ(Cell(form, 2), "30");
        EXPECT_EQ(Cell(form, 3), "");
        EXPECT_EQ(form.Lbl_AllModule->text(), QStringLiteral("60"));
    });
}

TEST_F(FreeLayoutDialog, MoreThan400ModulesAreRefusedAndTheDialogStaysOpen) {
    EXPECT_TRUE(Run([&](TArrayFreeFrm& form) {
        Type(form, {"400", "1", "1"});
        form.Btn_OKClick();
        EXPECT_TRUE(form.isVisible());
        // A failing ASSERT leaves only the script; Run still hides the form, and the checks after
        // it still run.
        ASSERT_EQ(messages_.Shown().size(), 1u);
        // The expected text is formatted from the same translated message, so the test does not
        // depend on the wording.
        EXPECT_EQ(
            messages_.Shown().back().text,
            Localisation::FormatText(Translation::TransString().GetVesmiraIni()->Panel.Msg1, 400));
        EXPECT_EQ(messages_.Shown().back().type, Message::mtError);
        EXPECT_EQ(Cell(form, 0), "400"); // the grid as typed
        // The total was 402; 200 + 200 is exactly 400 and passes. The empty third text is needed
        // to wipe the 1 typed there before.
        Type(form, {"200", "200", ""});
        form.Btn_OKClick();
    }));
    EXPECT_EQ(array_.GetFreeModuleCount(), 400);
    EXPECT_EQ(array_.FreeRowCount, 2);
}

// The copy takes rows only up to the gap, so it has 2 rows and a total of 4 + 5 = 9. The 6 below
// the gap is what makes OK refuse, and Cancel then has to leave the array as it was.
TEST_F(FreeLayoutDialog, AGapIsRefused) {
    const Tpanel before = array_;
    EXPECT_FALSE(Run([&](TArrayFreeFrm& form) {
        Type(form, {"4", "5", "", "6"});
        EXPECT_EQ(form.Copy().FreeRowCount, 2);
        EXPECT_EQ(form.Lbl_AllModule->text(), QStringLiteral("9"));
        form.Btn_OKClick();
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(messages_.Shown().size(), 1u);
        EXPECT_EQ(messages_.Shown().back().text,
                  Translation::TransString().GetVesmiraIni()->Panel.Msg5);
        form.Btn_Cancel->click();
    }));
    EXPECT_EQ(array_.FreeRowCount, before.FreeRowCount);
    EXPECT_EQ(array_.FreeRowModules, before.FreeRowModules);
}

TEST_F(FreeLayoutDialog, CountsOutOfRangeAreEmptiedWhenAnotherCellIsSelected) {
    Run([&](TArrayFreeFrm& form) {
        // A current cell is set first so that going to row 3 is a change of selection, which
        // triggers the check. Of the three counts 401 is too high, 0 too low, and 7 stays.
        form.SGrid_FreeArray->setCurrentCell(0, 0);
        Type(form, {"401", "0", "7"});
        form.SGrid_FreeArray->setCurrentCell(3, 0);
        EXPECT_EQ(Cell(form, 0), "");
        EXPECT_EQ(Cell(form, 1), "");
        EXPECT_EQ(Cell(form, 2), "7");
    });
}

// A grid with no counts is not taken for a gap: OK accepts it and stores zero rows and modules.
TEST_F(FreeLayoutDialog, EmptyGridPassesWithNoModules) {
    EXPECT_TRUE(Run([&](TArrayFreeFrm& form) { form.Btn_OKClick(); }));
    EXPECT_EQ(array_.FreeRowCount, 0);
    EXPECT_EQ(array_.ModuleNumberHorizontal, 0);
    EXPECT_EQ(array_.ModuleNumberVertical, 0);
    EXPECT_EQ(array_.GetModuleCount(), 0);
}

TEST_F(FreeLayoutDialog, InsertDeleteAndClear) {
    Run([&](TArrayFreeFrm& form) {
        Type(form, {"1", "2", "3"});
        form.SGrid_FreeArray->setCurrentCell(1, 0);
        // Inserting at row 1 moves the 2 down to row 2. The last row is empty, so nothing would be
        // pushed out and no question is asked.
        form.InsertItemClick();
        EXPECT_TRUE(messages_.Shown().empty()); // the last row was empty
        EXPECT_EQ(Cell(form, 1), "");
        EXPECT_EQ(Cell(form, 2), "2");
        // With a count in the last of the 40 rows, an insert would push it out, so the form asks
        // first.
        form.SetCell(39, QStringLiteral("9"));
        form.SGrid_FreeArray->setCurrentCell(39, 0);
        // A queued answer serves one message. Cancel keeps the 9; the second insert finds no
        // answer queued and goes through, which makes two messages in all.
        messages_.Answer(Message::mrCancel);
        form.InsertItemClick();
        EXPECT_EQ(Cell(form, 39), "9");
        form.InsertItemClick(); // answered OK
        EXPECT_EQ(Cell(form, 39), "");
        EXPECT_EQ(messages_.Shown().size(), 2u);
        form.SGrid_FreeArray->setCurrentCell(1, 0);
        // No leaves the empty row 1 in place; Yes removes it and the 2 moves back up from row 2.
        messages_.Answer(Message::mrNo);
        form.DeleteItemClick();
        EXPECT_EQ(Cell(form, 1), "");
        messages_.Answer(Message::mrYes);
        form.DeleteItemClick();
        EXPECT_EQ(Cell(form, 1), "2");
        EXPECT_EQ(messages_.Shown().back().buttons,
                  (Message::TMsgDlgButtons{Message::mbYes, Message::mbNo}));
        // The same pattern for clearing: the first click is cancelled and keeps the 1, the second
        // empties the grid and brings the total to 0.
        messages_.Answer(Message::mrCancel);
        form.Btn_ClearClick();
        EXPECT_EQ(Cell(form, 0), "1");
        form.Btn_ClearClick();
        EXPECT_EQ(Cell(form, 0), "");
        EXPECT_EQ(form.Lbl_AllModule->text(), QStringLiteral("0"));
    });
}

TEST_F(FreeLayoutDialog, ADraggedRowTakesItsCountAlong) {
    Run([&](TArrayFreeFrm& form) {
        Type(form, {"1", "2", "3"});
        QHeaderView* header = form.SGrid_FreeArray->verticalHeader();
        // Moves the first row to the third place, as a drag would: 1, 2, 3 becomes 2, 3, 1. The
        // counts move between the cells while the header returns to its own order, so logical
        // index 0 is on top again and row numbers still match the cells.
        header->moveSection(0, 2);
        Settle();
        EXPECT_EQ(Cell(form, 0), "2");
        EXPECT_EQ(Cell(form, 1), "3");
        EXPECT_EQ(Cell(form, 2), "1");
        EXPECT_EQ(header->logicalIndex(0), 0);
        EXPECT_EQ(form.Copy().FreeRowModules[2], 1);
    });
}

} // namespace

} // namespace objectdialogs_ui_arrayfreefrm_test_file
