/*
 * Gives each test a private directory tree under the system temp path and points the process-wide
 * locale, program folder and XDG_DOCUMENTS_DIR at test values. SetUp records the old state before
 * changing it, and TearDown puts it back and deletes the tree. A derived fixture that overrides
 * either method has to call the one here, or the changed state leaks into later tests of the same
 * process.
 */
#pragma once
// The folders a tariff test reads from and writes to: a program folder and a
// user documents folder (whose Settings folder takes the written files) of
// its own, and the locale; all put back afterwards.

#include "core/folders.h"
#include "core/programstate.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace EconomicsTest {

namespace fs = std::filesystem;

class TTariffFolders : public ::testing::Test {
protected:
    void SetUp() override {
        savedLocale_ = Platform::ActiveLocale();
        savedFolder_ = ProgramFolder();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id with the suite and test names keeps parallel runs apart: process 412
        // running Suite.Case uses vsm_tariff_412_Suite_Case.
        root_ = fs::temp_directory_path() / ("vsm_tariff_" + std::to_string(::getpid()) + "_" +
                                             info->test_suite_name() + "_" + info->name());
        // A process id can come round again, so a tree left by an aborted run is removed first.
        fs::remove_all(root_);
        fs::create_directories(root_ / "program");
        const char* docs = std::getenv("XDG_DOCUMENTS_DIR");
        // Unset and empty are different states; without this flag TearDown would turn an unset
        // variable into an empty one.
        hadDocs_ = docs != nullptr;
        savedDocs_ = docs ? docs : "";
        setenv("XDG_DOCUMENTS_DIR", (root_ / "docs").c_str(), 1);
        SetLocale("JPN");
        SetProgramFolder((root_ / "program").string());
    }
    void TearDown() override {
        Platform::SetActiveLocale(savedLocale_);
        SetProgramFolder(savedFolder_);
        if (hadDocs_) {
            setenv("XDG_DOCUMENTS_DIR", savedDocs_.c_str(), 1);
        } else {
            unsetenv("XDG_DOCUMENTS_DIR");
        }
        fs::remove_all(root_);
    }
    static void SetLocale(const std::string& locale) { Platform::SetActiveLocale(locale); }
    fs::path ProgramDir() const { return root_ / "program"; }
    static fs::path SettingsDir() { return fs::path(GetSettingsDir()); }
    static fs::path Fixture(const std::string& name) {
        return fs::path(VSM_TEST_DATA_DIR) / "tariff" / name;
    }
    static void CopyFixture(const std::string& name, const fs::path& folder,
                            const std::string& as = "") {
        fs::create_directories(folder);
        fs::copy_file(Fixture(name), folder / (as.empty() ? name : as),
                      fs::copy_options::overwrite_existing);
    }
    static void WriteText(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the caller reads the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string Bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened gives an empty string, the same as an empty file.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path root_;

private:
    std::string savedLocale_;
    std::string savedFolder_;
    std::string savedDocs_;
    bool hadDocs_ = false;
};

} // namespace EconomicsTest
