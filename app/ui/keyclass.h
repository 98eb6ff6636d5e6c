#pragma once
// The window-level keys of the main window, classified from the key and its
// modifiers; the first matching class wins:
//   1 Delete (any modifiers)            delete the selected objects
//   2 Ctrl+A                            select all objects
//   3 Ctrl+Z                            undo one step
//   4 Ctrl+Y, Ctrl+Shift+Z              redo one step
//   5 Ctrl+Shift+1 .. Ctrl+Shift+9      store the view in slot 1 .. 9
//   6 Ctrl+0 .. Ctrl+9, Ctrl+Shift+0    apply view slot 0 .. 9
//   7 any other key with Ctrl           the document's keyboard view commands
//   8 Alt+Left, 9 Alt+Right             previous / next period of the power page
//   0 anything else
// A digit typed with Shift counts as the digit whatever symbol the keyboard
// layout puts on it (VirtualKeyOf).

#include <Qt>

class QKeyEvent;

namespace App {

enum TKeyClass : int {
    kKeyNone = 0,
    kKeyDelete = 1,
    kKeySelectAll = 2,
    kKeyUndo = 3,
    kKeyRedo = 4,
    kKeyStoreView = 5,
    kKeyApplyView = 6,
    kKeyViewCommand = 7,
    kKeyPeriodBefore = 8,
    kKeyPeriodAfter = 9,
};

int ClassifyKey(int key, Qt::KeyboardModifiers modifiers);

// The key as the keyboard's key rather than the character it typed: the keys
// of the digit row give their digit with Shift too (on X11 by the key's code,
// elsewhere by the shifted symbols of a US layout, "!" for Shift+1, ...).
int VirtualKeyOf(const QKeyEvent& event);

} // namespace App
