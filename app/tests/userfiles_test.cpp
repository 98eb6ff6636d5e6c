// The user's files stay the user's: a crash backup survives every run that did
// not offer it, a clean-up takes only the program's own temporaries, and the
// program's entry fails a write past the file-size limit by name.
#include "app/tests/appfixture.h"

#include "app/autosave.h"
#include "app/batchscript.h"
#include "app/batchtext.h"
#include "app/saveset.h"
#include "core/tests/filesizelimit.h"
#include "core/textutil.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/panel.h"
#include "platform/files.h"
#include "platform/ini.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <functional>
#include <optional>
#include <set>

extern char** environ;

namespace app_userfiles_test_file {

namespace {

using namespace AppTest;

// The edits of a window killed before it saved them.
const std::string kEdited = "edits that were never saved";

class UserFiles : public TAppFixture {
protected:
    UserFiles() {
        setenv("VESMIRA_DATA_DIR", (root_ + "/program").c_str(), 1);
        // The program run by the test is of the test's edition, whose folders
        // (the log's, the settings') it shares.
        Put(root_ + "/program/setting.ini", "[Localization]\r\nLocale=JPN\r\n");
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            if (const char* value = std::getenv(name)) {
                display_.emplace_back(name, value);
            }
            unsetenv(name);
        }
        App::TApplicationCore writer;
        writer.FinishInitialising();
        for (int i = 0; i < 2; ++i) {
            Tpanel panel;
            panel.SetDefaultShape();
            panel.Tilt = 5;
            writer.GetDocument()->AddObject(&panel);
        }
        EXPECT_TRUE(writer.WriteDocument(house_));
        saved_ = Bytes(house_);
        // Auto-save on, as the settings of every later run say.
        App::TAutoSave on(writer.GetAutoSave());
        on.SetEnabled(true);
        writer.AutoSaveSettingChosen(&on);
        on.NameSource = nullptr;
    }
    ~UserFiles() override {
        unsetenv("VESMIRA_DATA_DIR");
        for (const auto& [name, value] : display_) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }

    // A window killed with unsaved edits: the backup and its line in the log.
    void KillWindowWithEdits() {
        Put(backup_, kEdited);
        EnsureTempDir();
        std::ofstream(App::AutoSaveLogPath(), std::ios::binary | std::ios::app)
            << backup_ << "\r\n";
    }
    bool LogListsBackup() const {
        return Bytes(App::AutoSaveLogPath()).find(backup_) != std::string::npos;
    }
    // The backup as the killed window left it, and still offered.
    void ExpectBackupKept(const std::string& after) {
        EXPECT_EQ(Bytes(backup_), kEdited) << after;
        EXPECT_TRUE(LogListsBackup()) << after;
    }

    // Runs the program itself in batch mode on the command file, with the
    // file-size limit given (0: none) and every signal as a fresh program
    // has it; the exit status (-signal when killed), standard error in stderr_.
    int Vesmira(const std::string& commands, rlim_t sizeLimit = 0) {
        const std::string file = Work("study.txt");
        Put(file, commands);
        std::vector<char*> argv{const_cast<char*>(VSM_VESMIRA_PATH), const_cast<char*>("--bat"),
                                const_cast<char*>(file.c_str()), nullptr};
        const std::string errors = root_ + "/stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGXFSZ);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // The parent ignores the signal while its own limit is lowered.
        void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
        if (sizeLimit != 0) {
            rlimit lowered = saved;
            lowered.rlim_cur = sizeLimit;
            setrlimit(RLIMIT_FSIZE, &lowered);
        }
        pid_t child = 0;
        const int spawned =
            posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        EXPECT_EQ(spawned, 0);
        int status = 0;
        waitpid(child, &status, 0);
        stderr_ = Bytes(errors);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    std::string house_ = Work("house.vsm");
    std::string backup_ = Work("house.vsm#");
    std::string saved_;
    std::string stderr_;
    std::vector<std::pair<std::string, std::string>> display_;
};

// A batch run, a second window and a window started before the crash each
// open and save the document with auto-save on and end: the backup keeps its
// bytes and its line, and the next first window offers it.
TEST_F(UserFiles, ACrashBackupSurvivesEveryRunThatDidNotOfferIt) {
    KillWindowWithEdits();
    EXPECT_EQ(Vesmira("OpenVsm " + house_ + "\nSetArrayTilt 0 30\nSaveVsm\n"), 0) << stderr_;
    ExpectBackupKept("a batch run");
    saved_ = Bytes(house_);
    EXPECT_NE(stderr_.find(backup_), std::string::npos) << stderr_;

    {
        App::TApplicationCore first;
        first.FinishInitialising();
        EXPECT_TRUE(first.GetAutoSave().IsEnabled());
        // Another window is killed while this one runs.
        KillWindowWithEdits();
        {
            App::TApplicationCore second;
            ASSERT_TRUE(second.GetInstanceLock().IsOtherInstanceRunning());
            second.FinishInitialising();
            ASSERT_TRUE(second.OpenDocumentFile(house_));
            second.GetAutoSave().OnTimer();
            second.FileSave();
            saved_ = Bytes(house_);
        }
        ExpectBackupKept("a second window");
        ASSERT_TRUE(first.OpenDocumentFile(house_));
        first.GetAutoSave().OnTimer();
        first.CloseDocument();
        ExpectBackupKept("a window started before the crash");
    }
    ExpectBackupKept("the end of the first window");
    const std::string kept = Localisation::FormatText(
        Translation::TransString().GetVesmiraIni()->Message.BackupKept, backup_);
    EXPECT_TRUE(Showed(UnescapeNewlines(kept)));

    // Offered at last, and taken.
    sink_.Answer(Message::mrYes);
    App::TApplicationCore offering;
    EXPECT_EQ(Bytes(house_), kEdited);
    EXPECT_FALSE(Exists(backup_));
}

// Yes to the restore when the document cannot be written (past the file-size
// limit): the failure is said with its cause, the backup stays listed, and
// neither the old project's open nor the window's end removes it.
TEST_F(UserFiles, ARestoreThatCannotBeWrittenIsSaidAndKeepsTheBackup) {
    const std::string edits(64 * 1024, 'e');
    KillWindowWithEdits();
    Put(backup_, edits);
    const std::size_t before = Messages().size();
    {
        std::optional<App::TApplicationCore> window;
        {
            const TFileSizeLimit full(16 * 1024);
            sink_.Answer(Message::mrYes);
            window.emplace();
        }
        const std::vector<std::string> shown = Messages();
        ASSERT_EQ(shown.size(), before + 2) << (shown.empty() ? "" : shown.back());
        const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
        EXPECT_EQ(shown[before + 1],
                  UnescapeNewlines(Localisation::FormatText(texts.RecoveryFailed, house_,
                                                            texts.ReasonTooLarge, backup_)));
        EXPECT_TRUE(Bytes(house_) == saved_);
        EXPECT_TRUE(Bytes(backup_) == edits);
        EXPECT_TRUE(LogListsBackup());
        window->FinishInitialising();
        ASSERT_TRUE(window->OpenDocumentFile(house_));
        window->GetAutoSave().OnTimer();
    }
    EXPECT_TRUE(Bytes(backup_) == edits);
    EXPECT_TRUE(LogListsBackup());

    sink_.Answer(Message::mrYes);
    App::TApplicationCore again;
    EXPECT_TRUE(Bytes(house_) == edits);
    EXPECT_FALSE(Exists(backup_));
}

// What a run killed in the middle of writing leaves: the backup's temporary
// beside the project, a kept copy's beside the settings.
std::vector<std::string> KillDuringWrites(const std::string& house) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        App::TAutoSave service;
        service.SetEnabled(true);
        service.NameSource = [house] { return house; };
        service.DocumentWriter = [](const std::string& path) {
            std::ofstream(path, std::ios::binary) << "half a backup";
            Platform::Files::CreateTemporaryBeside(GetSettingsDir() + "SETTING.SET.damaged");
            raise(SIGKILL);
            return true;
        };
        service.Backup();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<std::string> left;
    for (const std::string& folder : {App::FolderOf(house), GetSettingsDir()}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (Platform::Files::IsTemporaryName(entry.path().filename().string())) {
                left.push_back(entry.path().filename().string());
            }
        }
    }
    return left;
}

std::set<std::string> HiddenFiles(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string()[0] == '.') {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

// The user's hidden files named like the temporaries of a save stay through
// an open and a save; the temporaries a killed run left go, those beside the
// project at its open, those beside the settings at the next start.
TEST_F(UserFiles, ACleanUpTakesOnlyTheProgramsOwnTemporaries) {
    const std::set<std::string> users{".house.vsm.backup", ".house.edt.oldest",
                                      ".house.wdt.Ab12Cd", ".house.vsm#.x9Y8z7"};
    for (const std::string& name : users) {
        Put(Work(name), "the user's own " + name);
    }
    const std::vector<std::string> left = KillDuringWrites(house_);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(HiddenFiles(root_ + "/work").size(), users.size() + 1);

    {
        App::TApplicationCore window;
        window.FinishInitialising();
        ASSERT_TRUE(window.OpenDocumentFile(house_));
        EXPECT_EQ(HiddenFiles(root_ + "/work"), users);
        window.FileSave();
        EXPECT_EQ(HiddenFiles(root_ + "/work"), users);
        EXPECT_TRUE(HiddenFiles(GetSettingsDir()).empty());
    }
    for (const std::string& name : users) {
        EXPECT_EQ(Bytes(Work(name)), "the user's own " + name);
    }
}

// A batch run killed while it wrote a text file and kept a copy left their
// temporaries beside them: the next write in that folder takes them, and
// leaves the user's hidden files named like them.
TEST_F(UserFiles, TheNextWriteInAFolderTakesTheTemporariesOfAKilledRun) {
    const std::string folder = Work("study");
    fs::create_directories(folder);
    const std::string notes = folder + "/notes.txt";
    Put(notes, "first\r\nsecond\r\n");
    const std::set<std::string> users{".notes.txt.backup", ".notes.txt.~vsm.Ab12Cd",
                                      ".table.txt.damaged.x9Y8z7"};
    for (const std::string& name : users) {
        Put(folder + "/" + name, "the user's own " + name);
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        Platform::Files::CreateTemporaryBeside(notes);
        Platform::Files::CreateTemporaryBeside(folder + "/table.txt.damaged");
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(HiddenFiles(folder).size(), users.size() + 2);

    EXPECT_EQ(Vesmira("DeleteTopLine " + notes + "\n"), 0) << stderr_;
    EXPECT_EQ(Bytes(notes), "second\r\n");
    EXPECT_EQ(HiddenFiles(folder), users);
    for (const std::string& name : users) {
        EXPECT_EQ(Bytes(folder + "/" + name), "the user's own " + name);
    }
}

// A run killed while it read a project left its copies of the project's
// files in the program's temporary folder: the next run that runs alone
// removes them, a batch run as well as a window, and none does while another
// run, whose copies they may be, is running.
TEST_F(UserFiles, AKilledRunsReadCopiesGoAtTheNextRunThatRunsAlone) {
    EnsureTempDir();
    const std::vector<std::string> copies{GetTempDir() + "/vsmAb12Cd",
                                          GetTempDir() + "/vsmAb12Cd.vsm",
                                          GetTempDir() + "/vsmAb12Cd.wdt"};
    {
        App::TApplicationCore running;
        for (const std::string& copy : copies) {
            Put(copy, saved_);
        }
        EXPECT_EQ(Vesmira("OpenVsm " + house_ + "\n"), 0) << stderr_;
        for (const std::string& copy : copies) {
            EXPECT_TRUE(Exists(copy)) << copy;
        }
    }
    EXPECT_EQ(Vesmira("OpenVsm " + house_ + "\n"), 0) << stderr_;
    for (const std::string& copy : copies) {
        EXPECT_FALSE(Exists(copy)) << copy;
    }
    EXPECT_TRUE(Bytes(house_) == saved_);
}

// A project whose files are links into another folder: a save killed there
// left its temporaries beside the files the links lead to, and the next open
// takes them, not the user's look-alike.
TEST_F(UserFiles, TheTemporariesOfAKilledSaveGoAlsoBesideTheFilesOfLinks) {
    const std::string store = Work("store");
    const std::string project = Work("linked");
    fs::create_directories(store);
    fs::create_directories(project);
    fs::rename(house_, store + "/house.vsm");
    Put(store + "/house.wdt", "yield results");
    for (const char* name : {"house.vsm", "house.wdt"}) {
        fs::create_symlink(std::string("../store/") + name, project + "/" + name);
    }
    const std::string users = store + "/.house.wdt.Ab12Cd";
    Put(users, "the user's own");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        for (const char* name : {"house.vsm", "house.wdt"}) {
            Platform::Files::CreateTemporaryBeside(store + "/" + name);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(HiddenFiles(store).size(), 3u);

    App::TApplicationCore window;
    window.FinishInitialising();
    ASSERT_TRUE(window.OpenDocumentFile(project + "/house.vsm"));
    EXPECT_EQ(HiddenFiles(store), std::set<std::string>{".house.wdt.Ab12Cd"});
    EXPECT_EQ(Bytes(users), "the user's own");
    EXPECT_TRUE(fs::is_symlink(project + "/house.vsm"));
}

// Batch mode saving past the file-size limit: the line fails naming the file
// and the cause, the program is not ended by the signal, the document stays
// whole, and no temporary is left.
TEST_F(UserFiles, ASaveOfTheProgramPastTheFileSizeLimitFailsByName) {
    const std::set<std::string> before = HiddenFiles(root_ + "/work");
    const int status = Vesmira("OpenVsm " + house_ + "\nSetArrayTilt 0 30\nSaveVsm\n",
                               static_cast<rlim_t>(saved_.size() / 2));
    EXPECT_EQ(status, 1) << stderr_;
    EXPECT_NE(stderr_.find(house_), std::string::npos) << stderr_;
    EXPECT_TRUE(Bytes(house_) == saved_);
    EXPECT_EQ(HiddenFiles(root_ + "/work"), before);
}

// A sample of the program folder is never saved over in batch mode, as the
// window's Save asks for a name; its backup goes among the user's documents.
TEST_F(UserFiles, ASampleOfTheProgramFolderIsNeverSavedOver) {
    fs::create_directories(root_ + "/program/samples");
    const std::string sample = root_ + "/program/samples/house.vsm";
    fs::copy_file(house_, sample);
    EXPECT_EQ(Vesmira("OpenVsm " + sample + "\nSetArrayTilt 0 30\nSaveVsm\n"), 1) << stderr_;
    EXPECT_NE(stderr_.find(sample), std::string::npos) << stderr_;
    EXPECT_TRUE(Bytes(sample) == saved_);

    App::TApplicationCore window;
    window.FinishInitialising();
    ASSERT_TRUE(window.OpenDocumentFile(sample));
    window.GetAutoSave().OnTimer();
    EXPECT_FALSE(Exists(sample + "#"));
    EXPECT_TRUE(Exists(GetDocumentDir() + "/house.vsm#"));
}

// A sample reached through a link, a linked folder on the way to the program
// folder or a link of the user's to the sample itself, is the sample all the
// same: batch mode's SaveVsm refuses it, the window's Save asks for a name,
// and no backup of it is written into the program folder.
TEST_F(UserFiles, ASampleReachedThroughALinkIsNeverSavedOver) {
    fs::create_directories(root_ + "/program/samples");
    const std::string sample = root_ + "/program/samples/house.vsm";
    fs::copy_file(house_, sample);
    fs::create_symlink(root_ + "/program", Work("program-link"));
    fs::create_symlink(sample, Work("my-house.vsm"));
    for (const std::string& reached :
         {Work("program-link/samples/house.vsm"), Work("my-house.vsm")}) {
        EXPECT_EQ(Vesmira("OpenVsm " + reached + "\nSetArrayTilt 0 30\nSaveVsm\n"), 1)
            << reached << "\n"
            << stderr_;
        EXPECT_NE(stderr_.find("is a sample of the program folder"), std::string::npos) << stderr_;
        EXPECT_TRUE(Bytes(sample) == saved_) << reached;
        EXPECT_FALSE(Exists(sample + "#")) << reached;

        App::TApplicationCore window;
        window.FinishInitialising();
        ASSERT_TRUE(window.OpenDocumentFile(reached));
        Tpanel panel;
        panel.SetDefaultShape();
        window.GetDocument()->AddObject(&panel);
        window.GetAutoSave().OnTimer();
        EXPECT_FALSE(Exists(sample + "#")) << reached;
        EXPECT_TRUE(Exists(GetDocumentDir() + "/" +
                           fs::path(App::ReplaceExtension(reached, ".vsm#")).filename().string()))
            << reached;
        // Save asks for a name, which no one gives here.
        window.FileSave();
        EXPECT_TRUE(Bytes(sample) == saved_) << reached;
        EXPECT_TRUE(fs::is_symlink(Work("my-house.vsm")));
    }
}

// The backup of a sample of the program folder goes among the user's
// documents under a name that is none of the user's projects there: a window
// killed with edits of the sample, then a Yes to the restore, writes a new
// project beside the user's own of the sample's name, which keeps its bytes.
TEST_F(UserFiles, ASamplesBackupIsNeverRestoredOverTheUsersProjectOfItsName) {
    fs::create_directories(root_ + "/program/samples");
    const std::string sample = root_ + "/program/samples/house.vsm";
    fs::copy_file(house_, sample);
    EnsureDocumentDir();
    const std::string own = GetDocumentDir() + "/house.vsm";
    Put(own, "the user's own project");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        App::TAutoSave service;
        service.SetEnabled(true);
        service.NameSource = [sample] { return sample; };
        service.DocumentWriter = [](const std::string& path) {
            std::ofstream(path, std::ios::binary) << kEdited;
            return true;
        };
        service.LogDocument();
        service.Backup();
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Bytes(own), "the user's own project");

    sink_.Answer(Message::mrYes);
    { App::TApplicationCore offering; }
    EXPECT_EQ(Bytes(own), "the user's own project");
    EXPECT_EQ(Bytes(GetDocumentDir() + "/house1.vsm"), kEdited);
    EXPECT_FALSE(Exists(GetDocumentDir() + "/house1.vsm#"));
    EXPECT_TRUE(Bytes(sample) == saved_);
}

// A project whose extension is written in capitals (Plan.VSM, as older
// systems name files) has its backup restored over itself, never over the
// other project whose name differs only in the extension's case.
TEST_F(UserFiles, ABackupIsRestoredOverTheDocumentItWasMadeOf) {
    const std::string capitals = Work("Plan.VSM");
    const std::string other = Work("Plan.vsm");
    fs::copy_file(house_, capitals);
    Put(other, "another project");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        App::TAutoSave service;
        service.SetEnabled(true);
        service.NameSource = [capitals] { return capitals; };
        service.DocumentWriter = [](const std::string& path) {
            std::ofstream(path, std::ios::binary) << kEdited;
            return true;
        };
        service.LogDocument();
        service.Backup();
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    sink_.Answer(Message::mrYes);
    { App::TApplicationCore offering; }
    EXPECT_TRUE(Bytes(capitals) == kEdited);
    EXPECT_EQ(Bytes(other), "another project");
    EXPECT_FALSE(Exists(capitals + "#"));
    EXPECT_FALSE(Exists(other + "#"));
}

// File > New with auto-save on names the new project after no document that
// stands in its folder: a project the user saved under the name a new
// project had keeps its bytes, and no backup is written under its name for a
// restore to write over it.
TEST_F(UserFiles, ANewProjectIsNamedAfterNoProjectOfTheUsers) {
    std::string first;
    {
        App::TApplicationCore window;
        window.FinishInitialising();
        ASSERT_TRUE(window.GetAutoSave().IsEnabled());
        window.FileNew();
        first = window.GetDocumentPath();
    }
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(Exists(first + "#"));
    const std::string own = "the user's project saved under the new project's name";
    Put(first, own);

    App::TApplicationCore window;
    window.FinishInitialising();
    window.FileNew();
    EXPECT_NE(window.GetDocumentPath(), first);
    window.GetAutoSave().OnTimer();
    EXPECT_TRUE(Exists(window.GetDocumentPath() + "#"));
    EXPECT_FALSE(Exists(first + "#"));
    EXPECT_EQ(Bytes(first), own);
}

// The writers of the program's files, each as the program calls it: true
// when it wrote, else the text it fails with (empty for one that only
// returns) and the errno it leaves.
struct TWriter {
    const char* name;
    std::function<bool(const std::string& path, std::string& said)> write;
};

// Every writer on a read-only file, through a symbolic link and under a
// file-size limit: the read-only file is refused and kept, the link stays a
// link and the file it leads to takes the new bytes, the limit fails the
// write with its cause and leaves the file and no temporary.
TEST_F(UserFiles, EveryWriterTreatsWhatStandsAtThePathAlike) {
    App::TApplicationCore core;
    core.FinishInitialising();
    ASSERT_TRUE(core.OpenDocumentFile(house_));
    const std::string big(64 * 1024, 'b');
    const std::vector<TWriter> writers{
        {"project save",
         [&](const std::string& path, std::string& said) {
             const std::size_t before = Messages().size();
             // Replacing the file that was put there is what the save is for.
             sink_.Answer(Message::mrYes);
             core.AskSavePath = [path](const std::string&) { return path; };
             core.FileSaveAs();
             core.AskSavePath = nullptr;
             const std::vector<std::string> shown = Messages();
             for (std::size_t i = before; i < shown.size(); ++i) {
                 said += shown[i] + "\n";
             }
             const std::string cantSave = UnescapeNewlines(
                 Translation::TransString().GetVesmiraIni()->Message.CantSave);
             return core.GetDocumentPath() == path && said.find(cantSave) == std::string::npos;
         }},
        {"setting.ini",
         [&](const std::string& path, std::string&) {
             Platform::Ini::TProfile profile;
             profile.Set("Section", "Key", big);
             return profile.Save(path);
         }},
        {"batch text file",
         [&](const std::string& path, std::string& said) {
             try {
                 App::BatchText::TTextLines text;
                 text.Lines = {big};
                 App::BatchText::SaveLines(path, text);
             } catch (const App::TBatchFailure& failure) {
                 said = failure.what();
                 return false;
             }
             return true;
         }},
    };
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    const std::string folder = Work("writers");
    for (const TWriter& writer : writers) {
        SCOPED_TRACE(writer.name);
        fs::remove_all(folder);
        fs::create_directories(folder + "/real");
        const std::string file = folder + "/file.vsm";
        const std::string old = "the user's old bytes";

        // Read-only: refused by name, kept.
        Put(file, old);
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
        std::string said;
        errno = 0;
        EXPECT_FALSE(writer.write(file, said));
        EXPECT_EQ(Bytes(file), old);
        if (!said.empty()) {
            EXPECT_NE(said.find(file), std::string::npos) << said;
        } else {
            EXPECT_EQ(errno, EACCES);
        }
        if (std::string(writer.name) == "project save") {
            EXPECT_NE(said.find(texts.ReasonPermission), std::string::npos) << said;
        }
        fs::remove(file);

        // A link: written through.
        const std::string target = folder + "/real/target.vsm";
        Put(target, old);
        fs::create_symlink("real/target.vsm", file);
        said.clear();
        EXPECT_TRUE(writer.write(file, said)) << said;
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_NE(Bytes(target), old);
        EXPECT_GT(Bytes(target).size(), 0u);
        fs::remove(file);

        // A link whose ".." climbs out of a linked folder: the file the
        // system reaches through it takes the bytes, not the one the path's
        // words name.
        const std::string reached = folder + "/deep/real/target.vsm";
        fs::create_directories(folder + "/deep/inner");
        fs::create_directories(folder + "/deep/real");
        fs::create_directory_symlink("deep/inner", folder + "/linked");
        const std::string throughLink = folder + "/linked/file.vsm";
        Put(target, old);
        Put(reached, old);
        fs::create_symlink("../real/target.vsm", throughLink);
        ASSERT_EQ(Bytes(throughLink), old);
        said.clear();
        EXPECT_TRUE(writer.write(throughLink, said)) << said;
        EXPECT_TRUE(fs::is_symlink(throughLink));
        EXPECT_NE(Bytes(reached), old);
        EXPECT_GT(Bytes(reached).size(), 0u);
        EXPECT_TRUE(Bytes(target) == old) << "the file the link's words name was written";
        fs::remove(throughLink);
        fs::remove(folder + "/linked");
        fs::remove_all(folder + "/deep");

        // Past the file-size limit: fails with its cause, nothing left.
        Put(file, old);
        said.clear();
        int error = 0;
        bool written = true;
        {
            const TFileSizeLimit limit(1024);
            errno = 0;
            written = writer.write(file, said);
            error = errno;
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(Bytes(file), old);
        if (!said.empty()) {
            EXPECT_NE(said.find(file), std::string::npos) << said;
        } else {
            EXPECT_EQ(error, EFBIG);
        }
        if (std::string(writer.name) == "project save") {
            EXPECT_NE(said.find(texts.ReasonTooLarge), std::string::npos) << said;
        }
        for (const std::string& place : {folder, folder + "/real"}) {
            for (const fs::directory_entry& entry : fs::directory_iterator(place)) {
                EXPECT_FALSE(Platform::Files::IsTemporaryName(entry.path().filename().string()))
                    << entry.path();
            }
        }
    }
    fs::remove_all(folder);
}

// A configuration folder that cannot be made (its place taken by a file, as
// a home that cannot be written): batch mode still opens and saves a
// readable project, and says nothing of it not being readable.
TEST_F(UserFiles, AProjectOpensWhenTheConfigurationFolderCannotBeWritten) {
    const std::string blocked = root_ + "/blocked";
    Put(blocked, "not a folder");
    const std::string config = std::getenv("XDG_CONFIG_HOME");
    setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
    const int status = Vesmira("OpenVsm " + house_ + "\nSetArrayTilt 0 30\nSaveVsm\n");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(status, 0) << stderr_;
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    EXPECT_EQ(stderr_.find(UnescapeNewlines(texts.FailureRead)), std::string::npos) << stderr_;
    EXPECT_FALSE(Bytes(house_) == saved_);
}

} // namespace

} // namespace app_userfiles_test_file
