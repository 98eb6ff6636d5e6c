#pragma once
// Running instances of the program: each holds a lock on a file of its own in
// the temporary folder for its whole life. A lock file whose lock nobody
// holds is left from an instance that ended abnormally.

#include <string>

namespace App {

class TInstanceLock {
public:
    // Creates and locks instance-<pid>-<n>.lock in the temporary folder; an
    // instance that cannot lock runs on as if it were alone.
    TInstanceLock();
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // True when another instance's lock is held; lock files left by ended
    // instances are removed on the way.
    bool IsOtherInstanceRunning() const;

    const std::string& GetPath() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
};

} // namespace App
