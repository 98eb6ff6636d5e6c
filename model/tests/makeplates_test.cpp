/*
 * Passes small lists of buildings, trees, houses and panels to MakeObjectPlates and checks the
 * flat plate list that comes back, then copies objects with CloneButtai and compares source and
 * copy. MakeObjectPlates fills the objects' own plates as well as numbering them, so the tests
 * read PlateCount after the call. The returned pointers lead into those objects, which must stay
 * alive while the list is used. Roof arrays need their house in the same list and follow the other
 * objects' plates; height lines are added behind the objects' plates and have no owner.
 */
#include "model/makeplates.h"

#include "buttaimanager_testutil.h"

#include "core/colorsetting.h"
#include "geometry/plate.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/tree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace model_makeplates_test_file {

using namespace mgr_test;

namespace {

// A kind without a factory class.
class TMonitorLike : public Tbuttai {
public:
    // This kind has no class behind it, so CloneButtai has nothing to create and must return null.
    int GetCadType() const override { return CAD_HANSHA_MONI; }
};

// The caller owns the tree and hands only its raw pointer to MakeObjectPlates, so the unique_ptr
// has to outlive the plate list.
std::unique_ptr<TTree> NewTree(double x, double y, double z) {
    auto tree = std::make_unique<TTree>();
    tree->SetDefaultShape();
    tree->SetPosition(TPoint3(x, y, z));
    return tree;
}

// Every plate's serial is its position in the list.
void ExpectSerialsArePositions(const std::vector<Tplate*>& plates) {
    for (std::size_t n = 0; n < plates.size(); ++n) {
        EXPECT_EQ(plates[n]->serial, static_cast<int32_t>(n));
    }
}

} // namespace

TEST(MakeObjectPlates, NumbersPlatesByListObjectAndOwnPosition) {
    std::unique_ptr<Tbuild> building(NewBuilding(0, 0, 6));
    // A fifth corner gives the building six plates, one per edge plus one, so its count differs
    // from the five of the four-cornered building used further down.
    building->VertexCount = 5;
    building->Vertices[4] = TPoint2(4.0, 2.0);
    auto tree = NewTree(20, 20, 0);
    const TColorSetting colours;
    const std::vector<Tplate*> plates = MakeObjectPlates({building.get(), tree.get()}, colours);

    const int nb = building->PlateCount;
    const int nt = tree->PlateCount;
    // These are fatal checks because the loop below indexes all three plate arrays by these
    // counts.
    ASSERT_EQ(nb, 6);
    ASSERT_GT(nt, 0);
    ASSERT_EQ(plates.size(), static_cast<std::size_t>(nb + nt));
    ExpectSerialsArePositions(plates);
    for (int k = 0; k < nb + nt; ++k) {
        const bool first = k < nb;
        const Tplate& p = *plates[static_cast<std::size_t>(k)];
        EXPECT_EQ(p.objectIndex, first ? 0 : 1);
        // plateIndex starts again at 0 for each object while the serial runs on: with six building
        // plates, k = 6 is plate 0 of object 1.
        EXPECT_EQ(p.plateIndex, first ? k : k - nb);
        EXPECT_EQ(p.kind, first ? CAD_BUILDING : CAD_TREE);
        EXPECT_EQ(p.objectKind, p.kind);
        // Addresses are compared, not values: the list must point at the plates stored in the
        // objects, so that a change made through the list reaches the object.
        EXPECT_EQ(&p, first ? &building->Plates[static_cast<std::size_t>(k)]
                            : &tree->Plates[static_cast<std::size_t>(k - nb)]);
    }
}

TEST(MakeObjectPlates, ParapetFacesKeepTheirKind) {
    std::unique_ptr<Tbuild> building(NewBuilding(0, 0, 6));
    building->ParapetChecked = true;
    // Clearing the flags first leaves exactly edges 1 and 3 with a parapet, whatever the building
    // started with.
    building->EdgeParapet.fill(false);
    building->EdgeParapet[1] = true;
    building->EdgeParapet[3] = true;
    const std::vector<Tplate*> plates = MakeObjectPlates({building.get()}, TColorSetting());
    // Five plates of the plain building plus one for each of the two flagged edges.
    ASSERT_EQ(plates.size(), 7u);
    int parapets = 0;
    for (const Tplate* p : plates) {
        // A parapet plate carries 5 in objectKind too, so objectKind alone does not tell that it
        // belongs to a building.
        EXPECT_EQ(p->objectKind, p->kind);
        if (p->kind == 5) {
            ++parapets;
        } else {
            EXPECT_EQ(p->kind, CAD_BUILDING);
        }
    }
    EXPECT_EQ(parapets, 2);
}

TEST(MakeObjectPlates, RoofArraysComeAfterAllOtherPlatesFromTheirHouse) {
    std::unique_ptr<Tpanel> roofArray(NewPanel(2, 2, 0));
    roofArray->ArrayShape = PANEL_BARA;
    // The three host fields tie the array to its roof: the kind and Id find the house in the list,
    // and HostItem picks the plan array on it.
    roofArray->HostKind = CAD_HOUSE;
    roofArray->HostId = 7;
    roofArray->HostItem = 0;
    TTestHouse house;
    house.Id = 7;
    // The test house supplies three module plates, and this number has to come back as the array's
    // ScatteredModuleCount and PlateCount.
    house.ModulePlateCount = 3;
    std::unique_ptr<Tbuild> building(NewBuilding(30, 0, 6));

    const std::vector<Tplate*> plates =
        MakeObjectPlates({roofArray.get(), &house, building.get()}, TColorSetting());
    ASSERT_EQ(roofArray->ScatteredModuleCount, 3);
    ASSERT_EQ(roofArray->PlateCount, 3);
    // The roof array's plates are left out of this sum, which makes it the position of the first
    // of them.
    const std::size_t others = static_cast<std::size_t>(house.PlateCount + building->PlateCount);
    ASSERT_EQ(plates.size(), others + 3);
    ExpectSerialsArePositions(plates);
    for (std::size_t n = others; n < plates.size(); ++n) {
        EXPECT_EQ(plates[n]->owner, roofArray.get());
        // Coming last in the plate list does not change the object index: the array keeps 0, its
        // place in the object list, and the house at the front of the plates keeps 1.
        EXPECT_EQ(plates[n]->objectIndex, 0);
        EXPECT_EQ(plates[n]->plateIndex, static_cast<int32_t>(n - others));
        EXPECT_EQ(plates[n]->kind, CAD_PANEL);
        EXPECT_EQ(plates[n]->objectKind, CAD_PANEL);
    }
    EXPECT_EQ(plates[0]->owner, &house);
    EXPECT_EQ(plates[0]->objectIndex, 1);
}

TEST(MakeObjectPlates, RoofArrayWithoutItsHouseOrPlanArrayGetsNoPlates) {
    TTestHouse house;
    house.Id = 7;
    // In the first case no listed house has Id 8; in the second house 7 is found but has no plan
    // array 3.
    for (const auto& [hostId, item] : {std::pair{8, 0}, std::pair{7, 3}}) {
        std::unique_ptr<Tpanel> roofArray(NewPanel(2, 2, 0));
        roofArray->ArrayShape = PANEL_BARA;
        roofArray->HostKind = CAD_HOUSE;
        roofArray->HostId = hostId;
        roofArray->HostItem = item;
        // The old counts must be non-zero, or the checks for 0 would pass even if nothing had been
        // reset.
        roofArray->ScatteredModuleCount = 5;
        roofArray->SetPlateCount(2); // from an earlier assembly
        const std::vector<Tplate*> plates =
            MakeObjectPlates({&house, roofArray.get()}, TColorSetting());
        EXPECT_EQ(roofArray->ScatteredModuleCount, 0) << hostId << " " << item;
        EXPECT_EQ(roofArray->PlateCount, 0);
        EXPECT_EQ(plates.size(), static_cast<std::size_t>(house.PlateCount));
    }
}

TEST(MakeObjectPlates, RoofArrayOfAnUnlistedHouseGetsNoModules) {
    // No house is listed: the array's house is gone, and so are its modules.
    std::unique_ptr<Tpanel> roofArray(NewPanel(2, 2, 0));
    roofArray->ArrayShape = PANEL_BARA;
    roofArray->HostKind = CAD_HOUSE;
    roofArray->HostId = 7;
    roofArray->HostItem = 0;
    roofArray->ScatteredModuleCount = 5;
    roofArray->SetPlateCount(2); // from an earlier assembly
    std::unique_ptr<Tbuild> building(NewBuilding(30, 0, 6));
    const std::vector<Tplate*> plates =
        MakeObjectPlates({roofArray.get(), building.get()}, TColorSetting());
    EXPECT_EQ(roofArray->ScatteredModuleCount, 0);
    EXPECT_EQ(roofArray->PlateCount, 0);
    EXPECT_EQ(plates.size(), static_cast<std::size_t>(building->PlateCount));
}

// A selected object above the ground gets one line from its base down to the nearest support
// beneath it. With the building's top at 6, a tree at 8 stops at 6, while a tree at 3 is below
// that top and its line goes on to the ground at 0. At height 0 there is no gap to draw, and an
// unselected tree gets no line.
TEST(MakeObjectPlates, HeightLinesOfSelectedObjectsReachTheirSupport) {
    const struct {
        double treeZ;
        bool selected;
        int lines;
        double lineBottom;
    } cases[] = {
        {3.0, true, 1, 0.0}, // the building's top is above the tree's base
        {8.0, true, 1, 6.0},
        {0.0, true, 0, 0.0},
        {8.0, false, 0, 0.0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<Tbuild> building(NewBuilding(0, 0, 6));
        auto tree = NewTree(4, 4, c.treeZ);
        tree->Selected = c.selected;
        const std::vector<Tplate*> plates =
            MakeObjectPlates({building.get(), tree.get()}, TColorSetting());
        ExpectSerialsArePositions(plates);
        const std::size_t own = static_cast<std::size_t>(building->PlateCount + tree->PlateCount);
        // Fatal, since plates.back() below is the height line only if the count is right.
        ASSERT_EQ(plates.size(), own + static_cast<std::size_t>(c.lines)) << c.treeZ;
        if (c.lines == 1) {
            const Tplate& line = *plates.back();
            EXPECT_EQ(line.kind, Tplate::kKindHeightLine);
            // A height line belongs to no object, so code that walks the list has to test owner
            // before using it.
            EXPECT_EQ(line.owner, nullptr);
            EXPECT_DOUBLE_EQ(line.points[0].z, c.treeZ);
            EXPECT_DOUBLE_EQ(line.points[1].z, c.lineBottom);
        }
    }
}

// Nothing stands under the tree, so the ground is its support and the line runs from 2.5 to 0.
TEST(MakeObjectPlates, SelectedObjectOverNothingGetsALineToTheGround) {
    auto tree = NewTree(50, 50, 2.5);
    tree->Selected = true;
    const std::vector<Tplate*> plates = MakeObjectPlates({tree.get()}, TColorSetting());
    ASSERT_EQ(plates.size(), static_cast<std::size_t>(tree->PlateCount + 1));
    EXPECT_DOUBLE_EQ(plates.back()->points[1].z, 0.0);
}

TEST(CloneButtai, CopiesThroughTheFactory) {
    auto tree = NewTree(3, 4, 1);
    tree->Name = "Oak";
    tree->Id = 12;
    tree->SetKakusu(8);
    tree->ShedMonths[2] = 1;
    // Assembling first gives the source plates, so the plate count compared below is not just zero
    // against zero.
    tree->MakePlates(0, nullptr);
    // The clone is a new object that the caller has to delete, hence the unique_ptr.
    const std::unique_ptr<Tbuttai> copy(CloneButtai(tree.get()));
    ASSERT_NE(copy, nullptr);
    auto* treeCopy = dynamic_cast<TTree*>(copy.get());
    ASSERT_NE(treeCopy, nullptr);
    EXPECT_EQ(treeCopy->Id, 12);
    EXPECT_EQ(treeCopy->Name, "Oak");
    EXPECT_EQ(treeCopy->PlateCount, tree->PlateCount);

    // Equal records: every stored field came over.
    const auto file =
        std::filesystem::temp_directory_path() / ("vsm_mgr_clone_" + std::to_string(::getpid()));
    // Writes one tree with its own Write and returns the raw bytes, so that fields without a check
    // of their own are compared too. The file must be closed before it is read back, or buffered
    // bytes could be missing. The process id in its name keeps test processes running side by side
    // apart.
    auto record = [&file](const TTree& t) {
        HBINFILE f = BinOpen(file.string(), "wb");
        t.Write(f);
        BinClose(f);
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(record(*treeCopy), record(*tree));

    const std::unique_ptr<Tbuttai> second(CloneButtaiCopy(tree.get()));
    ASSERT_NE(dynamic_cast<TTree*>(second.get()), nullptr);
    // The static_cast relies on the fatal dynamic_cast check just before it.
    EXPECT_EQ(record(*static_cast<TTree*>(second.get())), record(*tree));
    std::filesystem::remove(file);
}

TEST(CloneButtai, NullForKindsWithoutAClass) {
    TMonitorLike monitor;
    EXPECT_EQ(CloneButtai(&monitor), nullptr);
    // A null source gives a null clone instead of a crash.
    EXPECT_EQ(CloneButtai(nullptr), nullptr);
}

TEST(CloneButtai, AHouseKindBecomesAHouse) {
    // An object of kind 4 is cloned as a house with its base part.
    TTestHouse house;
    house.Name = "test house";
    const std::unique_ptr<Tbuttai> clone(CloneButtai(&house));
    ASSERT_NE(clone, nullptr);
    // The clone's class follows from the kind the source reports, so a test class derived for this
    // purpose comes back as a house of kind CAD_HOUSE.
    EXPECT_EQ(clone->GetCadType(), CAD_HOUSE);
    EXPECT_EQ(clone->Name, "test house");
}

}  // namespace model_makeplates_test_file
