/*
 * Checks the channel names and units of Tch and TItemData, and the way from a Tch to a Tch_data
 * and back. The two row types take units from different tables, and both draw on the shared string
 * table behind Ini(). A test therefore changes a text there first and creates the row afterwards,
 * and the fixture resets the table when the test ends.
 */
#include "yield/channels.h"
#include "yield/resultrow.h"
#include "yield/timeseries.h"

#include "localisation/transstring.h"

#include <gtest/gtest.h>

namespace yield_channels_test_file {

namespace {

// Returns the shared table itself, not a copy, so an assignment through it is seen by the lookups
// that follow.
Dovuvaz_VesmiraIni& Ini() {
    return *Translation::TransString().GetVesmiraIni();
}

// Puts back the string table's texts a test replaced.
class ChannelTextsTest : public ::testing::Test {
protected:
    // Without the reset a replaced text would remain for later tests; the one on the built-in
    // diffuse unit relies on finding the original.
    void TearDown() override { Translation::ResetTransString(); }
};

TEST_F(ChannelTextsTest, NewRowHasTableAUnits) {
    const Tch row;
    EXPECT_EQ(row.chCount, 0);
    EXPECT_EQ(row.time.GetTotalSeconds(), 0);
    EXPECT_FALSE(row.missing);
    const auto& units = Ini().ChUnit;
    const std::array<std::string, 24> expected = {
        units.knisha, units.knisha, units.knisha, units.knisha, units.knisha, "kWh",
        "kWh",        "V",          "A",          units.tpv,    units.tpv,    "%",
        "kWh/kWp",    "kWh/kWp",    units.knisha, units.knisha, "%",          "kWh",
        "kWh",        "kWh",        "kWh",        "kWh",        "kWh",        "m/s"};
    for (int c = 0; c < kChannelCount; ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(row.names[c].empty());
        EXPECT_EQ(row.values[c], 0.0);
        // Channels from 24 on have no unit. The condition also keeps the index within the 24
        // expected entries.
        EXPECT_EQ(row.units[c], c < 24 ? expected[c] : "");
    }
    EXPECT_EQ(row.units[23], "m/s");
    EXPECT_EQ(row.units[24], "");
}

TEST_F(ChannelTextsTest, TableBTakesEachChannelsOwnKey) {
    // The table's built-in snisha unit is "kWh/m^2" (not a typo'd "kW/hm^2"),
    // so give it a text of its own to tell the keys apart.
    Ini().ChUnit.snisha = "kW/hm^2";
    Ini().ChUnit.tair = "degC air";
    Ini().ChUnit.dcw = "kWh DC";
    // Channel 3 tells the tables apart: GetChannelUnit gives it the same knisha text as channel 0,
    // while GetItemDataUnit uses snisha.
    EXPECT_EQ(GetChannelUnit(0), GetChannelUnit(3));
    EXPECT_EQ(GetChannelUnit(3), Ini().ChUnit.knisha);
    EXPECT_EQ(GetItemDataUnit(3), "kW/hm^2");
    EXPECT_EQ(GetItemDataUnit(10), "degC air");
    EXPECT_EQ(GetChannelUnit(10), Ini().ChUnit.tpv);
    EXPECT_EQ(GetItemDataUnit(5), "kWh DC");
    EXPECT_EQ(GetChannelUnit(5), "kWh");
    EXPECT_EQ(GetItemDataUnit(23), "m/s");
    EXPECT_EQ(GetItemDataUnit(24), "");
    const TItemData item;
    EXPECT_EQ(item.units[3], "kW/hm^2");
    EXPECT_TRUE(item.names[3].empty());
}

TEST_F(ChannelTextsTest, BuiltInDiffuseUnitIsKwhPerSquareMetre) {
    EXPECT_EQ(GetItemDataUnit(3), "kWh/m^2");
}

TEST_F(ChannelTextsTest, LongUnitKeepsNineteenBytesWithoutHalfACharacter) {
    Ini().ChUnit.knisha = std::string(25, 'u');
    // The limit of 19 bytes applies when the row takes its units on creation, and also in SetUnit
    // further down.
    const Tch row;
    EXPECT_EQ(row.units[0], std::string(19, 'u'));
    EXPECT_EQ(row.units[14], std::string(19, 'u'));
    const TItemData item;
    EXPECT_EQ(item.units[1], std::string(19, 'u'));
    // 18 bytes and a two-byte character: the character does not fit.
    const std::string cut = FitUnitText(std::string(18, 'a') + "é" + "b");
    EXPECT_EQ(cut.substr(0, 18), std::string(18, 'a'));
    EXPECT_LE(cut.size(), 20u);
    EXPECT_TRUE(cut == std::string(18, 'a') || cut == std::string(18, 'a') + "é");
    Tch other;
    other.SetUnit(5, std::string(30, 'k'));
    EXPECT_EQ(other.units[5], std::string(19, 'k'));
}

TEST_F(ChannelTextsTest, NamesFollowTheChannelTable) {
    EXPECT_STREQ(GetChannelKey(23), "WindSpeed");
    EXPECT_STREQ(GetChannelKey(38), "IrradiationCorrectionByYearlyVariation");
    // A number without a key gives an empty string rather than a null pointer, both for a gap such
    // as 17 and past the end.
    EXPECT_STREQ(GetChannelKey(17), "");
    EXPECT_STREQ(GetChannelKey(46), "");
    EXPECT_EQ(GetChannelName(23), Ini().ChName.WindSpeed);
    EXPECT_EQ(GetChannelName(21), "PCS損失");
    EXPECT_EQ(GetChannelName(43), "");
    // Negative numbers are valid input to the lookups and give an empty text.
    EXPECT_EQ(GetChannelName(-1), "");
    EXPECT_EQ(GetChannelTableUnit(38), Ini().ChUnit.IrradiationCorrectionByYearlyVariation);
    EXPECT_EQ(GetChannelTableUnit(28), "kWh/円");
    EXPECT_EQ(GetChannelTableUnit(45), "");
    EXPECT_EQ(GetChannelUnit(-3), "");
}

TEST(ResultRowTest, DataRowAndBackGivesTheSameRow) {
    Tch row;
    row.chCount = 46;
    row.time = Ttime(1970, 3, 4, 10, 30, 0);
    row.missing = true;
    for (int c = 0; c < kChannelCount; ++c) {
        // Each channel gets its own value, so swapped channels would show. Multiples of 0.25 are
        // exact in binary, which permits comparison without tolerance.
        row.values[c] = c * 1.25 - 3.0;
        row.names[c] = "name" + std::to_string(c);
    }
    row.SetUnit(7, "Volt");
    const Tch_data data(row);
    EXPECT_EQ(data.chCount, 46);
    EXPECT_EQ(data.values, row.values);
    Tch back;
    back.SetFromData(data, row);
    EXPECT_EQ(back, row);

    Tch_data fresh;
    EXPECT_EQ(fresh.chCount, 0);
    EXPECT_EQ(fresh.time.GetTotalSeconds(), 0);
    EXPECT_FALSE(fresh.missing);
}

} // namespace

}  // namespace yield_channels_test_file
