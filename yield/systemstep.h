#pragma once
// The electrical half of a yield time step, as the run sees it: the I-V
// calculator with its system tree, which computes the plane irradiance,
// temperatures, operating points, losses and output control of a daytime
// step and writes them into the step's record. The application core sets the
// implementation on the engine (Twatt::SetSystemStep); the run refuses to
// start without one.

#include "document/orientation.h"
#include "weather/planeirradiance.h"

#include <cstdint>
#include <vector>

class TCalkion;
class TDataEachTime;
class Tkage;
class TModuleShadeSystem;
class Twatt;

// The most steps whose electrical half may wait at a time (see
// TSystemStepCalculator::WaitingLimit).
inline constexpr int kMaxWaitingSteps = 8;

// A module position of the system: the PV array (document order) and its
// module cell.
struct TSystemModuleRef {
    int32_t arrayIndex = -1;
    int32_t cellIndex = -1;
};

// The hourly database's horizontal plane (tilt 0, azimuth 0) as a step
// computed it, with the time and sun altitude it was computed for: the run
// takes its diffuse part from here instead of computing the same call again,
// and the sun's own plane from the step's sky.
struct THorizontalSky {
    bool valid = false;
    int32_t seconds = 0; // Ttime::GetTotalSeconds
    double altitude = 0.0;
    double diffuse = 0.0;
    Meteo::TStepSky sky; // Tsetubi::StepSky of the time and altitude
};

// What one daytime step hands to the calculation besides the record.
struct TSystemStepInput {
    Tkage* document = nullptr;
    Twatt* engine = nullptr; // the step writes its live I-V values and output control
    // The day's weather comes from the station's monthly means.
    bool monthlyPattern = false;
    double monthMeanTemperature = 25.0; // degC
    const TCalkion* airTemperature = nullptr;
    double totalModuleArea = 0.0; // m2
    const std::vector<double>* inverterModuleAreas = nullptr;
    const std::vector<TPV_dir_Tcf>* arrayDirections = nullptr;
    // Receives the step's hourly horizontal plane, when it computes one.
    THorizontalSky* horizontal = nullptr;
    // Threads the step may use, the run's among them; the results do not
    // depend on it.
    int workers = 1;
};

class TSystemStepCalculator {
public:
    virtual ~TSystemStepCalculator() = default;

    // After the array's module was refreshed from the module database.
    virtual void PrepareModuleModel(Tkage& document, int arrayIndex) = 0;
    // The system configuration against the document; false after the
    // calculator's own message.
    virtual bool CheckSystem(Tkage& document) = 0;
    virtual int InverterCount() const = 0;

    // Around a run: BeginRun keeps the system tree and allocates the work
    // buffers; EndRun frees them and puts the kept tree back.
    virtual void BeginRun() = 0;
    virtual void EndRun() = 0;
    // Builds the system tree from the document's wiring.
    virtual void PrepareSystem(Tkage& document) = 0;
    // The module positions that the module shade fills.
    virtual TModuleShadeSystem& ShadeSystem() = 0;
    // The module positions wired to an inverter, strings in order.
    virtual int ModuleRefCount(int inverter) const = 0;
    virtual TSystemModuleRef ModuleRef(int inverter, int k) const = 0;

    // One daytime step at the document's time and sun: writes the record's
    // channels. Allocates nothing.
    virtual void CalcStep(const TSystemStepInput& input, TDataEachTime& record) = 0;

    // A daytime step in two halves, so that the run can hand two steps' load
    // sweeps over together. BeginStep does CalcStep up to them and answers
    // whether the rest waits (else the step was done whole); at most
    // WaitingLimit steps wait. FinishSteps ends the waiting steps in the order begun, into their
    // records (the record of the first, then of the second): each gets what
    // CalcStep gives it. A calculator that cannot hold steps does them whole.
    virtual bool BeginStep(const TSystemStepInput& input, TDataEachTime& record) {
        CalcStep(input, record);
        return false;
    }
    virtual void FinishSteps(TDataEachTime* /*first*/, TDataEachTime* /*second*/) {}
    // How many steps may wait before the run ends some: two, or up to
    // kMaxWaitingSteps when the waiting steps end one by one.
    virtual int WaitingLimit() const { return 2; }
    // With WaitingLimit steps waiting: whether the oldest one ends on its own
    // (FinishOldestStep, into its record), so that the newer ones' sweeps go
    // on while the run begins the next step; else FinishSteps ends both.
    virtual bool EndsOldestFirst() const { return false; }
    virtual void FinishOldestStep(TDataEachTime* /*record*/) {}
};
