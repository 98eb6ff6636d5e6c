// The drag copies of a CAD view: copies of the objects being moved, copied or
// placed, with the PV arrays mounted on them, named and numbered apart from
// the document's objects.

#include "cadview/cadviewcontrol.h"

#include "document/cadmanager.h"
#include "model/buttai.h"
#include "model/cadtype.h"
#include "model/makeplates.h"
#include "model/namemaker.h"
#include "model/panel.h"

#include <algorithm>

namespace {

std::vector<std::string> ObjectNames(const TCadManager& model) {
    std::vector<std::string> names;
    for (const Tbuttai* object : model.Elements()) {
        names.push_back(object->Name);
    }
    return names;
}

} // namespace

void TCadViewControl::AddDragCopy(const Tbuttai* object) {
    const TCadManager* model = GetCadManager();
    std::vector<std::string> names = model ? ObjectNames(*model) : std::vector<std::string>{};
    AddDragCopy(object, names);
}

void TCadViewControl::AddDragCopy(const Tbuttai* object, std::vector<std::string>& names) {
    // Ids after the document's and after those of the copies held already, so
    // that no two objects of a scene share an id and arrays find their host.
    const TCadManager* model = GetCadManager();
    int counter = model ? std::max(model->NextId, 0) : 0;
    for (const TDragCopy& copy : dragCopies_) {
        counter = std::max(counter, copy.second->Id + 1);
    }
    AddDragCopy(object, names, counter);
}

void TCadViewControl::AddDragCopy(const Tbuttai* object, std::vector<std::string>& names,
                                  int& idCounter) {
    Tbuttai* copy = object ? CloneButtai(object) : nullptr;
    if (!copy) {
        return;
    }
    copy->Name = MakeUniqueObjectName(names, GetCadTypeName(copy->GetCadType()), 1);
    copy->Id = idCounter;
    names.push_back(copy->Name);
    dragCopies_.emplace_back(object, copy);
    const TCadManager* model = GetCadManager();
    if (model && TCadType(object->GetCadType()).HasPlan() && object->Id >= 0) {
        for (const Tpanel* array : model->GetPanelsOnHost(object->Id)) {
            ++idCounter;
            auto* arrayCopy = new Tpanel(*array);
            arrayCopy->GroupNo = -1;
            arrayCopy->HostId = copy->Id;
            arrayCopy->HostKind = copy->GetCadType();
            arrayCopy->Id = idCounter;
            arrayCopy->Name = MakeUniquePanelName(names, copy->Name, array->HostItem);
            names.push_back(arrayCopy->Name);
            dragCopies_.emplace_back(array, arrayCopy);
        }
    }
    // The counter is left at the next free id, for the caller's next object.
    ++idCounter;
    InvalidatePlates();
}

void TCadViewControl::ClearDragCopies() {
    for (TDragCopy& copy : dragCopies_) {
        delete copy.second;
    }
    dragCopies_.clear();
    InvalidatePlates();
}

void TCadViewControl::SortDragCopies(
    const std::function<bool(const TDragCopy&, const TDragCopy&)>& less) {
    std::stable_sort(dragCopies_.begin(), dragCopies_.end(), less);
}
