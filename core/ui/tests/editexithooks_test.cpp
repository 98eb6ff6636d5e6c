// The exit hooks of edits (numeric edits bound to their rules, the exit filter
// of plain edits): the handler runs when the focus leaves the edit, and never
// once the form that owns it is being torn down.

#include "core/ui/editexitfilter.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/tests/widgetdriver.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core_ui_editexithooks_test_file {

namespace {

// What the form's exit handlers saw, kept outside the form so that it can be
// read once the form is gone.
struct TExits {
    std::vector<std::string> texts;
    bool membersGone = false;
    int afterMembersGone = 0;
};

// Marks the form's members gone when it is destroyed (the members go in the
// reverse order of their declaration, so it goes after the later ones).
struct TMembersMark {
    TExits* exits;
    ~TMembersMark() { exits->membersGone = true; }
};

enum class THook { NumberEdit, ExitFilter };

// A form (a top-level dialog, or a frame inside a window that stays) with
// one bound edit.
class TBoundForm : public QWidget {
public:
    TBoundForm(QWidget* host, TExits& exits, THook hook) : QWidget(host), mark_{&exits} {
        Edit = DialogControls::MakeEdit(this, "Edit", 8, 8, 80, 0);
        Other = DialogControls::MakeButton(this, "Other", "Other", 8, 40);
        // Only the outside record is touched: the test itself stays sound when
        // the handler runs too late.
        auto exit = [this, &exits] {
            if (exits.membersGone) {
                ++exits.afterMembersGone;
                return;
            }
            exits.texts.push_back(DialogControls::Text(Edit));
        };
        if (hook == THook::NumberEdit) {
            DialogControls::BindNumberEdit(
                Edit, &focusWatch_, [](const std::string& text) { return !text.empty(); }, exit,
                nullptr);
        } else {
            new TEditExitFilter(Edit, &focusWatch_, exit);
        }
    }

    QLineEdit* Edit = nullptr;
    QPushButton* Other = nullptr;

private:
    TMembersMark mark_;
    QObject focusWatch_;
};

TEST(EditExitHooks, RunOnLeavingTheEditAndNotWhileTheFormIsTornDown) {
    for (const THook hook : {THook::NumberEdit, THook::ExitFilter}) {
        for (const bool framed : {false, true}) {
            SCOPED_TRACE(
                std::string(hook == THook::NumberEdit ? "BindNumberEdit" : "TEditExitFilter") +
                (framed ? " in a frame" : " in a window"));
            TExits exits;
            std::vector<std::string> expected{"12"};
            QDialog host;
            auto* form = new TBoundForm(framed ? &host : nullptr, exits, hook);
            TestDriver::Activate(framed ? &host : static_cast<QWidget*>(form));
            form->Edit->setFocus();
            form->Edit->setText("12");
            form->Other->setFocus();
            ASSERT_EQ(exits.texts, expected);
            if (hook == THook::NumberEdit) {
                // The edit runs its exit handler when asked (Enter on OK).
                form->Edit->setText("13");
                DialogControls::RunEditExit(form->Edit);
                expected.push_back("13");
                ASSERT_EQ(exits.texts, expected);
            }
            // Torn down with the focus in the edit: the focus leaves it as the
            // window hides or the edit goes.
            form->Edit->setFocus();
            ASSERT_TRUE(form->Edit->hasFocus());
            form->Edit->setText("14");
            delete form;
            EXPECT_EQ(exits.afterMembersGone, 0);
            EXPECT_EQ(exits.texts, expected);
        }
    }
}

} // namespace

} // namespace core_ui_editexithooks_test_file
