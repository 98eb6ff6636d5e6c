/*
 * Draws a picture by giving its PaintMapped a function that takes a model point to the screen,
 * through the document's view, a CAD drawer or an object's plan. The picture lies flat, so the 3D
 * views get z = 0.
 */
#include "document/draftpicturedrawing.h"

#include "core/drawinfo.h"
#include "document/documentdrawer.h"
#include "document/kage.h"
#include "model/buttai.h"

void DrawPictureOnDocument(const TDraftPicture& picture, TCanvas& canvas,
                           TDraftPicturePainter& painter, const Tkage& document) {
    if (picture.IsVisible()) {
        picture.PaintMapped(canvas, painter, [&](const TPoint2& p) {
            return document.WorldToScreen({p.x, p.y, 0.0});
        });
    }
}

void DrawPictureOnDrawer(const TDraftPicture& picture, TCanvas& canvas,
                         TDraftPicturePainter& painter, const TDocumentDrawer& drawer) {
    if (picture.IsVisible()) {
        picture.PaintMapped(canvas, painter, [&](const TPoint2& p) {
            return drawer.WorldToScreen({p.x, p.y, 0.0});
        });
    }
}

void DrawPictureOnPlanOf(const TDraftPicture& picture, TCanvas& canvas,
                         TDraftPicturePainter& painter, const TDrawInfo& plan,
                         const Tbuttai& object) {
    // The step into the object's frame comes before the plan mapping, because this plan is drawn
    // in the object's own coordinates.
    picture.PaintMapped(canvas, painter, [&](const TPoint2& p) {
        return PlanPixel(plan, Tbuttai::WorldToLocal(object, p));
    });
}
