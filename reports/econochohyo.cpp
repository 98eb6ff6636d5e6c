/*
 * Turns the economics model's monthly series into table items, one text per cell, and writes that
 * table to a CSV file or draws it on a canvas. BuildRows fills it: it merges the power and charge
 * series, drops the months outside the priced period, refreshes the channel names and then
 * replaces the items. Columns refer to items by number, item 0 being the month and item n channel
 * n - 1, so a column can show another channel without the data being touched. The summaries, the
 * file and the printed page show the last BuildRows result, so that call comes first.
 */
#include "reports/econochohyo.h"

#include "core/canvas.h"
#include "core/csv.h"
#include "economics/econo.h"
#include "localisation/transstring.h"
#include "reports/reportcsv.h"
#include "yield/resultrow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// "%.12f": the cells keep the value; the column's decimals round it when shown.
std::string EconoCellText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.12f", value);
    return buffer;
}

namespace econochohyo_detail {

// The month (1..12) holds records of the covered period.
bool MonthCovered(const TCoveredPeriod& covered, int month) {
    const int first = covered.first.GetMonth();
    const int last = covered.last.GetMonth();
    const int years = covered.last.GetYear() - covered.first.GetYear();
    // Once the last month reaches the first one again, no month is left out: March 2020 to March
    // 2021 touches all twelve. A difference of two calendar years always does, even December 2019
    // to January 2021.
    if (years > 1 || (years == 1 && last >= first)) {
        return true;
    }
    if (years == 1) {
        // The span wraps over the new year, hence the "or": November to February takes months 11,
        // 12, 1 and 2.
        return month >= first || month <= last;
    }
    return month >= first && month <= last;
}

} // namespace econochohyo_detail

} // namespace

TEconoChohyo::TEconoChohyo(TEcono* econo) : econo_(econo) {
    plainSummary = 1;
    // Comes before the layout, which takes its captions from the channel list filled here.
    InitColumns();
    items.assign(kItemCount, Tchoitem());
    MakeStandardLayout();
    rowCount = 0;
}

TEconoChohyo::TEconoChohyo(const TEconoChohyo& other) : Tchohyo() {
    *this = other;
}

// The copy constructor goes through here as well, so a new field that belongs to the report's
// state has to be added to this list. The model pointer is shared between the copies, not cloned.
TEconoChohyo& TEconoChohyo::operator=(const TEconoChohyo& other) {
    if (this != &other) {
        // The printed table and the progress receiver stay this report's own.
        columnCount = other.columnCount;
        rowCount = other.rowCount;
        items = other.items;
        columns = other.columns;
        plainSummary = other.plainSummary;
        inverterIndex = other.inverterIndex;
        econo_ = other.econo_;
        channels_ = other.channels_;
        title_ = other.title_;
    }
    return *this;
}

TEconoChohyo::~TEconoChohyo() = default;

std::vector<TFieldConfig> TEconoChohyo::StandardHeadings(int32_t item) const {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    TFieldConfig heading;
    if (item == 0) {
        heading.SetTitle(ini.Report.Time);
        heading.SetUnit(ini.Report.Hour_Min);
        TFieldConfig filled;
        filled.SetTitle(ini.Common.Term);
        filled.SetUnit(ini.Unit.Unit);
        return {heading, filled};
    }
    if (!econo_ || item < 1 || item > kChannelCount) {
        return {};
    }
    Tch header;
    econo_->SetReportSeriesHeader(header);
    // The model's header may hold fewer channels than the layout has columns; an item beyond them
    // has no standard heading.
    if (item > header.chCount) {
        return {};
    }
    heading.SetTitle(header.names[static_cast<std::size_t>(item - 1)]);
    heading.SetUnit(header.units[static_cast<std::size_t>(item - 1)]);
    return {heading};
}

void TEconoChohyo::MakeStandardLayout() {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    columns.clear();
    TFieldConfig month;
    month.SetItemNo(0);
    month.SetTitle(ini.Report.Time);
    month.SetUnit(ini.Report.Hour_Min);
    month.SetDecimals(0);
    month.SetSummaryKind(0);
    columns.push_back(month);
    for (int c = 0; c < kChannelCount; ++c) {
        TFieldConfig setting;
        setting.SetItemNo(c + 1);
        // Without a model the channel list is empty; the column still gets its place, with a blank
        // title and unit.
        const Tch_name* entry =
            c < static_cast<int>(channels_.size()) ? &channels_[static_cast<size_t>(c)] : nullptr;
        setting.SetTitle(entry ? entry->name : std::string());
        setting.SetUnit(entry ? entry->unit : std::string());
        // Generation, generation per kW and load show two decimals, the three charges none.
        setting.SetDecimals(c < 3 ? 2 : 0);
        setting.SetSummaryKind(7);
        columns.push_back(setting);
    }
    // The count has to follow the vector, since the loops over the columns run on columnCount.
    columnCount = static_cast<int32_t>(columns.size());
}

void TEconoChohyo::InitColumns() {
    title_.clear();
    // Without a model only the title is emptied; channels read earlier stay.
    if (!econo_) {
        return;
    }
    Tch header;
    econo_->SetReportSeriesHeader(header);
    channels_.clear();
    // The second limit keeps the channels within the items, which have room for kChannelCount of
    // them beside the month.
    for (int c = 0; c < header.chCount && c < kChannelCount; ++c) {
        Tch_name entry;
        entry.name = header.names[static_cast<size_t>(c)];
        entry.unit = header.units[static_cast<size_t>(c)];
        entry.channel = c;
        channels_.push_back(entry);
    }
    ApplyChannelUnits();
}

void TEconoChohyo::ApplyChannelUnits() {
    for (int k = 1; k < columnCount; ++k) {
        // A column showing item 3 takes the unit of channels_[2]. The month item gives -1 and is
        // passed over, as is a number beyond the list.
        const int channel = columns[static_cast<size_t>(k)].GetItemNo() - 1;
        if (channel >= 0 && channel < static_cast<int>(channels_.size())) {
            SetColumnUnit(k, channels_[static_cast<size_t>(channel)].unit);
        }
    }
}

void TEconoChohyo::CollectMonthlyRows(std::vector<Tch>& out, const std::vector<Tch>& power,
                                      const std::vector<Tch>& charges, double capacity) {
    std::vector<Tch> rows;
    // The series are paired by position and only the power row's time is kept, so both must run
    // through the same months in the same order.
    const size_t n = std::min(power.size(), charges.size());
    rows.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Tch row;
        row.chCount = kChannelCount;
        row.time = power[i].time;
        row.values[0] = power[i].values[0];
        // A generation of 1200 with a capacity of 4 gives 300.
        row.values[1] = capacity != 0.0 ? power[i].values[0] / capacity : 0.0;
        row.values[2] = power[i].values[1];
        row.values[3] = power[i].values[2];
        row.values[4] = charges[i].values[0];
        row.values[5] = charges[i].values[1];
        rows.push_back(row);
    }
    // Handed over only when complete: if a copy throws, out keeps its old rows. It also lets out
    // be one of the two input series.
    out.swap(rows);
}

void TEconoChohyo::BuildRows(double capacity) {
    if (!econo_) {
        return;
    }
    std::vector<Tch> rows;
    try {
        CollectMonthlyRows(rows, econo_->MonthlySeries, econo_->ChargeSeries, capacity);
    } catch (...) {
        return;
    }
    // A run of less than a year priced only the months it ran: the others
    // are no months of the result, and would make its mean one of twelve.
    const TCoveredPeriod& covered = econo_->PricedPeriod;
    if (!CoversWholeYear(covered)) {
        std::erase_if(rows, [&](const Tch& row) {
            const int month = row.time.GetMonth();
            // The first test goes by calendar months alone, the second by how much of the month
            // was run. Being negated, it drops a share that is not a number as well as a zero one.
            return !econochohyo_detail::MonthCovered(covered, month) ||
                   !(CoveredShareOfMonth(covered, month) > 0.0);
        });
    }
    // Done only after the rows have been collected, so a failure above leaves names and items
    // untouched. It also empties the title on each rebuild.
    InitColumns();
    // Fresh items before the check for no rows, so that an empty result keeps no cells of an
    // earlier run.
    items.assign(kItemCount, Tchoitem());
    const int n = static_cast<int>(rows.size());
    if (n == 0) {
        rowCount = 0;
        return;
    }
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    // A filled table heads its first column differently from the bare layout; these are the second
    // of the two headings that StandardHeadings gives for item 0.
    if (!columns.empty()) {
        columns[0].SetTitle(ini.Common.Term);
        columns[0].SetUnit(ini.Unit.Unit);
    }
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (const Tch& row : rows) {
        texts.push_back(Translation::TransString().GetMonthName(row.time.GetMonth()));
    }
    items[0].SetValues(texts);
    items[0].SetText(true);
    // Channel c goes to item c + 1, because item 0 holds the month names. The row count of every
    // item filled here is the same n that rowCount takes below.
    for (int c = 0; c < rows.front().chCount && c < kChannelCount; ++c) {
        texts.clear();
        for (const Tch& row : rows) {
            texts.push_back(EconoCellText(row.values[static_cast<size_t>(c)]));
        }
        items[static_cast<size_t>(c + 1)].SetValues(texts);
    }
    rowCount = n;
}

bool TEconoChohyo::GetFieldConfig(int column, int32_t& channel, bool& inUse, int32_t& countingType,
                                  int32_t& digits, std::string& unit, std::string& name) const {
    int32_t item = 0;
    if (!GetColumn(column, item, name, unit, digits, countingType, inUse)) {
        return false;
    }
    channel = item - 1;
    return true;
}

void TEconoChohyo::SetFieldConfig(int column, int32_t channel, bool inUse, int32_t countingType,
                                  int32_t digits, const std::string& unit,
                                  const std::string& name) {
    if (column <= 0) {
        return;
    }
    SetColumn(column, channel + 1, name, unit, digits, countingType, inUse);
}

std::string TEconoChohyo::GetMaxTimeText(int column) const {
    const int row = GetMaxRow(column);
    if (row < 0 || row >= rowCount) {
        return {};
    }
    // Column 0 is read as the month label of that row, which is why SetFieldConfig refuses to
    // change that column.
    return GetCellText(0, row);
}

std::string TEconoChohyo::PriceNotice() const {
    return econo_ ? econo_->PriceNotice() : std::string();
}

std::string TEconoChohyo::MoneyNotice() const {
    return econo_ ? econo_->MoneyNotice() : std::string();
}

std::string TEconoChohyo::TypeText() const {
    const std::string period = econo_ ? econo_->PeriodNotice() : std::string();
    // An empty notice means that the run was not cut short, or that there is no model; both are
    // headed as annual.
    return period.empty() ? Translation::TransString().GetVesmiraIni()->Report.Yearlydate : period;
}

std::string TEconoChohyo::TitleLine() const {
    const std::string notice = MoneyNotice();
    if (notice.empty()) {
        return title_;
    }
    // Title "A" and notice "B" give "A (B)"; a notice without a title stands alone, without
    // brackets.
    return title_.empty() ? notice : title_ + " (" + notice + ")";
}

void TEconoChohyo::AddTitleRows(TCsv& table, int& row) const {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    // The report's type, as the window heads it ("[Annual]" or the months
    // run), then the prices it was priced with when they are named.
    table.SetCell(0, row, ReportCsvCell(ini.Report.ReportName));
    table.SetCell(1, row, ReportCsvCell(TypeText()));
    if (const std::string prices = PriceNotice(); !prices.empty()) {
        table.SetCell(2, row, ReportCsvCell(prices));
    }
    // Moves the caller's line number on, so that the next block starts below this one.
    ++row;
}

void TEconoChohyo::AddSummaryRows(TCsv& table, int& row) const {
    const auto& report = Translation::TransString().GetVesmiraIni()->Report;
    table.SetCell(0, row, ReportCsvCell(report.MaxValue));
    table.SetCell(0, row + 1, ReportCsvCell(report.MaxTime));
    table.SetCell(0, row + 2, ReportCsvCell(report.MeanValue));
    table.SetCell(0, row + 3, ReportCsvCell(report.SumValue));
    static const std::vector<double> kNoAreas;
    // The four lines are filled column by column. Column 0 is left out, as its cells hold the
    // labels written above.
    for (int f = 1; f < columnCount; ++f) {
        table.SetCell(f, row, ReportCsvCell(GetMaxText(f)));
        table.SetCell(f, row + 1, ReportCsvCell(GetMaxTimeText(f)));
        table.SetCell(f, row + 2, ReportCsvCell(GetMeanText(f, kNoAreas, 0.0)));
        table.SetCell(f, row + 3, ReportCsvCell(GetSumText(f)));
    }
    row += 4;
}

bool TEconoChohyo::SaveCsv(const std::string& fileName) {
    TCsv table;
    // The running line number passed through the four calls below; their order is the order of the
    // blocks in the file.
    int row = 0;
    AddTitleRows(table, row);
    AddHeadingRows(table, row);
    AddDataRows(table, row);
    AddSummaryRows(table, row);
    return WriteReportCsv(table, fileName, 0);
}

void TEconoChohyo::PrintPage(TCanvas& printer, const TRect& rect) {
    // A font height can be negative, so its size is taken without the sign. At a height of -20 the
    // table starts 24 below the top, which leaves the strip for the title.
    const int h0 = std::abs(printer.Font.Height());
    const int tableTop = static_cast<int>(rect.top + 1.2 * h0);
    const TRect tableRect{rect.left, tableTop, rect.right, rect.bottom};
    printedTable.SetupPrinter(printer, tableRect);
    printedTable.Build(items, columns, columnCount, rowCount, plainSummary, 0.0, {}, -1, true);
    printedTable.PrintOut(tableRect);
    // Measured again after the table has been printed, so that the title is placed by the font in
    // force now.
    const int h1 = std::abs(printer.Font.Height());
    // The title with a stopped run's notice is long: the whole line, its
    // font made smaller until it fits the page's width.
    const std::string title = TitleLine();
    const int saved = printer.Font.Height();
    // One step towards zero shrinks the font whatever its sign: -12 becomes -11, 12 becomes 11.
    // The stop at height 1 ends the loop even for a line that never fits.
    while (printer.TextWidth(title) > rect.right - rect.left &&
           std::abs(printer.Font.Height()) > 1) {
        const int h = printer.Font.Height();
        printer.Font.SetHeight(h < 0 ? h + 1 : h - 1);
    }
    // Placed with the height from before the shrinking, so a smaller title still starts at the top
    // of its strip.
    printer.TextOut(rect.left, tableTop - static_cast<int>(1.2 * h1), title);
    // The canvas belongs to the caller, who gets the font height back as it was before the
    // shrinking.
    printer.Font.SetHeight(saved);
}

void TEconoChohyo::Print(TCanvas& canvas, TRect rect) {
    const int g = static_cast<int>(std::fabs(canvas.Font.Height() * 1.2));
    // Clears the whole rectangle including the heading strip, so the caller has to draw the
    // heading after this call, not before it.
    ClearReportArea(canvas, rect);
    Tchohyo::Print(canvas, TRect{rect.left, rect.top + g, rect.right, rect.bottom});
}
