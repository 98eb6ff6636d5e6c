#pragma once
// A named pipe made in a test's folder, whose writing end is opened again and
// again while the pipe lives, so that a reader that waits for a writer is let
// go and reads the given bytes, then the end of the stream, instead of holding
// the test for ever: a reader that refuses what is no regular file is told
// from one that waits by what it answers (the bytes it read), never by time.

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class TNamedPipe {
public:
    explicit TNamedPipe(std::string path, std::string bytes = {})
        : path_(std::move(path)), bytes_(std::move(bytes)) {
        made_ = ::mkfifo(path_.c_str(), 0666) == 0;
        if (made_) {
            other_ = std::thread([this] { OpenTheOtherEnd(); });
        }
    }
    ~TNamedPipe() {
        done_ = true;
        if (other_.joinable()) {
            other_.join();
        }
        if (made_) {
            ::unlink(path_.c_str());
        }
    }
    TNamedPipe(const TNamedPipe&) = delete;
    TNamedPipe& operator=(const TNamedPipe&) = delete;

    bool Made() const { return made_; }
    const std::string& Path() const { return path_; }

private:
    // A writer's open without blocking succeeds only while a reader has the
    // pipe open; the bytes fit the pipe's buffer, and once closed the reader
    // reads the end of the stream.
    void OpenTheOtherEnd() {
        // A reader gone before the bytes are written makes the write fail,
        // not the test end on the signal of a broken pipe.
        sigset_t broken;
        sigemptyset(&broken);
        sigaddset(&broken, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &broken, nullptr);
        while (!done_) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                if (!bytes_.empty()) {
                    [[maybe_unused]] const ssize_t written =
                        ::write(fd, bytes_.data(), bytes_.size());
                }
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string path_;
    std::string bytes_;
    bool made_ = false;
    std::atomic<bool> done_{false};
    std::thread other_;
};
