// The roof-plan editor's commands: zoom (buttons and wheel) within the view's
// limits, deleting every item of a kind and the underlays, the display
// switches as settings commands (so undo switches them back), the roof-shape
// and wing eaves edits with the house rebuilt in the same step, and the
// deletion of items left on faces a roof change took away.

#include "roofplan/ui/fszeditor.h"

#include "core/closure.h"
#include "core/message.h"
#include "core/textutil.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/house.h"
#include "roofplan/fusezu.h"
#include "roofplan/yane.h"

#include <cmath>

namespace {
namespace fszeditorcommands_detail {

// Applies the editor's commands to the plan, the house and the view. Changes to items, house or
// display switches run between BeginGroup and EndGroup of com_manager, so one user action is one
// undo step, while zooming and the roof name write straight to their fields. The shape edits hand
// a copy to a callback, store the accepted copy as a command and rebuild the house; items left
// past the last face are then deleted and the house is rebuilt again. A press on a marker leads
// into these same edits.
void Inform(const std::string& text) {
    Message::TInfoDialog().Show(UnescapeNewlines(text));
}

// One wing of the house, addressed by its place among the house's wings, so
// that the command stays valid when a rebuild makes the wings anew.
class TComSetSubRoof : public Dvk::Command::TCommand {
public:
    // The old wing is copied here, so the command must be made before the house changes and with
    // an index that is in range; the range check in Put comes too late for this read.
    TComSetSubRoof(THouse& house, std::size_t index, const THus_child& value)
        : house_(house), index_(index), old_(house.SubRoofs[index]), new_(value) {}
    void Execute() override { Put(new_); }
    void Undo() override { Put(old_); }

private:
    // A wing index that a later rebuild has removed is skipped. Parent is set again after the
    // copy, because the stored value may carry a pointer to another house object, such as an
    // edited copy.
    void Put(const THus_child& value) {
        if (index_ < house_.SubRoofs.size()) {
            house_.SubRoofs[index_] = value;
            house_.SubRoofs[index_].Parent = &house_;
        }
    }
    THouse& house_;
    std::size_t index_;
    THus_child old_;
    THus_child new_;
};

// Tests a square rather than a circle: with reach 6, a point 5 away on both axes still counts as
// near.
bool Near(TPoint2 a, TPoint2 b, double reach) {
    return std::fabs(a.x - b.x) <= reach && std::fabs(a.y - b.y) <= reach;
}

} // namespace fszeditorcommands_detail
} // namespace

// Keeps the name for later and also writes it to the roofs already in the plan. This bypasses
// com_manager, so undo does not bring the former name back.
void TFszEditor::SetRoofName(const std::string& name) {
    roof_name_ = name;
    for (TYane* roof : fusezu->GetYaneList()) {
        roof->display_name = name;
    }
}

std::string TFszEditor::RoofName() const {
    return roof_name_.empty() ? Translation::Texts().Items.Yane : roof_name_;
}

std::string TFszEditor::GetKindName(int kind) const {
    const auto& items = Translation::Texts().Items;
    switch (kind) {
    case TPlanCommandState::kRoof: return RoofName();
    case TPlanCommandState::kRoofFace: return items.Yanemen;
    case TPlanCommandState::kModuleArray: return items.PV_Module;
    case TPlanCommandState::kDormer: return items.Domer;
    case TPlanCommandState::kChimney: return items.Chimney;
    case TPlanCommandState::kNoInstallArea: return items.Banned;
    default: return {};
    }
}

// A roof with a name of its own leaves the switch and gets the general question with that name
// filled in; the fixed roof text serves just the unnamed case. Kinds without a text of their own
// take the general question too.
std::string TFszEditor::DeletionQuestion(int kind) const {
    const auto& texts = Translation::Texts().Fusezu;
    switch (kind) {
    case TPlanCommandState::kRoof:
        if (roof_name_.empty()) {
            return texts.KillYane;
        }
        break;
    case TPlanCommandState::kModuleArray: return texts.KillModule;
    case TPlanCommandState::kDormer: return texts.KillDemado;
    case TPlanCommandState::kChimney: return texts.KillEntotu;
    case TPlanCommandState::kNoInstallArea: return texts.KillShogai;
    default: break;
    }
    return Localisation::FormatText(texts.Msg5, GetKindName(kind));
}

// With ask false the deletion runs at once, for callers that need no question. A refused question
// returns before the group is opened, so no undo step is made.
void TFszEditor::DeleteItemsOfKind(int kind, bool ask) {
    const auto& strings = Translation::Texts();
    const std::string name = GetKindName(kind);
    if (ask) {
        Message::TConfirmDialog question;
        if (question.Show(DeletionQuestion(kind)) != Message::mrYes) {
            UpdateControls();
            return;
        }
    }
    com_manager->BeginGroup();
    if (kind == TPlanCommandState::kRoof) {
        fusezu->DeleteAllItems();
    } else {
        // Counting down keeps the indexes still to be visited valid while items are removed: with
        // matches at 1 and 2, deleting 2 first leaves the other at 1.
        for (int i = static_cast<int>(fusezu->items.size()) - 1; i >= 0; --i) {
            const int k = fusezu->items[static_cast<std::size_t>(i)]->GetKind();
            const bool match = (kind == TPlanCommandState::kModuleArray && k == kPlanItemPanel) ||
                               (kind == TPlanCommandState::kDormer && k == kPlanItemDemado) ||
                               (kind == TPlanCommandState::kChimney && k == kPlanItemEntotu) ||
                               (kind == TPlanCommandState::kNoInstallArea && k == kPlanItemShogai);
            if (match) {
                fusezu->DeleteItemAt(i);
            }
        }
    }
    // The undo caption for a roof is the verb and the name; for other kinds the word for all
    // stands between them.
    com_manager->EndGroup(strings.Undo.Del +
                          (kind == TPlanCommandState::kRoof ? name : strings.Undo.All + name));
    // The pick may refer to an item that has just gone, so it is dropped before the areas and
    // controls are worked out again.
    ClearPick();
    UpdateInstallableAreas();
    Invalidate();
    UpdateControls();
}

void TFszEditor::DeleteKind(int kind) {
    DeleteItemsOfKind(kind, true);
    if (kind == TPlanCommandState::kRoof && input.Active &&
        (input.Mode == TPlanCommandState::kModuleArray || input.Mode == TPlanCommandState::kDormer ||
         input.Mode == TPlanCommandState::kChimney ||
         input.Mode == TPlanCommandState::kNoInstallArea ||
         input.Mode == TPlanCommandState::kRackRectangle)) {
        CancelInputStep();
    }
}

// Pictures and DXF data go in one group, so a single undo covers both. No question is asked here;
// a caller that wants one must ask first.
void TFszEditor::DeleteUnderlays() {
    const auto& strings = Translation::Texts();
    com_manager->BeginGroup();
    fusezu->DeleteAllPictures();
    fusezu->ClearDxf();
    com_manager->EndGroup(strings.Undo.Del + strings.Items.DraftPicture);
    UpdateDeleteMenus();
    Invalidate();
    UpdateControls();
}

// Changes one flag in a copy and stores the whole settings record through a command. Writing the
// flag directly into fsz_info would leave undo nothing to switch back.
void TFszEditor::SetDisplay(TDisplay which, bool on) {
    TFusezu_info changed = *fsz_info;
    switch (which) {
    case kShowRoofs: changed.disp_yane = on; break;
    case kShowModules: changed.disp_module = on; break;
    case kShowObstacles: changed.disp_shogai = on; break;
    case kShowInstallable: changed.disp_mdlarea = on; break;
    case kShowDimensions: changed.disp_sunpo = on; break;
    case kShowUnderlay: changed.disp_line = on; break;
    case kShowMapPictures: changed.disp_3DCad = on; break;
    }
    const auto& strings = Translation::Texts();
    com_manager->BeginGroup();
    com_manager->Execute(new Dvk::Command::TComSetVar<TFusezu_info>(fsz_info, changed));
    com_manager->EndGroup(strings.Undo.Set + strings.Undo.Display);
    // A module array that is no longer drawn must not stay picked, or later commands would act on
    // something the user cannot see.
    if (!changed.disp_module && pick.Mode == TPlanCommandState::kModuleArray) {
        ClearPick();
    }
    UpdateDisplayMenus();
    if (OnControlsChanged) {
        OnControlsChanged();
    }
    Invalidate();
}

void TFszEditor::ZoomAtCentre(double factor) {
    ZoomAt(factor, ScreenToPlan(view_width_px_ / 2, view_height_px_ / 2));
}

// The factor multiplies the size of the visible window, so above 1 zooms out and below 1 zooms in.
// The limits are tested on the present scale, before the step, so one step may still pass a limit
// and the next one is refused.
void TFszEditor::ZoomAt(double factor, TPoint2 at) {
    // The negated comparison also turns away NaN, which a plain test for zero or less would let
    // through.
    if (factor == 1.0 || !(factor > 0.0)) {
        return;
    }
    const auto& texts = Translation::Texts().Fusezu;
    double gx = fsz_info->GetGridPitchX();
    double gy = fsz_info->GetGridPitchY();
    // When the ordinary grid lines have the background's colour, just the lines at the colour span
    // show, so the limit uses their wider spacing: pitch 0.5 with span 2 counts as 1.
    if (fsz_info->grid_color1 == fsz_info->back_color && fsz_info->color_span_x > 1 &&
        fsz_info->color_span_y != 0) {
        gx *= fsz_info->color_span_x;
        gy *= fsz_info->color_span_y;
    }
    // Pixels per plan unit. A 600 pixel view showing 60 units gives 10, so a grid pitch of 1 is at
    // the limit of 10 pixels and zooming out further is refused.
    const double s = view_height_px_ / view.view_height;
    if (factor > 1.0 && (s * gx <= 10.0 || s * gy <= 10.0)) {
        fszeditorcommands_detail::Inform(texts.Msg7);
        return;
    }
    if (factor > 1.0 && s <= 1.0) {
        fszeditorcommands_detail::Inform(texts.Msg8);
        return;
    }
    // As s is the pixel height divided by the plan height, this holds once the view shows half a
    // plan unit or less in height.
    if (factor < 1.0 && s >= 2.0 * view_height_px_) {
        fszeditorcommands_detail::Inform(texts.Msg9);
        return;
    }
    // The point's relative place in the window is kept, so it stays under the pointer. With a
    // window from 0 to 10, a point at 2 and factor 2, rx is 0.2 and the new window runs from -2 to
    // 18, where 2 again lies at 0.2.
    const double rx = (at.x - view.view_xmin) / view.view_width;
    const double ry = (at.y - view.view_ymin) / view.view_height;
    const double width = view.view_width * factor;
    const double height = view.view_height * factor;
    view.view_xmin = at.x - width * rx;
    view.view_xmax = at.x + width * (1.0 - rx);
    view.view_ymin = at.y - height * ry;
    view.view_ymax = at.y + height * (1.0 - ry);
    view.view_width = view.view_xmax - view.view_xmin;
    view.view_height = view.view_ymax - view.view_ymin;
    view.Fit(view_width_px_, view_height_px_);
    Invalidate();
}

// A delta of -120 zooms out by 1.12 and +120 zooms in by 1/1.12, so equal turns in opposite
// directions cancel out. A delta of 0 does nothing.
void TFszEditor::WheelZoom(int delta) {
    const double x = std::abs(delta) * 0.001 + 1.0;
    if (delta < 0) {
        ZoomAt(x, pointer_point);
    } else if (delta > 0) {
        ZoomAt(1.0 / x, pointer_point);
    }
}

// Faces count from 0: with four faces, an item on face 3 stays and one on face 4 goes. Without a
// roof the count is 0, so items with a face index of 0 or more go. The result tells the caller to
// rebuild; the caller must have the undo group open.
bool TFszEditor::DeleteItemsOnVanishedFaces() {
    const TYane* roof = fusezu->GetYane(0);
    const int faces = roof ? roof->GetYanemenCount() : 0;
    bool deleted = false;
    for (int i = static_cast<int>(fusezu->items.size()) - 1; i >= 0; --i) {
        const TPlanItem* item = fusezu->items[static_cast<std::size_t>(i)];
        if (item->GetKind() != kPlanItemYane && item->face_index >= faces) {
            fusezu->DeleteItemAt(i);
            deleted = true;
        }
    }
    return deleted;
}

// The callback works on a copy, so cancelling leaves the house untouched. Returns true when the
// edit was accepted.
bool TFszEditor::EditRoofShape(bool subRoof) {
    if (face_mode || !OnEditRoofShape) {
        return false;
    }
    THouse edited(*house_);
    std::string caption;
    if (!OnEditRoofShape(*house_, subRoof, edited, caption)) {
        UpdateInstallableAreas();
        Invalidate();
        return false;
    }
    com_manager->BeginGroup();
    com_manager->Execute(new Dvk::Command::TComSetVar<THouse>(house_.get(), edited));
    // Without a roof in the plan the new shape is just stored, since there is nothing to rebuild
    // from.
    if (fusezu->GetYane(0)) {
        // The items follow their faces into the new numbering; those whose
        // face the new shape lacks are left past the last face.
        RebuildHouseFromRoof();
        if (DeleteItemsOnVanishedFaces()) {
            RebuildHouseFromRoof();
        }
    }
    com_manager->EndGroup(Translation::Texts().Undo.Edit + caption);
    ClearPick();
    UpdateInstallableAreas();
    UpdateRoofShapeLabels();
    Invalidate();
    UpdateControls();
    return true;
}

// Edits the wing at the given index, which is checked first. The refresh at the end also runs
// after a cancelled edit.
bool TFszEditor::EditEaves(int index) {
    if (face_mode || !OnEditEaves || index < 0 ||
        index >= static_cast<int>(house_->SubRoofs.size())) {
        return false;
    }
    const auto i = static_cast<std::size_t>(index);
    THus_child edited(house_->SubRoofs[i]);
    std::string caption;
    const bool ok = OnEditEaves(house_->SubRoofs[i], fusezu->sub_roof_shape, edited, caption);
    if (ok) {
        // Must be read before the command runs, because afterwards the wing already holds the new
        // shape.
        const int32_t shapeBefore = house_->SubRoofs[i].GetRoofShape();
        com_manager->BeginGroup();
        com_manager->Execute(new fszeditorcommands_detail::TComSetSubRoof(*house_, i, edited));
        RebuildHouseFromRoof();
        // Items are checked against the faces just when the wing's shape changed; an edit of the
        // eaves alone skips that search.
        if (edited.GetRoofShape() != shapeBefore && DeleteItemsOnVanishedFaces()) {
            RebuildHouseFromRoof();
        }
        com_manager->EndGroup(Translation::Texts().Undo.Edit + caption);
    }
    ClearPick();
    UpdateInstallableAreas();
    UpdateRoofShapeLabels();
    Invalidate();
    UpdateControls();
    return ok;
}

// Returns true when a marker was hit, even if the edit was then cancelled, so the caller can treat
// the press as used.
bool TFszEditor::PressOnMarker() {
    if (face_mode || !house_ || !pick.Active || pick.Step != 1) {
        return false;
    }
    const TYane* roof = fusezu->GetYane(0);
    if (!roof || roof->roof_no < 0) {
        return false;
    }
    // Six pixels turned into plan units: at scale 50 the reach is 0.12. The fallback avoids
    // dividing by zero.
    const double reach = 6.0 / (view.scale > 0.0 ? view.scale : 1.0);
    // The main roof is tested before the wings, so it wins where markers overlap.
    if (fszeditorcommands_detail::Near(pointer_point, house_->OutlineCentre, reach)) {
        EditRoofShape(false);
        return true;
    }
    for (std::size_t i = 0; i < house_->SubRoofs.size(); ++i) {
        if (fszeditorcommands_detail::Near(pointer_point, house_->SubRoofs[i].OutlineCentre,
                                           reach)) {
            EditEaves(static_cast<int>(i));
            // Leaves the loop at once, since the edit may have rebuilt the list of wings being
            // walked.
            return true;
        }
    }
    return false;
}

// The main roof comes first, so wing i stands at place i + 1.
std::vector<TPoint2> TFszEditor::HouseMarkers() const {
    std::vector<TPoint2> markers;
    if (face_mode || !house_) {
        return markers;
    }
    markers.push_back(house_->OutlineCentre);
    for (const THus_child& child : house_->SubRoofs) {
        markers.push_back(child.OutlineCentre);
    }
    return markers;
}

void TFszEditor::UpdateRoofShapeLabels() {
    const auto& strings = Translation::Texts();
    const auto shapeName = [&strings](int32_t shape) -> std::string {
        switch (shape) {
        case HUS_KIRITUMA: return strings.House.Gable;
        case HUS_YOSEMUNE: return strings.House.Hip;
        case HUS_HOGYO: return strings.House.Square;
        case HUS_KATANAGARE: return strings.House.Shed;
        case HUS_IRIMOYA: return strings.House.Irimoya;
        default: return {};
        }
    };
    const int32_t main = house_ ? house_->GetRoofShape() : 0;
    const int32_t sub = fusezu->sub_roof_shape;
    controls_.Texts["Lbl_yane"] = strings.Fusezu.RoofMain + shapeName(main);
    controls_.Texts["Lbl_yane_c"] = strings.Fusezu.RoofSub + shapeName(sub);
    // The pictures of the roof-shape buttons: main raised, wing raised.
    controls_.Pictures["Img_yane"] = main >= 0 && main <= 4 ? main : -1;
    // Wing pictures follow the five main ones: shape 2 gives 7. Shapes outside 0 to 4 give -1.
    controls_.Pictures["Img_yane_c"] = sub >= 0 && sub <= 4 ? sub + 5 : -1;
}
