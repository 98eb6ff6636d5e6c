/*
 * Checks the window of the plan view, which maps metres to pixels, follows the size of the
 * control, scrolls and is kept in the settings, and then the questions asked before a plan is
 * confirmed. The view tests set a window in metres first and call Fit where a scale is needed. The
 * confirmation tests put the answer into a recording sink before each question.
 */
#include "roofplan/planviewport.h"

#include "core/tests/recordingsink.h"
#include "roofplan/fusezuinfo.h"
#include "roofplan/planconfirm.h"

#include <gtest/gtest.h>

namespace {

TEST(PlanViewport, MappingOfTheViewOrigin) {
    TPlanViewport view;
    view.SetWindow(3.0, 13.0, -2.0, 8.0);
    // The height sets the scale: 100 px for 10 m. The right edge then follows from the width, 3 +
    // 200 / 10 = 23, and replaces the 13 given above.
    view.Fit(200, 100); // 10 px per metre
    EXPECT_DOUBLE_EQ(view.scale, 10.0);
    EXPECT_DOUBLE_EQ(view.view_xmax, 23.0);
    EXPECT_DOUBLE_EQ(view.view_width, 20.0);
    const TRect box(5, 7, 205, 107);
    const TDrawInfo info = view.DrawInfo(box);
    const TPoint origin = info.ToScreen(3.0, -2.0);
    EXPECT_EQ(origin.x, box.left);
    // Screen y grows downwards and the window's lower edge maps to one pixel below box.bottom. One
    // metre up is 10 px less, hence bottom - 9 below.
    EXPECT_EQ(origin.y, box.bottom + 1);
    const TPoint one = info.ToScreen(4.0, -1.0);
    EXPECT_EQ(one.x, box.left + 10);
    EXPECT_EQ(one.y, box.bottom - 9);
}

TEST(PlanViewport, WiderViewShowsMoreTallerViewEnlarges) {
    TPlanViewport view; // the default window, 17 m high
    view.Fit(340, 170);
    const double width = view.view_width;
    view.Fit(680, 170);
    EXPECT_DOUBLE_EQ(view.scale, 10.0);
    EXPECT_DOUBLE_EQ(view.view_width, 2 * width);
    view.Fit(680, 340);
    EXPECT_DOUBLE_EQ(view.scale, 20.0);
    EXPECT_DOUBLE_EQ(view.view_xmin, -2.0);
    EXPECT_DOUBLE_EQ(view.view_ymin, -2.0);
}

// A line step is 1/60 of the window and a page 1/6: here 1 m and 10 m across, 0.5 m and 5 m up.
TEST(PlanViewport, ScrollSteps) {
    TPlanViewport view;
    view.SetWindow(0.0, 60.0, 0.0, 30.0);
    view.ScrollVertical(TPlanViewport::kLineForward, 1); // down arrow
    EXPECT_DOUBLE_EQ(view.view_ymin, -0.5);
    EXPECT_DOUBLE_EQ(view.view_ymax, 29.5);
    view.ScrollVertical(TPlanViewport::kPageBack, 0);
    EXPECT_DOUBLE_EQ(view.view_ymin, 4.5);
    view.ScrollHorizontal(TPlanViewport::kLineBack, -1); // left arrow
    EXPECT_DOUBLE_EQ(view.view_xmin, -1.0);
    view.ScrollHorizontal(TPlanViewport::kPageForward, 0);
    EXPECT_DOUBLE_EQ(view.view_xmin, 9.0);
    EXPECT_DOUBLE_EQ(view.view_xmax, 69.0);
    // Thumb dragged 3 right then 2 more, then released and dragged again.
    view.ScrollHorizontal(TPlanViewport::kTrack, 3);
    EXPECT_DOUBLE_EQ(view.view_xmin, 12.0);
    // The thumb position is absolute, so the view moves by the difference from the last one, 5 - 3
    // = 2. After the reset the count starts from 0 again.
    view.ScrollHorizontal(TPlanViewport::kTrack, 5);
    EXPECT_DOUBLE_EQ(view.view_xmin, 14.0);
    view.HorizontalBarReset();
    view.ScrollHorizontal(TPlanViewport::kTrack, 1);
    EXPECT_DOUBLE_EQ(view.view_xmin, 15.0);
    view.ScrollVertical(TPlanViewport::kTrack, 2); // thumb down lowers the window
    EXPECT_DOUBLE_EQ(view.view_ymin, 3.5);
}

TEST(PlanViewport, ScrollMemoryBelongsToEachView) {
    TPlanViewport a;
    TPlanViewport b;
    a.ScrollHorizontal(TPlanViewport::kTrack, 10);
    const double before = b.view_xmin;
    // If the two views shared the last position, b would move by 1 - 10 = -9 steps instead of 1.
    b.ScrollHorizontal(TPlanViewport::kTrack, 1);
    EXPECT_DOUBLE_EQ(b.view_xmin, before + b.view_width / 60) << "from b's own last position";
}

TEST(PlanViewport, WindowThroughSettings) {
    TFusezu_info settings;
    TPlanViewport view;
    view.SetWindow(1.0, 2.0, 3.0, 5.0);
    view.StoreIn(settings);
    TPlanViewport other;
    other.LoadFrom(settings);
    EXPECT_DOUBLE_EQ(other.view_height, 2.0);
    EXPECT_DOUBLE_EQ(other.view_xmin, 1.0);
}

TEST(PlanConfirm, OnlyYesAgrees) {
    TRecordingSink sink;
    const Cad::Fusezu::TConfirmPlan plan("");
    sink.Answer(Message::mrNo);
    EXPECT_FALSE(plan.Confirm());
    sink.Answer(Message::mrCancel);
    EXPECT_FALSE(plan.Confirm());
    sink.Answer(Message::mrYes);
    EXPECT_TRUE(plan.Confirm());
    ASSERT_EQ(sink.Shown().size(), 3u) << "an empty question is still asked";
    EXPECT_EQ(sink.Shown()[0].type, Message::mtConfirmation);
    EXPECT_TRUE(sink.Shown()[0].buttons.Contains(Message::mbNo));
    const Cad::Fusezu::TConfirmSitePlan site;
    EXPECT_TRUE(site.Confirm());
    EXPECT_EQ(sink.Shown().size(), 3u) << "the site plan never asks";
}

} // namespace
