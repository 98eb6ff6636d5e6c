/*
 * Converts a site or a section into the building that the roof plan editor works on, and checks
 * what is carried over, changed or left out. A plan's arrays are then followed by identity:
 * CollectArrays lists the plan_id values of a plan, and MapArrayIndices turns an old and a new
 * list of them into a map of positions.
 */
#include "model/planadapters.h"

#include "roofplan/fpanel.h"
#include "roofplan/fusezu.h"
#include "roofplan/yane.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace model_planadapters_test_file {

using namespace Cad::Fusezu;

TEST(PlanAdapters, TheSiteBuildingStandsAtTheSiteTurnedBack) {
    Tsikiti site;
    site.SetX(4);
    site.SetY(-7);
    site.SetAngle(30);
    site.GetPlan().AddItem(std::make_unique<TYane>());
    const Tbuild building = MakeSiteBuilding(site);
    // The angle changes sign on the way: 30 at the site becomes -30 in the building, whereas a
    // section's direction is passed on as it is.
    EXPECT_DOUBLE_EQ(building.Direction, -30.0);
    EXPECT_DOUBLE_EQ(building.GetPosition().x, 4.0);
    EXPECT_DOUBLE_EQ(building.GetPosition().y, -7.0);
    EXPECT_DOUBLE_EQ(building.GetPosition().z, 0.0);
    EXPECT_EQ(building.Plan.GetYaneCount(), 1);
    // A deep copy: the site's plan is not the building's.
    site.GetPlan().DeleteAllItems();
    EXPECT_EQ(building.Plan.GetYaneCount(), 1);
}

TEST(PlanAdapters, ASitePlanIsEditedWithoutTheInstallableAreasAndTheProjectsLayout) {
    TFusezu_info settings;
    settings.disp_mdlarea = true;
    const TInputInfoForBuilding input = SitePlanInput(settings, {});
    EXPECT_FALSE(input.fusezu_info.disp_mdlarea);
    EXPECT_EQ(input.setubi, nullptr);
    EXPECT_TRUE(input.pictures.empty());
    // The flag is cleared in the input's own copy, so the caller's settings keep it.
    EXPECT_TRUE(settings.disp_mdlarea);

    TFormSitePlanMaker maker(settings, {});
    Tsikiti site;
    site.SetName("Garden");
    maker.SetSite(site);
    site.SetName("Other");
    EXPECT_EQ(maker.GetSite().GetName(), "Garden");
}

TEST(PlanAdapters, TheSectionBuildingKeepsTheSectionsDirection) {
    Cad::TSection section;
    section.SetPosition(TPoint3(3, 5, 0));
    section.SetDirection(30);
    const Tbuild building = Section::MakeSectionBuilding(section);
    EXPECT_DOUBLE_EQ(building.Direction, 30.0);
    EXPECT_DOUBLE_EQ(building.GetPosition().x, 3.0);
    EXPECT_DOUBLE_EQ(building.GetPosition().y, 5.0);
}

TEST(PlanAdapters, TheIndexMapFollowsEachArrayByItsIdentity) {
    using Section::MapArrayIndices;
    // The first list holds the old identities and the second the present ones. The map has an
    // entry per old array, so without old arrays it is empty although array 7 exists.
    EXPECT_TRUE(MapArrayIndices({}, {7}).empty());
    // A and B, A deleted: [-1, 0]; A deleted and undone: [0, 1].
    EXPECT_EQ(MapArrayIndices({1, 2}, {2}), (std::vector<int>{-1, 0}));
    EXPECT_EQ(MapArrayIndices({1, 2}, {1, 2}), (std::vector<int>{0, 1}));
    // An added array is named by no entry; reordering follows the arrays.
    EXPECT_EQ(MapArrayIndices({1, 2}, {2, 9, 1}), (std::vector<int>{2, 0}));
    // Each position at most once, even for a repeated identity.
    const std::vector<int> map = MapArrayIndices({5, 5}, {5});
    // The first 5 takes position 0; the second finds no position left and gets -1.
    EXPECT_EQ(map, (std::vector<int>{0, -1}));
}

TEST(PlanAdapters, EachArrayKeepsItsIdentityThroughCopiesAndANewOneGetsItsOwn) {
    TFusezu plan;
    plan.AddItem(std::make_unique<TYane>());
    plan.AddItem(std::make_unique<TF_Panel>(0));
    plan.AddItem(std::make_unique<TF_Panel>(1));
    const std::vector<int64_t> ids = Section::CollectArrays(plan);
    // The roof is not an array, so three items give two identities.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    const TFusezu copy(plan);
    EXPECT_EQ(Section::CollectArrays(copy), ids);
    TFusezu assigned;
    assigned = plan;
    EXPECT_EQ(Section::CollectArrays(assigned), ids);
    TF_Panel edited(*plan.GetPanel(1));
    edited.origin.x += 1.0;
    // Moving the copy's origin leaves plan_id alone, so an edited array can still be matched with
    // its source.
    EXPECT_EQ(edited.plan_id, ids[1]);
    const TF_Panel fresh(2);
    EXPECT_NE(fresh.plan_id, ids[0]);
    EXPECT_NE(fresh.plan_id, ids[1]);
}

} // namespace model_planadapters_test_file
