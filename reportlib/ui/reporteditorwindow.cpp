/*
 * Ties a designer window to the editor that customises it, and loads picture files for that
 * editor. The constructor fills the editor's service members with lambdas that open the preview,
 * output and add-object dialogs over the window, and routes the window's Show event back to
 * FormShow. These lambdas hold plain pointers and references between the two objects, so the order
 * of teardown matters.
 */
#include "reportlib/ui/reporteditorwindow.h"

#include "reportlib/engine/reportfile.h"
#include "reportlib/ui/adddialog.h"
#include "reportlib/ui/hostinfo.h"
#include "reportlib/ui/reportdesigner.h"
#include "reportlib/ui/reportpreview.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace Report::Ui {

bool ReadPictureFile(const std::string& path, Engine::TGraphic& graphic, std::string& error) {
    const QString name = QString::fromStdString(path);
    if (!QFileInfo(name).isFile()) {
        error = "File does not exist.";
        return false;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString().toStdString();
        return false;
    }
    // Tested before readAll, so an oversized file is never loaded into memory.
    if (file.size() > static_cast<qint64>(Engine::ReportPictureByteLimit)) {
        error = "画像が大きすぎます。";
        return false;
    }
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format().toLower();
    const QSize size = reader.size();
    if (format.isEmpty() || !reader.canRead()) {
        error = "画像として読めないファイルです。";
        return false;
    }
    // Checks the announced dimensions before decoding, at four bytes a pixel, because a small file
    // can unpack to a huge bitmap: 10000 by 10000 counts as 400,000,000 bytes. The cast to double
    // keeps the product from overflowing int. A format that announces no size skips this test.
    if (size.isValid() &&
        static_cast<double>(size.width()) * size.height() * 4 > Engine::ReportPictureByteLimit) {
        error = "画像が大きすぎます。";
        return false;
    }
    // Decoded even when the original bytes will be kept, so a file with a good header but a
    // damaged body is refused here.
    const QImage image = reader.read();
    if (image.isNull()) {
        error = reader.errorString().toStdString();
        return false;
    }
    const std::string kept = format == "jpg" ? "jpeg" : format.toStdString();
    if (kept == "png" || kept == "jpeg" || kept == "bmp" || kept == "gif") {
        graphic = Engine::TGraphic::PictureFile(kept, bytes.toStdString());
        return true;
    }
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    graphic = Engine::TGraphic::PictureFile("png", png.toStdString());
    return true;
}

// Members are initialised in the order the header declares them: the window comes first because
// questions_ and form_ are both built on it.
TReportEditorWindow::TReportEditorWindow(Engine::TReport& report, QWidget* parent)
    : designer_(std::make_unique<ReportDesigner>(report, parent ? parent : Custom::HostWindow())),
      questions_(designer_.get()), form_(std::make_unique<Custom::TReportEditorForm>(*designer_)) {
    if (const QIcon* icon = Custom::HostIcon()) {
        designer_->setWindowIcon(*icon);
    }
    Custom::TReportEditorForm& form = *form_;
    UseQtServices(form, questions_);
    form.ReadPictureFile = ReadPictureFile;
    ReportDesigner* window = designer_.get();
    form.PreviewService = [window](Custom::TReportEditorForm& f) { PreviewReport(f, window); };
    form.OutputService = [window](Custom::TReportEditorForm& f, bool print) {
        OutputReport(f, print, window);
    };
    form.AddDialogService = [window](Custom::TReportEditorForm& f, Custom::TAddDialogForm kind,
                                     Engine::TReportObject* object) {
        RunAddDialog(f, window, kind, object);
    };
    designer_->Events().Show = [&form] { form.FormShow(); };
}

TReportEditorWindow::~TReportEditorWindow() {
    // The window first: its last events still reach a whole editor.
    designer_.reset();
    // Left to itself, the compiler would destroy the members in reverse order, form_ first, and
    // the window's Show handler would refer to a dead editor.
    form_.reset();
}

} // namespace Report::Ui
