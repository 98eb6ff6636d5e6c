/*
 * Stores bitmaps in picture underlays as PNG bytes and paints them through a small cache of
 * decoded pixels. The loaders decode into a temporary bitmap and touch the picture only once that
 * has succeeded. The painter finds or claims a cache entry for the picture's bytes, and the entry
 * decodes them if needed.
 */
#include "cadview/ui/draftpicturedraw.h"

#include "core/canvas.h"
#include "core/ui/qtcanvas.h"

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
    // Bytes that failed to decode are tried again at the next call, because the bitmap stayed
    // empty. A picture without bytes is not.
    if (picture.GetPng() != source_ || (bitmap_.IsEmpty() && !source_.empty())) {
        source_ = picture.GetPng();
        if (source_.empty() || !bitmap_.LoadFromStream(source_)) {
            // Drops the pixels of the previous picture, which would otherwise be drawn for this
            // one.
            bitmap_.Clear();
        }
    }
    return bitmap_;
}

void TQtDraftPicturePainter::Paint(TCanvas& canvas, const TDraftPicture& picture,
                                   const TPoint& upperLeft, const TPoint& upperRight,
                                   const TPoint& lowerLeft, double opacity) {
    auto* surface = dynamic_cast<TQtCanvasBackend*>(canvas.Handle());
    if (!surface || !surface->Painter()) {
        return; // nothing decoded for surfaces that cannot show it
    }
    TDraftPictureBitmap* pixels = nullptr;
    for (TDraftPictureBitmap& entry : decoded_) {
        // Matches by content, so two pictures with equal bytes share one entry.
        if (entry.Holds(picture)) {
            pixels = &entry;
            break;
        }
    }
    if (!pixels) {
        if (decoded_.size() < kKept) {
            pixels = &decoded_.emplace_back();
        } else {
            // Entries are replaced in turn, whether recently used or not: the ninth picture takes
            // entry 0, the tenth entry 1.
            pixels = &decoded_[next_];
            next_ = (next_ + 1) % kKept;
        }
    }
    pixels->Get(picture).DrawAlpha(surface->Painter(), upperLeft.x, upperLeft.y, upperRight.x,
                                   upperRight.y, lowerLeft.x, lowerLeft.y, opacity);
}
