/*
 * Turns report values into shown cells, sizes columns for them, and carries out exports and
 * printing through callables the windows pass in. FitColumns measures the texts as they stand in
 * both grids, so it belongs after the cells are filled. For an export, AskExportTarget settles the
 * path and filter before SaveCsvOrWorkbook runs the caller's CSV writer. No state is kept between
 * calls; TPageContent holds only its engine and its drawing.
 */
#include "reports/ui/reportwindowparts.h"

#include "core/excel.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/ui/printengine.h"
#include "core/ui/stringgrid.h"
#include "localisation/transstring.h"
#include "reports/powerchohyo.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace ReportWindow {

namespace {

// The number a whole cell text reads as; false for "", "---" and any text
// with something after the number.
bool ReadWholeNumber(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    // strtod reports overflow through errno and never clears it, so an old error would reject a
    // good number. The end pointer must reach the end of the text: "12 kW" stops early and "---"
    // stops at its start, so both stay text.
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
}

} // namespace

TStringGrid* MakeGrid(QWidget* parent, const char* name) {
    auto* grid = new TStringGrid(parent);
    grid->setObjectName(QString::fromUtf8(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setDefaultSectionSize(64);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    return grid;
}

std::string ShownCell(const std::string& text, int decimals) {
    double value = 0.0;
    return ReadWholeNumber(text, value) ? FormatNumber(value, decimals) : text;
}

void FitColumns(TStringGrid& rows, TStringGrid& statistics, int padding, int minimum,
                bool growOnly) {
    for (int c = 0; c < rows.ColCount(); ++c) {
        // With minimum 60, a column now 80 wide and a widest text of 58 with padding, growOnly
        // keeps 80 and otherwise the column shrinks to 60.
        int width = growOnly ? std::max(minimum, rows.columnWidth(c)) : minimum;
        for (TStringGrid* grid : {&rows, &statistics}) {
            const QFontMetrics metrics(grid->font());
            for (int r = 0; r < grid->RowCount(); ++r) {
                width = std::max(
                    width,
                    metrics.horizontalAdvance(QString::fromStdString(grid->Cells(c, r))) + padding);
            }
        }
        rows.setColumnWidth(c, width);
        statistics.setColumnWidth(c, width);
    }
}

bool AskExportTarget(const TAskSave& ask, std::string* exportFolder, std::string& path,
                     int& filterIndex) {
    if (!ask) {
        return false;
    }
    const TExportChoice choice =
        ask(exportFolder ? *exportFolder : std::string(),
            Translation::TransString().GetVesmiraIni()->FileType.CSVAndExcel);
    if (choice.path.empty()) {
        return false;
    }
    // Both results are written only once a path is chosen; after a cancel the caller's values are
    // untouched.
    filterIndex = choice.filterIndex;
    path = choice.path;
    // The workbook filter always writes a workbook.
    if (filterIndex == 2 && std::filesystem::path(path).extension() != ".xlsx") {
        // The extension is added, not exchanged: "report.csv" becomes "report.csv.xlsx".
        path += ".xlsx";
    }
    if (exportFolder) {
        *exportFolder = std::filesystem::path(path).parent_path().string();
    }
    return true;
}

bool SaveCsvOrWorkbook(const std::string& path, bool workbook,
                       const std::function<bool(const std::string&)>& writeCsv) {
    if (!workbook) {
        return writeCsv(path);
    }
    return WriteWorkbookThroughCsv(path, writeCsv);
}

void TPageContent::Draw(Common::Print::TPage& page) {
    const TRect clip = engine_.PageClipRect();
    // Page units are tenths of a millimetre: ten to the millimetre both ways.
    constexpr int kUnitsPerMm = Common::Print::kPageUnitsPerInch / 25;
    const TRect area = PowerReportPrintRect(page.GetPageWidth(), page.GetPageHeight(), clip.left,
                                            clip.top, kUnitsPerMm, kUnitsPerMm);
    if (draw_) {
        draw_(*page.GetCanvas(), area);
    }
}

} // namespace ReportWindow
