/*
 * Holds a picture as a QImage, with a null bitmap_ meaning empty, and draws it by mapping its
 * pixel grid onto a parallelogram. The loaders empty the object first and store an image only
 * after it has decoded, so a failed load never leaves the old picture behind. All drawing ends in
 * TdkGdipGraphics::DrawImageAlpha, which works on a borrowed painter. The placed picture adds a
 * position, angle and scale, from which both the coordinate mappings and the integer corners used
 * for drawing are derived.
 */
#include "core/ui/gdipbitmap.h"

#include "core/ui/jpegdecode.h"
#include "core/ui/picturelimit.h"
#include "platform/files.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace Dvk::Gdip {

namespace {

constexpr double kGdipTwoPi = 2.0 * std::numbers::pi;

// The transform that puts the picture's top-left corner at p0, its top-right
// corner at p1 and its bottom-left corner at p2 (pixel centres half a pixel in).
QTransform GdipPlacement(int width, int height, int x0, int y0, int x1, int y1, int x2, int y2) {
    // Each edge vector divided by the pixel count is the step for one pixel. A 100 x 50 picture
    // with corners (10, 20), (210, 20) and (10, 120) gets steps of 2, so pixel (100, 50) lands on
    // (210, 120). Both sizes must be above 0, which DrawImageAlpha checks.
    return QTransform(static_cast<double>(x1 - x0) / width, static_cast<double>(y1 - y0) / width,
                      static_cast<double>(x2 - x0) / height, static_cast<double>(y2 - y0) / height,
                      x0, y0);
}

} // namespace

void TdkGdipBitmap::Clear() {
    bitmap_.reset();
}

void TdkGdipBitmap::Draw(QPainter* dc, int x0, int y0, int x1, int y1, int x2, int y2) {
    DrawAlpha(dc, x0, y0, x1, y1, x2, y2, 1.0);
}

void TdkGdipBitmap::DrawAlpha(QPainter* dc, int x0, int y0, int x1, int y1, int x2, int y2,
                              double alpha) {
    // A fresh surface is used for each call, so nearest-neighbour sampling is off here; a caller
    // who wants it uses TdkGdipGraphics directly.
    TdkGdipGraphics graphics;
    if (graphics.Create(dc)) {
        graphics.DrawImageAlpha(*this, x0, y0, x1, y1, x2, y2, alpha);
    }
}

void TdkGdipBitmap::Assign(const TdkGdipBitmap& source) {
    // Clearing first would destroy the source when an object is assigned to itself.
    if (&source == this) {
        return;
    }
    Clear();
    if (source.bitmap_) {
        bitmap_ = std::make_unique<QImage>(
            source.bitmap_->copy(0, 0, source.GetWidth(), source.GetHeight()));
    }
}

std::vector<uint32_t> TdkGdipBitmap::GetPixels() const {
    if (!bitmap_) {
        return {};
    }
    // ARGB32 holds colours not multiplied by alpha, whatever format the picture is kept in. Pixel
    // (x, y) ends up at index y * w + x: with a width of 4, (1, 2) is at 9.
    const QImage argb = bitmap_->convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        std::memcpy(&pixels[static_cast<size_t>(y) * w], argb.constScanLine(y),
                    static_cast<size_t>(w) * 4);
    }
    return pixels;
}

bool TdkGdipBitmap::LoadFromFile(const std::string& path) {
    std::string bytes;
    if (!Platform::Files::ReadWholeFile(path, bytes)) {
        Clear();
        return false;
    }
    return LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool TdkGdipBitmap::LoadFromStream(const std::vector<char>& stream, size_t position) {
    // A position past the end would make the unsigned subtraction below wrap to a huge size. A
    // position exactly at the end passes with size 0, which LoadFromBytes rejects.
    if (position > stream.size()) {
        Clear();
        return false;
    }
    return LoadFromBytes(reinterpret_cast<const uint8_t*>(stream.data()) + position,
                         stream.size() - position);
}

bool TdkGdipBitmap::LoadFromBytes(const uint8_t* data, size_t size) {
    Clear();
    if (size == 0) {
        return false;
    }
    QImage image;
    // The format is chosen from the bytes themselves, so a wrong file extension does not matter.
    if (IsJpegData(data, size)) {
        if (!DecodeJpeg(data, size, image)) {
            return false;
        }
    } else {
        // fromRawData does not copy, so `data` must stay valid until the reader has finished; the
        // decoded image does not refer to it.
        QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                   static_cast<qsizetype>(size));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ApplyPictureLimit();
        QImageReader reader(&buffer);
        // Orientation stored in the file is not applied; the pixels stay in their stored order.
        reader.setAutoTransform(false);
        if (!reader.read(&image)) {
            return false;
        }
    }
    if (image.isNull()) {
        return false;
    }
    bitmap_ = std::make_unique<QImage>(std::move(image));
    return true;
}

bool TdkGdipBitmap::LoadFromClipboard(const QClipboard* clipboard) {
    Clear();
    if (!clipboard) {
        return false;
    }
    const QImage image = clipboard->image();
    if (image.isNull()) {
        return false;
    }
    bitmap_ = std::make_unique<QImage>(image);
    return true;
}

bool TdkGdipBitmap::SaveToStream(std::vector<char>& stream) const {
    if (!bitmap_) {
        return false;
    }
    // Encoding goes to a local buffer first, so a failure part way leaves the caller's stream
    // untouched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(*bitmap_) || bytes.isEmpty()) {
        return false;
    }
    stream.insert(stream.end(), bytes.constBegin(), bytes.constEnd());
    return true;
}

void TdkGdipBitmap::SetImage(const QImage& image) {
    if (image.isNull()) {
        Clear();
    } else {
        bitmap_ = std::make_unique<QImage>(image);
    }
}

bool TdkGdipGraphics::Create(QPainter* dc) {
    // A null painter is refused before Release, so a surface already attached stays in use.
    if (!dc) {
        return false;
    }
    Release();
    painter_ = dc;
    return true;
}

void TdkGdipGraphics::Release() {
    painter_ = nullptr;
}

int TdkGdipGraphics::DrawImage(const TdkGdipBitmap& bitmap, int x0, int y0, int x1, int y1, int x2,
                               int y2) {
    return DrawImageAlpha(bitmap, x0, y0, x1, y1, x2, y2, 1.0);
}

int TdkGdipGraphics::DrawImageAlpha(const TdkGdipBitmap& bitmap, int x0, int y0, int x1, int y1,
                                    int x2, int y2, double alpha) {
    if (!painter_) {
        return 0;
    }
    const QImage* image = bitmap.Image();
    // An empty picture returns 1 as well: 0 stands only for a missing painter.
    if (!image || image->width() <= 0 || image->height() <= 0) {
        return 1;
    }
    // Transform, opacity and render hint are all changed below; save and restore give the painter
    // back to the caller as it was.
    painter_->save();
    // The `true` combines the placement with the painter's existing transform instead of replacing
    // it.
    painter_->setTransform(GdipPlacement(image->width(), image->height(), x0, y0, x1, y1, x2, y2),
                           true);
    // Alpha is limited to 0..1 and multiplies the opacity already set: 0.5 on a painter at 0.5
    // draws at 0.25.
    painter_->setOpacity(painter_->opacity() * std::clamp(alpha, 0.0, 1.0));
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, !nearest_);
    painter_->drawImage(QPointF(0.0, 0.0), *image);
    painter_->restore();
    return 1;
}

TPoint2 TdkGdipBitmapEx::WorldToPixel(double x, double y) const {
    TPoint2 p;
    WorldToPixelXY(p.x, p.y, x, y);
    return p;
}

TPoint2 TdkGdipBitmapEx::PixelToWorld(double u, double v) const {
    TPoint2 p;
    PixelToWorldXY(p.x, p.y, u, v);
    return p;
}

void TdkGdipBitmapEx::DrawPlaced(QPainter* dc) {
    const TPoint o = GetOriginCorner();
    const TPoint w = GetWidthCorner();
    const TPoint h = GetHeightCorner();
    Draw(dc, o.x, o.y, w.x, w.y, h.x, h.y);
}

// The inverse of PixelToWorldXY, solved by determinants. With a 100 x 50 picture, Scale 2, Angle 0
// and X = 10, x = 30 gives dx = 20, det = 200 * 100 and u = 100 * 20 / 20000 * 100 = 10.
void TdkGdipBitmapEx::WorldToPixelXY(double& u, double& v, double x, double y) const {
    const double width = GetWidth();
    const double height = GetHeight();
    const double c = std::cos(Angle);
    const double s = std::sin(Angle);
    // (dx, dy) = M (u / width, v / height) with M = [[W c, H s], [-W s, H c]].
    const double a = width * Scale * c;
    const double b = height * Scale * s;
    const double cc = -width * Scale * s;
    const double d = height * Scale * c;
    const double det = a * d - b * cc;
    // The determinant equals width * height * Scale squared, so it is zero for an empty picture or
    // a zero scale, where no inverse exists.
    if (det == 0.0) {
        u = 0.0;
        v = 0.0;
        return;
    }
    const double dx = x - X;
    const double dy = y - Y;
    u = (d * dx - b * dy) / det * width;
    v = (-cc * dx + a * dy) / det * height;
}

// A positive angle turns the width axis towards smaller y. With Scale 2 and a quarter turn, pixel
// (10, 0) lies at (X, Y - 20).
void TdkGdipBitmapEx::PixelToWorldXY(double& x, double& y, double u, double v) const {
    const double c = std::cos(Angle);
    const double s = std::sin(Angle);
    x = X + u * Scale * c + v * Scale * s;
    y = Y - u * Scale * s + v * Scale * c;
}

void TdkGdipBitmapEx::SetPosition(double x, double y) {
    X = x;
    Y = y;
}

void TdkGdipBitmapEx::Move(double dx, double dy) {
    X += dx;
    Y += dy;
}

// Remembers the pixel under the point, rescales, then shifts the picture so that pixel is back
// under it. From X = 0 and Scale 1, unrotated, zooming to 2 at x = 100 moves that pixel to 200, so
// X becomes -100. The shift uses the scale SetScale really stored, so a refused or adjusted value
// still works.
void TdkGdipBitmapEx::ZoomAt(int x, int y, double scale) {
    const TPoint2 p = WorldToPixel(x, y);
    SetScale(scale);
    const TPoint2 q = PixelToWorld(p.x, p.y);
    Move(x - q.x, y - q.y);
}

void TdkGdipBitmapEx::RotateAt(int x, int y, double angle) {
    const TPoint2 p = WorldToPixel(x, y);
    SetAngle(angle);
    const TPoint2 q = PixelToWorld(p.x, p.y);
    Move(x - q.x, y - q.y);
}

// Only the difference between the two directions counts. A whole turn too many in it, where the
// measured angle wraps, leaves the picture looking the same.
void TdkGdipBitmapEx::RotateByDrag(int pivotX, int pivotY, int x, int y, int dx, int dy) {
    const double now = ScreenAngle(TPoint2(x - pivotX, y - pivotY));
    const double before = ScreenAngle(TPoint2(x - dx - pivotX, y - dy - pivotY));
    RotateAt(pivotX, pivotY, Angle + now - before);
}

void TdkGdipBitmapEx::SetScale(double scale) {
    // Written as a negation so that NaN is refused too.
    if (!(scale > 0.0)) {
        return;
    }
    const int longer = std::max(GetWidth(), GetHeight());
    // A 200 x 100 picture at 0.001 would be under one unit on both sides, so the scale becomes 1 /
    // 200 = 0.005. The test on `longer` keeps an empty picture from dividing by zero.
    if (longer > 0 && GetWidth() < 1.0 / scale && GetHeight() < 1.0 / scale) {
        scale = 1.0 / longer;
    }
    Scale = scale;
}

void TdkGdipBitmapEx::SetAngle(double angle) {
    // An infinite angle would keep the loops below running for ever, as subtracting a turn does
    // not change it.
    if (!std::isfinite(angle)) {
        return;
    }
    // Far-off values are reduced at once; turn by turn they would never end.
    if (std::fabs(angle) > 1e6) {
        angle = std::fmod(angle, kGdipTwoPi);
    }
    // The sign is kept: 7.0 becomes about 0.717 and -7.0 about -0.717.
    while (angle > kGdipTwoPi) {
        angle -= kGdipTwoPi;
    }
    while (angle < -kGdipTwoPi) {
        angle += kGdipTwoPi;
    }
    Angle = angle;
}

TPoint TdkGdipBitmapEx::GetOriginCorner() const {
    // The cast cuts towards zero: 10.7 gives 10 and -10.7 gives -10.
    return {static_cast<int32_t>(X), static_cast<int32_t>(Y)};
}

TPoint TdkGdipBitmapEx::GetWidthCorner() const {
    const double w = GetWidth() * Scale;
    // The edge is truncated before X is added, and the sum is cut again: X = 10.6 with an edge of
    // 20.7 gives 30.6 and so 30, where adding first would give 31.
    return {static_cast<int32_t>(X + std::trunc(w * std::cos(Angle))),
            static_cast<int32_t>(Y - std::trunc(w * std::sin(Angle)))};
}

TPoint TdkGdipBitmapEx::GetHeightCorner() const {
    const double h = GetHeight() * Scale;
    return {static_cast<int32_t>(X + std::trunc(h * std::sin(Angle))),
            static_cast<int32_t>(Y + std::trunc(h * std::cos(Angle)))};
}

TPoint TdkGdipBitmapEx::GetFarCorner() const {
    const double w = GetWidth() * Scale;
    const double h = GetHeight() * Scale;
    const double c = std::cos(Angle);
    const double s = std::sin(Angle);
    // Both edges are truncated separately, as in the two neighbouring corners, so the four corners
    // agree with each other before the final cut.
    return {static_cast<int32_t>(X + std::trunc(w * c) + std::trunc(h * s)),
            static_cast<int32_t>(Y - std::trunc(w * s) + std::trunc(h * c))};
}

TRect TdkGdipBitmapEx::GetBounds() const {
    const TPoint corners[4] = {GetOriginCorner(), GetWidthCorner(), GetHeightCorner(),
                               GetFarCorner()};
    // Starts from a real corner and not from zero, so a picture lying away from the plane's origin
    // is not stretched to it. An empty picture gives a rectangle of no size at its position.
    TRect r(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const TPoint& p : corners) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

} // namespace Dvk::Gdip
