/*
 * Sets alignment and background of numeric edit boxes and hooks their key presses. The colour
 * functions end in SetEditColor, which changes the palette of the control, while FilterEditKeys
 * attaches a separate hook that judges each typed character before the control gets it.
 */
#include "core/ui/editregulation.h"

#include "core/inputcheck.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/subclass.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

void SetEditRightAligned(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
        spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void SetEditColor(QWidget* control, TColor color) {
    if (!control) {
        return;
    }
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, ToQColor(color));
    control->setPalette(palette);
    // An editable combo box shows its text in an inner line edit, which is given the same palette;
    // a combo box without one has no edit to colour.
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (QLineEdit* edit = combo->lineEdit()) {
            edit->setPalette(palette);
        }
    }
}

void SetEditValidColor(QWidget* control, bool valid) {
    SetEditColor(control, valid ? InputValidColor : InputErrorColor);
}

TSubClass* FilterEditKeys(QWidget* control, std::function<bool(char)> accept) {
    auto* hook = new TSubClass(control);
    hook->OnMessageBefore = [accept](TSubClass*, QEvent* message, bool& handled) {
        if (message->type() != QEvent::KeyPress || !accept) {
            return;
        }
        auto* key = static_cast<QKeyEvent*>(message);
        if (key->modifiers() & Qt::ControlModifier) {
            return;
        }
        const QString text = key->text();
        if (text.size() != 1) {
            return;
        }
        const char16_t c = text.at(0).unicode();
        // Control codes other than backspace pass without asking accept, among them Tab (9), Enter
        // (13) and Escape (27).
        if (c != 8 && c < 32) {
            return;
        }
        // accept takes a single char, so every character from 128 up is presented as 127: for 228
        // it is asked about 127.
        const char ch = c < 128 ? static_cast<char>(c) : '\x7f';
        if (!accept(ch)) {
            handled = true;
        }
    };
    hook->SetTarget(control);
    return hook;
}
