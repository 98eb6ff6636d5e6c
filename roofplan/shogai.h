#pragma once
// A no-install area (plan-item kind 4): a polygon on one face of the plan's
// first roof where no module may lie. It is kept in the face's turned frame
// (x along the eaves from the face's left end, y the horizontal distance from
// the eaves), so it keeps its place on the face when the roof is rebuilt; the
// face takes it, in its plane frame, as an obstacle of the module layout.
//
// Files: shogai.cpp (state, placing, fitting, plates, record), shogaidraw.cpp
// (drawing).

#include "core/point.h"
#include "geometry/plate.h"
#include "roofplan/faceitemplates.h"
#include "roofplan/planitem.h"

#include <memory>
#include <tuple>
#include <vector>

class TDvkCanvas;
class TYanemen;

// The face cache is taken by FitToFace; Width, Depth and the clearances are
// derived by Recalculate.
class TShogai : public TPlanItem, public FaceItem::TFaceCache, public FaceItem::TFaceClearances {
public:
    int32_t RoofNumber = -1; // -1 not placed, 0 placed (on the first roof)
    // The polygon in the turned frame, clockwise; view and world points
    // hold the same x and y.
    Tplate Area;

    // Built by BuildPlates: the area on the plan and in the turned frame at
    // roof height, and in the face's plane frame (the layout's obstacle).
    std::unique_ptr<Tplate> PlanPlate;
    std::unique_ptr<Tplate> PlanePlate;
    std::unique_ptr<Tplate> FacePlate;

    TShogai() { Clear(); }
    TShogai(const TShogai& other);
    TShogai& operator=(const TShogai& other);
    ~TShogai() override;

    // TPlanItem, in its order.
    void Clear() override;
    TPlanItem& Assign(const TPlanItem* other) override;
    // Tags 2 and 3, then 1; the vertices made clockwise. Nothing is derived.
    bool Read(HBINFILE file) override;
    int32_t Write(HBINFILE file) const override;
    std::string GetName() const override;
    void SetFace(TYanemen* face) override;
    int GetKind() const override { return kPlanItemShogai; }

    // From a closed polygon (the last point repeats the first; plan points
    // unless inFaceFrame): stored clockwise without redundant vertices, and
    // the list rewritten as the stored polygon, closed, in its own frame.
    // Under 4 entries, under 3 vertices left or a polygon that crosses itself
    // fail: the list emptied, the item cleared, false.
    bool Place(std::vector<TPoint2>& points, const TYanemen& face, bool inFaceFrame);
    bool PlaceFromPlate(const Tplate& plate, const TYanemen& face, bool inFaceFrame);
    void FitToFace(const TYanemen& face);
    void Recalculate();
    void BuildPlates();
    // The candidate polygon lies wholly inside the turned face.
    bool FitsInFace(const Tplate& candidate, const TYanemen& face, bool inFaceFrame) const;

    // On the plan canvas (faceView: the turned frame of a single face).
    void Draw(TDvkCanvas& canvas, double scale, bool markers, bool dimensions, bool faceView) const;
    void DrawBody(TDvkCanvas& canvas, double scale, bool markers, bool faceView) const;
    void DrawDimensions(TDvkCanvas& canvas, bool show, bool faceView) const;

private:
    void CopyFrom(const TShogai& other);
};
