/*
 * Turns a tower's shape, sizes, position and direction into flat plates and moves the tower to and
 * from its records. MakePlates works from the fields as they are at the call, so the plates have
 * to be made again after a change. The size setters drop values out of range, whereas the readers
 * store sides and sizes as they find them; MakePlates therefore checks these itself before
 * building. Write and Read share the tagged sections of the current layout, while ReadOld and
 * ReadOldest handle two older ones and fill in the values those do not hold.
 */
#include "model/tower.h"
#include "core/angle.h"

#include "core/colorsetting.h"
#include "core/recordread.h"
#include "localisation/transstring.h"
#include "model/namelabel.h"
#include "model/solidrecord.h"
#include "platform/codec.h"

#include <cmath>

namespace {

using Angle::kPi;
// This is pi/2: before the turn, corner 0 lies at (cx, cy + r).
constexpr double kFirstCorner = 1.5707963267948966;
// Smallest height and radius the setters accept. The upper radius is not bound by it, as it may be
// zero.
constexpr double kMinSize = 0.01;
constexpr int32_t kTowerOldNameField = 21;

// These values stand in stored records, so renumbering them would make existing records
// unreadable.
enum : int16_t {
    kTowerOldEnd = 1,
    kTowerOldGeometry = 2,
    kTowerOldShape = 3,
    kTowerOldName = 4,
    kTowerOldDirection = 5,
    kTowerOldColors = 6,
    kTowerOldMonitor = 7,
    kTowerOldUpperRadius = 8,
};

} // namespace

Ttetto::Ttetto() {
    X = 0.0;
    Y = 0.0;
    Z = 0.0;
    Name.clear();
    NameVisible = false;
}

// Copying goes through Assign alone, so a new field has to be added there or copies will lose it.
Ttetto::Ttetto(const Ttetto& other) : Tbuttai() {
    Assign(other);
}

Ttetto::~Ttetto() = default;

void Ttetto::Assign(const Ttetto& source) {
    if (&source == this) {
        return;
    }
    CopyBase(source);
    X = source.X;
    Y = source.Y;
    Height = source.Height;
    SetBaseHeight(source.Z);
    Radius = source.Radius;
    UpperRadius = source.UpperRadius;
    SetDirection(source.Direction);
    Kakusu = source.Kakusu;
    TettoShape = source.TettoShape;
    NameVisible = source.NameVisible;
    Name = source.Name;
    IsOwnColor = source.IsOwnColor;
    ColorMain = source.ColorMain;
    ColorMainShade = source.ColorMainShade;
    Monitors = source.Monitors;
}

// Chooses by the actual type of the source: a tower is copied whole, another solid gives only its
// base part, and null changes nothing.
Tbuttai& Ttetto::Assign(const Tbuttai* source) {
    if (const auto* tower = dynamic_cast<const Ttetto*>(source)) {
        Assign(*tower);
    } else if (source) {
        CopyBase(*source);
    }
    return *this;
}

void Ttetto::SetDefaultShape() {
    Tbuttai::SetDefaultShape();
    Height = 10.0;
    Radius = 2.0;
    Kakusu = 5;
    TettoShape = tsCHU;
}

void Ttetto::SetDefaultColor(const TColorSetting* colours) {
    IsOwnColor = false;
    // Without a scheme only the flag is cleared; the colours stay as they were.
    if (colours) {
        ColorMain = colours->Tower;
        ColorMainShade = colours->TowerShade;
    }
}

std::string Ttetto::GetDefaultName() const {
    return Translation::TransString().GetVesmiraIni()->Items.Tetto;
}

void Ttetto::SetKakusu(uint32_t n) {
    if (n >= kMinSides && n <= kMaxSides) {
        Kakusu = n;
    }
}

void Ttetto::SetHeight(double h) {
    // A NaN fails this comparison too, so it is ignored like a value that is too small.
    if (h >= kMinSize) {
        Height = h;
    }
}

void Ttetto::SetRadius(double r) {
    if (r >= kMinSize) {
        Radius = r;
    }
}

void Ttetto::SetUpperRadius(double r) {
    if (r >= 0.0) {
        UpperRadius = r;
    }
}

int Ttetto::MakePlates(int index, const TColorSetting* colours) {
    const auto n = static_cast<int>(Kakusu);
    const bool frustum = TettoShape == tsDAI;
    // The sizes are tested as "not greater than" so that a NaN is refused as well. A frustum is
    // judged by the sum of its radii, which lets one of them be zero.
    if (Kakusu < kMinSides || Kakusu > kMaxSides || (!frustum && !(Radius > 0.0004)) ||
        (frustum && !(Radius + UpperRadius > 0.0008)) || !(Height > 0.0)) {
        // Drops the plates of an earlier call, which would otherwise outlive the shape they were
        // made from.
        ClearPlates();
        return 0;
    }
    // An upper radius of 0.0004 or less counts as a point, and the frustum is then built as a
    // pyramid.
    const bool upperTop = frustum && UpperRadius > 0.0004;
    // One plate per side, plus a top unless the sides meet in an apex. The underside gets no
    // plate. Five sides give 6 plates as a prism and 5 as a pyramid.
    const int count = (TettoShape == tsSUI || (frustum && !upperTop)) ? n : n + 1;
    // The plates have to exist before prepare takes references into them by index.
    SetPlateCount(count);

    const double g = 2.0 * kPi / n;
    const double cx = X;
    const double cy = Y;
    const double bottom = Z;
    const double top = Z + Height;
    auto corner = [cx, cy](double r, double theta, double z) {
        return TPoint3(cx + r * std::cos(theta), cy + r * std::sin(theta), z);
    };
    auto prepare = [this, index](int k, int points) -> Tplate& {
        Tplate& plate = Plates[static_cast<std::size_t>(k)];
        plate.kind = 6;
        plate.serial = index;
        plate.SetPointCount(points);
        return plate;
    };
    // The top has index n, just after the sides, and one point per side.
    auto makeTop = [&](double r) {
        Tplate& plate = prepare(n, n);
        for (int j = 0; j < n; ++j) {
            plate.SetPoint(j, corner(r, kFirstCorner + j * g, top));
        }
    };

    const double R = Radius;
    const double U = UpperRadius;
    for (int i = 0; i < n; ++i) {
        const double t0 = kFirstCorner + i * g;
        const double t1 = t0 + g;
        if (TettoShape == tsSUI || (frustum && !upperTop)) {
            prepare(i, 3).SetPoints(
                {TPoint3(cx, cy, top), corner(R, t0, bottom), corner(R, t1, bottom)});
        } else if (TettoShape == tsCHU) {
            // Goes along the bottom edge and back along the top one, so the outline does not cross
            // itself.
            prepare(i, 4).SetPoints({corner(R, t0, bottom), corner(R, t1, bottom),
                                     corner(R, t1, top), corner(R, t0, top)});
        } else if (R > 0.0004) {
            // The same order with the upper radius at the top. With a lower radius of 0.0004 or
            // less the bottom edge would shrink to a point, so a triangle is made instead.
            prepare(i, 4).SetPoints({corner(R, t0, bottom), corner(R, t1, bottom),
                                     corner(U, t1, top), corner(U, t0, top)});
        } else {
            // An inverted pyramid from the bottom point up to the top polygon.
            prepare(i, 3).SetPoints(
                {TPoint3(cx, cy, bottom), corner(U, t1, top), corner(U, t0, top)});
        }
    }
    if (TettoShape == tsCHU) {
        makeTop(R);
    } else if (upperTop) {
        makeTop(U);
    }

    // Turned about the position by the direction, as a building turns about its base point.
    const double theta = Direction * kPi / 180.0;
    // In stored coordinates 90 degrees takes an offset of (0, 2) to (2, 0).
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // A missing scheme counts as own colours, which keeps the null pointer from being used below.
    const bool own = IsOwnColor || !colours;
    for (int k = 0; k < count; ++k) {
        Tplate& plate = Plates[static_cast<std::size_t>(k)];
        for (int i = 0; i < plate.GetPointCount(); ++i) {
            TPoint3& p = plate.points[static_cast<std::size_t>(i)];
            // Both offsets are taken before p.x is overwritten, since each new coordinate needs
            // the two old ones.
            const double dx = p.x - cx;
            const double dy = p.y - cy;
            p.x = cx + c * dx + s * dy;
            p.y = cy - s * dx + c * dy;
        }
        plate.color = own ? ColorMain : colours->Tower;
        plate.shadeColor = own ? ColorMainShade : colours->TowerShade;
    }
    return count;
}

void Ttetto::DrawName(const TNameLabelView& view) const {
    if (!NameVisible) {
        return;
    }
    // The label is anchored on the axis at half the tower's height.
    DrawObjectName(view, TPoint3(X, Y, Z + Height * 0.5), Name);
}

// ---- records ----

int32_t Ttetto::Write(HBINFILE file) const {
    // The size is returned as a difference from here, so the record may start anywhere in the
    // file.
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagBase);
    WriteBaseRecord(file);
    record.Next(kTagSize);
    // Read takes these three in the same order; nothing in the section names them.
    BinWriteDouble(file, Height);
    BinWriteDouble(file, Radius);
    BinWriteDouble(file, UpperRadius);
    record.Next(kTagShape);
    BinWriteLong(file, static_cast<int32_t>(Kakusu));
    BinWriteLong(file, TettoShape);
    record.Next(kTagColors);
    WriteColorPair(file, ColorMain, ColorMainShade);
    // The document keeps a tower's monitors nowhere else.
    WriteMonitorSection(record, file, kTagMonitors, Monitors);
    return record.End() - start;
}

TReadResult Ttetto::Read(HBINFILE file) {
    // Takes the tower's own sections, with the current field value as the fallback of each read.
    // Other tags are let through without an error.
    const auto section = [](Ttetto& read, HBINFILE in, int32_t tag, int32_t) {
        switch (tag) {
        case kTagSize:
            read.Height = BinReadDoubleOr(in, read.Height);
            read.Radius = BinReadDoubleOr(in, read.Radius);
            read.UpperRadius = BinReadDoubleOr(in, read.UpperRadius);
            break;
        case kTagShape:
            read.Kakusu =
                static_cast<uint32_t>(BinReadIntOr(in, static_cast<int32_t>(read.Kakusu)));
            // Sides and shape are stored unchecked. Eleven sides survive a read and a save, though
            // MakePlates gives no plates for them.
            read.TettoShape =
                static_cast<TTettoShape>(BinReadIntOr(in, static_cast<int32_t>(read.TettoShape)));
            break;
        default:
            break;
        }
        return true;
    };
    return ReadSolidRecord(file, *this, {kTagBase, kTagColors, kTagMonitors}, section);
}

bool Ttetto::ReadOld(HBINFILE file) {
    Monitors.clear();
    // An old record may lack the tags for these fields, so they are set first and a tag overrides
    // them later.
    Z = 0.0;
    TettoShape = tsSUI;
    UpperRadius = 0.0;
    // Each round needs the two bytes of a tag; each part then checks its own length before reading
    // it.
    while (OldRecordHas(file, 2)) {
        const int16_t tag = BinReadShort(file);
        switch (tag) {
        case kTowerOldEnd:
            return true;
        case kTowerOldGeometry:
            // Five floats of 4 bytes each.
            if (!OldRecordHas(file, 20)) {
                return false;
            }
            X = BinReadFloat(file);
            Y = BinReadFloat(file);
            Radius = BinReadFloat(file);
            Height = BinReadFloat(file);
            SetBaseHeight(BinReadFloat(file));
            break;
        case kTowerOldShape:
            if (!OldRecordHas(file, 4)) {
                return false;
            }
            // Widening through int32 turns a stored -1 into 4294967295, which MakePlates refuses
            // as too many sides.
            Kakusu = static_cast<uint32_t>(static_cast<int32_t>(BinReadShort(file)));
            TettoShape = static_cast<TTettoShape>(BinReadShort(file));
            break;
        case kTowerOldName:
            if (!ReadOldName(file, NameVisible, Name, kTowerOldNameField)) {
                return false;
            }
            break;
        case kTowerOldDirection:
            if (!OldRecordHas(file, 4)) {
                return false;
            }
            SetDirection(BinReadFloat(file));
            break;
        case kTowerOldColors:
            if (!ReadOldColors(file, IsOwnColor, ColorMain, ColorMainShade)) {
                return false;
            }
            break;
        case kTowerOldMonitor:
            if (ReadCheckArea(file, Monitors) == TReadResult::BadLength) {
                return false;
            }
            break;
        case kTowerOldUpperRadius:
            if (!OldRecordHas(file, 8)) {
                return false;
            }
            UpperRadius = BinReadDouble(file);
            break;
        default:
            // Not ours: the document reader reads this tag next.
            BinSeek(file, -2, BIN_CURRENT);
            return true;
        }
    }
    // The data ran out before an end tag or an unknown one. Fields read up to then keep their new
    // values.
    return false;
}

bool Ttetto::ReadOldest(HBINFILE file) {
    // The layout has no tags and a fixed length: four floats, the sides, the name and the visible
    // flag, 16 + 2 + 21 + 2 = 41 bytes. Checking it all at once means a short record leaves the
    // tower unchanged.
    if (BinRemaining(file) < 16 + 2 + kTowerOldNameField + 2) {
        BinSetError(file);
        return false;
    }
    const double x = BinReadFloat(file);
    const double y = BinReadFloat(file);
    // Height comes before radius here, the reverse of the order in ReadOld.
    const double height = BinReadFloat(file);
    const double radius = BinReadFloat(file);
    const int16_t sides = BinReadShort(file);
    char name[kTowerOldNameField];
    BinReadBytes(file, name, kTowerOldNameField);
    const bool nameVisible = BinReadShort(file) != 0;
    // The layout has no base height, shape or upper radius, so the tower becomes a pyramid on the
    // ground. Direction, colours and monitors are left as they were.
    Z = 0.0;
    TettoShape = tsSUI;
    UpperRadius = 0.0;
    X = x;
    Y = y;
    Height = height;
    Radius = radius;
    Kakusu = static_cast<uint32_t>(static_cast<int32_t>(sides));
    Name = Platform::Codec::ToUtf8(name);
    NameVisible = nameVisible;
    return true;
}
