/*
 * Checks searches that move the model's clock through time windows and test something at each
 * step: whether the sun is up, whether trees hit fixed arrays or each other, and whether a
 * tracking array hits its neighbours. The tests rely on what becomes of the clock: the sun query
 * and a tree period search without a hit put the old time back, while a hit leaves the clock at
 * the moment it was found.
 */
#include "document/timewindow.h"

#include "document/cadmanager.h"
#include "model/panel.h"
#include "model/tests/panel_testutil.h"

#include <gtest/gtest.h>

namespace document_timewindow_test_file {

namespace {

class TimeWindowTest : public ::testing::Test {
protected:
    TimeWindowTest() { model.GetTime() = Ttime(2024, 1, 10, 7, 30, 0); }
    // The settings are copied, changed and handed back as a whole, so the other site values stay
    // as they were.
    void AtLatitude(double latitude) {
        Tsetubi s = model.GetSetubi();
        s.siteLatitude = latitude;
        model.SetSetubi(s);
    }
    TCadManager model;
};

TEST_F(TimeWindowTest, SunUpBetweenRestoresTheTime) {
    const int before = model.GetTime().GetTotalSeconds();
    // The numbers are month, day, start hour and minute, end hour and minute, and the step in
    // minutes.
    EXPECT_TRUE(TimeWindow::IsSunUpBetween(model, 6, 21, 11, 0, 13, 0, 30));
    EXPECT_FALSE(TimeWindow::IsSunUpBetween(model, 6, 21, 0, 0, 2, 0, 30));
    // up only late in the window
    EXPECT_TRUE(TimeWindow::IsSunUpBetween(model, 6, 21, 0, 0, 12, 0, 30));
    // A step of 0 finds nothing, even around noon.
    EXPECT_FALSE(TimeWindow::IsSunUpBetween(model, 6, 21, 11, 0, 13, 0, 0));
    EXPECT_EQ(model.GetTime().GetTotalSeconds(), before);
}

TEST_F(TimeWindowTest, SunUpBetweenLooksAtEveryStepToTheWindowsEnd) {
    // The first minute of 21 June with the sun up, each minute a window of its own.
    int rise = -1;
    for (int m = 0; m < 12 * 60 && rise < 0; ++m) {
        // Start and end are the same minute, so the window tests exactly one moment, and the loop
        // ends at the first one with the sun up.
        if (TimeWindow::IsSunUpBetween(model, 6, 21, m / 60, m % 60, m / 60, m % 60, 1)) {
            rise = m;
        }
    }
    // Guards the subtraction below, which would otherwise give a start before midnight, and also
    // fails if no sunrise was found.
    ASSERT_GE(rise, 120);
    // A window from two hours before: on steps that land on the rise the sun
    // is up; a window that ends a minute before it, or steps that pass over
    // its end, see none.
    const int start = rise - 120;
    struct TCase {
        int end;
        int step;
        bool up;
    };
    // The rise lies 120 minutes after the start. Steps of 40 test 0, 40, 80 and 120 and hit it.
    // Steps of 50 test 0, 50 and 100; the next, 150, is past an end of 120 or 129, but with the
    // end at 150 it is tested, so the end itself belongs to the window.
    const TCase cases[] = {{rise, 1, true},       {rise, 30, true},     {rise, 40, true},
                           {rise, 60, true},      {rise, 120, true},    {rise - 1, 1, false},
                           {rise - 1, 30, false}, {rise, 50, false},    {rise + 9, 50, false},
                           {rise + 30, 50, true}};
    for (const TCase& c : cases) {
        EXPECT_EQ(TimeWindow::IsSunUpBetween(model, 6, 21, start / 60, start % 60, c.end / 60,
                                             c.end % 60, c.step),
                  c.up)
            << "end " << c.end - rise << " min after the rise, step " << c.step;
    }
}

TEST_F(TimeWindowTest, TreeSearchEndsInAPolarNight) {
    // the clock reaches its last value before the polar night ends
    AtLatitude(89.9);
    // Close to the end of the clock's range and far north in December, so no sunny moment turns up
    // and the search has to give up by itself.
    model.GetTime() = Ttime(2037, 12, 1, 0, 0, 0);
    TTreeFixedPanelCheck check;
    check.Trees.emplace_back();
    check.Trees.back().SetDefaultShape();
    check.Months = {12};
    check.Day = 10;
    check.Step = 60;
    auto* panel = new Tpanel;
    panel_test::MakeRectangle(*panel, 2, 2);
    model.Add(panel);
    EXPECT_FALSE(TimeWindow::TreesHitFixedPanels(model, check));
}

TEST_F(TimeWindowTest, TreeOverAFixedArrayHitsAtSunrise) {
    auto* panel = new Tpanel;
    panel_test::MakeRectangle(*panel, 2, 2);
    panel->SetPosition({-1, -1, 1.0});
    model.Add(panel);
    // Built after the position is set, so that the plates lie where the array does.
    panel->MakePlates(0, nullptr);
    TTreeFixedPanelCheck check;
    check.Trees.emplace_back();
    check.Trees.back().SetDefaultShape();
    check.Months = {6};
    check.Day = 21;
    check.Step = 10;
    EXPECT_TRUE(TimeWindow::TreesHitFixedPanels(model, check));
    // left at the first sunny moment of the day
    EXPECT_EQ(model.GetTime().GetMonth(), 6);
    EXPECT_EQ(model.GetTime().GetDay(), 21);
    EXPECT_TRUE(model.GetSun().IsAboveHorizon(false));
    // The search stops at the first step with the sun up, long before midday.
    EXPECT_LT(model.GetTime().GetHour(), 8);
}

TEST_F(TimeWindowTest, PeriodsWithoutCollisionRestoreTheTime) {
    const int before = model.GetTime().GetTotalSeconds();
    TTreePeriodCheck check;
    check.Trees.emplace_back();
    check.Trees.back().SetDefaultShape();
    // A copy of the first tree; the library allows the argument to refer to an element of the same
    // vector. The next line moves only the copy.
    check.Trees.emplace_back(check.Trees.back());
    check.Trees.back().SetPosition({100, 100, 0});
    // The lists run in parallel: one entry in each makes a single period, 21 June from 8:00 to
    // 16:00.
    check.Months = {6};
    check.Days = {21};
    check.StartHours = {8};
    check.StartMinutes = {0};
    check.EndHours = {16};
    check.EndMinutes = {0};
    check.Step = 30;
    EXPECT_FALSE(TimeWindow::TreesCollideInPeriods(model, check));
    EXPECT_EQ(model.GetTime().GetTotalSeconds(), before);

    check.Trees.back().SetPosition({1, 0, 0}); // crowns overlap
    EXPECT_TRUE(TimeWindow::TreesCollideInPeriods(model, check));
    // The crowns overlap whatever the sun does, so the first step already hits and the clock stays
    // in hour 8.
    EXPECT_EQ(model.GetTime().GetHour(), 8);
}

TEST_F(TimeWindowTest, TrackingArrayAgainstANeighbour) {
    auto* tracking = new Tpanel;
    panel_test::MakeRectangle(*tracking, 2, 2);
    tracking->TrackingType = PANEL_TUIBI_BOTH;
    tracking->SetPosition({0, 0, 1.0});
    model.Add(tracking);
    auto* far = new Tpanel;
    panel_test::MakeRectangle(*far, 2, 2);
    far->SetPosition({200, 200, 1.0});
    model.Add(far);
    far->MakePlates(1, nullptr);
    // The check holds only hours and minutes, so the day to be searched comes from the model's
    // clock.
    model.GetTime() = Ttime(2024, 6, 21, 0, 0, 0);
    TTrackingPanelCheck check;
    check.Panel = tracking;
    check.Objects = {far};
    check.Step = 60;
    check.StartHour = 8;
    check.EndHour = 16;
    check.EndMinute = 0;
    EXPECT_FALSE(TimeWindow::TrackingPanelCollides(model, check));

    auto* near = new Tpanel;
    panel_test::MakeRectangle(*near, 2, 2);
    near->SetPosition({0.5, 0.5, 1.0});
    model.Add(near);
    near->MakePlates(2, nullptr);
    // The clock is set again so that the second search starts from the same day and time as the
    // first.
    model.GetTime() = Ttime(2024, 6, 21, 0, 0, 0);
    // Only the listed objects are tested; the far array is still in the model but no longer takes
    // part.
    check.Objects = {near};
    EXPECT_TRUE(TimeWindow::TrackingPanelCollides(model, check));
    EXPECT_GE(model.GetTime().GetHour(), 8);
    EXPECT_LE(model.GetTime().GetHour(), 16);
}

} // namespace

}  // namespace document_timewindow_test_file
