/*
 * Answers two questions for event filters: which character a key press types, and whether the
 * focus has really left a widget.
 */
#include "core/ui/typedkey.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

bool TypedCharacter(const QKeyEvent& key, char nonAscii, char& c) {
    const QString text = key.text();
    if (text.size() != 1 || !(text.at(0).isPrint() || text.at(0) == QChar(8)) ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        return false;
    }
    const char16_t u = text.at(0).unicode();
    c = u < 128 ? static_cast<char>(u) : nonAscii;
    return true;
}

bool FocusLeftWidget(const QFocusEvent& focus, const QWidget& widget) {
    const QWidget* next = QApplication::focusWidget();
    // No focus widget at all also counts as having left; a child of the widget, such as a cell
    // editor, does not.
    return focus.reason() != Qt::PopupFocusReason &&
           (next == nullptr || !widget.isAncestorOf(next));
}
