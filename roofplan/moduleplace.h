#pragma once
// The one rule of where a module of a plan array may lie (TModulePlace), and
// the modules of a plan that the rule does not let run, face by face. The
// plan's drawing, the refit after a roof change, the roof-plan editor's OK
// and the check before a yield run all take it from here.

#include "roofplan/panelface.h"

#include <cstdint>
#include <string>
#include <vector>

class TFusezu;
class TPlanModule;

// A used cell (a rack: its footprint) on the face: off the face when it has
// no outline or the face none, under an item when it meets one, in a margin
// when the placement test refuses it.
TModulePlace ModulePlace(const TPlanModule& cell, const TPanelFace& face);
inline bool CanRun(TModulePlace place) {
    return place == TModulePlace::Placeable || place == TModulePlace::Margin;
}

// The modules of one face of the first roof that are not placeable.
struct TFaceModulePlaces {
    int32_t face = -1;  // the face's number; -1 for arrays on a face the roof lacks
    int cannotRun = 0;  // under an item or off the face
    int margin = 0;     // on the face, in a margin kept free
};

// Every placed array of the plan judged module by module against the face it
// lies on, the faces' layout areas built again first; faces with every
// module placeable are left out.
std::vector<TFaceModulePlaces> SurveyModulePlaces(TFusezu& plan);

// "House %s, roof face %d: %d modules lie under a dormer, a chimney, a
// building or a no-install area, or off the face ...", one line a face; empty
// when none. `host` names the house.
std::string ModulesCannotRunText(const std::string& host,
                                 const std::vector<TFaceModulePlaces>& places);
std::string ModulesInMarginText(const std::string& host,
                                const std::vector<TFaceModulePlaces>& places);
