#pragma once
// Output of a report: the preview dialog (print, zoom, page steps, PDF),
// printing on the default printer (a PDF file when the system has no
// printer), and the PDF export.

#include <QDialog>

#include <functional>

class QPrintDialog;
class QPrinter;
class QPrintPreviewWidget;
class QLabel;

namespace Report::Engine {
struct TReport;
}
namespace Report::Custom {
class TReportEditor;
}

namespace Report::Ui {

// Draws every page onto the printer, each with its own size and orientation;
// false when there was no page or the printer failed.
bool PrintPages(QPrinter& printer, const Engine::TReport& report);

class TReportPreviewDialog : public QDialog {
public:
    explicit TReportPreviewDialog(Engine::TReport& report, QWidget* parent = nullptr);
    QPrintPreviewWidget* Preview() const { return preview_; }
    // Shows the page of this number (from 1) and updates the page label.
    void ShowPage(int page);

private:
    void UpdatePageLabel();
    Engine::TReport& report_;
    QPrintPreviewWidget* preview_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

// Asks for the file ("PDF (*.pdf)", no overwrite question) and writes it;
// false when the user cancels or the file cannot be written (said in a box).
bool ExportReportPdf(const Engine::TReport& report, QWidget* parent);
// The print dialog on the default printer, then the pages; without any
// printer, the PDF export instead.
bool PrintReport(const Engine::TReport& report, QWidget* parent);
// The print dialog on the printer (exec runs it: its own exec when empty),
// then the pages. The dialog's print to a file is written as every file of
// the program; a failure is said in a box naming the file and why.
bool PrintOnPrinter(QPrinter& printer, const Engine::TReport& report, QWidget* parent,
                    const std::function<int(QPrintDialog&)>& exec = {});

// The editor's output commands: the check before output, then the preview
// (the bound content taken before and put back after, run shows the dialog:
// exec when empty), the print or the PDF export.
bool PreviewReport(Custom::TReportEditor& editor, QWidget* parent,
                   const std::function<void(TReportPreviewDialog&)>& run = {});
bool OutputReport(Custom::TReportEditor& editor, bool print, QWidget* parent);

} // namespace Report::Ui
