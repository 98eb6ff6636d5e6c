#pragma once
// Helpers of the object dialog tests: the document's bytes
// (objectdialogs/tests/documentbytes.h), a run of a dialog inside the
// document's command group with a script in place of the user, and a driver
// for a chain of modal windows with the acts it runs.

#include "core/colorsetting.h"
#include "core/ui/setnamefrm.h"
#include "core/ui/tests/modalanswers.h"
#include "document/kage.h"
#include "objectdialogs/tests/documentbytes.h"
#include "sitetools/locatecontrol.h"
#include "sitetools/ui/formlocate.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ObjectDialogTest {

inline void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// Shows the form made of the arguments, runs the script and closes it with
// Cancel unless the script closed it; returns 1 for OK and 2 otherwise, inside
// the document's command group as the opener runs it.
template <class TForm, class... TArgs>
int RunScriptedForm(Tkage& document, const std::function<void(TForm&)>& script,
                    const std::string& newName, TArgs&&... args) {
    return document.RunObjectDialog(
        [&] {
            TForm form(args...);
            form.FNewName = newName;
            form.show();
            Settle();
            script(form);
            const bool ok = !form.isVisible() && form.result() == QDialog::Accepted;
            form.hide();
            return ok ? 1 : 2;
        },
        "[step]");
}

// RunScriptedForm on a form made of no owner, the colours and the document.
template <class TForm>
int RunScripted(Tkage& document, const TColorSetting& colors,
                const std::function<void(TForm&)>& script, const std::string& newName = {}) {
    return RunScriptedForm<TForm>(document, script, newName, nullptr, &colors, document);
}

// The act of a modal chain that accepts the name prompt's proposal.
inline void AcceptNamePrompt(QWidget* modal) {
    auto* prompt = qobject_cast<TZuzi_Set_Name_frm*>(modal);
    ASSERT_NE(prompt, nullptr);
    prompt->OKBtn->click();
}

// The texts the edits show.
inline std::vector<std::string> EditTexts(const std::vector<const QLineEdit*>& edits) {
    std::vector<std::string> texts;
    for (const QLineEdit* edit : edits) {
        texts.push_back(edit->text().toStdString());
    }
    return texts;
}

// A name prompt that answers from a list: each answer is typed and OK is
// pressed; a refused answer cancels. Keeps what the prompt proposed.
struct TScriptedNames {
    std::deque<std::string> answers;
    std::vector<std::string> proposed;
    int refused = 0;

    std::function<std::string(TZuzi_Set_Name_frm&)> Prompt() {
        return [this](TZuzi_Set_Name_frm& form) -> std::string {
            proposed.push_back(form.Text());
            if (answers.empty()) {
                return {};
            }
            const std::string answer = answers.front();
            answers.pop_front();
            if (answer.empty()) {
                return {};
            }
            form.name_edt->setText(QString::fromStdString(answer));
            form.OKBtnClick();
            if (form.result() != QDialog::Accepted) {
                ++refused;
                return {};
            }
            return form.Text();
        };
    }
};

// Runs each act on the next modal window that opens, in order, when it opens
// (TModalAnswers: a window still open after its act takes the next).
class TModalChain {
public:
    explicit TModalChain(std::vector<std::function<void(QWidget*)>> acts)
        : answers_(std::move(acts)) {}
    bool Done() const { return answers_.Done(); }

private:
    TestDriver::TModalAnswers answers_;
};

// A modal act for TModalChain in the locate dialog: the moving object's
// preview brought (dx, dy) metres from where it was taken, dropped, and the
// dialog finished with a right click (result 1).
inline std::function<void(QWidget*)> LocateDropBy(double dx, double dy) {
    return [dx, dy](QWidget* modal) {
        auto* form = dynamic_cast<TFormLocate*>(modal);
        ASSERT_NE(form, nullptr);
        TLocateControl& locate = form->Frame->Locate();
        ASSERT_TRUE(locate.IsMoving());
        locate.SetSurface(nullptr, TRect(0, 0, form->Frame->width(), form->Frame->height()));
        locate.PrepareView();
        const TPoint3 from = locate.GetTrackingPoint();
        const TPoint2 p = locate.GetDrawer().WorldToScreen(TPoint3(from.x + dx, from.y + dy, 0));
        locate.Hover(p);
        locate.LeftClick(p);
        locate.RightClick();
    };
}

} // namespace ObjectDialogTest
