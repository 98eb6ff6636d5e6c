#pragma once
// The callbacks the main window registers with the report library
// (RegisterFoliosetCallbacks), each with the main window as its context word.
// Every Get callback fills the record behind its first argument and returns
// it; none throws.

#include "reportlib/include/folioset.h"

namespace App::FoliosetHost {

PrinterSetting* HostGetPrinterSetting(PrinterSetting* out, void* context);
ReportObject* HostGetViewPointInformation(ReportObject* out, void* context, int32_t item);
ReportObject* HostGetTrackImageInformation(ReportObject* out, void* context, int32_t item);
ReportObject* HostGetSimulationInformation(ReportObject* out, void* context);
ReportObject* HostGetFacilityInformation(ReportObject* out, void* context);
// Kinds 0 to 7; for another kind nothing is written into the record.
ReportObject* HostGetCreateImage(ReportObject* out, void* context, int32_t width, int32_t height,
                                 int32_t kind, int32_t item, int32_t p1, int32_t p2, int32_t p3,
                                 int32_t p4, int32_t p5);
void HostReleaseReportObject(void* context, ReportObject record);
// Copies the report into the document during the call; always 0.
int32_t HostPassFoliosetFile(void* context, ReportObject record);

// Takes back the callbacks registered with the context, when they are still
// its own: a main window being destroyed leaves none that would call it.
void UnregisterCallbacksOf(const void* context);

} // namespace App::FoliosetHost
