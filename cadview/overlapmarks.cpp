/*
 * Paints the marks of a collision with colours looked up through the drawer: plates in Intersect,
 * label text in Memo. The two functions are independent calls, and each leaves the canvas
 * untouched when the drawer has no colour scheme.
 */
#include "cadview/overlapmarks.h"

#include "cadview/caddrawer.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "geometry/plate.h"
#include "model/buttai.h"

void DrawOverlapObject(TCanvas& canvas, const TCadDrawer& drawer, const Tbuttai& object) {
    const TColorSetting* colors = drawer.GetColorSetting();
    if (!colors) {
        return;
    }
    const double sx = drawer.GetScaleX();
    const double sy = drawer.GetScaleY();
    const TPoint2 o = drawer.GetOrigin();
    // PlateCount bounds the loop, not the size of Plates, so it must not exceed that size.
    for (int i = 0; i < object.PlateCount; ++i) {
        object.Plates[static_cast<size_t>(i)].DrawFilled(canvas, sx, o.x, sy, o.y,
                                                         colors->Intersect, colors->Intersect);
    }
}

void DrawOverlapLabel(TCanvas& canvas, int x, int y, const TCadDrawer& drawer,
                      const std::string& text) {
    const TColorSetting* colors = drawer.GetColorSetting();
    if (!colors) {
        return;
    }
    TextOutOutlined(canvas, x, y, colors->Memo, text);
}
