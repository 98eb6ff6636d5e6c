#pragma once
// The exit event of the forms' edit fields: a handler run when the focus
// leaves the field for a widget outside it (not for the field's own pop-up
// menu), as a commit on leaving the field needs. The hook belongs to the field
// and runs only while context lives: give the form's last member (a plain
// QObject), so that it ends before the form's other members go (a form being
// destroyed hides itself and moves the focus out of the field).

#include <functional>

class QObject;
class QWidget;

namespace Economy::Ui {

void OnFieldExit(QWidget* field, const QObject* context, std::function<void()> handler);

} // namespace Economy::Ui
