#pragma once
// The live I-V chart of a yield run, without its window: per inverter the
// I-V and P-V curves of the time step, the operating point on each and the
// trail of every operating point of the run so far, over a voltage axis, a
// current axis (left) and a power axis in kW (right). An axis widens to 1.2
// times a value when 1.03 times the value passes its maximum and never
// shrinks during the run.

#include "iv/ivanswer.h"

#include <vector>

// What the yield run hands its live I-V chart at every time step: one entry
// per inverter.
class TLiveIvSink {
public:
    virtual ~TLiveIvSink() = default;
    virtual void UpdateCurves(const std::vector<TWatt_IV_data>& data) = 0;
};

struct TLivePoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const TLivePoint&) const = default;
};

struct TLiveIvSeries {
    std::vector<TLivePoint> IvLine;  // A over V
    std::vector<TLivePoint> PvLine;  // kW over V
    std::vector<TLivePoint> IvPoint; // the operating point
    std::vector<TLivePoint> PvPoint;
    std::vector<TLivePoint> IvTrail; // every operating point of the run
    std::vector<TLivePoint> PvTrail;
};

class TLiveIvChart {
public:
    explicit TLiveIvChart(unsigned inverterCount);

    // The curves and operating points of the step; the trails grow. Entries
    // beyond the chart's inverters are not read, inverters without an entry
    // keep what they show.
    void Update(const std::vector<TWatt_IV_data>& data);

    static void Widen(double& axisMax, double value);

    unsigned InverterCount = 0;
    std::vector<TLiveIvSeries> Series; // per inverter
    double VoltageMax = 0.0;           // bottom axis, V
    double CurrentMax = 0.0;           // left axis, A
    double PowerMax = 0.0;             // right axis, kW
};
