/*
 * Previews, prints and exports a report, with PrintPages as the drawing path that printer and
 * preview share. PreviewReport and OutputReport take an editor and stop at once if its
 * CheckBeforeOutput refuses. The preview dialog redraws through PrintPages whenever its widget
 * asks, and its buttons lead on to PrintReport and ExportReportPdf. Printing turns into a PDF
 * export when no printer is installed. For the print and export functions, false covers a
 * cancelled dialog as well as a failure.
 */
#include "reportlib/ui/reportpreview.h"

#include "reportlib/engine/boundcontent.h"
#include "reportlib/engine/reportfile.h"
#include "reportlib/engine/reportmodel.h"
#include "reportlib/reporteditor.h"
#include "reportlib/ui/hostinfo.h"
#include "reportlib/ui/pagerenderer.h"
#include "reportlib/ui/reportpdf.h"

#include "platform/printedfile.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMarginsF>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <QVBoxLayout>

namespace Report::Ui {

namespace {

// Goes by the measured sides alone and not by the page's Orientation: 297 by 210 becomes the size
// 210 by 297 turned to Landscape, and a square sheet counts as Portrait.
QPageLayout PreviewPageLayout(const Engine::TReportPage& page) {
    const double shortSide = std::min(page.PaperWidth, page.PaperHeight);
    const double longSide = std::max(page.PaperWidth, page.PaperHeight);
    const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(
        size, page.PaperWidth > page.PaperHeight ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Without a parent, dialogs open over the host's window.
QWidget* OutputParent(QWidget* parent) {
    return parent ? parent : Report::Custom::HostWindow();
}

} // namespace

// Draws one sheet per report page on the given printer, be it a real one, a PDF file or the
// preview's. An empty report returns false before the painter starts, so no job is opened for it.
bool PrintPages(QPrinter& printer, const Engine::TReport& report) {
    if (report.Pages.empty()) {
        return false;
    }
    // Puts the origin at the corner of the paper instead of the printable area, so positions count
    // from the sheet's edge.
    printer.setFullPage(true);
    // The first sheet's layout has to be in place before begin() opens the job; a printer that is
    // already active keeps the layout it has.
    if (printer.printerState() != QPrinter::Active) {
        printer.setPageLayout(PreviewPageLayout(report.Pages.front()));
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // PDF and CUPS engines take a new layout per page; the preview's does not.
    const bool perPageLayout =
        printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Pdf;
    bool first = true;
    for (const Engine::TReportPage& page : report.Pages) {
        if (!first) {
            // The layout is set before newPage() so that the sheet about to start takes it.
            if (perPageLayout) {
                printer.setPageLayout(PreviewPageLayout(page));
            }
            printer.newPage();
        }
        first = false;
        painter.save();
        UseLayoutUnits(painter, printer);
        // Read back from the printer for each page, because the sheet may still have the layout of
        // an earlier page or one the printer kept.
        const bool sheetWide = printer.pageLayout().orientation() == QPageLayout::Landscape;
        if (sheetWide != (page.PaperWidth > page.PaperHeight)) {
            // A sheet that cannot turn: the page is turned onto it.
            painter.translate(page.Height(), 0);
            // Turning by 90 degrees sends (x, y) to (-y, x), and the shift by the page's height H
            // brings that back onto the sheet as (H - y, x). For a page 297 wide and 210 high, the
            // top left corner lands at (210, 0) and the bottom right at (0, 297), which fills an
            // upright sheet.
            painter.rotate(90);
        }
        RenderPage(painter, page);
        painter.restore();
    }
    // The job is closed first and the printer's state looked at afterwards, so an error raised
    // while finishing also counts.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

// Keeps only a reference to the report, which must outlive the dialog since every repaint reads it
// again.
TReportPreviewDialog::TReportPreviewDialog(Engine::TReport& report, QWidget* parent)
    : QDialog(OutputParent(parent)), report_(report) {
    setObjectName(QStringLiteral("TReportPreviewDialog"));
    setWindowTitle(QStringLiteral("プレビュー"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("PreviewToolBar"));
    layout->addWidget(tools);
    preview_ = new QPrintPreviewWidget(this);
    preview_->setObjectName(QStringLiteral("PreviewWidget"));
    layout->addWidget(preview_, 1);
    // Connected before updatePreview() below, because the widget has no content of its own: each
    // request runs the whole report through PrintPages.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { PrintPages(*printer, report_); });

    const auto add = [&](const char* name, const char* text, auto slot) {
        QAction* a = tools->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        // The dialog is the context object, so the connection ends with it and a slot cannot run
        // on a destroyed dialog.
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("PrintAction", "印刷", [this] { PrintReport(report_, this); });
    tools->addSeparator();
    add("ZoomInAction", "拡大", [this] { preview_->zoomIn(); });
    add("ZoomOutAction", "縮小", [this] { preview_->zoomOut(); });
    add("FitAction", "全体表示", [this] { preview_->fitInView(); });
    tools->addSeparator();
    add("FirstPageAction", "最初のページ", [this] { ShowPage(1); });
    add("PriorPageAction", "前のページ", [this] { ShowPage(preview_->currentPage() - 1); });
    add("NextPageAction", "次のページ", [this] { ShowPage(preview_->currentPage() + 1); });
    add("LastPageAction", "最後のページ", [this] { ShowPage(preview_->pageCount()); });
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    tools->addWidget(pageLabel_);
    tools->addSeparator();
    add("PdfAction", "PDF出力", [this] { ExportReportPdf(report_, this); });
    add("CloseAction", "閉じる", [this] { accept(); });
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, [this] { UpdatePageLabel(); });
    resize(900, 1000);
    preview_->setZoomMode(QPrintPreviewWidget::FitInView);
    preview_->updatePreview();
    UpdatePageLabel();
}

void TReportPreviewDialog::ShowPage(int page) {
    // Pages count from 1, and the buttons may ask for one too few or too many: on the last of 3
    // pages, Next asks for 4 and gets 3. The inner max keeps the upper bound from falling below
    // the lower one, which std::clamp does not allow; with a count of 0 the result is 1.
    preview_->setCurrentPage(std::clamp(page, 1, std::max(1, preview_->pageCount())));
    UpdatePageLabel();
}

void TReportPreviewDialog::UpdatePageLabel() {
    pageLabel_->setText(
        QStringLiteral(" %1 / %2 ").arg(preview_->currentPage()).arg(preview_->pageCount()));
}

bool ExportReportPdf(const Engine::TReport& report, QWidget* parent) {
    // Starts where the host's exports start, never in the current folder (the
    // program's, which may be read-only); a file that exists is replaced only
    // when the dialog's question is answered so.
    QFileDialog dialog(OutputParent(parent), QStringLiteral("PDF出力"),
                       QString::fromStdString(Custom::OutputFolder()), QStringLiteral("PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("PdfExportDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension is completed inside the dialog, "summary" to
    // "summary.pdf", so the question about replacing concerns the name that is really written.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const QString path = dialog.selectedFiles().front();
    std::string error;
    if (!WriteReportPdf(report, path.toStdString(), &error)) {
        QMessageBox::critical(OutputParent(parent), QStringLiteral("エラー"),
                              QString::fromStdString(error));
        return false;
    }
    return true;
}

// Without any installed printer the user gets the PDF dialog, and its result is returned as the
// result of printing.
bool PrintReport(const Engine::TReport& report, QWidget* parent) {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        return ExportReportPdf(report, parent);
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    return PrintOnPrinter(printer, report, parent);
}

// The dialog works on the caller's printer and puts the user's choices into it, so the output name
// is read only after acceptance. A given exec runs in place of the modal dialog and must return
// QDialog::Accepted for printing to go on.
bool PrintOnPrinter(QPrinter& printer, const Engine::TReport& report, QWidget* parent,
                    const std::function<int(QPrintDialog&)>& exec) {
    printer.setDocName(QString::fromStdString(report.Name));
    QPrintDialog dialog(&printer, OutputParent(parent));
    if ((exec ? exec(dialog) : dialog.exec()) != QDialog::Accepted) {
        return false;
    }
    const QString output = printer.outputFileName();
    // No file name means the output goes to the printer itself, so there is no file to protect.
    if (output.isEmpty()) {
        return PrintPages(printer, report);
    }
    // The dialog's print to a file is written as every file of the program:
    // a failed print keeps the file that stood there.
    const std::string path = output.toStdString();
    // The callback prints to the temporary path it is handed and reports whether that worked. The
    // chosen name is put back on the printer after a good or a failed print alike, so the caller's
    // printer does not keep the temporary one. A result of 0 means success.
    const int error = Platform::Files::WritePrintedPdf(path, [&](const std::string& temporary) {
        printer.setOutputFileName(QString::fromStdString(temporary));
        const bool printed = PrintPages(printer, report);
        printer.setOutputFileName(output);
        return printed;
    });
    if (error != 0) {
        QMessageBox::critical(OutputParent(parent), QStringLiteral("エラー"),
                              QString::fromStdString("ファイルに書き込めません: " + path + "\n" +
                                                     Engine::WriteFailureText(error)));
        return false;
    }
    return true;
}

// An empty run opens the dialog modally; a given one receives the finished dialog instead and
// decides what to do with it. True means that the preview was run, not that something was printed.
bool PreviewReport(Custom::TReportEditor& editor, QWidget* parent,
                   const std::function<void(TReportPreviewDialog&)>& run) {
    if (!editor.CheckBeforeOutput()) {
        return false;
    }
    // The dialog lives entirely inside the callback, so its repaints, and any print or export
    // started from its buttons, happen while WithBoundContent is still in force.
    Engine::WithBoundContent(editor.Report(), false, [&] {
        TReportPreviewDialog dialog(editor.Report(), parent);
        if (run) {
            run(dialog);
        } else {
            dialog.exec();
        }
    });
    return true;
}

// The check comes before any dialog opens; after it, print picks the printer path and otherwise a
// PDF is exported.
bool OutputReport(Custom::TReportEditor& editor, bool print, QWidget* parent) {
    if (!editor.CheckBeforeOutput()) {
        return false;
    }
    return print ? PrintReport(editor.Report(), parent) : ExportReportPdf(editor.Report(), parent);
}

} // namespace Report::Ui
