#pragma once
// Small builders shared by the yield-settings dialogs: numeric edits bound to
// their headless rules (colour while typing, the rules' text on leaving, a key
// filter), and the installation's pictures. Their controls come from
// core/ui/dialogcontrols.h.

#include <QString>

#include <functional>
#include <string>

class QLineEdit;
class QObject;
class QPixmap;

namespace YieldSettingsUi {

// Binds a right-aligned edit: after each change it is white when typing(text)
// holds, else yellow; when it loses the focus its text becomes exit(text) and
// it turns white; only the characters the filter lets through are typed.
// Both run only while context lives (the form's last member: DialogControls::BindNumberEdit).
void BindValueEdit(QLineEdit* edit, const QObject* context,
                   std::function<bool(const std::string&)> typing,
                   std::function<std::string(const std::string&)> exit, void (*filter)(char&));

// FilterNumericKey for BindValueEdit.
void FilterNumericChar(char& key);

// The round mark of the hint pictures, size pixels wide and high.
QPixmap HintIcon(int size, char mark);

// The picture of the program's Images folder; null when it cannot be read.
QPixmap ProgramPicture(const std::string& name);

} // namespace YieldSettingsUi
