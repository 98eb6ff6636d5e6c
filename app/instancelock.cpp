/*
 * Tells whether another instance is running by trying flock on the lock files in the temporary
 * folder. The constructor takes an exclusive lock that the open descriptor holds, and a scan later
 * probes the other files with the same kind of lock.
 */
#include "app/instancelock.h"

#include "core/folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace App {

namespace {

constexpr const char* kPrefix = "instance-";
constexpr const char* kSuffix = ".lock";

} // namespace

TInstanceLock::TInstanceLock() {
    // The counter keeps the names apart when one process makes several locks.
    static std::atomic<int> counter{0};
    EnsureTempDir();
    path_ = GetTempDir() + "/" + kPrefix + std::to_string(::getpid()) + "-" +
            std::to_string(counter++) + kSuffix;
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        // The destructor then leaves the file alone, while path_ still keeps the scan from probing
        // it.
        fd_ = -1;
    }
}

TInstanceLock::~TInstanceLock() {
    if (fd_ >= 0) {
        std::error_code error;
        fs::remove(path_, error);
        ::close(fd_);
    }
}

bool TInstanceLock::IsOtherInstanceRunning() const {
    std::error_code error;
    bool found = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(GetTempDir(), error)) {
        const std::string name = entry.path().filename().string();
        const std::string path = entry.path().string();
        if (path == path_ || name.rfind(kPrefix, 0) != 0 || !name.ends_with(kSuffix)) {
            continue;
        }
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        // A refused lock means a holder, even one in this process, since flock belongs to the open
        // file.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            found = true;
        } else {
            fs::remove(path, error); // its instance has ended
        }
        ::close(fd);
    }
    return found;
}

} // namespace App
