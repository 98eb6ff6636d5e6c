/*
 * Adds up rated power, module count and area over the cells of panel arrays, for the whole system
 * or for one inverter. A cell counts when it lies within the module count, is not excluded and has
 * a string index and position that are not negative. The tests start from a fully wired array and
 * take cells away.
 */
#include "document/capacity.h"

#include "model/panel.h"

#include <gtest/gtest.h>

namespace document_capacity_test_file {

namespace {

// A 5 x 4 array with every cell wired to the inverter.
Tpanel WiredArray(int inverter) {
    Tpanel p;
    p.ModuleNumberHorizontal = 5;
    p.ModuleNumberVertical = 4;
    p.ModuleWidth = 1.5;
    p.ModuleHeight = 1.0;
    for (int i = 0; i < p.GetModuleCount(); ++i) {
        // Twenty modules form two strings of ten: cell 13 becomes string 1, position 3.
        p.Cell(i).StringIndex = i / 10;
        p.Cell(i).StringPosition = i % 10;
        p.Cell(i).CircuitIndex = inverter;
    }
    return p;
}

const TRatedPower k250W = [](const Tpanel&) { return 250.0; };

TEST(Capacity, NoArrays) {
    EXPECT_EQ(Capacity::GetSystemCapacity({}, k250W), 0.0);
    EXPECT_EQ(Capacity::GetPlacedModuleCount({}), 0);
    EXPECT_EQ(Capacity::GetModuleArea({}), 0.0);
    EXPECT_EQ(Capacity::FormatCapacityText(0.0), "0.00");
}

TEST(Capacity, PlacedCellsOnly) {
    Tpanel p = WiredArray(1);
    // 20 modules of 250 W are 5000 W; the result is in kW.
    EXPECT_DOUBLE_EQ(Capacity::GetSystemCapacity({&p}, k250W), 5.0);
    p.Cell(0).Excluded = true;
    EXPECT_DOUBLE_EQ(Capacity::GetSystemCapacity({&p}, k250W), 4.75);
    p.Cell(1).StringIndex = -1;
    p.Cell(2).StringPosition = -1;
    // Either number being negative takes a cell out. With the excluded one, 17 remain: 17 x 0.25 =
    // 4.25.
    EXPECT_DOUBLE_EQ(Capacity::GetSystemCapacity({&p}, k250W), 4.25);
    EXPECT_EQ(Capacity::GetPlacedModuleCount({&p}), 17);
    EXPECT_DOUBLE_EQ(Capacity::GetModuleArea({&p}), 17 * 1.5);
    // cells beyond the module count never count
    p.Cell(30).StringIndex = 0;
    p.Cell(30).StringPosition = 0;
    EXPECT_EQ(Capacity::GetPlacedModuleCount({&p}), 17);
}

TEST(Capacity, PerInverter) {
    Tpanel a = WiredArray(1);
    Tpanel b = WiredArray(2);
    b.Cell(3).CircuitIndex = -1; // placed, without an inverter
    const TPanels both = {&a, &b};
    EXPECT_DOUBLE_EQ(Capacity::GetSystemCapacityOf(both, k250W, 1), 5.0);
    EXPECT_DOUBLE_EQ(Capacity::GetSystemCapacityOf(both, k250W, 2), 4.75);
    // The total includes the cell without an inverter, so it exceeds the two inverter sums, 5.0 +
    // 4.75 = 9.75.
    EXPECT_DOUBLE_EQ(Capacity::GetSystemCapacity(both, k250W), 10.0);
}

TEST(Capacity, FacilityText) {
    // 1000000 itself is still printed; a value above it gives "0.00". 0.004 gives the same text by
    // plain rounding.
    const struct {
        double kw;
        const char* text;
    } cases[] = {{12.3456, "12.35"},
                 {5.0, "5.00"},
                 {1000000.0, "1000000.00"},
                 {1000000.5, "0.00"},
                 {0.004, "0.00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Capacity::FormatCapacityText(c.kw), c.text) << c.kw;
    }
}

} // namespace

}  // namespace document_capacity_test_file
