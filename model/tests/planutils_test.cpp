/*
 * Follows the link from a PV array on a building to the array it renders in that building's roof
 * plan, and checks what deleting the PV array does there. The deletion tests build a TPlanHost,
 * alter the link where the case needs it, call DeleteArrayFromPlan and then compare module counts
 * and undo names. The remaining tests cover the unique names given to arrays and the plan queries
 * on an object that has no plan.
 */
#include "model/fusezu.h"

#include "model/tests/buttaimanager_testutil.h"
#include "roofplan/entotu.h"
#include "roofplan/fpanel.h"
#include "roofplan/yane.h"

#include <gtest/gtest.h>

#include <set>

namespace model_planutils_test_file {

namespace {

using namespace mgr_test;

// Place puts the first module on a 10 by 6 face and the loop adds the rest at 2, 4 and so on, so a
// count of 3 calls SetModule for 2 and 4. A count of 1 or less still gives the module from Place.
std::unique_ptr<TF_Panel> PlacedArray(int32_t modules) {
    auto array = std::make_unique<TF_Panel>(-1);
    array->mdl_xw = 1.0;
    array->mdl_yw = 0.5;
    TPanelFace face;
    face.number = 0;
    face.xw = 10.0;
    face.yw = 6.0;
    array->Place(TPoint2(0.5, 0.5), 0, 0, face, true, 0, -1);
    for (int32_t i = 1; i < modules; ++i) {
        array->SetModule(-1, 2 * i, 0, false);
    }
    return array;
}

// A building whose plan holds a roof, a chimney, then arrays of 2 and 3
// modules, listed with a PV array on it that renders the plan array at the
// given position.
struct TPlanHost {
    TManagerWithHistory h;
    // Both pointers merely observe: release() hands the objects to the manager, and they are
    // usable as long as it keeps them.
    Tbuild* building = nullptr;
    Tpanel* array = nullptr;

    explicit TPlanHost(int32_t planIndex) {
        auto b = std::make_unique<Tbuild>();
        b->SetDefaultShape();
        b->Plan.AddItem(std::make_unique<TYane>());
        b->Plan.AddItem(std::make_unique<TEntotu>());
        b->Plan.AddItem(PlacedArray(2));
        b->Plan.AddItem(PlacedArray(3));
        building = b.get();
        h.manager.Add(b.release());
        auto p = std::make_unique<Tpanel>();
        p->HostKind = CAD_BUILDING;
        // Read after the building was added, so this is the id under which the manager knows it.
        p->HostId = building->Id;
        p->HostItem = planIndex;
        array = p.get();
        h.manager.Add(p.release());
        // Steps recorded while building the host would otherwise be counted by the tests that
        // expect one undo name or none.
        h.History().Clear();
    }
    std::vector<int32_t> Counts() const {
        std::vector<int32_t> counts;
        // The panel list leaves out the roof and the chimney, so a fresh host gives {2, 3}.
        for (const TF_Panel* a : building->Plan.GetPanelList()) {
            counts.push_back(a->maisu);
        }
        return counts;
    }
};

TEST(PlanUtils, DeletingAnArrayEmptiesItsPlanArrayInOneStep) {
    TPlanHost host(1);
    ASSERT_EQ(host.Counts(), (std::vector<int32_t>{2, 3}));
    DeleteArrayFromPlan(host.h.manager, *host.array);
    // The second array, not the item list's entry 1 (the chimney).
    EXPECT_EQ(host.Counts(), (std::vector<int32_t>{2, 0}));
    const TFusezu& plan = host.building->Plan;
    // The emptied array remains as an item, so the positions of the other items and arrays do not
    // shift.
    ASSERT_EQ(plan.items.size(), 4u);
    EXPECT_EQ(plan.items[0]->GetKind(), kPlanItemYane);
    EXPECT_EQ(plan.items[1]->GetKind(), kPlanItemEntotu);
    EXPECT_EQ(host.h.manager.At(0), host.building);
    EXPECT_EQ(host.h.History().GetUndoNames().size(), 1u);
    host.h.History().Undo();
    EXPECT_EQ(host.Counts(), (std::vector<int32_t>{2, 3}));
}

TEST(PlanUtils, DeletingAnArrayWithoutAPlanArrayChangesNothing) {
    const auto unchanged = [](TPlanHost& host) {
        EXPECT_EQ(host.Counts(), (std::vector<int32_t>{2, 3}));
        // Counts alone would miss a step that was recorded without changing anything.
        EXPECT_TRUE(host.h.History().GetUndoNames().empty());
    };
    {
        SCOPED_TRACE("free-standing");
        TPlanHost host(0);
        host.array->HostId = -1;
        DeleteArrayFromPlan(host.h.manager, *host.array);
        unchanged(host);
    }
    {
        SCOPED_TRACE("host gone");
        TPlanHost host(0);
        host.array->HostId = host.building->Id + 100;
        DeleteArrayFromPlan(host.h.manager, *host.array);
        unchanged(host);
    }
    // The plan has arrays 0 and 1, so 2 lies just past the end and -1 before the start.
    for (const int32_t index : {2, -1}) {
        SCOPED_TRACE(index);
        TPlanHost host(index);
        DeleteArrayFromPlan(host.h.manager, *host.array);
        unchanged(host);
    }
    {
        SCOPED_TRACE("host without a plan");
        TPlanHost host(0);
        auto tree = std::make_unique<TTree>();
        TTree* raw = tree.get();
        host.h.manager.Add(tree.release());
        host.h.History().Clear();
        // HostKind still says building; the id alone leads to the tree, which has no plan to
        // empty.
        host.array->HostId = raw->Id;
        DeleteArrayFromPlan(host.h.manager, *host.array);
        unchanged(host);
    }
}

TEST(PlanUtils, NamesNeverRepeatAcrossBaseNames) {
    Cad::Fusezu::TPanelNamer namer({"Hall_PV1"});
    std::set<std::string> seen{"Hall_PV1"};
    namer.SetBaseName("Hall");
    // Numbers count from 0 and names from 1, so number 1 gives Hall_PV2. Number 0 would give
    // Hall_PV1, which is taken from the start, so a further suffix makes it Hall_PV1_1.
    const std::vector<std::pair<std::string, int>> asks = {
        {"Hall", 0}, {"Hall", 0}, {"Hall", 1}, {"Hall_PV1", 0}, {"Hall", 0}, {"Barn", 1}};
    std::vector<std::string> names;
    for (const auto& [base, number] : asks) {
        namer.SetBaseName(base);
        namer.SetNumber(number);
        names.push_back(namer.NextName());
        EXPECT_TRUE(seen.insert(names.back()).second) << names.back();
    }
    EXPECT_EQ(names[0], "Hall_PV1_1");
    EXPECT_EQ(names[2], "Hall_PV2");
    EXPECT_EQ(names[5], "Barn_PV2");
    const std::string longBase(100, 'x');
    namer.SetBaseName(longBase);
    namer.SetNumber(0);
    // The base is cut from 100 to 80 characters before the suffix is added, so the part that tells
    // names apart survives.
    EXPECT_EQ(namer.NextName(), std::string(80, 'x') + "_PV1");
}

TEST(PlanUtils, PlanInputModeOfAPvArrayIsFalse) {
    Tpanel array;
    EXPECT_FALSE(IsPlanInputMode(&array));
    EXPECT_EQ(GetPlan(&array), nullptr);
}

} // namespace

}  // namespace model_planutils_test_file
