#pragma once
// The inverter (power conditioner) record: ratings, the step table of
// conversion efficiency by DC power, the start and stop conditions and the run
// state the yield simulation keeps for it. A plain value type; a rating below
// 0 (written as -1.0) is not set.

#include "core/binfile.h"
#include "core/sections.h"

#include <array>
#include <cstdint>
#include <string>

class Tinv {
public:
    static constexpr int kStageCount = 9;       // bounds of the efficiency table
    static constexpr int kEfficiencyCount = 10; // efficiencies: one more than bounds
    static constexpr int32_t kTextField = 200;  // stored texts; the last byte ends the text
    static constexpr double kThreshold = 0.0004;
    // The stored record's sections (tag 1 ends it).
    enum : int32_t {
        kTagNames = 2,         // maker, model
        kTagPrice = 3,         //
        kTagDcVoltages = 4,    // nominal, min, max
        kTagAcPowers = 5,      // nominal, max
        kTagAcVoltages = 6,    // nominal, min, max
        kTagFrequency = 7,     //
        kTagDimensions = 8,    // width, height, length
        kTagEfficiency = 9,    //
        kTagStagePower = 10,   // count, values
        kTagStageEfficiency = 11, // count, values
        kTagStartStop = 12,    // start voltage, current, stop voltage, current
        kTagMaxDcCurrent = 13, //
        kTagMppt = 14,         // min, max
        kTagInputType = 15,    //
    };

    Tinv() { Init(0.945, 200.0); }
    Tinv(double efficiency, double nominalAcVoltage) { Init(efficiency, nominalAcVoltage); }

    // Every field to its value of a new record, with the representative
    // efficiency and the rated output voltage given.
    void Init(double efficiency, double nominalAcVoltage);

    // One time step of the run state: the operating point's DC voltage (V) and
    // current (A) and the PV voltage at the open-circuit end of the curve.
    // Without the detailed model the inverter always runs. Returns Running.
    bool UpdateRunState(double operatingVoltage, double operatingCurrent, double pvVoltage,
                        bool useModel);
    // Efficiency at a DC power (kW) from the step table, Efficiency where the
    // table gives none; 0 for a power that is not positive and when stopped.
    double GetEfficiency(double dcPower) const;
    // AC output (kW) at a DC power (kW), capped at OutputLimit when that is set.
    double GetOutput(double dcPower) const;
    // Checks and tidies a record of the database: false without maker, model or
    // a usable efficiency; unset or impossible values become -1, efficiencies
    // above 1 become 1, the table ends at its first unset bound.
    bool Validate();
    // OutputLimit from the ratings: the larger of MaxAcPower and NominalAcPower.
    void DeriveOutputLimit();

    // The record as stored in project files and the outside inverter table;
    // Write returns the bytes written.
    int32_t Write(HBINFILE file) const;
    // Fields without a section keep their values; OutputLimit is derived again
    // from the ratings read. A damaged record (a bad length, a section too short
    // for its fields, a negative table count) gives BadLength with the file's
    // error flag set and changes nothing.
    TReadResult Read(HBINFILE file);

    std::string Maker;
    std::string Model;
    double Price = -1.0;
    double NominalDcVoltage = -1.0; // V
    double DcVoltageMin = -1.0;     // V; also the lowest operating point voltage
    double DcVoltageMax = -1.0;     // V
    double NominalAcPower = -1.0;   // kW, rated capacity
    double MaxDcCurrent = -1.0;     // A, of the whole inverter
    double MpptVoltageMin = -1.0;   // V
    double MpptVoltageMax = -1.0;   // V
    int32_t InputType = 0;          // 0 single input, 1 multi-string
    double NominalAcVoltage = -1.0; // V
    double AcVoltageMin = -1.0;     // V
    double AcVoltageMax = -1.0;     // V
    std::string Frequency = "---";  // free text
    double Efficiency = 0.945;      // representative efficiency, 0..1
    double Width = -1.0;            // mm
    double Height = -1.0;           // mm
    double Length = -1.0;           // mm
    // Ascending upper bounds (kW DC) of the table's ranges; the first unset ends it.
    std::array<double, kStageCount> StagePower{};
    // Efficiency of range i (below StagePower[i]); the last for the range above.
    std::array<double, kEfficiencyCount> StageEfficiency{};
    double MaxAcPower = -1.0;   // kW, largest operating capacity
    double StartVoltage = -1.0; // V, starts at or above
    double StartCurrent = -1.0; // A, starts at or above
    double StopVoltage = -1.0;  // V, stops at or below
    double StopCurrent = -1.0;  // A, stops at or below
    bool FromDatabase = false;  // chosen from the database rather than typed in
    double OutputLimit = -1.0;  // kW cap of the AC output; below 0: none
    bool Running = true;
    bool Active = true; // false: deleted from a database table
};
