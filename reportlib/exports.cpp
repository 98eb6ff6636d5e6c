// The fifteen exports. None lets an exception reach the host: the host expects
// every call to return.

#include "reportlib/engine/metafilepages.h"
#include "reportlib/hostcallbacks.h"
#include "reportlib/ui/hostinfo.h"
#include "reportlib/ui/reportpreview.h"

namespace {

template <class F> void ExportsGuarded(F&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

} // namespace

using Report::Custom::Callbacks;

extern "C" {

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

void _RegisterReleaseReportObject(HostReleaseReportObjectFunc callback, void* context) {
    ExportsGuarded([&] {
        Callbacks().ReleaseReportObject = callback;
        Callbacks().ReleaseReportObjectContext = context;
    });
}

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

void _RegisterHostInfo(QWidget* window, const QIcon* icon) {
    ExportsGuarded([&] { Report::Custom::SetHostInfo(window, icon); });
}

void _RegisterGetIVKessenPageImage(HostSpareFunc function, void* context) {
    ExportsGuarded([&] {
        Report::Custom::SpareSlot().Function = function;
        Report::Custom::SpareSlot().Context = context;
    });
}

// The other invocation modes (editor, template preview and print, page print)
// come with the report editor; until then they return at once and the host's
// record stays untouched.
void _InvokeFoliosetStart(ReportObject) {}
void _InvokeTemplatePreview(ReportObject) {}
void _InvokeTemplatePrint(ReportObject) {}

// The host's page stream as a report of one picture page per recording, in
// the preview dialog until it is closed. A stream the reader refuses shows
// nothing.
void _InvokeDynamicPreview(ReportObject pages) {
    ExportsGuarded([&] {
        Report::Engine::TReport report = Report::Engine::TReport::New();
        if (!Report::Engine::BuildMetafilePages(report, pages)) {
            return;
        }
        Report::Ui::TReportPreviewDialog dialog(report, Report::Custom::HostWindow());
        dialog.exec();
    });
}

void _InvokeDynamicPrint(ReportObject) {}

} // extern "C"
