/*
 * Turns a radius and height profile into the plates of a tree and keeps its dimensions in step.
 * The first profile point fixes where the trunk ends, the last one the height of the tree, so
 * rescaling works on the whole profile at once. MakePlates first brings the leaf state up to date
 * from MonthSource, then builds from the stored coordinates, whose Y has the opposite sign to that
 * of SetPosition and GetPosition. Both kinds of copying run through Assign, and Write and Read
 * depend on the same tags and field order.
 */
#include "model/tree.h"
#include "core/angle.h"

#include "core/colorsetting.h"
#include "core/recordread.h"
#include "localisation/transstring.h"
#include "model/heightadjust.h"
#include "model/namelabel.h"
#include "model/skyline.h"
#include "model/solidrecord.h"

#include <cmath>

namespace {

using Angle::kPi;
// A quarter turn in radians: corner 0 lies on the positive side of the stored Y axis, and the
// others follow in steps of 2 pi / n.
constexpr double kTreeFirstCorner = 1.5707963267948966;
// Passed to both the writing and the reading of the name, which have to agree on it.
constexpr int32_t kTreeNameField = 21;

} // namespace

// The two shades have no initialiser in the class, so they are derived here from the default
// colours. The position and name belong to the base class and can only be set in the body.
TTree::TTree()
    : ColorMainShade(DarkenColor64(kDefaultCrownColor)),
      ColorSubShade(DarkenColor64(kDefaultTrunkColor)) {
    X = 0.0;
    Y = 0.0;
    Z = 0.0;
    ClearPlates();
    Name.clear();
    NameVisible = false;
}

TTree::TTree(const TTree& other) : TTree() {
    Assign(other);
}

TTree::~TTree() = default;

// The copy constructor and operator= both end here, so a field added to the class must be added to
// this list or copies keep their old or default value. The copied MonthSource lets the copy follow
// the date as well.
void TTree::Assign(const TTree& source) {
    if (&source == this) {
        return;
    }
    CopyBase(source);
    X = source.X;
    Y = source.Y;
    SetBaseHeight(source.Z);
    TreeHeight = source.TreeHeight;
    TrunkRadius = source.TrunkRadius;
    Kakusu = source.Kakusu;
    Name = source.Name;
    NameVisible = source.NameVisible;
    IsOwnColor = source.IsOwnColor;
    ShedMonths = source.ShedMonths;
    ShedState = source.ShedState;
    ShedRate = source.ShedRate;
    ColorMain = source.ColorMain;
    ColorMainShade = source.ColorMainShade;
    ColorSub = source.ColorSub;
    ColorSubShade = source.ColorSubShade;
    Profile = source.Profile;
    MonthSource = source.MonthSource;
}

// A null source fails the cast and the second test, and so changes nothing.
Tbuttai& TTree::Assign(const Tbuttai* source) {
    if (const auto* tree = dynamic_cast<const TTree*>(source)) {
        Assign(*tree);
    } else if (source) {
        CopyBase(*source);
    }
    return *this;
}

// Y changes sign on the way in and again on the way out, and a base below ground is raised to 0:
// (3, 4, -1) is stored as X 3, Y -4, Z 0 and read back as (3, 4, 0).
void TTree::SetPosition(const TPoint3& p) {
    X = p.x;
    Y = -p.y;
    Z = p.z < 0.0 ? 0.0 : p.z;
}

TPoint3 TTree::GetPosition() const {
    return TPoint3(X, -Y, Z);
}

void TTree::SetDefaultShape() {
    X = 0.0;
    Y = 0.0;
    Z = 0.0;
    Profile = {{0.63, 1.75}, {0.97, 2.19}, {1.44, 3.22}, {1.53, 5.25}, {0.78, 7.13}, {0.31, 7.78}};
    // Taken from the last point so that height and profile agree; trunk radius and side count stay
    // as they are.
    TreeHeight = Profile.back().y;
}

// Without a colour setting only the own-colour flag is cleared; the stored colours stay and serve
// MakePlates when it gets no setting either.
void TTree::SetDefaultColor(const TColorSetting* colours) {
    IsOwnColor = false;
    if (colours) {
        ColorMain = colours->TreeLeaf;
        ColorMainShade = colours->TreeLeafShade;
        ColorSub = colours->TreeTrunk;
        ColorSubShade = colours->TreeTrunkShade;
    }
}

std::string TTree::GetDefaultName() const {
    return Translation::TransString().GetVesmiraIni()->Items.Tree;
}

void TTree::SetTreeHeight(double h) {
    if (Profile.empty()) {
        TreeHeight = 0.0;
        return;
    }
    if (h < 0.0) {
        return;
    }
    TreeHeight = h;
    // The factor comes from the profile, not from the old TreeHeight. Going from 7.78 to 15.56
    // gives s = 2, so a crown radius of 1.53 becomes 3.06 and a trunk radius of 0.3 becomes 0.6. A
    // last point at height 0 offers no ratio, hence the test before dividing.
    const double last = Profile.back().y;
    if (last > 0.0) {
        const double s = h / last;
        for (TPoint2& p : Profile) {
            p = TPoint2(s * p.x, s * p.y);
        }
        TrunkRadius *= s;
    }
}

void TTree::SetTrunkRadius(double r) {
    // Written as a positive test so that NaN is refused too.
    if (r >= 0.0) {
        TrunkRadius = r;
    }
}

void TTree::SetKakusu(uint32_t n) {
    if (n >= kMinSides && n <= kMaxSides) {
        Kakusu = n;
    }
}

void TTree::SetShedRate(int32_t rate) {
    if (rate >= 0 && rate <= 100) {
        ShedRate = rate;
    }
}

void TTree::UpdateShedState(int month) {
    // The range test comes first because it guards the index; a month outside 1 to 12 counts as
    // one with leaves.
    const bool shed = month >= 1 && month <= 12 && ShedMonths[static_cast<std::size_t>(month - 1)];
    ShedState = shed ? 1 : 0;
}

double TTree::GetMaxCrownRadius() const {
    double largest = 0.0;
    bool first = true;
    for (const TPoint2& p : Profile) {
        if (first || p.x > largest) {
            largest = p.x;
            first = false;
        }
    }
    return largest;
}

int TTree::MakePlates(int index, const TColorSetting* colours) {
    // Without a profile the existing plates are left alone and their count is returned.
    if (Profile.empty()) {
        return PlateCount;
    }
    // Has to precede the reading of ShedState below. With no source, the state last set by
    // UpdateShedState applies.
    if (MonthSource) {
        UpdateShedState(MonthSource());
    }
    const double T = TrunkRadius;
    const bool shed = ShedState == 1;
    // With no trunk and a rate of 0 the bare crown would shrink to a line, so there is nothing to
    // build.
    if ((shed && T == 0.0 && ShedRate == 0) || Kakusu < kMinSides || Kakusu > kMaxSides) {
        ClearPlates();
        return 0;
    }
    // Only the part beyond the trunk shrinks: with T = 0.3 and a rate of 50, a radius of 1.53
    // becomes 0.3 + 0.5 * 1.23 = 0.915. Radii up to T are unchanged, which is why the ring can use
    // r0 directly.
    auto radius = [&](double r) { return shed && r > T ? T + ShedRate * 0.01 * (r - T) : r; };

    const auto n = static_cast<int>(Kakusu);
    const auto m = static_cast<int>(Profile.size());
    const double r0 = Profile[0].x;
    const double h0 = Profile[0].y;
    const bool trunk = T > 0.0 && h0 > 0.0;
    const bool ring = trunk && r0 < T;
    // There are m - 1 crown bands, one more band for the trunk and one for the ring. Six points,
    // six sides and a trunk of 0.3 under r0 = 0.63 give 6 * 6 + 1 = 37 plates; a trunk of 0.7
    // needs the ring and gives 43.
    const int bands = trunk ? (ring ? m + 1 : m) : m - 1;
    const int count = n * bands + 1;
    SetPlateCount(count);
    // Every plate is emptied first, so a profile of one point, which returns just below, leaves
    // plates without points.
    for (int k = 0; k < count; ++k) {
        Tplate& plate = Plates[static_cast<std::size_t>(k)];
        plate.kind = 14;
        plate.serial = index;
        plate.SetPointCount(0);
    }
    if (m < 2) {
        return count;
    }

    const double g = 2.0 * kPi / n;
    const double cx = X;
    const double cy = Y;
    auto q = [cx, cy](double r, double theta, double z) {
        return TPoint3(cx + r * std::cos(theta), cy + r * std::sin(theta), z);
    };
    const bool own = IsOwnColor || !colours;
    const TColor crown = own ? ColorMain : colours->TreeLeaf;
    const TColor crownShade = own ? ColorMainShade : colours->TreeLeafShade;
    const TColor bark = own ? ColorSub : colours->TreeTrunk;
    const TColor barkShade = own ? ColorSubShade : colours->TreeTrunkShade;
    int next = 0;
    // Fills the plates in sequence; the calls below, together with the crown top, must add up to
    // count.
    auto plate = [&](std::initializer_list<TPoint3> points, bool isTrunk) {
        Tplate& p = Plates[static_cast<std::size_t>(next++)];
        p.SetPoints(points);
        p.color = isTrunk ? bark : crown;
        p.shadeColor = isTrunk ? barkShade : crownShade;
    };

    for (int k = 0; k + 1 < m; ++k) {
        const double ra = radius(Profile[static_cast<std::size_t>(k)].x);
        const double rb = radius(Profile[static_cast<std::size_t>(k + 1)].x);
        const double za = Z + Profile[static_cast<std::size_t>(k)].y;
        const double zb = Z + Profile[static_cast<std::size_t>(k + 1)].y;
        for (int i = 0; i < n; ++i) {
            const double t = kTreeFirstCorner + i * g;
            // Lower edge forwards, upper edge back: by the right-hand rule in stored coordinates
            // the face points outwards. The trunk uses the same order.
            plate({q(ra, t, za), q(ra, t + g, za), q(rb, t + g, zb), q(rb, t, zb)}, false);
        }
    }
    {
        Tplate& top = Plates[static_cast<std::size_t>(next++)];
        const double r = radius(Profile.back().x);
        const double z = Z + Profile.back().y;
        top.SetPointCount(n);
        for (int j = 0; j < n; ++j) {
            top.SetPoint(j, q(r, kTreeFirstCorner + j * g, z));
        }
        top.color = crown;
        top.shadeColor = crownShade;
    }
    if (!trunk) {
        return count;
    }
    const double z0 = Z + h0;
    if (ring) {
        for (int i = 0; i < n; ++i) {
            const double t = kTreeFirstCorner + i * g;
            // A flat, upward-facing ring at the trunk's upper end, from the trunk radius in to the
            // narrower crown; it takes the crown's colours.
            plate({q(T, t, z0), q(T, t + g, z0), q(r0, t + g, z0), q(r0, t, z0)}, false);
        }
    }
    for (int i = 0; i < n; ++i) {
        const double t = kTreeFirstCorner + i * g;
        plate({q(T, t, Z), q(T, t + g, Z), q(T, t + g, z0), q(T, t, z0)}, true);
    }
    return count;
}

void TTree::DrawName(const TNameLabelView& view) const {
    if (!NameVisible) {
        return;
    }
    // Half the height, in stored coordinates like the plates: 3.89 above the base for a tree of
    // 7.78.
    DrawObjectName(view, TPoint3(X, Y, Z + TreeHeight * 0.5), Name);
}

void TTree::AdjustHeight(const TSkyline* skyline, const double* setting) {
    if (!skyline) {
        return;
    }
    Skyline::TCalcTree target(GetPosition(), GetMaxCrownRadius(),
                              Angle::TRadian(setting ? *setting : 0.0));
    const double h = skyline->CalcRequiredTop(target) - Z;
    // The negated test also catches NaN, and throwing before SetTreeHeight keeps the tree as it
    // was.
    if (!(h > 0.0)) {
        throw Skyline::TExceptionUnderHeight();
    }
    SetTreeHeight(h);
}

// ---- record ----

int32_t TTree::Write(HBINFILE file) const {
    // Taken before the record begins, so that the difference at the end covers the whole record.
    // ShedState is not written, as it can be worked out again from the month flags.
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagGeometry);
    BinWriteDouble(file, X);
    BinWriteDouble(file, Y);
    BinWriteDouble(file, Z);
    BinWriteDouble(file, TreeHeight);
    BinWriteDouble(file, TrunkRadius);
    record.Next(kTagProfile);
    BinWriteLong(file, static_cast<int32_t>(Profile.size()));
    for (const TPoint2& p : Profile) {
        BinWriteDouble(file, p.x);
        BinWriteDouble(file, p.y);
    }
    record.Next(kTagKakusu);
    BinWriteLong(file, static_cast<int32_t>(Kakusu));
    record.Next(kTagName);
    BinWriteLong(file, NameVisible ? 1 : 0);
    BinWriteString(file, Name, kTreeNameField);
    record.Next(kTagShedMonths);
    for (int32_t flag : ShedMonths) {
        BinWriteLong(file, flag);
    }
    record.Next(kTagShedRate);
    BinWriteLong(file, ShedRate);
    record.Next(kTagColors);
    BinWriteLong(file, IsOwnColor ? 1 : 0);
    WriteColorPair(file, ColorMain, ColorMainShade);
    WriteColorPair(file, ColorSub, ColorSubShade);
    record.Next(kTagReflectionCheck);
    BinWriteLong(file, ReflectionCheckEnabled ? 1 : 0);
    // The tree has no base record, so its group number has a section of its own.
    if (GroupNo != -1) {
        record.Next(kTagGroup);
        BinWriteLong(file, GroupNo);
    }
    return record.End() - start;
}

TReadResult TTree::Read(HBINFILE file) {
    // Fills the tree it is handed, offering that tree's present values as fallbacks. Returning
    // false reports damage; an unknown tag is accepted.
    const auto section = [](TTree& read, HBINFILE in, int32_t tag, int32_t length) {
        switch (tag) {
        case kTagGeometry:
            read.X = BinReadDoubleOr(in, read.X);
            read.Y = BinReadDoubleOr(in, read.Y);
            read.SetBaseHeight(BinReadDoubleOr(in, read.GetBaseHeight()));
            read.TreeHeight = BinReadDoubleOr(in, read.TreeHeight);
            read.TrunkRadius = BinReadDoubleOr(in, read.TrunkRadius);
            break;
        case kTagProfile: {
            if (length < 4) {
                break; // no count: the profile stays
            }
            const int32_t m = BinReadLong(in);
            // A point takes 16 bytes after the 4 of the count, so a section of 100 bytes holds at
            // most 6 points. The product is formed in 64 bits because a damaged count could
            // overflow 32.
            if (m < 0 || static_cast<int64_t>(m) * 16 > length - 4) {
                return false;
            }
            for (int32_t i = 0; i < m; ++i) {
                const double x = BinReadDouble(in);
                const double y = BinReadDouble(in);
                read.Profile.emplace_back(x, y);
            }
            break;
        }
        case kTagKakusu:
            // Stored without a range check; MakePlates builds nothing for a side count outside 3
            // to 10.
            read.Kakusu =
                static_cast<uint32_t>(BinReadIntOr(in, static_cast<int32_t>(read.Kakusu)));
            break;
        case kTagName:
            read.NameVisible = BinReadIntOr(in, read.NameVisible) != 0;
            BinReadStringOr(in, read.Name, kTreeNameField);
            break;
        case kTagShedMonths:
            for (int32_t& flag : read.ShedMonths) {
                flag = BinReadIntOr(in, flag);
            }
            break;
        case kTagShedRate:
            read.ShedRate = BinReadIntOr(in, read.ShedRate);
            break;
        case kTagColors:
            read.IsOwnColor = BinReadIntOr(in, read.IsOwnColor) != 0;
            ReadColorPair(in, read.ColorMain, read.ColorMainShade);
            ReadColorPair(in, read.ColorSub, read.ColorSubShade);
            break;
        case kTagReflectionCheck:
            read.ReflectionCheckEnabled = BinReadIntOr(in, read.ReflectionCheckEnabled) != 0;
            break;
        case kTagGroup:
            read.GroupNo = BinReadIntOr(in, read.GroupNo);
            break;
        default:
            break;
        }
        return true;
    };
    return ReadSolidRecord(file, *this, {}, section);
}
