#pragma once
// Test folders of the equipment files: a user data folder and a program
// folder in the temporary folder, removed afterwards, filled from the
// fixtures. The tests run as the Japanese edition (CP932 texts in files).

#include "equipment/moduledatabase.h"
#include "platform/codec.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class EquipmentFiles : public ::testing::Test {
protected:
    EquipmentFiles() : page_(Platform::Codec::AnsiCodePage()) {
        Platform::Codec::SetAnsiCodePage(Platform::Codec::TCodePage::Cp932);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("vsm_equipment_" + std::to_string(::getpid()) + "_" + info->test_suite_name() +
                 "_" + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "user");
        std::filesystem::create_directories(root_ / "program");
        folders_.User = (root_ / "user").string();
        folders_.Program = (root_ / "program").string();
    }
    ~EquipmentFiles() override {
        std::filesystem::remove_all(root_);
        Platform::Codec::SetAnsiCodePage(page_);
    }
    static std::string Fixture(const std::string& name) {
        return std::string(VSM_TEST_DATA_DIR) + "/" + name;
    }
    // Copies a fixture into the program or the user folder (under another name when given).
    std::string Install(const std::string& name, bool program, std::string as = {}) const {
        const auto target = std::filesystem::path(program ? folders_.Program : folders_.User) /
                            (as.empty() ? name : as);
        std::filesystem::copy_file(Fixture(name), target,
                                   std::filesystem::copy_options::overwrite_existing);
        return target.string();
    }
    std::string Path(const std::string& name) const { return (root_ / name).string(); }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    TEquipmentFolders folders_;
    std::filesystem::path root_;

private:
    Platform::Codec::TCodePage page_;
};
