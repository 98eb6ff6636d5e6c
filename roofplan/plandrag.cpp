/*
 * Computes and paints the feedback of one pointer drag in the plan view, and works out which rack
 * frames fit in a dragged rectangle. Start records the anchor and chooses a band or a moving
 * outline, MoveTo rebuilds the outline in pixels and stores the pointer, and Paint and Bounds read
 * that state without changing it. A band therefore shows only once a MoveTo has followed Start.
 * The rack and rectangle code turns the drag by minus the angle about the start point, calculates
 * along straight axes there and turns the results back.
 */
#include "roofplan/plandrag.h"

#include "core/dvkcanvas.h"
#include "geometry/plate.h"
#include "roofplan/fpanel.h"
#include "roofplan/plancommandstate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
namespace plandrag_detail {

constexpr double kAngleZero = 4e-9;
constexpr TColor kBandColour = 0x00FFFF; // white XOR blue: yellow on white
constexpr TColor kRectangleColour = 0x0000FF;
constexpr TColor kRackColour = 0xFF0000;

TPoint2 Turned(TPoint2 v, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return TPoint2(v.x * c - v.y * s, v.x * s + v.y * c);
}

// e lies between lo and lo + extent, whichever way the extent points.
bool Within(double e, double lo, double extent) {
    // The product is negative between the two ends and 0 on them, whatever the sign of extent.
    // With lo 0 and extent -5, e = -3 gives -3 * 2 = -6 and passes, while e = -7 gives -7 * -2 =
    // 14 and fails. The small bound above 0 admits a rack edge that lands on the border but for
    // rounding.
    return (e - lo) * (e - lo - extent) < 4e-9;
}

// g moved by whole steps into [from, from + step] (or [from - step, from]
// when below). A step not above 0 cannot bring it there and leaves it.
double StepNextTo(double g, double from, double step, bool below) {
    // Written as a negation so that a NaN step is turned away too.
    if (!(step > 0.0) || !std::isfinite(g)) {
        return g;
    }
    // n is the distance in steps; floor or ceil decides on which side of from the result lands.
    // With g 7.5, from 1 and step 2, n is 3.25: floor takes off 3 steps and gives 1.5, ceil takes
    // off 4 and gives -0.5.
    const double n = (g - from) / step;
    const double k = below ? std::ceil(n) : std::floor(n);
    return g - k * step;
}

TPoint Pixel(TPoint2 p) {
    return TPoint{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

} // namespace plandrag_detail
} // namespace

std::array<TPoint2, 4> TurnedRectangle(TPoint2 s, TPoint2 c, double angle) {
    // uv holds the drag's components along the two axes of the turned frame, and each side corner
    // is s plus one of them laid along its own axis. For s (0, 0), c (0, 2) and 45 degrees, uv is
    // about (1.41, 1.41) and the side corners are (1, 1) and (-1, 1).
    const TPoint2 uv = plandrag_detail::Turned(TPoint2(c.x - s.x, c.y - s.y), -angle);
    const double co = std::cos(angle);
    const double si = std::sin(angle);
    return {s, TPoint2(s.x + uv.x * co, s.y + uv.x * si), c,
            TPoint2(s.x - uv.y * si, s.y + uv.y * co)};
}

std::vector<std::array<TPoint2, 4>> RackPreviewFrames(TPoint2 s, TPoint2 c, TRackPreviewSpec spec) {
    std::vector<std::array<TPoint2, 4>> frames;
    const TPoint2 uv = plandrag_detail::Turned(TPoint2(c.x - s.x, c.y - s.y), -spec.angle);
    double w = spec.width;
    double d = spec.depth;
    double a = spec.a;
    double b = spec.b;
    // The grid starts at the start point, or at the group's grid point
    // nearest to it, and grows the way the drag goes.
    double gx = s.x;
    double gy = s.y;
    if (spec.group) {
        // On a drag towards negative x the anchor is the rack's far edge, origin plus width,
        // because w is negated below and the frame then extends back from there. The same goes for
        // y and the depth.
        gx = spec.origin.x + (uv.x < 0.0 ? w : 0.0);
        gy = spec.origin.y + (uv.y < 0.0 ? d : 0.0);
        // This has to come before the sign changes below, as StepNextTo does nothing for a
        // negative step.
        gx = plandrag_detail::StepNextTo(gx, s.x, a, uv.x < 0.0);
        gy = plandrag_detail::StepNextTo(gy, s.y, b, uv.y < 0.0);
    }
    if (uv.x < 0.0) {
        w = -w;
        a = -a;
    }
    if (uv.y < 0.0) {
        d = -d;
        b = -b;
    }
    auto back = [&](double x, double y) {
        const TPoint2 t = plandrag_detail::Turned(TPoint2(x - s.x, y - s.y), spec.angle);
        return TPoint2(s.x + t.x, s.y + t.y);
    };
    for (int i = 0; i < kMaxRackPreviewRows; ++i) {
        const double y0 = gy + i * b;
        if (!plandrag_detail::Within(y0 + d, s.y, uv.y)) {
            break;
        }
        for (int j = 0; j < kMaxRackPreviewColumns; ++j) {
            const double x0 = gx + j * a;
            // Testing the far edge is enough, since the grid starts on the drag's side of s. With
            // s.x 0, a drag of 5, width 1 and spacing 2, the far edges fall at 1, 3 and 5, so
            // three racks fit and the next, at 7, ends the row. With a spacing of 0, x0 never
            // moves and the column cap ends the loop.
            if (!plandrag_detail::Within(x0 + w, s.x, uv.x)) {
                break;
            }
            frames.push_back(
                {back(x0, y0), back(x0 + w, y0), back(x0 + w, y0 + d), back(x0, y0 + d)});
        }
    }
    return frames;
}

TRackPreviewSpec RackPreviewSpecOfGroup(const TF_Panel& rack, TPoint2 s) {
    TRackPreviewSpec spec;
    spec.angle = -rack.group_muki * std::numbers::pi / 180.0;
    spec.width = (rack.mdl_xw + rack.pitch_LR) * rack.keijo_LR;
    // The cosine projects the sloping length onto the plan; the width runs level and needs no such
    // factor.
    spec.depth = std::cos(rack.ksha * std::numbers::pi / 180.0) * (rack.mdl_yw + rack.pitch_UD) *
                 rack.keijo_UD;
    // As the layout steps: never less than the rack itself.
    spec.a = std::max(rack.p_pitch.x, spec.width);
    spec.b = std::max(rack.p_pitch.y, spec.depth);
    // RackPreviewFrames works in a frame turned about s, so the group's origin is brought into
    // that same frame. The result depends on s, and a drag from another point needs a new spec.
    const TPoint2 o =
        plandrag_detail::Turned(TPoint2(rack.group_origin.x - rack.face_offset.x - s.x,
                                        rack.group_origin.y - rack.face_offset.y - s.y),
                                -spec.angle);
    spec.group = true;
    spec.origin = TPoint2(s.x + o.x, s.y + o.y);
    // The grid code expects the low x, low y corner of a rack. Corners 1 and 2 are moved back by
    // the width, 2 and 3 by the depth, so corner 2 gets both and other values neither.
    if (rack.group_corner == 1 || rack.group_corner == 2) {
        spec.origin.x -= spec.width;
    }
    if (rack.group_corner == 2 || rack.group_corner == 3) {
        spec.origin.y -= spec.depth;
    }
    return spec;
}

bool Tdrag::Start(TPoint pixel, TPoint2 point, TPlanCommandState& state, bool input) {
    active = true;
    start_pixel = pixel;
    start_point = point;
    // HasCurrentPoint stays false until MoveTo overwrites this, which keeps Paint from drawing a
    // band to the end of an earlier drag.
    cur_point = TPoint2(kUnset, kUnset);
    if (input) {
        switch (state.Mode) {
        case TPlanCommandState::kRoof:
        case TPlanCommandState::kNoInstallArea:
        case TPlanCommandState::kPicture:
            band = true;
            band_shape = 1;
            moving_outline = false;
            break;
        case TPlanCommandState::kDormer:
        case TPlanCommandState::kChimney:
        case TPlanCommandState::kRackRectangle:
            band = true;
            band_shape = 2;
            moving_outline = false;
            break;
        case TPlanCommandState::kModuleArray:
            band = false;
            moving_outline = true;
            template_mode = 3;
            break;
        default:
            break;
        }
    } else {
        band = false;
        moving_outline = true;
    }
    if (moving_outline) {
        PrepareTemplate(point, state);
        state.DragStart = point;
    }
    last_outline.clear();
    work_outline.clear();
    prev_pixel = corner_pixel = TPoint{30000, 30000};
    return true;
}

// Fills template_outline with offsets that MoveTo adds to the pointer. For another HitPart, or
// when the plate it needs is absent, the earlier template and mode stay as they were.
void Tdrag::PrepareTemplate(TPoint2 point, const TPlanCommandState& state) {
    const Tplate* plate = state.ItemPlate;
    switch (state.HitPart) {
    case 1:
        template_mode = 1;
        template_outline = {TPoint2(-5, -5), TPoint2(5, -5), TPoint2(5, 5), TPoint2(-5, 5)};
        break;
    case 2: {
        if (!plate || plate->GetPointCount() < 1) {
            break;
        }
        template_mode = 0;
        const int32_t n = plate->GetPointCount();
        // An index out of range is taken to the nearest valid one. The modulo below closes the
        // outline: with 4 points, index 3 gives the edge from point 3 to point 0.
        const int32_t i = std::clamp<int32_t>(state.PartIndex, 0, n - 1);
        const TPoint3 a = plate->GetViewPoint(i);
        const TPoint3 b = plate->GetViewPoint((i + 1) % n);
        const double mx = (a.x + b.x) / 2.0;
        const double my = (a.y + b.y) / 2.0;
        template_outline = {TPoint2(a.x - mx, a.y - my), TPoint2(b.x - mx, b.y - my)};
        break;
    }
    case 4:
        if (!plate) {
            break;
        }
        template_mode = 0;
        template_outline.clear();
        for (int32_t i = 0; i < plate->GetPointCount(); ++i) {
            const TPoint3 p = plate->GetViewPoint(i);
            // Offsets from the point where the drag began keep the grabbed spot under the pointer,
            // whereas the single edge above is centred on it.
            template_outline.emplace_back(p.x - point.x, p.y - point.y);
        }
        break;
    default:
        break;
    }
}

void Tdrag::MoveTo(const TDrawInfo& view, TPoint pixel, TPoint2 point) {
    if (moving_outline) {
        // Each move starts again from the template, so offsets do not add up from one move to the
        // next.
        work_outline = template_outline;
        for (TPoint2& p : work_outline) {
            if (template_mode != 0) {
                p = TPoint2(p.x + pixel.x, p.y + pixel.y);
            } else {
                const TPoint q = view.ToScreen(p.x + point.x, p.y + point.y);
                p = TPoint2(q.x, q.y);
            }
        }
        last_outline = work_outline;
    }
    // The previous position has to be saved before the current one is overwritten.
    prev_pixel = cur_pixel;
    prev_point = cur_point;
    cur_pixel = pixel;
    cur_point = point;
}

std::vector<TPoint2> Tdrag::DrawnOutline(int kind) const {
    std::vector<TPoint2> outline = work_outline;
    if (kind != TPlanCommandState::kModuleArray || outline.empty()) {
        return outline;
    }
    const TPoint2 first = outline.front();
    const double fore = std::cos(tilt);
    for (TPoint2& p : outline) {
        // Distances in y from the first point shrink by the cosine of the tilt, then the point
        // turns about the pixel origin; the shift below puts the first point back in place. With
        // first (100, 100), a tilt of 60 degrees and a quarter turn, (100, 120) becomes (100, 110)
        // and ends at (90, 100).
        p = plandrag_detail::Turned(TPoint2(p.x, first.y + (p.y - first.y) * fore), rotation);
    }
    const TPoint2 shift(first.x - outline.front().x, first.y - outline.front().y);
    for (TPoint2& p : outline) {
        p = TPoint2(p.x + shift.x, p.y + shift.y);
    }
    return outline;
}

void Tdrag::Paint(TDvkCanvas& canvas, const TPaintContext& context) const {
    if (!active) {
        return;
    }
    const TCanvasPen pen = canvas.Pen;
    const TCanvasBrush brush = canvas.Brush;
    canvas.Pen.Mode = pmXor;
    canvas.Brush.Style = bsSolid;
    if (moving_outline && !work_outline.empty()) {
        const std::vector<TPoint2> outline = DrawnOutline(context.kind);
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const TPoint a = plandrag_detail::Pixel(outline[i]);
            const TPoint b = plandrag_detail::Pixel(outline[(i + 1) % outline.size()]);
            canvas.Line(a.x, a.y, b.x, b.y);
        }
    }
    if (band && HasCurrentPoint()) {
        if (band_shape == 1) {
            canvas.Brush.Color = clWhite;
            canvas.SetPen(psSolid, 7, plandrag_detail::kBandColour);
            canvas.LineWorld(start_point.x, start_point.y, cur_point.x, cur_point.y);
        } else if (band_shape == 2) {
            canvas.SetPen(psSolid, 3, plandrag_detail::kRectangleColour);
            canvas.Brush.Style = bsClear;
            const bool racks = context.kind == TPlanCommandState::kRackRectangle;
            const double angle = racks ? context.racks.angle : rotation * std::numbers::pi / 180.0;
            auto polygon = [&canvas](const std::array<TPoint2, 4>& corners) {
                TPoint3 points[5];
                for (int i = 0; i < 5; ++i) {
                    points[i] = TPoint3(corners[i % 4].x, corners[i % 4].y, 0.0);
                }
                canvas.PolygonWorld(points, 4);
            };
            if (std::abs(angle) >= plandrag_detail::kAngleZero) {
                polygon(TurnedRectangle(start_point, cur_point, angle));
            } else {
                canvas.RectangleWorld(start_point.x, start_point.y, cur_point.x, cur_point.y);
            }
            if (racks) {
                // In XOR mode an edge shared by two touching racks would be drawn twice and
                // vanish, so the frames are drawn in copy mode.
                canvas.Pen.Mode = pmCopy;
                canvas.SetPen(psSolid, 1, plandrag_detail::kRackColour);
                for (const auto& frame : RackPreviewFrames(start_point, cur_point, context.racks)) {
                    polygon(frame);
                }
                canvas.Pen.Mode = pmXor;
            }
        }
    }
    canvas.Pen = pen;
    canvas.Brush = brush;
}

TRect Tdrag::Bounds(const TDrawInfo& view, const TPaintContext& context) const {
    if (!active) {
        return TRect(0, 0, 0, 0);
    }
    // The limits start inverted, so left stays above right until a point is added; the test
    // further down uses this to recognise empty feedback.
    int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    auto add = [&](TPoint p) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    };
    if (moving_outline) {
        for (const TPoint2& p : DrawnOutline(context.kind)) {
            add(plandrag_detail::Pixel(p));
        }
    }
    if (band && HasCurrentPoint()) {
        add(view.ToScreen(start_point));
        add(view.ToScreen(cur_point));
        if (band_shape == 2) {
            const double angle = context.kind == TPlanCommandState::kRackRectangle
                                     ? context.racks.angle
                                     : rotation * std::numbers::pi / 180.0;
            // A turned rectangle can reach outside the box of its two drag ends: from (0, 0) to
            // (0, 2) at 45 degrees it extends to x = -1 and x = 1.
            for (const TPoint2& p : TurnedRectangle(start_point, cur_point, angle)) {
                add(view.ToScreen(p));
            }
        }
    }
    if (left > right) {
        return TRect(0, 0, 0, 0);
    }
    constexpr int margin = 6; // half the widest pen and the rounding
    return TRect(left - margin, top - margin, right + margin + 1, bottom + margin + 1);
}
