// The project document's facility record: its capacity text and its section
// of the project file.

#include "document/kage.h"

// This changes the stored record, so EditFacilityInformation calls it inside its step. With
// SyncCapacity off, the stored text is kept.
Report::TFacilityInformation& Tkage::SyncFacilityCapacity() {
    if (FacilityInformation->SyncCapacity) {
        FacilityInformation->SiteCapacity = Capacity::FormatCapacityText(GetSystemCapacity());
    }
    return *FacilityInformation;
}

Report::TFacilityInformation Tkage::FacilityWithCapacity() const {
    // Working on a copy gives the current capacity text without changing the document, which is
    // const here.
    Report::TFacilityInformation record = *FacilityInformation;
    if (record.SyncCapacity) {
        record.SiteCapacity = Capacity::FormatCapacityText(GetSystemCapacity());
    }
    return record;
}

bool Tkage::WriteFacilityInformation(HBINFILE file) const {
    return FacilityInformation->Write(file);
}

bool Tkage::ReadFacilityInformation(HBINFILE file, int32_t end) {
    return FacilityInformation->Read(file, end);
}
