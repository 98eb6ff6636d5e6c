/*
 * Checks that GetMeteoDBNames appends fourteen names, in a fixed order, read from the string table
 * at the time of each call.
 */
#include "facility/meteodbnames.h"

#include "localisation/transstring.h"

#include <gtest/gtest.h>

namespace facility_meteodbnames_test_file {

namespace {

const std::vector<std::string> kBuiltIn = {
    "225 地点", "801 地点", "METPV-1", "METPV-2",  "METPV-3", "海外",       "HASP",
    "ADD",      "ユーザー", "TMY3",    "METPV-11", "JWA",     "MONSOLA-11", "ユーザー時間値"};

// The string table is shared and one test empties an entry of it, so it is reset before and after
// each test.
class MeteoDBNames : public ::testing::Test {
protected:
    MeteoDBNames() { Translation::ResetTransString(); }
    ~MeteoDBNames() override { Translation::ResetTransString(); }
};

TEST_F(MeteoDBNames, TheFourteenNamesInKindOrderAppendedWithoutClearing) {
    std::vector<std::string> names;
    GetMeteoDBNames(names);
    EXPECT_EQ(names, kBuiltIn);
    GetMeteoDBNames(names);
    ASSERT_EQ(names.size(), 28u);
    EXPECT_EQ(std::vector<std::string>(names.begin() + 14, names.end()), kBuiltIn);
}

TEST_F(MeteoDBNames, AnEmptyTextKeepsItsPlaceAndLaterChangesAreSeenByLaterCalls) {
    std::vector<std::string> before;
    GetMeteoDBNames(before);
    // MeteoDB5 is the sixth name, index 5. It has to stay as an empty entry, because
    // StationCaption indexes the list by database kind and dropping it would shift HASP and all
    // after it.
    Translation::TransString().GetVesmiraIni()->FormFacilityInformation.MeteoDB5.clear();
    std::vector<std::string> names;
    GetMeteoDBNames(names);
    ASSERT_EQ(names.size(), 14u);
    EXPECT_EQ(names[5], "");
    EXPECT_EQ(names[6], "HASP");
    EXPECT_EQ(before[5], "海外");
}

} // namespace

} // namespace facility_meteodbnames_test_file
