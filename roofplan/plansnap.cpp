/*
 * Moves an entered plan point onto a module grid, the underlay's trace points, the drawing grid or
 * the outline being drawn. TPlanSnapper::Snap runs the chain: it returns early when the module
 * grid moves the point, otherwise it gathers candidates, ties them to the last vertex's axes when
 * needed, takes the nearest and hands it to SnapToDrawnEdges. The free functions do the single
 * steps and keep no state; only the candidate list outlives a call, and Snap empties it before
 * gathering. NearestTracePoint and SnapToGrid use the same helpers outside that chain.
 */
#include "roofplan/plansnap.h"

#include "cadimport/cadcircle.h"
#include "cadimport/cadlayer.h"
#include "cadimport/cadline.h"
#include "core/line.h"
#include "roofplan/dxfunderlay.h"
#include "roofplan/fusezu.h"
#include "roofplan/fusezuinfo.h"
#include "roofplan/yane.h"
#include "roofplan/yanemen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Cad::Fusezu {
namespace {

// How far off an axis a point may lie and still count as on it; not zero, because computed
// coordinates carry rounding errors.
constexpr double kAxisTolerance = 4e-9;
constexpr double kModuleMoved = 0.0004;
constexpr double kPerpendicularLength = 10.0;

// An item without a layer is never traced.
bool OnTracedLayer(const TItem& item) {
    return item.Layer && item.Layer->Snap != 0;
}

double PixelDistance(TPoint a, TPoint b) {
    return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

// Crossing of two lines, none when either has no length or they are parallel.
bool Crossing(TPoint2 a0, TPoint2 a1, TPoint2 b0, TPoint2 b1, TPoint2& out) {
    const double ax = a1.x - a0.x;
    const double ay = a1.y - a0.y;
    const double bx = b1.x - b0.x;
    const double by = b1.y - b0.y;
    if ((ax == 0.0 && ay == 0.0) || (bx == 0.0 && by == 0.0)) {
        return false;
    }
    // det is the product of both lengths and the sine of the angle between them, so the test below
    // depends on the angle alone and not on how long the lines are.
    const double det = ax * by - ay * bx;
    if (std::abs(det) <= 1e-12 * std::hypot(ax, ay) * std::hypot(bx, by)) {
        return false;
    }
    // t is not held to 0..1: both lines count as endless, which the perpendiculars in
    // SnapToDrawnEdges rely on.
    const double t = ((b0.x - a0.x) * by - (b0.y - a0.y) * bx) / det;
    out = TPoint2(a0.x + t * ax, a0.y + t * ay);
    return true;
}

} // namespace

double GridCoordinate(double value, double origin, double spacing) {
    // Written as a negation so that a NaN spacing leaves the coordinate too.
    if (!(spacing > 0.0)) {
        return value;
    }
    const double steps = (value - origin) / spacing;
    // trunc cuts towards zero, so negative steps need -0.5 in place of +0.5. With origin 0 and
    // spacing 0.5, 1.25 is 2.5 steps, v = 3 and the result 1.5; -1.25 gives v = -3 and -1.5.
    double v = steps + 0.5;
    if (steps < 0.0) {
        v -= 1.0;
    }
    return std::trunc(v) * spacing + origin;
}

TPoint2 OntoAxisThrough(TPoint2 p, TPoint2 last) {
    // Equal displacements go to the horizontal.
    if (std::abs(p.x - last.x) >= std::abs(p.y - last.y)) {
        return TPoint2(p.x, last.y);
    }
    return TPoint2(last.x, p.y);
}

void StraightenCandidates(std::vector<TPoint2>& list, TPoint2 last, double tolerance) {
    for (TPoint2& c : list) {
        const double dx = std::abs(last.x - c.x);
        const double dy = std::abs(last.y - c.y);
        // The absolute differences fold all four quadrants into one. With last at (0, 0) and a
        // tolerance of 1 degree, (10, 0.1) lies 0.57 degrees off and becomes (10, 0), while (10,
        // 0.3) at 1.7 degrees stays.
        const double angle = std::atan2(dy, dx); // 0..pi/2
        if (dy <= dx) {
            if (angle < tolerance) {
                c.y = last.y;
            }
        } else if (std::abs(angle - std::numbers::pi / 2.0) < tolerance) {
            c.x = last.x;
        }
    }
}

void KeepAxisCandidates(std::vector<TPoint2>& list, TPoint2 last) {
    std::erase_if(list, [last](const TPoint2& c) {
        return std::abs(c.x - last.x) > kAxisTolerance && std::abs(c.y - last.y) > kAxisTolerance;
    });
}

void SortCandidatesByDistance(std::vector<TPoint2>& list, TPoint2 p) {
    // std::sort is not stable, so candidates equally far from p may come in either order.
    std::sort(list.begin(), list.end(), [p](const TPoint2& a, const TPoint2& b) {
        return std::hypot(a.x - p.x, a.y - p.y) < std::hypot(b.x - p.x, b.y - p.y);
    });
}

namespace {

// Visits the circle list first, then the line ends. That list also holds the point entities: Kind
// 4 counts as a point and Kind 0 as a circle, and other kinds are skipped.
template <typename Visit>
void ForEachTracePoint(const TDxfUnderlay& underlay, int traceKinds, Visit visit) {
    for (const auto& circle : underlay.ExplodedCircles) {
        const bool counted = (circle->Kind == 4 && (traceKinds & kTracePoint)) ||
                             (circle->Kind == 0 && (traceKinds & kTraceCircle));
        if (counted && OnTracedLayer(*circle)) {
            visit(circle->Center);
        }
    }
    if (!(traceKinds & kTraceLine)) {
        return;
    }
    for (const auto& line : underlay.ExplodedLines) {
        if (OnTracedLayer(*line)) {
            visit(line->Start);
            visit(line->End);
        }
    }
}

} // namespace

void CollectTracePoints(const TDxfUnderlay& underlay, int traceKinds, std::vector<TPoint2>& list) {
    ForEachTracePoint(underlay, traceKinds, [&list](TPoint2 p) { list.push_back(p); });
}

bool AlignToAxis(TPoint2 ref, TPoint2& c, double tolerance) {
    const TPoint2 moved = OntoAxisThrough(c, ref);
    const double before = std::atan2(c.y - ref.y, c.x - ref.x);
    const double after = std::atan2(moved.y - ref.y, moved.x - ref.x);
    double turn = std::abs(after - before);
    // atan2 jumps between -pi and pi on the left side of ref. From (0, 0), the point (-10, -0.5)
    // has direction -177.1 degrees and its moved copy 180, a raw difference of 357.1 that is
    // really a turn of 2.9.
    if (turn > std::numbers::pi) {
        turn = 2.0 * std::numbers::pi - turn;
    }
    if (turn < tolerance) {
        c = moved;
        return true;
    }
    return false;
}

TPoint2 NearestTracePoint(const TDxfUnderlay& underlay, int traceKinds, TPoint2 p, bool axisBound,
                          TPoint2 last) {
    bool found = false;
    TPoint2 best(0.0, 0.0);
    // The start value, about 4.7e38 for ordinary points, is still finite in a double and larger
    // than the distance to a real trace point.
    double bestDistance = std::hypot(-3.3e38 - p.x, -3.3e38 - p.y);
    ForEachTracePoint(underlay, traceKinds, [&](TPoint2 c) {
        if (axisBound) {
            // c is the visitor's own copy, so aligning it leaves the underlay unchanged. The
            // distance below is taken from the aligned point, not from the original.
            AlignToAxis(last, c, kTraceAlignTolerance);
            if (std::abs(c.x - last.x) > kAxisTolerance && std::abs(c.y - last.y) > kAxisTolerance) {
                return;
            }
        }
        const double d = std::hypot(c.x - p.x, c.y - p.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
            found = true;
        }
    });
    return found ? best : TPoint2(0.0, 0.0);
}

TPoint2 SnapToGrid(const TFusezu_info& settings, TPoint2 p, bool axisBound, TPoint2 last) {
    if (settings.pull_grid) {
        p = TPoint2(GridCoordinate(p.x, settings.grid_origin_x, settings.GetGridPitchX()),
                    GridCoordinate(p.y, settings.grid_origin_y, settings.GetGridPitchY()));
    }
    // The axis step comes after the grid step, so the result stays on last's axis even when last
    // itself is off the grid.
    return axisBound ? OntoAxisThrough(p, last) : p;
}

// Walks the drawn edges from the first on. Crossings and perpendicular feet compete for the
// smallest pixel distance, while a vertex in range that beats the best so far ends the search at
// once. q changes only when something snaps, and a distance equal to radius is already too far.
int32_t SnapToDrawnEdges(const std::vector<TPoint2>& points, TPoint2& q, TPoint2* vertex,
                         const TDrawInfo& view, int32_t snapMode, int radius,
                         bool horizontalVertical) {
    if (points.size() < 2) {
        return kSnapNone;
    }
    const TPoint pointer = view.ToScreen(q);
    const TPoint2 last = points.back();
    // Kept apart because q is overwritten on a hit, while later edges must still be tested against
    // the original direction from last.
    const TPoint2 moving = q;
    double best = std::numeric_limits<double>::infinity();
    int32_t result = kSnapNone;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const TPoint2 h = points[i];
        const TPoint2 next = points[i + 1];
        // Under the constraint a vertex must share an axis with last, or the new edge would run
        // slanted. Crossings and feet need no such test, since they lie on the line from last to
        // the moving point.
        const bool eligible = !horizontalVertical || std::abs(h.x - last.x) <= kAxisTolerance ||
                              std::abs(h.y - last.y) <= kAxisTolerance;
        if ((snapMode & kSnapVertex) && eligible) {
            const double d = PixelDistance(pointer, view.ToScreen(h));
            if (d < best && d < radius) {
                q = h;
                if (vertex) {
                    *vertex = h;
                }
                return kSnapVertex;
            }
        }
        TPoint2 crossing;
        if ((snapMode & kSnapIntersection) && Crossing(last, moving, h, next, crossing)) {
            const double d = PixelDistance(pointer, view.ToScreen(crossing));
            if (d < best && d < radius) {
                best = d;
                q = crossing;
                result = kSnapIntersection;
                if (vertex) {
                    *vertex = h;
                }
            }
        }
        const double ex = next.x - h.x;
        const double ey = next.y - h.y;
        const double length = std::hypot(ex, ey);
        TPoint2 foot;
        if ((snapMode & kSnapPerpendicular) && length > 0.0) {
            // A second point on the line through h at right angles to the edge; its distance sets
            // only a direction. For the edge (0, 0) to (4, 0) it is (0, 10), so a point moved from
            // last (4, 3) to (0.1, 3) gets the foot (0, 3).
            const TPoint2 across(h.x - ey / length * kPerpendicularLength,
                                 h.y + ex / length * kPerpendicularLength);
            if (Crossing(last, moving, h, across, foot)) {
                const double d = PixelDistance(pointer, view.ToScreen(foot));
                if (d < best && d < radius) {
                    best = d;
                    q = foot;
                    result = kSnapPerpendicular;
                    if (vertex) {
                        *vertex = h;
                    }
                }
            }
        }
    }
    return result;
}

bool SnapToModuleGrid(const TSnapContext& context, TPoint2 p, TPoint2& out) {
    out = p;
    if (!context.plan || context.moduleMode == 0) {
        return false;
    }
    const TFusezu& plan = *context.plan;
    const TYane* roof = plan.GetYane(0);
    // Here p goes to the face as it is; the loop below has to turn it from plan into face
    // coordinates and back.
    if (context.faceMode || !roof) {
        return context.face && context.face->SnapToArrayGrid(p.x, p.y, out, context.moduleMode,
                                                             context.pickedArray, plan);
    }
    for (int i = 0; i < roof->GetYanemenCount(); ++i) {
        const TYanemen* face = roof->GetYanemen(i);
        // The first face that takes p decides: when its arrays refuse the point, no later face is
        // tried.
        if (!face || !face->outline || face->outline->ContainsWithMargin(p) < 0) {
            continue;
        }
        const TPoint2 turned = face->PlanToTurned(p);
        TPoint2 snapped;
        if (!face->SnapToArrayGrid(turned.x, turned.y, snapped, context.moduleMode,
                                   context.pickedArray, plan)) {
            return false;
        }
        out = face->TurnedToPlan(snapped);
        return true;
    }
    return false;
}

TSnapResult TPlanSnapper::Snap(const TSnapContext& context, TPoint2 p) {
    TSnapResult result;
    result.point = p;
    result.snapPoint = p;
    if (context.moduleMode != 0) {
        TPoint2 grid;
        // A grid point that hardly differs from p does not count as a snap, and the other snaps
        // get their turn. The early return leaves the candidates of an earlier call in the list.
        if (SnapToModuleGrid(context, p, grid) &&
            (std::abs(grid.x - p.x) > kModuleMoved || std::abs(grid.y - p.y) > kModuleMoved)) {
            result.point = grid;
            result.moduleGrid = true;
            return result;
        }
    }
    // From here on settings must be set; it is not tested for null.
    const TFusezu_info& settings = *context.settings;
    const bool haveVertex = context.points && !context.points->empty();
    const bool axisBound = settings.choko && context.polygonInput && haveVertex;
    const TPoint2 last = haveVertex ? context.points->back() : TPoint2(0.0, 0.0);

    candidates_.clear();
    if (settings.pull_line) {
        if (context.underlay) {
            CollectTracePoints(*context.underlay, context.traceKinds, candidates_);
        } else {
            result.underlayMissing = true;
        }
    }
    if (settings.pull_grid) {
        TPoint2 grid(GridCoordinate(p.x, settings.grid_origin_x, settings.GetGridPitchX()),
                     GridCoordinate(p.y, settings.grid_origin_y, settings.GetGridPitchY()));
        // The grid point is put on an axis first, since KeepAxisCandidates would drop it if both
        // its coordinates differed from last's.
        if (axisBound) {
            grid = OntoAxisThrough(grid, last);
        }
        candidates_.push_back(grid);
    }
    if (axisBound) {
        // Straightening must come before the filter, which drops even slightly slanted candidates.
        StraightenCandidates(candidates_, last, kStraightenTolerance);
        KeepAxisCandidates(candidates_, last);
    }
    SortCandidatesByDistance(candidates_, p);
    TPoint2 snapped = p;
    // No distance limit applies: the nearest candidate wins however far it is from p. If none is
    // left, the axis constraint is still met by projecting p itself.
    if (!candidates_.empty()) {
        snapped = candidates_.front();
    } else if (axisBound) {
        snapped = OntoAxisThrough(p, last);
    }
    // Stored before the object snap, which may overwrite snapped.
    result.snapPoint = snapped;
    // A negative snap_mode has bit 31 set, which means off. At least two vertices are needed to
    // form an edge.
    if (settings.snap_mode >= 0 && context.polygonInput && context.points &&
        context.points->size() > 1) {
        result.objectSnap =
            SnapToDrawnEdges(*context.points, snapped, &result.snapVertex, context.view,
                             settings.snap_mode, settings.GetSnapRadius(), settings.choko);
    }
    result.point = snapped;
    return result;
}

} // namespace Cad::Fusezu
