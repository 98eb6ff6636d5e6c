#pragma once
// The result-conditions snapshot of the yield engine over the open document
// and its I-V calculator, which the engine does not see itself.

#include "yield/resultconditionsource.h"

class TIV;
class Tkage;
class Twatt;

class TDocumentConditionSource : public TResultConditionSource {
public:
    TDocumentConditionSource(const Tkage& document, TIV& iv) : document_(document), iv_(iv) {}

    const Tsetubi& GetSetubi() const override;
    double GetSystemCapacity() const override;
    double GetSystemCapacityOf(int inverter) const override;
    int32_t GetPlacedModuleCount() const override;
    int32_t GetPanelCount() const override;
    int32_t InverterCount() const override;
    int32_t SeriesCount() const override;
    int32_t StringCount() const override;
    bool UsesTemperature() const override;
    bool FitFlag() const override;
    void PrepareSystem() override;
    int32_t TreeInverterCount() const override;
    int32_t TreeSeriesCount(int inverter) const override;
    int32_t TreeStringCount(int inverter) const override;
    int32_t TreeStringSize(int inverter) const override;
    int32_t TreeModuleCount(int inverter, int string) const override;
    int32_t TreePositionSize(int inverter, int string) const override;
    int32_t TreeArrayIndex(int inverter, int string, int module) const override;

private:
    const Tkage& document_;
    TIV& iv_;
};

// Twatt::RecordSystemInformation with the document's PV arrays in document
// order; the calculator's system tree is brought in line with the wiring.
void RecordResultConditions(Twatt& watt, const Tkage& document, TIV& iv, bool withHourlyFlag);
