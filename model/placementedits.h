#pragma once
// The placement helpers for houses that the object container's settle
// operations use (the operations themselves are members of TButtaiManager,
// defined in placementedits.cpp).

#include <memory>

class Tbuttai;
class THouseSupport;
class Tpanel;

// A copy of the array fitted to the house's roof face under its position:
// tilt and direction from the face, base height on the face's plane at its
// position plus TButtaiManager::kRoofClearance. An unchanged copy when no roof
// face encloses the position (or there is no house).
std::unique_ptr<Tpanel> FitPanelToHouseRoof(const Tpanel& array, const THouseSupport* house);

// Sets the house's base height to the height its eaves need
// (EavesBaseHeight), directly, outside any command; nothing for an object that
// is not a house with THouseSupport. The settle operations record this height
// in their own undoable position change instead.
void RaiseHouseForEaves(Tbuttai& house);
