#include "core/ui/print.h"

#include "core/message.h"
#include "core/ui/printengine.h"
#include "core/ui/filefilters.h"
#include "core/ui/printpreview.h"
#include "core/writereason.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/printedfile.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include <algorithm>

namespace Common::Print {

namespace {

// The minimum margin of printed pages, in page units (15 mm).
constexpr int kPrintMinimumMargin = 150;

// Shows the wait cursor while it lives.
class TPrintWaitCursor {
public:
    TPrintWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TPrintWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TPrintWaitCursor(const TPrintWaitCursor&) = delete;
    TPrintWaitCursor& operator=(const TPrintWaitCursor&) = delete;
};

// The pages to the PDF file at path, written as every file of the program:
// into a marked temporary beside the file (the file a link leads to), put in
// place only when it holds the whole document. A read-only file is refused, a
// link stays, and a failed print keeps the file that stood there, with no
// temporary left; the failure is said, naming the file and why.
bool PrintIntoFile(TplPrev& engine, const std::string& path) {
    QPrinter& printer = engine.SetPrinter().Printer();
    const QString chosen = printer.outputFileName();
    const int error =
        Platform::Files::WritePrintedPdf(path, [&](const std::string& temporary) {
            printer.setOutputFileName(QString::fromStdString(temporary));
            bool printed = false;
            try {
                printed = engine.Print();
            } catch (...) {
                printed = false;
            }
            printer.setOutputFileName(chosen);
            return printed;
        });
    if (error != 0) {
        Message::TErrorDialog().Show(Localisation::FormatText(
            Translation::Texts().Message.SaveFileNotWritable, path,
            Message::WriteFailureReason(error)));
        return false;
    }
    return true;
}

// Without a printer: every page to the PDF file the user chooses, as the
// report library's prints do; the file name is asked for each print, so that
// no print writes over a file unasked.
bool PrintToChosenFile(TplPrev& engine, QWidget* parent) {
    const std::string path = RunPrintFileDialog(parent, PdfFileName(engine.Title));
    if (path.empty()) {
        return false;
    }
    engine.SetPrintRange(1, engine.PageCount());
    return PrintIntoFile(engine, path);
}

} // namespace

TDvkCanvas* TPage::GetCanvas() {
    return engine_->Canvas();
}

QPainter* TPage::GetPainter() {
    return engine_->Painter();
}

TRect TPage::GetPrintRect() {
    return PrintRectFromClip(engine_->PageWidth(), engine_->PageHeight(), engine_->PageClipRect());
}

int TPage::GetPageWidth() {
    return engine_->PageWidth();
}

int TPage::GetPageHeight() {
    return engine_->PageHeight();
}

void TPage::NewPage() {
    engine_->NewPage();
}

void TPage::SetFontSize(double points) {
    engine_->SetFontSize(points);
}

TRect PrintRectFromClip(int pageWidth, int pageHeight, const TRect& printable) {
    const int margin = std::max({kPrintMinimumMargin, printable.left, printable.top,
                                 pageWidth - printable.right, pageHeight - printable.bottom});
    return {margin, margin, pageWidth - margin, pageHeight - margin};
}

bool LayoutContent(IContent* content, TplPrev& engine) {
    engine.BeginDoc();
    if (content) {
        TPage page(engine);
        try {
            content->Draw(page);
        } catch (...) {
            engine.EndDoc();
            throw;
        }
    }
    return engine.EndDoc();
}

bool PrintContent(TplPrev& engine, IContent* content, QWidget* parent) {
    bool landscape;
    {
        TPrintWaitCursor wait;
        engine.SetPrinter().GetCurrentPrinter(engine.Title);
        landscape = engine.SetPrinter().Landscape();
        engine.ClearPrintRange();
        LayoutContent(content, engine);
    }
    if (engine.SetPrinter().IsPdf() &&
        engine.SetPrinter().Printer().outputFileName().isEmpty()) {
        return PrintToChosenFile(engine, parent);
    }
    QPrintDialog dialog(&engine.SetPrinter().Printer(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, std::max(1, engine.PageCount()));
    dialog.setFromTo(std::max(1, engine.CurrentPage), std::max(1, engine.CurrentPage));
    if (parent) {
        dialog.setWindowModality(Qt::WindowModal);
    }
    const int answer = engine.OnExecPrintDialog ? engine.OnExecPrintDialog(dialog) : dialog.exec();
    if (answer != QDialog::Accepted) {
        return false;
    }
    TPrintWaitCursor wait;
    engine.SetPrinter().GetCurrentPrinter(engine.Title);
    if (engine.SetPrinter().Landscape() != landscape) {
        LayoutContent(content, engine);
    }
    switch (dialog.printRange()) {
    case QAbstractPrintDialog::AllPages:
        engine.SetPrintRange(1, engine.PageCount());
        break;
    case QAbstractPrintDialog::PageRange:
        engine.SetPrintRange(dialog.fromPage(), dialog.toPage());
        break;
    default:
        break;
    }
    // The dialog's print to a file is written as the file chosen above is.
    const QString output = engine.SetPrinter().Printer().outputFileName();
    if (!output.isEmpty()) {
        return PrintIntoFile(engine, output.toStdString());
    }
    try {
        return engine.Print();
    } catch (...) {
        return false;
    }
}

TPrinter::TPrinter() : engine_(std::make_unique<TplPrev>()) {
    engine_->BtnOptions &= ~TplPrev::boCloseBtn;
}

TPrinter::~TPrinter() = default;

QWidget* TPrinter::SetParentWindow(QWidget* parent) {
    QWidget* previous = parent_;
    parent_ = parent;
    return previous;
}

void TPrinter::SetTitle(const std::string& title) {
    engine_->Title = title;
}

void TPrinter::SetOrientation(bool landscape) {
    engine_->SetPrinter().SetLandscape(landscape);
}

bool TPrinter::Print() {
    return PrintContent(*engine_, content_, parent_);
}

int TPrinter::Preview() {
    engine_->SetPrinter().GetCurrentPrinter(engine_->Title);
    auto* form = new TdkPlPrevForm(*engine_, content_, parent_);
    engine_->PreviewForm = form;
    engine_->ViewWidth = 0;
    engine_->ViewHeight = 0;
    LayoutContent(content_, *engine_);
    // The form was built before the pages: its page label and buttons follow.
    form->PagesChanged();
    const int result = engine_->Preview();
    delete form;
    engine_->PreviewForm = nullptr;
    engine_->FormName.clear();
    return result;
}

void TPrinter::ShowPrinterSetup() {
    engine_->SetPrinter().ShowSetupDialog(parent_);
}

TPrinterSetting TPrinter::GetPrinterSetting() const {
    const TplSetPrinter& settings = engine_->SetPrinter();
    return {settings.PaperNumber(), settings.OrientationByte(), settings.PaperBin()};
}

bool AskPaperOrientation(bool& landscape) {
    const auto& m = Translation::TransString().GetVesmiraIni()->Message;
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(m.PaperOrientation),
                    QString::fromStdString(m.PaperOrientationQuestion), QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("PaperOrientationBox"));
    QPushButton* portrait =
        box.addButton(QString::fromStdString(m.PaperPortrait), QMessageBox::AcceptRole);
    portrait->setObjectName(QStringLiteral("PortraitButton"));
    QPushButton* wide =
        box.addButton(QString::fromStdString(m.PaperLandscape), QMessageBox::AcceptRole);
    wide->setObjectName(QStringLiteral("LandscapeButton"));
    // Escape and closing the window cancel: an escape button of their own,
    // never shown, so that neither counts as one of the two answers.
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    cancel->hide();
    box.setEscapeButton(cancel);
    box.setDefaultButton(portrait);
    box.exec();
    if (box.clickedButton() == portrait) {
        landscape = false;
        return true;
    }
    if (box.clickedButton() == wide) {
        landscape = true;
        return true;
    }
    return false;
}

void ShowPrintedNotice() {
    Message::TInfoDialog dialog;
    dialog.Show(Translation::TransString().GetVesmiraIni()->Message.CompletePrint);
}

bool PrintWithNotice(TPrinter& printer) {
    const bool printed = printer.Print();
    if (printed) {
        ShowPrintedNotice();
    }
    return printed;
}

} // namespace Common::Print
