#include "cadview/ui/draftpicturedraw.h"

#include "cadview/caddrawer.h"
#include "core/canvas.h"
#include "core/ui/qtcanvas.h"

#include <cmath>

using Dvk::Gdip::TdkGdipBitmap;

bool SetDraftPictureBitmap(TDraftPicture& picture, const TdkGdipBitmap& bitmap) {
    std::vector<char> png;
    if (bitmap.IsEmpty() || !bitmap.SaveToStream(png)) {
        return false;
    }
    picture.SetImage(bitmap.GetWidth(), bitmap.GetHeight(), png);
    return true;
}

bool LoadDraftPictureFromFile(TDraftPicture& picture, const std::string& path) {
    TdkGdipBitmap bitmap;
    return bitmap.LoadFromFile(path) && SetDraftPictureBitmap(picture, bitmap);
}

bool LoadDraftPictureFromClipboard(TDraftPicture& picture, const QClipboard* clipboard) {
    TdkGdipBitmap bitmap;
    return bitmap.LoadFromClipboard(clipboard) && SetDraftPictureBitmap(picture, bitmap);
}

TdkGdipBitmap& TDraftPictureBitmap::Get(const TDraftPicture& picture) {
    if (picture.GetPng() != source_ || (bitmap_.IsEmpty() && !source_.empty())) {
        source_ = picture.GetPng();
        if (source_.empty() || !bitmap_.LoadFromStream(source_)) {
            bitmap_.Clear();
        }
    }
    return bitmap_;
}

void DrawPictureOnDrawer(TCanvas& canvas, const TDraftPicture& picture, const TCadDrawer& drawer,
                         TDraftPictureBitmap& pixels) {
    if (!picture.IsVisible() || picture.IsEmpty()) {
        return;
    }
    auto* surface = dynamic_cast<TQtCanvasBackend*>(canvas.Handle());
    if (!surface || !surface->Painter()) {
        return;
    }
    TdkGdipBitmap& bitmap = pixels.Get(picture);
    if (bitmap.IsEmpty()) {
        return;
    }
    const TPoint2 ul = picture.GetUpperLeft();
    const TPoint2 ur = picture.GetUpperRight();
    const TPoint2 ll = picture.GetOrigin();
    const TPoint2 a = drawer.WorldToScreen({ul.x, ul.y, 0.0});
    const TPoint2 b = drawer.WorldToScreen({ur.x, ur.y, 0.0});
    const TPoint2 c = drawer.WorldToScreen({ll.x, ll.y, 0.0});
    for (double v : {a.x, a.y, b.x, b.y, c.x, c.y}) {
        if (!std::isfinite(v) || std::fabs(v) > 1e9) {
            return; // no view loaded yet, or corners far beyond any surface
        }
    }
    bitmap.DrawAlpha(surface->Painter(), static_cast<int>(a.x), static_cast<int>(a.y),
                     static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(c.x),
                     static_cast<int>(c.y), picture.GetOpacity());
}
