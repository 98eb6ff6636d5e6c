#pragma once
// The exit event of the forms' edit fields: a handler run when the focus
// leaves the field for a widget outside it (not for the field's own pop-up
// menu), as a commit on leaving the field needs. The hook belongs to the field.

#include <functional>

class QWidget;

namespace Economy::Ui {

void OnFieldExit(QWidget* field, std::function<void()> handler);

} // namespace Economy::Ui
