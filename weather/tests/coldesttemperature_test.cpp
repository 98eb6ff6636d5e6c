// The coldest module temperature of the site's weather: the year of an hourly
// file against the file read here, the monthly minimum of a station table,
// and none where nothing can be read.
#include "weather/coldesttemperature.h"

#include "model/setubi.h"
#include "weather/tests/settingsfixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace weather_coldesttemperature_test_file {

namespace {

class ColdestTemperature : public StationTables {};

// The lowest dry-bulb temperature (field 31) of the hours with a global
// irradiance (field 4) above 0, read from the TMY3 file's lines.
double ColdestOfFile(const std::string& path, int& daylightHours) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    double coldest = 1e9;
    daylightHours = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream s(line);
        for (std::string f; std::getline(s, f, ',');) {
            fields.push_back(f);
        }
        if (fields.size() > 31 && std::stod(fields[4]) > 0.0) {
            ++daylightHours;
            coldest = std::min(coldest, std::stod(fields[31]));
        }
    }
    return coldest;
}

} // namespace

TEST_F(ColdestTemperature, TheYearOfAnHourlyFile) {
    Tsetubi s = Settings("USA", root_.string());
    s.tmy3Folder = (root_ / "tmy3").string();
    s.meteoDB = 9;
    s.selectedStation.hourlyNo = 723170;
    // No file yet: none, and no message.
    EXPECT_FALSE(ColdestDaylightTemperature(s).has_value());

    fs::create_directories(root_ / "tmy3");
    fs::copy_file(Data("723170TYA.CSV"), root_ / "tmy3" / "723170TY.csv");
    int daylight = 0;
    const double expected = ColdestOfFile(Data("723170TYA.CSV"), daylight);
    ASSERT_GT(daylight, 4000);
    const std::optional<double> t = ColdestDaylightTemperature(s);
    ASSERT_TRUE(t.has_value());
    EXPECT_DOUBLE_EQ(*t, expected);
    // Greensboro's coldest sunny hour of the typical year.
    EXPECT_LT(*t, -5.0);

    s.selectedStation.hourlyNo = -1; // no station chosen
    EXPECT_FALSE(ColdestDaylightTemperature(s).has_value());
}

TEST_F(ColdestTemperature, KindsWithoutAYearGiveNone) {
    Tsetubi s = Settings("USA", root_.string());
    for (int kind : {-1, 2, 3, 4, 10}) {
        s.meteoDB = kind;
        EXPECT_FALSE(ColdestDaylightTemperature(s).has_value()) << kind;
    }
}

} // namespace weather_coldesttemperature_test_file
