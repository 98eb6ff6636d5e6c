/*
 * Finds arrays by id and repairs the links between roof-mounted arrays and the module arrays of
 * their hosts' plans. The repair runs in a fixed order: duplicate links are dissolved, then for
 * each host the plan arrays without a partner are deleted, and only then are the remaining arrays
 * renumbered. It reaches the plans only through the three functions of TRoofPanelPlans, which
 * HostPlans binds to the real ones.
 */
#include "document/panellinks.h"

#include "model/cadtype.h"
#include "model/fusezu.h"
#include "model/panel.h"

#include <algorithm>
#include <tuple>

namespace PanelLinks {

const Tpanel* FindPanelById(const std::vector<const Tpanel*>& panels, int32_t id) {
    if (panels.empty()) {
        return nullptr;
    }
    int lo = 0;
    int hi = static_cast<int>(panels.size()) - 1;
    const auto at = [&](int i) { return panels[static_cast<std::size_t>(i)]; };
    // Both bounds step past mid, so the loop ends with one or two entries left, and both are
    // tested below. With ids 2, 5, 9 and id 9, mid is 1, lo becomes 2 and equals hi, and the first
    // test finds it.
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (at(mid)->Id == id) {
            return at(mid);
        }
        if (at(mid)->Id < id) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (lo < static_cast<int>(panels.size()) && at(lo)->Id == id) {
        return at(lo);
    }
    if (hi >= 0 && at(hi)->Id == id) {
        return at(hi);
    }
    return nullptr;
}

namespace {
auto LinkOf(const Tpanel* p) {
    return std::make_tuple(p->HostKind, p->HostId, p->HostItem);
}
} // namespace

void SyncRoofPanels(const std::vector<Tbuttai*>& objects, const TRoofPanelPlans& plans) {
    std::vector<Tpanel*> arrays;
    std::vector<Tbuttai*> hosts;
    for (Tbuttai* o : objects) {
        const int kind = o->GetCadType();
        if (kind == CAD_PANEL && static_cast<Tpanel*>(o)->HostId >= 0) {
            arrays.push_back(static_cast<Tpanel*>(o));
        } else if (kind == CAD_HOUSE || kind == CAD_BUILDING) {
            hosts.push_back(o);
        }
    }

    // The sort must be stable: among equal links the array that came first in the object list
    // stays first, and that one keeps the link.
    std::stable_sort(arrays.begin(), arrays.end(),
                     [](const Tpanel* a, const Tpanel* b) { return LinkOf(a) < LinkOf(b); });
    for (std::size_t i = 0; i < arrays.size();) {
        std::size_t j = i + 1;
        while (j < arrays.size() && LinkOf(arrays[j]) == LinkOf(arrays[i])) {
            // Only the later arrays of a run are reset; arrays[i] stays as it was, so the
            // comparison in the loop condition still holds for the next one.
            arrays[j]->HostKind = -1;
            arrays[j]->HostId = -1;
            arrays[j]->HostItem = -1;
            ++j;
        }
        i = j;
    }
    // The freed arrays leave this working list only, so they count for no host below.
    std::erase_if(arrays, [](const Tpanel* p) { return p->HostId < 0; });

    for (Tbuttai* host : hosts) {
        std::vector<Tpanel*> own;
        for (Tpanel* p : arrays) {
            if (p->HostId == host->Id) {
                own.push_back(p);
            }
        }
        std::vector<int32_t> numbers;
        for (const Tpanel* p : own) {
            // The numbers are collected before the renumbering, because the plan's arrays still go
            // by the old ones.
            numbers.push_back(p->HostItem);
        }
        const int count = plans.Count ? plans.Count(*host) : 0;
        if (count != static_cast<int>(own.size()) && plans.Number && plans.Delete) {
            // Runs from the last position down, so that a deletion does not shift the positions
            // still to be visited; count is read only once.
            for (int position = count - 1; position >= 0; --position) {
                const int32_t number = plans.Number(*host, position);
                if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) {
                    plans.Delete(*host, position);
                }
            }
        }
        std::stable_sort(own.begin(), own.end(), [](const Tpanel* a, const Tpanel* b) {
            return a->HostItem < b->HostItem;
        });
        for (std::size_t k = 0; k < own.size(); ++k) {
            // Arrays numbered 1, 4 and 7 become 0, 1 and 2.
            own[k]->HostItem = static_cast<int32_t>(k);
        }
    }
}

TRoofPanelPlans HostPlans() {
    TRoofPanelPlans plans;
    // Each function looks the plan up anew from the host it is given, so the returned set holds no
    // pointer to a plan.
    plans.Count = [](const Tbuttai& host) {
        const TFusezu* plan = GetPlan(&host);
        return plan ? plan->GetPanelCount() : 0;
    };
    plans.Number = [](const Tbuttai& host, int position) -> int32_t {
        const TFusezu* plan = GetPlan(&host);
        const TF_Panel* array = plan ? plan->GetPanel(position) : nullptr;
        return array ? array->array_no : -1;
    };
    plans.Delete = [](Tbuttai& host, int position) {
        if (TFusezu* plan = GetPlan(&host)) {
            if (const TF_Panel* array = plan->GetPanel(position)) {
                plan->DeleteItem(array);
            }
        }
    };
    return plans;
}

} // namespace PanelLinks
