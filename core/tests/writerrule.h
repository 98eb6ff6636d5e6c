#pragma once
// The rule every writer of a file the user may hold follows, as the rows of a
// writer's test: a read-only file is refused and kept; a symbolic link stays
// and the file it leads to takes the new bytes; past the file-size limit the
// write fails and leaves the file as it was, with no temporary beside it.

#include "core/tests/filesizelimit.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace WriterRule {

inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void PutBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs the three rows in a folder of its own in folder (removed after);
// write writes the file at the path it is given, true when it says it wrote.
// limit is a size the writer's bytes pass.
inline void ExpectWriterFollowsTheRule(const std::string& folder, const std::string& name,
                                       const std::function<bool(const std::string&)>& write,
                                       std::size_t limit = 1024) {
    namespace fs = std::filesystem;
    const std::string old = "the user's old bytes";
    const fs::path root = fs::path(folder) / ("writerrule_" + std::to_string(::getpid()));
    const std::string file = (root / name).string();
    const std::string target = (root / "real" / ("target-" + name)).string();
    const auto noTemporaries = [&] {
        for (const fs::path& place : {root, root / "real"}) {
            for (const fs::directory_entry& entry : fs::directory_iterator(place)) {
                EXPECT_FALSE(Platform::Files::IsTemporaryName(entry.path().filename().string()))
                    << entry.path();
            }
        }
    };
    fs::remove_all(root);
    fs::create_directories(root / "real");
    {
        SCOPED_TRACE("a read-only file");
        PutBytes(file, old);
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
        EXPECT_FALSE(write(file));
        EXPECT_EQ(FileBytes(file), old);
        noTemporaries();
        fs::remove(file);
    }
    {
        SCOPED_TRACE("a symbolic link");
        PutBytes(target, old);
        fs::create_symlink(fs::path("real") / fs::path(target).filename(), file);
        EXPECT_TRUE(write(file));
        EXPECT_TRUE(fs::is_symlink(file));
        const std::string written = FileBytes(target);
        EXPECT_NE(written, old);
        EXPECT_GT(written.size(), limit);
        noTemporaries();
        fs::remove(file);
    }
    {
        SCOPED_TRACE("past the file-size limit");
        PutBytes(file, old);
        bool written = true;
        {
            const TFileSizeLimit lowered(limit);
            written = write(file);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(FileBytes(file), old);
        noTemporaries();
    }
    fs::remove_all(root);
}

} // namespace WriterRule
