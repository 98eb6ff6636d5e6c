// The plan as it prints: the items, underlays and map images of the view
// window, widened to the page's proportions about its centre, without grid,
// dimensions or any feedback of the editor.

#include "roofplan/ui/fszeditor.h"

#include "document/draftpicturedrawing.h"
#include "roofplan/fusezu.h"

#include <algorithm>

// Uses the editor's own Paint methods, which read view, pick and fsz_info from the members. These
// are therefore changed for the duration of the drawing and put back by restore.
TPlanViewport TFszEditor::RenderPlan(TCanvas& canvas, TDraftPicturePainter* pictures,
                                      const TRect& rect) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // The negated tests also catch NaN. The view then comes back unwidened and nothing is drawn.
    if (width <= 0 || height <= 0 || !(view.view_width > 0.0) || !(view.view_height > 0.0)) {
        return view;
    }
    // The view and the pick come back however the drawing ends.
    struct TRestore {
        TFszEditor& editor;
        TPlanViewport view;
        TPlanCommandState pick;
        TFusezu_info info;
        ~TRestore() {
            editor.view = view;
            editor.pick = pick;
            *editor.fsz_info = info;
        }
    } restore{*this, view, pick, *fsz_info};
    pick.Active = false; // nothing prints highlighted
    // No item draws its dimensions: the printout has none.
    fsz_info->disp_sunpo = false;

    // The smaller scale lets the whole view fit, and the other direction is widened equally on
    // both sides. A 10 by 10 view on 1000 by 500 pixels gives sx 100, sy 50 and scale 50; the
    // width shown is 20, so grow is 5 at the left and right.
    const double sx = width / view.view_width;
    const double sy = height / view.view_height;
    view.scale = std::min(sx, sy);
    if (sx >= sy) {
        const double grow = (width / view.scale - view.view_width) / 2.0;
        view.view_xmin -= grow;
        view.view_xmax += grow;
        view.view_width = view.view_xmax - view.view_xmin;
    } else {
        const double grow = (height / view.scale - view.view_height) / 2.0;
        view.view_ymin -= grow;
        view.view_ymax += grow;
        view.view_height = view.view_ymax - view.view_ymin;
    }
    TDvkCanvas dvk;
    dvk.SetHandle(canvas.Handle());
    dvk.SetTransform(view.scale, view.view_xmin, view.scale, view.view_ymin, rect.left, rect.top,
                     width, height);
    const TDrawInfo info = view.DrawInfo(rect);
    const bool underlays = !face_mode;
    const auto documentPictures = [&](int order) {
        if (!underlays || !fsz_info->disp_3DCad || !pictures || !owner_object) {
            return;
        }
        // this-> is needed: the parameter pictures is the painter and hides the member list of the
        // same name.
        for (const TDraftPicture* picture : this->pictures) {
            if (picture->IsVisible() && picture->GetDrawOrder() == order) {
                DrawPictureOnPlanOf(*picture, canvas, *pictures, info, *owner_object);
            }
        }
    };
    const bool planUnderlay = underlays && fsz_info->disp_line;
    documentPictures(TDraftPicture::kBackground);
    if (planUnderlay && pictures) {
        fusezu->DrawPicturesBehind(canvas, *pictures, info);
    }
    // The display switches of the screen apply to the printout too.
    if (fsz_info->disp_yane) {
        PaintRoofs(dvk);
    }
    if (fsz_info->disp_shogai) {
        PaintNoInstallAreas(dvk);
        PaintDormers(dvk);
        PaintChimneys(dvk);
    }
    if (fsz_info->disp_module) {
        PaintModuleArrays(dvk);
    }
    if (planUnderlay) {
        fusezu->DrawDxf(canvas, dvk, info);
    }
    documentPictures(TDraftPicture::kForeground);
    if (planUnderlay && pictures) {
        fusezu->DrawPicturesInFront(canvas, *pictures, info);
    }
    // The widened view is copied into the result before restore's destructor resets the member, so
    // the caller gets the view that was printed.
    return view;
}
