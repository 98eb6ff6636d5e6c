#pragma once
// The house dialog's working state without its controls: the roof-plan hosts'
// entries (objectdialogs/planhostentries.h) over the document's houses. An
// added house without a roof shape gets a gable; the OK step clears all
// wiring when the wired-module total changed and drops the plan arrays of
// every house in simple mode.

#include "model/house.h"
#include "objectdialogs/planhostentries.h"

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

class THouseEntries : public TPlanHostEntries<THouse> {
public:
    THouseEntries(Tkage& document, const Tpv* modules, const TColorSetting* colours);

    TEntryList<THouse>& Houses() { return hosts_; }
    const TEntryList<THouse>& Houses() const { return hosts_; }
    std::vector<THouse*> HouseCopies() const { return hosts_.Copies(); }

    // The OK step after the arrays were applied: all wiring cleared when the
    // wired-module total changed (returns whether it did); every house in
    // simple mode loses its plan arrays and is written to the document.
    bool Finish();

protected:
    // ResetHouseToDefaults with the dialog's colours.
    void ResetNew(THouse& house) const override;
    // A house without a roof shape gets a gable.
    void PrepareAppended(THouse& house) const override;
};

} // namespace ObjectDialogs
