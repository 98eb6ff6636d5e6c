#pragma once
// Keyboard shortcuts of a window's menu redefined by the user in ShortCut.ini
// beside the program: one section per window kind, one key per menu item
// (its objectName), the shortcut in text form ("Ctrl+Z", "Shift+Del", with
// the key names currently in force or Qt's own English ones). Without the
// file every item keeps its designed shortcut.
//
//   [FszForm]
//   UndoItem=Ctrl+Z
//   DeleteItem=        ; no shortcut

#include <initializer_list>
#include <string>

class QWidget;

namespace Platform::Ini {
class TProfile;
}

// ShortCut.ini of the program folder.
std::string ShortCutFileName();

// Applies the section's shortcuts to every leaf item of the menu (a menu bar
// or a menu) at any depth. Submenu headers, separators and unnamed items are
// left alone; a value that names no shortcut clears the item's shortcut.
void LoadMenuShortcuts(const std::string& section, QWidget* menu);
// The walk over the actions of one menu, for an open file.
void ApplyMenuShortcuts(const Platform::Ini::TProfile& ini, const std::string& section,
                        QWidget* menu);

class QAction;

// Lets the items' shortcuts run while a child of the window that takes keys
// for itself (an edit's undo and redo, a spin box's arrows) has the focus: the
// child gets the key only when no enabled item of the list answers it.
void GiveMenuShortcutsPriority(QWidget* window, const std::initializer_list<QAction*>& items);
