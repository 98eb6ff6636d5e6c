/*
 * Tests two dialogs that edit the time settings of one document: the locus form with its modes and
 * pattern grid, and the shadow simulation time dialog. The fixture sets known times and a sink for
 * messages. A test prepares the document, shows the form so that its controls are loaded, changes
 * controls, and then compares the document after OK, Save or Cancel.
 */
#include "shading/ui/zuzianimationform.h"

#include "core/tests/recordingsink.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/widgetdriver.h"
#include "document/kage.h"
#include "model/panel.h"
#include "shading/ui/kagesimulationfrm.h"
#include "shading/ui/locustimecontrols.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace shading_ui_zuzianimationform_test_file {

namespace {

// Without VSM_UI_GRAB_DIR this does nothing, and the tests that call it keep just their checks.
void GrabLocusForm(QWidget& w, const char* name) {
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        w.grab().save(QDir(folder).filePath(name));
    }
}

class LocusDialogs : public ::testing::Test {
protected:
    // 10:30 to 20:00 in steps of 30 minutes; the expected values below come from here.
    void SetUp() override {
        document.SetTime(Ttime(2020, 3, 21, 12, 0, 0));
        document.SimStart = Ttime(2020, 3, 21, 10, 30, 0);
        document.SimEnd = Ttime(2020, 3, 21, 20, 0, 0);
        document.SimStep = 30;
    }
    void AddArray(bool reflecting) {
        Tpanel panel;
        panel.ReflectedLightVisible = reflecting;
        document.AddObject(&panel);
    }
    // A pattern is one element in each of three parallel vectors, so all three grow together and
    // share an index.
    void AddPattern(int month, int day, int h0, int m0, int h1, int m1, int interval) {
        document.PeriodStarts.push_back(Ttime(2020, month, day, h0, m0, 0));
        document.PeriodEnds.push_back(Ttime(2020, month, day, h1, m1, 0));
        document.PeriodSteps.push_back(interval);
    }
    Tkage document;
    TRecordingSink sink;
};

TEST_F(LocusDialogs, NoReflectingArrayDisablesReflectedLight) {
    AddArray(false);
    // The document asks for reflected light, but its one array does not reflect, so the form has
    // to fall back to the other choice.
    document.ReflectionLoci = true;
    document.PeriodMode = 1;
    TZuziAnimationForm form(nullptr, document);
    form.FormShow();
    EXPECT_EQ(form.ReflectingArrayCount(), 0);
    EXPECT_FALSE(form.RadioButtonHansha->isEnabled());
    EXPECT_TRUE(form.RadioButtonZuzi->isChecked());
    EXPECT_TRUE(form.Sel_mntly_RB->isChecked());
    EXPECT_TRUE(form.Pattern_pnl->isHidden());
    EXPECT_EQ(form.Date_kankaku_edt->text(), "30");
    EXPECT_EQ(form.Date_hour_1_csedt->value(), 10);
    EXPECT_EQ(form.Date_min_1_csedt->value(), 30);
    EXPECT_EQ(form.Date_hour_2_csedt->value(), 20);
    // Minutes are shown without a leading zero.
    EXPECT_EQ(form.Date_min_2_csedt->text(), "0");
    form.OKBtnClick(form.OKBtn);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // OK stores what the form shows, so the fallback also clears the flag in the document.
    EXPECT_FALSE(document.ReflectionLoci);
    EXPECT_TRUE(document.PeriodFlag);
    EXPECT_EQ(document.PeriodMode, 1);
    EXPECT_TRUE(sink.Shown().empty());
}

TEST_F(LocusDialogs, ReflectingArrayOffersReflectedLight) {
    AddArray(false);
    AddArray(true);
    document.ReflectionLoci = true;
    document.PeriodMode = 3;
    TZuziAnimationForm form(nullptr, document);
    form.FormShow();
    // Of the two arrays only the reflecting one counts.
    EXPECT_EQ(form.ReflectingArrayCount(), 1);
    EXPECT_TRUE(form.RadioButtonHansha->isEnabled());
    EXPECT_TRUE(form.RadioButtonHansha->isChecked());
    EXPECT_TRUE(form.Sel_oneday_RB->isChecked());
    // The button carries the date of the document, with a space in front of a month of one digit.
    EXPECT_EQ(form.Sel_oneday_RB->text(), " 3月21日");
    // The modes as these tests show them: 0 season, 1 monthly, 2 free, 3 one day.
    form.Sel_season_RB->setChecked(true);
    form.OKBtnClick(form.Save_btn);
    // Save stores like OK but ends with its own result, by which a caller can tell the two apart.
    EXPECT_EQ(form.result(), TZuziAnimationForm::kSaveResult);
    EXPECT_TRUE(document.ReflectionLoci);
    EXPECT_EQ(document.PeriodMode, 0);
}

TEST_F(LocusDialogs, FreeModeShowsThePatternsAndStoresOnlyCompleteRows) {
    document.PeriodMode = 2;
    for (int k = 0; k < 40; ++k) {
        // The remainders keep each date valid: the last row, k = 39, is month 4, day 12.
        AddPattern(1 + k % 12, 1 + k % 28, 9, 0, 15, 0, 30);
    }
    {
        TZuziAnimationForm form(nullptr, document);
        form.FormShow();
        EXPECT_FALSE(form.Pattern_pnl->isHidden());
        EXPECT_EQ(form.Sel_free_RB->text(), "任意設定(右表に従い計算)");
        // The header, the 40 patterns and three rows more; a short list gets 31 rows, as further
        // down.
        EXPECT_EQ(form.StringGrid1->RowCount(), 44);
        EXPECT_EQ(form.StringGrid1->Cells(0, 0), "No.");
        EXPECT_EQ(form.StringGrid1->Cells(7, 0), "間隔(分)");
        EXPECT_EQ(form.StringGrid1->Cells(1, 40), "4");
        form.Sel_mntly_RB->setChecked(true);
        // Leaving the free mode hides the table and drops the reference to it from the button's
        // text.
        EXPECT_TRUE(form.Pattern_pnl->isHidden());
        EXPECT_EQ(form.Sel_free_RB->text(), "任意設定");
    }

    document.PeriodStarts.clear();
    document.PeriodEnds.clear();
    document.PeriodSteps.clear();
    AddPattern(12, 1, 9, 0, 15, 0, 30);
    TZuziAnimationForm form(nullptr, document);
    form.FormShow();
    EXPECT_EQ(form.StringGrid1->RowCount(), 31);
    // Typed into the grid: a leap-year day beyond February, a good row.
    const std::vector<std::vector<std::string>> rows = {
        {"2", "30", "9", "0", "17", "0", "30"}, {"4", "1", "10", "30", "10", "30", "30"}};
    // Column 0 holds the number, so the values start in column 1. They go to rows 3 and 4, and row
    // 2 stays empty.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            form.StringGrid1->SetCells(static_cast<int>(c) + 1, static_cast<int>(r) + 3,
                                       rows[r][c]);
        }
    }
    // February is a valid month, so the mark is on the day cell alone.
    EXPECT_TRUE(form.IsInvalidCell(2, 3));
    EXPECT_FALSE(form.IsInvalidCell(1, 3));
    // A paste of a month 13 and an interval 0 is marked, not rolled over.
    form.StringGrid1->setCurrentCell(6, 1);
    // setCurrentCell takes the row first, Cells the column first. The two pasted lines therefore
    // fill rows 6 and 7 from column 1 on.
    form.PasteText("13,5,9,0,12,0,30\n3,5,9,0,12,0,0");
    EXPECT_EQ(form.StringGrid1->Cells(1, 6), "13");
    EXPECT_TRUE(form.IsInvalidCell(1, 6));
    EXPECT_TRUE(form.IsInvalidCell(7, 7));
    GrabLocusForm(form, "zuzianimationform_patterns.png");

    form.OKBtnClick(form.OKBtn);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Rows 1 and 4 remain; 3, 6 and 7 each have an invalid cell, and 2 and 5 are empty. An end
    // equal to its start, 10:30 in row 4, is accepted.
    ASSERT_EQ(document.PeriodStarts.size(), 2u);
    EXPECT_EQ(document.PeriodStarts[0].GetMonth(), 12);
    EXPECT_EQ(document.PeriodStarts[1].GetMonth(), 4);
    EXPECT_EQ(document.PeriodEnds[1].GetMinute(), 30);
    EXPECT_EQ(document.PeriodMode, 2);
}

TEST_F(LocusDialogs, GridButtonsAndTheLeaveRule) {
    document.PeriodMode = 2;
    AddPattern(12, 1, 9, 0, 15, 0, 30);
    AddPattern(3, 21, 9, 0, 15, 0, 30);
    TZuziAnimationForm form(nullptr, document);
    form.FormShow();
    // Only the month and the day are typed, so that Button3Click has the other columns to fill.
    form.StringGrid1->SetCells(1, 5, "3");
    form.StringGrid1->SetCells(2, 5, "5");
    form.Button3Click();
    // The gaps are filled from the document's simulation time: 10:30 to 20:00, interval 30.
    EXPECT_EQ(form.StringGrid1->Cells(3, 5), "10");
    EXPECT_EQ(form.StringGrid1->Cells(4, 5), "30");
    EXPECT_EQ(form.StringGrid1->Cells(5, 5), "20");
    EXPECT_EQ(form.StringGrid1->Cells(7, 5), "30");
    EXPECT_EQ(form.StringGrid1->Row(), 5);
    form.Button2Click();
    // The rows are now in order of date without gaps: 3/5, 3/21, 12/1. The cursor goes to row 4,
    // the first empty one.
    EXPECT_EQ(form.StringGrid1->Cells(2, 1), "5");
    EXPECT_EQ(form.StringGrid1->Cells(2, 2), "21");
    EXPECT_EQ(form.StringGrid1->Cells(1, 3), "12");
    EXPECT_EQ(form.StringGrid1->Row(), 4);

    // 13 typed into a month cell: leaving it brings the old text back.
    form.StringGrid1->setCurrentCell(1, 1);
    form.StringGrid1->SetCells(1, 1, "13");
    // Going to row 2 is what leaves the month cell and runs its check.
    form.StringGrid1->setCurrentCell(2, 1);
    EXPECT_EQ(form.StringGrid1->Cells(1, 1), "3");
    EXPECT_EQ(form.PatternGrid().CurrentRow(), 2);

    form.StringGrid1->setCurrentCell(1, 1);
    form.InsertItemClick();
    // The new empty row takes the place of the current one and pushes the rest down; deleting it
    // brings them back.
    EXPECT_EQ(form.StringGrid1->Cells(1, 1), "");
    EXPECT_EQ(form.StringGrid1->Cells(1, 2), "3");
    form.DeleteItemClick();
    EXPECT_EQ(form.StringGrid1->Cells(1, 1), "3");
    form.Button1Click();
    EXPECT_EQ(form.StringGrid1->Cells(1, 1), "");
    EXPECT_EQ(form.StringGrid1->Cells(1, 3), "");
    form.OKBtnClick(form.OKBtn);
    // OK on a cleared grid also empties the patterns in the document, so old ones do not remain.
    EXPECT_TRUE(document.PeriodStarts.empty());
}

TEST_F(LocusDialogs, ZeroAndEnterKeepTheOldInterval) {
    TZuziAnimationForm form(nullptr, document);
    // The window has to be active, because the test depends on real focus and key events.
    TestDriver::Activate(&form);
    form.Date_kankaku_edt->setFocus();
    form.Date_kankaku_edt->setText("0");
    // The colour warns while typing; the message waits until the edit is left.
    EXPECT_EQ(form.Date_kankaku_edt->palette().color(QPalette::Base), QColor(255, 255, 0));
    TestDriver::Key(form.Date_kankaku_edt, Qt::Key_Return);
    // Enter presses OK: the leave rule reports once and puts 30 back, and the dialog then closes
    // with that value.
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, "計算間隔は180分以内で入力してください");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(document.SimStep, 30);
    EXPECT_EQ(form.Date_kankaku_edt->text(), "30");
}

TEST_F(LocusDialogs, KeysOtherThanDigitsAreDropped) {
    TZuziAnimationForm form(nullptr, document);
    TestDriver::Activate(&form);
    form.Date_kankaku_edt->setFocus();
    form.Date_kankaku_edt->clear();
    // Sent as key strokes, because the filter acts on keys.
    TestDriver::Type("4a-5.");
    EXPECT_EQ(form.Date_kankaku_edt->text(), "45");
    form.CancelBtn->click();
    EXPECT_EQ(form.result(), TZuziAnimationForm::kCancelResult);
    // The 45 in the edit is discarded by Cancel.
    EXPECT_EQ(document.SimStep, 30);
}

TEST_F(LocusDialogs, SimulationTimeDialogKeepsTheEndAfterTheStart) {
    Tkage_simulation_frm form(nullptr, document);
    form.FormShow();
    form.Date_hour_2_csedt->setValue(9);
    // 9:00 would lie before the start of 10:30, so the end takes over the start time, its minutes
    // included.
    EXPECT_EQ(form.Date_hour_2_csedt->value(), 10);
    EXPECT_EQ(form.Date_min_2_csedt->value(), 30);
    form.Date_kankaku_edt->setText("15");
    GrabLocusForm(form, "kagesimulationfrm.png");
    // The edit never had the focus, but its change made the leave rule due, so OK still takes the
    // 15.
    form.OKBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(document.SimStep, 15);
    EXPECT_EQ(document.SimEnd.GetHour(), 10);
    EXPECT_EQ(document.SimEnd.GetMinute(), 30);
    EXPECT_EQ(document.SimStart.GetMinute(), 30);
}

TEST_F(LocusDialogs, SimulationTimeDialogWithoutIntervalStaysOpen) {
    // A step of 0 is no usable interval, so OK has to refuse until one is entered.
    document.SimStep = 0;
    Tkage_simulation_frm form(nullptr, document);
    form.FormShow();
    form.Date_hour_1_csedt->setValue(8);
    form.OKBtnClick();
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, "計算間隔を入力して下さい");
    // 0 because neither accept nor reject has run: the dialog is still open.
    EXPECT_EQ(form.result(), 0);
    // The refusal stores nothing at all, not even the valid new start hour of 8.
    EXPECT_EQ(document.SimStart.GetHour(), 10);

    Tkage_simulation_frm cancelled(nullptr, document);
    cancelled.FormShow();
    // These values could all be stored, so only Cancel keeps them out of the document.
    cancelled.Date_kankaku_edt->setText("45");
    cancelled.Date_hour_1_csedt->setValue(7);
    cancelled.CancelBtn->click();
    EXPECT_EQ(cancelled.result(), Tkage_simulation_frm::kCancelResult);
    EXPECT_EQ(document.SimStep, 0);
    EXPECT_EQ(document.SimStart.GetHour(), 10);
}

TEST_F(LocusDialogs, GrabTheLocusDialog) {
    // With a reflecting array the picture shows the choice of reflected light enabled.
    AddArray(true);
    document.PeriodMode = 0;
    TZuziAnimationForm form(nullptr, document);
    form.FormShow();
    GrabLocusForm(form, "zuzianimationform.png");
}

} // namespace

}  // namespace shading_ui_zuzianimationform_test_file
