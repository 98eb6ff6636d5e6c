#pragma once
// A gable dormer (plan-item kind 2) standing on one sloped roof face of the
// plan's first roof. Its footprint is an axis-parallel rectangle in the face's
// turned frame (x along the eaves, y the horizontal distance from the eaves);
// above it stand two triangular side walls, a front wall with its gable and a
// two-plane roof whose ridge runs up the slope until it meets the main roof.
// The dormer keeps the footprint, the slope of its roof and two overhangs; it
// derives the dimensions its dialog shows, the plates the editor draws and
// picks, the outline the face keeps free of modules, and five 3D plates.
//
// Files: demado.cpp (state, placing, fitting, record), demadoplates.cpp
// (plates), demadodraw.cpp (drawing).

#include "core/line.h"
#include "core/point.h"
#include "geometry/plate.h"
#include "roofplan/faceitemplates.h"
#include "roofplan/planitem.h"

#include <array>
#include <memory>
#include <tuple>
#include <vector>

class TDvkCanvas;
class TYanemen;

// The face cache is taken by FitToFace; Width, Depth and the clearances are
// derived by Recalculate.
class TDemado : public TPlanItem, public FaceItem::TFaceCache, public FaceItem::TFaceClearances {
public:
    static constexpr int kSolidPlateCount = 5;

    // Stored.
    int32_t DormerKind = -1;    // -1 not placed; 0 gable dormer; others: no gable triangle
    TPoint2 CornerA{0, 0};      // smaller x and y, turned frame
    TPoint2 CornerB{0, 0};      // larger x and y
    double RoofSlope = -1.0;    // radians, both planes of the dormer roof
    double SecondSlope = -1.0;  // kept with RoofSlope; no geometry uses it
    double SideOverhang = 0.2;  // eaves beyond each side wall
    double FrontOverhang = 0.2; // roof beyond the front wall
    bool OwnSettings = false;   // slope and overhangs set here; else the slope follows the face

    // Derived by Recalculate.
    TLine2 PlanBox; // footprint corners on the plan, lower-left to upper-right
    TPoint2 SlopeCornerA{0, 0};
    TPoint2 SlopeCornerB{0, 0};
    double DormerEavesZ = 0.0; // roof height at the back of the footprint
    double WallFootZ = 0.0;    // roof height under the front wall
    double RidgeZ = 0.0;

    // Plates, created on first build. Outline: the roof surface the dormer
    // covers (footprint and the valley behind it); footprint: the rectangle at
    // DormerEavesZ. Face: turned frame; plan: plan; shifted: the face's plane
    // frame, the obstacle of the module layout.
    std::unique_ptr<Tplate> OutlineFacePlate;
    std::unique_ptr<Tplate> OutlinePlanPlate;
    std::unique_ptr<Tplate> OutlineShiftedPlate;
    std::unique_ptr<Tplate> FootprintFacePlate;
    std::unique_ptr<Tplate> FootprintPlanPlate;
    std::unique_ptr<Tplate> FootprintShiftedPlate;
    // Model coordinates: right wall, front wall, left wall, left roof plane,
    // right roof plane.
    std::array<std::unique_ptr<Tplate>, kSolidPlateCount> SolidPlates;
    int32_t SolidPlateCount = 0;

    TDemado() { Clear(); }
    TDemado(const TDemado& other);
    TDemado& operator=(const TDemado& other);
    ~TDemado() override;

    // TPlanItem, in its order.
    void Clear() override;
    TPlanItem& Assign(const TPlanItem* other) override;
    // Tags 2, 3 and 4, then 1; the slopes are brought into
    // 0.0004 .. pi/2 - 0.0004. Nothing is derived.
    bool Read(HBINFILE file) override;
    int32_t Write(HBINFILE file) const override;
    std::string GetName() const override;
    // A placed dormer: FitToFace and the plan plates.
    void SetFace(TYanemen* face) override;
    int GetKind() const override { return kPlanItemDemado; }

    // From two opposite corners (plan points unless inFaceFrame); corners
    // sharing an x or a y clear the dormer.
    void Place(TPoint2 p1, TPoint2 p2, const TYanemen& face, bool inFaceFrame);
    // Takes the face cache; a placed dormer then has its overhangs brought
    // within its footprint and is recalculated.
    void FitToFace(const TYanemen& face);
    void Recalculate();
    // Plan-only: the outline and footprint plates, returns 0. Otherwise the
    // five 3D plates with the owner index, returns 5. Nothing (0) when not
    // placed, narrower or shallower than 0.0004 or on a flat face.
    int BuildPlates(int ownerIndex, bool planOnly);
    void CopyFrom(const TDemado& other);
    // PlanBox from the bounds of FootprintPlanPlate.
    void UpdatePlanBox();
    // The candidate footprint's bounding rectangle lies in the face.
    bool FitsInFace(const Tplate& candidate, const TYanemen& face, bool inFaceFrame) const;
    void CollectSnapLines(std::vector<double>& xs, std::vector<double>& ys) const;

    // On the plan canvas (faceView: the turned frame of a single face).
    void Draw(TDvkCanvas& canvas, double scale, bool markers, bool dimensions, bool faceView,
              bool overlap) const;
    void DrawBody(TDvkCanvas& canvas, double scale, bool markers, bool faceView,
                  bool overlap = false) const;
    void DrawDimensions(TDvkCanvas& canvas, double scale, bool show, bool faceView) const;

private:
    // FitOverhangs on the stored overhangs of a footprint with extent.
    void CorrectOverhangs();
    // Overhangs that leave under 0.0004 of wall on a footprint of the width
    // and depth become 0.2 x width and 0.25 x depth.
    static void FitOverhangs(double width, double depth, double& side, double& front);
    // Deletes the outline and footprint plates.
    void ResetFootprintPlates();
};
