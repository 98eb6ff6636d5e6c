#pragma once
// The left, centre and right buttons of a free module layout's justification.

#include "model/panel.h"

class QRadioButton;

namespace ObjectDialogs {

// Checks the button of the justification; centre for any other value.
void ShowJustification(TFreeJustification justification, QRadioButton* left, QRadioButton* center,
                       QRadioButton* right);
// The justification of the checked button; centre when neither end is checked.
TFreeJustification CheckedJustification(const QRadioButton* left, const QRadioButton* right);

} // namespace ObjectDialogs
