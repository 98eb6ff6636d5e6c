/*
 * Draws, transforms, stores and exports an item made of two points, with Kind deciding what each
 * step does. Draw paints kinds 1 and 2, while WriteDxf accepts only kind 0, so no kind is handled
 * by both. Read and Write share the section tags, and the base item's part of the record is left
 * to the item record helpers.
 */
#include "cadimport/cadline.h"

#include "cadimport/cadinsert.h"
#include "cadimport/dxfentities.h"
#include "core/canvas.h"
#include "core/drawfunc.h"
#include "core/drawinfo.h"

#include <cmath>
#include <numbers>

namespace {

constexpr uint16_t kSenPatterns[TSen::kStyleCount] = {0xFFFF, 0x3333, 0xF0F0,
                                                      0x00FF, 0xF99F, 0xE667};
constexpr TColor kSenLineHandleColor = 0x4040FF;
constexpr TColor kSenRectHandleColor = 0x00FFFF;

// A 9 x 9 pixel handle square centred on the point.
void DrawSenHandle(TCanvas& canvas, TPoint p, TColor penColor) {
    SetCanvasPen(canvas, 1, penColor, psSolid);
    canvas.Brush.Color = clWhite;
    canvas.Brush.Style = bsSolid;
    canvas.Rectangle(p.x - 4, p.y - 4, p.x + 5, p.y + 5);
}

} // namespace

void TSen::Reset() {
    TItem::Reset();
    Start.Set(0.0, 0.0);
    End.Set(0.0, 0.0);
    Style = 0;
    Width = 1;
    Selected = false;
}

// Style is a public field that only Read checks, so the bounds test here is what keeps Draw from
// indexing past the table.
uint16_t TSen::StylePattern(int32_t style) {
    return style >= 0 && style < kStyleCount ? kSenPatterns[style] : kSenPatterns[0];
}

void TSen::ApplyInsert(const TInsert& insert) {
    if (insert.Kind != 0) {
        return;
    }
    const double angle = insert.Angle * std::numbers::pi / 180.0;
    for (TPoint2* p : {&Start, &End}) {
        // The order matters when the two scales differ. With scales 2 and 1, the point (1, 0)
        // turned by 90 degrees lies on the y axis and keeps its length 1; scaled first, it would
        // end up with length 2. The offset comes last so that it is neither turned nor scaled.
        p->Rotate(angle);
        p->Scale(insert.Scale.x, insert.Scale.y);
        p->Add(insert.Offset.x, insert.Offset.y);
    }
}

void TSen::Draw(TCanvas& canvas, const TDrawInfo& view, bool highlight) {
    // Cleared ahead of the early return, so an item on a hidden layer loses its selection as well.
    Selected = false;
    if (Kind < 0 || !IsOnVisibleLayer()) {
        return;
    }
    const TColor color = GetDrawColor();
    const TPoint p1 = view.ToScreen(Start);
    const TPoint p2 = view.ToScreen(End);
    if (Kind == 1) {
        SetCanvasPen(canvas, 1, color, psSolid);
        DrawThickDottedLine(canvas, p1.x, p1.y, p2.x, p2.y, color, StylePattern(Style), Width);
        if (highlight) {
            // Integer halves round toward zero, as C division does.
            const TPoint mid{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
            for (TPoint p : {p1, p2, mid}) {
                DrawSenHandle(canvas, p, kSenLineHandleColor);
            }
        }
    } else if (Kind == 2) {
        // The rectangle ignores the item's own colour, style and width. The clear brush keeps what
        // is already drawn inside it visible.
        SetCanvasPen(canvas, 2, clBlack, psSolid);
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(p1.x, p1.y, p2.x, p2.y);
        if (highlight) {
            for (TPoint p : {p1, p2}) {
                DrawSenHandle(canvas, p, kSenRectHandleColor);
            }
        }
    }
    // Only the pen is put back. The brush stays solid white after handles, or clear after a
    // rectangle without them.
    SetCanvasPen(canvas, 1, clBlack, psSolid);
}

int32_t TSen::Write(HBINFILE file) const {
    return WriteItemRecord(file, [&](TWriteRecord& record) {
        record.Next(kTagStyle);
        BinWriteLong(file, Style);
        record.Next(kTagWidth);
        BinWriteLong(file, Width);
        record.Next(kTagStart);
        Start.Write(file);
        record.Next(kTagEnd);
        End.Write(file);
    });
}

TReadResult TSen::Read(HBINFILE file) {
    // Sections absent from the record therefore leave the defaults and not the values of an
    // earlier load.
    Reset();
    return ReadItemRecord(file, [&](HBINFILE f, int32_t tag) {
        switch (tag) {
        case kTagStyle:
            Style = BinReadIntOr(f, Style);
            if (Style < 0 || Style >= kStyleCount) {
                Style = 0;
            }
            break;
        case kTagWidth:
            Width = BinReadIntOr(f, Width);
            break;
        case kTagStart:
            ReadItemPoint(f, Start);
            break;
        case kTagEnd:
            ReadItemPoint(f, End);
            break;
        default:
            break;
        }
    });
}

void TSen::WriteDxf(HBINFILE file, const DxfSettings& settings) const {
    // Written as a negation so that a unit that is not a number is refused too, before the
    // divisions below.
    if (Kind != 0 || !(settings.Unit > 0.0)) {
        return;
    }
    TDXF_ENTITIES_LINE entity;
    entity.LayerName = LayerName;
    entity.Color = Color;
    // Unit is metres per drawing unit, so with 0.001 a coordinate of 2.5 is written as 2500.
    entity.Start.Set(Start.x / settings.Unit, Start.y / settings.Unit);
    entity.End.Set(End.x / settings.Unit, End.y / settings.Unit);
    entity.WriteDxf(file, settings);
}
