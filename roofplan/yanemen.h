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
#include "roofplan/layoutscan.h"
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
    std::vector<Tplate> items;             // plane frame: chimneys, structures, dormers and
                                           // no-install areas as they are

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

    // The automatic layouts (yanemenlayout.cpp, yanemenracks.cpp). They work
    // in the plane frame on the areas that BuildLayoutAreas made and leave the
    // face as it was. A zero cell, rack or spacing in either direction gives
    // an empty result. Both searches give the same result; the reference
    // one tests every position of the centimetre scan.
    //
    // The lowest or highest row (to 1 cm) at which one c x d cell fits; p.y.
    bool FindFirstRow(TPoint2& p, double c, double d, bool fromBottom,
                      TLayoutSearch search = TLayoutSearch::Fast) const;
    // The leftmost or rightmost first cell over the rows p.y, p.y + d, ...; p.x.
    bool FindFirstColumn(TPoint2& p, double c, double d, bool fromLeft,
                         TLayoutSearch search = TLayoutSearch::Fast) const;
    // The grid's phase for the alignments of the parameters, rounded to
    // centimetres; for modules (a cell and its pitch) or racks (a footprint on
    // the spacings).
    bool FindGridOrigin(TPoint2& origin, const Tmdl_set_param& params, bool racks,
                        TLayoutSearch search = TLayoutSearch::Fast) const;
    // The face filled with one module array (array number -1, group -1, no
    // modules when nothing fits), a grid or staggered, at most 40 rows from
    // the first filled one and 400 modules.
    TF_Panel AutoLayout(const Tmdl_set_param& params,
                        TLayoutSearch search = TLayoutSearch::Fast) const;
    // A flat face filled with racks of the plan's parameters on the grid of
    // spacings A and B turned by the rack direction: one array per rack, all
    // of a new group one above the plan's largest. At most 400.
    std::vector<std::unique_ptr<TF_Panel>> AutoLayoutRacks(
        const TFusezu& plan, TLayoutSearch search = TLayoutSearch::Fast) const;
    // The rectangle dragged from `from` to `to` (turned frame) filled with
    // racks: a new group (groupNo < 0) starting at `from`, or the grid of the
    // group groupNo continued. The plan's placed arrays are obstacles.
    std::vector<std::unique_ptr<TF_Panel>> FillRacks(
        const TFusezu& plan, TPoint2 from, TPoint2 to, int32_t groupNo,
        TLayoutSearch search = TLayoutSearch::Fast) const;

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
