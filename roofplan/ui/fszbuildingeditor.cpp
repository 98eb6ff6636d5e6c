/*
 * Edits the plan of one building, held as the editor's own copy, on top of the general plan
 * editing of TFszEditor. The first roof drives the building: a dragged outline goes through
 * RebuildHouseFromRoof, which makes the faces again and drops racks they no longer hold. Compound
 * edits are grouped in com_manager, so that their parts are undone together. The object angle
 * fsz_info->muki is shared by the structure tool, the rack layout and the angle box.
 * selected_group points into the plan's racks, so FillGroupList has to run again after racks come
 * or go. The caller's hours are written in Ok alone.
 */
#include "roofplan/ui/fszbuildingeditor.h"

#include "core/closure.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/textutil.h"
#include "geometry/plateedit.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "roofplan/fusezu.h"
#include "roofplan/modulefit.h"
#include "roofplan/planinputinfo.h"
#include "roofplan/yane.h"
#include "roofplan/ui/fsztoolimages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

namespace {
namespace fszbuildingeditor_detail {

constexpr double kBuildingDegree = std::numbers::pi / 180.0;
// Limit below which a side of a structure or the shift of a drag counts as zero.
constexpr double kBuildingSamePoint = 0.0004;

std::string Stripped(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    // The text has a character other than blank here, so find_last_not_of finds one too and the
    // length is at least 1.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A text that is a number, read whole.
bool ReadAngle(const std::string& text, double& value) {
    const std::string t = Stripped(text);
    if (t.empty()) {
        return false;
    }
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // Refuses text without a number, text with something after it, such as "12x", and infinity or
    // NaN. The value is left untouched on failure, which AngleKey relies on to fall back to the
    // stored angle.
    if (end == t.c_str() || *end != '\0' || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

// Brings an angle into the range above -180 up to and including 180: 190 becomes -170, and -180
// becomes 180. The value must be finite, or the loops would not end.
double Wrapped(double v) {
    while (v > 180.0) {
        v -= 360.0;
    }
    while (v <= -180.0) {
        v += 360.0;
    }
    return v;
}

// Rotates about the origin: (1, 0) turned by 90 degrees gives (0, 1). A negative angle undoes the
// turn, which ApplyDrag uses to go into a structure's frame and back.
TPoint2 TurnedBy(TPoint2 p, double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return TPoint2(c * p.x - s * p.y, s * p.x + c * p.y);
}

// The building built again from its plan's first roof, as a command: the
// roof with its faces, the items on them and the plan-mode flag before and
// after, the items fitted to the faces again either way.
class TComRebuildBuilding : public Dvk::Command::TCommand {
public:
    explicit TComRebuildBuilding(Tbuild& building) : building_(building) {}

    // Does the rebuild itself and records the state on both sides of it, so it must succeed before
    // the command is handed to the history. On failure the building is put back as it was.
    bool Build() {
        before_ = Snapshot();
        if (!building_.MakeFromRoofPlan()) {
            Restore(before_);
            return false;
        }
        after_ = Snapshot();
        return true;
    }
    void Execute() override { Restore(after_); }
    void Undo() override { Restore(before_); }

private:
    struct TState {
        // Empty when the plan has no first roof; Restore then leaves the roof alone.
        std::shared_ptr<TYane> roof;
        TFusezu::TItemCopies items;
        bool checked = false;
    };
    TState Snapshot() const {
        TState state;
        state.checked = building_.PlanChecked;
        if (const TYane* roof = building_.Plan.GetYane(0)) {
            state.roof = std::make_shared<TYane>();
            state.roof->Assign(roof);
        }
        state.items = building_.Plan.CopyItemsOnFaces();
        return state;
    }
    void Restore(const TState& state) {
        building_.PlanChecked = state.checked;
        if (TYane* roof = building_.Plan.GetYane(0); roof && state.roof) {
            // The roof is overwritten in place rather than replaced, so pointers to the TYane stay
            // valid across undo and redo.
            roof->Assign(state.roof.get());
        }
        // Comes after the roof, because the items are fitted to the faces that Assign has just put
        // back.
        building_.Plan.GiveBackItemsOnFaces(state.items);
    }

    // A reference, so the command must not outlive the building; the editor's destructor releases
    // the history first for this reason.
    Tbuild& building_;
    TState before_;
    TState after_;
};

} // namespace fszbuildingeditor_detail
} // namespace

TFszBuildingEditor::TFszBuildingEditor(const Tbuild& building, const Tpv* database,
                                       const Cad::Fusezu::TInputInfoForBuilding& info,
                                       int* hours)
    : TFszEditor() {
    const auto& strings = Translation::Texts();
    confirm = std::make_unique<Cad::Fusezu::TConfirmPlan>(UnescapeNewlines(strings.Fusezu.Msg4));
    setubi_ = info.setubi;
    new_group_text_ = strings.Common.new_item;
    building_ = std::make_unique<Tbuild>(building);
    building_->Plan = building.Plan;
    fusezu = &building_->Plan;
    // The plan copy must record into this editor's history, so it gets the manager before anything
    // below can change it.
    fusezu->com_manager = com_manager;
    owner_object = building_.get();
    pv_db = database;
    fsz_info = &fusezu->info;
    default_info = std::make_unique<TFusezu_info>(info.fusezu_info);
    default_param = std::make_unique<Tmdl_set_param>(info.mdl_set_param);
    // A plan that already has its own settings keeps them; the defaults fill in only a plan that
    // was never given any.
    if (!fusezu->info_set) {
        fusezu->info = *default_info;
        fusezu->mdl_set_param = *default_param;
        fusezu->info_set = true;
    }
    hours_ = hours;
    // Edits work on this copy of the hours. The caller's variable is not written until Ok, and
    // hours may be null.
    hours_value_ = hours ? *hours : 0;
    // A plan read from a file has no faces yet: the building makes them.
    if (fusezu->GetYane(0) && fusezu->GetYane(0)->GetYanemenCount() == 0) {
        building_->MakeFromRoofPlan();
    }
    InitEditor();
    RefreshModuleSize();
    pictures = info.pictures;
    // Chooses the "new" entry, so a fresh editor starts with no rack group selected.
    FillGroupList(-1);
    UpdateControls();
}

TFszBuildingEditor::~TFszBuildingEditor() {
    // The history goes while the building's plan is still there.
    ReleaseHistory();
    // Points into building_, so it is cleared before the building goes and before the base
    // destructor runs.
    fusezu = nullptr;
    building_.reset();
}

// ---- controls ----

void TFszBuildingEditor::UpdateControls() {
    // The listener is set aside while the base runs and called at the end, so that it sees the
    // controls after the building's own changes and not the base's half-way state.
    auto notify = std::move(OnControlsChanged);
    TFszEditor::UpdateControls();
    OnControlsChanged = std::move(notify);
    TFszControls& c = controls_;
    c.Caption = Translation::Texts().Fusezu.FramingBuilding;
    for (const char* name : {"tbt_demado", "Menu_demado_input", "Menu_kill_demado",
                             "Panel_fusezu_dodai", "Menu_yane"}) {
        c.Visible[name] = false;
        c.Enabled[name] = false;
    }
    c.Visible["Menu_yane_input"] = true;
    // The base has just set the controls anew, so the module labels are filled again from the
    // current choice. selected_group is also looked up afresh from its text.
    ChooseGroup(group_choice_.empty() ? new_group_text_ : group_choice_);
    if (OnControlsChanged) {
        OnControlsChanged();
    }
}

Tmdl_set_param TFszBuildingEditor::GetLayoutParam() const {
    return fusezu->mdl_set_param;
}

std::string TFszBuildingEditor::GetKindName(int kind) const {
    const auto& items = Translation::Texts().Items;
    // Kinds outside the range from kRoof to kNoInstallArea have no name here and give an empty
    // text.
    if (kind < TPlanCommandState::kRoof || kind > TPlanCommandState::kNoInstallArea) {
        return {};
    }
    if (kind == TPlanCommandState::kModuleArray) {
        return items.Array;
    }
    if (kind == TPlanCommandState::kChimney) {
        return items.Structure;
    }
    return TFszEditor::GetKindName(kind);
}

std::string TFszBuildingEditor::DeletionQuestion(int kind) const {
    const auto& texts = Translation::Texts().Fusezu;
    if (kind == TPlanCommandState::kModuleArray) {
        return texts.KillArray;
    }
    if (kind == TPlanCommandState::kChimney) {
        return texts.KillStructure;
    }
    return TFszEditor::DeletionQuestion(kind);
}

// ---- input ----

bool TFszBuildingEditor::BlockToolDown() const {
    // While this holds, the object angle is kept between 0 and 90 degrees instead of the full
    // turn; ClampAngle and AngleTyped both ask it.
    return input.Active && input.Mode == TPlanCommandState::kChimney;
}

void TFszBuildingEditor::SetInputMode(int mode) {
    if (mode == TPlanCommandState::kModuleArray) {
        // Arrays in a building are laid by dragging a rectangle, so the array tool is turned into
        // the rack rectangle before the base sees the mode.
        mode = TPlanCommandState::kRackRectangle;
    }
    if (mode == TPlanCommandState::kDormer) {
        return; // a building has no dormers
    }
    // Read before the base call, which may change it, and put back below for roof input.
    const bool choko = fsz_info->choko;
    TFszEditor::SetInputMode(mode);
    if (mode == TPlanCommandState::kRoof) {
        fsz_info->choko = choko; // roof input keeps the constraint as it was
    }
    if (mode == TPlanCommandState::kRackRectangle && input.Active) {
        fsz_info->disp_module = true;
        // The base starts a module preview; racks draw a rubber band.
        drag.End();
        drag_active = false;
        input.ItemPlate = nullptr;
        module_cell_.reset();
        UpdateDisplayMenus();
    }
    if (BlockToolDown()) {
        // Runs after the base has set input.Mode, which BlockToolDown reads. Picking the structure
        // tool therefore changes the shared angle: -30 becomes 0 and 120 becomes 90.
        fsz_info->muki = ClampAngle(fsz_info->muki);
    }
    controls_.Visible["Button_direct_input"] =
        mode == TPlanCommandState::kRoof || mode == TPlanCommandState::kChimney ||
        mode == TPlanCommandState::kNoInstallArea || mode == TPlanCommandState::kRackRectangle;
    if (OnControlsChanged) {
        OnControlsChanged();
    }
}

double TFszBuildingEditor::RectangleRotation() const {
    // The opposite sign of the turn in AddChimney: that one turns plan points into the upright
    // frame, this one turns an upright rectangle into the plan.
    return -fsz_info->muki;
}

// Places a structure whose opposite corners are the two clicked points and whose sides are turned
// by the object angle. Returns true only when it has been added; a click pair that is too thin is
// dropped without a message.
bool TFszBuildingEditor::AddChimney(TPoint2 first, TPoint2 second) {
    const auto& strings = Translation::Texts();
    if (!CanAddChimney()) {
        return false;
    }
    const double a = fsz_info->muki * fszbuildingeditor_detail::kBuildingDegree;
    // The diagonal is measured in the structure's own frame, because plan differences say nothing
    // about its sides once it is turned. At 45 degrees a diagonal of (1, 1) turns into (0, 1.41):
    // one side is zero, so it is refused.
    const TPoint2 d =
        fszbuildingeditor_detail::TurnedBy(TPoint2(second.x - first.x, second.y - first.y), a);
    if (std::fabs(d.x) < fszbuildingeditor_detail::kBuildingSamePoint ||
        std::fabs(d.y) < fszbuildingeditor_detail::kBuildingSamePoint) {
        return false;
    }
    if (static_cast<int>(fusezu->GetEntotuList().size()) >= kMaxObstacles) {
        Message::GetMessageSink().ShowMessage(
            strings.Fusezu.Msg10 + " (" + strings.Items.Chimney + ")", Message::mtWarning,
            {Message::mbOK});
        return false;
    }
    TYane* roof = fusezu->GetYane(0);
    if (!roof) {
        return false;
    }
    for (int i = 0; i < roof->GetYanemenCount(); ++i) {
        TYanemen* face = roof->GetYanemen(i);
        // Both clicked points must lie on the same face, its margin included; otherwise the next
        // face is tried.
        if (!face || !face->outline || face->outline->ContainsWithMargin(first) < 0 ||
            face->outline->ContainsWithMargin(second) < 0) {
            continue;
        }
        auto block = std::make_unique<TEntotu>();
        block->Place(first, second, *face, false, 1, fsz_info->muki);
        // A negative kind after Place ends the whole attempt, unlike a footprint that does not
        // fit, which only moves the search on to the next face.
        if (block->ObstacleKind < 0) {
            return false;
        }
        // Turned by the object angle, the other two corners may stand past
        // the face although the two clicked ones lie on it: the whole
        // footprint must.
        if (!block->PlanPlate || !block->FitsInFace(*block->PlanPlate, *face, false)) {
            continue;
        }
        block->SetFace(face);
        fusezu->AddItem(std::move(block));
        UpdateInstallableAreas();
        // Asked again after adding: once no further structure can be added, the tool is put down.
        if (!CanAddChimney()) {
            ResetInput();
        }
        UpdateControls();
        Invalidate();
        return true;
    }
    // Reached when no face holds the whole footprint, also when the two points lie on different
    // faces.
    Message::TErrorDialog().Show(strings.Fusezu.msg_StructureOverRoofEdge);
    return false;
}

// ---- picking and dragging ----

bool TFszBuildingEditor::HitTestItems(TPoint2 p) {
    // An existing pick is kept as it is, so the caller must clear it to have the point tested
    // anew.
    if (pick.Active) {
        return true;
    }
    // Drops the chosen group first; it is set again below only if a rack is hit.
    FillGroupList(-1);
    const auto pickAs = [this](int32_t mode, int32_t index, const Tplate* plate) {
        pick.Active = true;
        pick.Mode = mode;
        pick.ItemIndex = index;
        pick.ItemPlate = plate;
        pick.Step = 1;
        return true;
    };
    // The order of the tests is the order of precedence: racks, structures, no-install areas,
    // roofs, pictures. The first hit wins, and kinds that are switched off in the display cannot
    // be picked.
    if (fsz_info->disp_module) {
        for (TF_Panel* rack : fusezu->GetPanelList()) {
            if (rack->type < 0) {
                continue;
            }
            for (int i = 0; i < TF_Panel::kMaxModules; ++i) {
                const TPlanModule& cell = rack->cells[static_cast<std::size_t>(i)];
                if (cell.IsUsed() && cell.plan_plate && cell.plan_plate->GetPointCount() >= 3 &&
                    cell.plan_plate->Contains(p.x, p.y)) {
                    // The pick names the rack in PickedArray and the single module in ItemIndex,
                    // so a hit between the modules of a rack does not pick it.
                    pick.PickedArray = rack;
                    FillGroupList(rack->group_no);
                    return pickAs(TPlanCommandState::kModuleArray, i, cell.plan_plate.get());
                }
            }
        }
    }
    if (fsz_info->disp_shogai) {
        const std::vector<TEntotu*> blocks = fusezu->GetEntotuList();
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            TEntotu* b = blocks[i];
            // Structures are tested with Contains, whereas areas and roofs use ContainsWithMargin.
            if (b->ObstacleKind >= 0 && b->PlanPlate && b->PlanPlate->GetPointCount() >= 3 &&
                b->PlanPlate->Contains(p.x, p.y)) {
                pick.PickedChimney = b;
                return pickAs(TPlanCommandState::kChimney, static_cast<int32_t>(i),
                              b->PlanPlate.get());
            }
        }
        const std::vector<TShogai*> areas = fusezu->GetShogaiList();
        for (std::size_t i = 0; i < areas.size(); ++i) {
            TShogai* a = areas[i];
            if (a->RoofNumber >= 0 && a->PlanPlate && a->PlanPlate->GetPointCount() >= 3 &&
                a->PlanPlate->ContainsWithMargin(p) >= 0) {
                pick.PickedArea = a;
                return pickAs(TPlanCommandState::kNoInstallArea, static_cast<int32_t>(i),
                              a->PlanPlate.get());
            }
        }
    }
    if (fsz_info->disp_yane) {
        for (TYane* roof : fusezu->GetYaneList()) {
            if (roof->roof_no >= 0 && roof->outline.ContainsWithMargin(p) >= 0) {
                pick.PickedRoof = roof;
                return pickAs(TPlanCommandState::kRoof, roof->roof_no, &roof->outline);
            }
        }
    }
    if (fsz_info->disp_line) {
        // Runs from the last picture to the first, so where pictures overlap the later one is
        // picked.
        for (int i = static_cast<int>(fusezu->pictures.size()) - 1; i >= 0; --i) {
            TDraftPicture* picture = fusezu->pictures[static_cast<std::size_t>(i)];
            if (picture->IsVisible() && picture->Contains(p)) {
                pick.PickedPicture = picture;
                Tplate& outline = picture->GetOutline();
                // The pick keeps a pointer to this outline, so its view points are brought up to
                // date before it is handed over.
                outline.CopyPointsToView(false);
                return pickAs(TPlanCommandState::kPicture, i, &outline);
            }
        }
    }
    pick.Active = false;
    pick.Mode = TPlanCommandState::kNone;
    return false;
}

bool TFszBuildingEditor::ApplyDrag(TPoint2 q) {
    const TPoint2 start = pick.DragStart;
    // Only roofs and structures need the building's own handling; other kinds go to the base.
    // After an array was dragged, the group list is filled again with that rack's group selected.
    if (pick.Mode != TPlanCommandState::kRoof && pick.Mode != TPlanCommandState::kChimney) {
        const bool changed = TFszEditor::ApplyDrag(q);
        if (changed && pick.Mode == TPlanCommandState::kModuleArray && pick.PickedArray) {
            FillGroupList(pick.PickedArray->group_no);
        }
        return changed;
    }
    if (std::fabs(q.x - start.x) < fszbuildingeditor_detail::kBuildingSamePoint &&
        std::fabs(q.y - start.y) < fszbuildingeditor_detail::kBuildingSamePoint) {
        return false;
    }
    // Corners and edges are given the target point twice, while a drag of the whole plate needs
    // both start and target for its shift. Another hit part moves nothing and returns false.
    const auto move = [this, start](Tplate& plate, TPoint2 to, TPoint2 from, bool keep) {
        switch (pick.HitPart) {
        case kHitVertex: plate.DragEdit(to, to, pick.PartIndex, kDragVertex, keep); break;
        case kHitEdge: plate.DragEdit(to, to, pick.PartIndex, kDragEdge, keep); break;
        case kHitInside: plate.DragEdit(to, from, 0, kDragAll, keep); break;
        default: return false;
        }
        (void)start;
        return true;
    };
    bool changed = false;
    if (pick.Mode == TPlanCommandState::kRoof) {
        TYane* picked = pick.PickedRoof;
        const int index = fusezu->IndexOfItem(picked);
        if (!picked || index < 0) {
            return false;
        }
        // The edit is made on a copy, so an outline with fewer than three points or one that
        // crosses itself is rejected without touching the plan.
        TYane copy;
        copy.Assign(picked);
        if (!move(copy.outline, q, start, fsz_info->choko) || copy.outline.GetPointCount() < 3 ||
            copy.outline.IsSelfIntersecting()) {
            return false;
        }
        copy.outline.CopyViewToPoints();
        com_manager->BeginGroup();
        // The new outline has to be in the plan before the rebuild, which reads the plan's first
        // roof. The group ties both to one undo step.
        com_manager->Execute(NewComSetPlanItem(*fusezu, index, copy));
        // A rebuild that succeeds but leaves the roof without faces is treated as a failure too,
        // and the whole group is cancelled.
        if (RebuildHouseFromRoof() && fusezu->GetYane(0)->GetYanemenCount() > 0) {
            com_manager->EndGroup(std::string());
            changed = true;
        } else {
            com_manager->CancelGroup();
            // The cancel should have brought back the old roof. If even that one does not build,
            // RebuildHouseFromRoof is run once more, and its failure branch removes the roof.
            if (!HouseBuildsFromRoof()) {
                RebuildHouseFromRoof();
            }
        }
    } else {
        TEntotu* block = pick.PickedChimney;
        const int index = fusezu->IndexOfItem(block);
        TYane* roof = fusezu->GetYane(0);
        // The structure stays on the face it stands on; a drag cannot carry it over to another
        // one.
        TYanemen* face = roof && block ? roof->GetYanemen(block->face_index) : nullptr;
        if (!block || index < 0 || !face || !block->PlanPlate) {
            return false;
        }
        // The grip moves in the block's own frame, where its sides are upright.
        const double a = block->Angle * fszbuildingeditor_detail::kBuildingDegree;
        Tplate plate(*block->PlanPlate);
        TPoint3* v = plate.EditViewPoints();
        for (int i = 0; i < plate.GetPointCount(); ++i) {
            const TPoint2 t = fszbuildingeditor_detail::TurnedBy(TPoint2(v[i].x, v[i].y), a);
            v[i].x = t.x;
            v[i].y = t.y;
        }
        // Grip target and start are turned by the same angle as the corners, so all of them are in
        // one frame. For a structure at 90 degrees, a plan shift of (0, 1) arrives here as (-1,
        // 0).
        if (!move(plate, fszbuildingeditor_detail::TurnedBy(q, a),
                  fszbuildingeditor_detail::TurnedBy(start, a), true)) {
            return false;
        }
        v = plate.EditViewPoints();
        // Turns the moved corners back into the plan, since FitsInFace and Place work with plan
        // coordinates.
        for (int i = 0; i < plate.GetPointCount(); ++i) {
            const TPoint2 t = fszbuildingeditor_detail::TurnedBy(TPoint2(v[i].x, v[i].y), -a);
            v[i].x = t.x;
            v[i].y = t.y;
        }
        plate.CopyViewToPoints();
        if (plate.GetPointCount() < 4 || !block->FitsInFace(plate, *face, false)) {
            return false;
        }
        // Corners 0 and 2 are opposite, which is what Place expects. The structure's own angle is
        // passed, not the current object angle, so dragging does not turn it.
        const TPoint3& c0 = plate.GetViewPoint(0);
        const TPoint3& c2 = plate.GetViewPoint(2);
        TEntotu copy(*block);
        copy.Place(TPoint2(c0.x, c0.y), TPoint2(c2.x, c2.y), *face, false, 1, block->Angle);
        if (copy.ObstacleKind < 0) {
            return false;
        }
        copy.SetFace(face);
        // Replaces the item with the edited copy through the history, so the drag can be undone.
        com_manager->Execute(NewComSetPlanItem(*fusezu, index, copy));
        changed = true;
    }
    if (changed) {
        UpdateInstallableAreas();
        UpdateControls();
    }
    Invalidate();
    return changed;
}

void TFszBuildingEditor::DoubleClick(int px, int py) {
    if (input.Active) {
        return;
    }
    pointer_pixel = TPoint{px, py};
    pointer_point = ScreenToPlan(px, py);
    if (!pick.Active) {
        pick.Step = 1;
        HitTestItems(pointer_point);
    }
    // Areas and pictures are edited by the base, which still needs the active pick, so this comes
    // before the pick is switched off.
    if (pick.Active && (pick.Mode == TPlanCommandState::kNoInstallArea ||
                        pick.Mode == TPlanCommandState::kPicture)) {
        TFszEditor::DoubleClick(px, py);
        return;
    }
    mouse_down_enabled = false;
    // The kind is saved before Active is cleared. The Picked pointers are still read below, so
    // ClearPick has to wait until the end.
    const int kind = pick.Active ? pick.Mode : TPlanCommandState::kNone;
    pick.Active = false;
    pick.Step = 0;
    const auto& strings = Translation::Texts();
    TYane* roof = fusezu->GetYane(0);
    TPlanItem* item = nullptr;
    if (kind == TPlanCommandState::kChimney) {
        item = pick.PickedChimney;
    } else if (kind == TPlanCommandState::kModuleArray) {
        item = pick.PickedArray;
    }
    TYanemen* face = item && roof ? roof->GetYanemen(item->face_index) : nullptr;
    if (item && face && OnEditItem) {
        // Read before the dialog runs, because the edit may remove or replace the rack that
        // PickedArray points to.
        const int32_t group =
            kind == TPlanCommandState::kModuleArray ? pick.PickedArray->group_no : -1;
        const std::size_t arrays = fusezu->GetPanelList().size();
        com_manager->BeginGroup();
        std::string caption;
        // Whatever the dialog changed forms one undo step, named by the caption it returns; when
        // it reports false, all of it is taken back.
        if (OnEditItem(*item, *face, caption)) {
            com_manager->EndGroup(strings.Undo.Edit + caption);
            if (kind == TPlanCommandState::kModuleArray) {
                // The same number of arrays means the group can stay selected; if the edit changed
                // the number, the list falls back to "new".
                FillGroupList(fusezu->GetPanelList().size() == arrays ? group : -1);
            }
        } else {
            com_manager->CancelGroup();
        }
    }
    ClearPick();
    UpdateInstallableAreas();
    UpdateControls();
    Invalidate();
}

// ---- deletion and history ----

void TFszBuildingEditor::DeletePickedItem() {
    const bool rack = pick.Active && pick.Mode == TPlanCommandState::kModuleArray;
    // Taken before the base deletes the rack. Afterwards the group stays selected if it has other
    // racks, otherwise the list goes to "new".
    const int32_t group = rack && pick.PickedArray ? pick.PickedArray->group_no : -1;
    TFszEditor::DeletePickedItem();
    if (rack) {
        FillGroupList(group);
    }
}

void TFszBuildingEditor::DeleteItemsOfKind(int kind, bool ask) {
    TFszEditor::DeleteItemsOfKind(kind, ask);
    // The chosen group may have lost its racks, and selected_group would then point to one that is
    // gone.
    FillGroupList(-1);
}

bool TFszBuildingEditor::DeleteAll() {
    const bool deleted = TFszEditor::DeleteAll();
    FillGroupList(-1);
    return deleted;
}

void TFszBuildingEditor::AfterHistoryStep() {
    // Undo and redo can bring racks back or take them away, so the list and selected_group are
    // made again from the plan.
    FillGroupList(-1);
}

// Makes the building again from its first roof and records that in the history. Returns false
// without a usable roof, and also when the roof does not build, in which case the roof is deleted.
bool TFszBuildingEditor::RebuildHouseFromRoof() {
    TYane* roof = fusezu->GetYane(0);
    if (!roof || roof->roof_no < 0) {
        return false;
    }
    auto command = std::make_unique<fszbuildingeditor_detail::TComRebuildBuilding>(*building_);
    if (!command->Build()) {
        // The deletion is asked for without a question and then merged with the step before it, so
        // one undo takes back both.
        DeleteItemsOfKind(TPlanCommandState::kRoof, false);
        com_manager->MergeLastTwo();
        return false;
    }
    // Build has already changed the building; executing the command sets the same state once more
    // and puts it into the history.
    com_manager->Execute(command.release());
    // The racks the new faces no longer hold go in the same step.
    if (roof->GetYanemenCount() > 0) {
        const std::vector<TModulesOffFace> removed = DropModulesOffFaces(*fusezu);
        if (!removed.empty()) {
            Message::TInfoDialog().Show(ModulesOffFacesText(removed));
        }
    }
    return true;
}

bool TFszBuildingEditor::HouseBuildsFromRoof() const {
    // MakeFromRoofPlan changes the object it is called on, so the question is put to a copy and
    // the edited building and its history stay as they are.
    Tbuild probe(*building_);
    probe.Plan = building_->Plan;
    return probe.MakeFromRoofPlan();
}

// ---- groups ----

void TFszBuildingEditor::FillGroupList(int32_t group) {
    // Rebuilds the list from the racks in the plan and selects the given group. A group of -1, or
    // one that no rack has any more, selects "new".
    group_entries_.clear();
    group_entries_.push_back(new_group_text_);
    for (const TF_Panel* rack : fusezu->GetPanelList()) {
        if (rack->type < 0) {
            continue;
        }
        const std::string text = std::to_string(rack->group_no);
        // Racks of one group share an entry: racks in groups 2, 10 and 2 give the entries "10" and
        // "2" beside the one for "new".
        if (std::find(group_entries_.begin(), group_entries_.end(), text) == group_entries_.end()) {
            group_entries_.push_back(text);
        }
    }
    // A list sorted as text: 10 before 2.
    std::sort(group_entries_.begin(), group_entries_.end());
    const std::string wanted = std::to_string(group);
    const bool listed = group >= 0 && std::find(group_entries_.begin(), group_entries_.end(),
                                                wanted) != group_entries_.end();
    ChooseGroup(listed ? wanted : new_group_text_);
    if (OnGroupsChanged) {
        OnGroupsChanged();
    }
}

void TFszBuildingEditor::ChooseGroup(const std::string& entry) {
    group_choice_ = entry;
    // Cleared first, so that a pointer from an earlier rack list cannot survive when no rack
    // matches.
    selected_group = nullptr;
    TFszControls& c = controls_;
    if (entry != new_group_text_) {
        for (const TF_Panel* rack : fusezu->GetPanelList()) {
            // The first rack of the group stands for all of it and supplies the maker and type
            // shown in the labels.
            if (rack->type >= 0 && std::to_string(rack->group_no) == entry) {
                selected_group = rack;
                break;
            }
        }
    }
    if (selected_group) {
        c.Texts["LblModuleMaker"] = selected_group->maker;
        c.Texts["LblModuleKata"] = selected_group->kata;
        c.Enabled["LblModuleMaker"] = c.Enabled["LblModuleKata"] = false;
    } else {
        // Also reached when the entry names a group that no longer exists, so the choice text is
        // reset to match the empty selection.
        group_choice_ = new_group_text_;
        UpdateModuleLabels();
        c.Enabled["LblModuleMaker"] = c.Enabled["LblModuleKata"] = true;
    }
    Invalidate();
}

int TFszBuildingEditor::MarkedGroup() const {
    return selected_group ? selected_group->group_no : -1;
}

// ---- racks ----

bool TFszBuildingEditor::AutoPlaceModules() {
    TYane* roof = fusezu->GetYane(0);
    if (!roof || GetRoofCount() == 0) {
        return false;
    }
    UpdateInstallableAreas();
    com_manager->BeginGroup();
    // Called inside the group, so that undoing the layout also brings back the previous layout
    // angle.
    SetLayoutDirection();
    // The list is kept for the rest of the method: it is the source for the deletions and later
    // tells whether there was anything to remove.
    const std::vector<TF_Panel*> arrays = fusezu->GetPanelList();
    for (auto it = arrays.rbegin(); it != arrays.rend(); ++it) {
        fusezu->DeleteItem(*it);
    }
    int laid = 0;
    for (int i = 0; i < roof->GetYanemenCount(); ++i) {
        const TYanemen* face = roof->GetYanemen(i);
        if (!face) {
            continue;
        }
        for (auto& rack : face->AutoLayoutRacks(*fusezu)) {
            if (static_cast<int>(fusezu->GetPanelList().size()) >= kMaxRacks) {
                // Leaves only the loop over this face's racks. The count stays at the limit, so
                // later faces add nothing either.
                break;
            }
            fusezu->AddItem(std::move(rack));
            ++laid;
        }
    }
    // With no racks before and none laid there is nothing to undo, and the cancel also drops the
    // change of angle. If old racks were removed, the step must stay.
    if (laid == 0 && arrays.empty()) {
        com_manager->CancelGroup();
    } else {
        com_manager->EndGroup("[" + AutoPlaceCaption + "]");
    }
    UpdateInstallableAreas();
    FillGroupList(-1);
    return laid > 0;
}

// Fills the dragged rectangle with racks on the first face. It returns false when the limit was
// already reached or there is no face, but true even if no rack fitted into the rectangle.
bool TFszBuildingEditor::PlaceRacksInRect(TPoint2 first, TPoint2 second) {
    const auto& strings = Translation::Texts();
    if (static_cast<int>(fusezu->GetPanelList().size()) >= kMaxRacks) {
        Message::GetMessageSink().ShowMessage(
            strings.Fusezu.Msg10 + " (" + strings.Items.Array + ")", Message::mtWarning,
            {Message::mbOK});
        ResetInput();
        return false;
    }
    TYane* roof = fusezu->GetYane(0);
    const TYanemen* face = roof ? roof->GetYanemen(0) : nullptr;
    if (!face) {
        return false;
    }
    UpdateInstallableAreas();
    // The rectangle is upright in the turned frame of the racks, not in the plan, so both corners
    // are converted before the fill.
    const TPoint2 from = face->PlanToTurned(first);
    const TPoint2 to = face->PlanToTurned(second);
    int32_t group = -1;
    if (group_choice_ != new_group_text_) {
        double g = -1.0;
        // The entry is the group number as text, so "3" gives 3. For "new" the value stays -1,
        // which is passed to FillRacks as no existing group.
        if (fszbuildingeditor_detail::ReadAngle(group_choice_, g)) {
            group = static_cast<int32_t>(g);
        }
    }
    com_manager->BeginGroup();
    SetLayoutDirection();
    int laid = 0;
    int32_t placedGroup = group;
    for (auto& rack : face->FillRacks(*fusezu, from, to, group)) {
        // FillRacks may offer more racks than there is room for, so the limit is checked before
        // each one is added.
        if (static_cast<int>(fusezu->GetPanelList().size()) >= kMaxRacks) {
            break;
        }
        placedGroup = rack->group_no;
        fusezu->AddItem(std::move(rack));
        ++laid;
    }
    if (laid > 0) {
        com_manager->EndGroup(strings.Undo.Add + strings.Items.Array);
    } else {
        com_manager->CancelGroup();
    }
    // A new group stays on "new" in the list.
    FillGroupList(group);
    (void)placedGroup;
    // Shows the racks even if they were switched off, so that the result can be seen.
    fsz_info->disp_module = true;
    UpdateDisplayMenus();
    UpdateInstallableAreas();
    Invalidate();
    if (static_cast<int>(fusezu->GetPanelList().size()) >= kMaxRacks) {
        ResetInput();
    }
    return true;
}

// Both callers open a group first. Nothing is recorded when the angle is already the same, which
// avoids an empty change in the history.
void TFszBuildingEditor::SetLayoutDirection() {
    // The racks laid turn by the object angle; the layout keeps it with them,
    // in the same step.
    if (fusezu->mdl_set_param.muki != fsz_info->muki) {
        com_manager->Execute(
            new Dvk::Command::TComSetVar<double>(&fusezu->mdl_set_param.muki, fsz_info->muki));
    }
}

void TFszBuildingEditor::Ok() {
    // The base finishes first. Hours changed in the rack settings reach the caller here, and a
    // cancelled editor leaves the caller's variable as it was.
    TFszEditor::Ok();
    if (hours_) {
        *hours_ = hours_value_;
    }
}

bool TFszBuildingEditor::EditRackParam() {
    // The choice goes back to "new" before the dialog opens and stays there even if the dialog is
    // cancelled.
    if (group_choice_ != new_group_text_) {
        ChooseGroup(new_group_text_);
        if (OnGroupsChanged) {
            OnGroupsChanged();
        }
    }
    bool ok = false;
    if (OnEditRackParam) {
        int hours = hours_value_;
        // The dialog fills in copies of the hours and the layout, so a cancel needs no undo.
        Tmdl_set_param edited = fusezu->mdl_set_param;
        std::string caption;
        ok = OnEditRackParam(fusezu->mdl_set_param, hours, edited, caption);
        if (ok) {
            // The hours go through the history too, and reach the caller only
            // when the editor closes with OK.
            com_manager->BeginGroup();
            // Both commands write through pointers to members of this editor and its plan, which
            // is why the history must be released before the plan goes.
            com_manager->Execute(
                new Dvk::Command::TComSetVar<Tmdl_set_param>(&fusezu->mdl_set_param, edited));
            if (hours != hours_value_) {
                com_manager->Execute(new Dvk::Command::TComSetVar<int>(&hours_value_, hours));
            }
            com_manager->EndGroup(Translation::Texts().Undo.Edit + caption);
            UpdateInstallableAreas();
        }
    }
    UpdateControls();
    Invalidate();
    return ok;
}

// ---- the object angle ----

double TFszBuildingEditor::ObjectAngle() const {
    return fsz_info->muki;
}

int TFszBuildingEditor::ToolImage(int mode, bool active) const {
    namespace I = FszToolImages;
    switch (mode) {
    case TPlanCommandState::kRoof: return active ? I::kBuildingActive : I::kBuilding;
    case TPlanCommandState::kModuleArray: return active ? I::kRackActive : I::kModule;
    case TPlanCommandState::kChimney: return active ? I::kStructureActive : I::kStructure;
    default: return TFszEditor::ToolImage(mode, active);
    }
}

void TFszBuildingEditor::TakeDirectAngle(double muki) {
    fsz_info->muki = ClampAngle(muki);
}

double TFszBuildingEditor::ClampAngle(double v) const {
    // With the structure tool, -15 becomes 0 and 120 becomes 90; otherwise 190 is wrapped to -170.
    // In both cases the result is an angle that AngleTyped would store.
    return BlockToolDown() ? std::clamp(v, 0.0, 90.0) : fszbuildingeditor_detail::Wrapped(v);
}

// Follows the box while the user is typing. A value in range is stored as typed and one out of
// range is left out, not corrected, so the text is not changed under the cursor.
bool TFszBuildingEditor::AngleTyped(const std::string& text) {
    double v = 0.0;
    // Half-typed text such as "-" is not an error: the angle stays and the result is true.
    if (!fszbuildingeditor_detail::ReadAngle(text, v)) {
        Invalidate();
        return true;
    }
    // The small tolerance lets values rounded at 0 or 90 through. Without the structure tool, -180
    // is left out because the same direction is held as 180.
    const bool store = BlockToolDown() ? (v >= -0.0004 && v <= 90.0004) : (v > -180.0 && v <= 180.0);
    if (store) {
        fsz_info->muki = v;
    }
    Invalidate();
    // The result has a wider limit than the storing: 270 is not stored yet gives true, while 400
    // gives false. AngleLeft later turns 270 into -90.
    return std::fabs(v) <= 360.0;
}

// Settles the angle when the box is left: a number is clamped or wrapped, and for other text the
// last stored angle is shown again.
std::string TFszBuildingEditor::AngleLeft(const std::string& text) {
    double v = 0.0;
    if (fszbuildingeditor_detail::ReadAngle(text, v)) {
        fsz_info->muki = ClampAngle(v);
    }
    const std::string shown = FormatFixed(fsz_info->muki, 2);
    // Reads the shown text back, so the stored angle equals the two decimals on screen: 12.348 is
    // shown and kept as 12.35.
    fszbuildingeditor_detail::ReadAngle(shown, fsz_info->muki);
    Invalidate();
    return shown;
}

std::string TFszBuildingEditor::AngleKey(int key, const std::string& text) {
    double step = 0.0;
    switch (key) {
    case kKeyPageUp: step = 5.0; break;
    case kKeyPageDown: step = -5.0; break;
    case kKeyUp: step = 1.0; break;
    case kKeyDown: step = -1.0; break;
    default: return text;
    }
    // An empty box stays empty; there is no value to step from.
    if (fszbuildingeditor_detail::Stripped(text).empty()) {
        return text;
    }
    double v = fsz_info->muki;
    // Text that is not a number leaves v at the stored angle, so the step starts from there.
    fszbuildingeditor_detail::ReadAngle(text, v);
    // Wraps past the end of the range: "178" with Page Up gives 183 and then "-177.00". With the
    // structure tool down, 88 stops at "90.00" instead.
    const std::string shown = FormatFixed(ClampAngle(v + step), 2);
    AngleTyped(shown);
    return shown;
}
