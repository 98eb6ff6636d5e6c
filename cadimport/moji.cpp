/*
 * Moves, draws, stores and exports one text item. The members are shared state: Reset fills in
 * defaults, Read resets before it overlays the sections it finds, and ApplyInsert changes position
 * and escapement in place, so applying an insert twice turns the text twice. Draw and WriteDxf are
 * const and leave the item as it was. Write and Read must agree on the tags and on the layout of
 * each section.
 */
#include "cadimport/moji.h"

#include "cadimport/cadinsert.h"
#include "cadimport/dxfentities.h"
#include "core/canvas.h"
#include "core/drawinfo.h"
#include "core/programstate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int32_t kMojiDefaultHeight = 12;
constexpr uint8_t kMojiDefaultPitchAndFamily = 16;
constexpr TColor kMojiFrameColor = 0x808080;

// A double as an int, truncated; beyond the int range held at its ends.
int32_t MojiTruncToInt(double v) {
    // std::clamp lets a NaN through, and converting a NaN to an integer is undefined, so it is
    // answered first.
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<int32_t>(std::trunc(std::clamp(v, -2147483648.0, 2147483647.0)));
}

} // namespace

void TMoji::Reset() {
    TItem::Reset();
    Kind = -1;
    LayerName = "0";
    Color = 0;
    Text.clear();
    Position.Set(0.0, 0.0);
    Font = LOGFONT{};
    Font.lfHeight = kMojiDefaultHeight;
    Font.lfWeight = FW_NORMAL;
    Font.lfCharSet = ProgramState().FontCharset;
    Font.lfFaceName = ProgramState().FontName;
    Font.lfPitchAndFamily = kMojiDefaultPitchAndFamily;
    // Not positive, so Draw takes the font's own lfHeight instead of scaling.
    Height = -1.0f;
}

void TMoji::ApplyInsert(const TInsert& insert) {
    if (insert.Kind == 0) {
        Position.Add(insert.Offset.x, insert.Offset.y);
    }
    if (insert.Kind == 0 || insert.Kind == 1) {
        // The angle is in degrees and the escapement in tenths. The sum is formed as a double and
        // cut once: 550 + 12.34 x 10 = 673.4 gives 673.
        Font.lfEscapement = MojiTruncToInt(Font.lfEscapement + insert.Angle * 10.0);
    }
}

std::string TMoji::StripFormatCodes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == 'A') {
            const std::size_t end = text.find(';', i + 2);
            if (end == std::string::npos) {
                // A code without its ';' swallows the rest of the text.
                break;
            }
            // The loop's own increment then steps past the ';'.
            i = end;
        } else {
            ++i; // the backslash and the character after it
        }
    }
    return out;
}

void TMoji::Draw(TCanvas& canvas, const TDrawInfo& view, bool highlight) const {
    if (!IsOnVisibleLayer()) {
        return;
    }
    LOGFONT font = Font;
    if (Height > 0.0f) {
        // At scale 10 a height of 0.5 gives 5 pixels, while 0.05 gives 0 and draws nothing. That
        // return comes before Save, so there is nothing to restore.
        font.lfHeight = MojiTruncToInt(view.GetScale() * Height);
        if (font.lfHeight <= 0) {
            return;
        }
    }
    Dvk::Graphics::TCanvasProperty saved;
    saved.Save(canvas);
    canvas.Font.Log = font;
    canvas.Font.Color = GetDrawColor();
    canvas.Brush.Style = bsClear;

    // The position is the text's bottom-left corner; the canvas takes its
    // top-left one, a font height back along the turned vertical.
    const double e = font.lfEscapement / 10.0 * std::numbers::pi / 180.0;
    const TPoint p = view.ToScreen(Position);
    // At escapement 900 the sine is 1 and the cosine practically 0, so the corner lies one font
    // height to the left of the point.
    const int x = MojiTruncToInt(p.x - std::sin(e) * font.lfHeight);
    const int y = MojiTruncToInt(p.y - std::cos(e) * font.lfHeight);
    const std::string shown = Kind == 1 ? StripFormatCodes(Text) : Text;
    canvas.TextOut(x, y, shown);
    if (highlight && Kind != 1) {
        // An empty text is measured as "A", so that its highlight frame still has a size.
        const TSize extent = canvas.TextExtent(shown.empty() ? std::string("A") : shown);
        canvas.Pen.Width = 1;
        canvas.Pen.Style = psSolid;
        canvas.Pen.Color = kMojiFrameColor;
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(x, y, x + extent.cx, y + extent.cy);
    }
    saved.Restore(canvas);
}

int32_t TMoji::Write(HBINFILE file) const {
    return WriteItemRecord(file, [&](TWriteRecord& record) {
        record.Next(kTagText);
        BinWriteZString(file, ItemRecordText(Text));
        record.Next(kTagPosition);
        Position.Write(file);
        record.Next(kTagFont);
        const TLogFont32Bytes bytes = LogFontTo32Bytes(Font);
        BinWriteRaw(file, bytes.data(), kLogFont32Size);
        record.Next(kTagHeight);
        BinWriteDouble(file, Height);
    });
}

TReadResult TMoji::Read(HBINFILE file) {
    Reset();
    return ReadItemRecord(file, [&](HBINFILE f, int32_t tag) {
        switch (tag) {
        case kTagText:
            Text = BinReadTextLine(f);
            break;
        case kTagPosition:
            ReadItemPoint(f, Position);
            break;
        case kTagFont:
            // A section too short for the whole font record leaves the default font.
            if (BinRemaining(f) >= kLogFont32Size) {
                TLogFont32Bytes bytes{};
                BinReadRaw(f, bytes.data(), kLogFont32Size);
                Font = LogFontFrom32Bytes(bytes);
            }
            break;
        case kTagHeight:
            Height = static_cast<float>(BinReadDoubleOr(f, Height));
            break;
        default:
            break;
        }
    });
}

void TMoji::WriteDxf(HBINFILE file, const DxfSettings& settings) const {
    // Written as a negated comparison so that a NaN unit is turned away too.
    if (Kind != 0 || !(settings.Unit > 0.0)) {
        return;
    }
    TDXF_ENTITIES_TEXT entity;
    entity.LayerName = LayerName;
    entity.Color = Color;
    entity.Position.Set(Position.x / settings.Unit, Position.y / settings.Unit);
    entity.Height = Height / settings.Unit;
    entity.Text = Text;
    entity.Rotation = Font.lfEscapement / 10;
    entity.WriteDxf(file, settings);
}
