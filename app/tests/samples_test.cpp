#include "app/batchrunner.h"
#include "app/calccommands.h"
#include "app/documentplots.h"
#include "app/resultconditions.h"
#include "app/startupdata.h"
#include "app/tools/samplemaker.h"
#include "app/yieldcommands.h"
#include "yield/settingsdialogs.h"

#include "app/tests/appfixture.h"
#include "core/csv.h"
#include "core/progress.h"
#include "platform/files.h"
#include "platform/tests/codepagescope.h"
#include "economics/econo.h"
#include "equipment/moduledatabase.h"
#include "iv/liveivchart.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "model/sunposition.h"
#include "model/tests/noaaposition.h"
#include "reports/powerchohyo.h"
#include "electrical/circuitsizes.h"
#include "electrical/circuitwork.h"
#include "electrical/coldvoltage.h"
#include "weather/coldesttemperature.h"
#include "graphs/graphctrlvsx.h"
#include "yield/coveredperiod.h"
#include "yield/invertershortfall.h"
#include "yield/headlessrundisplay.h"
#include "yield/outputpowercontrol.h"
#include "yield/tests/recorddigest.h"
#include "yield/watt.h"
#include "document/cadmanager.h"
#include "document/documentdialogs.h"
#include "equipment/inverterdatabase.h"
#include "iv/singlediode.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "core/colorsetting.h"
#include "objectdialogs/houseentries.h"
#include "objectdialogs/planarrays.h"
#include "roofplan/fusezu.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/planinputs.h"
#include "shading/sceneshadowservice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <optional>
#include <regex>
#include <sstream>
#include <utility>

namespace app_samples_test_file {

namespace {

using namespace AppTest;

const std::string kData = VSM_DATA_DIR;
const std::string kHouse = kData + "/samples/house.vsm";

// The locale of the sample's site, before the core builds its document.
struct TUsaLocale {
    TUsaLocale() { Platform::SetActiveLocale("USA"); }
};

// A whole year of a sample with several settings of the run.
struct TYearRun {
    int workers;
    bool prune;
    bool pair;
    bool endPastPeak = true;
};

class SampleProjects : public TAppFixture {
protected:
    SampleProjects() { core_.FinishInitialising(); }

    // The house open with the bundled databases and weather folder, as the
    // program folder provides them.
    void OpenHouse() { OpenSample(kHouse); }
    void OpenSample(const std::string& path) { ASSERT_TRUE(OpenBundledSample(core_, path)) << path; }

    double RatedKw() const {
        const Tkage& document = *core_.GetDocument();
        double watts = 0.0;
        for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
            const Tpanel& panel = *document.GetPanel(i);
            watts += panel.ModuleNumberHorizontal * panel.ModuleNumberVertical * panel.Module.Pmax;
        }
        return watts / 1000.0;
    }

    // kWh of the AC channel: each step holds the kW of its 10 minutes.
    double AcEnergy() const { return AcEnergyOf(core_.GetWatt().results); }
    static double AcEnergyOf(const std::vector<TDataEachTime>& results) {
        double sum = 0.0;
        for (const TDataEachTime& r : results) {
            sum += r.GetValue(6, -1);
        }
        return sum * 10.0 / 60.0;
    }

    void ExpectYearsAgree(const std::string& sample, const std::vector<TYearRun>& runs);

    // What a year run leaves: its records, the arrays' module shade, the
    // calculator's sweep voltage and the workers the run took.
    struct TYearOutcome {
        std::vector<TDataEachTime> results;
        std::uint64_t digest = 0;
        std::vector<std::pair<bool, double>> shade;
        double sweepVoltage = 0.0;
        int shadeWorkers = 0;
        // The economy the run priced: its payback period, months.
        int32_t paybackMonths = 0;
    };
    // The run that several tests take: a whole year (every month selected)
    // on four workers with the run's default settings.
    static bool IsSharedYearRun(const TYearRun& run, const Twatt& watt) {
        return run.workers == 4 && run.prune && run.pair && run.endPastPeak &&
               watt.predictSweepStarts && watt.sweepsOnWorkers;
    }
    // The document's run is the whole year, as the shared one.
    static bool RunsTheWholeYear(const Twatt& watt) {
        return watt.calcMode == 3 && std::all_of(watt.monthSelected.begin(),
                                                 watt.monthSelected.end(),
                                                 [](bool selected) { return selected; });
    }
    // That year of the sample as opened, run once per test program on a core
    // of its own (the caller's document and core stay as they are) and
    // shared by every test that asks for it; null when the run fails.
    const TYearOutcome* SharedYear(const std::string& sample);

    TUsaLocale locale_;
    App::TApplicationCore core_;
    std::FILE* progress_ = std::tmpfile();
    THeadlessRunDisplay display_{progress_};

public:
    ~SampleProjects() override { std::fclose(progress_); }
};

TEST_F(SampleProjects, TheHouseLoadsAndSavesByteForByte) {
    ASSERT_TRUE(core_.OpenDocumentFile(kHouse)) << Messages().size();
    const Tkage& document = *core_.GetDocument();
    ASSERT_EQ(document.GetPanelCount(), 2u);
    int modules = 0;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        const Tpanel& panel = *document.GetPanel(i);
        modules += panel.ModuleNumberHorizontal * panel.ModuleNumberVertical;
    }
    EXPECT_EQ(modules, App::Samples::kHouseModules);
    EXPECT_EQ(document.GetSetubi().meteoDB, 9);
    EXPECT_EQ(document.GetSetubi().placeName, App::Samples::kHouseStationName);
    EXPECT_EQ(core_.GetWatt().inverters.size(), 1u);
    ASSERT_TRUE(core_.WriteDocument(Work("again.vsm")));
    const std::string again = Bytes(Work("again.vsm"));
    const std::string sample = Bytes(kHouse);
    ASSERT_EQ(again.size(), sample.size());
    std::size_t first = 0;
    while (first < again.size() && again[first] == sample[first]) {
        ++first;
    }
    EXPECT_EQ(first, sample.size()) << "the bytes differ from offset " << first;
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SampleProjects, ThePlantLoadsAndSavesByteForByte) {
    const std::string plant = kData + "/samples/plant.vsm";
    ASSERT_TRUE(core_.OpenDocumentFile(plant));
    const Tkage& document = *core_.GetDocument();
    ASSERT_EQ(document.GetPanelCount(), static_cast<unsigned>(App::Samples::kPlantArrays));
    int modules = 0;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        const Tpanel& panel = *document.GetPanel(i);
        const int n = panel.ModuleNumberHorizontal * panel.ModuleNumberVertical;
        EXPECT_LE(n, 400);
        modules += n;
    }
    EXPECT_EQ(modules, App::Samples::kPlantModules);
    EXPECT_EQ(core_.GetWatt().inverters.size(),
              static_cast<std::size_t>(App::Samples::kPlantArrays));
    EXPECT_EQ(core_.GetIV().InverterCount, App::Samples::kPlantArrays);
    ASSERT_TRUE(core_.WriteDocument(Work("again.vsm")));
    EXPECT_TRUE(Bytes(Work("again.vsm")) == Bytes(plant));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SampleProjects, AJuneDayOfTheHouseGivesPlausibleEnergy) {
    OpenHouse();
    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 6, 21, &display_))
        << (Messages().empty() ? std::string() : Messages()[0]);
    ASSERT_EQ(core_.GetWatt().results.size(), 144u);
    const double ac = AcEnergy();
    EXPECT_GT(ac, 0.0);
    // Under 15 hours of daylight at the site.
    EXPECT_LT(ac, RatedKw() * 15.0);
    EXPECT_GT(RatedKw(), 5.0);
    // The run recorded the design it was computed for.
    const TSysInf& conditions = core_.GetWatt().GetSysInf();
    EXPECT_NEAR(conditions.spec.capacity, RatedKw(), 1e-9);
    EXPECT_EQ(conditions.spec.moduleCount, 30);
    EXPECT_FALSE(conditions.facilities.placeName.empty());
    // The economy ran on the day, which stands for each of June's 30 days;
    // the other months have no energy.
    const TEcono& econo = core_.GetEcono();
    ASSERT_EQ(econo.MonthlySeries.size(), 12u);
    for (int month = 0; month < 12; ++month) {
        const double generation = econo.MonthlySeries[static_cast<std::size_t>(month)].values[0];
        EXPECT_NEAR(generation, month == 5 ? 30.0 * ac : 0.0, 1e-9 * ac) << month;
    }
    EXPECT_GT(econo.MonthlySeries[5].values[2], 0.0) << "June's charges are reduced";
}

// The house's TMY3 hours are standard time of the header's zone from the
// moment the document is open, as the program's weather folder provides the
// file: the sun at a clock time is the same before a run and after it.
TEST_F(SampleProjects, TheHousesSunFollowsTheTmy3ClockBeforeAndAfterARun) {
    {
        Tkage& start = *core_.GetDocument();
        Tsetubi site = start.GetSetubi();
        site.tmy3Folder = kData + "/TMY3";
        start.SetSetubi(site);
    }
    ASSERT_TRUE(core_.OpenDocumentFile(kHouse));
    ASSERT_TRUE(ModuleDatabase::LoadFile(kData + "/MODULE.MDL", false, core_.ModuleDatabase));
    Ttime noon;
    noon.SetYear(2013);
    noon.SetMonth(6);
    noon.SetDay(21);
    noon.SetHour(12);
    noon.SetMinute(0);
    const Solar::TPosition opened = Solar::PositionAt(core_.GetDocument()->GetSetubi(), noon);
    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 6, 21, &display_));
    const Solar::TPosition afterRun = Solar::PositionAt(core_.GetDocument()->GetSetubi(), noon);
    EXPECT_EQ(opened.azimuth, afterRun.azimuth);
    EXPECT_EQ(opened.altitude, afterRun.altitude);
    // 12:00 at UTC -5 is 17:00 UTC; the formula keeps within half a degree.
    const SunTest::TOraclePosition o = SunTest::NoaaPosition(
        2013, 6, 21, 17.0, App::Samples::kHouseLatitude, App::Samples::kHouseLongitude);
    const double deg = Solar::kPi / 180.0;
    EXPECT_NEAR(opened.altitude / deg, o.altitude, 0.5);
    EXPECT_NEAR(opened.azimuth / deg, o.azimuth, 1.0);
}

// The live day graph of a run reads the run's conditions: they hold the
// site, the capacity and the inverters from the first day on.
TEST_F(SampleProjects, TheRunsConditionsHoldFromItsFirstStep) {
    OpenHouse();
    ASSERT_EQ(core_.GetWatt().GetSysInf().spec.capacity, 0.0);
    struct TFirstDay : THeadlessRunDisplay {
        TFirstDay(std::FILE* out, const Twatt& watt) : THeadlessRunDisplay(out), watt_(watt) {}
        void StartDay(const Ttime& day) override {
            if (!seen) {
                seen = true;
                first = watt_.GetSysInf();
            }
            THeadlessRunDisplay::StartDay(day);
        }
        const Twatt& watt_;
        bool seen = false;
        TSysInf first;
    } display(progress_, core_.GetWatt());
    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 6, 21, &display));
    ASSERT_TRUE(display.seen);
    EXPECT_EQ(display.first.facilities.placeName, App::Samples::kHouseStationName);
    EXPECT_NEAR(display.first.spec.capacity, RatedKw(), 1e-9);
    EXPECT_EQ(display.first.spec.inverterCount, 1);
}

// After a yield run of the house (its twelve representative days, a whole
// year), a project with costs shows a payback; it saves with its economy
// sections and results file, reopens and runs again to the same series.
TEST_F(SampleProjects, TheHousesEconomyPaysBackAndSurvivesSaveAndOpen) {
    OpenHouse();
    ASSERT_TRUE(CalculateTwelveDays(core_, 2013, &display_));
    TEcono& econo = core_.GetEcono();
    TInitialCostItem modules;
    modules.Number = 1;
    modules.Kind = TInitialCostItem::Item;
    modules.Name = "modules";
    modules.Price = "200";
    modules.Quantity = "1";
    modules.Amount = "200";
    econo.SystemCost.InitialCosts = {modules};
    core_.RunEconomy();
    const int32_t payback = econo.PaybackMonths;
    EXPECT_GT(payback, 0);
    EXPECT_LT(payback, 1212) << "no payback";
    ASSERT_EQ(econo.CostRecoverySeries.size(), 1201u);

    const std::string path = Work("house economy.vsm");
    core_.AskSavePath = [&](const std::string&) { return path; };
    core_.FileSaveAs();
    ASSERT_EQ(core_.GetDocumentPath(), path);
    ASSERT_TRUE(fs::exists(Work("house economy.edt")));
    const std::string saved = Bytes(path);
    auto hasSection = [&](int32_t wanted) {
        for (std::size_t pos = 6; pos + 8 <= saved.size();) {
            int32_t tag;
            int32_t length;
            std::memcpy(&tag, saved.data() + pos, 4);
            std::memcpy(&length, saved.data() + pos + 4, 4);
            if (tag == wanted) {
                return length > 0;
            }
            pos += 8 + static_cast<std::size_t>(length);
        }
        return false;
    };
    EXPECT_TRUE(hasSection(5));
    EXPECT_TRUE(hasSection(18));

    App::TApplicationCore again;
    again.FinishInitialising();
    ASSERT_TRUE(again.OpenDocumentFile(path));
    const TEcono& read = again.GetEcono();
    EXPECT_EQ(read.SystemCost.InitialCosts.size(), 1u);
    EXPECT_EQ(read.PaybackMonths, payback);
    for (const auto& [series, before] : {std::pair{&read.MonthlySeries, &econo.MonthlySeries},
                                         {&read.CostRecoverySeries, &econo.CostRecoverySeries},
                                         {&read.ChargeSeries, &econo.ChargeSeries}}) {
        ASSERT_EQ(series->size(), before->size());
        for (std::size_t row = 0; row < series->size(); ++row) {
            for (std::size_t channel = 0; channel < 3; ++channel) {
                EXPECT_NEAR((*series)[row].values[channel], (*before)[row].values[channel],
                            1e-6 * (1.0 + std::abs((*before)[row].values[channel])))
                    << row << " " << channel;
            }
        }
    }
}

TEST_F(SampleProjects, CurtailmentAppliedToADayWithoutANewRun) {
    OpenHouse();
    // As the power menu's run does, the controlled capacities first.
    core_.GetWatt().UpdateControlCapacities(
        [this](int inverter) { return core_.GetDocument()->GetSystemCapacityOf(inverter); });
    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 6, 21, &display_));
    const double before = AcEnergy();
    const std::vector<TDataEachTime> stored = core_.GetWatt().results;
    // A 50 % pattern on the day, limiting the PV capacity.
    auto halfOnTheDay = [](const PowerControl::TOutputPowerControl& source,
                           PowerControl::TOutputPowerControl& edited) {
        edited = source;
        edited.Enabled = true;
        edited.SetTarget(PowerControl::TargetPv);
        std::vector<PowerControl::TPattern> patterns;
        edited.GetPatterns(patterns);
        PowerControl::TPattern half;
        half.Id = 1;
        half.SetRate(PowerControl::PatternTimeOf(0, 0), 50.0);
        patterns.push_back(half);
        edited.SetPatterns(patterns);
        edited.SetPatternIdOfDay(Ttime(2016, 6, 21, 0, 0, 0), 1);
        return Message::mrOk;
    };
    App::TCalcCommands commands(core_);
    int conditionRefreshes = 0;
    commands.Window.RefreshConditionsList = [&] { ++conditionRefreshes; };
    commands.Dialogs.OutputPowerControl = halfOnTheDay;
    // OK takes the settings only: the stored results stay as they were.
    EXPECT_EQ(commands.OutputPowerControlSetting(), Message::mrOk);
    EXPECT_TRUE(core_.GetWatt().GetOutputPowerControl().Enabled);
    EXPECT_DOUBLE_EQ(AcEnergy(), before);
    // Applied to the results: every step at most half the PV capacity.
    commands.Dialogs.OutputPowerControl = [&](const PowerControl::TOutputPowerControl& source,
                                             PowerControl::TOutputPowerControl& edited) {
        halfOnTheDay(source, edited);
        return App::kOutputControlReflected;
    };
    EXPECT_EQ(commands.OutputPowerControlSetting(), App::kOutputControlReflected);
    const Twatt& watt = core_.GetWatt();
    const double capacity = watt.GetPvCapacity(-1);
    ASSERT_GT(capacity, 1.0);
    double noonBefore = 0.0;
    double noonAfter = 0.0;
    for (size_t i = 0; i < watt.results.size(); ++i) {
        EXPECT_LE(watt.results[i].GetValue(6, -1), capacity * 0.5 + 1e-9);
        if (watt.results[i].time.GetHour() == 12 && watt.results[i].time.GetMinute() == 0) {
            noonBefore = stored[i].GetValue(6, -1);
            noonAfter = watt.results[i].GetValue(6, -1);
        }
    }
    EXPECT_GT(noonBefore, capacity * 0.5);
    EXPECT_LT(noonAfter, noonBefore);
    EXPECT_LT(AcEnergy(), before);
    EXPECT_EQ(conditionRefreshes, 2);
    // Cancel changes nothing.
    commands.Dialogs.OutputPowerControl = [](const PowerControl::TOutputPowerControl&,
                                             PowerControl::TOutputPowerControl& edited) {
        edited = PowerControl::TOutputPowerControl();
        return Message::mrCancel;
    };
    const double applied = AcEnergy();
    commands.OutputPowerControlSetting();
    EXPECT_TRUE(core_.GetWatt().GetOutputPowerControl().Enabled);
    EXPECT_DOUBLE_EQ(AcEnergy(), applied);
}

TEST_F(SampleProjects, AnIvRunThenAYieldRunGivesEnergyOnEachSample) {
    for (const char* name : {"house", "plant", "roofhouse"}) {
        SCOPED_TRACE(name);
        OpenSample(kData + "/samples/" + name + ".vsm");
        App::TCalcCommands commands(core_);
        commands.Dialogs.RunDisplay = [this]() -> TYieldRunDisplay* { return &display_; };
        // One June day keeps the plant quick.
        YieldSettingsDialogs::SetCalcPeriodDialog(
            [](Tsetubi&, Twatt& watt, bool, TOutputControlState) {
                watt.calcMode = 0;
                watt.calcYear = 2013;
                watt.calcMonth = 6;
                watt.calcDay = 21;
                return Message::mrOk;
            });
        std::vector<std::pair<double, double>> sizes;
        for (unsigned i = 0; i < core_.GetDocument()->GetPanelCount(); ++i) {
            const Tpanel& panel = *core_.GetDocument()->GetPanel(i);
            sizes.emplace_back(panel.ModuleWidth, panel.ModuleHeight);
        }
        ASSERT_TRUE(commands.IVPVCalculation());
        for (unsigned i = 0; i < core_.GetDocument()->GetPanelCount(); ++i) {
            const Tpanel& panel = *core_.GetDocument()->GetPanel(i);
            EXPECT_EQ(std::make_pair(panel.ModuleWidth, panel.ModuleHeight), sizes[i]);
            EXPECT_FALSE(panel.Name.empty());
        }
        const bool ran = commands.PowerCalc();
        YieldSettingsDialogs::SetCalcPeriodDialog(nullptr);
        ASSERT_TRUE(ran) << (Messages().empty() ? std::string() : Messages().back());
        EXPECT_GT(AcEnergy(), 0.0);
    }
}

// The window's Calculate command and a command file's day write the same
// power report; the run leaves the whole system selected with the report's
// rows built and the power page on the run's graph.
TEST_F(SampleProjects, TheCalculateCommandWritesTheBatchDaysReport) {
    const std::string batch = Work("batch_day.csv");
    const std::string commands = Work("day.txt");
    std::ofstream(commands) << "CalcSpecificDay 20130621\nOutPowerCSV " << batch << "\n";
    auto runBatch = [&] {
        OpenHouse();
        App::TBatchRunner runner(core_);
        App::WireYieldCommands(runner, core_, display_, nullptr);
        return runner.RunFile(commands);
    };
    // The process's first run reads the station tables; both runs compared
    // below find them read.
    ASSERT_TRUE(runBatch());

    OpenHouse();
    App::TCalcCommands calculate(core_);
    calculate.Dialogs.RunDisplay = [this]() -> TYieldRunDisplay* { return &display_; };
    YieldSettingsDialogs::SetCalcPeriodDialog([](Tsetubi&, Twatt& watt, bool, TOutputControlState) {
        watt.calcMode = 0;
        watt.calcYear = 2013;
        watt.calcMonth = 6;
        watt.calcDay = 21;
        return Message::mrOk;
    });
    core_.GetWatt().selectedInverter = 0;
    const bool ran = calculate.PowerCalc();
    YieldSettingsDialogs::SetCalcPeriodDialog(nullptr);
    ASSERT_TRUE(ran) << (Messages().empty() ? std::string() : Messages().back());
    EXPECT_EQ(core_.GetWatt().selectedInverter, -1);
    EXPECT_EQ(core_.GetPlots().PowerGraphKind, 0);
    EXPECT_GT(core_.GetPowerReport().GetRowCount(), 20);
    const std::string window = Work("window_day.csv");
    ASSERT_TRUE(App::SavePowerReportCsv(core_, window));

    ASSERT_TRUE(runBatch()) << (Messages().empty() ? "" : Messages().back());
    std::string fromBatch;
    std::string fromWindow;
    ASSERT_TRUE(Platform::Files::ReadWholeFile(batch, fromBatch));
    ASSERT_TRUE(Platform::Files::ReadWholeFile(window, fromWindow));
    EXPECT_EQ(fromWindow, fromBatch);
}

// AC kWh of the run's steps from the hour up to the other.
double AcEnergyBetween(const std::vector<TDataEachTime>& results, int fromHour, int toHour) {
    double sum = 0.0;
    for (const TDataEachTime& r : results) {
        if (r.time.GetHour() >= fromHour && r.time.GetHour() < toHour) {
            sum += r.GetValue(6, -1);
        }
    }
    return sum * 10.0 / 60.0;
}

double AcEnergyBetween(const Twatt& watt, int fromHour, int toHour) {
    return AcEnergyBetween(watt.results, fromHour, toHour);
}

TEST_F(SampleProjects, TheTreeAndTheTowerShadeWinterMorningsOnly) {
    OpenHouse();
    Twatt& watt = core_.GetWatt();
    watt.shadowLinked = 0;
    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 12, 21, &display_));
    const double openMorning = AcEnergyBetween(watt, 0, 11);
    const double openAfternoon = AcEnergyBetween(watt, 13, 24);
    watt.shadowLinked = 1;
    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 12, 21, &display_));
    const double shadedMorning = AcEnergyBetween(watt, 0, 11);
    const double shadedAfternoon = AcEnergyBetween(watt, 13, 24);
    EXPECT_GT(openMorning, 0.0);
    EXPECT_LT(shadedMorning, openMorning * 0.9);
    EXPECT_NEAR(shadedAfternoon, openAfternoon, openAfternoon * 0.02);
}

// The program itself on a command file: its exit status and standard output.
struct TProgramRun {
    int status = -1;
    std::string output;
};
// Standard error is dropped, or with withErrors read with the output.
TProgramRun RunProgram(const std::string& commandFile, bool withErrors = false) {
    TProgramRun run;
    const std::string command = std::string(VSM_VESMIRA_PATH) + " --bat '" + commandFile +
                                (withErrors ? "' 2>&1" : "' 2>/dev/null");
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        run.output += buffer;
    }
    run.status = ::pclose(pipe);
    return run;
}

TEST_F(SampleProjects, TheCommandFileRunsADayHeadless) {
    const TProgramRun run = RunProgram(std::string(VSM_APP_TEST_DATA) + "/house_day.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    double kwh = -1.0;
    double seconds = -1.0;
    ASSERT_EQ(
        std::sscanf(run.output.c_str(), "AC energy: %lf kWh\nRun time: %lf s", &kwh, &seconds), 2)
        << run.output;
    ASSERT_TRUE(core_.OpenDocumentFile(kHouse));
    EXPECT_GT(kwh, 0.0);
    EXPECT_LT(kwh, RatedKw() * 15.0);
    EXPECT_GE(seconds, 0.0);
}

// The program on a command file ending in OutPowerCSV writes the day's power
// report as the stored one of the same run.
TEST_F(SampleProjects, TheCommandFileWritesTheDaysPowerReportAsStored) {
    const std::string csv = Work("house_day_report.csv");
    const std::string commands = Work("house_day_report.txt");
    Put(commands, "OpenVsm samples/house.vsm\nCalcSpecificDay 20130621\nOutPowerCSV " + csv + "\n");
    const TProgramRun run = RunProgram(commands);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string golden = std::string(VSM_APP_TEST_DATA) + "/house_day_report.csv";
    std::string expected;
    std::string written;
    ASSERT_TRUE(Platform::Files::ReadWholeFile(golden, expected));
    ASSERT_TRUE(Platform::Files::ReadWholeFile(csv, written));
    EXPECT_EQ(written, expected);
}

// A day of the house through the power report's CSV file: the conditions,
// the arrays, then a table of the sixteen standard columns whose every data
// and summary line has sixteen fields.
// A command file that calculates a day and writes the power report: the
// document report's columns are normalised first (the whole system is
// reported), and the file starts with the conditions section as the report
// writes it alone.
TEST_F(SampleProjects, ABatchRunWritesTheDayAsAPowerReportCsv) {
    OpenHouse();
    TPowerChohyo& columns = core_.GetPowerReport();
    columns.inverterIndex = 0;
    ASSERT_EQ(columns.GetColumnCount(), 16);
    App::TBatchRunner runner(core_);
    App::WireYieldCommands(runner, core_, display_, nullptr);
    const std::string csv = Work("batch_day.csv");
    const std::string commands = Work("day.txt");
    std::ofstream(commands) << "CalcSpecificDay 20130621\nOutPowerCSV " << csv << "\n";
    ASSERT_TRUE(runner.RunFile(commands)) << (Messages().empty() ? "" : Messages().back());
    EXPECT_EQ(core_.GetPowerReport().inverterIndex, -1);

    TDocumentConditionSource source(*core_.GetDocument(), core_.GetIV());
    TPowerChohyo report(&core_.GetWatt(), &source, core_.GetDocument());
    const std::string conditions = Work("conditions.csv");
    ASSERT_TRUE(report.SaveConditionCSV(conditions, 0, -1));
    const std::string head = [&] {
        std::ifstream in(conditions, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const std::string written = [&] {
        std::ifstream in(csv, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_GT(head.size(), 100u);
    EXPECT_EQ(written.substr(0, head.size()), head);
    EXPECT_NE(written.find("[Daily Report Month: 6 Day:21]"), std::string::npos);
}

// SetJWACSV makes a JWA file the weather source of the next run; a name
// longer than the engine's file name field fails the command file and
// changes nothing.
TEST_F(SampleProjects, SetJwaCsvSelectsTheFileWithinTheNamesField) {
    OpenHouse();
    App::TBatchRunner runner(core_);
    App::WireYieldCommands(runner, core_, display_, nullptr);
    Twatt& watt = core_.GetWatt();
    watt.useMeasuredFile = true;
    watt.useHaspFile = true;
    const std::string commands = Work("jwa.txt");
    std::ofstream(commands) << "SetJWACSV " << Work("station.csv") << "\n";
    ASSERT_TRUE(runner.RunFile(commands)) << (Messages().empty() ? "" : Messages().back());
    EXPECT_FALSE(watt.useMeasuredFile);
    EXPECT_TRUE(watt.useJwaFile);
    EXPECT_TRUE(watt.useHaspFile);
    EXPECT_EQ(watt.userFileText, Work("station.csv"));

    const std::string longest = "/" + std::string(Twatt::kUserFileTextBytes - 2, 'a');
    std::ofstream(commands) << "SetJWACSV " << longest << "\n";
    ASSERT_TRUE(runner.RunFile(commands));
    EXPECT_EQ(watt.userFileText, longest);
    std::ofstream(commands) << "SetJWACSV " << longest << "b\n";
    EXPECT_FALSE(runner.RunFile(commands));
    EXPECT_EQ(watt.userFileText, longest);
}

// The project keeps the JWA file's name in the edition's code page: a name
// (from a command file in UTF-8) with a character the page cannot hold fails
// the command file, naming the character, and changes nothing; one the page
// holds is taken. Both editions.
TEST_F(SampleProjects, SetJwaCsvRefusesANameTheCodePageCannotHold) {
    using Platform::Codec::TCodePage;
    OpenHouse();
    App::TBatchRunner runner(core_);
    App::WireYieldCommands(runner, core_, display_, nullptr);
    Twatt& watt = core_.GetWatt();
    const std::string commands = Work("jwa.txt");
    const struct {
        TCodePage page;
        const char* name;
        const char* named; // nullptr: the page holds the whole name
    } cases[] = {
        {TCodePage::Cp1252, "\u6e2c\u5b9a.csv", "\u6e2c"},
        {TCodePage::Cp1252, "m\u00e9sure.csv", nullptr},
        {TCodePage::Cp932, "m\u00e9sure.csv", "\u00e9"},
        {TCodePage::Cp932, "\u6e2c\u5b9a.csv", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.page == TCodePage::Cp932 ? " (CP932)" : " (CP1252)"));
        const PlatformTest::TCodePageScope page(c.page);
        watt.userFileText = Work("station.csv");
        const std::string path = Work(c.name);
        std::ofstream(commands, std::ios::binary) << "\xEF\xBB\xBFSetJWACSV " << path << "\r\n";
        const std::size_t shown = Messages().size();
        const bool ran = runner.RunFile(commands);
        if (c.named) {
            EXPECT_FALSE(ran);
            EXPECT_GT(Messages().size(), shown);
            const std::string said = Messages().size() > shown ? Messages().back() : "";
            EXPECT_NE(said.find(std::string("\"") + c.named + "\""), std::string::npos) << said;
            EXPECT_EQ(watt.userFileText, Work("station.csv"));
        } else {
            EXPECT_TRUE(ran) << (Messages().empty() ? "" : Messages().back());
            EXPECT_EQ(watt.userFileText, path);
        }
    }
}

// The same day as the report window's 1-hour table: two heading lines, then
// one line per hour of the day, each with the month, day, hour and minute
// before the fifteen standard data columns.
TEST_F(SampleProjects, ABatchRunWritesTheDayAsAnHourlyTable) {
    OpenHouse();
    App::TBatchRunner runner(core_);
    App::WireYieldCommands(runner, core_, display_, nullptr);
    const std::string csv = Work("batch_hours.csv");
    const std::string commands = Work("hours.txt");
    std::ofstream(commands) << "CalcSpecificDay 20130621\nOutPowerHourlyCSV " << csv << "\n";
    ASSERT_TRUE(runner.RunFile(commands)) << (Messages().empty() ? "" : Messages().back());
    std::ifstream in(csv, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        lines.push_back(line.substr(0, line.size() - 1));
    }
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0].rfind("#Month,Day,Hour,Minute,", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("#Month,Day,Hour,Minute,", 0), 0u) << lines[1];
    for (size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(std::count(lines[k].begin(), lines[k].end(), ','), 18) << lines[k];
        if (k >= 2) {
            EXPECT_EQ(lines[k].rfind("6,21," + std::to_string(k - 2) + ",0,", 0), 0u) << lines[k];
        }
    }
    // A target in a folder that does not exist fails the run.
    std::ofstream(commands) << "OutPowerHourlyCSV " << Work("missing/hours.csv") << "\n";
    EXPECT_FALSE(runner.RunFile(commands));
}

TEST_F(SampleProjects, ADayOfTheHouseAsAPowerReportCsv) {
    OpenHouse();
    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 6, 21, &display_));
    const std::string path = Work("house_day.csv");
    ASSERT_TRUE(App::SavePowerReportCsv(core_, path));
    if (const char* keep = std::getenv("VSM_KEEP_REPORT_CSV")) {
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    }
    TCsv table;
    table.options.insert(TCsv::Quoted);
    table.options.insert(TCsv::TrailingEmptyField);
    table.commentChar = 0;
    ASSERT_TRUE(table.LoadFromFile(path));
    ASSERT_GT(table.GetRowCount(), 20);
    EXPECT_EQ(table.GetCell(0, 0), "Report Type");
    EXPECT_EQ(table.GetCell(1, 0), "[Daily Report Month: 6 Day:21]");
    int heading = -1;
    for (int r = 0; r < table.GetRowCount(); ++r) {
        if (table.GetCell(0, r) == "Name") {
            heading = r;
            break;
        }
    }
    ASSERT_GT(heading, 0);
    // The arrays: a header and one line per array of the document.
    const int arrays = static_cast<int>(core_.GetDocument()->GetPanelCount());
    EXPECT_EQ(table.GetCell(0, heading - arrays - 1), "Array Name");
    int hours = 0;
    for (int r = heading; r < table.GetRowCount(); ++r) {
        EXPECT_EQ(table.GetColCount(r), 16) << r;
        const std::string label = table.GetCell(0, r);
        if (label.size() == 5 && label[2] == ':') {
            ++hours;
            EXPECT_NE(table.GetCell(7, r), "") << r; // AC energy
        }
    }
    EXPECT_GE(hours, 12);
    EXPECT_EQ(table.GetRowCount(), heading + 2 + hours + 4);
    EXPECT_EQ(table.GetCell(0, table.GetRowCount() - 1), "Sum Value");
    EXPECT_GT(std::atof(table.GetCell(7, table.GetRowCount() - 1).c_str()), 0.0);
}

TEST_F(SampleProjects, AFailingCommandNamesItsFileAndLine) {
    const std::string file = Work("broken.txt");
    Put(file, "# the sample, then a document that is not there\nOpenVsm samples/house.vsm\n"
              "OpenVsm samples/missing.vsm\nCalculation\n");
    const TProgramRun run = RunProgram(file, true);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(file + ", line 3"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Annual AC energy"), std::string::npos) << run.output;
}

// A copy of the house cut short inside the model, and one whose first model
// record claims more than its section holds.
std::vector<std::pair<std::string, std::string>> DamagedHouses() {
    std::ifstream in(kHouse, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string house = bytes.str();
    std::string flipped = house;
    flipped[21] = '\x7F';
    return {{"cut.vsm", house.substr(0, 10340)}, {"flipped.vsm", flipped}};
}

TEST_F(SampleProjects, ADamagedHouseOpensWhatItCanAndSaveAsksForAName) {
    for (const auto& [name, bytes] : DamagedHouses()) {
        SCOPED_TRACE(name);
        const std::string path = Work(name);
        Put(path, bytes);
        const std::size_t shown = Messages().size();
        ASSERT_TRUE(core_.OpenDocumentFile(path));
        ASSERT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Messages().back().rfind("ファイルが破損しています。", 0), 0u)
            << Messages().back();
        EXPECT_NE(Messages().back().find(name + ": 建物・太陽電池アレイ・視点などのモデル (セクション 2"),
                  std::string::npos)
            << Messages().back();
        EXPECT_TRUE(core_.SaveAsksName());

        std::vector<std::string> asked;
        std::string answer;
        core_.AskSavePath = [&](const std::string& folder) {
            asked.push_back(folder);
            return answer;
        };
        core_.FileSave(); // cancelled
        EXPECT_EQ(asked.size(), 1u);
        EXPECT_EQ(Bytes(path), bytes);
        answer = Work("mended-" + name);
        core_.FileSave();
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(Bytes(path), bytes);
        EXPECT_TRUE(Exists(answer));
        EXPECT_EQ(core_.GetDocumentPath(), answer);
        EXPECT_FALSE(core_.SaveAsksName());
        core_.FileSave(); // in place now
        EXPECT_EQ(asked.size(), 2u);
    }
    // The cut copy kept the model records before the cut.
    Put(Work("cut.vsm"), DamagedHouses()[0].second);
    ASSERT_TRUE(core_.OpenDocumentFile(Work("cut.vsm")));
    EXPECT_GT(core_.GetDocument()->GetObjectCount(), 0u);
}

TEST_F(SampleProjects, ADamagedHouseFailsTheCommandFile) {
    for (const auto& [name, bytes] : DamagedHouses()) {
        SCOPED_TRACE(name);
        Put(Work(name), bytes);
        const std::string file = Work("run.txt");
        Put(file, "OpenVsm " + Work(name) + "\nCalculation\n");
        const TProgramRun run = RunProgram(file, true);
        EXPECT_NE(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(file + ", line 1"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("AC energy"), std::string::npos) << run.output;
    }
}

TEST_F(SampleProjects, SavingABundledSampleAsksForANameAmongTheUsersDocuments) {
    SetProgramFolder(kData);
    ASSERT_TRUE(core_.OpenDocumentFile(kHouse));
    const std::string before = Bytes(kHouse);
    EXPECT_TRUE(core_.SaveAsksName());
    std::vector<std::string> asked;
    core_.AskSavePath = [&](const std::string& folder) {
        asked.push_back(folder);
        return std::string();
    };
    core_.FileSave();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], GetDocumentDir());
    EXPECT_EQ(Bytes(kHouse), before);
}

} // namespace

// The arrays' module shade as a run leaves it.
std::vector<std::pair<bool, double>> ModuleShadeOf(const Tkage& document) {
    std::vector<std::pair<bool, double>> cells;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        const Tpanel& panel = *document.GetPanel(i);
        for (int c = 0; c < panel.GetModuleCount(); ++c) {
            cells.emplace_back(panel.Cell(c).Shaded, panel.Cell(c).ShadeRate);
        }
    }
    return cells;
}

const SampleProjects::TYearOutcome* SampleProjects::SharedYear(const std::string& sample) {
    static std::map<std::string, TYearOutcome> years;
    const auto kept = years.find(sample);
    if (kept != years.end()) {
        return &kept->second;
    }
    App::TApplicationCore core;
    core.FinishInitialising();
    if (!OpenBundledSample(core, kData + "/samples/" + sample + ".vsm")) {
        return nullptr;
    }
    Twatt& watt = core.GetWatt();
    watt.calcMode = 3;
    watt.monthSelected.fill(true);
    watt.shadeWorkers = 4;
    if (!IsSharedYearRun(TYearRun{4, true, true}, watt) || !core.CalculateYield(&display_)) {
        return nullptr;
    }
    TYearOutcome year;
    year.digest = RecordDigest(watt.results);
    year.shade = ModuleShadeOf(*core.GetDocument());
    year.sweepVoltage = core.GetIV().SweepVoltage;
    year.shadeWorkers = watt.lastRunShadeWorkers;
    year.paybackMonths = core.GetEcono().GetPaybackMonths();
    year.results = std::move(watt.results);
    return &years.emplace(sample, std::move(year)).first->second;
}

// Each run of the year against the first (the reference): every record bit
// for bit, and the arrays' shade as the run leaves it. Winter mornings are
// shaded, so the comparison covers shaded steps.
void SampleProjects::ExpectYearsAgree(const std::string& sample, const std::vector<TYearRun>& runs) {
    SCOPED_TRACE(sample);
    OpenSample(kData + "/samples/" + sample + ".vsm");
    Twatt& watt = core_.GetWatt();
    watt.calcMode = 3;
    watt.monthSelected.fill(true);
    std::uint64_t reference = 0;
    std::vector<std::pair<bool, double>> referenceShade;
    double referenceSweep = 0.0;
    const std::vector<TDataEachTime>* last = nullptr;
    for (const TYearRun& run : runs) {
        SCOPED_TRACE(run.workers);
        watt.shadeWorkers = run.workers;
        watt.pruneShadeSampling = run.prune;
        watt.pairStepSweeps = run.pair;
        watt.endSinglePeakSweeps = run.endPastPeak;
        // The run another test takes too is the shared one; the others run
        // here, one after the other on the same core.
        TYearOutcome here;
        const TYearOutcome* year = IsSharedYearRun(run, watt) ? SharedYear(sample) : nullptr;
        if (year == nullptr) {
            ASSERT_FALSE(IsSharedYearRun(run, watt)) << "the shared year did not run";
            ASSERT_TRUE(core_.CalculateYield(&display_));
            here.digest = RecordDigest(watt.results);
            here.shade = ModuleShadeOf(*core_.GetDocument());
            here.sweepVoltage = core_.GetIV().SweepVoltage;
            here.shadeWorkers = watt.lastRunShadeWorkers;
            year = &here;
            last = &watt.results;
        } else {
            last = &year->results;
        }
        ASSERT_EQ(last->size(), 365u * 144u);
        if (run.workers > 0) {
            EXPECT_EQ(year->shadeWorkers, run.workers > 1 ? run.workers : 0);
        }
        if (&run == &runs.front()) {
            reference = year->digest;
            referenceShade = year->shade;
            referenceSweep = year->sweepVoltage;
            continue;
        }
        EXPECT_EQ(year->digest, reference) << run.prune << run.pair << run.endPastPeak;
        EXPECT_TRUE(year->shade == referenceShade);
        // The calculator is left as the last step left it (a full sweep
        // ends at a point of its own).
        if (run.endPastPeak) {
            EXPECT_EQ(year->sweepVoltage, referenceSweep);
        }
    }
    watt.endSinglePeakSweeps = true;
    ASSERT_NE(last, nullptr);
    EXPECT_LT(AcEnergyBetween(*last, 0, 11), AcEnergyBetween(*last, 13, 24));
}

// A whole year of each sample, against a run of one worker; also with every
// sweep run to its end instead of ending single-peak sweeps past their peak.
TEST_F(SampleProjects, ResultsDoNotDependOnTheThreadsThePruningOrThePairedSweeps) {
    ExpectYearsAgree("house", {{1, true, true}, {4, true, true}, {4, false, true}, {1, false, true},
                               {1, true, false}, {0, true, true}, {1, true, true, false}});
    ExpectYearsAgree("plant",
                     {{1, true, true}, {4, true, true}, {8, false, true}, {8, true, true, false}});
}

// A yield step's panel shade, which the no-shade proof may answer without
// the clipping scan, against the full calculation's, which never tries it:
// on the 21st of each month every 20 minutes, each sample's panel shade
// pieces are the same, point for point. Most of the house's steps are
// proved.
TEST_F(SampleProjects, TheNoShadeProofAgreesWithTheFullCalculationOnEachSample) {
    for (const char* name : {"house", "plant", "roofhouse"}) {
        SCOPED_TRACE(name);
        OpenSample(kData + "/samples/" + name + ".vsm");
        TCadManager& model = core_.GetDocument()->GetCadManager();
        const TColorSetting colours;
        TSceneShadowService proved(model, colours);
        TSceneShadowService full(model, colours);
        const int year = model.GetTime().GetYear();
        int steps = 0;
        for (int month = 1; month <= 12; ++month) {
            for (int minutes = 4 * 60; minutes < 21 * 60; minutes += 20) {
                const Ttime time(year, month, 21, minutes / 60, minutes % 60, 0);
                proved.CalculatePanelShade(time);
                full.Calculate(time);
                const std::vector<Tplate*>& a = proved.GetPanelShadePlates();
                const std::vector<Tplate*>& b = full.GetPanelShadePlates();
                ASSERT_EQ(a.size(), b.size()) << month << " " << minutes;
                for (std::size_t k = 0; k < a.size(); ++k) {
                    ASSERT_EQ(a[k]->serial, b[k]->serial);
                    ASSERT_EQ(a[k]->GetPointCount(), b[k]->GetPointCount());
                    EXPECT_EQ(a[k]->backFacing, b[k]->backFacing);
                    for (int v = 0; v < a[k]->GetPointCount(); ++v) {
                        const auto i = static_cast<std::size_t>(v);
                        EXPECT_EQ(a[k]->points[i].x, b[k]->points[i].x);
                        EXPECT_EQ(a[k]->points[i].y, b[k]->points[i].y);
                        EXPECT_EQ(a[k]->points[i].z, b[k]->points[i].z);
                    }
                }
                steps += proved.GetSun().IsAboveHorizon(true) ? 1 : 0;
            }
        }
        const TShadowCalculator& calculator = proved.GetCalculator();
        if (std::string(name) == "house") {
            EXPECT_GT(calculator.GetScansLeftOut(), steps / 2);
        }
    }
}

// Load points that start from the curve through the points before them move
// last digits only: over a whole year of each sample, against starts from the
// point before, every step's AC of the system and of each inverter agrees
// within a part in a billion, and each inverter runs at the same steps (one
// that runs gives AC from its DC power, a stopped one none).
TEST_F(SampleProjects, PredictedSweepStartsKeepEveryStepsAcAndRunState) {
    for (const char* name : {"house", "plant"}) {
        SCOPED_TRACE(name);
        OpenSample(kData + "/samples/" + name + ".vsm");
        Twatt& watt = core_.GetWatt();
        watt.calcMode = 3;
        watt.monthSelected.fill(true);
        watt.shadeWorkers = 4;
        std::vector<TDataEachTime> years[2];
        for (const bool predict : {false, true}) {
            watt.predictSweepStarts = predict;
            // The predicted starts are the run's default: that year is the
            // shared one.
            if (IsSharedYearRun(TYearRun{4, true, true}, watt)) {
                const TYearOutcome* year = SharedYear(name);
                ASSERT_NE(year, nullptr);
                years[predict ? 1 : 0] = year->results;
                continue;
            }
            ASSERT_TRUE(core_.CalculateYield(&display_));
            years[predict ? 1 : 0] = watt.results;
        }
        ASSERT_FALSE(years[0].empty() || years[1].empty()) << "each way ran";
        watt.predictSweepStarts = true;
        ASSERT_EQ(years[0].size(), 365u * 144u);
        ASSERT_EQ(years[1].size(), years[0].size());
        double worst = 0.0;
        long moved = 0;
        long running = 0;
        for (std::size_t k = 0; k < years[0].size(); ++k) {
            const TDataEachTime& a = years[0][k];
            const TDataEachTime& b = years[1][k];
            ASSERT_EQ(b.InverterCount(), a.InverterCount());
            for (int i = -1; i < a.InverterCount(); ++i) {
                const double x = a.GetValue(ChAcEnergy, i);
                const double y = b.GetValue(ChAcEnergy, i);
                if (x != y) {
                    ++moved;
                    worst = std::max(worst, std::fabs(x - y) / std::max(std::fabs(x), std::fabs(y)));
                }
                if (i >= 0) {
                    const bool runs = a.GetValue(ChAcBeforeControl, i) > 0.0;
                    ASSERT_EQ(b.GetValue(ChAcBeforeControl, i) > 0.0, runs) << k << " " << i;
                    ASSERT_EQ(b.GetValue(ChDcEnergy, i) > 0.0, a.GetValue(ChDcEnergy, i) > 0.0)
                        << k << " " << i;
                    running += runs ? 1 : 0;
                }
            }
        }
        // Measured 1.3e-9 (house) and 1.7e-9 (plant) with the bundled modules
        // adjusted by the optimiser; the Newton steps stop within 0.1 mV.
        EXPECT_LT(worst, 2e-9);
        // The starts differ, so the comparison is not of one path with itself.
        EXPECT_GT(moved, 1000);
        EXPECT_GT(running, 20000);
    }
}

// Asks for the run to stop as the given step begins.
class TAbortingDisplay final : public THeadlessRunDisplay {
public:
    TAbortingDisplay(std::FILE* out, int step) : THeadlessRunDisplay(out), left_(step) {}
    void ShowStepProgress(const Ttime& time) override {
        THeadlessRunDisplay::ShowStepProgress(time);
        if (--left_ == 0) {
            Progress::RequestAbort();
        }
    }

private:
    int left_;
};

TEST_F(SampleProjects, ARunStoppedMidwayLeavesTheSameRecordsOnAnyNumberOfWorkers) {
    OpenSample(kData + "/samples/plant.vsm");
    Twatt& watt = core_.GetWatt();
    watt.calcMode = 3;
    watt.monthSelected.fill(true);
    // Noon of the 41st day: the stopped step has sweeps to cut short.
    constexpr int kStep = 40 * 144 + 72;
    std::vector<std::vector<TDataEachTime>> results;
    for (const int workers : {1, 4, 8}) {
        watt.shadeWorkers = workers;
        TAbortingDisplay display(progress_, kStep);
        ASSERT_TRUE(core_.CalculateYield(&display));
        Progress::ClearAbort();
        results.push_back(watt.results);
    }
    ASSERT_EQ(results[0].size(), static_cast<std::size_t>(kStep));
    for (std::size_t k = 1; k < results.size(); ++k) {
        ASSERT_EQ(results[k].size(), results[0].size()) << k;
        EXPECT_EQ(RecordDigest(results[k]), RecordDigest(results[0])) << k;
    }
}

// A year run stopped on its 41st day keeps the records up to the stop, and
// the yield page, the power report and its CSV say that they cover the first
// forty days and a half only; a run that went through says nothing of it.
TEST_F(SampleProjects, ARunStoppedMidwayNamesThePeriodItsRecordsCover) {
    OpenHouse();
    Twatt& watt = core_.GetWatt();
    const auto told = [&](const char* when) {
        SCOPED_TRACE(when);
        std::vector<std::string> texts;
        Tgraph_ctrl_vsx page;
        EXPECT_TRUE(page.Create());
        for (int i = 0; i < 19; ++i) {
            page.View()->items.push_back(std::make_unique<Tgraph_item_text>());
        }
        EXPECT_TRUE(page.SetPowerInfoTexts(watt, 2, false, 7, watt.selectedInverter));
        texts.push_back(dynamic_cast<Tgraph_item_text&>(*page.View()->items[10]).text);
        TDocumentConditionSource source(*core_.GetDocument(), core_.GetIV());
        TPowerChohyo report(&watt, &source, core_.GetDocument());
        watt.reportSelection.periodKind = 2;
        report.MakeTitle();
        texts.push_back(report.GetSubtitle());
        const std::string csv = Work("cut_conditions.csv");
        EXPECT_TRUE(report.SaveConditionCSV(csv, 0, -1));
        std::ifstream in(csv, std::ios::binary);
        texts.push_back(std::string(std::istreambuf_iterator<char>(in), {}));
        return texts;
    };

    watt.calcMode = 3;
    watt.monthSelected.fill(true);
    constexpr int kStep = 40 * 144 + 72;
    TAbortingDisplay display(progress_, kStep);
    ASSERT_TRUE(core_.CalculateYield(&display));
    Progress::ClearAbort();
    ASSERT_EQ(watt.results.size(), static_cast<std::size_t>(kStep));
    const TCoveredPeriod period = CoveredPeriod(watt);
    EXPECT_TRUE(period.cut);
    EXPECT_EQ(period.first.GetMonth() * 100 + period.first.GetDay(), 101);
    EXPECT_EQ(period.first.GetHour() * 100 + period.first.GetMinute(), 0);
    EXPECT_EQ(period.last.GetMonth() * 100 + period.last.GetDay(), 210);
    EXPECT_EQ(period.last.GetHour() * 100 + period.last.GetMinute(), 1150);
    const std::string note = CutPeriodText(watt);
    EXPECT_NE(note.find(" 2/10 11:50"), std::string::npos) << note;
    // The CSV file holds the note in the edition's code page: its dates are
    // what it reads the same in any.
    for (const std::string& text : told("stopped")) {
        EXPECT_NE(text.find(" 1/ 1 00:00"), std::string::npos) << text;
        EXPECT_NE(text.find(" 2/10 11:50"), std::string::npos) << text;
    }

    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 6, 21, &display_));
    EXPECT_FALSE(CoveredPeriod(watt).cut);
    EXPECT_EQ(CutPeriodText(watt), "");
    const std::vector<std::string> whole = told("whole");
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_EQ(whole[0].find(':'), std::string::npos) << whole[0];
    EXPECT_EQ(whole[1].find(':'), std::string::npos) << whole[1];
    EXPECT_EQ(whole[2].substr(0, whole[2].find('\n')).find(':'), std::string::npos) << whole[2];
}

// What the live I-V chart is handed at each step.
struct TRecordingLiveIv : TLiveIvSink {
    int steps = 0;
    int withCurves = 0;
    std::size_t inverters = 0;
    double mostPower = 0.0;
    void UpdateCurves(const std::vector<TWatt_IV_data>& data) override {
        ++steps;
        inverters = data.size();
        if (!data.empty() && !data[0].Voltages.empty()) {
            ++withCurves;
            mostPower = std::max(mostPower, data[0].OperatingPower);
        }
    }
};

TEST_F(SampleProjects, TheRunFeedsTheLiveIvChartOnlyWithTheCurveOption) {
    OpenHouse();
    TRecordingLiveIv live;
    core_.SetLiveIvSink(&live);
    core_.GetIV().GlobalCurveOption = false;
    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 6, 21, &display_));
    EXPECT_EQ(live.steps, 0);

    core_.GetIV().GlobalCurveOption = true;
    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 6, 21, &display_));
    const std::vector<TDataEachTime> withChart = core_.GetWatt().results;
    core_.SetLiveIvSink(nullptr);
    EXPECT_GT(live.steps, 50); // every daylight step
    EXPECT_EQ(live.inverters, 1u);
    EXPECT_GT(live.withCurves, 40);
    // Watts at the operating point, below the array's rating.
    EXPECT_GT(live.mostPower, 1000.0);
    EXPECT_LT(live.mostPower, RatedKw() * 1000.0);
    // Watching does not change the result.
    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 6, 21, &display_));
    ASSERT_EQ(core_.GetWatt().results.size(), withChart.size());
    for (std::size_t i = 0; i < withChart.size(); ++i) {
        ASSERT_TRUE(core_.GetWatt().results[i] == withChart[i]) << i;
    }
}

// Every value of every step of shaded days of the samples, against the values
// the run gave when the file was written: a speed-up that changes any result
// fails. After a deliberate change regenerate the file with
//   VSM_REGENERATE_GOLDEN=1 build/app/vsm_app_tests --gtest_filter='*GoldenRecords*'
TEST_F(SampleProjects, GoldenRecordsOfShadedDays) {
    struct TDay {
        const char* sample;
        int month;
        int day;
    };
    std::ostringstream table;
    for (const TDay d : {TDay{"house", 3, 21}, TDay{"house", 6, 21}, TDay{"house", 9, 21},
                         TDay{"house", 12, 21}, TDay{"plant", 12, 21}, TDay{"roofhouse", 3, 21},
                         TDay{"roofhouse", 6, 21}, TDay{"roofhouse", 9, 21},
                         TDay{"roofhouse", 12, 21}}) {
        OpenSample(kData + "/samples/" + d.sample + ".vsm");
        core_.GetWatt().shadeWorkers = 2;
        ASSERT_TRUE(core_.CalculateSpecificDay(2013, d.month, d.day, &display_))
            << (Messages().empty() ? std::string() : Messages()[0]);
        char line[160];
        std::snprintf(line, sizeof line, "%s %02d-%02d %zu %016llx %.17g\n", d.sample, d.month,
                      d.day, core_.GetWatt().results.size(),
                      static_cast<unsigned long long>(RecordDigest(core_.GetWatt().results)),
                      AcEnergy());
        table << line;
    }
    const std::string path = std::string(VSM_APP_TEST_DATA) + "/yield_golden.txt";
    if (std::getenv("VSM_REGENERATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << table.str();
        GTEST_SKIP() << "written " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(table.str(), golden.str());
}

// The roof house: its own suite, as its years run beside the other samples'.
class RoofHouseSample : public SampleProjects {
protected:
    void OpenRoofHouse() { OpenSample(kRoofHouse); }
    const THouse& House() const { return *core_.GetDocument()->GetCadManager().Houses.at(0); }
    // The modules of the house's plan arrays on faces looking south and west.
    std::pair<int, int> SouthAndWestModules() const {
        std::pair<int, int> counts{0, 0};
        const TYane* roof = House().Plan.GetYane(0);
        for (const TF_Panel* array : House().Plan.GetPanelList()) {
            const TYanemen* face = roof->GetYanemen(array->face_index);
            const double azimuth = face->azimuth * 180.0 / Solar::kPi;
            if (std::fabs(azimuth) < 1e-6) {
                counts.first += array->maisu;
            } else if (std::fabs(azimuth - 90.0) < 1e-6) {
                counts.second += array->maisu;
            } else {
                ADD_FAILURE() << "an array on a face of azimuth " << azimuth;
            }
        }
        return counts;
    }
    // The house dialog on the document's first house, headless: the change
    // on the dialog's copy, then OK.
    bool EditHouse(const std::function<bool(THouse& house, const Tpv* modules)>& change) {
        Tkage& document = *core_.GetDocument();
        bool changed = false;
        document.Dialogs.HouseDialog = [&](TObjectDialogArgs& args) {
            ObjectDialogs::THouseEntries entries(args.Document, args.Modules, args.Colors);
            entries.SetIndex(0);
            changed = change(*entries.Houses().Current(), args.Modules);
            if (!changed) {
                return 2;
            }
            entries.Houses().Store();
            entries.ApplyPlanArrays();
            entries.Finish();
            return 1;
        };
        const int result = document.EditHouse(0, &core_.ColorSetting, &core_.ModuleDatabase);
        document.Dialogs.HouseDialog = nullptr;
        return changed && result == 1;
    }
    // The roof-plan editor from the house dialog, its main roof's shape chosen.
    bool ChangeRoofShape(int32_t shape) {
        return EditHouse([&](THouse& house, const Tpv* modules) {
            return ObjectDialogs::EditHostPlan(house, modules, [&](THouse& edited) {
                TFszEditor editor(edited, modules,
                                  Cad::Fusezu::GetHouseInputInfo(core_.DefaultPlanSettings,
                                                                 core_.HouseLayoutDefaults,
                                                                 *core_.GetDocument()));
                editor.OnEditRoofShape = [shape](const THouse& from, bool, THouse& to,
                                                 std::string& caption) {
                    to = from;
                    to.SetRoofShape(shape);
                    caption = "shape";
                    return true;
                };
                if (!editor.EditRoofShape(false)) {
                    return false;
                }
                editor.Ok();
                edited = editor.House();
                return true;
            });
        });
    }
    // The circuit configuration, as the designer wires the arrays again: the
    // inverter kept, strings of `series` modules typed, every array wired
    // automatically in the list's order, then OK.
    bool Rewire(int series, int strings) {
        Tkage& document = *core_.GetDocument();
        Twatt& watt = core_.GetWatt();
        const Tinv inverter = watt.inverters.at(0);
        document.Dialogs.CircuitDialog = [&](TCircuitDialogArgs& args) {
            TCircuitWork work(core_.GetIV(), args.Document, watt, false);
            work.PrepareList();
            CircuitSizes::TSizeTexts sizes{"1", std::to_string(series), std::to_string(strings)};
            CircuitSizes::InverterEditExit(sizes, work.Wiring, work.Records());
            CircuitSizes::SeriesParallelEditExit(1, sizes, work.Wiring);
            CircuitSizes::SeriesParallelEditExit(2, sizes, work.Wiring);
            work.WorkWatt->useInverterModels = true;
            work.Records() = {inverter};
            CircuitSizes::AutoWireAll(work.Wiring, work.List.ArrayOrder(work.PanelList()));
            work.UpdateSummary();
            work.ApplyConfiguration();
            work.CopyCellsTo(args.ArrayCells);
            return 1;
        };
        const int wired = document.EditCircuitConfiguration(0);
        document.Dialogs.CircuitDialog = nullptr;
        return wired == 1 && core_.GetIV().CircuitModuleCount == series * strings;
    }
    int WiredModules() const {
        int modules = 0;
        const Tkage& document = *core_.GetDocument();
        for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
            modules += document.GetPanel(i)->CountWiredModules();
        }
        return modules;
    }
    // The rated power of the modules, kWp.
    double RatedKwp() const {
        double watts = 0.0;
        const Tkage& document = *core_.GetDocument();
        for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
            watts += document.GetPanel(i)->GetModuleCount() * document.GetPanel(i)->Module.Pmax;
        }
        return watts / 1000.0;
    }
    // The surface azimuth of each PV array, degrees.
    std::vector<double> ArrayAzimuths() const {
        std::vector<double> azimuths;
        const Tkage& document = *core_.GetDocument();
        for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
            azimuths.push_back(document.GetPanel(i)->GetAzimuth());
        }
        return azimuths;
    }
    int HostedModules() const {
        int modules = 0;
        const Tkage& document = *core_.GetDocument();
        for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
            const Tpanel& panel = *document.GetPanel(i);
            EXPECT_EQ(panel.HostKind, CAD_HOUSE) << panel.Name;
            modules += panel.GetModuleCount();
        }
        return modules;
    }

    const std::string kRoofHouse = kData + "/samples/roofhouse.vsm";
};

// The coldest dry-bulb temperature of the bundled TMY3 year, read from its
// lines (the 32nd field of each data line).
double ColdestTmy3Hour() {
    std::ifstream in(kData + "/TMY3/723170TY.csv");
    std::string line;
    double coldest = 1e9;
    for (int row = 0; std::getline(in, line); ++row) {
        if (row < 2) {
            continue;
        }
        std::stringstream fields(line);
        std::string field;
        for (int k = 0; k < 32 && std::getline(fields, field, ','); ++k) {
        }
        coldest = std::min(coldest, std::atof(field.c_str()));
    }
    return coldest;
}

TEST_F(RoofHouseSample, ItIsAnLShapedRoofPlanHouseAndSavesByteForByte) {
    ASSERT_TRUE(core_.OpenDocumentFile(kRoofHouse)) << Messages().size();
    const Tkage& document = *core_.GetDocument();
    ASSERT_EQ(document.GetCadManager().Houses.size(), 1u);
    const THouse& house = House();
    EXPECT_TRUE(house.IsPlanMode);
    // A gable main roof and one hip wing.
    EXPECT_EQ(house.GetRoofShape(), HUS_KIRITUMA);
    EXPECT_EQ(house.Plan.sub_roof_shape, HUS_YOSEMUNE);
    EXPECT_EQ(house.SubRoofs.size(), 1u);
    ASSERT_EQ(house.Plan.GetYaneCount(), 1);
    // A chimney and a dormer, both on the south face.
    const TYane& roof = *house.Plan.GetYane(0);
    ASSERT_EQ(house.Plan.GetEntotuList().size(), 1u);
    ASSERT_EQ(house.Plan.GetDemadoList().size(), 1u);
    for (const TPlanItem* item : {static_cast<const TPlanItem*>(house.Plan.GetEntotuList()[0]),
                                  static_cast<const TPlanItem*>(house.Plan.GetDemadoList()[0])}) {
        ASSERT_NE(roof.GetYanemen(item->face_index), nullptr);
        EXPECT_NEAR(roof.GetYanemen(item->face_index)->azimuth, 0.0, 1e-9);
    }
    // Each a solid of five plates in the 3D scene.
    const TColorSetting colours;
    core_.GetDocument()->GetCadManager().MakeScenePlates(colours, false);
    EXPECT_EQ(house.ChimneyPlateCount, 5);
    EXPECT_EQ(house.DormerPlateCount, 5);
    // The modules on the south and west faces, each a PV array on the house.
    const auto [south, west] = SouthAndWestModules();
    EXPECT_GT(south, 0);
    EXPECT_GT(west, 0);
    EXPECT_GE(south + west, 24);
    EXPECT_EQ(HostedModules(), south + west);
    // One inverter of the bundled list; every module wired in strings that
    // fit its voltage window at the coldest hour of the year.
    ASSERT_EQ(core_.GetWatt().inverters.size(), 1u);
    const Tinv& inverter = core_.GetWatt().inverters[0];
    Tinv_DataBase bundled;
    ASSERT_TRUE(bundled.LoadFile(kData + "/" + Tinv_DataBase::kFileName));
    EXPECT_TRUE(std::any_of(bundled.Inverters.begin(), bundled.Inverters.end(),
                            [&](const Tinv& i) {
                                return i.Maker == inverter.Maker && i.Model == inverter.Model;
                            }));
    const TIV& iv = core_.GetIV();
    EXPECT_EQ(iv.InverterCount, 1);
    EXPECT_EQ(iv.SeriesCount * iv.StringCount, south + west);
    // Every module has its place of a string, each place one module, and no
    // string runs over two faces.
    std::set<std::pair<int, int>> places;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        const Tpanel& panel = *document.GetPanel(i);
        std::set<int> strings;
        for (int c = 0; c < panel.GetModuleCount(); ++c) {
            const Tmodule& cell = panel.Cell(c);
            EXPECT_EQ(cell.CircuitIndex, 0) << panel.Name << " " << c;
            EXPECT_TRUE(cell.StringIndex >= 0 && cell.StringIndex < iv.StringCount);
            EXPECT_TRUE(cell.StringPosition >= 0 && cell.StringPosition < iv.SeriesCount);
            places.emplace(cell.StringIndex, cell.StringPosition);
            strings.insert(cell.StringIndex);
        }
        for (unsigned j = 0; j < i; ++j) {
            const Tpanel& other = *document.GetPanel(j);
            for (int c = 0; c < other.GetModuleCount(); ++c) {
                if (std::fabs(other.GetAzimuth() - panel.GetAzimuth()) > 1e-6) {
                    EXPECT_EQ(strings.count(other.Cell(c).StringIndex), 0u) << panel.Name;
                }
            }
        }
    }
    EXPECT_EQ(places.size(), static_cast<std::size_t>(south + west));
    Tpvmodule module = document.GetPanel(0)->Module;
    ASSERT_TRUE(module.FitDiodeParameters(true));
    const double coldest = ColdestTmy3Hour();
    EXPECT_DOUBLE_EQ(coldest, -16.7);
    TivAns cold;
    ComputeModuleCurve(cold, module, 1.0, coldest, false, 0.0);
    EXPECT_GT(cold.Voc, module.Voc) << "cold raises the voltage";
    EXPECT_LT(iv.SeriesCount * cold.Voc, inverter.DcVoltageMax);
    EXPECT_LT(iv.SeriesCount * cold.Vpm, inverter.MpptVoltageMax);
    EXPECT_GT(iv.SeriesCount * module.Vpm, inverter.MpptVoltageMin);
    // Saved, reopened and saved again, byte for byte.
    ASSERT_TRUE(core_.WriteDocument(Work("again.vsm")));
    EXPECT_TRUE(Bytes(Work("again.vsm")) == Bytes(kRoofHouse));
    ASSERT_TRUE(core_.OpenDocumentFile(Work("again.vsm")));
    ASSERT_TRUE(core_.WriteDocument(Work("third.vsm")));
    EXPECT_TRUE(Bytes(Work("third.vsm")) == Bytes(kRoofHouse));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RoofHouseSample, ResultsDoNotDependOnTheThreadsOrThePruning) {
    ExpectYearsAgree("roofhouse", {{1, true, true}, {2, true, true}, {4, true, true},
                                   {8, true, true}, {1, false, true}, {8, false, true}});
}

// The strings of the roof house stay below the inverter's highest input
// voltage at the coldest hour of its weather (cells at the air temperature):
// by the model's own curve and by the open-circuit coefficients of data
// sheets, -0.30 to -0.35 %/K, whatever the model's curve says. The system
// check of the circuit configuration warns of nothing.
TEST_F(RoofHouseSample, ItsStringsStayBelowTheInvertersMaximumAtTheColdestHour) {
    OpenRoofHouse();
    const Tkage& document = *core_.GetDocument();
    const TIV& iv = core_.GetIV();
    ASSERT_EQ(core_.GetWatt().inverters.size(), 1u);
    const double maximum = core_.GetWatt().inverters[0].DcVoltageMax;
    const double coldest = ColdestTmy3Hour();
    ASSERT_DOUBLE_EQ(coldest, -16.7);
    Tpvmodule module = document.GetPanel(0)->Module;
    const double reference = module.Voc;
    ASSERT_TRUE(module.FitDiodeParameters(true));
    TivAns cold;
    ComputeModuleCurve(cold, module, 1.0, coldest, false, 0.0);
    struct TCase {
        const char* coefficient;
        double moduleVoc;
    };
    for (const TCase c : {TCase{"the model's", cold.Voc},
                          TCase{"-0.30 %/K", reference * (1.0 - 0.0030 * (coldest - 25.0))},
                          TCase{"-0.35 %/K", reference * (1.0 - 0.0035 * (coldest - 25.0))}}) {
        SCOPED_TRACE(c.coefficient);
        EXPECT_GT(c.moduleVoc, reference) << "cold raises the voltage";
        EXPECT_LT(iv.SeriesCount * c.moduleVoc, maximum)
            << iv.SeriesCount << " x " << c.moduleVoc << " V";
    }
    TCircuitWork work(core_.GetIV(), document, core_.GetWatt(), false);
    ASSERT_TRUE(work.Detailed());
    const TDiagnosisTree warnings = work.Diagnose();
    EXPECT_TRUE(warnings.empty()) << warnings.front().Text;
}

// The roof house is priced as a designer prices it: the initial costs hold its
// module and its inverter as the equipment extractor gives them, each with its
// unit price, beside the works; the household's load and a flat purchase price
// with the surplus sold at a lower one. The year pays the costs back within
// the months that its energy at those two prices gives.
TEST_F(RoofHouseSample, ItIsPricedAndItsYearPaysItsCostsBack) {
    OpenRoofHouse();
    const Tkage& document = *core_.GetDocument();
    const TEcono& econo = core_.GetEcono();
    const Tpvmodule& module = document.GetPanel(0)->Module;
    const Tinv& inverter = core_.GetWatt().inverters.at(0);
    const std::vector<TInitialCostItem>& items = econo.SystemCost.InitialCosts;
    auto row = [&](const std::string& maker, const std::string& model) -> const TInitialCostItem* {
        for (const TInitialCostItem& item : items) {
            if (item.Maker == maker && item.Model == model) {
                return &item;
            }
        }
        return nullptr;
    };
    const TInitialCostItem* modules = row(module.Maker, module.Model);
    const TInitialCostItem* inverters = row(inverter.Maker, inverter.Model);
    ASSERT_NE(modules, nullptr);
    ASSERT_NE(inverters, nullptr);
    EXPECT_EQ(modules->GetQuantity(), HostedModules());
    EXPECT_EQ(inverters->GetQuantity(), 1.0);
    double total = 0.0;
    for (const TInitialCostItem& item : items) {
        if (item.Kind == TInitialCostItem::Item) {
            EXPECT_DOUBLE_EQ(item.GetAmount(), item.GetPrice(econo.GetCurrency(1)) *
                                                   item.GetQuantity())
                << item.Name;
            total += item.GetAmount();
        }
    }
    EXPECT_DOUBLE_EQ(total, 36 * 115.0 + 1900.0 + 7500.0 + 2600.0 + 900.0);
    const TEnergyPrice& tariff = econo.Tariff;
    EXPECT_EQ(tariff.ResidentialPlanId, -1) << "a flat price";
    EXPECT_FLOAT_EQ(tariff.PurchasePrice, 0.13f);
    EXPECT_TRUE(tariff.SellSurplusAtSellPrice);
    EXPECT_FLOAT_EQ(tariff.SellPrice, 0.10f);
    double load = 0.0;
    for (const double month : tariff.MonthlyLoad) {
        load += month;
    }
    EXPECT_DOUBLE_EQ(load, 12000.0);

    const TYearOutcome* year = SharedYear("roofhouse");
    ASSERT_NE(year, nullptr);
    std::printf("roof house payback: %d months\n", year->paybackMonths);
    // Every kWh of the year saves at most the purchase price and at least
    // the selling price: the costs are back between the months those give.
    const double kwh = AcEnergyOf(year->results);
    EXPECT_GE(year->paybackMonths, std::floor(total / (kwh * tariff.PurchasePrice) * 12.0));
    EXPECT_LE(year->paybackMonths, std::ceil(total / (kwh * tariff.SellPrice) * 12.0));
}

// The user guide quotes the roof house's runs: the year's AC energy as the
// batch run prints it (which the run in this process gives, see above), its
// kWh per kWp and the payback of its economy, each as the runs give it now.
TEST_F(RoofHouseSample, TheGuidesFiguresAreThoseOfItsRuns) {
    std::ifstream in(kData + "/../docs/user-guide.md");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string guide = text.str();
    std::smatch printed;
    ASSERT_TRUE(std::regex_search(guide, printed,
                                  std::regex(R"(AC energy \((\d+\.\d{3}) kWh for the sample\))")));
    std::smatch year;
    ASSERT_TRUE(std::regex_search(
        guide, year,
        std::regex(R"(the year gives (\d+),(\d{3}) kWh of AC energy, (\d+),(\d{3}) kWh per kWp)")));
    std::smatch payback;
    ASSERT_TRUE(std::regex_search(
        guide, payback, std::regex(R"(pays its costs back\s+in (\d+) years (\d+) months)")));

    OpenRoofHouse();
    const TYearOutcome* run = SharedYear("roofhouse");
    ASSERT_NE(run, nullptr);
    const double kwh = AcEnergyOf(run->results);
    EXPECT_NEAR(std::stod(printed[1].str()), kwh, 0.0006);
    EXPECT_EQ(std::stol(year[1].str() + year[2].str()), std::lround(kwh));
    EXPECT_EQ(std::stol(year[3].str() + year[4].str()), std::lround(kwh / RatedKwp()));
    EXPECT_EQ(std::stoi(payback[1].str()) * 12 + std::stoi(payback[2].str()), run->paybackMonths);
}

// The tree west of the wing takes light from the west face in the afternoon
// only: without it the mornings give the same energy, the afternoons more.
TEST_F(RoofHouseSample, TheTreeShadesTheWestFaceInTheAfternoon) {
    double morning[2];
    double afternoon[2];
    for (const bool withTree : {true, false}) {
        OpenRoofHouse();
        Tkage& document = *core_.GetDocument();
        if (!withTree) {
            for (unsigned i = 0; i < document.GetObjectCount(); ++i) {
                if (document.GetObject(i)->GetCadType() == CAD_TREE) {
                    document.DeleteObject(CAD_TREE, 0);
                    break;
                }
            }
            ASSERT_EQ(document.GetCadManager().Trees.size(), 0u);
        }
        ASSERT_TRUE(core_.CalculateSpecificDay(2013, 9, 21, &display_));
        morning[withTree ? 0 : 1] = AcEnergyBetween(core_.GetWatt(), 0, 12);
        afternoon[withTree ? 0 : 1] = AcEnergyBetween(core_.GetWatt(), 14, 24);
    }
    EXPECT_GT(morning[0], 0.0);
    EXPECT_NEAR(morning[0], morning[1], 1e-9 * morning[1]);
    EXPECT_LT(afternoon[0], afternoon[1] * 0.98);
}

// The command file of the README prints the year of the sample as a run in
// the process computes it.
TEST_F(RoofHouseSample, TheYearFilePrintsTheYearOfTheSample) {
    const TProgramRun run = RunProgram(kData + "/roofhouse_year.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    double kwh = -1.0;
    double seconds = -1.0;
    ASSERT_EQ(std::sscanf(run.output.c_str(), "Annual AC energy: %lf kWh\nRun time: %lf s", &kwh,
                          &seconds),
              2)
        << run.output;
    OpenRoofHouse();
    ASSERT_TRUE(RunsTheWholeYear(core_.GetWatt()));
    // The year as a run in this process gives it (the same on any number of
    // workers).
    const TYearOutcome* year = SharedYear("roofhouse");
    ASSERT_NE(year, nullptr);
    EXPECT_NEAR(kwh, AcEnergyOf(year->results), 0.0006);
    // About 1,300 kWh per kWp at the site.
    EXPECT_GT(kwh / RatedKwp(), 1100.0);
    EXPECT_LT(kwh / RatedKwp(), 1500.0);
    std::printf("roof house year: %.3f kWh, %.1f kWh/kWp (%.3f kWp)\n", kwh, kwh / RatedKwp(),
                RatedKwp());
}

// Turned a quarter and its roof changed to a hip and back through the house
// dialog and the roof-plan editor, a year after each: the modules move with
// the roof, those the hip's faces no longer hold go, and every year runs.
TEST_F(RoofHouseSample, TurnedAndItsRoofChangedAYearRunsAfterEach) {
    OpenRoofHouse();
    Twatt& watt = core_.GetWatt();
    watt.shadeWorkers = 4;
    const int modules = HostedModules();
    // The sample's year as it stands, on four workers, is the shared one.
    ASSERT_TRUE(RunsTheWholeYear(watt));
    ASSERT_TRUE(IsSharedYearRun(TYearRun{4, true, true}, watt));
    const TYearOutcome* year = SharedYear("roofhouse");
    ASSERT_NE(year, nullptr);
    const double facing = AcEnergyOf(year->results);
    const double rated = RatedKwp();
    const std::vector<double> azimuths = ArrayAzimuths();

    ASSERT_TRUE(EditHouse([](THouse& house, const Tpv*) {
        house.SetDirection(90.0);
        return true;
    }));
    EXPECT_DOUBLE_EQ(House().Direction, 90.0);
    EXPECT_EQ(HostedModules(), modules);
    // Every array turned with its face a quarter.
    const std::vector<double> quarter = ArrayAzimuths();
    ASSERT_EQ(quarter.size(), azimuths.size());
    for (std::size_t i = 0; i < quarter.size(); ++i) {
        EXPECT_NEAR(std::remainder(quarter[i] - azimuths[i] + 90.0, 360.0), 0.0, 1e-6)
            << azimuths[i] << " " << quarter[i];
    }
    ASSERT_TRUE(core_.CalculateYield(&display_));
    const double turned = AcEnergy();
    EXPECT_GT(turned, 800.0 * rated);
    EXPECT_LT(turned, facing);

    // The hips cut 8 modules off the ends of the long face: they go, and as
    // fewer modules are wired the wiring goes with them until the designer
    // wires the arrays again.
    ASSERT_TRUE(ChangeRoofShape(HUS_YOSEMUNE));
    EXPECT_EQ(House().GetRoofShape(), HUS_YOSEMUNE);
    EXPECT_EQ(HostedModules(), modules - 8);
    EXPECT_EQ(WiredModules(), 0);
    ASSERT_TRUE(Rewire(7, 4));
    EXPECT_EQ(WiredModules(), modules - 8);
    ASSERT_TRUE(core_.CalculateYield(&display_));
    const double hip = AcEnergy();
    const std::uint64_t hipRecords = RecordDigest(watt.results);
    EXPECT_GT(hip, 0.0);
    EXPECT_LT(hip, turned);

    // Back to the gable: the modules that went stay gone, the wiring stays,
    // and the year is the gable's own.
    ASSERT_TRUE(ChangeRoofShape(HUS_KIRITUMA));
    EXPECT_EQ(House().GetRoofShape(), HUS_KIRITUMA);
    EXPECT_EQ(HostedModules(), modules - 8);
    EXPECT_EQ(WiredModules(), modules - 8);
    ASSERT_TRUE(core_.CalculateYield(&display_));
    EXPECT_GT(AcEnergy(), 0.0);
    std::printf("roof house: facing %.3f turned %.3f hip %.3f back %.3f kWh; modules %d -> %d\n",
                facing, turned, hip, AcEnergy(), modules, HostedModules());
    EXPECT_NE(RecordDigest(watt.results), hipRecords);
}

// The program opens the roof house when no document is named: residential
// design is the common case. Without the sample nothing is opened.
TEST_F(RoofHouseSample, TheProgramStartsWithTheRoofHouse) {
    EXPECT_EQ(App::StartupSamplePath(), "");
    SetProgramFolder(kData);
    EXPECT_EQ(App::StartupSamplePath(), kRoofHouse);
}

// An inverter whose maximum input voltage the strings pass: the system check
// says so at Greensboro's coldest sunny hour, the run stops the inverter as
// before, and what it did not deliver is told after the run and in the power
// report's conditions, by the same numbers as the records give.
TEST_F(SampleProjects, StringsAboveTheMaximumInputAreFlaggedAndTheirLossTold) {
    OpenHouse();
    Twatt& watt = core_.GetWatt();
    Tkage& document = *core_.GetDocument();
    const Tpvmodule& module = document.GetPanel(0)->Module;
    const double stringVoc = 15.0 * module.Voc;
    ASSERT_EQ(watt.inverters.size(), 1u);
    ASSERT_TRUE(watt.useInverterModels);
    // Below the string's Voc at 25 degC, above 83.4 % of it (the 120 %
    // threshold of the operating range passes it): 85 %, which the string's
    // voltage of the bundled (adjusted) module passes in the midday hours.
    watt.inverters[0].DcVoltageMax = std::floor(stringVoc * 0.85);
    const double maximum = watt.inverters[0].DcVoltageMax;
    ASSERT_LT(stringVoc, maximum * 1.2);

    {
        TCircuitWork work(core_.GetIV(), document, watt, false);
        const std::optional<double> cold = ColdestDaylightTemperature(document.GetSetubi());
        ASSERT_TRUE(cold.has_value());
        ASSERT_TRUE(work.ColdestModuleTemperature.has_value());
        EXPECT_DOUBLE_EQ(*work.ColdestModuleTemperature, *cold);
        EXPECT_LT(*cold, 0.0);
        int flagged = 0;
        char voltage[32];
        std::snprintf(voltage, sizeof voltage, "(%.2fV", 15.0 * ModuleVocAt(module, *cold));
        for (const TDiagnosisNode& inv : work.Diagnose()) {
            for (const TDiagnosisNode& check : inv.Children) {
                for (const TDiagnosisNode& line : check.Children) {
                    if (line.Text.find(voltage) != std::string::npos &&
                        line.Text.find("最大入力電圧") != std::string::npos) {
                        ++flagged;
                    }
                }
            }
        }
        EXPECT_EQ(flagged, 2) << "both strings of the house";
    }

    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 6, 21, &display_));
    // The records' own account: a step with DC power and no AC was stopped;
    // it would have given its efficiency's share, each step 10 minutes.
    Tinv running = watt.inverters[0];
    running.Running = true;
    double stopped = 0.0;
    double delivered = 0.0;
    int stoppedSteps = 0;
    for (const TDataEachTime& r : watt.results) {
        const double dc = r.GetValue(ChDcEnergy, 0);
        delivered += r.GetValue(ChAcEnergy, 0);
        if (dc > 0.0 && r.GetValue(ChAcBeforeControl, 0) <= 0.0) {
            stopped += running.GetOutput(dc);
            ++stoppedSteps;
        }
    }
    stopped *= 10.0 / 60.0;
    delivered *= 10.0 / 60.0;
    ASSERT_GT(stoppedSteps, 12) << "the midday hours stop";
    const std::vector<TInverterShortfall> shortfalls = InverterShortfalls(watt);
    ASSERT_EQ(shortfalls.size(), 1u);
    EXPECT_NEAR(shortfalls[0].stopped, stopped, 1e-9 * stopped);
    EXPECT_NEAR(shortfalls[0].delivered, delivered, 1e-9 * stopped);
    EXPECT_GT(shortfalls[0].stopped, 0.05 * delivered);

    const std::string line = ShortfallText(0, shortfalls[0]);
    char amount[32];
    std::snprintf(amount, sizeof amount, "%.1f", stopped);
    std::string grouped = amount; // FormatNumber's thousands separator
    if (stopped >= 1000.0) {
        grouped.insert(grouped.size() - 5, ",");
    }
    EXPECT_NE(line.find("PCS1: "), std::string::npos) << line;
    EXPECT_NE(line.find(grouped + "kWh"), std::string::npos) << line;
    bool told = false;
    for (const std::string& text : Messages()) {
        told = told || text.find(line) != std::string::npos;
    }
    EXPECT_TRUE(told) << "the warning after the run";

    TDocumentConditionSource source(document, core_.GetIV());
    TPowerChohyo report(&watt, &source, &document);
    bool listed = false;
    for (const TCalcCondition& c : report.GetCalcConditions()) {
        listed = listed || c.Value == line;
    }
    EXPECT_TRUE(listed) << "the power report's conditions";
}

// A whole year of the house on two workers, every value of every step against
// the records the run gave when the file was written: one year run, short
// enough for the sanitizer stage (scripts/sanitize.sh). Regenerate as above.
TEST_F(SampleProjects, GoldenRecordsOfTheHousesYear) {
    OpenHouse();
    Twatt& watt = core_.GetWatt();
    watt.calcMode = 3;
    watt.monthSelected.fill(true);
    watt.shadeWorkers = 2;
    ASSERT_TRUE(core_.CalculateYield(&display_))
        << (Messages().empty() ? std::string() : Messages()[0]);
    ASSERT_EQ(watt.results.size(), 365u * 144u);
    char line[160];
    std::snprintf(line, sizeof line, "house year %zu %016llx %.17g\n", watt.results.size(),
                  static_cast<unsigned long long>(RecordDigest(watt.results)), AcEnergy());
    const std::string path = std::string(VSM_APP_TEST_DATA) + "/yield_year_golden.txt";
    if (std::getenv("VSM_REGENERATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << line;
        GTEST_SKIP() << "written " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(line, golden.str());
    // Winter mornings are shaded: the year holds shaded steps.
    EXPECT_LT(AcEnergyBetween(watt, 0, 11), AcEnergyBetween(watt, 13, 24));
}

} // namespace app_samples_test_file
