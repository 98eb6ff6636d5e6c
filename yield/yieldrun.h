#pragma once
// One yield run of Twatt::Calculate: the period's days and their N-minute
// steps, the state they carry from step to step and the time step itself.
// Lives for one run; the engine, the document and the step calculator are
// not owned.

#include "document/moduleshade.h"
#include "document/orientation.h"
#include "weather/jwa.h"
#include "yield/runtimes.h"
#include "yield/systemstep.h"

#include <array>
#include <memory>
#include <vector>

class Tkage;
class Tpanel;
class TSceneShadowService;
class TShadePipeline;
class TSystemStepCalculator;
class Twatt;
class TYieldRunDisplay;

class TYieldRun {
public:
    TYieldRun(Twatt& engine, Tkage& document, TSystemStepCalculator& step,
              TYieldRunDisplay* display);
    ~TYieldRun();
    TYieldRun(const TYieldRun&) = delete;
    TYieldRun& operator=(const TYieldRun&) = delete;

    // The weather-source checks, then every day of the period; false when a
    // check or a day's weather failed (the series is then empty).
    bool RunSimulation();

    // Step length of the run: 1 with measured data, 10 for a setting outside
    // 1 to 60.
    static int StepMinutes(int intervalMinutes, bool measured);
    // The first minute of the day's grid, which passes through 00:30.
    static int FirstMinute(int stepMinutes) { return 30 % stepMinutes; }

private:
    bool CheckWeatherSource();
    // Sets the document's time to the first day; returns the number of days.
    int StartPeriod();
    void PrepareMonthlySky();
    void SetMonthTemperatures();
    // False when the day's weather could not be loaded.
    bool LoadDayWeather();
    void RunDay();
    // False when the measured data ended the day; may move m.
    bool RunTimeStep(int& m);
    void AdvanceDay(int& dayIndex, int days);
    // The next day of a run without a measured file, from midnight.
    static void NextDayWithoutFile(Ttime& time, int calcMode);
    // The midnights of the days the run will shade, in run order.
    std::vector<Ttime> ShadedDays(int days) const;
    // The shadow work goes ahead on worker threads when the run allows it.
    void StartShadePipeline(int days);
    // The arrays as the last shaded step left them, as a run on one thread
    // leaves them.
    void ShadeLastStepAgain();
    void AppendZeroRecord();
    void StoreSkyIrradiance();
    void ShadeModules();
    // The steps whose electrical half waits, ended into their records, each
    // then shown as its own step would have been.
    void FinishWaitingSteps();
    // The oldest waiting step ends; the newer ones wait on.
    void FinishOldestStep();
    bool Aborted() const;
    // The sum a timer adds to, when the run measures its times.
    double* TimeSum(double TYieldRunTimes::*part) {
        return measureTimes_ ? &(times_.*part) : nullptr;
    }

    Twatt& engine_;
    Tkage& document_;
    TSystemStepCalculator& step_;
    TYieldRunDisplay* display_;

    JWAFileData jwa_;
    int stepMinutes_ = 10;
    bool monthlyPattern_ = false;
    double monthMean_ = 25.0;
    double monthMin_ = 25.0;
    double monthMax_ = 25.0;
    int nextMeasured_ = 0;
    int dayEndMeasured_ = 0;
    bool firstShade_ = true;
    double previousAltitude_ = -1.0;
    int stepsPerDay_ = 0;
    std::size_t dayFirstRecord_ = 0;
    std::vector<Tpanel*> panels_;
    std::vector<TPV_dir_Tcf> arrayDirections_;
    THorizontalSky horizontal_; // the last step's, from the calculator
    std::unique_ptr<TSceneShadowService> shadows_;
    std::unique_ptr<TShadePipeline> pipeline_;
    int32_t lastShadedSeconds_ = -1;
    // Steps whose sweep waits for the next step's: their records, and
    // whether the day graph is drawn after each.
    struct TWaitingStep {
        std::size_t record = 0;
        bool draws = false;
    };
    std::array<TWaitingStep, kMaxWaitingSteps> waiting_{};
    int waitingCount_ = 0;
    int workers_ = 1; // threads of the run, its own among them
    bool measureTimes_ = false;
    TYieldRunTimes times_;
    TModuleShadeContext shadeContext_;
};
