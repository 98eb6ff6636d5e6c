#pragma once
// Small builders shared by the yield-settings dialogs: controls placed at
// design positions, numeric edits bound to their headless rules (colour while
// typing, the rules' text on leaving, a key filter), and the installation's
// pictures.

#include <QString>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QRadioButton;
class QWidget;

namespace YieldSettingsUi {

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, int left, int top);
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width = 75, int height = 25);
QRadioButton* NewRadio(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width);
QLineEdit* NewEdit(QWidget* parent, const char* name, int left, int top, int width);

// Binds a right-aligned edit: after each change it is white when typing(text)
// holds, else yellow; when it loses the focus its text becomes exit(text) and
// it turns white; only the characters the filter lets through are typed.
void BindValueEdit(QLineEdit* edit, std::function<bool(const std::string&)> typing,
                   std::function<std::string(const std::string&)> exit, void (*filter)(char&));
// Runs the edit's exit handling now (OK by keyboard keeps the focus there).
void RunEditExit(QLineEdit* edit);
std::string Text(const QLineEdit* edit);
void SetText(QLineEdit* edit, const std::string& text);

// FilterNumericKey for BindValueEdit.
void FilterNumericChar(char& key);

// The round mark of the hint pictures, size pixels wide and high.
QPixmap HintIcon(int size, char mark);

// The picture of the program's Images folder; null when it cannot be read.
QPixmap ProgramPicture(const std::string& name);

} // namespace YieldSettingsUi
