#pragma once
// Polygon input by mouse clicks on a plain drawing area that shows a
// rectangular piece of the world: the clicked points in pixels, the area, the
// world extent shown and where the world origin lies, the conversions between
// pixels and metres, and the painting of the background, a dotted grid and the
// polygon (an outline while it is entered, a filled shape when it is done). The
// user calls these from its own mouse and paint handlers; the canvas is passed
// to each drawing call.

#include "core/canvas.h"
#include "core/point.h"
#include "core/rect.h"

#include <vector>

class input_mouse {
public:
    // Pen width of the polygon; twice this is the closing tolerance in pixels.
    int pen_width = 3;
    // Where the world origin lies: 0 and 2 the centre of the area, 1 and 3 the
    // middle of its bottom edge, 4 its bottom-left corner. World y points up.
    int layout = 0;
    float range_y = 0.0f; // world extent over the height of the area
    float range_x = 0.0f; // world extent over the width of the area
    std::vector<TPoint> points;
    TPoint last_point;
    TRect view;
    // True while a polygon is being entered.
    bool drawing = false;
    // Pixels taken off the right and bottom edges by the conversions and the
    // background.
    int margin = 1;

    input_mouse();

    void Clear();
    // A layout outside 0..4 is stored as 0.
    void SetView(const TRect& viewRect, double rangeY, double rangeX, int layoutCode);
    void SetView(const TRect& viewRect, double range, int layoutCode);
    void SetRange(float range);

    void AddPoint(const TPoint& p);
    // True when the polygon is finished: a click within 2 x pen_width of the
    // first point (borders included) closes it without being added; otherwise
    // the point is added and the polygon is finished when it has `maximum`
    // points (maximum below 1: no limit). Without points the click just starts
    // the polygon.
    bool AddPointOrClose(const TPoint& p, int maximum);
    void RemoveLastPoint();

    // Does nothing while a range is below 0.0004 in size.
    void ScreenToWorld(const TRect& area, const TPoint& p, float& wx, float& wy) const;
    // A range below 0.0004 in size becomes 1.0 first (and stays so). Pixels are
    // truncated toward zero; a layout above 4 leaves p unchanged.
    void WorldToScreen(const TRect& area, float wx, float wy, TPoint& p);

    // A filled rectangle from (left, top) to (right - margin, bottom - margin).
    void DrawBackground(TCanvas& canvas, const TRect& area, TColor color) const;
    // The closed polygon filled in white, or in red 0, green 186, blue 186;
    // nothing with fewer than 3 points. It never paints outside `view`.
    void DrawFilledPolygon(TCanvas& canvas, bool white) const;
    // A circle of radius 2 about the first point and the open polyline.
    void DrawPolyline(TCanvas& canvas, TColor color) const;
};

// Dotted black lines that cut the area into columns x rows cells, over the whole
// area; the pen and brush styles are solid afterwards.
void DrawGridLines(TCanvas& canvas, const TRect& area, double columns, double rows);
