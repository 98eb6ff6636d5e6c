// Command files as the editors of either edition write them, run by the
// program itself in batch mode on an installation of the bundled data: the
// files it writes and moves have the names the user wrote, on disk, and a
// header it writes is in the edition's words.

#include "app/tests/appfixture.h"
#include "platform/codec.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <set>

extern char** environ;

namespace app_batcheditions_test_file {

namespace {

using namespace AppTest;

class BatchEditions : public TAppFixture {
protected:
    BatchEditions() {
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
    ~BatchEditions() override {
        unsetenv("VESMIRA_DATA_DIR");
        for (const auto& [name, value] : display_) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }

    // The edition of the installation: its settings file's locale.
    void Edition(const std::string& locale) {
        Put(ProgramFile("setting.ini"), "[Localization]\r\nLocale=" + locale + "\r\n");
    }

    // The program in batch mode on the command file's bytes; the exit status,
    // standard error in stderr_.
    int Batch(const std::string& commands) {
        Put(root_ + "/commands.txt", commands);
        const std::string file = root_ + "/commands.txt";
        std::vector<char*> argv{const_cast<char*>(VSM_VESMIRA_PATH), const_cast<char*>("--bat"),
                                const_cast<char*>(file.c_str()), nullptr};
        const std::string errors = root_ + "/stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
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

    // The names in the work folder, as they stand on disk.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(root_ + "/work")) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    std::string stderr_;
    std::vector<std::pair<std::string, std::string>> display_;
};

// A yield study's CSV lines as CreateTable reads them (720 lines of ASCII).
std::string StudyLines() {
    std::string lines;
    for (int n = 0; n < 720; ++n) {
        const std::string id = std::to_string(n);
        lines += "L" + id + ",F" + id + "_1,F" + id + "_2,F" + id + "_3,F" + id + "_4\r\n";
    }
    return lines;
}

TEST_F(BatchEditions, CommandsWriteAndMoveFilesUnderTheNamesTheUserWrote) {
    const struct {
        const char* locale;
        std::string header; // the table's header line, as its bytes
    } editions[] = {
        {"USA", "Azimuth/Tilt,5,10,15,20,25"},
        {"JPN", Platform::Codec::FromUtf8("方位角/傾斜角,5,10,15,20,25",
                                          Platform::Codec::TCodePage::Cp932)},
    };
    for (const auto& edition : editions) {
        for (const bool mark : {false, true}) {
            SCOPED_TRACE(std::string(edition.locale) + (mark ? ", UTF-8 with its mark" : ", UTF-8"));
            fs::remove_all(root_ + "/work");
            fs::create_directories(root_ + "/work");
            Edition(edition.locale);
            // A project whose path holds an accented letter and a Japanese one.
            const std::string project = Work("häus_家.vsm");
            fs::copy_file(ProgramFile("samples/house.vsm"), project);
            Put(Work("t.txt"), "t\r\n");
            Put(Work("study.csv"), StudyLines());
            const std::string commands = std::string(mark ? "\xEF\xBB\xBF" : "") +
                                         "OpenVsm " + project +
                                         "\nCalcSpecificDay 20130621\nOutPowerCSV " +
                                         Work("結果_ü.csv") + "\nMoveFile " + Work("t.txt") + " " +
                                         Work("移動_é.txt") + "\nCreateTable " + Work("表_ä.csv") +
                                         " " + Work("study.csv") + "\n";
            ASSERT_EQ(Batch(commands), 0) << stderr_;
            EXPECT_EQ(Names(), (std::set<std::string>{"häus_家.vsm", "結果_ü.csv", "移動_é.txt",
                                                      "表_ä.csv"}));
            EXPECT_EQ(Bytes(Work("移動_é.txt")), "t\r\n");
            const std::string table = Bytes(Work("表_ä.csv"));
            const std::size_t fifth = [&] {
                std::size_t at = 0;
                for (int line = 0; line < 4; ++line) {
                    at = table.find("\r\n", at) + 2;
                }
                return at;
            }();
            EXPECT_EQ(table.substr(fifth, table.find("\r\n", fifth) - fifth), edition.header);
        }
    }
}

// Lines ended by CR alone are lines, and a SaveVsm given a name saves nothing:
// the project the user meant to keep stays as it was.
TEST_F(BatchEditions, SaveVsmGivenANameFailsAndTheProjectStaysAsItWas) {
    for (const char* locale : {"USA", "JPN"}) {
        SCOPED_TRACE(locale);
        fs::remove_all(root_ + "/work");
        fs::create_directories(root_ + "/work");
        Edition(locale);
        const std::string project = Work("house.vsm");
        fs::copy_file(ProgramFile("samples/house.vsm"), project);
        const std::string before = Bytes(project);
        Put(Work("t.txt"), "t\r\n");
        Put(Work("u.txt"), "u\r\n");
        const std::string commands = "MoveFile " + Work("t.txt") + " " + Work("m.txt") +
                                     "\rMoveFile " + Work("u.txt") + " " + Work("n.txt") +
                                     "\rOpenVsm " + project + "\rSetArrayTilt ALL 17.5\rSaveVsm " +
                                     Work("mod.vsm") + "\r";
        EXPECT_EQ(Batch(commands), 1);
        EXPECT_NE(stderr_.find("line 5: SaveVsm takes no argument; nothing was done for the rest "
                               "of the line: '" +
                               Work("mod.vsm") + "'"),
                  std::string::npos)
            << stderr_;
        EXPECT_EQ(Names(), (std::set<std::string>{"house.vsm", "m.txt", "n.txt"}));
        EXPECT_TRUE(Bytes(project) == before);
    }
}

} // namespace

} // namespace app_batcheditions_test_file
