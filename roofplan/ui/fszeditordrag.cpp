// Grips of the picked item and what a finished drag does to it: a roof
// reshaped (the house rebuilt from it in the same step, or the whole change
// undone), a dormer, chimney or no-install area moved or reshaped when its
// face still holds it, a module moved on its array's grid (or the whole array
// when it holds one module).

#include "roofplan/ui/fszeditor.h"

#include "geometry/plateedit.h"
#include "model/house.h"
#include "roofplan/fusezu.h"
#include "roofplan/yane.h"
#include "roofplan/yanemen.h"

#include <algorithm>
#include <cmath>

namespace {
namespace fszeditordrag_detail {

// A drag shorter than this on both axes counts as no move. ApplyDrag compares the release point
// with the snapped press point, so a click that merely picks an item issues no command.
constexpr double kDragSamePoint = 0.0004;

// The plate's points in the face's turned frame, and the box they span.
void TurnedBounds(const Tplate& plate, const TYanemen& face, bool inFaceFrame, TPoint2& lo,
                  TPoint2& hi) {
    // Starting from an inverted box lets the first point set all four bounds; a plate without
    // points leaves lo above hi.
    lo = TPoint2(1e300, 1e300);
    hi = TPoint2(-1e300, -1e300);
    for (int i = 0; i < plate.GetPointCount(); ++i) {
        const TPoint3& v = plate.GetViewPoint(i);
        // In the face view the points are already in the face's frame, so they are taken as they
        // stand; turning them again would apply the rotation twice.
        const TPoint2 p = inFaceFrame ? TPoint2(v.x, v.y) : face.PlanToTurned(TPoint2(v.x, v.y));
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        hi.x = std::max(hi.x, p.x);
        hi.y = std::max(hi.y, p.y);
    }
}

// The grips a picked kind offers: a module cell and a picture move whole,
// the edited face not at all.
uint8_t GripFlags(int32_t mode) {
    if (mode == TPlanCommandState::kModuleArray || mode == TPlanCommandState::kPicture) {
        return kPickInside;
    }
    if (mode == TPlanCommandState::kRoofFace) {
        return 0;
    }
    return kPickVertices | kPickEdges | kPickInside;
}

} // namespace fszeditordrag_detail
} // namespace

// The tests run in order of precedence: a running input, no pick, a drag under way, then the grip
// under the pointer. A house marker is looked at last and overrides the grip's shape, outside the
// face view and with a first roof whose number is not negative.
int TFszEditor::Cursor() const {
    if (input.Active) {
        return kCursorCross;
    }
    if (!pick.Active) {
        return kCursorArrow;
    }
    if (pick.Step == 3) {
        return kCursorDrag;
    }
    int shape = kCursorArrow;
    // Plan length of one pixel, so that grips and markers keep their reach on screen whatever the
    // zoom: at a scale of 50 the 5 pixels are 0.1 in the plan. A scale of zero or less counts as 1
    // to keep the division defined.
    const double perPixel = 1.0 / (view.scale > 0.0 ? view.scale : 1.0);
    TEditCursor grip = TEditCursor::Drag;
    if (pick.Step == 1 && pick.ItemPlate &&
        pick.ItemPlate->GetEditCursor(pointer_point.x, pointer_point.y,
                                      fszeditordrag_detail::GripFlags(pick.Mode), grip,
                                      5.0 * perPixel)) {
        shape = static_cast<int>(grip);
    }
    const TYane* roof = fusezu->GetYane(0);
    if (face_mode || !roof || roof->roof_no < 0) {
        return shape;
    }
    const double reach = 6.0 * perPixel;
    const auto near = [this, reach](TPoint2 m) {
        // The reach is a square tested per axis, so a pointer 6 pixels off both ways still counts.
        return std::fabs(pointer_point.x - m.x) <= reach && std::fabs(pointer_point.y - m.y) <= reach;
    };
    for (const TPoint2& marker : HouseMarkers()) {
        if (near(marker)) {
            return kCursorHand;
        }
    }
    return shape;
}

// Turns a press on a grip into a drag. The part hit is kept in pick, and Step 3 is what Cursor
// shows as dragging and what MouseUp requires before it calls ApplyDrag. Without a plate or a hit
// it returns false and leaves pick and drag as they were.
bool TFszEditor::StartGripDrag() {
    const Tplate* plate = pick.ItemPlate;
    if (!plate) {
        return false;
    }
    const uint8_t flags = fszeditordrag_detail::GripFlags(pick.Mode);
    int hit = 0;
    int index = 0;
    TLine2 edge;
    // The same 5 pixels as in Cursor, so that the shape shown and the grip taken by a press agree;
    // change both together.
    const double tolerance = 5.0 / (view.scale > 0.0 ? view.scale : 1.0);
    // The raw pointer is tested, not the snapped point, because snapping could carry it off the
    // grip.
    if (!plate->HitTest(pointer_point.x, pointer_point.y, flags, hit, index, edge, tolerance)) {
        return false;
    }
    pick.HitPart = hit;
    pick.PartIndex = index;
    pick.HitLine = edge;
    pick.Step = 3;
    pick.Preview = true;
    pick.EditKind = pick.Mode == TPlanCommandState::kRoof ||
                            pick.Mode == TPlanCommandState::kNoInstallArea ||
                            pick.Mode == TPlanCommandState::kPicture
                        ? 4
                        : 3;
    // The drag runs from the press point as the snaps place it, as its end
    // is placed at the release: a press and release at one point is no move,
    // and a move on the grid goes by whole grid steps.
    const TPoint2 from = SnapPoint(pointer_point);
    drag.Start(PlanToScreen(from), from, pick, false);
    const TF_Panel* rack = pick.Mode == TPlanCommandState::kModuleArray ? pick.PickedArray : nullptr;
    const TYane* roof = fusezu->GetYane(0);
    const TYanemen* rackFace = rack && roof ? roof->GetYanemen(rack->face_index) : nullptr;
    if (rack && rack->type == 1 && rack->cells[0].plan_plate && rackFace) {
        // A rack lands with its origin on the drop point: its whole footprint,
        // turned as it stands, follows the pointer from that corner.
        const TPoint2 origin = rackFace->TurnedToPlan(rack->origin);
        const Tplate& footprint = *rack->cells[0].plan_plate;
        drag.template_mode = 0;
        // The outline is held as offsets from the rack's origin: with the origin at (2, 1), a
        // footprint corner at (3.5, 1) becomes (1.5, 0). It is cleared first because the loop
        // appends.
        drag.template_outline.clear();
        for (int i = 0; i < footprint.GetPointCount(); ++i) {
            const TPoint3& v = footprint.GetViewPoint(i);
            drag.template_outline.emplace_back(v.x - origin.x, v.y - origin.y);
        }
        drag.SetTiltRotation(0.0, 0.0);
    }
    // Kept in pick as well, where ApplyDrag reads it for the no-move test and for the shift of a
    // whole item.
    pick.DragStart = from;
    drag_active = true;
    return true;
}

// Carries out the drag on the item that pick still describes, so it has to run before ClearPick.
// Plan items are reshaped as copies and changed through commands, while a picture is moved
// directly. The result is true when something changed.
bool TFszEditor::ApplyDrag(TPoint2 q) {
    const TPoint2 start = pick.DragStart;
    // Both axes must stay below the limit: 0.0003 in x with 0.01 in y is a move.
    if (std::fabs(q.x - start.x) < fszeditordrag_detail::kDragSamePoint &&
        std::fabs(q.y - start.y) < fszeditordrag_detail::kDragSamePoint) {
        return false; // not moved
    }
    const bool box = pick.Mode == TPlanCommandState::kDormer || pick.Mode == TPlanCommandState::kChimney;
    const auto reshape = [&](Tplate& plate) {
        // A vertex or an edge goes to q itself, with PartIndex naming which one, while a whole
        // move also needs the press point to know the shift. An unknown part returns false before
        // the view points are copied over the stored ones.
        switch (pick.HitPart) {
        case kHitVertex: plate.DragEdit(q, q, pick.PartIndex, kDragVertex, box); break;
        case kHitEdge: plate.DragEdit(q, q, pick.PartIndex, kDragEdge, box); break;
        case kHitInside: plate.DragEdit(q, start, 0, kDragAll, box); break;
        default: return false;
        }
        plate.CopyViewToPoints();
        return true;
    };
    TYane* roof = fusezu->GetYane(0);
    const auto faceOf = [this, roof](const TPlanItem* item) -> TYanemen* {
        // In the face view the edited face serves whatever the item; in the plan the item's own
        // face_index chooses it, and without a roof the result is null.
        if (face_mode) {
            return yanemen;
        }
        return roof ? roof->GetYanemen(item->face_index) : nullptr;
    };
    bool changed = false;
    switch (pick.Mode) {
    case TPlanCommandState::kRoof: {
        TYane* picked = pick.PickedRoof;
        const int index = fusezu->IndexOfItem(picked);
        if (!picked || index < 0) {
            break;
        }
        TYane copy;
        // Reshaping a copy leaves the live roof alone when the new outline has fewer than three
        // points or crosses itself.
        copy.Assign(picked);
        if (!reshape(copy.outline) || copy.outline.GetPointCount() < 3 ||
            copy.outline.IsSelfIntersecting()) {
            break;
        }
        // The roof and the house built from it are one step; a roof that
        // yields no house is undone as a whole.
        com_manager->BeginGroup();
        com_manager->Execute(NewComSetPlanItem(*fusezu, index, copy));
        // The rebuild runs while the group is open, so one undo takes back outline and house
        // together. The roof is fetched anew because the command and the rebuild have run since
        // `roof` was read.
        if (RebuildHouseFromRoof() && fusezu->GetYane(0)->GetYanemenCount() > 0) {
            com_manager->EndGroup(std::string());
            changed = true;
        } else {
            com_manager->CancelGroup();
            // The roof as it was; it goes only when it yields no house either.
            if (!HouseBuildsFromRoof()) {
                RebuildHouseFromRoof();
            }
        }
        break;
    }
    case TPlanCommandState::kPicture:
        // The pointer is looked up among the plan's pictures before use, so one that has left the
        // list is ignored. The picture moves by the shift from the press point: from (1, 1) to (3,
        // 1.5) is (2, 0.5).
        if (TDraftPicture* picture = pick.PickedPicture;
            picture && std::find(fusezu->pictures.begin(), fusezu->pictures.end(), picture) !=
                           fusezu->pictures.end()) {
            fusezu->MovePicture(picture, TPoint2(q.x - start.x, q.y - start.y));
            changed = true;
        }
        break;
    case TPlanCommandState::kDormer:
    case TPlanCommandState::kChimney:
    case TPlanCommandState::kNoInstallArea: {
        // The casts give the three pointer types a common base, which the conditional operator
        // needs.
        TPlanItem* item = pick.Mode == TPlanCommandState::kDormer
                              ? static_cast<TPlanItem*>(pick.PickedDormer)
                          : pick.Mode == TPlanCommandState::kChimney
                              ? static_cast<TPlanItem*>(pick.PickedChimney)
                              : static_cast<TPlanItem*>(pick.PickedArea);
        TYanemen* face = item ? faceOf(item) : nullptr;
        const int index = fusezu->IndexOfItem(item);
        if (!face || index < 0 || !pick.ItemPlate) {
            break;
        }
        // A working copy, so the picked plate keeps its shape if a later check refuses the change.
        Tplate plate(*pick.ItemPlate);
        if (!reshape(plate)) {
            break;
        }
        if (auto* dormer = dynamic_cast<TDemado*>(item)) {
            // The plate has to lie in the face before the dormer is placed from the plate's box in
            // the turned frame. DormerShapeAllowed judges the finished copy, so it comes after
            // Place and SetFace.
            if (!dormer->FitsInFace(plate, *face, face_mode)) {
                break;
            }
            TDemado copy(*dormer);
            TPoint2 lo, hi;
            fszeditordrag_detail::TurnedBounds(plate, *face, face_mode, lo, hi);
            copy.Place(lo, hi, *face, true);
            copy.SetFace(face);
            if (!fusezu->DormerShapeAllowed(copy, dormer, *face)) {
                break;
            }
            com_manager->Execute(NewComSetPlanItem(*fusezu, index, copy));
            changed = true;
        } else if (auto* chimney = dynamic_cast<TEntotu*>(item)) {
            // A chimney whose ObstacleKind is not 0 is left unchanged, wherever it was dragged.
            if (chimney->ObstacleKind != 0 || !chimney->FitsInFace(plate, *face, face_mode)) {
                break;
            }
            TEntotu copy(*chimney);
            TPoint2 lo, hi;
            fszeditordrag_detail::TurnedBounds(plate, *face, face_mode, lo, hi);
            copy.Place(lo, hi, *face, true, 0, 0.0);
            copy.SetFace(face);
            com_manager->Execute(NewComSetPlanItem(*fusezu, index, copy));
            changed = true;
        } else if (auto* area = dynamic_cast<TShogai*>(item)) {
            if (!area->FitsInFace(plate, *face, face_mode)) {
                break;
            }
            TShogai copy(*area);
            // An area is placed from the plate itself and not from its bounding box, which would
            // lose an outline that is no rectangle.
            if (!copy.PlaceFromPlate(plate, *face, face_mode)) {
                break;
            }
            copy.SetFace(face);
            com_manager->Execute(NewComSetPlanItem(*fusezu, index, copy));
            changed = true;
        }
        break;
    }
    case TPlanCommandState::kModuleArray:
        changed = MoveModule(q);
        break;
    default:
        break;
    }
    if (changed) {
        UpdateInstallableAreas();
        UpdateControls();
    }
    return changed;
}

bool TFszEditor::MoveModule(TPoint2 q) {
    TF_Panel* array = pick.PickedArray;
    const int index = fusezu->IndexOfItem(array);
    const int cell = pick.ItemIndex;
    // The range test on cell stands before the index into cells, so a pick without a module, such
    // as -1, stops here.
    if (!array || index < 0 || cell < 0 || cell >= TF_Panel::kMaxModules ||
        !array->cells[static_cast<std::size_t>(cell)].IsUsed()) {
        return false;
    }
    TYane* roof = fusezu->GetYane(0);
    TYanemen* face = face_mode ? yanemen : (roof ? roof->GetYanemen(array->face_index) : nullptr);
    if (!face) {
        return false;
    }
    UpdateInstallableAreas();
    const TPanelFace on = face->GetPanelFace();
    // Array origins are held in the turned frame, so a plan point is turned before it is compared
    // with them.
    const TPoint2 p = face_mode ? q : face->PlanToTurned(q);
    const auto fits = [&on](const TF_Panel& a, int i) {
        const TPlanModule& m = a.cells[static_cast<std::size_t>(i)];
        // A module without a check plate counts as not fitting.
        return m.check_plate && on.CanPlace(*m.check_plate);
    };
    TF_Panel copy(*array);
    if (array->type == 1 || array->maisu == 1) {
        // The whole array moves: the picked module to its origin.
        copy.origin = p;
        // Column 0, row 0 is the cell at the origin, so with the origin set to p the module lands
        // on the drop point. The array is attached to the face before the fit is tested.
        copy.SetModule(cell, 0, 0, false);
        copy.AttachToFace(on);
        if (!fits(copy, cell)) {
            return false;
        }
    } else {
        const double cellWidth = array->mdl_xw + array->pitch_LR;
        // The slope shortens a module as seen in plan: a height of 1 without a gap takes 0.5 on a
        // 60 degree slope, so an offset of 1.3 gives floor(1.3 / 0.5 + 0.5) = row 3.
        const double cellHeight = std::cos(on.slope) * (array->mdl_yw + array->pitch_UD);
        // Columns count in half module widths, so rows can be staggered. With a cell width of 1.6
        // an offset of 2.1 gives floor(2.1 / 0.8 + 0.5) = column 3; floor with the added half also
        // takes negative offsets to the nearest step.
        const auto col = static_cast<int32_t>(
            std::floor((p.x - array->origin.x) / (0.5 * cellWidth) + 0.5));
        const auto row =
            static_cast<int32_t>(std::floor((p.y - array->origin.y) / cellHeight + 0.5));
        int32_t lowest = 9999;
        int32_t highest = -9999;
        for (int i = 0; i < TF_Panel::kMaxModules; ++i) {
            const TPlanModule& m = array->cells[static_cast<std::size_t>(i)];
            if (i == cell || !m.IsUsed()) {
                continue;
            }
            lowest = std::min(lowest, m.row);
            highest = std::max(highest, m.row);
            // A module is two column steps wide, so a neighbour one step off in the same row
            // overlaps: beside a module at column 4, column 5 is taken and column 6 is free.
            if (m.row == row && std::abs(m.col - col) <= 1) {
                return false; // taken
            }
        }
        // Keeps the array's rows within a span of 40: with the other modules on rows 0 to 5 the
        // target may be -34 to 39.
        if (!(row < lowest + 40 && row > highest - 40)) {
            return false;
        }
        copy.SetModule(cell, col, row, false);
        if (!fits(copy, cell)) {
            return false;
        }
    }
    com_manager->Execute(NewComSetPlanItem(*fusezu, index, copy));
    return true;
}
