/*
 * Places a PNG image as a rectangle in the model plane, converts points between the model and the
 * image's pixels, saves and loads it as tagged records, and passes it to a painter. The image
 * stays as PNG bytes; just its size is parsed, from the header. The origin (the lower left
 * corner), the azimuth in radians and the scale fix the placement, and the corners are worked out
 * from them on request. DrawOnDocument, DrawOnDrawer, DrawOnPlan and DrawOnPlanOf differ in their
 * mapping and visibility test and share PaintMapped.
 */
#include "document/draftpicture.h"

#include "core/canvas.h"
#include "core/sections.h"
#include "document/documentdrawer.h"
#include "core/drawinfo.h"
#include "document/kage.h"
#include "model/buttai.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Each byte goes through uint8_t first, since a plain char of 0x80 or more may be negative and
// would sign-extend over the higher bytes. Bytes 00 00 01 2C give 300. The caller makes sure that
// at + 3 lies within the vector.
uint32_t BigEndian32(const std::vector<char>& b, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3]));
}

} // namespace

bool ReadPngSize(const std::vector<char>& bytes, size_t position, int& width, int& height) {
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The first test keeps the subtraction from wrapping below zero. The 24 bytes are the
    // signature (8), the first chunk's length and type (4 each) and the width and height (4 each).
    if (position > bytes.size() || bytes.size() - position < 24) {
        return false;
    }
    for (size_t i = 0; i < sizeof kSignature; ++i) {
        if (static_cast<unsigned char>(bytes[position + i]) != kSignature[i]) {
            return false;
        }
    }
    if (bytes[position + 12] != 'I' || bytes[position + 13] != 'H' || bytes[position + 14] != 'D' ||
        bytes[position + 15] != 'R') {
        return false;
    }
    const uint32_t w = BigEndian32(bytes, position + 16);
    const uint32_t h = BigEndian32(bytes, position + 20);
    // A size above 0x7fffffff would not fit the int results. On failure width and height keep the
    // caller's values.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The outline is left out and starts at its default, whereas Assign copies it.
TDraftPicture::TDraftPicture(const TDraftPicture& other)
    : png_(other.png_), pixelWidth_(other.pixelWidth_), pixelHeight_(other.pixelHeight_),
      originX_(other.originX_), originY_(other.originY_), azimuth_(other.azimuth_),
      scale_(other.scale_), name_(other.name_), opacity_(other.opacity_), visible_(other.visible_),
      drawOrder_(other.drawOrder_) {}

TDraftPicture& TDraftPicture::Assign(const TDraftPicture& other) {
    if (this != &other) {
        png_ = other.png_;
        pixelWidth_ = other.pixelWidth_;
        pixelHeight_ = other.pixelHeight_;
        originX_ = other.originX_;
        originY_ = other.originY_;
        azimuth_ = other.azimuth_;
        scale_ = other.scale_;
        name_ = other.name_;
        opacity_ = other.opacity_;
        visible_ = other.visible_;
        drawOrder_ = other.drawOrder_;
        outline_.CopyFrom(other.outline_);
    }
    return *this;
}

// Bytes without a usable PNG header leave the current image in place.
bool TDraftPicture::SetPng(const std::vector<char>& png) {
    int w = 0;
    int h = 0;
    if (!ReadPngSize(png, 0, w, h)) {
        return false;
    }
    SetImage(w, h, png);
    return true;
}

// The size is taken as given and not compared with the bytes. A zero or negative size drops the
// image but keeps placement, name and opacity.
void TDraftPicture::SetImage(int width, int height, const std::vector<char>& png) {
    if (width <= 0 || height <= 0) {
        ClearImage();
        return;
    }
    png_ = png;
    pixelWidth_ = width;
    pixelHeight_ = height;
}

void TDraftPicture::ClearImage() {
    png_.clear();
    pixelWidth_ = 0;
    pixelHeight_ = 0;
}

void TDraftPicture::SetAzimuth(double radians) {
    if (!std::isfinite(radians)) {
        return; // a whole-turn fold of infinity never ends
    }
    // Cuts down angles beyond a million turns so that the loops below stay short. The fold keeps
    // the sign and leaves a full turn as it is: 450 degrees becomes 90, -450 becomes -90.
    if (std::fabs(radians) > 2 * kPi * 1e6) {
        radians = std::fmod(radians, 2 * kPi);
    }
    while (radians > 2 * kPi) {
        radians -= 2 * kPi;
    }
    while (radians < -2 * kPi) {
        radians += 2 * kPi;
    }
    azimuth_ = radians;
}

double TDraftPicture::GetAzimuthDeg() const {
    return azimuth_ * 180.0 / kPi;
}

void TDraftPicture::SetAzimuthDeg(double degrees) {
    SetAzimuth(degrees * kPi / 180.0);
}

void TDraftPicture::SetScale(double metresPerPixel) {
    // Zero, negative and not-a-number values fail this test, and the previous scale stays.
    if (metresPerPixel > 0) {
        scale_ = metresPerPixel;
    }
}

// The bottom edge runs along (cos, sin) and the left edge along (-sin, cos). With origin (10, 20),
// width 4, height 3 and a quarter turn, the lower right is (10, 24), the upper left (7, 20) and
// the upper right (7, 24).
TPoint2 TDraftPicture::GetLowerRight() const {
    const double w = GetWidth();
    return {originX_ + w * std::cos(azimuth_), originY_ + w * std::sin(azimuth_)};
}

TPoint2 TDraftPicture::GetUpperLeft() const {
    const double h = GetHeight();
    return {originX_ - h * std::sin(azimuth_), originY_ + h * std::cos(azimuth_)};
}

TPoint2 TDraftPicture::GetUpperRight() const {
    const double w = GetWidth();
    const double h = GetHeight();
    const double c = std::cos(azimuth_);
    const double s = std::sin(azimuth_);
    return {originX_ + w * c - h * s, originY_ + w * s + h * c};
}

void TDraftPicture::SetOrigin(double x, double y) {
    originX_ = x;
    originY_ = y;
}

void TDraftPicture::Move(double dx, double dy) {
    originX_ += dx;
    originY_ += dy;
}

// Stored as its complement: 0.3 gives opacity 0.7. Values above 1 give 0; negative ones and
// not-a-number fall through to fully opaque.
void TDraftPicture::SetTransparency(double t) {
    if (t > 1) {
        opacity_ = 0.0;
    } else if (t >= 0) {
        opacity_ = 1.0 - t;
    } else {
        opacity_ = 1.0;
    }
}

// Solves for the fractions s along the bottom edge and t up the left edge; the determinant is W *
// H. Pixel rows count down from the top, so t is flipped. Unturned at origin (0, 0), with 400 x
// 200 pixels covering 200 x 100 metres, model (50, 25) gives s = t = 0.25 and pixel (100, 150).
TPoint2 TDraftPicture::ModelToPixel(const TPoint2& model) const {
    if (IsEmpty()) {
        return {0.0, 0.0};
    }
    const double W = GetWidth();
    const double H = GetHeight();
    const double dx = model.x - originX_;
    const double dy = model.y - originY_;
    const double a1 = std::cos(azimuth_) * W;
    const double c1 = std::sin(azimuth_) * W;
    const double e1 = -std::sin(azimuth_) * H;
    const double g1 = std::cos(azimuth_) * H;
    const double k = 1.0 / (a1 * g1 - c1 * e1);
    const double s = (g1 * dx - e1 * dy) * k;
    const double t = (-c1 * dx + a1 * dy) * k;
    return {pixelWidth_ * s, pixelHeight_ - pixelHeight_ * t};
}

// The inverse of ModelToPixel: in the same example pixel (100, 150) gives s = t = 0.25 and returns
// to (50, 25).
TPoint2 TDraftPicture::PixelToModel(const TPoint2& pixel) const {
    if (IsEmpty()) {
        return {0.0, 0.0};
    }
    const double s = pixel.x / pixelWidth_;
    const double t = (pixelHeight_ - pixel.y) / pixelHeight_;
    const double W = GetWidth();
    const double H = GetHeight();
    return {originX_ + s * W * std::cos(azimuth_) - t * H * std::sin(azimuth_),
            originY_ + s * W * std::sin(azimuth_) + t * H * std::cos(azimuth_)};
}

bool TDraftPicture::Contains(const TPoint2& model) const {
    if (IsEmpty()) {
        return false;
    }
    const TPoint2 p = ModelToPixel(model);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        return false;
    }
    // Compared before truncating so that huge values cannot overflow an int.
    const double x = std::trunc(p.x);
    const double y = std::trunc(p.y);
    // The upper bounds are exclusive: with a width of 400, column 399.9 truncates to 399 and is
    // inside, 400 is outside.
    return x >= 0 && x < pixelWidth_ && y >= 0 && y < pixelHeight_;
}

// The reference is to a member that each call refills from the current placement, so points read
// earlier do not follow a later move. The order is upper left, upper right, lower right, lower
// left.
Tplate& TDraftPicture::GetOutline() {
    const TPoint2 ul = GetUpperLeft();
    const TPoint2 ur = GetUpperRight();
    const TPoint2 lr = GetLowerRight();
    const TPoint2 ll = GetOrigin();
    outline_.Allocate(4);
    outline_.SetPointCount(4);
    outline_.SetPoint(0, TPoint3(ul.x, ul.y, 0.0));
    outline_.SetPoint(1, TPoint3(ur.x, ur.y, 0.0));
    outline_.SetPoint(2, TPoint3(lr.x, lr.y, 0.0));
    outline_.SetPoint(3, TPoint3(ll.x, ll.y, 0.0));
    return outline_;
}

// The tags must match the cases in Read. The pixel size is not written, because Read takes it from
// the PNG header again.
void TDraftPicture::Write(HBINFILE file) const {
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteStream(file, png_);
    record.Next(3);
    BinWriteDouble(file, originX_);
    record.Next(4);
    BinWriteDouble(file, originY_);
    record.Next(5);
    BinWriteDouble(file, azimuth_);
    record.Next(6);
    BinWriteDouble(file, scale_);
    record.Next(7);
    BinWriteZString(file, name_); // at most 1000 bytes and the zero
    record.Next(8);
    BinWriteDouble(file, opacity_);
    record.Next(9);
    BinWriteInt(file, visible_ ? 1 : 0);
    record.Next(10);
    BinWriteInt(file, drawOrder_);
    record.End();
}

bool TDraftPicture::Read(HBINFILE file) {
    // Works on a copy, so a failed read leaves this picture unchanged and a record missing from
    // the file keeps its present value.
    TDraftPicture read(*this);
    const TReadResult result = ReadRecord(file, [&read](HBINFILE f, int32_t tag, int32_t length) {
        auto readDouble = [&](double& target) {
            if (length >= 8) {
                target = BinReadDouble(f);
            }
        };
        switch (tag) {
        case 2: {
            std::vector<char> bytes;
            BinReadToStream(f, bytes, length);
            if (!read.SetPng(bytes)) {
                read.ClearImage();
            }
            break;
        }
        case 3:
            readDouble(read.originX_);
            break;
        case 4:
            readDouble(read.originY_);
            break;
        case 5:
            readDouble(read.azimuth_); // stored as read, without folding
            break;
        case 6: {
            // Starts at 0 so that a record too short to hold a double reaches SetScale as 0 and is
            // ignored.
            double scale = 0.0;
            readDouble(scale);
            read.SetScale(scale);
            break;
        }
        case 7: {
            std::string bytes;
            BinReadString(f, bytes, length);
            // The explicit length 3 is needed because the leading zero byte would otherwise end
            // the literal. The name stops at the first zero or line break; with none, end is npos
            // and the whole string is taken.
            const size_t end = bytes.find_first_of(std::string("\0\r\n", 3));
            read.name_ = bytes.substr(0, end);
            break;
        }
        case 8:
            // Taken as stored, without the limits SetTransparency applies.
            readDouble(read.opacity_);
            break;
        case 9:
            if (length >= 4) {
                read.visible_ = BinReadInt(f) != 0;
            }
            break;
        case 10:
            if (length >= 4) {
                read.drawOrder_ = BinReadInt(f);
            }
            break;
        default:
            break;
        }
    });
    if (result == TReadResult::BadLength) {
        return false;
    }
    // The copy in read has a default outline, which Assign would put over the present one, so that
    // is set aside and restored.
    Tplate outline = outline_;
    Assign(read);
    outline_ = outline;
    return true;
}

void TDraftPicture::PaintMapped(TCanvas& canvas, TDraftPicturePainter& painter,
                                const std::function<TPoint2(const TPoint2&)>& map) const {
    if (IsEmpty()) {
        return;
    }
    // Three corners fix the parallelogram, and the painter gets them in this order: upper left,
    // upper right, lower left.
    const std::array<TPoint2, 3> corners{map(GetUpperLeft()), map(GetUpperRight()),
                                         map(GetOrigin())};
    std::array<TPoint, 3> pixels;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const TPoint2& c = corners[i];
        // The limit keeps the rounded values within int32_t. One bad corner is enough to skip the
        // whole picture.
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || std::fabs(c.x) > 1e9 ||
            std::fabs(c.y) > 1e9) {
            return; // no view yet, or corners far beyond any surface
        }
        pixels[i] = {static_cast<int32_t>(std::lround(c.x)),
                     static_cast<int32_t>(std::lround(c.y))};
    }
    painter.Paint(canvas, *this, pixels[0], pixels[1], pixels[2], opacity_);
}

void TDraftPicture::DrawOnDocument(TCanvas& canvas, TDraftPicturePainter& painter,
                                   const Tkage& document) const {
    if (visible_) {
        PaintMapped(canvas, painter, [&](const TPoint2& p) {
            return document.WorldToScreen({p.x, p.y, 0.0});
        });
    }
}

void TDraftPicture::DrawOnDrawer(TCanvas& canvas, TDraftPicturePainter& painter,
                                 const TDocumentDrawer& drawer) const {
    if (visible_) {
        PaintMapped(canvas, painter, [&](const TPoint2& p) {
            return drawer.WorldToScreen({p.x, p.y, 0.0});
        });
    }
}

namespace {

// Widens the plan's integer pixel to the point type that PaintMapped's mapping returns; rounding
// there leaves it unchanged.
TPoint2 PlanPixel(const TDrawInfo& plan, const TPoint2& p) {
    const TPoint s = plan.ToScreen(p);
    return TPoint2(s.x, s.y);
}

} // namespace

void TDraftPicture::DrawOnPlan(TCanvas& canvas, TDraftPicturePainter& painter,
                               const TDrawInfo& plan) const {
    if (visible_) {
        PaintMapped(canvas, painter, [&](const TPoint2& p) { return PlanPixel(plan, p); });
    }
}

// Does not look at visible_, so a hidden picture is painted too; an empty one is still skipped in
// PaintMapped.
void TDraftPicture::DrawOnPlanOf(TCanvas& canvas, TDraftPicturePainter& painter,
                                 const TDrawInfo& plan, const Tbuttai& object) const {
    PaintMapped(canvas, painter, [&](const TPoint2& p) {
        return PlanPixel(plan, Tbuttai::WorldToLocal(object, p));
    });
}

// Changes the canvas pen and brush without restoring them, so a caller that needs its own must set
// them again. A corner at pixel (100, 50) gets a square from (95, 45) to (105, 55).
void TDraftPicture::DrawHandles(TCanvas& canvas, const TDrawInfo& plan) const {
    if (!visible_) {
        return;
    }
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Color = clWhite;
    canvas.Brush.Style = bsSolid;
    const std::array<TPoint2, 4> corners{GetUpperLeft(), GetUpperRight(), GetOrigin(),
                                         GetLowerRight()};
    for (const TPoint2& corner : corners) {
        const TPoint p = plan.ToScreen(corner);
        canvas.Rectangle(p.x - 5, p.y - 5, p.x + 5, p.y + 5);
    }
}
