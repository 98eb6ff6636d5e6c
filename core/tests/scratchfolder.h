#pragma once
// A folder of one test's own under the temporary folder, removed with all it
// holds when the test ends. Its name tells the test (a parameterised test's
// "Name/0" made one folder inside another, and only the inner one went) and
// is the test's alone (mkdtemp: another run or process never shares it).

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

class TScratchFolder {
public:
    explicit TScratchFolder(const std::string& prefix) {
        std::string name = prefix;
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
            name += std::string("_") + info->test_suite_name() + "_" + info->name();
        }
        for (char& c : name) {
            if (c == '/' || c == ' ') {
                c = '_';
            }
        }
        std::string pattern = (std::filesystem::temp_directory_path() / name).string() + ".XXXXXX";
        std::vector<char> chars(pattern.begin(), pattern.end());
        chars.push_back('\0');
        if (::mkdtemp(chars.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch folder like " + pattern);
        }
        path_ = chars.data();
        // Readable by all, as a folder create_directories makes: a test that
        // reads as another user (TNoReadAccess) still reaches its files.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all |
                                                std::filesystem::perms::group_read |
                                                std::filesystem::perms::group_exec |
                                                std::filesystem::perms::others_read |
                                                std::filesystem::perms::others_exec);
    }
    ~TScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
