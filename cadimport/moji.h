#pragma once
// A text of imported CAD data: a plain text (kind 0, DXF TEXT) or a text with
// multi-line format codes (kind 1, DXF MTEXT) at a position in metres, with
// its font and an optional height in metres. The texts of a plan's DXF
// underlay and of block inserts are these items.

#include "cadimport/caditem.h"
#include "cadimport/dxfcolor.h"
#include "core/logfont.h"
#include "core/point.h"

#include <cstdint>
#include <string>

class TCanvas;
class TDrawInfo;
class TInsert;

class TMoji : public TItem {
public:
    enum : int32_t {
        kTagText = 3,
        kTagPosition = 4,
        kTagFont = 5,
        kTagHeight = 6,
    };

    TMoji() { Reset(); }

    // Item reset, kind -1, layer "0", colour 0, empty text at (0, 0), the
    // default font (height 12, weight 400, pitch and family 16, the user
    // interface's character set and face), height -1.
    void Reset();

    // Kind 0: the offset added to the position; kinds 0 and 1: the escapement
    // becomes trunc(escapement + angle x 10). Other kinds change nothing.
    void ApplyInsert(const TInsert& insert);

    // The text with its top-left corner one font height back along its
    // vertical from the position, in its colour on a clear background; kind 1
    // without its format codes. With a positive height the font height is
    // trunc(view scale x height), and nothing is drawn when that is not
    // positive. Highlighted kind-0 texts get a grey frame around their extent.
    // Nothing for an unresolved or hidden layer. The canvas's pen, brush and
    // font come back.
    void Draw(TCanvas& canvas, const TDrawInfo& view, bool highlight) const;

    // Kind 1's text as drawn: "\A" starts a code that runs to the next ';',
    // a backslash and any other character are dropped together.
    static std::string StripFormatCodes(const std::string& text);

    // The record: 2 item part, 3 text, 4 position (two 32-bit floats), 5 font
    // (the 60-byte record), 6 height (double, kept as a 32-bit float). Read
    // resets first; a record that ends before its end section keeps what was
    // read and says so in its result only: the reader of a whole list of
    // records reports it once. Write returns the bytes written.
    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);

    // Kind 0 only: a DXF TEXT on the text's layer in its colour, position and
    // height in drawing units, turned by the escapement in whole degrees
    // (tenths divided by 10, cut toward zero); nothing while the drawing unit
    // is not positive.
    void WriteDxf(HBINFILE file, const DxfSettings& settings) const;

    std::string Text;
    TPoint2 Position{0.0, 0.0};
    LOGFONT Font;
    float Height = -1.0f; // metres; not positive: the font's own height
};
