#pragma once
// The one numbered list of plates of a model, which the CAD view draws and the
// shadow, reflection and collision code work on, and the deep copy of a model
// object through the kind factory.

#include <vector>

class Tbuttai;
class TColorSetting;
class Tplate;

// Rebuilds every object's plates and lists them: first each object's own
// plates in list order (PV arrays on house roofs left out), then the plates of
// the arrays on house roofs, made from their houses' roof plans once every
// house is built, then the height lines of the selected objects. Each plate
// gets its position in the result as serial, its object's position in the list
// as objectIndex and its position in its object's plates as plateIndex; an
// object's plates get its kind as kind and objectKind, except the parapet
// faces of buildings, which keep kind 5 in both. Height lines keep kind 13 and
// no owner.
//
// The plates are borrowed from the objects, valid until their next rebuild; a
// later call invalidates the earlier result. An array on a house roof whose
// house is not in the list, or whose roof-plan array is missing, gets a module
// count of 0 and no plates.
std::vector<Tplate*> MakeObjectPlates(const std::vector<Tbuttai*>& objects,
                                      const TColorSetting& colours);

// A new object of the source's kind that took the source's contents through
// its Assign, owned by the caller; it carries the source's id, name and
// plates. Null for a null source and for kinds the factory does not make.
Tbuttai* CloneButtai(const Tbuttai* source);
// The same; the entry of the object dialogs and the undo commands.
Tbuttai* CloneButtaiCopy(const Tbuttai* source);
