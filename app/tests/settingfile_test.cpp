#include "app/tests/appfixture.h"
#include "core/tests/filesizelimit.h"
#include "localisation/formattext.h"
#include "platform/tests/codepagescope.h"
#include "platform/tests/noreadaccess.h"
#include "reports/econochohyo.h"
#include "reports/powerchohyo.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

namespace app_settingfile_test_file {

namespace {

using namespace AppTest;
using namespace RecordBytes;
using App::TApplicationCore;

std::vector<int32_t> RecordTags(const std::string& bytes) {
    std::vector<int32_t> tags;
    std::size_t pos = 0;
    while (pos + 8 <= bytes.size()) {
        int32_t tag;
        int32_t length;
        std::memcpy(&tag, bytes.data() + pos, 4);
        std::memcpy(&length, bytes.data() + pos + 4, 4);
        tags.push_back(tag);
        pos += 8 + static_cast<std::size_t>(length);
    }
    return pos == bytes.size() ? tags : std::vector<int32_t>{};
}

std::string Values(int32_t first, int32_t count) {
    std::string bytes;
    for (int32_t i = 0; i < count; ++i) {
        bytes += Le32(first + i);
    }
    return bytes;
}

class SettingFile : public TAppFixture {
protected:
    std::string UserFile() const { return TApplicationCore::UserSettingPath(); }
    void PutUser(const std::string& bytes) { Put(UserFile(), bytes); }
    static std::string Version(int32_t v = 18) { return Section(0, Le32(v)); }
    // The bytes a record writer produces.
    std::string Written(const std::function<void(HBINFILE)>& write) const {
        const std::string path = root_ + "/record.bin";
        HBINFILE file = BinOpen(path, "wb");
        write(file);
        BinClose(file);
        return Bytes(path);
    }
};

TEST_F(SettingFile, NothingIsWrittenWhileInitialising) {
    TApplicationCore core;
    EXPECT_FALSE(Exists(UserFile()));
    EXPECT_FALSE(core.WriteSettingFile());
    core.FinishInitialising();
    EXPECT_TRUE(core.WriteSettingFile());
    EXPECT_TRUE(Exists(UserFile()));
}

// The payload of the first record with the tag; none when absent.
std::optional<std::string> RecordPayload(const std::string& bytes, int32_t wanted) {
    std::size_t pos = 0;
    while (pos + 8 <= bytes.size()) {
        int32_t tag;
        int32_t length;
        std::memcpy(&tag, bytes.data() + pos, 4);
        std::memcpy(&length, bytes.data() + pos + 4, 4);
        if (tag == wanted) {
            return bytes.substr(pos + 8, static_cast<std::size_t>(length));
        }
        pos += 8 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

TEST_F(SettingFile, AFreshStartShowsAndWritesMetresInBothEditions) {
    for (const char* locale : {"JPN", "USA"}) {
        SCOPED_TRACE(locale);
        Platform::SetActiveLocale(locale);
        std::filesystem::remove(UserFile());
        ResetGlobalUnitConverter();
        ASSERT_FALSE(GlobalUnitConverter().IsMetric());
        TApplicationCore core;
        EXPECT_TRUE(GlobalUnitConverter().IsMetric());
        core.FinishInitialising();
        ASSERT_TRUE(core.WriteSettingFile());
        EXPECT_EQ(RecordPayload(Bytes(UserFile()), 46), F64(1.0));
    }
}

TEST_F(SettingFile, EveryOwnerWritesItsRecordInOrderAndReadsItBack) {
    {
        TApplicationCore core;
        core.FinishInitialising();
        Tkage& doc = *core.GetDocument();
        TViewSetting& view = doc.ViewSetting;
        view.SiteCoordinatesVisible = false;
        view.ModulesVisible = false;
        view.SunVisible = true;
        view.SkyRadius = 150.75;
        view.ModuleColorMode = 2;
        view.UseOverlayForm = false;
        view.ObjectFocus = false;
        view.PlaceTimeMode = 3;
        doc.GetSun().SetRadius(33.5);
        doc.ShadeCurvePresets[1][5] = 77;
        doc.LegacyBlock.First = 5;
        doc.ComManager->SetMaxCount(50);
        core.SettingsFlag = true;
        core.PhotonData = true;
        core.PeriodChoicePanelVisible = true;
        core.TimeConfig.Longitude = 140.0f;
        core.CadOption.SnapRange = 7;
        core.GetAutoSave().SetEnabled(true);
        core.GetAutoSave().SetIntervalMinutes(2);
        Twatt& watt = core.GetWatt();
        watt.stdIntervalMinutes = 30;
        watt.stdShadowLinked = 0;
        watt.stdDisplayMode = 2;
        watt.showCadWindow = false;
        watt.stdJisCoefficients.ageing = 0.9;
        watt.lossFactors[1].IrrEffect.SetAnnual(0.85);
        core.GetIV().GlobalCurveOption = true;
        Tsetubi setubi = doc.GetSetubi();
        setubi.SetMetpvFolder("/data/metpv");
        setubi.tmy3Folder = "/data/tmy3";
        setubi.defaultAlbedo.SetAnnual(0.3);
        setubi.defaultUseSnowData = !setubi.defaultUseSnowData;
        doc.SetSetubi(setubi);
        GlobalUnitConverter().SetMetricFlag(false);
        App::ProgramValues().DocumentFolder = root_ + "/work";
        App::ProgramValues().ExportFolder = root_ + "/no such folder";
        ASSERT_TRUE(core.WriteSettingFile());
    }
    EXPECT_EQ(RecordTags(Bytes(UserFile())),
              (std::vector<int32_t>{0,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 17,
                                    18, 19, 20, 21, 26, 27, 29, 30, 31, 32, 33, 34, 35, 36,
                                    37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 1}));
    ResetGlobalUnitConverter();
    App::ResetProgramValues();
    App::InitProgramValues();

    TApplicationCore core;
    const Tkage& doc = *core.GetDocument();
    const TViewSetting& view = doc.ViewSetting;
    EXPECT_FALSE(view.SiteCoordinatesVisible);
    EXPECT_FALSE(view.ModulesVisible);
    EXPECT_TRUE(view.SunVisible);
    EXPECT_EQ(view.SkyRadius, 150.75);
    EXPECT_EQ(view.ModuleColorMode, 2);
    EXPECT_FALSE(view.UseOverlayForm);
    EXPECT_FALSE(view.ObjectFocus);
    EXPECT_EQ(view.PlaceTimeMode, 3);
    EXPECT_EQ(core.GetDocument()->GetSun().Radius, 33.5);
    EXPECT_EQ(doc.ShadeCurvePresets[1][5], 77);
    EXPECT_EQ(doc.LegacyBlock.First, 5);
    EXPECT_EQ(doc.ComManager->GetMaxCount(), 50u);
    EXPECT_TRUE(core.SettingsFlag);
    EXPECT_TRUE(core.PhotonData);
    EXPECT_TRUE(core.PeriodChoicePanelVisible);
    EXPECT_EQ(core.TimeConfig.Longitude, 140.0f);
    EXPECT_EQ(core.CadOption.SnapRange, 7);
    EXPECT_TRUE(core.GetAutoSave().IsEnabled());
    EXPECT_EQ(core.GetAutoSave().GetIntervalMinutes(), 2);
    EXPECT_FALSE(GlobalUnitConverter().IsMetric());
    const Twatt& watt = core.GetWatt();
    EXPECT_EQ(watt.stdIntervalMinutes, 30);
    EXPECT_EQ(watt.stdShadowLinked, 0);
    EXPECT_EQ(watt.stdDisplayMode, 2);
    EXPECT_FALSE(watt.showCadWindow);
    EXPECT_EQ(watt.stdJisCoefficients.ageing, 0.9);
    EXPECT_EQ(watt.lossFactors[1].IrrEffect.annualValue, 0.85);
    EXPECT_TRUE(core.GetIV().GlobalCurveOption);
    const bool snow = !Tsetubi().defaultUseSnowData;
    auto expectSiteDefaults = [&](const Tsetubi& setubi) {
        EXPECT_EQ(setubi.GetMetpvFolder(), "/data/metpv");
        EXPECT_EQ(setubi.tmy3Folder, "/data/tmy3");
        EXPECT_EQ(setubi.defaultAlbedo.annualValue, 0.3);
        EXPECT_EQ(setubi.defaultUseSnowData, snow);
    };
    expectSiteDefaults(doc.GetSetubi());
    // The settings outlive a new document.
    core.FileNew();
    expectSiteDefaults(core.GetDocument()->GetSetubi());
    EXPECT_EQ(core.GetWatt().stdIntervalMinutes, 30);
    EXPECT_EQ(core.GetWatt().lossFactors[1].IrrEffect.annualValue, 0.85);
    EXPECT_TRUE(core.GetIV().GlobalCurveOption);
    EXPECT_EQ(App::ProgramValues().DocumentFolder, root_ + "/work");
    // A remembered folder that no longer exists falls back to the user folder.
    EXPECT_EQ(App::ProgramValues().ExportFolder, GetDocumentDir());
}

// A remembered TMY3 folder that does not exist here (another copy's) gives
// way to the program folder's TMY3 folder; one that exists stays.
// A folder the file keeps in the edition's code page with a character that
// page cannot hold is not found at the next start: each such folder is said
// once a run, naming the character; what the page holds is written silently.
TEST_F(SettingFile, AFolderTheCodePageCannotHoldIsSaidOnce) {
    using Platform::Codec::TCodePage;
    const struct {
        TCodePage page;
        const char* folder;
        const char* named; // nullptr: the page holds the whole name
    } cases[] = {
        {TCodePage::Cp1252, "\u5c4b\u6839 plans", "\u5c4b"},
        {TCodePage::Cp1252, "r\u00e9sum\u00e9", nullptr},
        {TCodePage::Cp932, "r\u00e9sum\u00e9", "\u00e9"},
        {TCodePage::Cp932, "\u5c4b\u6839 plans", nullptr},
    };
    const std::string documents = App::ProgramValues().DocumentFolder;
    const std::string exports = App::ProgramValues().ExportFolder;
    for (const auto& c : cases) {
        for (const bool exportFolder : {false, true}) {
            SCOPED_TRACE(std::string(c.folder) + (exportFolder ? " (export)" : " (documents)"));
            const PlatformTest::TCodePageScope page(c.page);
            const std::string folder = root_ + "/" + c.folder;
            fs::create_directories(folder);
            TApplicationCore core;
            core.FinishInitialising();
            (exportFolder ? App::ProgramValues().ExportFolder
                          : App::ProgramValues().DocumentFolder) = folder;
            const std::size_t before = sink_.Shown().size();
            ASSERT_TRUE(core.WriteSettingFile());
            ASSERT_TRUE(core.WriteSettingFile());
            const std::vector<std::string> texts = Messages();
            const std::vector<std::string> said(texts.begin() + static_cast<std::ptrdiff_t>(before),
                                                texts.end());
            if (c.named) {
                EXPECT_EQ(said.size(), 1u);
                if (!said.empty()) {
                    EXPECT_EQ(sink_.Shown().back().type, Message::mtWarning);
                    EXPECT_EQ(said[0], Localisation::FormatText(
                                           Translation::Texts().Message.FolderNotKept, folder,
                                           c.named, Platform::Codec::CodePageName(c.page)));
                }
            } else {
                EXPECT_TRUE(said.empty()) << (said.empty() ? "" : said[0]);
            }
            App::ProgramValues().DocumentFolder = documents;
            App::ProgramValues().ExportFolder = exports;
        }
    }
}

TEST_F(SettingFile, ADeadTmy3FolderFallsBackToTheProgramFolders) {
    fs::create_directories(ProgramFile("TMY3"));
    fs::create_directories(Work("my tmy3"));
    for (const std::string& stored : {std::string("/no/such/copy/TMY3"), Work("my tmy3")}) {
        {
            TApplicationCore core;
            core.FinishInitialising();
            Tsetubi setubi = core.GetDocument()->GetSetubi();
            setubi.tmy3Folder = stored;
            core.GetDocument()->SetSetubi(setubi);
            ASSERT_TRUE(core.WriteSettingFile());
        }
        TApplicationCore core;
        const std::string expected =
            stored == Work("my tmy3") ? stored : ProgramFile("TMY3");
        EXPECT_EQ(core.GetDocument()->GetSetubi().tmy3Folder, expected) << stored;
    }
}

// The roof-plan defaults: record 38 the plan settings, record 40 the layout
// parameters of house roofs and then of racks; the file reads and writes back
// byte for byte.
TEST_F(SettingFile, RoofPlanDefaultsTravelInTheirRecords) {
    {
        TApplicationCore core;
        core.FinishInitialising();
        core.DefaultPlanSettings.module_unit = 1.0;
        core.DefaultPlanSettings.disp_sunpo = false;
        core.HouseLayoutDefaults.maker = "Maker";
        core.HouseLayoutDefaults.kata = "Model 1";
        core.HouseLayoutDefaults.y_haba_up = 0.4;
        core.RackLayoutDefaults.ksha = 10.0;
        core.RackLayoutDefaults.keijo_LR = 4;
        ASSERT_TRUE(core.WriteSettingFile());
    }
    const std::string written = Bytes(UserFile());
    TApplicationCore core;
    EXPECT_EQ(core.DefaultPlanSettings.module_unit, 1.0);
    EXPECT_FALSE(core.DefaultPlanSettings.disp_sunpo);
    EXPECT_EQ(core.HouseLayoutDefaults.maker, "Maker");
    EXPECT_EQ(core.HouseLayoutDefaults.kata, "Model 1");
    EXPECT_EQ(core.HouseLayoutDefaults.y_haba_up, 0.4);
    EXPECT_EQ(core.HouseLayoutDefaults.ksha, 30.0);
    EXPECT_EQ(core.RackLayoutDefaults.ksha, 10.0);
    EXPECT_EQ(core.RackLayoutDefaults.keijo_LR, 4);
    EXPECT_EQ(core.RackLayoutDefaults.maker, "0");
    core.FinishInitialising();
    ASSERT_TRUE(core.WriteSettingFile());
    EXPECT_EQ(Bytes(UserFile()), written);
    // The records hold a plan-settings record and two layout blocks.
    const std::string plan = Written([&](HBINFILE f) { core.DefaultPlanSettings.Write(f); });
    EXPECT_NE(written.find(Section(38, plan)), std::string::npos);
    const std::string blocks = Written([&](HBINFILE f) {
        core.HouseLayoutDefaults.Write(f);
        core.RackLayoutDefaults.Write(f);
    });
    EXPECT_EQ(blocks.size(), 2u * 608u);
    EXPECT_NE(written.find(Section(40, blocks)), std::string::npos);
}

TEST_F(SettingFile, DamagedRoofPlanDefaultsAreRefusedWhole) {
    Tmdl_set_param house;
    house.maker = "House";
    const std::string block = Written([&](HBINFILE f) { house.Write(f); });
    // The second block runs past its record.
    const std::string second = Section(3, F64(0.5) + F64(0.5));
    std::string damaged = second;
    damaged[4] = 40; // its length
    PutUser(Version() + Section(40, block + damaged) +
            Section(38, Section(2, F64(1.5) + Le32(0)) + Section(5, "x")) + Section(7, Le32(1)) +
            EndSection());
    TApplicationCore core;
    EXPECT_EQ(core.HouseLayoutDefaults.maker, "0");
    EXPECT_EQ(core.DefaultPlanSettings.module_unit, 1.5); // a short section is no damage
    EXPECT_TRUE(core.GetDocument()->ViewSetting.SunVisible);
    EXPECT_TRUE(Showed("SETTING.SET (record 40)"));
    EXPECT_FALSE(Showed("SETTING.SET (record 38)"));
}

// A damaged settings file of the user is written anew at the end of the run:
// its bytes are kept beside it as SETTING.SET.damaged first, and the message
// says so; a file that reads whole keeps no copy, and the program folder's
// shipped file, never written over, none either.
TEST_F(SettingFile, ADamagedFileIsKeptBesideItselfBeforeItIsWrittenAnew) {
    const std::string damaged =
        Version() + Section(40, Section(3, F64(0.5)).substr(0, 6)) + Section(7, Le32(1));
    PutUser(damaged);
    {
        TApplicationCore core;
        core.FinishInitialising();
        EXPECT_EQ(Bytes(UserFile() + ".damaged"), damaged);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find("SETTING.SET (record 40)"), std::string::npos)
            << Messages()[0];
        EXPECT_NE(Messages()[0].find(UserFile() + ".damaged"), std::string::npos) << Messages()[0];
        ASSERT_TRUE(core.WriteSettingFile());
    }
    EXPECT_NE(Bytes(UserFile()), damaged);
    EXPECT_EQ(Bytes(UserFile() + ".damaged"), damaged);
    // The file written reads whole: no message, no further copy.
    {
        TApplicationCore core;
    }
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_FALSE(Exists(UserFile() + ".damaged2"));

    fs::remove(UserFile());
    fs::remove(UserFile() + ".damaged");
    Put(ProgramFile("SETTING.SET"), damaged);
    {
        TApplicationCore core;
    }
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_FALSE(Exists(ProgramFile("SETTING.SET.damaged")));
    EXPECT_FALSE(Exists(UserFile() + ".damaged"));
}

// The user's settings file not read whole is kept before the end of the run
// writes it anew: one cut after a whole record (no end record), and one of an
// older format version, whose records give way to the defaults; each is said
// in a box naming the copy. A record of a later edition reads whole: it is
// written back unchanged, before the end record.
TEST_F(SettingFile, AFileNotReadWholeIsKeptAndALaterEditionsRecordsAreWrittenBack) {
    const std::string later = Section(999, "a record of a later edition");
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Said;
    } rows[] = {
        {"cut after a whole record", Version() + Section(2, Le32(0)), "SETTING.SET (from byte "},
        {"an older format version", Version(17) + Section(3, Le32(1)) + EndSection(),
         "SETTING.SET (format version 17)"},
        {"a later edition's record", Version() + Section(2, Le32(0)) + later + EndSection(), nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        fs::remove(UserFile() + ".damaged");
        PutUser(row.Bytes);
        const std::size_t before = Messages().size();
        {
            TApplicationCore core;
            core.FinishInitialising();
            ASSERT_TRUE(core.WriteSettingFile());
        }
        const std::vector<std::string> all = Messages();
        const std::vector<std::string> shown(all.begin() + static_cast<std::ptrdiff_t>(before),
                                             all.end());
        if (row.Said) {
            EXPECT_EQ(Bytes(UserFile() + ".damaged"), row.Bytes);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].find(row.Said), std::string::npos) << shown[0];
            EXPECT_NE(shown[0].find(UserFile() + ".damaged"), std::string::npos) << shown[0];
        } else {
            EXPECT_FALSE(Exists(UserFile() + ".damaged"));
            EXPECT_TRUE(shown.empty());
            const std::string written = Bytes(UserFile());
            EXPECT_NE(written.find(later), std::string::npos);
            EXPECT_EQ(written.substr(written.size() - EndSection().size()), EndSection());
        }
    }
}

// The user's settings file of a later format version is kept beside itself
// as SETTING.SET.v<version> before the run writes it anew in this version,
// for the edition that wrote it; the records this edition does not know are
// written back as well. The next write of the file, now of this version,
// keeps no further copy.
TEST_F(SettingFile, ALaterFormatVersionIsKeptBeforeItIsWrittenAnew) {
    const std::string unknown = Section(999, "a record of a later edition");
    const std::string later = Version(19) + Section(2, Le32(0)) + unknown + EndSection();
    PutUser(later);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TApplicationCore core;
        core.FinishInitialising();
        ASSERT_TRUE(core.WriteSettingFile());
        EXPECT_EQ(Bytes(UserFile() + ".v19"), later);
        const std::string written = Bytes(UserFile());
        EXPECT_EQ(written.substr(0, Version().size()), Version());
        EXPECT_NE(written.find(unknown), std::string::npos);
    }
    EXPECT_FALSE(Exists(UserFile() + ".v192"));
    EXPECT_FALSE(Exists(UserFile() + ".v18"));
    EXPECT_FALSE(Exists(UserFile() + ".damaged"));
    EXPECT_TRUE(Messages().empty());
}

// The user's settings file that stands there and cannot be read (no
// permission; the folder lets anyone replace it, so that a write would pass)
// is no missing file: it is said at start, naming it, and the end of the run
// leaves it as it is.
TEST_F(SettingFile, AFileThatCannotBeReadIsSaidAndNotWrittenOver) {
    const std::string bytes = Version() + Section(2, Le32(0)) + EndSection();
    PutUser(bytes);
    ASSERT_EQ(chmod(fs::path(UserFile()).parent_path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(UserFile().c_str(), 0200), 0);
    bool written = true;
    {
        const TNoReadAccess nobody;
        TApplicationCore core;
        core.FinishInitialising();
        written = core.WriteSettingFile();
    }
    chmod(UserFile().c_str(), 0644);
    EXPECT_FALSE(written);
    EXPECT_EQ(Bytes(UserFile()), bytes);
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages()[0].find(UserFile()), std::string::npos) << Messages()[0];
}

TEST_F(SettingFile, UnknownRecordsAreSkippedAndShortTablesKeepTheirStride) {
    PutUser(Version() + Section(2, Le32(0)) + Section(999, "junk of a later writer") +
            Section(17, Le32(2) + Le32(10) + Values(100, 10) + Values(200, 10)) +
            Section(3, Le32(0)) + EndSection());
    const TShadeCurve second = ShadeCurves::SecondPreset();
    TApplicationCore core;
    const Tkage& doc = *core.GetDocument();
    EXPECT_FALSE(doc.ViewSetting.SiteCoordinatesVisible);
    EXPECT_FALSE(doc.ViewSetting.ModulesVisible);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(doc.ShadeCurvePresets[0][i], 100 + static_cast<int32_t>(i));
        EXPECT_EQ(doc.ShadeCurvePresets[1][i], 200 + static_cast<int32_t>(i));
    }
    EXPECT_EQ(doc.ShadeCurvePresets[0][10], ShadeCurves::FirstPreset()[10]);
    EXPECT_EQ(doc.ShadeCurvePresets[1][100], second[100]);
    EXPECT_EQ(core.ReadSettingFile(), TApplicationCore::kSettingsRead);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SettingFile, OversizedCountsAreRefused) {
    const std::string refused[] = {
        Section(17, Le32(3) + Le32(101) + Values(1, 303)),
        Section(17, Le32(2) + Le32(102) + Values(1, 204)),
        Section(17, Le32(2) + Le32(101) + Values(1, 201)), // one value short
        Section(17, Le32(2)),
        Section(28, Le32(5) + Values(1, 5)),
        Section(28, Le32(4) + Values(1, 3)),
        Section(39, Le32(-1)),
        Section(41, F64(std::numeric_limits<double>::quiet_NaN())),
    };
    for (const std::string& record : refused) {
        PutUser(Version() + record + Section(7, Le32(1)) + EndSection());
        TApplicationCore core;
        const Tkage& doc = *core.GetDocument();
        EXPECT_EQ(doc.ShadeCurvePresets[0], ShadeCurves::FirstPreset());
        EXPECT_EQ(doc.ShadeCurvePresets[1], ShadeCurves::SecondPreset());
        EXPECT_EQ(doc.ComManager->GetMaxCount(), Dvk::Command::TComExecutor::kDefaultMaxCount);
        EXPECT_EQ(doc.ViewSetting.SkyRadius, 200.0);
        EXPECT_EQ(core.SettingCarry.Find(28), nullptr);
        EXPECT_TRUE(doc.ViewSetting.SunVisible); // the records after it are read
        EXPECT_TRUE(Showed("SETTING.SET (record ")) << record.size();
    }
}

TEST_F(SettingFile, RecordsOfUnbuiltOwnersAreWrittenBackUnchanged) {
    const std::string report = Section(14, "column settings");
    const std::string summary = Section(28, Le32(4) + Values(0, 4));
    // Written by another edition: the regional record is not read here.
    const std::string regional = Section(16, "regional");
    // The economy summary (11) and the currency (48) have their owner now:
    // read into the economics model and written again from it.
    const std::string economy = Section(11, Section(2, Le32(0)) + EndSection());
    const std::string currency = Section(48, Section(1066, std::string("EUR\0", 4)) + EndSection());
    PutUser(Version() + currency + summary + regional + report + economy + EndSection());
    TApplicationCore core;
    EXPECT_FALSE(core.GetEcono().TotalLoadFlag);
    EXPECT_EQ(core.GetEcono().GetCurrency(0).CurrencyName, "EUR");
    core.FinishInitialising();
    ASSERT_TRUE(core.WriteSettingFile());
    const std::string written = Bytes(UserFile());
    const std::size_t at28 = written.find(summary);
    ASSERT_NE(at28, std::string::npos);
    EXPECT_EQ(written.find(regional), std::string::npos);
    const std::vector<int32_t> tags = RecordTags(written);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), 11), 1);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), 48), 1);
    // The economy report's columns (14) have their owner too: a record that
    // holds none leaves the standard layout, which is written in its place.
    EXPECT_EQ(written.find(report), std::string::npos);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), 14), 1);
    EXPECT_LT(std::find(tags.begin(), tags.end(), 14), std::find(tags.begin(), tags.end(), 28));
    EXPECT_EQ(core.GetStandardEconomyReport().GetColumnCount(), 7);

    TApplicationCore again;
    EXPECT_FALSE(again.GetEcono().TotalLoadFlag);
    EXPECT_EQ(again.GetEcono().GetCurrency(0).CurrencyName, "EUR");
}

// Outside the Japanese edition a new project's tariff takes the settings
// file's defaults (record 16), read from the record as kept: a temporary
// folder that takes no file (past the file-size limit, or full) neither
// drops them for the built-in prices nor keeps an empty file of the read.
TEST_F(SettingFile, TheTariffDefaultsOfANewProjectNeedNoRoomInTheTemporaryFolder) {
    Platform::SetActiveLocale("USA");
    {
        TApplicationCore writer;
        writer.FinishInitialising();
        writer.GetEcono().Tariff.PurchasePrice = 41.25;
        writer.GetEcono().Tariff.SellPrice = 17.5;
        ASSERT_TRUE(writer.WriteSettingFile());
    }
    ASSERT_NE(TApplicationCore().SettingCarry.Find(16), nullptr);
    const auto scratch = [] {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(GetTempDir())) {
            if (entry.path().filename().string().rfind("vsm", 0) == 0) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    };
    ASSERT_TRUE(scratch().empty());
    std::optional<TApplicationCore> core;
    {
        const TFileSizeLimit full(8);
        core.emplace();
    }
    EXPECT_EQ(core->GetEcono().Tariff.PurchasePrice, 41.25);
    EXPECT_EQ(core->GetEcono().Tariff.SellPrice, 17.5);
    EXPECT_TRUE(scratch().empty()) << scratch().front();
}

// The yield standards of older files (24) are read and not written again; a
// record too short for its fields (27) is refused whole and named; record 32
// of an older writer, without the curve option, gives only the CAD flag.
TEST_F(SettingFile, YieldStandardRecordsOfOlderFilesAndDamagedOnes) {
    PutUser(Version() + Section(24, F64(0.9)) + Section(27, Le32(0)) + Section(32, Le32(0)) +
            EndSection());
    TApplicationCore core;
    const Twatt& watt = core.GetWatt();
    EXPECT_EQ(watt.lossFactors[1].AnnualIrrVar.annualValue, 0.9);
    EXPECT_EQ(watt.stdShadowLinked, Twatt().stdShadowLinked);
    EXPECT_FALSE(watt.showCadWindow);
    EXPECT_FALSE(core.GetIV().GlobalCurveOption);
    EXPECT_TRUE(Showed("SETTING.SET (record 27)"));
    EXPECT_FALSE(Showed("SETTING.SET (record 32)"));
    core.FinishInitialising();
    ASSERT_TRUE(core.WriteSettingFile());
    const std::vector<int32_t> tags = RecordTags(Bytes(UserFile()));
    EXPECT_EQ(std::count(tags.begin(), tags.end(), 24), 0);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), 27), 1);
}

TEST_F(SettingFile, TheOldFormIsReadOnlyFromAnOldFile) {
    // An old file in the program folder: modules hidden, sun shown with radii.
    const std::string old = Le16(0) + Le16(3) + Le16(17) + Le16(0) + Le16(99) + Le16(23) + Le16(1) +
                            F64(300.0) + F64(12.0) + Le16(24) + Le16(1) + Le16(1);
    Put(ProgramFile("SETTING.SET"), old);
    // The user's copy ends without its end record.
    PutUser(Version() + Section(2, Le32(0)));
    {
        TApplicationCore core;
        const Tkage& doc = *core.GetDocument();
        EXPECT_EQ(core.ReadSettingFile(), TApplicationCore::kSettingsCutShort);
        EXPECT_FALSE(doc.ViewSetting.SiteCoordinatesVisible);
        EXPECT_FALSE(doc.ViewSetting.ModulesVisible);
        EXPECT_TRUE(doc.ViewSetting.SunVisible);
        EXPECT_EQ(doc.ViewSetting.SkyRadius, 300.0);
        EXPECT_EQ(core.GetDocument()->GetSun().Radius, 12.0);
        EXPECT_TRUE(core.SettingsFlag);
    }
    // A file below version 18 is read the old way from the program folder.
    PutUser(Version(17) + Section(3, Le32(1)) + EndSection());
    {
        TApplicationCore core;
        EXPECT_EQ(core.ReadSettingFile(), TApplicationCore::kSettingsTooOld);
        EXPECT_FALSE(core.GetDocument()->ViewSetting.ModulesVisible);
    }
    // A current file that ended early is no old file.
    fs::remove(UserFile());
    const std::string cut = Version() + Section(3, Le32(0)) + Section(24, Le32(1));
    Put(ProgramFile("SETTING.SET"), cut);
    TApplicationCore core;
    EXPECT_FALSE(core.ReadOldSettingFile(ProgramFile("SETTING.SET")));
    EXPECT_FALSE(core.GetDocument()->ViewSetting.ModulesVisible);
    EXPECT_FALSE(core.SettingsFlag);
    EXPECT_EQ(core.ReadSettingFile(), TApplicationCore::kSettingsCutShort);
    fs::remove(ProgramFile("SETTING.SET"));
    EXPECT_EQ(core.ReadSettingFile(), TApplicationCore::kNoSettingFile);
}

TEST_F(SettingFile, DamagedFilesOfEitherFormAreSurvived) {
    {
        TApplicationCore core;
        core.FinishInitialising();
        core.GetAutoSave().SetEnabled(true);
        ASSERT_TRUE(core.WriteSettingFile());
    }
    const std::string good = Bytes(UserFile());
    std::string old = Le16(0) + Le16(3) + Le16(19) + std::string(28, '\x11') + Le16(20) +
                      std::string(28, '\x01') + Le16(22) + std::string(96, '\x22') + Le16(23) +
                      Le16(1) + F64(1.0) + F64(2.0) + Le16(33) + std::string(1504, 'x') + Le16(1);
    TApplicationCore core;
    for (std::size_t n = 0; n < good.size(); n += 11) {
        PutUser(good.substr(0, n));
        core.LoadSettings();
        std::string flipped = good;
        flipped[n] = static_cast<char>(flipped[n] ^ 0xA5);
        PutUser(flipped);
        core.LoadSettings();
    }
    fs::remove(UserFile());
    for (std::size_t n = 0; n < old.size(); n += 3) {
        Put(ProgramFile("SETTING.SET"), old.substr(0, n));
        core.LoadSettings();
    }
    EXPECT_TRUE(core.GetDocument() != nullptr);
}

// The standard power report's columns live in record 13; File New gives
// them to the document's report, which a saved document keeps in section 6.
TEST_F(SettingFile, TheStandardPowerReportTravelsInRecord13AndFileNewTakesIt) {
    auto channels = [](const TPowerChohyo& report) {
        std::vector<int32_t> out;
        for (int c = 1; c < report.GetColumnCount(); ++c) {
            out.push_back(report.columns[static_cast<std::size_t>(c)].GetItemNo() - 1);
        }
        return out;
    };
    {
        TApplicationCore core;
        core.FinishInitialising();
        TPowerChohyo& standard = core.GetStandardPowerReport();
        ASSERT_EQ(standard.GetColumnCount(), 16);
        standard.columns.resize(3);
        standard.columnCount = 3;
        ASSERT_TRUE(core.WriteSettingFile());
    }
    TApplicationCore core;
    core.FinishInitialising();
    EXPECT_EQ(channels(core.GetStandardPowerReport()), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(core.GetPowerReport().GetColumnCount(), 16);
    core.FileNew();
    EXPECT_EQ(channels(core.GetPowerReport()), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(channels(core.GetStandardPowerReport()), (std::vector<int32_t>{1, 0}));

    // The document's own columns survive its save and open.
    TPowerChohyo& report = core.GetPowerReport();
    report.SetColumn(3, 6, "AC", "kWh", 1, 3, true);
    const std::string path = root_ + "/columns.vsm";
    ASSERT_TRUE(core.WriteDocument(path));
    TApplicationCore other;
    EXPECT_EQ(other.GetPowerReport().GetColumnCount(), 16);
    ASSERT_TRUE(other.ReadDocument(path));
    EXPECT_EQ(channels(other.GetPowerReport()), (std::vector<int32_t>{1, 0, 6}));
    EXPECT_EQ(other.GetPowerReport().GetColumnTitle(3), "AC");
}

} // namespace

} // namespace app_settingfile_test_file
