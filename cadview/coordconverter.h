#pragma once
// Mapping between a rectangle of world values and a picture of a given pixel
// size whose y axis runs downwards. The owner sets a world rectangle and a pixel
// size that are not zero before converting; nothing is checked.

#include "core/point.h"

struct TCoordConverter {
    double x0 = 0.0; // world x at the left edge
    double y0 = 0.0; // world y at the bottom edge
    double x1 = 0.0; // world x at the right edge
    double y1 = 0.0; // world y at the top edge
    int width = 0;   // pixels
    int height = 0;  // pixels

    // The pixel size stays.
    void SetWorldRect(double left, double bottom, double right, double top);
    double GetWidth() const { return x1 - x0; }
    double GetHeight() const { return y1 - y0; }

    // Truncated toward zero.
    TPoint WorldToPixel(const TPoint2& world) const;
    TPoint2 PixelToWorld(const TPoint& pixel) const;
};
