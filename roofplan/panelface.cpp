/*
 * Tests a cell against the obstacles first, so touching one refuses it even when it lies wholly
 * inside an installable area.
 */
#include "roofplan/panelface.h"

bool TPanelFace::CanPlace(const Tplate& cell) const {
    if (obstacles) {
        for (const Tplate& obstacle : *obstacles) {
            if (obstacle.Meets(cell)) {
                return false;
            }
        }
    }
    if (installable) {
        for (const Tplate& area : *installable) {
            if (area.IsInside(cell)) {
                return true;
            }
        }
    }
    return false;
}
