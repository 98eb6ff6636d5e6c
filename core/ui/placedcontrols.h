#pragma once
// Controls placed at their design positions under their component names, and
// numeric edits bound to headless rules: yellow while the text fails the
// typing check, an exit handler when the focus leaves, a key filter. Shared by
// the dialogs whose layouts are given in pixels.

#include <QString>

#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QWidget;

namespace PlacedControls {

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, int left, int top);
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width = 75, int height = 25);
QCheckBox* NewCheck(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width);
QRadioButton* NewRadio(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width);
QLineEdit* NewEdit(QWidget* parent, const char* name, int left, int top, int width);

std::string Text(const QLineEdit* edit);
// Writes the text only when it differs (no change signal otherwise).
void SetText(QLineEdit* edit, const std::string& text);

// A right-aligned edit: after each change it is white when typing(text) holds,
// else yellow; exit runs when it loses the focus, and the edit turns white;
// only characters the filter keeps are typed (no filter: every character).
// Typing and exit run only while context lives: give the form's last member
// (a plain QObject), so that they end before the form's other members go (a
// form being destroyed hides itself and moves the focus out of the edit).
void BindNumberEdit(QLineEdit* edit, const QObject* context,
                    std::function<bool(const std::string&)> typing, std::function<void()> exit,
                    void (*filter)(char&));
// Runs the edit's exit handler now (Enter on OK keeps the focus in the edit).
void RunEditExit(QLineEdit* edit);

} // namespace PlacedControls
