/*
 * Plays the host for the library's tests: its callbacks go to the registration exports, note what
 * they are given in one shared record and answer from what the test has set there. Most Get
 * callbacks log their own arguments first and then share one helper, which counts the call, keeps
 * the context and writes the answer. The record outlives a single test, so a test resets it before
 * it registers anything.
 */
#include "reportlib/tests/fakehost.h"

#include "reportlib/hostcallbacks.h"

#include <algorithm>
#include <iterator>

namespace ReportlibTests {

namespace {

TFakeHost gFakeHost;

// The call is counted and named even with Write false. Otherwise Respond, when set, takes
// precedence over Answer and gets the callback's name with its integer arguments.
ReportObject* FakeAnswer(ReportObject* out, void* context, const char* which = "",
                         std::vector<int32_t> args = {}) {
    ++gFakeHost.GetCalls;
    gFakeHost.LastContext = context;
    gFakeHost.Calls.emplace_back(which);
    if (gFakeHost.Write) {
        *out = gFakeHost.Respond ? gFakeHost.Respond(which, args) : gFakeHost.Answer;
    }
    return out;
}

} // namespace

TFakeHost& Host() {
    return gFakeHost;
}

void ResetHost() {
    // The new record also drops a Respond function set by the last test, so nothing it captured
    // can be called later.
    gFakeHost = TFakeHost();
    Report::Custom::ResetCallbacks();
}

void RegisterAll(void* context) {
    _RegisterGetCreateImage(FakeGetCreateImage, context);
    _RegisterGetSimulationInformation(FakeGetSimulationInformation, context);
    _RegisterGetTrackImageInformation(FakeGetTrackImageInformation, context);
    _RegisterGetViewPointInformation(FakeGetViewPointInformation, context);
    _RegisterGetFacilityInformation(FakeGetFacilityInformation, context);
    _RegisterReleaseReportObject(FakeRelease, context);
    _RegisterPassFoliosetFile(FakePass, context);
    _RegisterGetPrinterSetting(FakePrinterSetting, context);
}

ReportObject* FakeGetCreateImage(ReportObject* out, void* context, int32_t width, int32_t height,
                                 int32_t kind, int32_t item, int32_t subItem, int32_t day,
                                 int32_t inverter, int32_t background, int32_t locusRequest) {
    const int32_t args[9] = {width, height,   kind,       item,        subItem,
                             day,   inverter, background, locusRequest};
    std::copy(std::begin(args), std::end(args), gFakeHost.Arguments);
    gFakeHost.ImageRequests.emplace_back(std::begin(args), std::end(args));
    // The stored row is passed by value, so Respond works on a copy.
    return FakeAnswer(out, context, "image", gFakeHost.ImageRequests.back());
}

ReportObject* FakeGetSimulationInformation(ReportObject* out, void* context) {
    return FakeAnswer(out, context, "simulation");
}

ReportObject* FakeGetTrackImageInformation(ReportObject* out, void* context, int32_t item) {
    gFakeHost.LastItem = item;
    return FakeAnswer(out, context, "track", {item});
}

ReportObject* FakeGetViewPointInformation(ReportObject* out, void* context, int32_t item) {
    gFakeHost.LastItem = item;
    return FakeAnswer(out, context, "viewpoint", {item});
}

ReportObject* FakeGetFacilityInformation(ReportObject* out, void* context) {
    return FakeAnswer(out, context, "facility");
}

void FakeRelease(void* context, ReportObject record) {
    // Keeps the pointer and not the bytes behind Data.
    gFakeHost.Released.push_back(record);
    gFakeHost.ReleaseContexts.push_back(context);
}

int32_t FakePass(void* context, ReportObject record) {
    // Copied by Size, so the bytes outlive the call and may hold NULs.
    gFakeHost.Passed.emplace_back(static_cast<const char*>(record.Data),
                                  static_cast<std::size_t>(record.Size));
    gFakeHost.PassContexts.push_back(context);
    return 0;
}

// Does not go through FakeAnswer: the call adds no name to Calls, and Write has no effect on it.
PrinterSetting* FakePrinterSetting(PrinterSetting* out, void* context) {
    ++gFakeHost.GetCalls;
    gFakeHost.LastContext = context;
    out->PaperNumber = 9;
    ++gFakeHost.PrinterSettingCalls;
    out->Orientation = gFakeHost.Orientation;
    out->BinNumber = 7;
    return out;
}

// Compares pointers, not contents: two equal texts at different addresses differ.
bool SameWords(const ReportObject& a, const ReportObject& b) {
    return a.Data == b.Data && a.Size == b.Size && a.Status == b.Status && a.Owner == b.Owner;
}

} // namespace ReportlibTests
