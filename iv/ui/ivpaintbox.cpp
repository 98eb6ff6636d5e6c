/*
 * Forwards paint events and mouse presses to the callbacks set by the owning form; an empty
 * callback leaves its event without effect.
 */
#include "iv/ui/ivpaintbox.h"

#include <QMouseEvent>
#include <QPainter>

namespace IvDialogUi {

TPaintBox::TPaintBox(QWidget* parent, const char* name) : QWidget(parent) {
    setObjectName(name);
}

void TPaintBox::paintEvent(QPaintEvent*) {
    if (OnPaint) {
        QPainter painter(this);
        OnPaint(painter);
    }
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) {
        OnMouseDown(event->position().toPoint());
    }
}

} // namespace IvDialogUi
