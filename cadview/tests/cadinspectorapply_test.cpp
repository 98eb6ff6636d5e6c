/*
 * Writes properties through inspector adapters and checks that ApplyChanges turns the edits into
 * one undo step, also for arrays standing on an edited building. The order is the same in both
 * document tests: fill a Tkage, note its step count, build adapters, write, apply, compare, then
 * undo and compare again. The step count is taken after the objects are added, so their own steps
 * do not disturb the comparison.
 */
#include "cadview/cadinspectorapply.h"

#include "cadview/cadobjects.h"
#include "core/inspect.h"
#include "document/kage.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/tests/buttaimanager_testutil.h"
#include "model/tree.h"

#include <gtest/gtest.h>

#include <memory>

namespace cadview_cadinspectorapply_test_file {

namespace {

using namespace mgr_test;

// The adapters of the objects at the indexes, owned by the list.
std::unique_ptr<Inspector::TdkObjectList> Adapters(Tkage& doc, const std::vector<int>& indexes) {
    // True makes the list the owner, which is why release() gives up the adapter below; keeping it
    // in the unique_ptr would free it twice.
    auto list = std::make_unique<Inspector::TdkObjectList>(true);
    for (int i : indexes) {
        list->Add(CadInspector::CreateCadObject(doc.GetObject(static_cast<unsigned>(i)), i).release());
    }
    return list;
}

void Write(Inspector::TdkObjectList& list, const std::string& name, double value) {
    // The inspector writes the first object and copies the value to the others.
    std::string reason;
    // Items(0) must exist, so the list may not be empty. A failed ASSERT leaves only this helper;
    // the calling test goes on.
    ASSERT_TRUE(Inspector::WriteProperty(*list.Items(0), name, value, reason)) << reason;
    EXPECT_TRUE(Inspector::CopyPropertyFromFirst(list.Objects(), name).empty());
}

TEST(CadInspectorApply, OneNamedStepForTheWholeSelection) {
    Tkage doc;
    std::unique_ptr<Tbuild> building(NewBuilding(0, 0, 5));
    TTree tree;
    tree.SetDefaultShape();
    std::unique_ptr<Tpanel> panel(NewPanel(30, 30, 0));
    doc.AddObject(building.get());
    doc.AddObject(&tree);
    doc.AddObject(panel.get());
    const std::size_t steps = doc.GetUndoCount();

    auto list = Adapters(doc, {0, 1, 2});
    Write(*list, "Z", 3.5);
    CadInspector::ApplyChanges(*list, doc.GetCadManager());
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    EXPECT_EQ(doc.GetUndoNames().front(), "[変更]選択オブジェクト");
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(doc.GetObject(i)->GetPosition().z, 3.5) << i;
    }
    // One step back must restore the three heights together.
    doc.Undo(1);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(doc.GetObject(i)->GetPosition().z, 0.0) << i;
    }
}

TEST(CadInspectorApply, ArraysFollowAHostDrawnFromItsPlan) {
    // A building 5 m high raised to 6.5 lifts its array by 1.5. Turning drops the fraction towards
    // zero, so 12.5 gives 12 and -12.5 gives -12, not -13.
    const struct {
        const char* property;
        double value;
        TPoint3 arrayMove;
        double arrayTurn;
    } cases[] = {
        {"X", 4.0, TPoint3(4, 0, 0), 0.0},
        {"Height", 6.5, TPoint3(0, 0, 1.5), 0.0},
        {"Direction", 12.5, TPoint3(0, 0, 0), 12.0},
        {"Direction", -12.5, TPoint3(0, 0, 0), -12.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property + std::string(" ") + std::to_string(c.value));
        Tkage doc;
        std::unique_ptr<Tbuild> building(NewBuilding(0, 0, 5));
        building->PlanChecked = true;
        doc.AddObject(building.get());
        const int32_t hostId = doc.GetObject(0)->Id;
        std::unique_ptr<Tpanel> onRoof(NewPanel(2, 0, 5, hostId));
        std::unique_ptr<Tpanel> elsewhere(NewPanel(30, 30, 0));
        doc.AddObject(onRoof.get());
        doc.AddObject(elsewhere.get());
        // Objects keep the order of adding: 0 is the host, 1 the array on it, 2 the array that
        // must stay.
        auto* roofArray = static_cast<Tpanel*>(doc.GetObject(1));
        const TPoint3 before = roofArray->GetPosition();
        const double direction = roofArray->Direction;
        const std::size_t steps = doc.GetUndoCount();

        auto list = Adapters(doc, {0});
        Write(*list, c.property, c.value);
        CadInspector::ApplyChanges(*list, doc.GetCadManager());
        EXPECT_EQ(doc.GetUndoCount(), steps + 1);
        // arrayTurn comes straight from the table, so the exact comparison with zero is enough to
        // tell a move from a turn.
        if (c.arrayTurn == 0.0) {
            const TPoint3 moved = roofArray->GetPosition() - before;
            EXPECT_NEAR(moved.x, c.arrayMove.x, 1e-9);
            EXPECT_NEAR(moved.y, c.arrayMove.y, 1e-9);
            EXPECT_NEAR(moved.z, c.arrayMove.z, 1e-9);
        } else {
            // Whole degrees only; the building shows its direction negated.
            EXPECT_NEAR(roofArray->Direction - direction, c.arrayTurn, 1e-9);
        }
        EXPECT_NEAR(doc.GetObject(2)->GetPosition().x, 30.0, 1e-9);

        doc.Undo(1);
        EXPECT_NEAR(roofArray->GetPosition().x, before.x, 1e-9);
        EXPECT_NEAR(roofArray->GetPosition().z, before.z, 1e-9);
        EXPECT_NEAR(roofArray->Direction, direction, 1e-9);
    }
}

TEST(CadInspectorApply, BuildingHeightAndStepName) {
    std::unique_ptr<Tbuild> building(NewBuilding(0, 0, 7));
    TTree tree;
    EXPECT_DOUBLE_EQ(CadInspector::GetBuildingHeight(building.get()), 7.0);
    // Something that is not a building, and a null pointer, count as height zero.
    EXPECT_DOUBLE_EQ(CadInspector::GetBuildingHeight(&tree), 0.0);
    EXPECT_DOUBLE_EQ(CadInspector::GetBuildingHeight(nullptr), 0.0);
    EXPECT_EQ(CadInspector::InspectorUndoName(), "[変更]選択オブジェクト");
}

} // namespace

}  // namespace cadview_cadinspectorapply_test_file
