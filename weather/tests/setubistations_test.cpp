/*
 * Checks the station side of `Tsetubi`: which weather sources a locale offers, how their station
 * tables are read, when a table is read again, and what copies share. A kind maps through
 * `meteoDBIndexTable` to a slot, and the slot holds both the rows and a loaded flag that decides
 * whether `LoadStationTable` touches the disk. Tests either point the settings at prepared data
 * folders or write files into the scratch folder, changing them between loads to see which reads
 * happen. Further tests take the CSV field reader and the station parsers on their own, up to
 * random bytes.
 */
#include "model/setubi.h"

#include "core/programstate.h"
#include "platform/locale.h"
#include "weather/hasp.h"
#include "weather/meteodb.h"
#include "weather/stationrow.h"
#include "weather/tmymeta.h"

#include "weather/tests/settingsfixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace weather_setubistations_test_file {

namespace fs = std::filesystem;

TEST_F(StationTables, NewSettingsFollowTheLocaleWithoutInventingAStation) {
    // The scratch folder has no station files, so what is checked here is the state from before
    // any station could be chosen: default coordinates, empty names and no hourly number.
    const struct {
        const char* locale;
        int kind;
        double longitude;
        int kinds;
    } cases[] = {{"JPN", 12, 135.73, 10}, {"KOR", 5, 135.44, 6}, {"TWN", 5, 135.44, 6},
                 {"USA", 5, 135.44, 5}};
    for (const auto& c : cases) {
        const Tsetubi s = Settings(c.locale, root_.string());
        EXPECT_EQ(s.meteoDB, c.kind) << c.locale;
        EXPECT_EQ(s.stationLatitude, 35.01);
        EXPECT_EQ(s.stationLongitude, c.longitude);
        EXPECT_EQ(s.siteLatitude, s.stationLatitude);
        EXPECT_EQ(s.siteLongitude, s.stationLongitude);
        EXPECT_EQ(s.meteoDBIndexTable.Count(), c.kinds);
        EXPECT_EQ(s.stationTables.size(), static_cast<std::size_t>(c.kinds));
        // Only the default kind's table has been looked at (and found missing).
        std::deque<bool> loaded(static_cast<std::size_t>(c.kinds), false);
        // The default kind's slot is marked loaded even though its file is missing, so later
        // unforced calls do not search for it again.
        loaded[static_cast<std::size_t>(s.GetMeteoDBSlot())] = true;
        EXPECT_EQ(s.stationTableLoaded, loaded);
        EXPECT_TRUE(s.placeName.empty() && s.areaName.empty());
        EXPECT_EQ(s.selectedStation.hourlyNo, -1);
        EXPECT_EQ(s.selectedStation.elevation, 0.0);
        EXPECT_TRUE(s.albedo.annual && s.defaultAlbedo.annual);
        EXPECT_EQ(s.defaultAlbedo.Get(9), 0.2);
        EXPECT_EQ(s.albedo.Get(3), 0.2);
        EXPECT_TRUE(s.useSnowData && s.defaultUseSnowData);
        ASSERT_NE(s.hasp, nullptr);
        EXPECT_EQ(s.hasp->latitude, 35.01f);
        EXPECT_EQ(s.hasp->longitude, static_cast<float>(c.longitude));
        EXPECT_TRUE(s.dayData.IsHourMissing(12));
    }
}

TEST_F(StationTables, SlotsOfTheKinds) {
    const struct {
        const char* locale;
        int userHourlySlot;
    } cases[] = {{"JPN", 8}, {"KOR", 4}, {"TWN", 4}, {"USA", 3}};
    for (const auto& c : cases) {
        Tsetubi s = Settings(c.locale, root_.string());
        s.meteoDB = 13;
        // The slot depends on the locale because kinds that are not offered take up no place: user
        // hourly data is slot 8 of 10 in Japan but slot 3 of 5 for USA.
        EXPECT_EQ(s.GetMeteoDBSlot(), c.userHourlySlot) << c.locale;
        const int defaultSlot = s.meteoDBIndexTable.IndexOf(s.meteoDBIndexTable.defaultKind);
        if (std::string(c.locale) != "JPN") {
            s.meteoDB = 2; // METPV-1 is offered in Japan only
            EXPECT_EQ(s.GetMeteoDBSlot(), defaultSlot);
        }
        for (const int slot : {-1, s.meteoDBIndexTable.Count()}) {
            // Kind 9 is the default of none of these locales, so the check below proves that a
            // slot just outside either end really resets the kind.
            s.meteoDB = 9;
            s.SetMeteoDBBySlot(slot);
            EXPECT_EQ(s.meteoDB, s.meteoDBIndexTable.defaultKind) << slot;
        }
        s.SetMeteoDBBySlot(1);
        EXPECT_EQ(s.meteoDB, s.meteoDBIndexTable.kinds[1]);
    }
}

TEST(ReadCsvField, QuotesCommasAndLineEnds) {
    const std::string text = "ab,\"c,d\"e,f";
    int pos = 0;
    EXPECT_EQ(ReadCsvField(text, pos), "ab");
    // Quotes only protect commas and are dropped themselves; text after the closing quote still
    // belongs to the field, so `"c,d"e` gives `c,de`. Reading on at the end returns empty text and
    // leaves `pos` alone, so a caller may ask for more columns than a line has.
    EXPECT_EQ(ReadCsvField(text, pos), "c,de");
    EXPECT_EQ(ReadCsvField(text, pos), "f");
    EXPECT_EQ(ReadCsvField(text, pos), "");
    EXPECT_EQ(pos, static_cast<int>(text.size()));

    const std::string crlf = "xy\r\nzz";
    pos = 0;
    // A line end stops the field and is not stepped over, so further reads stay empty instead of
    // running into the next line. A NUL stops it in the same way.
    EXPECT_EQ(ReadCsvField(crlf, pos), "xy");
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(ReadCsvField(crlf, pos), "");
    EXPECT_EQ(pos, 2);

    const std::string nul("a\0b", 3);
    pos = 0;
    EXPECT_EQ(ReadCsvField(nul, pos), "a");
    EXPECT_EQ(pos, 1);

    const std::string lng = std::string(300, 'x') + "y,z";
    pos = 0;
    // A field yields at most 299 characters. The rest is not lost but comes out as the next field,
    // so an overlong column shifts those after it.
    EXPECT_EQ(ReadCsvField(lng, pos), std::string(299, 'x'));
    EXPECT_EQ(ReadCsvField(lng, pos), "xy");
    EXPECT_EQ(ReadCsvField(lng, pos), "z");
}

TEST_F(StationTables, JapaneseLayoutsTakeTheirAreaFromThePrefectureTable) {
    Tsetubi s = Settings("JPN", Data("stations/jpn"));
    std::vector<Tken_data> prefectures;
    s.LoadPrefectureTable(prefectures);
    ASSERT_EQ(prefectures.size(), 5u);
    EXPECT_EQ(prefectures[1].prefectureName, "京都府");
    EXPECT_EQ(prefectures[1].regionName, "近畿");
    EXPECT_EQ(prefectures[1].regionIndex, 6);
    EXPECT_EQ(prefectures[4].prefectureCode, 0); // lenient: "x" reads 0
    EXPECT_EQ(prefectures[4].regionIndex, 0);

    // Kind 12 rows carry a prefecture code, which is looked up for the area name and region; the
    // first match counts. An unknown code leaves the name empty and the region at -1, but the row
    // stays.
    s.LoadStationTable(12, false);
    const auto& a = s.GetStationTable(12);
    ASSERT_EQ(a.size(), 4u); // comment, empty and non-numeric codes skipped
    EXPECT_EQ(a[0].placeName, "京都");
    EXPECT_EQ(a[0].areaCode, 26);
    EXPECT_EQ(a[0].areaName, "京都府"); // the first of the two code-26 rows
    EXPECT_EQ(a[0].regionIndex, 6);
    EXPECT_DOUBLE_EQ(a[0].latitude, 35.0 + 1.0 / 60);
    EXPECT_DOUBLE_EQ(a[0].longitude, 135.0 + 44.0 / 60);
    EXPECT_EQ(a[0].elevation, 41.0);
    EXPECT_EQ(a[0].hourlyNo, -1);
    EXPECT_EQ(a[1].areaName, "東京都");
    EXPECT_EQ(a[1].elevation, 0.0); // an empty elevation column
    EXPECT_EQ(a[2].placeName, "未知");
    EXPECT_EQ(a[2].areaName, "");
    EXPECT_EQ(a[2].regionIndex, -1);
    EXPECT_EQ(a[3].placeName, "札幌,中央"); // quoted comma; the coordinates are missing
    EXPECT_EQ(a[3].latitude, 0.0);
    EXPECT_EQ(a[3].elevation, 0.0);

    // Kind 2 rows name a region instead of a prefecture, so `areaName` is the region's name and
    // `areaCode` its index, 6 here. Rows without an hourly number are dropped, since there would
    // be no data file to open for them.
    s.LoadStationTable(2, false);
    const auto& b = s.GetStationTable(2);
    ASSERT_EQ(b.size(), 2u); // the line without an hourly number is dropped
    EXPECT_EQ(b[0].hourlyNo, 690);
    EXPECT_EQ(b[0].areaName, "近畿");
    EXPECT_EQ(b[0].areaCode, 6);
    EXPECT_EQ(b[1].placeName, "孤島"); // region 10 has no prefecture row
    EXPECT_EQ(b[1].areaName, "");
    EXPECT_EQ(b[1].areaCode, -1);
    EXPECT_FALSE(s.IsStationTableLoaded(3)); // the same file, its own slot

    s.LoadStationTable(4, false);
    const auto& c = s.GetStationTable(4);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].hourlyNo, 691);
    EXPECT_DOUBLE_EQ(c[0].latitude, 35.025);
    EXPECT_EQ(c[0].elevation, 41.5);
    EXPECT_EQ(c[0].areaName, "京都府");

    for (const int missing : {0, 1, 5}) { // no such file in the folder
        s.LoadStationTable(missing, false);
        EXPECT_TRUE(s.GetStationTable(missing).empty());
        // A missing file leaves an empty table that counts as loaded. Callers cannot take the flag
        // as proof that there are rows.
        EXPECT_TRUE(s.IsStationTableLoaded(missing)) << missing;
    }
}

TEST_F(StationTables, SouthAndWestFlagsOnlyForTheTextOne) {
    Tsetubi s = Settings("USA", Data("stations/other"));
    // The flag columns are compared as text, so `01` and `1.0` leave a coordinate positive. Where
    // the flag is `1`, it negates degrees and minutes together: 12 degrees 3 minutes become
    // -12.05, not -11.95.
    s.LoadStationTable(5, false);
    const auto& d = s.GetStationTable(5);
    ASSERT_EQ(d.size(), 4u);
    EXPECT_DOUBLE_EQ(d[0].latitude, -33.85);
    EXPECT_DOUBLE_EQ(d[0].longitude, 151.2);
    EXPECT_EQ(d[0].areaName, "Australia");
    EXPECT_EQ(d[0].regionIndex, 5);
    EXPECT_DOUBLE_EQ(d[1].latitude, 33.85);  // flag "01"
    EXPECT_DOUBLE_EQ(d[1].longitude, 151.2); // flag "1.0"
    EXPECT_EQ(d[2].placeName, "Zürich");
    EXPECT_EQ(d[2].elevation, 556.0);
    EXPECT_EQ(d[3].areaName, "Perú");
    EXPECT_DOUBLE_EQ(d[3].latitude, -(12 + 3.0 / 60));
    EXPECT_DOUBLE_EQ(d[3].longitude, -(77 + 2.0 / 60));
    EXPECT_EQ(d[3].elevation, 0.0);
}

TEST_F(StationTables, KindsWithoutASlotLeaveTheDefaultTableAlone) {
    Tsetubi s = Settings("USA", Data("stations/other"));
    s.LoadStationTable(5, false);
    ASSERT_EQ(s.GetStationTable(5).size(), 4u);
    for (const int kind : {2, 6, 11, 0}) { // not offered outside Japan
        // `GetMeteoDBSlot` sends a kind that is not offered to the default slot. Loading must not
        // follow it there, or this forced load would overwrite the table of kind 5. Such a kind
        // reports an empty, loaded table instead.
        s.LoadStationTable(kind, true);
        EXPECT_TRUE(s.GetStationTable(kind).empty()) << kind;
        EXPECT_TRUE(s.IsStationTableLoaded(kind));
    }
    EXPECT_EQ(s.GetStationTable(5).size(), 4u);
    s.meteoDB = 6;
    s.placeName = "kept";
    s.SelectNearestStation();
    EXPECT_EQ(s.placeName, "kept"); // an empty table chooses nothing
}

TEST_F(StationTables, ATableIsReadOnceUntilForcedAndCopiesReadNothing) {
    const fs::path file = root_ / "Meteo_data" / "titen.CSV";
    // After the region come the south flag, latitude in degrees and minutes, the west flag,
    // longitude in degrees and minutes, and the elevation: 10 north, 20 east, 5 high.
    WriteFile(file, ",1,One,A,1,0,10,0,0,20,0,5\r\n");
    Tsetubi s = Settings("USA", root_.string());
    s.LoadStationTable(5, false);
    ASSERT_EQ(s.GetStationTable(5).size(), 1u);
    WriteFile(file, ",1,One,A,1,0,10,0,0,20,0,5\r\n,2,Two,A,1,0,11,0,0,21,0,5\r\n");
    // The file now has two rows, but the loaded flag keeps the unforced call from looking, so the
    // old single row stays.
    s.LoadStationTable(5, false);
    EXPECT_EQ(s.GetStationTable(5).size(), 1u);

    Tsetubi copy(s);
    Tsetubi assigned;
    assigned = s;
    // The loaded flags are copied along with the rows. If they were not, these calls would read
    // the file and find its two rows.
    for (Tsetubi* t : {&copy, &assigned}) {
        EXPECT_TRUE(t->IsStationTableLoaded(5));
        t->LoadStationTable(5, false);
        EXPECT_EQ(t->GetStationTable(5).size(), 1u);
    }
    s.LoadStationTable(5, true);
    EXPECT_EQ(s.GetStationTable(5).size(), 2u);
    EXPECT_EQ(copy.GetStationTable(5).size(), 1u); // deep copies

    WriteFile(file, ",1,One,A,1,0,10,0,0,20,0,5\r\n");
    // Invalidating clears the flag and nothing else, which makes the next unforced load read the
    // file; references to the old rows still show them until then.
    s.InvalidateStationTable(5);
    EXPECT_FALSE(s.IsStationTableLoaded(5));
    EXPECT_EQ(s.GetStationTable(5).size(), 2u); // kept until the next load
    s.LoadStationTable(5, false);
    EXPECT_EQ(s.GetStationTable(5).size(), 1u);
}

TEST_F(StationTables, UserFilesShareOneSlotMonthlyRowsFirst) {
    Tsetubi s = Settings("USA", root_.string());
    // Column 5 = 1 negates degrees and minutes together; a short line keeps
    // construction values for what it lacks.
    const std::string monthly = "7,Home,Land,2,1,33,51,1,151,12,40\r\n8,Short,Area\n";
    const std::string hourly = "\"12\",3,\"Area, X\",Hut,-33.5,151.25,12\n5,1\n";
    s.LoadStationTable(13, false); // the folder has neither file yet
    EXPECT_TRUE(s.GetStationTable(8).empty());
    EXPECT_TRUE(s.IsStationTableLoaded(8));

    WriteFile(Meteo::GetStationFileName(8), monthly);
    WriteFile(Meteo::GetStationFileName(13), hourly);
    // The earlier load found no files and marked the shared slot as loaded, so only a forced load
    // picks up the new ones. Asking for kind 13 reads the files of both user kinds.
    s.LoadStationTable(13, true);
    const auto& u = s.GetStationTable(13);
    ASSERT_EQ(u.size(), 4u);
    EXPECT_EQ(u[0].placeName, "Home");
    EXPECT_DOUBLE_EQ(u[0].latitude, -33.85);
    EXPECT_DOUBLE_EQ(u[0].longitude, -151.2);
    EXPECT_EQ(u[0].areaCode, 7);
    EXPECT_EQ(u[0].hourlyNo, -1);
    EXPECT_EQ(u[0].elevation, 40.0);
    EXPECT_EQ(u[1].placeName, "Short");
    EXPECT_EQ(u[1].latitude, 0.0);
    EXPECT_EQ(u[1].regionIndex, -1);
    EXPECT_EQ(u[1].elevation, -9999.0);
    EXPECT_EQ(u[2].placeName, "Hut");
    EXPECT_EQ(u[2].hourlyNo, 12);
    EXPECT_EQ(u[2].areaName, "Area, X");
    EXPECT_EQ(u[2].areaCode, -1);
    EXPECT_EQ(u[2].latitude, -33.5);
    EXPECT_EQ(u[3].hourlyNo, 5);
    EXPECT_EQ(u[3].regionIndex, 1);
    EXPECT_EQ(u[3].elevation, -9999.0);
    // Comparing addresses shows that kinds 8 and 13 give the same table, not two equal ones.
    EXPECT_EQ(&u, &s.GetStationTable(8));
}

TEST_F(StationTables, Tmy3ListIsRetriedUntilItExists) {
    Tsetubi s = Settings("USA", root_.string());
    s.tmy3Folder = (root_ / "tmy3").string();
    s.LoadStationTable(9, false);
    // Other tables count as loaded when their file is missing. The TMY3 list does not, so once the
    // list appears in the folder an unforced call is enough to read it.
    EXPECT_FALSE(s.IsStationTableLoaded(9));
    EXPECT_TRUE(s.GetStationTable(9).empty());

    fs::create_directories(root_ / "tmy3");
    fs::copy_file(Data("TMY3_StationsMeta.csv"), root_ / "tmy3" / "TMY3_StationsMeta.csv");
    s.LoadStationTable(9, false);
    EXPECT_TRUE(s.IsStationTableLoaded(9));
    const auto& t = s.GetStationTable(9);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].hourlyNo, 690150);
    EXPECT_EQ(t[0].placeName, "TWENTYNINE PALMS");
    EXPECT_EQ(t[0].areaName, "CA");
    EXPECT_EQ(t[0].longitude, -116.167);
    EXPECT_EQ(t[0].elevation, 626.0);
    EXPECT_EQ(t[0].regionIndex, -1);
    EXPECT_EQ(t[0].areaCode, -1);
    EXPECT_EQ(t[2].placeName, "COMMA, IN NAME");
}

TEST_F(StationTables, TmyMetaReadsNumbersWhateverTheProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The text is copied because `setlocale` may reuse its buffer on the next call, and the loop
    // below makes several. If none of the named locales is installed, the reading is tested under
    // the current one.
    const std::string saved = previous ? previous : "C";
    // A decimal-comma locale where one is installed; the reading must not care.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            break;
        }
    }
    Meteo::TMY::TMeta meta;
    ASSERT_TRUE(meta.LoadFromFile(Data("TMY3_StationsMeta.csv")));
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(meta.stations.size(), 3u); // title, six-field and bad-number lines left out
    const auto& st = meta.stations[0];
    EXPECT_EQ(st.identifier, 690150);
    EXPECT_EQ(st.state, "CA");
    EXPECT_EQ(st.location.latitude, 34.3);
    EXPECT_EQ(st.location.longitude, -116.167);
    EXPECT_EQ(st.timeZone, -8.0);
    EXPECT_EQ(st.location.elevation, 626.0);
    EXPECT_EQ(meta.stations[2].location.elevation, 133.5);

    EXPECT_FALSE(meta.LoadFromFile((root_ / "none.csv").string()));
    // A failed load keeps the stations read before.
    EXPECT_EQ(meta.stations.size(), 3u);
}

namespace {

std::string HaspDay(int yy, int mm, int dd) {
    std::string text;
    for (int code = 1; code <= 7; ++code) {
        std::string line;
        for (int h = 0; h < 24; ++h) {
            // Element 3 is 200 from hour 6 to 17 and 0 otherwise, while the other elements are 500
            // throughout. Zeros are padded with blanks to keep each value three characters wide.
            line += code == 3 ? (h >= 6 && h <= 17 ? "200" : "  0") : "500";
        }
        char tail[16];
        std::snprintf(tail, sizeof tail, "%02d%2d%2d%1d%1d", yy, mm, dd, 3, code);
        text += line + tail + "\r\n";
    }
    return text;
}

} // namespace

TEST_F(StationTables, CopiesOwnTheirHaspRecordsAndNotTheHourlyDatabase) {
    const fs::path has = root_ / "site.has";
    WriteFile(has, HaspDay(21, 6, 15));
    const fs::path tmyA = root_ / "a.csv";
    const fs::path tmyB = root_ / "b.csv";
    fs::copy_file(Data("723170TYA.CSV"), tmyA);
    fs::copy_file(Data("723170TYA.CSV"), tmyB);

    // The source lives on the heap so that it can be destroyed before the copies are examined; a
    // HASP record still shared with it would then be dangling.
    auto source = std::make_unique<Tsetubi>(Settings("USA", root_.string()));
    ASSERT_TRUE(source->hasp->Load(has.string()));
    source->databaseSelector.GetDayData(tmyA.string(), 9, 6, 15);
    Tsetubi target;
    target.databaseSelector.GetDayData(tmyB.string(), 9, 1, 1);
    // Both selectors have already read their year. With the files gone, only a year held in memory
    // can answer, which is what tells a kept database from an absent one.
    fs::remove(tmyA);
    fs::remove(tmyB);

    Tsetubi copy(*source);
    target = *source;
    source.reset();
    for (Tsetubi* t : {&copy, &target}) {
        ASSERT_EQ(t->hasp->Days().size(), 1u);
        EXPECT_EQ(t->hasp->Days()[0].date.GetDay(), 15);
    }
    // Copying and assigning each make a HASP object of their own, so loading a file into one
    // leaves the other as it is.
    EXPECT_NE(copy.hasp.get(), target.hasp.get());
    // The copy starts with no hourly database: its file is gone, so it fails.
    EXPECT_THROW(copy.databaseSelector.GetDayData(tmyA.string(), 9, 6, 15), std::runtime_error);
    // The target kept its own year of b.csv.
    EXPECT_NO_THROW(target.databaseSelector.GetDayData(tmyB.string(), 9, 7, 1));

    Tsetubi& self = target;
    target.placeName = "kept";
    // Assigning through a reference to the same object must not free the HASP record before
    // copying from it; the day count checked below would give that away.
    target = self;
    EXPECT_EQ(target.placeName, "kept");
    EXPECT_EQ(target.hasp->Days().size(), 1u);
}

TEST(StationReaders, SurviveAnyBytes) {
    std::mt19937 rng(26);
    const std::string alphabet = std::string("0123456789,.-\"#\r\n ab") + '\0' + "\x82\xa0\xff";
    std::vector<Tken_data> prefectures(2);
    // One prefecture gets code 1 and the other keeps its initial value, so random rows can both
    // hit and miss the lookup.
    prefectures[0].prefectureCode = 1;
    for (int round = 0; round < 400; ++round) {
        std::string bytes;
        const int n = static_cast<int>(rng() % 700);
        for (int i = 0; i < n; ++i) {
            bytes += round % 2 ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng());
        }
        for (const int kind : {0, 2, 4, 5, 6}) {
            for (const auto& row : Meteo::ParseStationText(bytes, kind, prefectures)) {
                // Whatever the bytes, a row that gets through must have finite numbers, because
                // the distance search calculates with its coordinates.
                EXPECT_TRUE(std::isfinite(row.latitude) && std::isfinite(row.elevation));
            }
        }
        Meteo::ParsePrefectureText(bytes);
        ParseStationList(bytes, UserStationRow);
        ParseStationList(bytes, UserHourlyStationRow);
        Meteo::TMY::TMeta meta;
        meta.LoadFromText(bytes);
    }
    // A line past 299 bytes keeps its first 299: the field cut there is the
    // elevation, and nothing of the rest becomes a line of its own.
    const std::string longLine = ",1,N,A,1,0,1,0,0,2,0," + std::string(400, '7') + "\n";
    const auto rows = Meteo::ParseStationText(longLine, 5, {});
    ASSERT_EQ(rows.size(), 1u);
    // The text before the elevation is 21 bytes, so 278 sevens remain, about 7.8e277. All 400
    // would overflow a double, so a finite value this large shows where the cut fell.
    EXPECT_GT(rows[0].elevation, 1e200);
    // Exactly 299 bytes stand whole; at 300 the last byte goes.
    const std::string head = ",1,N,A,1,0,1,0,0,2,0,";
    for (const std::size_t length : {std::size_t{299}, std::size_t{300}}) {
        std::string line = head + std::string(length - head.size() - 1, '1') + "2";
        ASSERT_EQ(line.size(), length);
        const auto cut = Meteo::ParseStationText(line + "\n", 5, {});
        ASSERT_EQ(cut.size(), 1u) << length;
        const std::string kept = line.substr(head.size(), 299 - head.size());
        // A cut that is off by one byte changes the number of digits and with it the value
        // tenfold, well beyond the tolerance of this comparison.
        EXPECT_DOUBLE_EQ(cut[0].elevation, std::stod(kept)) << length;
    }
    // Infinite coordinates drop the line.
    EXPECT_TRUE(Meteo::ParseStationText(",1,N,A,1,0,1e999,0,0,2,0,3\n", 5, {}).empty());
}

}  // namespace weather_setubistations_test_file
