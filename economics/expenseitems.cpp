#include "economics/expenseitems.h"

#include "core/csv.h"
#include "core/currency.h"
#include "core/damagedfile.h"
#include "core/message.h"
#include "localisation/formattext.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "core/decimaltext.h"
#include "core/folders.h"
#include "core/numformat.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Economy::InitialCost {

namespace {
namespace expenseitems_detail {

// The amount text as a number; false when it is not one.
bool ReadAmount(const std::string& text, double& value) {
    try {
        value = ParseNumber(text);
    } catch (const EConvertError&) {
        return false;
    }
    return std::isfinite(value);
}

// The cut amount as a number within the limit; false when it is not one.
bool CutAmount(const std::string& text, int decimals, double& value) {
    // The user's separators go first, so that the cut sees the digits alone.
    std::string plain = text;
    if (const char separator = GetThousandSeparatorChar(); separator != 0) {
        std::erase(plain, separator);
    }
    const std::string cut = FormatDecimalText(plain, decimals, plain);
    return ReadAmount(cut, value) && std::fabs(value) <= kMaxExpenseAmount;
}

// Whether a text's last line was cut short: it has no line end and holds no
// whole item as the list's writer writes each line, a name and an amount with
// every quote closed (a list saved by hand without its last line end is
// whole). An amount cut among its digits cannot be told.
bool LastLineCut(const std::string& bytes) {
    if (!TextEndsInsideALine(bytes)) {
        return false;
    }
    const std::vector<std::string> lines = Platform::TextFile::Read(bytes).Lines;
    if (lines.empty()) {
        return true;
    }
    const std::string& last = lines.back();
    std::vector<std::string> fields;
    return std::count(last.begin(), last.end(), '"') % 2 != 0 ||
           TCsv::SplitQuotedLine(last, true, fields) < 2;
}

// Whether a line of the text is one that reading skips as a comment: an item
// whose name begins with the mark, as a writer that does not quote such a
// name leaves it, would be dropped by the next save.
bool HoldsACommentLine(const std::string& bytes, char mark) {
    const std::vector<std::string> lines = Platform::TextFile::Read(bytes).Lines;
    return std::any_of(lines.begin(), lines.end(), [mark](const std::string& line) {
        return !line.empty() && line.front() == mark;
    });
}

} // namespace expenseitems_detail
} // namespace

std::string ExpenseItemFilePath() {
    return GetSettingsDir() + kExpenseItemFileName;
}

std::string NormaliseExpenseAmount(const std::string& text, const TCurrency& currency) {
    double value = 0.0;
    if (text.empty() || !expenseitems_detail::CutAmount(text, currency.DecimalPlaces, value)) {
        return std::string();
    }
    return FormatNumber(value, currency.DecimalPlaces);
}

bool ReadExpenseItemFile(const std::string& path, std::vector<TExpenseItem>& list,
                         const TCurrency& currency) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    TCsv csv;
    csv.options = {TCsv::TrailingEmptyField, TCsv::Quoted, TCsv::EmptyLinesPassed};
    if (!csv.LoadFromFile(path)) {
        return false;
    }
    std::vector<TExpenseItem> read;
    for (int row = 0; row < csv.GetRowCount() && read.size() < kMaxExpenseItems; ++row) {
        if (csv.rows[static_cast<std::size_t>(row)].cells.empty()) {
            continue;
        }
        TExpenseItem item;
        item.ItemName = csv.GetCell(0, row);
        if (item.ItemName.empty()) {
            continue;
        }
        if (csv.rows[static_cast<std::size_t>(row)].cells.size() >= 2) {
            item.Amount = NormaliseExpenseAmount(csv.GetCell(1, row), currency);
        }
        read.push_back(std::move(item));
    }
    list.insert(list.end(), read.begin(), read.end());
    return true;
}

bool ExpenseItemFileIsWhole(const std::string& path) {
    std::string bytes;
    const Platform::Files::TFileRead outcome = Platform::Files::ReadFile(path, bytes);
    if (outcome.IsAbsent()) {
        return true;
    }
    TCsv csv;
    csv.options = {TCsv::TrailingEmptyField, TCsv::Quoted, TCsv::EmptyLinesPassed};
    if (!outcome.IsRead() || !csv.LoadFromFile(path) || csv.linesNotRead > 0 ||
        expenseitems_detail::LastLineCut(bytes) ||
        expenseitems_detail::HoldsACommentLine(bytes, csv.commentChar)) {
        return false;
    }
    int named = 0;
    for (int row = 0; row < csv.GetRowCount(); ++row) {
        const auto& cells = csv.rows[static_cast<std::size_t>(row)].cells;
        const bool blank = std::all_of(cells.begin(), cells.end(),
                                       [](const std::string& cell) { return cell.empty(); });
        if (blank) {
            continue;
        }
        if (csv.GetCell(0, row).empty() || ++named > kMaxExpenseItems) {
            return false;
        }
    }
    return true;
}

bool LoadExpenseItemFile(const std::string& path, std::vector<TExpenseItem>& list,
                         const TCurrency& currency) {
    return ReadExpenseItemFile(path, list, currency);
}

bool LoadExpenseItems(std::vector<TExpenseItem>& list, const TCurrency& currency) {
    return LoadExpenseItemFile(ExpenseItemFilePath(), list, currency);
}

bool SaveExpenseItemFile(const std::string& path, const std::vector<TExpenseItem>& list) {
    if (!ExpenseItemFileIsWhole(path) && !KeepBeforeWritingAnew(path)) {
        return false;
    }
    TCsv csv;
    csv.options = {TCsv::Quoted};
    const std::size_t count = std::min<std::size_t>(list.size(), kMaxExpenseItems);
    for (std::size_t i = 0; i < count; ++i) {
        csv.SetCell(0, static_cast<int>(i), list[i].ItemName);
        csv.SetCell(1, static_cast<int>(i), list[i].Amount);
    }
    return csv.SaveToFile(path);
}

bool SaveExpenseItems(const std::vector<TExpenseItem>& list) {
    return SaveExpenseItemFile(ExpenseItemFilePath(), list);
}

void ResetExpenseItems(std::vector<TExpenseItem>& list) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->CostSetting;
    list.clear();
    for (const std::string* name :
         {&texts.EngineeringAndConstruction, &texts.MachanicalSystems,
          &texts.FoundationConstruction, &texts.Installation, &texts.DisplaySystem,
          &texts.OtherConstructionCosts, &texts.PVExpense, &texts.PowerConditonarExpense,
          &texts.SupportStructureExpense, &texts.AncillaryFacilities, &texts.MeasuringSystems,
          &texts.DisplaySystemExpense, &texts.OtherExpenses, &texts.Comsumables, &texts.TravelCost,
          &texts.OtherCosts, &texts.Discount}) {
        list.push_back({*name, std::string()});
    }
}

std::string FormatExpenseCellText(int column, const std::string& previous, const std::string& typed,
                                  const TCurrency& currency) {
    if (column != 1 || typed.empty()) {
        return typed;
    }
    double value = 0.0;
    if (!expenseitems_detail::CutAmount(typed, currency.DecimalPlaces, value)) {
        return previous;
    }
    return FormatNumber(value, currency.DecimalPlaces);
}

} // namespace Economy::InitialCost
