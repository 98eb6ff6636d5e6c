/*
 * Exercises the viewpoint window through its public grid, editors and callbacks, with an array of
 * ten views standing in for the owner's storage. TSlots binds the callbacks and counts writes and
 * jumps, so a test can compare what the grid shows with what reached the array. Showing the form
 * loads the rows, so slot values that a test wants to see are set before show(). EditCell goes
 * through the same steps as a user's edit, and Settle lets posted events run before focus matters.
 */
#include "sitetools/ui/viewpointform.h"

#include "core/ui/spingrid.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "document/viewinfo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <array>

namespace sitetools_ui_viewpointform_test_file {

namespace {

// Ten stored behind the three callbacks, as the main window binds the document's.
struct TSlots {
    // Slot 3 is the filled one: bounds -10..10 by -5..5 give a centre of 0 and a width of 20,
    // which its row shows as 20.00. The other slots stay default views.
    explicit TSlots(TViewPointForm& form) {
        GlobalUnitConverter().SetMetric();
        form.OnReadViewPoint = [this](TViewInfo& view, int i) { view = stored[i]; };
        form.OnWriteViewPoint = [this](const TViewInfo& view, int i) {
            stored[i] = view;
            ++writes;
        };
        form.OnSelectViewPoint = [this](int i) { jumps.push_back(i); };
        TViewInfo view;
        view.SetDirection(30);
        view.SetElevation(45);
        view.SetBounds(-10, -5, 10, 5);
        view.SetTime(Ttime(2022, 1, 31, 9, 15, 0));
        stored[3] = view;
    }
    // The converter is shared by the whole process, so the metric choice must not outlive the test
    // that made it.
    ~TSlots() { ResetGlobalUnitConverter(); }
    std::array<TViewInfo, 10> stored;
    int writes = 0;
    std::vector<int> jumps;
};

// Several passes, because handling one event can post others.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// Types a value into a spin cell and ends the edit by focusing the grid.
void EditCell(TViewPointForm& form, int col, int row, const char* text) {
    // EditExit is called as well as moving the focus, so the edit ends even where no focus event
    // arrives. The write count of 1 in the next but one test checks that the two together commit
    // once.
    TStringGrid* grid = form.ViewPointFrame->Grid;
    grid->setCurrentCell(row, col);
    form.GridShowEditor(col, row);
    form.ViewPointFrame->Edit->SetText(text);
    grid->setFocus();
    form.ViewPointFrame->EditExit(nullptr);
}

TEST(ViewPointForm, RowsShowTheSlotsAndUnsetValuesAsDashes) {
    TViewPointForm form(nullptr);
    TSlots s(form);
    // Only the time is set, so the same row has dashes in columns 1 to 5 and numbers in 6 to 9.
    s.stored[5].SetTime(Ttime(2022, 7, 4, 13, 45, 0));
    form.show();
    TStringGrid* grid = form.ViewPointFrame->Grid;
    EXPECT_EQ(form.windowTitle().toStdString(), "視点一覧表");
    EXPECT_EQ(grid->Cells(0, 3), "ctrl+3");
    EXPECT_EQ(grid->Cells(2, 3), "45.00");
    EXPECT_EQ(grid->Cells(4, 3), GlobalUnitConverter().LengthToString(0));
    EXPECT_EQ(grid->Cells(5, 3), "20.00");
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(grid->Cells(c, 5), "---") << c;
    }
    EXPECT_EQ(grid->Cells(6, 5), "7");
    EXPECT_EQ(grid->Cells(7, 5), "4");
    EXPECT_EQ(grid->Cells(8, 5), "13");
    EXPECT_EQ(grid->Cells(9, 5), "45");
    EXPECT_GE(form.width(), 641);
    UiGrab::Save(form.grab(), QStringLiteral("viewpointform.png"));
}

TEST(ViewPointForm, EditsAreWrittenAtOnceWithTheDayClampedAndASquareWindow) {
    TViewPointForm form(nullptr);
    TSlots s(form);
    form.show();
    Settle();
    // The slot holds 31 January. Month 2 lowers the day to 28 in the same single write, and the
    // year, which has no column, is kept.
    EditCell(form, 6, 3, "2");
    EXPECT_EQ(s.writes, 1);
    EXPECT_EQ(s.stored[3].GetTime().GetMonth(), 2);
    EXPECT_EQ(s.stored[3].GetTime().GetDay(), 28);
    EXPECT_EQ(s.stored[3].GetTime().GetYear(), 2022);
    EXPECT_EQ(form.ViewPointFrame->Grid->Cells(7, 3), "28");

    // The slot began 20 wide and 10 high; a row has one width, so both sides become 8.
    EditCell(form, 5, 3, "8");
    EXPECT_DOUBLE_EQ(s.stored[3].GetWidth(), 8);
    EXPECT_DOUBLE_EQ(s.stored[3].GetYMax() - s.stored[3].GetYMin(), 8);

    EditCell(form, 2, 3, "60");
    EXPECT_DOUBLE_EQ(s.stored[3].GetElevation(), 60);

    // The centre through the text edit, which refuses letters.
    form.GridShowEditor(3, 3);
    ASSERT_TRUE(form.AEdit->isVisible());
    // Opening the editor filled it with the cell's text, which has to go before typing.
    form.AEdit->clear();
    QTest::keyClicks(form.AEdit, "x-2.5");
    EXPECT_EQ(form.AEdit->text().toStdString(), "-2.5");
    form.ViewPointFrame->Grid->setFocus();
    Settle();
    form.AEditExit(); // no-op when the focus change already ended the edit
    EXPECT_FALSE(form.AEdit->isVisible());
    EXPECT_EQ(form.EditingCol(), -1);
    EXPECT_DOUBLE_EQ(s.stored[3].GetCenterX(), -2.5);
    EXPECT_DOUBLE_EQ(s.stored[3].GetWidth(), 8);
}

TEST(ViewPointForm, CaptionsAndCtrlDigitsJump) {
    TViewPointForm form(nullptr);
    TSlots s(form);
    form.show();
    Settle();
    TStringGrid* grid = form.ViewPointFrame->Grid;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_5, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_0, Qt::ControlModifier);
    const QRect caption = grid->CellRect(0, 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, caption.center());
    // Ctrl+5, Ctrl+0 and the click on the caption of row 2, in that order.
    EXPECT_EQ(s.jumps, (std::vector<int>{5, 0, 2}));
    EXPECT_EQ(s.writes, 0);
}

TEST(ViewPointForm, UnboundCallbacksShowUnsetRowsAndWriteNothing) {
    TViewPointForm form(nullptr);
    int writes = 0;
    {
        TSlots s(form);
        form.show();
        form.OnReadViewPoint = nullptr;
        form.OnWriteViewPoint = nullptr;
        // The rows were filled by show(), so this has to replace real values with unset ones.
        form.RefreshRows();
        writes = s.writes;
        EditCell(form, 1, 3, "10");
        EXPECT_EQ(s.writes, writes);
        EXPECT_EQ(s.stored[3].GetDirection(), 30);
    }
    EXPECT_EQ(form.ViewPointFrame->Grid->Cells(2, 3), "---");
}

} // namespace

} // namespace sitetools_ui_viewpointform_test_file
