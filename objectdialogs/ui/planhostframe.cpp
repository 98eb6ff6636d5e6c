/*
 * Sets the plan button's tooltip, clearing an earlier note when an editor is available; it does
 * not enable the button.
 */
#include "objectdialogs/ui/planhostframe.h"

#include "document/documentdialogs.h"

#include <QPushButton>

namespace ObjectDialogs {

void ShowPlanEditorAvailability(QPushButton* button, bool available) {
    button->setToolTip(available ? QString() : QString::fromStdString(DialogUnavailableText()));
}

} // namespace ObjectDialogs
