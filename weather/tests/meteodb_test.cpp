/*
 * Checks the tables that turn a weather database kind into a display name, a station file, a list
 * of data files and a position in the selection list, and also the start of the import program.
 * File names and the index table depend on the active locale, so each test sets it before asking.
 * That locale, the program folder, the launcher and the documents variable are shared by the whole
 * process. The fixture puts back the locale and clears the variable, while the launch test handles
 * the program folder and launcher itself.
 */
#include "weather/meteodb.h"

#include "core/programstate.h"
#include "core/tests/recordingsink.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace weather_meteodb_test_file {

namespace fs = std::filesystem;

namespace {

// Gives each test an empty documents folder of its own under the temporary directory, so the
// user's real weather folder is not touched.
class MeteoDBTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Platform::ActiveLocale();
        // The process id keeps test programs running side by side out of each other's folder.
        // Anything left there by an earlier run with the same id is removed before use.
        root_ = fs::temp_directory_path() / ("vsm_meteodb_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        setenv("XDG_DOCUMENTS_DIR", (root_ / "docs").c_str(), 1);
    }
    void TearDown() override {
        Platform::SetActiveLocale(saved_);
        unsetenv("XDG_DOCUMENTS_DIR");
        fs::remove_all(root_);
    }
    std::string saved_;
    fs::path root_;
};

} // namespace

TEST_F(MeteoDBTest, DisplayNames) {
    // Kinds 8 and 13 share a name, so a name cannot be turned back into a kind. The entries -1 and
    // 14 lie just outside the valid range.
    const struct {
        int kind;
        const char* name;
    } cases[] = {
        {0, "225 area"},    {1, "801 area"},     {2, "METPV-1"},      {3, "METPV-2"},
        {4, "METPV-3"},     {5, "1600 Points"},  {6, "HASP"},         {7, "Additional Points"},
        {8, "Import Data"}, {9, "TMY3"},         {10, "METPV-11"},    {11, "JWA"},
        {12, "MONSOLA11"},  {13, "Import Data"}, {-1, "Not defined"}, {14, "Not defined"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Meteo::GetMeteoDBName(c.kind), c.name) << c.kind;
    }
}

TEST_F(MeteoDBTest, StationFilesByKindAndLocale) {
    Platform::SetActiveLocale("USA");
    // Kinds 6 and 11 are valid but have no station list, and they answer with an empty name just
    // as the unknown kinds 20 and -1 do.
    for (int kind : {6, 11, 20, -1}) {
        EXPECT_EQ(Meteo::GetStationFileName(kind), "") << kind;
    }
    // METPV-1 and METPV-2 use one station list. Kind 0 keeps its Japanese file name even under
    // "USA", whereas kinds 10 and 12 change theirs with the locale.
    EXPECT_EQ(Meteo::GetStationFileName(2), Meteo::GetStationFileName(3));
    EXPECT_EQ(Meteo::GetStationFileName(0), "Meteo_data\\日射量.CSV");
    EXPECT_EQ(Meteo::GetStationFileName(9), "TMY3_StationsMeta.csv");
    EXPECT_EQ(Meteo::GetStationFileName(10), "Meteo_data\\METPV11titen.CSV");
    EXPECT_EQ(Meteo::GetStationFileName(12), "Meteo_data\\NisshaMON11.CSV");
    Platform::SetActiveLocale("JPN");
    EXPECT_EQ(Meteo::GetStationFileName(10), "Meteo_data\\METPV11地点.CSV");
    EXPECT_EQ(Meteo::GetStationFileName(12), "Meteo_data\\日射量MON11.CSV");

    // The user tables lie in the user's weather folder, which asking creates.
    const fs::path meteo = root_ / "docs" / "Vesmira 4.4" / "Meteo";
    // This has to be checked before the name is requested, since the request itself creates the
    // folder.
    EXPECT_FALSE(fs::exists(meteo));
    EXPECT_EQ(Meteo::GetStationFileName(8), (meteo / "titen_USER.CSV").string());
    EXPECT_TRUE(fs::is_directory(meteo));
    EXPECT_EQ(Meteo::GetStationFileName(13), (meteo / "titen_USER_Hourly.CSV").string());
}

TEST_F(MeteoDBTest, DataFileListsKeepTheirPositionsAndSpelling) {
    Platform::SetActiveLocale("USA");
    const auto a = Meteo::GetDataFileNames(5);
    const auto b = Meteo::GetDataFileNames(7);
    const auto c = Meteo::GetDataFileNames(8);
    ASSERT_EQ(a.size(), 8u);
    ASSERT_EQ(b.size(), 8u);
    ASSERT_EQ(c.size(), 8u);
    // The annealing file is spelled "Anneal" for kind 5 but "Aneal" for kinds 7 and 8. These are
    // names of files on disk, so evening out the spelling would make the lookup miss them. The
    // user list also has a different folder and a forward slash.
    EXPECT_EQ(a[6], "Meteo_data\\Anneal.CSV");
    EXPECT_EQ(b[6], "Meteo_data\\Aneal_ADD.CSV");
    EXPECT_EQ(c[6], "Meteo/Aneal_USER.CSV");
    EXPECT_EQ(a[1], "Meteo_data\\Nissha.CSV");
    EXPECT_EQ(c[0], "Meteo/Temperature_USER.CSV");
    EXPECT_EQ(b[7], "Meteo_data\\Spectrum_ADD.CSV");

    const auto d = Meteo::GetDataFileNames(12);
    ASSERT_EQ(d.size(), 12u);
    // Both locales must give twelve names in the same order, because position 2 or 11 has to mean
    // the same file in each.
    EXPECT_EQ(d[2], "Meteo_data\\NisshaMON11.CSV");
    EXPECT_EQ(d[11], "Meteo_data\\SanranNisshaMON11.CSV");
    Platform::SetActiveLocale("JPN");
    const auto dj = Meteo::GetDataFileNames(12);
    ASSERT_EQ(dj.size(), 12u);
    EXPECT_EQ(dj[2], "Meteo_data\\日射量MON11.CSV");
    EXPECT_EQ(dj[11], "Meteo_data\\散乱日射MON11.CSV");

    // Every other kind, valid or not, has the twelve-name default list.
    for (int kind : {0, 13, 9, 42}) {
        const auto names = Meteo::GetDataFileNames(kind);
        ASSERT_EQ(names.size(), 12u) << kind;
        EXPECT_EQ(names[2], "Meteo_data\\日射量801.CSV");
        EXPECT_EQ(names[11], "Meteo_data\\散乱日射.CSV");
    }
}

TEST_F(MeteoDBTest, IndexTablePerLocale) {
    // Before BuildForLocale there is no default kind to fall back on, so lookups give -1.
    Meteo::TMeteoDBIndexTable unbuilt;
    EXPECT_EQ(unbuilt.IndexOf(5), -1);
    EXPECT_EQ(unbuilt.KindAt(0), -1);
    EXPECT_EQ(unbuilt.Count(), 0);

    Platform::SetActiveLocale("JPN");
    Meteo::TMeteoDBIndexTable jp;
    jp.BuildForLocale();
    EXPECT_EQ(jp.defaultKind, 12);
    EXPECT_EQ(jp.Count(), 10);
    EXPECT_EQ(jp.IndexOf(12), 2);
    EXPECT_EQ(jp.IndexOf(13), 8);
    // Kind 7 is not in the Japanese list, as Contains shows below, so IndexOf answers with the
    // position of the default kind 12, which is 2. A caller that needs to know whether a kind is
    // offered must ask Contains.
    EXPECT_EQ(jp.IndexOf(7), 2);
    // With ten entries the last valid index is 9. Indexes 10 and -1 both give the default kind
    // rather than an error.
    EXPECT_EQ(jp.KindAt(10), 12);
    EXPECT_EQ(jp.KindAt(-1), 12);
    EXPECT_EQ(jp.KindAt(9), 9);
    EXPECT_TRUE(jp.AnyInCategory(7));
    EXPECT_FALSE(jp.AnyInCategory(2));
    EXPECT_TRUE(jp.Contains(13));
    EXPECT_FALSE(jp.Contains(7));

    Platform::SetActiveLocale("KOR");
    Meteo::TMeteoDBIndexTable kr;
    kr.BuildForLocale();
    EXPECT_EQ(kr.IndexOf(7), 1);
    EXPECT_EQ(kr.defaultKind, 5);
    Platform::SetActiveLocale("TWN");
    kr.BuildForLocale(); // rebuilding replaces the list
    // Had the second build appended to the Korean list, the count would be larger than 6.
    EXPECT_EQ(kr.Count(), 6);

    Platform::SetActiveLocale("USA");
    Meteo::TMeteoDBIndexTable other;
    other.BuildForLocale();
    // Neither 7 nor 6 is offered here, and both fall back to position 0, where "1600 Points"
    // stands.
    EXPECT_EQ(other.IndexOf(7), 0);
    EXPECT_EQ(other.IndexOf(6), 0);
    EXPECT_TRUE(other.AnyInCategory(3)); // MONSOLA11 and METPV-11 are Japanese
    EXPECT_FALSE(other.Contains(0));
    // The stale entry shows that the list is replaced, not extended; the return value is the
    // number of items written.
    std::vector<std::string> items = {"stale"};
    EXPECT_EQ(other.FillRadioItems(items), 5);
    EXPECT_EQ(items, (std::vector<std::string>{"1600 Points", "MONSOLA11", "METPV-11",
                                               "Import Data", "TMY3"}));

    Meteo::TMeteoDBIndexTable copy;
    copy = jp;
    EXPECT_EQ(copy.kinds, jp.kinds);
    EXPECT_EQ(copy.defaultKind, 12);
}

TEST_F(MeteoDBTest, ImportProgramLaunch) {
    TRecordingSink sink;
    const std::string savedFolder = ProgramFolder();
    SetProgramFolder((root_ / "prog").string());
    std::string launched;
    // The launcher keeps a reference to the local variable launched, so it must be replaced before
    // this test returns. The calls further down do that and leave no launcher set.
    Meteo::SetWeatherImportLauncher([&](const std::string& program) {
        launched = program;
        return true;
    });

    // Missing program: nothing is launched and the user is told.
    EXPECT_FALSE(Meteo::StartWeatherImportProgram());
    EXPECT_TRUE(launched.empty());
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
    EXPECT_NE(sink.Shown()[0].text.find("Ombrix"), std::string::npos);

    // Present, found whatever the case of its folder.
    fs::create_directories(root_ / "prog" / "meteo");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the program is looked for.
    std::ofstream(root_ / "prog" / "meteo" / "Ombrix") << "#!/bin/sh\n";
    EXPECT_TRUE(Meteo::StartWeatherImportProgram());
    // The launcher receives the path as it is spelled on disk, with the lower-case folder.
    EXPECT_EQ(launched, (root_ / "prog" / "meteo" / "Ombrix").string());
    EXPECT_EQ(sink.Shown().size(), 1u);

    // A launcher that fails and no launcher at all (headless) both report.
    Meteo::SetWeatherImportLauncher([](const std::string&) { return false; });
    EXPECT_FALSE(Meteo::StartWeatherImportProgram());
    Meteo::SetWeatherImportLauncher(nullptr);
    EXPECT_FALSE(Meteo::StartWeatherImportProgram());
    // One message came from the missing program and one from each of the two failed starts; the
    // successful start added none.
    EXPECT_EQ(sink.Shown().size(), 3u);
    SetProgramFolder(savedFolder);
}

}  // namespace weather_meteodb_test_file
