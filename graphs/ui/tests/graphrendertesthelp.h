#pragma once
// Shared set-up of the graph render tests: a view or controller drawn through
// the Qt canvas onto a black image, and the colours found on it (alpha left out).

#include "core/canvas.h"
#include "core/color.h"
#include "core/point.h"
#include "core/ui/qtcanvas.h"

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

inline QRgb GraphRenderRgb(TColor colour) {
    return ToQColor(colour).rgb() & 0xFFFFFF;
}

inline QRgb GraphRenderPixel(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

inline QRgb GraphRenderPixel(const QImage& image, TPoint p) {
    return GraphRenderPixel(image, p.x, p.y);
}

// The pixels of that colour on the whole image.
inline int GraphRenderCount(const QImage& image, TColor colour) {
    const QRgb want = GraphRenderRgb(colour);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += GraphRenderPixel(image, x, y) == want ? 1 : 0;
        }
    }
    return n;
}

// Anything with Draw(canvas, left, top, right, bottom), drawn over the whole image.
template <typename Drawable> QImage GraphRenderDraw(Drawable& drawable, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    TQtCanvasBackend backend(&painter);
    TCanvas canvas(&backend);
    drawable.Draw(canvas, 0, 0, width, height);
    painter.end();
    return image;
}

// The x labels of a day from 4 to 19 o'clock, the unit "h" last.
inline std::vector<std::string> GraphRenderDayHours() {
    std::vector<std::string> hours;
    for (int h = 4; h <= 20; ++h) {
        hours.push_back(std::to_string(h));
    }
    hours.back() = "h";
    return hours;
}
