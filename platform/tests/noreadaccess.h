#pragma once
// The calling thread's file-system identity made that of nobody for one scope,
// so that a file without read permission cannot be read and a folder without
// write permission cannot be written, whoever runs the test (root reads and
// writes everything under its own identity).

#include <sys/fsuid.h>

class TNoReadAccess {
public:
    TNoReadAccess() : previous_(static_cast<uid_t>(setfsuid(kNobody))) {}
    ~TNoReadAccess() { setfsuid(previous_); }
    TNoReadAccess(const TNoReadAccess&) = delete;
    TNoReadAccess& operator=(const TNoReadAccess&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    uid_t previous_;
};
