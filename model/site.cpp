/*
 * Turns a site's outline into a plate at z = 0, draws it and its name, writes and reads the site
 * as a tagged record, and also reads a plain untagged outline. GetPlate takes its points from
 * GetOutlinePoints, which chooses between the stored outline and the first roof of the plan, and
 * passes them through MakeGroundPlate, which sections use too. Both ways of reading leave the site
 * as it was when the input is refused.
 */
#include "model/site.h"
#include "core/angle.h"

#include "core/colorsetting.h"
#include "core/recordread.h"
#include "localisation/transstring.h"
#include "model/placement.h"
#include "platform/codec.h"

#include <cmath>

namespace {

using Angle::kPi;
constexpr double kUnsetCoordinate = 30000.0;

// A value of 30000 or more on either axis ends the outline, and so does a point within 0.01 of
// 1000 on both axes; (1000, 5) is an ordinary corner.
bool EndsOutline(const TPoint2& p) {
    return p.x >= kUnsetCoordinate || p.y >= kUnsetCoordinate ||
           (std::fabs(p.x - 1000.0) < 0.01 && std::fabs(p.y - 1000.0) < 0.01);
}

} // namespace

Tplate MakeGroundPlate(double x0, double y0, double angle, const std::vector<TPoint2>& outline) {
    const double t = angle * kPi / 180.0;
    const double c = std::cos(t);
    const double s = std::sin(t);
    // Points after the first end mark are dropped even when they are ordinary ones, and the plate
    // is sized by what remains.
    std::size_t n = 0;
    while (n < outline.size() && !EndsOutline(outline[n])) {
        ++n;
    }
    Tplate plate(static_cast<int32_t>(n));
    plate.SetPointCount(static_cast<int32_t>(n));
    // The plate's y is the negated model y: with angle 0 and origin (2, 3), the point (10, 5)
    // becomes (12, -8). A positive angle turns clockwise in model terms: at 90 degrees about
    // origin (0, 0), (10, 0) becomes (0, 10), which is model y = -10.
    for (std::size_t i = 0; i < n; ++i) {
        const TPoint2& p = outline[i];
        plate.SetPoint(static_cast<int32_t>(i),
                       TPoint3(p.x * c + p.y * s + x0, p.x * s - p.y * c - y0, 0.0));
    }
    return plate;
}

Tsikiti::Tsikiti() : Name(GetDefaultName() + "-001") {}

Tsikiti Tsikiti::MakeUserCopy(const Tsikiti& source) {
    Tsikiti copy(source);
    copy.IsWizardSite = false;
    return copy;
}

Tsikiti Tsikiti::MakeWizardCopy(const Tsikiti& source) {
    Tsikiti copy(source);
    copy.IsWizardSite = true;
    return copy;
}

std::string Tsikiti::GetDefaultName() {
    return Translation::TransString().GetVesmiraIni()->Items.Site;
}

std::vector<TPoint2> Tsikiti::GetOutlinePoints() const {
    if (!IsPlanInput) {
        return Outline;
    }
    // With plan input on and no roof in the plan, no points are returned; the plate is then empty
    // and Draw stops at its point-count test.
    std::vector<TPoint2> points;
    if (const TYane* roof = Plan.GetYane(0)) {
        const Tplate& outline = roof->GetOutline();
        for (int i = 0; i < outline.GetPointCount(); ++i) {
            points.emplace_back(outline.GetViewPoint(i).x, outline.GetViewPoint(i).y);
        }
    }
    return points;
}

Tplate Tsikiti::GetPlate() const {
    Tplate plate = MakeGroundPlate(X, Y, Angle, GetOutlinePoints());
    plate.kind = Tplate::kKindSite;
    return plate;
}

void Tsikiti::Draw(TCanvas& canvas, double azimuth, double elevation, double x1, double y1,
                   double x2, double y2, double sx, double sy, double ox, double oy,
                   const TColorSetting* colours, const TPlateDrawModes& modes) const {
    Tplate plate = GetPlate();
    // Site plates take their outline and fill from the shade colour.
    plate.shadeColor = (IsOwnColor || !colours) ? Color : colours->Site;
    if (plate.GetPointCount() <= 2) {
        return;
    }
    // The view angles arrive in degrees and are turned into radians; the plate turns about the
    // middle of the rectangle given by x1, y1, x2 and y2.
    plate.RotateView(azimuth * kPi / 180.0, elevation * kPi / 180.0, (x1 + x2) / 2.0,
                     (y1 + y2) / 2.0);
    const TColorSetting defaults;
    plate.Draw(canvas, sx, ox, sy, oy, colours ? *colours : defaults, modes);
}

void Tsikiti::DrawName(const TNameLabelView& view) const {
    if (!NameVisible) {
        return;
    }
    DrawNameOnPlate(view, GetPlate(), Name);
}

// ---- records ----

int32_t Tsikiti::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    const auto n = static_cast<int32_t>(Outline.size());
    TWriteRecord record(file);
    record.Begin(kTagOutline);
    BinWriteLong(file, n);
    for (const TPoint2& p : Outline) {
        BinWriteDouble(file, p.x);
        BinWriteDouble(file, p.y);
    }
    record.Next(kTagCount);
    BinWriteLong(file, n);
    record.Next(kTagOrigin);
    BinWriteDouble(file, X);
    BinWriteDouble(file, Y);
    record.Next(kTagAngle);
    BinWriteDouble(file, Angle);
    record.Next(kTagName);
    const auto m = static_cast<int32_t>(Platform::Codec::EncodedLength(Name) + 1);
    BinWriteLong(file, m);
    BinWriteFixedString(file, Name, m);
    BinWriteLong(file, NameVisible ? 1 : 0);
    record.Next(kTagColor);
    BinWriteLong(file, static_cast<int32_t>(Color));
    BinWriteLong(file, IsOwnColor ? 1 : 0);
    record.Next(kTagFlags);
    BinWriteLong(file, IsPlanInput ? 1 : 0);
    BinWriteLong(file, IsWizardSite ? 1 : 0);
    record.Next(kTagPlan);
    const TFusezu plan(Plan);
    plan.Write(file);
    return record.End() - start;
}

bool Tsikiti::ReadTag(HBINFILE file, int32_t tag, int32_t length) {
    switch (tag) {
    case kTagOutline: {
        if (length < 4) {
            return true; // no count: the outline stays
        }
        const int32_t n = BinReadLong(file);
        if (n < 0 || static_cast<int64_t>(n) * 16 > length - 4) {
            return false;
        }
        Outline.clear();
        for (int32_t i = 0; i < n; ++i) {
            const double x = BinReadDouble(file);
            const double y = BinReadDouble(file);
            // Unset points are skipped here but still count towards n and its length test. Later
            // points are kept, unlike in MakeGroundPlate, which stops at the first unset one.
            if (x < kUnsetCoordinate && y < kUnsetCoordinate) {
                Outline.emplace_back(x, y);
            }
        }
        return true;
    }
    case kTagCount:
        return true;
    case kTagOrigin:
        X = BinReadDoubleOr(file, X);
        Y = BinReadDoubleOr(file, Y);
        return true;
    case kTagAngle:
        Angle = BinReadDoubleOr(file, Angle);
        return true;
    case kTagName: {
        if (length < 4) {
            return true;
        }
        const int32_t m = BinReadLong(file);
        // The 4 bytes of m itself belong to the length, so a text of 9 bytes needs at least 13.
        // Adding in 64 bits keeps an m near the 32-bit limit from wrapping round and passing.
        if (m < 0 || static_cast<int64_t>(m) + 4 > length) {
            return false;
        }
        Name = BinReadTerminatedStringOr(file, m, Name);
        NameVisible = BinReadIntOr(file, NameVisible) != 0;
        return true;
    }
    case kTagColor:
        Color = static_cast<TColor>(BinReadIntOr(file, static_cast<int32_t>(Color)));
        IsOwnColor = BinReadIntOr(file, IsOwnColor) != 0;
        return true;
    case kTagFlags:
        IsPlanInput = BinReadIntOr(file, IsPlanInput) != 0;
        IsWizardSite = BinReadIntOr(file, IsWizardSite) != 0;
        return true;
    case kTagPlan:
        return Plan.Read(file) != TReadResult::BadLength;
    default:
        return true;
    }
}

TReadResult Tsikiti::Read(HBINFILE file) {
    Tsikiti read(*this);
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE in, int32_t tag, int32_t length) {
        return read.ReadTag(in, tag, length);
    });
    if (result == TReadResult::BadLength) {
        return result;
    }
    *this = std::move(read);
    return result;
}

bool Tsikiti::ReadOldOutline(HBINFILE file) {
    if (BinRemaining(file) < 2) {
        BinSetError(file);
        return false;
    }
    const int16_t n = BinReadShort(file);
    // A point is two 4-byte floats. The count is at most 32767, so the product stays within 262136
    // and cannot overflow an int.
    if (n < 0 || BinRemaining(file) < 8 * n) {
        BinSetError(file);
        return false;
    }
    std::vector<TPoint2> outline;
    for (int i = 0; i < n; ++i) {
        // The fraction is cut towards zero: 12.7 becomes 12 and -3.9 becomes -3.
        const double x = std::trunc(BinReadFloat(file));
        const double y = std::trunc(BinReadFloat(file));
        if (x < kUnsetCoordinate && y < kUnsetCoordinate) {
            outline.emplace_back(x, y);
        }
    }
    Outline = std::move(outline);
    return true;
}

bool Tsikiti::ReadOld(HBINFILE file, int16_t* extra) {
    // ReadOldOutline has already replaced Outline by the time the short after it is found missing,
    // so the earlier points are kept here to be put back.
    std::vector<TPoint2> previous = Outline;
    if (!ReadOldOutline(file)) {
        return false;
    }
    if (BinRemaining(file) < 2) {
        Outline = std::move(previous);
        BinSetError(file);
        return false;
    }
    // The short is read even when extra is null, so the file position ends up behind it either
    // way.
    const int16_t value = BinReadShort(file);
    if (extra) {
        *extra = value;
    }
    return true;
}
