/*
 * Measures controls by their size hints, with the caller's minimum as the floor.
 */
#include "sitetools/ui/textfit.h"

#include <QWidget>

#include <algorithm>

namespace TextFit {

int WidthOf(const QWidget* control, int minWidth) {
    return std::max(minWidth, control->sizeHint().width());
}

int WidestOf(std::initializer_list<const QWidget*> controls, int minWidth) {
    int width = minWidth;
    for (const QWidget* control : controls) {
        // The running maximum serves as the next floor, so an empty list gives minWidth.
        width = WidthOf(control, width);
    }
    return width;
}

} // namespace TextFit
