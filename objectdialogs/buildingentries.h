#pragma once
// The building dialog's working state without its controls: the roof-plan
// hosts' entries (objectdialogs/planhostentries.h) over the document's
// buildings. An added building whose position is unset stands at (0, 0); the
// OK step drops the roof-plan module arrays of every building in simple input
// with the 3D arrays mounted on them, and clears all wiring when one of those
// was wired or the wired-module total of the arrays changed.

#include "model/build.h"
#include "objectdialogs/planhostentries.h"

class TColorSetting;
class Tkage;
class Tpv;

namespace ObjectDialogs {

class TBuildingEntries : public TPlanHostEntries<Tbuild> {
public:
    TBuildingEntries(Tkage& document, const Tpv* modules = nullptr,
                     const TColorSetting* colours = nullptr);

    TEntryList<Tbuild>& Buildings() { return hosts_; }
    const TEntryList<Tbuild>& Buildings() const { return hosts_; }

    // The OK step after the current building was stored and checked: every
    // building in simple input loses its plan's module arrays and the 3D
    // arrays mounted on it and is written to the document; the wiring of
    // every array is cleared when one of those arrays was wired or the
    // wired-module total of the copies changed (returns whether it was).
    bool Finish();

protected:
    // ResetNewBuilding's values.
    void ResetNew(Tbuild& building) const override;
    // An unset position becomes (0, 0).
    void PrepareAppended(Tbuild& building) const override;
};

} // namespace ObjectDialogs
