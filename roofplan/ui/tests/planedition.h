#pragma once
// An edition of the program for the editors' tests: its locale and the
// shipped language file it reads (default.ini for the English edition,
// japanese.ini for the Japanese one) in a program folder of the test's own;
// the built-in texts and the locale before come back when it ends.

#include "localisation/transstring.h"
#include "platform/locale.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace FszTest {

class TPlanEdition {
public:
    // locale "ENU" or "JPN".
    explicit TPlanEdition(const std::string& locale)
        : root_(std::filesystem::temp_directory_path() /
                ("vsm_planedition_" + std::to_string(::getpid()))) {
        const bool japanese = locale == "JPN";
        std::filesystem::create_directories(root_ / "Lang");
        const char* file = japanese ? "japanese.ini" : "default.ini";
        std::filesystem::copy_file(std::string(VSM_SHARED_DATA_DIR) + "/Lang/" + file,
                                   root_ / "Lang" / file,
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(root_ / "setting.ini") << "[Localization]\nLocale=" << locale << "\n";
        Platform::SetActiveLocale(locale);
        Translation::ResetTransString(std::make_unique<Translation::TTransString>(root_.string()));
    }
    ~TPlanEdition() {
        Translation::ResetTransString();
        Platform::SetActiveLocale(locale_);
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    TPlanEdition(const TPlanEdition&) = delete;
    TPlanEdition& operator=(const TPlanEdition&) = delete;

private:
    std::string locale_ = Platform::ActiveLocale();
    std::filesystem::path root_;
};

} // namespace FszTest
