#pragma once
// The pixels of picture underlays: decoding them for painting, loading a
// picture from a file, from bytes or from the clipboard, and painting it with
// its opacity on the parallelogram of its corners as the drawer maps them.

#include "roofplan/draftpicture.h"

#include "core/ui/gdipbitmap.h"

#include <deque>
#include <string>
#include <vector>

class QClipboard;
class TCanvas;

// Takes the decoded picture in its PNG form. False, with the picture
// unchanged, when the bitmap is empty or cannot be encoded.
bool SetDraftPictureBitmap(TDraftPicture& picture, const Dvk::Gdip::TdkGdipBitmap& bitmap);
// False, with the picture unchanged, when the file or the clipboard holds no
// picture that can be read.
bool LoadDraftPictureFromFile(TDraftPicture& picture, const std::string& path);
bool LoadDraftPictureFromClipboard(TDraftPicture& picture, const QClipboard* clipboard);

// The decoded pixels of a picture, kept between paints: decoded again only
// when the picture's bytes change.
class TDraftPictureBitmap {
public:
    Dvk::Gdip::TdkGdipBitmap& Get(const TDraftPicture& picture);
    // The pixels of these bytes are decoded here already.
    bool Holds(const TDraftPicture& picture) const {
        return !bitmap_.IsEmpty() && source_ == picture.GetPng();
    }

private:
    Dvk::Gdip::TdkGdipBitmap bitmap_;
    std::vector<char> source_;
};

// Paints pictures on canvases with a Qt surface (others are left alone),
// keeping the decoded pixels of the last few pictures it painted; a picture is
// decoded again only when its bytes change.
class TQtDraftPicturePainter : public TDraftPicturePainter {
public:
    void Paint(TCanvas& canvas, const TDraftPicture& picture, const TPoint& upperLeft,
               const TPoint& upperRight, const TPoint& lowerLeft, double opacity) override;

private:
    static constexpr size_t kKept = 8;
    std::deque<TDraftPictureBitmap> decoded_; // bitmaps cannot move
    size_t next_ = 0; // the entry a new picture replaces once all are in use
};
