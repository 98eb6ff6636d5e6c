/*
 * Answers the yield engine's questions about the system by passing them on to the open document or
 * to the I-V calculator. The plain counts and flags come from the calculator's own fields, the
 * Tree methods from its system tree, which PrepareSystem prepares from the document.
 */
#include "app/resultconditions.h"

#include "document/kage.h"
#include "iv/iv.h"
#include "iv/ivprepare.h"
#include "yield/watt.h"

#include <vector>

const Tsetubi& TDocumentConditionSource::GetSetubi() const {
    return document_.GetSetubi();
}

double TDocumentConditionSource::GetSystemCapacity() const {
    return document_.GetSystemCapacity();
}

double TDocumentConditionSource::GetSystemCapacityOf(int inverter) const {
    return document_.GetSystemCapacityOf(inverter);
}

int32_t TDocumentConditionSource::GetPlacedModuleCount() const {
    return document_.GetPlacedModuleCount();
}

int32_t TDocumentConditionSource::GetPanelCount() const {
    return static_cast<int32_t>(document_.GetPanelCount());
}

// This and the next two counts are the calculator's own fields and may differ from the tree until
// it has been prepared.
int32_t TDocumentConditionSource::InverterCount() const {
    return iv_.InverterCount;
}

int32_t TDocumentConditionSource::SeriesCount() const {
    return iv_.SeriesCount;
}

int32_t TDocumentConditionSource::StringCount() const {
    return iv_.StringCount;
}

bool TDocumentConditionSource::UsesTemperature() const {
    return iv_.UseTemperature != 0;
}

bool TDocumentConditionSource::FitFlag() const {
    return iv_.FitFlag != 0;
}

// Changes the calculator, which is why iv_ is held as a non-const reference while the document is
// const.
void TDocumentConditionSource::PrepareSystem() {
    PrepareIvSystem(iv_, document_);
}

int32_t TDocumentConditionSource::TreeInverterCount() const {
    return static_cast<int32_t>(iv_.Syst.Inverters.size());
}

// The index is not checked here or in the methods below: it must be from 0 to TreeInverterCount()
// - 1, and a negative one would become a huge position.
int32_t TDocumentConditionSource::TreeSeriesCount(int inverter) const {
    return iv_.Syst.Inverters[static_cast<std::size_t>(inverter)].SeriesCount;
}

int32_t TDocumentConditionSource::TreeStringCount(int inverter) const {
    return iv_.Syst.Inverters[static_cast<std::size_t>(inverter)].StringCount;
}

// The length of the string list itself, and so the limit for the string index below;
// TreeStringCount returns a separately kept number.
int32_t TDocumentConditionSource::TreeStringSize(int inverter) const {
    return static_cast<int32_t>(
        iv_.Syst.Inverters[static_cast<std::size_t>(inverter)].Strings.size());
}

int32_t TDocumentConditionSource::TreeModuleCount(int inverter, int string) const {
    return iv_.Syst.Inverters[static_cast<std::size_t>(inverter)]
        .Strings[static_cast<std::size_t>(string)]
        .ModuleCount;
}

// Counts the module positions the string holds, again separately from its ModuleCount.
int32_t TDocumentConditionSource::TreePositionSize(int inverter, int string) const {
    return static_cast<int32_t>(iv_.Syst.Inverters[static_cast<std::size_t>(inverter)]
                                    .Strings[static_cast<std::size_t>(string)]
                                    .Modules.size());
}

int32_t TDocumentConditionSource::TreeArrayIndex(int inverter, int string, int module) const {
    return iv_.Syst.GetArrayIndex(inverter, string, module);
}

// The pointers stay owned by the document, and the source lives only for the duration of this
// call.
void RecordResultConditions(Twatt& watt, const Tkage& document, TIV& iv, bool withHourlyFlag) {
    std::vector<const Tpanel*> arrays;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        arrays.push_back(document.GetPanel(i));
    }
    TDocumentConditionSource source(document, iv);
    watt.RecordSystemInformation(source, arrays, withHourlyFlag);
}
