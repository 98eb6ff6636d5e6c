// The layer and trace-point menus of the plan editor and its grid steps.

#include "roofplan/planlayermenu.h"

#include "core/command.h"
#include "localisation/transstring.h"
#include "roofplan/fusezu.h"

#include <gtest/gtest.h>

namespace roofplan_planlayermenu_test_file {

namespace {

using namespace Cad::Fusezu;

// A plan with its own history and n layers "L0", "L1", ... after "0".
TFusezu PlanWithLayers(int n) {
    TFusezu plan;
    // Layer changes go through this manager as undoable steps, which the tests count.
    plan.com_manager = Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComManager>(
        new Dvk::Command::TComManager(Dvk::Command::TComExecutor::kDefaultMaxCount));
    plan.dxf.Clear();
    // Starts at 1 because layer "0" remains after Clear and counts as one of the n: 46 gives "0"
    // and "L1" to "L45".
    for (int i = 1; i < n; ++i) {
        auto layer = std::make_unique<TLayer>();
        layer->Name = "L" + std::to_string(i);
        plan.dxf.AddLayer(std::move(layer));
    }
    return plan;
}

TEST(PlanLayerMenu, BulkEntriesFirstThenOneEntryPerLayerWithAccessKeysAndShortcuts) {
    TFusezu none;
    none.dxf = TDxfUnderlay();
    const auto bare = LayerMenuEntries(none.dxf);
    ASSERT_EQ(bare.size(), 3u) << "no underlay: the bulk entries only";
    const auto& texts = Translation::Texts().Fusezu;
    EXPECT_EQ(bare[0].Caption, texts.Msg11);
    EXPECT_EQ(bare[1].Caption, texts.Msg12);
    EXPECT_EQ(bare[2].Caption, texts.Msg13);

    TFusezu plan = PlanWithLayers(46);
    const auto entries = LayerMenuEntries(plan.dxf);
    // Three bulk entries and 46 layers; from here on entry 3 + i belongs to layer i.
    ASSERT_EQ(entries.size(), 49u);
    EXPECT_EQ(entries[3].Caption, "0(&0)");
    EXPECT_EQ(entries[3].ShortcutDigit, 0);
    EXPECT_EQ(entries[6].Caption, "L3(&3)");
    EXPECT_EQ(entries[6].ShortcutDigit, 3) << "Ctrl+3 is the fourth layer";
    EXPECT_EQ(entries[13].ShortcutDigit, -1) << "only ten short cuts";
    // The access key is the character i places after '0', so layer 10 gets ':' and layer 42 gets
    // 'Z', the last one given out.
    EXPECT_EQ(entries[13].Caption, "L10(&:)");
    EXPECT_EQ(entries[3 + 42].Caption, "L42(&Z)");
    EXPECT_EQ(entries[3 + 43].Caption, "L43");
    EXPECT_EQ(entries[3 + 45].Caption, "L45") << "index 45 has no access key";
    // A layer without a name gets no access key either, so its caption stays empty.
    EXPECT_EQ(LayerMenuCaption("", 2), "");
}

TEST(PlanLayerMenu, AClickCyclesHiddenShownTracedAsOneStepEachAndTheBulkEntriesAreOneStep) {
    TFusezu plan = PlanWithLayers(3);
    TLayer& layer = *plan.dxf.Layers[1];
    // Neither visible nor snapped to is the hidden state, the start of the cycle.
    layer.Visible = 0;
    layer.Snap = 0;
    ASSERT_EQ(LayerState(layer), kLayerHidden);
    CycleLayer(plan, 1);
    EXPECT_EQ(LayerState(layer), kLayerShown);
    CycleLayer(plan, 1);
    EXPECT_EQ(LayerState(layer), kLayerTraced);
    CycleLayer(plan, 1);
    EXPECT_EQ(LayerState(layer), kLayerHidden);
    EXPECT_EQ(plan.com_manager->GetUndoCount(), 3u);
    // An index beyond the three layers must change nothing and also leave no empty step in the
    // history.
    CycleLayer(plan, 7); // no such layer
    EXPECT_EQ(plan.com_manager->GetUndoCount(), 3u);
    plan.com_manager->Undo();
    EXPECT_EQ(LayerState(layer), kLayerTraced);

    SetAllLayers(plan, kLayerHidden);
    // The undo above left two steps, so three means that the change of all layers added just one.
    EXPECT_EQ(plan.com_manager->GetUndoCount(), 3u);
    for (const auto& l : plan.dxf.Layers) {
        EXPECT_EQ(LayerState(*l), kLayerHidden);
    }
    plan.com_manager->Undo();
    EXPECT_EQ(LayerState(layer), kLayerTraced) << "the bulk change is one step";
}

TEST(PlanLayerMenu, TraceMenuNamesItsBulkEntriesAndChecksTheKindsInUse) {
    const auto all = TraceMenuEntries(kTraceAll);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].Name, "Menu_insorbable");
    EXPECT_EQ(all[0].Caption, Translation::Texts().Fusezu.Msg14);
    EXPECT_EQ(all[1].Name, "Menu_sorbable");
    EXPECT_EQ(all[2].Caption, "LINE");
    EXPECT_EQ(all[3].Caption, "POINT");
    EXPECT_EQ(all[4].Caption, "CIRCLE");
    // The first two entries are commands for all kinds and are passed over; the kinds start at
    // index 2.
    for (int i = 2; i < 5; ++i) {
        EXPECT_TRUE(all[static_cast<std::size_t>(i)].Checked);
        EXPECT_FALSE(TraceMenuEntries(0)[static_cast<std::size_t>(i)].Checked);
    }
    // The argument is a set of bits, one for each kind; 2 is the bit of POINT alone.
    EXPECT_TRUE(TraceMenuEntries(2)[3].Checked);
    EXPECT_FALSE(TraceMenuEntries(2)[2].Checked);
}

TEST(PlanGridStep, StepsThroughWholeNumbersAndUnitFractionsWithinTheGridBounds) {
    struct Case {
        double from, up, down;
    };
    // Whole numbers move by one. Below 1 the reciprocal moves by one: 0.6 goes down to 1 / (1 /
    // 0.6 + 1) = 0.375, and up it would reach 1.5 but stops at 1. The ends 10 and 0.001 stay where
    // they are.
    for (const Case& c : {Case{0.6, 1.0, 0.375}, Case{1.0, 2.0, 0.5}, Case{2.0, 3.0, 1.0},
                          Case{0.5, 1.0, 1.0 / 3.0}, Case{0.25, 1.0 / 3.0, 0.2},
                          Case{1.0 / 3.0, 0.5, 0.25}, Case{10.0, 10.0, 9.0},
                          Case{0.001, 1.0 / 999.0, 0.001}}) {
        EXPECT_NEAR(GridUnitIncreased(c.from), c.up, 1e-12) << c.from;
        EXPECT_NEAR(GridUnitDecreased(c.from), c.down, 1e-12) << c.from;
    }
    EXPECT_EQ(GridUnitLabel(GridUnitDecreased(0.5)), "0.333P");
    // Zero has no reciprocal, so the step up goes to the smallest grid unit.
    EXPECT_EQ(GridUnitIncreased(0.0), TFusezu_info::kMinGridUnit);
}

} // namespace

} // namespace roofplan_planlayermenu_test_file
