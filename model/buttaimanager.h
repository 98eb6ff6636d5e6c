#pragma once
// The owning container of the model objects of a project: one ordered list of
// every building, PV array, free shape, tower, polyhedron, tree, skyline and section of the
// site, with one typed view per kind, the object-id counter, and the edits of
// the list as undoable commands on the container's undo history (its own,
// which keeps nothing, until the document gives it the shared one).
//
// Ownership: an object belongs to the container while it is listed (the
// destructor deletes the listed objects), and to the command that took it out
// while it is out (an executed delete, an undone add). Undo and redo give back
// the very same object at the same index. The views and RelaidArrays only
// borrow. A copy of the container lists its own copies of the objects.
//
// A house takes part in the plate assembly and the placement edits through
// THouseSupport (model/housesupport.h).
//
// Files: buttaimanager.cpp (list, ids, edits), placementedits.cpp (moving,
// turning, settling and deleting the selection).

#include "core/container.h"
#include "core/point.h"
#include "model/objectcommands.h"
#include "model/pvmodule.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Tbuild;
class Tbuttai;
class Tfree;
class THouse;
class Tpanel;
class Tpolyhedron;
class TSkyline;
class Ttetto;
class TTree;
namespace Cad {
class TSection;
}

// The wiring of listed PV arrays as it stood before a removal cleared it:
// each array's wiring numbers and exclusion marks, cell by cell.
struct TArrayWiring {
    struct TCell {
        int32_t StringPosition = -1;
        int32_t StringIndex = -1;
        int32_t CircuitIndex = -1;
        int32_t WiringAux = -1;
        bool Excluded = false;
    };
    Tpanel* Array = nullptr;
    std::vector<TCell> Cells;
};
using TWiringSnapshot = std::vector<TArrayWiring>;

class TButtaiManager : public Dvk::Container::managed_vector<Tbuttai> {
public:
    using TBase = Dvk::Container::managed_vector<Tbuttai>;
    using TSetter = TButtaiSetterCommand::TSetter;

    // Raised above a host's top by settling, and above a house roof face by
    // fitting an array to it.
    static constexpr double kHostClearance = 0.05;
    static constexpr double kRoofClearance = 0.1;

    // Its own history that keeps nothing; NextId 0.
    TButtaiManager();
    // Its own history that keeps nothing; a copy (CloneButtai) of every listed
    // object that the factory can make, in list order, with the views and
    // RelaidArrays over those copies; the other's NextId and closures.
    TButtaiManager(const TButtaiManager& other);
    TButtaiManager& operator=(const TButtaiManager&) = delete;
    // Deletes the listed objects. The history may still hold commands bound to
    // this container: the owner clears it, or lets it go, with the container.
    ~TButtaiManager() override;

    // ---- the list's operations; the views follow each change ----
    // Null objects are never listed.
    // Appends; OnListChange (object, true).
    void PushBack(Tbuttai* object) override;
    // Removes the last entry (nothing on an empty list); OnListChange (object,
    // false). object is the removed one (null: the last entry).
    void PopBack(Tbuttai* object) override;
    // OnListChange gets a copy of the removed object, deleted right after the
    // call (the object itself when the factory cannot copy it).
    void Erase(int index) override;
    // Before the index (at the end when it equals the count); OnListChange (object, false).
    void Insert(int index, Tbuttai* object) override;
    // The undoable deletion of the object at the index as one step, together
    // with the PV arrays mounted on it when its outline comes from its roof
    // plan; an array that leaves wired (or laid out anew) clears the wiring
    // of every array within the same step.
    void Delete(int index) override;

    // ---- edits, each executed on the undo history ----
    // Gives the object an id and the providers, then adds it undoably; the
    // list takes it over. With the id counter on, an object without an id, or
    // with one that a listed object already has (a clone), gets NextId.
    void Add(Tbuttai* object);
    // One step: every PV array whose HostId is the id.
    void DeletePanelsOnHost(int32_t id);
    // Replaces the contents of the object at the index by the source's; the
    // listed object keeps its id. Nothing for a null source.
    void ReplaceAt(int index, const Tbuttai* source);
    // Nothing when old is not listed.
    void Replace(const Tbuttai* old, const Tbuttai* source);
    // ReplaceAt for a PV array whose cells the caller laid out again with
    // each module's wiring carried over (a roof-plan array converted anew):
    // the source's wiring stands even where the layout changed.
    void ReplaceCarryingWiring(int index, const Tpanel* source);

    // ---- ids and bookkeeping, not undoable ----
    // NextId = greatest id + 1 (0 for none), the reserved ids counted; then
    // every object with a negative id, in list order, gets the next one.
    void RenumberIds();
    // Ids of objects that the document carries as stored sections (kinds not
    // built yet): no new object takes one, and PV arrays on those objects keep
    // pointing at them.
    void SetReservedIds(std::vector<int32_t> ids) { ReservedIds = std::move(ids); }
    const std::vector<int32_t>& GetReservedIds() const { return ReservedIds; }
    // NextId = -1: Add leaves ids alone (while a document is read).
    void ResetIdCounter() { NextId = -1; }
    bool HasIdCounter() const { return NextId >= 0; }
    // With PV arrays listed: every array, in list order, gets a new id after
    // the greatest id of all objects, and NextId follows.
    void RenumberPanelIds();
    // One step: every PV array that holds wiring (or dummy marks) loses it,
    // each by a replacement that carries the cleared cells, so that undo
    // gives every array its wiring back as it was; the step and its redo
    // note the arrays it cleared (NoteWiringCleared).
    void ClearPanelWiring();
    // The roof-plan module array that a mounted PV array came from emptied
    // (module count 0) in a copy of its host's plan, and the host replaced by
    // that copy as one step; nothing for a free-standing array, a host that is
    // not listed or has no such plan item.
    void ReleaseRoofArray(const Tpanel& array);
    // The wiring of every listed array.
    TWiringSnapshot TakeWiring() const;
    // The entries of the snapshot whose array holds other wiring now: what a
    // removal cleared, the removed array's own (still alive) included.
    TWiringSnapshot ChangedWiring(const TWiringSnapshot& before) const;
    // Every listed array of the snapshot takes its wiring back, then OnChange.
    void GiveBackWiring(const TWiringSnapshot& wiring);
    // An edit cleared the wiring of these arrays: a wired array, or one laid
    // out anew, left the list and took every array's wiring along, or
    // ClearPanelWiring ran (or ran again by a redo) as part of an edit.
    void NoteWiringCleared(const TWiringSnapshot& cleared);
    // The names of the arrays still listed that lost their wiring so since
    // the last call, once each, in list order (the arrays that left too do
    // not count: a whole step of a house with its arrays undone); forgets
    // the noted arrays.
    std::vector<std::string> TakeWiringClearedNotice();
    // Rebuilds the view of the kind from the list; kinds without a view: nothing.
    void RefreshView(int kind);

    // ---- queries ----
    // Index of the pointer in the list; -1 when absent.
    int IndexOf(const Tbuttai* object) const;
    // The arrays of the Panels view with HostId equal to the id, in view
    // order; empty for a negative id.
    std::vector<const Tpanel*> GetPanelsOnHost(int32_t id) const;
    std::vector<const Tpanel*> GetPanelsOnHost(const Tbuttai* host) const;
    std::vector<const Tbuttai*> GetSelectedObjects() const;
    std::vector<unsigned> GetSelectedIndices() const;
    std::vector<Cad::TSection*> GetSections() const { return Sections; }

    // ---- the actions of the commands ----
    // The listed object takes the state's contents (keeping its own id), then
    // OnChange. For a PV array the state gets the providers, and a state whose
    // module cells differ from the listed array's loses its wiring and the
    // array is recorded in RelaidArrays.
    void ApplyReplacement(int index, Tbuttai* state);
    // The same, after the listed array took the state's module cells.
    void ApplyWiredReplacement(int index, Tbuttai* state);
    // The listed object takes the state's contents, wiring as it is.
    void ApplyCarriedReplacement(int index, Tbuttai* state);
    // The setter with the value, then OnChange (object).
    void ApplySetter(Tbuttai* object, const TSetter& setter, const TPoint3& value);

    // ---- placement edits (placementedits.cpp) ----
    // A validated index at or beyond the count throws std::out_of_range
    // ("invalid vector<T> subscript") before anything changes; the forms that
    // take an object do nothing for an object that is not listed. Only the
    // selection operations and SetObjectPosition group their commands; the
    // others leave grouping to the caller.

    // One step: the object to the position, and the arrays on it by the
    // difference between the requested and the old position.
    void SetObjectPosition(int index, const TPoint3& position);
    void SetObjectPosition(const Tbuttai* object, const TPoint3& position);
    void MoveObject(int index, const TPoint3& movement);
    void MoveObject(const Tbuttai* object, const TPoint3& movement);
    // rotation: x, y the plan centre, z the angle in degrees.
    void RotateObject(int index, const TPoint3& rotation);
    void RotateObject(const Tbuttai* object, const TPoint3& rotation);
    // The arrays on a building or section (in plan only on a section); nothing
    // for other kinds.
    void MovePanelsOnHost(int index, const TPoint3& movement);
    void RotatePanelsOnHost(int index, const TPoint3& rotation);
    // Every array on the building or section turned by the angle about the
    // host's position, each by a replacement.
    void TurnPanelsWithHost(int index, double angle);
    // One step each, over the selected objects from the last to the first; an
    // array selected together with its building or section moves with it only.
    // Named "[移動]選択オブジェクト" and "[物体の回転移動]選択オブジェクト"
    // (the rotation dialog's caption in brackets).
    void MoveSelected(const TPoint3& movement);
    void RotateSelected(const TPoint3& rotation);
    // One step: each selected object's group dissolved (dissolveGroupOf, the
    // document's, when given), then each selected object deleted.
    void DeleteSelected(const std::function<void(Tbuttai*)>& dissolveGroupOf);
    // An array onto a house is fitted to its roof face (one replacement);
    // anything else is set kHostClearance above the host's top.
    void PlaceOnHost(int index, const Tbuttai* host);
    // probe: a plan point in the plates' frame. Onto the highest object under
    // it, else onto the ground at the object's own x and y: a tracking array at
    // its tracking clearance, a house at the height its eaves need, anything
    // else at 0.
    void SettleAt(int index, const TPoint2& probe);
    void SettleAt(const Tbuttai* object, const TPoint2& probe);
    // Onto the highest object beneath its plan centre whose top is not above
    // its current height, else onto the ground (0, or a house's eaves height).
    void Settle(int index);
    // The listed object other than the given one whose plates enclose the
    // probe, with the highest top above 0 (the earlier on a tie); null when none.
    Tbuttai* FindHostAt(const TPoint2& probe, const Tbuttai* object) const;
    // The listed object other than the given one beneath its plan centre, with
    // the highest top above 0 and not above its height; null when none.
    Tbuttai* FindHostBelow(const Tbuttai* object) const;

    // ---- fields, in declaration order ----
    int32_t NextId = -1;
    std::vector<int32_t> ReservedIds;
    std::set<const Tpanel*> RelaidArrays;
    std::vector<const Tpanel*> Panels;
    std::vector<const Tbuild*> Buildings;
    std::vector<const THouse*> Houses;
    std::vector<const Tfree*> FreeShapes;
    std::vector<const Ttetto*> Towers;
    std::vector<const Tpolyhedron*> Polyhedra;
    std::vector<const TTree*> Trees;
    std::vector<const TSkyline*> Skylines;
    std::vector<Cad::TSection*> Sections;
    TModuleDatabaseCallback ModuleDatabaseCallback;
    // An object was added to (true) or removed from the list.
    std::function<void(Tbuttai* object, bool added)> OnListChange;
    // The site's azimuth offset in degrees.
    std::function<double()> AzimuthOffsetCallback;
    // The month 1..12 of the model time.
    std::function<int()> MonthCallback;

private:
    // The listed object at a validated index.
    Tbuttai* CheckedAt(int index) const;
    // The providers for an object that enters the list.
    void HandOverClosures(Tbuttai* object) const;
    void HandOverPanelClosures(Tpanel& panel) const;
    bool IsIdInUse(int32_t id) const;
    // The wiring of every listed array cleared where it stands: only while an
    // add's undo or a delete takes an array out, whose command keeps what was
    // cleared (TakeWiring, ChangedWiring) and gives it back when reversed.
    void ClearWiringInPlace();
    void OnArrayRemoved(Tbuttai* object);
    void RefreshAllViews();
    // The arrays NoteWiringCleared noted, until TakeWiringClearedNotice.
    std::vector<const Tpanel*> wiringCleared_;
    // The listed building or section that the array is mounted on; null when none.
    const Tbuttai* FindCarryingHost(const Tpanel& panel) const;
    // Moves (or turns) the selection; arrays selected with their host follow it.
    void ForSelected(bool turn, const TPoint3& value);
    // The height a settled object gets on the ground.
    double GroundHeight(const Tbuttai& object, bool liftTracking) const;
};

// Same module count and, for every cell in use, the same string position,
// string and circuit.
bool SameModuleCells(const Tpanel& a, const Tpanel& b);
// Tpanel::ClearWiring would change a cell in use: one holds a circuit,
// string, position, wiring mark or dummy mark.
bool HasWiringMarks(const Tpanel& panel);
