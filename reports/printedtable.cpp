/*
 * Turns the report's items and column settings into a grid of cells ready to be drawn: headings,
 * one row per result row, then the maximum, its time, the mean and the sum. Build clears and sizes
 * the grid, then fills it column by column. The item number of a column leads to its values, and
 * its summary kind decides which summary cells get a figure. The first column supplies the summary
 * labels and, through its item, the times of the maxima. The power report sets up its printer or
 * canvas before Build and draws afterwards.
 */
#include "reports/printedtable.h"

#include "localisation/transstring.h"
#include "reports/reportsummary.h"

#include <algorithm>

namespace {
namespace printedtable_detail {

void Box(TPrintedChohyoCell& cell) {
    cell.LineTop = 1;
    cell.LineBottom = 1;
    cell.LineLeft = 1;
    cell.LineRight = 1;
}

// Marks the cell as text, overriding the kind taken from the item, so that a blank is not handled
// as a number.
void SetEmptyText(TPrintedChohyoCell& cell) {
    cell.Text.clear();
    cell.IsText = true;
}

// An item number outside the list gives null; the column then keeps its place and headings, with
// blank cells below.
const Tchoitem* ItemAt(const std::vector<Tchoitem>& items, int k) {
    return k >= 0 && k < static_cast<int>(items.size()) ? &items[static_cast<size_t>(k)] : nullptr;
}

} // namespace printedtable_detail
} // namespace

void TPrintedChohyo::Build(const std::vector<Tchoitem>& items,
                           const std::vector<TFieldConfig>& settings, int columnCount, int rowCount,
                           int32_t plainSummary, double moduleArea,
                           const std::vector<double>& moduleAreas, int inverterIndex,
                           bool hourlyWeather) {
    namespace detail = printedtable_detail;
    const auto& texts = Translation::TransString().GetVesmiraIni()->Report;
    const std::string labels[kSummaryRows] = {texts.MaxValue, texts.MaxTime, texts.MeanValue,
                                              texts.SumValue};

    // Never more columns than there are settings: 12 asked for with 10 settings gives 10, and a
    // negative count gives none.
    ColCount = std::max(0, std::min(columnCount, static_cast<int>(settings.size())));
    const int n = std::max(0, rowCount);
    RowCount = n + kHeadingRows + kSummaryRows;
    // Assigning fresh columns and cells drops texts and lines of an earlier build, which matters
    // because the code below sets only some fields of a cell.
    Cols.assign(static_cast<size_t>(ColCount), TPrintedChohyoCol{});
    for (TPrintedChohyoCol& col : Cols) {
        col.Cells.assign(static_cast<size_t>(RowCount), TPrintedChohyoCell{});
    }

    const TSummaryRules rules = PrintedSummaryRules(plainSummary);
    TSummaryContext context;
    context.moduleArea = moduleArea;
    context.moduleAreas = moduleAreas;
    context.inverterIndex = inverterIndex;
    context.hourlyWeather = hourlyWeather;

    // The row labels: the time of a maximum is the label of its row.
    const Tchoitem* labelItem =
        ColCount > 0 ? detail::ItemAt(items, settings[0].GetItemNo()) : nullptr;
    const int labelDecimals = ColCount > 0 ? settings[0].GetDecimals() : 0;

    const int maxRow = n + kHeadingRows;
    const int timeRow = maxRow + 1;
    const int meanRow = maxRow + 2;
    const int sumRow = maxRow + 3;

    for (int i = 0; i < ColCount; ++i) {
        const TFieldConfig& setting = settings[static_cast<size_t>(i)];
        const int k = setting.GetItemNo();
        const int d = setting.GetDecimals();
        const Tchoitem* item = detail::ItemAt(items, k);
        TPrintedChohyoCol& col = Cols[static_cast<size_t>(i)];
        std::vector<TPrintedChohyoCell>& cells = col.Cells;
        col.SummaryKind = setting.GetSummaryKind();

        cells[0].Text = setting.GetTitle();
        cells[1].Text = setting.GetUnit();
        for (int r = 0; r < kHeadingRows; ++r) {
            cells[static_cast<size_t>(r)].IsText = true;
            cells[static_cast<size_t>(r)].Decimals = 0;
            detail::Box(cells[static_cast<size_t>(r)]);
        }

        // Data cells get side lines only, unlike the fully boxed headings and summary. An item
        // with fewer values than the table has rows leaves the rest blank.
        for (int j = 0; j < n; ++j) {
            TPrintedChohyoCell& cell = cells[static_cast<size_t>(kHeadingRows + j)];
            cell.LineLeft = 1;
            cell.LineRight = 1;
            cell.Decimals = d;
            if (item && j < item->GetCount()) {
                cell.Text = item->GetValues()[static_cast<size_t>(j)];
                cell.IsText = item->IsText();
            } else {
                detail::SetEmptyText(cell);
            }
        }

        for (int r = maxRow; r <= sumRow; ++r) {
            TPrintedChohyoCell& cell = cells[static_cast<size_t>(r)];
            detail::Box(cell);
            // This row shows a row label and not a value of the column, so it takes its text kind
            // and decimals from the label column.
            if (r == timeRow) {
                cell.IsText = labelItem ? labelItem->IsText() : true;
                cell.Decimals = labelDecimals;
            } else {
                cell.IsText = item ? item->IsText() : true;
                cell.Decimals = d;
            }
        }

        if (i == 0) {
            for (int r = 0; r < kSummaryRows; ++r) {
                cells[static_cast<size_t>(maxRow + r)].Text = labels[r];
            }
            continue;
        }

        const int kind = col.SummaryKind;
        const bool wantMax = SummaryHasMax(kind);
        const bool wantMean = SummaryHasMean(kind);
        const bool wantSum = SummaryHasSum(kind);
        // The summary below needs an item, so a column without one is blanked and left here.
        if (!item) {
            for (int r = maxRow; r <= sumRow; ++r) {
                detail::SetEmptyText(cells[static_cast<size_t>(r)]);
            }
            continue;
        }
        const TColumnSummary summary = SummarizeItem(items, k, rules, context);
        TPrintedChohyoCell& maxCell = cells[static_cast<size_t>(maxRow)];
        TPrintedChohyoCell& timeCell = cells[static_cast<size_t>(timeRow)];
        TPrintedChohyoCell& meanCell = cells[static_cast<size_t>(meanRow)];
        TPrintedChohyoCell& sumCell = cells[static_cast<size_t>(sumRow)];
        if (wantMax) {
            maxCell.Text = FormatReportValue(summary.max, d);
            // A column that wants a maximum but has no values shows the no-value text as its time.
            // Otherwise the row of the maximum, counted from 0 without the headings, picks the
            // label: row 3 takes the fourth. A row outside the labels leaves the cell blank.
            if (summary.withoutValues) {
                timeCell.Text = kNoValueText;
            } else if (labelItem && summary.maxRow >= 0 && summary.maxRow < labelItem->GetCount()) {
                timeCell.Text = labelItem->GetValues()[static_cast<size_t>(summary.maxRow)];
            } else {
                detail::SetEmptyText(timeCell);
            }
        } else {
            detail::SetEmptyText(maxCell);
            detail::SetEmptyText(timeCell);
        }
        // For the mean and the sum alike, a blank cell means that the kind of column has no such
        // figure, while the no-value text means that it has one but there was nothing to compute
        // it from.
        if (wantMean) {
            meanCell.Text =
                summary.withoutValues ? kNoValueText : FormatReportValue(summary.mean, d);
        } else {
            detail::SetEmptyText(meanCell);
        }
        if (wantSum) {
            sumCell.Text = summary.withoutValues ? kNoValueText : FormatReportValue(summary.sum, d);
        } else {
            detail::SetEmptyText(sumCell);
        }
    }
}
