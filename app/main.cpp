// Entry point of Vesmira.
#include "app/applicationcore.h"
#include "app/programvalues.h"
#include "app/ui/autosavetimer.h"
#include "core/folders.h"
#include "core/programstate.h"
#include "core/ui/calabortfrm.h"
#include "core/ui/qtmessagesink.h"
#include "localisation/transstring.h"
#include "graphs/ui/chartimageloader.h"
#include "localisation/ui/resourcestrings.h"
#include "weather/ui/importlauncher.h"

#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: vesmira [DOCUMENT.vsm] [/bat=COMMAND_FILE] [--bat COMMAND_FILE]\n");
}

} // namespace

int main(int argc, char** argv) {
    // The translation object comes first, while the folder the program was
    // started in is still current (its override files are read from there):
    // setting.ini of the program folder with the locale, which selects the code
    // page of every file; both string tables with their built-in texts and
    // override files; the language file; the resource strings.
    const std::string folder = FindProgramFolder();
    const Translation::TTransString& translation = Translation::StartTransString(folder);

    std::string batFile;
    std::vector<std::string> arguments{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bat") == 0 && i + 1 < argc) {
            batFile = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage();
            return 0;
        } else if (argv[i][0] == '-') {
            PrintUsage();
            return 2;
        } else {
            // Documents and "/bat=" requests; anything else is passed over.
            arguments.push_back(argv[i]);
        }
    }

    // The program folder becomes the current folder before anything else reads
    // data paths relative to it.
    if (chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "vesmira: cannot enter the program folder %s\n", folder.c_str());
        return 1;
    }
    SetProgramFolder(folder);
    SetUiFontForLocale(translation.Locale);

    if (!batFile.empty()) {
        std::fprintf(stderr, "vesmira: batch mode is not available in this build yet\n");
        return 2;
    }

    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "vesmira: no display found (set DISPLAY, or QT_QPA_PLATFORM=offscreen "
                             "to run without one)\n");
        return 1;
    }
    QApplication app(argc, argv);
    // Qt's own texts (dialog buttons, shortcut key names) from the resource strings.
    InstallResourceStringTranslator(&app);
    InstallQtProcessEventsHook();
    // Message dialogs asked for by the model are shown as message boxes from now on.
    Message::InstallQtMessageSink();
    // The weather import program is started as its own process.
    InstallQtWeatherImportLauncher();
    // Pictures placed on charts are decoded through Qt.
    InstallQtChartImageLoader();

    App::InitProgramValues();
    App::TApplicationCore core(App::TApplicationCore::TOptions{arguments, false});
    App::TAutoSaveTimer autoSaveTimer(core.GetAutoSave());
    core.FinishInitialising();
    core.OpenCommandLineDocument();
    core.FirstIdle();

    std::printf("%s: start-up done (program folder %s)%s%s; the main window is not part of "
                "this build yet.\n",
                App::ProgramValues().ProductCaption.c_str(), ProgramFolder().c_str(),
                core.IsDocumentOpen() ? ", document " : "",
                core.IsDocumentOpen() ? core.GetDocumentPath().c_str() : "");
    return 0;
}
