/*
 * Scales linearly between the world rectangle and the pixel picture, turning y over because world
 * y grows upwards and pixel y downwards.
 */
#include "cadview/coordconverter.h"

void TCoordConverter::SetWorldRect(double left, double bottom, double right, double top) {
    x0 = left;
    y0 = bottom;
    x1 = right;
    y1 = top;
}

TPoint TCoordConverter::WorldToPixel(const TPoint2& world) const {
    const double fx = (world.x - x0) / (x1 - x0);
    const double fy = (world.y - y0) / (y1 - y0);
    // With height 100, an fy of 0.25 gives row 100 - 25 = 75.
    return {static_cast<int32_t>(width * fx), static_cast<int32_t>(height - height * fy)};
}

TPoint2 TCoordConverter::PixelToWorld(const TPoint& pixel) const {
    const double fx = static_cast<double>(pixel.x) / width;
    const double fy = static_cast<double>(pixel.y) / height;
    return {(x1 - x0) * fx + x0, y1 - (y1 - y0) * fy};
}
