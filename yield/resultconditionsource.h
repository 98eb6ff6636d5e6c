#pragma once
// What the snapshot of a result's conditions (Twatt::RecordSystemInformation)
// reads of the project document and of its I-V calculator. Both sit beside
// the yield engine rather than below it, so their owner hands them in through
// this interface (the application core implements it over Tkage and TIV).
//
// The tree accessors describe the I-V system tree as its vectors hold it:
// indexes run below the sizes given, whatever the calculator's counts say.

#include <cstdint>

class Tsetubi;

class TResultConditionSource {
public:
    virtual ~TResultConditionSource() = default;

    // ---- the document ----
    virtual const Tsetubi& GetSetubi() const = 0;
    virtual double GetSystemCapacity() const = 0; // kW
    virtual double GetSystemCapacityOf(int inverter) const = 0;
    virtual int32_t GetPlacedModuleCount() const = 0;
    virtual int32_t GetPanelCount() const = 0;

    // ---- the I-V calculator ----
    virtual int32_t InverterCount() const = 0;
    virtual int32_t SeriesCount() const = 0;
    virtual int32_t StringCount() const = 0;
    virtual bool UsesTemperature() const = 0;
    virtual bool FitFlag() const = 0;
    // Brings the system tree in line with the document's wiring.
    virtual void PrepareSystem() = 0;

    // ---- the system tree ----
    virtual int32_t TreeInverterCount() const = 0;
    virtual int32_t TreeSeriesCount(int inverter) const = 0;
    virtual int32_t TreeStringCount(int inverter) const = 0; // the inverter's StringCount
    virtual int32_t TreeStringSize(int inverter) const = 0;  // strings the tree holds
    virtual int32_t TreeModuleCount(int inverter, int string) const = 0; // wired modules
    virtual int32_t TreePositionSize(int inverter, int string) const = 0;
    virtual int32_t TreeArrayIndex(int inverter, int string, int module) const = 0;
};
