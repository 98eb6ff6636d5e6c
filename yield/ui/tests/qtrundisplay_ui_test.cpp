/*
 * Exercises the window placement helper and the run display that shows calculation progress, using
 * real widgets. One test follows the free-running path from Open through step progress to Cancel;
 * the other follows the step path, where a modal pause waits for an answer. Cancel reports back
 * through the abort flag in the program state, which outlives a test, so both display tests clear
 * it before and after.
 */
#include "yield/ui/qtrundisplay.h"

#include "core/progress.h"
#include "core/programstate.h"
#include "core/ui/calabortfrm.h"
#include "core/ui/tests/modalanswers.h"
#include "localisation/ui/stdcontrols.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace yield_ui_qtrundisplay_ui_test_file {

namespace {

// Saves a picture only when VSM_UI_GRAB_DIR is set; otherwise it does nothing, so normal runs
// leave no files.
void Grab(QWidget& w, const char* name) {
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        w.grab().save(QDir(folder).filePath(name));
    }
}

TEST(KeepInside, MovesAWindowBackIntoTheArea) {
    const QRect area(0, 0, 1920, 1040);
    const QSize size(200, 100);
    EXPECT_EQ(KeepInside(area, {257, 210}, size), QPoint(257, 210));
    EXPECT_EQ(KeepInside(area, {257, -60}, size), QPoint(257, 0));
    // The limit is the area minus the window size: 1920 - 200 = 1720 and 1040 - 100 = 940.
    EXPECT_EQ(KeepInside(area, {1800, 1000}, size), QPoint(1720, 940));
    EXPECT_EQ(KeepInside(area, {-30, 500}, size), QPoint(0, 500));
    // The window is larger than the area here, so the top left corner wins. An empty area, as in
    // the next check, leaves the position unchanged.
    EXPECT_EQ(KeepInside(QRect(0, 0, 100, 50), {40, 40}, size), QPoint(0, 0));
    EXPECT_EQ(KeepInside(QRect(), {-5, -5}, size), QPoint(-5, -5));
}

TEST(QtRunDisplay, ProgressWindowShowsTheStepAndCancels) {
    Progress::ClearAbort();
    QWidget main;
    main.setGeometry(100, 100, 700, 500);
    main.show();
    TQtYieldRunDisplay display(&main);
    display.SetBusy(true);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    TRunDisplaySettings settings;
    display.Open(settings, Ttime(1970, 6, 21, 0, 0, 0));
    TCalAbort_frm* window = display.ProgressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->RadioGroup->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("PV-Power Calculation"));
    display.ShowStepProgress(Ttime(1970, 6, 21, 9, 40, 0));
    // The month is padded with a space and the hour with a zero, so June 21 at 9:40 begins with a
    // blank.
    EXPECT_EQ(window->Cal_lbl->text(), QStringLiteral(" 6/21 09:40..."));
    // On screen even though the placement would put it above the top edge.
    const QRect screen = main.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry().topLeft()));
    Grab(*window, "yieldrun_progress.png");
    window->CancelBtn->click();
    EXPECT_TRUE(ProgramState().Abort);
    display.Close();
    EXPECT_EQ(display.ProgressWindow(), nullptr);
    // Override cursors stack up in the application, so the busy cursor has to be taken off again
    // or it would stay for later tests.
    display.SetBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Progress::ClearAbort();
}

TEST(QtRunDisplay, StepModeWaitsForNext) {
    Progress::ClearAbort();
    QWidget main;
    main.setGeometry(100, 100, 700, 500);
    TQtYieldRunDisplay display(&main);
    TRunDisplaySettings settings;
    settings.shadowLinked = true;
    settings.displayMode = 2;
    display.Open(settings, Ttime(1970, 6, 21, 0, 0, 0));
    TCalAbort_frm* window = display.ProgressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible()); // shown only by the pause
    EXPECT_EQ(window->CancelBtn->x(), 90);
    QString shown;
    int cancelLeft = 0;
    // Pause blocks until the window is answered, so the answer is queued first. It copies the text
    // and button position while the window is up, and the checks follow after Pause returns.
    TestDriver::TModalAnswers answers({[&](QWidget* modal) {
        ASSERT_EQ(modal, window);
        shown = window->Cal_lbl->text();
        cancelLeft = window->CancelBtn->x();
        Grab(*window, "yieldrun_step.png");
        window->OkBtn->click();
    }});
    display.Pause(Ttime(1970, 6, 21, 12, 0, 0));
    EXPECT_TRUE(answers.Done());
    EXPECT_TRUE(shown.startsWith(QStringLiteral(" 6/21 12:00...\r\n"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Continue?")));
    EXPECT_EQ(cancelLeft, 90);
    EXPECT_FALSE(ProgramState().Abort);
    // A second pause on the same display shows that Next left the run usable, and that Cancel here
    // sets the same abort flag as in the free-running mode.
    answers.Add([&](QWidget*) { window->CancelBtn->click(); });
    display.Pause(Ttime(1970, 6, 21, 12, 10, 0));
    EXPECT_TRUE(answers.Done());
    EXPECT_TRUE(ProgramState().Abort);
    Progress::ClearAbort();
}

} // namespace

}  // namespace yield_ui_qtrundisplay_ui_test_file
