// The check area: copying, the plane fitted to a host face, its plates and
// its name label.
#include "model/hanshamoni.h"

#include "core/angle.h"
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/palette.h"
#include "core/programstate.h"
#include "geometry/plate.h"
#include "platform/codec.h"

#include <cmath>

namespace {

constexpr int32_t kCheckAreaPlateKind = 12;
// Applied to two quantities in SetFromFace: the length of the summed cross products, which is
// twice the face's area, and the distance of normal.z from 1.
constexpr double kCheckAreaFine = 4e-9;
constexpr double kCheckAreaStartTolerance = 0.0004;

bool CheckAreaFine(double a, double b) {
    return std::fabs(a - b) < kCheckAreaFine;
}

} // namespace

Thansha_moni::Thansha_moni() {
    X = 0.0;
    Y = 0.0;
    Z = 0.0;
}

// Delegating to the default constructor gives X, Y and FacePlate defined values before the
// assignment, which reads FacePlate and never sets X or Y.
Thansha_moni::Thansha_moni(const Thansha_moni& other) : Thansha_moni() {
    *this = other;
}

// Of the inherited members only Name, Z, NameVisible and IsOwnColor are taken over. X, Y and
// Plates keep the target's values, so the area's plate has to be made again with MakeCheckPlates.
Thansha_moni& Thansha_moni::operator=(const Thansha_moni& other) {
    if (&other == this) {
        return *this;
    }
    Name = other.Name;
    Z = other.Z;
    CheckOutline = other.CheckOutline;
    FaceOutline = other.FaceOutline;
    AxisU = other.AxisU;
    AxisV = other.AxisV;
    Normal = other.Normal;
    Origin = other.Origin;
    HostSerial = other.HostSerial;
    HostKind = other.HostKind;
    HostIndex = other.HostIndex;
    FaceIndex = other.FaceIndex;
    NameVisible = other.NameVisible;
    IsOwnColor = other.IsOwnColor;
    ColorMain = other.ColorMain;
    ColorMainShade = other.ColorMainShade;
    // Each object owns its own face plate, so the plate is copied in depth: dropped when the
    // source has none, created when only the source has one, and otherwise overwritten in place.
    if (!other.FacePlate) {
        FacePlate.reset();
    } else if (!FacePlate) {
        FacePlate = std::make_unique<Tplate>(*other.FacePlate);
    } else {
        FacePlate->CopyFrom(*other.FacePlate);
    }
    return *this;
}

Thansha_moni::~Thansha_moni() {
    ClearPlates();
    FacePlate.reset();
}

// Null or the object itself as source changes nothing. The frame, the outlines and the host
// numbers are not assigned here.
Tbuttai& Thansha_moni::Assign(const Tbuttai* source) {
    if (source && source != this) {
        CopyBase(*source);
    }
    return *this;
}

// Clearing IsOwnColor makes MakeCheckPlates follow whatever scheme it is given later. The two
// stored colours then serve only when it gets no scheme.
void Thansha_moni::SetDefaultColor(const TColorSetting* colours) {
    IsOwnColor = false;
    ColorMain = colours ? colours->ReflectArea : 0;
    ColorMainShade = colours ? colours->ReflectAreaShade : 0;
}

void Thansha_moni::Reset(const TColorSetting* colours) {
    X = 0.0;
    Y = 0.0;
    Z = 0.0;
    ClearPlates();
    Name.clear();
    NameVisible = false;
    CheckOutline.clear();
    FaceOutline.clear();
    // The default frame is right-handed, like the frames SetFromFace fits: AxisU x AxisV = (1,0,0)
    // x (0,0,1) = (0,-1,0) = Normal.
    AxisU = TPoint3(1.0, 0.0, 0.0);
    AxisV = TPoint3(0.0, 0.0, 1.0);
    Normal = TPoint3(0.0, -1.0, 0.0);
    Origin = TPoint3(0.0, 0.0, 0.0);
    FacePlate.reset();
    HostSerial = -1;
    HostKind = -1;
    HostIndex = -1;
    FaceIndex = -1;
    SetDefaultColor(colours);
}

bool Thansha_moni::SetFromFace(const Tplate& face, double angle) {
    const int32_t n = face.GetPointCount();
    if (n < 3) {
        return false;
    }
    std::vector<TPoint3> p;
    p.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const TPoint3& w = face.points[static_cast<std::size_t>(i)];
        // Stored y is negated to reach the user frame in which the plane is kept; PlaneToWorld
        // negates it back.
        p.emplace_back(w.x, -w.y, w.z);
    }
    TPoint3 area(0.0, 0.0, 0.0);
    // Sums the cross products of the triangle fan around p[0]. Triangles of a concave face that
    // turn the other way subtract, so the sum is still twice the area vector of the whole polygon.
    for (int32_t i = 0; i + 2 < n; ++i) {
        area += VectorCross(p[static_cast<std::size_t>(i + 1)] - p[0],
                            p[static_cast<std::size_t>(i + 2)] - p[0]);
    }
    const double length = area.Length();
    if (CheckAreaFine(length, 0.0)) {
        return false;
    }
    // The minus sign makes up for the mirrored y, which reverses the winding. Stored points
    // (0,0,0), (1,0,0), (1,1,0) become (0,0,0), (1,0,0), (1,-1,0), their sum is (0,0,-1), and the
    // normal comes out as (0,0,1), upward.
    const TPoint3 normal = area * (-1.0 / length);
    TPoint3 u;
    TPoint3 v;
    // For a face looking straight up the other branch would divide by an h near 0, and no
    // horizontal direction stands out, so angle decides where the axes point.
    if (CheckAreaFine(normal.z, 1.0)) {
        const double a = angle * Angle::kPi / 180.0;
        u = TPoint3(std::cos(a), std::sin(a), 0.0);
        v = TPoint3(-std::sin(a), std::cos(a), 0.0);
    } else {
        // u is horizontal and v runs up the face. A normal of (0,-1,0) gives h = 1, u = (1,0,0)
        // and v = (0,0,1), the default frame.
        const double h = std::sqrt(normal.x * normal.x + normal.y * normal.y);
        u = TPoint3(-normal.y / h, normal.x / h, 0.0);
        v = VectorCross(normal, u);
    }
    std::vector<TPoint3> q;
    q.reserve(p.size());
    for (const TPoint3& point : p) {
        q.emplace_back(VectorDot(point, u), VectorDot(point, v), VectorDot(point, normal));
    }
    double umin = q[0].x;
    double vmin = q[0].y;
    double wmax = q[0].z;
    std::size_t start = 0;
    // Besides the minima this finds the foremost depth wmax, so that no point of a slightly uneven
    // face lies in front of the fitted plane. The start point is the leftmost one, and among
    // points within 0.4 mm of it a lower one wins: (0,3), (0,0), (5,0), (5,3) starts at (0,0).
    for (std::size_t i = 0; i < q.size(); ++i) {
        umin = std::min(umin, q[i].x);
        vmin = std::min(vmin, q[i].y);
        wmax = std::max(wmax, q[i].z);
        if (i > 0 && (q[i].x < q[start].x ||
                      (q[i].x < q[start].x + kCheckAreaStartTolerance && q[i].y < q[start].y))) {
            start = i;
        }
    }
    // The members are written only from here on, after the last early return; that is what keeps a
    // failed call free of changes.
    AxisU = u;
    AxisV = v;
    Normal = normal;
    // With the minima in the origin, all outline coordinates are 0 or more. The points are rotated
    // to begin at start, but their cyclic order stays.
    Origin = u * umin + v * vmin + normal * wmax;
    FaceOutline.clear();
    for (std::size_t k = 0; k < q.size(); ++k) {
        const TPoint3& point = q[(start + k) % q.size()];
        FaceOutline.emplace_back(point.x - umin, point.y - vmin);
    }
    CheckOutline = FaceOutline;
    // HostKind, HostIndex and FaceIndex are not touched here.
    HostSerial = face.serial;
    return true;
}

// The sum is formed in the user frame and its y negated for storage. In the default frame, point
// (2,3) with d = 0.0004 becomes (2, 0.0004, 3).
TPoint3 Thansha_moni::PlaneToWorld(const TPoint2& p, double d) const {
    const double u = p.x;
    const double v = p.y;
    return TPoint3(u * AxisU.x + Origin.x + v * AxisV.x + d * Normal.x,
                   -(u * AxisU.y + Origin.y + v * AxisV.y + d * Normal.y),
                   u * AxisU.z + Origin.z + v * AxisV.z + d * Normal.z);
}

void Thansha_moni::MakeCheckPlates(int serial, const TColorSetting* colours) {
    const auto faceCount = static_cast<int32_t>(FaceOutline.size());
    // With 2 points or fewer an existing face plate is left as it was, not removed.
    if (faceCount > 2) {
        if (!FacePlate) {
            FacePlate = std::make_unique<Tplate>();
        }
        if (FacePlate->GetCapacity() < faceCount) {
            FacePlate->Allocate(faceCount);
        }
        FacePlate->SetPointCount(faceCount);
        for (int32_t i = 0; i < faceCount; ++i) {
            FacePlate->SetPoint(i, PlaneToWorld(FaceOutline[static_cast<std::size_t>(i)], 0.0));
        }
        FacePlate->kind = kCheckAreaPlateKind;
        FacePlate->serial = serial;
        FacePlate->color = PaletteColor(15);
        FacePlate->shadeColor = PaletteColor(7);
    }

    // The scratch plate carries the plane points as view points only to have redundant ones
    // removed. The number may drop below 3 by that, so it is read again before the plate is built.
    Tplate scratch;
    scratch.SetViewPoints(static_cast<int32_t>(CheckOutline.size()), CheckOutline, true);
    if (scratch.GetPointCount() >= 3) {
        scratch.RemoveRedundantPoints();
    }
    const int32_t n = scratch.GetPointCount();
    if (n < 3) {
        ClearPlates();
        return;
    }
    // The count is set before the reference to Plates[0] is taken, since that element has to exist
    // first.
    SetPlateCount(1);
    Tplate& plate = Plates[0];
    if (plate.GetCapacity() < n) {
        plate.Allocate(n);
    }
    plate.SetPointCount(n);
    for (int32_t i = 0; i < n; ++i) {
        const TPoint3& view = scratch.GetViewPoint(i);
        plate.SetPoint(i, PlaneToWorld(TPoint2(view.x, view.y), kLift));
    }
    plate.kind = kCheckAreaPlateKind;
    plate.serial = serial;
    plate.hostSerial = HostSerial;
    // Without a scheme the stored colours are used even when the area has none of its own.
    const bool own = IsOwnColor || !colours;
    plate.color = own ? ColorMain : colours->ReflectArea;
    plate.shadeColor = own ? ColorMainShade : colours->ReflectAreaShade;
}

void Thansha_moni::DrawName(const TNameLabelView& view) const {
    if (EditionCode != 6 || CheckOutline.empty() || !NameVisible || view.shadowLocusMode ||
        !view.canvas) {
        return;
    }
    // The label sits at the mean of the outline's corners, not at the centroid of its area. The
    // test for an empty outline above keeps the division by the count valid.
    TPoint3 centre(0.0, 0.0, 0.0);
    for (const TPoint2& p : CheckOutline) {
        centre += AxisU * p.x + AxisV * p.y;
    }
    centre *= 1.0 / static_cast<double>(CheckOutline.size());
    const TPoint3 world = Origin + centre;
    Tplate label(1);
    label.SetPointCount(1);
    // Origin and the axes are in the user frame, so y is negated before the point goes into a
    // plate.
    label.SetPoint(0, TPoint3(world.x, -world.y, world.z));
    label.RotateView(view.azimuth, view.tilt, view.centreX, view.centreY);
    const TPoint3& v = label.GetViewPoint(0);
    // The added 0.5 turns the truncating casts below into rounding for positive coordinates.
    const double sx = v.x * view.scaleX + view.offsetX + 0.5;
    const double sy = v.y * view.scaleY + view.offsetY + 0.5;

    TCanvas& canvas = *view.canvas;
    canvas.Font.SetHeight(-view.fontHeight);
    canvas.Font.Log.lfCharSet = ProgramState().FontCharset;
    canvas.Font.Log.lfFaceName = ProgramState().FontName;
    const auto bytes = static_cast<double>(Platform::Codec::EncodedLength(Name));
    // Centres the text roughly, moving it 2 pixels left per encoded byte and 8 up: a 10-byte name
    // starts 20 pixels left of the point.
    TextOutOutlined(canvas, static_cast<int>(sx - 2.0 * bytes), static_cast<int>(sy - 8.0),
                    view.textColor, Name);
}
