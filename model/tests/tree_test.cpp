/*
 * Checks how a tree's profile of radius and height points becomes crown bands, a top, a trunk and
 * sometimes a closing ring, and how shedding, scaling and records act on it. Most tests start from
 * the default tree: six sides and six profile points, from radius 0.63 at height 1.75 up to height
 * 7.78, on a trunk of radius 0.3. Tests that depend on the month set MonthSource first, so the
 * result does not hang on the day they run. The record tests go through the same file fixture as
 * other solids.
 */
#include "model/tree.h"

#include "core/colorsetting.h"
#include "localisation/transstring.h"
#include "model/heightadjust.h"
#include "model/skyline.h"
#include "model/tests/buildtestfile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace model_tree_test_file {

using namespace BuildTest;

namespace {

// A new tree has an empty profile and gives no plates, so tests that need a crown begin here.
TTree DefaultTree() {
    TTree t;
    t.SetDefaultShape();
    return t;
}

// The radius of a crown band's lower edge: the distance of its first point
// from the tree's centre.
double BandRadius(const TTree& t, int plate) {
    // On a six-sided tree band b begins at plate 6 x b, so callers pass 18 for band 3.
    const TPoint3& p = t.Plates[static_cast<std::size_t>(plate)].points[0];
    return std::hypot(p.x - t.X, p.y - t.Y);
}

} // namespace

TEST(Tree, NewTreeDefaults) {
    TTree t;
    EXPECT_EQ(t.GetCadType(), 14);
    EXPECT_EQ(t.Kakusu, 6u);
    EXPECT_EQ(t.TrunkRadius, 0.3);
    EXPECT_EQ(t.ShedRate, 100);
    EXPECT_EQ(t.ColorMain, 0x008000u);
    EXPECT_EQ(t.ColorMainShade, DarkenColor64(0x008000));
    EXPECT_EQ(t.ColorSub, 0x000080u);
    EXPECT_EQ(t.ColorSubShade, DarkenColor64(0x000080));
    EXPECT_TRUE(t.Profile.empty());
    // Sides and trunk radius are already set at this point; it is the empty profile that leaves
    // nothing to build.
    EXPECT_EQ(t.MakePlates(0, nullptr), 0);
    EXPECT_TRUE(t.CanAdjustHeight());
    EXPECT_EQ(t.GetDefaultName(), Translation::TransString().GetVesmiraIni()->Items.Tree);
}

struct TTreeCase {
    const char* what;
    double trunk;
    // Zero puts the crown on the ground, which leaves no height for a trunk.
    double firstHeight; // of the first profile point
    int plates;
};

class TreeForm : public ::testing::TestWithParam<TTreeCase> {};

TEST_P(TreeForm, PlateCounts) {
    const TTreeCase& c = GetParam();
    TTree t = DefaultTree();
    t.TrunkRadius = c.trunk;
    t.Profile[0].y = c.firstHeight;
    ASSERT_EQ(t.MakePlates(3, nullptr), c.plates) << c.what;
    ASSERT_EQ(t.PlateCount, c.plates);
    // Plates 0 to 29 are the bands and plate 30 the top. The smallest count among the cases is 31,
    // so plate 30 can be looked at in each of them.
    for (int k = 0; k < c.plates; ++k) {
        EXPECT_EQ(t.Plates[static_cast<std::size_t>(k)].kind, 14);
        EXPECT_EQ(t.Plates[static_cast<std::size_t>(k)].serial, 3);
    }
    // Five bands of six, then the six-point top.
    EXPECT_EQ(t.Plates[30].GetPointCount(), 6);
    EXPECT_DOUBLE_EQ(t.Plates[30].points[0].z, 7.78);
}

// The crown takes 5 x 6 + 1 = 31 plates. A trunk adds 6, giving 37, and the ring another 6, giving
// 43. With the crown on the ground both fall away, although the trunk radius of 1.0 is still wider
// than the crown's lower edge.
INSTANTIATE_TEST_SUITE_P(
    Forms, TreeForm,
    ::testing::Values(TTreeCase{"trunk narrower than the crown", 0.3, 1.75, 37},
                      // r0 = 0.63 < 1.0: a ring closes the crown against the trunk.
                      TTreeCase{"trunk wider than the crown", 1.0, 1.75, 43},
                      TTreeCase{"crown from the ground", 1.0, 0.0, 31},
                      TTreeCase{"no trunk", 0.0, 1.75, 31}));

TEST(Tree, PlatesOfTheDefaultTree) {
    TColorSetting scheme;
    scheme.TreeLeaf = 1;
    scheme.TreeLeafShade = 2;
    scheme.TreeTrunk = 3;
    scheme.TreeTrunkShade = 4;
    TTree t = DefaultTree();
    t.SetPosition(TPoint3(5.0, 6.0, 1.0));
    t.SetDirection(45.0); // trees are not turned
    t.TrunkRadius = 1.0;
    ASSERT_EQ(t.MakePlates(0, &scheme), 43);
    // The first band starts at pi/2 from the centre.
    const TPoint3& first = t.Plates[0].points[0];
    EXPECT_NEAR(first.x, 5.0, 1e-12);
    // The position's y of 6 is stored as -6, and the lowest profile radius of 0.63 is added to it.
    EXPECT_NEAR(first.y, -6.0 + 0.63, 1e-12);
    // Base height 1.0 plus the first profile height of 1.75.
    EXPECT_DOUBLE_EQ(first.z, 2.75);
    // Bands and top take the crown colours, the ring too, the trunk its own.
    EXPECT_EQ(t.Plates[0].color, 1u);
    EXPECT_EQ(t.Plates[30].shadeColor, 2u);
    EXPECT_EQ(t.Plates[31].color, 1u); // ring
    EXPECT_DOUBLE_EQ(t.Plates[31].points[0].z, 2.75);
    EXPECT_EQ(t.Plates[37].color, 3u); // trunk
    EXPECT_EQ(t.Plates[42].shadeColor, 4u);
    EXPECT_DOUBLE_EQ(t.Plates[37].points[0].z, 1.0);
    // A trunk plate runs from the ground, at its point 0, up to the lower edge of the crown, at
    // its point 2.
    EXPECT_DOUBLE_EQ(t.Plates[37].points[2].z, 2.75);
    // The scheme is still passed but no longer used: the crown takes ColorMain and the trunk
    // ColorSub.
    t.IsOwnColor = true;
    t.MakePlates(0, &scheme);
    EXPECT_EQ(t.Plates[0].color, 0x008000u);
    EXPECT_EQ(t.Plates[37].color, 0x000080u);
}

TEST(Tree, ShedMonthsShrinkTheCrownTowardsTheTrunk) {
    TTree t = DefaultTree();
    int month = 1;
    // The lambda holds month by reference, so changing the variable is enough for the next
    // MakePlates to see another month.
    t.MonthSource = [&month] { return month; };
    // The month index counts from 0, while MonthSource counts from 1: index 0 is the January that
    // month = 1 stands for.
    t.SetShedMonth(0, 1);
    // The rate is the percentage of crown radius beyond the trunk that remains: 100 would change
    // nothing, 0 would draw the crown in to the trunk.
    t.SetShedRate(40);
    ASSERT_EQ(t.MakePlates(0, nullptr), 37);
    EXPECT_EQ(t.ShedState, 1);
    // Band 3 starts at the crown radius 1.53: 0.3 + 0.4 x 1.23.
    EXPECT_NEAR(BandRadius(t, 18), 0.792, 1e-12);
    // A radius at or below the trunk radius stays.
    t.Profile[0].x = 0.3;
    t.MakePlates(0, nullptr);
    EXPECT_NEAR(BandRadius(t, 0), 0.3, 1e-12);

    month = 2;
    // MakePlates works out ShedState anew each time. Shedding does not alter the profile, so the
    // full radius of 1.53 is back.
    t.MakePlates(0, nullptr);
    EXPECT_EQ(t.ShedState, 0);
    EXPECT_NEAR(BandRadius(t, 18), 1.53, 1e-12);
}

TEST(Tree, TrunklessTreeWithoutLeavesHasNoPlatesUntilTheMonthChanges) {
    TTree t = DefaultTree();
    int month = 12;
    t.MonthSource = [&month] { return month; };
    t.TrunkRadius = 0.0;
    // With no trunk to stop at, a rate of 0 shrinks the crown to nothing, so no plates are left in
    // December.
    t.SetShedRate(0);
    t.SetShedMonth(11, 1);
    EXPECT_EQ(t.MakePlates(0, nullptr), 0);
    EXPECT_EQ(t.PlateCount, 0);
    month = 11;
    EXPECT_EQ(t.MakePlates(0, nullptr), 31);
    EXPECT_NEAR(BandRadius(t, 18), 1.53, 1e-12);
}

TEST(Tree, AProfileOfOnePointGivesEmptyPlates) {
    TTree t;
    t.Profile = {{1.0, 2.0}};
    ASSERT_EQ(t.MakePlates(0, nullptr), 7); // trunk: 6 x 1 + 1
    // The count is not zero here although no plate has a point, so code that walks the plates has
    // to cope with empty ones.
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(t.Plates[static_cast<std::size_t>(k)].GetPointCount(), 0);
    }
}

TEST(Tree, SetTreeHeightScalesTheWholeTree) {
    TTree t = DefaultTree();
    // 15.56 is twice 7.78, so the profile's radii and heights and the trunk radius all double.
    t.SetTreeHeight(15.56);
    EXPECT_EQ(t.TreeHeight, 15.56);
    EXPECT_NEAR(t.Profile[0].x, 1.26, 1e-12);
    EXPECT_NEAR(t.Profile[0].y, 3.5, 1e-12);
    EXPECT_NEAR(t.Profile.back().y, 15.56, 1e-12);
    EXPECT_NEAR(t.TrunkRadius, 0.6, 1e-12);
    EXPECT_NEAR(t.GetMaxCrownRadius(), 3.06, 1e-12);
    t.SetTreeHeight(-1.0);
    EXPECT_EQ(t.TreeHeight, 15.56);

    TTree empty;
    // Without a profile there is nothing to scale: the height becomes 0 and keeps neither the old
    // 4 nor the requested 10.
    empty.TreeHeight = 4.0;
    empty.SetTreeHeight(10.0);
    EXPECT_EQ(empty.TreeHeight, 0.0);
    EXPECT_EQ(empty.GetMaxCrownRadius(), 0.0);
}

TEST(Tree, SettersIgnoreOutOfRangeValues) {
    TTree t;
    t.SetShedRate(101);
    t.SetShedRate(-1);
    EXPECT_EQ(t.ShedRate, 100);
    t.SetShedRate(0);
    EXPECT_EQ(t.ShedRate, 0);
    t.SetKakusu(2);
    t.SetKakusu(11);
    EXPECT_EQ(t.Kakusu, 6u);
    t.SetTrunkRadius(-0.1);
    EXPECT_EQ(t.TrunkRadius, 0.3);
    // Zero is a valid trunk radius and means a tree without a trunk; only negative values are
    // refused.
    t.SetTrunkRadius(0.0);
    EXPECT_EQ(t.TrunkRadius, 0.0);
    t.UpdateShedState(13);
    EXPECT_EQ(t.ShedState, 0);
}

TEST(Tree, SettersKeepTheEndsOfTheirRanges) {
    // Sides 3 to 10 and a shed rate of 0 to 100 %: each end is kept and one
    // past it leaves the value as it was. Months 1 and 12 are the ends of the
    // shed months; 0 and 13 shed nothing.
    const std::pair<uint32_t, uint32_t> sides[] = {{2, 6}, {3, 3}, {10, 10}, {11, 6}};
    for (const auto& [given, kept] : sides) {
        TTree t;
        t.SetKakusu(given);
        EXPECT_EQ(t.Kakusu, kept) << given;
    }
    const std::pair<int32_t, int32_t> rates[] = {{-1, 40}, {0, 0}, {100, 100}, {101, 40}};
    for (const auto& [given, kept] : rates) {
        TTree t;
        // Starts from 40 because the default of 100 would look the same as an accepted 100.
        t.SetShedRate(40);
        t.SetShedRate(given);
        EXPECT_EQ(t.ShedRate, kept) << given;
    }
    // Leaves off in January and December only.
    const std::pair<int, int32_t> months[] = {{0, 0}, {1, 1}, {2, 0}, {11, 0}, {12, 1}, {13, 0}};
    for (const auto& [month, state] : months) {
        TTree t;
        t.SetShedMonth(0, 1);
        t.SetShedMonth(11, 1);
        // 7 is neither of the two states, so a 0 afterwards proves that the update wrote it.
        t.ShedState = 7;
        t.UpdateShedState(month);
        EXPECT_EQ(t.ShedState, state) << month;
    }
}

TEST(Tree, AdjustHeightScalesOrRefuses) {
    TSkyline s;
    s.SetPosition(TPoint3(0.0, -40.0, 12.0));
    TTree t = DefaultTree();
    // The skyline is at 12 and the base at 2, which leaves a tree height of 10.
    t.SetBaseHeight(2.0);
    t.AdjustHeight(&s, nullptr);
    EXPECT_DOUBLE_EQ(t.TreeHeight, 10.0);
    EXPECT_NEAR(t.Profile.back().y, 10.0, 1e-12);

    TTree high = DefaultTree();
    high.SetBaseHeight(13.0);
    // A base at 13 is already above the skyline at 12. The exception has to come before any
    // change, so the height is still 7.78.
    EXPECT_THROW(high.AdjustHeight(&s, nullptr), Skyline::TExceptionUnderHeight);
    EXPECT_EQ(high.TreeHeight, 7.78);
}

class TreeRecord : public TRecordFile {};

TEST_F(TreeRecord, RoundTripKeepsTheTreeAndItsGroup) {
    TTree a = DefaultTree();
    a.SetPosition(TPoint3(1.0, 2.0, 0.5));
    a.TrunkRadius = 0.4;
    a.Kakusu = 8;
    a.Name = "Keyaki";
    a.NameVisible = true;
    a.SetShedMonth(0, 1);
    a.SetShedMonth(11, 1);
    a.ShedRate = 30;
    a.IsOwnColor = true;
    a.ColorMain = 1;
    a.ColorMainShade = 2;
    a.ColorSub = 3;
    a.ColorSubShade = 4;
    a.SetReflectionCheckEnabled(true);
    a.GroupNo = 5;
    // The id and the direction get values other than their defaults, so that finding the defaults
    // after the read shows they were not stored.
    a.Id = 9;
    a.SetDirection(10.0);

    int32_t written = 0;
    HBINFILE in = RoundTrip([&](HBINFILE out) { written = a.Write(out); });
    TTree b;
    ASSERT_EQ(b.Read(in), TReadResult::Ok);
    EXPECT_EQ(static_cast<std::size_t>(written), ReadRaw().size());
    EXPECT_TRUE(b.GetPosition() == a.GetPosition());
    EXPECT_EQ(b.TreeHeight, a.TreeHeight);
    EXPECT_EQ(b.TrunkRadius, 0.4);
    ASSERT_EQ(b.Profile.size(), 6u);
    EXPECT_TRUE(b.Profile[3] == a.Profile[3]);
    EXPECT_EQ(b.Kakusu, 8u);
    EXPECT_EQ(b.Name, "Keyaki");
    EXPECT_TRUE(b.NameVisible);
    EXPECT_EQ(b.ShedMonths, a.ShedMonths);
    EXPECT_EQ(b.ShedRate, 30);
    EXPECT_TRUE(b.IsOwnColor);
    EXPECT_EQ(b.ColorSubShade, 4u);
    EXPECT_TRUE(b.GetReflectionCheckEnabled());
    EXPECT_EQ(b.GroupNo, 5);
    // The id and the direction are not stored.
    EXPECT_EQ(b.Id, -1);
    EXPECT_EQ(b.Direction, 0.0);

    // A tree in no group is written as before, without the group section.
    a.GroupNo = -1;
    RoundTrip([&](HBINFILE out) { a.Write(out); });
    // Searches for the tag together with its length, since the tag's bytes alone could turn up
    // within other data.
    EXPECT_EQ(ReadRaw().find(Le32(TTree::kTagGroup) + Le32(4)), std::string::npos);
}

TEST_F(TreeRecord, ReaderAppendsTheProfileAndStoresValuesAsRead) {
    // Two points join the one already in the profile, giving three. The 12 sides and the rate of
    // 150 are beyond what the setters accept but are kept as read, and the unknown section 42 is
    // passed over.
    WriteRaw(Section(3, Le32(2) + Dbl(1.0) + Dbl(2.0) + Dbl(0.5) + Dbl(4.0)) +
             Section(4, Le32(12)) + Section(7, Le32(150)) + Section(42, Le32(0)) + End());
    TTree t;
    t.Profile = {{0.2, 1.0}};
    ASSERT_EQ(t.Read(OpenRead()), TReadResult::Ok);
    ASSERT_EQ(t.Profile.size(), 3u);
    EXPECT_TRUE(t.Profile[2] == TPoint2(0.5, 4.0));
    EXPECT_EQ(t.Kakusu, 12u);
    EXPECT_EQ(t.ShedRate, 150);
    // Twelve sides cannot be made into plates.
    EXPECT_EQ(t.MakePlates(0, nullptr), 0);

    // The count promises five points, 80 bytes, but only 8 follow. The read has to fail without
    // touching the six points already there.
    WriteRaw(Section(3, Le32(5) + Dbl(1.0)) + End());
    TTree damaged = DefaultTree();
    HBINFILE in = OpenRead();
    EXPECT_EQ(damaged.Read(in), TReadResult::BadLength);
    EXPECT_TRUE(BinFailed(in));
    EXPECT_EQ(damaged.Profile.size(), 6u);
}

}  // namespace model_tree_test_file
