// The program itself in batch mode: no window, the exit status tells the run.
#include "app/tests/appfixture.h"
#include "core/tests/filesizelimit.h"
#include "model/panel.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace app_batchmode_test_file {

namespace {

using namespace AppTest;

class BatchMode : public TAppFixture {
protected:
    BatchMode() {
        // The child's program folder is the test's; without a display it
        // must not need one.
        setenv("VESMIRA_DATA_DIR", (root_ + "/program").c_str(), 1);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            if (const char* value = std::getenv(name)) {
                display_.emplace_back(name, value);
            }
            unsetenv(name);
        }
        App::TApplicationCore writer;
        for (int i = 0; i < 3; ++i) {
            Tpanel panel;
            panel.SetDefaultShape();
            panel.Tilt = 5;
            writer.GetDocument()->AddObject(&panel);
        }
        EXPECT_TRUE(writer.WriteDocument(Work("roof.vsm")));
    }
    ~BatchMode() override {
        unsetenv("VESMIRA_DATA_DIR");
        for (const auto& [name, value] : display_) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }

    // Runs the program with the arguments in the work folder; the exit status,
    // standard error in stderr_.
    int Vesmira(const std::vector<std::string>& arguments) {
        std::vector<char*> argv{const_cast<char*>(VSM_VESMIRA_PATH)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        const std::string errors = root_ + "/stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addchdir_np(&actions, (root_ + "/work").c_str());
        pid_t child = 0;
        const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        int status = 0;
        waitpid(child, &status, 0);
        stderr_ = Bytes(errors);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<double> SavedTilts() {
        App::TApplicationCore reader;
        EXPECT_TRUE(reader.OpenDocumentFile(Work("roof.vsm")));
        std::vector<double> tilts;
        for (unsigned i = 0; i < reader.GetDocument()->GetPanelCount(); ++i) {
            tilts.push_back(reader.GetDocument()->GetPanel(i)->Tilt);
        }
        return tilts;
    }

    std::string stderr_;
    std::vector<std::pair<std::string, std::string>> display_;
};

TEST_F(BatchMode, ACommandFileRunsToItsEndAndTheProgramExitsWithZero) {
    // Relative paths on the command line are meant from where it was started.
    Put(Work("study.txt"),
        "OpenVsm " + Work("roof.vsm") + "\nSetArrayTilt 1-2 30\nSaveVsm\nTerminateVsx\n");
    EXPECT_EQ(Vesmira({"--bat", "study.txt"}), 0) << stderr_;
    EXPECT_EQ(SavedTilts(), (std::vector<double>{5, 30, 30}));

    // The document of the command line opens first; "/bat=" is the same request.
    Put(Work("turn.txt"), "SetArrayTilt 0 12\nSaveVsm\n");
    EXPECT_EQ(Vesmira({"roof.vsm", "/bat=turn.txt"}), 0) << stderr_;
    EXPECT_EQ(SavedTilts(), (std::vector<double>{12, 30, 30}));
}

TEST_F(BatchMode, AFailingRunExitsNonZeroWithTheMessageOnStandardError) {
    Put(Work("bad.txt"), "OpenVsm " + Work("roof.vsm") + "\nSetArrayTilt 3 30\nSaveVsm\n");
    EXPECT_EQ(Vesmira({"--bat", Work("bad.txt")}), 1);
    EXPECT_NE(stderr_.find("Command file " + Work("bad.txt") + ", line 2: there is no PV array 3"),
              std::string::npos)
        << stderr_;
    EXPECT_EQ(SavedTilts(), (std::vector<double>{5, 5, 5}));

    // A later request does not run after a failed one; an unreadable document
    // of the command line runs nothing.
    Put(Work("turn.txt"), "OpenVsm " + Work("roof.vsm") + "\nSetArrayTilt 0 12\nSaveVsm\n");
    EXPECT_EQ(Vesmira({"--bat", "bad.txt", "--bat", "turn.txt"}), 1);
    EXPECT_EQ(Vesmira({"missing.vsm", "--bat", "turn.txt"}), 1);
    EXPECT_EQ(SavedTilts(), (std::vector<double>{5, 5, 5}));
    EXPECT_EQ(Vesmira({"--bat"}), 2);
}

TEST_F(BatchMode, AnUnknownCommandIsNamedTheRestRunsAndTheExitStatusIsNonZero) {
    Put(Work("typo.txt"), "OpenVsm " + Work("roof.vsm") +
                              "\nCalculaton\nSetArrayTilt 0 40\nSaveVsm\n");
    Put(Work("outer.txt"), "ReadBat " + Work("typo.txt") + "\n");
    EXPECT_EQ(Vesmira({"--bat", "outer.txt"}), 1);
    EXPECT_NE(stderr_.find("Command file " + Work("typo.txt") +
                           ", line 2: unknown command 'Calculaton'"),
              std::string::npos)
        << stderr_;
    EXPECT_NE(stderr_.find("(run from " + Work("outer.txt") + ", line 1)"), std::string::npos)
        << stderr_;
    EXPECT_EQ(SavedTilts(), (std::vector<double>{40, 5, 5}));
}

// Batch mode meets the question whose Yes replaces a file without its copy:
// the yield file beside the document is another project's (1 MB), and the file
// size limit (512 kB, as a nearly full disk would) stops its copy. The run
// answers No, which leaves the file, and fails the line by the file's name
// with exit status 1; the file is as it was.
TEST_F(BatchMode, AQuestionWhoseYesDropsAFileIsAnsweredNoAndFailsTheLine) {
    Put(Work("save.txt"), "OpenVsm " + Work("roof.vsm") + "\nSaveVsm\n");
    ASSERT_EQ(Vesmira({"--bat", "save.txt"}), 0) << stderr_;
    ASSERT_TRUE(Exists(Work("roof.wdt")));
    const std::string other(1 << 20, '\x5A');
    Put(Work("roof.wdt"), other);
    int status = 0;
    {
        const TFileSizeLimit limit(1 << 19);
        status = Vesmira({"--bat", "save.txt"});
    }
    EXPECT_EQ(status, 1) << stderr_;
    EXPECT_NE(stderr_.find("Command file " + Work("save.txt") + ", line 2: the document was saved to " +
                           Work("roof.vsm") + ", but not all of its files:"),
              std::string::npos)
        << stderr_;
    EXPECT_NE(stderr_.find("roof.wdt"), std::string::npos) << stderr_;
    EXPECT_TRUE(Bytes(Work("roof.wdt")) == other);
    EXPECT_FALSE(Exists(Work("roof.wdt.refused")));
}

} // namespace

}  // namespace app_batchmode_test_file
