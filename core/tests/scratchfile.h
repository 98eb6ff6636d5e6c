/*
 * Opens a new file for writing and reading in its constructor, then closes and deletes it in its
 * destructor. The name comes from the running test, so an object must be built while one runs.
 */
#pragma once
// A binary file in the temporary folder for one test, removed afterwards.

#include "core/binfile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

class TScratchFile {
public:
    TScratchFile() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string base = "vsm_geo_" + std::to_string(::getpid()) + "_" + info->test_suite_name() +
                           "_" + info->name();
        // A parameterised test is named like "Period/0"; its slash would point into a folder that
        // does not exist.
        for (char& c : base) {
            if (c == '/') {
                c = '_';
            }
        }
        name_ = (std::filesystem::temp_directory_path() / base).string();
        file_ = BinOpen(name_, "wb+");
    }
    ~TScratchFile() {
        if (file_) {
            BinClose(file_);
        }
        std::filesystem::remove(name_);
    }
    // A copy would close the same handle twice.
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;

    HBINFILE get() const { return file_; }
    operator HBINFILE() const { return file_; }
    void Rewind() { BinSeek(file_, 0, BIN_BEGIN); }

private:
    std::string name_;
    HBINFILE file_ = nullptr;
};
