// The fifteen exports. None lets an exception reach the host: the host expects
// every call to return.

#include "reportlib/engine/metafilepages.h"
#include "reportlib/hostcallbacks.h"
#include "reportlib/ui/hostinfo.h"
#include "reportlib/ui/reportpreview.h"
#include "reportlib/ui/startdialog.h"

namespace {

// Runs the body at once and swallows whatever it throws. An exception that got past the catch
// would meet noexcept and end the host process through std::terminate. The caller gets no sign
// that the body failed.
template <class F> void ExportsGuarded(F&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

// Each invocation builds its own context and frees it on the way out, also
// when the operation fails.
template <class F> void ExportsInvoke(const char* name, F&& operation) {
    // Capturing by reference works because the lambda finishes before this function returns.
    ExportsGuarded([&] {
        // Asked before the dialog object is built, so a refused invocation constructs nothing and
        // returns silently.
        if (!Report::Ui::InvocationCanRun(name)) {
            return;
        }
        // Local to the guarded body, so unwinding destroys it before the exception is swallowed.
        Report::Ui::TStartDialog start;
        operation(start);
    });
}

} // namespace

using Report::Custom::Callbacks;

extern "C" {

// Callback and context are stored as a pair, since a request passes the stored context to whatever
// callback is stored. Registering null withdraws the callback: image requests are then answered
// with StatusKind again.
void _RegisterGetCreateImage(HostGetCreateImageFunc callback, void* context) {
    ExportsGuarded([&] {
        Callbacks().GetCreateImage = callback;
        Callbacks().GetCreateImageContext = context;
    });
}

void _RegisterGetSimulationInformation(HostGetSimulationInformationFunc callback, void* context) {
    ExportsGuarded([&] {
        Callbacks().GetSimulationInformation = callback;
        Callbacks().GetSimulationInformationContext = context;
    });
}

void _RegisterGetTrackImageInformation(HostGetTrackImageInformationFunc callback, void* context) {
    ExportsGuarded([&] {
        Callbacks().GetTrackImageInformation = callback;
        Callbacks().GetTrackImageInformationContext = context;
    });
}

void _RegisterGetViewPointInformation(HostGetViewPointInformationFunc callback, void* context) {
    ExportsGuarded([&] {
        Callbacks().GetViewPointInformation = callback;
        Callbacks().GetViewPointInformationContext = context;
    });
}

void _RegisterGetFacilityInformation(HostGetFacilityInformationFunc callback, void* context) {
    ExportsGuarded([&] {
        Callbacks().GetFacilityInformation = callback;
        Callbacks().GetFacilityInformationContext = context;
    });
}

// While this entry is null, HostReleaseReportObject does nothing and no record goes back to the
// host.
void _RegisterReleaseReportObject(HostReleaseReportObjectFunc callback, void* context) {
    ExportsGuarded([&] {
        Callbacks().ReleaseReportObject = callback;
        Callbacks().ReleaseReportObjectContext = context;
    });
}

// While this entry is null, HostPassFoliosetFile returns false without delivering the bytes.
void _RegisterPassFoliosetFile(HostPassFoliosetFileFunc callback, void* context) {
    ExportsGuarded([&] {
        Callbacks().PassFoliosetFile = callback;
        Callbacks().PassFoliosetFileContext = context;
    });
}

void _RegisterGetPrinterSetting(HostGetPrinterSettingFunc callback, void* context) {
    ExportsGuarded([&] {
        Callbacks().GetPrinterSetting = callback;
        Callbacks().GetPrinterSettingContext = context;
    });
}

// Kept outside the callback table, so ResetCallbacks leaves the window and icon alone.
void _RegisterHostInfo(QWidget* window, const QIcon* icon) {
    ExportsGuarded([&] { Report::Custom::SetHostInfo(window, icon); });
}

void _RegisterGetIVKessenPageImage(HostSpareFunc function, void* context) {
    ExportsGuarded([&] {
        Report::Custom::SpareSlot().Function = function;
        Report::Custom::SpareSlot().Context = context;
    });
}

// The record arrives by value, but Data still points into host memory, so the bytes must stay
// valid until this call returns.
void _InvokeFoliosetStart(ReportObject report) {
    ExportsInvoke("_InvokeFoliosetStart",
                  [&](Report::Ui::TStartDialog& s) { s.EditReport(report); });
}

void _InvokeTemplatePreview(ReportObject report) {
    // The last argument separates the two template exports: 1 here for the preview, 0 in
    // _InvokeTemplatePrint.
    ExportsInvoke("_InvokeTemplatePreview",
                  [&](Report::Ui::TStartDialog& s) { s.OutputTemplate(report, 1); });
}

void _InvokeTemplatePrint(ReportObject report) {
    ExportsInvoke("_InvokeTemplatePrint",
                  [&](Report::Ui::TStartDialog& s) { s.OutputTemplate(report, 0); });
}

// The host's page stream as a report of one picture page per recording.
void _InvokeDynamicPreview(ReportObject pages) {
    ExportsInvoke("_InvokeDynamicPreview",
                  [&](Report::Ui::TStartDialog& s) { s.PreviewDynamicReport(pages); });
}

void _InvokeDynamicPrint(ReportObject pages) {
    // Unlike the template pair, preview and print of a page stream are separate methods, not one
    // method with a flag.
    ExportsInvoke("_InvokeDynamicPrint",
                  [&](Report::Ui::TStartDialog& s) { s.PrintDynamicReport(pages); });
}

} // extern "C"
