/*
 * Checks the common record that the settings view edits in place of a section or a site, together
 * with the events and the check result used around it. A record is built from either model object
 * and then lives on its own, so changes to a copy do not reach its source. Events without a
 * handler fall back to harmless defaults, and a check result reports itself through the message
 * sink when it carries a text.
 */
#include "sitetools/groundkind.h"

#include "core/tests/recordingsink.h"
#include "model/section.h"
#include "model/site.h"
#include "roofplan/yane.h"

#include <gtest/gtest.h>

#include <memory>

namespace sitetools_groundkind_test_file {

namespace {

using namespace Cad::SettingView;

TEST(GroundKind, SectionDirectionIsNegatedSiteDirectionKept) {
    // The values differ from one another and from zero, so a field that is skipped or swapped on
    // the way into the record shows up.
    Cad::TSection section;
    section.Name = "Section-001";
    section.NameVisible = true;
    section.SetPosition(TPoint3(3.0, 4.0, 0.0));
    section.SetDirection(30.0);
    section.IsOwnColor = true;
    section.SetColorMain(0x123456);
    section.SetPlanInput(false);
    section.Outline = {{0, 0}, {5, 0}, {5, 5}};
    const TGroundKind fromSection(section);
    EXPECT_EQ(fromSection.Name, "Section-001");
    EXPECT_TRUE(fromSection.DisplayName);
    EXPECT_EQ(fromSection.X, 3.0);
    EXPECT_EQ(fromSection.Y, 4.0);
    // Sections and sites count their angle in opposite senses. The record uses the site's, so 30
    // from a section becomes -30 while 30 from a site stays 30.
    EXPECT_EQ(fromSection.Direction, -30.0);
    EXPECT_TRUE(fromSection.IndividualColor);
    EXPECT_EQ(fromSection.Color, 0x123456u);
    EXPECT_FALSE(fromSection.PlanInput);
    ASSERT_EQ(fromSection.Points.size(), 3u);
    EXPECT_EQ(fromSection.Points[1].x, 5.0);

    Tsikiti site;
    site.SetName("Site-002");
    site.SetX(-7.0);
    site.SetY(8.0);
    site.SetAngle(30.0);
    site.SetIsPlanInput(true);
    site.Outline = {{1, 1}, {2, 2}};
    const TGroundKind fromSite(site);
    EXPECT_EQ(fromSite.Name, "Site-002");
    EXPECT_EQ(fromSite.X, -7.0);
    EXPECT_EQ(fromSite.Y, 8.0);
    EXPECT_EQ(fromSite.Direction, 30.0);
    EXPECT_TRUE(fromSite.PlanInput);
    EXPECT_EQ(fromSite.Points.size(), 2u);
}

// The copy gets a roof and a moved point, and the first record must show neither. Sharing the plan
// or the points between records would let an edit leak into another area.
TEST(GroundKind, CopyIsDeep) {
    TGroundKind first;
    first.Points = {{0, 0}, {1, 0}, {1, 1}};
    TGroundKind copy = first;
    copy.Plan.AddItem(std::make_unique<TYane>());
    copy.Points[0] = TPoint2(9.0, 9.0);
    EXPECT_EQ(first.Plan.GetYaneCount(), 0);
    EXPECT_EQ(copy.Plan.GetYaneCount(), 1);
    EXPECT_EQ(first.Points[0].x, 0.0);
}

struct TOwner {
    int finished = 0;
    int selected = 0;
    void Finish(int result) { finished = result; }
    void Selected() { ++selected; }
};

// The owner's counters stay at 0 in the first half, although the events already know the owner: a
// handler runs once it has been bound.
TEST(GroundKind, UnboundEventsHaveTheirDefaultsBoundOnesForward) {
    TOwner owner;
    TEditableEvents<TOwner> events(&owner);
    TFusezu plan;
    // The plan gets a roof first, so the default OnEditPlan can be seen to hand back the plan it
    // was given and not an empty one.
    plan.AddItem(std::make_unique<TYane>());
    const TFusezu back = events.OnEditPlan(plan);
    EXPECT_EQ(back.GetYaneCount(), 1);
    const TGroundKind created = events.OnCreateDefault();
    EXPECT_TRUE(created.Name.empty());
    EXPECT_TRUE(created.Points.empty());
    EXPECT_EQ(created.Plan.GetYaneCount(), 0);
    events.OnFinish(1);
    events.OnSelected();
    events.OnStored();
    events.OnInputTypeChanged();
    EXPECT_EQ(owner.finished, 0);
    EXPECT_EQ(owner.selected, 0);

    events.SetOnFinish(&TOwner::Finish);
    events.SetOnSelected(&TOwner::Selected);
    events.OnFinish(2);
    events.OnSelected();
    EXPECT_EQ(owner.finished, 2);
    EXPECT_EQ(owner.selected, 1);
}

TEST(GroundKind, CheckResultShowsOnlyAFailure) {
    TRecordingSink messages;
    // An empty text means passed. The braces matter: with round brackets this line would declare a
    // function instead of an object.
    const TCheckResult passed{std::string()};
    EXPECT_TRUE(passed.IsOk());
    // ShowError may be called without asking IsOk first, since a passed result shows nothing.
    passed.ShowError();
    EXPECT_TRUE(messages.Shown().empty());
    const TCheckResult failed("bad outline");
    EXPECT_FALSE(failed.IsOk());
    failed.ShowError();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "bad outline");
    EXPECT_EQ(messages.Shown()[0].type, Message::mtError);
}

} // namespace

} // namespace sitetools_groundkind_test_file
