#pragma once
// The save and open filters of the string table ("Text|*.a;*.b|...") as Qt
// name filters ("Text (*.a *.b)"); a text that already ends in its patterns
// in brackets is kept as it is.

#include <QStringList>

#include <string>

class QWidget;

QStringList QtNameFilters(const std::string& filter);

// The result windows' export question: a save dialog over the filters,
// starting in folder when the export start folder's rule takes it, whose
// second filter is the workbook (.xlsx, added to a name without it) and the
// others CSV (or the extension given, added to a name without one); a
// read-only file is asked for again, and an existing one is replaced only
// when the user says so, asked about the file that is written. An empty
// path: cancelled.
struct TExportChoice {
    std::string path;
    int filterIndex = 1; // counted from 1
};
TExportChoice RunExportSaveDialog(QWidget* parent, const std::string& folder,
                                  const std::string& filter, const std::string& extension = "csv");

// The question where a print without a printer writes its PDF file: a save
// dialog starting in the export start folder (core/exportfolder.h) with the
// proposed file name, asking before it replaces a file; a read-only file is
// asked for again. Empty: cancelled.
std::string RunPrintFileDialog(QWidget* parent, const std::string& proposedName);
