#include "model/setubi.h"

#include "weather/hasp.h"
#include "weather/stationgeometry.h"
#include "weather/tests/settingsfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace weather_setubiselect_test_file {

namespace {

class SiteSelection : public StationTables {};

Ttiten_data Row(const std::string& name, double lat, double lon, int region = 3,
                int hourly = -1) {
    Ttiten_data r;
    r.placeName = name;
    r.areaName = name + " area";
    r.latitude = lat;
    r.longitude = lon;
    r.regionIndex = region;
    r.hourlyNo = hourly;
    r.elevation = 10;
    return r;
}

// Puts the rows in the kind's slot as a loaded table.
void SetTable(Tsetubi& s, int kind, std::vector<Ttiten_data> rows) {
    const auto slot = static_cast<std::size_t>(s.meteoDBIndexTable.IndexOf(kind));
    s.stationTables[slot] = std::move(rows);
    s.stationTableLoaded[slot] = true;
}

// Great-circle angle by the haversine formula: the oracle of the search.
double Haversine(double lat1, double lon1, double lat2, double lon2) {
    const double r = 3.141592653589793 / 180;
    const double a = std::pow(std::sin((lat2 - lat1) * r / 2), 2) +
                     std::cos(lat1 * r) * std::cos(lat2 * r) *
                         std::pow(std::sin((lon2 - lon1) * r / 2), 2);
    return 2 * std::asin(std::sqrt(std::min(1.0, a)));
}

} // namespace

TEST_F(SiteSelection, NewSettingsStandOnTheNearestStationWithItsMonthlyLines) {
    const Tsetubi s = Settings("JPN", Data("stations/jpn"));
    EXPECT_EQ(s.placeName, "京都");
    EXPECT_EQ(s.areaName, "京都府");
    EXPECT_EQ(s.regionIndex, 6);
    EXPECT_DOUBLE_EQ(s.stationLatitude, 35.0 + 1.0 / 60);
    EXPECT_EQ(s.siteLatitude, s.stationLatitude);
    EXPECT_EQ(s.siteLongitude, s.stationLongitude);
    EXPECT_EQ(s.selectedStation.elevation, 41.0);
    EXPECT_EQ(s.selectedStation.hourlyNo, -1); // kind 12 has no hourly data
    EXPECT_EQ(s.hasp->latitude, static_cast<float>(s.siteLatitude));

    // Element 0: K2 is the nearest point (the 15-field K0 is never one, the
    // bad line Kbad is skipped, K3 at the same spot comes later).
    EXPECT_EQ(s.FindNearestDataKey(), "K2");
    EXPECT_EQ(s.GetMonthlyMeteo(1, 0), 0.5);
    EXPECT_EQ(s.GetMonthlyMeteo(12, 0), 11.5);
    // Element 2 is the station table's own line, months after the elevation.
    EXPECT_FLOAT_EQ(s.GetMonthlyMeteo(1, 2), 1.1);
    EXPECT_FLOAT_EQ(s.GetMonthlyMeteo(12, 2), 12.1);
    EXPECT_EQ(s.GetMonthlyMeteo(1, 1), 1e-10); // kind 12 does not read element 1
    EXPECT_EQ(s.GetMonthlyMeteo(2, 4), -2.0);
    EXPECT_FLOAT_EQ(s.GetMonthlyMeteo(1, 10), 0.1); // keyed on the name, not 京都X
    EXPECT_EQ(s.GetMonthlyMeteo(3, 11), 4.0);
    EXPECT_EQ(s.GetMonthlyMeteo(1, 5), 1e-10); // no file
}

TEST_F(SiteSelection, OtherCountryKeysFlagsAndNames) {
    Tsetubi s = Settings("USA", Data("stations/other"));
    s.stationLatitude = -33.85;
    s.stationLongitude = 151.2;
    s.SelectNearestStation();
    ASSERT_EQ(s.placeName, "Sydney");
    s.RefreshMonthlyMeteo();
    EXPECT_EQ(s.FindNearestDataKey(), "South"); // 1.0003 counts as south
    EXPECT_EQ(s.GetMonthlyMeteo(1, 0), 21.0);
    EXPECT_EQ(s.GetMonthlyMeteo(12, 0), 32.0);
    EXPECT_FLOAT_EQ(s.GetMonthlyMeteo(3, 1), 0.3);
    EXPECT_EQ(s.GetMonthlyMeteo(1, 5), 1e-10); // "SYDNEY" is not "Sydney"
    EXPECT_TRUE(s.monthlyMeteoLines[7].empty());

    s.meteoDB = 9; // hourly kinds keep their lines
    s.monthlyMeteoLines[0] = "kept";
    s.RefreshMonthlyMeteo();
    EXPECT_EQ(s.monthlyMeteoLines[0], "kept");
}

TEST_F(SiteSelection, NearestStationRules) {
    Tsetubi s = Settings("USA", root_.string());
    // Same position: the first row. A row within the close-enough measure
    // ends the search before an exact one.
    s.meteoDB = 5;
    SetTable(s, 5, {Row("far", 0, 0), Row("first", 10, 20), Row("second", 10, 20)});
    s.stationLatitude = 10.5;
    s.stationLongitude = 20;
    s.SelectNearestStation();
    EXPECT_EQ(s.placeName, "first");
    SetTable(s, 5, {Row("near", 10.01, 20), Row("exact", 10, 20)});
    s.stationLatitude = 10;
    s.stationLongitude = 20;
    s.SelectNearestStation();
    EXPECT_EQ(s.placeName, "near");
    EXPECT_EQ(s.stationLatitude, 10.01);

    // Empty tables only put the region in range.
    const struct {
        int kind;
        int before;
        int after;
    } regions[] = {{5, 0, 5}, {5, 7, 5}, {5, 6, 6}, {12, 11, 6}, {12, -1, 6}, {12, 0, 0}};
    for (const auto& r : regions) {
        s.meteoDB = r.kind;
        SetTable(s, r.kind, {});
        s.regionIndex = r.before;
        s.placeName = "unchanged";
        s.SelectNearestStation();
        EXPECT_EQ(s.regionIndex, r.after) << r.kind << "/" << r.before;
        EXPECT_EQ(s.placeName, "unchanged");
    }

    // TMY3 rows carry region -1, taken after the check; hourly kinds take the
    // hourly number, station-table kinds keep theirs.
    s.meteoDB = 9;
    SetTable(s, 9, {Row("tmy", 40, -100, -1, 723170)});
    s.SelectNearestStation();
    EXPECT_EQ(s.regionIndex, -1);
    EXPECT_EQ(s.selectedStation.hourlyNo, 723170);
    s.meteoDB = 12;
    SetTable(s, 12, {Row("monthly", 40, -100, 2, 5)});
    s.SelectNearestStation();
    EXPECT_EQ(s.placeName, "monthly");
    EXPECT_EQ(s.selectedStation.hourlyNo, 723170);
    EXPECT_EQ(s.selectedStation.elevation, 10.0);

    // By name: the first of two, nothing for an unknown one.
    SetTable(s, 12, {Row("a", 1, 1), Row("dup", 2, 2), Row("dup", 3, 3)});
    s.placeName = "dup";
    s.RestoreStationByPlaceName();
    EXPECT_EQ(s.stationLatitude, 2.0);
    s.placeName = "none";
    s.RestoreStationByPlaceName();
    EXPECT_EQ(s.stationLatitude, 2.0);
}

TEST_F(SiteSelection, NearestStationAgainstTheGreatCircleDistance) {
    std::mt19937 rng(27);
    std::uniform_real_distribution<double> lat(-89.0, 89.0), lon(-180.0, 180.0);
    Tsetubi s = Settings("USA", root_.string());
    s.meteoDB = 5;
    for (int round = 0; round < 200; ++round) {
        const double plat = lat(rng), plon = lon(rng);
        std::vector<Ttiten_data> rows;
        const int n = 1 + static_cast<int>(rng() % 40);
        while (static_cast<int>(rows.size()) < n) {
            const double a = lat(rng), b = lon(rng);
            if (Haversine(plat, plon, a, b) > 1e-3) { // away from the early stop
                rows.push_back(Row(std::to_string(rows.size()), a, b));
            }
        }
        std::size_t best = 0;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (Haversine(plat, plon, rows[i].latitude, rows[i].longitude) <
                Haversine(plat, plon, rows[best].latitude, rows[best].longitude)) {
                best = i;
            }
        }
        SetTable(s, 5, rows);
        s.stationLatitude = plat;
        s.stationLongitude = plon;
        s.SelectNearestStation();
        EXPECT_EQ(s.placeName, rows[best].placeName) << round;
        const double chord = 2 * std::sin(Haversine(plat, plon, rows[best].latitude,
                                                    rows[best].longitude) / 2);
        EXPECT_NEAR(Meteo::ChordMeasure(Meteo::UnitVector(plat, plon),
                                        Meteo::UnitVector(rows[best].latitude,
                                                          rows[best].longitude)),
                    chord * chord, 1e-12);
    }
}

TEST_F(SiteSelection, SourceTestsAndStationRows) {
    Tsetubi s = Settings("USA", root_.string());
    const struct {
        int kind;
        bool metpv;
        bool hourly;
    } kinds[] = {{2, true, true},  {3, true, true},   {4, true, true},   {10, true, true},
                 {6, false, true}, {11, false, true}, {9, false, true},  {13, false, true},
                 {12, false, false}, {0, false, false}, {5, false, false}, {8, false, false}};
    for (const auto& k : kinds) {
        s.meteoDB = k.kind;
        EXPECT_EQ(s.IsMetpvDB(), k.metpv) << k.kind;
        EXPECT_EQ(s.IsHourlyDB(), k.hourly) << k.kind;
        EXPECT_EQ(s.HasHourlyData(), k.hourly);
    }
    s.meteoDB = 9;
    s.selectedStation.hourlyNo = -1;
    EXPECT_FALSE(s.HasStation());
    s.selectedStation.hourlyNo = 0;
    EXPECT_TRUE(s.HasStation());
    s.meteoDB = 0;
    s.placeName = "0";
    EXPECT_FALSE(s.HasStation());
    s.placeName = "";
    EXPECT_TRUE(s.HasStation());

    // A monthly user row under kind 13 turns the kind to 8 and keeps the
    // hourly number; an hourly row turns it back and takes its number.
    s.meteoDB = 13;
    s.selectedStation.hourlyNo = 77;
    s.SetStation(Row("user", -20, 30, 2, -1));
    EXPECT_EQ(s.meteoDB, 8);
    EXPECT_EQ(s.selectedStation.hourlyNo, 77);
    EXPECT_EQ(s.stationLatitude, -20.0);
    s.SetStation(Row("hourly", 5, 6, 2, 12));
    EXPECT_EQ(s.meteoDB, 13);
    EXPECT_EQ(s.selectedStation.hourlyNo, 12);

    // SelectStationByPlaceName reads no table: nothing on an unloaded slot.
    s.meteoDB = 5;
    s.placeName = "dup";
    s.stationLatitude = 0;
    s.SelectStationByPlaceName();
    EXPECT_EQ(s.stationLatitude, 0.0);
    SetTable(s, 5, {Row("dup", 2, 2), Row("dup", 3, 3)});
    s.SelectStationByPlaceName();
    EXPECT_EQ(s.stationLatitude, 2.0);
}

TEST_F(SiteSelection, MonthlyFilesSurviveAnyBytes) {
    std::mt19937 rng(212);
    const std::string alphabet = std::string("0123456789,.-\"#\r\n ab") + '\0' + "\x82\xff";
    for (int round = 0; round < 60; ++round) {
        std::string bytes;
        const int n = static_cast<int>(rng() % 2000);
        for (int i = 0; i < n; ++i) {
            bytes += round % 2 ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng());
        }
        WriteFile(root_ / "Meteo_data" / "Temperature.CSV", bytes);
        WriteFile(root_ / "Meteo_data" / "Nissha.CSV", bytes);
        Tsetubi s = Settings("USA", root_.string());
        s.placeName = "ab";
        s.LoadMonthlyMeteo();
        for (int m = 1; m <= 12; ++m) {
            const double v = s.GetMonthlyMeteo(m, 1);
            EXPECT_FALSE(std::isnan(v));
        }
    }
}

}  // namespace weather_setubiselect_test_file
