// The house kinds' parameters, setters and copying.
#include "model/house.h"

#include "core/angle.h"
#include "core/colorsetting.h"
#include "localisation/transstring.h"
#include "model/namelabel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHouseDefaultTilt = 0.5235987755982988; // pi/6
// The body build raises tilts below this one to the least tilt.
constexpr double kHouseTiltFloor = 0.0002;

// std::clamp hands a NaN back unchanged, so each caller rejects NaN before it gets here.
double ClampHouseTilt(double tilt) {
    return std::clamp(tilt, Thouse_base::kMinTilt, Thouse_base::kMaxTilt);
}

// An eave width the house takes marks it for rebuilding; outside plan mode
// the roof side across that eave follows, so the body keeps its size.
void FollowEaveWidth(THouse& house, double& roofSide, double eave, double w) {
    if (w >= 0.0) {
        if (!house.IsPlanMode) {
            // The overhang lies on both sides, hence twice the change: going from 0.6 to 0.8 takes
            // a roof side of 9.0 to 9.4, and the body stays 9.0 - 1.2 = 9.4 - 1.6 = 7.8.
            roofSide += 2.0 * (w - eave);
        }
        house.NeedsRebuild = true;
    }
}

} // namespace

// ---------------------------------------------------------------- Thouse_base

Thouse_base::Thouse_base() {
    Reset(nullptr);
}

Thouse_base::Thouse_base(const Thouse_base& other) : Tbuttai(other) {
    CopyFrom(other);
}

Thouse_base::~Thouse_base() = default;

void Thouse_base::Reset(const TColorSetting* colours) {
    EaveHeight = 6.0;
    EaveWidth1 = 0.6;
    EaveWidth2 = 0.6;
    RoofTilt = kHouseDefaultTilt;
    RoofTiltLeft = kHouseDefaultTilt;
    RoofTiltRight = kHouseDefaultTilt;
    RoofShape = HUS_NONE;
    X = 0.0;
    Y = 0.0;
    RoofWidth = 0.0;
    RoofDepth = 0.0;
    TopHeight = 0.0;
    // Also clears IsOwnColor. The call is virtual, but from the Thouse_base constructor it reaches
    // this class's version.
    SetDefaultColor(colours);
    OutlineMin = TPoint2(0.0, 0.0);
    OutlineMax = TPoint2(0.0, 0.0);
    OutlineCentre = TPoint2(0.0, 0.0);
    RidgeHeight = 0.0;
    EaveEdgeHeight = 0.0;
    RoofFaceCount = 0;
    WallCount = 0;
    LegacyAttachments = {};
    LegacyEndLength = 0.0f;
}

// LegacyAttachments and LegacyEndLength are left out, so a target keeps its own; a THouse target
// has had them cleared by the Reset in its own CopyFrom.
void Thouse_base::CopyFrom(const Thouse_base& source) {
    if (&source == this) {
        return;
    }
    CopyBase(source);
    EaveHeight = source.EaveHeight;
    EaveWidth1 = source.EaveWidth1;
    EaveWidth2 = source.EaveWidth2;
    RoofTilt = source.RoofTilt;
    RoofTiltLeft = source.RoofTiltLeft;
    RoofTiltRight = source.RoofTiltRight;
    RoofShape = source.RoofShape;
    X = source.X;
    Y = source.Y;
    RoofWidth = source.RoofWidth;
    RoofDepth = source.RoofDepth;
    TopHeight = source.TopHeight;
    ColorSub = source.ColorSub;
    ColorSubShade = source.ColorSubShade;
    ColorMain = source.ColorMain;
    ColorMainShade = source.ColorMainShade;
    OutlineMin = source.OutlineMin;
    OutlineMax = source.OutlineMax;
    OutlineCentre = source.OutlineCentre;
    RidgeHeight = source.RidgeHeight;
    EaveEdgeHeight = source.EaveEdgeHeight;
    RoofFaceCount = source.RoofFaceCount;
    WallCount = source.WallCount;
}

// Any house kind, sub-roofs included, passes the cast and hands over its parameters. A null source
// fails both tests, so nothing changes.
Tbuttai& Thouse_base::Assign(const Tbuttai* source) {
    if (const auto* house = dynamic_cast<const Thouse_base*>(source)) {
        CopyFrom(*house);
    } else if (source) {
        CopyBase(*source);
    }
    return *this;
}

void Thouse_base::SetDefaultShape() {
    Tbuttai::SetDefaultShape();
    X = 0.0;
    Y = 0.0;
    RoofShape = HUS_KIRITUMA;
    // The sizes include the overhangs, so the body comes out at 12 - 1.2 = 10.8 by 9 - 1.2 = 7.8.
    RoofWidth = 12.0;
    RoofDepth = 9.0;
    EaveWidth1 = 0.6;
    EaveWidth2 = 0.6;
    EaveHeight = 6.0;
}

void Thouse_base::SetDefaultColor(const TColorSetting* colours) {
    IsOwnColor = false;
    if (colours) {
        ColorMain = colours->HouseWall;
        ColorMainShade = colours->HouseWallShade;
        ColorSub = colours->HouseRoof;
        ColorSubShade = colours->HouseRoofShade;
    } else {
        ColorMain = 0;
        ColorMainShade = 0;
        ColorSub = 0;
        ColorSubShade = 0;
    }
}

void Thouse_base::SetEaveHeight(double h) {
    // A NaN fails this comparison and is ignored like a height that is too small; the sign tests
    // of the width and tilt setters work the same way.
    if (h >= kMinEaveHeight) {
        EaveHeight = h;
    }
}

void Thouse_base::SetEaveWidth1(double w) {
    if (w >= 0.0) {
        EaveWidth1 = w;
    }
}

void Thouse_base::SetEaveWidth2(double w) {
    if (w >= 0.0) {
        EaveWidth2 = w;
    }
}

void Thouse_base::SetRoofTilt(double tilt) {
    // The sign test comes before the clamp, so -0.1 leaves the tilt alone while 0.0 becomes
    // kMinTilt.
    if (tilt >= 0.0) {
        RoofTilt = ClampHouseTilt(tilt);
    }
}

void Thouse_base::SetRoofTiltLeft(double tilt) {
    if (tilt >= 0.0) {
        RoofTiltLeft = ClampHouseTilt(tilt);
    }
}

void Thouse_base::SetRoofTiltRight(double tilt) {
    if (tilt >= 0.0) {
        RoofTiltRight = ClampHouseTilt(tilt);
    }
}

// A negative slope gives a negative angle, which the clamp (not the setter's
// sign test) raises to the least tilt.
void Thouse_base::SetRoofTiltSun(double sun) {
    // NaN needs its own test because no sign test stops it here. A slope of 4.5 gives atan2(4.5,
    // 10) = 0.423 rad, and an infinite one ends at kMaxTilt.
    if (!std::isnan(sun)) {
        RoofTilt = ClampHouseTilt(std::atan2(sun, 10.0));
    }
}

void Thouse_base::SetRoofTiltLeftSun(double sun) {
    if (!std::isnan(sun)) {
        RoofTiltLeft = ClampHouseTilt(std::atan2(sun, 10.0));
    }
}

void Thouse_base::SetRoofTiltRightSun(double sun) {
    if (!std::isnan(sun)) {
        RoofTiltRight = ClampHouseTilt(std::atan2(sun, 10.0));
    }
}

int32_t Thouse_base::GetRoofShape() const {
    return RoofShape;
}

void Thouse_base::SetRoofShape(int32_t shape) {
    RoofShape = shape;
}

// Inverse of SetRoofTiltSun: the default pi/6 reads as 5.77. kMaxTilt stays short of pi/2, so a
// clamped tilt gives at most about 25000.
double Thouse_base::GetRoofTiltSun() const {
    return std::tan(RoofTilt) * 10.0;
}

double Thouse_base::GetRoofTiltLeftSun() const {
    return std::tan(RoofTiltLeft) * 10.0;
}

double Thouse_base::GetRoofTiltRightSun() const {
    return std::tan(RoofTiltRight) * 10.0;
}

void Thouse_base::GuardTilts() {
    for (double* tilt : {&RoofTilt, &RoofTiltLeft, &RoofTiltRight}) {
        // Tilts from 0.0002 up to kMinTilt pass unchanged: 0.0001 becomes 0.0004, but 0.0003
        // stays.
        if (!(*tilt >= kHouseTiltFloor)) {
            *tilt = kMinTilt; // NaN too
        } else if (*tilt > kMaxTilt) {
            *tilt = kMaxTilt;
        }
    }
}

// ---------------------------------------------------------------- THus_child

THus_child::THus_child(THouse* parent) : Parent(parent) {}

THus_child::THus_child(const THus_child& other) : Thouse_base(other) {
    OwnEaves = other.OwnEaves;
    Side = other.Side;
    Offset = other.Offset;
    // The copy still points at the source's house; THouse::CopyFrom corrects that through
    // RepointSubRoofs.
    Parent = other.Parent;
    ParentEaveWidth = other.ParentEaveWidth;
    JoinTilt = other.JoinTilt;
    HasJoinFace = other.HasJoinFace;
    KeptSections = other.KeptSections;
}

THus_child& THus_child::operator=(const THus_child& other) {
    if (&other == this) {
        return *this;
    }
    CopyFrom(other);
    OwnEaves = other.OwnEaves;
    Side = other.Side;
    Offset = other.Offset;
    Parent = other.Parent;
    ParentEaveWidth = other.ParentEaveWidth;
    JoinTilt = other.JoinTilt;
    HasJoinFace = other.HasJoinFace;
    KeptSections = other.KeptSections;
    return *this;
}

THus_child::~THus_child() = default;

// ---------------------------------------------------------------- THouse

THouse::THouse() {
    Reset(nullptr);
}

// Delegation builds a default house first; CopyFrom then brings the base part over as well,
// through Thouse_base::CopyFrom.
THouse::THouse(const THouse& other) : THouse() {
    CopyFrom(other);
}

THouse& THouse::operator=(const THouse& other) {
    CopyFrom(other);
    return *this;
}

THouse::~THouse() = default;

void THouse::Reset(const TColorSetting* colours) {
    Thouse_base::Reset(colours);
    Id = -1;
    Plan.ClearAll();
    Plan.Reset();
    SubRoofs.clear();
    IsPlanMode = false;
    ChimneyPlateCount = 0;
    DormerPlateCount = 0;
    ModulePlateCount = 0;
    RoofFaceCache.clear();
    WallCache.clear();
    // These pointers refer to plates owned by the plan's chimneys, so they must not outlive the
    // plan content cleared above; the same holds for the dormer plates.
    ChimneyPlates.clear();
    DormerPlates.clear();
    Monitors.clear();
    KeptSections.clear();
}

void THouse::CopyFrom(const THouse& source) {
    // Without this test the Reset below would wipe the source itself.
    if (&source == this) {
        return;
    }
    Reset(nullptr);
    // The qualified name is needed: a plain CopyFrom(source) would call this method again. It also
    // replaces the zero colours left by Reset(nullptr).
    Thouse_base::CopyFrom(source);
    Id = source.Id;
    Plan.CopyFrom(source.Plan);
    SubRoofs = source.SubRoofs;
    // The copied sub-roofs still hold the source's Parent, which would dangle once that house is
    // gone.
    RepointSubRoofs();
    IsPlanMode = source.IsPlanMode;
    NeedsRebuild = source.NeedsRebuild;
    // The plate caches and counts are not copied and stay as Reset left them; copied ChimneyPlates
    // and DormerPlates would point into the source's plan.
    Monitors = source.Monitors;
    // Not the house's own data, but part of what it stores.
    KeptSections = source.KeptSections;
}

void THouse::RepointSubRoofs() {
    for (THus_child& child : SubRoofs) {
        child.Parent = this;
    }
}

Tbuttai& THouse::Assign(const Tbuttai* source) {
    // Narrower than the base version: a sub-roof is no THouse, so it passes on only its base part.
    if (const auto* house = dynamic_cast<const THouse*>(source)) {
        CopyFrom(*house);
    } else if (source) {
        CopyBase(*source);
    }
    return *this;
}

double THouse::GetTopHeight() const {
    return Z + TopHeight;
}

void THouse::SetPosition(const TPoint3& p) {
    X = p.x;
    Y = -p.y;
    // d is how far the eave edge would hang below the ground at base height 0. With tilt pi/6,
    // overhang 0.6 and eaves at 0.2, d = 0.346 - 0.2 = 0.146, so p.z = 0 is raised to 0.146; with
    // eaves at 6 d is negative and the floor is 0.
    const double d = std::tan(RoofTilt) * EaveWidth1 - EaveHeight;
    SetBaseHeight(d > 0.0 ? std::max(p.z, d) : std::max(p.z, 0.0));
}

TPoint3 THouse::GetPosition() const {
    return TPoint3(X, -Y, Z);
}

void THouse::DrawName(const TNameLabelView& view) const {
    if (!NameVisible) {
        return;
    }
    TPoint2 anchor;
    if (IsPlanMode) {
        anchor = TPoint2((OutlineMin.x + OutlineMax.x) / 2.0, (OutlineMin.y + OutlineMax.y) / 2.0);
    } else {
        // Half the body, measured from its corner: 12 / 2 - 0.6 = 5.4 is the middle of a body 10.8
        // wide.
        anchor = TPoint2(RoofWidth / 2.0 - EaveWidth2, RoofDepth / 2.0 - EaveWidth1);
    }
    // Turned by the direction about the body corner, in the internal frame.
    const double a = -Direction * Angle::kPi / 180.0;
    // Stored y is negated, so both the angle and the y offset change sign. Direction 90 turns the
    // anchor (5.4, 3.9) into the offset (-3.9, -5.4), which is (-3.9, 5.4) in plan orientation.
    const double dx = anchor.x;
    const double dy = -anchor.y;
    const TPoint3 label(X + std::cos(a) * dx - std::sin(a) * dy,
                        Y + std::sin(a) * dx + std::cos(a) * dy, Z + TopHeight / 2.0);
    DrawObjectName(view, label, Name);
}

std::string THouse::GetDefaultName() const {
    return Translation::TransString().GetVesmiraIni()->Items.House;
}

void THouse::SetEaveHeight(double h) {
    // Repeats the base setter's test, so an ignored height does not ask for a rebuild.
    if (h >= kMinEaveHeight) {
        NeedsRebuild = true;
    }
    Thouse_base::SetEaveHeight(h);
}

void THouse::SetEaveWidth1(double w) {
    // Must come before the base setter, since the roof's growth is measured from the old
    // EaveWidth1.
    FollowEaveWidth(*this, RoofDepth, EaveWidth1, w);
    Thouse_base::SetEaveWidth1(w);
}

void THouse::SetEaveWidth2(double w) {
    FollowEaveWidth(*this, RoofWidth, EaveWidth2, w);
    Thouse_base::SetEaveWidth2(w);
}

void THouse::SetRoofTilt(double tilt) {
    if (tilt >= 0.0) {
        NeedsRebuild = true;
    }
    Thouse_base::SetRoofTilt(tilt);
}

void THouse::SetRoofTiltLeft(double tilt) {
    if (tilt >= 0.0) {
        NeedsRebuild = true;
    }
    Thouse_base::SetRoofTiltLeft(tilt);
}

void THouse::SetRoofTiltRight(double tilt) {
    if (tilt >= 0.0) {
        NeedsRebuild = true;
    }
    Thouse_base::SetRoofTiltRight(tilt);
}

void THouse::SetRoofTiltSun(double sun) {
    NeedsRebuild = true;
    Thouse_base::SetRoofTiltSun(sun);
}

void THouse::SetRoofTiltLeftSun(double sun) {
    NeedsRebuild = true;
    Thouse_base::SetRoofTiltLeftSun(sun);
}

void THouse::SetRoofTiltRightSun(double sun) {
    NeedsRebuild = true;
    Thouse_base::SetRoofTiltRightSun(sun);
}

int32_t THouse::GetRoofShape() const {
    return IsPlanMode ? Plan.roof_shape : RoofShape;
}

void THouse::SetRoofShape(int32_t shape) {
    if (IsPlanMode) {
        // RoofShape keeps its value meanwhile, and GetRoofShape returns it again once plan mode is
        // off.
        Plan.roof_shape = shape;
    } else {
        RoofShape = shape;
    }
}

double THouse::GetHouseWidth() const {
    // A roof narrower than its two overhangs gives 0, not a negative width.
    return std::max(0.0, RoofWidth - 2.0 * EaveWidth2);
}

void THouse::SetHouseWidth(double w) {
    if (w > 0.0) {
        // The overhangs are added back, so a width of 10.8 with overhangs of 0.6 stores 12.0. A
        // NaN fails the test above and is ignored.
        RoofWidth = w + 2.0 * EaveWidth2;
    }
}

double THouse::GetHouseDepth() const {
    return std::max(0.0, RoofDepth - 2.0 * EaveWidth1);
}

void THouse::SetHouseDepth(double d) {
    if (d > 0.0) {
        // Depth pairs with EaveWidth1 and width with EaveWidth2, as in the eave setters; mixing
        // them would change the body's size.
        RoofDepth = d + 2.0 * EaveWidth1;
    }
}
