#pragma once
// Grid output-power control (curtailment) of a project: the switch, the
// control target, the patterns with their schedule and the controlled
// capacities, each held twice, as edited (what the next calculation uses)
// and as applied (what the stored results were computed or corrected with,
// which reports and result graphs read). Saved inside the yield settings and,
// patterns and schedule only, in .ocp files.

#include "yield/controlcapacity.h"
#include "yield/controlpattern.h"

#include <string>

namespace PowerControl {

class TOutputPowerControl {
public:
    int32_t ReferenceYear = 0; // the calendar the schedule is edited in; 0: not set
    TControlTarget Target = TargetContract;
    TControlTarget AppliedTarget = TargetContract;
    TPatternModel Model;
    TPatternModel AppliedModel;
    TCapacity Capacity;
    bool Enabled = false;
    bool AppliedEnabled = false;
    bool AppliedModelValid = false;

    // The current year, control off, then Apply.
    TOutputPowerControl();

    // The edited side.
    void ClearSchedule() { Model.ClearSchedule(); }
    void SetPatternIdOfDay(const Ttime& date, int32_t id) { Model.SetPatternIdOfDay(date, id); }
    int32_t GetPatternIdOfDay(const Ttime& date) const { return Model.GetPatternIdOfDay(date); }
    TColor GetColorOfDay(const Ttime& date) const { return Model.GetColorOfDay(date); }
    int IndexOfId(int32_t id) const { return Model.IndexOfId(id); }
    int32_t GetIdAt(int index) const { return Model.GetIdAt(index); }
    TPattern GetPatternById(int32_t id) const { return Model.GetPatternById(id); }
    int GetPatternCount() const { return Model.GetPatternCount(); }
    void GetPatterns(std::vector<TPattern>& patterns) const { Model.GetPatterns(patterns); }
    void SetPatterns(const std::vector<TPattern>& patterns) { Model.SetPatterns(patterns); }
    void RemoveUnusedDays() { Model.RemoveUnusedDays(); }
    void SetUserCapacities(const std::vector<double>& c) { Capacity.SetUserCapacities(c); }
    void GetUserCapacities(std::vector<double>& c) const { Capacity.GetUserCapacities(c); }
    int GetInverterCount() const { return Capacity.GetInverterCount(); }
    bool IsRatioAcceptable() const { return Capacity.IsRatioAcceptable(Target); }

    // The applied side.
    int32_t GetAppliedPatternIdOfDay(const Ttime& date) const {
        return AppliedModel.GetPatternIdOfDay(date);
    }
    TPattern GetAppliedPatternById(int32_t id) const { return AppliedModel.GetPatternById(id); }
    // kW; inverter -1: the whole system.
    double GetControlledCapacity(int inverter) const {
        return Capacity.GetCapacity(AppliedTarget, inverter);
    }

    int32_t GetReferenceYear() const { return ReferenceYear; }
    void SetReferenceYear(int32_t year) { ReferenceYear = year; }
    TControlTarget GetTarget() const { return Target; }
    void SetTarget(TControlTarget target) { Target = target; }

    // kW the inverter (-1: the whole system) may feed in at the step: the
    // full capacity on days of the none pattern (id 0), else the day's rate
    // of it.
    double GetControlLimit(const Ttime& time, int inverter) const;
    // The output, or the limit when that is smaller.
    double LimitPower(double output, const Ttime& time, int inverter) const;
    double GetPvCapacity(int inverter) const { return Capacity.GetCapacity(TargetPv, inverter); }
    // False only for the inverter target without every inverter's rating.
    bool IsTargetAvailable() const;
    // False only for the user target without a capacity for every inverter.
    bool IsUserCapacitySet() const;
    void UpdateCapacity(const std::vector<Tinv>& inverters, bool useRatings,
                        const TPvCapacityOf& pvCapacityOf) {
        Capacity.Update(inverters, useRatings, pvCapacityOf);
    }
    // Makes the applied side the edited one; with control off the applied
    // patterns, schedule and user capacities keep what they held.
    void Apply();
    void CopyPatternsToApplied();
    void CopyScheduleToApplied();
    bool IsApplied() const { return AppliedEnabled && AppliedModelValid; }
    // Per cent: the largest applied rate from start to end, every 30 minutes.
    double GetMaxAppliedRate(const Ttime& start, const Ttime& end) const;

    // The record: 2 year, 3 Model, 4 flags, 5 targets, 6 capacities,
    // 7 AppliedModel, end; the file form (fileForm) only 2, 3, end.
    int32_t Write(HBINFILE file, bool fileForm) const;
    // Each section read overwrites its fields; section 7 also marks the applied
    // model valid. False, nothing changed, for a damaged record; a record cut
    // off before its end keeps what was read.
    bool Read(HBINFILE file);

    // .ocp files, written beside a temporary file. False after saying that
    // the file cannot be written and why.
    bool SaveToFile(const std::string& path) const;
    // Takes the year, the patterns and the schedule of a whole, sound file;
    // the switch, the targets and the capacities stay the project's. False,
    // nothing changed, after the error box when the file cannot be opened or
    // is not a complete output-control record.
    bool LoadFromFile(const std::string& path);

    bool operator==(const TOutputPowerControl&) const = default;

private:
    enum TReadMode { ReadAll, ReadFileForm };
    bool ReadRecordInto(HBINFILE file, TReadMode mode, bool* complete);
};

} // namespace PowerControl
