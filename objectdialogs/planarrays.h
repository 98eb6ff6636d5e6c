#pragma once
// The module arrays of the roof plans of houses and buildings and the 3D PV
// arrays that stand for them, kept in step in both directions:
//
// - SyncPlanArraysFromPanels writes what the PV arrays carry now (edited in
//   the PV array dialog or the inspector since) back into the plan arrays
//   they came from, on each plan's own history, links every plan array to
//   its PV array and drops plan arrays left without modules;
// - ConvertPlanArraysToPanels builds a fresh PV array from every plan array
//   with modules of every host in roof-plan input; a plan array without a PV
//   array yet gets a new name (host name, "_PV" and its number, unique within
//   one conversion) and no wiring, the others keep their array's name, id and
//   wiring module by module;
// - ApplyPlanArrays turns the conversions into document edits on a dialog's
//   copies of the PV arrays: changed arrays set, new ones added, orphaned ones
//   deleted.
//
// The links are pointers into the caller's list of PV arrays: valid while that
// list lives and its arrays stay where they are (hence owned pointers).

#include <functional>
#include <memory>
#include <vector>

class TColorSetting;
class THouse;
class Tbuild;
class Tkage;
class Tpanel;
class Tpv;

namespace ObjectDialogs {

// One conversion: the PV array the plan array was linked to (for a plan array
// that was new, the converted array itself) and the converted array.
struct TPlanArrayConversion {
    Tpanel* Previous = nullptr;
    std::unique_ptr<Tpanel> Converted;
};
using TPlanArrayConversions = std::vector<TPlanArrayConversion>;

void SyncPlanArraysFromPanels(const std::vector<Tpanel*>& panels,
                              const std::vector<THouse*>& houses);
void SyncPlanArraysFromPanels(const std::vector<Tpanel*>& panels,
                              const std::vector<Tbuild*>& buildings);

// Appends one conversion per plan array with modules of every host in
// roof-plan input, in host then plan order.
void ConvertPlanArraysToPanels(TPlanArrayConversions& result, const std::vector<THouse*>& houses,
                               const Tpv* modules, const TColorSetting* colours);
void ConvertPlanArraysToPanels(TPlanArrayConversions& result,
                               const std::vector<Tbuild*>& buildings, const Tpv* modules,
                               const TColorSetting* colours);

// The conversions applied to the copies of the document's PV arrays (index i
// is the document's array i) for the arrays hosted by the kind: a copy whose
// plan array converted takes the new array under its own id and is set in the
// document; new arrays take nextId (counted on) and are added; the hosted
// copies left over are deleted, last first, each unhooked from its plan first
// so that deleting it leaves the host's plan as the caller wrote it.
void ApplyPlanArrays(TPlanArrayConversions conversions, int hostKind,
                     std::vector<std::unique_ptr<Tpanel>>& panels, Tkage& document, int& nextId);

// Hands the host to the roof-plan editor: a layout module the module list
// does not know becomes none, whatever the editor answers; the editor works
// on a copy, which after its OK replaces the host, rebuilt from its plan
// (true). After its Cancel the host keeps the rest of what it had (false).
bool EditHostPlan(THouse& house, const Tpv* modules,
                  const std::function<bool(THouse& house)>& editor);
bool EditHostPlan(Tbuild& building, const Tpv* modules,
                  const std::function<bool(Tbuild& building)>& editor);

// The host is in roof-plan input (a house in plan mode, a building with its
// plan checked).
bool InPlanInput(const THouse& house);
bool InPlanInput(const Tbuild& building);

// The copy's plan arrays all new and their modules unconverted, so that its
// arrays become PV arrays of their own without wiring.
void MarkPlanArraysNew(THouse& house);
void MarkPlanArraysNew(Tbuild& building);

} // namespace ObjectDialogs
