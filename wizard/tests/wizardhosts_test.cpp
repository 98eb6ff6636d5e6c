/*
 * Checks what the wizard places around its arrays in a document: a house, a flat-roof building,
 * the site outline and the view. The tests fill in the wizard's inputs and call LayOutArrays
 * first, because house, building and site take their size from the extents and corners it leaves
 * in the wizard. Then they call the Make methods and read the result back from the document. The
 * newProject flag governs whether the view is framed, and it is cleared once that has been done.
 * The wizard's site is found by a mark of its own, so sites added by hand must survive beside it.
 */
#include "wizard/tests/wizardfixture.h"
#include "wizard/wizardsite.h"

#include "model/build.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/site.h"
#include "sitetools/siteaccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace wizard_wizardhosts_test_file {

namespace {

using namespace WizardTest;

constexpr double kEps = 1e-9;

// The gabled house of two sides of 5 x 3 modules, laid out and made.
void GabledHouse(TProject& p, double x0, double y0) {
    p.wizard.originX = x0;
    // The wizard's y runs opposite to that of the house and the site, hence the sign. With y0 = 3
    // the wizard holds -3 and the house is expected at y = +3.
    p.wizard.originY = -y0;
    p.wizard.mountKind = 0;
    p.wizard.roofSides[0] = {true, 5, 3, 15};
    p.wizard.roofSides[1] = {true, 5, 3, 15};
    p.wizard.LayOutArrays();
    p.wizard.MakeHouse(0);
}

TSiteAccess Sites(TProject& p) {
    return TSiteAccess(&p.doc.GetCadManager());
}

TEST(WizardHosts, ANewProjectFramesTheHouseAndGetsTheWizardSite) {
    TProject p;
    p.wizard.newProject = true;
    GabledHouse(p, 2.0, 3.0);
    const double ey = p.wizard.extentY;
    // Half the view width is the larger of half the house width plus 10 and half its depth plus 10
    // turned into a width by the 4:3 shape. Here 3.75 + 10 = 13.75 loses to (3.0311 + 10) * 4 / 3
    // = 17.3748, so the depth decides.
    const double g = std::max(7.5 / 2.0 + 10.0, (ey / 2.0 + 10.0) * 4.0 / 3.0);
    EXPECT_NEAR(g, 17.3748, 1e-4);
    const double cx = 2.0 + 3.75, cy = 3.0 + ey / 2.0;
    EXPECT_NEAR(p.doc.GetViewXMin(), cx - g, kEps);
    EXPECT_NEAR(p.doc.GetViewXMax(), cx + g, kEps);
    EXPECT_NEAR(p.doc.GetViewYMin(), cy - 0.75 * g, kEps);
    EXPECT_NEAR(p.doc.GetViewYMax(), cy + 0.75 * g, kEps);
    EXPECT_NEAR(0.75 * g, 13.0311, 1e-4);
    EXPECT_FALSE(p.wizard.newProject);

    TSiteAccess sites = Sites(p);
    ASSERT_EQ(sites.GetCount(), 1);
    const Tsikiti& site = *sites.Get(0);
    EXPECT_TRUE(site.GetIsWizardSite());
    EXPECT_EQ(site.GetName(), "Site-001");
    ASSERT_EQ(site.GetPointCount(), 4);
    EXPECT_NEAR(site.GetPoint(0).x, 2.0 - 10.0, kEps);
    EXPECT_NEAR(site.GetPoint(0).y, 3.0 - 10.0, kEps);
    EXPECT_NEAR(site.GetPoint(2).x, 2.0 + 17.5, kEps);
    // The footprint's depth of 6.0622 plus the margin of 10 gives 16.0622.
    EXPECT_NEAR(site.GetPoint(2).y, 3.0 + 16.0622, 1e-4);

    ASSERT_EQ(p.doc.CountOfKind(CAD_HOUSE), 1u);
    const auto& house = *static_cast<const THouse*>(p.doc.GetObjectOfKindInList(CAD_HOUSE, 0));
    EXPECT_EQ(house.Name, "House1");
    EXPECT_EQ(house.GroupNo, 0);
    EXPECT_EQ(house.GetRoofShape(), 0);
    EXPECT_NEAR(house.GetHouseWidth(), 7.5, kEps);
    EXPECT_NEAR(house.GetHouseDepth(), ey, kEps);
    EXPECT_DOUBLE_EQ(house.EaveHeight, 6.0);
    EXPECT_NEAR(house.RoofTilt, 30.0 * std::numbers::pi / 180.0, kEps);
    EXPECT_NEAR(house.GetPosition().x, 2.0, kEps);
    EXPECT_NEAR(house.GetPosition().y, 3.0, kEps);
    EXPECT_EQ(p.wizard.houseSerial, 1);
}

TEST(WizardHosts, AnOldProjectKeepsItsViewAndANamedHouseItsName) {
    TProject p;
    // This test leaves newProject alone, so the -1 has to survive the making of the house.
    p.doc.SetViewXMin(-1.0);
    p.wizard.houses.push_back(std::make_unique<THouse>());
    p.wizard.houses[0]->Name = "Mine";
    GabledHouse(p, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(p.doc.GetViewXMin(), -1.0);
    EXPECT_EQ(static_cast<const THouse*>(p.doc.GetObjectOfKindInList(CAD_HOUSE, 0))->Name, "Mine");
}

TEST(WizardHosts, TheWizardSiteIsReusedRenamedNeverAndOthersAreLeftAlone) {
    TProject p;
    TSiteAccess sites = Sites(p);
    Tsikiti own;
    own.SetName("Site-001");
    sites.Add(own);
    Tsikiti second;
    second.SetName("Site-002");
    sites.Add(second);
    // Both lower numbers are taken, so the new site becomes Site-003. The site named Site-001 must
    // not be mistaken for the wizard's, since only the mark counts.
    SetWizardSite(p.doc, WizardSiteOutline({0, 0}, {1, 1}));
    ASSERT_EQ(sites.GetCount(), 3);
    EXPECT_EQ(sites.Get(2)->GetName(), "Site-003");
    EXPECT_EQ(FindWizardSite(sites), 2);

    // A second build replaces the outline; name and colour stay.
    Tsikiti coloured = *sites.Get(2);
    coloured.SetColor(0x123456);
    sites.Set(2, coloured);
    SetWizardSite(p.doc, WizardSiteOutline({5, 5}, {6, 6}));
    ASSERT_EQ(sites.GetCount(), 3);
    EXPECT_EQ(sites.Get(2)->GetName(), "Site-003");
    EXPECT_EQ(sites.Get(2)->GetColor(), 0x123456u);
    EXPECT_DOUBLE_EQ(sites.Get(2)->GetPoint(0).x, -5.0);

    // Without the site outline the wizard site goes; the user's stay.
    DeleteWizardSite(p.doc);
    ASSERT_EQ(sites.GetCount(), 2);
    EXPECT_EQ(FindWizardSite(sites), -1);
    // With no wizard site left, a second deletion must change nothing.
    DeleteWizardSite(p.doc);
    EXPECT_EQ(sites.GetCount(), 2);
}

TEST(WizardHosts, FlatRoofBuildingSpansTheFieldWithItsParapet) {
    for (double parapet : {0.0, 1.2}) {
        TProject p;
        TCalcCADWizard& w = p.wizard;
        w.mountKind = 6;
        w.modulesW = 4;
        w.modulesL = 2;
        w.standW = 2;
        w.standL = 3;
        w.fInterval = {1.0, 3.0, 2.0};
        w.standH = parapet;
        w.LayOutArrays();
        w.MakeBuilding();
        ASSERT_EQ(p.doc.GetBuildingCount(), 1u);
        const Tbuild& b = *p.doc.GetBuilding(0);
        EXPECT_EQ(b.VertexCount, 4);
        // Two stands of 4 * 1.5, one gap of 1 and a margin of 2 at both ends make 12 + 1 + 4 = 17.
        // The height below is 1.5 times this, the longer side.
        EXPECT_NEAR(b.Vertices[2].x, 17.0, kEps);
        EXPECT_NEAR(b.Vertices[2].y, w.cornerB.y, kEps);
        // Vertex slots past VertexCount hold the unset mark, not zero.
        EXPECT_DOUBLE_EQ(b.Vertices[4].x, Tbuild::kUnset);
        EXPECT_NEAR(b.Height, 25.5, kEps);
        EXPECT_EQ(b.ParapetChecked, parapet > 0.0);
        EXPECT_DOUBLE_EQ(b.ParapetHeight, parapet);
        EXPECT_EQ(b.Name, "Building1");
        EXPECT_EQ(b.GroupNo, 0);
    }
}

TEST(WizardHosts, GroundMakesNoBuildingButSetsTheSiteAndTheView) {
    TProject p;
    TCalcCADWizard& w = p.wizard;
    w.newProject = true;
    w.mountKind = 8;
    w.modulesW = 2;
    w.modulesL = 1;
    w.standW = 1;
    w.standL = 1;
    w.LayOutArrays();
    w.MakeBuilding();
    w.MakeFieldSite();
    EXPECT_EQ(p.doc.GetBuildingCount(), 0u);
    TSiteAccess sites = Sites(p);
    ASSERT_EQ(sites.GetCount(), 1);
    // The margin in fInterval does not count on the ground: the field is 2 * 1.5 = 3 wide, and the
    // site adds 10 beyond it.
    EXPECT_NEAR(sites.Get(0)->GetPoint(2).x, 3.0 + 10.0, kEps);
    EXPECT_FALSE(w.newProject);
    const double width = p.doc.GetViewXMax() - p.doc.GetViewXMin();
    // The site's width of 23 is widened by a quarter to 28.75, a factor the view around a house
    // does not have.
    EXPECT_NEAR(width, (3.0 + 20.0) * 1.25, kEps);
    EXPECT_NEAR(p.doc.GetViewYMax() - p.doc.GetViewYMin(), 0.75 * width, kEps);
}

TEST(WizardHosts, APlanBuildingWithoutARoofIsLeftAsItIs) {
    TProject p;
    p.wizard.newProject = true;
    p.wizard.mountKind = 9;
    auto building = std::make_unique<Tbuild>();
    building->SetDefaultShape();
    building->PlanChecked = true;
    p.wizard.buildings.push_back(std::move(building));
    // With no roof the method must leave no trace: the name stays empty, the serial stays 0 and
    // newProject stays set.
    p.wizard.MakePlanBuilding();
    EXPECT_TRUE(p.wizard.newProject);
    EXPECT_EQ(Sites(p).GetCount(), 0);
    EXPECT_EQ(p.wizard.buildings[0]->Name, "");
    EXPECT_EQ(p.wizard.buildingSerial, 0);
    // The builder still adds it, without arrays.
    p.wizard.MakeProject();
    EXPECT_TRUE(p.wizard.newProject);
    EXPECT_EQ(Sites(p).GetCount(), 0);
    EXPECT_EQ(p.doc.GetBuildingCount(), 1u);
    EXPECT_EQ(p.doc.GetPanelCount(), 0u);
}

} // namespace

} // namespace wizard_wizardhosts_test_file
