// A fresh installation as a user meets it: the program folder holds the
// bundled data, the user's settings and documents folders are empty. The
// program asks nothing at start-up, and a project gives one yield whether
// the window or batch mode computes it.

#include "app/moduleconversion.h"
#include "app/startupdata.h"
#include "app/tests/appfixture.h"
#include "app/tests/damagedtariff.h"
#include "document/kage.h"
#include "economics/companytariff.h"
#include "economics/econo.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "platform/tests/noreadaccess.h"
#include "reports/econochohyo.h"
#include "yield/headlessrundisplay.h"
#include "yield/watt.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>

extern char** environ;

namespace app_freshinstall_test_file {

namespace {

using namespace AppTest;

class FreshInstallation : public TAppFixture {
protected:
    FreshInstallation() {
        // An installation's program folder: the bundled data, with what the
        // program writes beside itself kept in the test's folder.
        for (const auto& entry : fs::directory_iterator(VSM_DATA_DIR)) {
            fs::create_symlink(entry.path(), fs::path(root_) / "program" / entry.path().filename());
        }
        setenv("VESMIRA_DATA_DIR", (root_ + "/program").c_str(), 1);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            if (const char* value = std::getenv(name)) {
                display_.emplace_back(name, value);
            }
            unsetenv(name);
        }
    }
    ~FreshInstallation() override {
        unsetenv("VESMIRA_DATA_DIR");
        for (const auto& [name, value] : display_) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }

    // The edition of the installation: its settings file's locale.
    void Edition(const std::string& locale) {
        Put(ProgramFile("setting.ini"), "[Localization]\r\nLocale=" + locale + "\r\n");
        Platform::SetActiveLocale(locale);
    }

    // The program in batch mode on a command file; the exit status, standard
    // output in stdout_ and standard error in stderr_.
    int Batch(const std::string& commands) {
        Put(Work("commands.txt"), commands);
        std::vector<char*> argv{const_cast<char*>(VSM_VESMIRA_PATH), const_cast<char*>("--bat"),
                                const_cast<char*>("commands.txt"), nullptr};
        const std::string out = root_ + "/stdout.txt";
        const std::string errors = root_ + "/stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addchdir_np(&actions, (root_ + "/work").c_str());
        pid_t child = 0;
        const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        int status = 0;
        waitpid(child, &status, 0);
        stdout_ = Bytes(out);
        stderr_ = Bytes(errors);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The year's AC energy as batch mode prints it.
    static std::string PrintedYear(double kwh) {
        char text[64];
        std::snprintf(text, sizeof text, "Annual AC energy: %.3f kWh", kwh);
        return text;
    }

    std::string stdout_;
    std::string stderr_;
    std::vector<std::pair<std::string, std::string>> display_;
};

} // namespace

TEST_F(FreshInstallation, NeitherEditionAsksAndTheWindowAndBatchModeGiveOneYear) {
    for (const char* locale : {"USA", "JPN"}) {
        SCOPED_TRACE(locale);
        Edition(locale);
        double windowYear = 0.0;
        {
            // The window's start-up: the databases, then the conversion of
            // modules not yet adjusted, which must find nothing to ask about.
            App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira"}, false});
            core.FinishInitialising();
            App::LoadStartupData(core);
            ASSERT_GT(core.ModuleDatabase.Modules.size(), 300u);
            EXPECT_EQ(core.ConvertModuleData(App::TModuleConversionDisplay{}), 0);
            EXPECT_EQ(Messages(), std::vector<std::string>{});
            ASSERT_TRUE(core.OpenDocumentFile(ProgramFile("samples/house.vsm")));
            THeadlessRunDisplay display;
            ASSERT_TRUE(core.CalculateYield(&display)) << ::testing::PrintToString(Messages());
            windowYear = core.GetWatt().GetAnnualAcEnergy();
        }
        ASSERT_EQ(Batch("OpenVsm samples/house.vsm\nCalculation\n"), 0) << stderr_;
        EXPECT_NE(stdout_.find(PrintedYear(windowYear)), std::string::npos)
            << stdout_ << " window: " << PrintedYear(windowYear);
        // Neither wrote a module database of its own into the user's folder.
        EXPECT_FALSE(Exists(GetSettingsDir() + "MODULE.MDL"));
    }
}

// A site moved far from its station: batch mode says so on a warning line
// naming the station, its distance and the site, and still runs.
TEST_F(FreshInstallation, BatchModeWarnsOfAFarStationAndRuns) {
    Edition("USA");
    {
        App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira"}, true});
        ASSERT_TRUE(core.OpenDocumentFile(ProgramFile("samples/house.vsm")));
        Tsetubi site = core.GetDocument()->GetSetubi();
        site.siteLatitude = 35.01;
        site.siteLongitude = 135.44;
        core.GetDocument()->SetSetubi(site);
        ASSERT_TRUE(core.WriteDocument(Work("far.vsm")));
    }
    ASSERT_EQ(Batch("OpenVsm " + Work("far.vsm") + "\nCalcSpecificDay 20130621\n"), 0) << stderr_;
    for (const char* part :
         {"The weather station GREENSBORO lies 11,300 km from the site", "(35\xC2\xB0"
                                                                         "0.6' N.L. 135\xC2\xB0"
                                                                         "26.4' E.L.)"}) {
        EXPECT_NE(stderr_.find(part), std::string::npos) << part << " in " << stderr_;
    }
    EXPECT_NE(stdout_.find("AC energy: "), std::string::npos) << stdout_;

    // On its own site the house runs without the warning.
    ASSERT_EQ(Batch("OpenVsm samples/house.vsm\nCalcSpecificDay 20130621\n"), 0) << stderr_;
    EXPECT_EQ(stderr_.find("GREENSBORO"), std::string::npos) << stderr_;

    // Another station's TMY3 file in place of the site's: the warning names
    // the file and the place its header gives, at that place's distance.
    fs::remove(ProgramFile("TMY3"));
    fs::create_directories(ProgramFile("TMY3"));
    for (const auto& entry : fs::directory_iterator(fs::path(VSM_DATA_DIR) / "TMY3")) {
        fs::copy_file(entry.path(), ProgramFile("TMY3/" + entry.path().filename().string()));
    }
    std::string weather = Bytes(ProgramFile("TMY3/723170TY.csv"));
    weather.replace(0, weather.find_first_of("\r\n"),
                    "703165,\"SAND POINT\",AK,-5.0,55.317,-160.517,7");
    Put(ProgramFile("TMY3/723170TY.csv"), weather);
    ASSERT_EQ(Batch("OpenVsm samples/house.vsm\nCalcSpecificDay 20130621\n"), 0) << stderr_;
    EXPECT_NE(stderr_.find("The weather file 723170TY.csv was measured at SAND POINT, 6,222 km "
                           "from the site"),
              std::string::npos)
        << stderr_;
    EXPECT_EQ(stderr_.find("GREENSBORO"), std::string::npos) << stderr_;
}

// Batch mode refuses what Calculate refuses: the house with its arrays laid
// flat into its roof, and a tilt below 0 that the array dialog would not
// take. Both yield commands fail at their line with the window's message and
// exit with 1 without a result.
TEST_F(FreshInstallation, BatchModeRefusesTheRunsThatCalculateRefuses) {
    Edition("USA");
    const struct {
        const char* tilt;
        const char* run;
        const char* message;
    } cases[] = {
        {"0", "Calculation", "Cannot run: PV arrays overlap."},
        {"0", "CalcSpecificDay 20130621", "Cannot run: PV arrays overlap."},
        {"-1", "Calculation", "Invalid tilt angle."},
        {"-1", "CalcSpecificDay 20130621", "Invalid tilt angle."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tilt) + " " + c.run);
        EXPECT_EQ(Batch(std::string("OpenVsm samples/house.vsm\nSetArrayTilt ALL ") + c.tilt +
                        "\n" + c.run + "\n"),
                  1)
            << stderr_;
        EXPECT_NE(stderr_.find("Command file " + Work("commands.txt") + ", line 3: " + c.message),
                  std::string::npos)
            << stderr_;
        EXPECT_EQ(stdout_.find("AC energy"), std::string::npos) << stdout_;
    }
    // Just above flat the arrays leave the roof and the day runs.
    ASSERT_EQ(Batch("OpenVsm samples/house.vsm\nSetArrayTilt ALL 0.01\nCalcSpecificDay 20130621\n"),
              0)
        << stderr_;
    EXPECT_NE(stdout_.find("AC energy: "), std::string::npos) << stdout_;
}

// A damaged tariff file in the settings folder is named where the economy
// prices without it: the price notice of the money (report title, graphs)
// names the file and the prices used instead in both editions, and batch mode
// warns with its path after the run, which still runs. Without the file
// neither says anything of it.
TEST_F(FreshInstallation, ADamagedTariffFileIsNamedWhereItPrices) {
    // The texts of the edition's language file, as the program reads them.
    struct TEditionTexts {
        TEditionTexts() { Translation::StartTransString(ProgramFolder()); }
        ~TEditionTexts() { Translation::ResetTransString(); }
    };
    struct TEdition {
        const char* locale;
        std::string notice;
    };
    const TEdition editions[] = {
        {"USA", "prices set in Load consumption, as the tariff file PowerPriceInfo.set is damaged"},
        {"JPN", "負荷電力量設定の単価(料金ファイル PowerPriceInfo.set が壊れているため)"},
    };
    for (const TEdition& edition : editions) {
        SCOPED_TRACE(edition.locale);
        Edition(edition.locale);
        const TEditionTexts texts;
        const std::string path = GetSettingsDir() + Tariff::kResidentialFileName;
        App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira"}, true});
        core.FinishInitialising();
        App::LoadStartupData(core);
        ASSERT_TRUE(core.OpenDocumentFile(ProgramFile("samples/house.vsm")));
        THeadlessRunDisplay display;
        fs::remove(path);
        // The twelve representative days: a whole year, whose money names no
        // period beside its prices.
        ASSERT_TRUE(CalculateTwelveDays(core, 2013, &display));
        const std::string plain = core.GetEcono().PriceNotice();
        EXPECT_EQ(plain.find("PowerPriceInfo"), std::string::npos) << plain;
        EXPECT_EQ(core.GetEcono().DamagedTariffWarning(), "");

        fs::create_directories(GetSettingsDir());
        Put(path, AppTest::DamagedResidentialTariffFile(core.GetEcono().Tariff.CompanyIndex));
        ASSERT_TRUE(CalculateTwelveDays(core, 2013, &display));
        EXPECT_EQ(core.GetEcono().PriceNotice(), edition.notice);
        EXPECT_EQ(core.GetEconomyReport().TitleLine(), edition.notice);
        EXPECT_NE(core.GetEcono().DamagedTariffWarning().find(path), std::string::npos)
            << core.GetEcono().DamagedTariffWarning();
        fs::remove(path);
    }

    Edition("USA");
    const std::string path = GetSettingsDir() + Tariff::kResidentialFileName;
    fs::create_directories(GetSettingsDir());
    Put(path, AppTest::DamagedResidentialTariffFile(TCompanyPowerPrice::kDefaultCompany));
    ASSERT_EQ(Batch("OpenVsm samples/house.vsm\nCalcSpecificDay 20130621\n"), 0) << stderr_;
    EXPECT_NE(stderr_.find("The tariff file " + path +
                           " is damaged: the economy was priced with the prices set in Load "
                           "consumption instead."),
              std::string::npos)
        << stderr_;
    EXPECT_NE(stdout_.find("AC energy: "), std::string::npos) << stdout_;
    fs::remove(path);
    ASSERT_EQ(Batch("OpenVsm samples/house.vsm\nCalcSpecificDay 20130621\n"), 0) << stderr_;
    EXPECT_EQ(stderr_.find("tariff file"), std::string::npos) << stderr_;
}

// The user's tariff file in the settings folder that stands there and cannot
// be read (a folder in its place, read permission denied) is not taken for a
// missing one: the run prices without it, as without a file, and says so in
// both editions, the price notice of the money naming the file and batch mode
// warning with its path and why after the run, which still runs. What stands
// at the path is left as it was.
TEST_F(FreshInstallation, AnUnreadableTariffFileIsNamedWhereItPrices) {
    struct TEditionTexts {
        TEditionTexts() { Translation::StartTransString(ProgramFolder()); }
        ~TEditionTexts() { Translation::ResetTransString(); }
    };
    struct TEdition {
        const char* locale;
        std::string notice;
        std::string folderReason;
        std::string permissionReason;
        std::string warning; // before the path, between the path and the reason, after it
        std::string between;
        std::string after;
    };
    const TEdition editions[] = {
        {"USA", "prices set in Load consumption, as the tariff file PowerPriceInfo.set cannot be read",
         "a folder of that name is in the way", "permission to read it denied",
         "The tariff file ", " cannot be read (",
         "): the economy was priced with the prices set in Load consumption instead. The file "
         "was not written."},
        {"JPN", "負荷電力量設定の単価(料金ファイル PowerPriceInfo.set を読み込めないため)",
         "同じ名前のフォルダーがあります", "読み取りのアクセスが拒否されました", "料金ファイル ",
         " を読み込めない(",
         ")ため、経済性は代わりに負荷電力量設定の単価で計算しました。このファイルは書き換えていません。"},
    };
    const std::string bytes =
        AppTest::DamagedResidentialTariffFile(TCompanyPowerPrice::kDefaultCompany);
    for (const TEdition& edition : editions) {
        SCOPED_TRACE(edition.locale);
        Edition(edition.locale);
        // Each edition has its settings folder.
        const std::string path = GetSettingsDir() + Tariff::kResidentialFileName;
        {
            const TEditionTexts texts;
            App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira"}, true});
            core.FinishInitialising();
            App::LoadStartupData(core);
            ASSERT_TRUE(core.OpenDocumentFile(ProgramFile("samples/house.vsm")));
            THeadlessRunDisplay display;
            fs::create_directories(GetSettingsDir());

            // A folder in the file's place.
            fs::create_directories(path + "/inside");
            ASSERT_TRUE(CalculateTwelveDays(core, 2013, &display));
            EXPECT_EQ(core.GetEcono().PriceNotice(), edition.notice);
            EXPECT_EQ(core.GetEconomyReport().TitleLine(), edition.notice);
            EXPECT_EQ(core.GetEcono().DamagedTariffWarning(),
                      edition.warning + path + edition.between + edition.folderReason +
                          edition.after);
            EXPECT_TRUE(fs::is_directory(path + "/inside"));
            fs::remove_all(path);

            // A file without read permission, as one who may not read it
            // (mode 0200: the folder and the file may still be written).
            Put(path, bytes);
            fs::permissions(path, fs::perms::owner_write);
            fs::permissions(GetSettingsDir(), fs::perms::all);
            {
                const TNoReadAccess nobody;
                ASSERT_TRUE(CalculateTwelveDays(core, 2013, &display));
            }
            EXPECT_EQ(core.GetEcono().PriceNotice(), edition.notice);
            EXPECT_EQ(core.GetEcono().DamagedTariffWarning(),
                      edition.warning + path + edition.between + edition.permissionReason +
                          edition.after);
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(Bytes(path), bytes);
            fs::remove(path);

            // Readable again: nothing of it said.
            ASSERT_TRUE(CalculateTwelveDays(core, 2013, &display));
            EXPECT_EQ(core.GetEcono().DamagedTariffWarning(), "");
        }

        fs::create_directories(path + "/inside");
        ASSERT_EQ(Batch("OpenVsm samples/house.vsm\nCalcSpecificDay 20130621\n"), 0) << stderr_;
        EXPECT_NE(stderr_.find(edition.warning + path + edition.between + edition.folderReason +
                               edition.after),
                  std::string::npos)
            << stderr_;
        EXPECT_NE(stdout_.find("AC energy: "), std::string::npos) << stdout_;
        EXPECT_TRUE(fs::is_directory(path + "/inside"));
        fs::remove_all(path);
    }
}

} // namespace app_freshinstall_test_file
