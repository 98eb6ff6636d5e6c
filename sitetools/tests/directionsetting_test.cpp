#include "sitetools/directionsetting.h"

#include <gtest/gtest.h>

#include <string>

namespace sitetools_directionsetting_test_file {

using Cad::SettingView::TDirectionSetting;

TEST(DirectionSetting, ShowsTwoDecimals) {
    EXPECT_EQ(TDirectionSetting::Format(12.3), "12.30");
    EXPECT_EQ(TDirectionSetting::Format(-90), "-90.00");
    EXPECT_EQ(TDirectionSetting::Format(0), "0.00");
}

TEST(DirectionSetting, LeavingTheEditTakesOnlyAnglesWithinHalfATurn) {
    struct TCase {
        const char* typed;
        const char* shown;
        double value;
    };
    // Each case starts from 12.3.
    for (const TCase& c : {TCase{"180", "180.00", 180.0}, TCase{"-180", "-180.00", -180.0},
                           TCase{"180.01", "12.30", 12.3}, TCase{"-", "12.30", 12.3},
                           TCase{"", "12.30", 12.3}, TCase{"45", "45.00", 45.0},
                           TCase{" -7.456 ", "-7.46", -7.46}, TCase{"1e3", "12.30", 12.3},
                           TCase{"180.004", "180.00", 180.0}}) {
        SCOPED_TRACE(c.typed);
        TDirectionSetting setting(12.3);
        EXPECT_EQ(setting.Exit(c.typed), c.shown);
        EXPECT_DOUBLE_EQ(setting.GetValue(), c.value);
    }
    for (const char* ok : {"180", "-180", "0", "1.5"}) {
        EXPECT_TRUE(TDirectionSetting::IsAcceptable(ok)) << ok;
    }
    for (const char* bad : {"180.01", "-", "", "x", "-181"}) {
        EXPECT_FALSE(TDirectionSetting::IsAcceptable(bad)) << bad;
    }
}

} // namespace sitetools_directionsetting_test_file
