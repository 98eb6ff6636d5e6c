/*
 * Checks the links between 3D arrays and the roof plans of the objects that carry them.
 * SyncRoofPanels takes HostItem as an array number of the host's plan, drops duplicate links,
 * prunes plan arrays that no 3D array renders, and rewrites HostItem as a position in the plan.
 * Most tests of it run on fake plans held as number lists; one uses HostPlans to reach a
 * building's real plan. Looking up an array by id is tested apart.
 */
#include "document/panellinks.h"

#include "model/build.h"
#include "model/fusezu.h"
#include "model/panel.h"
#include "model/section.h"
#include "model/tree.h"
#include "roofplan/fpanel.h"
#include "roofplan/yane.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace document_panellinks_test_file {

namespace {

// The vector owns the array. The returned pointer stays valid as the vector grows, because only
// the unique_ptr moves, not the array itself.
Tpanel* RoofArray(std::vector<std::unique_ptr<Tbuttai>>& owned, int kind, int hostId, int item) {
    auto p = std::make_unique<Tpanel>();
    p->HostKind = kind;
    p->HostId = hostId;
    p->HostItem = item;
    Tpanel* raw = p.get();
    owned.push_back(std::move(p));
    return raw;
}

// Roof plans as lists of module-array numbers per host id, deletions logged.
struct TFakePlans {
    std::map<int32_t, std::vector<int32_t>> numbers;
    std::vector<int32_t> deleted;

    // The callbacks capture this object, so it must outlive the access struct made from it. Asking
    // about an unknown host adds an empty list, which then counts 0.
    TRoofPanelPlans Access() {
        TRoofPanelPlans a;
        a.Count = [this](const Tbuttai& h) { return static_cast<int>(numbers[h.Id].size()); };
        a.Number = [this](const Tbuttai& h, int i) {
            return numbers[h.Id][static_cast<std::size_t>(i)];
        };
        a.Delete = [this](Tbuttai& h, int i) {
            auto& list = numbers[h.Id];
            // Logged before the erase, since the number is gone from the list afterwards.
            deleted.push_back(list[static_cast<std::size_t>(i)]);
            list.erase(list.begin() + i);
        };
        return a;
    }
};

// Arrays a, b and c all claim number 2 of host 7; a comes first in the list and keeps the link. In
// the plan {2, 5} number 2 sits at position 0 and number 5 at position 1, the values HostItem ends
// with.
TEST(PanelLinks, DuplicateLinksKeepTheFirstInListOrder) {
    std::vector<std::unique_ptr<Tbuttai>> owned;
    Tbuild host;
    host.Id = 7;
    Tpanel* a = RoofArray(owned, 0, 7, 2);
    Tpanel* b = RoofArray(owned, 0, 7, 2);
    Tpanel* c = RoofArray(owned, 0, 7, 2);
    Tpanel* d = RoofArray(owned, 0, 7, 5);
    TFakePlans plans;
    plans.numbers[7] = {2, 5};
    PanelLinks::SyncRoofPanels({a, &host, b, c, d}, plans.Access());
    EXPECT_EQ(a->HostId, 7);
    for (const Tpanel* p : {b, c}) {
        EXPECT_EQ(p->HostKind, -1);
        EXPECT_EQ(p->HostId, -1);
        EXPECT_EQ(p->HostItem, -1);
    }
    EXPECT_TRUE(plans.deleted.empty());
    EXPECT_EQ(a->HostItem, 0);
    EXPECT_EQ(d->HostItem, 1);
}

// Host 3 renders numbers 3 and 1. Walking its plan from the back keeps 3, deletes 2, keeps 1 and
// deletes 0, so positions still to be visited do not shift. The host without arrays loses 1, then
// 0.
TEST(PanelLinks, PlanIsPrunedToTheRenderedArraysFromTheBack) {
    std::vector<std::unique_ptr<Tbuttai>> owned;
    Tbuild host, bare;
    host.Id = 3;
    bare.Id = 4;
    Tpanel* three = RoofArray(owned, 0, 3, 3);
    Tpanel* one = RoofArray(owned, 0, 3, 1);
    Tpanel* stray = RoofArray(owned, 0, 99, 0);
    TFakePlans plans;
    plans.numbers[3] = {0, 1, 2, 3};
    plans.numbers[4] = {0, 1};
    PanelLinks::SyncRoofPanels({&host, three, one, &bare, stray}, plans.Access());
    EXPECT_EQ(plans.numbers[3], (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(plans.numbers[4].empty());
    EXPECT_EQ(plans.deleted, (std::vector<int32_t>{2, 0, 1, 0}));
    EXPECT_EQ(one->HostItem, 0);
    EXPECT_EQ(three->HostItem, 1);
    // Host 99 is not in the list, so this link is neither resolved nor dropped.
    EXPECT_EQ(stray->HostId, 99);
    EXPECT_EQ(stray->HostItem, 0);
}

// The plan holds two arrays and two are rendered, so nothing is deleted even though numbers 8 and
// 6 do not occur in it. Positions follow the rising order of the old numbers: 6 becomes 0 and 8
// becomes 1.
TEST(PanelLinks, PlanWithAsManyArraysIsLeftAlone) {
    std::vector<std::unique_ptr<Tbuttai>> owned;
    Tbuild host;
    host.Id = 1;
    Tpanel* a = RoofArray(owned, 0, 1, 8);
    Tpanel* b = RoofArray(owned, 0, 1, 6);
    TFakePlans plans;
    plans.numbers[1] = {0, 1};
    PanelLinks::SyncRoofPanels({&host, a, b}, plans.Access());
    EXPECT_TRUE(plans.deleted.empty());
    EXPECT_EQ(b->HostItem, 0);
    EXPECT_EQ(a->HostItem, 1);
}

// The building's own plan: a roof, then arrays numbered 0, 1, 2; 3D arrays
// render 0 and 2, so the plan loses array 1 through its own undoable delete.
TEST(PanelLinks, HostPlansPruneTheBuildingsOwnPlan) {
    std::vector<std::unique_ptr<Tbuttai>> owned;
    Tbuild host;
    host.Id = 5;
    host.Plan.AddItem(std::make_unique<TYane>());
    for (int32_t number = 0; number < 3; ++number) {
        host.Plan.AddItem(std::make_unique<TF_Panel>(number));
    }
    host.Plan.com_manager->SetMaxCount(10);
    // Empties the history after the plan is filled, so that the single Undo below can only take
    // back the pruning.
    host.Plan.com_manager->Clear();
    Tpanel* two = RoofArray(owned, 0, 5, 2);
    Tpanel* zero = RoofArray(owned, 0, 5, 0);
    PanelLinks::SyncRoofPanels({&host, two, zero}, PanelLinks::HostPlans());
    // Only arrays are counted here; the roof added first takes no position among them.
    ASSERT_EQ(host.Plan.GetPanelCount(), 2);
    EXPECT_EQ(host.Plan.GetPanel(0)->array_no, 0);
    EXPECT_EQ(host.Plan.GetPanel(1)->array_no, 2);
    EXPECT_EQ(host.Plan.GetYaneList().size(), 1u);
    EXPECT_EQ(zero->HostItem, 0);
    EXPECT_EQ(two->HostItem, 1);
    host.Plan.com_manager->Undo();
    ASSERT_EQ(host.Plan.GetPanelCount(), 3);
    // Array 1 returns to its old place between 0 and 2, not to the end.
    EXPECT_EQ(host.Plan.GetPanel(1)->array_no, 1);
}

// A tree has no plan, so reading gives a null pointer, a count of 0 and number -1, and writing has
// no effect. A building and a section each hold a plan of their own.
TEST(PanelLinks, HostPlansOfObjectsWithoutAPlanAreEmpty) {
    const TRoofPanelPlans plans = PanelLinks::HostPlans();
    TTree tree;
    EXPECT_EQ(GetPlan(&tree), nullptr);
    EXPECT_EQ(plans.Count(tree), 0);
    EXPECT_EQ(plans.Number(tree, 0), -1);
    plans.Delete(tree, 0); // nothing to delete
    Tbuild building;
    EXPECT_EQ(GetPlan(&building), &building.Plan);
    EXPECT_EQ(plans.Count(building), 0);
    EXPECT_EQ(plans.Number(building, 0), -1);

    TFusezu plan;
    plan.AddItem(std::make_unique<TF_Panel>(4));
    SetPlan(&building, plan);
    ASSERT_EQ(plans.Count(building), 1);
    EXPECT_EQ(plans.Number(building, 0), 4);
    EXPECT_NE(building.Plan.GetPanel(0), plan.GetPanel(0)); // a deep copy
    // Setting a plan on an object that cannot hold one is ignored.
    SetPlan(&tree, plan);
    EXPECT_EQ(GetPlan(&tree), nullptr);
    Cad::TSection section;
    SetPlan(&section, plan);
    EXPECT_EQ(GetPlan(&section), &section.GetPlan());
    EXPECT_EQ(plans.Number(section, 0), 4);
}

TEST(PanelLinks, FindById) {
    EXPECT_EQ(PanelLinks::FindPanelById({}, 3), nullptr);
    std::vector<Tpanel> arrays(7);
    std::vector<const Tpanel*> view;
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        // Ids run 10, 12, up to 22 in rising order, so id + 1 falls into a gap or, at 23, past the
        // last one.
        arrays[i].Id = static_cast<int32_t>(10 + 2 * i);
        view.push_back(&arrays[i]);
    }
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        EXPECT_EQ(PanelLinks::FindPanelById(view, arrays[i].Id), &arrays[i]) << i;
        EXPECT_EQ(PanelLinks::FindPanelById(view, arrays[i].Id + 1), nullptr) << i;
    }
    EXPECT_EQ(PanelLinks::FindPanelById(view, -5), nullptr);
    // A list of one element is the smallest that can give both a hit and a miss.
    const std::vector<const Tpanel*> one = {&arrays[0]};
    EXPECT_EQ(PanelLinks::FindPanelById(one, 10), &arrays[0]);
    EXPECT_EQ(PanelLinks::FindPanelById(one, 11), nullptr);
}

} // namespace

}  // namespace document_panellinks_test_file
