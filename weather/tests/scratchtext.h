/*
 * Writes given bytes to a uniquely named file when constructed and deletes it when destroyed, so
 * the path is good only while the object lives.
 */
#pragma once
// A text file in the temporary folder for one test, removed afterwards.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class TScratchText {
public:
    explicit TScratchText(const std::string& content, const std::string& suffix = ".csv") {
        // Tells apart several files of one test; the process id does so for test programs running
        // in parallel.
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string base = "vsm_weather_" + std::to_string(::getpid()) + "_" +
                           info->test_suite_name() + "_" + info->name() + "_" +
                           std::to_string(counter++);
        for (char& c : base) {
            if (c == '/') {
                c = '_';
            }
        }
        path_ = (std::filesystem::temp_directory_path() / (base + suffix)).string();
        Write(content);
    }
    ~TScratchText() { std::filesystem::remove(path_); }
    // A copy would delete the same file a second time, under the object still using it.
    TScratchText(const TScratchText&) = delete;
    TScratchText& operator=(const TScratchText&) = delete;

    void Write(const std::string& content) const {
        // Binary mode keeps line ends and zero bytes exactly as given.
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << content;
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
