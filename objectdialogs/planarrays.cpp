/*
 * Keeps the module arrays of roof plans and the PV arrays built from them in step. The expected
 * round is to sync the PV arrays into the plans, let a host's plan be edited, convert the plans
 * into fresh PV arrays, and apply those to the document. Two things tie the sides together: a plan
 * array's pointer to its PV array, and the PV array's host kind, host id and index in the plan.
 * Houses and buildings share the conversion, editing and marking code through templates, while
 * each has its own sync.
 */
#include "objectdialogs/planarrays.h"

#include "core/colorsetting.h"
#include "document/kage.h"
#include "model/build.h"
#include "model/buttaimanager.h"
#include "model/cadtype.h"
#include "model/fusezu.h"
#include "model/house.h"
#include "model/namemaker.h"
#include "model/panel.h"
#include "model/panelconverter.h"
#include "model/pvmodule.h"
#include "roofplan/fpanel.h"
#include "roofplan/mdlsetparam.h"

#include <algorithm>
#include <map>
#include <string>

namespace ObjectDialogs {

namespace {
namespace planarrays_detail {

// The PV arrays hosted by the kind, by host id, in list order.
std::multimap<int, Tpanel*> PanelsByHost(const std::vector<Tpanel*>& panels, int hostKind) {
    // Entries with equal keys keep their insertion order, so each host sees its arrays in list
    // order. Null arrays and those without a host id are left out.
    std::multimap<int, Tpanel*> byHost;
    for (Tpanel* panel : panels) {
        if (panel && panel->HostKind == hostKind && panel->HostId >= 0) {
            byHost.emplace(panel->HostId, panel);
        }
    }
    return byHost;
}

// Replaces the plan array by the copy on the plan's own history; a plan array
// no longer among the plan's items is left alone.
void ReplacePlanArray(TFusezu& plan, const TF_Panel& array, const TF_Panel& copy) {
    // The command works on a position, so the array is looked up by address first.
    const int index = plan.IndexOfItem(&array);
    if (index >= 0) {
        plan.com_manager->Execute(NewComSetPlanItem(plan, index, copy));
    }
}

void DropEmptyPlanArrays(TFusezu& plan) {
    // Works on a list taken before the first deletion and goes from the back, so removing one
    // array does not disturb the walk.
    const std::vector<TF_Panel*> arrays = plan.GetPanelList();
    for (auto it = arrays.rbegin(); it != arrays.rend(); ++it) {
        if ((*it)->maisu < 1) {
            plan.DeleteItem(*it);
        }
    }
}

// The conversion loop both host kinds share.
template <class THost>
void ConvertHosts(TPlanArrayConversions& result, const std::vector<THost*>& hosts,
                  bool (*planInput)(const THost&), const Tpv* modules,
                  const TColorSetting* colours) {
    Cad::Fusezu::TPanelConverter converter(modules);
    if (colours) {
        converter.SetColors(*colours);
    }
    // Shared by all hosts of one call, so a new name is also kept apart from those given under
    // earlier hosts.
    std::vector<std::string> names;
    for (THost* host : hosts) {
        if (!host || !planInput(*host)) {
            continue;
        }
        converter.SetHost(host);
        const std::vector<TF_Panel*> arrays = host->Plan.GetPanelList();
        for (std::size_t j = 0; j < arrays.size(); ++j) {
            TF_Panel& array = *arrays[j];
            if (array.maisu < 1) {
                continue;
            }
            // The linked PV array is the starting point of the conversion, so what the plan does
            // not determine can carry over. An array without a link starts from defaults.
            Tpanel start;
            if (array.link_panel) {
                start = *array.link_panel;
            }
            const bool isNew = array.is_new;
            if (isNew) {
                start.Name = MakeUniquePanelName(names, host->Name, array.array_no);
                // A new array can still start from a linked PV array, whose wiring must not come
                // along.
                start.ClearWiring();
            }
            names.push_back(start.Name);
            auto converted = std::make_unique<Tpanel>(converter.ToPanel(array, start));
            // The index counts empty plan arrays too: when the first of two is empty, the second
            // gets 1. The sync later finds the plan array again by this number.
            converted->HostItem = static_cast<int32_t>(j);
            if (isNew) {
                // The pointer stays good when the owning unique_ptr is moved, because the array
                // itself does not change its address.
                array.link_panel = converted.get();
            }
            // Previous is the old PV array, or for a new plan array the converted one itself,
            // which matches no existing copy and is therefore added later.
            result.push_back({array.link_panel, std::move(converted)});
        }
    }
}

template <class THost>
bool EditPlan(THost& host, const Tpv* modules, const std::function<bool(THost&)>& editor) {
    Tmdl_set_param& layout = host.Plan.mdl_set_param;
    Tpvmodule module;
    module.Maker = layout.maker;
    module.Model = layout.kata;
    // This happens on the host itself before the copy is made, so the editor sees the reset module
    // and a Cancel does not bring the old one back.
    if (!modules || !modules->FindModule(module)) {
        layout.maker = "0";
        layout.kata = "0";
    }
    THost edited(host);
    if (!editor(edited)) {
        return false;
    }
    // The plan is taken over first because the rebuild derives the host from it.
    host = edited;
    host.MakeFromRoofPlan();
    return true;
}

// Cuts the plan arrays off from the PV arrays they were copied with, so that the next conversion
// treats them as new. Negative cell links are kept, since only a link of 0 or more refers to a
// converted module.
void MarkNew(TFusezu& plan) {
    for (TF_Panel* array : plan.GetPanelList()) {
        array->is_new = true;
        array->link_panel = nullptr;
        if (array->maisu < 1) {
            continue;
        }
        for (TPlanModule& cell : array->cells) {
            if (cell.link >= 0) {
                cell.link = TPlanModule::kNotConverted;
            }
        }
    }
}

} // namespace planarrays_detail
} // namespace

using namespace planarrays_detail;

// Carries over only the module choice, orientation, colours and reflection display; the layout of
// the plan array stays as it is. Hosts outside plan input are skipped.
void SyncPlanArraysFromPanels(const std::vector<Tpanel*>& panels,
                              const std::vector<THouse*>& houses) {
    const std::multimap<int, Tpanel*> byHost = PanelsByHost(panels, CAD_HOUSE);
    for (THouse* house : houses) {
        if (!house || !house->IsPlanMode) {
            continue;
        }
        TFusezu& plan = house->Plan;
        const auto [first, last] = byHost.equal_range(house->Id);
        for (auto it = first; it != last; ++it) {
            Tpanel& panel = *it->second;
            const TF_Panel* array = plan.GetPanel(panel.HostItem);
            // A plan index that names no module array has nothing to refresh.
            if (!array) {
                continue;
            }
            // The changes go into a copy, so the plan's own array changes only through the command
            // on its history.
            TF_Panel copy(*array);
            copy.is_new = false;
            copy.maker = panel.Module.Maker;
            copy.kata = panel.Module.Model;
            copy.mdl_hoko = panel.ModuleOrientation;
            copy.own_color = panel.IsOwnColor;
            copy.color = static_cast<int32_t>(panel.ColorMain);
            copy.shade_color = static_cast<int32_t>(panel.ColorMainShade);
            copy.line_color = static_cast<int32_t>(panel.ColorOfFrame);
            copy.reflect_visible = panel.ReflectedLightVisible;
            copy.link_panel = &panel;
            ReplacePlanArray(plan, *array, copy);
        }
        // Comes after all lookups: HostItem is an index into the plan's arrays, and dropping an
        // empty one earlier would shift those behind it.
        DropEmptyPlanArrays(plan);
    }
}

// Unlike the sync for houses, this leaves the choice of values to the converter, which needs the
// building set as its host before each plan.
void SyncPlanArraysFromPanels(const std::vector<Tpanel*>& panels,
                              const std::vector<Tbuild*>& buildings) {
    const std::multimap<int, Tpanel*> byHost = PanelsByHost(panels, CAD_BUILDING);
    Cad::Fusezu::TPanelConverter converter(nullptr);
    for (Tbuild* building : buildings) {
        if (!building || !building->PlanChecked) {
            continue;
        }
        converter.SetHost(building);
        TFusezu& plan = building->Plan;
        const auto [first, last] = byHost.equal_range(building->Id);
        for (auto it = first; it != last; ++it) {
            Tpanel& panel = *it->second;
            const TF_Panel* array = plan.GetPanel(panel.HostItem);
            if (!array) {
                continue;
            }
            TF_Panel copy = converter.ToPlan(panel, *array);
            copy.link_panel = &panel;
            ReplacePlanArray(plan, *array, copy);
        }
        DropEmptyPlanArrays(plan);
    }
}

void ConvertPlanArraysToPanels(TPlanArrayConversions& result, const std::vector<THouse*>& houses,
                               const Tpv* modules, const TColorSetting* colours) {
    // The explicit template argument fixes the parameter type and with it which InPlanInput
    // overload is passed.
    ConvertHosts<THouse>(result, houses, &InPlanInput, modules, colours);
}

void ConvertPlanArraysToPanels(TPlanArrayConversions& result,
                               const std::vector<Tbuild*>& buildings, const Tpv* modules,
                               const TColorSetting* colours) {
    ConvertHosts<Tbuild>(result, buildings, &InPlanInput, modules, colours);
}

// Runs in three passes: existing copies are updated or noted as orphans, remaining conversions are
// added, then orphans are deleted. Deleting last keeps index i the same array in panels and in the
// document throughout the first pass.
void ApplyPlanArrays(TPlanArrayConversions conversions, int hostKind,
                     std::vector<std::unique_ptr<Tpanel>>& panels, Tkage& document, int& nextId) {
    std::vector<int> orphans;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        Tpanel& copy = *panels[i];
        if (copy.HostKind != hostKind || copy.HostId < 0) {
            continue;
        }
        // Matched by address, so the copies must be the very objects the plan arrays were linked
        // to, not copies of them.
        const auto match =
            std::find_if(conversions.begin(), conversions.end(),
                         [&](const TPlanArrayConversion& c) { return c.Previous == &copy; });
        if (match == conversions.end()) {
            orphans.push_back(static_cast<int>(i));
            continue;
        }
        // Assigned in place rather than swapped for the converted object, so pointers to this
        // copy, such as the plan array's link, stay valid.
        copy = *match->Converted;
        const Tbuttai* stored = document.GetObjectOfKind(CAD_PANEL, static_cast<int>(i));
        if (stored) {
            // The assignment also overwrote the id, so the document's own is put back.
            copy.Id = stored->Id;
        }
        // The converter carried each module's wiring to its new place.
        TButtaiManager& objects = document.GetCadManager().GetButtaiManager();
        if (stored) {
            objects.ReplaceCarryingWiring(objects.IndexOf(stored), &copy);
        }
        // A used conversion is removed, so what is left after the loop is exactly what has to be
        // added.
        conversions.erase(match);
    }
    // Each addition goes to the document and to panels in the same order, which keeps their
    // indexes in line.
    for (TPlanArrayConversion& conversion : conversions) {
        conversion.Converted->Id = nextId++;
        document.AddObject(conversion.Converted.get());
        panels.push_back(std::move(conversion.Converted));
    }
    // From the highest index down, so that erasing one does not shift those still to come: with
    // orphans 1 and 3, erasing 3 leaves 1 in place.
    for (auto it = orphans.rbegin(); it != orphans.rend(); ++it) {
        const int i = *it;
        // Deleting a hosted array would empty the plan array at its index in
        // the document's host, which by now may be another array's.
        Tpanel unhooked(*panels[static_cast<std::size_t>(i)]);
        unhooked.HostKind = -1;
        unhooked.HostId = -1;
        unhooked.HostItem = -1;
        // The unhooked state has to reach the document before the deletion, which acts on the
        // document's array and not on this local one.
        document.SetObject(i, &unhooked);
        panels.erase(panels.begin() + i);
        document.DeleteObject(CAD_PANEL, i);
    }
}

bool EditHostPlan(THouse& house, const Tpv* modules,
                  const std::function<bool(THouse& house)>& editor) {
    return EditPlan(house, modules, editor);
}

bool EditHostPlan(Tbuild& building, const Tpv* modules,
                  const std::function<bool(Tbuild& building)>& editor) {
    return EditPlan(building, modules, editor);
}

bool InPlanInput(const THouse& house) {
    return house.IsPlanMode;
}

bool InPlanInput(const Tbuild& building) {
    return building.PlanChecked;
}

void MarkPlanArraysNew(THouse& house) {
    MarkNew(house.Plan);
}

void MarkPlanArraysNew(Tbuild& building) {
    MarkNew(building.Plan);
}

} // namespace ObjectDialogs
