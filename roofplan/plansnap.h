#pragma once
// Snapping of the points the roof-plan editor enters. One pointer position
// goes through, in this order: the module grid of an array (module input or
// a module cell dragged; when it applies nothing else does), the trace points
// of the DXF underlay and the drawing grid as candidates, each straightened
// onto the horizontal or vertical through the last vertex (and, with the
// horizontal-vertical constraint, dropped when it is off both), the nearest
// candidate, and then the object snap against the outline being drawn.
//
// The snapper works on a snapshot of the editor (TSnapContext) and keeps its
// candidate list between calls, so a pointer move allocates nothing once the
// list has grown to the underlay's size.

#include "core/drawinfo.h"
#include "core/point.h"

#include <cstdint>
#include <vector>

class TDxfUnderlay;
class TF_Panel;
class TFusezu;
class TFusezu_info;
class TYanemen;

namespace Cad::Fusezu {

// Object-snap kinds of the snap-mode bits; bit 31 switches the object snap off.
enum TObjectSnap : int32_t {
    kSnapNone = 0,
    kSnapVertex = 0x1,
    kSnapIntersection = 0x800,
    kSnapPerpendicular = 0x2000,
};
constexpr int32_t kObjectSnapOff = INT32_MIN;
// Trace-point kinds of the editor (bits).
enum TTraceKind : int {
    kTraceLine = 1,
    kTracePoint = 2,
    kTraceCircle = 4,
};
// 1 degree: how far a candidate may lie off the horizontal or vertical.
constexpr double kStraightenTolerance = 0.017453292519943295;

// What one snap reads of the editor.
struct TSnapContext {
    const TFusezu_info* settings = nullptr;
    const TDxfUnderlay* underlay = nullptr; // none: the plan has no underlay geometry
    int traceKinds = 0;
    // A polygon input runs; points are its vertices so far.
    bool polygonInput = false;
    const std::vector<TPoint2>* points = nullptr;
    // The plan-to-pixel mapping of the view (object-snap distances are pixels).
    TDrawInfo view{0.0, 0.0, 1.0, TRect(0, 0, 0, 0)};
    // Module grid: 0 none, 1 a module placed, 2 a module cell dragged.
    int moduleMode = 0;
    const TFusezu* plan = nullptr;
    const TYanemen* face = nullptr; // the edited face of the single-face editor
    bool faceMode = false;
    const TF_Panel* pickedArray = nullptr;
};

struct TSnapResult {
    TPoint2 point;
    bool moduleGrid = false;       // the module grid placed it; snap_point stays
    TPoint2 snapPoint;             // the point before the object snap
    int32_t objectSnap = kSnapNone;
    TPoint2 snapVertex;            // the vertex the object snap used
    bool underlayMissing = false;  // underlay snap is on but there is nothing to snap to
};

// Nearest grid line per axis, halves rounding away from the origin; a
// spacing not above 0 leaves the coordinate.
double GridCoordinate(double value, double origin, double spacing);
// The larger displacement from the last vertex keeps its coordinate, the
// other takes the vertex's.
TPoint2 OntoAxisThrough(TPoint2 p, TPoint2 last);
// Candidates nearly on the horizontal or vertical through last moved onto it.
void StraightenCandidates(std::vector<TPoint2>& list, TPoint2 last, double tolerance);
// Only the candidates exactly (4e-9) on the horizontal or vertical through last.
void KeepAxisCandidates(std::vector<TPoint2>& list, TPoint2 last);
// Nearest to p first.
void SortCandidatesByDistance(std::vector<TPoint2>& list, TPoint2 p);
// Line ends and point-like entities on traced layers, by the trace kinds.
void CollectTracePoints(const TDxfUnderlay& underlay, int traceKinds, std::vector<TPoint2>& list);
// c moved onto the horizontal (the larger displacement is along x) or the
// vertical through ref, when that turns its direction from ref by less than
// tolerance (radians); false leaves c.
bool AlignToAxis(TPoint2 ref, TPoint2& c, double tolerance);
// 5 degrees: the straightening of NearestTracePoint.
constexpr double kTraceAlignTolerance = 0.08726646259971647;
// The trace point nearest to p, (0, 0) when there is none. axisBound (with
// last): each point is first aligned onto last's axes and counts only when
// it then lies on one.
TPoint2 NearestTracePoint(const TDxfUnderlay& underlay, int traceKinds, TPoint2 p, bool axisBound,
                          TPoint2 last);
// p on the drawing grid (when grid snap is on), then, when axisBound, on the
// horizontal or vertical through last.
TPoint2 SnapToGrid(const TFusezu_info& settings, TPoint2 p, bool axisBound, TPoint2 last);
// Object snap of q against the vertices, edges and edge perpendiculars of the
// outline being drawn, within radius pixels. Returns the snap kind; vertex
// (when given) is the vertex whose edge or position was used.
int32_t SnapToDrawnEdges(const std::vector<TPoint2>& points, TPoint2& q, TPoint2* vertex,
                         const TDrawInfo& view, int32_t snapMode, int radius, bool horizontalVertical);
// The module grid of an array: false when no array takes the point.
bool SnapToModuleGrid(const TSnapContext& context, TPoint2 p, TPoint2& out);

class TPlanSnapper {
public:
    TSnapResult Snap(const TSnapContext& context, TPoint2 p);
    const std::vector<TPoint2>& Candidates() const { return candidates_; }

private:
    std::vector<TPoint2> candidates_;
};

} // namespace Cad::Fusezu
