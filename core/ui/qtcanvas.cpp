/*
 * Carries out Windows-style drawing calls on a QPainter and converts colours and fonts between the
 * two worlds. The outlined shapes first normalise or check their input, then call Apply, which
 * loads pen, brush and raster mode into the painter, and then draw. Text makes its changes between
 * save and restore instead. Drawing without a painter does nothing, while text can still be
 * measured, since that needs just the font. Rectangles leave out their right and bottom edges,
 * which the shape box helper turns into Qt's convention.
 */
#include "core/ui/qtcanvas.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// Red sits in the lowest byte and blue in the third: 0x0000FF is pure red, and 0xFF8000 has red 0,
// green 128 and blue 255. Higher bits are ignored.
QColor ToQColor(TColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// The reverse of ToQColor; the alpha value is dropped.
TColor FromQColor(const QColor& color) {
    return ColorRGB(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                    static_cast<uint8_t>(color.blue()));
}

namespace {

// The family is in the upper four bits, and the mask removes the pitch bits below them.
// QtCanvasFamilyOf is the reverse, so a new family belongs in both.
QFont::StyleHint QtCanvasStyleHint(uint8_t pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN:
        return QFont::Serif;
    case FF_SWISS:
        return QFont::SansSerif;
    case FF_MODERN:
        return QFont::TypeWriter;
    case FF_SCRIPT:
        return QFont::Cursive;
    case FF_DECORATIVE:
        return QFont::Decorative;
    default:
        return QFont::AnyStyle;
    }
}

uint8_t QtCanvasFamilyOf(QFont::StyleHint hint) {
    switch (hint) {
    case QFont::Serif:
        return FF_ROMAN;
    case QFont::SansSerif:
        return FF_SWISS;
    case QFont::TypeWriter:
        return FF_MODERN;
    case QFont::Cursive:
        return FF_SCRIPT;
    case QFont::Decorative:
        return FF_DECORATIVE;
    default:
        return FF_DONTCARE;
    }
}

// Pixel size of the face whose ascent plus descent is the given cell height.
int QtCanvasEmForCell(QFont font, int cell) {
    // Measures the face at 100 pixels and scales in proportion: if ascent plus descent is 125
    // there, a cell of 25 gives a pixel size of 20. The font is passed by value, so the caller's
    // copy keeps its size.
    constexpr int kReference = 100;
    font.setPixelSize(kReference);
    const QFontMetricsF fm(font);
    const double referenceCell = fm.ascent() + fm.descent();
    if (referenceCell <= 0.0) {
        return cell;
    }
    return std::max(1, static_cast<int>(std::lround(cell * kReference / referenceCell)));
}

} // namespace

// Family, style and weight are set before the height, because a positive height is worked out by
// measuring the font as it stands. The width comes last, as it depends on the final size.
QFont LogFontToQFont(const LOGFONT& lf) {
    QFont font;
    QStringList families;
    if (!lf.lfFaceName.empty()) {
        families << QString::fromStdString(lf.lfFaceName);
    }
    // Adds a Japanese face behind the requested one, for glyphs that one lacks; without a face
    // name it becomes the first choice.
    if (lf.lfCharSet == SHIFTJIS_CHARSET) {
        families << ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH ? QStringLiteral("IPAGothic")
                                                                 : QStringLiteral("IPAPGothic"));
    }
    if (!families.isEmpty()) {
        font.setFamilies(families);
    }
    font.setStyleHint(QtCanvasStyleHint(lf.lfPitchAndFamily));
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH) {
        font.setFixedPitch(true);
    }
    // Zero or less means no preference and gives normal weight; other values are held to Qt's
    // range of 1 to 1000.
    font.setWeight(lf.lfWeight <= 0 ? QFont::Normal
                                    : static_cast<QFont::Weight>(std::clamp(lf.lfWeight, 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    if (lf.lfQuality == NONANTIALIASED_QUALITY) {
        font.setStyleStrategy(QFont::NoAntialias);
    } else if (lf.lfQuality >= ANTIALIASED_QUALITY) {
        font.setStyleStrategy(QFont::PreferAntialias);
    }
    // Height 0 asks for the face's usual size.
    constexpr int kDefaultPixels = 13;
    // The sign selects the meaning: -24 asks for a pixel size of 24, while +24 asks for a cell,
    // ascent plus descent, of 24 and so usually gives smaller letters.
    if (lf.lfHeight < 0) {
        font.setPixelSize(-lf.lfHeight);
    } else if (lf.lfHeight > 0) {
        font.setPixelSize(QtCanvasEmForCell(font, lf.lfHeight));
    } else {
        font.setPixelSize(kDefaultPixels);
    }
    if (lf.lfWidth > 0) {
        // The stretch is a percentage of the natural average width at the chosen size: 6 wanted
        // where 8 is natural gives 75. Width 0 keeps the natural proportions.
        const double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0.0) {
            font.setStretch(
                std::clamp(static_cast<int>(std::lround(100.0 * lf.lfWidth / natural)), 1, 4000));
        }
    }
    return font;
}

// Fields not set here, such as width and escapement, keep the values of a new LOGFONT.
LOGFONT QFontToLogFont(const QFont& font, int pixelsPerInch, uint8_t charSet) {
    LOGFONT lf;
    // Qt reports -1 as the pixel size of a font set in points, which is then converted: 12 points
    // at 96 pixels per inch give a height of -16. The height is stored as negative so that
    // LogFontToQFont reads it back as a pixel size, not a cell height.
    if (font.pixelSize() > 0) {
        lf.lfHeight = -font.pixelSize();
    } else {
        lf.lfHeight = -static_cast<int32_t>(std::lround(font.pointSizeF() * pixelsPerInch / 72.0));
    }
    lf.lfWeight = static_cast<int32_t>(font.weight());
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    lf.lfCharSet = charSet;
    if (font.styleStrategy() & QFont::NoAntialias) {
        lf.lfQuality = NONANTIALIASED_QUALITY;
    } else if (font.styleStrategy() & QFont::PreferAntialias) {
        lf.lfQuality = ANTIALIASED_QUALITY;
    }
    lf.lfPitchAndFamily = static_cast<uint8_t>((font.fixedPitch() ? FIXED_PITCH : DEFAULT_PITCH) |
                                               QtCanvasFamilyOf(font.styleHint()));
    const QStringList families = font.families();
    // Keeps just the first family; with SHIFTJIS_CHARSET LogFontToQFont adds the Japanese fallback
    // again.
    lf.lfFaceName = (families.isEmpty() ? font.family() : families.front()).toStdString();
    return lf;
}

TQtCanvasBackend::TQtCanvasBackend(QPainter* painter) : painter_(painter) {
    if (painter_ && painter_->device()) {
        pixelsPerInch_ = painter_->device()->logicalDpiY();
    }
}

// For callers that know the resolution and drawing area better than the device does: ClipRect then
// returns the given rectangle.
TQtCanvasBackend::TQtCanvasBackend(QPainter* painter, int mappingMode, int pixelsPerInch,
                                   const TRect& clip)
    : painter_(painter), mappingMode_(mappingMode), pixelsPerInch_(pixelsPerInch), hasClip_(true),
      clip_(clip) {}

namespace {

// Puts swapped corners in order, so callers may give a rectangle from any corner and the width and
// height are never negative.
TRect QtCanvasNormalized(const TRect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// The shape box of a rectangle whose right and bottom edges are left out.
QRect QtCanvasShapeBox(const TRect& r) {
    // Qt's one-pixel outline reaches one pixel beyond the box's width and height, hence the minus
    // 1: for 0, 0, 10, 10 the box is 9 by 9 and the outline covers pixels 0 to 9.
    return QRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
}

Qt::BrushStyle QtCanvasBrushStyle(TBrushStyle style) {
    switch (style) {
    case bsClear:
        return Qt::NoBrush;
    case bsHorizontal:
        return Qt::HorPattern;
    case bsVertical:
        return Qt::VerPattern;
    case bsFDiagonal:
        return Qt::FDiagPattern;
    case bsBDiagonal:
        return Qt::BDiagPattern;
    case bsCross:
        return Qt::CrossPattern;
    case bsDiagCross:
        return Qt::DiagCrossPattern;
    case bsSolid:
    default:
        return Qt::SolidPattern;
    }
}

Qt::PenStyle QtCanvasPenStyle(const TCanvasPen& pen) {
    // Tested before the width, as otherwise a wide clear pen would come out solid.
    if (pen.Style == psClear) {
        return Qt::NoPen;
    }
    // Patterned pens exist only one pixel wide; wider ones draw solid.
    if (pen.Width > 1) {
        return Qt::SolidLine;
    }
    switch (pen.Style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// Modes not listed here draw as plain painting.
QPainter::CompositionMode QtCanvasComposition(TPenMode mode) {
    switch (mode) {
    case pmXor:
        return QPainter::RasterOp_SourceXorDestination;
    case pmNot:
        return QPainter::RasterOp_NotDestination;
    case pmNotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

} // namespace

void TQtCanvasBackend::Apply(const TCanvasPen& pen, const TCanvasBrush& brush) {
    QPen qpen(ToQColor(pen.Color));
    qpen.setStyle(QtCanvasPenStyle(pen));
    // Qt treats width 0 as a pen that ignores scaling; at least 1 keeps the line in step with the
    // painter's scale.
    qpen.setWidth(std::max(1, pen.Width));
    if (pen.Width > 1) {
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
    } else {
        qpen.setCapStyle(Qt::FlatCap);
        qpen.setJoinStyle(Qt::MiterJoin);
    }
    painter_->setPen(qpen);
    painter_->setBrush(QBrush(ToQColor(brush.Color), QtCanvasBrushStyle(brush.Style)));
    const QPainter::CompositionMode mode = QtCanvasComposition(pen.Mode);
    // Raster modes are set only where the paint engine supports them. Plain painting is always
    // set, which also ends an XOR mode left by an earlier shape.
    if (mode == QPainter::CompositionMode_SourceOver || !painter_->paintEngine() ||
        painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
        painter_->setCompositionMode(mode);
    }
}

void TQtCanvasBackend::Line(const TCanvasPen& pen, TPoint from, TPoint to) {
    if (!painter_ || pen.Style == psClear) {
        return;
    }
    // The clear brush stands for no fill, so its colour has no effect.
    Apply(pen, {bsClear, clWhite});
    painter_->drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

void TQtCanvasBackend::Polygon(const TCanvasPen& pen, const TCanvasBrush& brush,
                               const TPoint* points, int count) {
    if (!painter_ || count <= 0) {
        return;
    }
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i) {
        polygon.setPoint(i, points[i].x, points[i].y);
    }
    Apply(pen, brush);
    // Qt closes the outline itself. With the odd-even rule, areas that a self-crossing outline
    // encloses twice stay unfilled.
    painter_->drawPolygon(polygon, Qt::OddEvenFill);
}

void TQtCanvasBackend::Rectangle(const TCanvasPen& pen, const TCanvasBrush& brush,
                                 const TRect& rect) {
    const TRect r = QtCanvasNormalized(rect);
    if (!painter_ || r.Width() <= 0 || r.Height() <= 0) {
        return;
    }
    Apply(pen, brush);
    // Without an outline the fill still uses the shape box, so a rectangle of 10 by 10 is filled 9
    // by 9, whereas FillRect covers the full 10 by 10.
    if (pen.Style == psClear) {
        if (brush.Style != bsClear) {
            painter_->fillRect(QtCanvasShapeBox(r), painter_->brush());
        }
        return;
    }
    painter_->drawRect(QtCanvasShapeBox(r));
}

void TQtCanvasBackend::FillRect(const TCanvasBrush& brush, const TRect& rect) {
    const TRect r = QtCanvasNormalized(rect);
    if (!painter_ || brush.Style == bsClear) {
        return;
    }
    // The brush goes straight into the call, so the painter's own pen and brush stay as they were.
    painter_->fillRect(QRect(r.left, r.top, r.Width(), r.Height()),
                       QBrush(ToQColor(brush.Color), QtCanvasBrushStyle(brush.Style)));
}

void TQtCanvasBackend::Ellipse(const TCanvasPen& pen, const TCanvasBrush& brush,
                               const TRect& rect) {
    const TRect r = QtCanvasNormalized(rect);
    if (!painter_ || r.Width() <= 0 || r.Height() <= 0) {
        return;
    }
    Apply(pen, brush);
    painter_->drawEllipse(QtCanvasShapeBox(r));
}

void TQtCanvasBackend::Arc(const TCanvasPen& pen, const TRect& box, TPoint start, TPoint end) {
    const TRect r = QtCanvasNormalized(box);
    if (!painter_ || pen.Style == psClear || r.Width() <= 0 || r.Height() <= 0) {
        return;
    }
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    // Screen y grows downwards, so it is negated to get angles that run counter-clockwise from
    // three o'clock, as drawArc counts them. The points serve only as directions from the centre
    // and need not lie on the curve.
    const double a1 = std::atan2(-(start.y - cy), start.x - cx) * 180.0 / std::numbers::pi;
    const double a2 = std::atan2(-(end.y - cy), end.x - cx) * 180.0 / std::numbers::pi;
    double span = a2 - a1;
    // Brings the sweep above 0 and up to 360, so the arc runs counter-clockwise from start to end.
    // In a box of 100 by 100, from the right middle to the top middle is 90 degrees; swapped, -90
    // becomes 270. Equal points give the full ellipse.
    while (span <= 0.0) {
        span += 360.0;
    }
    while (span > 360.0) {
        span -= 360.0;
    }
    Apply(pen, {bsClear, clWhite});
    // Qt takes angles in sixteenths of a degree: 90 degrees are 1440.
    painter_->drawArc(QtCanvasShapeBox(r), static_cast<int>(std::lround(a1 * 16.0)),
                      static_cast<int>(std::lround(span * 16.0)));
}

void TQtCanvasBackend::SetPixel(TPoint at, TColor color) {
    if (painter_) {
        painter_->fillRect(QRect(at.x, at.y, 1, 1), ToQColor(color));
    }
}

// Drawing and measuring both get their font here, so that measured extents match the drawn text.
QFont TQtCanvasBackend::FontOf(const TCanvasFont& font) const {
    QFont f = LogFontToQFont(font.Log);
    if (mappingMode_ != MM_TEXT) {
        // Page units are scaled for the printer: metrics must scale with them.
        f.setHintingPreference(QFont::PreferNoHinting);
    }
    return f;
}

// The point is the upper left corner of the text cell, not the baseline. Save and restore keep the
// clip, the move, the rotation and the font from reaching later calls.
void TQtCanvasBackend::Text(const TCanvasFont& font, const TCanvasBrush& brush, TPoint at,
                            const std::string& text, const TRect* clip) {
    if (!painter_ || text.empty()) {
        return;
    }
    const QFont f = FontOf(font);
    const QFontMetrics fm(f);
    const QString s = QString::fromStdString(text);
    painter_->save();
    // An earlier shape may have left a raster mode such as XOR on the painter.
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (clip) {
        const TRect c = QtCanvasNormalized(*clip);
        // Set before the move and rotation, because the rectangle is in the caller's coordinates.
        // Intersecting keeps a clip that is already in force.
        painter_->setClipRect(QRect(c.left, c.top, c.Width(), c.Height()), Qt::IntersectClip);
    }
    painter_->translate(at.x, at.y);
    if (font.Log.lfEscapement != 0) {
        // Escapement counts tenths of a degree counter-clockwise, while Qt turns clockwise: 900
        // becomes -90, and the text runs upwards from its point.
        painter_->rotate(-font.Log.lfEscapement / 10.0);
    }
    painter_->setFont(f);
    if (brush.Style != bsClear) {
        // The background is drawn before the text and after the rotation, so it lies under the
        // letters and turns with them.
        painter_->fillRect(QRect(0, 0, fm.horizontalAdvance(s), fm.height()),
                           ToQColor(brush.Color));
    }
    painter_->setPen(ToQColor(font.Color));
    // drawText expects the baseline, which lies one ascent below the top of the cell.
    painter_->drawText(QPoint(0, fm.ascent()), s);
    painter_->restore();
}

// Measures along the baseline and ignores the escapement. Empty text has width 0 but still the
// full line height.
TSize TQtCanvasBackend::TextExtent(const TCanvasFont& font, const std::string& text) {
    const QFontMetrics fm(FontOf(font));
    return {fm.horizontalAdvance(QString::fromStdString(text)), fm.height()};
}

TTextMetrics TQtCanvasBackend::TextMetrics(const TCanvasFont& font) {
    const QFontMetrics fm(FontOf(font));
    TTextMetrics m;
    m.Height = fm.height();
    m.Ascent = fm.ascent();
    m.Descent = fm.descent();
    // Qt can report a negative leading for some fonts; callers get 0 instead.
    m.ExternalLeading = std::max(0, fm.leading());
    m.AveCharWidth = fm.averageCharWidth();
    return m;
}

// A rectangle given at construction comes first, then the whole device; clips set on the painter
// are not taken into account.
TRect TQtCanvasBackend::ClipRect() {
    if (hasClip_) {
        return clip_;
    }
    if (painter_ && painter_->device()) {
        return {0, 0, painter_->device()->width(), painter_->device()->height()};
    }
    return {};
}
