#pragma once
// The table of the host's callbacks and the library's calls through it. Every
// entry is zero until the host registers it; a request through an entry that is
// not registered is answered as unavailable (StatusKind) without calling
// anything, so a host that invokes the library before registering gets empty
// answers instead of a call through a null pointer.

#include "reportlib/include/folioset.h"

#include <cstdint>

namespace Report::Custom {

struct HostCallbacks {
    HostGetCreateImageFunc GetCreateImage = nullptr;
    void* GetCreateImageContext = nullptr;
    HostGetSimulationInformationFunc GetSimulationInformation = nullptr;
    void* GetSimulationInformationContext = nullptr;
    HostGetTrackImageInformationFunc GetTrackImageInformation = nullptr;
    void* GetTrackImageInformationContext = nullptr;
    HostGetViewPointInformationFunc GetViewPointInformation = nullptr;
    void* GetViewPointInformationContext = nullptr;
    HostGetFacilityInformationFunc GetFacilityInformation = nullptr;
    void* GetFacilityInformationContext = nullptr;
    HostReleaseReportObjectFunc ReleaseReportObject = nullptr;
    void* ReleaseReportObjectContext = nullptr;
    HostPassFoliosetFileFunc PassFoliosetFile = nullptr;
    void* PassFoliosetFileContext = nullptr;
    HostGetPrinterSettingFunc GetPrinterSetting = nullptr;
    void* GetPrinterSettingContext = nullptr;
};

// The spare registration, kept outside the table; nothing reads it.
struct HostSpareSlot {
    HostSpareFunc Function = nullptr;
    void* Context = nullptr;
};

// The library's one table, zero at load.
HostCallbacks& Callbacks();
HostSpareSlot& SpareSlot();
// Zeroes the table and the spare slot, as at load (tests).
void ResetCallbacks();

// The font name that new pages get.
const char* DefaultFontName();

// The record a request starts from, so that a callback that returns without
// writing it reads as a failure: {null, 0, StatusKind, null}.
ReportObject UnansweredRecord();

// Requests. Each returns the record as the host filled it.
ReportObject HostGetCreateImage(int32_t width, int32_t height, int32_t kind, int32_t item,
                                int32_t subItem, int32_t day, int32_t inverter, int32_t background,
                                int32_t locusRequest);
ReportObject HostGetSimulationInformation();
ReportObject HostGetTrackImageInformation(int32_t item);
ReportObject HostGetViewPointInformation(int32_t item);
ReportObject HostGetFacilityInformation();
// Hands a record received from a Get callback back, its four words unchanged.
void HostReleaseReportObject(const ReportObject& record);
// Hands back the answer to a picture request: an answer with status 0 carries
// the picture and goes back once it is loaded; any other carries no payload
// and no owner and is not handed back.
void ReleasePictureRecord(const ReportObject& record);
// Gives the host the bytes of the edited report; false when nothing is registered.
bool HostPassFoliosetFile(const void* data, int32_t size);
// The host's printer setting; all zero (portrait) when nothing is registered.
PrinterSetting HostGetPrinterSetting();

} // namespace Report::Custom
