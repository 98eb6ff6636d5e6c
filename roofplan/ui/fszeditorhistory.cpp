// The editor's history commands (multi-step undo and redo, the entries of
// the history drop-downs), the underlay's layer states and the grid steps.

#include "roofplan/ui/fszeditor.h"

#include "roofplan/fusezu.h"
#include "roofplan/planlayermenu.h"

#include <algorithm>

namespace {
namespace fszeditorhistory_detail {

// Ten entries keep the key in a caption to one digit, 0 to 9.
constexpr std::size_t kHistoryEntries = 10;

// Appends the entry's position as its menu key: the third name, say Move, becomes Move(&2). The
// same position comes back as k in UndoToEntry or RedoToEntry, so the order must not change.
std::vector<std::string> Captions(const std::vector<std::string>& names) {
    std::vector<std::string> captions;
    for (std::size_t k = 0; k < names.size() && k < kHistoryEntries; ++k) {
        captions.push_back(names[k] + "(&" + std::to_string(k) + ")");
    }
    return captions;
}

} // namespace fszeditorhistory_detail
} // namespace

// Refused while a shape is being entered. The test for n also guards the cast below, where a
// negative number would turn into a huge step count.
bool TFszEditor::UndoSteps(int n) {
    if (ShapeUnderWay() || n <= 0 || com_manager->GetUndoCount() == 0) {
        return false;
    }
    com_manager->Undo(static_cast<uint32_t>(n));
    AfterHistoryStep();
    // The house comes back with the steps themselves (every roof change
    // carries its rebuild); a rebuild as a new step would drop the redo
    // history.
    if (GetRoofCount() == 0) {
        CancelInputStep();
    }
    UpdateInstallableAreas();
    UpdateControls();
    if (OnLayersChanged) {
        OnLayersChanged();
    }
    Invalidate();
    return true;
}

// Mirrors UndoSteps, including the end of a running input step when the redone plan has no roof.
bool TFszEditor::RedoSteps(int n) {
    if (ShapeUnderWay() || n <= 0 || com_manager->GetRedoCount() == 0) {
        return false;
    }
    com_manager->Redo(static_cast<uint32_t>(n));
    AfterHistoryStep();
    if (GetRoofCount() == 0) {
        CancelInputStep();
    }
    UpdateInstallableAreas();
    UpdateControls();
    if (OnLayersChanged) {
        OnLayersChanged();
    }
    Invalidate();
    return true;
}

std::vector<std::string> TFszEditor::UndoMenuCaptions() const {
    return fszeditorhistory_detail::Captions(com_manager->GetUndoNames());
}

std::vector<std::string> TFszEditor::RedoMenuCaptions() const {
    return fszeditorhistory_detail::Captions(com_manager->GetRedoNames());
}

bool TFszEditor::UndoToEntry(int k) {
    // Turns a menu position into a number of steps. A negative k is caught before the cast to an
    // unsigned type, and a depth of 0 means that there is nothing to undo.
    const std::size_t depth = k < 0 ? 0 : com_manager->GetUndoDepth(static_cast<std::size_t>(k));
    return depth > 0 && UndoSteps(static_cast<int>(depth));
}

bool TFszEditor::RedoToEntry(int k) {
    const std::size_t depth = k < 0 ? 0 : com_manager->GetRedoDepth(static_cast<std::size_t>(k));
    return depth > 0 && RedoSteps(static_cast<int>(depth));
}

void TFszEditor::CycleLayer(int i) {
    // The qualified name is needed: inside the member function a plain CycleLayer would find the
    // member and not the free function.
    Cad::Fusezu::CycleLayer(*fusezu, i);
    Invalidate();
}

void TFszEditor::SetAllLayers(int state) {
    Cad::Fusezu::SetAllLayers(*fusezu, state);
    Invalidate();
}

void TFszEditor::GridIncrement() {
    fsz_info->grid_unit_x = Cad::Fusezu::GridUnitIncreased(fsz_info->grid_unit_x);
    // The vertical step follows the horizontal one, so the grid is square after the first press,
    // whatever it was before.
    fsz_info->grid_unit_y = fsz_info->grid_unit_x;
    controls_.Texts["LblGridPerModuleX"] = Cad::Fusezu::GridUnitLabel(fsz_info->grid_unit_x);
    if (OnControlsChanged) {
        OnControlsChanged();
    }
    Invalidate();
}

void TFszEditor::GridDecrement() {
    fsz_info->grid_unit_x = Cad::Fusezu::GridUnitDecreased(fsz_info->grid_unit_x);
    fsz_info->grid_unit_y = fsz_info->grid_unit_x;
    // The label is set here directly because UpdateControls is not called; the callback then tells
    // the window to show it.
    controls_.Texts["LblGridPerModuleX"] = Cad::Fusezu::GridUnitLabel(fsz_info->grid_unit_x);
    if (OnControlsChanged) {
        OnControlsChanged();
    }
    Invalidate();
}

void TFszEditor::SettingsChanged() {
    UpdateControls();
    Invalidate();
}
