/*
 * Keeps a polygon in a face's turned frame and derives from it the sizes, clearances and plates
 * that drawing and layout work with. Place, or Read followed by SetFace, fills the polygon and its
 * placement; FitToFace then takes the face's measures into the cache, and BuildPlates uses them to
 * raise the polygon to roof height, so that order has to hold. While RoofNumber is negative,
 * SetFace does nothing and FitToFace only refreshes the cache. After a change of Area both
 * Recalculate and BuildPlates are due, since neither calls the other.
 */
#include "roofplan/shogai.h"

#include "core/sections.h"
#include "localisation/transstring.h"
#include "roofplan/faceitemplates.h"
#include "roofplan/faceitemrecord.h"
#include "roofplan/outlinesection.h"
#include "roofplan/yanemen.h"

#include <cmath>

namespace {
namespace shogai_detail {

// The first n points as the plate's view points, clockwise, without
// redundant vertices; the count left.
int32_t SetClockwise(Tplate& plate, const std::vector<TPoint2>& points, int32_t n) {
    // Only the first n entries are read, so the closing repeat may stay in the list. The count
    // left can be below n, which is why callers test the result.
    plate.SetPointCount(n);
    plate.SetViewPoints(n, points, true);
    for (int32_t i = 0; i < n; ++i) {
        plate.GetViewPoint(i).z = 0.0;
    }
    plate.RemoveRedundantPoints();
    return plate.GetPointCount();
}

} // namespace shogai_detail
} // namespace

TShogai::TShogai(const TShogai& other) : TPlanItem() {
    Clear();
    CopyFrom(other);
}

TShogai& TShogai::operator=(const TShogai& other) {
    CopyFrom(other);
    return *this;
}

TShogai::~TShogai() {
    TShogai::Clear();
}

void TShogai::Clear() {
    RoofNumber = -1;
    face_index = -1;
    Area = Tplate();
    ClearFaceCache();
    ClearClearances();
    PlanPlate.reset();
    PlanePlate.reset();
    FacePlate.reset();
    selected = false;
}

TPlanItem& TShogai::Assign(const TPlanItem* other) {
    if (const auto* area = dynamic_cast<const TShogai*>(other)) {
        CopyFrom(*area);
    }
    return *this;
}

void TShogai::CopyFrom(const TShogai& other) {
    if (&other == this) {
        return;
    }
    // The cache goes across before Recalculate, which measures against its FaceWidth and
    // FaceDepth. The plates are copied as they stand, not rebuilt from Area.
    RoofNumber = other.RoofNumber;
    face_index = other.face_index;
    Area.CopyFrom(other.Area);
    static_cast<FaceItem::TFaceCache&>(*this) = other;
    if (RoofNumber >= 0) {
        Recalculate();
    }
    selected = other.selected;
    FaceItem::CopyPlate(PlanPlate, other.PlanPlate);
    FaceItem::CopyPlate(PlanePlate, other.PlanePlate);
    FaceItem::CopyPlate(FacePlate, other.FacePlate);
}

bool TShogai::Read(HBINFILE file) {
    const TReadResult result = ReadRecord(file, [this](HBINFILE in, int32_t tag, int32_t length) {
        if (tag == 2) {
            FaceItem::ReadPlacement(in, RoofNumber, face_index);
        } else if (tag == 3 && OutlineSection::Read(in, length, Area)) {
            // BuildPlates reads the world points, so they must hold the vertices before SetFace
            // runs.
            Area.CopyViewToPoints();
        }
    });
    return result != TReadResult::BadLength;
}

int32_t TShogai::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    FaceItem::WritePlacement(file, RoofNumber, face_index);
    record.Next(3);
    OutlineSection::Write(file, Area);
    return record.End() - start;
}

std::string TShogai::GetName() const {
    return Translation::TransString().GetVesmiraIni()->Items.Banned;
}

void TShogai::SetFace(TYanemen* face) {
    if (face && RoofNumber >= 0) {
        FitToFace(*face);
        BuildPlates();
    }
}

bool TShogai::Place(std::vector<TPoint2>& points, const TYanemen& face, bool inFaceFrame) {
    using namespace shogai_detail;
    const auto fail = [&] {
        points.clear();
        Clear();
        return false;
    };
    // A closed triangle has 4 entries, the last repeating the first. A closed square has 5, so n
    // becomes 4.
    if (points.size() <= 3) {
        return fail();
    }
    const auto n = static_cast<int32_t>(points.size() - 1);
    // A first test in the given frame, before the item counts as placed. The pass after the
    // conversion replaces this polygon with the turned one.
    if (SetClockwise(Area, points, n) < 3) {
        return fail();
    }
    // Set before FitToFace, which would skip Recalculate for an unplaced item. A later failure
    // takes it back to -1 through Clear.
    RoofNumber = 0;
    face_index = face.number;
    if (!inFaceFrame) {
        for (TPoint2& p : points) {
            p = face.PlanToTurned(p);
        }
    }
    // An outline that crosses itself has no inside to keep free, as a roof
    // outline has none.
    if (SetClockwise(Area, points, n) < 3 || Area.IsSelfIntersecting()) {
        return fail();
    }
    Area.CopyViewToPoints();
    // The list can come back shorter or running the other way than it was given, because it is
    // rewritten from Area.
    OutlineSection::ToClosedPoints(Area, points);
    if (!inFaceFrame) {
        for (TPoint2& p : points) {
            p = face.TurnedToPlan(p);
        }
    }
    FitToFace(face);
    BuildPlates();
    return true;
}

bool TShogai::PlaceFromPlate(const Tplate& plate, const TYanemen& face, bool inFaceFrame) {
    // The vertices are copied out before Place changes anything, so the plate may be this item's
    // own Area.
    std::vector<TPoint2> points;
    OutlineSection::ToClosedPoints(plate, points);
    return Place(points, face, inFaceFrame);
}

void TShogai::FitToFace(const TYanemen& face) {
    TakeFaceCache(face.GetPanelFace());
    if (RoofNumber >= 0) {
        Recalculate();
    }
}

void TShogai::Recalculate() {
    if (Area.GetPointCount() < 1) {
        Width = Depth = LeftClearance = EavesClearance = 0.0;
        RightClearance = FaceWidth;
        RidgeClearance = FaceDepth;
        return;
    }
    // Sizes come from the bounding box, whatever the outline: x from 2 to 5 gives Width 3, for an
    // L shape too.
    Width = Area.GetMaxX() - Area.GetMinX();
    Depth = Area.GetMaxY() - Area.GetMinY();
    SetClearances(TPoint2(Area.GetMinX(), Area.GetMinY()), TPoint2(Area.GetMaxX(), Area.GetMaxY()),
                  FaceWidth, FaceDepth);
}

void TShogai::BuildPlates() {
    // An area without an inside (a record without its polygon) has no plates.
    if (Area.GetPointCount() < 3) {
        PlanPlate.reset();
        PlanePlate.reset();
        FacePlate.reset();
        return;
    }
    // The heights go into a copy, so Area stays flat. As y is a horizontal distance, height grows
    // by the slope's tangent: tangent 0.5, eaves at 3 and y = 4 give z = 5.
    Tplate& face = FaceItem::Ensure(FacePlate);
    face = Area;
    const double t = std::tan(FaceSlope);
    for (int32_t i = 0; i < face.GetPointCount(); ++i) {
        TPoint3& p = face.points[static_cast<std::size_t>(i)];
        p.z = t * p.y + EavesZ;
    }
    face.CopyPointsToView(false);
    face.UpdateEdgeEquations();
    FaceItem::TurnedToPlanAndPlane(face, FaceOrigin, FaceRotation, FaceShift, PlanPlate,
                                   PlanePlate);
}

bool TShogai::FitsInFace(const Tplate& candidate, const TYanemen& face, bool inFaceFrame) const {
    if (!face.turned_plate || candidate.GetPointCount() < 1) {
        return false;
    }
    // The conversion works on a copy, and the edge equations are renewed once its vertices have
    // moved. The item's own state plays no part in the answer.
    Tplate copy = candidate;
    if (!inFaceFrame) {
        TPoint3* view = copy.EditViewPoints();
        for (int32_t i = 0; i < copy.GetPointCount(); ++i) {
            const TPoint2 p = face.PlanToTurned(TPoint2(view[i].x, view[i].y));
            view[i].x = p.x;
            view[i].y = p.y;
        }
    }
    copy.UpdateEdgeEquations();
    return face.turned_plate->IsInside(copy);
}
