/*
 * Carries report objects over the system clipboard as bytes under the library's own MIME type.
 */
#include "reportlib/ui/reportclipboard.h"

#include "reportlib/engine/reportundo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace Report::Ui {

void CopyObjectsToClipboard(const Engine::TReportPage& page,
                            const std::vector<std::size_t>& indexes) {
    const std::string fragment = Engine::CopyObjects(page, indexes);
    auto* data = new QMimeData;
    // The size is passed along, so zero bytes inside the fragment survive. The clipboard takes
    // ownership of data in setMimeData.
    data->setData(QString::fromLatin1(ReportFragmentMimeType),
                  QByteArray(fragment.data(), static_cast<qsizetype>(fragment.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

bool PasteObjectsFromClipboard(Engine::TReport& report, Engine::TReportPage& page) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(QString::fromLatin1(ReportFragmentMimeType))) {
        return false;
    }
    // Kept in a local because the string_view below points into it while PasteObjects reads.
    const QByteArray bytes = data->data(QString::fromLatin1(ReportFragmentMimeType));
    return Engine::PasteObjects(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), report, page);
}

} // namespace Report::Ui
