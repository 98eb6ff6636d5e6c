// The main window's printing: the library's fixed templates and the pages
// this window draws, printed or previewed through the report library.

#include "app/ui/mainform.h"

#include "app/ui/mousemovebackup.h"
#include "core/ui/print.h"
#include "core/ui/printengine.h"
#include "reports/metaimages.h"
#include "reports/ui/reportlibrarycalls.h"

#include <QPicture>

#include <string>
#include <string_view>

namespace App {

namespace {

bool AskPrintOrientation(const std::function<bool(bool&)>& ask, bool& landscape) {
    return ask ? ask(landscape) : Common::Print::AskPaperOrientation(landscape);
}

} // namespace

void TMainForm::PrintOrPreviewTemplate(int kind, int mode) {
    bool landscape = false;
    if (!AskPrintOrientation(AskOrientation, landscape)) {
        return;
    }
    PrintDriver().SetOrientation(landscape);
    TMouseMoveEventBackup backup(Frame3dCad);
    if (mode == 0) {
        Report::Custom::PrintTemplateFile(kind, landscape);
    } else if (mode == 1) {
        Report::Custom::PreviewTemplateFile(kind, landscape);
    }
}

void TMainForm::PrintOrPreviewPages(TPageMethod method, int mode) {
    bool landscape = false;
    if (!AskPrintOrientation(AskOrientation, landscape)) {
        return;
    }
    PrintDriver().SetOrientation(landscape);
    TMouseMoveEventBackup backup(Frame3dCad);
    const ReportObject pages = RenderPages(method, landscape);
    if (mode == 0) {
        Report::Custom::PrintPages(pages);
    } else if (mode == 1) {
        Report::Custom::PreviewPages(pages);
    }
    ReleaseReportObject(pages);
}

ReportObject TMainForm::RenderPages(TPageMethod method, bool landscape) {
    Common::Print::TplPrev engine;
    engine.SetPrinter().SetLandscape(landscape);
    Common::Print::TContent<TMainForm> content(this, method);
    Common::Print::LayoutContent(&content, engine);
    Report::TMetaImages pages;
    for (int page = 1; page <= engine.PageCount(); ++page) {
        const QPicture& recording = engine.PageMetafile(page);
        pages.Add(std::string_view(recording.data(), recording.size()));
    }
    std::string stream;
    pages.SaveToStream(stream);
    return MakeReportObject(stream);
}

} // namespace App
