#pragma once
// Pieces the small CAD input dialogs share: the caption of a labelled edit
// kept beside it, and the handler run when an edit loses the focus to
// anything but its own pop-up menu.

#include <functional>

class QWidget;
class TLabeledEdit;

namespace CadInputForms {

// The caption to the right (or left) of the edit, vertically centred, 4
// pixels from it.
void KeepCaptionBeside(TLabeledEdit* edit, bool right);
void OnEditExit(QWidget* edit, std::function<void()> handler);

} // namespace CadInputForms
