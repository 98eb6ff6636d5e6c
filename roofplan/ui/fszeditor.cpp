/*
 * Keeps the state of one plan-editing session and works out what its window should show. A
 * constructor copies the house and points the working pointers into that copy. Edits run as
 * commands through a history the plan shares, and the settings are written through fsz_info
 * straight into the plan. After a change the code recomputes the installable areas, refills the
 * control table from the plan's counts and settings, and then calls the window's callbacks. The
 * order matters at both ends: the house copy must exist before anything points into it, and the
 * history must be emptied before the copy is destroyed.
 */
#include "roofplan/ui/fszeditor.h"

#include "roofplan/moduleplace.h"

#include "core/closure.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/textutil.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "model/house.h"
#include "model/pvmodule.h"
#include "roofplan/moduleplace.h"
#include "roofplan/ui/fsztoolimages.h"

#include <algorithm>

// Looks up with find rather than the index operator, so asking for an unknown name adds no entry
// to the table.
bool TFszControls::IsEnabled(const std::string& name) const {
    const auto found = Enabled.find(name);
    return found != Enabled.end() && found->second;
}

bool TFszControls::IsChecked(const std::string& name) const {
    const auto found = Checked.find(name);
    return found != Checked.end() && found->second;
}

std::string TFszControls::Text(const std::string& name) const {
    const auto found = Texts.find(name);
    return found != Texts.end() ? found->second : std::string();
}

namespace {
namespace fszeditor_detail {

// The three overloads give each item kind its own test for being on the plan: a negative number
// marks an item as not placed, and 0 already counts.
bool IsPlaced(const TDemado* item) {
    return item->DormerKind >= 0;
}
bool IsPlaced(const TEntotu* item) {
    return item->ObstacleKind >= 0;
}
bool IsPlaced(const TShogai* item) {
    return item->RoofNumber >= 0;
}

// The overload of IsPlaced is chosen by the pointer type T, so a new item kind needs an overload
// of its own before it can be counted here.
template <class T> int CountPlaced(const std::vector<T*>& items) {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [](const T* item) { return IsPlaced(item); }));
}

// Only an explicit Yes counts; any other result of the dialog is taken as a refusal.
bool Ask(const std::string& question) {
    Message::TConfirmDialog dialog;
    return dialog.Show(question) == Message::mrYes;
}

} // namespace fszeditor_detail
} // namespace

// ---- construction ----

TFszEditor::TFszEditor()
    : com_manager(new Dvk::Command::TComManager(Dvk::Command::TComExecutor::kDefaultMaxCount)) {
    mouse_down_enabled = true;
    BindHistory();
}

// Delegates first, so the history exists and is bound before the plan is attached to it. The
// virtual calls in the body run this class's versions, since a derived part does not exist yet
// during construction.
TFszEditor::TFszEditor(const THouse& house, const Tpv* database,
                       const Cad::Fusezu::TInputInfo& info)
    : TFszEditor() {
    confirm = std::make_unique<Cad::Fusezu::TConfirmPlan>(
        UnescapeNewlines(Translation::Texts().Fusezu.Msg4));
    house_ = std::make_unique<THouse>(house);
    house_->Plan = house.Plan;
    fusezu = &house_->Plan;
    // The plan gets the same history object as the editor, so a command made inside the plan and
    // one made here land in one undo sequence.
    fusezu->com_manager = com_manager;
    owner_object = house_.get();
    pv_db = database;
    // Points at the settings inside the copied plan. The defaults below are assigned into that
    // object in place, so the pointer stays valid.
    fsz_info = &fusezu->info;
    default_info = std::make_unique<TFusezu_info>(info.fusezu_info);
    default_param = std::make_unique<Tmdl_set_param>(info.mdl_set_param);
    // Setting the flag with the defaults makes them the plan's own: the next editor opened on this
    // plan keeps them instead of taking its info's again.
    if (!fusezu->info_set) {
        fusezu->info = *default_info;
        fusezu->mdl_set_param = *default_param;
        fusezu->info_set = true;
    }
    InitEditor();
    RefreshModuleSize();
    UpdateControls();
    pictures = info.pictures;
}

// Works on a second copy of the house, so the parent's plan stays as it is while the face is
// edited. The face mode and index are set first because the counts, the view window and the area
// calculation called below branch on them.
TFszEditor::TFszEditor(const TFszEditor& parent, int faceIndex) : TFszEditor() {
    face_mode = true;
    yanemen_index = faceIndex;
    house_ = std::make_unique<THouse>(parent.House());
    fusezu = &house_->Plan;
    fusezu->com_manager = com_manager;
    owner_object = house_.get();
    pv_db = parent.pv_db;
    fsz_info = &fusezu->info;
    // Without a first roof yanemen stays null, which UpdateInstallableAreas checks before it uses
    // the face.
    if (TYane* roof = fusezu->GetYane(0)) {
        yanemen = roof->GetYanemen(faceIndex);
    }
    default_info = std::make_unique<TFusezu_info>(*parent.default_info);
    default_param = std::make_unique<Tmdl_set_param>(*parent.default_param);
    // In face mode the count covers only this face. If face 2 is opened and modules lie only on
    // face 0, the count is 0 and the plan's parameters stay.
    if (GetModuleCount() > 0) {
        fusezu->mdl_set_param = GetFaceLayoutParam(yanemen_index);
    }
    InitEditor();
    RefreshModuleSize();
    UpdateControls();
}

// The explicit order is needed because house_ is declared after com_manager and would otherwise be
// destroyed first, leaving commands in the history that hold addresses inside the plan.
TFszEditor::~TFszEditor() {
    ReleaseHistory();
    house_.reset();
}

// The callback captures this, so it must be taken off again before the editor goes; ReleaseHistory
// does that.
void TFszEditor::BindHistory() {
    com_manager->OnChange = [this](void*) { UndoChanged(); };
}

// Unhooks the callback before clearing, so that emptying the history cannot call back into an
// editor being destroyed. The plan pointer is still null when only the default constructor has
// run.
void TFszEditor::ReleaseHistory() {
    com_manager->OnChange = nullptr;
    com_manager->Clear();
    if (fusezu) {
        // The plan outlives no editor command: back to a history of its own.
        fusezu->com_manager =
            Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComManager>(new Dvk::Command::TComManager(0));
    }
}

void TFszEditor::UndoChanged() {
    // The buttons follow the history between shapes too, with an input tool on.
    if (ShapeUnderWay()) {
        return;
    }
    if (OnUndoChanged) {
        OnUndoChanged();
    }
}

// Resetting a unique_ptr to the pointer it already holds would delete the policy and keep a
// dangling pointer, so passing the current policy again does nothing.
void TFszEditor::SetConfirm(const Cad::Fusezu::IConfirm* policy) {
    if (policy != confirm.get()) {
        confirm.reset(policy);
    }
}

// ---- window commands ----

void TFszEditor::Ok() {
    ResetInput();
    ClearPick();
    // A face is always opened on the fixed window of InitEditor, so its view is not kept.
    if (!face_mode) {
        view.StoreIn(*fsz_info);
        // The plan is taken as it is; what the run will refuse is said now,
        // in the words of the check before a run.
        if (owner_object) {
            const std::string host =
                owner_object->Name.empty() ? owner_object->GetDefaultName() : owner_object->Name;
            const std::string refused = ModulesCannotRunText(host, SurveyModulePlaces(*fusezu));
            if (!refused.empty()) {
                Message::GetMessageSink().ShowMessage(refused, Message::mtWarning,
                                                      {Message::mbOK});
            }
        }
    }
}

void TFszEditor::CloseQuery() {
    ResetInput();
    ClearPick();
}

// Returns true even when the question is answered No: the result says that there was a pick to ask
// about, not that something was deleted.
bool TFszEditor::DeleteKey() {
    if (!pick.Active) {
        return false;
    }
    if (fszeditor_detail::Ask(Translation::Texts().Fusezu.Msg1)) {
        DeletePickedItem();
    }
    return true;
}

void TFszEditor::SetViewSize(int width, int height) {
    view_width_px_ = width;
    view_height_px_ = height;
    // The pointer maps as the next paint draws.
    view.Fit(width, height);
}

// ---- operations ----

void TFszEditor::InitEditor() {
    if (face_mode) {
        view.SetWindow(-2.0, 20.0, -2.0, 15.0);
    } else {
        view.LoadFrom(*fsz_info);
    }
    view.VerticalBarReset();
    view.HorizontalBarReset();
    points.clear();
    trace_kinds = 7;
    drag_active = false;
    mouse_down_enabled = true;
}

// Gives -1 for a mode without a tool picture.
int TFszEditor::ToolImage(int mode, bool active) const {
    namespace I = FszToolImages;
    switch (mode) {
    case TPlanCommandState::kRoof: return active ? I::kRoofActive : I::kRoof;
    case TPlanCommandState::kModuleArray: return active ? I::kModuleActive : I::kModule;
    case TPlanCommandState::kDormer: return active ? I::kDormerActive : I::kDormer;
    case TPlanCommandState::kChimney: return active ? I::kChimneyActive : I::kChimney;
    case TPlanCommandState::kNoInstallArea: return active ? I::kAreaActive : I::kArea;
    default: return -1;
    }
}

void TFszEditor::UpdateToolImages() {
    for (const auto& [name, mode] : {std::pair{"tbt_yane", TPlanCommandState::kRoof},
                                     std::pair{"tbt_module", TPlanCommandState::kModuleArray},
                                     std::pair{"tbt_demado", TPlanCommandState::kDormer},
                                     std::pair{"tbt_entotu", TPlanCommandState::kChimney},
                                     std::pair{"tbt_shogai", TPlanCommandState::kNoInstallArea}}) {
        // The building's rack input runs from the module tool.
        const bool running =
            input.Active && (input.Mode == mode || (mode == TPlanCommandState::kModuleArray &&
                                                    input.Mode == TPlanCommandState::kRackRectangle));
        controls_.Images[name] = ToolImage(mode, running);
    }
}

// Refills the whole table from the current plan and settings and calls OnControlsChanged last, so
// the window reads a finished table. In face mode GetRoofCount gives 1, which leaves the obstacle
// tools available while CanAddRoof is false.
void TFszEditor::UpdateControls() {
    const auto& texts = Translation::Texts().Fusezu;
    TFszControls& c = controls_;
    UpdateToolImages();
    c.Caption = face_mode ? texts.FramingPlanInput2 : texts.FramingPlanInput;

    const bool roof = GetRoofCount() > 0;
    c.Enabled["tbt_yane"] = c.Enabled["Menu_yane_input"] = CanAddRoof();
    c.Enabled["tbt_demado"] = c.Enabled["Menu_demado_input"] = roof && CanAddDormer();
    c.Enabled["tbt_entotu"] = c.Enabled["Menu_entotu_input"] = roof && CanAddChimney();
    c.Enabled["tbt_shogai"] = c.Enabled["Menu_shogai_input"] = roof && CanAddNoInstallArea();
    c.Enabled["tbt_kill"] = !face_mode && (roof || HasDxfUnderlay());
    for (const char* name : {"Menu_yane", "Menu_yane_input", "Menu_disp_line", "Menu_disp_3DCad",
                             "Menu_Import", "Menu_Export", "Menu_DXF"}) {
        c.Visible[name] = !face_mode;
    }

    UpdateModuleLabels();
    UpdateRoofShapeLabels();
    c.Texts["Lbl_module_type"] = fsz_info->input_type == 0 ? texts.ModuleInput : texts.ModuleInput2;
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    c.Texts["Lbl_mdl_unit"] = "1P = " + units.LengthToString(fsz_info->module_unit) +
                              (units.IsMetric() ? "m" : "");
    const std::string blankLength = units.IsMetric() ? "---m" : "---";
    // The readouts keep what the pointer last showed.
    for (const char* name : {"Lbl_px_p", "Lbl_py_p", "Lbl_dx_p", "Lbl_dy_p"}) {
        // Here emplace writes the blank only when the label has no text yet; an assignment would
        // wipe the last reading at every refresh.
        c.Texts.emplace(name, "---P");
        // Input type 0 enables the readouts in P and type 1 those in metres, so the two sets are
        // never enabled together.
        c.Enabled[name] = fsz_info->input_type == 0;
    }
    for (const char* name : {"Lbl_px_m", "Lbl_py_m", "Lbl_dx_m", "Lbl_dy_m"}) {
        c.Texts.emplace(name, blankLength);
        c.Enabled[name] = fsz_info->input_type == 1;
    }
    c.Texts["LblGridPerModuleX"] = FormatFixed(fsz_info->grid_unit_x, 3) + "P";
    UpdateSnapCheckBoxes();
    UpdateDeleteMenus();
    UpdateDisplayMenus();
    if (OnControlsChanged) {
        OnControlsChanged();
    }
}

// The module commands need both a module size above 0 and a roof, while the maker and model labels
// need only the size. A chosen module is therefore named even before a roof is drawn.
void TFszEditor::UpdateModuleLabels() {
    const auto& texts = Translation::Texts().Fusezu;
    const Tmdl_set_param& params = fusezu->mdl_set_param;
    const bool chosen = params.mdl_xw > 0.0 && params.mdl_yw > 0.0;
    const bool usable = chosen && GetRoofCount() > 0;
    for (const char* name :
         {"Menu_module_input", "tbt_module", "Btn_auto_set_module", "Menu_auto_module_set"}) {
        controls_.Enabled[name] = usable;
    }
    controls_.Texts["LblModuleMaker"] = chosen ? params.maker : texts.ModuleUnchosen;
    controls_.Texts["LblModuleKata"] = chosen ? params.kata : texts.ModuleUnchosen;
}

void TFszEditor::UpdateSnapCheckBoxes() {
    TFszControls& c = controls_;
    const bool dxf = HasDxfUnderlay();
    c.Checked["CheckBox_choko"] = fsz_info->choko;
    c.Checked["CheckBox_Pull_Grid"] = fsz_info->pull_grid;
    // Without an underlay the box shows unchecked, but the setting itself is not changed here, so
    // the box shows it again once an underlay exists.
    c.Checked["CheckBox_Pull_line"] = fsz_info->pull_line && dxf;
    c.Enabled["CheckBox_Pull_line"] = dxf;
    // A negative snap_mode means off; 0 is already a valid mode.
    c.Checked["CheckBoxSnap"] = fsz_info->snap_mode >= 0;
    c.Enabled["CheckBox_choko"] = !(input.Active && input.Mode == TPlanCommandState::kRoof);
}

void TFszEditor::UpdateDeleteMenus() {
    TFszControls& c = controls_;
    const bool roof = GetRoofCount() > 0;
    const bool underlay = HasDxfUnderlay() || !fusezu->pictures.empty();
    c.Enabled["Menu_kill"] = roof || underlay;
    c.Enabled["Menu_kill_all"] = !face_mode && (roof || underlay);
    c.Enabled["Menu_kill_yane"] = !face_mode && roof;
    c.Enabled["Menu_kill_demado"] = roof && GetDormerCount() > 0;
    c.Enabled["Menu_kill_entotu"] = roof && GetChimneyCount() > 0;
    c.Enabled["Menu_kill_shogai"] = roof && GetNoInstallAreaCount() > 0;
    c.Enabled["Menu_kill_module"] = roof && GetModuleCount() > 0;
    c.Enabled["DXFD1"] = underlay;
}

void TFszEditor::UpdateDisplayMenus() {
    TFszControls& c = controls_;
    c.Checked["Menu_disp_yane"] = fsz_info->disp_yane;
    c.Checked["Menu_disp_sunpo"] = fsz_info->disp_sunpo;
    c.Checked["Menu_disp_shogai"] = fsz_info->disp_shogai;
    c.Checked["Menu_disp_module"] = fsz_info->disp_module;
    c.Checked["Menu_disp_line"] = fsz_info->disp_line;
    c.Checked["Menu_disp_mdlarea"] = fsz_info->disp_mdlarea;
    c.Checked["Menu_disp_3DCad"] = fsz_info->disp_3DCad;
}

// Undoes one level per call, in the order outline vertex, pick, input. With no pick and an outline
// of three vertices, the first three calls drop one vertex each and return false; the fourth ends
// the input and returns true.
bool TFszEditor::CancelInputStep() {
    if (input.Active && input.InputShape == TPlanCommandState::kOutline && !points.empty()) {
        points.pop_back();
        if (!points.empty()) {
            // The drag start moves back to the vertex that is now last, so the next edge starts
            // there.
            input.DragStart = points.back();
        }
        Invalidate();
        return false;
    }
    if (pick.Active) {
        pick.Active = false;
        pick.Mode = TPlanCommandState::kNone;
        if (drag_active) {
            drag_active = false;
            UndoChanged();
        }
        Invalidate();
        return true;
    }
    if (input.Active) {
        input.Active = false;
        input.Mode = TPlanCommandState::kNone;
        drag_active = false;
        ResetInput();
        // UndoChanged stays silent while vertices are left in points, so it is called only after
        // ResetInput has emptied them.
        UndoChanged();
        Invalidate();
        return true;
    }
    return false;
}

// Clears the input and pick records but does not touch the selection marks on the plan's items;
// ClearPick removes those. The controls are refreshed last, so the tool pictures and snap boxes
// reflect the ended input.
void TFszEditor::ResetInput() {
    input.Reset();
    pick.Reset();
    drag.End();
    drag_active = false;
    points.clear();
    controls_.Visible["Button_direct_input"] = false;
    UpdateControls();
}

void TFszEditor::ClearPick() {
    pick.Reset();
    fusezu->DeselectAllItems();
}

bool TFszEditor::DeleteAll() {
    const auto& strings = Translation::Texts();
    if (!fszeditor_detail::Ask(strings.Fusezu.Msg2)) {
        return false;
    }
    CancelInputStep();
    // The object angle goes with the clearing, so one undo brings both back.
    const std::string name = "[" + strings.Fusezu.Msg3 + "]";
    com_manager->BeginGroup();
    if (fsz_info->muki != 0.0) {
        // The command keeps the address of the field inside the plan's settings. An angle that is
        // already 0 adds no command to the group.
        com_manager->Execute(new Dvk::Command::TComSetVar<double>(&fsz_info->muki, 0.0));
    }
    fusezu->ClearAll();
    com_manager->EndGroup(name);
    ResetInput();
    // The installable areas are worked out again from the emptied plan, since they follow from its
    // items.
    UpdateInstallableAreas();
    UpdateDeleteMenus();
    Invalidate();
    return true;
}

// Each kind is deleted through the history, and the areas and controls are refreshed whether or
// not anything was removed. The pick is dropped afterwards because its pointer may refer to an
// item no longer in the plan.
void TFszEditor::DeletePickedItem() {
    const auto& strings = Translation::Texts();
    switch (pick.Mode) {
    case TPlanCommandState::kRoof:
        // Without a policy the roof cannot be deleted. The constructor for a single face sets
        // none, so this branch does nothing there unless SetConfirm supplied one.
        if (confirm && confirm->Confirm()) {
            com_manager->BeginGroup();
            fusezu->DeleteAllItems();
            com_manager->EndGroup(strings.Undo.Del + RoofName());
        }
        break;
    case TPlanCommandState::kModuleArray:
        // The order of the tests matters: the array is looked up in the plan by its pointer before
        // its cells are read, and the index is checked against 0 and kMaxModules before it is
        // used.
        if (TF_Panel* array = pick.PickedArray;
            array && fusezu->IndexOfItem(array) >= 0 && pick.ItemIndex >= 0 &&
            pick.ItemIndex < TF_Panel::kMaxModules &&
            array->cells[static_cast<std::size_t>(pick.ItemIndex)].IsUsed()) {
            // The module is removed from a copy, which a command then puts in place of the array,
            // so undo can bring the old array back. An array of 3 modules is replaced by one of 2;
            // an array of 1 would be left empty, so the whole item is deleted instead.
            TF_Panel copy(*array);
            copy.RemoveModule(pick.ItemIndex);
            if (copy.maisu > 0) {
                com_manager->BeginGroup();
                com_manager->Execute(
                    NewComSetPlanItem(*fusezu, fusezu->IndexOfItem(array), copy));
                com_manager->EndGroup(strings.Undo.Del + strings.Items.PV_Module);
            } else {
                fusezu->DeleteItem(array);
            }
        }
        break;
    case TPlanCommandState::kDormer:
        fusezu->DeleteItem(pick.PickedDormer);
        break;
    case TPlanCommandState::kChimney:
        fusezu->DeleteItem(pick.PickedChimney);
        break;
    case TPlanCommandState::kNoInstallArea:
        fusezu->DeleteItem(pick.PickedArea);
        break;
    case TPlanCommandState::kPicture:
        fusezu->DeletePicture(pick.PickedPicture);
        break;
    default:
        break;
    }
    UpdateInstallableAreas();
    pick.Active = false;
    pick.Mode = TPlanCommandState::kNone;
    UpdateControls();
    Invalidate();
}

Tmdl_set_param TFszEditor::GetLayoutParam() const {
    return face_mode ? GetFaceLayoutParam(yanemen_index) : fusezu->mdl_set_param;
}

// The first array with a type of 0 or more on the face decides, even if later arrays on it differ.
// A face without arrays gets the plan's parameters.
Tmdl_set_param TFszEditor::GetFaceLayoutParam(int faceIndex) const {
    for (const TF_Panel* array : fusezu->GetPanelList()) {
        if (array->type >= 0 && array->face_index == faceIndex) {
            return array->GetLayoutParams();
        }
    }
    return fusezu->mdl_set_param;
}

// Writes the size directly into the plan's parameters, not as a command, so it makes no undo step
// of its own. The refit and the areas follow even without a database or a match, and the areas
// come last so that they see the refitted items.
void TFszEditor::RefreshModuleSize() {
    if (pv_db) {
        Tmdl_set_param& params = fusezu->mdl_set_param;
        Tpvmodule module;
        module.Maker = params.maker;
        module.Model = params.kata;
        if (pv_db->FindModule(module)) {
            // The database gives millimetres and the plan works in metres. A module of 1650 by 990
            // gets mdl_xw 1.65 and mdl_yw 0.99 when mdl_hoko is 1, and the two swapped for any
            // other value.
            const double longSide = module.LongSide * 0.001;
            const double shortSide = module.ShortSide * 0.001;
            const bool landscape = params.mdl_hoko == 1;
            params.mdl_xw = landscape ? longSide : shortSide;
            params.mdl_yw = landscape ? shortSide : longSide;
        }
    }
    fusezu->RefitItemsToRoof();
    UpdateInstallableAreas();
}

void TFszEditor::UpdateInstallableAreas() {
    if (face_mode) {
        if (yanemen) {
            fusezu->BuildFaceLayoutAreas(yanemen);
        }
    } else {
        fusezu->BuildLayoutAreas();
    }
}

// ---- plan queries ----

int TFszEditor::GetRoofCount() const {
    if (face_mode) {
        return 1;
    }
    const std::vector<TYane*> roofs = fusezu->GetYaneList();
    return static_cast<int>(std::count_if(roofs.begin(), roofs.end(),
                                          [](const TYane* roof) { return roof->roof_no >= 0; }));
}

// Adds up modules, not arrays: two placed arrays of 12 and 8 give 20. In face mode arrays on other
// faces are left out.
int TFszEditor::GetModuleCount() const {
    int count = 0;
    for (const TF_Panel* array : fusezu->GetPanelList()) {
        if (array->type >= 0 && (!face_mode || array->face_index == yanemen_index)) {
            count += array->maisu;
        }
    }
    return count;
}

// Unlike the module count, this one and the two below cover the whole plan in face mode too, so
// kMaxObstacles limits the plan and not each face.
int TFszEditor::GetDormerCount() const {
    return fszeditor_detail::CountPlaced(fusezu->GetDemadoList());
}

int TFszEditor::GetChimneyCount() const {
    return fszeditor_detail::CountPlaced(fusezu->GetEntotuList());
}

int TFszEditor::GetNoInstallAreaCount() const {
    return fszeditor_detail::CountPlaced(fusezu->GetShogaiList());
}

bool TFszEditor::HasDxfUnderlay() const {
    return fusezu->HasDxfGeometry();
}
