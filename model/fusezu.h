#pragma once
// The roof plan of buildings, houses, sites and sections (roofplan/fusezu.h),
// and what the object model asks of it.

#include "roofplan/fusezu.h"

#include <string>
#include <vector>

class TButtaiManager;
class Tbuttai;
class Tpanel;

// The object's outline comes from its roof plan: buildings and sections by
// their plan flags, houses by their plan mode; false for every other kind.
bool IsPlanInputMode(const Tbuttai* object);

// The roof plan of a building, section or house; null for every other kind.
TFusezu* GetPlan(Tbuttai* object);
const TFusezu* GetPlan(const Tbuttai* object);
// A deep copy of the plan becomes the object's plan; nothing for kinds
// without one.
void SetPlan(Tbuttai* object, const TFusezu& plan);

// Empties the plan array behind a PV array the user deletes: the host's plan
// array at the PV array's plan index (HostItem, its position among the plan's
// module arrays, wherever it stands among the items) keeps its place with a
// module count of 0, the host taking that plan in one undoable step of the
// objects' history. Nothing for free-standing arrays, hosts that are gone or
// have no plan, and an index beyond the plan's arrays.
void DeleteArrayFromPlan(TButtaiManager& objects, const Tpanel& array);

namespace Cad::Fusezu {

// Names of the PV arrays made from a host's plan arrays: the base name cut to
// 80 bytes, "_PV" and the number + 1, made unique against every name used and
// handed out before.
class TPanelNamer {
public:
    explicit TPanelNamer(std::vector<std::string> usedNames);
    void SetBaseName(const std::string& name) { base_ = name; }
    void SetNumber(int number) { number_ = number; }
    std::string NextName();

private:
    std::vector<std::string> used_;
    std::string base_;
    int number_ = 0;
};

} // namespace Cad::Fusezu
