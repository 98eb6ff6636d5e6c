/*
 * Converts between model coordinates, the view window and the pixels of a canvas rectangle, and
 * works out the views that follow from zooming, panning and turning. The drawer keeps the
 * rectangle and its own copy of the view; scale and origin are computed from these two at each
 * call, so they cannot go stale. SetRect fits the window to the rectangle's shape, on which the
 * single scale for both axes relies. Zoom and PanView return a new view and leave the old one
 * alone, so the caller has to load the result. MakeDrawingOrder, in contrast, changes the plates
 * it is given.
 */
#include "cadview/caddrawer.h"
#include "core/angle.h"

#include "core/numutil.h"
#include "core/tolerance.h"
#include "document/kage.h"
#include "geometry/drawingorder.h"
#include "geometry/plate.h"
#include "geometry/projection.h"
#include "model/buttai.h"
#include "model/sun.h"

#include <cmath>
#include <numbers>

namespace {

using Angle::kPi;
// Below every plate height: the start of the frontmost-plate search.
constexpr double kNoHeight = -9999.0;

double Radians(double degrees) {
    return degrees * (1.0 / 180.0) * kPi;
}

// The front view's vertical pan; nothing in the other views, whose window y
// moves the picture itself.
double FrontOffsetOf(const TViewInfo& view) {
    return IsEqualFine(Radians(view.GetElevation()), 0.0) ? view.GetFrontOffset() : 0.0;
}

// Halves go away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3, while 2.4 becomes 2.
double RoundHalfAway(double v) {
    return std::trunc(v > 0 ? v + 0.5 : v - 0.5);
}

} // namespace

TViewRect ToViewRect(const TRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

TCadDrawer::TCadDrawer(TCanvas* canvas, const TRect& rect) : canvas_(canvas), rect_(rect) {}

// The base class is copied by its own constructor and the members of this class by the assignment
// below. Both drawers then paint on the same canvas.
TCadDrawer::TCadDrawer(const TCadDrawer& other) : TDocumentDrawer(other), canvas_(nullptr) {
    *this = other;
}

TCadDrawer& TCadDrawer::operator=(const TCadDrawer& other) {
    if (this == &other) {
        return *this;
    }
    canvas_ = other.canvas_;
    // The fit inside SetRect works on the old view; the source's view then
    // replaces it unchanged.
    rect_ = other.rect_;
    colors_ = other.colors_;
    viewSetting_ = other.viewSetting_;
    view_ = other.view_;
    siteAzimuth_ = other.siteAzimuth_;
    sun_ = other.sun_;
    picturePainter_ = other.picturePainter_;
    sceneShadows_ = other.sceneShadows_;
    return *this;
}

void TCadDrawer::SetRect(const TRect& rect) {
    // Stored first, because the fit reads rect_.
    rect_ = rect;
    FitViewToRect();
}

void TCadDrawer::FitViewToRect() {
    if (rect_.Width() == 0) {
        return; // no shape to match; the window stays as it is
    }
    // The handler is set aside and put back, so the drawer's view keeps it whatever the fitted
    // record carries.
    auto change = view_.OnChange;
    view_ = TViewInfo::FitToRect(view_, ToViewRect(rect_));
    view_.OnChange = change;
}

int TCadDrawer::GetModuleColourMode() const {
    return viewSetting_ ? viewSetting_->ModuleColorMode : 0;
}

void TCadDrawer::LoadView(double siteAzimuth, const TViewInfo& view) {
    siteAzimuth_ = siteAzimuth;
    view_ = view;
    view_.OnChange = nullptr; // the drawer's copy announces nothing
}

// Without a sun the answer is 0, which a caller cannot tell from a sun at altitude 0.
double TCadDrawer::GetSunAltitude() const {
    return sun_ ? sun_->GetAltitude() : 0.0;
}

double TCadDrawer::GetSunAzimuth() const {
    return sun_ ? sun_->Azimuth : 0.0;
}

// Pixels per unit of the view: a rectangle 800 wide over a window from -20 to 20 gives 20. The
// window must have a width.
double TCadDrawer::GetScaleX() const {
    return (rect_.right - rect_.left) / (view_.GetXMax() - view_.GetXMin());
}

// The pixel where the view's point (0, 0) falls. With scale 20, XMin -20, YMax 15 and a rectangle
// starting at (0, 0) it is (400, 300); a front offset of 1 moves it down to 320. The y scale is
// negative because pixels count downwards.
TPoint2 TCadDrawer::GetOrigin() const {
    const double sx = GetScaleX();
    const double sy = -sx;
    return {rect_.left - sx * view_.GetXMin(),
            rect_.top - sy * view_.GetYMax() + sx * FrontOffsetOf(view_)};
}

TPoint2 TCadDrawer::WorldToScreen(const TPoint3& model) const {
    TPoint3 v;
    ProjectPoint3({model.x, -model.y, model.z}, v, Radians(view_.GetDirection()),
                  Radians(view_.GetElevation()), view_.GetCenterX(), view_.GetCenterY());
    const double sx = GetScaleX();
    const double sy = -sx;
    const TPoint2 o = GetOrigin();
    // Whole pixels come out, so a position read back from the screen can be off by part of a
    // pixel. With origin (400, 300) and scale 20, the projected point (1.03, 2) goes to (421,
    // 260).
    return {RoundHalfAway(o.x + sx * v.x), RoundHalfAway(o.y + sy * v.y)};
}

// A pixel stands for a whole line of sight, so the caller supplies the height that picks one point
// on it. In the front view that line is level: the height is ignored and z is read from the pixel
// row instead.
TPoint3 TCadDrawer::ScreenToWorld(const TPoint2& screen, double height) const {
    const double a = Radians(view_.GetDirection());
    const double b = Radians(view_.GetElevation());
    const double W = view_.GetXMax() - view_.GetXMin();
    const double H = view_.GetYMax() - view_.GetYMin();
    const double w = rect_.right - rect_.left;
    const double k = W / w;
    const double c = (rect_.top + rect_.bottom) * 0.5;
    const double e = (w * 0.5 * H) / W;
    const double top = c - e;
    const double bottom = c + e;
    const double ox = view_.GetXMin() - rect_.left * k;
    const double oy = view_.GetYMin() + k * top;
    const double px = static_cast<double>((rect_.left + rect_.right) / 2);
    const double py = (top + bottom) * 0.5;
    const double Px = screen.x;
    // The row as it would lie without the front view's vertical pan.
    const double Py = rect_.bottom - (screen.y - GetScaleX() * FrontOffsetOf(view_));
    double s = 0.0;
    double t = 0.0;
    const bool front = view_.GetElevation() == 0.0;
    // At elevation 0 both quotients would divide by zero. Left at 0, s and t take the row and the
    // height out of x and y.
    if (!front) {
        s = 1.0 / std::sin(b);
        t = 1.0 / std::tan(b);
    }
    const double u = px + std::cos(a) * (Px - px) - std::sin(a) * (Py - py) * s;
    const double m = std::sin(a) * (Px - px) + std::cos(a) * (Py - py) * s;
    const double v = -m - py;
    // A raised point appears shifted along the direction of sight, and the last term takes this
    // out again. At elevation 45 and direction 0, a height of 3 changes y by -3 and x not at all;
    // seen from straight above the shift vanishes.
    const double x = u * k + ox + std::sin(a) * height * t;
    const double y = v * (-k) + oy - std::cos(a) * height * t;
    // For the front view with 20 pixels per unit, no offset and a rectangle from 0 to 600, row 260
    // gives Py = 340, and (340 - 300) / 20 is a height of 2.
    const double z = front ? (Py - c) * k : height;
    return {x, y, z};
}

// Keeps the point under the mouse in place: its view coordinates u and v are taken with the old
// scale, the window is resized about its centre, and the pan at the end takes back the distance
// the point would have moved.
TViewInfo TCadDrawer::Zoom(int delta, const TPoint2& mouse) const {
    const double sx = GetScaleX();
    const double sy = GetScaleY();
    if (sx == 0.0 || sy == 0.0) {
        return view_;
    }
    const TPoint2 o = GetOrigin();
    const double u = (mouse.x - o.x) / sx;
    const double v = (mouse.y - o.y) / sy;
    double W = GetViewWidth();
    double H = GetViewHeight();
    // A delta of 120 gives 1.12, so a window 40 wide shrinks to about 35.7; -120 widens it to
    // 44.8.
    const double f = std::abs(delta) * 0.001 + 1.0;
    if (delta >= 0) {
        // The limits are tested before the step, so the last step may end beyond them; after that
        // only the opposite direction still has an effect.
        if (W < kMinViewSize || H < kMinViewSize) {
            return view_;
        }
        W /= f;
        H /= f;
    } else {
        if (W > kMaxViewSize || H > kMaxViewSize) {
            return view_;
        }
        W *= f;
        H *= f;
    }
    const double cx = view_.GetCenterX();
    const double cy = view_.GetCenterY();
    TPoint2 lo(cx - W / 2, cy - H / 2);
    TPoint2 hi(cx + W / 2, cy + H / 2);
    FitRangeToRect(lo, hi, rect_);
    const double s = (rect_.right - rect_.left) / (hi.x - lo.x);
    const double nox = rect_.left - s * lo.x;
    const double noy = rect_.top + s * hi.y + s * FrontOffsetOf(view_);
    const double X = s * u + nox;
    const double Y = -s * v + noy;
    TViewInfo zoomed = view_;
    zoomed.SetBounds(lo.x, lo.y, hi.x, hi.y);
    // With a rectangle of 800 by 600 and a window from -20 to 20, the mouse at x 600 is over u =
    // 10. After a step of 120 that point would lie at 624, so the view is panned by 24 to bring it
    // back.
    return PanView(zoomed, rect_, X - mouse.x, Y - mouse.y);
}

TObjectHit TCadDrawer::HitTestObject(const TPoint2& mouse, Tbuttai& object) const {
    const double sx = GetScaleX();
    const double sy = GetScaleY();
    const TPoint2 o = GetOrigin();
    const double u = (mouse.x - o.x) / sx;
    const double v = (mouse.y - o.y) / sy;
    TObjectHit result;
    // The search starts from below all plates; the height has a meaning only when hit is true.
    result.height = kNoHeight;
    result.hit = object.FindTopPlateAt(u, v, result.height) != nullptr;
    return result;
}

bool TCadDrawer::IsObjectAt(const TPoint2& mouse, Tbuttai& object) const {
    return HitTestObject(mouse, object).hit;
}

// Takes dx and dy in pixels and moves the picture the opposite way: a positive dx moves the window
// to the right and so the picture to the left, a positive dy moves the picture up.
TViewInfo PanView(const TViewInfo& view, const TRect& rect, double dx, double dy) {
    TViewInfo moved = view;
    const double rx = dx / (rect.right - rect.left);
    const double ry = dy / (rect.bottom - rect.top);
    const double p = std::fabs(view.GetXMax() - view.GetXMin()) * rx;
    const double q = -std::fabs(view.GetYMax() - view.GetYMin()) * ry;
    const double a = Radians(view.GetDirection());
    const double b = Radians(view.GetElevation());
    double deltaX = 0.0;
    double deltaY = 0.0;
    if (IsEqualFine(b, 0.0)) {
        // In the front view heights are drawn about the window centre, so the
        // window's y cannot move the picture: the vertical part moves the
        // heights through the record's front offset instead.
        deltaX = std::cos(a) * p;
        deltaY = -std::sin(a) * p;
        moved.SetFrontOffset(view.GetFrontOffset() + q);
    } else {
        // The drag is turned back by the view direction. Its vertical part is divided by sin(b),
        // because the ground looks shortened by that factor: at elevation 30 one unit on the
        // screen is two on the ground.
        deltaX = std::cos(a) * p - std::sin(a) * q / std::sin(b);
        deltaY = -(std::sin(a) * p + std::cos(a) * q / std::sin(b));
    }
    moved.SetBounds(view.GetXMin() + deltaX, view.GetYMin() - deltaY, view.GetXMax() + deltaX,
                    view.GetYMax() - deltaY);
    if (rect.right == rect.left) {
        return moved;
    }
    TViewInfo fitted = TViewInfo::FitToRect(moved, ToViewRect(rect));
    fitted.OnChange = view.OnChange;
    return fitted;
}

// A drag over the full width turns the view by 180 degrees; 80 pixels of 800 take 18 degrees off
// the direction.
TPoint2 RotateViewAnglesByDrag(const TRect& rect, const TPoint2& angles, double dx, double dy) {
    double alpha = angles.x - dx * 180.0 / (rect.right - rect.left);
    double beta = angles.y + dy * 180.0 / (rect.bottom - rect.top);
    alpha = RoundToDigits(alpha, 2);
    beta = RoundToDigits(beta, 2);
    // An angle of 206 becomes -154, and 540 becomes 180. Values that are not finite are left out,
    // as fmod gives no number for an infinite one.
    if (std::isfinite(alpha) && (alpha > 180 || alpha < -180)) {
        // Whole turns off in one step; the ends -180 and 180 stay as they are.
        alpha = std::fmod(alpha, 360.0);
        if (alpha > 180) {
            alpha -= 360;
        } else if (alpha < -180) {
            alpha += 360;
        }
    }
    // The tilt stops at 90, straight from above, and at 0, the front view, so a drag cannot bring
    // the eye below the ground.
    if (beta > 90) {
        beta = 90;
    } else if (beta < 0) {
        beta = 0;
    }
    return {alpha, beta};
}

// Keeps the x range and the middle of y, and sets the height from the rectangle's shape: x from
// -20 to 20 in 800 by 600 gives 15 on either side of the middle. The rectangle must have a width.
void FitRangeToRect(TPoint2& minCorner, TPoint2& maxCorner, const TRect& rect) {
    const double yc = (minCorner.y + maxCorner.y) / 2;
    const double hw = (maxCorner.x - minCorner.x) / 2;
    // Without the cast the division would be one of integers, and 600 / 800 would give 0.
    const double ratio = static_cast<double>(rect.bottom - rect.top) / (rect.right - rect.left);
    minCorner.y = yc - hw * ratio;
    maxCorner.y = yc + hw * ratio;
}

std::vector<int> MakeDrawingOrder(std::vector<Tplate*>& plates, const TViewInfo& view) {
    const double a = Radians(view.GetDirection());
    const double b = Radians(view.GetElevation());
    for (Tplate* plate : plates) {
        plate->RotateView(a, b, view.GetCenterX(), view.GetCenterY());
        // Comes after the turn, since the edges have to match the corners as this view shows them.
        plate->CalcEdgeEquations(false);
    }
    // A list of Tplate* does not convert to one of const Tplate*, so the pointers are copied, in
    // the same order.
    std::vector<const Tplate*> array(plates.begin(), plates.end());
    std::vector<int> order;
    SortPlatesForDrawing(array.data(), static_cast<int>(array.size()), order);
    return order;
}
