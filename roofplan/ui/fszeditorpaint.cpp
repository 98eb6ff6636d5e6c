// The paint of the plan view: background, underlays, grid, items and the
// feedback of a running input, in that order, framed.

#include "roofplan/ui/fszeditor.h"

#include "document/draftpicturedrawing.h"
#include "model/house.h"
#include "roofplan/planview.h"

namespace {
namespace fszeditorpaint_detail {

// TColor keeps blue in its high byte, so this is full blue plus full green.
constexpr TColor kPolylineColour = 0xFFFF00; // cyan

} // namespace fszeditorpaint_detail
} // namespace

// Both canvases draw on the same handle: canvas takes pixels, dvk_canvas takes plan coordinates
// through its transform. Later steps paint over earlier ones, so the order of the calls is the
// stacking order.
void TFszEditor::PaintPlan(TFszPaintTarget& target, TColor frameColor) {
    const int width = target.Width;
    const int height = target.Height;
    // The transform and the draw info below are read from view, so it is fitted to the target
    // first.
    view.Fit(width, height);
    TCanvas& canvas = target.Canvas;
    dvk_canvas.SetHandle(canvas.Handle());
    dvk_canvas.SetTransform(view.scale, view.view_xmin, view.scale, view.view_ymin, 0, 0, width,
                            height);

    // The 1-pixel border and the frame stay outside the plan's clip.
    const TRect inside(1, 1, width - 1, height - 1);
    // The clip is optional. Where it is set here, it has to be lifted again before the frame is
    // drawn.
    if (target.SetClip) {
        target.SetClip(&inside);
    }
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = fsz_info->back_color;
    canvas.FillRect(inside);

    const TDrawInfo info = view.DrawInfo(TRect(0, 0, width, height));
    const bool underlays = !face_mode;
    // Called once below the grid and once above the items; the order argument picks the pictures
    // that belong to that pass. The painter and owner_object are dereferenced in the loop, so both
    // are tested first.
    auto documentPictures = [&](int order) {
        if (!underlays || !fsz_info->disp_3DCad || !target.Pictures || !owner_object) {
            return;
        }
        for (const TDraftPicture* picture : pictures) {
            if (picture->IsVisible() && picture->GetDrawOrder() == order) {
                DrawPictureOnPlanOf(*picture, canvas, *target.Pictures, info, *owner_object);
            }
        }
    };
    // The plan's own underlays follow disp_line and the document's pictures disp_3DCad, so either
    // can be hidden without the other. Face mode drops both.
    const bool planUnderlay = underlays && fsz_info->disp_line;

    documentPictures(TDraftPicture::kBackground);
    if (planUnderlay && target.Pictures) {
        fusezu->DrawPicturesBehind(canvas, *target.Pictures, info);
    }
    // The lines go below the roofs and the dots above them, so a roof that covers the lines still
    // shows the dots.
    DrawGridLines(dvk_canvas);
    if (fsz_info->disp_yane) {
        PaintRoofs(dvk_canvas);
    }
    DrawGridDots(dvk_canvas);
    if (fsz_info->disp_shogai) {
        PaintNoInstallAreas(dvk_canvas);
        PaintDormers(dvk_canvas);
        PaintChimneys(dvk_canvas);
    }
    if (fsz_info->disp_module) {
        PaintModuleArrays(dvk_canvas);
    }
    if (planUnderlay) {
        fusezu->DrawDxf(canvas, dvk_canvas, info);
    }
    DrawDragOutline(dvk_canvas);
    documentPictures(TDraftPicture::kForeground);
    if (planUnderlay) {
        if (target.Pictures) {
            fusezu->DrawPicturesInFront(canvas, *target.Pictures, info);
        }
        // The handles come after the front pictures, so none of those covers them. They disappear
        // with the underlays when disp_line is off.
        if (pick.Active && pick.Mode == TPlanCommandState::kPicture && pick.PickedPicture) {
            pick.PickedPicture->DrawHandles(canvas, info);
        }
    }
    DrawOverallDimensions(dvk_canvas);
    if (input.Active) {
        DrawInputPolyline(dvk_canvas);
    }
    DrawSnapMarker(dvk_canvas);
    DrawCursorMarker(dvk_canvas);

    if (target.SetClip) {
        target.SetClip(nullptr);
    }
    // A clear brush makes the rectangle an outline; a solid one would fill over the finished plan.
    // The pen, 3 wide and centred on -1, covers -2 to 0, so one pixel of it shows at the left and
    // top, just outside the clip.
    canvas.Brush.Style = bsClear;
    canvas.Pen.Color = frameColor;
    canvas.Pen.Width = 3;
    canvas.Pen.Style = psSolid;
    canvas.Rectangle(-1, -1, width, height);
    // Leaves the brush solid again for whatever draws on this canvas next.
    canvas.Brush.Style = bsSolid;
    UpdateRoofShapeLabels();
}

// Face mode draws the current face alone, or nothing if there is none. Otherwise the position in
// GetYaneList() is the index the pick is compared with, so the list must not be filtered or
// reordered here.
void TFszEditor::PaintRoofs(TDvkCanvas& canvas) {
    const TPlanView planView(view.scale, *fsz_info);
    if (face_mode) {
        if (yanemen) {
            yanemen->Draw(canvas, planView);
        }
        return;
    }
    const std::vector<TYane*> roofs = fusezu->GetYaneList();
    const std::vector<TPoint2> markers = HouseMarkers();
    for (std::size_t i = 0; i < roofs.size(); ++i) {
        // The house markers go with the first roof alone, so they are handed over once however
        // many roofs there are.
        roofs[i]->Draw(canvas, planView,
                       pick.IsPicked(TPlanCommandState::kRoof, static_cast<int32_t>(i)),
                       i == 0 ? &markers : nullptr);
    }
}

// In face mode areas on other faces are skipped, but i goes on counting them: if the second area
// is the first one on this face, it is still compared with the pick as index 1.
void TFszEditor::PaintNoInstallAreas(TDvkCanvas& canvas) {
    const bool dimensions = fsz_info->disp_sunpo && fsz_info->sunpo_type == 1;
    const std::vector<TShogai*> areas = fusezu->GetShogaiList();
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (face_mode && areas[i]->face_index != yanemen_index) {
            continue;
        }
        areas[i]->Draw(canvas, view.scale,
                       pick.IsPicked(TPlanCommandState::kNoInstallArea, static_cast<int32_t>(i)),
                       dimensions, face_mode);
    }
}

// Filters by face and counts like PaintNoInstallAreas, so a pick index refers to the whole dormer
// list.
void TFszEditor::PaintDormers(TDvkCanvas& canvas) {
    const bool dimensions = fsz_info->disp_sunpo && fsz_info->sunpo_type == 1;
    const std::vector<TDemado*> dormers = fusezu->GetDemadoList();
    for (std::size_t i = 0; i < dormers.size(); ++i) {
        if (face_mode && dormers[i]->face_index != yanemen_index) {
            continue;
        }
        dormers[i]->Draw(canvas, view.scale,
                         pick.IsPicked(TPlanCommandState::kDormer, static_cast<int32_t>(i)),
                         dimensions, face_mode, false);
    }
}

void TFszEditor::PaintChimneys(TDvkCanvas& canvas) {
    const bool dimensions = fsz_info->disp_sunpo && fsz_info->sunpo_type == 1;
    const std::vector<TEntotu*> chimneys = fusezu->GetEntotuList();
    for (std::size_t i = 0; i < chimneys.size(); ++i) {
        if (face_mode && chimneys[i]->face_index != yanemen_index) {
            continue;
        }
        chimneys[i]->Draw(canvas, view.scale,
                          pick.IsPicked(TPlanCommandState::kChimney, static_cast<int32_t>(i)),
                          dimensions, face_mode, false);
    }
}

// The faces come from roof 0, so without that roof no array is drawn.
void TFszEditor::PaintModuleArrays(TDvkCanvas& canvas) {
    TYane* roof = fusezu->GetYane(0);
    if (!roof) {
        return;
    }
    for (const TF_Panel* array : fusezu->GetPanelList()) {
        const TYanemen* face = roof->GetYanemen(array->face_index);
        // An array with a negative type, or whose face_index yields no face, is passed over; the
        // face is dereferenced below.
        if (array->type < 0 || !face || (face_mode && array->face_index != yanemen_index)) {
            continue;
        }
        // Arrays are matched by address, unlike the obstacles, which go by index. One that is not
        // picked gets -1 in place of an item index.
        const bool picked = pick.Active && pick.Mode == TPlanCommandState::kModuleArray &&
                            pick.PickedArray == array;
        array->Draw(canvas, view.scale, picked, picked ? pick.ItemIndex : -1,
                    face->GetPanelFace(), face_mode, MarkedGroup());
    }
}

// Draws the open chain of the points entered so far: four points give three segments, and the last
// is not joined to the first. PaintPlan calls it while an input is active.
void TFszEditor::DrawInputPolyline(TDvkCanvas& canvas) {
    if (points.size() < 2 || input.InputShape != TPlanCommandState::kOutline) {
        return;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        canvas.LineWorld(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y,
                         fszeditorpaint_detail::kPolylineColour, 3);
    }
}

// A circle around snap_point with four ticks. A scale that is not positive ends it early, as the
// radius is divided by it.
void TFszEditor::DrawSnapMarker(TDvkCanvas& canvas) {
    if (points.size() < 2 || input.InputShape != TPlanCommandState::kOutline ||
        fsz_info->snap_mode < 0 || view.scale <= 0.0) {
        return;
    }
    const TColor colour = fsz_info->GetSnapColor();
    const int w = fsz_info->GetSnapRadius();
    const int h = fsz_info->GetSnapRadius2();
    // The radius goes from pixels to plan units, so its size on screen does not change with the
    // zoom: 6 pixels at scale 50 are 0.12.
    canvas.CircleWorld(snap_point.x, snap_point.y, w / view.scale, colour, 1, psSolid, colour,
                       bsClear);
    const TPoint p = canvas.WorldToScreen(snap_point.x, snap_point.y);
    // The ticks are w long and centred h above and below the point and w to its sides: with w 6
    // and h 8 they run from 5 to 11 pixels vertically and from 3 to 9 horizontally.
    const int half = w / 2;
    canvas.SetPen(psSolid, 1, colour);
    canvas.Line(p.x, p.y + h + half, p.x, p.y + h - half);
    canvas.Line(p.x, p.y - h - half, p.x, p.y - h + half);
    canvas.Line(p.x + w + half, p.y, p.x + w - half, p.y);
    canvas.Line(p.x - w - half, p.y, p.x - w + half, p.y);
}
