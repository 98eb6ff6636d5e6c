#include "core/ui/filefilters.h"

#include "core/exportfolder.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QString>

QStringList QtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString& text = parts[i];
        filters.push_back(text.contains(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))
                              ? text
                              : text + QStringLiteral(" (") + patterns + QStringLiteral(")"));
    }
    return filters;
}

TExportChoice RunExportSaveDialog(QWidget* parent, const std::string& folder,
                                  const std::string& filter) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = QtNameFilters(filter);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setDirectory(QString::fromStdString(Common::ExportStartFolder(folder)));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, filters](const QString& f) {
                         dialog.setDefaultSuffix(filters.indexOf(f) == 1 ? QStringLiteral("xlsx")
                                                                         : QStringLiteral("csv"));
                     });
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString chosen = dialog.selectedFiles().front();
        // A read-only file is not written over; the dialog asks again.
        if (QFileInfo::exists(chosen) && !QFileInfo(chosen).isWritable()) {
            continue;
        }
        return {chosen.toStdString(),
                static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
    }
    return {};
}

std::string RunPrintFileDialog(QWidget* parent, const std::string& proposedName) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PrintFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("PDF (*.pdf)")});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(QString::fromStdString(Common::ExportStartFolder()));
    dialog.selectFile(QString::fromStdString(proposedName));
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString chosen = dialog.selectedFiles().front();
        if (QFileInfo::exists(chosen) && !QFileInfo(chosen).isWritable()) {
            continue;
        }
        return chosen.toStdString();
    }
    return {};
}
