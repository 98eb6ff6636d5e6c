/*
 * Supplies the quotation bridge with its windows as a set of callbacks: template dialogs,
 * printing, preview and the main window. Printing and preview both wrap the recorded pages in a
 * TQuotationPrintContent, whose Draw replays them onto whatever page the engine offers. Printing
 * hands that content to a printer, while the preview runs it through an engine of its own and
 * passes the resulting recordings on as one stream. The content holds views of the page bytes, so
 * the caller's bytes must stay alive until the call is over.
 */
#include "economics/ui/qtquotationbridge.h"

#include "core/folders.h"
#include "core/ui/filefilters.h"
#include "core/ui/printengine.h"
#include "economics/quotationbridge.h"
#include "localisation/transstring.h"
#include "reports/metaimages.h"
#include "reports/ui/reportlibrarycalls.h"

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QPainter>
#include <QPicture>

#include <memory>

namespace Economy::InitialCost {

namespace {
namespace qtquotationbridge_detail {

QString TemplateFilter() {
    return QtNameFilters(Translation::Texts().QuotationEditor.FileNameFilter)
        .join(QStringLiteral(";;"));
}

std::string AskTemplate(void* owner, bool save) {
    QFileDialog dialog(static_cast<QWidget*>(owner), QString(),
                       QString::fromStdString(GetDocumentDir()), TemplateFilter());
    dialog.setObjectName(save ? QStringLiteral("SaveTemplateDialog")
                              : QStringLiteral("LoadTemplateDialog"));
    dialog.setDefaultSuffix(QStringLiteral("sqt"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Cancelling and an empty selection both come back as an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front().toStdString();
}

QWidget* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w)) {
            return w;
        }
    }
    // Without a main window the active window stands in, which may be null.
    return QApplication::activeWindow();
}

std::string PrintTitle() {
    return Translation::Texts().PrintTitle.QuotationEditor;
}

int PrintPages(const std::vector<std::string_view>& pages, Common::Print::TPrinter* bound,
               void* owner) {
    // Without a bound printer the program's own; without any printer the
    // engine writes a PDF file.
    std::unique_ptr<Common::Print::TPrinter> own;
    Common::Print::TPrinter* printer = bound;
    if (!printer) {
        own = std::make_unique<Common::Print::TPrinter>();
        own->SetTitle(PrintTitle());
        printer = own.get();
    }
    TQuotationPrintContent content(pages);
    printer->SetContent(&content);
    printer->SetOrientation(false);
    // A bound printer outlives this call, so its former parent window is put back afterwards and
    // the content, a local object, is detached before it goes out of scope.
    QWidget* previous = printer->SetParentWindow(static_cast<QWidget*>(owner));
    Common::Print::PrintWithNotice(*printer);
    printer->SetParentWindow(previous);
    printer->SetContent(nullptr);
    return 1;
}

// The pages drawn into a fresh engine, its page recordings as the page stream,
// and the stream in the report library's preview.
void PreviewPages(const std::vector<std::string_view>& pages) {
    TQuotationPrintContent content(pages);
    Report::TMetaImages images;
    {
        Common::Print::TplPrev engine;
        engine.Title = PrintTitle();
        engine.SetPrinter().SetLandscape(false);
        // Without pages nothing is laid out, the image list stays empty and the function ends
        // before any preview opens.
        if (!pages.empty()) {
            Common::Print::LayoutContent(&content, engine);
            // Engine pages count from 1, so the last one is PageCount itself.
            for (int page = 1; page <= engine.PageCount(); ++page) {
                const QPicture& picture = engine.PageMetafile(page);
                images.Add(std::string_view(picture.data(), picture.size()));
            }
        }
    }
    if (images.Count() == 0) {
        return;
    }
    std::string stream;
    images.SaveToStream(stream);
    Report::Custom::PreviewPages(
        ViewReportObject(stream.data(), static_cast<int32_t>(stream.size())));
}

} // namespace qtquotationbridge_detail
} // namespace

using namespace qtquotationbridge_detail;

void TQuotationPrintContent::Draw(Common::Print::TPage& page) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        // The break comes before a page and not after it, so three recordings give three sheets
        // and no blank one at the end.
        if (i > 0) {
            page.NewPage();
        }
        QPicture picture;
        picture.setData(pages_[i].data(), static_cast<uint>(pages_[i].size()));
        const QRect bounds = picture.boundingRect();
        QPainter* painter = page.GetPainter();
        // The new page has already been started here, so a recording without extent leaves its
        // sheet blank and the later ones keep their places.
        if (!painter || bounds.width() <= 0 || bounds.height() <= 0) {
            continue;
        }
        painter->save();
        // Width and height scale separately: a recording 2100 wide on a page 4200 wide is drawn at
        // factor 2 across, whatever the factor down. The shift follows the scaling, so it is in
        // the recording's own units and brings its top left corner to the page's origin.
        painter->scale(page.GetPageWidth() / double(bounds.width()),
                       page.GetPageHeight() / double(bounds.height()));
        painter->translate(-bounds.topLeft());
        painter->drawPicture(0, 0, picture);
        painter->restore();
    }
}

void InstallQtQuotationBridge() {
    TQuotationBridgeUi ui;
    ui.AskSaveTemplatePath = [](void* owner) { return AskTemplate(owner, true); };
    ui.AskLoadTemplatePath = [](void* owner) { return AskTemplate(owner, false); };
    ui.PrintPages = PrintPages;
    ui.PreviewPages = PreviewPages;
    ui.MainWindow = [] { return static_cast<void*>(MainWindow()); };
    SetQuotationBridgeUi(std::move(ui));
}

} // namespace Economy::InitialCost
