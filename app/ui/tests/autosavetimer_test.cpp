/*
 * Checks that a timer built on an autosave service follows that service's settings and, while Qt
 * events are processed, makes it write backups. The first test changes the service alone and reads
 * the result back from the timer. The second loads a short interval through the service's settings
 * reader, runs the event loop until the injected writer has been called twice, then holds the
 * service and expects silence.
 */
#include "app/autosave.h"
#include "app/ui/autosavetimer.h"
#include "core/sections.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace app_ui_autosavetimer_test_file {

namespace {

TEST(AutoSaveTimer, FollowsTheServiceAndTicksIt) {
    App::TAutoSave service;
    App::TAutoSaveTimer timer(service);
    EXPECT_FALSE(timer.IsActive());
    service.SetEnabled(true);
    EXPECT_TRUE(timer.IsActive());
    EXPECT_EQ(timer.Interval(), 300000);
    // Zero minutes stops the timer although the service stays enabled; 3 minutes starts it again
    // at 3 * 60000 = 180000 ms.
    service.SetIntervalMinutes(0);
    EXPECT_FALSE(timer.IsActive());
    service.SetIntervalMinutes(3);
    EXPECT_EQ(timer.Interval(), 180000);
    // A new service is disabled, so assigning it over the enabled one has to stop the timer as
    // well.
    App::TAutoSave off;
    service.Assign(off);
    EXPECT_FALSE(timer.IsActive());
}

TEST(AutoSaveTimer, ItsTicksWriteBackups) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("vsm_timer_" + std::to_string(getpid()));
    fs::create_directories(folder);
    App::TAutoSave service;
    int writes = 0;
    service.NameSource = [&] { return (folder / "plan.vsm").string(); };
    service.DocumentWriter = [&](const std::string& path) {
        ++writes;
        std::ofstream(path) << "backup";
        return true;
    };
    App::TAutoSaveTimer timer(service);
    // The settings record gives the interval in milliseconds: 20 ms here.
    const std::string record = (folder / "record").string();
    {
        HBINFILE out = BinOpen(record, "wb");
        TWriteRecord writer(out);
        writer.Begin(2);
        BinWriteInt(out, 1);
        writer.Next(3);
        BinWriteInt(out, 20);
        writer.End();
        BinClose(out);
    }
    HBINFILE in = BinOpen(record, "rb");
    ASSERT_TRUE(service.ReadSettings(in));
    BinClose(in);
    ASSERT_TRUE(timer.IsActive());
    EXPECT_EQ(timer.Interval(), 20);
    QElapsedTimer clock;
    clock.start();
    // The 5 second limit ends the loop when ticks fail to come, so the test fails instead of
    // hanging.
    while (writes < 2 && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_GE(writes, 2);
    EXPECT_TRUE(fs::exists(folder / "plan.vsm#"));
    service.Hold();
    const int held = writes;
    clock.restart();
    // 100 ms spans five intervals of 20 ms, enough for a tick that ignored Hold to raise the
    // count.
    while (clock.elapsed() < 100) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(writes, held);
    service.NameSource = nullptr;
    fs::remove_all(folder);
}

} // namespace

}  // namespace app_ui_autosavetimer_test_file
