#pragma once
// The roof plan of buildings, houses, sites and sections (roofplan/fusezu.h),
// and what the object model asks of it.

#include "roofplan/fusezu.h"

class Tbuttai;

// The object's outline comes from its roof plan: buildings and sections by
// their plan flags (houses by theirs, once the house kind exists); false for
// every other kind.
bool IsPlanInputMode(const Tbuttai* object);

// The roof plan of a building or section; null for every other kind (and for
// houses until the house kind exists).
TFusezu* GetPlan(Tbuttai* object);
const TFusezu* GetPlan(const Tbuttai* object);
// A deep copy of the plan becomes the object's plan; nothing for kinds
// without one.
void SetPlan(Tbuttai* object, const TFusezu& plan);
