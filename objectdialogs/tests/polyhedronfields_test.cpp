/*
 * Checks the base offset of each polyhedron pattern for a given radius, first against fixed values
 * and then against inner-radius formulas, and the validation of the pattern and base entries.
 */
#include "objectdialogs/polyhedronfields.h"

#include "core/unitconverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace objectdialogs_polyhedronfields_test_file {

namespace {

using namespace ObjectDialogs;

TEST(PolyhedronFields, BaseOffsetsOfThePatternsForRadiusOne) {
    // Indexed by the pattern's enum value, so the order matters. The values are exact to three
    // decimals because the offset is rounded: 1/3 gives 0.333 and 1/sqrt 3 gives 0.577.
    const double expected[] = {0.333, 0.577, 1.0, 0.795, 1.0, 0.939, 1.0};
    for (int pattern = 0; pattern < kPolyhedronPatterns; ++pattern) {
        Tpolyhedron p;
        p.PolyPattern = static_cast<TPolyPattern>(pattern);
        EXPECT_DOUBLE_EQ(PolyhedronBaseOffset(p, 1.0), expected[pattern]) << pattern;
    }
}

// Against the closed forms of the inner radius of each solid (for the
// circumscribed radius r): r/3, r/sqrt 3, and the dodecahedron's
// r sqrt((5 + 2 sqrt 5)/15) / ... taken as the ratio of in- to circumradius.
TEST(PolyhedronFields, BaseOffsetIsTheRoundedInnerRadiusForRandomRadii) {
    // Inner over outer radius for edge length 1: about 1.1135 / 1.4013 = 0.7947, which rounds to
    // the 0.795 above.
    const double dodecahedron = std::sqrt((25.0 + 11.0 * std::sqrt(5.0)) / 10.0) / 2.0 /
                                (std::sqrt(3.0) * (1.0 + std::sqrt(5.0)) / 4.0);
    const double ratios[] = {1.0 / 3.0, 1.0 / std::sqrt(3.0), 1.0, dodecahedron, 1.0};
    std::mt19937 random(109);
    std::uniform_real_distribution<double> radius(0.01, 100.0);
    for (int i = 0; i < 200; ++i) {
        const double r = radius(random);
        for (int pattern = 0; pattern < 5; ++pattern) {
            Tpolyhedron p;
            p.PolyPattern = static_cast<TPolyPattern>(pattern);
            // Rounding to three decimals errs by up to 0.0005; the rest allows for floating point.
            EXPECT_NEAR(PolyhedronBaseOffset(p, r), ratios[pattern] * r, 0.0005 + 1e-9)
                << pattern << " " << r;
        }
    }
}

TEST(PolyhedronFields, EntriesNeedAPatternAndABaseNotBelowZero) {
    // The converter is global, so it is reset at the end for later tests.
    GlobalUnitConverter().SetMetric();
    EXPECT_EQ(CheckPolyhedronEntries(-1, "1"), TPolyhedronCheck::NoPattern);
    EXPECT_EQ(CheckPolyhedronEntries(0, "-0.001"), TPolyhedronCheck::BelowZero);
    // Zero itself is accepted.
    EXPECT_EQ(CheckPolyhedronEntries(6, "0"), TPolyhedronCheck::Passed);
    ResetGlobalUnitConverter();
}

} // namespace

} // namespace objectdialogs_polyhedronfields_test_file
