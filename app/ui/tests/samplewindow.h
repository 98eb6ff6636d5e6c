#pragma once
// A bundled sample open in a shown main window, with the program folder on the
// checkout's data/ (its databases and Env_data), the bundled module database
// loaded and the bundled TMY3 weather: what a run from the window needs. Set
// the locale before making one.

#include "app/applicationcore.h"
#include "app/calccommands.h"
#include "app/ui/mainform.h"
#include "app/ui/mainrundisplay.h"
#include "core/folders.h"
#include "equipment/moduledatabase.h"
#include "model/setubi.h"

#include <QApplication>

#include <string>

namespace AppTest {

class TSampleWindow {
public:
    explicit TSampleWindow(const std::string& sample)
        : core(Options(sample)), window(Initialised(core)) {
        window.resize(1000, 750);
        window.show();
        window.FormCreate();
        QApplication::processEvents();
        modulesLoaded = ModuleDatabase::LoadFile(std::string(VSM_DATA_DIR) + "/MODULE.MDL", false,
                                                 core.ModuleDatabase);
        UseBundledWeather();
    }

    // The sample's site reads the weather of the checkout, wherever the sample came from.
    void UseBundledWeather() {
        if (!core.IsDocumentOpen()) {
            return;
        }
        Tsetubi site = core.GetDocument()->GetSetubi();
        site.tmy3Folder = std::string(VSM_DATA_DIR) + "/TMY3";
        core.GetDocument()->SetSetubi(site);
    }

    App::TMainRunDisplay* RunDisplay() {
        return dynamic_cast<App::TMainRunDisplay*>(window.CalcCommands().Dialogs.RunDisplay());
    }

    App::TApplicationCore core;
    App::TMainForm window;
    bool modulesLoaded = false;

private:
    static App::TApplicationCore& Initialised(App::TApplicationCore& core) {
        core.FinishInitialising();
        return core;
    }
    static App::TApplicationCore::TOptions Options(const std::string& sample) {
        SetProgramFolder(VSM_DATA_DIR);
        return App::TApplicationCore::TOptions{
            {"vesmira", std::string(VSM_DATA_DIR) + "/samples/" + sample + ".vsm"}, false};
    }
};

} // namespace AppTest
