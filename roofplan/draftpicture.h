#pragma once
// A picture underlay: a raster picture (scanned plan, aerial photograph, map)
// laid under the model at a place, scale and rotation so that buildings and
// sites can be traced over it. The model keeps the picture as its PNG bytes and
// pixel size; decoding and painting the pixels is the user interface's part
// (cadview/ui/draftpicturedraw.h).
//
// The origin is the model point of the picture's lower-left corner; the azimuth
// (radians, counter-clockwise from the model x axis) is the direction of the
// pixel rows; the scale is metres per pixel.

#include "core/binfile.h"
#include "core/point.h"
#include "geometry/plate.h"

#include <functional>
#include <string>
#include <vector>

class TCanvas;
class TDraftPicture;
class TDrawInfo;

// Paints a picture's pixels onto the parallelogram of its upper-left,
// upper-right and lower-left corners (client pixels of the canvas) with an
// opacity of 0..1. The surface's part: the Qt painter draws on canvases with a
// Qt surface and leaves others alone.
class TDraftPicturePainter {
public:
    virtual ~TDraftPicturePainter() = default;
    virtual void Paint(TCanvas& canvas, const TDraftPicture& picture, const TPoint& upperLeft,
                       const TPoint& upperRight, const TPoint& lowerLeft, double opacity) = 0;
};

class TDraftPicture {
public:
    enum TDrawOrder : int { kBackground = 0, kForeground = 1 };

    TDraftPicture() = default;
    // Copies the picture, the placement, name, opacity, visibility and draw
    // order; the outline is a new empty plate.
    TDraftPicture(const TDraftPicture& other);
    // Copies everything, the outline's points as well.
    TDraftPicture& Assign(const TDraftPicture& other);
    TDraftPicture& operator=(const TDraftPicture& other) { return Assign(other); }
    virtual ~TDraftPicture() = default;

    // The picture: its PNG bytes with their pixel size. False, with the
    // picture unchanged, when the bytes do not start with a PNG header whose
    // size is positive; bytes after the picture are kept as they are.
    bool SetPng(const std::vector<char>& png);
    // A picture taken from a decoder of its own: size and PNG form together.
    void SetImage(int width, int height, const std::vector<char>& png);
    void ClearImage();
    const std::vector<char>& GetPng() const { return png_; }
    bool IsEmpty() const { return pixelWidth_ <= 0 || pixelHeight_ <= 0; }
    int GetPixelWidth() const { return pixelWidth_; }
    int GetPixelHeight() const { return pixelHeight_; }

    double GetAzimuth() const { return azimuth_; }
    // Brought within -2 pi .. 2 pi by whole turns.
    void SetAzimuth(double radians);
    double GetAzimuthDeg() const;
    void SetAzimuthDeg(double degrees);
    double GetScale() const { return scale_; }
    // Values not greater than 0 are ignored.
    void SetScale(double metresPerPixel);

    // Model width and height in metres (0 without a picture).
    double GetWidth() const { return pixelWidth_ * scale_; }
    double GetHeight() const { return pixelHeight_ * scale_; }
    TPoint2 GetOrigin() const { return {originX_, originY_}; }
    TPoint2 GetLowerRight() const;
    TPoint2 GetUpperLeft() const;
    TPoint2 GetUpperRight() const;
    void SetOrigin(double x, double y);
    void Move(double dx, double dy);

    double GetOpacity() const { return opacity_; }
    // Above 1 gives opacity 0, below 0 opacity 1, otherwise 1 - t.
    void SetTransparency(double t);
    double GetTransparency() const { return 1.0 - opacity_; }

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    int GetDrawOrder() const { return drawOrder_; }
    void SetDrawOrder(int order) { drawOrder_ = order; }

    // Pixel x to the right from the left edge, y downwards from the top row;
    // (0, 0) both ways without a picture.
    TPoint2 ModelToPixel(const TPoint2& model) const;
    TPoint2 PixelToModel(const TPoint2& pixel) const;
    // The point's pixel, truncated toward zero, lies inside the picture.
    bool Contains(const TPoint2& model) const;

    // The picture on its corners at height 0 through a plan mapping, with its
    // opacity; hidden pictures are left out. Nothing is painted for an empty
    // picture or corners that map to no finite pixel. The document, the CAD
    // view and the plans of objects draw through PaintMapped with their own
    // mappings (document/draftpicturedrawing.h).
    void DrawOnPlan(TCanvas& canvas, TDraftPicturePainter& painter, const TDrawInfo& plan) const;
    // When visible, a square of 5 pixels either side of each corner (upper-left,
    // upper-right, lower-left, lower-right) in a red pen of width 1 on white.
    void DrawHandles(TCanvas& canvas, const TDrawInfo& plan) const;

    // Refilled with the corners upper-left, upper-right, lower-right, lower-left
    // at height 0.
    Tplate& GetOutline();

    // The tagged record nested in the project document and in roof plans.
    void Write(HBINFILE file) const;
    // Absent fields keep their values. A picture that cannot be read leaves the
    // picture empty while the other fields are read. False, with nothing
    // changed, when a section length is bad.
    bool Read(HBINFILE file);

    // The corners upper-left, upper-right and lower-left through the mapping
    // to client positions, rounded to pixels, to the painter, whether the
    // picture is visible or not.
    void PaintMapped(TCanvas& canvas, TDraftPicturePainter& painter,
                     const std::function<TPoint2(const TPoint2&)>& map) const;

private:

    std::vector<char> png_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    double originX_ = 0.0;
    double originY_ = 0.0;
    double azimuth_ = 0.0;
    double scale_ = 0.1;
    std::string name_;
    double opacity_ = 1.0;
    bool visible_ = true;
    int drawOrder_ = kBackground;
    Tplate outline_;
};

// The pixel size of a PNG picture from its header; false when the bytes from
// the position do not start with a PNG signature and header chunk.
bool ReadPngSize(const std::vector<char>& bytes, size_t position, int& width, int& height);

// A plan point's pixel through the mapping, unrounded.
TPoint2 PlanPixel(const TDrawInfo& plan, const TPoint2& p);
