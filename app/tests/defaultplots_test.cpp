#include "app/defaultplots.h"
#include "graphs/plotchart.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace app_defaultplots_test_file {

namespace {

namespace fs = std::filesystem;

// The files of data/Env_data are the ones the looks give, byte for byte, and
// each loads into a chart of its axis count.
TEST(DefaultPlots, DataFilesAreWrittenFromTheLooks) {
    const fs::path scratch =
        fs::temp_directory_path() / ("vsm_defaultplots_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    ASSERT_TRUE(App::WriteDefaultPlotFiles(scratch.string()));
    const fs::path data = fs::path(VSM_DATA_DIR) / "Env_data";
    for (const App::TDefaultPlotName& name : App::DefaultPlotNames()) {
        SCOPED_TRACE(name.FileName);
        std::string written;
        std::string stored;
        ASSERT_TRUE(Platform::Files::ReadWholeFile((scratch / name.FileName).string(), written));
        ASSERT_TRUE(Platform::Files::ReadWholeFile((data / name.FileName).string(), stored))
            << "write them with build/app/makedefaultplots data/Env_data";
        EXPECT_EQ(written, stored);
        Tgraph_plot plot(nullptr, name.Axes);
        EXPECT_TRUE(plot.LoadFromFile((data / name.FileName).string()));
        // Every chart shows at least one series on its first axis.
        EXPECT_NE(plot.axes[0].series[0].channel, -1);
    }
    fs::remove_all(scratch);
}

} // namespace

} // namespace app_defaultplots_test_file
