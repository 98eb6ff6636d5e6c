/*
 * Wraps the caller's painter in a program canvas for one call, so that a report prints to a Qt
 * device; neither wrapper outlives it.
 */
#include "reports/ui/qtreporttable.h"

#include "core/canvas.h"
#include "core/ui/qtcanvas.h"
#include "reports/chohyo.h"

#include <QPainter>

void DrawReportTable(QPainter& painter, Tchohyo& report, const TRect& area) {
    painter.save();
    TQtCanvasBackend backend(&painter);
    TCanvas canvas(&backend);
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clWhite;
    report.Print(canvas, area);
    painter.restore();
}
