/*
 * Holds the host's registered callbacks in one process-wide table and turns the library's requests
 * into calls through it. A Get request starts from an unanswered record, lets the callback
 * overwrite it and returns it by value; a picture record can then go back through
 * ReleasePictureRecord. The exports write the same table through Callbacks and nothing here locks
 * it, so registrations and requests must not overlap on different threads.
 */
#include "reportlib/hostcallbacks.h"

namespace Report::Custom {

namespace {

// Plain values only: the table must be zero before any constructor of the
// library runs, and nothing in it needs destroying at unload.
HostCallbacks gHostCallbacks;
HostSpareSlot gHostSpareSlot;

// A Get request: the record starts unanswered and the callback, when
// registered, fills it.
template <class Callback, class... Args>
ReportObject AskHost(Callback callback, void* context, Args... args) {
    ReportObject record = UnansweredRecord();
    if (callback) {
        callback(&record, context, args...);
    }
    return record;
}

} // namespace

// Returns a reference so that the exports can assign entries in place; a new registration takes
// effect with the next request.
HostCallbacks& Callbacks() {
    return gHostCallbacks;
}

HostSpareSlot& SpareSlot() {
    return gHostSpareSlot;
}

void ResetCallbacks() {
    // Assigning a fresh value sets the context words to null along with the callbacks.
    gHostCallbacks = HostCallbacks();
    gHostSpareSlot = HostSpareSlot();
}

const char* DefaultFontName() {
    return "ＭＳ ゴシック";
}

ReportObject UnansweredRecord() {
    return ReportObject{nullptr, 0, StatusKind, nullptr};
}

ReportObject HostGetCreateImage(int32_t width, int32_t height, int32_t kind, int32_t item,
                                int32_t subItem, int32_t day, int32_t inverter, int32_t background,
                                int32_t locusRequest) {
    const HostCallbacks& c = gHostCallbacks;
    // The numbers must keep the order of HostGetCreateImageFunc: they are all int32_t, so the
    // compiler would not notice a swap.
    return AskHost(c.GetCreateImage, c.GetCreateImageContext, width, height, kind, item, subItem,
                   day, inverter, background, locusRequest);
}

ReportObject HostGetSimulationInformation() {
    const HostCallbacks& c = gHostCallbacks;
    return AskHost(c.GetSimulationInformation, c.GetSimulationInformationContext);
}

ReportObject HostGetTrackImageInformation(int32_t item) {
    const HostCallbacks& c = gHostCallbacks;
    return AskHost(c.GetTrackImageInformation, c.GetTrackImageInformationContext, item);
}

ReportObject HostGetViewPointInformation(int32_t item) {
    const HostCallbacks& c = gHostCallbacks;
    return AskHost(c.GetViewPointInformation, c.GetViewPointInformationContext, item);
}

ReportObject HostGetFacilityInformation() {
    const HostCallbacks& c = gHostCallbacks;
    return AskHost(c.GetFacilityInformation, c.GetFacilityInformationContext);
}

void HostReleaseReportObject(const ReportObject& record) {
    const HostCallbacks& c = gHostCallbacks;
    if (c.ReleaseReportObject) {
        c.ReleaseReportObject(c.ReleaseReportObjectContext, record);
    }
}

void ReleasePictureRecord(const ReportObject& record) {
    // An answer with Status 2 (StatusItem) stops here, while one with Status 0 goes back to the
    // host.
    if (record.Status == StatusOk) {
        HostReleaseReportObject(record);
    }
}

bool HostPassFoliosetFile(const void* data, int32_t size) {
    const HostCallbacks& c = gHostCallbacks;
    if (!c.PassFoliosetFile) {
        return false;
    }
    // Only Data and Size carry meaning; the host copies the bytes during the call.
    ReportObject record{const_cast<void*>(data), size, StatusOk, nullptr};
    // The callback's int32_t result is not looked at, so true means that the host was called, not
    // that it accepted the bytes.
    c.PassFoliosetFile(c.PassFoliosetFileContext, record);
    return true;
}

PrinterSetting HostGetPrinterSetting() {
    // Value-initialised, so Orientation reads 0 even when a registered callback leaves the record
    // untouched.
    PrinterSetting setting{};
    const HostCallbacks& c = gHostCallbacks;
    if (c.GetPrinterSetting) {
        c.GetPrinterSetting(&setting, c.GetPrinterSettingContext);
    }
    return setting;
}

} // namespace Report::Custom
