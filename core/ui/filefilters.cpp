/*
 * Converts filter strings for Qt and runs the two save dialogs that return a path to write to.
 * Both dialogs loop: a refused file opens the same dialog object again, and the loop ends with a
 * usable path or with cancel. They differ in who asks before replacing a file: the export dialog
 * does it itself once the name is complete, the print dialog leaves it to Qt.
 */
#include "core/ui/filefilters.h"

#include "core/exportfolder.h"
#include "core/message.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QString>

QStringList QtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read in pairs of text and patterns: "Data|*.csv;*.txt|All|*" gives "Data (*.csv
    // *.txt)" and "All (*)". A last text without patterns is dropped.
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
                                  const std::string& filter, const std::string& extension) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = QtNameFilters(filter);
    dialog.setNameFilters(filters);
    dialog.setDirectory(QString::fromStdString(Common::ExportStartFolder(folder)));
    // The question before replacing a file is asked below, about the file
    // that is then written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        // indexOf counts from 0 and the result from 1, so the second filter gives 1 + 1 = 2, the
        // value tested for the workbook below.
        const int filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
        QString chosen = dialog.selectedFiles().front();
        // The workbook filter always writes a workbook; a name without an
        // extension takes its filter's.
        if (filterIndex == 2 && !chosen.endsWith(QStringLiteral(".xlsx"))) {
            chosen += QStringLiteral(".xlsx");
        } else if (QFileInfo(chosen).suffix().isEmpty()) {
            // Only a name with no suffix is completed: "out" becomes "out.csv" with the default
            // extension, while "out.txt" stays.
            chosen += QStringLiteral(".") + QString::fromStdString(extension);
        }
        const QFileInfo file(chosen);
        if (file.exists()) {
            // A read-only file is not written over; the dialog asks again.
            if (!file.isWritable()) {
                continue;
            }
            const std::string question = Localisation::FormatText(
                Translation::Texts().Message.ReplaceFile, chosen.toStdString());
            // Any answer but yes leads back to the dialog, not to a cancelled export.
            if (Message::TDataLossQuestion().Show(question) != Message::mrYes) {
                continue;
            }
        }
        return {chosen.toStdString(), filterIndex};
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
    // Qt adds the suffix before its own question about replacing, so "plan" is asked about as
    // "plan.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(QString::fromStdString(Common::ExportStartFolder()));
    // Selected after the directory is set, so that a bare file name is taken in that folder.
    dialog.selectFile(QString::fromStdString(proposedName));
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString chosen = dialog.selectedFiles().front();
        // Existence is tested first because isWritable is false for a file that is not there, and
        // every new name would be refused.
        if (QFileInfo::exists(chosen) && !QFileInfo(chosen).isWritable()) {
            continue;
        }
        return chosen.toStdString();
    }
    return {};
}
