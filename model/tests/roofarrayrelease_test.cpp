/*
 * Checks that releasing a roof-mounted array sets the module count of its source array in the host
 * building's plan to zero, as a single undoable step. TMountedArray puts a building with two
 * arrays into the manager and links a Tpanel to the second by host id and item index. The tests
 * then read the counts straight from that building and watch the length of the undo history.
 */
#include "model/buttaimanager.h"

#include "model/tests/buttaimanager_testutil.h"

#include <gtest/gtest.h>

namespace model_roofarrayrelease_test_file {

namespace {

using namespace mgr_test;

// A building whose plan holds two module arrays, and an array mounted from
// the second one.
struct TMountedArray {
    explicit TMountedArray(TButtaiManager& manager) {
        auto* building = new Tbuild;
        building->SetDefaultShape();
        for (int n : {6, 12}) {
            TF_Panel item(-1);
            item.maisu = n;
            building->Plan.AddItemCopy(item);
        }
        manager.Add(building);
        host = building;
        array.HostKind = CAD_BUILDING;
        // The id is read after Add, once the manager has the building. HostItem counts from 0, so
        // 1 selects the array with 12 modules.
        array.HostId = building->Id;
        array.HostItem = 1;
    }
    int Modules(int item) const { return host->Plan.GetPanel(item)->maisu; }

    // Not looked up again after an undo, so the tests rely on Undo restoring this same object in
    // place.
    const Tbuild* host = nullptr;
    Tpanel array;
};

TEST(RoofArrayRelease, TheHostsModuleArrayIsEmptiedAsOneStep) {
    TManagerWithHistory h;
    TMountedArray mounted(h.manager);
    // Taken after the setup, so steps made by adding the building do not count.
    const std::size_t steps = h.History().GetUndoCount();
    h.manager.ReleaseRoofArray(mounted.array);
    EXPECT_EQ(mounted.Modules(1), 0);
    EXPECT_EQ(mounted.Modules(0), 6);
    EXPECT_EQ(h.History().GetUndoCount(), steps + 1);
    h.History().Undo(1);
    EXPECT_EQ(mounted.Modules(1), 12);
}

TEST(RoofArrayRelease, NothingWithoutAHostOrItsItem) {
    struct TCase {
        const char* name;
        int32_t hostId;
        int32_t item;
    };
    TManagerWithHistory h;
    TMountedArray mounted(h.manager);
    const TCase cases[] = {
        {"free-standing", -1, 1},
        {"host not listed", mounted.host->Id + 50, 1},
        {"no such item", mounted.host->Id, 2},
        {"negative item", mounted.host->Id, -1},
    };
    // One count serves all cases, because none of them may add a step or change the plan the next
    // case uses. Index 2 is the first one past the two arrays.
    const std::size_t steps = h.History().GetUndoCount();
    for (const TCase& c : cases) {
        mounted.array.HostId = c.hostId;
        mounted.array.HostItem = c.item;
        h.manager.ReleaseRoofArray(mounted.array);
        EXPECT_EQ(mounted.Modules(0), 6) << c.name;
        EXPECT_EQ(mounted.Modules(1), 12) << c.name;
        EXPECT_EQ(h.History().GetUndoCount(), steps) << c.name;
    }
}

} // namespace

} // namespace model_roofarrayrelease_test_file
