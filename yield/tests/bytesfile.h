#pragma once
// Scratch files for the yield tests: each one its own file in the temporary
// folder (several may be open in one test), removed afterwards; and the bytes
// a writer produces.

#include "core/binfile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

class TYieldScratch {
public:
    TYieldScratch() {
        static int serial = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string base = "vsm_yield_" + std::to_string(::getpid()) + "_" +
                           (info ? std::string(info->name()) : std::string("none")) + "_" +
                           std::to_string(++serial);
        for (char& c : base) {
            if (c == '/') {
                c = '_';
            }
        }
        name_ = (std::filesystem::temp_directory_path() / base).string();
        file_ = BinOpen(name_, "wb+");
    }
    // A file holding the bytes, positioned at its start.
    explicit TYieldScratch(const std::string& bytes) : TYieldScratch() {
        BinWriteRaw(file_, bytes.data(), static_cast<int32_t>(bytes.size()));
        Rewind();
    }
    ~TYieldScratch() {
        if (file_) {
            BinClose(file_);
        }
        std::filesystem::remove(name_);
    }
    TYieldScratch(const TYieldScratch&) = delete;
    TYieldScratch& operator=(const TYieldScratch&) = delete;

    operator HBINFILE() const { return file_; }
    const std::string& Name() const { return name_; }
    void Rewind() { BinSeek(file_, 0, BIN_BEGIN); }

private:
    std::string name_;
    HBINFILE file_ = nullptr;
};

// The bytes the writer puts in a fresh file.
inline std::string BytesWritten(const std::function<void(HBINFILE)>& write) {
    TYieldScratch file;
    write(file);
    const int32_t size = BinTell(file);
    file.Rewind();
    std::string bytes(static_cast<std::size_t>(size), '\0');
    BinReadRaw(file, bytes.data(), size);
    return bytes;
}
