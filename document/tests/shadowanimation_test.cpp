/*
 * Checks the list of clock times a shadow animation visits and the run that steps a model's clock
 * through them. For each step the run sets the time, calls the hooks for label, step and pause,
 * and at the end or on an abort puts the old time back.
 */
#include "document/shadowanimation.h"

#include "core/progress.h"

#include <gtest/gtest.h>

namespace document_shadowanimation_test_file {

namespace {

// The run uses only the hour and minute of these values; the date comes from the model's clock.
Ttime At(int hour, int minute) {
    return Ttime(2024, 6, 21, hour, minute, 0);
}

TEST(ShadowAnimation, StepListsAreInclusive) {
    const struct {
        int h0, m0, h1, m1, step;
        std::vector<int> steps;
    } cases[] = {
        {4, 0, 4, 0, 30, {240}}, {4, 0, 5, 0, 45, {240, 285}}, {4, 0, 5, 0, 30, {240, 270, 300}},
        {5, 0, 4, 0, 30, {}},    {4, 0, 5, 0, 0, {}},          {4, 0, 5, 0, -5, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShadowAnimationSteps(At(c.h0, c.m0), At(c.h1, c.m1), c.step), c.steps)
            << c.h0 << ":" << c.m0 << " step " << c.step;
    }
    // Sixteen hours hold 32 half hours, plus the start itself.
    EXPECT_EQ(ShadowAnimationSteps(At(4, 0), At(20, 0), 30).size(), 33u);
}

TEST(ShadowAnimation, StepsTheClockOnTheModelDateAndRestoresIt) {
    Ttime model(2024, 3, 7, 9, 15, 20);
    std::vector<std::string> labels;
    std::vector<int> seen;
    std::vector<int> pauses;
    TShadowAnimationHooks hooks;
    hooks.ShowLabel = [&](const std::string& text) { labels.push_back(text); };
    hooks.OnStep = [&] {
        EXPECT_EQ(model.GetDay(), 7);
        EXPECT_EQ(model.GetSecond(), 0);
        seen.push_back(model.GetHour() * 60 + model.GetMinute());
    };
    hooks.Pause = [&](int ms) { pauses.push_back(ms); };
    EXPECT_TRUE(RunShadowAnimation(model, At(4, 0), At(5, 0), 30, hooks));
    EXPECT_EQ(seen, (std::vector<int>{240, 270, 300}));
    EXPECT_EQ(pauses, (std::vector<int>{150, 150, 150}));
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[1], ShadowAnimationLabel(Ttime(2024, 3, 7, 4, 30, 0)));
    EXPECT_NE(labels[0].find("3/7 4"), std::string::npos) << labels[0];
    EXPECT_NE(labels[0].find("00"), std::string::npos) << labels[0];
    // The 20 seconds come back too, although the steps ran at second 0.
    EXPECT_EQ(model.GetTotalSeconds(), Ttime(2024, 3, 7, 9, 15, 20).GetTotalSeconds());
}

TEST(ShadowAnimation, AbortStopsBeforeTheStepAndRestoresTheTime) {
    Ttime model(2024, 3, 7, 9, 15, 0);
    const int before = model.GetTotalSeconds();
    int steps = 0;
    TShadowAnimationHooks hooks;
    hooks.OnStep = [&] {
        if (++steps == 2) {
            // Requested during the second step, so that step finishes and the third does not
            // begin.
            Progress::RequestAbort();
        }
    };
    hooks.Pause = [](int) {};
    EXPECT_FALSE(RunShadowAnimation(model, At(4, 0), At(20, 0), 30, hooks));
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(model.GetTotalSeconds(), before);
    // The request is held by Progress, not by the hooks or the model, so it is cleared lest it
    // carry over to a later test.
    Progress::ClearAbort();
}

} // namespace

}  // namespace document_shadowanimation_test_file
