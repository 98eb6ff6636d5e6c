/*
 * Turns imported 3D faces into a background object that can be moved, turned and coloured as one
 * piece. SetFaces converts and merges the faces into Faces, which stay unplaced; MakePlates copies
 * them to Plates and applies the turn, the shift, the three rotations and the colours, in that
 * order. Because each run starts again from Faces, repeated edits do not add up rounding errors in
 * the points. The placement setters store a value and call Rebuild. Center, BoxMin and BoxMax are
 * results of the last placement, and RotationBase follows Center while BaseIsCenter is set.
 */
#include "model/haikei.h"

#include "cadimport/cad3dface.h"
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/programstate.h"
#include "model/cadtype.h"
#include "platform/codec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kHaikeiDegree = std::numbers::pi / 180.0;

// Whole turns dropped, keeping the sign.
double HaikeiFoldAngle(double degrees) {
    // Done in one step however large the angle is: 725 becomes 5 and -725 becomes -5.
    return degrees - std::trunc(degrees / 360.0) * 360.0;
}

} // namespace

std::vector<Tplate> THaikei::CopyFaces(const std::vector<Tplate>& faces) {
    std::vector<Tplate> copy;
    copy.reserve(faces.size());
    for (const Tplate& face : faces) {
        AppendFace(copy, face);
    }
    return copy;
}

// The new plate gets the source's capacity before the assignment. The face must not be an element
// of the same vector: emplace_back may move the storage and leave the reference dangling.
void THaikei::AppendFace(std::vector<Tplate>& faces, const Tplate& face) {
    faces.emplace_back(face.GetCapacity());
    faces.back() = face;
}

THaikei::THaikei() {
    Reset();
}

THaikei::THaikei(const THaikei& other) : THaikei() {
    *this = other;
}

// Base fields are copied one by one as well, so a new field that a copy must carry has to be added
// to this list.
THaikei& THaikei::operator=(const THaikei& other) {
    if (this == &other) {
        return *this;
    }
    ClearPlates();
    Center = other.Center;
    TurnAngle = other.TurnAngle;
    PlateCount = other.PlateCount;
    Name = other.Name;
    NameVisible = other.NameVisible;
    GroupNo = other.GroupNo;
    ColorMode = other.ColorMode;
    Plates = other.Plates;
    Faces = CopyFaces(other.Faces);
    ColorMain = other.ColorMain;
    ColorMainShade = other.ColorMainShade;
    Bias = other.Bias;
    BoxMin = other.BoxMin;
    BoxMax = other.BoxMax;
    RotationBase = other.RotationBase;
    BaseIsCenter = other.BaseIsCenter;
    RotationX = other.RotationX;
    RotationY = other.RotationY;
    RotationZ = other.RotationZ;
    // Carried in the record, so that a copy is stored as the original was.
    Reserved = other.Reserved;
    return *this;
}

THaikei::~THaikei() = default;

void THaikei::Reset() {
    Tbuttai::Reset();
    ColorMain = 0xFFFFFF;
    ColorMainShade = DarkenColor64(ColorMain);
    ColorMode = kColorModeScheme;
    Bias = TPoint3(0.0, 0.0, 0.0);
    Center = TPoint3(0.0, 0.0, 0.0);
    BoxMax = TPoint3(0.0, 0.0, 0.0);
    BoxMin = TPoint3(0.0, 0.0, 0.0);
    RotationBase = TPoint3(0.0, 0.0, 0.0);
    RotationX = 0.0;
    RotationY = 0.0;
    RotationZ = 0.0;
    BaseIsCenter = true;
    TurnAngle = 0.0;
    Reserved = 0;
}

// Takes the base part only, even from another THaikei; operator= is the one that copies the faces
// and the placement.
Tbuttai& THaikei::Assign(const Tbuttai* source) {
    if (source && source != this) {
        CopyBase(*source);
    }
    return *this;
}

TPoint3 THaikei::GetCenter() const {
    return Center;
}

void THaikei::SetColorMode(int32_t mode) {
    if (mode >= kColorModeScheme && mode <= kColorModeFaces) {
        ColorMode = mode;
    }
}

void THaikei::SetBiasX(double x) {
    Bias.x = x;
    Rebuild();
}

void THaikei::SetBiasY(double y) {
    Bias.y = y;
    Rebuild();
}

void THaikei::SetBiasZ(double z) {
    Bias.z = z;
    Rebuild();
}

void THaikei::SetTurnAngle(double degrees) {
    TurnAngle = degrees;
    Rebuild();
}

// With BaseIsCenter the rotations leave the mean of the points where it is, so Center moves by as
// much as Bias: from centre x 4 to target x 10, Bias.x grows by 6.
void THaikei::MoveCenterTo(const TPoint3& target) {
    Bias += target - Center;
    Rebuild();
}

// Shifts the centre by the distance the bottom has to move: with centre z 4, bottom 2 and z 5 the
// target is 4 - 2 + 5 = 7.
void THaikei::SetBottom(double z) {
    MoveCenterTo(TPoint3(Center.x, Center.y, Center.z - GetBottom() + z));
}

void THaikei::SetRotationBase(const TPoint3& base) {
    RotationBase = base;
    Rebuild();
}

// Switching off needs no rebuild: RotationBase keeps the last centre and from then on stays until
// it is set.
void THaikei::SetBaseIsCenter(bool atCenter) {
    BaseIsCenter = atCenter;
    if (atCenter) {
        RotationBase = Center;
        Rebuild();
    }
}

void THaikei::SetRotationX(double degrees) {
    RotationX = HaikeiFoldAngle(degrees);
    Rebuild();
}

void THaikei::SetRotationY(double degrees) {
    RotationY = HaikeiFoldAngle(degrees);
    Rebuild();
}

void THaikei::SetRotationZ(double degrees) {
    RotationZ = HaikeiFoldAngle(degrees);
    Rebuild();
}

void THaikei::SetFaces(const std::vector<T3Dface>& faces) {
    Faces.clear();
    Faces.resize(faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const T3Dface& source = faces[i];
        Tplate& face = Faces[i];
        if (source.Color == kColorByLayer) {
            face.color = 0xFFFFFF;
            face.shadeColor = DarkenColor64(0xFFFFFF);
            ColorMode = kColorModeScheme;
        } else {
            face.color = source.Color;
            face.shadeColor = DarkenColor64(source.Color);
            ColorMode = kColorModeFaces;
        }
        face.SetPointCount(T3Dface::kCornerCount);
        for (int c = 0; c < T3Dface::kCornerCount; ++c) {
            const TPoint3& corner = source.Corner(c);
            // The sign of y is turned to match the stored frame of the object model.
            face.SetPoint(c, TPoint3(corner.x, -corner.y, corner.z));
        }
        // A 3D face with its last two corners equal is a triangle, so the repeated corner is
        // dropped.
        if (source.Corner(2) == source.Corner(3)) {
            face.SetPointCount(3);
        }
    }
    MergeFaces();
    Rebuild();
}

void THaikei::MergeFaces() {
    for (Tplate& face : Faces) {
        face.CopyPointsToView(false);
    }
    const std::size_t n = Faces.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Faces merge forwards, so chains collapse: with three matching strips the first goes into
        // the second, and the second, now holding both, into the third. The loop ends as soon as
        // face i is empty. Colours must match because a merged face has only one.
        for (std::size_t l = i + 1; l < n && Faces[i].GetPointCount() > 0; ++l) {
            // Face l takes face i in; face i is left empty.
            if (Faces[i].IsCoplanar(Faces[l]) && Faces[i].color == Faces[l].color &&
                Faces[l].MergeAlongSharedEdge(Faces[i]) != 0) {
                Faces[i].SetPointCount(0);
            }
        }
    }
    std::erase_if(Faces, [](const Tplate& face) { return face.GetPointCount() == 0; });
    for (Tplate& face : Faces) {
        face.RemoveRedundantWorldPoints();
    }
}

int THaikei::MakePlates(int serial, const TColorSetting* colours) {
    ClearPlates();
    if (Faces.empty()) {
        // No faces, no placement: nothing of an earlier one stays.
        Center = BoxMin = BoxMax = TPoint3(0.0, 0.0, 0.0);
        if (BaseIsCenter) {
            RotationBase = Center;
        }
        return 0;
    }
    Plates.reserve(Faces.size());
    for (const Tplate& face : Faces) {
        // Plate i stays the copy of face i; the colour loop below relies on the same order.
        Plates.push_back(face);
        Plates.back().kind = CAD_HAIKEI;
        Plates.back().serial = serial;
    }
    PlateCount = static_cast<int32_t>(Plates.size());

    const double t = TurnAngle * kHaikeiDegree;
    const double ct = std::cos(t);
    const double st = std::sin(t);
    for (Tplate& plate : Plates) {
        for (int k = 0; k < plate.GetPointCount(); ++k) {
            TPoint3& p = plate.points[static_cast<std::size_t>(k)];
            const double x = ct * p.x - st * p.y;
            const double y = st * p.x + ct * p.y;
            p.Set(x + Bias.x, y + Bias.y, p.z + Bias.z);
        }
    }
    // Needed before the rotations: with BaseIsCenter this moves RotationBase to the centre of the
    // shifted points. Without it they would turn about the centre of an earlier placement.
    UpdateBounds();

    const double a = RotationX * kHaikeiDegree;
    const double b = RotationY * kHaikeiDegree;
    const double c = RotationZ * kHaikeiDegree;
    const double ca = std::cos(a), sa = std::sin(a);
    const double cb = std::cos(b), sb = std::sin(b);
    const double cc = std::cos(c), sc = std::sin(c);
    for (Tplate& plate : Plates) {
        for (int k = 0; k < plate.GetPointCount(); ++k) {
            TPoint3& p = plate.points[static_cast<std::size_t>(k)];
            const TPoint3 d = p - RotationBase;
            // The order is z, then y, then x, and changing it changes the result. With RotationZ
            // and RotationX at 90, d (1, 0, 0) first becomes (0, 1, 0) and then (0, 0, 1).
            const double x1 = cc * d.x - sc * d.y;
            const double y1 = sc * d.x + cc * d.y;
            const double z2 = cb * d.z - sb * x1;
            const double x2 = sb * d.z + cb * x1;
            const double y3 = ca * y1 - sa * z2;
            const double z3 = sa * y1 + ca * z2;
            p = TPoint3(x2, y3, z3) + RotationBase;
        }
    }
    UpdateBounds();

    for (std::size_t i = 0; i < Plates.size(); ++i) {
        Tplate& plate = Plates[i];
        if (ColorMode == kColorModeOwn) {
            plate.color = ColorMain;
            plate.shadeColor = ColorMainShade;
        } else if (ColorMode == kColorModeFaces) {
            plate.color = Faces[i].color;
            plate.shadeColor = Faces[i].shadeColor;
        } else if (colours) {
            // In scheme mode without a colour setting the plates keep the colours copied from
            // their faces.
            plate.color = colours->CadData;
            plate.shadeColor = colours->CadDataShade;
        }
    }
    return PlateCount;
}

// Center is the mean of the plate points, not the middle of the box: x values 0, 0 and 9 give 3,
// while the box middle is 4.5. A corner shared by several plates counts once for each.
void THaikei::UpdateBounds() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    TPoint3 lo(inf, inf, inf);
    TPoint3 hi(-inf, -inf, -inf);
    TPoint3 sum(0.0, 0.0, 0.0);
    std::size_t count = 0;
    for (const Tplate& plate : Plates) {
        for (int k = 0; k < plate.GetPointCount(); ++k) {
            const TPoint3& p = plate.points[static_cast<std::size_t>(k)];
            lo.Set(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi.Set(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
            sum += p;
            ++count;
        }
    }
    if (count == 0) {
        // Faces without points: no box to keep.
        lo = hi = sum = TPoint3(0.0, 0.0, 0.0);
        count = 1;
    }
    BoxMin = lo;
    BoxMax = hi;
    Center = sum * (1.0 / static_cast<double>(count));
    if (BaseIsCenter) {
        RotationBase = Center;
    }
}

void THaikei::DrawName(const TNameLabelView& view) const {
    if (!NameVisible || view.shadowLocusMode || !view.canvas) {
        return;
    }
    Tplate label(1);
    label.SetPointCount(1);
    label.SetPoint(0, Center);
    label.RotateView(view.azimuth, view.tilt, view.centreX, view.centreY);
    const TPoint3& v = label.GetViewPoint(0);
    const double sx = v.x * view.scaleX + view.offsetX + 0.5;
    const double sy = v.y * view.scaleY + view.offsetY + 0.5;
    TCanvasFont& font = view.canvas->Font;
    font.SetHeight(-view.fontHeight);
    font.Log.lfCharSet = ProgramState().FontCharset;
    font.Log.lfFaceName = ProgramState().FontName;
    // The text is centred by an estimate, not by measuring: 2 units to the left for each encoded
    // byte, so a name of 10 bytes starts 20 units left of the centre.
    const auto bytes = static_cast<double>(Platform::Codec::EncodedLength(Name));
    TextOutOutlined(*view.canvas, static_cast<int>(sx - 2.0 * bytes), static_cast<int>(sy - 8.0),
                    view.textColor, Name);
}
