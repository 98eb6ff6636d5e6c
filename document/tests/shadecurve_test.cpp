/*
 * Checks how ShadeToFactor reads a curve of percent points and returns a factor from 0 to 1, on
 * the built-in curves and on curves with undefined points, which hold -1.
 */
#include "document/shadecurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace document_shadecurve_test_file {

namespace {

TEST(ShadeCurve, FactorsOfTheBuiltInCurves) {
    const struct {
        TShadeCurve curve;
        double percent;
        double factor;
    } cases[] = {
        {ShadeCurves::Default(), 0, 0.0},
        {ShadeCurves::Default(), 0.5, 0.5},
        {ShadeCurves::Default(), 1, 1.0},
        {ShadeCurves::Default(), 57, 1.0},
        {ShadeCurves::Default(), -3, 0.0},
        {ShadeCurves::Default(), 250, 1.0},
        {ShadeCurves::Default(), std::numeric_limits<double>::quiet_NaN(), 0.0},
        {ShadeCurves::FirstPreset(), 10, 0.2},
        {ShadeCurves::FirstPreset(), 30, 0.5},
        {ShadeCurves::FirstPreset(), 60, 0.7},
        {ShadeCurves::SecondPreset(), 17, 0.33},
        {ShadeCurves::SecondPreset(), 90, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ShadeToFactor(c.curve, c.percent), c.factor, 1e-12) << c.percent;
    }
}

TEST(ShadeCurve, UndefinedNeighboursAndOutOfRangeValues) {
    TShadeCurve none;
    none.fill(-1);
    // With no point defined at all the factor is 0.
    EXPECT_EQ(ShadeToFactor(none, 40), 0.0);

    TShadeCurve high;
    high.fill(-1);
    high[50] = 300; // clamped to a factor of 1
    EXPECT_EQ(ShadeToFactor(high, 50), 1.0);
    // nothing defined below: the search's own start (factor -1 %) is the lower end
    EXPECT_EQ(ShadeToFactor(high, 49), 0.0);
    // Between that lower end and the 300 at 50 the result is again held to 1.
    EXPECT_EQ(ShadeToFactor(high, 49.5), 1.0);
}

} // namespace

}  // namespace document_shadecurve_test_file
