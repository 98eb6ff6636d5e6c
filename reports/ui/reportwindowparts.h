#pragma once
// What the report windows share: their read-only grids, the cell texts shown
// with thousands separators, column widths fitted to both grids, the export
// target question, the CSV or workbook write and the one-page print content.

#include "core/rect.h"
#include "core/ui/filefilters.h"
#include "core/ui/print.h"

#include <functional>
#include <string>

class QWidget;
class TCanvas;
class TStringGrid;

namespace ReportWindow {

// A grid of read-only cells, 20 high, range selection, the popup on request.
TStringGrid* MakeGrid(QWidget* parent, const char* name);

// A text that reads wholly as a number shown with the user's thousands
// separators and exactly decimals places; any other text as it stands.
std::string ShownCell(const std::string& text, int decimals);

// Each column of both grids as wide as its widest text in either plus
// padding, at least minimum; with growOnly never narrower than the rows
// grid's column already is.
void FitColumns(TStringGrid& rows, TStringGrid& statistics, int padding, int minimum,
                bool growOnly);

// The save question over the CSV-and-workbook filters: false when cancelled.
// The workbook filter (index 2) always gives an .xlsx path; the chosen
// folder goes to exportFolder when given.
using TAskSave = std::function<TExportChoice(const std::string& folder, const std::string& filter)>;
bool AskExportTarget(const TAskSave& ask, std::string* exportFolder, std::string& path,
                     int& filterIndex);

// writeCsv to the path, or with workbook to a temporary CSV converted into
// the workbook at the path (the temporary file removed). The conversion runs
// only on a CSV that was written; a failure of the temporary file or the
// conversion shows FailToAccess (the CSV writer shows its own).
bool SaveCsvOrWorkbook(const std::string& path, bool workbook,
                       const std::function<bool(const std::string&)>& writeCsv);

// One page: draw gets the page's canvas and the page less its unprintable
// borders, at least 15 mm on every side.
class TPageContent : public Common::Print::IContent {
public:
    using TDraw = std::function<void(TCanvas& canvas, const TRect& area)>;
    TPageContent(Common::Print::TplPrev& engine, TDraw draw)
        : engine_(engine), draw_(std::move(draw)) {}
    void Draw(Common::Print::TPage& page) override;

private:
    Common::Print::TplPrev& engine_;
    TDraw draw_;
};

} // namespace ReportWindow
