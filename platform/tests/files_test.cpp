/*
 * Runs the path, write, read and folder functions against the real file system. The tests that
 * touch files work in a folder from MakeDir and remove it as their last step, while the one for
 * the user's folders works on environment variables alone. The read test goes through a table of
 * paths, and the pipe, the link and the file mode its rows rely on have to be in place before the
 * read of each row.
 */
#include "platform/files.h"

#include "platform/tests/noreadaccess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace platform_files_test_file {

namespace fs = std::filesystem;
using namespace Platform::Files;

namespace {
// Gives an empty folder named after the test and the process, so that runs side by side do not
// share one. A failed ASSERT leaves a test before its own clean-up, hence the removal of what may
// still stand under that name.
fs::path MakeDir(const char* name) {
    fs::path d = fs::temp_directory_path() / (std::string("vsm_files_") + name + "_" +
                                              std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}
}  // namespace

TEST(Files, StoredWindowsPathsAreFoundWhateverTheirCase) {
    const fs::path d = MakeDir("native");
    fs::create_directories(d / "Env_data");
    std::ofstream(d / "Env_data" / "dxf_head.csv") << "x";
    // Both the folder and the file differ in case from what is on disk, and the separators are
    // mixed: slashes from the temporary folder, backslashes after it.
    const std::string stored = d.string() + "\\ENV_DATA\\DXF_Head.CSV";
    EXPECT_EQ(NativePath(stored), (d / "Env_data" / "dxf_head.csv").string());
    // Nothing matches: the converted path comes back for the caller's error message.
    EXPECT_EQ(NativePath(d.string() + "\\Env_data\\none.csv"), d.string() + "/Env_data/none.csv");
    EXPECT_EQ(NativePath("a\\b.txt"), "a/b.txt");
    fs::remove_all(d);
}

TEST(Files, AtomicWriteReplacesOrLeavesTheOldFile) {
    const fs::path d = MakeDir("atomic");
    const std::string f = (d / "doc.vsm").string();
    ASSERT_TRUE(WriteFileAtomically(f, "first"));
    ASSERT_TRUE(WriteFileAtomically(f, "second"));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(f, bytes));
    EXPECT_EQ(bytes, "second");
    // No temporary file is left behind.
    int count = 0;
    // Counts whatever is in the folder, whatever its name: a temporary file left by either write
    // would make it 2.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(d)) {
        ++count;
    }
    EXPECT_EQ(count, 1);
    // The parent folder does not exist; the write reports that and does not create it.
    EXPECT_FALSE(WriteFileAtomically((d / "missing" / "x").string(), "y"));
    fs::remove_all(d);
}

// A read tells a file that is not there from one that stands there and cannot
// be read, and says why; neither changes the bytes the caller holds.
TEST(Files, AReadIsAbsentUnreadableOrWhole) {
    const fs::path d = MakeDir("outcome");
    const std::string file = (d / "list.tpl").string();
    // The length is given because the text holds a NUL, at which a plain literal would end. With
    // the CR LF it also shows that the bytes are read unchanged.
    ASSERT_TRUE(WriteFileAtomically(file, std::string("a\0b\r\n", 5)));
    struct TRow {
        const char* Name;
        std::string Path;
        bool Locked;
        TReadOutcome Outcome;
        int Error;
    };
    // The pipe and the link are only named here and are made below, before the first row runs. A
    // path that goes through a plain file (ENOTDIR) counts as absent, just like a missing folder.
    const std::vector<TRow> rows = {
        {"read", file, false, TReadOutcome::Read, 0},
        {"absent", (d / "none.tpl").string(), false, TReadOutcome::Absent, ENOENT},
        {"absent under a file", file + "/x", false, TReadOutcome::Absent, ENOTDIR},
        {"absent folder", (d / "none" / "x").string(), false, TReadOutcome::Absent, ENOENT},
        {"a folder", d.string(), false, TReadOutcome::Unreadable, EISDIR},
        {"no permission", file, true, TReadOutcome::Unreadable, EACCES},
        {"a named pipe no one writes", (d / "pipe.tpl").string(), false,
         TReadOutcome::Unreadable, EINVAL},
        {"a link loop", (d / "loop.tpl").string(), false, TReadOutcome::Unreadable, ELOOP},
    };
    // An ordinary open of a pipe for reading waits for a writer, and none comes here: the row ends
    // only if the read turns the pipe down without waiting.
    ASSERT_EQ(mkfifo((d / "pipe.tpl").c_str(), 0644), 0);
    fs::create_symlink("loop.tpl", d / "loop.tpl");
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Set anew for each row, because the rows share the file: 0200 takes the right to read
        // from its owner, and 0644 gives it back to the rows after the locked one.
        ASSERT_EQ(chmod(file.c_str(), row.Locked ? 0200 : 0644), 0);
        std::string bytes = "held";
        TFileRead read;
        bool whole = false;
        {
            // Held for the two reads alone and gone before the checks and the next chmod. The mode
            // by itself would not stop root from reading.
            std::optional<TNoReadAccess> nobody;
            if (row.Locked) {
                nobody.emplace();
            }
            read = ReadFile(row.Path, bytes);
            std::string again;
            whole = ReadWholeFile(row.Path, again);
        }
        EXPECT_EQ(read.Outcome, row.Outcome);
        EXPECT_EQ(read.Error, row.Error);
        // A successful read replaces "held" and does not append to it.
        EXPECT_EQ(bytes, row.Outcome == TReadOutcome::Read ? std::string("a\0b\r\n", 5)
                                                            : std::string("held"));
        EXPECT_EQ(whole, row.Outcome == TReadOutcome::Read);
    }
    fs::remove_all(d);
}

TEST(Files, UniqueFilesAndFolders) {
    const fs::path d = MakeDir("unique");
    const std::string a = CreateUniqueFile(d.string(), "vsm");
    const std::string b = CreateUniqueFile(d.string(), "vsm");
    EXPECT_NE(a, b);
    EXPECT_TRUE(FileExists(a));
    EXPECT_TRUE(ForceDirectories((d / "x" / "y").string()));
    EXPECT_TRUE(DirectoryExists((d / "x" / "y").string()));
    EXPECT_FALSE(FileExists((d / "x").string()));
    fs::remove_all(d);
}

TEST(Files, UserFoldersFollowXdg) {
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    setenv("XDG_DOCUMENTS_DIR", "/tmp/docs", 1);
    EXPECT_EQ(ConfigFolder(), "/tmp/cfg");
    EXPECT_EQ(DocumentsFolder(), "/tmp/docs");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DOCUMENTS_DIR");
    // The fallback to .config under HOME shows only once XDG_CONFIG_HOME is unset, so this has to
    // come after the two calls above.
    setenv("HOME", "/tmp/home", 1);
    EXPECT_EQ(ConfigFolder(), "/tmp/home/.config");
    EXPECT_FALSE(ExecutablePath().empty());
}

}  // namespace platform_files_test_file
