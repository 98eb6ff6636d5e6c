/*
 * Draws the report's pages through RenderPage into a PDF held in memory and writes the finished
 * bytes to disk in one step. A sheet's layout has to be set before that sheet begins: the first
 * one before the painter starts, later ones before newPage. Each failure passes through one
 * lambda, which adds the path to the message if the caller wants it and returns false.
 */
#include "reportlib/ui/reportpdf.h"

#include "reportlib/engine/reportmodel.h"
#include "reportlib/ui/pagerenderer.h"

#include "platform/files.h"

#include <QBuffer>
#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <string_view>

namespace Report::Ui {

namespace {

QPageLayout ReportPdfLayout(const Engine::TReportPage& page) {
    // The sheet as it lies: width and height already follow the orientation.
    const bool landscape = page.Orientation == Engine::TPageOrientation::Landscape;
    // QPageSize takes the upright sheet and the orientation turns it: a page 297 wide and 210 high
    // becomes the size 210 by 297 with Landscape, which is 297 by 210 again.
    const double shortSide = std::min(page.PaperWidth, page.PaperHeight);
    const double longSide = std::max(page.PaperWidth, page.PaperHeight);
    const bool wide = page.PaperWidth > page.PaperHeight;
    // ExactMatch keeps the given millimetres; a fuzzy match could snap to a nearby standard size.
    const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, landscape || wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

bool WriteReportPdf(const Engine::TReport& report, const std::string& path, std::string* error) {
    const auto fail = [&](const char* what) {
        if (error) {
            *error = std::string(what) + path;
        }
        return false;
    };
    if (report.Pages.empty()) {
        return fail("出力するページがありません: ");
    }
    // The document is made in memory and written as every file of the
    // program: a link is written through, a read-only file refused, and a
    // failed write keeps the file that stood there.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QString::fromStdString(report.Name));
    writer.setCreator(QString());
    writer.setResolution(1200);
    writer.setPageLayout(ReportPdfLayout(report.Pages.front()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return fail("ファイルに書き込めません: ");
    }
    bool first = true;
    for (const Engine::TReportPage& page : report.Pages) {
        if (!first) {
            writer.setPageLayout(ReportPdfLayout(page));
            writer.newPage();
        }
        first = false;
        // UseLayoutUnits changes the painter's coordinates, so each page is wrapped in save and
        // restore and starts from the same state.
        painter.save();
        UseLayoutUnits(painter, writer);
        RenderPage(painter, page);
        painter.restore();
    }
    // The closing part of the PDF is written by end(), so the bytes are complete only after it has
    // succeeded.
    if (!painter.end()) {
        return fail("ファイルに書き込めません: ");
    }
    buffer.close();
    if (!Platform::Files::WriteFileAtomically(
            path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        return fail("ファイルに書き込めません: ");
    }
    return true;
}

} // namespace Report::Ui
