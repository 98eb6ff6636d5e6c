/*
 * Holds the state of one PV array and derives its counts, angles, heights and areas from it. The
 * setters leave the old value when input is refused, and some adjust a coupled field: the two
 * module counts limit each other, the arch angles set the arch radius, and the tracking settings
 * may raise the height. Direction is stored relative to an azimuth offset that comes from a
 * callback, while module sizes come from a database handed over by a second callback. ArrayWidth
 * and ArrayDepth are stored results, so UpdateArraySize has to run after the shape, the counts or
 * the module size change.
 */
#include "model/panel.h"
#include "core/angle.h"

#include "core/colorsetting.h"
#include "core/tolerance.h"
#include "model/cadtype.h"
#include "model/panelangles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

using Angle::kPi;
using Angle::kDegree;

// A module count of counts that the limits have not refused yet: products and
// sums are formed wide and held at the int range.
int SaturatedCount(long long n) {
    // The clamp comes before the cast, so 100000 x 100000 gives 2147483647 rather than a wrapped
    // number.
    return static_cast<int>(
        std::clamp<long long>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Rounds to hundredths with halves going up: 2.346 becomes 234.6, then 235, then 2.35.
double Round01(double v) {
    return std::floor(v * 100.0 + 0.5) * 0.01;
}

// Rodrigues' rotation of v about the unit axis k by phi.
TPoint3 Rodrigues(const TPoint3& v, const TPoint3& k, double phi) {
    // The part of v along k stays and the rest turns. k must have length 1, or the result is
    // scaled as well as turned.
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    return v * c + VectorCross(k, v) * s + k * (VectorDot(k, v) * (1.0 - c));
}

// Tilt tau and direction alpha of a unit normal.
void NormalAngles(const TPoint3& n, double& tau, double& alpha) {
    // Elevation is measured from the horizontal plane and tau from straight up: (0, 0, 1) gives
    // tau 0 and (0, 0, -1) gives pi. The vertical normal is split off because its horizontal
    // length of 0 cannot be a divisor.
    const double horizontal = std::sqrt(n.x * n.x + n.y * n.y);
    double elevation;
    if (horizontal == 0.0) {
        elevation = n.z >= 0.0 ? kPi / 2.0 : -kPi / 2.0;
    } else {
        elevation = std::atan(n.z / horizontal);
    }
    tau = kPi / 2.0 - elevation;
    // For a vertical normal this yields -pi/2, which says nothing about a direction. Callers
    // therefore test IsLevel and put their own alpha in its place.
    if (std::fabs(n.x) < kCoarseTolerance) {
        alpha = n.y > 0.0 ? kPi / 2.0 : -kPi / 2.0;
    } else {
        alpha = std::atan2(n.y, n.x);
    }
}

// True for a surface facing straight up (tau 0) or straight down (tau pi), where the normal has no
// horizontal direction.
bool IsLevel(double tau) {
    return std::fabs(tau) < kFineTolerance || std::fabs(tau - kPi) < kFineTolerance;
}

// The way back from NormalAngles: theta is measured from straight up, psi counterclockwise from
// the x axis, both in radians. Theta pi/2 with psi 0 gives (1, 0, 0).
TPoint3 SurfaceNormal(double theta, double psi) {
    return TPoint3(std::sin(theta) * std::cos(psi), std::sin(theta) * std::sin(psi),
                   std::cos(theta));
}

} // namespace

// ---- construction ----

Tpanel::Tpanel() {
    AzimuthOffsetCallback = nullptr;
    ModuleDatabaseCallback = nullptr;
    SetDefault(nullptr);
}

// The base starts at its defaults and is filled by CopyBase inside Assign, so a new field that
// copies should carry has to be added to Assign.
Tpanel::Tpanel(const Tpanel& other) : Tbuttai() {
    Assign(other);
}

Tpanel::~Tpanel() = default;

void Tpanel::Assign(const Tpanel& source) {
    if (&source == this) {
        return;
    }
    CopyBase(source);
    ArrayShape = source.ArrayShape;
    ArchRadius = source.ArchRadius;
    ArchTiltStart = source.ArchTiltStart;
    ArchTiltEnd = source.ArchTiltEnd;
    Tilt = source.Tilt;
    TiltExtension = source.TiltExtension;
    RelativeDirection = source.RelativeDirection;
    RelativeTilt = source.RelativeTilt;
    LightTransmittance = source.LightTransmittance;
    ModuleNumberHorizontal = source.ModuleNumberHorizontal;
    ModuleNumberVertical = source.ModuleNumberVertical;
    ModuleOrientation = source.ModuleOrientation;
    PitchHorizontal = source.PitchHorizontal;
    PitchVertical = source.PitchVertical;
    RhombusDifference = source.RhombusDifference;
    RoofMaterialInterval = source.RoofMaterialInterval;
    RoofMaterialTilt = source.RoofMaterialTilt;
    TrackingType = source.TrackingType;
    TrackingSetting = source.TrackingSetting;
    TrackingBasicPos = source.TrackingBasicPos;
    TrackingDetailPosY = source.TrackingDetailPosY;
    ScatteredModuleCount = source.ScatteredModuleCount;
    AzimuthOffsetCallback = source.AzimuthOffsetCallback;
    ModuleDatabaseCallback = source.ModuleDatabaseCallback;
    Position = source.Position;
    ArrayWidth = source.ArrayWidth;
    ArrayDepth = source.ArrayDepth;
    Module = source.Module;
    cells_ = source.cells_;
    // Cells handed out before still count: they may be written later.
    writableCells_ = std::max(writableCells_, source.writableCells_);
    ModuleWidth = source.ModuleWidth;
    ModuleHeight = source.ModuleHeight;
    FreeRowCount = source.FreeRowCount;
    FreeRowModules = source.FreeRowModules;
    FreeArrayJustification = source.FreeArrayJustification;
    FreeArrayModuleOrder = source.FreeArrayModuleOrder;
    RhombusDirection = source.RhombusDirection;
    TrackingLimits = source.TrackingLimits;
    TrackingDetailPosX = source.TrackingDetailPosX;
    ReflectedLightVisible = source.ReflectedLightVisible;
    ArchChecked = source.ArchChecked;
    RoofMaterialChecked = source.RoofMaterialChecked;
    ColorMain = source.ColorMain;
    ColorMainShade = source.ColorMainShade;
    ColorOfFrame = source.ColorOfFrame;
    ColorReflectedLight = source.ColorReflectedLight;
    HostKind = source.HostKind;
    HostId = source.HostId;
    HostItem = source.HostItem;
    // A plan azimuth still waiting for its offset travels with the copy, which can then convert it
    // when its own callback is set.
    planAzimuthPending_ = source.planAzimuthPending_;
    storedPlanAzimuth_ = source.storedPlanAzimuth_;
}

void Tpanel::SetDefault(const TColorSetting* colours) {
    Reset();
    ArrayShape = PANEL_KUKEI;
    ArchRadius = 0.0;
    ArchTiltStart = 0.0;
    ArchTiltEnd = 90.0;
    Tilt = 0.0;
    TiltExtension = false;
    RelativeDirection = 0.0;
    RelativeTilt = 0.0;
    LightTransmittance = 1.0;
    ModuleNumberHorizontal = 0;
    ModuleNumberVertical = 0;
    ModuleOrientation = YOKO;
    PitchHorizontal = 0.0;
    PitchVertical = 0.0;
    RhombusDifference = 0;
    RoofMaterialInterval = 0.1;
    RoofMaterialTilt = 0.0;
    TrackingType = PANEL_TUIBI_NASI;
    TrackingSetting = tsBasic;
    TrackingBasicPos = tpCenter;
    TrackingDetailPosY = 0.0;
    ScatteredModuleCount = 0;
    Position = TPoint2(0.0, 0.0);
    ArrayWidth = 0.0;
    ArrayDepth = 0.0;
    Module.Clear();
    for (Tmodule& cell : cells_) {
        cell.Clear();
    }
    ModuleWidth = 0.0;
    ModuleHeight = 0.0;
    FreeRowCount = 0;
    FreeRowModules.fill(0);
    FreeArrayJustification = PANEL_CENTER;
    FreeArrayModuleOrder = moTop;
    RhombusDirection = rdLeft;
    TrackingLimits = TTrackingLimits();
    TrackingDetailPosX = 0.0;
    ReflectedLightVisible = false;
    ArchChecked = false;
    RoofMaterialChecked = false;
    SetDefaultColor(colours);
    // -1 means no host: GetEnabledOptions treats a HostId of 0 or more as an array bound to one.
    HostKind = -1;
    HostId = -1;
    HostItem = -1;
    ModuleCellsVisible = true;
    // The database callback is dropped here but AzimuthOffsetCallback is not touched, so after a
    // reset the former must be set again before modules can be looked up.
    ModuleDatabaseCallback = nullptr;
    planAzimuthPending_ = false;
    storedPlanAzimuth_ = 0.0;
}

// ---- Tbuttai operations ----

void Tpanel::SetDirection(double degrees) {
    Tbuttai::SetDirection(degrees);
    // A direction set explicitly replaces a plan azimuth still pending; left set, the flag would
    // let SetAzimuthOffsetCallback overwrite this direction later.
    planAzimuthPending_ = false;
}

Tbuttai& Tpanel::Assign(const Tbuttai* source) {
    // Another PV array is copied whole, an object of a different kind gives only the base fields,
    // and null changes nothing.
    if (const auto* panel = dynamic_cast<const Tpanel*>(source)) {
        Assign(*panel);
    } else if (source) {
        CopyBase(*source);
    }
    return *this;
}

double Tpanel::GetTopHeight() const {
    // ArrayDepth is the slope length as last stored by UpdateArraySize: depth 4 at tilt 30 puts
    // the top 2 above Z.
    return Z + ArrayDepth * std::sin(Tilt * kDegree);
}

void Tpanel::SetPosition(const TPoint3& p) {
    // An array on a house is not moved by this call, and the caller gets no sign of it.
    if (HostKind == CAD_HOUSE) {
        return;
    }
    // Position keeps y with the opposite sign, and GetPosition turns it back. The point (3, 5, -1)
    // is stored as (3, -5) with Z 0, since heights below 0 are raised to 0.
    Position = TPoint2(p.x, -p.y);
    Z = p.z < 0.0 ? 0.0 : p.z;
}

TPoint3 Tpanel::GetPosition() const {
    return TPoint3(Position.x, -Position.y, Z);
}

void Tpanel::Rotate(const TPoint3& pivot) {
    // The z of the pivot carries the angle of rotation, not a height.
    RotateAbout(TPoint2(pivot.x, pivot.y), pivot.z);
}

void Tpanel::SetDefaultShape() {
    Tbuttai::SetDefaultShape();
    ModuleNumberHorizontal = 8;
    ModuleNumberVertical = 6;
    Tpv database;
    if (ModuleDatabaseCallback) {
        ModuleDatabaseCallback(database);
    }
    Module.Maker = "sample";
    Module.Model = "sample_1";
    if (!database.Modules.empty()) {
        // FindModule fills in the record it is given, as SetModule relies on, so the test runs on
        // a copy. When the sample is unknown, the first record of the database stands in.
        Tpvmodule probe = Module;
        if (!database.FindModule(probe)) {
            Module = database.Modules.front();
        }
    }
    // The module size has to be known before the array size is worked out from it. With an empty
    // database SetModule fails and the earlier module size is used.
    SetModule(database);
    UpdateArraySize();
}

void Tpanel::SetDefaultColor(const TColorSetting* colours) {
    IsOwnColor = false;
    if (colours) {
        ColorMain = colours->Panel;
        ColorMainShade = colours->PanelShade;
        ColorOfFrame = colours->PanelFrame;
        ColorReflectedLight = colours->ReflectLight;
    } else {
        ColorMain = 0;
        ColorMainShade = 0;
        ColorOfFrame = 0;
        ColorReflectedLight = 0x00FFFF;
    }
}

std::string Tpanel::GetDefaultName() const {
    return Cad::Object::GetTypeName(TCadType(CAD_PANEL));
}

double Tpanel::GetBaseHeight() const {
    if (TrackingType == PANEL_TUIBI_NASI) {
        return Z;
    }
    // With tracking, Z lies above the base by the clearance: Z 3 with a clearance of 2.5 gives a
    // base at 0.5.
    return Z - GetTrackingClearance();
}

// ---- setters ----

void Tpanel::SetTilt(double degrees) {
    // Infinity and NaN cannot be folded into a range, so they are refused first. A tilt of exactly
    // 360 passes unfolded, and GetSurfaceTilt reads it as 0.
    if (!std::isfinite(degrees)) {
        return;
    }
    if (degrees > 360.0) {
        degrees = FoldDownBelow(degrees, 360.0);
    } else if (degrees < 0.0) {
        degrees = FoldUpTo(degrees, 0.0);
    }
    Tilt = degrees;
}

void Tpanel::SetTiltPitch(double pitch) {
    const double degrees = PitchToDegrees(pitch);
    // The converted angle is stored as it is, without the folding SetTilt does.
    if (std::isfinite(degrees)) {
        Tilt = degrees;
    }
}

void Tpanel::SetRelativeDirection(double degrees) {
    if (std::isfinite(degrees)) {
        RelativeDirection = NormalizeDegrees(degrees, 1);
    }
}

void Tpanel::SetRelativeTilt(double degrees) {
    if (std::isfinite(degrees)) {
        RelativeTilt = NormalizeDegrees(degrees, 0);
    }
}

void Tpanel::SetRelativeTiltPitch(double pitch) {
    SetRelativeTilt(PitchToDegrees(pitch));
}

void Tpanel::SetLightTransmittance(double value) {
    // NaN fails both comparisons and so is refused like a value out of range; the other setters
    // with two limits work the same way.
    if (value >= 0.0 && value <= 2.5) {
        LightTransmittance = value;
    }
}

void Tpanel::SetArrayShape(TArrayShape shape) {
    ArrayShape = shape;
    // The row limit of a rhombus is applied on the change of shape because the other shapes may
    // hold more rows. The count setters keep it from then on.
    if (ArrayShape == PANEL_HISI && ModuleNumberVertical > kMaxRows) {
        ModuleNumberVertical = kMaxRows;
    }
}

void Tpanel::SetModuleNumberHorizontal(int n) {
    if (n < 0 || n > kMaxModules) {
        return;
    }
    ModuleNumberHorizontal = n;
    // The count set last wins and the other shrinks, so that the product stays within kMaxModules.
    // If the limit were 1000, 30 columns would leave at most 33 rows. The test for 0 prevents a
    // division by zero.
    if (n > 0 && kMaxModules / n < ModuleNumberVertical) {
        ModuleNumberVertical = kMaxModules / n;
    }
    if (ArrayShape == PANEL_HISI) {
        ModuleNumberVertical = std::min(ModuleNumberVertical, kMaxRows);
        // The difference counts half modules, so this asks whether it exceeds 2n - 1. With 4
        // columns a difference of 8 is a shift of 4 modules, more than 3.5, and becomes 7.
        if (RhombusDifference * 0.5 > n - 0.5) {
            // Without modules in a row there is no shift.
            RhombusDifference = std::max(2 * n - 1, 0);
        }
    }
}

void Tpanel::SetModuleNumberVertical(int n) {
    if (n < 0) {
        return;
    }
    // Too many rows are cut to the limit for a rhombus, but refused outright for the other shapes.
    if (ArrayShape == PANEL_HISI) {
        n = std::min(n, kMaxRows);
    } else if (n > kMaxModules) {
        return;
    }
    ModuleNumberVertical = n;
    if (n > 0 && kMaxModules / n < ModuleNumberHorizontal) {
        ModuleNumberHorizontal = kMaxModules / n;
    }
    // More rows make the array deeper, which can raise the clearance that tracking needs.
    UpdateTrackingHeight();
}

void Tpanel::SetRhombusDifference(int d) {
    if (ModuleNumberHorizontal <= 0 || d <= 0) {
        RhombusDifference = 0;
    } else {
        // A row is shifted by less than its own length: 4 columns allow 7 half modules, that is
        // 3.5 modules.
        RhombusDifference = std::min(d, 2 * ModuleNumberHorizontal - 1);
    }
}

void Tpanel::SetPitchHorizontal(double x) {
    if (x >= 0.0 && x <= 10.0) {
        PitchHorizontal = x;
    }
}

void Tpanel::SetPitchVertical(double x) {
    if (x >= 0.0 && x <= 10.0) {
        PitchVertical = x;
    }
}

void Tpanel::SetRoofMaterialInterval(double x) {
    // There is no upper limit here, so infinity would pass the comparison and needs its own test.
    if (x >= 0.1 && std::isfinite(x)) {
        RoofMaterialInterval = x;
    }
}

void Tpanel::SetRoofMaterialTilt(double x) {
    if (x >= 0.0 && x <= 180.0) {
        RoofMaterialTilt = x;
    }
}

void Tpanel::SetArchRadius(double r) {
    if (r >= 0.0 && std::isfinite(r)) {
        ArchRadius = r;
    }
}

void Tpanel::SetArchTiltStart(double degrees) {
    if (!std::isfinite(degrees)) {
        return;
    }
    degrees = FoldUpTo(FoldDownBelow(degrees, 360.0), -360.0);
    ArchTiltStart = degrees;
    // The end angle follows the new start into the turn above it and is kept at least 0.1 degrees
    // away, so the angle per row below is not 0.
    double end = FoldUpTo(FoldDownBelow(ArchTiltEnd, ArchTiltStart + 360.0), ArchTiltStart);
    if (end < ArchTiltStart + 0.1) {
        end += 0.1;
    }
    ArchTiltEnd = end;
    if (ModuleNumberVertical > 0) {
        // Each row is a chord of the arch circle, so half a cell depth divided by the sine of half
        // the row's angle is the radius. Six rows from 0 to 90 degrees take 15 degrees each; with
        // a cell depth of 1 the radius is 0.5 / sin(7.5 degrees), about 3.83.
        const double delta = (ArchTiltEnd - ArchTiltStart) * kDegree / ModuleNumberVertical;
        if (delta != 0.0) {
            ArchRadius = CellDepth() * 0.5 / std::sin(delta / 2.0);
        }
    }
}

void Tpanel::SetArchTiltEnd(double degrees) {
    if (!std::isfinite(degrees)) {
        return;
    }
    // The limits depend on the start angle, and SetArchTiltStart may fold the end again, so set
    // the start first when both change.
    degrees = FoldUpTo(FoldDownBelow(degrees, ArchTiltStart + 360.0), ArchTiltStart - 360.0);
    if (degrees < ArchTiltStart + 0.1) {
        degrees += 0.1;
    }
    ArchTiltEnd = degrees;
    if (ModuleNumberVertical > 0) {
        const double delta = (ArchTiltEnd - ArchTiltStart) * kDegree / ModuleNumberVertical;
        ArchRadius = CellDepth() * 0.5 / std::sin(delta / 2.0);
    }
}

void Tpanel::SetTrackingType(TTrackingType type) {
    TrackingType = type;
    UpdateTrackingHeight();
}

void Tpanel::SetTrackingSetting(TTrackingSetting setting) {
    TrackingSetting = setting;
    UpdateTrackingHeight();
}

void Tpanel::SetTrackingBasicPos(TTrackingPosition position) {
    TrackingBasicPos = position;
    UpdateTrackingHeight();
}

void Tpanel::SetTrackingDetailPosY(double y) {
    if (!std::isfinite(y)) {
        return;
    }
    TrackingDetailPosY = y;
    UpdateTrackingHeight();
}

void Tpanel::SetPlanAzimuth(double degrees) {
    // The inverse of GetPlanAzimuth: azimuth 30 with an offset of 10 is stored as direction 20.
    // Without a callback the offset is 0.
    SetDirection(degrees - GetAzimuthOffset());
}

void Tpanel::SetAzimuthOffsetCallback(std::function<double()> callback) {
    AzimuthOffsetCallback = std::move(callback);
    // The callback must be in place first, because SetPlanAzimuth reads the offset through it.
    // That call ends in SetDirection, which clears the flag, so the stored azimuth is converted
    // once.
    if (planAzimuthPending_) {
        SetPlanAzimuth(storedPlanAzimuth_);
    }
}

// ---- module selection ----

bool Tpanel::SetModule(const Tpv& database) {
    Tpvmodule found;
    found.Maker = Module.Maker;
    found.Model = Module.Model;
    // The lookup uses maker and model alone, and on failure both Module and the sizes stay as they
    // were.
    if (!database.FindModule(found)) {
        return false;
    }
    Module = found;
    // The sides of the record are scaled by 0.001: 1650 by 990 becomes 1.65 wide and 0.99 high for
    // YOKO, and the reverse for TATE. The array size is not updated here.
    const double first = Module.LongSide * 0.001;
    const double second = Module.ShortSide * 0.001;
    if (ModuleOrientation == YOKO) {
        ModuleWidth = first;
        ModuleHeight = second;
    } else {
        ModuleWidth = second;
        ModuleHeight = first;
    }
    return true;
}

void Tpanel::SetModuleOrientation(TModuleOrientation orientation) {
    if (orientation != TATE && orientation != YOKO) {
        return;
    }
    // Compared before the field is overwritten, so that setting the same orientation twice does
    // not swap the sides. After a successful SetModule the sizes already fit the new orientation.
    const bool turned = orientation != ModuleOrientation;
    ModuleOrientation = orientation;
    Tpv database;
    if (ModuleDatabaseCallback) {
        ModuleDatabaseCallback(database);
    }
    if (!SetModule(database) && turned) {
        // A module the database does not know keeps its size, turned.
        std::swap(ModuleWidth, ModuleHeight);
    }
}

void Tpanel::SetModuleMaker(const std::string& maker) {
    Tpv database;
    if (ModuleDatabaseCallback) {
        ModuleDatabaseCallback(database);
    }
    if (std::find(database.Makers.begin(), database.Makers.end(), maker) == database.Makers.end()) {
        return;
    }
    Module.Maker = maker;
    // A record is found by maker and model together, so the maker's first valid record in list
    // order supplies a matching model.
    for (const Tpvmodule& record : database.Modules) {
        if (record.Valid && record.Maker == maker) {
            Module.Model = record.Model;
            break;
        }
    }
    SetModule(database);
}

void Tpanel::SetModuleModelNumber(const std::string& model) {
    Tpv database;
    if (ModuleDatabaseCallback) {
        ModuleDatabaseCallback(database);
    }
    // The model has to belong to the current maker, so a change of both must set the maker first.
    const bool known =
        std::any_of(database.Modules.begin(), database.Modules.end(), [&](const Tpvmodule& record) {
            return record.Valid && record.Maker == Module.Maker && record.Model == model;
        });
    if (!known) {
        return;
    }
    Module.Model = model;
    SetModule(database);
}

// ---- queries ----

int Tpanel::GetModuleCount() const {
    switch (ArrayShape) {
    case PANEL_KUKEI:
    case PANEL_HISI:
        // One factor is widened before multiplying; an int product could overflow before
        // SaturatedCount sees it.
        return SaturatedCount(static_cast<long long>(ModuleNumberHorizontal) *
                              ModuleNumberVertical);
    case PANEL_NINI:
        return GetFreeModuleCount();
    case PANEL_BARA:
        return ScatteredModuleCount;
    default:
        return 0;
    }
}

int Tpanel::GetFreeModuleCount() const {
    long long sum = 0;
    // The sum covers the whole table, not just the first FreeRowCount entries, so entries of
    // unused rows must be 0 for the count to be right.
    for (int32_t n : FreeRowModules) {
        sum += n;
    }
    return SaturatedCount(sum);
}

double Tpanel::GetAzimuthOffset() const {
    return AzimuthOffsetCallback ? AzimuthOffsetCallback() : 0.0;
}

double Tpanel::GetPlanAzimuth() const {
    return Direction + GetAzimuthOffset();
}

double Tpanel::GetAzimuth() const {
    if (TiltExtension) {
        return ComputeExtendedOrientation(RelativeDirection, RelativeTilt).first;
    }
    // A tilt above 180 is the same surface seen from the opposite side: tilt 330 is reported as 30
    // by GetSurfaceTilt, with the azimuth turned by 180 here.
    return NormalizeDegrees(Direction + GetAzimuthOffset() + (Tilt > 180.0 ? 180.0 : 0.0), 1);
}

double Tpanel::GetSurfaceTilt() const {
    if (TiltExtension) {
        return ComputeExtendedOrientation(RelativeDirection, RelativeTilt).second;
    }
    return Tilt > 180.0 ? 360.0 - Tilt : Tilt;
}

std::pair<double, double> Tpanel::ComputeExtendedOrientation(double relativeDirection,
                                                             double relativeTilt) const {
    const auto [theta, psi] = MakeSurfaceAngles(Direction + 90.0, Tilt);
    const auto [thetaR, psiR] = MakeSurfaceAngles(relativeDirection, relativeTilt);
    const TPoint3 n = SurfaceNormal(theta, psi);
    const TPoint3 up(0.0, 0.0, 1.0);
    // r is the horizontal axis lying in the base plane. It is turned within that plane by the
    // relative direction, and then the normal is tipped about it by the relative tilt. The order
    // matters, since the second turn needs the axis already turned.
    const TPoint3 r = Rodrigues(TPoint3(0.0, 1.0, 0.0), up, psi);
    const TPoint3 rTurned = Rodrigues(r, n, psiR);
    const TPoint3 nTurned = Rodrigues(n, rTurned, thetaR);
    double tau;
    double alpha;
    NormalAngles(nTurned, tau, alpha);
    // A level result has no direction of its own, so the two turns are combined directly. Around a
    // base normal pointing down the relative turn runs backwards and is subtracted.
    if (IsLevel(tau)) {
        alpha = std::fabs(theta - kPi) < kFineTolerance ? psi - psiR : psi + psiR;
    }
    // Alpha runs counterclockwise from the x axis and the azimuth the other way: alpha -120
    // degrees with offset 0 gives azimuth 30.
    const double azimuth = NormalizeDegrees(GetAzimuthOffset() - (alpha / kDegree + 90.0), 1);
    return {azimuth, tau / kDegree};
}

std::pair<double, double> Tpanel::GetRelativeAnglesFor(double azimuth, double tilt) const {
    const auto [theta, psi] = MakeSurfaceAngles(Direction + 90.0, Tilt);
    const auto [thetaT, psiT] = MakeSurfaceAngles(azimuth - GetAzimuthOffset() + 90.0, tilt);
    TPoint3 w = SurfaceNormal(thetaT, psiT);
    // Undoes the base orientation, first its direction about z and then its tilt about y, so that
    // the base normal becomes the z axis. The angles left in w are then the relative ones.
    w = Rodrigues(w, TPoint3(0.0, 0.0, 1.0), -psi);
    w = Rodrigues(w, TPoint3(0.0, 1.0, 0.0), -theta);
    double tau;
    double alpha;
    NormalAngles(w, tau, alpha);
    if (IsLevel(tau)) {
        // The target is parallel to the base plane, so the relative direction cannot be read from
        // w. On a level base the difference of the two directions is kept, with its sign reversed
        // when the base faces down; on a sloped base 0 is used.
        if (std::fabs(Tilt) < kFineTolerance) {
            alpha = NormalizeRadians(psiT - psi, 1);
        } else if (std::fabs(Tilt - 180.0) < kFineTolerance) {
            alpha = NormalizeRadians(psi - psiT, 1);
        } else {
            alpha = 0.0;
        }
    }
    return {NormalizeDegrees(-alpha / kDegree, 1), tau / kDegree};
}

double Tpanel::GetTiltPitch() const {
    return DegreesToPitch(Tilt);
}

double Tpanel::GetRelativeTiltPitch() const {
    return DegreesToPitch(RelativeTilt);
}

double Tpanel::GetArchRadius() const {
    // Worked out from the present rows and cell depth rather than read from ArchRadius, which
    // keeps the value last stored. Without rows or without an angle between the ends the result is
    // 0.
    if (ModuleNumberVertical <= 0) {
        return 0.0;
    }
    const double delta = (ArchTiltEnd - ArchTiltStart) * kDegree / ModuleNumberVertical;
    if (delta == 0.0) {
        return 0.0;
    }
    return CellDepth() * 0.5 / std::sin(delta / 2.0);
}

int32_t Tpanel::GetEnabledOptions() const {
    // Starts with every option, and each feature in use removes those it excludes. Bits are only
    // removed, so the order of the tests does not matter. A feature in use leaves its own bit,
    // while a host leaves just kOptionReflectedLight.
    int32_t options = kOptionTiltExtension | kOptionReflectedLight | kOptionTracking | kOptionArch |
                      kOptionRoofMaterial;
    if (TiltExtension) {
        options &= ~(kOptionTracking | kOptionArch | kOptionRoofMaterial);
    }
    if (HostId >= 0) {
        options &= ~(kOptionTiltExtension | kOptionTracking | kOptionArch | kOptionRoofMaterial);
    }
    if (ReflectedLightVisible) {
        options &= ~(kOptionArch | kOptionRoofMaterial);
    }
    if (TrackingType != PANEL_TUIBI_NASI) {
        options &=
            ~(kOptionTiltExtension | kOptionReflectedLight | kOptionArch | kOptionRoofMaterial);
    }
    if (ArchChecked) {
        options &=
            ~(kOptionTiltExtension | kOptionReflectedLight | kOptionTracking | kOptionRoofMaterial);
    }
    if (RoofMaterialChecked) {
        options &= ~(kOptionTiltExtension | kOptionReflectedLight | kOptionTracking | kOptionArch);
    }
    return options;
}

double Tpanel::GetTrackingClearance() const {
    // The clearance is the height needed below the point that Z refers to. Four rows with a cell
    // depth of 1 give depth 4 and half 2, so a top position needs 4 and a centre position 2.
    const double depth = Round01(CellDepth() * ModuleNumberVertical);
    const double half = Round01(depth * 0.5);
    switch (TrackingSetting) {
    case tsBasic:
        switch (TrackingBasicPos) {
        case tpLeftTop:
        case tpCenterTop:
        case tpRightTop:
            return depth;
        case tpLeftCenter:
        case tpCenter:
        case tpRightCenter:
            return half;
        case tpLeftBottom:
        case tpCenterBottom:
        case tpRightBottom:
            return TrackingType == PANEL_TUIBI_HOI ? 0.0 : depth;
        default:
            return 0.0;
        }
    case tsMeter: {
        if (TrackingType == PANEL_TUIBI_HOI) {
            return std::max(TrackingDetailPosY, 0.0);
        }
        // The longer of the two parts on either side of the point decides. With depth 4, a
        // position of 1 leaves 3 and returns 3; a position of 3 leaves 1, less than half, and
        // returns 3 as well.
        const double a = depth - TrackingDetailPosY;
        return a >= half ? a : TrackingDetailPosY;
    }
    case tsLegacy:
        return TrackingType == PANEL_TUIBI_HOI ? 0.0 : depth;
    default:
        return 0.0;
    }
}

bool Tpanel::NeedsTrackingClearance() const {
    const double clearance = GetTrackingClearance();
    switch (TrackingType) {
    case PANEL_TUIBI_BOTH:
    case PANEL_TUIBI_KSYA:
        // The margin of 0.01 matches the rounding of the clearance, so a difference that small
        // does not move the array.
        return clearance > Z + 0.01;
    case PANEL_TUIBI_HOI:
        // Only the vertical part of the sloping length needs room: clearance 2 at tilt 30 needs a
        // height of 1.
        return Z + 0.01 < std::sin(Tilt * kDegree) * clearance;
    default:
        return false;
    }
}

void Tpanel::UpdateTrackingHeight() {
    // A height that already suffices is left alone, so one chosen larger than needed survives
    // changes of the tracking settings.
    if (TrackingType != PANEL_TUIBI_NASI && NeedsTrackingClearance()) {
        SetBaseHeight(GetTrackingClearance());
    }
}

double Tpanel::GetCircuitArea(int circuit) const {
    // A scattered or free layout can report more modules than there are cells, so the loop is held
    // to kMaxModules.
    const int count = std::min(GetModuleCount(), kMaxModules);
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (Cell(i).CircuitIndex == circuit) {
            ++n;
        }
    }
    // The area is that of the modules themselves: ten of 1.65 by 0.99 give 16.335.
    return ModuleWidth * ModuleHeight * n;
}

double Tpanel::GetCircuitRowArea(int circuit, int row) const {
    const int count = std::min(GetModuleCount(), kMaxModules);
    int n = 0;
    for (int i = 0; i < count; ++i) {
        // The row is the one recorded in the cell, not one derived from the index i.
        if (Cell(i).CircuitIndex == circuit && Cell(i).Row == row) {
            ++n;
        }
    }
    return ModuleWidth * ModuleHeight * n;
}

double Tpanel::GetPlaneZ(double x, double y, const Tplate& plate) {
    const int n = plate.GetPointCount();
    if (n <= 0) {
        return 0.0;
    }
    const TPoint3& p0 = plate.points[0];
    if (n < 3) {
        return p0.z;
    }
    // The first three points define the plane. If they lie on a line or the plane is vertical, the
    // normal has no z part to divide by and the height of the first point is returned.
    const TPoint3 normal = VectorCross(plate.points[1] - p0, plate.points[2] - p0);
    if (IsEqualFine(normal.z, 0.0)) {
        return p0.z;
    }
    // Solves the plane equation for z. For (0,0,0), (1,0,1) and (0,1,0) the normal is (-1,0,1), so
    // x = 2 gives z = 2.
    return p0.z - (normal.x * (x - p0.x) + normal.y * (y - p0.y)) / normal.z;
}

// ---- other operations ----

void Tpanel::RotateAbout(const TPoint2& centre, double angle) {
    const TPoint3 turned = RotatePointAbout(GetPosition(), TPoint3(centre.x, centre.y, angle));
    // Position is written directly, so the house test and the height limit of SetPosition do not
    // apply, and Z keeps its value.
    Position = TPoint2(turned.x, -turned.y);
    SetDirection(Direction + angle);
}

void Tpanel::SetOrientationFromPlate(const Tplate& plate) {
    double azimuth = 0.0;
    double elevation = 0.0;
    plate.GetPlaneAngles(azimuth, elevation);
    // GetPlaneAngles works in radians. An elevation of pi/2 gives tilt 0, and SetDirection also
    // drops a pending plan azimuth.
    Tilt = (kPi / 2.0 - elevation) / kDegree;
    SetDirection(-((azimuth + kPi) / kDegree));
}

void Tpanel::UpdateArraySize() {
    const double cw = CellWidth();
    const double ch = CellDepth();
    switch (ArrayShape) {
    case PANEL_KUKEI:
        ArrayWidth = cw * ModuleNumberHorizontal;
        ArrayDepth = ch * ModuleNumberVertical;
        break;
    case PANEL_NINI:
        ArrayWidth = cw * LongestFreeRow();
        ArrayDepth = ch * FreeRowCount;
        break;
    case PANEL_HISI:
        // Each row after the first adds half a cell width per unit of difference: 8 columns, 6
        // rows and a difference of 2 span 5 + 8 = 13 cell widths.
        ArrayWidth =
            (RhombusDifference * 0.5 * (ModuleNumberVertical - 1) + ModuleNumberHorizontal) * cw;
        ArrayDepth = ch * ModuleNumberVertical;
        break;
    default:
        break;
    }
    // A shape without a case above keeps its stored size, which is only rounded here.
    ArrayWidth = Round01(ArrayWidth);
    ArrayDepth = Round01(ArrayDepth);
}

// ---- layout helpers ----

double Tpanel::RhombusShift() const {
    // The sideways step from one row to the next: cell width 1 and difference 3 give 1.5, negative
    // when leaning left.
    const double s = CellWidth() * 0.5 * RhombusDifference;
    return RhombusDirection == rdLeft ? -s : s;
}

int Tpanel::FreeRowFromBottom(int r) const {
    // The table starts with the top row while r counts from the bottom: with 4 rows, r = 0 reads
    // entry 3. A row outside the table has 0 modules.
    const int entry = FreeRowCount - 1 - r;
    if (entry < 0 || entry >= kMaxRows) {
        return 0;
    }
    return FreeRowModules[static_cast<std::size_t>(entry)];
}

int Tpanel::LongestFreeRow() const {
    int longest = 0;
    // Held to the size of the table, so a larger FreeRowCount cannot read past its end; without
    // rows the result is 0.
    const int rows = std::clamp(FreeRowCount, 0, kMaxRows);
    for (int j = 0; j < rows; ++j) {
        longest = std::max(longest, FreeRowModules[static_cast<std::size_t>(j)]);
    }
    return longest;
}
