/*
 * Checks that dialogs shown through the installed sink open a QMessageBox with the expected
 * buttons, icon and texts, and that the way it is answered comes back as the modal result. A
 * TMessageBoxDriver has to exist before Show is called, because Show blocks until the box is
 * answered. The last two tests ask from a worker thread and expect the box on the main thread,
 * once with an event loop running and once inside MainThread::WaitFor.
 */
#include "core/mainthread.h"
#include "core/message.h"
#include "core/ui/qtmessagesink.h"
#include "core/ui/tests/modalanswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace core_ui_qtmessagesink_test_file {

using namespace Message;

namespace {

// Hands the message box to inspect when it opens, which returns the button to
// click (none: the box is closed). One box only: another fails the test.
class TMessageBoxDriver {
public:
    // The callback given to answers_ captures this, so a driver has to stay where it was built.
    explicit TMessageBoxDriver(std::function<QAbstractButton*(QMessageBox&)> inspect)
        : inspect_(std::move(inspect)), answers_({[this](QWidget* window) {
              auto* box = qobject_cast<QMessageBox*>(window);
              // A failed ASSERT returns from this lambda only, leaving the window unanswered here.
              ASSERT_NE(box, nullptr) << "not a message box";
              ++seen_;
              seenOnThread_ = std::this_thread::get_id();
              if (QAbstractButton* b = inspect_(*box)) {
                  b->click();
              } else {
                  // No button is clicked on this path, so the dialog's result cannot come from
                  // one.
                  box->reject();
              }
          }}) {}
    int Seen() const { return seen_; }
    std::thread::id SeenOnThread() const { return seenOnThread_; }

private:
    std::function<QAbstractButton*(QMessageBox&)> inspect_;
    int seen_ = 0;
    std::thread::id seenOnThread_;
    // Declared last, so it is built after the members its callback uses and destroyed before them.
    TestDriver::TModalAnswers answers_;
};

// Compares the whole caption. A missing button gives null, which the driver turns into closing the
// box, so a wrong caption shows up as a failed check and not as a crash.
QAbstractButton* ButtonWithText(QMessageBox& box, const std::string& text) {
    for (QAbstractButton* b : box.buttons()) {
        if (b->text() == QString::fromStdString(text)) {
            return b;
        }
    }
    return nullptr;
}

class QtMessageSinkTest : public ::testing::Test {
protected:
    void SetUp() override { InstallQtMessageSink(); }
    void TearDown() override { UninstallQtMessageSink(); }
};

TEST_F(QtMessageSinkTest, ConfirmationOffersYesAndNo) {
    QStringList texts;
    QString title;
    QString shownText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool noIsEscape = false;
    // The box is examined while it is open; the copies are checked after Show has returned.
    TMessageBoxDriver driver([&](QMessageBox& box) {
        for (QAbstractButton* b : box.buttons()) {
            texts << b->text();
        }
        title = box.windowTitle();
        shownText = box.text();
        icon = box.icon();
        // Two null pointers would compare equal as well; the check below that texts contains the
        // No caption rules that out.
        noIsEscape = box.escapeButton() == ButtonWithText(box, ButtonText(mbNo));
        return ButtonWithText(box, ButtonText(mbNo));
    });
    TConfirmDialog dialog;
    EXPECT_EQ(dialog.Show("上書きしますか?"), mrNo);
    EXPECT_EQ(dialog.Result(), mrNo);
    EXPECT_EQ(driver.Seen(), 1);
    EXPECT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts.contains(QString::fromStdString(ButtonText(mbYes))));
    EXPECT_TRUE(texts.contains(QString::fromStdString(ButtonText(mbNo))));
    EXPECT_EQ(title.toStdString(), DialogCaption(mtConfirmation));
    EXPECT_EQ(shownText.toStdString(), "上書きしますか?");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_TRUE(noIsEscape);
}

TEST_F(QtMessageSinkTest, YesAnswersYes) {
    TMessageBoxDriver yes([](QMessageBox& box) { return ButtonWithText(box, ButtonText(mbYes)); });
    EXPECT_EQ(TConfirmDialog().Show("?"), mrYes);
}

TEST_F(QtMessageSinkTest, ClosingAConfirmationAnswersNo) {
    // Null makes the driver reject the box, and that has to count as No, not as a separate cancel
    // result.
    TMessageBoxDriver close([](QMessageBox&) { return nullptr; });
    EXPECT_EQ(TConfirmDialog().Show("?"), mrNo);
}

TEST_F(QtMessageSinkTest, ErrorBoxHasOneOkButton) {
    int count = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    TMessageBoxDriver driver([&](QMessageBox& box) {
        count = static_cast<int>(box.buttons().size());
        icon = box.icon();
        return ButtonWithText(box, ButtonText(mbOK));
    });
    EXPECT_EQ(TErrorDialog().Show("failed"), mrOk);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST_F(QtMessageSinkTest, WorkerRequestWakesTheEventLoop) {
    TMessageBoxDriver driver(
        [](QMessageBox& box) { return ButtonWithText(box, ButtonText(mbOK)); });
    QEventLoop loop;
    std::atomic<int> result{-1};
    std::thread worker([&] {
        result = TInfoDialog().Show("from the worker");
        // Queued, so quit runs in the loop's own thread, and posted only after Show returned, so
        // exec cannot end before the box was answered.
        QMetaObject::invokeMethod(
            &loop, [&] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();  // served by the wake-up alone, no CheckSynchronize here
    // The worker refers to locals of this test and must have ended before they go.
    worker.join();
    EXPECT_EQ(result.load(), mrOk);
    EXPECT_EQ(driver.Seen(), 1);
    EXPECT_EQ(driver.SeenOnThread(), std::this_thread::get_id());
}

TEST_F(QtMessageSinkTest, WorkerRequestWhileTheMainThreadWaitsForIt) {
    TMessageBoxDriver driver(
        [](QMessageBox& box) { return ButtonWithText(box, ButtonText(mbYes)); });
    std::atomic<bool> finished{false};
    // A plain int is enough: the worker writes it before it sets finished, and the main thread
    // reads it after the join.
    int result = -1;
    std::thread worker([&] {
        result = TConfirmDialog().Show("?");
        finished = true;
    });
    // The worker cannot finish until the main thread has shown its box, so WaitFor has to serve
    // requests while it waits. A bare join here would leave both threads waiting for each other.
    MainThread::WaitFor([&] { return finished.load(); });
    worker.join();
    EXPECT_EQ(result, mrYes);
    EXPECT_EQ(driver.SeenOnThread(), std::this_thread::get_id());
}

}  // namespace

}  // namespace core_ui_qtmessagesink_test_file
