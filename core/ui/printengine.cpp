/*
 * Records a document as one QPicture per page and replays the chosen pages onto a QPrinter. A
 * layout runs BeginDoc, drawing with NewPage between pages, then EndDoc; Print works only after
 * that. A non-null painter_ marks an open page, and it is set up and torn down together with its
 * backend and canvas. Paper size and clip are read once in BeginDoc, so a later change of paper or
 * orientation needs a new layout.
 */
#include "core/ui/printengine.h"

#include "core/ui/qtcanvas.h"

#include <QDialog>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace Common::Print {

namespace {

// Rounds to the nearest tenth of a millimetre: 210 mm gives 2100, 4.23 mm gives 42.
int PrintEngineUnits(double millimetres) {
    return static_cast<int>(std::lround(millimetres * 10.0));
}

} // namespace

// Replaces each listed character one for one, so "Plan: 1/2" becomes "Plan_ 1_2.pdf".
std::string PdfFileName(const std::string& title) {
    std::string name = title.empty() ? std::string("Vesmira") : title;
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|') {
            c = '_';
        }
    }
    return name + ".pdf";
}

TplSetPrinter::TplSetPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setFullPage(true);
}

void TplSetPrinter::GetCurrentPrinter(const std::string& /*title*/) {
    if (printer_->outputFormat() == QPrinter::NativeFormat && printer_->printerName().isEmpty()) {
        const QString name = QPrinterInfo::defaultPrinterName();
        if (!name.isEmpty()) {
            printer_->setPrinterName(name);
        } else if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
            printer_->setPrinterName(QPrinterInfo::availablePrinterNames().front());
        }
    }
    // Tested again because the block above may have found a name. Once the format is PDF both
    // tests fail, so later calls keep it.
    if (printer_->outputFormat() == QPrinter::NativeFormat && printer_->printerName().isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
    }
    printer_->setFullPage(true);
}

bool TplSetPrinter::Landscape() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape;
}

void TplSetPrinter::SetLandscape(bool landscape) {
    printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int TplSetPrinter::PaperNumber() const {
    return printer_->pageLayout().pageSize().windowsId();
}

int TplSetPrinter::PaperBin() const {
    // The driver's bin numbers follow the order of Qt's sources up to the large
    // capacity tray; the cassette and the form source come after a gap.
    const int source = static_cast<int>(printer_->paperSource());
    switch (printer_->paperSource()) {
    case QPrinter::Cassette:
        return 14;
    case QPrinter::FormSource:
        return 15;
    default:
        // Qt's Auto is 6 and so becomes 7, which is also the answer for a source past
        // LargeCapacity without a case of its own.
        return source <= static_cast<int>(QPrinter::LargeCapacity) ? source + 1 : 7;
    }
}

// The full rectangle follows the orientation: A4 gives 2100 x 2970 in portrait and 2970 x 2100 in
// landscape.
TSize TplSetPrinter::PaperSize() const {
    const QRectF full = printer_->pageLayout().fullRect(QPageLayout::Millimeter);
    return {PrintEngineUnits(full.width()), PrintEngineUnits(full.height())};
}

TRect TplSetPrinter::PrintableRect() const {
    // The layout is a copy, so changing its units leaves the printer's own layout as it was.
    QPageLayout layout = printer_->pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF m = layout.minimumMargins();
    const TSize size = PaperSize();
    return {PrintEngineUnits(m.left()), PrintEngineUnits(m.top()),
            size.cx - PrintEngineUnits(m.right()), size.cy - PrintEngineUnits(m.bottom())};
}

bool TplSetPrinter::ShowSetupDialog(QWidget* parent) {
    QPageSetupDialog dialog(printer_.get(), parent);
    return dialog.exec() == QDialog::Accepted;
}

TplPrev::TplPrev() = default;

TplPrev::~TplPrev() {
    if (Drawing()) {
        FinishPage();
    }
}

void TplPrev::BeginDoc() {
    // A document still open is closed first, since clearing the pages would destroy the picture
    // its painter is recording into.
    if (Drawing()) {
        FinishPage();
    }
    pages_.clear();
    pageSize_ = setPrinter_.PaperSize();
    clip_ = setPrinter_.PrintableRect();
    StartPage();
}

// The painter keeps a pointer to the picture, which stays valid when pages_ grows because the
// vector holds owning pointers, not the pictures.
void TplPrev::StartPage() {
    auto picture = std::make_unique<QPicture>();
    picture->setBoundingRect(QRect(0, 0, pageSize_.cx, pageSize_.cy));
    painter_ = std::make_unique<QPainter>(picture.get());
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    pages_.push_back(std::move(picture));
    backend_ =
        std::make_unique<TQtCanvasBackend>(painter_.get(), MM_LOMETRIC, kPageUnitsPerInch, clip_);
    canvas_ = std::make_unique<TDvkCanvas>();
    canvas_->SetHandle(backend_.get());
    CurrentPage = PageCount();
}

// Tears down in the reverse order of StartPage, as the canvas refers to the backend and the
// backend to the painter. Ending the painter completes the recording.
void TplPrev::FinishPage() {
    canvas_.reset();
    backend_.reset();
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
    if (!pages_.empty()) {
        pages_.back()->setBoundingRect(QRect(0, 0, pageSize_.cx, pageSize_.cy));
    }
}

void TplPrev::NewPage() {
    if (!Drawing()) {
        return;
    }
    FinishPage();
    StartPage();
}

bool TplPrev::EndDoc() {
    if (Drawing()) {
        FinishPage();
    }
    // StartPage left CurrentPage on the last page; after three pages it goes from 3 back to 1,
    // where the preview and print dialog begin.
    CurrentPage = pages_.empty() ? 0 : 1;
    return !pages_.empty();
}

void TplPrev::SetFontSize(double points) {
    if (canvas_) {
        // 12 points give 12 * 254 / 72 = 42.33, so a height of -42. StartPage makes a new canvas
        // and carries no font over, so set the size again after NewPage.
        canvas_->Font.SetHeight(-static_cast<int>(std::lround(points * kPageUnitsPerInch / 72.0)));
    }
}

// A number out of range gives a shared empty picture. A reference to a real page lasts only until
// the next BeginDoc clears the pages.
const QPicture& TplPrev::PageMetafile(int page) const {
    static const QPicture empty;
    if (page < 1 || page > PageCount()) {
        return empty;
    }
    return *pages_[static_cast<size_t>(page - 1)];
}

void TplPrev::ClearPrintRange() {
    printFrom_ = 0;
    printTo_ = 0;
}

void TplPrev::SetPrintRange(int fromPage, int toPage) {
    printFrom_ = fromPage;
    printTo_ = toPage;
}

bool TplPrev::Print() {
    if (Drawing() || pages_.empty()) {
        return false;
    }
    QPrinter& printer = setPrinter_.Printer();
    printer.setDocName(QString::fromStdString(Title));
    printer.setFullPage(true);
    int from = 1;
    int to = PageCount();
    // A bound of 0 is open. With three pages, (2, 0) prints 2 to 3 and (0, 2) prints 1 to 2, while
    // (5, 9) becomes 5 to 3 and is refused below.
    if (printFrom_ > 0 || printTo_ > 0) {
        from = std::max(1, printFrom_);
        to = std::min(PageCount(), printTo_ > 0 ? printTo_ : PageCount());
    }
    if (from > to) {
        return false;
    }
    // A recording replays its fonts scaled from the resolution it was recorded
    // at to the device's; at that same resolution text and geometry scale
    // alike. The output stays vector text and lines.
    printer.setResolution(QPicture().logicalDpiY());
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // Uses the resolution the printer reports after the setting above. At 96 dpi the factor is 96
    // / 254, so a width of 2100 units covers about 794 dots.
    const double scale = printer.resolution() / static_cast<double>(kPageUnitsPerInch);
    for (int page = from; page <= to; ++page) {
        // Beginning the painter already opened the first sheet; a new page is needed only from the
        // second on.
        if (page > from && !printer.newPage()) {
            painter.end();
            return false;
        }
        // Save and restore keep the scale from multiplying from page to page.
        painter.save();
        painter.scale(scale, scale);
        painter.drawPicture(0, 0, PageMetafile(page));
        painter.restore();
    }
    // The painter must end before the state is read, because the job is completed there and can
    // still fail.
    const bool ended = painter.end();
    return ended && printer.printerState() != QPrinter::Error &&
           printer.printerState() != QPrinter::Aborted;
}

int TplPrev::Preview() {
    // The cast also gives null for a null PreviewForm, so a missing form and one that is no dialog
    // both count as rejected.
    auto* form = qobject_cast<QDialog*>(PreviewForm);
    if (!form) {
        return QDialog::Rejected;
    }
    return form->exec();
}

} // namespace Common::Print
