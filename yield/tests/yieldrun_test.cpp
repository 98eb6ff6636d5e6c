/*
 * Whole yield runs are driven through Twatt::Calculate, with a small document, a test electrical
 * step and a display that counts its calls. The YieldRun fixture sets up a run that succeeds, and
 * each test changes the few settings it is about before calling Run. Results are read back as one
 * record per time step, while messages land in the recording sink. Further tests cover the choice
 * of worker count, the rule for drawing the day graph and the text of the headless display. A run
 * may be repeated on the same objects, so counters grow from run to run unless a test resets them.
 */
#include "yield/watt.h"

#include "core/folders.h"
#include "core/programstate.h"
#include "core/progress.h"
#include "core/tests/recordingsink.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/pvmodule.h"
#include "model/setubi.h"
#include "teststep.h"
#include "yield/headlessrundisplay.h"
#include "yield/rundisplay.h"
#include "yield/shadepipeline.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace yield_yieldrun_test_file {

namespace {

namespace fs = std::filesystem;

const auto& Ini() {
    return *Translation::TransString().GetVesmiraIni();
}

using Localisation::FormatText;

// Counts what the run showed.
class TCountingDisplay : public TYieldRunDisplay {
public:
    // On and off are counted apart, so a test can tell that each busy state was ended, whichever
    // way the run finished.
    void SetBusy(bool busy) override { busy ? ++busyOn : ++busyOff; }
    void Open(const TRunDisplaySettings& s, const Ttime& start) override {
        ++opened;
        settings = s;
        openedAt = start;
    }
    void StartDay(const Ttime&) override { ++daysStarted; }
    void ShowStepProgress(const Ttime&) override { ++progress; }
    void UpdateDayGraph(const TItemData&, const TDataEachTime* first, std::size_t count,
                        int stepsPerDay) override {
        ++graphs;
        lastGraphCount = count;
        lastStepsPerDay = stepsPerDay;
        // Only the address is kept, to be compared with the run's own vector. It must not be read
        // through later, since the vector may have moved.
        lastGraphFirst = first;
    }
    void Pause(const Ttime&) override { ++pauses; }
    void Close() override { ++closed; }

    int busyOn = 0, busyOff = 0, opened = 0, daysStarted = 0, progress = 0, graphs = 0,
        pauses = 0, closed = 0;
    std::size_t lastGraphCount = 0;
    int lastStepsPerDay = 0;
    const TDataEachTime* lastGraphFirst = nullptr;
    TRunDisplaySettings settings;
    Ttime openedAt;
};

// SetUp builds a site in Tokyo, one 3 x 2 array with five wired modules and a database that knows
// the module. Twatt is set to a single day, June 21, without linked shadows. Tests change these
// members directly and then call Run.
class YieldRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The abort request is shared by the whole process. Left set by a cancel test it would
        // stop the next run, so it is cleared both before and after each test.
        Progress::ClearAbort();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests running at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() /
                ("vsm_yieldrun_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        // The documents folder is moved into the test's own folder, and TearDown unsets the
        // variable before it removes that folder.
        setenv("XDG_DOCUMENTS_DIR", (root_ / "docs").c_str(), 1);

        Tsetubi site = document_.GetSetubi();
        site.siteLatitude = 35.7;
        site.siteLongitude = 139.7;
        site.meteoDB = 5;
        site.placeName = "Tokyo";
        document_.SetSetubi(site);

        // The fixture never deletes the panel after handing it to the CAD manager. The pointer is
        // kept so that tests can change cells or the module's name between runs.
        panel_ = new Tpanel;
        panel_->ArrayShape = PANEL_KUKEI;
        panel_->ModuleNumberHorizontal = 3;
        panel_->ModuleNumberVertical = 2;
        panel_->ModuleWidth = 1.0;
        panel_->ModuleHeight = 1.5;
        panel_->SetTilt(30.0);
        panel_->Module.Maker = "Maker";
        panel_->Module.Model = "M-1";
        // Cells 0 to 4 form one string, and the sixth cell is left unwired. Module areas count
        // wired cells only: 5 x 1.0 x 1.5 = 7.5 m2.
        for (int i = 0; i < 5; ++i) {
            panel_->Cell(i).CircuitIndex = 0;
            panel_->Cell(i).StringIndex = 0;
            panel_->Cell(i).StringPosition = i;
        }
        document_.GetCadManager().Add(panel_);

        Tpvmodule module;
        module.Valid = true;
        // Maker and Model must equal those of the panel, otherwise the run is refused with
        // CantReadPVdata, as ChecksRefuseWithTheirMessages shows.
        module.Maker = "Maker";
        module.Model = "M-1";
        modules_.Modules.push_back(module);

        // Calculate refuses to run without a system step, so it has to be set before the first
        // Run.
        watt_.SetSystemStep(&step_);
        watt_.shadowLinked = 0;
        watt_.calcMode = 0;
        watt_.calcYear = 2013;
        watt_.calcMonth = 6;
        watt_.calcDay = 21;
    }
    void TearDown() override {
        Progress::ClearAbort();
        unsetenv("XDG_DOCUMENTS_DIR");
        fs::remove_all(root_);
    }

    bool Run() { return watt_.Calculate(&document_, &modules_, &display_); }

    // A reference to the settings the run uses, so a change takes effect at the next Run without a
    // call to SetSetubi.
    Tsetubi& Site() { return document_.GetCadManager().GetRunSetubi(); }

    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before its path is returned.
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const fs::path path = root_ / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path root_;
    Tkage document_;
    Tpanel* panel_ = nullptr;
    Tpv modules_;
    Twatt watt_;
    TTestSystemStep step_;
    TCountingDisplay display_;
    TRecordingSink sink_;
};

int MinuteOfDay(const TDataEachTime& r) {
    return r.time.GetHour() * 60 + r.time.GetMinute();
}

// The first step is the remainder of 30 by the interval. For 7 minutes that is 2, then 9, 16, 23
// and 30, and the 206th step is 2 + 205 x 7 = 1437, the last before midnight. For 60 minutes the
// steps fall on the half hours. Intervals of 0 and 61 are out of range and give the 10-minute
// grid.
TEST_F(YieldRun, StepGridsPassThroughHalfPast) {
    const struct {
        int interval;
        std::size_t steps;
        int first;
        int last;
    } cases[] = {
        {10, 144, 0, 23 * 60 + 50}, {60, 24, 30, 23 * 60 + 30}, {7, 206, 2, 1437},
        {0, 144, 0, 23 * 60 + 50},  {61, 144, 0, 23 * 60 + 50},
    };
    for (const auto& c : cases) {
        watt_.intervalMinutes = c.interval;
        ASSERT_TRUE(Run()) << c.interval;
        ASSERT_EQ(watt_.results.size(), c.steps) << c.interval;
        EXPECT_EQ(MinuteOfDay(watt_.results.front()), c.first) << c.interval;
        EXPECT_EQ(MinuteOfDay(watt_.results.back()), c.last) << c.interval;
        bool halfPast = false;
        for (const TDataEachTime& r : watt_.results) {
            halfPast = halfPast || MinuteOfDay(r) == 30;
            // The records carry the year 1970 although calcYear is 2013.
            EXPECT_EQ(r.time.GetYear(), 1970);
            EXPECT_EQ(r.time.GetMonth(), 6);
            EXPECT_EQ(r.time.GetDay(), 21);
            EXPECT_EQ(r.chCount, 46);
            EXPECT_EQ(r.InverterCount(), 1);
        }
        EXPECT_TRUE(halfPast) << c.interval;
        EXPECT_EQ(watt_.stepCount, static_cast<int>(c.steps));
    }
    // The year and the clock are the user's again.
    EXPECT_EQ(watt_.calcYear, 2013);
    EXPECT_EQ(display_.busyOn, display_.busyOff);
    // Five cases make five runs, and each opens and closes the display once.
    EXPECT_EQ(display_.opened, 5);
    EXPECT_EQ(display_.closed, 5);
}

TEST_F(YieldRun, DaytimeStepsRunTheElectricalStepAndNightStepsTheirOwnChannels) {
    watt_.intervalMinutes = 10;
    ASSERT_TRUE(Run());
    int day = 0;
    for (const TDataEachTime& r : watt_.results) {
        // Channel 11 above zero marks a daytime step. The count must equal the number of
        // electrical steps, which proves that the electrical step ran for those records and for no
        // others.
        if (r.GetValue(11, -1) > 0.0) {
            ++day;
            EXPECT_GT(r.GetValue(6, -1), 0.0);
            EXPECT_GE(r.GetValue(14, -1), 0.0);
        } else {
            EXPECT_EQ(r.GetValue(6, -1), 0.0);
        }
        EXPECT_FALSE(r.missing);
    }
    EXPECT_EQ(day, step_.steps);
    EXPECT_GT(day, 80);   // a June day in Tokyo: about 14.5 hours of sun
    EXPECT_LT(day, 100);
    // Areas of the five wired modules of 1.5 m2, kept for the run.
    ASSERT_EQ(watt_.inverterModuleAreas.size(), 1u);
    EXPECT_DOUBLE_EQ(watt_.inverterModuleAreas[0], 7.5);
    EXPECT_DOUBLE_EQ(step_.lastAreaTotal, 7.5);
    EXPECT_DOUBLE_EQ(watt_.GetSysInf().moduleArea, 7.5);
    // The calculator is begun, prepared and ended once for the whole run, not once per step.
    EXPECT_EQ(step_.begun, 1);
    EXPECT_EQ(step_.ended, 1);
    EXPECT_EQ(step_.prepared, 1);
    // Noon has sky channels of the sun's own model.
    const TDataEachTime& noon = watt_.results[72];
    EXPECT_GT(noon.GetValue(14, -1), 0.1);
    EXPECT_GT(noon.GetValue(15, -1), 0.0);
    // The live graph is given the day's records so far.
    EXPECT_GT(display_.graphs, day);
    EXPECT_EQ(display_.lastStepsPerDay, 144);
    // In a run of one day the day's first record is also the first of the results.
    EXPECT_EQ(display_.lastGraphFirst, watt_.results.data());
}

TEST_F(YieldRun, SelectedMonthsAndTwelveDays) {
    watt_.calcMode = 3;
    watt_.monthSelected.fill(false);
    watt_.monthSelected[5] = true;
    ASSERT_TRUE(Run());
    // June's 30 days have 144 steps each. Each of the other 365 - 30 = 335 days is kept as a
    // single zero record, so the results still cover the whole year: 335 + 4320 = 4655.
    ASSERT_EQ(watt_.results.size(), 335u + 30u * 144u);
    int zeros = 0;
    for (const TDataEachTime& r : watt_.results) {
        if (r.time.GetMonth() != 6) {
            ++zeros;
            EXPECT_EQ(MinuteOfDay(r), 0);
            for (int c = 0; c < 46; ++c) {
                EXPECT_EQ(r.GetValue(c, -1), 0.0);
            }
        }
    }
    EXPECT_EQ(zeros, 335);
    // Days left out get their zero record without being started on the display.
    EXPECT_EQ(display_.daysStarted, 30);

    watt_.calcMode = 2;
    watt_.monthSelected.fill(true);
    watt_.monthSelected[2] = false;
    ASSERT_TRUE(Run());
    // Eleven months give one full day each, and March, left out, gives a single zero record: 11 x
    // 144 + 1 = 1585.
    ASSERT_EQ(watt_.results.size(), 11u * 144u + 1u);
    int marches = 0;
    int month = 0;
    for (const TDataEachTime& r : watt_.results) {
        // The records must stay in order of time, so March's zero record stands between February
        // and April and not at the end.
        EXPECT_GE(r.time.GetMonth(), month);
        month = r.time.GetMonth();
        if (month == 3) {
            ++marches;
            EXPECT_EQ(r.time.GetDay(), Ttime(1970, 3, 1, 0, 0, 0).GetRepresentativeDay());
            EXPECT_EQ(MinuteOfDay(r), 0);
        } else {
            EXPECT_EQ(r.time.GetDay(), Ttime(1970, month, 1, 0, 0, 0).GetRepresentativeDay());
        }
    }
    EXPECT_EQ(marches, 1);
    // The station has no monthly irradiation: the sun's table holds missing
    // months, not almost-zero ones.
    for (const TPoint2& month : document_.GetSun().GetIrradianceTable().monthlyIrradiation) {
        EXPECT_EQ(month.x, -1.0);
        EXPECT_EQ(month.y, -1.0);
    }
}

TEST_F(YieldRun, MeasuredTwelveDaysAreTheRepresentativeDays) {
    watt_.useMeasuredFile = true;
    watt_.calcMode = 2;
    watt_.monthSelected.fill(false);
    watt_.monthSelected[0] = watt_.monthSelected[1] = true;
    const int jan = Ttime(2013, 1, 1, 0, 0, 0).GetRepresentativeDay();
    const int feb = Ttime(2013, 2, 1, 0, 0, 0).GetRepresentativeDay();
    std::string rows;
    // Each month has its representative day and the day after it in the file. A run that simply
    // took the days in file order would pick up the wrong ones.
    for (const auto& [month, day] : {std::pair{1, jan}, {1, jan + 1}, {2, feb}, {2, feb + 1}}) {
        for (int h = 11; h <= 13; ++h) {
            rows += "2013," + std::to_string(month) + "," + std::to_string(day) + "," +
                    std::to_string(h) + ",0,0.5,12\n";
        }
    }
    watt_.userFileText = WriteFile("measured.csv", rows);
    ASSERT_TRUE(Run());
    // January's and February's days (not the days after them), then one zero
    // record for each month left out, up to the end of the year.
    ASSERT_EQ(watt_.results.size(), 3u + 3u + 10u);
    EXPECT_EQ(watt_.results[0].time.GetDay(), jan);
    EXPECT_EQ(watt_.results[2].time.GetDay(), jan);
    EXPECT_EQ(watt_.results[3].time.GetMonth(), 2);
    EXPECT_EQ(watt_.results[3].time.GetDay(), feb);
    EXPECT_EQ(watt_.results[6].time.GetMonth(), 3);
    EXPECT_EQ(watt_.results.back().time.GetMonth(), 12);
    EXPECT_EQ(watt_.results.back().time.GetYear(), 2013);
}

TEST_F(YieldRun, CancelKeepsTheStepsDone) {
    // The test step asks for the abort during its third daytime step. The run still answers true,
    // because a cancelled run keeps what it has done.
    step_.abortAfter = 3;
    ASSERT_TRUE(Run());
    ASSERT_FALSE(watt_.results.empty());
    // The night steps before sunrise are kept as well, so the number of records is only bounded
    // here, while the electrical steps are exactly 3.
    EXPECT_LT(watt_.results.size(), 144u);
    EXPECT_EQ(step_.steps, 3);
    // The cancelled step is the last one kept.
    EXPECT_GT(watt_.results.back().GetValue(6, -1), 0.0);
    EXPECT_EQ(display_.closed, 1);
    EXPECT_EQ(display_.busyOff, 1);
}

TEST_F(YieldRun, CancelStopsTheShadowWorkersOfAShadedMonth) {
    watt_.shadowLinked = 1;
    watt_.shadeWorkers = 4;
    watt_.calcMode = 1;
    // One day has between 80 and 100 daytime steps, so the hundredth comes after the first
    // midnight. That is why more than 144 records are expected.
    step_.abortAfter = 100; // on the second day
    ASSERT_TRUE(Run());
    EXPECT_EQ(watt_.lastRunShadeWorkers, 4);
    // The workers shade steps ahead of the run. What they have prepared beyond the cancelled step
    // must not reach the electrical step.
    EXPECT_EQ(step_.steps, 100);
    EXPECT_GT(watt_.results.size(), 144u);
    EXPECT_LT(watt_.results.size(), 3u * 144u);
    EXPECT_EQ(display_.closed, 1);
}

// The number of cores is passed in, so the rule can be checked for machines other than the one
// running the test. As an example, 3,000 modules want 3000 / 375 = 8 workers and ten inverters
// want 5, and the larger wins.
TEST(YieldRunWorkers, TheDefaultCountFitsTheSceneAndTheCores) {
    struct TCase {
        int cores, modules, inverters, workers;
    };
    // Wanted: 375 modules or two inverters a worker, at least 4, within the
    // most. One inverter: the most is the cores less the run's thread (at
    // least 2). Several: the largest w up to the cores with w + ceil(s / 2)
    // <= cores + 1, s = min(w - 1, inverters - 1) sweep threads (at least 2).
    for (const TCase c : {
             TCase{0, 30, 1, 1}, TCase{1, 3000, 10, 1}, // no second core
             // The house (30 modules, one inverter): wants 4; most 2, 2, 3, 4, 15.
             TCase{2, 30, 1, 2}, TCase{3, 30, 1, 2}, TCase{4, 30, 1, 3}, TCase{8, 30, 1, 4},
             TCase{16, 30, 1, 4},
             // The plant (3,000 modules, ten inverters): wants 8. On 2: 2 (3 would
             // be 3 + 1 > 3). On 3: 3 + 1 <= 4. On 4: 3 + 1 <= 5, 4 + 2 > 5. On
             // 8: 6 + 3 <= 9, 7 + 3 > 9. On 13 and 16: the 8 it wants.
             TCase{2, 3000, 10, 2}, TCase{3, 3000, 10, 3}, TCase{4, 3000, 10, 3},
             TCase{8, 3000, 10, 6}, TCase{13, 3000, 10, 8}, TCase{16, 3000, 10, 8},
             // The field (30,000 modules, 100 inverters): wants 80. On 3: 3; on
             // 8: 6; on 13: 9 + 4 <= 14, 10 + 5 > 14; on 15: 11 + 5 <= 16; on
             // 16: 11 + 5 <= 17, 12 + 6 > 17.
             TCase{3, 30000, 100, 3}, TCase{8, 30000, 100, 6}, TCase{13, 30000, 100, 9},
             TCase{15, 30000, 100, 11}, TCase{16, 30000, 100, 11},
             // Forty inverters want 20: 11 on 16. Three inverters have two sweep
             // threads at most: w + 1 <= 13 on 12. One inverter on 16: 15.
             TCase{16, 300, 40, 11}, TCase{12, 30000, 3, 12}, TCase{16, 30000, 1, 15},
             // Two inverters, one sweep thread: on 3, 3 + 1 <= 4.
             TCase{3, 30, 2, 3}}) {
        EXPECT_EQ(TShadePipeline::FittedWorkerCount(c.cores, c.modules, c.inverters), c.workers)
            << c.cores << " cores, " << c.modules << " modules, " << c.inverters << " inverters";
    }
    // A setting of its own holds.
    EXPECT_EQ(TShadePipeline::WorkerCount(3, 30000, 100), 3);
    // A setting of 0 lets the program choose. The answer depends on the cores of the machine, so
    // only the lower limit is checked.
    EXPECT_GE(TShadePipeline::WorkerCount(0, 30, 1), 1);
}

// Each cause is put right before the next one is set, so every refusal has a single cause. The
// sink keeps all its messages, which is why the expected count grows from step to step.
TEST_F(YieldRun, ChecksRefuseWithTheirMessages) {
    // No electrical step.
    watt_.SetSystemStep(nullptr);
    EXPECT_FALSE(Run());
    ASSERT_EQ(sink_.Shown().size(), 1u);
    EXPECT_EQ(sink_.Shown().back().text, Ini().Watt.NoElectricalStep);
    watt_.SetSystemStep(&step_);

    // No station.
    Site().placeName = "0";
    EXPECT_FALSE(Run());
    ASSERT_EQ(sink_.Shown().size(), 2u);
    EXPECT_EQ(sink_.Shown().back().text, Ini().Watt.NoStation);
    Site().placeName = "Tokyo";

    // A module the database does not have.
    panel_->Module.Model = "M-2";
    EXPECT_FALSE(Run());
    ASSERT_EQ(sink_.Shown().size(), 3u);
    EXPECT_EQ(sink_.Shown().back().text, Ini().Watt.CantReadPVdata);
    panel_->Module.Model = "M-1";

    // The calculator's own check (its message is its own).
    step_.checkResult = false;
    EXPECT_FALSE(Run());
    // The test step refuses without showing anything, and the run adds no message of its own.
    EXPECT_EQ(sink_.Shown().size(), 3u);
    step_.checkResult = true;

    // A measured file that is not there.
    watt_.useMeasuredFile = true;
    watt_.userFileText = (root_ / "none.csv").string();
    EXPECT_FALSE(Run());
    ASSERT_EQ(sink_.Shown().size(), 4u);
    EXPECT_EQ(sink_.Shown().back().text, Ini().Watt_Date_frm.CantOpen);

    // A HASP file that cannot be read: the kind and the year come back.
    watt_.useMeasuredFile = false;
    watt_.useHaspFile = true;
    watt_.userFileText = (root_ / "none.has").string();
    EXPECT_FALSE(Run());
    ASSERT_EQ(sink_.Shown().size(), 5u);
    EXPECT_EQ(sink_.Shown().back().text, Ini().Message.FailureRead);
    EXPECT_EQ(Site().meteoDB, 5);
    EXPECT_EQ(watt_.calcYear, 2013);

    EXPECT_EQ(step_.steps, 0);
    // Six runs were tried and all were refused, yet each one turned the busy state on and off
    // again.
    EXPECT_EQ(display_.busyOn, 6);
    EXPECT_EQ(display_.busyOff, 6);
    // However far a refused run came, a calculator that was begun was also ended.
    EXPECT_EQ(step_.begun, step_.ended);
}

TEST_F(YieldRun, MissingMetpvFileKeepsThePreviousResultsAndFails) {
    // Three blank records stand for the results of an earlier run.
    watt_.results.resize(3);
    Site().meteoDB = 2;
    Site().selectedStation.hourlyNo = 47;
    Site().SetMetpvFolder((root_ / "metpv").string());
    // The document's clock is noted, because a failed run must put it back as well.
    const Ttime before(document_.GetTime().GetTotalSeconds());
    EXPECT_FALSE(Run());
    EXPECT_EQ(watt_.results.size(), 3u);
    ASSERT_EQ(sink_.Shown().size(), 1u); // the loader's own message
    // The display was already open when the weather file proved missing, so the failure has to
    // close it.
    EXPECT_EQ(display_.closed, 1);
    EXPECT_EQ(display_.busyOff, 1);
    EXPECT_EQ(Site().meteoDB, 2);
    EXPECT_EQ(document_.GetTime().GetTotalSeconds(), before.GetTotalSeconds());
}

// Every weather source that cannot serve the run: the run answers false,
// says why, and the results of the run before stay as they were.
TEST_F(YieldRun, ARefusedWeatherSourceSaysWhyAndKeepsThePreviousResults) {
    // The TMY3 text has two heading lines and then 8000 data lines, too few for a year of 8760
    // hours. The message must name the number of lines found.
    std::string tmy3Year = "723170,\"GREENSBORO\",NC,-5.0,36.1,-79.95,273\nDate,Time\n";
    for (int i = 0; i < 8000; ++i) {
        tmy3Year += "01/01/1988,01:00" + std::string(66, ',') + "\n";
    }
    std::string userYear;
    for (int i = 0; i < 8760; ++i) {
        userYear += i == 29 ? "0.5,n/a,0.2,18,3,180\n" : "0.5,0.3,0.2,18,3,180\n";
    }
    const struct {
        const char* name;
        std::function<void()> setUp;
        // An empty list means that only the number of messages is checked, not their wording.
        std::vector<std::string> said; // parts of the message
    } cases[] = {
        {"JWA file missing",
         [&] {
             watt_.useJwaFile = true;
             watt_.userFileText = (root_ / "none.csv").string();
         },
         {FormatText(Ini().Meteo.FileCantOpen, (root_ / "none.csv").string())}},
        {"JWA file malformed",
         [&] {
             watt_.useJwaFile = true;
             watt_.userFileText =
                 WriteFile("jwa.csv", "2013062112,500,100,5\n2013062113,x,100,5\n");
         },
         {FormatText(Ini().Meteo.FileBadField, (root_ / "jwa.csv").string(), 2, 2)}},
        {"HASP file unreadable",
         [&] {
             watt_.useHaspFile = true;
             watt_.userFileText = (root_ / "none.has").string();
         },
         {Ini().Message.FailureRead}},
        {"measured file missing",
         [&] {
             watt_.useMeasuredFile = true;
             watt_.userFileText = (root_ / "none.csv").string();
         },
         {Ini().Watt_Date_frm.CantOpen}},
        {"measured file not numeric",
         [&] {
             watt_.useMeasuredFile = true;
             watt_.userFileText = WriteFile("measured.csv", "2013,6,21,12,0,abc,20\n");
         },
         {Ini().Watt_Date_frm.NotFigure}},
        {"TMY3 file cut to 8000 lines",
         [&] {
             Site().meteoDB = 9;
             Site().tmy3Folder = (root_ / "tmy3").string();
             Site().selectedStation.hourlyNo = 723170;
             WriteFile("tmy3/723170TY.csv", tmy3Year);
         },
         {FormatText(Ini().Meteo.FileLineCount, (root_ / "tmy3" / "723170TY.csv").string(), 8000)}},
        {"user hourly file with text for a number",
         [&] {
             Site().meteoDB = 13;
             Site().selectedStation.hourlyNo = 5;
             fs::create_directories(GetMeteoDir() + "Hourly");
             std::ofstream(GetMeteoDir() + "Hourly/5.CSV", std::ios::binary) << userYear;
         },
         {FormatText(Ini().Meteo.FileBadField, GetMeteoDir() + "Hourly/5.CSV", 30, 2)}},
        {"METPV file missing",
         [&] {
             Site().meteoDB = 2;
             Site().selectedStation.hourlyNo = 47;
             Site().SetMetpvFolder((root_ / "metpv").string());
         },
         {}},
        {"monthly means without a station",
         [&] { Site().placeName = "0"; },
         {Ini().Watt.NoStation}},
    };
    for (const auto& c : cases) {
        // Each case starts from the same working settings, so a source chosen by the case before
        // cannot be the reason for the refusal.
        watt_.useJwaFile = watt_.useHaspFile = watt_.useMeasuredFile = false;
        Site().meteoDB = 5;
        Site().placeName = "Tokyo";
        Site().selectedStation.hourlyNo = -1;
        // Three records, a marked value of 4.25 in the second and a start in 2001 stand for the
        // earlier run. A run that cleared or partly replaced its results before the weather was
        // loaded would lose them.
        watt_.results.assign(3, TDataEachTime());
        watt_.results[1].SetValue(10, 4.25, -1);
        watt_.resultStart = Ttime(2001, 2, 3, 0, 0, 0);
        const std::size_t shownBefore = sink_.Shown().size();
        c.setUp();
        // Exactly one message per refusal. The sink still holds those of the cases before, so the
        // count is taken relative to shownBefore.
        EXPECT_FALSE(Run()) << c.name;
        ASSERT_EQ(sink_.Shown().size(), shownBefore + 1) << c.name;
        const std::string text = sink_.Shown().back().text;
        for (const std::string& part : c.said) {
            EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << text;
        }
        // The text shown must hold no backslash, be it from a Windows path or from an escape left
        // unexpanded.
        EXPECT_EQ(text.find('\\'), std::string::npos) << c.name << ": " << text;
        ASSERT_EQ(watt_.results.size(), 3u) << c.name;
        EXPECT_EQ(watt_.results[1].GetValue(10, -1), 4.25) << c.name;
        EXPECT_EQ(watt_.resultStart.GetTotalSeconds(), Ttime(2001, 2, 3, 0, 0, 0).GetTotalSeconds())
            << c.name;
        // The counter is never reset between the cases, so 0 means that none of them reached the
        // electrical step.
        EXPECT_EQ(step_.steps, 0) << c.name;
    }
}

TEST_F(YieldRun, HourlyNightStepsTakeTheHourAndItsMissingValues) {
    Site().meteoDB = 13;
    Site().selectedStation.hourlyNo = 5;
    // global, direct, diffuse, air temperature, wind speed, direction; hour 2
    // of June 21 has no temperature and no wind (their missing markers).
    std::string year;
    for (int i = 0; i < 8760; ++i) {
        const int hour = i % 24;
        // January to May and 20 days of June are 171 days, so hour 2 of June 21 has the index 171
        // x 24 + 2 = 4106.
        const bool gap = i == (31 + 28 + 31 + 30 + 31 + 20) * 24 + 2;
        const double g = hour >= 6 && hour <= 18 ? 0.5 : 0.0;
        year += std::to_string(g) + ",0.3,0.2," + (gap ? "1.7976931348623157e308" : "18") +
                "," + (gap ? "-1" : "3") + ",180\n";
    }
    fs::create_directories(GetMeteoDir() + "Hourly");
    std::ofstream(GetMeteoDir() + "Hourly/5.CSV", std::ios::binary) << year;
    ASSERT_TRUE(Run()) << (sink_.Shown().empty() ? "" : sink_.Shown()[0].text);
    ASSERT_EQ(watt_.results.size(), 144u);
    // Six steps of 10 minutes make 01:00.
    const TDataEachTime& one = watt_.results[6]; // 01:00, night
    EXPECT_EQ(one.GetValue(10, -1), 18.0);
    EXPECT_EQ(one.GetValue(23, -1), 3.0);
    // The module temperature at night is calculated from the hour's air temperature and wind with
    // an irradiance of 0.0, and inverter 0 has the same value as index -1.
    EXPECT_EQ(one.GetValue(9, -1), watt_.CalcPvTemperature(6, 18.0, 0.0, 3.0, true, false));
    EXPECT_EQ(one.GetValue(9, 0), one.GetValue(9, -1));
    for (int c : {0, 1, 2, 3, 4, 14, 15}) {
        EXPECT_EQ(one.GetValue(c, -1), 0.0) << c;
    }
    // 02:30 lies in the hour without values: its temperature comes from the
    // hours beside it (not the flat 25 degrees of the curve), and no wind.
    const TDataEachTime& gap = watt_.results[15];
    ASSERT_EQ(MinuteOfDay(gap), 150);
    EXPECT_EQ(gap.GetValue(10, -1), 18.0);
    EXPECT_EQ(gap.GetValue(23, -1), 0.0);
    EXPECT_FALSE(gap.missing); // irradiance was there
}

// A daytime hour without one of its irradiances is a missing step; one
// without a temperature is not (the curve stands in), nor is a night hour.
TEST_F(YieldRun, DaytimeHoursWithoutIrradianceAreMissingSteps) {
    Site().meteoDB = 13;
    Site().selectedStation.hourlyNo = 5;
    const int june21 = (31 + 28 + 31 + 30 + 31 + 20) * 24;
    std::string year;
    for (int i = 0; i < 8760; ++i) {
        const int hour = i % 24;
        const double g = hour >= 6 && hour <= 18 ? 0.5 : 0.0;
        std::string global = std::to_string(g);
        std::string diffuse = "0.2";
        std::string temperature = "18";
        // Hour 12 is in daylight and must be reported as missing. Hour 2 has the same gap at
        // night, where no irradiance is needed, and must not be.
        if (i == june21 + 12 || i == june21 + 2) {
            global = "-1";
        } else if (i == june21 + 15) {
            diffuse = "-1";
        } else if (i == june21 + 13) {
            temperature = "1.7976931348623157e308";
        }
        year += global + ",0.3," + diffuse + "," + temperature + ",3,180\n";
    }
    fs::create_directories(GetMeteoDir() + "Hourly");
    std::ofstream(GetMeteoDir() + "Hourly/5.CSV", std::ios::binary) << year;
    ASSERT_TRUE(Run()) << (sink_.Shown().empty() ? "" : sink_.Shown()[0].text);
    ASSERT_EQ(watt_.results.size(), 144u);
    for (const TDataEachTime& r : watt_.results) {
        const int hour = r.time.GetHour();
        // Only hours 12 (no global value) and 15 (no diffuse value) are flagged, each for its six
        // steps. Hour 13 lacks just its temperature and passes.
        EXPECT_EQ(r.missing, hour == 12 || hour == 15) << MinuteOfDay(r);
    }
}

TEST_F(YieldRun, MeasuredDaysStepThroughTheirRecords) {
    watt_.useMeasuredFile = true;
    // The interval does not set the grid here: 24 hourly records give 24 steps, not 144.
    watt_.intervalMinutes = 10;
    watt_.SetMeasuredMode(0);
    std::string rows;
    for (int h = 0; h < 24; ++h) {
        const double poa = h >= 6 && h <= 18 ? 0.6 : 0.0;
        rows += "2013,6,21," + std::to_string(h) + ",0," + std::to_string(poa) + "," +
                std::to_string(10 + h) + "\n";
    }
    rows += "2013,6,22,0,0,0.0,9\n";
    watt_.userFileText = WriteFile("measured.csv", rows);
    ASSERT_TRUE(Run());
    // One step per record of the day (N is 1); the next day's record ends it.
    ASSERT_EQ(watt_.results.size(), 24u);
    EXPECT_EQ(display_.lastStepsPerDay, 24);
    for (int h = 0; h < 24; ++h) {
        const TDataEachTime& r = watt_.results[static_cast<std::size_t>(h)];
        EXPECT_EQ(r.time.GetYear(), 2013);
        EXPECT_EQ(r.time.GetHour(), h);
        EXPECT_EQ(r.GetValue(14, -1), 0.0);
        EXPECT_EQ(r.GetValue(15, -1), 0.0);
        // The first four hours are surely night in June, so the test need not know when the sun
        // rises. The measured temperature of hour h is 10 + h.
        if (r.GetValue(11, -1) == 0.0 && h < 4) {
            // Night: the irradiance goes, the measured temperature stays.
            EXPECT_EQ(r.GetValue(0, -1), 0.0);
            EXPECT_EQ(r.GetValue(10, -1), 10.0 + h);
        }
    }
}

TEST_F(YieldRun, ModuleAreasCountOnlyWiredCellsOfTheDocument) {
    step_.fixedRefs = true;
    step_.inverters = 3;
    // With cell 1 excluded, cell 2 without a position and cell 5 never wired, cells 0, 3 and 4
    // remain. The references are pairs of array and cell. The first inverter refers to cells 0 to
    // 3, of which 0 and 3 count: 2 x 1.5 = 3.0. Cell 4 is in no list and adds nothing.
    panel_->Cell(1).Excluded = true;
    panel_->Cell(2).StringPosition = -1;
    step_.refs = {
        {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, // one counted twice over: 0 and 3
        {{1, 0}, {-1, 0}, {0, 5}},        // no array 1 or -1; cell 5 is not wired
        {},
    };
    // Filled beforehand to show that the list is replaced and resized to one area per inverter,
    // not added to.
    std::vector<double> areas{9.0};
    EXPECT_EQ(watt_.ComputeInverterModuleAreas(document_, areas), 3);
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_DOUBLE_EQ(areas[0], 3.0);
    EXPECT_DOUBLE_EQ(areas[1], 0.0);
    EXPECT_DOUBLE_EQ(areas[2], 0.0);
    EXPECT_DOUBLE_EQ(Twatt::GetModuleArea(*panel_), 1.5);
}

TEST_F(YieldRun, ShadeStatesFollowTheSunOnlyWhenLinked) {
    // A wall south of the array: its shadow moves over the modules.
    auto* wall = new Tbuild;
    wall->SetDefaultShape();
    wall->Height = 4.0;
    wall->SetPosition({0.0, -6.0, 0.0});
    document_.GetCadManager().Add(wall);
    // One cell is marked as shaded by hand. With shadows not linked, channel 16 must stay at 1.0
    // through all daytime steps, whatever the wall does.
    panel_->Cell(3).Shaded = true;

    watt_.shadowLinked = 0;
    ASSERT_TRUE(Run());
    EXPECT_EQ(step_.shade.resets, 1); // once, at the first daytime step
    for (const TDataEachTime& r : watt_.results) {
        if (r.GetValue(11, -1) > 0.0) {
            EXPECT_EQ(r.GetValue(16, -1), 1.0);
        }
    }

    // Shaded on the run's thread every daytime step passes every cell after
    // a reset; replayed from the workers only the cells that changed, which
    // leaves the system the same.
    watt_.shadowLinked = 1;
    std::vector<std::vector<double>> shaded;
    // The same day is run with one worker and with three, and channel 16 must agree exactly, step
    // by step.
    for (const int workers : {1, 3}) {
        watt_.shadeWorkers = workers;
        step_.shade.resets = 0;
        // The step counter runs on through all runs, so this run's share is the difference. The
        // reset counter is simply set back to 0 above.
        const int stepsBefore = step_.steps;
        ASSERT_TRUE(Run());
        if (workers == 1) {
            EXPECT_EQ(step_.shade.resets, step_.steps - stepsBefore);
        } else {
            EXPECT_EQ(watt_.lastRunShadeWorkers, workers);
            EXPECT_EQ(step_.shade.resets, 1);
        }
        shaded.emplace_back();
        for (const TDataEachTime& r : watt_.results) {
            shaded.back().push_back(r.GetValue(16, -1));
        }
    }
    EXPECT_TRUE(shaded[0] == shaded[1]);
    // The limits start outside the values expected, so the first daytime step replaces them. A
    // spread between least and most proves that the shadow really moved; without it, two constant
    // rows would also have compared equal.
    double least = 99.0;
    double most = 0.0;
    for (const TDataEachTime& r : watt_.results) {
        if (r.GetValue(11, -1) > 0.0) {
            least = std::min(least, r.GetValue(16, -1));
            most = std::max(most, r.GetValue(16, -1));
        }
    }
    EXPECT_LT(least, most);
}

// In display mode 2 each of the 24 hourly steps ends in a pause instead of a progress message. The
// electrical step and the graph then run at night too, so both counts are 24 and not just the
// daylight hours.
TEST_F(YieldRun, StepModePausesAfterEveryStepAndRunsTheDayPathAtNight) {
    watt_.shadowLinked = 1;
    watt_.displayMode = 2;
    watt_.intervalMinutes = 60;
    ASSERT_TRUE(Run());
    EXPECT_EQ(display_.pauses, 24);
    EXPECT_EQ(display_.progress, 0);
    EXPECT_EQ(step_.steps, 24);
    EXPECT_EQ(display_.graphs, 24);
    EXPECT_TRUE(display_.settings.shadowLinked);
    EXPECT_EQ(display_.settings.displayMode, 2);
}

// The sun's height at this step comes first, then that of the step before, then the display mode.
// At -3.1 degrees the graph is still drawn if the step before was above the horizon (0.5), but not
// if it was at -2.0 or exactly 0.0. Mode 2 draws at any height, while mode 1 follows the same rule
// as mode 0.
TEST(DayGraph, DrawsFromMinusThreeDegreesAndOneStepAfterSunset) {
    EXPECT_TRUE(DrawsDayGraph(-3.0, -5.0, 0));
    EXPECT_FALSE(DrawsDayGraph(-3.1, -2.0, 0));
    EXPECT_TRUE(DrawsDayGraph(-3.1, 0.5, 0));
    EXPECT_FALSE(DrawsDayGraph(-40.0, 0.0, 1));
    EXPECT_TRUE(DrawsDayGraph(-40.0, -40.0, 2));
}

// What the display wrote for a run over two days of June and one of July.
std::string HeadlessOutput(bool updatingLine) {
    std::FILE* out = std::tmpfile();
    // A fatal assertion cannot be used in a function that returns a value, so the failure is noted
    // here and an empty text is returned.
    EXPECT_NE(out, nullptr);
    if (!out) {
        return {};
    }
    THeadlessRunDisplay display(out);
    display.SetUpdatingLine(updatingLine);
    display.Open({}, Ttime(1970, 6, 21, 0, 0, 0));
    display.StartDay(Ttime(1970, 6, 21, 0, 0, 0));
    display.ShowStepProgress(Ttime(1970, 6, 21, 0, 0, 0));
    // Still within the hour already shown, so this call must leave no text in either mode.
    display.ShowStepProgress(Ttime(1970, 6, 21, 0, 10, 0));
    display.ShowStepProgress(Ttime(1970, 6, 21, 1, 0, 0));
    display.StartDay(Ttime(1970, 6, 22, 0, 0, 0));
    display.Pause(Ttime(1970, 6, 22, 0, 30, 0));
    display.StartDay(Ttime(1970, 7, 1, 0, 0, 0));
    display.ShowStepProgress(Ttime(1970, 7, 1, 0, 0, 0));
    display.Close();
    std::rewind(out);
    char buffer[512] = {};
    // One byte less than the buffer is read, and the text is built from the count that fread
    // returns.
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, out);
    std::fclose(out);
    return std::string(buffer, n);
}

TEST(HeadlessDisplay, ALineAMonthIntoAFileAndOneRewrittenLineOnATerminal) {
    // In a file the month decides: the later hours and June 22 add no line, and July adds the
    // second.
    EXPECT_EQ(HeadlessOutput(false),
              Ini().Watt.Calculating + "\n 6/21 00:00...\n 7/ 1 00:00...\n");
    // An hour at a time, each over the last, and one line end at the close.
    EXPECT_EQ(HeadlessOutput(true), Ini().Watt.Calculating +
                                        "\n\r 6/21 00:00...\x1b[K\r 6/21 01:00...\x1b[K"
                                        "\r 6/22 00:30...\x1b[K\r 7/ 1 00:00...\x1b[K\n");
}

} // namespace

}  // namespace yield_yieldrun_test_file
