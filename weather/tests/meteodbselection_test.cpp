/*
 * Drives TMeteoDBSelection, the state behind the dialog that chooses weather database, station,
 * site position and measured file, without any window. A selection takes settings and engine
 * options, works on its own copies, and hands back results in its setubi and engine members once
 * OK succeeds. The tests act as the controls would: a Set call for typing, an Exit or Check call
 * for leaving the field, a Select call for a list. Station tables come from the fixture's data or
 * are put in by SetTable, and the user messages are caught by a TRecordingSink.
 */
#include "weather/meteodbselection.h"

#include "core/tests/recordingsink.h"
#include "localisation/transstring.h"
#include "platform/tests/codepagescope.h"
#include "weather/meteodb.h"
#include "weather/tests/settingsfixture.h"

#include <gtest/gtest.h>

namespace weather_meteodbselection_test_file {

using Meteo::TEngineWeatherSettings;
using Meteo::TMeteoDBSelection;

namespace {

// Adds shortcuts to the station fixture. Database choices are made by list position, not by kind,
// and positions differ between locales, so Item asks the selection's own table.
class DbSelection : public StationTables {
protected:
    Tsetubi Japanese() { return Settings("JPN", Data("stations/jpn")); }
    static int Item(const TMeteoDBSelection& s, Meteo::EMeteoDB kind) {
        return s.setubi.meteoDBIndexTable.IndexOf(kind);
    }
    static std::string Shown(const TRecordingSink& sink) {
        // Gives the latest message, or an empty text when nothing was shown, so a missing message
        // fails a comparison instead of reading past an empty list.
        const auto shown = sink.Shown();
        return shown.empty() ? std::string() : shown.back().text;
    }
};

// The elevation is the same for all rows; region, names and position are what the tests tell
// stations apart by.
Ttiten_data Row(int region, const std::string& area, const std::string& name, double lat,
                double lon) {
    Ttiten_data r;
    r.regionIndex = region;
    r.areaName = area;
    r.placeName = name;
    r.latitude = lat;
    r.longitude = lon;
    r.elevation = 10;
    return r;
}

// Puts rows straight into the slot of a kind and marks it loaded, so that the next SelectDatabase
// works with them. The index table must already be built and contain the kind: an unbuilt table
// answers -1, which turns into a huge slot number, and an unlisted kind would hit the slot of the
// default one.
void SetTable(Tsetubi& s, Meteo::EMeteoDB kind, std::vector<Ttiten_data> rows) {
    const auto slot = static_cast<std::size_t>(s.meteoDBIndexTable.IndexOf(kind));
    s.stationTables[slot] = std::move(rows);
    s.stationTableLoaded[slot] = true;
}

const auto kLat = TMeteoDBSelection::Latitude;
const auto kLon = TMeteoDBSelection::Longitude;

} // namespace

TEST_F(DbSelection, FileSourcesOpenAsMonsolaAndOkComparesTheGivenFamily) {
    struct Case {
        Meteo::EMeteoDB source;
        int calcMode;
        int dayFromMonthlyMeans;
    };
    // HASP is an hourly kind, JWA is not: only the first changes family.
    for (const Case& c : {Case{6, 2, 1}, Case{11, 0, 0}}) {
        const Meteo::EMeteoDB source = c.source;
        Tsetubi s = Japanese();
        s.meteoDB = source;
        TEngineWeatherSettings engine;
        engine.calcMode = 0;
        TMeteoDBSelection sel(s, engine);
        EXPECT_EQ(sel.setubi.meteoDB, 12);
        EXPECT_EQ(sel.radioIndex, Item(sel, 12));
        EXPECT_EQ(sel.InitialKind(), source);
        ASSERT_TRUE(sel.OK());
        EXPECT_EQ(sel.engine.calcMode, c.calcMode);
        EXPECT_EQ(sel.engine.dayFromMonthlyMeans, c.dayFromMonthlyMeans);
        // The settings had turned monthly before their hourly data were judged.
        EXPECT_FALSE(sel.engine.dropWindTemperatureModel);
        EXPECT_EQ(sel.accepted, 1);
    }
}

TEST_F(DbSelection, SwitchingBetweenMonthlyAndHourlySetsTheCalculationMode) {
    const Tsetubi s = Japanese();
    TEngineWeatherSettings engine;
    engine.calcMode = 0;
    // The flag is set so that the test can see OK clear it: hourly databases do not allow a
    // measured file beside them.
    engine.useJwaFile = true;
    TMeteoDBSelection toHourly(s, engine);
    // The settings start with the monthly kind 12, and kind 2 is hourly. The data folder has to be
    // given before OK, which refuses this kind without one.
    toHourly.SelectDatabase(Item(toHourly, 2));
    EXPECT_TRUE(toHourly.folderEnabled);
    EXPECT_FALSE(toHourly.measuredCheckEnabled);
    toHourly.SetFolderText("/data/metpv");
    ASSERT_TRUE(toHourly.OK());
    // Going to hourly data sets mode 3 and going back to monthly sets mode 2, and both directions
    // set dayFromMonthlyMeans to 1.
    EXPECT_EQ(toHourly.engine.calcMode, 3);
    EXPECT_EQ(toHourly.engine.dayFromMonthlyMeans, 1);
    EXPECT_FALSE(toHourly.engine.useJwaFile);
    EXPECT_EQ(toHourly.setubi.GetMetpvFolder(), "/data/metpv");
    EXPECT_EQ(toHourly.setubi.placeName, "京都");

    // Fresh engine options keep the first half's flags out of the second. The settings, on the
    // other hand, are taken from the accepted hourly selection, which makes this a change back.
    engine = TEngineWeatherSettings();
    engine.calcMode = 0;
    TMeteoDBSelection back(toHourly.setubi, engine);
    back.SelectDatabase(Item(back, 12));
    ASSERT_TRUE(back.OK());
    EXPECT_EQ(back.engine.calcMode, 2);
    EXPECT_EQ(back.engine.dayFromMonthlyMeans, 1);
    EXPECT_TRUE(back.engine.dropWindTemperatureModel); // hourly data given up
    // The wind temperature model is given up only on the way from hourly to monthly.
    EXPECT_FALSE(toHourly.engine.dropWindTemperatureModel);

    // Same family: the engine's mode is left alone.
    TMeteoDBSelection same(back.setubi, engine);
    ASSERT_TRUE(same.OK());
    EXPECT_EQ(same.engine.calcMode, 0);
    EXPECT_EQ(same.engine.dayFromMonthlyMeans, 0);
}

TEST_F(DbSelection, UserHourlyStationTurnsTheKindWhileValidateJudgesTheItem) {
    Tsetubi s = Japanese();
    // The user's hourly station file gets one row, and it must exist before the user item is
    // selected, because the list is filled from it at that moment.
    WriteFile(Meteo::GetStationFileName(13), "12,3,Area,Hut,35.5,139.5,12\n");
    TMeteoDBSelection sel(s, {});
    sel.SelectDatabase(Item(sel, 8));
    EXPECT_TRUE(sel.userPanelVisible);
    EXPECT_FALSE(sel.folderLabelVisible);
    EXPECT_TRUE(sel.worldVisible);
    EXPECT_FALSE(sel.japanVisible);
    // The panel text says that data of one station are registered, matching the single row written
    // above.
    EXPECT_EQ(sel.userPanelText, "1地点のデータが登録されています。");
    EXPECT_EQ(sel.prefectureLabel, "[Country]");
    ASSERT_EQ(sel.stationItems, std::vector<std::string>{"Hut"});
    // Selecting the station turns the stored kind into 13, while the radio button stays on the
    // item for 8. The two values may therefore differ, and code that needs the real data source
    // must read the kind.
    EXPECT_EQ(sel.setubi.meteoDB, 13);
    EXPECT_EQ(sel.radioIndex, Item(sel, 8));
    sel.SetFolderText("");
    TRecordingSink sink;
    // Validate goes by the selected item and not by the stored kind.
    EXPECT_TRUE(sel.Validate()); // kind 8 needs no data folder
    EXPECT_TRUE(sink.Shown().empty());
}

TEST_F(DbSelection, ValidateNamesWhatIsMissingAndChangesNothing) {
    // The expected texts come from the loaded translation, so the test does not depend on the
    // wording.
    const auto& m = Translation::TransString().GetVesmiraIni()->Message;
    Tsetubi s = Japanese();
    TEngineWeatherSettings engine;
    engine.calcMode = 0;
    struct Case {
        Meteo::EMeteoDB kind;
        std::string expected;
    };
    for (const Case& c : {Case{2, m.EmptyMetpvFolder}, Case{9, m.EmptyTmy3Folder}}) {
        TMeteoDBSelection sel(s, engine);
        sel.SelectDatabase(Item(sel, c.kind));
        sel.SetFolderText("");
        // The sink is created after the choices are made, so it records what OK itself reports.
        TRecordingSink sink;
        EXPECT_FALSE(sel.OK());
        EXPECT_EQ(Shown(sink), c.expected);
        // A refusal must leave no trace: the acceptance counter stays 0 and the engine keeps its
        // mode, although the selected kind belongs to the hourly family.
        EXPECT_EQ(sel.accepted, 0);
        EXPECT_EQ(sel.engine.calcMode, 0);
    }
    TMeteoDBSelection sel(s, engine);
    // A table that counts as loaded but has no rows leaves no station to choose, and OK refuses
    // that.
    SetTable(sel.setubi, 12, {});
    sel.SelectDatabase(Item(sel, 12));
    TRecordingSink sink;
    EXPECT_FALSE(sel.OK());
    EXPECT_EQ(Shown(sink), "Error Data");

    TMeteoDBSelection emptyEdit(s, engine);
    // The text is cleared without leaving the field, so no exit handler has restored it and OK has
    // to notice the empty edit itself.
    emptyEdit.SetMinutesText(kLon, "");
    EXPECT_FALSE(emptyEdit.OK());
    EXPECT_EQ(Shown(sink), "Error Data");
}

TEST_F(DbSelection, DegreeAndMinuteLimitsColourAndRestore) {
    Tsetubi s = Japanese();
    s.siteLatitude = 35.5;
    TMeteoDBSelection sel(s, {});
    EXPECT_EQ(sel.position[kLat].degrees, "35");
    EXPECT_EQ(sel.position[kLat].minutes, "30.0");

    // Degrees and minutes are judged together: 90 with the remaining 30.0 minutes would be 90.5,
    // beyond the pole. Typing colours the field, and leaving it brings back 35 without touching
    // the stored latitude.
    sel.SetDegreesText(kLat, "90");
    EXPECT_TRUE(sel.position[kLat].degreesYellow);
    sel.DegreeExit(kLat);
    EXPECT_EQ(sel.position[kLat].degrees, "35");
    EXPECT_FALSE(sel.position[kLat].degreesYellow);
    EXPECT_EQ(sel.setubi.siteLatitude, 35.5);

    sel.SetMinutesText(kLat, "0.0");
    sel.MinuteExit(kLat);
    EXPECT_EQ(sel.setubi.siteLatitude, 35.0);
    // With the minutes at 0.0 the same 90 is exactly the limit and is accepted.
    sel.SetDegreesText(kLat, "90");
    EXPECT_FALSE(sel.position[kLat].degreesYellow);
    sel.DegreeExit(kLat);
    EXPECT_EQ(sel.setubi.siteLatitude, 90.0);
    // A tenth of a minute above 90 degrees is already too much, so the minutes go back to 0.0.
    sel.SetMinutesText(kLat, "0.1");
    EXPECT_TRUE(sel.position[kLat].minutesYellow);
    sel.MinuteExit(kLat);
    EXPECT_EQ(sel.position[kLat].minutes, "0.0");
    sel.SetDegreesText(kLat, "91");
    sel.DegreeExit(kLat);
    EXPECT_EQ(sel.position[kLat].degrees, "90");

    // Texts that are no numbers bring back the stored value.
    sel.SetDegreesText(kLon, "1x");
    sel.DegreeExit(kLon);
    EXPECT_EQ(sel.position[kLon].degrees, "135");
    const double lon = sel.setubi.siteLongitude;
    // Leaving the degree field also reads the minutes. Since "abc" is no number, the stored
    // longitude stays and the minutes text is rewritten from it as 44.0.
    sel.SetMinutesText(kLon, "abc");
    sel.DegreeExit(kLon);
    EXPECT_EQ(sel.setubi.siteLongitude, lon);
    EXPECT_EQ(sel.position[kLon].minutes, "44.0");
    // Minutes are kept to one decimal, and the stored value follows the shown text: 12.34 becomes
    // 12.3 and the longitude 135 + 12.3 / 60 = 135.205.
    sel.SetMinutesText(kLon, "12.34");
    sel.MinuteExit(kLon);
    EXPECT_EQ(sel.position[kLon].minutes, "12.3");
    EXPECT_DOUBLE_EQ(sel.setubi.siteLongitude, 135 + 12.3 / 60);
    // Minutes must stay below 60; a full 60 is refused and not carried into the degrees.
    sel.SetMinutesText(kLon, "60");
    sel.MinuteExit(kLon);
    EXPECT_EQ(sel.position[kLon].minutes, "12.3");
}

TEST_F(DbSelection, PositionsShowHemisphereAndCarryRoundedMinutes) {
    struct Case {
        double latitude;
        int hemisphere;
        const char* degrees;
        const char* minutes;
    };
    // For -33.5 the sign moves to the hemisphere index and the degrees show 33. For 35.9995 the
    // minutes are 59.97, which would round to 60.0, so they carry and show 36 and 0.0. For 35.99
    // they are 59.4 and stay.
    for (const Case& c : {Case{-33.5, 1, "33", "30.0"}, Case{35.9995, 0, "36", "0.0"},
                          Case{35.99, 0, "35", "59.4"}}) {
        Tsetubi s = Japanese();
        s.siteLatitude = c.latitude;
        TMeteoDBSelection sel(s, {});
        EXPECT_EQ(sel.position[kLat].hemisphere, c.hemisphere) << c.latitude;
        EXPECT_EQ(sel.position[kLat].degrees, c.degrees) << c.latitude;
        EXPECT_EQ(sel.position[kLat].minutes, c.minutes) << c.latitude;
    }
}

// A station preselected in place of a stored one that its list lacks shows
// its own position, not the stored site; the stored station keeps the site.
TEST_F(DbSelection, APreselectedStationShowsItsPosition) {
    Tsetubi s = Japanese();
    // A latitude far from any Japanese station makes it visible whether the site or the station
    // position is used.
    s.siteLatitude = -10.0;
    const TMeteoDBSelection stored(s, {});
    EXPECT_EQ(stored.setubi.siteLatitude, -10.0);
    s.placeName = "no such station";
    TMeteoDBSelection sel(s, {});
    ASSERT_FALSE(sel.setubi.placeName.empty());
    EXPECT_NE(sel.setubi.placeName, "no such station");
    // Since the unknown station was replaced, the site moves from -10 to the new station's
    // latitude and the hemisphere changes to north.
    EXPECT_EQ(sel.setubi.siteLatitude, sel.setubi.stationLatitude);
    EXPECT_EQ(sel.position[kLat].hemisphere, 0);
}

TEST_F(DbSelection, SameNamedStationsEachSelectTheirOwnRow) {
    const Tsetubi s = Japanese();
    TMeteoDBSelection sel(s, {});
    // Both rows have the same region and place name and differ only in prefecture and position. A
    // lookup by place name alone would find the first row for both.
    SetTable(sel.setubi, 12,
             {Row(3, "埼玉県", "府中", 35.9, 139.6), Row(3, "東京都", "府中", 35.67, 139.48)});
    sel.SelectDatabase(Item(sel, 12));
    sel.SelectRegion(3);
    ASSERT_EQ(sel.prefectureItems, (std::vector<std::string>{"埼玉県", "東京都"}));
    sel.SelectPrefecture(1);
    // Index 1 is the second prefecture in the list, so the second row must be chosen, with
    // latitude 35.67.
    EXPECT_EQ(sel.setubi.stationLatitude, 35.67);
    EXPECT_EQ(sel.setubi.siteLatitude, 35.67); // armed: the chosen station moves the site
    sel.SelectPrefecture(0);
    EXPECT_EQ(sel.setubi.stationLatitude, 35.9);
    // After OK the prefecture is stored along with the place name, because the name alone would
    // not tell the two stations apart.
    ASSERT_TRUE(sel.OK());
    EXPECT_EQ(sel.setubi.areaName, "埼玉県");
    EXPECT_EQ(sel.setubi.placeName, "府中");
}

TEST_F(DbSelection, RefillsKeepTheTypedSite) {
    Tsetubi s = Japanese();
    TMeteoDBSelection sel(s, {});
    sel.SetDegreesText(kLat, "40");
    sel.DegreeExit(kLat);
    const double lat = sel.setubi.siteLatitude;
    // Typing 40 replaces just the degrees. The stored minutes, shown as 1.0, remain, which gives
    // 40 + 1 / 60.
    ASSERT_NEAR(lat, 40 + 1.0 / 60, 1e-12);
    // Activate fills the lists again, which selects a station again. Unlike a choice made by the
    // user, this must not move the site.
    sel.Activate();
    EXPECT_EQ(sel.setubi.siteLatitude, lat);
    EXPECT_EQ(sel.position[kLat].degrees, "40");
    sel.SelectDatabase(Item(sel, 8)); // the user table is reloaded on the way
    sel.SelectDatabase(Item(sel, 12));
    EXPECT_EQ(sel.setubi.siteLatitude, lat);

    // The nearest station to the typed point; the site stays as typed.
    SetTable(sel.setubi, 12,
             {Row(6, "京都府", "京都", 35.0, 135.7), Row(0, "北海道", "札幌", 43, 141.3)});
    sel.SelectDatabase(Item(sel, 12));
    // The typed point is about 42.02 north and 135.73 east. Sapporo lies roughly one degree north
    // and under six degrees east of it, Kyoto seven degrees south, so Sapporo is nearer.
    sel.SetDegreesText(kLat, "42");
    sel.DegreeExit(kLat);
    const double typed = sel.setubi.siteLatitude;
    sel.ReflectPosition();
    EXPECT_EQ(sel.setubi.placeName, "札幌");
    EXPECT_EQ(sel.highlightedRegion, 0);
    // Reflecting the position chooses a station for the site and does not move the site to the
    // station; the same must still hold after OK.
    EXPECT_EQ(sel.setubi.siteLatitude, typed);
    EXPECT_EQ(sel.position[kLat].degrees, "42");
    ASSERT_TRUE(sel.OK());
    EXPECT_EQ(sel.setubi.siteLatitude, typed);
}

TEST_F(DbSelection, MeasuredFileRules) {
    Tsetubi s = Japanese();
    const std::string csv = (root_ / "meas.csv").string();
    const std::string has = (root_ / "w.HAS").string();
    // The content does not matter to these rules, but the files must exist, since a missing one is
    // refused.
    WriteFile(csv, "x");
    WriteFile(has, "x");
    TEngineWeatherSettings engine;
    engine.useJwaFile = true;
    engine.weatherFilePath = csv;
    TMeteoDBSelection sel(s, engine);
    // A file given through useJwaFile shows up in the same check box and text field as a measured
    // file.
    EXPECT_TRUE(sel.measuredChecked);
    EXPECT_EQ(sel.measuredText, csv);
    EXPECT_TRUE(sel.measuredKindEnabled);
    // Unchecking empties the field but keeps the accepted path, so checking again brings it back.
    sel.SetMeasuredChecked(false);
    EXPECT_EQ(sel.measuredText, "");
    EXPECT_FALSE(sel.measuredInputsEnabled);
    sel.SetMeasuredChecked(true);
    EXPECT_EQ(sel.measuredText, csv);

    // Neither path exists, and the second has an unsuitable extension as well. Both times the last
    // accepted file returns to the field.
    for (const std::string& bad :
         {(root_ / "missing.csv").string(), (root_ / "meas.txt").string()}) {
        sel.SetMeasuredText(bad);
        sel.CheckMeasuredFile();
        EXPECT_EQ(sel.measuredText, csv);
    }
    {
        TRecordingSink sink;
        // The path is 605 characters long. It is refused as well, and this time the user gets
        // exactly one message.
        sel.SetMeasuredText("/" + std::string(600, 'a') + ".csv");
        sel.CheckMeasuredFile();
        EXPECT_EQ(sel.measuredText, csv);
        EXPECT_EQ(sink.Shown().size(), 1u);
    }
    sel.SetMeasuredText(has);
    sel.CheckMeasuredFile();
    // The extension decides what the file is: a .HAS file is used as HASP data, so the choice of
    // irradiance kind is switched off. The index set next is still handed to the engine.
    EXPECT_FALSE(sel.measuredKindEnabled);
    sel.SetMeasuredKindIndex(1);
    ASSERT_TRUE(sel.OK());
    EXPECT_TRUE(sel.engine.useHaspFile);
    EXPECT_FALSE(sel.engine.useMeasuredFile);
    EXPECT_FALSE(sel.engine.useJwaFile); // never two weather files at once
    EXPECT_EQ(sel.engine.weatherFilePath, has);
    EXPECT_EQ(sel.engine.measuredKind, 1);

    // Checked without a file ever accepted.
    TEngineWeatherSettings none;
    // The flags claim two files at once but there is no path. The box opens checked, and OK
    // succeeds while clearing both flags, so the engine is not told to read a file without a name.
    none.useMeasuredFile = true;
    none.useHaspFile = true;
    TMeteoDBSelection empty(s, none);
    EXPECT_TRUE(empty.measuredChecked);
    ASSERT_TRUE(empty.OK());
    EXPECT_FALSE(empty.engine.useMeasuredFile);
    EXPECT_FALSE(empty.engine.useHaspFile);
    EXPECT_EQ(empty.engine.weatherFilePath, "");
}

// The measured weather file's name is kept in the project in the edition's
// code page: a name with a character the page cannot hold is refused where it
// is chosen, saying which, and the file accepted before stays; a name the
// page holds is taken. Both editions.
TEST_F(DbSelection, AMeasuredFileNameTheCodePageCannotHoldIsRefused) {
    using Platform::Codec::TCodePage;
    Tsetubi s = Japanese();
    const std::string plain = (root_ / "meas.csv").string();
    const std::string japanese = (root_ / "\u6e2c\u5b9a.csv").string();
    const std::string accented = (root_ / "m\u00e9sure.csv").string();
    // All three files exist, so a refusal below can only come from the name and not from a missing
    // file.
    for (const std::string& file : {plain, japanese, accented}) {
        WriteFile(file, "x");
    }
    const struct {
        TCodePage page;
        std::string chosen;
        const char* named; // nullptr: the page holds the whole name
    } cases[] = {
        {TCodePage::Cp1252, japanese, "\u6e2c"},
        {TCodePage::Cp1252, accented, nullptr},
        {TCodePage::Cp932, accented, "\u00e9"},
        {TCodePage::Cp932, japanese, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen + (c.page == TCodePage::Cp932 ? " (CP932)" : " (CP1252)"));
        // The scope must be in place before the selection is made and has to last through
        // CheckMeasuredFile and OK, because the name is judged against the page active at that
        // time.
        const PlatformTest::TCodePageScope page(c.page);
        TEngineWeatherSettings engine;
        engine.useMeasuredFile = true;
        engine.weatherFilePath = plain;
        TMeteoDBSelection sel(s, engine);
        TRecordingSink sink;
        sel.SetMeasuredText(c.chosen);
        sel.CheckMeasuredFile();
        // OK succeeds even after a refusal, since the field is back on the plain file accepted
        // earlier, and that path is what the engine receives.
        ASSERT_TRUE(sel.OK());
        if (c.named) {
            EXPECT_EQ(sink.Shown().size(), 1u);
            EXPECT_NE(Shown(sink).find(c.named), std::string::npos) << Shown(sink);
            EXPECT_EQ(sel.measuredText, plain);
            EXPECT_EQ(sel.engine.weatherFilePath, plain);
        } else {
            EXPECT_TRUE(sink.Shown().empty());
            EXPECT_EQ(sel.engine.weatherFilePath, c.chosen);
        }
    }
}

TEST_F(DbSelection, RegionLabelsSelectAndReadTheirMapSettings) {
    Tsetubi s = Settings("JPN", Data("stations/jpn"));
    TMeteoDBSelection sel(s, {});
    ASSERT_EQ(sel.highlightedRegion, 6);
    // The first click on a label selects its region and refills the prefecture list. A click on
    // the label already highlighted asks for the map instead.
    sel.RegionLabelClick(3);
    EXPECT_EQ(sel.highlightedRegion, 3);
    EXPECT_EQ(sel.prefectureItems, std::vector<std::string>{"東京都"});
    // Without a map browser the highlighted label opens nothing and warns of nothing.
    TRecordingSink sink;
    sel.RegionLabelClick(3);
    EXPECT_TRUE(sink.Shown().empty());

    // The map settings are read from setting.ini in the program folder, so the folder is set and
    // the file written before they are requested.
    SetProgramFolder(root_.string());
    WriteFile(root_ / "setting.ini",
              "[FrameMeteoDBSelect]\nTiiki3=35.6,139.7,10\nNA=\"40, -100\" 5\nDefault=1,2,3\n");
    // The first argument picks the key family: false with 3 reads Tiiki3, true with 1 reads NA and
    // true with 0 reads Default. Commas and blanks both separate values, while quotes hold "40,
    // -100" together as one.
    EXPECT_EQ(Meteo::GetRegionMapSettings(false, 3),
              (std::vector<std::string>{"35.6", "139.7", "10"}));
    EXPECT_EQ(Meteo::GetRegionMapSettings(true, 1), (std::vector<std::string>{"40, -100", "5"}));
    EXPECT_EQ(Meteo::GetRegionMapSettings(true, 0), (std::vector<std::string>{"1", "2", "3"}));
    // There is no Tiiki4 entry, and the answer is empty rather than the Default values.
    EXPECT_TRUE(Meteo::GetRegionMapSettings(false, 4).empty());
    // Region 3 is still highlighted, so this click takes the map path and picks up the three
    // values of Tiiki3.
    sel.RegionLabelClick(3);
    EXPECT_EQ(sel.MapSettings().size(), 3u);
}

TEST_F(DbSelection, OnlyOkWritesTheCopies) {
    Tsetubi s = Japanese();
    const double lat = s.siteLatitude;
    TEngineWeatherSettings engine;
    engine.calcMode = 1;
    TMeteoDBSelection sel(s, engine);
    // Position and database are both changed and then left without OK. The caller's settings and
    // engine must look as they did before, which is what lets a dialog be cancelled without any
    // undoing.
    sel.SetDegreesText(kLat, "10");
    sel.DegreeExit(kLat);
    sel.SelectDatabase(Item(sel, 2));
    EXPECT_EQ(s.siteLatitude, lat);
    EXPECT_EQ(s.meteoDB, 12);
    EXPECT_EQ(engine.calcMode, 1);
    EXPECT_EQ(sel.accepted, 0);
}

// The folder box opens on the folder of the settings it is given, whatever
// kind is chosen: the edition's folder (TMY3 outside "JPN", METPV in "JPN")
// for a kind without a folder of its own.
TEST_F(DbSelection, TheFolderShownIsTheGivenSettingsFolder) {
    struct Case {
        const char* locale;
        const char* folder;
        Meteo::EMeteoDB kind;
        const char* shown;
    };
    for (const Case& c : {Case{"USA", "stations/other", 12, "/given/tmy3"},
                          Case{"USA", "stations/other", 9, "/given/tmy3"},
                          Case{"JPN", "stations/jpn", 12, "/given/metpv"},
                          Case{"JPN", "stations/jpn", 2, "/given/metpv"}}) {
        SCOPED_TRACE(std::string(c.locale) + " kind " + std::to_string(c.kind));
        Tsetubi s = Settings(c.locale, Data(c.folder));
        // Both folders are filled in each case, so the one shown reveals the choice made and an
        // empty setting cannot hide a wrong one.
        s.tmy3Folder = "/given/tmy3";
        s.SetMetpvFolder("/given/metpv");
        s.meteoDB = c.kind;
        const TMeteoDBSelection sel(s, TEngineWeatherSettings{});
        // Some kinds are replaced on opening, so this makes sure the folder below belongs to the
        // kind under test.
        ASSERT_EQ(sel.setubi.meteoDB, c.kind);
        EXPECT_EQ(sel.folderText, c.shown);
    }
}

}  // namespace weather_meteodbselection_test_file
