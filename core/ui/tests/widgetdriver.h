#pragma once
// Drives widgets in the tests: mouse and key events sent straight to a
// widget, and a helper that acts on a modal dialog while it runs.

#include "core/ui/tests/modalanswers.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace TestDriver {

inline void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, modifiers);
    QApplication::sendEvent(w, &e);
}

inline void Press(QWidget* w, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    SendMouse(w, QEvent::MouseButtonPress, at, button, held);
}
inline void Release(QWidget* w, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    SendMouse(w, QEvent::MouseButtonRelease, at, button, held);
}
inline void Move(QWidget* w, QPoint at, Qt::MouseButtons held) {
    SendMouse(w, QEvent::MouseMove, at, Qt::NoButton, held);
}
inline void DoubleClick(QWidget* w, QPoint at, Qt::MouseButton button) {
    SendMouse(w, QEvent::MouseButtonDblClick, at, button, button);
}

inline void Key(QWidget* w, int key, const QString& text = QString(),
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
}

// Types the text into the widget that has the focus, one key per character.
inline void Type(const QString& text) {
    for (QChar c : text) {
        QWidget* w = QApplication::focusWidget();
        if (!w) {
            return;
        }
        int key = c.toUpper().unicode();
        Key(w, key, QString(c));
    }
}

// Types the text into a cell of a grid as a user does: the cell is made the
// current one, the keys go to whatever has the focus (the grid, then the cell
// editor the first key opened) and Return ends the edit.
inline void TypeIntoCell(QTableWidget* grid, int col, int row, const QString& text) {
    grid->setCurrentCell(row, col);
    grid->setFocus(Qt::OtherFocusReason);
    const auto focused = [grid] {
        QWidget* w = grid->window()->focusWidget();
        return w ? w : static_cast<QWidget*>(grid);
    };
    for (QChar c : text) {
        Key(focused(), c.toUpper().unicode(), QString(c));
    }
    Key(focused(), Qt::Key_Return, QStringLiteral("\r"));
    QApplication::processEvents(); // the item views commit a queued edit
}

// Shows the window and makes it the active one, so that focus changes reach
// its widgets.
inline void Activate(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// The stops of the window's tab order, in order: the names of its widgets
// that Tab reaches (the class name of one without a name), enabled or not.
inline std::vector<std::string> TabStops(QWidget* window) {
    std::vector<std::string> stops;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->focusProxy() == nullptr) {
            stops.push_back(w->objectName().isEmpty() ? w->metaObject()->className()
                                                      : w->objectName().toStdString());
        }
    }
    return stops;
}

// Runs act on the first modal dialog that shows up, active, when it shows up
// (TModalAnswers: a window it leaves open, or another, fails the test).
class TModalDriver {
public:
    explicit TModalDriver(std::function<void(QWidget*)> act) : answers_({std::move(act)}) {}
    bool Done() const { return answers_.Done(); }

private:
    TModalAnswers answers_;
};

} // namespace TestDriver
