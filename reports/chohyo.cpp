/*
 * Answers a report table's cell texts and column summaries and keeps its column list consistent. A
 * lookup goes from the column to its setting through ColumnAt, then from the setting's item number
 * to the values through ItemOf; a null from either ends in an empty answer. Several columns can
 * therefore show the same item, each with its own decimals and summary kind. SetColumn and
 * PutColumn finish with RemoveUnusedColumns, which also brings columnCount back in line with the
 * list. Print hands the same items and columns to the printed table.
 */
#include "reports/chohyo.h"

#include "reports/reportsummary.h"

#include <cstddef>

Tchohyo::Tchohyo() = default;

Tchohyo::~Tchohyo() = default;

// The pointer refers into the column list, so it is no longer valid once a column has been added
// or erased.
const TFieldConfig* Tchohyo::ColumnAt(int column) const {
    if (column < 0 || column >= static_cast<int>(columns.size())) {
        return nullptr;
    }
    return &columns[static_cast<size_t>(column)];
}

// The item number is an index from 0: with 15 items, 14 is the last that resolves and 15 gives
// null.
const Tchoitem* Tchohyo::ItemOf(const TFieldConfig& setting) const {
    const int k = setting.GetItemNo();
    if (k < 0 || k >= static_cast<int>(items.size())) {
        return nullptr;
    }
    return &items[static_cast<size_t>(k)];
}

std::string Tchohyo::GetColumnTitle(int column) const {
    const TFieldConfig* setting = ColumnAt(column);
    return setting ? setting->GetTitle() : std::string();
}

std::string Tchohyo::GetColumnUnit(int column) const {
    const TFieldConfig* setting = ColumnAt(column);
    return setting ? setting->GetUnit() : std::string();
}

int Tchohyo::GetColumnDecimals(int column) const {
    const TFieldConfig* setting = ColumnAt(column);
    return setting ? setting->GetDecimals() : 0;
}

std::string Tchohyo::GetCellText(int column, int row) const {
    // Comes before the range checks, so a request outside the table counts as a step too.
    if (OnProgressStep) {
        OnProgressStep();
    }
    const TFieldConfig* setting = ColumnAt(column);
    const Tchoitem* item = setting ? ItemOf(*setting) : nullptr;
    if (!item || row < 0 || row >= item->GetCount()) {
        return {};
    }
    const std::string& text = item->GetValues()[static_cast<size_t>(row)];
    // Text items and the no-value text skip the formatting, which is meant for numbers.
    if (item->IsText() || text == kNoValueText) {
        return text;
    }
    return FormatReportText(text, setting->GetDecimals());
}

std::string Tchohyo::GetMaxText(int column) const {
    const TFieldConfig* setting = ColumnAt(column);
    const Tchoitem* item = setting ? ItemOf(*setting) : nullptr;
    if (!item || !SummaryHasMax(setting->GetSummaryKind())) {
        return {};
    }
    const double value = SummaryMax(*item, setting->GetItemNo(), ReportSummaryRules(plainSummary));
    return FormatReportValue(value, setting->GetDecimals());
}

// Makes the same checks and uses the same rules as GetMaxText, so both answer for the same
// columns.
int Tchohyo::GetMaxRow(int column) const {
    const TFieldConfig* setting = ColumnAt(column);
    const Tchoitem* item = setting ? ItemOf(*setting) : nullptr;
    if (!item || !SummaryHasMax(setting->GetSummaryKind())) {
        return -1;
    }
    return SummaryMaxRow(*item, setting->GetItemNo(), ReportSummaryRules(plainSummary));
}

std::string Tchohyo::GetMeanText(int column, const std::vector<double>& areas,
                                 double totalArea) const {
    const TFieldConfig* setting = ColumnAt(column);
    const Tchoitem* item = setting ? ItemOf(*setting) : nullptr;
    if (!item || !SummaryHasMean(setting->GetSummaryKind())) {
        return {};
    }
    // Unlike the maximum and the sum, the mean gets the whole item list and this context, not just
    // the column's own item.
    TSummaryContext context;
    context.moduleArea = totalArea;
    context.moduleAreas = areas;
    context.inverterIndex = inverterIndex;
    const double value =
        SummaryMean(items, setting->GetItemNo(), ReportSummaryRules(plainSummary), context);
    return FormatReportValue(value, setting->GetDecimals());
}

std::string Tchohyo::GetSumText(int column) const {
    const TFieldConfig* setting = ColumnAt(column);
    const Tchoitem* item = setting ? ItemOf(*setting) : nullptr;
    if (!item || !SummaryHasSum(setting->GetSummaryKind())) {
        return {};
    }
    const double value = SummarySum(*item, setting->GetItemNo(), ReportSummaryRules(plainSummary));
    return FormatReportValue(value, setting->GetDecimals());
}

bool Tchohyo::GetColumn(int column, int32_t& item, std::string& title, std::string& unit,
                        int32_t& decimals, int32_t& summaryKind, bool& inUse) const {
    const TFieldConfig* setting = ColumnAt(column);
    if (!setting) {
        return false;
    }
    item = setting->GetItemNo();
    title = setting->GetTitle();
    unit = setting->GetUnit();
    decimals = setting->GetDecimals();
    summaryKind = setting->GetSummaryKind();
    inUse = setting->IsInUse();
    return true;
}

bool Tchohyo::CopyColumn(int column, TFieldConfig& setting) const {
    const TFieldConfig* source = ColumnAt(column);
    if (!source) {
        return false;
    }
    setting = *source;
    return true;
}

// With 5 columns, column 9 becomes the new column 5; no blank columns are put between. Passing
// inUse false erases the column at once and moves the later ones down by one, so a caller removing
// several must go from the last to the first.
void Tchohyo::SetColumn(int column, int32_t item, const std::string& title, const std::string& unit,
                        int32_t decimals, int32_t summaryKind, bool inUse) {
    if (column < 0) {
        return;
    }
    if (column >= static_cast<int>(columns.size())) {
        columns.emplace_back();
        column = static_cast<int>(columns.size()) - 1;
    }
    TFieldConfig& setting = columns[static_cast<size_t>(column)];
    setting.SetItemNo(item);
    setting.SetTitle(title);
    setting.SetUnit(unit);
    setting.SetDecimals(decimals);
    setting.SetSummaryKind(summaryKind);
    setting.SetInUse(inUse);
    RemoveUnusedColumns();
}

void Tchohyo::PutColumn(int column, const TFieldConfig& setting) {
    if (column < 0) {
        return;
    }
    if (column >= static_cast<int>(columns.size())) {
        columns.push_back(setting);
    } else {
        columns[static_cast<size_t>(column)] = setting;
    }
    RemoveUnusedColumns();
}

void Tchohyo::SetColumnUnit(int column, const std::string& unit) {
    if (column >= 0 && column < static_cast<int>(columns.size())) {
        columns[static_cast<size_t>(column)].SetUnit(unit);
    }
}

void Tchohyo::RemoveUnusedColumns() {
    // Runs from the end, so an erase moves only columns already checked; going upward would skip
    // the column after each erased one.
    for (size_t i = columns.size(); i-- > 0;) {
        if (!columns[i].IsInUse()) {
            columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    columnCount = static_cast<int32_t>(columns.size());
}

void ClearReportArea(TCanvas& canvas, const TRect& rect) {
    // A copy, because the next lines change the canvas's own brush.
    const TCanvasBrush brush = canvas.Brush;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clWhite;
    canvas.FillRect(rect);
    canvas.Brush = brush;
}

void Tchohyo::Print(TCanvas& canvas, TRect rect) {
    printedTable.SetupCanvas(canvas, rect);
    printedTable.Build(items, columns, columnCount, rowCount, plainSummary, 0.0, {}, inverterIndex,
                       false);
    // Must come before DrawOn, or the white would cover the table.
    ClearReportArea(canvas, rect);
    printedTable.DrawOn(canvas, rect);
}
