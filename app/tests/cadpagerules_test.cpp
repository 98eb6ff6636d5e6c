/*
 * Pins two rules of the CAD page with fixed inputs: where a moment sits on the minute and day
 * bars, and how step names become menu captions. Both are called directly, without a document or
 * window.
 */
#include "app/cadpagerules.h"

#include "core/ttime.h"

#include <gtest/gtest.h>

namespace app_cadpagerules_test_file {

namespace {

using namespace App;

// Both positions count from zero: 10:30 is 10 * 60 + 30 = 630, and 1 March is 31 + 28 = 59, or 60
// in a leap year.
TEST(CadPageRules, TimeBarPositions) {
    const struct {
        Ttime time;
        int minute, day;
    } cases[] = {
        {Ttime(2023, 3, 1, 10, 30, 0), 630, 59}, // non-leap
        {Ttime(2024, 3, 1, 10, 30, 0), 630, 60}, // leap
        {Ttime(2023, 1, 1, 0, 0, 0), 0, 0},
        {Ttime(2023, 12, 31, 23, 59, 0), 1439, 364},
        {Ttime(2024, 12, 31, 12, 0, 0), 720, 365},
    };
    for (const auto& c : cases) {
        const TTimeBarPositions bars = TimeBarPositions(c.time);
        EXPECT_EQ(bars.minute, c.minute) << c.time.GetYear() << "-" << c.time.GetMonth();
        EXPECT_EQ(bars.day, c.day) << c.time.GetYear() << "-" << c.time.GetMonth();
        EXPECT_EQ(DayOfYearIndex(c.time), c.day);
    }
}

TEST(CadPageRules, HistoryCaptionsListTheTenNewest) {
    std::vector<std::string> names;
    for (int i = 15; i >= 1; --i) {
        names.push_back("step" + std::to_string(i)); // newest first
    }
    // Ten of fifteen names remain, so the access keys stay single digits, 0 to 9.
    const std::vector<std::string> captions = HistoryMenuCaptions(names);
    ASSERT_EQ(captions.size(), 10u);
    EXPECT_EQ(captions.front(), "step15(&0)");
    EXPECT_EQ(captions[2], "step13(&2)");
    EXPECT_EQ(captions.back(), "step6(&9)");
    EXPECT_EQ(HistoryMenuCaptions({"only"}), std::vector<std::string>{"only(&0)"});
    EXPECT_TRUE(HistoryMenuCaptions({}).empty());
}

} // namespace

}  // namespace app_cadpagerules_test_file
