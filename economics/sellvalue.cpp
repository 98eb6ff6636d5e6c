/*
 * Holds a sparse price list in a map ordered by year and moves it between a binary stream and a
 * two-column grid. The ordering matters: GetValue searches it for the entry in force, and Write
 * and the collapsed grid emit the years ascending. LoadFromGrid adds to what is held, so a caller
 * that wants the grid to replace the list has to clear it first. CommitSellPriceText stands apart
 * and settles one price cell after an edit.
 */
#include "economics/sellvalue.h"

#include "core/currency.h"
#include "core/decimaltext.h"
#include "core/numformat.h"

#include <algorithm>
#include <charconv>

namespace {
namespace sellvalue_detail {

constexpr int32_t kEntryBytes = 12;

bool ReadYearText(const std::string& text, int32_t& year) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return false;
    }
    const std::size_t last = text.find_last_not_of(' ') + 1;
    const char* begin = text.data() + first;
    const char* end = text.data() + last;
    // from_chars does not accept a plus sign, so one is stepped over. Requiring the parse to reach
    // the end rejects texts such as "3a" or "1.5".
    const auto result = std::from_chars(begin + (*begin == '+' ? 1 : 0), end, year);
    return result.ec == std::errc() && result.ptr == end;
}

bool ReadPriceText(const std::string& text, double& price) {
    try {
        price = ParseNumber(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

} // namespace sellvalue_detail
} // namespace

double TSellValue::GetValue(int32_t year) const {
    // upper_bound finds the first entry after the year, so the one before it is in force. With
    // entries at 1 and 5, year 4 finds 5 and steps back to 1, while year 0 finds the first entry
    // and yields 0.
    auto it = prices_.upper_bound(year);
    if (it == prices_.begin()) {
        return 0.0;
    }
    return std::prev(it)->second;
}

int32_t TSellValue::GetStreamSize() const {
    return 4 + sellvalue_detail::kEntryBytes * static_cast<int32_t>(prices_.size());
}

void TSellValue::Write(HBINFILE file) const {
    BinWriteInt(file, static_cast<int32_t>(prices_.size()));
    for (const auto& [year, price] : prices_) {
        BinWriteInt(file, year);
        BinWriteDouble(file, price);
    }
}

bool TSellValue::Read(HBINFILE file) {
    if (BinRemaining(file) < 4) {
        BinSetError(file);
        return false;
    }
    const int32_t count = BinReadInt(file);
    // Checked before the loop so that a damaged count cannot read past the end: 30 bytes left
    // admit at most 2 entries.
    if (count < 0 || count > BinRemaining(file) / sellvalue_detail::kEntryBytes) {
        BinSetError(file);
        return false;
    }
    std::map<int32_t, double> stored;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t year = BinReadInt(file);
        stored[year] = BinReadDouble(file);
    }
    prices_ = std::move(stored);
    return true;
}

void TSellValue::ChangeDecimals(int newDecimals, int oldDecimals) {
    for (auto& entry : prices_) {
        entry.second = RoundToDecimals(entry.second, newDecimals, oldDecimals);
    }
}

void TSellValue::ShowInGrid(ISellValueGrid& grid, bool expanded, const TCurrency& currency) const {
    const int decimals = std::max(currency.DecimalPlaces, 2);
    constexpr int kShownRows = 11;
    if (!expanded && !prices_.empty()) {
        grid.SetRowCount(static_cast<int>(prices_.size()) + 1);
        grid.FitClientSize(2, kShownRows);
        int row = 1;
        for (const auto& [year, price] : prices_) {
            grid.SetCell(0, row, std::to_string(year));
            grid.SetCell(1, row, FormatFixed(price, decimals));
            ++row;
        }
        return;
    }
    grid.SetRowCount(kGridRows);
    grid.FitClientSize(2, kShownRows);
    if (!expanded) {
        return;
    }
    for (int row = 1; row < kGridRows; ++row) {
        grid.SetCell(0, row, std::to_string(row));
        auto it = prices_.find(row);
        grid.SetCell(1, row,
                     it == prices_.end() ? std::string() : FormatFixed(it->second, decimals));
    }
}

void TSellValue::LoadFromGrid(const IGridCells& grid) {
    for (int row = 1; row < grid.RowCount(); ++row) {
        const std::string priceText = grid.Cell(1, row);
        if (priceText.empty()) {
            continue;
        }
        int32_t year = 0;
        double price = 0.0;
        if (!sellvalue_detail::ReadYearText(grid.Cell(0, row), year) ||
            !sellvalue_detail::ReadPriceText(priceText, price)) {
            continue;
        }
        // try_emplace leaves an existing year alone; a plain assignment would let the last row
        // win.
        prices_.try_emplace(year, price);
    }
}

std::string CommitSellPriceText(const std::string& typed, const std::string& saved,
                                int32_t currencyDecimals) {
    if (typed.empty()) {
        return typed;
    }
    const int decimals = currencyDecimals + 2;
    // The digits are cut as text before the number is parsed. With 2 currency decimals, 4 places
    // are kept.
    const std::string cut = FormatDecimalText(typed, decimals, std::string());
    double price = 0.0;
    if (cut.empty() || !sellvalue_detail::ReadPriceText(cut, price)) {
        return saved;
    }
    return price >= 0.0 ? FormatFixed(price, decimals) : std::string();
}
