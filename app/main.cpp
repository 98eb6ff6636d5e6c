// Entry point of Vesmira.
#include "app/applicationcore.h"
#include "app/batchrunner.h"
#include "app/commandline.h"
#include "app/moduleconversion.h"
#include "app/programvalues.h"
#include "app/startupdata.h"
#include "app/ui/autosavetimer.h"
#include "app/ui/mainform.h"
#include "app/ui/qtsetup.h"
#include "app/yieldcommands.h"
#include "core/folders.h"
#include "core/programstate.h"
#include "core/textutil.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "yield/headlessrundisplay.h"

#include <QApplication>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

const auto& Messages() {
    return Translation::TransString().GetVesmiraIni()->Message;
}

// A text of the table on standard error, after the program's name.
void PrintError(const std::string& text) {
    std::fprintf(stderr, "vesmira: %s\n", UnescapeNewlines(text).c_str());
}

void PrintUsage() {
    std::fprintf(stderr, "%s\n", UnescapeNewlines(Messages().CommandLineUsage).c_str());
}

// Paths of the command line are meant from the folder the program was started
// in, which it leaves for the program folder.
std::string FromStartFolder(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error || path.empty() ? path : absolute.lexically_normal().string();
}

// Batch mode: a headless core runs the command files (no window, no backups
// recovered) and the program ends after them.
int RunBatchMode(const std::vector<std::string>& arguments, bool documentNamed) {
    App::InitProgramValues();
    App::TApplicationCore core(App::TApplicationCore::TOptions{arguments, true});
    core.FitEconomyGraphsWithoutWindow();
    core.FinishInitialising();
    App::LoadStartupData(core);
    // The corrections of known module data that the window makes at start-up,
    // without its question: both read one module database.
    core.ConvertModuleData(App::TModuleConversionDisplay{});
    App::TBatchRunner runner(core);
    THeadlessRunDisplay display;
    App::WireYieldCommands(runner, core, display);
    core.RunBatchFile = [&runner](const std::string& file) { return runner.RunFile(file); };
    // A study on a document that did not open would run on an empty one.
    if (!core.OpenCommandLineDocument() && documentNamed) {
        PrintError(Messages().NoCommandLineDocument);
        return 1;
    }
    // A skipped unknown command (named on standard error) fails the exit status.
    return runner.ExitStatus(core.FirstIdle());
}

} // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit fails with EFBIG, which the writers
    // name, instead of ending the program with the work unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    // The translation object comes first, while the folder the program was
    // started in is still current (its override files are read from there):
    // setting.ini of the program folder with the locale, which selects the code
    // page of every file; both string tables with their built-in texts and
    // override files; the language file; the resource strings.
    const std::string folder = FindProgramFolder();
    const Translation::TTransString& translation = Translation::StartTransString(folder);

    std::vector<std::string> arguments{argv[0]};
    bool documentNamed = false;
    bool showDemoItems = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--bat" && i + 1 < argc) {
            arguments.push_back(argument);
            arguments.push_back(FromStartFolder(argv[++i]));
        } else if (argument == "--demo-menu") {
            // Developers: the demonstration's menu items, hidden otherwise.
            showDemoItems = true;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage();
            return 0;
        } else if (argv[i][0] == '-') {
            PrintUsage();
            return 2;
        } else if (argument.rfind("/bat=", 0) == 0) {
            arguments.push_back("/bat=" + FromStartFolder(argument.substr(5)));
        } else if (App::IsDocumentPath(argument)) {
            documentNamed = true;
            arguments.push_back(FromStartFolder(argument));
        } else {
            // Passed over.
            arguments.push_back(argument);
        }
    }

    // The program folder becomes the current folder before anything else reads
    // data paths relative to it.
    if (chdir(folder.c_str()) != 0) {
        PrintError(Localisation::FormatText(Messages().CannotEnterProgramFolder, folder));
        return 1;
    }
    SetProgramFolder(folder);
    SetUiFontForLocale(translation.Locale);

    if (!App::BatchRequests(arguments).empty()) {
        return RunBatchMode(arguments, documentNamed);
    }

    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM")) {
        PrintError(Messages().NoDisplay);
        return 1;
    }
    // Without a document of its own the program shows the roof house sample.
    if (!documentNamed) {
        if (const std::string sample = App::StartupSamplePath(); !sample.empty()) {
            arguments.push_back(sample);
        }
    }
    // The map page's browser cannot run its sandbox as root.
    if (::geteuid() == 0) {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    App::InstallQtSetup(app);

    App::InitProgramValues();
    App::ProgramValues().DemoItemsShown = showDemoItems;
    App::TApplicationCore core(App::TApplicationCore::TOptions{arguments, false});
    App::TAutoSaveTimer autoSaveTimer(core.GetAutoSave());
    App::TMainForm window(core);
    window.WizardOnFileNew = true;
    core.FinishInitialising();
    App::LoadStartupData(core);
    // Modules of the user's database not yet adjusted are converted when the
    // user agrees; converted, they are stored and not asked about again.
    window.ConvertModuleData();
    window.show();
    // The document of the command line, then the first idle moment.
    window.FormCreate();
    return app.exec();
}
