#include "weather/stationdistance.h"

#include "core/tests/recordingsink.h"
#include "weather/meteodbselection.h"
#include "weather/stationgeometry.h"
#include "weather/tests/settingsfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace weather_stationdistance_test_file {

namespace {

// The chord between the unit vectors of the station searches, as an arc of
// the same sphere: an independent path to the great-circle distance.
double ChordKm(double lat1, double lon1, double lat2, double lon2) {
    const double measure =
        Meteo::ChordMeasure(Meteo::UnitVector(lat1, lon1), Meteo::UnitVector(lat2, lon2));
    return 2.0 * 6371.0 * std::asin(std::sqrt(measure) / 2.0);
}

class FarStations : public StationTables {};

} // namespace

TEST(StationDistance, GreatCircleAgreesWithTheChordOfTheStationSearches) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> lat(-90.0, 90.0);
    std::uniform_real_distribution<double> lon(-180.0, 180.0);
    for (int i = 0; i < 2000; ++i) {
        const double a = lat(random), b = lon(random), c = lat(random), d = lon(random);
        const double km = Meteo::GreatCircleKm(a, b, c, d);
        EXPECT_NEAR(km, ChordKm(a, b, c, d), 1e-6 * std::max(1.0, km)) << a << " " << b;
        EXPECT_NEAR(km, Meteo::GreatCircleKm(c, d, a, b), 1e-9 * std::max(1.0, km));
    }
    // One degree of a meridian, and half the globe.
    EXPECT_NEAR(Meteo::GreatCircleKm(10, 20, 11, 20), 111.195, 0.001);
    EXPECT_NEAR(Meteo::GreatCircleKm(0, 0, 0, 180), 20015.087, 0.001);
}

TEST(StationDistance, AStationIsFarBeyond150KmOrHalfAnHourOfTheSunsClock) {
    struct TCase {
        double siteLat, siteLon, stationLat, stationLon;
        bool far;
    } cases[] = {
        {36.10, -79.95, 36.10, -79.95, false}, // on the station
        {36.10, -78.40, 36.10, -79.95, false}, // 139 km east
        {37.40, -79.95, 36.10, -79.95, false}, // 145 km north
        {37.50, -79.95, 36.10, -79.95, true},  // 156 km north
        {89.00, 0.00, 89.00, 10.00, true},     // 19 km apart, 40 minutes of sun apart
        {89.00, 0.00, 89.00, 7.00, false},     // 14 km, 28 minutes
        {0.00, 179.90, 0.00, -179.95, false},  // across the date line, 17 km
        {35.01, 135.44, 36.10, -79.95, true},  // the Japanese search point and Greensboro
    };
    for (const TCase& c : cases) {
        const double km = Meteo::GreatCircleKm(c.siteLat, c.siteLon, c.stationLat, c.stationLon);
        const bool expected = c.far;
        EXPECT_EQ(km > 150.0, c.far && std::fabs(c.siteLat) < 80) << km;
        const auto far = Meteo::FarStationOf("X", c.stationLat, c.stationLon, c.siteLat, c.siteLon);
        EXPECT_EQ(far.has_value(), expected) << c.siteLat << " " << c.siteLon << ": " << km;
        if (far) {
            EXPECT_EQ(far->station, "X");
            EXPECT_DOUBLE_EQ(far->distanceKm, km);
            EXPECT_EQ(far->siteLatitude, c.siteLat);
        }
    }
}

TEST_F(FarStations, TheWarningNamesTheStationItsDistanceAndTheSite) {
    Settings("ENG", Data("stations/other"));
    const auto far = Meteo::FarStationOf("GREENSBORO", 36.1, -79.95, 35.01, 135.44);
    ASSERT_TRUE(far);
    const std::string text = Meteo::FarStationText(*far);
    for (const char* part : {"GREENSBORO", "11,300",
                             "35\xC2\xB0"
                             "0.6' N.L. 135\xC2\xB0"
                             "26.4' E.L."}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
    EXPECT_EQ(Meteo::PositionText(-33.5, -0.9999), "33\xC2\xB0"
                                                   "30.0' S.L. 1\xC2\xB0"
                                                   "0.0' W.L.");
}

// A new project outside Japan as shipped: only the TMY3 folder is installed.
TEST_F(FarStations, ANewProjectTakesAnInstalledKindAndSitsOnItsStation) {
    WriteFile(root_ / "program" / "Env_data" / "placeholder", "");
    Tsetubi s = Settings("ENG", (root_ / "program").string());
    EXPECT_EQ(s.meteoDB, 5);
    EXPECT_FALSE(s.IsInstalledKind(5));
    s.TakeInstalledWeather();
    EXPECT_EQ(s.meteoDB, 5) << "no kind installed: nothing to take";

    s.tmy3Folder = Data("");
    // Searched from near Greensboro (the test list has other stations too).
    s.stationLatitude = 36.0;
    s.stationLongitude = -80.0;
    EXPECT_TRUE(s.IsInstalledKind(9));
    EXPECT_EQ(s.InstalledKind(), 9);
    s.TakeInstalledWeather();
    EXPECT_EQ(s.meteoDB, 9);
    EXPECT_EQ(s.placeName, "GREENSBORO PIEDMONT TRIAD INTL AP");
    EXPECT_EQ(s.siteLatitude, 36.1);
    EXPECT_EQ(s.siteLongitude, -79.95);
    EXPECT_FALSE(Meteo::FarStationOf(s));
    // A site typed elsewhere keeps its station, which is then far.
    s.siteLatitude = 35.01;
    s.siteLongitude = 135.44;
    ASSERT_TRUE(Meteo::FarStationOf(s));
    EXPECT_NEAR(Meteo::FarStationOf(s)->distanceKm, 11300, 1);
}

// The database change keeps the typed site (the refill disarms the
// position); the frame says the station is far and offers its position.
TEST_F(FarStations, TheSelectionSaysAFarStationAndOffersItsPosition) {
    Tsetubi s = Settings("ENG", (root_ / "program").string());
    s.tmy3Folder = Data("");
    s.stationLatitude = 36.0;
    s.stationLongitude = -80.0;
    Meteo::TMeteoDBSelection sel(s, Meteo::TEngineWeatherSettings{});
    EXPECT_EQ(sel.FarStationNotice(), "") << "no station chosen";
    sel.SelectDatabase(sel.setubi.meteoDBIndexTable.IndexOf(9));
    ASSERT_EQ(sel.setubi.placeName, "GREENSBORO PIEDMONT TRIAD INTL AP");
    EXPECT_EQ(sel.position[0].degrees, "35");
    EXPECT_NE(sel.FarStationNotice().find("GREENSBORO PIEDMONT TRIAD INTL AP"), std::string::npos);
    EXPECT_NE(sel.FarStationNotice().find("11,300"), std::string::npos) << sel.FarStationNotice();
    sel.TakeStationPosition();
    EXPECT_EQ(sel.position[0].degrees, "36");
    EXPECT_EQ(sel.position[0].minutes, "6.0");
    EXPECT_EQ(sel.position[1].hemisphere, 1);
    EXPECT_EQ(sel.position[1].degrees, "79");
    EXPECT_EQ(sel.FarStationNotice(), "");
    // Typed (not yet left) 2 degrees further north: 222 km.
    sel.SetDegreesText(Meteo::TMeteoDBSelection::Latitude, "38");
    EXPECT_NE(sel.FarStationNotice().find(" 222 km"), std::string::npos) << sel.FarStationNotice();
    TRecordingSink sink;
    ASSERT_TRUE(sel.OK());
    EXPECT_EQ(sink.Shown().size(), 0u);
    EXPECT_NEAR(sel.setubi.siteLatitude, 38.1, 1e-12);
}

// A TMY3 file's header gives the position where its weather was measured:
// the distance is taken to it too, so a file whose station lies elsewhere
// than the station list says is far from a site on the listed position. The
// settings and the selection frame say the same.
TEST_F(FarStations, ATmy3FileIsFarByThePositionOfItsOwnHeader) {
    const fs::path folder = root_ / "tmy3";
    fs::create_directories(folder);
    fs::copy_file(Data("TMY3_StationsMeta.csv"), folder / "TMY3_StationsMeta.csv");
    struct TCase {
        const char* header;
        double km; // 0: not far
    } cases[] = {
        // As listed: on the site.
        {"723170,\"GREENSBORO PIEDMONT TRIAD INTL AP\",NC,-5.0,36.100,-79.950,273", 0.0},
        // Two degrees north of the listed position.
        {"723170,\"GREENSBORO PIEDMONT TRIAD INTL AP\",NC,-5.0,38.100,-79.950,273",
         Meteo::GreatCircleKm(36.1, -79.95, 38.1, -79.95)},
        // In the other hemisphere by the header's sign.
        {"723170,\"GREENSBORO PIEDMONT TRIAD INTL AP\",NC,-5.0,36.100,79.950,273",
         Meteo::GreatCircleKm(36.1, -79.95, 36.1, 79.95)},
        // A header without a usable position leaves the listed one.
        {"723170,\"GREENSBORO PIEDMONT TRIAD INTL AP\",NC,-5.0,north,-79.950,273", 0.0},
        {"723170,\"GREENSBORO PIEDMONT TRIAD INTL AP\",NC,-5.0,96.1,-79.950,273", 0.0},
        {"723170,\"GREENSBORO\",NC,-5.0", 0.0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.header);
        WriteFile(folder / "723170TY.csv", std::string(c.header) + "\r\nDate (MM/DD/YYYY),...\r\n");
        Tsetubi s = Settings("ENG", (root_ / "program").string());
        s.tmy3Folder = folder.string();
        s.stationLatitude = 36.0;
        s.stationLongitude = -80.0;
        s.TakeInstalledWeather();
        ASSERT_EQ(s.meteoDB, 9);
        ASSERT_EQ(s.placeName, "GREENSBORO PIEDMONT TRIAD INTL AP");
        ASSERT_EQ(s.siteLatitude, 36.1);
        const auto far = Meteo::FarStationOf(s);
        EXPECT_EQ(far.has_value(), c.km > 0.0);
        if (far) {
            EXPECT_NEAR(far->distanceKm, c.km, 1e-9);
        }
        Meteo::TMeteoDBSelection sel(s, Meteo::TEngineWeatherSettings{});
        sel.SelectDatabase(sel.setubi.meteoDBIndexTable.IndexOf(9));
        ASSERT_EQ(sel.setubi.placeName, "GREENSBORO PIEDMONT TRIAD INTL AP");
        EXPECT_EQ(sel.FarStationNotice().empty(), c.km == 0.0) << sel.FarStationNotice();
        if (far) {
            EXPECT_EQ(sel.FarStationNotice(), Meteo::FarStationText(*far));
        }
    }
}

// Another station's TMY3 file in place of the site's: the warning names what
// was measured far away, the file and the place its header gives, with the
// distance of that place, in the site dialog's notice and in the check that
// the yield runs (window and batch) take; the listed station's name is not
// the one measured.
TEST_F(FarStations, AFileMeasuredElsewhereIsNamedWithThePlaceOfItsHeader) {
    const fs::path folder = root_ / "tmy3";
    fs::create_directories(folder);
    fs::copy_file(Data("TMY3_StationsMeta.csv"), folder / "TMY3_StationsMeta.csv");
    WriteFile(folder / "723170TY.csv",
              "703165,\"SAND POINT\",AK,-9.0,55.317,-160.517,7\r\nDate (MM/DD/YYYY),...\r\n");
    Tsetubi s = Settings("ENG", (root_ / "program").string());
    s.tmy3Folder = folder.string();
    s.stationLatitude = 36.0;
    s.stationLongitude = -80.0;
    s.TakeInstalledWeather();
    ASSERT_EQ(s.placeName, "GREENSBORO PIEDMONT TRIAD INTL AP");
    const auto far = Meteo::FarStationOf(s);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->weatherFile, "723170TY.csv");
    EXPECT_EQ(far->station, "SAND POINT");
    EXPECT_NEAR(far->distanceKm, 6221.80, 0.01);
    const std::string text = Meteo::FarStationText(*far);
    for (const char* part : {"723170TY.csv", "SAND POINT", "6,222 km",
                             "36\xC2\xB0"
                             "6.0' N.L. 79\xC2\xB0"
                             "57.0' W.L."}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
    EXPECT_EQ(text.find("GREENSBORO"), std::string::npos) << text;
    EXPECT_EQ(text.find("tmy3"), std::string::npos) << text;
    Meteo::TMeteoDBSelection sel(s, Meteo::TEngineWeatherSettings{});
    sel.SelectDatabase(sel.setubi.meteoDBIndexTable.IndexOf(9));
    EXPECT_EQ(sel.FarStationNotice(), Meteo::FarStationText(*far));

    // The listed station far from the site, its file measured there: the
    // station as before.
    WriteFile(folder / "723170TY.csv",
              "723170,\"GREENSBORO PIEDMONT TRIAD INTL AP\",NC,-5.0,36.100,-79.950,273\r\n");
    s.siteLatitude = 35.01;
    s.siteLongitude = 135.44;
    const auto listed = Meteo::FarStationOf(s);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->weatherFile, "");
    const std::string station = Meteo::FarStationText(*listed);
    EXPECT_NE(station.find("GREENSBORO PIEDMONT TRIAD INTL AP"), std::string::npos) << station;
    EXPECT_NE(station.find("11,300 km"), std::string::npos) << station;
    EXPECT_EQ(station.find("723170TY.csv"), std::string::npos) << station;
}

// The completeness check of the wizard asks silently; OK still explains.
TEST_F(FarStations, ASilentCheckShowsNoBox) {
    Tsetubi s = Settings("ENG", (root_ / "program").string());
    Meteo::TMeteoDBSelection sel(s, Meteo::TEngineWeatherSettings{});
    TRecordingSink sink;
    EXPECT_FALSE(sel.Validate(false));
    EXPECT_EQ(sink.Shown().size(), 0u);
    EXPECT_FALSE(sel.Validate());
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, "Error Data");
}

} // namespace weather_stationdistance_test_file
