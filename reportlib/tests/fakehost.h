#pragma once
// A host that counts the library's calls and keeps what it was given.

#include "reportlib/include/folioset.h"

#include <functional>
#include <string>
#include <vector>

namespace ReportlibTests {

struct TFakeHost {
    int GetCalls = 0;
    void* LastContext = nullptr;
    int LastItem = -2;
    int32_t Arguments[9] = {};
    // What the Get callbacks answer with; Write false leaves the record as given.
    ReportObject Answer{nullptr, 0, StatusOk, nullptr};
    bool Write = true;
    // The printer setting's orientation the host answers with.
    uint8_t Orientation = 1;
    int PrinterSettingCalls = 0;
    // When set, answers in place of Answer: the callback ("image", "simulation",
    // "track", "viewpoint", "facility") and its integer arguments.
    std::function<ReportObject(const std::string& which, const std::vector<int32_t>& args)> Respond;
    // The integer arguments of every picture request, in order.
    std::vector<std::vector<int32_t>> ImageRequests;
    // The callbacks called, in order.
    std::vector<std::string> Calls;
    std::vector<ReportObject> Released;
    std::vector<void*> ReleaseContexts;
    std::vector<std::string> Passed;
    std::vector<void*> PassContexts;
};

// The host the callbacks below report to.
TFakeHost& Host();
// A fresh host, every registration of the library cleared.
void ResetHost();
// Registers the eight callbacks through the exports, with context.
void RegisterAll(void* context);

ReportObject* FakeGetCreateImage(ReportObject* out, void* context, int32_t width, int32_t height,
                                 int32_t kind, int32_t item, int32_t subItem, int32_t day,
                                 int32_t inverter, int32_t background, int32_t locusRequest);
ReportObject* FakeGetSimulationInformation(ReportObject* out, void* context);
ReportObject* FakeGetTrackImageInformation(ReportObject* out, void* context, int32_t item);
ReportObject* FakeGetViewPointInformation(ReportObject* out, void* context, int32_t item);
ReportObject* FakeGetFacilityInformation(ReportObject* out, void* context);
void FakeRelease(void* context, ReportObject record);
int32_t FakePass(void* context, ReportObject record);
PrinterSetting* FakePrinterSetting(PrinterSetting* out, void* context);

bool SameWords(const ReportObject& a, const ReportObject& b);

} // namespace ReportlibTests
