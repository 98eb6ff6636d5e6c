/*
 * Models a regular solid or a globe standing on its base height, builds its faces as plates, and
 * reads and writes its records. Z is the base while Radius runs from the centre to the corners, so
 * GetCenterOffset links the two and the face builders work from the centre height. MakePlates
 * sizes the plate list, lets one builder fill it unturned, then turns the points by Direction and
 * colours the plates. Stored Y has the opposite sign to the user's y; SetPosition and GetPosition
 * convert.
 */
#include "model/polyhedron.h"
#include "core/angle.h"

#include "core/colorsetting.h"
#include "core/recordread.h"
#include "localisation/transstring.h"
#include "model/namelabel.h"
#include "model/solidrecord.h"

#include <cmath>

namespace {

using Angle::kPi;
constexpr double kThirdTurn = 2.0943951023931953;   // 2 pi / 3
constexpr double kFifthTurn = 1.2566370614359172;   // 2 pi / 5
constexpr double kTenthTurn = 0.6283185307179586;   // pi / 5
constexpr double kTwelfthTurn = 0.5235987755982988; // pi / 6

const double kSqrt3 = std::sqrt(3.0);
const double kSqrt5 = std::sqrt(5.0);

// A face that would lie flat on the base is left out: the tetrahedron has 3 plates, the cube 5,
// the dodecahedron 11, the truncated icosahedron 31. Each count must match what its builder fills,
// since the builders write by index into a list sized from here.
int PlateCountOf(int pattern) {
    switch (pattern) {
    case PTN_4:
        return 3;
    case PTN_6:
        return 5;
    case PTN_8:
        return 8;
    case PTN_12:
        return 11;
    case PTN_20:
        return 20;
    case PTN_SOCCER:
        return 31;
    case PTN_GLOBE:
        return 144;
    default:
        return 0;
    }
}

// The dodecahedron's centre offset for a radius.
double DodecahedronOffset(double r) {
    // The distance from the centre to a face, about 0.795 r, with r the distance to a corner.
    return 2.0 * r * std::sqrt(25.0 + 11.0 * kSqrt5) / (std::sqrt(150.0) + std::sqrt(30.0));
}

// Circumradius of the icosahedron whose one-third truncation has radius r.
double SoccerIcosahedronRadius(double r) {
    // About 1.151 r: cutting the corners off at a third of each edge leaves new corners nearer the
    // centre, so the uncut solid must be larger.
    return r * 3.0 * kSqrt5 / std::sqrt(25.0 + 4.0 * kSqrt5);
}

} // namespace

Tpolyhedron::Tpolyhedron() {
    X = 0.0;
    Y = 0.0;
    Radius = 0.0;
    PolyPattern = PTN_4;
    Z = 0.0;
    Name.clear();
    NameVisible = false;
    BaseFixChecked = true;
    ColorMain = 0;
    ColorMainShade = 0;
}

Tpolyhedron::Tpolyhedron(const Tpolyhedron& other) : Tbuttai() {
    Assign(other);
}

Tpolyhedron::~Tpolyhedron() = default;

void Tpolyhedron::Assign(const Tpolyhedron& source) {
    CopyBase(source);
    X = source.X;
    Y = source.Y;
    Z = source.Z;
    Radius = source.Radius;
    PolyPattern = source.PolyPattern;
    BaseFixChecked = source.BaseFixChecked;
    SetDirection(source.Direction);
    NameVisible = source.NameVisible;
    Name = source.Name;
    IsOwnColor = source.IsOwnColor;
    ColorMain = source.ColorMain;
    ColorMainShade = source.ColorMainShade;
    if (&source != this) {
        Monitors = source.Monitors;
    }
}

Tbuttai& Tpolyhedron::Assign(const Tbuttai* source) {
    // Another type of object gives only its base data; null changes nothing.
    if (const auto* poly = dynamic_cast<const Tpolyhedron*>(source)) {
        Assign(*poly);
    } else if (source) {
        CopyBase(*source);
    }
    return *this;
}

// A stored number out of range becomes the nearer end of the range instead of failing the read.
TPolyPattern ClampedPolyPattern(int32_t stored) {
    if (stored < PTN_4) {
        return PTN_4;
    }
    if (stored > PTN_GLOBE) {
        return PTN_GLOBE;
    }
    return static_cast<TPolyPattern>(stored);
}

// Height of the centre above the lowest part of the solid: a face for the tetrahedron, cube,
// dodecahedron and truncated icosahedron, a corner or pole, hence r, for the others.
double Tpolyhedron::GetCenterOffset() const {
    const double r = Radius;
    switch (PolyPattern) {
    case PTN_4:
        return r / 3.0;
    case PTN_6:
        return r / kSqrt3;
    case PTN_8:
    case PTN_20:
    case PTN_GLOBE:
        return r;
    case PTN_12:
        return DodecahedronOffset(r);
    case PTN_SOCCER:
        // The bottom pentagon lies about 0.939 r below the centre; with the default radius of 5
        // that is about 4.70.
        return r * (2.0 * kSqrt5 + 1.0) / (3.0 * kSqrt5) * 3.0 * kSqrt5 /
               std::sqrt(25.0 + 4.0 * kSqrt5);
    default:
        return 0.0;
    }
}

double Tpolyhedron::GetCenterHeight() const {
    return Z + GetCenterOffset();
}

// An object without a valid pattern has no plates and no height of its own.
double Tpolyhedron::GetTopHeight() const {
    switch (PolyPattern) {
    case PTN_4:
        // Not symmetric about its centre: r / 3 below it and r above. With radius 3 the top is 4
        // above the base, where doubling the offset would give 2.
        return Z + 4.0 * Radius / 3.0;
    case PTN_6:
        return Z + 2.0 * Radius / kSqrt3;
    default:
        return Z + 2.0 * GetCenterOffset();
    }
}

// A height below 0 becomes 0: (3, 4, -2) is stored as X 3, Y -4, Z 0 and read back as (3, 4, 0).
void Tpolyhedron::SetPosition(const TPoint3& p) {
    X = p.x;
    Y = -p.y;
    Z = p.z < 0.0 ? 0.0 : p.z;
}

TPoint3 Tpolyhedron::GetPosition() const {
    return TPoint3(X, -Y, Z);
}

void Tpolyhedron::SetDefaultShape() {
    Tbuttai::SetDefaultShape();
    Radius = 5.0;
    PolyPattern = PTN_SOCCER;
}

void Tpolyhedron::SetDefaultColor(const TColorSetting* colours) {
    IsOwnColor = false;
    if (colours) {
        ColorMain = colours->Polyhedron;
        ColorMainShade = colours->PolyhedronShade;
    }
}

std::string Tpolyhedron::GetDefaultName() const {
    return Translation::TransString().GetVesmiraIni()->Items.Poly;
}

void Tpolyhedron::SetReflectionCheckEnabled(bool enabled) {
    ReflectionCheckEnabled = enabled;
}

// Uses the present radius and pattern, so set those first. A height of 0 or less is ignored.
void Tpolyhedron::SetCenterHeight(double h) {
    if (h <= 0.0) {
        return;
    }
    SetBaseHeight(h - GetCenterOffset());
}

// A radius below 0.01 is ignored. With BaseFixChecked the base stays and the centre moves;
// otherwise the base moves to hold the centre, unless it would fall below 0. For an octahedron at
// Z 2 with radius 5 the centre is at 7: radius 6 asks for base 1, radius 8 leaves the base at 2.
void Tpolyhedron::SetRadius(double r) {
    if (r < 0.01) {
        return;
    }
    // Taken before Radius changes, because the offset depends on it.
    const double centre = GetCenterHeight();
    Radius = r;
    if (BaseFixChecked) {
        return;
    }
    const double offset = GetCenterOffset();
    if (offset <= centre) {
        SetBaseHeight(centre - offset);
    }
}

// ---- plates ----

Tplate& Tpolyhedron::PreparePlate(int i, int n) {
    Tplate& plate = Plates[static_cast<std::size_t>(i)];
    plate.Reserve(n);
    plate.SetPointCount(n);
    return plate;
}

TPoint3 Tpolyhedron::Around(double rho, double theta, double h) const {
    return TPoint3(X + rho * std::cos(theta), Y + rho * std::sin(theta), h);
}

int Tpolyhedron::MakePlates(int objectIndex, const TColorSetting* colours) {
    const int count = PlateCountOf(PolyPattern);
    // The negated comparison also refuses a NaN radius.
    if (count == 0 || !(Radius > 0.0)) {
        ClearPlates();
        return 0;
    }
    SetPlateCount(count);
    const double c = GetCenterHeight();
    const double r = Radius;
    switch (PolyPattern) {
    case PTN_4:
        MakeTetrahedron(c, r);
        break;
    case PTN_6:
        MakeCube(c, r);
        break;
    case PTN_8:
        MakeOctahedron(c, r);
        break;
    case PTN_12:
        MakeDodecahedron(c, r);
        break;
    case PTN_20:
        MakeIcosahedron(c, r, false);
        break;
    case PTN_SOCCER:
        MakeTruncatedIcosahedron(c, r);
        break;
    case PTN_GLOBE:
        MakeGlobe(c, r);
        break;
    }

    const double theta = Direction * kPi / 180.0;
    const double ct = std::cos(theta);
    const double st = std::sin(theta);
    const bool own = IsOwnColor || colours == nullptr;
    for (int i = 0; i < count; ++i) {
        Tplate& plate = Plates[static_cast<std::size_t>(i)];
        plate.kind = 9;
        plate.serial = objectIndex;
        for (int k = 0; k < plate.GetPointCount(); ++k) {
            TPoint3& p = plate.points[static_cast<std::size_t>(k)];
            const double dx = p.x - X;
            const double dy = p.y - Y;
            // Counter-clockwise for the user, as stored Y runs the other way: at 90 degrees a
            // point 1 m along X goes to Y - 1, north of the centre.
            p.x = X + ct * dx + st * dy;
            p.y = Y - st * dx + ct * dy;
        }
        plate.color = own ? ColorMain : colours->Polyhedron;
        plate.shadeColor = own ? ColorMainShade : colours->PolyhedronShade;
    }
    return count;
}

void Tpolyhedron::MakeTetrahedron(double c, double r) {
    const double rho = 2.0 * std::sqrt(2.0) * r / 3.0;
    for (int i = 0; i < 3; ++i) {
        const double t = i * kThirdTurn;
        Tplate& p = PreparePlate(i, 3);
        p.SetPoint(0, TPoint3(X, Y, c + r));
        // Sine goes with X and cosine with Y, so the angle starts at the Y axis, unlike in Around;
        // using Around here would turn the solid.
        p.SetPoint(1, TPoint3(X + rho * std::sin(t + kThirdTurn),
                              Y + rho * std::cos(t + kThirdTurn), c - r / 3.0));
        p.SetPoint(2, TPoint3(X + rho * std::sin(t), Y + rho * std::cos(t), c - r / 3.0));
    }
}

void Tpolyhedron::MakeCube(double c, double r) {
    // Half the edge; rho is half a face's diagonal. The corners stand at 0, 90, 180 and 270
    // degrees, so at Direction 0 the sides run diagonally to the axes.
    const double s = r / kSqrt3;
    const double rho = r * std::sqrt(2.0) / kSqrt3;
    for (int i = 0; i < 4; ++i) {
        const double t = i * kPi / 2.0;
        Tplate& p = PreparePlate(i, 4);
        p.SetPoint(0, Around(rho, t, c - s));
        p.SetPoint(1, Around(rho, t + kPi / 2.0, c - s));
        p.SetPoint(2, Around(rho, t + kPi / 2.0, c + s));
        p.SetPoint(3, Around(rho, t, c + s));
    }
    Tplate& top = PreparePlate(4, 4);
    for (int k = 0; k < 4; ++k) {
        top.SetPoint(k, Around(rho, k * kPi / 2.0, c + s));
    }
}

void Tpolyhedron::MakeOctahedron(double c, double r) {
    for (int i = 0; i < 8; ++i) {
        const bool lower = i < 4;
        const double apex = lower ? c - r : c + r;
        // The lower triangles step backwards in angle; hanging from the bottom corner, they would
        // otherwise run the opposite way round to the upper ones, seen from outside.
        const double step = lower ? -kPi / 2.0 : kPi / 2.0;
        const double phi = lower ? -i * kPi / 2.0 : -kPi + (i - 4) * kPi / 2.0;
        Tplate& p = PreparePlate(i, 3);
        p.SetPoint(0, TPoint3(X, Y, apex));
        p.SetPoint(1, Around(r, phi, c));
        p.SetPoint(2, Around(r, phi + step, c));
    }
}

void Tpolyhedron::MakeDodecahedron(double c, double r) {
    // The top and bottom faces lie at distance a from the centre, with corners on rings of radius
    // b; the other corners lie on rings of radius d, e above and e below the centre. For r = 1, a
    // is about 0.795, b 0.607, e 0.188 and d 0.982.
    const double a = DodecahedronOffset(r);
    const double b = std::sqrt(r * r - a * a);
    const double e = (kSqrt5 + 1.0) / 2.0 * b - a;
    const double d = std::sqrt(r * r - e * e);
    for (int i = 0; i < 5; ++i) {
        const double g = kTenthTurn + i * kFifthTurn;
        Tplate& p = PreparePlate(i, 5);
        p.SetPoint(0, Around(b, g, c - a));
        p.SetPoint(1, Around(b, g + kFifthTurn, c - a));
        p.SetPoint(2, Around(d, g + kFifthTurn, c - e));
        p.SetPoint(3, Around(d, g + kTenthTurn, c + e));
        p.SetPoint(4, Around(d, g, c - e));
    }
    for (int j = 0; j < 5; ++j) {
        const double h = j * kFifthTurn;
        Tplate& p = PreparePlate(5 + j, 5);
        p.SetPoint(0, Around(b, h, c + a));
        p.SetPoint(1, Around(d, h, c + e));
        p.SetPoint(2, Around(d, h + kTenthTurn, c - e));
        p.SetPoint(3, Around(d, h + kFifthTurn, c + e));
        p.SetPoint(4, Around(b, h + kFifthTurn, c + a));
    }
    Tplate& top = PreparePlate(10, 5);
    for (int k = 0; k < 5; ++k) {
        top.SetPoint(k, Around(b, k * kFifthTurn, c + a));
    }
}

// The plates come in four bands of five: 0 to 4 around the bottom corner, 5 to 9 and 10 to 14
// around the middle, 15 to 19 around the top. MakeTruncatedIcosahedron depends on this order and
// on the order of points in each triangle, so neither can change alone.
void Tpolyhedron::MakeIcosahedron(double c, double radius, bool truncate) {
    const double big = truncate ? SoccerIcosahedronRadius(radius) : radius;
    const double p = 2.0 * big / kSqrt5;
    const double q = big / kSqrt5;
    for (int i = 0; i < 5; ++i) {
        const double f = kTenthTurn + i * kFifthTurn;
        Tplate& pl = PreparePlate(i, 3);
        pl.SetPoint(0, TPoint3(X, Y, c - big));
        pl.SetPoint(1, Around(p, f + kFifthTurn, c - q));
        pl.SetPoint(2, Around(p, f, c - q));
    }
    for (int j = 0; j < 5; ++j) {
        const double g = kTenthTurn + j * kFifthTurn;
        Tplate& pl = PreparePlate(5 + j, 3);
        pl.SetPoint(0, Around(p, g + kFifthTurn, c - q));
        pl.SetPoint(1, Around(p, g + kTenthTurn, c + q));
        pl.SetPoint(2, Around(p, g, c - q));
    }
    for (int k = 0; k < 5; ++k) {
        const double h = k * kFifthTurn;
        Tplate& pl = PreparePlate(10 + k, 3);
        pl.SetPoint(0, Around(p, h, c + q));
        pl.SetPoint(1, Around(p, h + kTenthTurn, c - q));
        pl.SetPoint(2, Around(p, h + kFifthTurn, c + q));
    }
    for (int l = 0; l < 5; ++l) {
        const double h = l * kFifthTurn;
        Tplate& pl = PreparePlate(15 + l, 3);
        pl.SetPoint(0, TPoint3(X, Y, c + big));
        pl.SetPoint(1, Around(p, h, c + q));
        pl.SetPoint(2, Around(p, h + kFifthTurn, c + q));
    }
}

void Tpolyhedron::MakeTruncatedIcosahedron(double c, double r) {
    MakeIcosahedron(c, r, true);
    // Every triangle becomes a hexagon: two points on each edge, at one and two thirds.
    TPoint3 hex[20][6];
    for (int k = 0; k < 20; ++k) {
        Tplate& plate = Plates[static_cast<std::size_t>(k)];
        const TPoint3 v[3] = {plate.points[0], plate.points[1], plate.points[2]};
        for (int edge = 0; edge < 3; ++edge) {
            const TPoint3& a = v[edge];
            const TPoint3& b = v[(edge + 1) % 3];
            // Edge n gives point 2n, nearer its start, and 2n + 1, nearer its end; for ends at 0
            // and 3 they lie at 1 and 2. The table outlasts the loop because the pentagons take
            // their corners from it.
            hex[k][2 * edge] = (a * 2.0 + b) * (1.0 / 3.0);
            hex[k][2 * edge + 1] = (a + b * 2.0) * (1.0 / 3.0);
        }
        Tplate& p = PreparePlate(k, 6);
        for (int n = 0; n < 6; ++n) {
            p.SetPoint(n, hex[k][n]);
        }
    }
    // Each pentagon closes the cut at one corner of the lower ring, with one point from each of
    // the five triangles that met there. (k + 4) % 5 is the previous triangle in its band, 4 for k
    // = 0.
    for (int k = 0; k < 5; ++k) {
        Tplate& p = PreparePlate(20 + k, 5);
        p.SetPoint(0, hex[k][3]);
        p.SetPoint(1, hex[5 + k][3]);
        p.SetPoint(2, hex[10 + k][1]);
        p.SetPoint(3, hex[5 + (k + 4) % 5][5]);
        p.SetPoint(4, hex[(k + 4) % 5][1]);
    }
    // The same for the upper ring, at the corner 72 * (k + 1) degrees round; (k + 1) % 5 is the
    // next triangle, 0 for k = 4.
    for (int k = 0; k < 5; ++k) {
        Tplate& p = PreparePlate(25 + k, 5);
        p.SetPoint(0, hex[5 + k][1]);
        p.SetPoint(1, hex[10 + (k + 1) % 5][5]);
        p.SetPoint(2, hex[15 + (k + 1) % 5][1]);
        p.SetPoint(3, hex[15 + k][3]);
        p.SetPoint(4, hex[10 + k][3]);
    }
    // Closes the cut at the top corner. The cut at the bottom is the face the solid stands on and
    // gets no plate.
    Tplate& top = PreparePlate(30, 5);
    for (int k = 0; k < 5; ++k) {
        top.SetPoint(k, hex[15 + k][0]);
    }
}

void Tpolyhedron::MakeGlobe(double c, double r) {
    const int count = 144;
    // 12 rows of 12 plates, each 15 degrees of latitude by 30 of longitude. Plate 30 is in row 2,
    // from -60 to -45 degrees, and its longitude of 900 degrees is the same as 180.
    const double latStep = 12.0 * kPi / count;
    auto on = [&](double l, double g) {
        return TPoint3(X + r * std::cos(l) * std::cos(g), Y + r * std::cos(l) * std::sin(g),
                       c + r * std::sin(l));
    };
    for (int i = 0; i < count; ++i) {
        const int row = i / 12;
        const double g = i * kTwelfthTurn;
        const double l0 = -kPi / 2.0 + row * latStep;
        const double l1 = l0 + latStep;
        if (row == 0) {
            Tplate& p = PreparePlate(i, 3);
            p.SetPoint(0, TPoint3(X, Y, c - r));
            p.SetPoint(1, on(l1, g));
            p.SetPoint(2, on(l1, g + kTwelfthTurn));
        } else if (i > count - 13) {
            // The last row, plates 132 to 143, narrows to the top pole, so its plates are
            // triangles like those of row 0.
            Tplate& p = PreparePlate(i, 3);
            p.SetPoint(0, TPoint3(X, Y, c + r));
            p.SetPoint(1, on(l0, g));
            p.SetPoint(2, on(l0, g + kTwelfthTurn));
        } else {
            Tplate& p = PreparePlate(i, 4);
            p.SetPoint(0, on(l1, g));
            p.SetPoint(1, on(l0, g));
            p.SetPoint(2, on(l0, g + kTwelfthTurn));
            p.SetPoint(3, on(l1, g + kTwelfthTurn));
        }
    }
}

void Tpolyhedron::DrawName(const TNameLabelView& view) const {
    if (!NameVisible) {
        return;
    }
    DrawObjectName(view, TPoint3(X, Y, Z + Radius), Name);
}

// ---- records ----

int32_t Tpolyhedron::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagBase);
    WriteBaseRecord(file);
    record.Next(kTagRadius);
    BinWriteDouble(file, Radius);
    record.Next(kTagPattern);
    BinWriteLong(file, PolyPattern);
    BinWriteLong(file, BaseFixChecked ? 1 : 0);
    record.Next(kTagColors);
    WriteColorPair(file, ColorMain, ColorMainShade);
    WriteMonitorSection(record, file, kTagMonitors, Monitors);
    return record.End() - start;
}

TReadResult Tpolyhedron::Read(HBINFILE file) {
    // Handles the sections ReadSolidRecord is not given by tag. The pattern and the base flag
    // share one section and must be read in the order Write puts them.
    const auto section = [](Tpolyhedron& read, HBINFILE in, int32_t tag, int32_t) {
        switch (tag) {
        case kTagRadius:
            read.Radius = BinReadDoubleOr(in, read.Radius);
            break;
        case kTagPattern:
            read.PolyPattern =
                ClampedPolyPattern(BinReadIntOr(in, static_cast<int32_t>(read.PolyPattern)));
            read.BaseFixChecked = BinReadIntOr(in, read.BaseFixChecked) != 0;
            break;
        default:
            break;
        }
        return true;
    };
    return ReadSolidRecord(file, *this, {kTagBase, kTagColors, kTagMonitors}, section);
}

bool Tpolyhedron::ReadOld(HBINFILE file) {
    // Emptied first because tag 7 can occur more than once in a record.
    Monitors.clear();
    while (OldRecordHas(file, 2)) {
        const int16_t tag = BinReadShort(file);
        switch (tag) {
        case 1:
            return true;
        case 2: {
            if (!OldRecordHas(file, 20)) {
                return false;
            }
            X = BinReadFloat(file);
            Y = BinReadFloat(file);
            const double centre = BinReadFloat(file);
            const double base = BinReadFloat(file);
            const double radius = BinReadFloat(file);
            // The base height is set after the centre height, so the stored base decides. Radius
            // is set as a field, because SetRadius could move that base again and ignores values
            // below 0.01.
            SetCenterHeight(centre);
            SetBaseHeight(base);
            Radius = radius;
            break;
        }
        case 3:
            if (!OldRecordHas(file, 4)) {
                return false;
            }
            PolyPattern = ClampedPolyPattern(BinReadShort(file));
            BaseFixChecked = BinReadShort(file) != 0;
            break;
        case 4:
            if (!ReadOldName(file, NameVisible, Name, kOldNameField)) {
                return false;
            }
            break;
        case 5:
            if (!ReadOldDirection(file, *this)) {
                return false;
            }
            break;
        case 6:
            if (!ReadOldColors(file, IsOwnColor, ColorMain, ColorMainShade)) {
                return false;
            }
            break;
        case 7:
            if (!ReadOldMonitor(file, Monitors)) {
                return false;
            }
            break;
        default:
            // Not ours: the document reader reads this tag next.
            BinSeek(file, -2, BIN_CURRENT);
            return true;
        }
    }
    // The data ran out before an end tag or a foreign tag; fields already read keep their new
    // values.
    return false;
}
