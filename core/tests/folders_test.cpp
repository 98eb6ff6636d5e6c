/*
 * Checks where the program looks for its folders and how it handles file paths, and which font
 * goes with a locale. The fixture points the XDG variables at a private root, so the folder
 * functions can create directories without touching the user's own. The active locale, the
 * environment, the program folder and the program state are shared by the whole process, so tests
 * that change them mostly put them back for the next one.
 */
#include "core/folders.h"

#include "core/programstate.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace core_folders_test_file {

namespace fs = std::filesystem;

namespace {

// Gives each test an empty document and configuration root. The root's name holds only the process
// id, so the tests of one process reuse it and it is cleared both before and after each.
class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("vsm_folders_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        setenv("XDG_DOCUMENTS_DIR", (root_ / "docs").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    }
    void TearDown() override {
        // Later tests rely on this locale without setting it: the subfolder test expects "Vesmira
        // 4.4E", the name that goes with "USA".
        Platform::SetActiveLocale("USA");
        unsetenv("XDG_DOCUMENTS_DIR");
        unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(root_);
    }
    fs::path root_;
};

}  // namespace

TEST_F(FoldersTest, EditionSelectsTheProductFolder) {
    Platform::SetActiveLocale("JPN");
    EXPECT_EQ(GetDocumentDir(), (root_ / "docs" / "Vesmira 4.4").string());
    EXPECT_EQ(GetTempDir(), (root_ / "config" / "Dravik" / "Vesmira 4.4" / "temporary").string());
    Platform::SetActiveLocale("USA");
    EXPECT_EQ(GetDocumentDir(), (root_ / "docs" / "Vesmira 4.4E").string());
    EXPECT_EQ(GetTempDir(), (root_ / "config" / "Dravik" / "Vesmira 4.4E" / "temporary").string());
    EXPECT_FALSE(fs::exists(root_));  // asking creates nothing
}

TEST_F(FoldersTest, SubfoldersAreCreatedOnceAndEndWithASeparator) {
    const std::string first = GetSettingsDir();
    // The document and temporary folders come without a final separator, while the subfolders
    // carry one, so a file name can be appended to them directly.
    EXPECT_EQ(first, (root_ / "docs" / "Vesmira 4.4E" / "Settings").string() + "/");
    EXPECT_TRUE(fs::is_directory(first));
    EXPECT_EQ(GetSettingsDir(), first);
    EXPECT_TRUE(GetMeteoDir().ends_with("/Meteo/"));
    EXPECT_TRUE(GetTreeTemplatesDir().ends_with("/TreeTemplates/"));
    EXPECT_TRUE(fs::is_directory(GetMeteoDir()));
}

TEST_F(FoldersTest, TemporaryNamesAreUniqueAndReserved) {
    const std::string a = MakeTempFileName();
    const std::string b = MakeTempFileName();
    EXPECT_NE(a, b);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(a.rfind(GetTempDir() + "/", 0), 0u);
    // The name is reserved by creating the file, which is what keeps a second call from returning
    // the same one.
    EXPECT_TRUE(fs::exists(a));
}

TEST_F(FoldersTest, SplitAndMoveIntoAppDir) {
    std::string folder, name;
    // Both kinds of slash separate, whatever the platform. The folder part keeps its last
    // separator, so folder and name joined give the input back, and a bare name yields an empty
    // folder.
    SplitFilePath("C:\\x\\y.txt", folder, name);
    EXPECT_EQ(folder, "C:\\x\\");
    EXPECT_EQ(name, "y.txt");
    SplitFilePath("/a/b/c.ksk", folder, name);
    EXPECT_EQ(folder, "/a/b/");
    EXPECT_EQ(name, "c.ksk");
    SplitFilePath("bare", folder, name);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(name, "bare");

    const std::string saved = ProgramFolder();
    SetProgramFolder("/opt/prog/");
    std::string path = "D:\\old\\plots\\a%s.ksk";
    MoveIntoAppDir(path);
    // The old folder is dropped and only the file name moves. The "%s" passes through as plain
    // characters, and the program folder's own final slash is not doubled.
    EXPECT_EQ(path, "/opt/prog/a%s.ksk");
    path = "a.ksk";
    MoveIntoAppDir(path);
    EXPECT_EQ(path, "/opt/prog/a.ksk");
    SetProgramFolder(saved);
}

TEST_F(FoldersTest, ProgramFolderPrefersTheEnvironment) {
    setenv("VESMIRA_DATA_DIR", "/srv/vesmira/", 1);
    // The final slash of the variable is cut off. Without the variable a folder is still found by
    // other means.
    EXPECT_EQ(FindProgramFolder(), "/srv/vesmira");
    unsetenv("VESMIRA_DATA_DIR");
    EXPECT_FALSE(FindProgramFolder().empty());
    EXPECT_TRUE(GetExeDir().ends_with("/"));
}

TEST(ProgramStateTest, FontFollowsLocale) {
    SetUiFontForLocale("JPN");
    EXPECT_EQ(ProgramState().FontCharset, 128);
    EXPECT_EQ(ProgramState().FontName, "ＭＳ Ｐゴシック");
    EXPECT_EQ(ProgramState().FontNameAlt, "メイリオ");
    SetUiFontForLocale("USA");
    EXPECT_EQ(ProgramState().FontCharset, 0);
    EXPECT_EQ(ProgramState().FontName, "Arial");
    EXPECT_EQ(ProgramState().FontHeight, -12);
}

}  // namespace core_folders_test_file
