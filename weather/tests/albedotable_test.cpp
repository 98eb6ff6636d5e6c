/*
 * Pins how albedo values are written and what the reference table holds: its row count, the order
 * of its value texts and its names.
 */
#include "weather/albedotable.h"

#include <gtest/gtest.h>

namespace weather_albedotable_test_file {

TEST(AlbedoTable, ValueTexts) {
    EXPECT_EQ(FormatAlbedo(0.2), "0.2");
    EXPECT_EQ(FormatAlbedo(0.14), "0.14");
    EXPECT_EQ(FormatAlbedo(0.9), "0.9");
    EXPECT_EQ(FormatAlbedo(1.0), "1");
    // Two decimals at most, trailing zeros dropped; 0.005 must not shrink to 0.
    EXPECT_EQ(FormatAlbedo(0.005), "0.01");
    const auto table = AlbedoReferenceTable();
    // A fatal check: with fewer rows the loop below would index past the table.
    ASSERT_EQ(table.size(), 13u);
    const char* values[] = {"0.14 - 0.22 ", "0.09 - 0.15 ", "0.18 ",      "0.17 ",
                            "0.15 - 0.25 ", "0.26 ",        "0.1 - 0.3 ", "0.25 - 0.29 ",
                            "0.03 - 0.1 ",  "0.05 - 0.18 ", "0.8 - 0.9 ", "0.45 - 0.9 ",
                            "0.55 - 0.75 "};
    for (std::size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(table[i].valueText, values[i]) << i;
        EXPECT_FALSE(table[i].name.empty());
    }
    EXPECT_EQ(table[0].name, "郊外??");
    EXPECT_EQ(table[12].name, "湿雪??");
}

}  // namespace weather_albedotable_test_file
