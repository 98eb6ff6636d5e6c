#pragma once
// The save and open filters of the string table ("Text|*.a;*.b|...") as Qt
// name filters ("Text (*.a *.b)"); a text that already ends in its patterns
// in brackets is kept as it is.

#include <QStringList>

#include <string>

class QWidget;

QStringList QtNameFilters(const std::string& filter);

// The result windows' export question: a save dialog over the filters,
// starting in folder, whose second filter is the workbook (.xlsx) and the
// others CSV; a read-only file is asked for again. An empty path: cancelled.
struct TExportChoice {
    std::string path;
    int filterIndex = 1; // counted from 1
};
TExportChoice RunExportSaveDialog(QWidget* parent, const std::string& folder,
                                  const std::string& filter);
