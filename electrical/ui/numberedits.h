#pragma once
// The numeric edits of the inverter dialogs: right-aligned, yellow while the
// text is not a number of their range, only decimal keys typed, and an exit
// handler run when they lose the focus (or on demand, before OK, through
// DialogControls::RunEditExit).

#include <functional>

class QLineEdit;
class QObject;
class QWidget;

namespace ElectricalUi {

// The exit handler runs only while context lives: give the form's last member
// (a plain QObject), so that it ends before the form's other members go (a
// form being destroyed hides itself and moves the focus out of the edit).
QLineEdit* NewNumberEdit(QWidget* parent, const char* name, int left, int top, int width,
                         int height, double lo, double hi, const QObject* context,
                         std::function<void()> onExit);

} // namespace ElectricalUi
