// Pointer geometry of the plan view and the parts of its paint that follow
// the pointer: grid, drag feedback, dimension chains and the cursor marker.

#include "roofplan/ui/fszeditor.h"

#include "roofplan/fusezu.h"
#include "roofplan/fusezuinfo.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/plandimension.h"
#include "roofplan/plangrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
namespace fszeditoroverlay_detail {

// The cursor marker's square and ticks reach 10 pixels from its centre.
constexpr int kMarkerReach = Cad::Fusezu::kCursorMarkerHalf + 3;

// A rectangle without width or height gives way to the other one, so the (0, 0, 0, 0) that
// PointerMoved starts from does not pull the result to the origin: with (50, 50, 71, 71) it gives
// (50, 50, 71, 71), where plain minima would start at 0, 0. If both are empty the result is b.
TRect Union(const TRect& a, const TRect& b) {
    if (a.right <= a.left || a.bottom <= a.top) {
        return b;
    }
    if (b.right <= b.left || b.bottom <= b.top) {
        return a;
    }
    return TRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
}

// Right and bottom are exclusive, hence the + 1: a centre of (100, 100) gives (90, 90, 111, 111),
// 21 pixels each way.
TRect MarkerRect(TPoint p) {
    return TRect(p.x - kMarkerReach, p.y - kMarkerReach, p.x + kMarkerReach + 1,
                 p.y + kMarkerReach + 1);
}

} // namespace fszeditoroverlay_detail
} // namespace

// Pixel y grows downwards and plan y upwards, so the pixel height view_height_px_ stands for
// view_ymin: with 600 pixels, scale 50 and view_ymin 0, py 500 becomes 2.0. A scale that is not
// positive counts as 1, which keeps the division defined.
TPoint2 TFszEditor::ScreenToPlan(int px, int py) const {
    const double s = view.scale > 0.0 ? view.scale : 1.0;
    return TPoint2(px / s + view.view_xmin, -(py - view_height_px_) / s + view.view_ymin);
}

TPoint TFszEditor::PlanToScreen(TPoint2 p) const {
    return view.DrawInfo(TRect(0, 0, view_width_px_, view_height_px_)).ToScreen(p);
}

// Besides returning the snapped point this changes the editor: it moves snap_point and can switch
// pull_line off. PointerMoved therefore saves the old snap_point before calling it.
TPoint2 TFszEditor::SnapPoint(TPoint2 raw) {
    Cad::Fusezu::TSnapContext c;
    c.settings = fsz_info;
    c.underlay = HasDxfUnderlay() ? &fusezu->dxf : nullptr;
    c.traceKinds = trace_kinds;
    c.polygonInput = input.Active && input.InputShape == TPlanCommandState::kOutline;
    c.points = &points;
    c.view = view.DrawInfo(TRect(0, 0, view_width_px_, view_height_px_));
    // A module cell keeps to its array's grid; a rack goes with its origin
    // wherever the pointer takes it.
    const bool moduleCell = pick.Active && pick.Mode == TPlanCommandState::kModuleArray &&
                            !(pick.PickedArray && pick.PickedArray->type == 1);
    const bool moduleInput = input.Active && input.Mode == TPlanCommandState::kModuleArray;
    // A picked module cell (2) takes precedence over a running module input (1).
    c.moduleMode = moduleCell ? 2 : (moduleInput ? 1 : 0);
    c.plan = fusezu;
    c.face = yanemen;
    c.faceMode = face_mode;
    c.pickedArray = moduleCell ? pick.PickedArray : nullptr;
    const Cad::Fusezu::TSnapResult r = snapper_.Snap(c, raw);
    // Snapping to the underlay is switched off when there is none to snap to, and the check boxes
    // and the listener are told, so that the controls show the changed setting.
    if (r.underlayMissing) {
        fsz_info->pull_line = false;
        UpdateSnapCheckBoxes();
        if (OnControlsChanged) {
            OnControlsChanged();
        }
    }
    // A point found on the module grid leaves snap_point, and with it the snap marker, where it
    // was.
    if (!r.moduleGrid) {
        snap_point = r.snapPoint;
    }
    return r.point;
}

// Without a DXF underlay the result is the origin, not p.
TPoint2 TFszEditor::NearestTracePoint(TPoint2 p) const {
    if (!HasDxfUnderlay()) {
        return TPoint2(0.0, 0.0);
    }
    // The axis binding needs a previous outline point to refer to; the test for empty points also
    // guards points.back() below.
    const bool axisBound = fsz_info->choko && input.Active &&
                           input.InputShape == TPlanCommandState::kOutline && !points.empty();
    return Cad::Fusezu::NearestTracePoint(fusezu->dxf, trace_kinds, p, axisBound,
                                          axisBound ? points.back() : TPoint2(0.0, 0.0));
}

TPoint2 TFszEditor::SnapToGrid(TPoint2 p) const {
    const bool axisBound = fsz_info->choko && input.Active &&
                           input.InputShape == TPlanCommandState::kOutline && !points.empty();
    return Cad::Fusezu::SnapToGrid(*fsz_info, p, axisBound,
                                   axisBound ? points.back() : TPoint2(0.0, 0.0));
}

bool TFszEditor::ShowsCursorMarker() const {
    return input.Active && (input.InputShape == TPlanCommandState::kOutline ||
                            input.InputShape == TPlanCommandState::kRectangle);
}

// A pick takes precedence over an input, and -1 stands for neither. The rack sizes are filled in
// for kRackRectangle alone: from the selected group if there is one, otherwise from the layout
// settings.
Tdrag::TPaintContext TFszEditor::DragPaintContext() const {
    Tdrag::TPaintContext c;
    c.kind = pick.Active ? pick.Mode : (input.Active ? input.Mode : -1);
    if (c.kind == TPlanCommandState::kRackRectangle && selected_group) {
        c.racks = RackPreviewSpecOfGroup(*selected_group, drag.start_point);
    } else if (c.kind == TPlanCommandState::kRackRectangle) {
        const Tmdl_set_param p = GetLayoutParam();
        c.racks.width = (p.mdl_xw + p.pitch_LR) * p.keijo_LR;
        // The tilt ksha, in degrees, shortens the depth as seen from above: two rows of 1.0 plus a
        // gap of 0.02 at 30 degrees take cos(30°) * 1.02 * 2, about 1.77. With p_pitch_UD at 1.5,
        // b below becomes 1.77 as well.
        c.racks.depth =
            std::cos(p.ksha * std::numbers::pi / 180.0) * (p.mdl_yw + p.pitch_UD) * p.keijo_UD;
        // As the layout steps: never less than the rack itself.
        c.racks.a = std::max(p.p_pitch_LR, c.racks.width);
        c.racks.b = std::max(p.p_pitch_UD, c.racks.depth);
        c.racks.angle = drag.rotation * std::numbers::pi / 180.0;
    }
    return c;
}

// Returns the pixels to repaint: what the marker, the drag and the snap marker covered before the
// move, joined with what they cover after it. The old areas have to be taken before the members
// below are overwritten, or stale pixels would stay on screen.
TRect TFszEditor::PointerMoved(int px, int py) {
    const TDrawInfo info = view.DrawInfo(TRect(0, 0, view_width_px_, view_height_px_));
    const Tdrag::TPaintContext context = DragPaintContext();
    const bool marker = ShowsCursorMarker();
    TRect dirty(0, 0, 0, 0);
    if (marker) {
        dirty = fszeditoroverlay_detail::MarkerRect(cursor_pixel);
    }
    dirty = fszeditoroverlay_detail::Union(dirty, drag.Bounds(info, context));

    const TPoint snapPixel = PlanToScreen(snap_point);
    pointer_pixel = TPoint{px, py};
    pointer_point = ScreenToPlan(px, py);
    // The order matters: the snap works on the new pointer_point, and cursor_pixel is the snapped
    // point projected back, so marker and drag follow the snapped place and not the raw pointer.
    cursor_point = SnapPoint(pointer_point);
    cursor_pixel = PlanToScreen(cursor_point);
    if (drag.active) {
        drag.MoveTo(info, cursor_pixel, cursor_point);
    }
    if (marker) {
        dirty = fszeditoroverlay_detail::Union(dirty,
                                               fszeditoroverlay_detail::MarkerRect(cursor_pixel));
    }
    // The snap marker follows the snapped point too.
    if (points.size() >= 2 && input.InputShape == TPlanCommandState::kOutline) {
        // Covers what DrawSnapMarker draws, with room to spare: radii of 6 and 8 put its ticks at
        // most 11 pixels from the centre, and reach is 24.
        const int reach = 2 * fsz_info->GetSnapRadius() + fsz_info->GetSnapRadius2() + 4;
        const TRect was(snapPixel.x - reach, snapPixel.y - reach, snapPixel.x + reach + 1,
                        snapPixel.y + reach + 1);
        const TPoint now = PlanToScreen(snap_point);
        dirty = fszeditoroverlay_detail::Union(
            fszeditoroverlay_detail::Union(dirty, was),
            TRect(now.x - reach, now.y - reach, now.x + reach + 1, now.y + reach + 1));
    }
    return fszeditoroverlay_detail::Union(dirty, drag.Bounds(info, context));
}

void TFszEditor::DrawGridLines(TDvkCanvas& canvas) {
    Cad::Fusezu::DrawGridLines(canvas, *fsz_info, view.view_xmin, view.view_xmax, view.view_ymin,
                               view.view_ymax);
}

void TFszEditor::DrawGridDots(TDvkCanvas& canvas) {
    Cad::Fusezu::DrawGridDots(canvas, *fsz_info, view.view_xmin, view.view_xmax, view.view_ymin,
                              view.view_ymax);
}

// Uses the same context as PointerMoved, so the outline painted and the area reported for
// repainting agree.
void TFszEditor::DrawDragOutline(TDvkCanvas& canvas) {
    drag.Paint(canvas, DragPaintContext());
}

// Dimension type 0 is the overall chain drawn here; for type 1 the obstacles draw their own in the
// Paint methods. In face mode without a current face nothing is drawn.
void TFszEditor::DrawOverallDimensions(TDvkCanvas& canvas) {
    if (!fsz_info->disp_sunpo || fsz_info->sunpo_type != 0) {
        return;
    }
    if (face_mode) {
        if (yanemen) {
            Cad::Fusezu::MakeFaceDimension(*fusezu, *fsz_info, *yanemen, yanemen_index)
                .Draw(canvas);
        }
        return;
    }
    Cad::Fusezu::MakePlanDimension(*fusezu, *fsz_info).Draw(canvas);
}

void TFszEditor::DrawCursorMarker(TDvkCanvas& canvas) {
    if (ShowsCursorMarker()) {
        Cad::Fusezu::DrawCursorMarker(canvas, cursor_pixel);
    }
}
