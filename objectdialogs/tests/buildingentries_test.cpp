/*
 * Runs the building dialog's working state against a document without the form: adding and copying
 * buildings, editing an outline, and what Finish does on OK. The entries copy the document when
 * they are constructed, so each test adds its objects first. Edits then reach the document at
 * once, and RunObjectDialog decides by the result of its function whether they stay as one undo
 * step (1) or are taken back (2). Byte strings of the whole document show whether it really is as
 * it was.
 */
#include "objectdialogs/buildingentries.h"

#include "core/unitconverter.h"
#include "document/kage.h"
#include "model/cadtype.h"
#include "objectdialogs/buildingoutline.h"
#include "objectdialogs/tests/documentbytes.h"
#include "roofplan/fpanel.h"
#include "roofplan/panelface.h"

#include <gtest/gtest.h>

#include <string>

namespace objectdialogs_buildingentries_test_file {

namespace {

using namespace ObjectDialogs;
using ObjectDialogTest::ObjectBytes;
using ObjectDialogTest::WiringOf;

// A grid in memory in place of the control, stored row by row: column 2 of row 1 is at
// kBuildingGridColumns + 2. Column and row are not checked, so callers have to stay inside the
// grid.
class TBuildingGridCells : public IGridCells {
public:
    int ColCount() const override { return kBuildingGridColumns; }
    int RowCount() const override { return kBuildingGridRows; }
    int FixedCols() const override { return 1; }
    int FixedRows() const override { return 1; }
    std::string Cell(int col, int row) const override {
        return cells_[static_cast<std::size_t>(row * kBuildingGridColumns + col)];
    }
    void SetCell(int col, int row, const std::string& text) override {
        cells_[static_cast<std::size_t>(row * kBuildingGridColumns + col)] = text;
    }

private:
    std::vector<std::string> cells_ =
        std::vector<std::string>(kBuildingGridRows * kBuildingGridColumns);
};

class BuildingEntries : public ::testing::Test {
protected:
    // The unit converter is global: metric units are set for the lengths typed in these tests, and
    // TearDown resets it so that later tests do not inherit them.
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }

    void AddWiredArray() {
        Tpanel panel;
        panel.ArrayShape = PANEL_KUKEI;
        panel.ModuleNumberHorizontal = 2;
        panel.ModuleNumberVertical = 2;
        // The array needs at least one module before Cell(0) may be used.
        ASSERT_GT(panel.GetModuleCount(), 0);
        panel.Cell(0).StringIndex = 0;
        panel.Cell(0).StringPosition = 0;
        doc_.AddObject(&panel);
        ASSERT_EQ(doc_.GetPanel(0)->CountWiredModules(), 1);
    }

    Tkage doc_;
};

TEST_F(BuildingEntries, AnAddedBuildingTakesTheNextIdAndTheNewBuildingValues) {
    Tbuild old;
    old.SetDefaultShape();
    old.Name = "Old";
    doc_.AddObject(&old);
    TBuildingEntries entries(doc_);
    // Read before the append, which uses this id up and moves the counter on by one.
    const int next = entries.NextObjectId();
    EXPECT_EQ(next, doc_.GetNextObjectId());
    EXPECT_EQ(entries.AppendNew("Building-002"), 1);
    EXPECT_EQ(entries.NextObjectId(), next + 1);
    ASSERT_EQ(doc_.GetBuildingCount(), 2u);
    const Tbuild& added = *doc_.GetBuilding(1);
    EXPECT_EQ(added.Id, next);
    EXPECT_EQ(entries.Buildings().At(1).Id, next);
    EXPECT_EQ(added.GroupNo, -1);
    EXPECT_EQ(added.Height, 20.0);
    EXPECT_EQ(added.GetPosition().x, 0.0);
    for (bool edge : added.EdgeParapet) {
        EXPECT_TRUE(edge);
    }
    // A copy takes a fresh id too.
    entries.Append("Copy", entries.Buildings().At(0));
    // The new building took next, so the copy gets next + 1, not the id of its source. Its four
    // corners show that the outline did come from the source.
    EXPECT_EQ(doc_.GetBuilding(2)->Id, next + 1);
    EXPECT_EQ(doc_.GetBuilding(2)->VertexCount, 4);
}

TEST_F(BuildingEntries, CancelAfterAnAddAndAnOutlineEditLeavesTheDocumentAsItWas) {
    Tbuild old;
    old.SetDefaultShape();
    doc_.AddObject(&old);
    AddWiredArray();
    const std::string before = ObjectBytes(doc_);
    const int result = doc_.RunObjectDialog(
        [&] {
            TBuildingEntries entries(doc_);
            entries.AppendNew("B");
            TBuildingGridCells grid;
            // Three filled rows give the corners (0, 0), (4, 0) and (4, 4). The rows below stay
            // empty and add no corner, so the outline has 3 vertices.
            grid.SetCell(1, 1, "0");
            grid.SetCell(2, 1, "0");
            grid.SetCell(1, 2, "4");
            grid.SetCell(2, 2, "0");
            grid.SetCell(1, 3, "4");
            grid.SetCell(2, 3, "4");
            std::array<bool, 10> edges;
            edges.fill(true);
            entries.Buildings().SetIndex(0);
            BuildingGridToOutline(grid, edges, *entries.Buildings().Current());
            entries.Buildings().Store();
            // The edit has to be in the document by now; otherwise the comparison after the cancel
            // would prove nothing.
            EXPECT_EQ(doc_.GetBuilding(0)->VertexCount, 3);
            // The result 2 ends the dialog as a cancel, which takes back both the added building
            // and the new outline.
            return 2;
        },
        "[step]");
    EXPECT_EQ(result, 2);
    EXPECT_EQ(ObjectBytes(doc_), before);
}

TEST_F(BuildingEntries, OkClearsAllWiringOnlyWhenTheWiredTotalChanged) {
    AddWiredArray();
    {
        TBuildingEntries entries(doc_);
        EXPECT_EQ(entries.InitialWiredModules(), 1);
        // The wired total is still 1, as at the start, so Finish reports no clearing and the
        // wiring stays.
        EXPECT_FALSE(entries.Finish());
        EXPECT_EQ(doc_.GetPanel(0)->CountWiredModules(), 1);
    }
    TBuildingEntries entries(doc_);
    // This unwires the dialog's copy only. The document follows in Finish, which finds 0 wired
    // modules against 1 at the start.
    entries.PanelAt(0).Cell(0).StringIndex = -1;
    EXPECT_EQ(entries.WiredModules(), 0);
    EXPECT_TRUE(entries.Finish());
    EXPECT_EQ(doc_.GetPanel(0)->CountWiredModules(), 0);
    EXPECT_THROW(entries.PanelAt(1), std::out_of_range);
}

TEST_F(BuildingEntries, OkWritesEveryBuildingInSimpleInputAndLeavesPlanBuildingsAlone) {
    Tbuild simple;
    simple.SetDefaultShape();
    doc_.AddObject(&simple);
    Tbuild plan;
    plan.SetDefaultShape();
    plan.PlanChecked = true;
    doc_.AddObject(&plan);
    // Counted after the setup, since adding the two buildings may itself leave undo steps.
    const std::size_t steps = doc_.GetUndoCount();
    TBuildingEntries entries(doc_);
    entries.Finish();
    EXPECT_EQ(doc_.GetUndoCount(), steps + 1); // one set command, for the simple one
    EXPECT_TRUE(doc_.GetBuilding(1)->PlanChecked);
}

// OK on a building in simple input removes its plan's arrays and the 3D
// arrays mounted on them, whose wiring goes too, with the wiring of every
// other array; one undo brings back the arrays and all wiring as they were.
TEST_F(BuildingEntries, OkInSimpleInputRemovesTheMountedArraysInOneUndoStep) {
    Tbuild building;
    building.SetDefaultShape();
    TF_Panel planArray(0);
    TPanelFace face;
    face.number = 0;
    face.xw = 10.0;
    face.yw = 6.0;
    planArray.mdl_xw = 1.0;
    planArray.mdl_yw = 0.5;
    planArray.Place(TPoint2(0.5, 0.5), 0, 0, face, true, 0, -1);
    building.Plan.AddItemCopy(planArray);
    doc_.AddObject(&building);
    // The id is read from the document's building, because that is the one the mounted array has
    // to refer to.
    const int32_t host = doc_.GetBuilding(0)->Id;
    AddWiredArray(); // a field array on the ground, wired too
    Tpanel mounted;
    mounted.ArrayShape = PANEL_BARA;
    mounted.HostKind = CAD_BUILDING;
    mounted.HostId = host;
    // Kind, id and item together tie the array to the plan's first item, the one added above.
    mounted.HostItem = 0;
    mounted.ScatteredModuleCount = 1;
    ASSERT_GT(mounted.GetModuleCount(), 0);
    // String 1, where the ground array uses string 0, keeps the two arrays apart in the wiring
    // record.
    mounted.Cell(0).StringIndex = 1;
    mounted.Cell(0).StringPosition = 0;
    doc_.AddObject(&mounted);
    ASSERT_EQ(doc_.GetPanelCount(), 2u);
    ASSERT_EQ(doc_.GetBuilding(0)->Plan.GetPanelCount(), 1);
    const std::size_t steps = doc_.GetUndoCount();
    const std::vector<std::string> wiringBefore = WiringOf(doc_);
    const std::string before = ObjectBytes(doc_);

    const int result = doc_.RunObjectDialog(
        [&] {
            TBuildingEntries entries(doc_);
            // Each array has one wired module, 2 in total. Removing the mounted one leaves 1, and
            // this changed total clears the ground array's wiring too.
            EXPECT_TRUE(entries.Finish());
            return 1;
        },
        "[step]");
    ASSERT_EQ(result, 1);
    EXPECT_EQ(doc_.GetUndoCount(), steps + 1);
    ASSERT_EQ(doc_.GetPanelCount(), 1u);
    // The ground array has moved up to index 0; the check makes sure that the mounted one was
    // removed.
    EXPECT_NE(doc_.GetPanel(0)->HostId, host);
    EXPECT_EQ(doc_.GetPanel(0)->CountWiredModules(), 0);
    EXPECT_EQ(doc_.GetBuilding(0)->Plan.GetPanelCount(), 0);

    doc_.Undo(1);
    ASSERT_EQ(doc_.GetPanelCount(), 2u);
    EXPECT_EQ(doc_.GetPanel(1)->HostKind, CAD_BUILDING);
    EXPECT_EQ(doc_.GetPanel(1)->HostId, host);
    EXPECT_EQ(doc_.GetPanel(1)->HostItem, 0);
    ASSERT_EQ(doc_.GetBuilding(0)->Plan.GetPanelCount(), 1);
    EXPECT_EQ(doc_.GetBuilding(0)->Plan.GetPanel(0)->maisu, 1);
    // The ground array the dialog never touched is wired again, and so is
    // the mounted one: the wiring record and the whole document as before.
    EXPECT_EQ(doc_.GetPanel(0)->CountWiredModules(), 1);
    EXPECT_EQ(doc_.GetPanel(1)->CountWiredModules(), 1);
    EXPECT_EQ(WiringOf(doc_), wiringBefore);
    // Comparing inside EXPECT_TRUE keeps the long byte strings out of a failure message.
    EXPECT_TRUE(ObjectBytes(doc_) == before) << "the document differs from before OK";
    // Redo takes it all away again, undo gives it back again.
    doc_.Redo(1);
    ASSERT_EQ(doc_.GetPanelCount(), 1u);
    EXPECT_EQ(doc_.GetPanel(0)->CountWiredModules(), 0);
    doc_.Undo(1);
    EXPECT_EQ(WiringOf(doc_), wiringBefore);
    EXPECT_TRUE(ObjectBytes(doc_) == before) << "the document differs from before OK";
}

} // namespace

} // namespace objectdialogs_buildingentries_test_file
