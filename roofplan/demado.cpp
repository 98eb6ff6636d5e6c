/*
 * Holds a dormer's state on a roof face: placing it, fitting it to the face, copying it and
 * storing its record. Place and SetFace run the same chain: FitToFace takes the face cache,
 * corrects the overhangs and recalculates the derived heights, then BuildPlates makes the plan
 * plates from the result. Read derives nothing, so a dormer from a file needs SetFace before its
 * derived values and plates match its face. DormerKind below 0 marks a dormer not placed, which
 * the fitting steps leave alone.
 */
#include "roofplan/demado.h"

#include "core/sections.h"
#include "core/tolerance.h"
#include "localisation/transstring.h"
#include "roofplan/faceitemplates.h"
#include "roofplan/faceitemrecord.h"
#include "roofplan/yanemen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
namespace demado_detail {

constexpr double kMinSlope = 0.0004;
// Stays short of vertical so that the tangent remains finite: at this limit it is about 2500.
constexpr double kMaxSlope = std::numbers::pi / 2.0 - 0.0004;
// A stored slope below this follows the face even with own settings.
constexpr double kUnsetSlope = 0.0002;

double ClampSlope(double slope) {
    if (!(slope >= kMinSlope)) { // below, or not a number
        return kMinSlope;
    }
    return std::min(slope, kMaxSlope);
}

} // namespace demado_detail
} // namespace

TDemado::TDemado(const TDemado& other) : TPlanItem() {
    Clear();
    CopyFrom(other);
}

TDemado& TDemado::operator=(const TDemado& other) {
    CopyFrom(other);
    return *this;
}

TDemado::~TDemado() {
    TDemado::Clear();
}

void TDemado::Clear() {
    DormerKind = -1;
    face_index = -1;
    CornerA.Set(0.0, 0.0);
    CornerB.Set(0.0, 0.0);
    RoofSlope = -1.0;
    SecondSlope = -1.0;
    SideOverhang = 0.2;
    FrontOverhang = 0.2;
    OwnSettings = false;
    ClearFaceCache();
    PlanBox = TLine2();
    PlanBox.start.Set(0.0, 0.0);
    PlanBox.end.Set(0.0, 0.0);
    SlopeCornerA.Set(0.0, 0.0);
    SlopeCornerB.Set(0.0, 0.0);
    ClearClearances();
    DormerEavesZ = 0.0;
    WallFootZ = 0.0;
    RidgeZ = 0.0;
    selected = false;
    ResetFootprintPlates();
    for (auto& plate : SolidPlates) {
        plate.reset();
    }
    SolidPlateCount = 0;
}

// The drawing methods test these pointers, so after this call the dormer draws nothing until
// BuildPlates makes the plates again.
void TDemado::ResetFootprintPlates() {
    OutlineFacePlate.reset();
    OutlinePlanPlate.reset();
    OutlineShiftedPlate.reset();
    FootprintFacePlate.reset();
    FootprintPlanPlate.reset();
    FootprintShiftedPlate.reset();
}

TPlanItem& TDemado::Assign(const TPlanItem* other) {
    // The cast gives null for a null pointer or another kind of plan item, and this dormer then
    // stays unchanged.
    if (const auto* dormer = dynamic_cast<const TDemado*>(other)) {
        CopyFrom(*dormer);
    }
    return *this;
}

void TDemado::CopyFrom(const TDemado& other) {
    if (&other == this) {
        return;
    }
    DormerKind = other.DormerKind;
    face_index = other.face_index;
    CornerA = other.CornerA;
    CornerB = other.CornerB;
    RoofSlope = other.RoofSlope;
    SecondSlope = other.SecondSlope;
    OwnSettings = other.OwnSettings;
    SideOverhang = other.SideOverhang;
    FrontOverhang = other.FrontOverhang;
    // The cast limits the assignment to the face cache base; without it the whole operator= would
    // run and call CopyFrom again.
    static_cast<FaceItem::TFaceCache&>(*this) = other;
    // The derived values are taken over rather than derived again: deriving
    // sets the slope from the face cache, which is empty in a dormer read but
    // not yet fitted, so a copy would change what the record holds.
    PlanBox = other.PlanBox;
    SlopeCornerA = other.SlopeCornerA;
    SlopeCornerB = other.SlopeCornerB;
    static_cast<FaceItem::TFaceClearances&>(*this) = other;
    DormerEavesZ = other.DormerEavesZ;
    WallFootZ = other.WallFootZ;
    RidgeZ = other.RidgeZ;
    selected = other.selected;
    // Only the outline and footprint plates are copied; the 3D plates come from BuildPlates with
    // planOnly false.
    FaceItem::CopyPlate(OutlineFacePlate, other.OutlineFacePlate);
    FaceItem::CopyPlate(OutlinePlanPlate, other.OutlinePlanPlate);
    FaceItem::CopyPlate(OutlineShiftedPlate, other.OutlineShiftedPlate);
    FaceItem::CopyPlate(FootprintFacePlate, other.FootprintFacePlate);
    FaceItem::CopyPlate(FootprintPlanPlate, other.FootprintPlanPlate);
    FaceItem::CopyPlate(FootprintShiftedPlate, other.FootprintShiftedPlate);
}

bool TDemado::Read(HBINFILE file) {
    using namespace demado_detail;
    const bool read = FaceItem::ReadBoxRecord(
        file, DormerKind, face_index, CornerA, CornerB, [this](HBINFILE in, int32_t tag) {
            if (tag == 4) {
                // These five fields have to be read in the order Write puts them. Each current
                // value is handed over as the fallback.
                OwnSettings = BinReadIntOr(in, OwnSettings ? 1 : 0) != 0;
                SideOverhang = BinReadDoubleOr(in, SideOverhang);
                FrontOverhang = BinReadDoubleOr(in, FrontOverhang);
                RoofSlope = BinReadDoubleOr(in, RoofSlope);
                SecondSlope = BinReadDoubleOr(in, SecondSlope);
            }
        });
    // A slope still at -1 becomes 0.0004, which is above kUnsetSlope, so after reading it is
    // OwnSettings that decides whether Recalculate takes the face's slope.
    RoofSlope = ClampSlope(RoofSlope);
    SecondSlope = ClampSlope(SecondSlope);
    return read;
}

int32_t TDemado::Write(HBINFILE file) const {
    return FaceItem::WriteBoxRecord(file, DormerKind, face_index, CornerA, CornerB,
                                    [this, file](TWriteRecord& record) {
                                        record.Next(4);
                                        BinWriteLong(file, OwnSettings ? 1 : 0);
                                        BinWriteDouble(file, SideOverhang);
                                        BinWriteDouble(file, FrontOverhang);
                                        BinWriteDouble(file, RoofSlope);
                                        BinWriteDouble(file, SecondSlope);
                                    });
}

std::string TDemado::GetName() const {
    return Translation::TransString().GetVesmiraIni()->Items.Domer;
}

void TDemado::SetFace(TYanemen* face) {
    // Fitting comes first because the plates are built from the face cache it takes. The owner
    // index -1 has no effect here, as BuildPlates uses it just for the 3D plates.
    if (face && DormerKind >= 0) {
        FitToFace(*face);
        BuildPlates(-1, true);
    }
}

void TDemado::Place(TPoint2 p1, TPoint2 p2, const TYanemen& face, bool inFaceFrame) {
    if (IsEqualCoarse(p1.x, p2.x) || IsEqualCoarse(p1.y, p2.y)) {
        Clear();
        return;
    }
    // Has to be set before FitToFace, which stops after the face cache while the kind is below 0.
    // The overhangs and slopes set earlier are kept as the starting values.
    DormerKind = 0;
    face_index = face.number;
    std::tie(CornerA, CornerB) = FaceItem::TurnedSpanCorners(p1, p2, face, inFaceFrame);
    FitToFace(face);
    BuildPlates(-1, true);
}

void TDemado::FitToFace(const TYanemen& face) {
    TakeFaceCache(face.GetPanelFace());
    if (DormerKind >= 0) {
        // Comes before Recalculate, whose WallFootZ depends on the front overhang.
        CorrectOverhangs();
        Recalculate();
    }
}

void TDemado::CorrectOverhangs() {
    const double width = CornerB.x - CornerA.x;
    const double depth = CornerB.y - CornerA.y;
    if (width < kCoarseTolerance || depth < kCoarseTolerance) {
        return; // builds nothing anyway
    }
    FitOverhangs(width, depth, SideOverhang, FrontOverhang);
}

// A footprint 0.3 wide with side 0.2 would leave 0.3 - 0.4, less than nothing, so side becomes
// 0.06 and 0.18 of wall remains. BuildPlates calls this on local copies, so both have to follow
// the same rule.
void TDemado::FitOverhangs(double width, double depth, double& side, double& front) {
    if (width - 2.0 * side < kCoarseTolerance) {
        side = 0.2 * width;
    }
    if (depth - front < kCoarseTolerance) {
        front = 0.25 * depth;
    }
}

void TDemado::Recalculate() {
    using namespace demado_detail;
    const TPoint2 u = FaceItem::TurnedToPlanPoint(CornerA, FaceOrigin, FaceRotation);
    const TPoint2 v = FaceItem::TurnedToPlanPoint(CornerB, FaceOrigin, FaceRotation);
    std::tie(PlanBox.start, PlanBox.end) = FaceItem::SpanCorners(u, v);
    SlopeCornerA = FaceItem::AlongSlope(CornerA, FaceSlope);
    SlopeCornerB = FaceItem::AlongSlope(CornerB, FaceSlope);
    // Catches the initial -1 as well as a dormer without own settings; both slopes are then
    // overwritten with the face's.
    if (RoofSlope < kUnsetSlope || !OwnSettings) {
        RoofSlope = FaceSlope;
        SecondSlope = FaceSlope;
    }
    Width = CornerB.x - CornerA.x;
    Depth = CornerB.y - CornerA.y;
    SetClearances(CornerA, CornerB, FaceWidth, FaceDepth);
    // With t 0.5, EavesZ 3, corner y values 1 and 3, front overhang 0.2, width 2 and a roof slope
    // equal to the face's, the wall foot is at 3.6, the dormer eaves at 4.5 and the ridge at 5.0.
    // BuildPlates computes the same heights itself, so a change here belongs there too.
    const double t = std::tan(FaceSlope);
    WallFootZ = t * (CornerA.y + FrontOverhang) + EavesZ;
    DormerEavesZ = t * CornerB.y + EavesZ;
    RidgeZ = std::tan(RoofSlope) * Width * 0.5 + DormerEavesZ;
}

void TDemado::UpdatePlanBox() {
    if (!FootprintPlanPlate) {
        return;
    }
    // Uses the bounds of the whole plate, since two opposite corners do not bound a turned
    // rectangle: those of a square of side 2 turned by 45 degrees can share an x, while its bounds
    // are about 2.83 wide.
    PlanBox.start.Set(FootprintPlanPlate->GetMinX(), FootprintPlanPlate->GetMinY());
    PlanBox.end.Set(FootprintPlanPlate->GetMaxX(), FootprintPlanPlate->GetMaxY());
}

bool TDemado::FitsInFace(const Tplate& candidate, const TYanemen& face, bool inFaceFrame) const {
    return FaceItem::BoundsFitTurnedFace(candidate, face, inFaceFrame);
}

void TDemado::CollectSnapLines(std::vector<double>& xs, std::vector<double>& ys) const {
    FaceItem::AddSnapLines(xs, ys, PlanBox);
}
