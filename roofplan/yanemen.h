#pragma once
// A roof face (plan-item kind 1): one planar 3D polygon of a roof, owned by
// its roof. From its outline it derives its tilt and azimuth and two frames:
//   plane frame:  x along the eaves (horizontal), y up the slope in true
//                 length, the face shifted so that its box starts at (0, 0);
//   turned frame: the plan turned by the azimuth so that the down-slope points
//                 to -y, shifted so that its box starts at (0, 0): x along the
//                 eaves, y the horizontal distance from the eaves.
// A plane-frame point (x, y) lies in the turned frame at (x, y cos(tilt)); a
// turned-frame point lies on the plan at Rot(q - turned_offset, -azimuth).
// Module arrays keep their origin in the turned frame and test their cells
// against the installable areas and obstacles, which are in the plane frame.

#include "core/point.h"
#include "geometry/plate.h"
#include "roofplan/panelface.h"
#include "roofplan/planitem.h"
#include "roofplan/planview.h"

#include <memory>
#include <vector>

class TDemado;
class TDvkCanvas;
class TEntotu;
class TF_Panel;
class TFusezu;
class TShogai;
class Tmdl_set_param;

class TYanemen : public TPlanItem {
public:
    int32_t number = -1; // within its roof
    std::unique_ptr<Tplate> outline;      // as handed in: 3D vertices, view = world
    std::unique_ptr<Tplate> plane_plate;  // in the plane frame
    std::unique_ptr<Tplate> turned_plate; // in the turned frame
    TPoint2 plane_offset{0, 0};           // the shift added to the plane plate
    TPoint2 turned_offset{0, 0};          // the shift added to the turned plate
    double plane_height = 0.0;            // z of the plane plate's first vertex
    double tilt = 0.0;                    // radians; 0 for a flat face
    double azimuth = 0.0;                 // of the normal on the plan, -pi..pi
    std::vector<Tplate> installable_areas; // plane frame
    std::vector<Tplate> obstacles;         // plane frame

    TYanemen() = default;
    TYanemen(const TYanemen& other);
    TYanemen& operator=(const TYanemen& other);
    ~TYanemen() override;

    TPlanItem& Assign(const TPlanItem* other) override;
    int GetKind() const override { return kPlanItemYanemen; }

    // The face's geometry from its outline (world points, 3D); every derived
    // plate and angle follows.
    void SetPlate(const Tplate& plate);
    void UpdateGeometry();

    // Frame conversions.
    TPoint2 PlaneToTurned(TPoint2 p) const;
    TPoint2 TurnedToPlane(TPoint2 p) const;
    TPoint2 TurnedToPlan(TPoint2 p) const;
    TPoint2 PlanToTurned(TPoint2 p) const;

    // The installable areas (the plane plate shrunk by the roof margins and
    // split where it crosses itself) and the obstacles (the chimneys, then
    // the dormers, on this face grown by the obstacle margins, then its
    // no-install areas as they are), all in the plane frame. False, nothing
    // changed, without a plane plate.
    bool BuildLayoutAreas(const Tmdl_set_param& params, const std::vector<TEntotu*>& chimneys,
                          const std::vector<TDemado*>& dormers,
                          const std::vector<TShogai*>& areas);

    // What a module array takes from this face.
    TPanelFace GetPanelFace() const;
    // The placement test of a cell in the plane frame: no obstacle touched,
    // inside an installable area.
    bool CanPlace(const Tplate& cell) const { return GetPanelFace().CanPlace(cell); }
    // The array's cell (a rack: its whole footprint) placed at (x, y) of the
    // turned frame lies inside the turned face.
    bool ArrayFits(const TF_Panel& array, double x, double y) const;
    // Puts a turned-frame point on the half-module grid of the array the
    // pointer works with: mode 1 (a new module) the plan's first array on this
    // face, or a new one; modes 2 and 4 (a module moved) the given array. False
    // when no array is available: 400 modules in the face's array, 400 arrays
    // in the plan, an empty given array, another mode.
    bool SnapToArrayGrid(double x, double y, TPoint2& result, int mode, const TF_Panel* array,
                         const TFusezu& plan) const;

    // A flat face in the building editor: its turned outline, its areas
    // (y scaled by cos(tilt), not turned) and its dimensions.
    void Draw(TDvkCanvas& canvas, const TPlanView& view) const;
    // Only the areas, scaled by cos(tilt) and moved back by the turned offset.
    void DrawAreas(TDvkCanvas& canvas, const TPlanView& view) const;
    // An installable area or obstacle (plane frame) on the plan.
    Tplate AreaOnPlan(const Tplate& area) const;

private:
    void CopyFrom(const TYanemen& other);
};
