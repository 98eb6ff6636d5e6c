/*
 * Keeps an observation point with its own horizon profile, builds its funnel and name label from
 * one position, and saves and loads it. Copying goes through the two Assign overloads, so a new
 * field must be added there as well as in Write and Read. Write and Read have to agree on tags,
 * field order and name width.
 */
#include "model/skyline.h"
#include "core/angle.h"

#include "core/colorsetting.h"
#include "core/recordread.h"
#include "model/namelabel.h"

#include <cmath>

namespace {

using Angle::kPi;
// Write and Read both pass this width; names already saved would not read back properly if it
// changed.
constexpr int32_t kSkylineNameField = 21;

} // namespace

TSkyline::TSkyline() {
    SetDefaultShape();
}

TSkyline::TSkyline(const TSkyline& other) : Tbuttai() {
    Assign(other);
}

TSkyline::~TSkyline() = default;

void TSkyline::Assign(const TSkyline& source) {
    if (&source == this) {
        return;
    }
    CopyBase(source);
    Horizon = source.Horizon;
    ColorMain = source.ColorMain;
}

// Null changes nothing. An object of another kind hands over its base part only, and the horizon
// and main colour stay as they were.
Tbuttai& TSkyline::Assign(const Tbuttai* source) {
    if (const auto* skyline = dynamic_cast<const TSkyline*>(source)) {
        Assign(*skyline);
    } else if (source) {
        CopyBase(*source);
    }
    return *this;
}

void TSkyline::SetDefaultShape() {
    Tbuttai::SetDefaultShape();
    ColorMain = kDefaultColor;
}

int TSkyline::MakePlates(int, const TColorSetting* colours) {
    SetPlateCount(3);
    const double s = kFunnelSize;
    const TColor shade =
        (IsOwnColor || colours == nullptr) ? ColorMain : colours->GetSkylineColor();
    for (int i = 0; i < 3; ++i) {
        // Neighbouring plates share a rim point: the angles run 90 to 210, 210 to 330 and 330 to
        // 450 degrees, and 450 is 90 again, so the funnel closes. The rim lies s out from the
        // point and s above it.
        const double c = kPi / 2.0 + i * 2.0 * kPi / 3.0;
        const double c2 = c + 2.0 * kPi / 3.0;
        Tplate& plate = Plates[static_cast<std::size_t>(i)];
        plate.Reserve(3);
        plate.SetPointCount(3);
        plate.SetPoint(0, TPoint3(X, Y, Z));
        plate.SetPoint(1, TPoint3(X + s * std::cos(c), Y + s * std::sin(c), Z + s));
        plate.SetPoint(2, TPoint3(X + s * std::cos(c2), Y + s * std::sin(c2), Z + s));
        plate.shadeColor = shade;
    }
    return 3;
}

void TSkyline::DrawName(const TNameLabelView& view) const {
    if (!NameVisible) {
        return;
    }
    DrawObjectName(view, TPoint3(X, Y, Z + kFunnelSize), Name);
}

double TSkyline::CalcRequiredTop(Skyline::TCalcTarget& target) const {
    return target.Calc(GetPosition(), Horizon);
}

int32_t TSkyline::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagPosition);
    BinWriteDouble(file, X);
    BinWriteDouble(file, Y);
    BinWriteDouble(file, Z);
    record.Next(kTagName);
    BinWriteLong(file, NameVisible ? 1 : 0);
    BinWriteString(file, Name, kSkylineNameField);
    record.Next(kTagColor);
    BinWriteLong(file, static_cast<int32_t>(ColorMain));
    record.Next(kTagHorizon);
    Horizon.Write(file);
    return record.End() - start;
}

TReadResult TSkyline::Read(HBINFILE file) {
    // The locals start from the current values, so a section that is absent or ends early leaves
    // its field as it was.
    double x = X;
    double y = Y;
    double z = Z;
    bool nameVisible = NameVisible;
    std::string name = Name;
    TColor color = ColorMain;
    THorizon horizon = Horizon;
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE in, int32_t tag, int32_t) {
        switch (tag) {
        case kTagPosition:
            x = BinReadDoubleOr(in, x);
            y = BinReadDoubleOr(in, y);
            // A negative base height is ignored and the height held so far is kept.
            if (const double base = BinReadDoubleOr(in, z); base >= 0.0) {
                z = base;
            }
            break;
        case kTagName:
            nameVisible = BinReadIntOr(in, nameVisible) != 0;
            BinReadStringOr(in, name, kSkylineNameField);
            break;
        case kTagColor:
            color = static_cast<TColor>(BinReadIntOr(in, static_cast<int32_t>(color)));
            break;
        case kTagHorizon:
            // A damaged profile makes the whole record count as damaged, so the position and name
            // read before it are dropped too.
            return horizon.Read(in) != TReadResult::BadLength;
        default:
            break;
        }
        return true;
    });
    if (result == TReadResult::BadLength) {
        return result;
    }
    X = x;
    Y = y;
    Z = z;
    NameVisible = nameVisible;
    Name = name;
    ColorMain = color;
    Horizon = std::move(horizon);
    return result;
}
