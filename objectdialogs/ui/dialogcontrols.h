#pragma once
// The plain controls of the object dialogs, placed at their design pixels
// under their component names: labels, check and radio boxes 20 high, line
// edits 22, push buttons 25 that never act as the default button. The other
// pixel-laid dialogs use core/ui/placedcontrols.h, whose boxes and edits are
// one pixel lower and whose labels size themselves.

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ObjectDialogs {

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y, int w);
// No limit on the text's length when maxLength is 0.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int x, int y, int w, int maxLength);
QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, int x, int y, int w);
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* text, int x, int y, int w);
QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* text, int x, int y, int w);

} // namespace ObjectDialogs
