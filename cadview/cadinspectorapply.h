#pragma once
// How the property inspector's edits reach the document: every adapter's copy
// replaces the object at its index, and the PV arrays on a host whose outline
// comes from its roof plan follow the host's move, height change and turn.
// The whole edit is one undo step.

#include <string>

class TButtaiManager;
class Tbuttai;

namespace Inspector {
class TdkObjectList;
}

namespace CadInspector {

// A building's Height; 0 for every other kind.
double GetBuildingHeight(const Tbuttai* object);

// Undo/Set followed by Undo/Select: "[変更]選択オブジェクト".
std::string InspectorUndoName();

// Entries that are not TCadObjectButtai adapters, or whose index is not listed
// in the manager, are passed over.
void ApplyChanges(const Inspector::TdkObjectList& list, TButtaiManager& manager);

} // namespace CadInspector
