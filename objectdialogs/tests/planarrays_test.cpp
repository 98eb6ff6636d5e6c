/*
 * These tests build small plan-mode houses and buildings with one plan array each and follow that
 * array into a PV array (a Tpanel) and back. Two tests call the conversion and sync functions
 * directly on loose objects. The others put the object into a fresh document, open THouseEntries
 * or TBuildingEntries on it, edit an entry and call ApplyPlanArrays or Finish, then read the
 * document again. Host kind, host id and host item tie a PV array to its plan array. Much of the
 * checking is about which arrays survive an edit, under which id and name, and with what wiring.
 */
#include "objectdialogs/planarrays.h"

#include "core/colorsetting.h"
#include "document/kage.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/makeplates.h"
#include "model/panel.h"
#include "objectdialogs/buildingentries.h"
#include "objectdialogs/houseentries.h"
#include "objectdialogs/tests/documentbytes.h"
#include "roofplan/fpanel.h"
#include "roofplan/yane.h"
#include "roofplan/yanemen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <string>

namespace objectdialogs_planarrays_test_file {

namespace {

using namespace ObjectDialogs;

// Factor from degrees to radians, for the angles that go into std::sin and std::cos.
constexpr double kDeg = std::numbers::pi / 180.0;

// A plan-mode house with a 12 x 9 roof of the shape and, on face `face`, a
// plan array of the given module columns (half-module steps) in row 0.
THouse PlanHouse(int32_t id, const std::string& name, int shape, int face,
                 const std::vector<int>& columns) {
    THouse house;
    house.SetDefaultShape();
    house.Id = id;
    house.Name = name;
    house.IsPlanMode = true;
    house.SetRoofShape(shape);
    auto roof = std::make_unique<TYane>();
    // The ring is closed: the first corner is repeated as the fifth point. It spans 12 in x and 9
    // in y.
    std::vector<TPoint2> outline = {{0, 0}, {0, 9}, {12, 9}, {12, 0}, {0, 0}};
    roof->SetOutline(outline);
    house.Plan.AddItem(std::move(roof));
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and so do not
    // compile in a function that returns a house.
    EXPECT_TRUE(house.MakeFromRoofPlan());
    // The early return also protects columns.front() below, which is undefined on an empty vector.
    if (columns.empty()) {
        return house;
    }
    TF_Panel array(0);
    array.mdl_xw = 1.0;
    array.mdl_yw = 1.6;
    // The first module is set by Place, which also gives the array its face; the remaining ones
    // are added to that array. Columns count half modules, so {0, 2} puts two modules of width 1.0
    // side by side and {0, 1} would make them overlap by half.
    array.Place(TPoint2(0.5, 0.5), columns.front(), 0,
                house.Plan.GetYane(0)->GetYanemen(face)->GetPanelFace(), true, 0, -1);
    for (std::size_t k = 1; k < columns.size(); ++k) {
        // Index -1 adds a module instead of moving an existing one: {0, 2, 4} ends as an array of
        // three.
        array.SetModule(-1, columns[k], 0, false);
    }
    array.is_new = true;
    house.Plan.AddItemCopy(array);
    return house;
}

// Kind and id are compared together, so an array on a building that has the same number is not
// counted. The pointers belong to the document; fetch the list again after a change to it.
std::vector<const Tpanel*> HostedOn(const Tkage& doc, int32_t id) {
    std::vector<const Tpanel*> list;
    for (unsigned i = 0; i < doc.GetPanelCount(); ++i) {
        if (doc.GetPanel(i)->HostKind == CAD_HOUSE && doc.GetPanel(i)->HostId == id) {
            list.push_back(doc.GetPanel(i));
        }
    }
    return list;
}

// A flat 20 x 10 building in roof-plan input with, when columns is not
// empty, a rack array of that many modules in one row.
Tbuild PlanBuilding(int32_t id, const std::string& name, int columns) {
    Tbuild building;
    building.SetDefaultShape();
    building.Id = id;
    building.Name = name;
    building.PlanChecked = true;
    auto roof = std::make_unique<TYane>();
    std::vector<TPoint2> outline = {{0, 0}, {0, 10}, {20, 10}, {20, 0}, {0, 0}};
    roof->SetOutline(outline);
    building.Plan.AddItem(std::move(roof));
    EXPECT_TRUE(building.MakeFromRoofPlan());
    // Zero columns leaves a building that has its roof but no rack.
    if (columns > 0) {
        TF_Panel array(0);
        array.type = 1;
        array.mdl_xw = 1.6;
        array.mdl_yw = 0.8;
        // The layout is written straight into the fields here, so the three numbers must agree:
        // maisu is keijo_LR times keijo_UD. For 3 columns that is 3 x 1 = 3.
        array.keijo_LR = columns;
        array.keijo_UD = 1;
        array.maisu = columns;
        // In a single row the cell index equals its column, so 3 modules fill cells 0 to 2 with
        // columns 0 to 2.
        for (int c = 0; c < columns; ++c) {
            array.cells[static_cast<std::size_t>(c)].col = c;
            array.cells[static_cast<std::size_t>(c)].link = -1;
        }
        array.is_new = true;
        building.Plan.AddItemCopy(array);
    }
    return building;
}

// The counterpart of HostedOn for buildings. It may return an empty list, so check the size before
// taking element 0.
std::vector<const Tpanel*> OnBuilding(const Tkage& doc, int32_t id) {
    std::vector<const Tpanel*> list;
    for (unsigned i = 0; i < doc.GetPanelCount(); ++i) {
        if (doc.GetPanel(i)->HostKind == CAD_BUILDING && doc.GetPanel(i)->HostId == id) {
            list.push_back(doc.GetPanel(i));
        }
    }
    return list;
}

// The cast is to a reference, so an object of another type throws std::bad_cast instead of
// yielding null. The result refers into the document and index counts houses, so after a removal
// index 0 can be another house.
const THouse& DocumentHouse(const Tkage& doc, int index) {
    return dynamic_cast<const THouse&>(*doc.GetObjectOfKind(CAD_HOUSE, index));
}

// GoogleTest constructs a new fixture for each test, so the document starts fresh and ids or names
// from one test cannot affect another. The entries work on doc_ itself, which must outlive them.
class PlanArrays : public ::testing::Test {
protected:
    // The dialog's entries opened on the document, the plan arrays applied.
    std::unique_ptr<THouseEntries> Open() {
        // ApplyPlanArrays already puts the PV arrays into the document. A test may therefore drop
        // the returned entries without calling Finish and still find the arrays; one that needs
        // the dialog closed with OK calls Finish itself.
        auto entries = std::make_unique<THouseEntries>(doc_, nullptr, &colours_);
        entries->ApplyPlanArrays();
        return entries;
    }

    Tkage doc_;
    TColorSetting colours_;
};

} // namespace

// A house's roof array lies in the plane of its face, however the house is
// turned: the array's tilt and direction against the normal of the module
// plates the house builds.
TEST_F(PlanArrays, RoofArraysTakeThePlaneOfTheirFace) {
    // A fixed seed makes a failing case repeat on the next run with the same standard library.
    std::mt19937 random(143);
    std::uniform_real_distribution<double> direction(-359.0, 359.0);
    std::uniform_int_distribution<int> face(0, 3);
    for (int n = 0; n < 40; ++n) {
        // The first three rounds take the right angles 0, 90 and 180; the rest are random and
        // include negative turns.
        const double turn = n < 3 ? n * 90.0 : direction(random);
        const int f = face(random);
        THouse house = PlanHouse(5, "H", HUS_YOSEMUNE, f, {0, 2});
        // The house is turned after the array was placed, so the conversion has to add the turn
        // itself; the placement could not have known it.
        house.SetDirection(turn);
        TPlanArrayConversions result;
        ConvertPlanArraysToPanels(result, {&house}, nullptr, &colours_);
        ASSERT_EQ(result.size(), 1u);
        // The reference points into result, which has to stay alive and unchanged for the rest of
        // the round.
        Tpanel& panel = *result[0].Converted;
        EXPECT_EQ(panel.ArrayShape, PANEL_BARA);
        EXPECT_EQ(panel.GetModuleCount(), 2);
        // House and array are built together, and the array is then expected to carry one plate
        // per module: columns {0, 2} give 2. The count is asserted first because Plates[0] is read
        // next.
        const std::vector<Tplate*> plates = MakeObjectPlates({&house, &panel}, colours_);
        ASSERT_EQ(panel.PlateCount, 2);
        const TPoint3 normal = panel.Plates[0].GetUnitNormal();
        const double t = panel.GetSurfaceTilt() * kDeg;
        const double a = panel.GetAzimuth() * kDeg;
        // The expected normal is the upward vector (0, 0, 1) tilted by t towards +y and then
        // turned counterclockwise by a. With t = 30 and a = 90 degrees it is (-0.5, 0, 0.866).
        EXPECT_NEAR(normal.x, -std::sin(a) * std::sin(t), 1e-9) << turn << " " << f;
        EXPECT_NEAR(normal.y, std::cos(a) * std::sin(t), 1e-9) << turn << " " << f;
        EXPECT_NEAR(normal.z, std::cos(t), 1e-9) << turn << " " << f;
    }
}

// Runs both directions on one rack. Going into the plan, the building's direction is added to the
// panel's: 30 + 90 = 120. Coming back it is taken off again: 120 - 90 = 30. An offset applied in
// one direction only would show up in the last checks.
TEST_F(PlanArrays, ABuildingArrayTurnsWithItsBuildingThereAndBack) {
    Tbuild building;
    building.SetDefaultShape();
    building.Id = 3;
    building.PlanChecked = true;
    building.Direction = 90.0;
    TF_Panel array(0);
    array.type = 1;
    array.mdl_xw = 1.6;
    array.mdl_yw = 0.8;
    array.keijo_LR = 2;
    array.keijo_UD = 1;
    array.maisu = 2;
    array.cells[0].col = 0;
    array.cells[1].col = 1;
    array.cells[0].link = array.cells[1].link = 0;
    building.Plan.AddItemCopy(array);
    Tpanel panel;
    // These three host fields tie the panel to plan array 0 of building 3; they must match the
    // building's Id and the position of the array in its plan.
    panel.HostKind = CAD_BUILDING;
    panel.HostId = 3;
    panel.HostItem = 0;
    panel.ModuleNumberHorizontal = 2;
    panel.ModuleNumberVertical = 1;
    panel.Direction = 30.0;
    // Half a unit above the top of the building, so that the plan's own height value can be told
    // from the absolute one.
    panel.Z = building.Z + building.Height + 0.5;
    SyncPlanArraysFromPanels({&panel}, {&building});
    const TF_Panel& synced = *building.Plan.GetPanel(0);
    EXPECT_DOUBLE_EQ(synced.muki, 120.0);
    EXPECT_EQ(synced.link_panel, &panel);
    // Z0 counts from the building's top: (Z + Height + 0.5) - (Z + Height) = 0.5. The tolerance
    // absorbs the rounding of that sum and difference.
    EXPECT_NEAR(synced.Z0, 0.5, 1e-12);
    TPlanArrayConversions result;
    ConvertPlanArraysToPanels(result, {&building}, nullptr, &colours_);
    ASSERT_EQ(result.size(), 1u);
    // The link set by the sync leads the conversion back to the panel it stands for. It is a plain
    // pointer, so the panel must still exist when the conversion runs.
    EXPECT_EQ(result[0].Previous, &panel);
    EXPECT_DOUBLE_EQ(result[0].Converted->Direction, 30.0);
    EXPECT_NEAR(result[0].Converted->Z, panel.Z, 1e-12);
    EXPECT_EQ(result[0].Converted->ModuleNumberHorizontal, 2);
}

TEST_F(PlanArrays, ANewPlanArrayBecomesANewNamedArrayAndTheLastModuleRemovedDropsIt) {
    THouse source = PlanHouse(5, "Roof", HUS_KIRITUMA, 0, {0, 2, 4});
    doc_.AddObject(&source);
    auto entries = Open();
    ASSERT_EQ(doc_.GetPanelCount(), 1u);
    const Tpanel& made = *doc_.GetPanel(0);
    EXPECT_EQ(made.Name, "Roof_PV1");
    EXPECT_EQ(made.HostId, 5);
    EXPECT_EQ(made.HostItem, 0);
    EXPECT_EQ(made.GetModuleCount(), 3);
    // The array takes its id from the same counter the entries use for new objects, which then
    // stands one past it.
    EXPECT_EQ(made.Id, entries->NextObjectId() - 1);

    // The editor took every module away: the array goes at the next apply,
    // the empty plan array at the next opening.
    THouse& house = entries->Houses().At(0);
    TF_Panel* array = house.Plan.GetPanel(0);
    // Counts down because each removal shortens the array: from the back, the indices still to
    // come stay valid. Counting up would skip modules.
    for (int k = array->maisu - 1; k >= 0; --k) {
        array->RemoveModule(k);
    }
    ASSERT_EQ(array->maisu, 0);
    entries->Houses().Store();
    entries->ApplyPlanArrays();
    EXPECT_EQ(doc_.GetPanelCount(), 0u);
    EXPECT_EQ(entries->PanelCount(), 0);
    EXPECT_EQ(DocumentHouse(doc_, 0).Plan.GetPanelCount(), 1);
    // Constructing the entries is enough to drop the empty plan array; nothing is applied before
    // the count is read.
    THouseEntries reopened(doc_, nullptr, &colours_);
    EXPECT_EQ(reopened.Houses().At(0).Plan.GetPanelCount(), 0);
}

TEST_F(PlanArrays, AHouseSwitchedToSimpleModeLosesItsArraysAtOk) {
    THouse source = PlanHouse(5, "Roof", HUS_KIRITUMA, 0, {0, 2});
    doc_.AddObject(&source);
    // The temporary entries are finished and destroyed within this statement, so the second dialog
    // below opens on a document no other entries are working on.
    Open()->Finish();
    ASSERT_EQ(doc_.GetPanelCount(), 1u);
    auto entries = std::make_unique<THouseEntries>(doc_, nullptr, &colours_);
    THouse& house = entries->Houses().At(0);
    house.IsPlanMode = false;
    house.SetHouseWidth(8.0);
    house.SetHouseDepth(6.0);
    entries->Houses().Store();
    entries->ApplyPlanArrays();
    // The PV array is gone as soon as the arrays are applied. The plan array inside the document's
    // house is checked after Finish.
    EXPECT_EQ(doc_.GetPanelCount(), 0u);
    entries->Finish();
    EXPECT_EQ(DocumentHouse(doc_, 0).Plan.GetPanelCount(), 0);
    EXPECT_FALSE(DocumentHouse(doc_, 0).IsPlanMode);
}

// OK on a house switched to simple input takes its wired roof array along,
// and the wiring of every array with it; one undo gives back the arrays and
// every array's wiring, also that of the ground array the dialog never touched.
TEST_F(PlanArrays, UndoOfAHouseSwitchedToSimpleModeBringsBackAllWiring) {
    THouse source = PlanHouse(5, "Roof", HUS_KIRITUMA, 0, {0, 2});
    doc_.AddObject(&source);
    Open()->Finish();
    ASSERT_EQ(doc_.GetPanelCount(), 1u);
    // The wiring is set on a copy, which SetObject then writes back over panel 0.
    Tpanel roofArray(*doc_.GetPanel(0));
    roofArray.Cell(0).CircuitIndex = 0;
    roofArray.Cell(0).StringIndex = 0;
    roofArray.Cell(0).StringPosition = 0;
    doc_.SetObject(0, &roofArray);
    Tpanel ground;
    ground.ArrayShape = PANEL_KUKEI;
    ground.ModuleNumberHorizontal = 2;
    ground.ModuleNumberVertical = 1;
    ground.Cell(0).CircuitIndex = 0;
    ground.Cell(0).StringIndex = 0;
    // Both arrays share circuit 0 and string 0, the roof module at position 0 and this one at
    // position 1. The string thus runs across the two arrays, and removing the roof array concerns
    // the ground array's wiring too.
    ground.Cell(0).StringPosition = 1;
    doc_.AddObject(&ground);
    ASSERT_EQ(doc_.GetPanelCount(), 2u);
    // Both snapshots are taken after the last setup step and before the dialog, as this is the
    // state that one undo has to restore.
    const std::vector<std::string> wiring = ObjectDialogTest::WiringOf(doc_);
    const std::string before = ObjectDialogTest::ObjectBytes(doc_);

    doc_.RunObjectDialog(
        [&] {
            // The entries live inside the callback and are destroyed before the document is read
            // or undone below.
            THouseEntries entries(doc_, nullptr, &colours_);
            THouse& house = entries.Houses().At(0);
            house.IsPlanMode = false;
            entries.Houses().Store();
            entries.ApplyPlanArrays();
            EXPECT_TRUE(entries.Finish());
            return 1;
        },
        "[step]");
    ASSERT_EQ(doc_.GetPanelCount(), 1u);
    // The panel left is the ground array. It had one wired module and has lost it, although the
    // dialog did not edit that array.
    EXPECT_EQ(doc_.GetPanel(0)->CountWiredModules(), 0);

    doc_.Undo(1);
    ASSERT_EQ(doc_.GetPanelCount(), 2u);
    EXPECT_EQ(doc_.GetPanel(0)->CountWiredModules(), 1);
    EXPECT_EQ(doc_.GetPanel(1)->CountWiredModules(), 1);
    EXPECT_EQ(ObjectDialogTest::WiringOf(doc_), wiring);
    // Compared inside EXPECT_TRUE, so a failure prints the message below and not the two long byte
    // strings.
    EXPECT_TRUE(ObjectDialogTest::ObjectBytes(doc_) == before)
        << "the document differs from before OK";
}

// Both arrays are the first of their house, so both would be called Same_PV1. The second gets a
// further suffix, _1, because the name must be unique in the document and not just within a house.
TEST_F(PlanArrays, TwoHousesOfOneNameGetDistinctArrayNames) {
    THouse first = PlanHouse(5, "Same", HUS_KIRITUMA, 0, {0});
    THouse second = PlanHouse(6, "Same", HUS_KIRITUMA, 1, {0});
    doc_.AddObject(&first);
    doc_.AddObject(&second);
    Open();
    ASSERT_EQ(doc_.GetPanelCount(), 2u);
    EXPECT_EQ(doc_.GetPanel(0)->Name, "Same_PV1");
    EXPECT_EQ(doc_.GetPanel(1)->Name, "Same_PV1_1");
    EXPECT_NE(doc_.GetPanel(0)->Id, doc_.GetPanel(1)->Id);
}

// Wiring has to follow the module and not its cell index. The new module on the left becomes cell
// 0 and pushes the wired ones from cells 0 and 1 to 1 and 2, where they must still hold string
// positions 0 and 1.
TEST_F(PlanArrays, APrependedModuleLeavesTheOthersWiring) {
    THouse source = PlanHouse(5, "Roof", HUS_KIRITUMA, 0, {2, 4});
    doc_.AddObject(&source);
    Open();
    // Wire both modules as the circuit dialog would.
    Tpanel wired(*doc_.GetPanel(0));
    for (int k = 0; k < 2; ++k) {
        wired.Cell(k).CircuitIndex = 0;
        wired.Cell(k).StringIndex = 0;
        wired.Cell(k).StringPosition = k;
    }
    doc_.SetObject(0, &wired);
    ASSERT_EQ(doc_.GetPanel(0)->CountWiredModules(), 2);

    auto entries = std::make_unique<THouseEntries>(doc_, nullptr, &colours_);
    THouse& house = entries->Houses().At(0);
    // Left of both (the first conversion rebased the columns to 0 and 2).
    house.Plan.GetPanel(0)->SetModule(-1, -2, 0, false);
    entries->ApplyPlanArrays();
    const Tpanel& after = *doc_.GetPanel(0);
    ASSERT_EQ(after.GetModuleCount(), 3);
    // A string index of -1 marks a module without wiring; the new one has it, which is why 2 of
    // the 3 modules count as wired.
    EXPECT_EQ(after.Cell(0).StringIndex, -1);
    EXPECT_EQ(after.Cell(1).StringPosition, 0);
    EXPECT_EQ(after.Cell(2).StringPosition, 1);
    EXPECT_EQ(after.CountWiredModules(), 2);
    EXPECT_EQ(after.Name, "Roof_PV1");
}

TEST_F(PlanArrays, ACopiedHouseGetsNewUnwiredArraysAndTheSourceKeepsItsOwn) {
    THouse source = PlanHouse(5, "Roof", HUS_KIRITUMA, 0, {0, 2});
    doc_.AddObject(&source);
    Open();
    Tpanel wired(*doc_.GetPanel(0));
    wired.Cell(0).CircuitIndex = 0;
    wired.Cell(0).StringIndex = 0;
    wired.Cell(0).StringPosition = 0;
    doc_.SetObject(0, &wired);
    // Saved before the copy, to tell afterwards that the source still has the same array and not a
    // remade one.
    const int32_t sourceArrayId = doc_.GetPanel(0)->Id;

    auto entries = std::make_unique<THouseEntries>(doc_, nullptr, &colours_);
    // AppendCopy is given just a name; the current index says which house is copied.
    entries->Houses().SetIndex(0);
    entries->AppendCopy("Copy");
    ASSERT_EQ(doc_.GetPanelCount(), 2u);
    const Tpanel& kept = *doc_.GetPanel(0);
    const Tpanel& made = *doc_.GetPanel(1);
    EXPECT_EQ(kept.Id, sourceArrayId);
    EXPECT_EQ(kept.CountWiredModules(), 1);
    EXPECT_EQ(kept.HostId, 5);
    EXPECT_EQ(made.Name, "Copy_PV1");
    EXPECT_EQ(made.HostId, entries->Houses().At(1).Id);
    EXPECT_NE(made.Id, sourceArrayId);
    // The module layout is copied but the wiring is not: two copies of one string position would
    // otherwise claim the same place in the string.
    EXPECT_EQ(made.CountWiredModules(), 0);
    EXPECT_EQ(made.GetModuleCount(), 2);
}

// The houses have 1 and 2 modules, so the module count at the end shows which plan survived, not
// merely that one did.
TEST_F(PlanArrays, DeletingAHouseTakesItsArraysAlong) {
    THouse first = PlanHouse(5, "A", HUS_KIRITUMA, 0, {0});
    THouse second = PlanHouse(6, "B", HUS_KIRITUMA, 0, {0, 2});
    doc_.AddObject(&first);
    doc_.AddObject(&second);
    auto entries = Open();
    ASSERT_EQ(doc_.GetPanelCount(), 2u);
    EXPECT_EQ(entries->Remove(0), 1);
    ASSERT_EQ(doc_.GetPanelCount(), 1u);
    EXPECT_EQ(doc_.GetPanel(0)->HostId, 6);
    EXPECT_EQ(entries->PanelCount(), 1);
    EXPECT_EQ(HostedOn(doc_, 6).size(), 1u);
    // The other house's plan is as it was.
    EXPECT_EQ(DocumentHouse(doc_, 0).Plan.GetPanel(0)->maisu, 2);
}

// The building side: a copied building in roof-plan input gets racks of its
// own, named after it and unwired, while the source keeps its wired ones;
// deleting a building takes its racks and leaves the others' copies in step
// with the document.
TEST_F(PlanArrays, ACopiedBuildingGetsNewUnwiredArraysAndDeletingOneTakesItsOwn) {
    Tbuild source = PlanBuilding(7, "Hall", 3);
    doc_.AddObject(&source);
    {
        // The block ends this dialog before the document is changed by hand; the entries opened
        // further down then start from the wired array.
        TBuildingEntries entries(doc_, nullptr, &colours_);
        entries.ApplyPlanArrays();
    }
    ASSERT_EQ(doc_.GetPanelCount(), 1u);
    EXPECT_EQ(doc_.GetPanel(0)->Name, "Hall_PV1");
    EXPECT_EQ(doc_.GetPanel(0)->GetModuleCount(), 3);
    Tpanel wired(*doc_.GetPanel(0));
    wired.Cell(1).CircuitIndex = 0;
    wired.Cell(1).StringIndex = 0;
    wired.Cell(1).StringPosition = 0;
    doc_.SetObject(0, &wired);
    const int32_t sourceArrayId = doc_.GetPanel(0)->Id;

    TBuildingEntries entries(doc_, nullptr, &colours_);
    entries.Buildings().SetIndex(0);
    EXPECT_EQ(entries.AppendCopy("Annex"), 1);
    ASSERT_EQ(doc_.GetPanelCount(), 2u);
    // The id is read from the new entry, since the entries assign it and the test should not
    // assume a number.
    const int32_t copyId = entries.Buildings().At(1).Id;
    ASSERT_EQ(OnBuilding(doc_, copyId).size(), 1u);
    const Tpanel& made = *OnBuilding(doc_, copyId)[0];
    EXPECT_EQ(made.Name, "Annex_PV1");
    EXPECT_NE(made.Id, sourceArrayId);
    EXPECT_EQ(made.CountWiredModules(), 0);
    EXPECT_EQ(made.GetModuleCount(), 3);
    EXPECT_EQ(doc_.GetPanel(0)->Id, sourceArrayId);
    EXPECT_EQ(doc_.GetPanel(0)->CountWiredModules(), 1);
    // Applying again changes nothing: both racks are linked now.
    entries.ApplyPlanArrays();
    EXPECT_EQ(doc_.GetPanelCount(), 2u);
    EXPECT_EQ(doc_.GetPanel(0)->CountWiredModules(), 1);

    EXPECT_EQ(entries.Remove(0), 1);
    ASSERT_EQ(doc_.GetPanelCount(), 1u);
    EXPECT_EQ(doc_.GetPanel(0)->HostId, copyId);
    // The entries keep their own list of panels. Its count and host must match the document after
    // the removal, or a later apply would work on an array that is gone.
    EXPECT_EQ(entries.PanelCount(), 1);
    EXPECT_EQ(entries.PanelAt(0).HostId, copyId);
    // With the source removed, building 0 is the copy, and its plan still has its one rack.
    EXPECT_EQ(doc_.GetBuilding(0)->Plan.GetPanelCount(), 1);
}

// A rack the plan editor removed (no modules left) takes its PV array along;
// a building switched to simple input loses its racks and their arrays at OK.
TEST_F(PlanArrays, ARackLeftWithoutModulesAndABuildingInSimpleInputLoseTheirArrays) {
    // Two buildings lose their racks in different ways: the first has its plan emptied, the second
    // leaves roof-plan input. In the first step the second building's array must stay.
    Tbuild first = PlanBuilding(7, "A", 2);
    Tbuild second = PlanBuilding(8, "B", 2);
    doc_.AddObject(&first);
    doc_.AddObject(&second);
    {
        TBuildingEntries entries(doc_, nullptr, &colours_);
        entries.ApplyPlanArrays();
    }
    ASSERT_EQ(doc_.GetPanelCount(), 2u);
    TBuildingEntries entries(doc_, nullptr, &colours_);
    entries.Buildings().At(0).Plan.DeleteAllPanels();
    // Store takes no index and acts on the current building, so the index is set first.
    entries.Buildings().SetIndex(0);
    entries.Buildings().Store();
    entries.ApplyPlanArrays();
    ASSERT_EQ(doc_.GetPanelCount(), 1u);
    EXPECT_EQ(doc_.GetPanel(0)->HostId, 8);
    entries.Buildings().At(1).PlanChecked = false;
    entries.Buildings().SetIndex(1);
    entries.Buildings().Store();
    // No ApplyPlanArrays comes between the switch and this call: Finish alone has to remove the
    // array and the rack.
    entries.Finish();
    EXPECT_EQ(doc_.GetPanelCount(), 0u);
    EXPECT_EQ(doc_.GetBuilding(1)->Plan.GetPanelCount(), 0);
}

} // namespace objectdialogs_planarrays_test_file
