#pragma once
// The fit rule after a change of a house's roof: a module stays on the plan
// only while it lies wholly on the face of the first roof it was laid on, by
// the module rule of roofplan/moduleplace.h. A module left in a margin or
// under a dormer or chimney stays, drawn red, and the check before a run
// asks about it or refuses it.
// Every path that changes the roof's faces runs it, so no module buried in
// the body or hanging in the air reaches the 3D arrays.

#include <cstdint>
#include <string>
#include <vector>

class TFusezu;
class TF_Panel;
class TPlanModule;
class TYanemen;

struct TModulesOffFace {
    // The face's number in the first roof; kGone for faces the roof no
    // longer has.
    static constexpr int32_t kGone = -1;
    int32_t face = kGone;
    int removed = 0;
};

// The used cell (a rack: its footprint) is not off the face by the module rule.
bool ModuleLiesOnFace(const TF_Panel& array, const TPlanModule& cell, const TYanemen& face);

// Every module of a placed array on a face of the first roof that does not
// lie wholly on that face is taken out of its array; an array left with no
// module, and an array on a face the first roof no longer has, is deleted.
// Each change is a command on the plan's history (one undo step with the
// roof change inside an editor's group). The other modules keep their links,
// so their wiring goes with them. Returns the modules removed per face, in
// face order, faces gone last; empty when every module fits.
std::vector<TModulesOffFace> DropModulesOffFaces(TFusezu& plan);

// What the user is told of the removed modules; empty for an empty list.
std::string ModulesOffFacesText(const std::vector<TModulesOffFace>& removed);
