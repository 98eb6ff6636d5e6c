#include "cadimport/cadcircle.h"

#include "cadimport/cadinsert.h"
#include "core/dvkcanvas.h"

#include <numbers>

namespace {

// Pixels of the point symbols: the arm length and the dot radius.
constexpr double kCirclePointArm = 5.0;
constexpr double kCirclePointDot = 3.0;

} // namespace

TCircle::TCircle() {
    Kind = -1;
    Color = 0xFF0000;
}

void TCircle::ApplyInsert(const TInsert& insert) {
    if (insert.Kind != 0) {
        return;
    }
    Center.Scale(insert.Scale.x, insert.Scale.y);
    Center.Add(insert.Offset.x, insert.Offset.y);
    Radius *= insert.Scale.x;
    Radius2 *= insert.Scale.y;
    const double turn = insert.Angle * std::numbers::pi / 180.0;
    StartAngle += turn;
    EndAngle += turn;
}

void TCircle::Draw(TDvkCanvas& canvas) const {
    if (Kind < 0 || !IsOnVisibleLayer() || canvas.GetScaleX() == 0.0 || canvas.GetScaleY() == 0.0) {
        return;
    }
    const TColor color = GetDrawColor();
    switch (Kind) {
    case 0:
        canvas.CircleWorld(Center.x, Center.y, Radius, color, Width, psSolid, color, bsClear);
        break;
    case 1:
        canvas.ArcWorld(Center.x, Center.y, Radius, StartAngle, EndAngle, color, Width, psSolid);
        break;
    case 2:
        canvas.EllipseWorld(Center.x, Center.y, Radius, Radius2, color, Width, psSolid);
        break;
    case 3:
    case 4:
        DrawPointSymbol(canvas, color);
        break;
    default:
        break;
    }
}

void TCircle::DrawPointSymbol(TDvkCanvas& canvas, TColor color) const {
    const double s = kCirclePointArm / canvas.GetScaleX();
    const double d = kCirclePointDot / canvas.GetScaleX();
    const double x = Center.x;
    const double y = Center.y;
    switch (PointMode & kPointSymbolMask) {
    case 0:
        canvas.CircleWorld(x, y, d, color, 1, psSolid, color, bsSolid);
        break;
    case 2:
        canvas.LineWorld(x, y - s - d, x, y + s, color, Width);
        canvas.LineWorld(x - s, y, x + s, y, color, Width);
        break;
    case 3:
        canvas.LineWorld(x - s, y - s, x + s, y + s, color, Width);
        canvas.LineWorld(x - s, y + s, x + s, y - s, color, Width);
        break;
    case 4:
        canvas.LineWorld(x, y - s, x, y, color, Width);
        break;
    default:
        break; // 1 and the unused codes: no symbol
    }
    if (PointMode & kPointCircle) {
        canvas.CircleWorld(x, y, s, color, Width, psSolid, color, bsClear);
    }
    if (PointMode & kPointSquare) {
        // The square reaches as far as the symbol's arms.
        canvas.MarkerWorld(x, y, static_cast<int>(kCirclePointArm), color, Width, clWhite, bsSolid);
    }
}

int32_t TCircle::Write(HBINFILE file) const {
    return WriteItemRecord(file, [&](TWriteRecord& record) {
        record.Next(kTagStyle);
        BinWriteLong(file, Style);
        record.Next(kTagWidth);
        BinWriteLong(file, Width);
        record.Next(kTagCenter);
        Center.Write(file);
        record.Next(kTagRadius);
        BinWriteDouble(file, Radius);
        record.Next(kTagStartAngle);
        BinWriteDouble(file, StartAngle);
        record.Next(kTagEndAngle);
        BinWriteDouble(file, EndAngle);
        record.Next(kTagPointMode);
        BinWriteLong(file, PointMode);
        record.Next(kTagRadius2);
        BinWriteDouble(file, Radius2);
    });
}

TReadResult TCircle::Read(HBINFILE file) {
    bool radius2Read = false;
    const TReadResult result = ReadItemRecord(file, [&](HBINFILE f, int32_t tag) {
        switch (tag) {
        case kTagStyle:
            Style = BinReadIntOr(f, Style);
            break;
        case kTagWidth:
            Width = BinReadIntOr(f, Width);
            break;
        case kTagCenter:
            ReadItemPoint(f, Center);
            break;
        case kTagRadius:
            Radius = BinReadDoubleOr(f, Radius);
            break;
        case kTagStartAngle:
            StartAngle = BinReadDoubleOr(f, StartAngle);
            break;
        case kTagEndAngle:
            EndAngle = BinReadDoubleOr(f, EndAngle);
            break;
        case kTagPointMode:
            PointMode = BinReadIntOr(f, PointMode);
            break;
        case kTagRadius2:
            if (BinRemaining(f) >= 8) {
                Radius2 = BinReadDouble(f);
                radius2Read = true;
            }
            break;
        default:
            break;
        }
    });
    if (!radius2Read) {
        Radius2 = Radius;
    }
    return result;
}
