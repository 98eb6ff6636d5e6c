/*
 * Builds the canvas anew on the stack for each paint event, so OnPaint must not keep a reference
 * to it.
 */
#include "core/ui/previewbox.h"

#include "core/canvas.h"
#include "core/rect.h"
#include "core/ui/qtcanvas.h"

#include <QPainter>

TPreviewBox::TPreviewBox(QWidget* parent) : QWidget(parent) {}

void TPreviewBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TQtCanvasBackend backend(&painter);
    TCanvas canvas;
    canvas.SetHandle(&backend);
    if (OnPaint) {
        OnPaint(canvas, TRect(0, 0, width(), height()));
    }
}
