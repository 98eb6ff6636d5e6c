// The undoable operations of a plan on its DXF underlay.

#include "roofplan/fusezu.h"

#include "roofplan/tests/recordfile.h"

#include <gtest/gtest.h>

namespace roofplan_fusezudxf_test_file {

namespace {

using namespace RecordBytes;
using namespace RoofplanTest;

// Puts the object's own record inside a section under the given tag. The object writes itself
// through Written, so the bytes follow its current Write and are not laid out by hand here.
template <class T> std::string DxfSection(int32_t tag, const T& object) {
    return Section(tag, Written([&](HBINFILE f) { object.Write(f); }));
}

std::string DxfLayer(const std::string& name) {
    TLayer layer;
    layer.Name = name;
    return DxfSection(kTagLayerRecord, layer);
}

std::string DxfBlock(const std::string& name) {
    TBlock block;
    block.Name = name;
    return DxfSection(kTagBlockRecord, block);
}

// A vertical line from (x, 0) to (x, 1), so its x alone tells which drawing it came from. The
// block number is the drawing's own count, not the position in the plan's underlay.
std::string DxfLine(int32_t block, double x, const std::string& layer = "0") {
    TSen line;
    line.Kind = 1;
    line.BlockNumber = block;
    line.LayerName = layer;
    line.Start.Set(x, 0.0);
    line.End.Set(x, 1.0);
    return DxfSection(kTagSenRecord, line);
}

std::string DxfInsert(int32_t index, double x) {
    TInsert insert;
    insert.Kind = 0;
    insert.BlockIndex = index;
    insert.Offset.Set(x, 0.0);
    return DxfSection(kTagInsertRecord, insert);
}

// A drawing as the DXF reader writes it: its blocks count from 0.
std::string Drawing(const std::string& layer, double x) {
    // One layer, one block, one line in block 0 and one insert of block 0 shifted by 100. The
    // exploded line therefore lies at 100 + x, which is 101 for x = 1.
    return DxfLayer(layer) + DxfBlock("B" + layer) + DxfLine(0, x, layer) + DxfInsert(0, 100.0) +
           Le16(1) + Le16(0);
}

// The scratch file ends with this call, so what the tests check afterwards has to be held by the
// plan itself.
TReadResult Import(TFusezu& plan, const std::string& bytes) {
    TScratchFile file;
    Load(file, bytes);
    return plan.ImportDxf(file);
}

// Gives the plan a fresh command manager. Tests that count or undo steps call this before their
// first import; without it an import leaves the undo count at 0.
void ShareEditorHistory(TFusezu& plan) {
    plan.com_manager =
        Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComManager>(new Dvk::Command::TComManager());
}

// The underlay as bytes, used as a snapshot: equal strings before and after an undo mean that the
// stored form came back exactly.
std::string Stored(const TFusezu& plan) {
    return Written([&](HBINFILE f) { plan.WriteDxf(f); });
}

TEST(FusezuDxf, OutsideTheEditorAnImportIsKeptWithoutUndo) {
    TFusezu plan;
    EXPECT_EQ(Import(plan, Drawing("A", 1.0)), TReadResult::Ok);
    EXPECT_EQ(plan.com_manager->GetUndoCount(), 0u);
    // The default layer "0" stays at index 0, and the imported layer follows it.
    EXPECT_EQ(plan.dxf.Layers.size(), 2u);
    EXPECT_EQ(plan.dxf.ExplodedLines.size(), 1u);
}

TEST(FusezuDxf, TwoImportsAreTwoStepsEachInItsOwnBlocks) {
    TFusezu plan;
    ShareEditorHistory(plan);
    ASSERT_EQ(Import(plan, Drawing("A", 1.0)), TReadResult::Ok);
    // Taken between the two imports, as this is the state that the first undo has to restore.
    const std::string first = Stored(plan);
    ASSERT_EQ(Import(plan, Drawing("B", 2.0)), TReadResult::Ok);
    EXPECT_EQ(plan.com_manager->GetUndoCount(), 2u);
    EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "[追加]DXF");
    ASSERT_EQ(plan.dxf.Blocks.size(), 2u);
    // The second drawing's block 0 is the underlay's block 1.
    ASSERT_EQ(plan.dxf.Blocks[0]->Lines.size(), 1u);
    ASSERT_EQ(plan.dxf.Blocks[1]->Lines.size(), 1u);
    EXPECT_EQ(plan.dxf.Blocks[0]->Lines[0]->Start.x, 1.0);
    EXPECT_EQ(plan.dxf.Blocks[1]->Lines[0]->Start.x, 2.0);
    EXPECT_EQ(plan.dxf.Blocks[1]->Lines[0]->BlockNumber, 1);
    // Layer index 2 is "B", after the default layer and "A". The line must point at the underlay's
    // own layer object, so the pointers are compared and not the names.
    EXPECT_EQ(plan.dxf.Blocks[1]->Lines[0]->Layer, plan.dxf.Layers[2].get());
    ASSERT_EQ(plan.dxf.Inserts.size(), 2u);
    EXPECT_EQ(plan.dxf.Inserts[1]->Block, plan.dxf.Blocks[1].get());
    ASSERT_EQ(plan.dxf.ExplodedLines.size(), 2u);
    // Insert offset plus line position: 100 + 1 and 100 + 2. If the second insert kept its file
    // index 0, it would explode the first drawing's line and give 101 again.
    EXPECT_EQ(plan.dxf.ExplodedLines[0]->Start.x, 101.0);
    EXPECT_EQ(plan.dxf.ExplodedLines[1]->Start.x, 102.0);
    // Read back, the combined record keeps its filing.
    TFusezu reread;
    TScratchFile file;
    Load(file, Stored(plan));
    reread.ReadDxf(file);
    EXPECT_EQ(Stored(reread), Stored(plan));

    plan.com_manager->Undo(1);
    EXPECT_EQ(Stored(plan), first);
    EXPECT_EQ(plan.dxf.ExplodedLines.size(), 1u);
    plan.com_manager->Undo(1);
    // With both imports undone the record equals that of a new plan, default layer included.
    EXPECT_EQ(Stored(plan), Stored(TFusezu()));
    EXPECT_FALSE(plan.HasDxfGeometry());
}

TEST(FusezuDxf, ADamagedFileImportsNothing) {
    TFusezu plan;
    ShareEditorHistory(plan);
    ASSERT_EQ(Import(plan, Drawing("A", 1.0)), TReadResult::Ok);
    const std::string before = Stored(plan);
    // Layer "C" and a line come first and are whole; then a section header announces 1000 bytes
    // with none behind it. The error is met after readable content, so this shows that nothing
    // read before it reaches the plan.
    EXPECT_EQ(Import(plan, DxfLayer("C") + DxfLine(-1, 3.0) + Le32(2339) + Le32(1000)),
              TReadResult::BadLength);
    EXPECT_EQ(Stored(plan), before);
    // The one step is the earlier good import; a failed one adds no step.
    EXPECT_EQ(plan.com_manager->GetUndoCount(), 1u);
}

TEST(FusezuDxf, ClearDxfAndItsUndo) {
    TFusezu plan;
    ShareEditorHistory(plan);
    ASSERT_EQ(Import(plan, Drawing("A", 1.0)), TReadResult::Ok);
    const std::string before = Stored(plan);
    plan.ClearDxf();
    // The newest step comes first in the names: the import before it is named "[追加]DXF".
    EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "[削除]DXF");
    // Clearing leaves one layer, as in a new plan, and not an empty list.
    EXPECT_EQ(plan.dxf.Layers.size(), 1u);
    EXPECT_TRUE(plan.dxf.Blocks.empty());
    EXPECT_FALSE(plan.HasDxfGeometry());
    plan.com_manager->Undo(1);
    EXPECT_EQ(Stored(plan), before);
    EXPECT_TRUE(plan.HasDxfGeometry());
}

TEST(FusezuDxf, ClearAllTakesTheUnderlayInItsStep) {
    TFusezu plan;
    ShareEditorHistory(plan);
    ASSERT_EQ(Import(plan, Drawing("A", 1.0)), TReadResult::Ok);
    plan.AddPicture(TDraftPicture());
    const std::string before = Stored(plan);
    // Counted after the picture is added, so that the check below measures the steps of ClearAll
    // by itself.
    const std::size_t steps = plan.com_manager->GetUndoCount();
    plan.ClearAll();
    EXPECT_EQ(plan.com_manager->GetUndoCount(), steps + 1);
    EXPECT_FALSE(plan.HasDxfGeometry());
    EXPECT_TRUE(plan.pictures.empty());
    // A single undo has to bring back both the underlay and the picture, which were cleared
    // together.
    plan.com_manager->Undo(1);
    EXPECT_EQ(Stored(plan), before);
    EXPECT_EQ(plan.pictures.size(), 1u);
}

// Runs the three setters through a member pointer and checks both flags, the undo and indexes out
// of range for each.
TEST(FusezuDxf, LayerStates) {
    struct TCase {
        void (TFusezu::*set)(int);
        int32_t visible;
        int32_t snap;
    };
    const TCase cases[] = {
        {&TFusezu::SetLayerHidden, 0, 0},
        {&TFusezu::SetLayerVisible, 1, 0},
        {&TFusezu::SetLayerTraced, 1, 1},
    };
    for (const TCase& c : cases) {
        TFusezu plan;
        ShareEditorHistory(plan);
        ASSERT_EQ(Import(plan, Drawing("Walls", 1.0)), TReadResult::Ok);
        TLayer* layer = plan.dxf.Layers[1].get();
        // Both flags start opposite to the expected result, so a setter that leaves one untouched
        // fails. For SetLayerHidden they go from 1, 1 to 0, 0. The colour is set to show that it
        // is left alone.
        layer->Visible = 1 - c.visible;
        layer->Snap = 1 - c.snap;
        layer->Color = 0xFF;
        (plan.*c.set)(1);
        // Lines refer to their layer by pointer, so a setter that replaced the layer object would
        // leave them pointing at the old one.
        EXPECT_EQ(plan.dxf.Layers[1].get(), layer); // the same object
        EXPECT_EQ(layer->Visible, c.visible);
        EXPECT_EQ(layer->Snap, c.snap);
        EXPECT_EQ(layer->Color, 0xFFu);
        EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "[変更]Walls Layer");
        plan.com_manager->Undo(1);
        EXPECT_EQ(layer->Visible, 1 - c.visible);
        EXPECT_EQ(layer->Snap, 1 - c.snap);
        // The plan has layers 0 and 1, so 2 and -1 lie just outside on either side. Neither call
        // may record a step.
        const std::size_t steps = plan.com_manager->GetUndoCount();
        (plan.*c.set)(2);
        (plan.*c.set)(-1);
        EXPECT_EQ(plan.com_manager->GetUndoCount(), steps);
    }
}

TEST(FusezuDxf, AllLayersAtOnceAreOneStep) {
    TFusezu plan;
    ShareEditorHistory(plan);
    ASSERT_EQ(Import(plan, Drawing("A", 1.0)), TReadResult::Ok);
    ASSERT_EQ(Import(plan, Drawing("B", 2.0)), TReadResult::Ok);
    ASSERT_EQ(plan.dxf.Layers.size(), 3u);
    // Makes the layers differ before the change, so the undo must restore each layer's own value;
    // one common value for all would fail below.
    plan.dxf.Layers[1]->Snap = 0;
    const std::size_t steps = plan.com_manager->GetUndoCount();
    plan.HideAllLayers();
    EXPECT_EQ(plan.com_manager->GetUndoCount(), steps + 1);
    EXPECT_EQ(plan.com_manager->GetUndoNames().front(), "[変更]全てのレイヤー");
    for (const auto& layer : plan.dxf.Layers) {
        EXPECT_EQ(layer->Visible, 0);
        EXPECT_EQ(layer->Snap, 0);
    }
    plan.com_manager->Undo(1);
    EXPECT_EQ(plan.dxf.Layers[0]->Snap, 1);
    EXPECT_EQ(plan.dxf.Layers[1]->Snap, 0);
    EXPECT_EQ(plan.dxf.Layers[2]->Visible, 1);
    plan.TraceAllLayers();
    EXPECT_EQ(plan.dxf.Layers[1]->Snap, 1);
    plan.ShowAllLayers();
    EXPECT_EQ(plan.dxf.Layers[2]->Snap, 0);
    EXPECT_EQ(plan.dxf.Layers[2]->Visible, 1);
    // The undone hide no longer counts; tracing and showing add one step each, hence two.
    EXPECT_EQ(plan.com_manager->GetUndoCount(), steps + 2);
    // The exploded lines still point at the underlay's layers.
    for (const auto& line : plan.dxf.ExplodedLines) {
        EXPECT_TRUE(line->Layer == plan.dxf.Layers[1].get() ||
                    line->Layer == plan.dxf.Layers[2].get());
    }
}

} // namespace

}  // namespace roofplan_fusezudxf_test_file
