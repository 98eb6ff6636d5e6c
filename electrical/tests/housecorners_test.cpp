// The corners of the house-attached arrays: the leftmost and the lowest
// module corner found on the house turned by minus the array's direction,
// read from the array's own plates.
#include "electrical/circuitwork.h"

#include "core/colorsetting.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "geometry/plate.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/panel.h"
#include "roofplan/fpanel.h"
#include "roofplan/panelface.h"
#include "roofplan/yane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace electrical_housecorners_test_file {

namespace {

// A 12 x 9 house in plan mode whose first roof face carries a plan array of
// three modules.
THouse* AddHouse(Tkage& doc, double direction) {
    // The order of the steps matters: the roof outline must be in the plan and the house made from
    // it before the array is placed, because placing needs the panel face of the first roof.
    auto house = std::make_unique<THouse>();
    house->SetDefaultShape();
    house->Name = "home";
    house->IsPlanMode = true;
    // The outline is closed by repeating its first point.
    std::vector<TPoint2> outline = {{0, 0}, {0, 9}, {12, 9}, {12, 0}, {0, 0}};
    auto roof = std::make_unique<TYane>();
    roof->SetOutline(outline);
    house->Plan.AddItem(std::move(roof));
    house->MakeFromRoofPlan();
    TF_Panel array(0);
    array.mdl_xw = 1.0;
    array.mdl_yw = 1.6;
    array.Place(TPoint2(2.0, 1.0), 0, 0, house->Plan.GetYane(0)->GetYanemen(0)->GetPanelFace(),
                true, 0, -1);
    // Together with the module from Place, these two make the three modules that the arrays'
    // counts are matched against.
    array.SetModule(-1, 2, 0, false);
    array.SetModule(-1, 4, 0, false);
    // The plan gets a copy, so the local array can go out of scope.
    house->Plan.AddItemCopy(array);
    house->SetDirection(direction);
    THouse* kept = house.get();
    // The raw pointer is taken before release hands the house to the document. It is valid for as
    // long as the document keeps the house.
    doc.GetCadManager().Add(house.release());
    return kept;
}

// Ties an array to item 0 of a house's plan through host kind, id and item. The module count must
// equal that item's three modules, or the array gets no corner. It has no usable plates until the
// scene is built.
Tpanel* AddHouseArray(Tkage& doc, int32_t hostId, double direction, int32_t modules = 3) {
    auto panel = std::make_unique<Tpanel>();
    panel->SetDefaultShape();
    panel->Name = "roof";
    panel->ArrayShape = PANEL_BARA;
    panel->HostKind = CAD_HOUSE;
    panel->HostId = hostId;
    panel->HostItem = 0;
    panel->ScatteredModuleCount = modules;
    panel->Direction = direction;
    Tpanel* kept = panel.get();
    doc.GetCadManager().Add(panel.release());
    return kept;
}

Tpanel* AddOrdinaryArray(Tkage& doc) {
    auto panel = std::make_unique<Tpanel>();
    panel->SetDefaultShape();
    panel->Name = "field";
    Tpanel* kept = panel.get();
    doc.GetCadManager().Add(panel.release());
    return kept;
}

// Call this after all objects are added and before reading corners, since the corners are read
// from the plates made here.
void BuildScene(Tkage& doc) {
    const TColorSetting colours;
    doc.GetCadManager().MakeScenePlates(colours, false);
}

// The pointers are borrowed from the document and follow its panel order.
std::vector<const Tpanel*> PanelsOf(const Tkage& doc) {
    std::vector<const Tpanel*> panels;
    for (unsigned i = 0; i < doc.GetPanelCount(); ++i) {
        panels.push_back(doc.GetPanel(i));
    }
    return panels;
}

// The smallest x and the smallest site Y over the plates' vertices, vertex 0
// of each plate aside (and plate 0's vertex 0 as the start).
CircuitColumns::THouseCorner SmallestOwnCorner(const Tpanel& array) {
    const Tplate& first = array.Plates.at(0);
    // Site Y runs against the plates' y, so y is negated and the lowest corner is the one with the
    // largest plate y.
    CircuitColumns::THouseCorner c{first.points.at(0).x, -first.points.at(0).y};
    for (int j = 0; j < array.PlateCount; ++j) {
        const Tplate& plate = array.Plates.at(static_cast<std::size_t>(j));
        for (int v = 1; v < plate.GetPointCount(); ++v) {
            c.X = std::min(c.X, plate.points.at(static_cast<std::size_t>(v)).x);
            c.Y = std::min(c.Y, -plate.points.at(static_cast<std::size_t>(v)).y);
        }
    }
    return c;
}

} // namespace

TEST(HouseArrayCorners, AListWithoutHouseArraysGivesNone) {
    Tkage doc;
    AddOrdinaryArray(doc);
    AddOrdinaryArray(doc);
    BuildScene(doc);
    EXPECT_TRUE(ComputeHouseArrayCorners(doc, PanelsOf(doc)).empty());
}

// Both arrays refer to the same plan item with the same direction, so they get equal corners, yet
// each has its own entry under its id. The ordinary array between them gets none.
TEST(HouseArrayCorners, UnturnedArraysGiveTheirSmallestCornersOneEntryEach) {
    Tkage doc;
    THouse* house = AddHouse(doc, 0.0);
    const Tpanel* a = AddHouseArray(doc, house->Id, 0.0);
    const Tpanel* field = AddOrdinaryArray(doc);
    const Tpanel* b = AddHouseArray(doc, house->Id, 0.0);
    BuildScene(doc);
    ASSERT_EQ(a->PlateCount, 3);
    ASSERT_EQ(b->PlateCount, 3);

    const CircuitColumns::THouseArrayCorners corners = ComputeHouseArrayCorners(doc, PanelsOf(doc));
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_EQ(corners.count(field->Id), 0u);
    const CircuitColumns::THouseCorner expected = SmallestOwnCorner(*a);
    for (const Tpanel* array : {a, b}) {
        ASSERT_EQ(corners.count(array->Id), 1u);
        EXPECT_DOUBLE_EQ(corners.at(array->Id).X, expected.X);
        EXPECT_DOUBLE_EQ(corners.at(array->Id).Y, expected.Y);
    }
    // the modules lie from x = 2 on the roof, the first row from site Y = 1
    EXPECT_NEAR(expected.X, 2.0, 1e-6);
    // the columns show them
    EXPECT_EQ(CircuitColumns::ArrayXValue(*a, corners), expected.X);
    EXPECT_EQ(CircuitColumns::ArrayYValue(*a, corners), expected.Y);
}

// With house and array both at 90 degrees, the search runs on a house at 0 degrees and yields a
// plate and a vertex index. Those indices are then looked up in the array's own plates, which
// stand at 90 degrees. The test repeats the search by hand and compares the results.
TEST(HouseArrayCorners, TheIndicesComeFromTheTurnedHouseAndTheValuesFromTheArray) {
    Tkage doc;
    THouse* house = AddHouse(doc, 90.0);
    const Tpanel* a = AddHouseArray(doc, house->Id, 90.0);
    BuildScene(doc);
    ASSERT_EQ(a->PlateCount, 3);

    // The house turned by 90 - 90 = 0 degrees: its module faces find the
    // indices.
    THouse turned(*house);
    turned.SetDirection(0.0);
    const TColorSetting colours;
    turned.MakePlates(0, &colours);
    int32_t count = 0;
    int32_t face = -1;
    std::vector<const Tplate*> faces;
    // The faces are read after MakePlates has built the copy in its new direction.
    ASSERT_TRUE(turned.GetRoofModuleArray(0, count, faces, face));
    ASSERT_EQ(count, 3);
    int leftPlate = 0, leftVertex = 0, lowPlate = 0, lowVertex = 0;
    // The search starts from vertex 0 of plate 0, and the loops begin at vertex 1, so vertex 0 of
    // the other plates is not considered.
    TPoint3 left = faces[0]->points[0];
    TPoint3 low = left;
    for (int j = 0; j < count; ++j) {
        for (int v = 1; v < faces[static_cast<std::size_t>(j)]->GetPointCount(); ++v) {
            const TPoint3& p = faces[static_cast<std::size_t>(j)]->points[static_cast<std::size_t>(v)];
            // The strict comparison keeps the first of several equal corners. That matters because
            // both ends of a module's left edge share one x here, but have different x on the
            // house at 90 degrees, so the end chosen changes the result.
            if (p.x < left.x) {
                left = p;
                leftPlate = j;
                leftVertex = v;
            }
            if (-p.y < -low.y) {
                low = p;
                lowPlate = j;
                lowVertex = v;
            }
        }
    }
    const CircuitColumns::THouseArrayCorners corners = ComputeHouseArrayCorners(doc, PanelsOf(doc));
    ASSERT_EQ(corners.count(a->Id), 1u);
    EXPECT_DOUBLE_EQ(corners.at(a->Id).X,
                     a->Plates[static_cast<std::size_t>(leftPlate)].points[static_cast<std::size_t>(leftVertex)].x);
    EXPECT_DOUBLE_EQ(corners.at(a->Id).Y,
                     -a->Plates[static_cast<std::size_t>(lowPlate)].points[static_cast<std::size_t>(lowVertex)].y);
    // on the house as it stands, these are not the array's smallest values:
    // the house is turned by a quarter
    const CircuitColumns::THouseCorner smallest = SmallestOwnCorner(*a);
    // The two may agree in one coordinate, so the test asks that they not agree in both. Simply
    // taking the smallest values of the standing array would fail here.
    EXPECT_FALSE(corners.at(a->Id).X == smallest.X && corners.at(a->Id).Y == smallest.Y);
}

// Covers two reasons for having no entry: a host id that no house has, and a module count of 2
// against the plan item's 3. The matching array in the same list must still get its corner.
TEST(HouseArrayCorners, AnArrayWithoutItsHouseOrWithAnotherCountGetsNone) {
    Tkage doc;
    THouse* house = AddHouse(doc, 0.0);
    Tpanel* lost = AddHouseArray(doc, house->Id + 100, 0.0);
    Tpanel* fits = AddHouseArray(doc, house->Id, 0.0);
    BuildScene(doc);
    std::vector<const Tpanel*> panels = PanelsOf(doc);
    // a working copy whose module count differs from the plan item's cells
    Tpanel other(*fits);
    other.Id = fits->Id + 200;
    other.ScatteredModuleCount = 2;
    panels.push_back(&other);
    const CircuitColumns::THouseArrayCorners corners = ComputeHouseArrayCorners(doc, panels);
    EXPECT_EQ(corners.count(lost->Id), 0u);
    EXPECT_EQ(corners.count(other.Id), 0u);
    EXPECT_EQ(corners.count(fits->Id), 1u);
    // A missing entry shows up in the column as no value, not as 0.
    EXPECT_FALSE(CircuitColumns::ArrayXValue(*lost, corners).has_value());
}

} // namespace electrical_housecorners_test_file
