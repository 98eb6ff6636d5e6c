#pragma once
// The roof-plan dialogs' tests start in the Japanese edition with metric
// lengths; English() turns to the English edition with the bundled language
// file. The edition, the length unit, the texts and the program folder are
// put back after each test.

#include "core/programstate.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

namespace FszTest {

class TDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetActiveLocale("JPN");
        GlobalUnitConverter().SetMetric();
    }
    void TearDown() override {
        SetProgramFolder(folder_);
        Translation::ResetTransString();
        Platform::SetActiveLocale(locale_);
        GlobalUnitConverter().SetMetric();
        std::error_code error;
        if (!root_.empty()) {
            std::filesystem::remove_all(root_, error);
        }
    }
    void English() {
        root_ = std::filesystem::temp_directory_path() /
                ("vsm_fszdialog_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Lang");
        std::filesystem::copy_file(std::string(VSM_SHARED_DATA_DIR) + "/Lang/default.ini",
                                   root_ / "Lang" / "default.ini",
                                   std::filesystem::copy_options::overwrite_existing);
        Platform::SetActiveLocale("ENU");
        Translation::ResetTransString(std::make_unique<Translation::TTransString>(root_.string()));
    }

private:
    std::string locale_ = Platform::ActiveLocale();
    std::string folder_ = ProgramFolder();
    std::filesystem::path root_;
};

} // namespace FszTest
