// The progress window: the abort protocol, compact mode, demonstration mode.

#include "core/programstate.h"
#include "core/progress.h"
#include "core/ui/calabortfrm.h"
#include "localisation/tests/testfiles.h"
#include "localisation/transstring.h"
#include "localisation/ui/stdcontrols.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace core_ui_calabortfrm_test_file {

namespace {

class CalAbort : public ::testing::Test {
protected:
    // The hook, the stop link and the program state outlive a test, so they are put back here. The
    // stop handler of the demonstration test captures a local by reference and must not stay
    // installed once that test has returned.
    ~CalAbort() override {
        Progress::SetProcessEventsHook(nullptr);
        Progress::StopDemoLink() = Progress::TStopDemoLink{};
        ResetProgramState();
    }
    // Making a token leaves the flag as it is, so a new one can be used for each look at the
    // shared state.
    static bool Aborted() { return Progress::TAbortToken().IsAborted(); }
};

TEST_F(CalAbort, DesignAndTheFlagsProtocol) {
    // Raised before any window exists, so that the construction below has something to clear.
    Progress::RequestAbort();
    auto first = std::make_unique<TCalAbort_frm>(nullptr);
    EXPECT_FALSE(Aborted()); // construction clears
    EXPECT_EQ(first->windowTitle(), "電力計算");
    EXPECT_EQ(first->Cal_lbl->text(), "00月00日を計算中...");
    EXPECT_EQ(first->CancelBtn->text(), "キャンセル");
    EXPECT_EQ(first->CancelBtn->size(), QSize(75, 25));
    EXPECT_TRUE(first->OkBtn->isHidden());
    EXPECT_EQ(first->RadioGroup->Columns(), 2);
    EXPECT_EQ(first->RadioGroup->ItemCount(), 0);
    EXPECT_TRUE(first->AlphaBlend());

    first->show();
    first->CancelBtn->click();
    EXPECT_TRUE(Aborted());
    EXPECT_TRUE(first->isVisible()); // Cancel only raises the flag
    {
        // The first window is still visible here, so neither the construction of a second one nor
        // its compact show may clear the flag: a nested run must not swallow the cancel of the run
        // around it.
        TCalAbort_frm second(nullptr);
        EXPECT_TRUE(Aborted()); // the first window's cancel survives
        second.ShowCompact();
        EXPECT_TRUE(Aborted());
    }
    first.reset();
    EXPECT_TRUE(Aborted()); // until the next window
    TCalAbort_frm next(nullptr);
    EXPECT_FALSE(Aborted());

    // Escape acts as Cancel, and the window stays.
    next.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the flag can be checked without running an
    // event loop.
    QApplication::sendEvent(&next, &escape);
    EXPECT_TRUE(Aborted());
    EXPECT_TRUE(next.isVisible());
    next.ShowCompact(); // the only window: compact show clears
    EXPECT_FALSE(Aborted());
}

TEST_F(CalAbort, AHiddenUnfreedWindowKeepsNoCancelAlive) {
    // A run that ended without freeing its window: hidden, cancelled.
    auto stale = std::make_unique<TCalAbort_frm>(nullptr);
    stale->show();
    stale->CancelBtn->click();
    stale->hide();
    ASSERT_TRUE(Aborted());
    // The stale window still exists but is hidden, and a hidden window does not count as a running
    // scope. That is why the next construction may clear the flag.
    EXPECT_EQ(Progress::TProgressScope::RunningCount(), 0);
    {
        TCalAbort_frm next(nullptr);
        EXPECT_FALSE(Aborted()); // the next run starts clean
        next.show();
        Progress::RequestAbort();
        next.hide();
        next.ShowCompact(); // shown again: nothing else runs, so it clears
        EXPECT_FALSE(Aborted());
    }
    // Shown again, the old window keeps a new window from clearing its cancel.
    stale->show();
    Progress::RequestAbort();
    // Unlike the construction above, this one finds the stale window visible again, so the request
    // made just before it has to survive.
    TCalAbort_frm nested(nullptr);
    EXPECT_TRUE(Aborted());
}

TEST_F(CalAbort, ALoopThatProcessesEventsCanBeCancelled) {
    // With this hook installed, Poll lets Qt process its events between steps, which is what
    // delivers the queued click to the loop below.
    InstallQtProcessEventsHook();
    TCalAbort_frm progress(nullptr);
    progress.show();
    // A zero timer does not click at once. It queues the click for the next time events are
    // processed, which here happens inside the loop.
    QTimer::singleShot(0, progress.CancelBtn, [&] { progress.CancelBtn->click(); });
    Progress::TAbortToken abort;
    int steps = 0;
    // The step limit makes a cancel that never arrives fail the test instead of hanging it.
    while (steps < 100000 && !abort.Poll()) {
        ++steps;
    }
    EXPECT_LT(steps, 100000);
    EXPECT_TRUE(Aborted());
}

TEST_F(CalAbort, ALoopThatNeverProcessesEventsCannotBeCancelled) {
    TCalAbort_frm progress(nullptr);
    progress.show();
    QTimer::singleShot(0, progress.CancelBtn, [&] { progress.CancelBtn->click(); });
    Progress::TAbortToken abort;
    int steps = 0;
    // IsAborted only reads the flag and, unlike Poll, processes no events. The queued click
    // therefore stays pending and the loop runs all of its 1000 steps.
    while (steps < 1000 && !abort.IsAborted()) {
        ++steps;
    }
    EXPECT_EQ(steps, 1000);
    QCoreApplication::processEvents(); // the click arrives after the loop
    EXPECT_TRUE(Aborted());
}

TEST_F(CalAbort, CompactBarSitsOnTheOwnersLowerEdge) {
    QWidget owner;
    owner.setGeometry(0, 0, 400, 300);
    owner.show();
    TCalAbort_frm progress(&owner);
    progress.Cal_lbl->setText("3月1日を計算中...");
    progress.ShowCompact();
    EXPECT_TRUE(progress.isVisible());
    EXPECT_FALSE(progress.isModal());
    EXPECT_EQ(progress.height(), 75);
    const QRect bar = progress.frameGeometry();
    const QRect ownerFrame = owner.frameGeometry();
    EXPECT_EQ(bar.left(), ownerFrame.left());
    // Both bottoms are read from QRect, which counts the last row inside the rectangle, so equal
    // values mean that the lower edges coincide.
    EXPECT_EQ(bar.bottom(), ownerFrame.bottom());
    EXPECT_EQ(
        progress.windowTitle(),
        QString::fromStdString(Translation::TransString().GetVesmiraIni()->CalAbort_frm.tyudan));
    EXPECT_EQ(progress.Cal_lbl->text(), "");
    EXPECT_EQ(progress.CancelBtn->y(), 10);
    EXPECT_TRUE(progress.RadioGroup->isHidden());
    EXPECT_FALSE(progress.AlphaBlend());
}

TEST_F(CalAbort, CancelKeepsItsPlaceWhenTheCallerWidensTheWindow) {
    TCalAbort_frm progress(nullptr);
    progress.resize(320, progress.height());
    progress.show();
    EXPECT_EQ(progress.CancelBtn->y(), progress.height() - 34);
    // The 75 wide button cannot sit exactly in the middle of 320: a left edge of (320 - 75) / 2 =
    // 122 in whole pixels puts its centre at 159, hence the tolerance of 1.
    EXPECT_NEAR(progress.CancelBtn->geometry().center().x(), 160, 1);
}

TEST_F(CalAbort, DemonstrationModeStopsTheDemonstration) {
    // Set before the window is built, because the caption and the place of the button are checked
    // straight after construction, without a show.
    DemoPlaying = true;
    int stops = 0;
    Progress::StopDemoLink().StopDemo = [&] {
        ++stops;
        // Clearing the mode is what keeps the second click from stopping again: the count stays at
        // 1.
        DemoPlaying = false;
    };
    Progress::StopDemoLink().Caption = "デモ停止(&D)";
    TCalAbort_frm progress(nullptr);
    EXPECT_EQ(progress.CancelBtn->text(), "デモ停止(&D)");
    EXPECT_EQ(progress.CancelBtn->geometry(), QRect(23, 52, 125, 25));
    progress.CancelBtn->click();
    EXPECT_TRUE(Aborted());
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(DemoPlaying);
    progress.CancelBtn->click(); // no demonstration any more
    EXPECT_EQ(stops, 1);
}

TEST_F(CalAbort, TranslatedFromItsSection) {
    LocalisationTest::TScratchFolder dir;
    std::filesystem::create_directories(dir.File("Lang"));
    LocalisationTest::WriteBytes(dir.File("Lang/default.ini"),
                                 "[TCalAbort_frm]\nCalAbort_frm=Power calculation\n"
                                 "CancelBtn=Cancel\nCal_lbl=Calculating 00/00...\n");
    // Installed before the window is built, since its texts are expected to be translated as soon
    // as it is constructed.
    Translation::ResetTransString(std::make_unique<Translation::TTransString>(dir.Path()));
    {
        TCalAbort_frm progress(nullptr);
        EXPECT_EQ(progress.windowTitle(), "Power calculation");
        EXPECT_EQ(progress.CancelBtn->text(), "Cancel");
        // The pictures are written only when the environment variable names a folder. An ordinary
        // run saves nothing.
        if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
            progress.resize(320, progress.height());
            progress.Cal_lbl->setText("Calculating 3/21...");
            progress.show();
            progress.grab().save(QDir(folder).filePath("calabort.png"));
        }
    }
    // Replaces the process-wide translation again, so that the second picture and the tests that
    // follow do not see the English texts of the scratch folder.
    Translation::ResetTransString();
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        TCalAbort_frm progress(nullptr);
        progress.show();
        progress.grab().save(QDir(folder).filePath("calabort_ja.png"));
    }
}

} // namespace

}  // namespace core_ui_calabortfrm_test_file
