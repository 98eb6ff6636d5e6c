#pragma once
// The references to PV arrays that live outside the object list: the link of
// a roof-mounted array to the module array of its host's roof plan, and the
// arrays' object ids.

#include <cstdint>
#include <functional>
#include <vector>

class Tbuttai;
class Tpanel;

// What the repair asks of a host's roof plan: its module arrays by position,
// their array numbers, and the plan's undoable delete of one.
struct TRoofPanelPlans {
    std::function<int(const Tbuttai& host)> Count;
    std::function<int32_t(const Tbuttai& host, int position)> Number;
    std::function<void(Tbuttai& host, int position)> Delete;
};

namespace PanelLinks {

// The array with the id in a view sorted by ascending id; null when none.
const Tpanel* FindPanelById(const std::vector<const Tpanel*>& panels, int32_t id);

// After a document was read: of arrays sharing one link (host kind, host id,
// array number) the first in list order keeps it and the others stand free;
// each house's and building's plan loses the module arrays no array renders
// (unless it holds as many as the host has arrays); the host's arrays are
// renumbered 0, 1, ... in the order of their numbers.
void SyncRoofPanels(const std::vector<Tbuttai*>& objects, const TRoofPanelPlans& plans);

// The hosts' own roof plans: their module arrays in view order, numbered by
// their array numbers, deleted through the plan's undoable delete. A host
// without a plan has no arrays.
TRoofPanelPlans HostPlans();

} // namespace PanelLinks
