/*
 * Checks the operations that act on an array picked from the document's object list: finding it,
 * numbering its module grid, clearing its shade and giving it a module from the database. Each one
 * first looks the object up in the list, and the tests read the results straight from the array's
 * cells and module record.
 */
#include "iv/paneloperation.h"

#include "geometry/plate.h"
#include "model/build.h"
#include "model/buttaimanager.h"
#include "model/panel.h"

#include <gtest/gtest.h>

namespace iv_paneloperation_test_file {

namespace {

Tpanel* NewArray(const std::string& maker, const std::string& model) {
    auto* p = new Tpanel();
    p->ArrayShape = PANEL_KUKEI;
    p->ModuleNumberHorizontal = 3;
    p->ModuleNumberVertical = 2;
    p->Module.Maker = maker;
    p->Module.Model = model;
    p->Module.Df = -1.0; // marks a record that was not refitted
    return p;
}

// Df is left unset, so a value of Dn x CellCount = 1.3 x 60 = 78 in an array can only come from
// the refit.
Tpvmodule DatabaseModule() {
    Tpvmodule m;
    m.Valid = true;
    m.Maker = "maker";
    m.Model = "model";
    m.Voc = m.UsedVoc = 37.8;
    m.Isc = m.UsedIsc = 8.9;
    m.Vpm = 30.5;
    m.Ipm = 8.2;
    m.Pmax = 250.0;
    m.CellCount = 60.0;
    m.Dn = 1.3;
    m.LongSide = 1640.0;
    m.ShortSide = 990.0;
    return m;
}

} // namespace

TEST(PanelOperationTest, OnlyTheDocumentsArraysAreFound) {
    TButtaiManager objects;
    auto* building = new Tbuild();
    Tpanel* array = NewArray("maker", "model");
    objects.PushBack(building);
    objects.PushBack(array);
    // This one has the right type but is not in the list, whereas the building is in the list but
    // is no array; both must be turned away.
    Tpanel stranger;

    const IV::TPanelOperation op(objects);
    EXPECT_EQ(op.FindPanel(array), array);
    EXPECT_EQ(op.FindPanel(building), nullptr);
    EXPECT_EQ(op.FindPanel(&stranger), nullptr);
    EXPECT_EQ(op.FindPanel(nullptr), nullptr);
    // A result of 0 means that nothing was done.
    EXPECT_EQ(op.RefitModule(building, 0), 0);
    EXPECT_EQ(op.RefitModule(&stranger, 0), 0);
    EXPECT_EQ(op.AssignModuleGrid(building), 0);
    EXPECT_EQ(op.AssignModuleGrid(array), 6);
    // The grid is 3 wide and numbered row by row, so cell 4 is column 4 % 3 = 1, row 4 / 3 = 1.
    EXPECT_EQ(array->Cell(4).Column, 1);
    EXPECT_EQ(array->Cell(4).Row, 1);
}

TEST(PanelOperationTest, ShadeIsClearedOnTheWholeArray) {
    TButtaiManager objects;
    Tpanel* array = NewArray("maker", "model");
    objects.PushBack(array);
    // Cell 399 lies far beyond the array's 3 x 2 = 6 modules, so clearing that stopped at the
    // module count would leave it shaded.
    array->Cell(399).Shaded = true;
    array->Cell(399).ShadeRate = 0.5;
    array->Cell(0).EnsureSampleGrid()[3] = 7;
    IV::TPanelOperation(objects).ClearShade(array);
    EXPECT_FALSE(array->Cell(399).Shaded);
    EXPECT_EQ(array->Cell(399).ShadeRate, 0.0);
    EXPECT_EQ(array->Cell(0).SampleGrid[3], 0);
}

TEST(PanelOperationTest, ModulesComeFromTheDatabaseAndAreRefitted) {
    TButtaiManager objects;
    Tpanel* known = NewArray("maker", "model");
    // The maker matches and only the model differs, so a lookup by maker alone would fail here.
    Tpanel* unknown = NewArray("maker", "other");
    objects.PushBack(known);
    objects.PushBack(unknown);
    Tpv database;
    database.Modules.push_back(DatabaseModule());
    const IV::TPanelOperation op(objects);

    op.SetModuleFromDatabase(unknown, database, 1);
    // With no match the record is neither replaced nor refitted: the -1 mark and the default
    // rating remain.
    EXPECT_EQ(unknown->Module.Df, -1.0);
    EXPECT_EQ(unknown->Module.Pmax, 0.0);

    op.SetModuleFromDatabase(known, database, 1);
    EXPECT_EQ(known->Module.Pmax, 250.0);
    EXPECT_DOUBLE_EQ(known->Module.Df, 1.3 * 60.0);

    // The mark is set again so that the 78 below proves a refit by RefitModule itself, not a
    // leftover of the call above.
    known->Module.Df = -1.0;
    EXPECT_EQ(op.RefitModule(known, 0), 1);
    EXPECT_DOUBLE_EQ(known->Module.Df, 1.3 * 60.0);
}

}  // namespace iv_paneloperation_test_file
