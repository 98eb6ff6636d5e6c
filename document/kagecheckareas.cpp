// The reflected-light check areas of the whole document: gathered from their
// hosts into one list for the check-area dialog and given back to them.

#include "document/kage.h"

#include "model/build.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/polyhedron.h"
#include "model/tower.h"

namespace {

// The hosts of one kind with their lists, in kind order.
template <class Host>
void GatherCheckAreasOf(const std::vector<const Host*>& hosts, TCheckAreas& result) {
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        for (const Thansha_moni& area : hosts[i]->Monitors) {
            result.push_back(area);
            result.back().HostIndex = static_cast<int32_t>(i);
        }
    }
}

// The hosts by value: a replacement may rebuild the model's views.
template <class Host>
void GiveBackCheckAreas(TCadManager& model, const std::vector<const Host*> hosts,
                        std::vector<TCheckAreas>& lists) {
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        if (hosts[i]->Monitors.empty() && lists[i].empty()) {
            continue;
        }
        Host copy(*hosts[i]);
        copy.Monitors = std::move(lists[i]);
        model.ReplaceAt(model.IndexOf(hosts[i]), &copy);
    }
}

} // namespace

TCheckAreas Tkage::GatherCheckAreas() const {
    TCheckAreas result;
    const TCadManager& model = *CadManager;
    GatherCheckAreasOf(model.Buildings, result);
    GatherCheckAreasOf(model.Houses, result);
    GatherCheckAreasOf(model.Towers, result);
    GatherCheckAreasOf(model.Polyhedra, result);
    return result;
}

int Tkage::DistributeCheckAreas(const TCheckAreas& areas) {
    TCadManager& model = *CadManager;
    std::vector<TCheckAreas> buildings(model.Buildings.size());
    std::vector<TCheckAreas> houses(model.Houses.size());
    std::vector<TCheckAreas> towers(model.Towers.size());
    std::vector<TCheckAreas> polyhedra(model.Polyhedra.size());
    int placed = 0;
    for (const Thansha_moni& area : areas) {
        std::vector<TCheckAreas>* lists = nullptr;
        switch (area.HostKind) {
        case CAD_BUILDING:
            lists = &buildings;
            break;
        case CAD_HOUSE:
            lists = &houses;
            break;
        case CAD_TETTO:
            lists = &towers;
            break;
        case CAD_POLYHEDRON:
            lists = &polyhedra;
            break;
        default:
            break;
        }
        if (!lists || area.HostIndex < 0 ||
            static_cast<std::size_t>(area.HostIndex) >= lists->size()) {
            continue;
        }
        (*lists)[static_cast<std::size_t>(area.HostIndex)].push_back(area);
        ++placed;
    }
    GiveBackCheckAreas(model, model.Buildings, buildings);
    GiveBackCheckAreas(model, model.Houses, houses);
    GiveBackCheckAreas(model, model.Towers, towers);
    GiveBackCheckAreas(model, model.Polyhedra, polyhedra);
    return placed;
}
