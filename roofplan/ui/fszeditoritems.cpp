// The item input modes of the roof-plan editor: starting a mode, and the
// operations that turn the entered geometry into a roof, a dormer, a chimney,
// a no-install area or a module, each one undo step within the plan's limits;
// the house rebuilt from the roof as a command; picking the item under the
// pointer.

#include "roofplan/ui/fszeditor.h"

#include "core/message.h"
#include "localisation/transstring.h"
#include "model/house.h"
#include "roofplan/fusezu.h"
#include "roofplan/modulefit.h"

#include <cmath>
#include <memory>

namespace {
namespace fszeditoritems_detail {

constexpr double kItemSamePoint = 0.0004;

// The warning of a limit: "Msg10 (kind)".
void WarnLimit(const std::string& kind) {
    const auto& strings = Translation::Texts();
    Message::GetMessageSink().ShowMessage(strings.Fusezu.Msg10 + " (" + kind + ")",
                                          Message::mtWarning, {Message::mbOK});
}

bool Inside(const TYanemen& face, TPoint2 p) {
    return face.outline && face.outline->ContainsWithMargin(p) >= 0;
}

// The house built again from its plan's first roof, undone by putting back
// what the build changed: the house's own part, its wings and caches, the
// first roof (its outline is cleaned, its faces are made) and the items with
// the faces they sit on (a new shape numbers its faces anew, and the items
// follow their faces), then the items are fitted to the faces again.
class TComRebuildHouse : public Dvk::Command::TCommand {
public:
    explicit TComRebuildHouse(THouse& house) : house_(house) {}

    bool Build() {
        before_ = Snapshot();
        if (!house_.MakeFromRoofPlan()) {
            Restore(*before_);
            return false;
        }
        after_ = Snapshot();
        return true;
    }
    void Execute() override {
        if (after_) {
            Restore(*after_);
        }
    }
    void Undo() override {
        if (before_) {
            Restore(*before_);
        }
    }

private:
    struct TState {
        std::unique_ptr<THouse> body; // the house without its plan's items
        std::unique_ptr<TYane> roof;
        TFusezu::TItemCopies items;
    };
    std::unique_ptr<TState> Snapshot() const {
        auto state = std::make_unique<TState>();
        state->body = std::make_unique<THouse>();
        static_cast<Thouse_base&>(*state->body) = house_;
        state->body->SubRoofs = house_.SubRoofs;
        state->body->RoofFaceCache = house_.RoofFaceCache;
        state->body->WallCache = house_.WallCache;
        state->body->NeedsRebuild = house_.NeedsRebuild;
        if (const TYane* roof = house_.Plan.GetYane(0)) {
            state->roof = std::make_unique<TYane>();
            state->roof->Assign(roof);
        }
        state->items = house_.Plan.CopyItemsOnFaces();
        return state;
    }
    void Restore(const TState& state) {
        static_cast<Thouse_base&>(house_) = *state.body;
        house_.SubRoofs = state.body->SubRoofs;
        for (THus_child& child : house_.SubRoofs) {
            child.Parent = &house_;
        }
        house_.RoofFaceCache = state.body->RoofFaceCache;
        house_.WallCache = state.body->WallCache;
        house_.NeedsRebuild = state.body->NeedsRebuild;
        if (TYane* roof = house_.Plan.GetYane(0); roof && state.roof) {
            roof->Assign(state.roof.get());
        }
        house_.Plan.GiveBackItemsOnFaces(state.items);
    }

    THouse& house_;
    std::unique_ptr<TState> before_;
    std::unique_ptr<TState> after_;
};

} // namespace fszeditoritems_detail
} // namespace

void TFszEditor::SetInputMode(int mode) {
    if (mode == TPlanCommandState::kRoof && !CanAddRoof()) {
        ResetInput();
        return;
    }
    ResetInput();
    ClearPick();
    if (mode == TPlanCommandState::kNone) {
        Invalidate();
        return;
    }
    input.Mode = mode;
    input.Begin();
    input.Step = 1;
    points.clear();
    drag.start_point = drag.cur_point = TPoint2(Tdrag::kUnset, Tdrag::kUnset);
    switch (mode) {
    case TPlanCommandState::kRoof:
        fsz_info->disp_yane = true;
        fsz_info->choko = true;
        break;
    case TPlanCommandState::kModuleArray: {
        fsz_info->disp_module = true;
        // The module to be placed follows the pointer.
        const Tmdl_set_param& p = fusezu->mdl_set_param;
        module_cell_ = std::make_unique<Tplate>();
        module_cell_->SetRect(0.0, 0.0, p.mdl_xw + p.pitch_LR, p.mdl_yw + p.pitch_UD);
        module_cell_->CopyViewToPoints();
        input.ItemPlate = module_cell_.get();
        input.HitPart = 4;
        drag.Start(cursor_pixel, cursor_point, input, true);
        drag_active = true;
        break;
    }
    default:
        fsz_info->disp_shogai = true;
        break;
    }
    controls_.Visible["Button_direct_input"] = mode != TPlanCommandState::kModuleArray;
    UpdateDisplayMenus();
    UpdateSnapCheckBoxes();
    UpdateToolImages();
    if (OnControlsChanged) {
        OnControlsChanged();
    }
    UndoChanged();
    Invalidate();
}

bool TFszEditor::RebuildHouseFromRoof() {
    TYane* roof = fusezu->GetYane(0);
    if (!roof || roof->roof_no < 0 || face_mode) {
        return false;
    }
    auto command = std::make_unique<fszeditoritems_detail::TComRebuildHouse>(*house_);
    if (!command->Build()) {
        DeleteItemsOfKind(TPlanCommandState::kRoof, false);
        com_manager->MergeLastTwo();
        return false;
    }
    // Built already; running it again puts the same state in place.
    com_manager->Execute(command.release());
    // The modules the new faces no longer hold go in the same step.
    if (fusezu->GetYane(0) && fusezu->GetYane(0)->GetYanemenCount() > 0) {
        const std::vector<TModulesOffFace> removed = DropModulesOffFaces(*fusezu);
        if (!removed.empty()) {
            Message::TInfoDialog().Show(ModulesOffFacesText(removed));
        }
    }
    return true;
}

bool TFszEditor::HouseBuildsFromRoof() const {
    const TYane* roof = fusezu->GetYane(0);
    if (!roof || roof->roof_no < 0 || face_mode) {
        return false;
    }
    // Build restores the house when it fails, and Undo does when it worked.
    fszeditoritems_detail::TComRebuildHouse probe(*house_);
    if (!probe.Build()) {
        return false;
    }
    probe.Undo();
    return true;
}

bool TFszEditor::AddRoof() {
    if (!CanAddRoof()) {
        return false;
    }
    if (fusezu->GetYaneCount() >= 1) {
        fszeditoritems_detail::WarnLimit(RoofName());
        return false;
    }
    auto roof = std::make_unique<TYane>();
    roof->display_name = roof_name_;
    std::vector<TPoint2> outline = points;
    if (!roof->SetOutline(outline)) {
        return false;
    }
    // The roof and the house built from it are one step; a roof that yields
    // no house is taken out again and roof input starts anew.
    com_manager->BeginGroup();
    fusezu->AddItem(std::move(roof));
    if (RebuildHouseFromRoof()) {
        com_manager->EndGroup(std::string());
    } else {
        com_manager->CancelGroup();
    }
    UpdateInstallableAreas();
    ResetInput();
    Invalidate();
    if (CanAddRoof()) {
        SetInputMode(TPlanCommandState::kRoof);
    }
    return true;
}

namespace {
namespace fszeditoritems_detail {

// Whether the polygon of points entered in the editor's view (the face's own
// frame in the face editor) lies wholly on the face's outline on the plan:
// its corners on the face and none of its sides across the face's edge (a
// face with a valley cut into it holds corners whose sides leave it).
bool HoldsInView(const TYanemen& face, const std::vector<TPoint2>& corners, bool faceMode) {
    if (!face.outline || corners.size() < 3) {
        return false;
    }
    Tplate onPlan;
    for (const TPoint2& p : corners) {
        onPlan.AppendViewPointXY(faceMode ? face.TurnedToPlan(p) : p);
    }
    onPlan.CopyViewToPoints();
    onPlan.UpdateEdgeEquations();
    return face.outline->IsInside(onPlan);
}

// The face of the first roof (or the edited face) that holds the whole
// rectangle of two opposite corners (two clicked on one face may stand
// across a hip line from the other two). The rectangle is the one the item
// takes, upright in the face's own frame.
TYanemen* FaceOfCorners(TFusezu& plan, TYanemen* edited, bool faceMode, TPoint2 a, TPoint2 b) {
    const auto holds = [a, b, faceMode](const TYanemen& face) {
        const TPoint2 p = faceMode ? a : face.PlanToTurned(a);
        const TPoint2 q = faceMode ? b : face.PlanToTurned(b);
        // Its corners are in the face's own frame, whichever view took them.
        return HoldsInView(face, {p, TPoint2(p.x, q.y), q, TPoint2(q.x, p.y)}, true);
    };
    if (faceMode) {
        return edited && holds(*edited) ? edited : nullptr;
    }
    TYane* roof = plan.GetYane(0);
    if (!roof) {
        return nullptr;
    }
    for (int i = 0; i < roof->GetYanemenCount(); ++i) {
        TYanemen* face = roof->GetYanemen(i);
        if (face && holds(*face)) {
            return face;
        }
    }
    return nullptr;
}

} // namespace fszeditoritems_detail
} // namespace

bool TFszEditor::AddDormer(TPoint2 first, TPoint2 second) {
    if (!CanAddDormer() || std::fabs(first.x - second.x) < fszeditoritems_detail::kItemSamePoint ||
        std::fabs(first.y - second.y) < fszeditoritems_detail::kItemSamePoint) {
        return false;
    }
    if (fusezu->GetDemadoCount() >= kMaxObstacles) {
        fszeditoritems_detail::WarnLimit(Translation::Texts().Items.Domer);
        return false;
    }
    TYanemen* face =
        fszeditoritems_detail::FaceOfCorners(*fusezu, yanemen, face_mode, first, second);
    if (!face) {
        Message::TErrorDialog().Show(Translation::Texts().Fusezu.msg_DormerOverFaceEdge);
        return false;
    }
    auto dormer = std::make_unique<TDemado>();
    dormer->Place(first, second, *face, face_mode);
    dormer->SetFace(face);
    if (!fusezu->DormerShapeAllowed(*dormer, nullptr, *face)) {
        // As the dormer dialog refuses a shape that does not fit or meets another item.
        Message::TErrorDialog().Show(Translation::Texts().Fusezu.Msg0);
        return false;
    }
    fusezu->AddItem(std::move(dormer));
    // The modules under it and in its margin are drawn red at once.
    UpdateInstallableAreas();
    if (!CanAddDormer()) {
        ResetInput();
    }
    return true;
}

bool TFszEditor::AddChimney(TPoint2 first, TPoint2 second) {
    if (!CanAddChimney() || std::fabs(first.x - second.x) < fszeditoritems_detail::kItemSamePoint ||
        std::fabs(first.y - second.y) < fszeditoritems_detail::kItemSamePoint) {
        return false;
    }
    if (fusezu->GetEntotuCount() >= kMaxObstacles) {
        fszeditoritems_detail::WarnLimit(Translation::Texts().Items.Chimney);
        return false;
    }
    TYanemen* face =
        fszeditoritems_detail::FaceOfCorners(*fusezu, yanemen, face_mode, first, second);
    if (!face) {
        Message::TErrorDialog().Show(Translation::Texts().Fusezu.msg_ChimneyOverFaceEdge);
        return false;
    }
    auto chimney = std::make_unique<TEntotu>();
    chimney->Place(first, second, *face, face_mode, 0, 0.0);
    chimney->SetFace(face);
    fusezu->AddItem(std::move(chimney));
    UpdateInstallableAreas();
    if (!CanAddChimney()) {
        ResetInput();
    }
    return true;
}

bool TFszEditor::AddNoInstallArea() {
    outline_refusal_.clear();
    // Nothing may be added: nothing added (and nothing refused).
    if (!CanAddNoInstallArea()) {
        points.clear();
        return false;
    }
    if (points.size() <= 3) {
        points.clear();
        return false;
    }
    if (fusezu->GetShogaiCount() >= kMaxObstacles) {
        fszeditoritems_detail::WarnLimit(Translation::Texts().Items.Banned);
        points.clear();
        return false;
    }
    // The outline (every point but the closing click) on one face.
    const auto onFace = [this](const TYanemen& face) {
        return fszeditoritems_detail::HoldsInView(
            face, std::vector<TPoint2>(points.begin(), points.end() - 1), face_mode);
    };
    TYanemen* face = nullptr;
    if (face_mode) {
        face = yanemen && onFace(*yanemen) ? yanemen : nullptr;
    } else if (TYane* roof = fusezu->GetYane(0)) {
        for (int i = 0; i < roof->GetYanemenCount() && !face; ++i) {
            if (TYanemen* f = roof->GetYanemen(i); f && onFace(*f)) {
                face = f;
            }
        }
    }
    bool added = false;
    if (!face) {
        outline_refusal_ = Translation::Texts().Fusezu.msg_AreaOverFaceEdge;
    } else {
        std::vector<TPoint2> outline = points;
        outline.back() = outline.front(); // the closing click closes the polygon
        auto area = std::make_unique<TShogai>();
        if (area->Place(outline, *face, face_mode)) {
            area->SetFace(face);
            fusezu->AddItem(std::move(area));
            added = true;
        }
    }
    points.clear();
    ResetInput();
    if (CanAddNoInstallArea()) {
        SetInputMode(TPlanCommandState::kNoInstallArea);
    }
    return added;
}

int TFszEditor::PlaceModuleAt(TPoint2 p) {
    const auto& strings = Translation::Texts();
    TYanemen* face = nullptr;
    if (face_mode) {
        face = yanemen;
    } else if (TYane* roof = fusezu->GetYane(0)) {
        for (int i = 0; i < roof->GetYanemenCount() && !face; ++i) {
            if (TYanemen* f = roof->GetYanemen(i);
                f && fszeditoritems_detail::Inside(*f, pointer_point)) {
                face = f;
            }
        }
    }
    if (!face) {
        return 2;
    }
    UpdateInstallableAreas();
    const TPanelFace on = face->GetPanelFace();
    const TPoint2 q = face_mode ? p : face->PlanToTurned(p);
    TF_Panel* existing = nullptr;
    for (TF_Panel* array : fusezu->GetPanelList()) {
        if (array->type >= 0 && array->face_index == face->number) {
            existing = array;
            break;
        }
    }
    const auto fits = [&on](const TF_Panel& array, int32_t col, int32_t row) {
        for (const TPlanModule& cell : array.cells) {
            if (cell.IsUsed() && cell.col == col && cell.row == row) {
                return cell.check_plate && on.CanPlace(*cell.check_plate);
            }
        }
        return false;
    };
    if (!existing) {
        const Tmdl_set_param& params = fusezu->mdl_set_param;
        TF_Panel array(fusezu->GetPanelCount());
        array.SetLayoutParams(params);
        array.Place(p, 0, 0, on, face_mode, dynamic_cast<const THouse*>(house_.get()) ? 0 : 1,
                    -1);
        if (!fits(array, 0, 0)) {
            return 2;
        }
        fusezu->AddItemCopy(array);
        return 1;
    }
    if (existing->maisu >= TF_Panel::kMaxModules) {
        fszeditoritems_detail::WarnLimit(strings.Items.PV_Module);
        return 3;
    }
    const double cellWidth = existing->mdl_xw + existing->pitch_LR;
    const double cellHeight = std::cos(on.slope) * (existing->mdl_yw + existing->pitch_UD);
    const auto col = static_cast<int32_t>(
        std::floor((q.x - existing->origin.x) / (0.5 * cellWidth) + 0.5));
    const auto row =
        static_cast<int32_t>(std::floor((q.y - existing->origin.y) / cellHeight + 0.5));
    TF_Panel copy(*existing);
    copy.SetModule(-1, col, row, false);
    if (!fits(copy, col, row)) {
        return 2;
    }
    const int32_t lowest = existing->GetMinRow(-1);
    const int32_t highest = existing->GetMaxRow(-1);
    if (!(row < lowest + 40 && row > highest - 40)) {
        return 4;
    }
    for (const TPlanModule& cell : existing->cells) {
        if (cell.IsUsed() && cell.row == row && std::abs(cell.col - col) <= 1) {
            return 4;
        }
    }
    com_manager->Execute(NewComSetPlanItem(*fusezu, fusezu->IndexOfItem(existing), copy));
    return 1;
}

bool TFszEditor::HitTestItems(TPoint2 p) {
    if (pick.Active) {
        return true;
    }
    const auto pickAs = [this](int32_t mode, int32_t index, const Tplate* plate) {
        pick.Active = true;
        pick.Mode = mode;
        pick.ItemIndex = index;
        pick.ItemPlate = plate;
        pick.Step = 1;
        return true;
    };
    const auto on = [this](const TPlanItem* item) {
        return item->face_index >= 0 && (!face_mode || item->face_index == yanemen_index);
    };
    const auto holds = [this, p](const Tplate* plan, const Tplate* face) {
        const Tplate* plate = face_mode ? face : plan;
        return plate && plate->GetPointCount() >= 3 && plate->ContainsWithMargin(p) >= 0;
    };
    if (fsz_info->disp_module) {
        for (TF_Panel* array : fusezu->GetPanelList()) {
            if (array->type < 0 || !on(array)) {
                continue;
            }
            for (int i = 0; i < TF_Panel::kMaxModules; ++i) {
                const TPlanModule& cell = array->cells[static_cast<std::size_t>(i)];
                if (cell.IsUsed() && holds(cell.plan_plate.get(), cell.face_plate.get())) {
                    pick.PickedArray = array;
                    return pickAs(TPlanCommandState::kModuleArray, i,
                                  face_mode ? cell.face_plate.get() : cell.plan_plate.get());
                }
            }
        }
    }
    if (fsz_info->disp_shogai) {
        const std::vector<TEntotu*> chimneys = fusezu->GetEntotuList();
        for (std::size_t i = 0; i < chimneys.size(); ++i) {
            TEntotu* c = chimneys[i];
            if (c->ObstacleKind >= 0 && on(c) && holds(c->PlanPlate.get(), c->TurnedPlate.get())) {
                pick.PickedChimney = c;
                return pickAs(TPlanCommandState::kChimney, static_cast<int32_t>(i),
                              face_mode ? c->TurnedPlate.get() : c->PlanPlate.get());
            }
        }
        const std::vector<TDemado*> dormers = fusezu->GetDemadoList();
        for (std::size_t i = 0; i < dormers.size(); ++i) {
            TDemado* d = dormers[i];
            if (d->DormerKind >= 0 && on(d) &&
                holds(d->OutlinePlanPlate.get(), d->OutlineFacePlate.get())) {
                pick.PickedDormer = d;
                // Picked anywhere on the roof it covers, the dormer is held
                // by its footprint: its grips and its drag move the rectangle
                // it stands on, which the valley behind it follows.
                return pickAs(TPlanCommandState::kDormer, static_cast<int32_t>(i),
                              face_mode ? d->FootprintFacePlate.get()
                                        : d->FootprintPlanPlate.get());
            }
        }
        const std::vector<TShogai*> areas = fusezu->GetShogaiList();
        for (std::size_t i = 0; i < areas.size(); ++i) {
            TShogai* a = areas[i];
            if (a->RoofNumber >= 0 && on(a) && holds(a->PlanPlate.get(), a->FacePlate.get())) {
                pick.PickedArea = a;
                return pickAs(TPlanCommandState::kNoInstallArea, static_cast<int32_t>(i),
                              face_mode ? a->FacePlate.get() : a->PlanPlate.get());
            }
        }
    }
    if (fsz_info->disp_yane) {
        if (face_mode) {
            if (yanemen && yanemen->turned_plate && yanemen->turned_plate->ContainsWithMargin(p) >= 0) {
                pick.PickedFace = yanemen;
                return pickAs(TPlanCommandState::kRoofFace, yanemen_index,
                              yanemen->turned_plate.get());
            }
        } else if (TYane* roof = fusezu->GetYane(0);
                   roof && roof->roof_no >= 0 && roof->outline.ContainsWithMargin(p) >= 0) {
            pick.PickedRoof = roof;
            return pickAs(TPlanCommandState::kRoof, roof->roof_no, &roof->outline);
        }
    }
    if (fsz_info->disp_line && !face_mode) {
        // The later of overlapping pictures lies on top.
        for (int i = static_cast<int>(fusezu->pictures.size()) - 1; i >= 0; --i) {
            TDraftPicture* picture = fusezu->pictures[static_cast<std::size_t>(i)];
            if (picture->IsVisible() && picture->Contains(p)) {
                pick.PickedPicture = picture;
                Tplate& outline = picture->GetOutline();
                outline.CopyPointsToView(false);
                return pickAs(TPlanCommandState::kPicture, i, &outline);
            }
        }
    }
    pick.Active = false;
    pick.Mode = TPlanCommandState::kNone;
    return false;
}

void TFszEditor::SelectAtPointer() {
    if (input.Active) {
        return;
    }
    if (!pick.Active) {
        pick.Step = 1;
        if (HitTestItems(pointer_point)) {
            drag.start_point = pointer_point;
            Invalidate();
        }
        return;
    }
    if (PressOnMarker()) {
        return;
    }
    if (pick.Step == 1 && StartGripDrag()) {
        Invalidate();
        return;
    }
    // A press off the grips ends the pick.
    ClearPick();
    drag.End();
    drag_active = false;
    UndoChanged();
    Invalidate();
}
