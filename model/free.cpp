// The free shape: its accessors, its outlines and plates, and its name label.
#include "model/free.h"

#include "core/angle.h"
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/programstate.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using Angle::kPi;

constexpr int32_t kFreePlateKind = 5;
constexpr double kFreeMinSize = 0.0004;
// Tied to the 22.5 degree step in LocalOutline: 16 * 22.5 = 360, so changing one alone leaves the
// disc open or overlapping.
constexpr int kParabolaPoints = 16;

// A silhouette in its own design units. LocalOutline divides by halfWidth across and by top - base
// above the crown's base, so these three must agree with the points.
struct TPresetShape {
    std::vector<TPoint2> points;
    double top;      // design Ymax
    double base;     // design Ybase (lowest crown point)
    double halfWidth; // design Xmax
};

// The first two points must be the trunk's foot, because LocalOutline puts points 0 and 1 on y 0.
// With the default preset fields (10, 2.5, 2.5) both scales are 1 and the points come out as
// listed.
const TPresetShape& Preset7() {
    static const TPresetShape shape{{{0.5, 0.0},
                                     {-0.5, 0.0},
                                     {-0.5, 2.5},
                                     {-2.5, 2.5},
                                     {0.0, 10.0},
                                     {2.5, 2.5},
                                     {0.5, 2.5}},
                                    10.0,
                                    2.5,
                                    2.5};
    return shape;
}

const TPresetShape& Preset17() {
    static const TPresetShape shape{{{0.5, 0.0},  {-0.5, 0.0}, {-0.5, 3.5}, {-2.5, 2.5},
                                     {-5.5, 4.0}, {-3.5, 7.0}, {-2.5, 7.0}, {-3.0, 9.0},
                                     {-2.0, 10.0}, {0.0, 9.5}, {2.0, 10.0}, {3.0, 8.5},
                                     {2.5, 7.0},  {3.5, 7.0},  {5.5, 4.0},  {2.5, 2.5},
                                     {0.5, 3.5}},
                                    10.0,
                                    2.5,
                                    5.5};
    return shape;
}

// The outline of SetDefaultShape.
constexpr std::array<std::array<double, 2>, 11> kDefaultOutline = {{{-1, 0},
                                                                    {-1, 2},
                                                                    {-3, 2},
                                                                    {-1, 4},
                                                                    {-3, 4},
                                                                    {0, 7},
                                                                    {3, 4},
                                                                    {1, 4},
                                                                    {3, 2},
                                                                    {1, 2},
                                                                    {1, 0}}};

} // namespace

Tfree::Tfree() {
    ClearOutlineFrom(0);
}

Tfree::Tfree(const Tfree& other) : Tbuttai() {
    ClearOutlineFrom(0);
    Assign(other);
}

Tfree::~Tfree() = default;

void Tfree::ClearOutlineFrom(int first) {
    for (int i = std::max(first, 0); i < kMaxPoints; ++i) {
        Outline[static_cast<std::size_t>(i)] = TPoint2(kUnset, kUnset);
    }
}

// The copy constructor and operator= both end here: a new field must be added to this list or
// copies silently lose it.
void Tfree::Assign(const Tfree& source) {
    if (&source == this) {
        return;
    }
    CopyBase(source);
    DirectionAngle = source.DirectionAngle;
    TiltAngle = source.TiltAngle;
    Radius = source.Radius;
    Width = source.Width;
    Length = source.Length;
    ShapeType = source.ShapeType;
    RefScreen = source.RefScreen;
    Outline = source.Outline;
    PointCount = source.PointCount;
    OriginX = source.OriginX;
    OriginY = source.OriginY;
    ThreeD = source.ThreeD;
    PresetHeight = source.PresetHeight;
    PresetCrownBase = source.PresetCrownBase;
    PresetHalfWidth = source.PresetHalfWidth;
    ColorMain = source.ColorMain;
    ColorMainShade = source.ColorMainShade;
}

// Null changes nothing. An object of another kind gives only its base part, and the outline,
// angles and sizes of this shape stay.
Tbuttai& Tfree::Assign(const Tbuttai* source) {
    if (const auto* shape = dynamic_cast<const Tfree*>(source)) {
        Assign(*shape);
    } else if (source) {
        CopyBase(*source);
    }
    return *this;
}

// ---- angles and sizes ----

namespace {
namespace free_detail {

// An angle so large that turning it by 360 at a time would take too long
// (or never change it) is first brought within one turn; ordinary angles
// keep the step-by-step fold of the original.
double FoldLargeFreeAngle(double degrees) {
    constexpr double kLarge = 1.0e6;
    return std::fabs(degrees) > kLarge ? std::fmod(degrees, 360.0) : degrees;
}

} // namespace free_detail
} // namespace

using namespace free_detail;

// The sign is turned twice, here and in SetAzimuth, so the stored angle keeps the sign given: 725
// becomes -725, folds to -5, and DirectionAngle ends as 5. NaN passes the range test, but
// SetAzimuth drops it.
void Tfree::SetDirection(double degrees) {
    if (degrees < -1000.0 || degrees > 1000.0) {
        return;
    }
    double a = -degrees;
    while (a >= 360.0) {
        a -= 360.0;
    }
    while (a <= -360.0) {
        a += 360.0;
    }
    SetAzimuth(a);
}

// Stores the negated angle: 450 folds to 90 and DirectionAngle becomes -90. Exactly 360 or -360 is
// kept, as the loops stop at the bound.
void Tfree::SetAzimuth(double azimuth) {
    if (!std::isfinite(azimuth)) {
        return; // would never fold
    }
    azimuth = FoldLargeFreeAngle(azimuth);
    while (azimuth > 360.0) {
        azimuth -= 360.0;
    }
    while (azimuth < -360.0) {
        azimuth += 360.0;
    }
    DirectionAngle = -azimuth;
}

// A tilt of 270 folds to -90 and gives TiltAngle 180, while a tilt of 90 gives 0, the upright
// shape.
void Tfree::SetTilt(double tilt) {
    if (!std::isfinite(tilt)) {
        return;
    }
    tilt = FoldLargeFreeAngle(tilt);
    while (tilt > 180.0) {
        tilt -= 360.0;
    }
    while (tilt < -180.0) {
        tilt += 360.0;
    }
    TiltAngle = 90.0 - tilt;
}

void Tfree::SetRadius(float radius) {
    if (radius >= kMinRadius && radius <= kMaxRadius) {
        Radius = radius;
    }
    if (Radius < kMinRadius || Radius == static_cast<float>(kUnset)) {
        Radius = kMinRadius;
    }
}

// Measured as if the shape stood upright; the tilt is not used. Only the shape's own height is
// cut, not Z: with Z 2.5 and a disc of radius 1.3 the result is 2.5 + 2 = 4.5.
double Tfree::GetTopHeight() const {
    auto whole = [](double v) { return std::trunc(v); };
    switch (ShapeType) {
    case FREE_PARABOLA:
        return Z + whole(2.0 * Radius);
    case FREE_PRESET7:
    case FREE_PRESET17:
        return Z + whole(PresetHeight);
    case FREE_RECTANGLE:
        return Z + whole(Length);
    default: {
        double top = 0.0;
        const int n = std::clamp(PointCount, 0, kMaxPoints);
        for (int i = 0; i < n; ++i) {
            top = std::max(top, whole(Outline[static_cast<std::size_t>(i)].y));
        }
        return Z + top;
    }
    }
}

void Tfree::SetPosition(const TPoint3& p) {
    OriginX = p.x;
    OriginY = -p.y;
    Z = p.z >= 0.0 ? p.z : 0.0;
}

TPoint3 Tfree::GetPosition() const {
    return TPoint3(OriginX, -OriginY, Z);
}

void Tfree::SetDefaultShape() {
    Tbuttai::SetDefaultShape();
    ThreeD = true;
    PointCount = static_cast<int32_t>(kDefaultOutline.size());
    for (std::size_t i = 0; i < kDefaultOutline.size(); ++i) {
        Outline[i] = TPoint2(kDefaultOutline[i][0], kDefaultOutline[i][1]);
    }
}

void Tfree::SetDefaultColor(const TColorSetting* colours) {
    IsOwnColor = false;
    if (colours) {
        ColorMain = colours->Free;
        ColorMainShade = colours->FreeShade;
    }
}

std::string Tfree::GetDefaultName() const {
    return Translation::TransString().GetVesmiraIni()->Items.Free;
}

void Tfree::InitLegacyAntenna(bool parabola, float x1, float y1, float x2, float y2, float z1,
                              float radius, float z2, float z3, float azimuth, int index) {
    ShapeType = parabola ? FREE_PARABOLA : FREE_CUSTOM;
    OriginX = static_cast<float>(x1 + x2);
    OriginY = static_cast<float>(y1 + y2);
    Radius = radius;
    // The disc's local outline starts at its lowest point, so subtracting the radius puts the
    // centre of an upright disc at z1 + z2 + z3: 3, 6 and 0 with radius 0.5 give a base of 8.5.
    const float base = z1 - radius + z2 + z3;
    SetBaseHeight(base);
    SetAzimuth(azimuth);
    Name = Translation::TransString().GetVesmiraIni()->Items.Parabora + " " +
           std::to_string(index + 1);
}

// ---- plates ----

std::vector<TPoint3> Tfree::LocalOutline() const {
    std::vector<TPoint3> local;
    switch (ShapeType) {
    case FREE_PARABOLA: {
        // The disc rests on y 0 with its centre at (0, r). It starts at the top and runs towards
        // positive x: with r 0.5, points 0, 4, 8 and 12 are (0, 1), (0.5, 0.5), (0, 0) and (-0.5,
        // 0.5).
        const double r = Radius;
        for (int k = 0; k < kParabolaPoints; ++k) {
            const double a = (90.0 + k * 22.5) * kPi / 180.0;
            local.emplace_back(-r * std::cos(a), r + r * std::sin(a), 0.0);
        }
        break;
    }
    case FREE_PRESET7:
    case FREE_PRESET17: {
        const TPresetShape& preset = ShapeType == FREE_PRESET7 ? Preset7() : Preset17();
        const double sx = PresetHalfWidth / preset.halfWidth;
        // The crown is scaled upwards from its base, and the foot is set afterwards. For
        // FREE_PRESET7 with height 12 and crown base 4.5, sy is 7.5 / 7.5 = 1 and the tip lands on
        // 4.5 + 7.5 = 12, but the foot would land on 4.5 - 2.5 = 2 instead of 0.
        const double sy = (PresetHeight - PresetCrownBase) / (preset.top - preset.base);
        for (const TPoint2& p : preset.points) {
            local.emplace_back(sx * p.x, PresetCrownBase + sy * (p.y - preset.base), 0.0);
        }
        // The trunk's foot stands on the base.
        local[0].y = 0.0;
        local[1].y = 0.0;
        break;
    }
    case FREE_RECTANGLE:
        // The origin is a lower corner here, not the middle as for the disc and the presets, so
        // MakePlates and DrawName work from Width / 2.
        local = {TPoint3(0.0, 0.0, 0.0), TPoint3(0.0, Length, 0.0), TPoint3(Width, Length, 0.0),
                 TPoint3(Width, 0.0, 0.0)};
        break;
    default: {
        const int n = std::clamp(PointCount, 0, kMaxPoints);
        for (int i = 0; i < n; ++i) {
            const TPoint2& p = Outline[static_cast<std::size_t>(i)];
            local.emplace_back(p.x, p.y, 0.0);
        }
        break;
    }
    }
    return local;
}

// With TiltAngle 0, c is -90 degrees and local y becomes height; with TiltAngle 90 and no turn the
// face lies flat and local y runs towards negative stored y. Local z is the face's normal, along
// which the cross plates reach out.
TPoint3 Tfree::PlaceLocalPoint(const TPoint3& p) const {
    // Tilted about the local x axis, then turned about the vertical through
    // the origin (stored y).
    const double c = -(TiltAngle + 90.0) * kPi / 180.0;
    const double d = DirectionAngle * kPi / 180.0;
    const double y1 = p.y * std::cos(c) + p.z * std::sin(c);
    const double z1 = -p.y * std::sin(c) + p.z * std::cos(c);
    return TPoint3(OriginX + p.x * std::cos(d) + y1 * std::sin(d),
                   OriginY - p.x * std::sin(d) + y1 * std::cos(d), Z + z1);
}

void Tfree::PlacePlate(int i, const std::vector<TPoint3>& local) {
    Tplate& plate = Plates[static_cast<std::size_t>(i)];
    const auto n = static_cast<int32_t>(local.size());
    // The capacity is raised before the count is set, and plate i must already exist. An empty
    // list leaves a plate without points.
    if (plate.GetCapacity() < n) {
        plate.Reserve(n + 2);
    }
    plate.SetPointCount(n);
    for (int32_t k = 0; k < n; ++k) {
        plate.SetPoint(k, PlaceLocalPoint(local[static_cast<std::size_t>(k)]));
    }
}

// The setters of this class only store values, so this has to run after a change of shape,
// position or colour for the plates to show it.
int Tfree::MakePlates(int index, const TColorSetting* colours) {
    // The size tests are written as a negated >= so that NaN counts as too small.
    const bool degenerate = (ShapeType == FREE_CUSTOM && PointCount < 3) ||
                            (ShapeType == FREE_PARABOLA && !(Radius >= kFreeMinSize)) ||
                            (ShapeType == FREE_RECTANGLE &&
                             (!(Width >= kFreeMinSize) || !(Length >= kFreeMinSize)));
    if (degenerate) {
        ClearPlates();
        return 0;
    }
    const int count = ThreeD ? 3 : 1;
    SetPlateCount(count);
    for (int k = 0; k < count; ++k) {
        Tplate& plate = Plates[static_cast<std::size_t>(k)];
        plate.SetPointCount(0);
        plate.kind = kFreePlateKind;
        plate.serial = index;
    }

    const std::vector<TPoint3> local = LocalOutline();
    PlacePlate(0, local);
    if (ThreeD) {
        std::vector<TPoint3> left;
        std::vector<TPoint3> right;
        if (ShapeType == FREE_RECTANGLE) {
            const double w = Width;
            const double l = Length;
            // The axis of the cross is the rectangle's middle line: a width of 10 gives two plates
            // at x 5, one reaching 5 along positive z, the other 5 along negative z.
            left = {TPoint3(w / 2, 0, 0), TPoint3(w / 2, 0, w / 2), TPoint3(w / 2, l, w / 2),
                    TPoint3(w / 2, l, 0)};
            right = {TPoint3(w / 2, 0, 0), TPoint3(w / 2, 0, -w / 2), TPoint3(w / 2, l, -w / 2),
                     TPoint3(w / 2, l, 0)};
        } else if (local.size() >= 3) {
            // Split at the local y axis: plate 1 takes the part left of it,
            // plate 2 the part right of it, each a quarter turn about that axis.
            const std::size_t n = local.size();
            for (std::size_t i = 0; i < n; ++i) {
                const TPoint3& p = local[i];
                const TPoint3& u = local[i == 0 ? n - 1 : i - 1];
                // A point on the axis counts as right. For point 0 the previous point u is the
                // last one, so the closing edge is split too. The crossing goes into both halves
                // before p itself, which keeps their points in outline order.
                const bool crosses = (p.x >= 0.0) != (u.x >= 0.0);
                if (crosses) {
                    // The height at which the edge from u to p meets x 0: p (2, 6) and u (-1, 3)
                    // give 6 - 2 * (-3) / (-3) = 4. One x is negative and the other is not, so the
                    // divisor is never 0.
                    const double b = p.y - p.x * (u.y - p.y) / (u.x - p.x);
                    left.emplace_back(0.0, b, 0.0);
                    right.emplace_back(0.0, b, 0.0);
                }
                (p.x >= 0.0 ? right : left).emplace_back(0.0, p.y, -p.x);
            }
        }
        PlacePlate(1, left);
        // An outline wholly on one side leaves the other list empty; the count stays 3 and that
        // plate has no points.
        PlacePlate(2, right);
    }

    // A null setting counts as own colours, which keeps the two lines below from reading through
    // it.
    const bool own = IsOwnColor || !colours;
    const TColor main = own ? ColorMain : colours->Free;
    const TColor shade = RefScreen ? main : (own ? ColorMainShade : colours->FreeShade);
    for (int k = 0; k < count; ++k) {
        Plates[static_cast<std::size_t>(k)].color = main;
        Plates[static_cast<std::size_t>(k)].shadeColor = shade;
    }
    return count;
}

void Tfree::DrawName(const TNameLabelView& view) const {
    if (!NameVisible || view.shadowLocusMode || !view.canvas || PlateCount == 0) {
        return;
    }
    double lx = 0.0;
    double ly = 0.0;
    switch (ShapeType) {
    case FREE_RECTANGLE:
        lx = Width / 2.0;
        ly = Length / 2.0;
        break;
    case FREE_PARABOLA:
        ly = Radius;
        break;
    case FREE_PRESET7:
    case FREE_PRESET17:
        ly = PresetHeight / 2.0;
        break;
    default: {
        const int n = std::clamp(PointCount, 0, kMaxPoints);
        for (int i = 0; i < n; ++i) {
            lx += Outline[static_cast<std::size_t>(i)].x;
            ly += Outline[static_cast<std::size_t>(i)].y;
        }
        // The label of a custom outline sits at the mean of its points, not at the centre of its
        // area: the default silhouette gives x 0 and y 31 / 11, about 2.8. Without points both
        // stay 0.
        if (n > 0) {
            lx /= n;
            ly /= n;
        }
        break;
    }
    }
    // The label stands above the origin as if the shape were upright and unturned.
    Tplate label(1);
    label.SetPointCount(1);
    label.SetPoint(0, TPoint3(OriginX + lx, OriginY, Z + ly));
    label.RotateView(view.azimuth, view.tilt, view.centreX, view.centreY);
    const TPoint3& v = label.GetViewPoint(0);
    const double sx = v.x * view.scaleX + view.offsetX + 0.5;
    const double sy = v.y * view.scaleY + view.offsetY + 0.5;

    TCanvas& canvas = *view.canvas;
    // The font is set before TextWidth is called, because the measured width that centres the text
    // depends on it.
    canvas.Font.Log.lfCharSet = ProgramState().FontCharset;
    canvas.Font.Log.lfFaceName = ProgramState().FontName;
    canvas.Font.SetHeight(-view.fontHeight);
    const int width = canvas.TextWidth(Name);
    const int left = static_cast<int>(sx - width / 2.0);
    const int top = static_cast<int>(sy - std::abs(view.fontHeight) / 2.0);
    TextOutOutlined(canvas, left, top, view.textColor, Name);
}
