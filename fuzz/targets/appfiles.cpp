// The application's own files as a user's disk holds them: the settings file
// in its current and old forms, the auto-save block of the settings, the
// auto-save log read after a crash, and a project with its loci trace opened
// through the application core. The first input byte chooses the reader.
//
// Everything happens in a private folder of the process: its own config,
// documents and program folders, set for each input and put back after it.

#include "fuzz/fuzztarget.h"

#include "app/applicationcore.h"
#include "app/programvalues.h"
#include "core/folders.h"
#include "core/programstate.h"
#include "document/documentfile.h"
#include "document/locus.h"
#include "model/panel.h"
#include "platform/locale.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace FuzzAppFiles {

namespace fs = std::filesystem;

enum TKind { kSettings, kOldSettings, kAutoSaveBlock, kAutoSaveLog, kProject, kKindCount };

// Separates the project file from its loci trace in a kProject input.
constexpr std::string_view kTraceMark = "\xff\xfeTRC";

const std::string& Root() {
    static const std::string root = Fuzz::ScratchPath(".app");
    return root;
}

void PutFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The private folders while an input is read; the process's settings after.
class TPrivateWorld {
public:
    TPrivateWorld() : locale_(Platform::ActiveLocale()), program_(ProgramFolder()) {
        Keep("XDG_CONFIG_HOME", config_);
        Keep("XDG_DOCUMENTS_DIR", documents_);
        std::error_code error;
        for (const char* folder : {"config", "documents", "program", "work"}) {
            fs::create_directories(Root() + "/" + folder, error);
        }
        setenv("XDG_CONFIG_HOME", (Root() + "/config").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (Root() + "/documents").c_str(), 1);
        Platform::SetActiveLocale("JPN");
        SetProgramFolder(Root() + "/program");
    }
    ~TPrivateWorld() {
        Restore("XDG_CONFIG_HOME", config_);
        Restore("XDG_DOCUMENTS_DIR", documents_);
        Platform::SetActiveLocale(locale_);
        SetProgramFolder(program_);
    }
    TPrivateWorld(const TPrivateWorld&) = delete;
    TPrivateWorld& operator=(const TPrivateWorld&) = delete;

private:
    static void Keep(const char* name, std::optional<std::string>& value) {
        if (const char* v = std::getenv(name)) {
            value = v;
        }
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::string locale_;
    std::string program_;
    std::optional<std::string> config_;
    std::optional<std::string> documents_;
};

// One core for the process: building one is slow. Its settings change with
// every input, as a long session's would.
App::TApplicationCore& Core() {
    static App::TApplicationCore* core = [] {
        App::ResetProgramValues();
        App::InitProgramValues();
        auto* c = new App::TApplicationCore();
        c->FinishInitialising();
        return c;
    }();
    return *core;
}

void CheckSettings(App::TApplicationCore& core) {
    // The reference time the sun position and the writers get.
    VSM_FUZZ_CHECK(std::fabs(core.TimeConfig.TimeOffset) < 24.0f &&
                   std::fabs(core.TimeConfig.Longitude) < 360.0f);
    // What was read is written and reads back whole.
    VSM_FUZZ_CHECK(core.WriteSettingFile());
    const std::string written = Fuzz::FileBytes(App::TApplicationCore::UserSettingPath());
    VSM_FUZZ_CHECK(core.ReadSettingFile() == App::TApplicationCore::kSettingsRead);
    VSM_FUZZ_CHECK(core.WriteSettingFile());
    VSM_FUZZ_CHECK(Fuzz::FileBytes(App::TApplicationCore::UserSettingPath()) == written);
}

void ReadAutoSaveLog(std::string_view data) {
    // Only names inside the private folder: the reader deletes and replaces
    // the files a log names.
    const std::string folder = Root() + "/work";
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    PutFile(folder + "/a.vsm#", "backup");
    PutFile(folder + "/a.vsm", "document");
    PutFile(folder + "/keep.txt", "not a backup");
    std::string log;
    std::size_t start = 0;
    while (start <= data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string_view::npos) {
            end = data.size();
        }
        std::string line(data.substr(start, end - start));
        for (std::size_t up; (up = line.find("..")) != std::string::npos;) {
            line.erase(up, 2);
        }
        log += folder + "/" + line + "\n";
        start = end + 1;
    }
    EnsureTempDir();
    PutFile(App::AutoSaveLogPath(), log);
    App::TAutoSave service;
    VSM_FUZZ_CHECK(service.Recover());
    // Only backups are restored or removed.
    VSM_FUZZ_CHECK(Fuzz::FileBytes(folder + "/keep.txt") == "not a backup");
    VSM_FUZZ_CHECK(Fuzz::FileBytes(App::AutoSaveLogPath()).empty());
}

void ReadProject(App::TApplicationCore& core, std::string_view data) {
    const std::string path = Root() + "/work/project.vsm";
    const std::size_t mark = data.find(kTraceMark);
    PutFile(path, data.substr(0, mark));
    const std::string trace = Root() + "/work/project.trc";
    if (mark != std::string_view::npos) {
        PutFile(trace, data.substr(mark + kTraceMark.size()));
    } else {
        std::remove(trace.c_str());
    }
    const Tkage* before = core.GetDocument();
    if (!core.ReadDocument(path)) {
        VSM_FUZZ_CHECK(core.GetDocument() == before);
        return;
    }
    // What was opened can be saved.
    VSM_FUZZ_CHECK(core.WriteDocument(Root() + "/work/saved.vsm"));
}

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    TPrivateWorld world;
    App::TApplicationCore& core = Core();
    switch (selector % kKindCount) {
    case kSettings:
        PutFile(App::TApplicationCore::UserSettingPath(), data);
        core.ReadSettingFile();
        CheckSettings(core);
        break;
    case kOldSettings: {
        const std::string path = Root() + "/program/SETTING.SET";
        PutFile(path, data);
        core.ReadOldSettingFile(path);
        std::remove(path.c_str());
        CheckSettings(core);
        break;
    }
    case kAutoSaveBlock: {
        Fuzz::TInputFile input(data);
        App::TAutoSave service;
        service.SetIntervalMinutes(7);
        if (!service.ReadSettings(input.Open())) {
            VSM_FUZZ_CHECK(service.GetIntervalMs() == 7 * 60000 && !service.IsTimerEnabled());
        }
        break;
    }
    case kAutoSaveLog:
        ReadAutoSaveLog(data);
        break;
    default:
        ReadProject(core, data);
        break;
    }
}

std::string Kind(TKind kind) {
    return std::string(1, static_cast<char>(kind));
}

void Seeds(const Fuzz::TSeedSink& seed) {
    TPrivateWorld world;
    App::TApplicationCore& core = Core();
    core.GetAutoSave().SetEnabled(true);
    core.TimeConfig.SetTimeOffset(1.0);
    core.WriteSettingFile();
    seed("settings", Kind(kSettings) + Fuzz::FileBytes(App::TApplicationCore::UserSettingPath()));
    // The old form: version, view flags, sun radii, the flag record, the end.
    const auto le16 = [](int v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    };
    const std::string f64 = Fuzz::WrittenBytes([](HBINFILE f) {
        BinWriteDouble(f, 300.0);
        BinWriteDouble(f, 12.0);
    });
    seed("old-settings", Kind(kOldSettings) + le16(0) + le16(3) + le16(17) + le16(0) + le16(99) +
                             le16(23) + le16(1) + f64 + le16(24) + le16(1) + le16(1));
    App::TAutoSave service;
    service.SetEnabled(true);
    service.SetIntervalMinutes(3);
    seed("autosave-block", Kind(kAutoSaveBlock) + Fuzz::WrittenBytes([&](HBINFILE f) {
                               service.WriteSettings(f);
                           }));
    seed("autosave-log", Kind(kAutoSaveLog) + "a.vsm#\r\nmissing.vsm#\nkeep.txt");
    Tkage document;
    Tpanel panel;
    panel.SetArrayShape(PANEL_KUKEI);
    panel.SetModuleNumberHorizontal(2);
    panel.SetModuleNumberVertical(2);
    document.GetCadManager().Add(new Tpanel(panel));
    const std::string path = Fuzz::ScratchPath(".seed.vsm");
    DocumentFile::Write(path, document, {});
    const std::string project = Fuzz::FileBytes(path);
    std::remove(path.c_str());
    SetDocumentFormatVersion(0);
    const std::string loci = Fuzz::WrittenBytes([&](HBINFILE f) {
        Cad::Draw::Locus::TKiseki_1day locus;
        locus.rect = TRect(0, 0, 4, 4);
        locus.stepCount = 2;
        locus.points.resize(2);
        locus.times = {600, 720};
        Cad::Draw::Locus::WriteLocusRecord(f, locus);
    });
    seed("project", Kind(kProject) + project);
    seed("project-trace", Kind(kProject) + project + std::string(kTraceMark) + loci);
    // The core's own save: beside the document, the sections of the I-V
    // calculator, the yield engine, the economics and the plots, each read
    // from memory when the project is opened.
    const std::string saved = core.DocumentImage();
    if (!saved.empty()) {
        seed("project-sections", Kind(kProject) + saved);
    }
}

} // namespace FuzzAppFiles

VSM_FUZZ_TARGET(appfiles, FuzzAppFiles::Read, FuzzAppFiles::Seeds)
