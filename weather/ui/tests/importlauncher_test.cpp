/*
 * Runs the launcher from end to end with a small shell script in place of the import program; the
 * script leaves a mark file to prove that it ran. The second half checks that a failed start
 * returns false and shows one message.
 */
#include "weather/ui/importlauncher.h"

#include "core/programstate.h"
#include "core/tests/recordingsink.h"
#include "weather/meteodb.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace weather_ui_importlauncher_test_file {

namespace fs = std::filesystem;

TEST(ImportLauncher, StartsTheProgramOfTheProgramFolder) {
    TRecordingSink sink;
    const fs::path root = fs::temp_directory_path() / ("vsm_ombrix_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Meteo");
    const fs::path program = root / "Meteo" / "Ombrix";
    const fs::path mark = root / "ran";
    // The unnamed stream closes at the end of the statement, so the script is complete before it
    // is started.
    std::ofstream(program) << "#!/bin/sh\ntouch '" << mark.string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    const std::string saved = ProgramFolder();
    SetProgramFolder(root.string());

    InstallQtWeatherImportLauncher();
    EXPECT_TRUE(Meteo::StartWeatherImportProgram());
    // The detached start does not wait for the script, so the mark is polled for up to 200 * 20 ms
    // = 4 s.
    for (int i = 0; i < 200 && !fs::exists(mark); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(fs::exists(mark));
    EXPECT_TRUE(sink.Shown().empty());

    // A file that cannot be executed is reported.
    fs::permissions(program, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(Meteo::StartWeatherImportProgram());
    EXPECT_EQ(sink.Shown().size(), 1u);

    Meteo::SetWeatherImportLauncher(nullptr);
    SetProgramFolder(saved);
    fs::remove_all(root);
}

}  // namespace weather_ui_importlauncher_test_file
