#pragma once
// A report table drawn through a Qt painter: what a paint event, a picture or
// an image of the report does to show the table fitted into a rectangle.

#include "core/rect.h"

class QPainter;
class Tchohyo;

// The report's table fitted into the rectangle of the painter's device, on a
// white background; the painter's state comes back as it was.
void DrawReportTable(QPainter& painter, Tchohyo& report, const TRect& area);
