#pragma once
// A chimney or roof-top structure (plan-item kind 3): a box with a flat,
// horizontal top standing on one face of the plan's first roof. A chimney's
// footprint is an axis-parallel rectangle in the face's turned frame (x along
// the eaves, y the horizontal distance from the eaves); a structure, made by
// the building editor on a flat roof, may be turned by Angle. The item keeps
// its footprint and heights, derives what its dialogs show, builds the plates
// the editor draws and picks, the outline the face keeps free of modules, and
// four walls and a top in 3D.
//
// Files: entotu.cpp (state, placing, fitting, record), entotuplates.cpp
// (plates), entotudraw.cpp (drawing).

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

// The face cache is taken by FitToFace; Width and Depth (along the
// footprint's own axes) and the clearances are derived by Recalculate.
class TEntotu : public TPlanItem, public FaceItem::TFaceCache, public FaceItem::TFaceClearances {
public:
    static constexpr int kSolidPlateCount = 5;
    // The ridge-side height the geometry uses at least, metres.
    static constexpr double kMinRidgeHeight = 0.1;

    // Stored.
    int32_t ObstacleKind = -1; // -1 not placed, 0 chimney, 1 structure
    TPoint2 CornerA{0, 0};     // turned frame; smaller x and y in the footprint's frame
    TPoint2 CornerB{0, 0};     // the opposite corner
    double RidgeHeight = 1.0;  // top above the roof along the ridge-side edge
    double Angle = 0.0;        // degrees, clockwise; 0 for chimneys

    // Derived by Recalculate.
    TRotatedRect HitRect; // plan diagonal and Angle: picking and snapping
    TPoint2 SlopeCornerA{0, 0};
    TPoint2 SlopeCornerB{0, 0};
    double RoofZA = 0.0;      // roof height at the y of CornerA
    double RoofZB = 0.0;      // and of CornerB
    double EavesHeight = 0.0; // top above the roof along the eaves-side edge
    double TopHeight = 0.0;   // the top above ground

    // Plates, created on first build: the footprint on the plan, in the
    // face's plane frame (the module layout's obstacle) and in the turned
    // frame; the walls and the top in model coordinates.
    std::unique_ptr<Tplate> PlanPlate;
    std::unique_ptr<Tplate> PlaneFramePlate;
    std::unique_ptr<Tplate> TurnedPlate;
    std::array<std::unique_ptr<Tplate>, kSolidPlateCount> SolidPlates;
    int32_t SolidPlateCount = 0;

    TEntotu() { Clear(); }
    TEntotu(const TEntotu& other);
    TEntotu& operator=(const TEntotu& other);
    ~TEntotu() override;

    // TPlanItem, in its order.
    void Clear() override;
    TPlanItem& Assign(const TPlanItem* other) override;
    // Tags 2 to 5, then 1. Nothing is derived.
    bool Read(HBINFILE file) override;
    int32_t Write(HBINFILE file) const override;
    // The chimney text for a chimney, else the structure text.
    std::string GetName() const override;
    void SetFace(TYanemen* face) override;
    int GetKind() const override { return kPlanItemEntotu; }

    // From two opposite corners (plan points unless inFaceFrame, which a
    // structure ignores), the kind and the angle in degrees. A rectangle
    // without extent along one of its axes clears the item.
    void Place(TPoint2 p1, TPoint2 p2, const TYanemen& face, bool inFaceFrame, int32_t kind,
               double angle);
    void FitToFace(const TYanemen& face);
    void Recalculate();
    // Plan-only: the three footprint plates, returns 0. Otherwise the five 3D
    // plates with the owner index, returns 5. Nothing (0) when not placed or
    // without extent.
    int BuildPlates(int ownerIndex, bool planOnly);
    void CopyFrom(const TEntotu& other);
    // HitRect from PlanPlate.
    void UpdateHitRect();
    // A structure: the candidate lies in the face's plan outline. A chimney:
    // the candidate's bounding rectangle lies in the turned face.
    bool FitsInFace(const Tplate& candidate, const TYanemen& face, bool inFaceFrame) const;
    void CollectSnapLines(std::vector<double>& xs, std::vector<double>& ys) const;
    bool IsChimney() const { return ObstacleKind == 0; }

    // On the plan canvas (faceView: the turned frame of a single face).
    void Draw(TDvkCanvas& canvas, double scale, bool markers, bool dimensions, bool faceView,
              bool highlight) const;
    void DrawBody(TDvkCanvas& canvas, double scale, bool markers, bool faceView,
                  bool highlight = false) const;
    void DrawDimensions(TDvkCanvas& canvas, double scale, bool show, bool faceView) const;

private:
    // Extents along the footprint's own axes of the corners.
    void Extents(double& w, double& d) const;
};
