#pragma once
// Locale, program folder and user documents folder of one settings test.

#include "core/programstate.h"
#include "model/setubi.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

[[maybe_unused]] void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Locale, program folder and user documents folder of one test.
class StationTables : public ::testing::Test {
protected:
    void SetUp() override {
        savedLocale_ = Platform::ActiveLocale();
        savedFolder_ = ProgramFolder();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("vsm_stations_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        setenv("XDG_DOCUMENTS_DIR", (root_ / "docs").c_str(), 1);
    }
    void TearDown() override {
        Platform::SetActiveLocale(savedLocale_);
        SetProgramFolder(savedFolder_);
        unsetenv("XDG_DOCUMENTS_DIR");
        fs::remove_all(root_);
    }
    // A settings object of the locale reading the program data of the folder.
    static Tsetubi Settings(const std::string& locale, const std::string& folder) {
        Platform::SetActiveLocale(locale);
        SetProgramFolder(folder);
        return Tsetubi();
    }
    static std::string Data(const std::string& name) {
        return std::string(VSM_TEST_DATA_DIR) + "/" + name;
    }
    std::string savedLocale_;
    std::string savedFolder_;
    fs::path root_;
};

} // namespace

