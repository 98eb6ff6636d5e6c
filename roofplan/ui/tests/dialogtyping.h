#pragma once
// Driving the roof-plan editor's dialogs as a user does: shown and active,
// typing into an edit and leaving it, reading what it shows and its colour.

#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>

namespace FszTest {

// Shown and active, so the focus moves as the user moves it.
inline void ShowActive(QWidget& w) {
    w.show();
    w.activateWindow();
    QApplication::processEvents();
}

// Types the text into the edit as the user does and leaves it.
inline void Type(QLineEdit* edit, const char* text, QWidget* next) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromUtf8(text));
    next->setFocus();
    QApplication::processEvents();
}

inline std::string Shown(const QLineEdit* edit) {
    return edit->text().toStdString();
}

inline bool IsYellow(const QLineEdit* edit) {
    return edit->palette().color(QPalette::Base) == QColor(255, 255, 0);
}

// Runs the dialog modally with the action inside its loop, the picture of
// its first showing saved under grab (none when empty).
template <class D>
int ExecWith(D& dialog, const std::string& grab, const std::function<void(D&)>& act) {
    TestDriver::TModalAnswers answers({[&](QWidget*) {
        ShowActive(dialog);
        if (!grab.empty()) {
            UiGrab::Save(dialog.grab(), QString::fromStdString(grab));
        }
        act(dialog);
    }});
    return answers.Exec(dialog);
}

} // namespace FszTest
