#include "model/build.h"
#include "core/angle.h"

#include "core/colorsetting.h"
#include "localisation/transstring.h"
#include "model/heightadjust.h"
#include "model/placement.h"
#include "model/skyline.h"

#include <algorithm>
#include <cmath>

namespace {

using Angle::kPi;
constexpr double kPlanViewTilt = 1.5707963267948966;
constexpr int32_t kParapetKind = 5;

} // namespace

Tbuild::Tbuild() {
    ClearVertices();
    BasePoint = TPoint2(kUnset, kUnset);
    EdgeParapet.fill(true);
    SetBaseHeight(0.0);
    SetDirection(0.0);
    NameVisible = false;
    Id = -1;
}

Tbuild::Tbuild(const Tbuild& other) : Tbuild() {
    Assign(other);
}

Tbuild::~Tbuild() = default;

void Tbuild::ClearVertices() {
    Vertices.fill(TPoint2(kUnset, kUnset));
}

void Tbuild::Assign(const Tbuild& source) {
    if (&source == this) {
        return;
    }
    CopyBase(source);
    Vertices = source.Vertices;
    BasePoint = source.BasePoint;
    Height = source.Height;
    VertexCount = source.VertexCount;
    ParapetChecked = source.ParapetChecked;
    ParapetHeight = source.ParapetHeight;
    EdgeParapet = source.EdgeParapet;
    ParapetPlateCount = source.ParapetPlateCount;
    ColorSub = source.ColorSub;
    ColorSubShade = source.ColorSubShade;
    ColorMain = source.ColorMain;
    ColorMainShade = source.ColorMainShade;
    Monitors = source.Monitors;
    Id = source.Id;
    Plan = source.Plan;
    PlanChecked = source.PlanChecked;
}

Tbuttai& Tbuild::Assign(const Tbuttai* source) {
    if (const auto* building = dynamic_cast<const Tbuild*>(source)) {
        Assign(*building);
    } else if (source) {
        CopyBase(*source);
    }
    return *this;
}

double Tbuild::GetTopHeight() const {
    return Z + Height;
}

void Tbuild::SetPosition(const TPoint3& p) {
    const TPoint2 d(p.x - BasePoint.x, p.y + BasePoint.y);
    BasePoint = TPoint2(p.x, -p.y);
    for (int i = 0; i < VertexCount && i < kMaxVertices; ++i) {
        Vertices[static_cast<std::size_t>(i)].x += d.x;
        Vertices[static_cast<std::size_t>(i)].y -= d.y;
    }
    Z = p.z < 0.0 ? 0.0 : p.z;
}

TPoint3 Tbuild::GetPosition() const {
    return TPoint3(BasePoint.x, -BasePoint.y, Z);
}

void Tbuild::SetDefaultShape() {
    Tbuttai::SetDefaultShape();
    BasePoint = TPoint2(0.0, 0.0);
    VertexCount = 4;
    Vertices[0] = TPoint2(0.0, 0.0);
    Vertices[1] = TPoint2(8.0, 0.0);
    Vertices[2] = TPoint2(8.0, -8.0);
    Vertices[3] = TPoint2(0.0, -8.0);
    Height = 20.0;
}

void Tbuild::SetDefaultColor(const TColorSetting* colours) {
    IsOwnColor = false;
    if (colours) {
        ColorMain = colours->BuildWall;
        ColorMainShade = colours->BuildWallShade;
        ColorSub = colours->BuildRoof;
        ColorSubShade = colours->BuildRoofShade;
    }
}

std::string Tbuild::GetDefaultName() const {
    return Translation::TransString().GetVesmiraIni()->Items.Building;
}

void Tbuild::Reset(const TColorSetting* colours) {
    const int32_t group = GroupNo;
    const bool reflectionCheck = ReflectionCheckEnabled;
    Tbuttai::Reset();
    GroupNo = group;
    ReflectionCheckEnabled = reflectionCheck;
    ClearVertices();
    BasePoint = TPoint2(kUnset, kUnset);
    Height = 20.0;
    VertexCount = 0;
    ParapetChecked = false;
    ParapetHeight = 1.2;
    EdgeParapet.fill(true);
    ParapetPlateCount = 0;
    PlanChecked = false;
    LegacyBlockCount = 0;
    LegacyBlocks.fill(TLegacyRoofBlock());
    LegacyAntenna = TLegacyAntenna();
    SetDefaultColor(colours);
    Monitors.clear();
}

bool Tbuild::SetHeight(double h) {
    if (!(h >= kMinHeight)) {
        return false;
    }
    Height = h;
    return true;
}

void Tbuild::SetParapetHeight(double h) {
    if (h >= 0.0) {
        ParapetHeight = h;
    }
}

int Tbuild::GetOutlineCount() const {
    if (PlanChecked) {
        const TYane* roof = Plan.GetYane(0);
        return roof ? roof->GetOutline().GetPointCount() : 0;
    }
    return VertexCount;
}

TPoint2 Tbuild::GetOutlineVertex(int i) const {
    if (i < 0 || i >= GetOutlineCount()) {
        return TPoint2(kUnset, kUnset);
    }
    TPoint2 local;
    if (PlanChecked) {
        const TPoint3& v = Plan.GetYane(0)->GetOutline().GetViewPoint(i);
        local = TPoint2(v.x, v.y);
    } else {
        const TPoint3 position = GetPosition();
        const TPoint2& v = Vertices[static_cast<std::size_t>(i)];
        local = TPoint2(v.x - position.x, -v.y - position.y);
    }
    return LocalToWorld(*this, local);
}

double Tbuild::HeightAboveBase(double top) const {
    double h = top - Z;
    if (ParapetChecked) {
        h -= ParapetHeight;
    }
    return h;
}

int Tbuild::MakePlates(int index, const TColorSetting* colours) {
    if (PlanChecked) {
        // In plan mode the faces are those of the plan's roofs; a plan without
        // a roof leaves the building without plates.
        ClearPlates();
        return 0;
    }
    if (MakeOutlinePlates(index) == 0) {
        return 0;
    }
    RotatePlates();
    ApplyColors(colours);
    return PlateCount;
}

int Tbuild::MakeOutlinePlates(int index) {
    const int n = VertexCount;
    if (n < 3 || n > kMaxVertices) {
        ClearPlates();
        return 0;
    }
    int count = n + 1;
    ParapetPlateCount = 0;
    if (ParapetChecked) {
        for (int i = 0; i < n; ++i) {
            if (EdgeParapet[static_cast<std::size_t>(i)]) {
                ++ParapetPlateCount;
            }
        }
        count += ParapetPlateCount;
    }
    SetPlateCount(count);
    for (int k = 0; k < count; ++k) {
        Tplate& plate = Plates[static_cast<std::size_t>(k)];
        plate.kind = 0;
        plate.serial = index;
        plate.SetPointCount(k == 0 ? n : 4);
    }

    const double top = Z + Height;
    const double bottom = Z;
    const double parapetTop = top + ParapetHeight;
    auto at = [this](int i, double z) {
        const TPoint2& v = Vertices[static_cast<std::size_t>(i)];
        return TPoint3(v.x, v.y, z);
    };
    Tplate& roof = Plates[0];
    for (int i = 0; i < n; ++i) {
        roof.SetPoint(i, at(i, top));
    }
    // The outline as the user sees it from above, y up.
    roof.RotateView(0.0, kPlanViewTilt, 0.0, 0.0);
    const bool clockwise = roof.IsClockwise(false);
    if (!clockwise) {
        roof.SetPoint(0, at(0, top));
        for (int k = 1; k < n; ++k) {
            roof.SetPoint(k, at(n - k, top));
        }
    }
    // Either way every face ends up with the same winding; the parapet walls
    // follow all walls in edge order.
    int parapet = n + 1;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const int a = clockwise ? j : i;
        const int b = clockwise ? i : j;
        Plates[static_cast<std::size_t>(i + 1)].SetPoints(
            {at(a, top), at(b, top), at(b, bottom), at(a, bottom)});
        if (ParapetChecked && EdgeParapet[static_cast<std::size_t>(i)]) {
            Tplate& wall = Plates[static_cast<std::size_t>(parapet++)];
            wall.SetPoints({at(a, parapetTop), at(b, parapetTop), at(b, top), at(a, top)});
            wall.kind = kParapetKind;
        }
    }
    return count;
}

void Tbuild::RotatePlates() {
    const double theta = Direction * kPi / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double x0 = BasePoint.x;
    const double y0 = BasePoint.y;
    for (int k = 0; k < PlateCount; ++k) {
        Tplate& plate = Plates[static_cast<std::size_t>(k)];
        for (int i = 0; i < plate.GetPointCount(); ++i) {
            TPoint3& p = plate.points[static_cast<std::size_t>(i)];
            const double dx = p.x - x0;
            const double dy = p.y - y0;
            p.x = x0 + c * dx + s * dy;
            p.y = y0 - s * dx + c * dy;
        }
    }
}

void Tbuild::ApplyColors(const TColorSetting* colours) {
    const bool own = IsOwnColor || !colours;
    for (int k = 0; k < PlateCount; ++k) {
        Tplate& plate = Plates[static_cast<std::size_t>(k)];
        if (k == 0) {
            plate.color = own ? ColorSub : colours->BuildRoof;
            plate.shadeColor = own ? ColorSubShade : colours->BuildRoofShade;
        } else {
            plate.color = own ? ColorMain : colours->BuildWall;
            plate.shadeColor = own ? ColorMainShade : colours->BuildWallShade;
        }
    }
}

void Tbuild::DrawName(const TNameLabelView& view) const {
    if (!NameVisible) {
        return;
    }
    const double z = Z + Height * 0.5;
    Tplate label(kMaxVertices);
    if (PlanChecked) {
        if (Plan.GetYaneCount() == 0) {
            return;
        }
        const TPoint3 centre = GetPlanCentre(*this);
        label.SetPointCount(1);
        label.SetPoint(0, TPoint3(centre.x, -centre.y, z));
    } else {
        const int n = std::min(VertexCount, kMaxVertices);
        label.SetPointCount(n);
        for (int i = 0; i < n; ++i) {
            const TPoint2& v = Vertices[static_cast<std::size_t>(i)];
            label.SetPoint(i, TPoint3(v.x, v.y, z));
        }
    }
    DrawNameOnPlate(view, label, Name);
}

void Tbuild::AdjustHeight(const TSkyline* skyline, const double* setting) {
    if (!skyline) {
        return;
    }
    std::vector<TPoint2> outline;
    const int n = GetOutlineCount();
    for (int i = 0; i < n; ++i) {
        outline.push_back(GetOutlineVertex(i));
    }
    Skyline::TCalcBuilding target(outline, Angle::TRadian(setting ? *setting : 0.0));
    const double h = HeightAboveBase(skyline->CalcRequiredTop(target));
    // A height the building cannot take is a failure the user is told about,
    // not a silent no-change.
    if (!(h >= kMinHeight)) {
        throw Skyline::TExceptionUnderHeight();
    }
    SetHeight(h);
}
