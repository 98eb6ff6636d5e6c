#pragma once
// The house dialog's working state without its controls: copies of every
// house and every PV array of the document, index for index, the object id
// the next house or PV array made here takes, and the wired-module total of
// the arrays when the dialog opened. Every add, copy, delete and store goes
// to the document at once (one undoable command each, inside the dialog's
// group); the roof-plan arrays of houses in plan mode become PV arrays
// through ApplyPlanArrays (objectdialogs/planarrays.h).

#include "model/house.h"
#include "model/panel.h"
#include "objectdialogs/entrylist.h"

#include <memory>
#include <string>
#include <vector>

class TColorSetting;
class Tkage;
class Tpv;

namespace ObjectDialogs {

// A new house as the dialog starts it: at the origin, base 0, direction 0,
// eaves 6 m high with 0.6 m overhangs, width and depth still 0, tilts of 30
// degrees, gable, simple mode, no name display, reflection check or colours
// of its own, the scheme's house colours.
void ResetHouseToDefaults(THouse& house, const TColorSetting* colours);

class THouseEntries {
public:
    // Copies the document's houses and PV arrays and links the plan arrays of
    // the houses in plan mode to their PV arrays (SyncPlanArraysFromPanels).
    THouseEntries(Tkage& document, const Tpv* modules, const TColorSetting* colours);

    TEntryList<THouse>& Houses() { return houses_; }
    const TEntryList<THouse>& Houses() const { return houses_; }
    std::vector<THouse*> HouseCopies() const { return houses_.Copies(); }
    // The PV-array copies; std::out_of_range outside them.
    Tpanel& PanelAt(int index) { return *panels_.at(static_cast<std::size_t>(index)); }
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    int NextObjectId() const { return nextId_; }
    int InitialWiredModules() const { return initialWired_; }
    int WiredModules() const;

    // A copy of the source named name, shape 0 when it has none, in no group,
    // with the next object id; appended to the copies and the document and
    // made current. Returns its index.
    int AppendHouse(const std::string& name, const THouse& source);
    // A default-constructed house with ResetHouseToDefaults.
    int AppendNewHouse(const std::string& name);
    // A full copy of the current house (plan included) whose plan arrays
    // become new PV arrays without wiring; the source keeps its own.
    int AppendHouseCopy(const std::string& name);
    // The house and every PV array mounted on it, from the copies and the
    // document. Returns the number of houses left.
    int DeleteHouse(int index);

    // The plan arrays of the houses in plan mode to PV arrays, as document
    // edits on the copies; the houses in plan mode are written back with
    // their plan cells linked to the modules they became.
    void ApplyPlanArrays();

    // The OK step after the arrays were applied: all wiring cleared when the
    // wired-module total changed (returns whether it did); every house in
    // simple mode loses its plan arrays and is written to the document.
    bool Finish();

private:
    Tkage& document_;
    const Tpv* modules_;
    const TColorSetting* colours_;
    TDocumentEntrySink<THouse> sink_;
    TEntryList<THouse> houses_;
    std::vector<std::unique_ptr<Tpanel>> panels_;
    int nextId_ = 0;
    int initialWired_ = 0;
};

} // namespace ObjectDialogs
