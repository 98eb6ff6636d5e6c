/*
 * Exercises TButtaiManager: ids, the per-kind views, undo and redo, array wiring, listeners, and
 * copies. Objects are made with new and handed to Add, which takes them over and files them both
 * in the list and in the view for their kind. Edits run as history steps, so an object taken off
 * the list stays alive for as long as a step can bring it back, and tests with a history may still
 * read its pointer. A plain manager keeps no steps and deletes such an object at once. Wiring
 * tests wire the arrays after adding them where the wiring must be in place before the edit under
 * test.
 */
#include "model/buttaimanager.h"

#include "buttaimanager_testutil.h"

#include "model/makeplates.h"
#include "model/polyhedron.h"
#include "model/skyline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace model_buttaimanager_test_file {

using namespace mgr_test;

namespace {

// Sets the id before the object is listed, since Add decides from it whether to keep the id or
// give a new one. The caller owns the result until then, and any other kind gives a building.
Tbuttai* NewWithId(int kind, int32_t id) {
    Tbuttai* object = nullptr;
    switch (kind) {
    case CAD_PANEL:
        object = NewPanel(0, 0, 0);
        break;
    case CAD_TREE:
        object = new TTree();
        break;
    default:
        object = NewBuilding(0, 0, 5);
        break;
    }
    object->Id = id;
    return object;
}

// Reads the ids in list order, so a comparison checks the order of the objects as well.
std::vector<int32_t> Ids(const TButtaiManager& m) {
    std::vector<int32_t> ids;
    for (int i = 0; i < m.Count(); ++i) {
        ids.push_back(m.At(i)->Id);
    }
    return ids;
}

} // namespace

TEST(ButtaiManager, IdsFromTheCounter) {
    const struct {
        const char* what;
        bool counterOff;
        std::vector<int32_t> added;
        std::vector<int32_t> ids;
        int32_t nextId;
    } cases[] = {
        {"no ids", false, {-1, -1}, {0, 1}, 2},
        {"an id beyond the counter is kept", false, {-1, -1, 7}, {0, 1, 7}, 8},
        {"an id below the counter is kept", false, {5, 2}, {5, 2}, 6},
        {"a taken id is replaced", false, {3, 3, -1}, {3, 4, 5}, 6},
        {"counter off: ids as they are", true, {-1, 4, -1, 4}, {-1, 4, -1, 4}, -1},
    };
    for (const auto& c : cases) {
        TButtaiManager m;
        EXPECT_EQ(m.NextId, 0);
        if (c.counterOff) {
            // Must come before the first Add, which would otherwise hand out ids already.
            m.ResetIdCounter();
        }
        for (int32_t id : c.added) {
            m.Add(NewWithId(CAD_BUILDING, id));
        }
        EXPECT_EQ(Ids(m), c.ids) << c.what;
        EXPECT_EQ(m.NextId, c.nextId) << c.what;
        EXPECT_EQ(m.HasIdCounter(), !c.counterOff);
    }
}

TEST(ButtaiManager, RenumberingAfterReading) {
    TButtaiManager m;
    m.ResetIdCounter();
    for (int32_t id : {-1, 9, -1, 3}) {
        m.Add(NewWithId(CAD_BUILDING, id));
    }
    // Only objects without an id get one, counting on from the greatest in the list: after 9 come
    // 10 and 11, while 9 and 3 stay.
    m.RenumberIds();
    EXPECT_EQ(Ids(m), (std::vector<int32_t>{10, 9, 11, 3}));
    EXPECT_EQ(m.NextId, 12);

    // Arrays get ids after the greatest of all, in list order.
    m.Add(NewWithId(CAD_PANEL, 2));
    m.Add(NewWithId(CAD_PANEL, 20));
    EXPECT_EQ(Ids(m), (std::vector<int32_t>{10, 9, 11, 3, 2, 20}));
    // Every array gets a new id, even one whose id was unique: the greatest id is 20, so 2 and 20
    // become 21 and 22. Buildings keep theirs.
    m.RenumberPanelIds();
    EXPECT_EQ(Ids(m), (std::vector<int32_t>{10, 9, 11, 3, 21, 22}));
    EXPECT_EQ(m.NextId, 23);

    TButtaiManager none;
    none.Add(NewWithId(CAD_BUILDING, 4));
    // With no arrays in the list nothing changes, and the counter stays where the last Add left
    // it.
    none.RenumberPanelIds();
    EXPECT_EQ(Ids(none), std::vector<int32_t>{4});
    EXPECT_EQ(none.NextId, 5);
}

TEST(ButtaiManager, ViewsFollowTheList) {
    TButtaiManager m;
    Tbuttai* b = NewBuilding(0, 0, 5);
    Tbuttai* p = NewPanel(0, 0, 0);
    auto* s = new Cad::TSection();
    Tbuttai* t = new TTree();
    auto* sky = new TSkyline();
    auto* poly = new Tpolyhedron();
    Tbuttai* tower = NewTower(0, 0, 5);
    for (Tbuttai* o : std::vector<Tbuttai*>{b, p, s, t, sky, poly, tower}) {
        m.Add(o);
    }
    // Each view holds the listed objects themselves, not copies, so pointers are compared.
    EXPECT_EQ(m.Buildings, (std::vector<const Tbuild*>{static_cast<Tbuild*>(b)}));
    EXPECT_EQ(m.Panels, (std::vector<const Tpanel*>{static_cast<Tpanel*>(p)}));
    EXPECT_EQ(m.Sections, (std::vector<Cad::TSection*>{s}));
    EXPECT_EQ(m.GetSections(), m.Sections);
    EXPECT_EQ(m.Trees.size(), 1u);
    EXPECT_EQ(m.Skylines, (std::vector<const TSkyline*>{sky}));
    EXPECT_EQ(m.Polyhedra, (std::vector<const Tpolyhedron*>{poly}));
    EXPECT_EQ(m.Towers.size(), 1u);

    Tbuttai* second = NewPanel(1, 1, 0);
    // The new array is listed first, so it also comes first in its view: views keep list order,
    // not the order of adding.
    m.Insert(0, second);
    EXPECT_EQ(m.Panels,
              (std::vector<const Tpanel*>{static_cast<Tpanel*>(second), static_cast<Tpanel*>(p)}));
    // Erase only takes the object off the list and its view. It belongs to the caller again, who
    // has to delete it, whereas Delete disposes of it through the history.
    m.Erase(0);
    delete second;
    EXPECT_EQ(m.Panels.size(), 1u);
}

TEST(ButtaiManager, UndoAndRedoOfAnAddGiveBackTheSameObject) {
    TManagerWithHistory h;
    Tbuttai* tree = new TTree();
    h.manager.Add(tree);
    // Read after Add, because the id is given there; redo must bring back this id and not draw a
    // new one from the counter.
    const int32_t id = tree->Id;
    ASSERT_EQ(h.History().GetUndoNames(),
              std::vector<std::string>{"[追加]" + tree->GetDefaultName()});

    h.History().Undo();
    EXPECT_EQ(h.manager.Count(), 0);
    EXPECT_TRUE(h.manager.Trees.empty());
    h.History().Redo();
    ASSERT_EQ(h.manager.Count(), 1);
    // Redo lists the very same object again, so pointers held elsewhere are good after undo and
    // redo.
    EXPECT_EQ(h.manager.At(0), tree);
    EXPECT_EQ(tree->Id, id);
    EXPECT_EQ(h.manager.Trees, std::vector<const TTree*>{static_cast<TTree*>(tree)});
}

TEST(ButtaiManager, UndoneAddIsDeletedWithItsDiscardedRedoStep) {
    TManagerWithHistory h;
    bool destroyed = false;
    h.manager.Add(new TTrackedTree(&destroyed));
    // The undone tree is off the list but belongs to the redo step, so it must not be destroyed
    // yet.
    h.History().Undo();
    EXPECT_FALSE(destroyed);
    // A new edit throws away the redo steps, and with them goes the last owner of the tree.
    h.manager.Add(NewBuilding(0, 0, 5));
    EXPECT_TRUE(destroyed);
}

TEST(ButtaiManager, DeleteOnAHistoryThatKeepsNothingIsFinal) {
    TButtaiManager m;
    bool destroyed = false;
    m.Add(new TTrackedTree(&destroyed));
    m.Delete(0);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(m.Count(), 0);
    // The manager's own executor keeps no steps, so nothing could bring the tree back and it is
    // destroyed within Delete.
    EXPECT_EQ(m.GetExecutor()->GetUndoCount(), 0u);
}

TEST(ButtaiManager, UndoOfADeleteRestoresTheSameObjectAtItsIndex) {
    TManagerWithHistory h;
    h.manager.Add(NewBuilding(0, 0, 5));
    Tbuttai* tree = new TTree();
    h.manager.Add(tree);
    h.manager.Add(NewBuilding(20, 0, 5));
    const int32_t id = tree->Id;
    h.manager.Delete(1);
    EXPECT_EQ(h.manager.IndexOf(tree), -1);
    EXPECT_TRUE(h.manager.Trees.empty());
    // The newest step comes first in the names, so the front is the delete and not one of the
    // three adds before it.
    EXPECT_EQ(h.History().GetUndoNames().front(), "[削除]" + tree->GetDefaultName());
    h.History().Undo();
    // The tree returns between the two buildings, not at the end of the list.
    EXPECT_EQ(h.manager.At(1), tree);
    EXPECT_EQ(tree->Id, id);
    EXPECT_EQ(h.manager.Trees.size(), 1u);
    h.History().Redo();
    EXPECT_EQ(h.manager.Count(), 2);
}

// PlanChecked decides whether the arrays on a host leave with it. The list is a building, the
// host, its first array, a free array and its second array, so the host's arrays are not
// neighbours.
TEST(ButtaiManager, DeletingAPlanHostTakesItsArraysInOneStep) {
    for (const bool plan : {true, false}) {
        TManagerWithHistory h;
        Tbuild* host = NewBuilding(0, 0, 5);
        host->PlanChecked = plan;
        h.manager.Add(NewBuilding(30, 0, 5));
        h.manager.Add(host);
        // The host must be listed first: its id comes from Add, and the arrays refer to it by that
        // id.
        Tpanel* a = NewPanel(1, 1, 5, host->Id);
        Tpanel* b = NewPanel(3, 3, 5, host->Id);
        h.manager.Add(a);
        h.manager.Add(NewPanel(50, 50, 0));
        h.manager.Add(b);
        const std::size_t steps = h.History().GetUndoCount();

        h.manager.Delete(h.manager.IndexOf(host));
        EXPECT_EQ(h.History().GetUndoCount(), steps + 1) << plan;
        EXPECT_EQ(h.History().GetUndoNames().front(), "[削除]" + host->GetDefaultName());
        // Without a plan only the host goes, and its arrays keep a HostId that no longer matches a
        // listed object. The host can still be read here because the undo step holds it.
        if (!plan) {
            EXPECT_EQ(h.manager.Count(), 4);
            EXPECT_EQ(a->HostId, host->Id);
            continue;
        }
        // Three of the five objects leave together: the host and its two arrays. The other
        // building and the free array remain.
        EXPECT_EQ(h.manager.Count(), 2);
        EXPECT_EQ(h.manager.Panels.size(), 1u);
        h.History().Undo();
        // One undo puts all three back at their old indices 1, 2 and 4, around the free array at
        // 3.
        ASSERT_EQ(h.manager.Count(), 5);
        EXPECT_EQ(h.manager.At(1), host);
        EXPECT_EQ(h.manager.At(2), a);
        EXPECT_EQ(h.manager.At(4), b);
        EXPECT_EQ(h.manager.Panels.size(), 3u);
    }
}

TEST(ButtaiManager, ArraysOnAHost) {
    TButtaiManager m;
    Tbuild* host = NewBuilding(0, 0, 5);
    m.Add(host);
    Tpanel* free = NewPanel(0, 0, 0);
    m.Add(free);
    Tpanel* mounted = NewPanel(0, 0, 5, host->Id);
    m.Add(mounted);
    EXPECT_EQ(m.GetPanelsOnHost(host), std::vector<const Tpanel*>{mounted});
    // Minus one and a null host both mean no host and give an empty result, so the free array is
    // not reported as mounted.
    EXPECT_TRUE(m.GetPanelsOnHost(-1).empty());
    EXPECT_TRUE(m.GetPanelsOnHost(nullptr).empty());

    host->Selected = true;
    mounted->Selected = true;
    EXPECT_EQ(m.GetSelectedObjects(), (std::vector<const Tbuttai*>{host, mounted}));
    // The indices are positions in the whole list: the free array at 1 is not selected and is
    // skipped, not counted out.
    EXPECT_EQ(m.GetSelectedIndices(), (std::vector<unsigned>{0, 2}));
}

TEST(ButtaiManager, WiringIsClearedWhenAWiredOrRelaidArrayLeaves) {
    TButtaiManager m;
    Tpanel* wired = NewPanel(0, 0, 0);
    Tpanel* plain = NewPanel(5, 0, 0);
    Tpanel* other = NewPanel(10, 0, 0);
    m.Add(wired);
    m.Add(plain);
    m.Add(other);
    Wire(*wired, 0);
    Wire(*other, 1);

    // Looked up each time, since every delete shifts the indices of the objects behind it.
    m.Delete(m.IndexOf(plain)); // unwired, not relaid: nothing changes
    EXPECT_TRUE(other->HasWiredModules());
    EXPECT_TRUE(wired->HasWiredModules());

    // When a wired array leaves, the wiring of all remaining arrays goes too, not just the cells
    // that shared its circuit.
    m.Delete(m.IndexOf(wired));
    EXPECT_FALSE(other->HasWiredModules());

    // A relaid array clears the wiring when it leaves, wired or not.
    Tpanel* relaid = NewPanel(20, 0, 0);
    m.Add(relaid);
    Tpanel bigger(*relaid);
    // A different number of modules makes this a new layout, which is what puts the array into
    // RelaidArrays.
    bigger.ModuleNumberHorizontal = 3;
    m.ReplaceAt(m.IndexOf(relaid), &bigger);
    EXPECT_EQ(m.RelaidArrays.count(relaid), 1u);
    Wire(*other, 1);
    m.Delete(m.IndexOf(relaid));
    EXPECT_FALSE(other->HasWiredModules());
    // The set holds plain pointers, so the entry must go together with the array; left behind it
    // would point to a deleted object.
    EXPECT_TRUE(m.RelaidArrays.empty());
}

// The wiring that a wired array takes along when it is deleted, and the
// wiring an explicit clear removes, come back with one undo: every array's
// cells as they were, the deleted array's own too.
TEST(ButtaiManager, UndoGivesBackTheWiringThatADeleteOrAClearTookAlong) {
    // Flattens five values per module over the arrays in list order, so one comparison covers
    // every wired field and the exclusion mark, and also fails if an array returns at another
    // place.
    const auto wiringOf = [](const TButtaiManager& m) {
        std::vector<int32_t> fields;
        for (const Tpanel* panel : m.Panels) {
            for (int k = 0; k < panel->GetModuleCount(); ++k) {
                const Tmodule& cell = panel->Cell(k);
                fields.insert(fields.end(),
                              {cell.CircuitIndex, cell.StringIndex, cell.StringPosition,
                               cell.WiringAux, cell.Excluded ? 1 : 0});
            }
        }
        return fields;
    };
    for (const bool byDelete : {true, false}) {
        TManagerWithHistory h;
        Tpanel* first = NewPanel(0, 0, 0);
        Tpanel* second = NewPanel(5, 0, 0);
        h.manager.Add(first);
        h.manager.Add(second);
        Wire(*first, 0);
        Wire(*second, 1);
        // Set after wiring, so that the test also covers the mark: clearing the wiring removes it,
        // and undo has to return it.
        second->Cell(1).Excluded = true;
        const std::vector<int32_t> before = wiringOf(h.manager);
        const std::size_t steps = h.History().GetUndoCount();
        if (byDelete) {
            h.manager.Delete(0);
        } else {
            h.manager.ClearPanelWiring();
        }
        EXPECT_EQ(h.History().GetUndoCount(), steps + 1) << byDelete;
        EXPECT_FALSE(second->HasWiredModules()) << byDelete;
        EXPECT_FALSE(second->Cell(1).Excluded) << byDelete;
        h.History().Undo();
        ASSERT_EQ(h.manager.Panels.size(), 2u);
        EXPECT_EQ(wiringOf(h.manager), before) << byDelete;
        // The second round of redo and undo checks that neither direction uses up the saved
        // wiring.
        h.History().Redo();
        EXPECT_FALSE(second->HasWiredModules()) << byDelete;
        h.History().Undo();
        EXPECT_EQ(wiringOf(h.manager), before) << byDelete;
    }
    // Nothing left to clear: no step.
    TManagerWithHistory h;
    h.manager.Add(NewPanel(0, 0, 0));
    h.manager.ClearPanelWiring();
    // Counted after a first clear, so the second call surely finds nothing to remove, whatever
    // state the new array started in.
    const std::size_t steps = h.History().GetUndoCount();
    h.manager.ClearPanelWiring();
    EXPECT_EQ(h.History().GetUndoCount(), steps);
}

// The undo of adding a wired array gives back the container before the add:
// every array that stays keeps the wiring (and the exclusion mark) it had,
// the id counter goes back, and nothing is said; the redo gives the added
// array back with its own wiring and the counter after the add.
TEST(ButtaiManager, UndoOfAddingAWiredArrayKeepsTheWiringAndTheCounterOfBefore) {
    // Takes the arrays by pointer, so the comparison does not depend on what is listed, and reads
    // all kMaxModules cells, so leftovers beyond the current layout would show as well.
    const auto wiringOf = [](const std::vector<const Tpanel*>& panels) {
        std::vector<int32_t> fields;
        for (const Tpanel* panel : panels) {
            for (int k = 0; k < Tpanel::kMaxModules; ++k) {
                const Tmodule& cell = panel->Cell(k);
                fields.insert(fields.end(),
                              {cell.CircuitIndex, cell.StringIndex, cell.StringPosition,
                               cell.WiringAux, cell.Excluded ? 1 : 0});
            }
        }
        return fields;
    };
    TManagerWithHistory h;
    // Taking the notice also empties it, so each check sees only what was reported since the one
    // before.
    const auto notice = [&h] { return h.manager.TakeWiringClearedNotice(); };
    Tpanel* wired = NewPanel(0, 0, 0);
    Tpanel* marked = NewPanel(10, 0, 0);
    h.manager.Add(wired);
    h.manager.Add(marked);
    Wire(*wired, 0);
    marked->ClearWiring();
    // This array has no wiring, only an excluded module, so an undo that restored wired arrays
    // alone would be caught.
    marked->Cell(1).Excluded = true;
    const std::vector<int32_t> others = wiringOf({wired, marked});
    const int32_t counter = h.manager.NextId;
    Tpanel* added = NewPanel(5, 0, 0);
    Wire(*added, 1);
    // A value that only this array has, to show that redo restores the whole cell and not just its
    // circuit.
    added->Cell(0).WiringAux = 7;
    h.manager.Add(added);
    EXPECT_EQ(h.manager.NextId, counter + 1);
    const std::vector<const Tpanel*> all = {wired, marked, added};
    const std::vector<int32_t> after = wiringOf(all);
    EXPECT_TRUE(notice().empty());

    // Two rounds, because the first redo must leave a state from which the next undo gives the
    // same result.
    for (int round = 0; round < 2; ++round) {
        h.History().Undo();
        EXPECT_EQ(h.manager.IndexOf(added), -1) << round;
        EXPECT_EQ(wiringOf({wired, marked}), others) << round;
        // The counter returns to its value before the add, so a new object after the undo would
        // get the same id that the removed array had.
        EXPECT_EQ(h.manager.NextId, counter) << round;
        EXPECT_TRUE(notice().empty()) << round;
        h.History().Redo();
        ASSERT_EQ(h.manager.IndexOf(added), 2) << round;
        EXPECT_EQ(wiringOf(all), after) << round;
        EXPECT_EQ(h.manager.NextId, counter + 1) << round;
        EXPECT_TRUE(notice().empty()) << round;
    }
    // A wired array deleted: the others' wiring goes within the step and is
    // told by name; the undo gives it back.
    wired->Name = "wired";
    marked->Name = "marked";
    h.manager.Delete(2);
    EXPECT_FALSE(wired->HasWiredModules());
    EXPECT_FALSE(marked->Cell(1).Excluded);
    // The array with only an excluded module is named too, since it also lost something. Names
    // come in list order.
    EXPECT_EQ(notice(), (std::vector<std::string>{"wired", "marked"}));
    h.History().Undo();
    EXPECT_EQ(wiringOf(all), after);
    EXPECT_TRUE(notice().empty());

    // Wired arrays that leave together in one step: no array that stays lost
    // its wiring, so nothing is said; redo gives both their wiring.
    TManagerWithHistory g;
    Tpanel* first = NewPanel(0, 0, 0);
    Tpanel* second = NewPanel(5, 0, 0);
    Wire(*first, 0);
    Wire(*second, 1);
    // Both adds share one step, so undo removes the two arrays together and leaves no array that
    // could have lost its wiring.
    g.History().BeginGroup();
    g.manager.Add(first);
    g.manager.Add(second);
    g.History().EndGroup("both");
    const std::vector<int32_t> both = wiringOf({first, second});
    g.History().Undo();
    EXPECT_EQ(g.manager.Count(), 0);
    EXPECT_TRUE(g.manager.TakeWiringClearedNotice().empty());
    g.History().Redo();
    EXPECT_EQ(wiringOf({first, second}), both);
}

TEST(ButtaiManager, ReplacingWithAnotherLayoutClearsTheWiringOfBothStates) {
    TManagerWithHistory h;
    Tpanel* panel = NewPanel(0, 0, 0);
    h.manager.Add(panel);
    Wire(*panel, 0);
    Tpanel bigger(*panel);
    bigger.ModuleNumberHorizontal = 3;
    // The replacement brings wiring of its own, which is dropped as well: wiring does not survive
    // a change of layout from either side.
    Wire(bigger, 2);
    h.manager.ReplaceAt(0, &bigger);
    EXPECT_EQ(panel->GetModuleCount(), 3);
    EXPECT_FALSE(panel->HasWiredModules());
    EXPECT_EQ(h.manager.RelaidArrays.count(panel), 1u);
    h.History().Undo();
    // Undo returns the old layout of 2 modules, but not the wiring it had before the replacement.
    EXPECT_EQ(panel->GetModuleCount(), 2);
    EXPECT_FALSE(panel->HasWiredModules());
}

TEST(ButtaiManager, UndoOfAReplacementThatHandsOverWiringRestoresTheOldWiring) {
    TManagerWithHistory h;
    Tpanel* panel = NewPanel(0, 0, 0);
    h.manager.Add(panel);
    Wire(*panel, 1);
    Tpanel rewired(*panel);
    Wire(rewired, 4);
    rewired.SetTilt(30.0);
    // The layout is unchanged, so the replacement's wiring is taken over and the array is not
    // marked as relaid. Circuit 1 gives way to 4, and the step remembers both for undo and redo.
    h.manager.ReplaceAt(0, &rewired);
    EXPECT_EQ(panel->Cell(0).CircuitIndex, 4);
    EXPECT_DOUBLE_EQ(panel->Tilt, 30.0);
    EXPECT_TRUE(h.manager.RelaidArrays.empty());

    h.History().Undo();
    EXPECT_EQ(panel->Cell(0).CircuitIndex, 1);
    EXPECT_EQ(panel->Cell(1).CircuitIndex, 1);
    EXPECT_DOUBLE_EQ(panel->Tilt, 0.0);
    h.History().Redo();
    EXPECT_EQ(panel->Cell(1).CircuitIndex, 4);
    EXPECT_TRUE(h.manager.RelaidArrays.empty());
}

// Deleting an array laid out anew, no longer wired itself, clears the wiring
// of every other array within the delete's one step: Undo gives back the
// array and that wiring, Redo takes both again, and the clear is told once
// with the arrays it concerns.
TEST(ButtaiManager, DeletingARelaidArrayClearsTheWiringWithinItsStep) {
    TManagerWithHistory h;
    Tpanel* relaid = NewPanel(0, 0, 0);
    Tpanel* other = NewPanel(5, 0, 0);
    relaid->Name = "relaid";
    other->Name = "other";
    h.manager.Add(relaid);
    h.manager.Add(other);
    Wire(*relaid, 0);
    Wire(*other, 1);
    Tpanel bigger(*relaid);
    bigger.ModuleNumberHorizontal = 3;
    h.manager.ReplaceAt(0, &bigger);
    ASSERT_EQ(h.manager.RelaidArrays.count(relaid), 1u);
    ASSERT_FALSE(relaid->HasWiredModules());
    Wire(*other, 1); // wired again after the new layout
    // Discards whatever the replacement reported, so that the next notice can only come from the
    // delete.
    h.manager.TakeWiringClearedNotice();
    const std::size_t steps = h.History().GetUndoCount();

    h.manager.Delete(0);
    EXPECT_EQ(h.History().GetUndoCount(), steps + 1) << "one step";
    EXPECT_EQ(h.manager.Count(), 1);
    EXPECT_FALSE(other->HasWiredModules());
    EXPECT_EQ(h.manager.TakeWiringClearedNotice(), std::vector<std::string>{"other"});

    h.History().Undo();
    ASSERT_EQ(h.manager.Count(), 2);
    EXPECT_EQ(h.manager.At(0), relaid);
    // Undo goes back to the state just before the delete, which is the new layout of 3 modules and
    // not the first one of 2.
    EXPECT_EQ(relaid->GetModuleCount(), 3);
    ASSERT_TRUE(other->HasWiredModules());
    for (int k = 0; k < other->GetModuleCount(); ++k) {
        EXPECT_EQ(other->Cell(k).CircuitIndex, 1) << k;
        EXPECT_EQ(other->Cell(k).StringPosition, k) << k;
    }
    EXPECT_EQ(h.History().GetUndoCount(), steps);
    h.History().Redo();
    EXPECT_EQ(h.manager.Count(), 1);
    EXPECT_FALSE(other->HasWiredModules());
}

TEST(ButtaiManager, ReplacementStatesAreCopiesAndKeepTheListedId) {
    TManagerWithHistory h;
    Tbuild* listed = NewBuilding(0, 0, 5);
    h.manager.Add(NewBuilding(20, 0, 5));
    h.manager.Add(listed);
    int changes = 0;
    // Adds 1 for the listed object and 100 for any other, so the final 3 means exactly three
    // calls, all for the listed one: replace, undo and redo.
    h.manager.OnChange = [&changes, listed](Tbuttai* o) { changes += o == listed ? 1 : 100; };
    std::unique_ptr<Tbuild> source(NewBuilding(0, 0, 9));
    // A deliberate clash with the other building's id 0. The content is copied into the listed
    // object, but its own id 1 must stay, or two objects would share an id.
    source->Id = h.manager.At(0)->Id;
    h.manager.Replace(listed, source.get());
    EXPECT_DOUBLE_EQ(listed->Height, 9.0);
    EXPECT_EQ(listed->Id, 1);
    EXPECT_EQ(h.History().GetUndoNames().front(), "[変更]" + listed->GetDefaultName());

    // Changes the source after the replacement. Redo still gives 9 and not 12, because the step
    // keeps its own copy of the state.
    source->SetHeight(12.0);
    h.History().Undo();
    EXPECT_DOUBLE_EQ(listed->Height, 5.0);
    h.History().Redo();
    EXPECT_DOUBLE_EQ(listed->Height, 9.0);
    EXPECT_EQ(changes, 3);

    Tbuild stranger;
    // An object that is not in the list is ignored: the count stays at two adds and one
    // replacement.
    h.manager.Replace(&stranger, source.get());
    EXPECT_EQ(h.History().GetUndoCount(), 3u);
}

TEST(ButtaiManager, ListenersSeeAddsAndACopyOfWhatIsErased) {
    TButtaiManager m;
    std::vector<std::pair<Tbuttai*, bool>> seen;
    std::string erasedName;
    m.OnListChange = [&](Tbuttai* o, bool added) {
        seen.push_back({o, added});
        // The name is read inside the call, while the object passed in exists. For a removal that
        // object is a copy, so the pointer should not be kept or compared with the listed one.
        erasedName = o->Name;
    };
    Tbuttai* tree = new TTree();
    tree->Name = "Elm";
    m.Add(tree);
    m.Delete(0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<Tbuttai*, bool>{tree, true}));
    EXPECT_NE(seen[1].first, tree);
    EXPECT_FALSE(seen[1].second);
    EXPECT_EQ(erasedName, "Elm");
}

TEST(ButtaiManager, ObjectsGetTheProvidersWhenTheyEnter) {
    TButtaiManager m;
    // The callbacks are set before Add because they are handed over when an object enters the
    // list.
    m.AzimuthOffsetCallback = [] { return 15.0; };
    int databaseCalls = 0;
    m.ModuleDatabaseCallback = [&databaseCalls](Tpv&) { ++databaseCalls; };
    Tpanel* panel = NewPanel(0, 0, 0);
    m.Add(panel);
    EXPECT_DOUBLE_EQ(panel->GetAzimuthOffset(), 15.0);
    ASSERT_TRUE(panel->ModuleDatabaseCallback);
    Tpv db;
    panel->ModuleDatabaseCallback(db);
    EXPECT_EQ(databaseCalls, 1);

    auto* kept = new TTree();
    // The manager has no MonthCallback at this point, so adding the tree must leave its own source
    // in place instead of overwriting it with an empty one.
    kept->MonthSource = [] { return 2; };
    m.Add(kept);
    ASSERT_TRUE(kept->MonthSource);
    EXPECT_EQ(kept->MonthSource(), 2);
    m.MonthCallback = [] { return 7; };
    auto* tree = new TTree();
    m.Add(tree);
    ASSERT_TRUE(tree->MonthSource);
    EXPECT_EQ(tree->MonthSource(), 7);
}

// Copying makes new objects and rebuilds everything that refers to them by pointer. Ids are kept,
// which is why an array in the copy still finds its host there.
TEST(ButtaiManager, ACopyListsCopiesOfTheObjects) {
    Tpanel* relaid = nullptr;
    Tbuild* host = nullptr;
    std::unique_ptr<TButtaiManager> copy;
    {
        TButtaiManager m;
        host = NewBuilding(0, 0, 5);
        m.Add(host);
        relaid = NewPanel(1, 1, 5, host->Id);
        m.Add(relaid);
        Tpanel bigger(*relaid);
        bigger.ModuleNumberHorizontal = 4;
        m.ReplaceAt(1, &bigger);
        // A kind without a factory class is not copied.
        class TNoClass : public Tbuttai {
        public:
            int GetCadType() const override { return CAD_HANSHA_MONI; }
        };
        m.Add(new TNoClass());
        copy = std::make_unique<TButtaiManager>(m);
        ASSERT_EQ(copy->Count(), 2);
        EXPECT_NE(copy->At(0), host);
        EXPECT_NE(copy->At(1), relaid);
        EXPECT_EQ(copy->At(0)->Id, host->Id);
        // The counter is copied, not worked out again from the copied ids, so the skipped object's
        // id is not handed out a second time.
        EXPECT_EQ(copy->NextId, m.NextId);
        EXPECT_EQ(copy->Buildings, std::vector<const Tbuild*>{static_cast<Tbuild*>(copy->At(0))});
        EXPECT_EQ(copy->GetPanelsOnHost(copy->At(0)),
                  std::vector<const Tpanel*>{static_cast<Tpanel*>(copy->At(1))});
        // The mark for a new layout is carried over to the copied array; an entry with the
        // original's pointer would be of no use to the copy.
        EXPECT_EQ(copy->RelaidArrays.count(static_cast<Tpanel*>(copy->At(1))), 1u);
    }
    // The original and its objects are gone; the copy's own remain usable.
    copy->Delete(1);
    EXPECT_EQ(copy->Count(), 1);
    EXPECT_DOUBLE_EQ(static_cast<Tbuild*>(copy->At(0))->Height, 5.0);
}

TEST(ButtaiManager, IndexTakingEditsRefuseABadIndex) {
    TButtaiManager m;
    m.Add(NewBuilding(0, 0, 5));
    Tbuild source;
    // Index 1 is one past the single object. Each call throws before it changes anything, so the
    // count is still 1 at the end.
    EXPECT_THROW(m.Delete(1), std::out_of_range);
    EXPECT_THROW(m.ReplaceAt(-1, &source), std::out_of_range);
    EXPECT_THROW(m.Erase(3), std::out_of_range);
    EXPECT_EQ(m.Count(), 1);
}

}  // namespace model_buttaimanager_test_file
