#include "weather/siteposition.h"

#include "model/setubi.h"
#include "model/sun.h"

#include <gtest/gtest.h>

#include <random>

namespace weather_siteposition_test_file {

// The readers' altitude from a position must be the one a site object at that
// position gives, in every reference-time mode and for both kinds of source.
TEST(SitePosition, AltitudeMatchesASiteAtThePosition) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> latitude(-66.0, 66.0);
    std::uniform_real_distribution<double> longitude(-180.0, 180.0);
    std::uniform_int_distribution<int> month(1, 12), day(1, 28), hour(0, 23), minute(0, 59);
    for (int i = 0; i < 500; ++i) {
        TTimeConfig config;
        config.Mode = i % 4;
        config.Longitude = static_cast<float>(longitude(rng) / 2);
        config.TimeOffset = static_cast<float>(i % 3);
        Tsetubi site;
        site.meteoDB = i % 2 ? 6 : 5; // a Japanese source, an overseas one
        site.siteLatitude = latitude(rng);
        site.siteLongitude = longitude(rng);
        site.timeConfig = &config;
        // One draw a statement: a call's arguments are in no set order.
        const int m = month(rng);
        const int d = day(rng);
        const int h = hour(rng);
        const Ttime t(2011, m, d, h, minute(rng), 0);
        EXPECT_DOUBLE_EQ(
            SolarAltitudeAt(site.siteLatitude, site.siteLongitude, config, site.meteoDB == 6, t),
            Tsun::CalcAltitudeAt(site, t))
            << i;
    }
}

}  // namespace weather_siteposition_test_file
