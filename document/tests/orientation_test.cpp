/*
 * Checks how GetOrientationGroups gathers wired modules into groups by inverter, tilt and azimuth,
 * and sums their rated power. The arrays come from a helper that wires a single row to one
 * inverter, and the two callbacks supply rated power and temperature coefficient.
 */
#include "document/orientation.h"

#include "model/panel.h"

#include <gtest/gtest.h>

namespace document_orientation_test_file {

namespace {

Tpanel Wired(int modules, int inverter, double tilt, double direction) {
    Tpanel p;
    p.ModuleNumberHorizontal = modules;
    p.ModuleNumberVertical = 1;
    p.Tilt = tilt;
    p.SetDirection(direction);
    for (int i = 0; i < modules; ++i) {
        p.Cell(i).CircuitIndex = inverter;
        p.Cell(i).StringIndex = 0;
        p.Cell(i).StringPosition = i;
    }
    return p;
}

const TRatedPower k200W = [](const Tpanel&) { return 200.0; };

// Groups follow the order in which the list first brings them up, and Array is the list index of
// the first member: a and b share group 0, c opens group 1 and d group 2.
TEST(Orientation, SameOrientationAndInverterShareAGroup) {
    Tpanel a = Wired(3, 1, 30, 10);
    Tpanel b = Wired(2, 1, 30, 10);
    Tpanel c = Wired(4, 2, 30, 10);
    Tpanel d = Wired(1, 1, 20, 10);
    a.Cell(0).CircuitIndex = -1; // unwired: left out
    const std::vector<TPV_dir_Tcf> groups =
        Orientation::GetOrientationGroups({&a, &b, &c, &d}, k200W, nullptr);
    ASSERT_EQ(groups.size(), 3u);
    // Two wired modules of a and two of b at 200 W make 800 W, held as 0.8 kW.
    EXPECT_DOUBLE_EQ(groups[0].Capacity, 0.8);
    EXPECT_EQ(groups[0].Array, 0);
    EXPECT_EQ(groups[0].Inverter, 1);
    // The value used when no coefficient callback is passed.
    EXPECT_EQ(groups[0].TemperatureCoefficient, -0.45);
    EXPECT_EQ(groups[0].Segment, -1);
    EXPECT_DOUBLE_EQ(groups[1].Capacity, 0.8);
    EXPECT_EQ(groups[1].Inverter, 2);
    EXPECT_EQ(groups[1].Array, 2);
    EXPECT_EQ(groups[2].Tilt, 20);
    EXPECT_EQ(groups[2].Array, 3);
}

TEST(Orientation, SiteAzimuthCoefficientAndRoofMaterial) {
    Tpanel a = Wired(2, 0, 30, 10);
    a.SetAzimuthOffsetCallback([] { return 5.0; });
    Tpanel b = Wired(2, 0, 30, 10);
    b.RoofMaterialChecked = true;
    b.RoofMaterialTilt = 12;
    const std::vector<TPV_dir_Tcf> groups =
        Orientation::GetOrientationGroups({&a, &b}, k200W, [](const Tpanel&) { return -0.3; });
    ASSERT_EQ(groups.size(), 2u);
    // The array's direction of 10 plus the site offset of 5.
    EXPECT_DOUBLE_EQ(groups[0].Azimuth, 15);
    EXPECT_EQ(groups[0].TemperatureCoefficient, -0.3);
    // The roof material's tilt is taken off the array's: 30 - 12 = 18.
    EXPECT_DOUBLE_EQ(groups[1].Tilt, 18);
    EXPECT_DOUBLE_EQ(groups[1].Azimuth, 10);
}

} // namespace

}  // namespace document_orientation_test_file
