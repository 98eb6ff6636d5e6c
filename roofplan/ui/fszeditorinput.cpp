// Pointer input on the plan view: presses, moves, releases and double
// clicks, as the window forwards them. A left press picks (outside an input)
// or enters the snapped point of the running input; a right press steps the
// input back, and the right button held pans the view at the same scale; the
// readouts show the snapped point in P and in length units.

#include "roofplan/ui/fszeditor.h"

#include "core/closure.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "model/house.h"
#include "roofplan/fusezu.h"

#include <algorithm>
#include <cmath>

namespace {
namespace fszeditorinput_detail {

// Limit for a repeated click; SamePoint needs both axes below it, so points in line on one axis
// still count as two.
constexpr double kInputSamePoint = 0.0004;
// A click this close to the first vertex in x and y closes an outline.
constexpr double kInputCloseDistance = 0.2;

bool SamePoint(TPoint2 a, TPoint2 b) {
    return std::fabs(a.x - b.x) < kInputSamePoint && std::fabs(a.y - b.y) < kInputSamePoint;
}

} // namespace fszeditorinput_detail
} // namespace

// Takes the pointer position and its snapped point first, because the click handling reads them
// from the members.
void TFszEditor::MouseDown(int button, int px, int py) {
    // The flag swallows exactly one press and sets itself again, so the next press works as usual.
    if (!mouse_down_enabled) {
        mouse_down_enabled = true;
        return;
    }
    pointer_pixel = TPoint{px, py};
    pointer_point = ScreenToPlan(px, py);
    cursor_point = SnapPoint(pointer_point);
    if (button == kLeftButton) {
        LeftClick();
    } else if (button == kRightButton) {
        CancelInputStep();
    }
    UpdateDeleteMenus();
    // Has to follow UpdateDeleteMenus, whose result it widens: the entry is also enabled while
    // points of an unfinished shape exist.
    controls_.Enabled["Menu_kill"] = controls_.Enabled["Menu_kill"] || !points.empty();
    if (OnControlsChanged) {
        OnControlsChanged();
    }
}

// Handles a left press by picking and, with an input running, by entering the snapped point.
// Racks, dormers and chimneys take two presses, an outline takes vertices until it is closed.
void TFszEditor::LeftClick() {
    if (pointer_pixel.x < 0 || pointer_pixel.x > view_width_px_ || pointer_pixel.y < 0 ||
        pointer_pixel.y > view_height_px_) {
        return;
    }
    SelectAtPointer();
    if (!input.Active) {
        return;
    }
    cursor_point = SnapPoint(pointer_point);
    cursor_pixel = PlanToScreen(cursor_point);
    // The comparison is made on snapped points, so two presses at different pixels that snap to
    // one grid point count as a repeat.
    if (!points.empty() && fszeditorinput_detail::SamePoint(points.back(), cursor_point)) {
        return; // a repeated click adds nothing
    }
    points.push_back(cursor_point);
    const int mode = input.Mode;
    switch (input.InputShape) {
    case TPlanCommandState::kOneClick:
        if (mode == TPlanCommandState::kModuleArray) {
            PlaceModuleAt(points.back());
        }
        points.clear();
        break;
    case 2:
    case TPlanCommandState::kRectangle:
        // The first press starts the rubber band and sets Step 2; the second ends it and sets Step
        // 1 again, so the next rectangle can follow at once.
        if (input.Step == 1) {
            drag.Start(cursor_pixel, cursor_point, input, true);
            drag.rotation = RectangleRotation();
            drag_active = true;
            input.Step = 2;
        } else {
            drag.End();
            drag_active = false;
            // Both corners are copied before the list is cleared, since the calls below need them
            // afterwards.
            const TPoint2 first = points.front();
            const TPoint2 second = points.back();
            points.clear();
            input.Step = 1;
            if (mode == TPlanCommandState::kDormer) {
                AddDormer(first, second);
            } else if (mode == TPlanCommandState::kChimney) {
                AddChimney(first, second);
            } else if (mode == TPlanCommandState::kRackRectangle) {
                PlaceRacksInRect(first, second);
            }
            drag.start_point = TPoint2(Tdrag::kUnset, Tdrag::kUnset);
        }
        break;
    case TPlanCommandState::kOutline:
        if (input.Step == 1) {
            drag.Start(cursor_pixel, cursor_point, input, true);
            drag.rotation = 0.0;
            drag_active = true;
            input.Step = 2;
            break;
        }
        drag.start_point = cursor_point;
        drag.start_pixel = cursor_pixel;
        // Both pixels are put far outside the view, so that no earlier position counts as drawn
        // for the new segment.
        drag.prev_pixel = drag.corner_pixel = TPoint{30000, 30000};
        input.DragStart = cursor_point;
        // The closing click is already in the list, so more than three points means at least three
        // vertices before it. The small addition lets a click at 0.2 count despite rounding: from
        // a first vertex at (1, 1), (1.2, 0.9) closes and (1.25, 1) does not.
        if (points.size() > 3 &&
            std::fabs(cursor_point.x - points.front().x) <=
                fszeditorinput_detail::kInputCloseDistance + 1e-9 &&
            std::fabs(cursor_point.y - points.front().y) <=
                fszeditorinput_detail::kInputCloseDistance + 1e-9) {
            input.Active = false;
            drag.End();
            drag_active = false;
            // Cleared first, so that a text found after the call comes from this attempt; with
            // none set, the general message is shown.
            outline_refusal_.clear();
            const bool added = mode == TPlanCommandState::kRoof ? AddRoof()
                               : mode == TPlanCommandState::kNoInstallArea ? AddNoInstallArea()
                                                                           : false;
            points.clear();
            drag.start_point = TPoint2(Tdrag::kUnset, Tdrag::kUnset);
            if (!added) {
                Message::TErrorDialog().Show(outline_refusal_.empty()
                                                 ? Translation::Texts().Fusezu.Msg0
                                                 : outline_refusal_);
                // A refused outline starts the same input over, with an empty list.
                SetInputMode(mode);
            } else if (!input.Active) {
                // Done just when no input is running after the outline was added, so a mode that
                // was started meanwhile is kept.
                input.Mode = TPlanCommandState::kNone;
            }
        }
        break;
    default:
        break;
    }
    Invalidate();
    UpdateInstallableAreas();
    UpdateControls();
}

TRect TFszEditor::MouseMove(int buttons, int px, int py) {
    const TPoint2 at = ScreenToPlan(px, py);
    if (!pan_point_set_) {
        pan_point_ = at;
        pan_point_set_ = true;
    }
    bool panned = false;
    // Panning needs the right button alone and no drag under way, since both would move what lies
    // under the pointer.
    if (!drag.active && (buttons & kRightButton) && !(buttons & kLeftButton)) {
        // The plan point grabbed stays under the pointer.
        const double dx = pan_point_.x - at.x;
        const double dy = pan_point_.y - at.y;
        if (dx != 0.0 || dy != 0.0) {
            // Both ends move by the same amount, so the scale holds. With 3.0 grabbed and 3.5 now
            // under the pointer, the view shifts by -0.5 and the pixel shows 3.0 again; pan_point_
            // therefore stays as it is during the pan.
            view.view_xmin += dx;
            view.view_xmax += dx;
            view.view_ymin += dy;
            view.view_ymax += dy;
            panned = true;
        }
    }
    TRect dirty = PointerMoved(px, py);
    if (!panned) {
        pan_point_ = pointer_point;
    } else {
        dirty = TRect(0, 0, view_width_px_, view_height_px_);
        Invalidate();
    }
    ShowReadouts(px >= 0 && px <= view_width_px_ && py >= 0 && py <= view_height_px_);
    return dirty;
}

void TFszEditor::ShowReadouts(bool overPlan) {
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    // A module unit of zero or less counts as 1 to keep the divisions defined. With a unit of 0.91
    // a point at 1.82 reads 2.000P.
    const double p = fsz_info->module_unit > 0.0 ? fsz_info->module_unit : 1.0;
    const std::string metre = units.IsMetric() ? "m" : "";
    auto& texts = controls_.Texts;
    if (!overPlan) {
        texts["Lbl_px_p"] = texts["Lbl_py_p"] = "---P";
        texts["Lbl_px_m"] = texts["Lbl_py_m"] = "---" + metre;
    } else {
        texts["Lbl_px_p"] = FormatFixed(cursor_point.x / p, 3) + "P";
        texts["Lbl_py_p"] = FormatFixed(cursor_point.y / p, 3) + "P";
        texts["Lbl_px_m"] = units.LengthToString(cursor_point.x) + metre;
        texts["Lbl_py_m"] = units.LengthToString(cursor_point.y) + metre;
        // The differences run from the last point entered; without one their labels are not
        // touched.
        if (!points.empty()) {
            const double dx = cursor_point.x - points.back().x;
            const double dy = cursor_point.y - points.back().y;
            texts["Lbl_dx_p"] = FormatFixed(dx / p, 3) + "P";
            texts["Lbl_dy_p"] = FormatFixed(dy / p, 3) + "P";
            texts["Lbl_dx_m"] = units.LengthToString(dx) + metre;
            texts["Lbl_dy_m"] = units.LengthToString(dy) + metre;
        }
    }
    if (OnReadouts) {
        OnReadouts();
    }
}

void TFszEditor::PointerLeftPlan() {
    const std::string blank = GlobalUnitConverter().IsMetric() ? "---m" : "---";
    for (const char* name : {"Lbl_px_p", "Lbl_py_p", "Lbl_dx_p", "Lbl_dy_p"}) {
        controls_.Texts[name] = "---P";
    }
    for (const char* name : {"Lbl_px_m", "Lbl_py_m", "Lbl_dx_m", "Lbl_dy_m"}) {
        controls_.Texts[name] = blank;
    }
    if (OnReadouts) {
        OnReadouts();
    }
}

// Finishes a grip drag; other releases return at once, so points of a running input are entered by
// presses alone.
void TFszEditor::MouseUp(int /*button*/, int px, int py) {
    if (input.Active || !pick.Active || pick.Step != 3) {
        return;
    }
    pointer_point = ScreenToPlan(px, py);
    cursor_point = SnapPoint(pointer_point);
    // Comes before ClearPick, because ApplyDrag takes the item, the part hit and the start point
    // from pick. The cleanup runs whether or not the drag changed anything.
    ApplyDrag(cursor_point);
    ClearPick();
    pick.Step = 0;
    drag.End();
    drag_active = false;
    UndoChanged();
    Invalidate();
}

void TFszEditor::DoubleClick(int px, int py) {
    // The double click stands for the second press: it enters no point.
    if (input.Active) {
        return;
    }
    pointer_pixel = TPoint{px, py};
    pointer_point = ScreenToPlan(px, py);
    if (!pick.Active) {
        pick.Step = 1;
        HitTestItems(pointer_point);
    }
    // A picture can be edited in a plan without roofs; the other kinds need one.
    if (!pick.Active || (pick.Mode != TPlanCommandState::kPicture && GetRoofCount() == 0)) {
        return;
    }
    // The kind is noted and the pick ended before a callback runs; the item pointers in pick are
    // read until ClearPick at the end.
    const int kind = pick.Mode;
    pick.Active = false;
    pick.Step = 0;
    const auto& strings = Translation::Texts();
    TYane* roof = fusezu->GetYane(0);
    const auto faceOf = [this, roof](const TPlanItem* item) -> TYanemen* {
        if (face_mode) {
            return yanemen;
        }
        return roof ? roof->GetYanemen(item->face_index) : nullptr;
    };
    TPlanItem* item = nullptr;
    switch (kind) {
    case TPlanCommandState::kDormer: item = pick.PickedDormer; break;
    case TPlanCommandState::kChimney: item = pick.PickedChimney; break;
    case TPlanCommandState::kNoInstallArea: item = pick.PickedArea; break;
    case TPlanCommandState::kModuleArray: item = pick.PickedArray; break;
    default: break;
    }
    if (item && OnEditItem) {
        if (TYanemen* face = faceOf(item)) {
            // What the callback does through com_manager falls into one group: accepted, it
            // becomes a single named step; refused, it is cancelled as a whole.
            com_manager->BeginGroup();
            std::string caption;
            if (OnEditItem(*item, *face, caption)) {
                com_manager->EndGroup(strings.Undo.Edit + caption);
            } else {
                com_manager->CancelGroup();
            }
        }
    } else if (kind == TPlanCommandState::kPicture && pick.PickedPicture && OnEditPicture) {
        const std::vector<const TDraftPicture*> plans = fusezu->GetDraftPictures();
        const auto found = std::find(plans.begin(), plans.end(), pick.PickedPicture);
        // The callback gets the picture's position in the list, so a picture no longer there opens
        // nothing.
        if (found != plans.end()) {
            OnEditPicture(static_cast<int>(found - plans.begin()));
        }
    } else if (kind == TPlanCommandState::kRoof && !face_mode && roof && OnEditFace) {
        const int index = roof->FindYanemenAt(pointer_point.x, pointer_point.y);
        if (index >= 0) {
            // The face editor draws its grid from the face's own corner.
            const TFusezu_info kept = *fsz_info;
            fsz_info->grid_origin_x = 0.0;
            fsz_info->grid_origin_y = 0.0;
            TFusezu edited;
            const bool ok = OnEditFace(index, edited);
            *fsz_info = kept;
            if (ok) {
                // The face editor's plan in place of this one, as one step.
                edited.info = kept;
                com_manager->BeginGroup();
                com_manager->Execute(new Dvk::Command::TComSetVar<TFusezu>(fusezu, edited));
                com_manager->EndGroup(strings.Undo.Edit + Translation::Texts().Fusezu.FramingPlanInput2);
                fusezu->RefitItemsToRoof();
            }
            UpdateControls();
        }
    }
    ClearPick();
    UpdateInstallableAreas();
    UpdateDeleteMenus();
    Invalidate();
    if (OnControlsChanged) {
        OnControlsChanged();
    }
}
