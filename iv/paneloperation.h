#pragma once
// Writable access to the document's PV arrays for the few operations of the
// I-V and shade code that change an array's module cells or module record.
// Holds the object pointers of the document's object list as they were when
// it was made; the objects stay the document's.

#include <vector>

class Tbuttai;
class TButtaiManager;
class Tpanel;
class Tplate;
class Tpv;

namespace IV {

class TPanelOperation {
public:
    explicit TPanelOperation(const TButtaiManager& objects);

    // The array for an object of the document: null when the object is not a
    // PV array or not in the list. Every operation below does nothing (and
    // returns 0) without one.
    Tpanel* FindPanel(const Tbuttai* object) const;
    // All 400 cells unshaded, their shade samples cleared.
    void ClearShade(const Tbuttai* object) const;
    // The cells the shadow plate covers; mode is the document's shading mode.
    void AddShadow(const Tbuttai* object, const Tplate& shadow, int mode) const;
    // Numbers the cells by grid column and row; returns the cell count.
    int AssignModuleGrid(const Tbuttai* object) const;
    // The array's module from the database by maker and model, refitted with
    // messages on; an array whose module is not in the database keeps its
    // record unrefitted. The option is the fit's, which never read it.
    void SetModuleFromDatabase(const Tbuttai* object, const Tpv& database, int option) const;
    // Refits the array's module with messages on; 1 for an array of the document.
    int RefitModule(const Tbuttai* object, int option) const;

private:
    std::vector<Tbuttai*> objects_;
};

} // namespace IV
