#include "model/buttaimanager.h"

#include "model/build.h"
#include "model/buttai.h"
#include "model/cadtype.h"
#include "model/free.h"
#include "model/house.h"
#include "model/fusezu.h"
#include "model/makeplates.h"
#include "model/panel.h"
#include "model/polyhedron.h"
#include "model/section.h"
#include "model/skyline.h"
#include "model/tower.h"
#include "model/tree.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

// The list's objects of the kind that are of the view's class, in list order.
template <class T, class Pointer>
void RebuildView(const std::vector<Tbuttai*>& list, int kind, std::vector<Pointer>& view) {
    std::vector<Pointer> fresh;
    for (Tbuttai* object : list) {
        if (object && object->GetCadType() == kind) {
            if (T* typed = dynamic_cast<T*>(object)) {
                fresh.push_back(typed);
            }
        }
    }
    view.swap(fresh);
}

} // namespace

bool HasWiringMarks(const Tpanel& panel) {
    const int used = std::clamp(panel.GetModuleCount(), 0, Tpanel::kMaxModules);
    for (int i = 0; i < used; ++i) {
        const Tmodule& cell = panel.Cell(i);
        if (cell.CircuitIndex != -1 || cell.StringIndex != -1 || cell.StringPosition != -1 ||
            cell.WiringAux != -1 || cell.Excluded) {
            return true;
        }
    }
    return false;
}

bool SameModuleCells(const Tpanel& a, const Tpanel& b) {
    const int count = a.GetModuleCount();
    if (count != b.GetModuleCount()) {
        return false;
    }
    const int used = std::clamp(count, 0, Tpanel::kMaxModules);
    for (int i = 0; i < used; ++i) {
        const Tmodule& x = a.Cell(i);
        const Tmodule& y = b.Cell(i);
        if (x.StringPosition != y.StringPosition || x.StringIndex != y.StringIndex ||
            x.CircuitIndex != y.CircuitIndex) {
            return false;
        }
    }
    return true;
}

TButtaiManager::TButtaiManager() {
    RenumberIds();
}

TButtaiManager::TButtaiManager(const TButtaiManager& other)
    : TBase(), NextId(other.NextId), ReservedIds(other.ReservedIds),
      ModuleDatabaseCallback(other.ModuleDatabaseCallback),
      OnListChange(other.OnListChange), AzimuthOffsetCallback(other.AzimuthOffsetCallback),
      MonthCallback(other.MonthCallback) {
    OnChange = other.OnChange;
    std::map<const Tbuttai*, const Tpanel*> copies;
    elements_.reserve(other.elements_.size());
    for (const Tbuttai* object : other.elements_) {
        std::unique_ptr<Tbuttai> copy(CloneButtai(object));
        if (!copy) {
            continue;
        }
        HandOverClosures(copy.get());
        if (const auto* panel = dynamic_cast<const Tpanel*>(copy.get())) {
            copies[object] = panel;
        }
        elements_.push_back(copy.get());
        copy.release();
    }
    for (const Tpanel* relaid : other.RelaidArrays) {
        const auto found = copies.find(relaid);
        if (found != copies.end()) {
            RelaidArrays.insert(found->second);
        }
    }
    RefreshAllViews();
}

TButtaiManager::~TButtaiManager() {
    for (Tbuttai* object : elements_) {
        delete object;
    }
    elements_.clear();
}

// ---- the list's operations ----

void TButtaiManager::PushBack(Tbuttai* object) {
    if (!object) {
        return;
    }
    elements_.push_back(object);
    RefreshView(object->GetCadType());
    if (OnListChange) {
        OnListChange(object, true);
    }
}

void TButtaiManager::PopBack(Tbuttai* object) {
    if (!object) {
        if (elements_.empty()) {
            return;
        }
        object = elements_.back();
    }
    OnArrayRemoved(object);
    if (!elements_.empty()) {
        elements_.pop_back();
    }
    RefreshView(object->GetCadType());
    if (OnListChange) {
        OnListChange(object, false);
    }
}

void TButtaiManager::Erase(int index) {
    Tbuttai* object = CheckedAt(index);
    const int kind = object->GetCadType();
    OnArrayRemoved(object);
    std::unique_ptr<Tbuttai> copy;
    if (OnListChange) {
        copy.reset(CloneButtai(object));
    }
    elements_.erase(elements_.begin() + index);
    RefreshView(kind);
    if (OnListChange) {
        OnListChange(copy ? copy.get() : object, false);
    }
}

void TButtaiManager::Insert(int index, Tbuttai* object) {
    if (!object) {
        return;
    }
    if (index < 0 || index > Count()) {
        Dvk::Command::ThrowVectorSubscript();
    }
    elements_.insert(elements_.begin() + index, object);
    RefreshView(object->GetCadType());
    if (OnListChange) {
        OnListChange(object, false);
    }
}

void TButtaiManager::Delete(int index) {
    Tbuttai* object = CheckedAt(index);
    const bool plan = IsPlanInputMode(object);
    const int32_t id = object->Id;
    TButtaiCommandGroup group(*executor_);
    // An array that leaves wired, or laid out anew, takes every array's
    // wiring along: cleared here as part of the step, so that undo gives it
    // back, rather than by the removal itself.
    TWiringSnapshot cleared;
    if (const auto* panel = dynamic_cast<const Tpanel*>(object);
        panel && (panel->HasWiredModules() || RelaidArrays.count(panel) > 0)) {
        const TWiringSnapshot before = TakeWiring();
        ClearPanelWiring();
        cleared = ChangedWiring(before);
    }
    executor_->Execute(NewDeleteCommand(*this, index));
    if (plan) {
        DeletePanelsOnHost(id);
    }
    group.End(std::string());
    NoteWiringCleared(cleared);
}

// ---- edits ----

void TButtaiManager::Add(Tbuttai* object) {
    if (!object) {
        return;
    }
    const int32_t counter = NextId;
    if (HasIdCounter()) {
        if (object->Id < 0 || IsIdInUse(object->Id)) {
            object->Id = NextId++;
        } else if (object->Id >= NextId) {
            NextId = object->Id + 1;
        }
    }
    HandOverClosures(object);
    executor_->Execute(NewAddCommand(*this, object, counter));
}

void TButtaiManager::DeletePanelsOnHost(int32_t id) {
    const std::vector<const Tpanel*> arrays = GetPanelsOnHost(id);
    TButtaiCommandGroup group(*executor_);
    for (auto it = arrays.rbegin(); it != arrays.rend(); ++it) {
        const int index = IndexOf(*it);
        if (index >= 0) {
            Delete(index);
        }
    }
    group.End(std::string());
}

void TButtaiManager::ReplaceAt(int index, const Tbuttai* source) {
    CheckedAt(index);
    if (!source) {
        return;
    }
    executor_->Execute(NewSetCommand(*this, index, source));
}

void TButtaiManager::ReplaceCarryingWiring(int index, const Tpanel* source) {
    const Tbuttai* listed = CheckedAt(index);
    if (!source) {
        return;
    }
    auto apply = [this](int i, Tbuttai* state) { ApplyCarriedReplacement(i, state); };
    executor_->Execute(new TButtaiSetCommand(
        apply, apply, index, source, listed, [](const Tbuttai* o) { return CloneButtai(o); }));
}

void TButtaiManager::Replace(const Tbuttai* old, const Tbuttai* source) {
    const int index = IndexOf(old);
    if (index >= 0) {
        ReplaceAt(index, source);
    }
}

// ---- ids and bookkeeping ----

void TButtaiManager::RenumberIds() {
    int32_t next = 0;
    for (const Tbuttai* object : elements_) {
        next = std::max(next, object->Id + 1);
    }
    for (int32_t id : ReservedIds) {
        next = std::max(next, id + 1);
    }
    NextId = next;
    for (Tbuttai* object : elements_) {
        if (object->Id < 0) {
            object->Id = NextId++;
        }
    }
}

void TButtaiManager::RenumberPanelIds() {
    if (Panels.empty()) {
        return;
    }
    int32_t greatest = elements_.front()->Id;
    for (const Tbuttai* object : elements_) {
        greatest = std::max(greatest, object->Id);
    }
    for (int32_t id : ReservedIds) {
        greatest = std::max(greatest, id);
    }
    int32_t next = greatest + 1;
    for (Tbuttai* object : elements_) {
        if (object->GetCadType() == CAD_PANEL) {
            object->Id = next++;
        }
    }
    NextId = next;
}

void TButtaiManager::ClearPanelWiring() {
    TButtaiCommandGroup group(*executor_);
    for (int i = 0; i < Count(); ++i) {
        const auto* panel = dynamic_cast<const Tpanel*>(elements_[static_cast<std::size_t>(i)]);
        if (!panel || !HasWiringMarks(*panel)) {
            continue;
        }
        Tpanel cleared(*panel);
        cleared.ClearWiring();
        // Executed (and redone) the clear is told; undone it gives the
        // wiring back without a word.
        auto clear = [this](int index, Tbuttai* state) {
            const auto* listed = dynamic_cast<const Tpanel*>(CheckedAt(index));
            if (listed) {
                wiringCleared_.push_back(listed);
            }
            ApplyCarriedReplacement(index, state);
        };
        auto giveBack = [this](int index, Tbuttai* state) { ApplyCarriedReplacement(index, state); };
        executor_->Execute(new TButtaiSetCommand(clear, giveBack, i, &cleared, panel,
                                                 [](const Tbuttai* o) { return CloneButtai(o); }));
    }
    group.End(std::string());
}

TWiringSnapshot TButtaiManager::TakeWiring() const {
    TWiringSnapshot wiring;
    for (Tbuttai* object : elements_) {
        auto* panel = dynamic_cast<Tpanel*>(object);
        if (!panel) {
            continue;
        }
        TArrayWiring entry;
        entry.Array = panel;
        entry.Cells.reserve(static_cast<std::size_t>(Tpanel::kMaxModules));
        for (int i = 0; i < Tpanel::kMaxModules; ++i) {
            const Tmodule& cell = panel->Cell(i);
            entry.Cells.push_back({cell.StringPosition, cell.StringIndex, cell.CircuitIndex,
                                   cell.WiringAux, cell.Excluded});
        }
        wiring.push_back(std::move(entry));
    }
    return wiring;
}

TWiringSnapshot TButtaiManager::ChangedWiring(const TWiringSnapshot& before) const {
    TWiringSnapshot changed;
    for (const TArrayWiring& entry : before) {
        for (std::size_t i = 0; i < entry.Cells.size(); ++i) {
            const Tmodule& cell = entry.Array->Cell(static_cast<int>(i));
            const TArrayWiring::TCell& was = entry.Cells[i];
            if (cell.StringPosition != was.StringPosition || cell.StringIndex != was.StringIndex ||
                cell.CircuitIndex != was.CircuitIndex || cell.WiringAux != was.WiringAux ||
                cell.Excluded != was.Excluded) {
                changed.push_back(entry);
                break;
            }
        }
    }
    return changed;
}

void TButtaiManager::GiveBackWiring(const TWiringSnapshot& wiring) {
    for (const TArrayWiring& entry : wiring) {
        if (IndexOf(entry.Array) < 0) {
            continue;
        }
        for (std::size_t i = 0; i < entry.Cells.size(); ++i) {
            Tmodule& cell = entry.Array->Cell(static_cast<int>(i));
            const TArrayWiring::TCell& was = entry.Cells[i];
            cell.StringPosition = was.StringPosition;
            cell.StringIndex = was.StringIndex;
            cell.CircuitIndex = was.CircuitIndex;
            cell.WiringAux = was.WiringAux;
            cell.Excluded = was.Excluded;
        }
        if (OnChange) {
            OnChange(entry.Array);
        }
    }
}

void TButtaiManager::NoteWiringCleared(const TWiringSnapshot& cleared) {
    for (const TArrayWiring& entry : cleared) {
        wiringCleared_.push_back(entry.Array);
    }
}

std::vector<std::string> TButtaiManager::TakeWiringClearedNotice() {
    std::vector<std::string> names;
    for (const Tbuttai* object : elements_) {
        if (std::find(wiringCleared_.begin(), wiringCleared_.end(), object) !=
            wiringCleared_.end()) {
            names.push_back(object->Name);
        }
    }
    wiringCleared_.clear();
    return names;
}

void TButtaiManager::ClearWiringInPlace() {
    for (Tbuttai* object : elements_) {
        if (auto* panel = dynamic_cast<Tpanel*>(object)) {
            panel->ClearWiring();
        }
    }
}

void TButtaiManager::RefreshView(int kind) {
    switch (kind) {
    case CAD_BUILDING:
        RebuildView<const Tbuild>(elements_, kind, Buildings);
        break;
    case CAD_PANEL:
        RebuildView<const Tpanel>(elements_, kind, Panels);
        break;
    case CAD_HOUSE:
        RebuildView<const THouse>(elements_, kind, Houses);
        break;
    case CAD_FREE:
        RebuildView<const Tfree>(elements_, kind, FreeShapes);
        break;
    case CAD_TETTO:
        RebuildView<const Ttetto>(elements_, kind, Towers);
        break;
    case CAD_POLYHEDRON:
        RebuildView<const Tpolyhedron>(elements_, kind, Polyhedra);
        break;
    case CAD_TREE:
        RebuildView<const TTree>(elements_, kind, Trees);
        break;
    case CAD_SKYLINE:
        RebuildView<const TSkyline>(elements_, kind, Skylines);
        break;
    case CAD_SECTION:
        RebuildView<Cad::TSection>(elements_, kind, Sections);
        break;
    default:
        break;
    }
}

void TButtaiManager::RefreshAllViews() {
    for (int kind :
         {CAD_BUILDING, CAD_PANEL, CAD_HOUSE, CAD_FREE, CAD_TETTO, CAD_POLYHEDRON, CAD_TREE, CAD_SKYLINE,
          CAD_SECTION}) {
        RefreshView(kind);
    }
}

// ---- queries ----

int TButtaiManager::IndexOf(const Tbuttai* object) const {
    const auto found = std::find(elements_.begin(), elements_.end(), object);
    return found == elements_.end() ? -1 : static_cast<int>(found - elements_.begin());
}

std::vector<const Tpanel*> TButtaiManager::GetPanelsOnHost(int32_t id) const {
    std::vector<const Tpanel*> result;
    if (id < 0) {
        return result;
    }
    for (const Tpanel* panel : Panels) {
        if (panel->HostId >= 0 && panel->HostId == id) {
            result.push_back(panel);
        }
    }
    return result;
}

std::vector<const Tpanel*> TButtaiManager::GetPanelsOnHost(const Tbuttai* host) const {
    return host ? GetPanelsOnHost(host->Id) : std::vector<const Tpanel*>();
}

std::vector<const Tbuttai*> TButtaiManager::GetSelectedObjects() const {
    std::vector<const Tbuttai*> result;
    for (const Tbuttai* object : elements_) {
        if (object->Selected) {
            result.push_back(object);
        }
    }
    return result;
}

std::vector<unsigned> TButtaiManager::GetSelectedIndices() const {
    std::vector<unsigned> result;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i]->Selected) {
            result.push_back(static_cast<unsigned>(i));
        }
    }
    return result;
}

// ---- the actions of the commands ----

void TButtaiManager::ApplyReplacement(int index, Tbuttai* state) {
    Tbuttai* listed = CheckedAt(index);
    if (!state) {
        return;
    }
    if (auto* panel = dynamic_cast<Tpanel*>(state)) {
        HandOverPanelClosures(*panel);
        const auto* listedPanel = dynamic_cast<const Tpanel*>(listed);
        if (listedPanel && !SameModuleCells(*listedPanel, *panel)) {
            panel->ClearWiring();
            RelaidArrays.insert(listedPanel);
        }
    }
    // A replacement never gives the listed object another object's id.
    state->Id = listed->Id;
    AssignAt(index, state);
}

void TButtaiManager::ApplyCarriedReplacement(int index, Tbuttai* state) {
    Tbuttai* listed = CheckedAt(index);
    if (!state) {
        return;
    }
    if (auto* panel = dynamic_cast<Tpanel*>(state)) {
        HandOverPanelClosures(*panel);
    }
    state->Id = listed->Id;
    AssignAt(index, state);
}

void TButtaiManager::ApplyWiredReplacement(int index, Tbuttai* state) {
    auto* listed = dynamic_cast<Tpanel*>(CheckedAt(index));
    const auto* panel = dynamic_cast<const Tpanel*>(state);
    if (listed && panel) {
        listed->Cells() = panel->Cells();
    }
    ApplyReplacement(index, state);
}

void TButtaiManager::ApplySetter(Tbuttai* object, const TSetter& setter, const TPoint3& value) {
    if (setter) {
        setter(object, value);
    }
    if (OnChange) {
        OnChange(object);
    }
}

// ---- private ----

Tbuttai* TButtaiManager::CheckedAt(int index) const {
    if (index < 0 || index >= Count()) {
        Dvk::Command::ThrowVectorSubscript();
    }
    return elements_[static_cast<std::size_t>(index)];
}

void TButtaiManager::HandOverClosures(Tbuttai* object) const {
    if (auto* panel = dynamic_cast<Tpanel*>(object)) {
        HandOverPanelClosures(*panel);
    } else if (auto* tree = dynamic_cast<TTree*>(object)) {
        if (MonthCallback) {
            tree->MonthSource = MonthCallback;
        }
    }
}

void TButtaiManager::HandOverPanelClosures(Tpanel& panel) const {
    panel.ModuleDatabaseCallback = ModuleDatabaseCallback;
    panel.SetAzimuthOffsetCallback(AzimuthOffsetCallback);
}

bool TButtaiManager::IsIdInUse(int32_t id) const {
    return std::any_of(elements_.begin(), elements_.end(),
                       [id](const Tbuttai* object) { return object->Id == id; }) ||
           std::find(ReservedIds.begin(), ReservedIds.end(), id) != ReservedIds.end();
}

void TButtaiManager::OnArrayRemoved(Tbuttai* object) {
    const auto* panel = dynamic_cast<const Tpanel*>(object);
    if (!panel) {
        return;
    }
    const auto relaid = RelaidArrays.find(panel);
    if (relaid != RelaidArrays.end()) {
        ClearWiringInPlace();
        RelaidArrays.erase(relaid);
    } else if (panel->HasWiredModules()) {
        ClearWiringInPlace();
    }
}
