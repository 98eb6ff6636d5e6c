/*
 * Maps a justification to one of three radio buttons and back, with centre as the fallback in both
 * directions.
 */
#include "objectdialogs/ui/justificationbuttons.h"

#include <QRadioButton>

namespace ObjectDialogs {

void ShowJustification(TFreeJustification justification, QRadioButton* left, QRadioButton* center,
                       QRadioButton* right) {
    switch (justification) {
    case PANEL_LEFT:
        left->setChecked(true);
        break;
    case PANEL_RIGHT:
        right->setChecked(true);
        break;
    default:
        center->setChecked(true);
        break;
    }
}

TFreeJustification CheckedJustification(const QRadioButton* left, const QRadioButton* right) {
    // Left is tested first; the centre button need not be passed, since it is what remains.
    return left->isChecked() ? PANEL_LEFT : right->isChecked() ? PANEL_RIGHT : PANEL_CENTER;
}

} // namespace ObjectDialogs
