// The command history dialog over an undo history.

#include "core/command.h"
#include "core/sharedptr.h"
#include "core/ui/formcommandhistory.h"
#include "core/ui/tests/modalanswers.h"
#include "localisation/transstring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace core_ui_formcommandhistory_test_file {

namespace {

using Dvk::Command::TComManager;
using Dvk::Ptr::dk_shared_ptr;

// A step without any effect: the tests look only at how many steps the history holds. Each one is
// handed to the history with new and not deleted here.
class TNoOpCommand : public Dvk::Command::TCommand {
public:
    void Execute() override {}
    void Undo() override {}
    std::string GetName() override { return "step"; }
};

// Builds a history with the given number of steps on each side. HistoryWith(3, 2) executes five
// commands and undoes two, which leaves three to undo and two to redo.
dk_shared_ptr<TComManager> HistoryWith(int undoSteps, int redoSteps) {
    dk_shared_ptr<TComManager> history(new TComManager);
    for (int i = 0; i < undoSteps + redoSteps; ++i) {
        history->Execute(new TNoOpCommand);
    }
    history->Undo(static_cast<uint32_t>(redoSteps));
    return history;
}

// Answers the next message box with the button, noting its text and caption.
struct TAnswer {
    QMessageBox::StandardButton button;
    QString text;
    QString caption;
    std::unique_ptr<TestDriver::TModalAnswers> answers;
    // Has to be called before the click that opens the box, because that click returns only once
    // the modal box has closed. Arming again replaces the earlier answer. The action holds this,
    // so the struct must not move while armed.
    void Arm() {
        answers = std::make_unique<TestDriver::TModalAnswers>(
            std::vector<TestDriver::TModalAnswers::TAct>{[this](QWidget* window) {
                auto* box = qobject_cast<QMessageBox*>(window);
                ASSERT_NE(box, nullptr);
                text = box->text();
                caption = box->windowTitle();
                box->button(button)->click();
            }});
    }
    // The box opened and was answered.
    bool Answered() const { return answers && answers->Done(); }
};

TEST(FormCommandHistory, ShowsTheMaximumAndOkSetsIt) {
    dk_shared_ptr<TComManager> history = HistoryWith(8, 0);
    TFormCommandHistory form(nullptr, history);
    EXPECT_EQ(form.windowTitle(), "操作履歴設定");
    EXPECT_EQ(form.LabelMaxCount->text(), "元に戻れる回数：");
    EXPECT_EQ(form.JvSpinEditMaxCount->maximum(), 9999);
    form.show();
    // The dialog shows the limit of the history, 9999 unless changed, and not the eight steps it
    // holds.
    EXPECT_EQ(form.JvSpinEditMaxCount->value(), 9999);
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        form.grab().save(QDir(folder).filePath("formcommandhistory.png"));
    }
    form.JvSpinEditMaxCount->setValue(10000);
    EXPECT_EQ(form.JvSpinEditMaxCount->value(), 9999); // refused above 9999
    form.JvSpinEditMaxCount->setValue(5);
    form.ButtonOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(history->GetMaxCount(), 5u);
    // Lowering the limit trims at once: of eight steps the three oldest go.
    EXPECT_EQ(history->GetUndoCount(), 5u); // the newest five kept
}

TEST(FormCommandHistory, MaximumZeroKeepsNothing) {
    dk_shared_ptr<TComManager> history = HistoryWith(3, 0);
    {
        TFormCommandHistory form(nullptr, history);
        form.show();
        form.JvSpinEditMaxCount->setValue(0);
        form.ButtonOK->click();
    }
    EXPECT_EQ(history->GetUndoCount(), 0u);
    history->Execute(new TNoOpCommand);
    // The limit of 0 also holds for later commands: this one was executed but left nothing to
    // undo.
    EXPECT_EQ(history->GetUndoCount(), 0u);
}

TEST(FormCommandHistory, RemoveAsksThenClearsBothHistories) {
    dk_shared_ptr<TComManager> history = HistoryWith(3, 2);
    TFormCommandHistory form(nullptr, history);
    form.show();
    TAnswer answer{QMessageBox::Cancel, {}, {}, {}};
    answer.Arm();
    form.ButtonRemove->click();
    EXPECT_TRUE(answer.Answered());
    const auto& message = Translation::TransString().GetVesmiraIni()->Message;
    EXPECT_EQ(answer.text.toStdString(), message.DeleteAllHistory);
    EXPECT_EQ(answer.caption.toStdString(), message.msg_Confirmation);
    // The box is cancelled first, while there is still something to lose, so a removal that
    // ignored the answer would show here.
    EXPECT_EQ(history->GetUndoCount(), 3u); // Cancel in the box: nothing removed

    answer.button = QMessageBox::Ok;
    answer.Arm();
    form.ButtonRemove->click();
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(history->GetUndoCount(), 0u);
    EXPECT_EQ(history->GetRedoCount(), 0u);
    EXPECT_TRUE(form.isVisible()); // the dialog stays open

    // Removing acts on the history at once and is not taken back by Cancel. The limit is written
    // only by OK, so it still has its first value.
    form.ButtonCancel->click(); // the clearing stays, the maximum is unchanged
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(history->GetUndoCount(), 0u);
    EXPECT_EQ(history->GetMaxCount(), 9999u);
}

TEST(FormCommandHistory, HoldsTheHistoryWhileOpen) {
    dk_shared_ptr<TComManager> history = HistoryWith(1, 0);
    auto form = std::make_unique<TFormCommandHistory>(nullptr, history);
    // One reference is held here and one by the form, so the history cannot vanish under an open
    // dialog. The count going back to 1 shows that the form leaves no reference behind.
    EXPECT_EQ(history.use_count(), 2);
    form.reset();
    EXPECT_EQ(history.use_count(), 1);
}

} // namespace

}  // namespace core_ui_formcommandhistory_test_file
