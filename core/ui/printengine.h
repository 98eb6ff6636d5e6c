#pragma once
// The print engine behind every printed output: it records the pages a content
// draws, shows them in the preview form and sends them to the printer.
//
// Page unit: every page is drawn in tenths of a millimetre, with the origin at
// the paper's top-left corner and y pointing down (the page canvas reports the
// mapping mode MM_LOMETRIC and 254 units per inch). The page width and height
// are the paper's size in these units, the page clip rectangle is the part the
// printer can print (the paper less its hardware margins), and the margin rules
// of Common::Print are in these units. Pages are recorded as QPicture
// recordings in page units and scaled to the printer's resolution when printed.

#include "core/dvkcanvas.h"
#include "core/rect.h"

#include <QPageLayout>
#include <QPicture>
#include <QPrinter>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QPrintDialog;
class QWidget;
class TQtCanvasBackend;

namespace Common::Print {

constexpr int kPageUnitsPerInch = 254;

// The printer settings of an engine: the printer, paper and orientation, kept
// from one print to the next.
class TplSetPrinter {
public:
    TplSetPrinter();
    QPrinter& Printer() { return *printer_; }
    const QPrinter& Printer() const { return *printer_; }

    // Takes the system's default printer when none is chosen yet; where no
    // printer exists, the output is a PDF file, whose name the print asks for
    // unless one was set.
    void GetCurrentPrinter(const std::string& title);
    bool IsPdf() const { return printer_->outputFormat() == QPrinter::PdfFormat; }

    bool Landscape() const;
    void SetLandscape(bool landscape);
    // The paper as the printer driver numbers it (1 letter, 9 A4, ...), 0 when
    // the paper has no number.
    int PaperNumber() const;
    // The paper source as the printer driver numbers it (7 automatic, ...).
    int PaperBin() const;
    // 0 portrait, 1 landscape.
    uint8_t OrientationByte() const { return Landscape() ? 1 : 0; }

    // The paper size in page units for the current orientation.
    TSize PaperSize() const;
    // The printable part of the paper in page units.
    TRect PrintableRect() const;

    // The page set-up dialog; true when the user confirmed.
    bool ShowSetupDialog(QWidget* parent);

private:
    std::unique_ptr<QPrinter> printer_;
};

// A title as a PDF file name ("Vesmira.pdf" for an empty title); characters
// that cannot stand in a file name become '_'.
std::string PdfFileName(const std::string& title);

class TplPrev {
public:
    // Buttons of the preview form.
    enum : int {
        boPrintBtn = 1,
        boSetupBtn = 2,
        boCloseBtn = 4,
        boPageBtns = 8,
        boZoomBtns = 16,
        boAllBtns = 31,
    };

    TplPrev();
    ~TplPrev();
    TplPrev(const TplPrev&) = delete;
    TplPrev& operator=(const TplPrev&) = delete;

    TplSetPrinter& SetPrinter() { return setPrinter_; }

    // The print job's and preview's title.
    std::string Title;
    int BtnOptions = boAllBtns;
    // Size in pixels of the page image in the preview; 0 lets the preview fit it.
    int ViewWidth = 0;
    int ViewHeight = 0;
    std::string FormName;
    // The preview form registered for Preview (not owned).
    QWidget* PreviewForm = nullptr;
    // Runs after the printer set-up dialog was confirmed in the preview.
    std::function<void()> OnPrinterSetupDialog;
    // Shows the print dialog; empty: the dialog's own modal loop. Returns the
    // dialog's result.
    std::function<int(QPrintDialog&)> OnExecPrintDialog;

    // A new document of one empty page on the paper of the printer settings.
    void BeginDoc();
    // Ends the current page and starts the next.
    void NewPage();
    // Ends the document; true when it holds a page.
    bool EndDoc();
    bool Drawing() const { return painter_ != nullptr; }

    // The canvas and painter of the page being drawn; null outside a document.
    TDvkCanvas* Canvas() { return canvas_.get(); }
    QPainter* Painter() { return painter_.get(); }
    // The canvas font's size in points.
    void SetFontSize(double points);

    int PageWidth() const { return pageSize_.cx; }
    int PageHeight() const { return pageSize_.cy; }
    // The printable part of the page (page units).
    TRect PageClipRect() const { return clip_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // 1-based; 0 while there is no page.
    int CurrentPage = 0;
    // Page 1..PageCount.
    const QPicture& PageMetafile(int page) const;

    void ClearPrintRange();
    void SetPrintRange(int fromPage, int toPage);
    int PrintFrom() const { return printFrom_; }
    int PrintTo() const { return printTo_; }
    // Sends the print range (all pages when cleared) to the printer; false when
    // the printer could not be opened or failed.
    bool Print();
    // Shows the registered preview form modally and returns its result.
    int Preview();

private:
    void StartPage();
    void FinishPage();

    TplSetPrinter setPrinter_;
    TSize pageSize_;
    TRect clip_;
    std::vector<std::unique_ptr<QPicture>> pages_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<TQtCanvasBackend> backend_;
    std::unique_ptr<TDvkCanvas> canvas_;
    int printFrom_ = 0;
    int printTo_ = 0;
};

} // namespace Common::Print
