/*
 * Covers three things: yes-or-no questions about pairs of intersecting objects, the aiming of
 * tracking panels at the sun, and the search for intersecting pairs. The questions are put to
 * pairs made by hand, so no geometry is involved and the answers follow from the kinds and
 * settings of the two objects. Only the last test builds shapes and lets CollectIntersections find
 * the pair. Sun angles are given in radians, while a panel's direction and tilt are in degrees.
 */
#include "document/collisions.h"

#include "model/build.h"
#include "model/panel.h"
#include "model/sun.h"
#include "model/tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace document_collisions_test_file {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

struct TAnswers {
    bool panel, blocking, tree, fixedPanel;
};

// The initialiser follows the field order of TAnswers; as these are four bools, a swap would
// compile unnoticed.
TAnswers Ask(const TIntersectingPairs& pairs) {
    return {Collisions::HasPanelIntersection(pairs), Collisions::HasBlockingIntersection(pairs),
            Collisions::HasTreeIntersection(pairs), Collisions::HasFixedPanelIntersection(pairs)};
}

class CollisionQuestions : public ::testing::Test {
protected:
    CollisionQuestions() {
        tracking.TrackingType = PANEL_TUIBI_HOI;
        // The shed month is what sets this tree apart from evergreen, and it changes the answers
        // when paired with a fixed panel.
        shedding.SetShedMonth(11, 1);
    }
    Tpanel fixed, fixed2, tracking;
    TTree evergreen, shedding;
    Tbuild house, house2;
};

TEST_F(CollisionQuestions, AnswersDoNotDependOnTheOrderOfAPair) {
    const struct {
        Tbuttai* a;
        Tbuttai* b;
        TAnswers expected;
    } cases[] = {
        {&tracking, &fixed, {true, false, true, false}},
        {&fixed, &evergreen, {true, true, false, false}},
        {&fixed, &shedding, {true, true, true, true}},
        {&house, &house2, {false, true, true, false}},
        {&fixed, &fixed2, {true, true, true, true}},
        {&evergreen, &shedding, {false, true, true, false}},
        {&tracking, &evergreen, {true, false, false, false}},
    };
    for (const auto& c : cases) {
        // Asks about each pair in both orders, since a pair may name its objects either way round.
        for (const bool swap : {false, true}) {
            const TIntersectingPairs pairs = {swap ? TIntersectingPair(c.b, c.a)
                                                   : TIntersectingPair(c.a, c.b)};
            const TAnswers got = Ask(pairs);
            EXPECT_EQ(got.panel, c.expected.panel) << c.a->GetCadType() << "/" << c.b->GetCadType();
            EXPECT_EQ(got.blocking, c.expected.blocking)
                << c.a->GetCadType() << "/" << c.b->GetCadType() << " swap " << swap;
            EXPECT_EQ(got.tree, c.expected.tree)
                << c.a->GetCadType() << "/" << c.b->GetCadType() << " swap " << swap;
            EXPECT_EQ(got.fixedPanel, c.expected.fixedPanel)
                << c.a->GetCadType() << "/" << c.b->GetCadType() << " swap " << swap;
        }
    }
    const TAnswers none = Ask({});
    EXPECT_FALSE(none.panel || none.blocking || none.tree || none.fixedPanel);
}

TEST(Tracking, AimByTrackingType) {
    Tpanel azimuth;
    azimuth.TrackingType = PANEL_TUIBI_HOI;
    azimuth.SetAzimuthOffsetCallback([] { return 10.0; });
    azimuth.Tilt = 20;
    // The direction is the negated sun azimuth less the offset: -0 - 10 = -10. This type turns
    // only, so the tilt stays at 20.
    Collisions::AimTrackingPanel(azimuth, 0.0, 30 * kDeg);
    EXPECT_NEAR(azimuth.Direction, -10, 1e-9);
    EXPECT_NEAR(azimuth.Tilt, 20, 1e-9);

    Tpanel both;
    both.TrackingType = PANEL_TUIBI_BOTH;
    // Both angles follow the sun: the direction is 40 for an azimuth of -40, and the tilt is 90 -
    // 30 = 60.
    Collisions::AimTrackingPanel(both, -40 * kDeg, 30 * kDeg);
    EXPECT_NEAR(both.Direction, 40, 1e-9);
    EXPECT_NEAR(both.Tilt, 60, 1e-9);

    Tpanel tilt;
    tilt.TrackingType = PANEL_TUIBI_KSYA;
    tilt.SetDirection(0);
    Collisions::AimTrackingPanel(tilt, 0.0, 45 * kDeg);
    EXPECT_NEAR(tilt.Direction, 0, 1e-9);
    EXPECT_NEAR(tilt.Tilt, 45, 1e-9);

    Tpanel still;
    // The tracking type is left at its default, so the sun must not move this panel at all.
    still.SetDirection(15);
    still.Tilt = 5;
    Collisions::AimTrackingPanel(still, 1.0, 0.5);
    EXPECT_EQ(still.Direction, 15);
    EXPECT_EQ(still.Tilt, 5);
}

TEST(Tracking, UpdateOnlyWhileTheSunIsUp) {
    Tpanel tracking;
    tracking.TrackingType = PANEL_TUIBI_HOI;
    tracking.SetDirection(25);
    Tpanel fixed;
    std::vector<Tbuttai*> objects = {&fixed, &tracking};
    Tsun sun;
    sun.Azimuth = -30 * kDeg;
    // Slightly above the horizon still counts as down: nothing is aimed and the direction stays at
    // 25.
    sun.SetAltitude(0.005 * kDeg);
    EXPECT_FALSE(Collisions::UpdateTrackingPanels(objects, sun));
    EXPECT_EQ(tracking.Direction, 25);
    sun.SetAltitude(20 * kDeg);
    EXPECT_TRUE(Collisions::UpdateTrackingPanels(objects, sun));
    EXPECT_NEAR(tracking.Direction, 30, 1e-9);
    std::vector<Tbuttai*> onlyFixed = {&fixed};
    // The result tells whether a tracking panel was aimed, not whether the sun is up.
    EXPECT_FALSE(Collisions::UpdateTrackingPanels(onlyFixed, sun));
}

TEST(Collisions, CollectFindsOverlappingPairsInContainerOrder) {
    Tbuild a, b, c;
    a.SetDefaultShape();
    b.SetDefaultShape();
    c.SetDefaultShape();
    // Moves c far from the other two, which share the default position and so overlap.
    c.SetPosition({500, 500, 0});
    a.MakePlates(0, nullptr);
    b.MakePlates(1, nullptr);
    c.MakePlates(2, nullptr);
    const TIntersectingPairs pairs = Collisions::CollectIntersections({&a, &b, &c});
    // The pair is reported once, as a and b, and not again the other way round.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, &a);
    EXPECT_EQ(pairs[0].second, &b);
}

} // namespace

}  // namespace document_collisions_test_file
