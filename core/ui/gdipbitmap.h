#pragma once
// Pictures: holding one picture, loading it (BMP, PNG, GIF, TIFF through Qt's
// readers, JPEG through libjpeg) from a file, bytes or the clipboard, saving it
// as PNG, copying it, reading its pixels, and drawing it on a parallelogram
// given by three points, optionally translucent. TdkGdipBitmapEx places a
// picture on a plane (position, angle, scale) and maps between plane and pixel
// coordinates.

#include "core/point.h"
#include "core/rect.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QClipboard;
class QPainter;

namespace Dvk::Gdip {

class TdkGdipBitmap {
public:
    TdkGdipBitmap() = default;
    virtual ~TdkGdipBitmap() = default;
    TdkGdipBitmap(const TdkGdipBitmap&) = delete;
    TdkGdipBitmap& operator=(const TdkGdipBitmap&) = delete;

    // Releases the picture; the object is empty.
    virtual void Clear();
    // The picture's top-left corner at (x0, y0), its top-right at (x1, y1), its
    // bottom-left at (x2, y2); opaque.
    virtual void Draw(QPainter* dc, int x0, int y0, int x1, int y1, int x2, int y2);
    // The same with the alpha (1.0 opaque, 0.5 half transparent). Nothing without
    // a painter or a picture.
    virtual void DrawAlpha(QPainter* dc, int x0, int y0, int x1, int y1, int x2, int y2,
                           double alpha);
    // A copy of the source's picture in its own pixel format; empty from an empty one.
    virtual void Assign(const TdkGdipBitmap& source);
    // width x height pixels as 0xAARRGGBB, top row first.
    virtual std::vector<uint32_t> GetPixels() const;
    // False when the file cannot be read or holds no picture; the object is
    // then empty.
    virtual bool LoadFromFile(const std::string& path);
    // The picture that starts at `position`; bytes after its end are ignored.
    // False (and empty) when no picture could be read.
    virtual bool LoadFromStream(const std::vector<char>& stream, size_t position = 0);
    virtual bool LoadFromClipboard(const QClipboard* clipboard);
    // Appends the PNG form of the picture. False, with the stream unchanged,
    // when there is no picture or the encoder fails.
    virtual bool SaveToStream(std::vector<char>& stream) const;

    int GetWidth() const { return bitmap_ ? bitmap_->width() : 0; }
    int GetHeight() const { return bitmap_ ? bitmap_->height() : 0; }
    bool IsEmpty() const { return !bitmap_; }
    // The picture for drawing code of its own; null when empty.
    const QImage* Image() const { return bitmap_.get(); }
    // Takes a picture (a null image empties the object).
    void SetImage(const QImage& image);

protected:
    bool LoadFromBytes(const uint8_t* data, size_t size);

    std::unique_ptr<QImage> bitmap_;
};

// A drawing surface for pictures over a painter (not owned).
class TdkGdipGraphics {
public:
    virtual ~TdkGdipGraphics() = default;
    // False for a null painter; otherwise the surface draws on it.
    virtual bool Create(QPainter* dc);
    virtual void Release();
    // 0 without a surface (nothing drawn), 1 when drawn.
    virtual int DrawImage(const TdkGdipBitmap& bitmap, int x0, int y0, int x1, int y1, int x2,
                          int y2);
    virtual int DrawImageAlpha(const TdkGdipBitmap& bitmap, int x0, int y0, int x1, int y1, int x2,
                               int y2, double alpha);
    // Nearest-neighbour sampling in place of smooth scaling.
    void SetNearestNeighbour(bool nearest) { nearest_ = nearest; }

private:
    QPainter* painter_ = nullptr;
    bool nearest_ = false;
};

// A picture placed on a plane: its top-left corner at (X, Y), turned by Angle
// (radians), Scale plane units per picture pixel.
class TdkGdipBitmapEx : public TdkGdipBitmap {
public:
    double X = 0.0;
    double Y = 0.0;
    double Angle = 0.0;
    double Scale = 1.0;

    virtual TPoint2 WorldToPixel(double x, double y) const;
    virtual TPoint2 PixelToWorld(double u, double v) const;
    // Draws the picture at its origin, width and height corners.
    virtual void DrawPlaced(QPainter* dc);
    virtual void WorldToPixelXY(double& u, double& v, double x, double y) const;
    virtual void PixelToWorldXY(double& x, double& y, double u, double v) const;
    virtual void SetPosition(double x, double y);
    virtual void Move(double dx, double dy);
    // Scale or angle changed about the plane point (x, y), which stays in place.
    virtual void ZoomAt(int x, int y, double scale);
    virtual void RotateAt(int x, int y, double angle);
    // Turns the picture about the pivot by the change in direction of a drag
    // from (x - dx, y - dy) to (x, y).
    virtual void RotateByDrag(int pivotX, int pivotY, int x, int y, int dx, int dy);

    // Values not above 0 are ignored; a scale at which both sides would be
    // shorter than one unit becomes 1 / (the longer side in pixels).
    void SetScale(double scale);
    // Brought within (-2 pi, 2 pi]; a value that is not finite is ignored.
    void SetAngle(double angle);

    TPoint GetOriginCorner() const;
    TPoint GetWidthCorner() const;
    TPoint GetHeightCorner() const;
    TPoint GetFarCorner() const;
    TRect GetBounds() const;
};

} // namespace Dvk::Gdip
