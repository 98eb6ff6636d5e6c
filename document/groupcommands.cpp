/*
 * Runs each edit of the object groups as one step of the document's undo history. A command first
 * resolves its object index, so a bad one throws while no undo group is open, and then hands the
 * edit to AsOneStep, which applies it through the CAD manager.
 */
#include "document/groupcommands.h"

#include "document/kage.h"
#include "localisation/transstring.h"

namespace GroupCommands {

namespace {

// Opens an undo group for the edit and closes it with the name; an exception
// cancels the group.
template <class F> void AsOneStep(Tkage& document, const std::string& name, F edit) {
    document.BeginGroup();
    try {
        edit(document.GetCadManager());
    } catch (...) {
        document.CancelGroup();
        throw;
    }
    document.EndGroup(name);
    // Comes last because edits such as AddSelectedToGroup need the selection. After an exception
    // it is not reached.
    document.DeselectAllObjects();
}

} // namespace

std::string ChangeStepName() {
    const auto& texts = *Translation::TransString().GetVesmiraIni();
    return texts.Undo.Set + texts.Items.Group;
}

std::string ReleaseStepName() {
    const auto& texts = *Translation::TransString().GetVesmiraIni();
    return texts.Undo.Del + texts.Items.Group;
}

void AddSelectedToGroup(Tkage& document, int groupIndex) {
    AsOneStep(document, ChangeStepName(),
              [&](TCadManager& cad) { cad.AddSelectedToGroup(groupIndex); });
}

void ReleaseGroupOf(Tkage& document, int objectIndex) {
    const Tbuttai* object = document.GetObject(static_cast<unsigned>(objectIndex));
    AsOneStep(document, ReleaseStepName(), [&](TCadManager& cad) { cad.ReleaseGroupOf(object); });
}

void ReleaseObject(Tkage& document, int objectIndex) {
    const Tbuttai* object = document.GetObject(static_cast<unsigned>(objectIndex));
    // Looked up before the removal, since afterwards the object no longer leads to its group.
    const int group = document.GetCadManager().FindGroupOf(object);
    AsOneStep(document, ChangeStepName(), [&](TCadManager& cad) {
        // An object in no group has no group to look at afterwards.
        if (group < 0) {
            return;
        }
        cad.RemoveFromGroup(object);
        // An object listed twice leaves one entry behind, so its group survives.
        if (cad.GetGroups().at(static_cast<std::size_t>(group)).GetCount() == 0) {
            cad.DeleteGroup(group);
        }
    });
}

void ReleaseGroupsOfSelected(Tkage& document) {
    AsOneStep(document, ReleaseStepName(), [](TCadManager& cad) { cad.ReleaseSelectedGroups(); });
}

} // namespace GroupCommands
