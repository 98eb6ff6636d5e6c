/*
 * Runs the locate dialog modally on a scratch model and checks what closing it does to the target
 * and to the view. Run queues a step for the modal window before opening it, and the step works
 * the form's locate control with hovers and clicks in screen coordinates. Results, target position
 * and view angles are read after the dialog has gone, which shows whether the view was put back.
 */
#include "sitetools/ui/formlocate.h"

#include "core/colorsetting.h"
#include "core/command.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "model/build.h"
#include "sitetools/locatecontrol.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

namespace sitetools_ui_formlocate_test_file {

namespace {

// A scratch document in a sheer side view, with one building, and a target.
class FormLocateTest : public ::testing::Test {
protected:
    FormLocateTest() : history(new Dvk::Command::TComManager()) {
        model.SetComManager(history);
        // Neither angle is that of the plan view, whose elevation is 90, so a view left unrestored
        // by the dialog shows up in the tests.
        model.GetView().SetDirection(30);
        model.GetView().SetElevation(20);
        model.GetView().SetBounds(-20, -15, 20, 15);
        auto* b = new Tbuild;
        b->SetDefaultShape();
        b->SetPosition({-15, -10, 0});
        model.Add(b);
        target.SetDefaultShape();
        target.SetPosition({5, 5, 0});
    }
    // Runs the dialog; the step acts on the shown form once it is up.
    int Run(const std::function<void(TFormLocate&)>& step, Tbuttai* withTarget) {
        TestDriver::TModalAnswers answers({[step](QWidget* modal) {
            auto* form = qobject_cast<TFormLocate*>(modal);
            ASSERT_NE(form, nullptr);
            step(*form);
        }});
        const int result = ShowLocateDialog([this] { return &model; }, &setting, &colours,
                                            TRect(50, 50, 50 + 480, 50 + 360), withTarget);
        EXPECT_TRUE(answers.Done());
        return result;
    }
    // The move's preview dropped at the plan point (metres), then finished.
    static void DropAt(TFormLocate& form, const TPoint3& at) {
        TLocateControl& locate = form.Frame->Locate();
        // The view is prepared before the point is converted to the screen, and the click goes to
        // the same pixel as the hover, so the preview is finished where it was placed.
        locate.PrepareView();
        const TPoint2 p = locate.GetDrawer().WorldToScreen(at);
        locate.Hover(p);
        locate.LeftClick(p);
    }

    TCadManager::THistoryPtr history;
    TCadManager model;
    TColorSetting colours;
    TViewSetting setting;
    Tbuild target;
};

TEST_F(FormLocateTest, TheCloseBoxAfterADropGivesCancelAndKeepsTheTarget) {
    const int result = Run(
        [](TFormLocate& form) {
            // With a target the dialog starts in the middle of a move, so DropAt can place the
            // preview without choosing a mode first.
            EXPECT_TRUE(form.Frame->Locate().IsMoving());
            DropAt(form, {0, 0, 0});
            form.close();
        },
        &target);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(target.GetPosition().x, 5);
    EXPECT_EQ(target.GetPosition().y, 5);
    // Plan view only while open; the view window as last used.
    EXPECT_DOUBLE_EQ(model.GetView().GetDirection(), 30);
    EXPECT_DOUBLE_EQ(model.GetView().GetElevation(), 20);
}

TEST_F(FormLocateTest, ARightClickWhileIdleGivesOkAndTheTargetTakesTheCopy) {
    double shownElevation = 0;
    const int result = Run(
        [&](TFormLocate& form) {
            shownElevation = model.GetView().GetElevation();
            // The drop is relative to the tracking point: with the target at (5, 5), 3 less in x
            // and 2 more in y gives the (2, 7) expected below.
            const TPoint3 start = form.Frame->Locate().GetTrackingPoint();
            DropAt(form, {start.x - 3, start.y + 2, 0});
            UiGrab::Save(form.grab(), "FormLocate.png");
            form.Frame->Locate().RightClick();
        },
        &target);
    EXPECT_EQ(result, 1);
    // Read inside the step, because the dialog has put the elevation back to 20 by the time Run
    // returns.
    EXPECT_DOUBLE_EQ(shownElevation, 90);
    // Within a pixel of where it was dropped.
    EXPECT_NEAR(target.GetPosition().x, 2, 0.15);
    EXPECT_NEAR(target.GetPosition().y, 7, 0.15);
    EXPECT_DOUBLE_EQ(model.GetView().GetDirection(), 30);
    EXPECT_DOUBLE_EQ(model.GetView().GetElevation(), 20);
}

TEST_F(FormLocateTest, WithoutATargetTheDialogOpensIdleInChooseMode) {
    const int result = Run(
        [](TFormLocate& form) {
            EXPECT_FALSE(form.Frame->Locate().IsMoving());
            EXPECT_EQ(form.Frame->Locate().GetMode(), TLocateControl::kChooseMode);
            EXPECT_GE(form.width(), 371);
            EXPECT_EQ(form.ScrollBarX->value(), 50);
            form.Frame->Locate().RightClick();
        },
        nullptr);
    // An idle right click gives OK without a target too, and the model still holds just the
    // constructor's building.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(model.Count(), 1);
}

} // namespace

} // namespace sitetools_ui_formlocate_test_file
