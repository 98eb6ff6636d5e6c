#pragma once
// The group commands of the 3D page's right-click menu, each one named undo
// step on the document's history ("[変更]グループ", "[削除]グループ"), after
// which every object is deselected. objectIndex is a position in the list of
// all objects; one outside it throws std::out_of_range before anything changes.

#include <string>

class Tkage;

namespace GroupCommands {

// Undo/Set + Items/Group and Undo/Del + Items/Group.
std::string ChangeStepName();
std::string ReleaseStepName();

// Every selected object appended to the group at groupIndex (members already
// in it are listed again).
void AddSelectedToGroup(Tkage& document, int groupIndex);
// The group holding the object removed; nothing when it is in none.
void ReleaseGroupOf(Tkage& document, int objectIndex);
// The object taken out of its group; a group left empty is removed in the
// same step. An object in no group changes nothing.
void ReleaseObject(Tkage& document, int objectIndex);
// The groups of all selected objects removed.
void ReleaseGroupsOfSelected(Tkage& document);

} // namespace GroupCommands
