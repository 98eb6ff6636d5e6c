// The reflected-light check areas of the whole document: gathered from their
// hosts into one list for the check-area dialog and given back to them.

#include "document/kage.h"
#include "document/checkareapick.h"

#include "model/build.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/polyhedron.h"
#include "model/tower.h"

#include <algorithm>
#include <cstdio>

namespace {

// The hosts of one kind with their lists, in kind order.
template <class Host>
void GatherCheckAreasOf(const std::vector<const Host*>& hosts, TCheckAreas& result) {
    // The count restarts at 0 for each kind, so an area's host is named only by HostKind and
    // HostIndex together.
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        for (const Thansha_moni& area : hosts[i]->Monitors) {
            result.push_back(area);
            // The index stored with the host is replaced in the copy by the host's present place,
            // since DistributeCheckAreas uses it as a subscript.
            result.back().HostIndex = static_cast<int32_t>(i);
        }
    }
}

// The hosts by value: a replacement may rebuild the model's views.
template <class Host>
void GiveBackCheckAreas(TCadManager& model, const std::vector<const Host*> hosts,
                        std::vector<TCheckAreas>& lists) {
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        // A host without areas before and after is left alone. One that had areas and now gets an
        // empty list is still replaced, which is how a deletion reaches the model.
        if (hosts[i]->Monitors.empty() && lists[i].empty()) {
            continue;
        }
        Host copy(*hosts[i]);
        copy.Monitors = std::move(lists[i]);
        // The place is looked up by pointer, because i counts only the hosts of one kind.
        model.ReplaceAt(model.IndexOf(hosts[i]), &copy);
    }
}

} // namespace

// Two buildings with one and two areas, then a house with one, give the HostIndex values 0, 1, 1,
// 0.
TCheckAreas Tkage::GatherCheckAreas() const {
    TCheckAreas result;
    const TCadManager& model = *CadManager;
    GatherCheckAreasOf(model.Buildings, result);
    GatherCheckAreasOf(model.Houses, result);
    GatherCheckAreasOf(model.Towers, result);
    GatherCheckAreasOf(model.Polyhedra, result);
    return result;
}

// The list stands for the complete state: a host's areas that are missing from it are removed from
// that host. No host may be added, removed or reordered between gathering and this call, or the
// indices point at other hosts. Returns how many areas found a host.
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
        // With three houses, a house area is taken for HostIndex 0 to 2; -1 or 3 is skipped and
        // not counted.
        if (!lists || area.HostIndex < 0 ||
            static_cast<std::size_t>(area.HostIndex) >= lists->size()) {
            continue;
        }
        (*lists)[static_cast<std::size_t>(area.HostIndex)].push_back(area);
        ++placed;
    }
    // Writing starts only once all areas are sorted, while the list sizes still match the hosts.
    GiveBackCheckAreas(model, model.Buildings, buildings);
    GiveBackCheckAreas(model, model.Houses, houses);
    GiveBackCheckAreas(model, model.Towers, towers);
    GiveBackCheckAreas(model, model.Polyhedra, polyhedra);
    return placed;
}

// These are the kinds handled by the switches in DistributeCheckAreas and MakeAreaOnFace and by
// GatherCheckAreas; a further kind has to be added in all of them.
bool CheckAreaPick::IsCheckAreaHost(int cadType) {
    return cadType == CAD_BUILDING || cadType == CAD_HOUSE || cadType == CAD_TETTO ||
           cadType == CAD_POLYHEDRON;
}

namespace {

// The host's place among the hosts of its kind, as the gathered areas count it.
template <class Host>
int HostIndexIn(const std::vector<const Host*>& hosts, const Tbuttai& host) {
    // Hosts are compared by address, so an equal copy of a host is not found and gives -1.
    const auto found = std::find_if(hosts.begin(), hosts.end(), [&host](const Host* candidate) {
        return static_cast<const Tbuttai*>(candidate) == &host;
    });
    return found == hosts.end() ? -1 : static_cast<int>(found - hosts.begin());
}

} // namespace

// The area is built in a local and moved out at the end, so on false the caller's object is
// untouched.
bool CheckAreaPick::MakeAreaOnFace(const Tkage& document, const Tbuttai& host, const Tplate& face,
                                   const TColorSetting* colors, const TCheckAreas& existing,
                                   Thansha_moni& area) {
    const TCadManager& model = document.GetCadManager();
    const int kind = host.GetCadType();
    int index = -1;
    switch (kind) {
    case CAD_BUILDING:
        index = HostIndexIn(model.Buildings, host);
        break;
    case CAD_HOUSE:
        index = HostIndexIn(model.Houses, host);
        break;
    case CAD_TETTO:
        index = HostIndexIn(model.Towers, host);
        break;
    case CAD_POLYHEDRON:
        index = HostIndexIn(model.Polyhedra, host);
        break;
    default:
        return false;
    }
    if (index < 0) {
        return false;
    }
    Thansha_moni made;
    made.Reset(colors);
    if (!made.SetFromFace(face, 0.0)) {
        return false;
    }
    made.HostKind = kind;
    made.HostIndex = index;
    // Takes the lowest free number, checked against the areas of all hosts: with Roof_01 and
    // Roof_03 present, the host Roof gets Roof_02. Two digits are a minimum width, so 99 is
    // followed by 100.
    for (int n = 1;; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "%02d", n);
        const std::string name = host.Name + "_" + number;
        if (std::none_of(existing.begin(), existing.end(),
                         [&name](const Thansha_moni& a) { return a.Name == name; })) {
            made.Name = name;
            break;
        }
    }
    area = std::move(made);
    return true;
}
