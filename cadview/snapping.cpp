/*
 * Finds what lies under the mouse, pulls the point to nearby vertices or grid nodes, and
 * highlights the result. ResolvePointer runs the chain: it picks the topmost plate, lets the snap
 * functions replace that hit, then derives the final point. Snap functions pass TPointedInfo by
 * value, and Snapped tells whether a candidate was close enough. DrawPointedHighlight later takes
 * such a result and the reflection tables and paints it. Three coordinate systems meet here:
 * screen pixels, view units for testing plates, and model coordinates, whose y has the opposite
 * sign to the y stored in plates.
 */
#include "cadview/snapping.h"

#include "cadview/caddrawer.h"
#include "cadview/cadoption.h"
#include "cadview/intervalsnap.h"
#include "core/canvas.h"
#include "geometry/plate.h"
#include "model/buttai.h"
#include "model/panel.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace Cad::Snap {

namespace {

constexpr TColor kBlue = 0xFF0000; // red 0, green 0, blue 255
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlack = 0x000000;
constexpr double kDefaultStep = 0.01;

double ToRadians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Inverts screen = view * scale + origin: with origin 400 and scale 20, pixel 500 is view 5. Both
// scales must be nonzero.
TPoint2 MouseToView(const TPoint2& mouse, const TCadDrawer& drawer) {
    const TPoint2 o = drawer.GetOrigin();
    return {(mouse.x - o.x) / drawer.GetScaleX(), (mouse.y - o.y) / drawer.GetScaleY()};
}

// Plates store y with the opposite sign to model coordinates. Without the flip, WorldToScreen
// would place the vertex mirrored.
TPoint3 VertexToModel(const Tplate& plate, int32_t i) {
    const TPoint3& p = plate.points[static_cast<std::size_t>(i)];
    return {p.x, -p.y, p.z};
}

double ScreenDistance(const TPoint2& a, const TPoint2& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A plate without an owner is never skipped, because selection belongs to the object.
bool IsSkipped(const Tbuttai* owner, bool skipSelected) {
    return skipSelected && owner != nullptr && owner->Selected;
}

// The plates of an object that are in use.
template <typename F> void ForEachPlate(Tbuttai& object, F&& f) {
    // Plates may hold more entries than are in use, and a count above the size is cut to it, so
    // the index stays in range.
    const int n = std::min<int>(object.PlateCount, static_cast<int>(object.Plates.size()));
    for (int i = 0; i < n; ++i) {
        f(object.Plates[static_cast<std::size_t>(i)]);
    }
}

// Filled polygon of the plate's view points with the +0.5 truncation of the
// highlight.
void DrawPlate(TCanvas& canvas, const TCadDrawer& drawer, const Tplate& plate, TColor brush,
               TColor pen) {
    const int n = plate.GetPointCount();
    if (n <= 0) {
        return;
    }
    const double sx = drawer.GetScaleX();
    const double sy = drawer.GetScaleY();
    const TPoint2 o = drawer.GetOrigin();
    std::vector<TPoint> pts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Uses the view points as they stand, so they must already be turned to the drawer's
        // current view; DrawRotatedCopy sees to that for its copy.
        const TPoint3& v = plate.GetViewPoint(i);
        pts[static_cast<std::size_t>(i)] =
            TPoint{static_cast<int>(v.x * sx + o.x + 0.5), static_cast<int>(v.y * sy + o.y + 0.5)};
    }
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = pen;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = brush;
    canvas.Polygon(pts.data(), n - 1);
}

// A copy turned into the drawer's current view, so the highlight matches the
// picture whatever view the plate's own view points were left in.
void DrawRotatedCopy(TCanvas& canvas, const TCadDrawer& drawer, const Tplate& plate, TColor brush,
                     TColor pen) {
    // RotateView works on the copy, since the plate is const and its own view points have to stay
    // as they were.
    Tplate copy(plate);
    const TPoint2 angles = drawer.GetViewAngles();
    const TPoint2 lo = drawer.GetViewMin();
    const TPoint2 hi = drawer.GetViewMax();
    // The drawer gives degrees and the rotation is passed radians. The turn is about the middle of
    // the view range.
    copy.RotateView(ToRadians(angles.x), ToRadians(angles.y), (lo.x + hi.x) * 0.5,
                    (lo.y + hi.y) * 0.5);
    DrawPlate(canvas, drawer, copy, brush, pen);
}

// The point of the line through base along the unit axis nearest p.
TPoint3 ProjectOntoAxis(const TPoint3& base, const TPoint3& axis, const TPoint3& p) {
    const TPoint3 d = p - base;
    // The dot product is the signed distance along the axis; no division is needed because the
    // axis has length 1.
    const double t = d.x * axis.x + d.y * axis.y + d.z * axis.z;
    return {base.x + t * axis.x, base.y + t * axis.y, base.z + t * axis.z};
}

double Distance3(const TPoint3& a, const TPoint3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

} // namespace

// Returns the plate with the greatest height at the mouse, or null when none contains it. On equal
// heights the earlier plate in the list stays.
const Tplate* PickTopPlate(const std::vector<const Tplate*>& plates, const TPoint2& mouse,
                           const TCadDrawer& drawer, bool skipSelected) {
    double best = kNoHeight;
    const Tplate* result = nullptr;
    const TPoint2 v = MouseToView(mouse, drawer);
    for (const Tplate* plate : plates) {
        // A plate whose highest point is below the best height so far cannot win, so the costlier
        // containment test is left out.
        if (plate == nullptr || plate->GetMaxZ() < best || IsSkipped(plate->owner, skipSelected)) {
            continue;
        }
        if (plate->Contains(v.x, v.y)) {
            const double h = plate->GetZAt(v.x, v.y);
            if (h > best) {
                best = h;
                result = plate;
            }
        }
    }
    return result;
}

// The keys of the table are the reflected-light plates; the mirror pieces they map to are not
// tested.
const Tplate* PickReflectionPlate(const TRefTable& plateMap, const TPoint2& mouse,
                                  const TCadDrawer& drawer, bool skipSelected) {
    std::vector<const Tplate*> keys;
    keys.reserve(plateMap.size());
    for (const auto& entry : plateMap) {
        keys.push_back(entry.first);
    }
    return PickTopPlate(keys, mouse, drawer, skipSelected);
}

Tbuttai* PickObject(const std::vector<Tbuttai*>& objects, const TPoint2& mouse,
                    const TCadDrawer& drawer, bool skipSelected) {
    double best = kNoHeight;
    Tbuttai* result = nullptr;
    for (Tbuttai* object : objects) {
        if (object == nullptr || IsSkipped(object, skipSelected)) {
            continue;
        }
        const TObjectHit hit = drawer.HitTestObject(mouse, *object);
        // The comparison is strict, so of two objects hit at the same height the earlier one in
        // the list is returned.
        if (hit.hit && hit.height > best) {
            best = hit.height;
            result = object;
        }
    }
    return result;
}

// Works in two steps: the topmost object is chosen first, then the highest of its plates at the
// mouse. Plates of other objects are not considered, and the result is null if the object is hit
// but none of its plates contains the point.
const Tplate* PickObjectPlate(const std::vector<Tbuttai*>& objects, const TPoint2& mouse,
                              const TCadDrawer& drawer, bool skipSelected) {
    Tbuttai* object = PickObject(objects, mouse, drawer, skipSelected);
    if (object == nullptr) {
        return nullptr;
    }
    const TPoint2 v = MouseToView(mouse, drawer);
    double best = kNoHeight;
    const Tplate* result = nullptr;
    ForEachPlate(*object, [&](const Tplate& plate) {
        if (plate.Contains(v.x, v.y)) {
            const double h = plate.GetZAt(v.x, v.y);
            if (h > best) {
                best = h;
                result = &plate;
            }
        }
    });
    return result;
}

const Tplate* PickPlate(const std::vector<Tbuttai*>& objects, const TRefTable& plateMap,
                        const TPoint2& mouse, const TCadDrawer& drawer, bool skipSelected) {
    const Tplate* p1 = PickObjectPlate(objects, mouse, drawer, skipSelected);
    const Tplate* p2 = PickReflectionPlate(plateMap, mouse, drawer, skipSelected);
    if (p1 == nullptr) {
        return p2;
    }
    if (p2 == nullptr) {
        return p1;
    }
    const TPoint2 v = MouseToView(mouse, drawer);
    // On equal heights the reflected-light plate is chosen, so light lying exactly on a face can
    // still be pointed at.
    return p1->GetZAt(v.x, v.y) > p2->GetZAt(v.x, v.y) ? p1 : p2;
}

// Improves on the hit passed in: its Distance is the limit a vertex has to beat, so the caller
// sets it to the snap range or to the distance of an earlier snap. Without a better vertex the
// input comes back, Snapped flag included.
TPointedInfo SnapToObjectVertex(TPointedInfo pointed, const std::vector<Tbuttai*>& objects,
                                const TPoint2& mouse, const TCadDrawer& drawer, bool skipSelected) {
    const TPoint2 v = MouseToView(mouse, drawer);
    double minMeanZ = kNoHeight;
    double plateDistance = -1.0;
    if (pointed.Plate != nullptr) {
        // Plates with a lower mean height than the plate under the mouse are ignored, so vertices
        // hidden behind it do not attract the pointer. The limit stays that of the incoming plate
        // even when a vertex replaces it.
        minMeanZ = pointed.Plate->GetMeanZ();
        plateDistance = pointed.Plate->DistanceTo(v.x, v.y);
    }
    for (Tbuttai* object : objects) {
        if (object == nullptr || IsSkipped(object, skipSelected)) {
            continue;
        }
        ForEachPlate(*object, [&](const Tplate& plate) {
            if (plate.GetMeanZ() < minMeanZ) {
                return;
            }
            for (int32_t i = 0; i < plate.GetPointCount(); ++i) {
                const TPoint3 model = VertexToModel(plate, i);
                const TPoint2 s = drawer.WorldToScreen(model);
                // Whole pixels make near-equal distances tie: 3.2 and 3.9 both count as 3, and the
                // tie is settled by plate distance below.
                const double d = std::trunc(ScreenDistance(s, mouse));
                if (d < pointed.Distance) {
                    pointed.Snapped = true;
                    pointed.Distance = d;
                    pointed.Point = model;
                    pointed.ScreenPoint = s;
                    pointed.Plate = &plate;
                    pointed.Object = object;
                    plateDistance = plate.DistanceTo(v.x, v.y);
                } else if (d == pointed.Distance) {
                    // A shared vertex belongs to the plate nearest the mouse.
                    const double pd = plate.DistanceTo(v.x, v.y);
                    // Only the plate and object change on a tie; the point stays with the vertex
                    // found first. plateDistance is -1 while there is no plate, hence the separate
                    // null test.
                    if (pointed.Plate == nullptr || pd < plateDistance) {
                        pointed.Plate = &plate;
                        pointed.Object = object;
                        plateDistance = pd;
                    }
                }
            }
        });
    }
    return pointed;
}

// Searches the reflected-light plates for the nearest vertex under snapRange pixels. Of equally
// distant vertices the first in table order stays. When nothing is found, Distance holds snapRange
// and not -1, so callers must test Snapped.
TPointedInfo SnapToReflectionVertex(const TRefTable& plateMap, const TPoint2& mouse,
                                    const TCadDrawer& drawer, int snapRange) {
    TPointedInfo pointed;
    pointed.Distance = snapRange;
    for (const auto& entry : plateMap) {
        const Tplate* plate = entry.first;
        if (plate == nullptr) {
            continue;
        }
        for (int32_t i = 0; i < plate->GetPointCount(); ++i) {
            const TPoint3 model = VertexToModel(*plate, i);
            const TPoint2 s = drawer.WorldToScreen(model);
            const double d = std::trunc(ScreenDistance(s, mouse));
            if (d < pointed.Distance) {
                pointed.Snapped = true;
                pointed.Distance = d;
                pointed.Point = model;
                pointed.ScreenPoint = s;
                pointed.Plate = plate;
                pointed.Object = plate->owner;
            }
        }
    }
    return pointed;
}

// Snaps to one given point if it is less than snapRange pixels from the mouse. Plate and Object
// stay null, and the distance keeps its fraction, unlike in the vertex searches.
TPointedInfo SnapToPoint(const TPoint3& model, const TPoint2& mouse, const TCadDrawer& drawer,
                         int snapRange) {
    TPointedInfo pointed;
    const TPoint2 s = drawer.WorldToScreen(model);
    const double d = ScreenDistance(s, mouse);
    if (snapRange > d) {
        pointed.Snapped = true;
        pointed.Distance = d;
        pointed.Point = model;
        pointed.ScreenPoint = s;
    }
    return pointed;
}

double RoundToStep(double value, double step, double base) {
    const double t = (value - base) / step;
    // Rounds halves away from zero, since the cast cuts towards zero. With step 5 and base 0, 7.6
    // gives 2.02, cut to 2, so 10; -7.6 gives -2.02, cut to -2, so -10. Step must not be 0.
    const auto n = static_cast<int64_t>(t >= 0.0 ? t + 0.5 : t - 0.5);
    return base + static_cast<double>(n) * step;
}

TPointedInfo SnapToInterval(const TPoint2& mouse, const TPoint2& base, const TPoint2& interval,
                            const TCadDrawer& drawer, int snapRange) {
    // The mouse is taken to the ground at height 0 and rounded to the nearest grid node there.
    // Both parts of interval must be nonzero because RoundToStep divides by them.
    const TPoint3 w = drawer.ScreenToWorld(mouse, 0.0);
    const TPoint3 grid(RoundToStep(w.x, interval.x, base.x), RoundToStep(w.y, interval.y, base.y),
                       0.0);
    // The node nearest on the ground may still be many pixels away, so the range is checked on the
    // screen.
    return SnapToPoint(grid, mouse, drawer, snapRange);
}

TPoint3 RoundPointToStep(const TPoint3& p, double step) {
    // The negated test also replaces a NaN step by the default, which keeps the division in
    // RoundToStep valid.
    if (!(step > 0.0)) {
        step = kDefaultStep;
    }
    return {RoundToStep(p.x, step, 0.0), RoundToStep(p.y, step, 0.0), RoundToStep(p.z, step, 0.0)};
}

// Limits a drag to one of two perpendicular axes through base by projecting current onto both and
// keeping the closer foot. With base at the origin, direction 0 and current (3, 1, 0), the feet
// are (3, 0, 0) and (0, 1, 0), at distances 1 and 3, so the first is returned. A tie also goes to
// the first axis.
TPoint3 ConstrainToAxes(Tbuttai* grabbed, const TPoint3& base, const TPoint3& current,
                        const TCadDrawer& drawer) {
    const TPoint2 angles = drawer.GetViewAngles();
    TPoint3 axes[2];
    // Seen from above or below the horizon, the axes lie in the ground plane along and across the
    // grabbed object; without an object the direction is 0.
    if (angles.y != 0.0) {
        const double theta = ToRadians(grabbed != nullptr ? grabbed->GetDirection() : 0.0);
        const double quarter = std::numbers::pi / 2.0;
        axes[0] = TPoint3(std::cos(theta), std::sin(theta), 0.0);
        axes[1] = TPoint3(std::cos(theta + quarter), std::sin(theta + quarter), 0.0);
    } else {
        // In a level view the ground is seen edge-on and depth cannot be judged, so the choice is
        // between sideways in the picture and straight up.
        const double a = ToRadians(angles.x);
        axes[0] = TPoint3(std::cos(a), std::sin(a), 0.0);
        axes[1] = TPoint3(0.0, 0.0, 1.0);
    }
    const TPoint3 first = ProjectOntoAxis(base, axes[0], current);
    const TPoint3 second = ProjectOntoAxis(base, axes[1], current);
    return Distance3(current, second) < Distance3(current, first) ? second : first;
}

// Handles the cases in order and stops at the first that fits: a reflected-light plate with a
// known source array, a PV array, another object, a plate alone. Later painting covers earlier, so
// the order within each case matters too.
void DrawPointedHighlight(TCanvas& canvas, const TCadDrawer& drawer, const TRefTable& plateMap,
                          const TRefListTable& arrayMap, const TPointedInfo& pointed) {
    const auto drawReflections = [&](const Tpanel* array, const Tbuttai* ownerFilter, TColor brush,
                                     TColor pen) {
        const auto it = arrayMap.find(array);
        if (it == arrayMap.end()) {
            return;
        }
        for (const Tplate* plate : it->second) {
            if (plate != nullptr && (ownerFilter == nullptr || plate->owner == ownerFilter)) {
                DrawRotatedCopy(canvas, drawer, *plate, brush, pen);
            }
        }
    };
    if (pointed.Plate != nullptr) {
        const auto key = plateMap.find(pointed.Plate);
        // Leads from the reflected-light plate to its mirror piece and on to the array owning that
        // piece. If the piece has no array as owner, the cases below still apply.
        if (key != plateMap.end() && key->second != nullptr) {
            if (auto* array = dynamic_cast<Tpanel*>(key->second->owner)) {
                ForEachPlate(*array, [&](const Tplate& plate) {
                    DrawRotatedCopy(canvas, drawer, plate, kBlue, kBlack);
                });
                // The reflections of the array that fall on the pointed face's owner.
                const auto it = arrayMap.find(array);
                if (it != arrayMap.end()) {
                    for (const Tplate* plate : it->second) {
                        // A null owner matches only plates without owner here, whereas
                        // drawReflections takes a null filter as every owner.
                        if (plate != nullptr && plate->owner == pointed.Plate->owner) {
                            DrawRotatedCopy(canvas, drawer, *plate, kRed, kRed);
                        }
                    }
                }
                return;
            }
        }
    }
    if (auto* array = dynamic_cast<Tpanel*>(pointed.Object)) {
        // Reflections come first, so that the red array stays visible where they overlap.
        drawReflections(array, nullptr, kBlue, kBlue);
        ForEachPlate(*array, [&](const Tplate& plate) {
            DrawRotatedCopy(canvas, drawer, plate, kRed, kBlack);
        });
        return;
    }
    if (pointed.Object != nullptr) {
        ForEachPlate(*pointed.Object,
                     [&](const Tplate& plate) { DrawPlate(canvas, drawer, plate, kRed, kRed); });
        return;
    }
    // Reached when the plate has no object; fewer than three points enclose no area to fill.
    if (pointed.Plate != nullptr && pointed.Plate->GetPointCount() > 2) {
        DrawPlate(canvas, drawer, *pointed.Plate, kRed, kBlack);
    }
}

// Later stages override earlier ones: plate under the mouse, drag base or reflection vertex,
// object vertex, grid node. Pointed describes the thing found, while Point is the position to use
// and is set even when nothing was found.
TPointerResult ResolvePointer(const TPointerState& state, const Cad::TCadOption& options,
                              const std::vector<Tbuttai*>& objects, const TRefTable& plateMap,
                              const TCadDrawer& drawer) {
    TPointerResult result;
    TPointedInfo& pointed = result.Pointed;
    // Serves as the limit for the vertex search. It remains when nothing snaps, so Snapped, not
    // Distance, tells whether a snap took place.
    pointed.Distance = options.SnapRange;
    const TPoint2 v = MouseToView(state.Mouse, drawer);
    const Tplate* under = PickPlate(objects, plateMap, state.Mouse, drawer, state.SkipSelected);
    if (under != nullptr) {
        const TPoint3 w = under->ViewToWorld(v.x, v.y);
        // Flips y from the plate's sign to that of model coordinates, as VertexToModel does.
        pointed.Point = TPoint3(w.x, -w.y, w.z);
        pointed.ScreenPoint = state.Mouse;
        pointed.Plate = under;
        pointed.Object = under->owner;
    }
    const TPoint3 platePoint = pointed.Point;

    // Holding Alt turns off vertex and grid snapping alike; the plate hit still counts.
    if (!state.AltDown && options.SnapRange > 0) {
        if (options.VertexSnap) {
            if (state.Dragging) {
                // While dragging, the starting point attracts the mouse, so a drag can be returned
                // to where it began. Reflection vertices are considered only outside a drag.
                const TPointedInfo base =
                    SnapToPoint(state.DragBase, state.Mouse, drawer, options.SnapRange);
                if (base.Snapped) {
                    pointed = base;
                }
            } else {
                const TPointedInfo light =
                    SnapToReflectionVertex(plateMap, state.Mouse, drawer, options.SnapRange);
                if (light.Snapped && (!pointed.Snapped || light.Distance < pointed.Distance)) {
                    pointed = light;
                }
            }
            const TPointedInfo vertex =
                SnapToObjectVertex(pointed, objects, state.Mouse, drawer, state.SkipSelected);
            if (vertex.Snapped) {
                // With no earlier snap the object vertex is taken. Against an earlier one it must
                // be no farther in pixels, and then its plate must also lie nearer the mouse,
                // unless the earlier snap has no plate, as with the drag base.
                bool take = !pointed.Snapped;
                if (!take && vertex.Distance <= pointed.Distance) {
                    take = pointed.Plate == nullptr ||
                           (vertex.Plate != nullptr && vertex.Plate->DistanceTo(v.x, v.y) <
                                                           pointed.Plate->DistanceTo(v.x, v.y));
                }
                if (take) {
                    pointed = vertex;
                }
            }
        }
        // Comes last and replaces a vertex snap even if the vertex was nearer, so an enabled grid
        // has priority during a drag.
        if (state.Dragging && options.IntervalSnap.IsEnabled()) {
            const TPointedInfo grid =
                SnapToInterval(state.Mouse, options.IntervalSnap.GetBase(),
                               options.IntervalSnap.GetInterval(), drawer, options.SnapRange);
            if (grid.Snapped) {
                pointed = grid;
            }
        }
    }

    if (pointed.Snapped) {
        result.Point = pointed.Point;
    } else if (under != nullptr) {
        result.Point = platePoint;
    } else {
        // Over empty space a mouse position fits many model points, so a height must be assumed:
        // the rotation height in the last rotation step, otherwise the ground.
        const double h = state.RotationLastStep ? state.RotationHeight : 0.0;
        // Free points are rounded to 0.01, so 12.3456 becomes 12.35. Snapped points and points on
        // a plate keep their full precision, as rounding could move them off the vertex or face.
        result.Point = RoundPointToStep(drawer.ScreenToWorld(state.Mouse, h), kDefaultStep);
    }
    return result;
}

} // namespace Cad::Snap
