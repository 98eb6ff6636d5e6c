/*
 * Turns a key event into a window command in two steps: VirtualKeyOf gives back the digit that
 * Shift may have hidden, and ClassifyKey tests the key with its modifiers from the narrowest chord
 * to the widest.
 */
#include "app/ui/keyclass.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace App {

int ClassifyKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    if (key == Qt::Key_Delete) {
        return kKeyDelete;
    }
    if (ctrl && key == Qt::Key_A) {
        return kKeySelectAll;
    }
    if (ctrl && !shift && key == Qt::Key_Z) {
        return kKeyUndo;
    }
    if (ctrl && (key == Qt::Key_Y || (shift && key == Qt::Key_Z))) {
        return kKeyRedo;
    }
    // Slot 0 cannot be stored: Ctrl+Shift+0 fails this test and falls to the next, which applies
    // view 0.
    if (ctrl && shift && digit && key != Qt::Key_0) {
        return kKeyStoreView;
    }
    if (ctrl && digit) {
        return kKeyApplyView;
    }
    // Takes what the Ctrl tests above left, so a new Ctrl chord belongs before it. Ctrl+Alt+Left
    // also ends here, not as a period key.
    if (ctrl) {
        return kKeyViewCommand;
    }
    if (alt && key == Qt::Key_Left) {
        return kKeyPeriodBefore;
    }
    if (alt && key == Qt::Key_Right) {
        return kKeyPeriodAfter;
    }
    return kKeyNone;
}

int VirtualKeyOf(const QKeyEvent& event) {
    // The index is the digit, so ")" stands first for 0.
    static constexpr int kShiftedDigits[] = {
        Qt::Key_ParenRight, Qt::Key_Exclam,    Qt::Key_At,        Qt::Key_NumberSign,
        Qt::Key_Dollar,     Qt::Key_Percent,   Qt::Key_AsciiCircum, Qt::Key_Ampersand,
        Qt::Key_Asterisk,   Qt::Key_ParenLeft};
    const int key = event.key();
    // On X11 the digit row has the key codes 10 ("1") to 19 ("0") whatever
    // the layout puts on it with Shift.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const quint32 code = event.nativeScanCode();
        if (code >= 10 && code <= 19) {
            // Code 10 gives (10 - 9) % 10 = 1, code 19 gives 10 % 10 = 0.
            return Qt::Key_0 + static_cast<int>((code - 9) % 10);
        }
    }
    if (event.modifiers().testFlag(Qt::ShiftModifier)) {
        for (int d = 0; d < 10; ++d) {
            if (key == kShiftedDigits[d]) {
                return Qt::Key_0 + d;
            }
        }
    }
    return key;
}

} // namespace App
