#pragma once
// The files of a project's folder for the tests of saves: a folder's files by
// name, put back as they were, their permissions, and the immutable flag that
// makes a file or folder refuse every change, root's too.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace AppTest {

// The files of a folder by name.
inline std::map<std::string, std::string> FolderFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(folder)) {
        std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(entry.path())), '\0');
        std::ifstream in(entry.path(), std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        files[entry.path().filename().string()] = std::move(bytes);
    }
    return files;
}

inline void PutFolder(const std::string& folder, const std::map<std::string, std::string>& files) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : files) {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }
}

// The permission bits of a file, -1 when there is none.
inline int ModeOf(const std::string& file) {
    struct stat st {};
    return stat(file.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// A file or folder that no one can replace, rename over or (a folder) add a
// file to, root included, while it is held: the file system's immutable flag.
// False when the flag cannot be set (a user without the capability, a file
// system without the flag).
class TImmutableFile {
public:
    explicit TImmutableFile(std::string path) : path_(std::move(path)) { held_ = Set(true); }
    ~TImmutableFile() {
        if (held_) {
            Set(false);
        }
    }
    TImmutableFile(const TImmutableFile&) = delete;
    TImmutableFile& operator=(const TImmutableFile&) = delete;
    bool Held() const { return held_; }

private:
    bool Set(bool on) {
        const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }
    std::string path_;
    bool held_ = false;
};

} // namespace AppTest
