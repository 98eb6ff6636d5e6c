#pragma once
// Shared set-up of the graph render tests: a view or controller drawn through
// the Qt canvas onto a black image, and the colours found on it (alpha left out).

#include "core/canvas.h"
#include "core/color.h"
#include "core/forwardingcanvas.h"
#include "core/point.h"
#include "core/ui/qtcanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTransform>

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

// Draws through the Qt canvas and keeps every text's drawn rectangle (the ink
// of the real font, placed and turned as the painter turns it) and every
// rectangle drawn, with its brush.
class TTextInkCanvas : public TForwardingCanvasBackend {
public:
    explicit TTextInkCanvas(QPainter* painter) : TForwardingCanvasBackend(&qt_), qt_(painter) {}
    struct TInk {
        std::string text;
        int escapement = 0;
        QRect rect;
        int lineHeight = 0; // of the font, in pixels
    };
    std::vector<TInk> inks;
    struct TBox {
        TRect rect;
        TCanvasBrush brush;
    };
    std::vector<TBox> boxes;
    // The first drawing of a text that starts so, turned or not; null when none.
    const TInk* InkStarting(const std::string& start, bool turned) const {
        for (const TInk& i : inks) {
            if (i.text.rfind(start, 0) == 0 && (i.escapement != 0) == turned) {
                return &i;
            }
        }
        return nullptr;
    }
    // The first drawing of that text, turned or not; a null rectangle when none.
    QRect InkOf(const std::string& text, bool turned) const {
        for (const TInk& i : inks) {
            if (i.text == text && (i.escapement != 0) == turned) {
                return i.rect;
            }
        }
        return QRect();
    }

    void Rectangle(const TCanvasPen& pen, const TCanvasBrush& brush, const TRect& rect) override {
        TForwardingCanvasBackend::Rectangle(pen, brush, rect);
        boxes.push_back({rect, brush});
    }
    void Text(const TCanvasFont& font, const TCanvasBrush& brush, TPoint at,
              const std::string& text, const TRect* clip) override {
        TForwardingCanvasBackend::Text(font, brush, at, text, clip);
        if (text.empty()) {
            return;
        }
        const QFontMetrics fm(LogFontToQFont(font.Log));
        const QRect ink = fm.boundingRect(QString::fromStdString(text)).translated(0, fm.ascent());
        QTransform turn;
        turn.translate(at.x, at.y);
        turn.rotate(-font.Log.lfEscapement / 10.0);
        inks.push_back({text, font.Log.lfEscapement, turn.mapRect(ink), fm.height()});
    }

private:
    TQtCanvasBackend qt_;
};
