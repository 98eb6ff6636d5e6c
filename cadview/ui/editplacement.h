#pragma once
// Pieces the small CAD input dialogs share: the caption of a labelled edit
// kept beside it, and the handler run when an edit loses the focus to
// anything but its own pop-up menu.

#include <functional>

class QObject;
class QWidget;
class TLabeledEdit;

namespace CadInputForms {

// The caption to the right (or left) of the edit, vertically centred, 4
// pixels from it.
void KeepCaptionBeside(TLabeledEdit* edit, bool right);
// The handler runs only while context lives: give the form's last member (a
// plain QObject), so that it ends before the form's other members go (a form
// being destroyed hides itself and moves the focus out of the edit).
void OnEditExit(QWidget* edit, const QObject* context, std::function<void()> handler);

} // namespace CadInputForms
