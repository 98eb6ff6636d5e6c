#pragma once
// The building dialog's working state without its controls: copies of every
// building and every PV array of the document, index for index, and the
// object id the next added building or PV array takes (from the document's
// next id, so that copy and document object carry the same id). Adding,
// deleting and storing a building go to the document at once through the
// entry list; the roof-plan module arrays of buildings in roof-plan input
// become PV arrays through ApplyPlanArrays (objectdialogs/planarrays.h); the
// OK step drops the roof-plan module arrays of every building in simple input
// with the 3D arrays mounted on them, and clears all wiring when one of those
// was wired or the wired-module total of the arrays changed.

#include "model/build.h"
#include "model/panel.h"
#include "objectdialogs/entrylist.h"

#include <memory>
#include <string>
#include <vector>

class TColorSetting;
class Tkage;
class Tpv;

namespace ObjectDialogs {

class TBuildingEntries {
public:
    // Copies the document's buildings and PV arrays and links the plan arrays
    // of the buildings in roof-plan input to their PV arrays
    // (SyncPlanArraysFromPanels).
    TBuildingEntries(Tkage& document, const Tpv* modules = nullptr,
                     const TColorSetting* colours = nullptr);

    TEntryList<Tbuild>& Buildings() { return buildings_; }
    const TEntryList<Tbuild>& Buildings() const { return buildings_; }
    // The array copies; std::out_of_range outside them.
    Tpanel& PanelAt(int index) { return *panels_.at(static_cast<std::size_t>(index)); }
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    int NextObjectId() const { return nextId_; }
    int InitialWiredModules() const { return initialWired_; }
    int WiredModules() const;

    // A copy of the source named name, in no group, with the next object id and,
    // when its position is unset, at (0, 0); appended to the copies and the
    // document and made current. Returns its index.
    int AppendBuilding(const std::string& name, const Tbuild& source);
    // A new building (ResetNewBuilding's values) named name.
    int AppendNewBuilding(const std::string& name);
    // A full copy of the current building (plan included) whose plan arrays
    // become new PV arrays named after the copy, without wiring; the source
    // keeps its own.
    int AppendBuildingCopy(const std::string& name);
    // The building and the PV arrays mounted on it, from the copies and the
    // document. Returns the number of buildings left.
    int DeleteBuilding(int index);

    // The plan arrays of the buildings in roof-plan input to PV arrays, as
    // document edits on the copies; those buildings are written back with
    // their plan cells linked to the modules they became.
    void ApplyPlanArrays();

    // The OK step after the current building was stored and checked: every
    // building in simple input loses its plan's module arrays and the 3D
    // arrays mounted on it and is written to the document; the wiring of
    // every array is cleared when one of those arrays was wired or the
    // wired-module total of the copies changed (returns whether it was).
    bool Finish();

private:
    Tkage& document_;
    const Tpv* modules_;
    const TColorSetting* colours_;
    TDocumentEntrySink<Tbuild> sink_;
    TEntryList<Tbuild> buildings_;
    // Owned pointers: the plan arrays link to them.
    std::vector<std::unique_ptr<Tpanel>> panels_;
    int nextId_ = 0;
    int initialWired_ = 0;
};

} // namespace ObjectDialogs
