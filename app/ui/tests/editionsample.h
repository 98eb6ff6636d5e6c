#pragma once
// A bundled sample open in a shown main window of one edition (its locale,
// its setting file and the language files beside the program), with the
// bundled module database, weather, graph settings and pictures, and a run of
// the twelve representative days: what the result pages and the printed
// pages of a run need.

#include "app/calccommands.h"
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "document/kage.h"
#include "equipment/moduledatabase.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "platform/ini.h"
#include "platform/locale.h"
#include "yield/headlessrundisplay.h"
#include "yield/settingsdialogs.h"
#include "yield/watt.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace AppTest {

class TEditionSample : public TAppFixture {
protected:
    ~TEditionSample() override {
        window.reset();
        core.reset();
        std::fclose(progress);
        Translation::ResetTransString();
    }
    // The sample open in the main window with the bundled module database
    // and weather, in the locale, with the built-in texts.
    void Open(const std::string& locale, const std::string& sample = "house") {
        const std::string data = VSM_DATA_DIR;
        Platform::SetActiveLocale(locale);
        core = std::make_unique<App::TApplicationCore>(App::TApplicationCore::TOptions{
            {"vesmira", data + "/samples/" + sample + ".vsm"}, false});
        core->FinishInitialising();
        window = std::make_unique<App::TMainForm>(*core);
        window->resize(900, 700);
        window->show();
        window->FormCreate();
        QApplication::processEvents();
        ASSERT_TRUE(core->IsDocumentOpen());
        ASSERT_TRUE(ModuleDatabase::LoadFile(data + "/MODULE.MDL", false, core->ModuleDatabase));
        Tkage& document = *core->GetDocument();
        Tsetubi site = document.GetSetubi();
        site.tmy3Folder = data + "/TMY3";
        document.SetSetubi(site);
    }
    // The sample open in the edition with its language file.
    void OpenInEdition(const std::string& sample, const std::string& locale) {
        std::filesystem::copy(std::string(VSM_DATA_DIR) + "/Lang", ProgramFile("Lang"),
                              std::filesystem::copy_options::recursive);
        // The edition's setting file names its locale, as its installation's does.
        Put(ProgramFile("setting.ini"), "[Localization]\r\nLocale=" + locale + "\r\n");
        Platform::Ini::FlushProfileCache();
        Platform::SetActiveLocale(locale);
        Translation::ResetTransString(std::make_unique<Translation::TTransString>(ProgramFile("")));
        Open(locale, sample);
    }
    // The graph settings and the summary's pictures beside the program, as
    // the build puts them.
    void CopyPictures() {
        const std::string data = VSM_DATA_DIR;
        std::filesystem::copy(data + "/Env_data", ProgramFile("Env_data"),
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(ProgramFile("Images"));
        for (const char* name : {"report01.bmp", "cost_replace.bmp"}) {
            std::filesystem::copy_file(data + "/Images/" + name,
                                       ProgramFile(std::string("Images/") + name));
        }
    }
    // The yield of the twelve representative days of 2013.
    void RunTwelveDays() {
        App::TCalcCommands commands(*core);
        commands.Dialogs.RunDisplay = [this]() -> TYieldRunDisplay* { return &display; };
        YieldSettingsDialogs::SetCalcPeriodDialog(
            [](Tsetubi&, Twatt& watt, bool, TOutputControlState) {
                watt.calcMode = 2;
                watt.calcYear = 2013;
                return Message::mrOk;
            });
        const bool ran = commands.PowerCalc();
        YieldSettingsDialogs::SetCalcPeriodDialog(nullptr);
        ASSERT_TRUE(ran);
        ASSERT_EQ(core->GetWatt().GetResultCalcMode(), 2);
    }

    std::unique_ptr<App::TApplicationCore> core;
    std::unique_ptr<App::TMainForm> window;
    std::FILE* progress = std::tmpfile();
    THeadlessRunDisplay display{progress};
};

} // namespace AppTest
