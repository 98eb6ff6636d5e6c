/*
 * Turns the initial-cost grid into a CSV table and back, takes older expense templates over into
 * the user's list, and finds, reads and saves the running-cost template files. Export and import
 * share one layout: a header, one record per row, then the sum, an optional tax and the grand
 * total, told apart by translated keywords in the first field. A change to BuildInitialCostCsv
 * therefore has to be matched in ClassifyCsvRow and ParseInitialCostCsv. No state is kept here
 * between calls.
 */
#include "economics/initialcostfiles.h"

#include "core/csv.h"
#include "core/currency.h"
#include "core/decimaltext.h"
#include "core/folders.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/programstate.h"
#include "core/textutil.h"
#include "economics/cost.h"
#include "economics/expenseitems.h"
#include "economics/initialcosttable.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>

namespace Economy::InitialCost {

namespace GA = GridAccessor;

namespace {
namespace initialcostfiles_detail {

const auto& EditorTexts() {
    return Translation::TransString().GetVesmiraIni()->InitialCostEditor;
}

// An empty prefix matches nothing. Otherwise a keyword left blank in the translation would turn
// every first field into a tax record or a heading.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

// The percentage the export writes: as "%g" writes it (whatever the
// process locale's decimal point) and a percent sign.
std::string PercentText(double percent) {
    char buf[64];
    const auto result =
        std::to_chars(buf, buf + sizeof buf - 1, percent, std::chars_format::general, 6);
    return std::string(buf, result.ptr) + "%";
}

double ValueOrZero(const std::string& text) {
    try {
        const double v = ParseNumber(text);
        return std::isfinite(v) ? v : 0.0;
    } catch (const EConvertError&) {
        return 0.0;
    }
}

// Short records are padded with empty cells to six, because ParseInitialCostCsv refuses a table in
// which any record has another field count.
void AddRecord(TCsv& csv, std::vector<std::string> cells) {
    cells.resize(GA::kColumnCount);
    csv.rows.push_back({std::move(cells)});
}

// The path with its extension replaced.
std::string WithExtension(const std::string& path, const std::string& extension) {
    std::filesystem::path p(path);
    p.replace_extension(extension);
    return p.string();
}

// A rename that never replaces an existing file (the old name may be taken),
// nor a link there, even one that leads nowhere.
bool RenameIfFree(const std::string& from, const std::string& to) {
    std::error_code error;
    // symlink_status looks at the link itself, so a dangling link counts as taken. When the status
    // cannot be determined the type is not not_found either, and the rename is not tried.
    if (std::filesystem::symlink_status(to, error).type() != std::filesystem::file_type::not_found) {
        return false;
    }
    std::filesystem::rename(from, to, error);
    return !error;
}

} // namespace initialcostfiles_detail
} // namespace

std::string FormatAmountForCsv(double value, const TCurrency& currency) {
    return RemoveCommas(GA::FormatAmount(value, &currency));
}

// The first field alone carries the kind of a row: a heading gets a keyword before its name, a
// subtotal becomes the bare keyword, an item keeps its name. Figures come from the bindings, not
// from the cells' text.
void BuildInitialCostCsv(const GA::TCostGrid& grid, const TSystemCost& cost,
                         const TCurrency& currency, TCsv& csv) {
    using namespace initialcostfiles_detail;
    const auto& texts = EditorTexts();
    const std::string unit = currency.GetBracketedName();
    const int decimals = currency.DecimalPlaces;
    csv.rows.clear();
    csv.options = {TCsv::Quoted};
    AddRecord(csv, {texts.GridHeaderItemName, texts.GridHeaderMaker, texts.GridHeaderModelNumber,
                    texts.GridHeaderPrice + unit, texts.GridHeaderQuantity,
                    texts.GridHeaderAmount + unit});
    for (int row = 1; row < grid.RowCount(); ++row) {
        const TInitialCostItem* item = GA::GetItem(grid, row);
        if (!item) {
            AddRecord(csv, {});
            continue;
        }
        std::string name = item->Name;
        if (item->Kind == TInitialCostItem::SubtotalHeading) {
            name = texts.CsvKeywordSubTotalHeader + item->Name;
        } else if (item->Kind == TInitialCostItem::Subtotal) {
            name = texts.CsvKeywordSubTotal;
        }
        AddRecord(csv, {name, item->Maker, item->Model,
                        FormatDecimalText(item->Price, decimals, std::string()), item->Quantity,
                        FormatDecimalText(item->Amount, decimals, std::string())});
    }
    double sum = 0.0;
    double tax = 0.0;
    // The sum is taken from the items before rounding, not from the amounts written above. With a
    // sum of 1000 and 8 percent shown, the closing records carry 1000, 80 and 1080.
    GA::CalcTotal(grid, cost.TaxShown, cost.TaxPercent, sum, tax, &currency);
    AddRecord(csv, {texts.CsvKeywordTotalSubtotal, "", "", "", "",
                    FormatAmountForCsv(sum, currency)});
    if (cost.TaxShown) {
        AddRecord(csv, {texts.CsvKeywordTotalTax + PercentText(cost.TaxPercent), "", "", "", "",
                        FormatAmountForCsv(tax, currency)});
    }
    AddRecord(csv, {texts.CsvKeywordTotalTotal, "", "", "", "",
                    FormatAmountForCsv(sum + tax, currency)});
}

bool WriteInitialCostCsv(const std::string& path, const GA::TCostGrid& grid,
                         const TSystemCost& cost, const TCurrency& currency) {
    TCsv csv;
    BuildInitialCostCsv(grid, cost, currency, csv);
    return csv.SaveToFile(path);
}

// The keywords are those of the current translation, so a file is recognised only while they equal
// the ones it was written with. The exact subtotal keyword is tested before the heading prefix,
// because one may begin with the other.
int ClassifyCsvRow(const TCsv& table, int row, std::string& text) {
    using namespace initialcostfiles_detail;
    const auto& texts = EditorTexts();
    const std::string field = table.GetCell(0, row);
    if (field == texts.CsvKeywordTotalTotal) {
        text = field;
        return CsvGrandTotal;
    }
    if (StartsWith(field, texts.CsvKeywordTotalTax)) {
        const std::size_t percent = field.find('%');
        if (percent != std::string::npos) {
            const std::size_t start = texts.CsvKeywordTotalTax.size();
            // With a keyword of 4 characters followed by "8%", start is 4, percent is 5 and the
            // text becomes "8". A percent sign inside the keyword itself lies before start and
            // gives an empty text.
            text = percent >= start ? field.substr(start, percent - start) : std::string();
            return CsvTax;
        }
        text.clear();
        return CsvTaxWithoutPercent;
    }
    if (field == texts.CsvKeywordTotalSubtotal) {
        text = field;
        return CsvSum;
    }
    if (field == texts.CsvKeywordSubTotal) {
        text = field;
        return CsvSubtotal;
    }
    if (StartsWith(field, texts.CsvKeywordSubTotalHeader)) {
        text = field.substr(texts.CsvKeywordSubTotalHeader.size());
        return CsvHeading;
    }
    text = field;
    return CsvItem;
}

// Works from the end of the table, where the closing records have fixed places, then reads the
// rows between header and sum. The header's wording and the money in the closing records are not
// compared with anything.
bool ParseInitialCostCsv(const TCsv& table, std::vector<TInitialCostItem>& items, bool& taxShown,
                         double& taxPercent, const TCurrency& currency) {
    using namespace initialcostfiles_detail;
    const int n = table.GetRowCount();
    if (n < 1) {
        return false;
    }
    for (int row = 0; row < n; ++row) {
        if (table.GetColCount(row) != GA::kColumnCount) {
            return false;
        }
    }
    std::string text;
    if (ClassifyCsvRow(table, n - 1, text) != CsvGrandTotal) {
        return false;
    }
    bool shown = false;
    // Stays -1 when the file has no tax record; ImportItems then puts its own percentage in place
    // of it.
    double percent = -1.0;
    // s ends on the sum's record. With six records and a tax, the total is 5, the tax 4, the sum 3
    // and the rows are 1 and 2; without a tax the sum is 4 and the rows are 1 to 3.
    int s = n - 2;
    if (s >= 0 && ClassifyCsvRow(table, s, text) == CsvTax) {
        shown = true;
        // A percentage that is not a number makes the file unreadable like
        // every other fault, rather than ending the import with a bare
        // conversion error.
        try {
            percent = ParseNumber(text);
        } catch (const EConvertError&) {
            return false;
        }
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(percent >= 0.0 && percent <= 100.0)) {
            return false;
        }
        s = n - 3;
    }
    if (s < 0 || ClassifyCsvRow(table, s, text) != CsvSum) {
        return false;
    }
    std::vector<TInitialCostItem> read;
    for (int row = 1; row < s; ++row) {
        TInitialCostItem item;
        switch (ClassifyCsvRow(table, row, text)) {
        case CsvItem: {
            item.Kind = TInitialCostItem::Item;
            item.Name = text;
            item.Maker = table.GetCell(1, row);
            item.Model = table.GetCell(2, row);
            item.Price = table.GetCell(3, row);
            item.Quantity = table.GetCell(4, row);
            item.Amount = table.GetCell(5, row);
            const double p = ValueOrZero(
                FormatDecimalText(item.Price, currency.DecimalPlaces, item.Price));
            double q = std::trunc(item.GetQuantity());
            if (!std::isfinite(q)) {
                q = 0.0;
            }
            const double a = item.GetAmount();
            // Price times quantity is tested as well as the amount, because the two need not agree
            // in an edited file. One excess refuses the whole import.
            if (std::fabs(p * q) > kMaxInitialCostAmount || std::fabs(a) > kMaxInitialCostAmount) {
                return false;
            }
            // An empty text stays empty and is shown as a blank cell, where "0" would show a zero
            // price. With two decimals "12.50" is stored as "12.5".
            if (!item.Price.empty()) {
                item.Price = DecimalText(p);
            }
            if (!item.Quantity.empty()) {
                item.Quantity = DecimalText(q);
            }
            if (!item.Amount.empty()) {
                item.Amount = DecimalText(a);
            }
            break;
        }
        case CsvHeading:
            item.Kind = TInitialCostItem::SubtotalHeading;
            item.Name = text;
            item.Maker = table.GetCell(1, row);
            item.Model = table.GetCell(2, row);
            break;
        // The amount field is ignored; the table works subtotals out again from the items above
        // them.
        case CsvSubtotal:
            item.Kind = TInitialCostItem::Subtotal;
            item.Name = EditorTexts().GridSubTotal;
            item.Maker = table.GetCell(1, row);
            item.Model = table.GetCell(2, row);
            break;
        default:
            return false;
        }
        read.push_back(std::move(item));
    }
    // The outputs are written only from here on, after the last check, which is what leaves them
    // untouched on failure.
    items = std::move(read);
    taxShown = shown;
    taxPercent = percent;
    return true;
}

bool ReadInitialCostCsv(const std::string& path, std::vector<TInitialCostItem>& items,
                        bool& taxShown, double& taxPercent, const TCurrency& currency) {
    TCsv table;
    // A record can end in an empty amount and must still count as six fields, or the parser
    // refuses the file.
    table.options = {TCsv::TrailingEmptyField, TCsv::Quoted};
    if (!table.LoadFromFile(path)) {
        return false;
    }
    return ParseInitialCostCsv(table, items, taxShown, taxPercent, currency);
}

bool MigrateLegacyTemplate(const std::string& path, std::vector<TExpenseItem>& list,
                           const TCurrency& currency) {
    using namespace initialcostfiles_detail;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    std::vector<TExpenseItem> older;
    LoadExpenseItemFile(path, older, currency);
    bool added = false;
    for (const TExpenseItem& entry : older) {
        if (entry.ItemName.empty()) {
            continue;
        }
        bool present = false;
        // The list grows inside the outer loop, so an entry repeated in the older file is added
        // once. The same name with another amount is a separate entry.
        for (const TExpenseItem& kept : list) {
            present = present || (kept.ItemName == entry.ItemName && kept.Amount == entry.Amount);
        }
        if (!present) {
            list.push_back(entry);
            added = true;
        }
    }
    // The file is renamed even when it added nothing, so that it is not taken up again. Names go
    // from ".old" through ".old.0" up to ".old.999".
    bool renamed = RenameIfFree(path, WithExtension(path, ".old"));
    for (int i = 0; !renamed && i < kMaxLegacyRenames; ++i) {
        renamed = RenameIfFree(path, WithExtension(path, ".old." + std::to_string(i)));
    }
    if (!renamed) {
        // Left under its name the file would be taken over again at every
        // start; the user has to move it.
        const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
        Message::TErrorDialog().Show(UnescapeNewlines(texts.FailToAccess) + "\n" + path);
    }
    return added;
}

void LoadEditorExpenseItems(std::vector<TExpenseItem>& list, const TCurrency& currency) {
    list.clear();
    LoadExpenseItems(list, currency);
    // A list that stands there and was not read whole is not written on
    // opening: it shows what could be read (the standard items when nothing
    // could), the older templates stay, and the first save keeps the file.
    const bool whole = ExpenseItemFileIsWhole(ExpenseItemFilePath());
    bool changed = false;
    if (list.empty()) {
        ResetExpenseItems(list);
        changed = true;
    }
    // Leaving before the takeover matters: it renames the templates, and without a save their
    // entries would be gone from the next start.
    if (!whole) {
        return;
    }
    const std::string settings = GetSettingsDir();
    // The call stands left of ||, so it runs even when changed is already true.
    changed = MigrateLegacyTemplate(settings + "InitCostListSpl.tpl", list, currency) || changed;
    changed = MigrateLegacyTemplate(settings + "InitCostListDtl.tpl", list, currency) || changed;
    if (changed) {
        SaveExpenseItems(list);
    }
}

std::string CostTemplateFileName(int kind) {
    switch (kind) {
    case SimpleTemplate:
        return "RunningCostListSpl.tpl";
    case DetailedTemplate:
        return "RunningCostListDtl.tpl";
    default:
        return std::string();
    }
}

std::string CostTemplateSavePath(int kind) {
    return GetSettingsDir() + CostTemplateFileName(kind);
}

// A copy in the settings folder hides the one in the program folder. When neither exists the
// returned path names no file, and ReadCostTemplateLines fails on it.
std::string FindCostTemplate(int kind) {
    const std::string settings = CostTemplateSavePath(kind);
    if (Platform::Files::FileExists(settings)) {
        return settings;
    }
    const std::string program = ProgramFolder() + "/" + CostTemplateFileName(kind);
    return Platform::Files::FileExists(program) ? program : settings;
}

bool ReadCostTemplateLines(const std::string& path, std::vector<std::string>& lines) {
    std::string bytes;
    if (!Platform::Files::ReadWholeFile(path, bytes)) {
        return false;
    }
    lines = Platform::TextFile::Read(bytes).Lines;
    return true;
}

bool SaveCostTemplateLines(const std::string& path, const std::vector<std::string>& names) {
    // Lines beyond the dialog's rows are not shown; saving keeps them rather
    // than cutting the user's file short.
    // A template that stands there and cannot be read is not written over:
    // its lines past the dialog's rows would be lost.
    std::string standing;
    const Platform::Files::TFileRead read =
        Platform::Files::ReadFile(Platform::Files::NativePath(path), standing);
    if (read.IsUnreadable()) {
        errno = read.Error; // the caller says why
        return false;
    }
    std::vector<std::string> kept;
    // The result may be ignored: for a missing file kept stays empty and just the names are
    // written.
    ReadCostTemplateLines(path, kept);
    std::string text;
    for (const std::string& name : names) {
        text += name + "\r\n";
    }
    for (std::size_t i = names.size(); i < kept.size(); ++i) {
        text += kept[i] + "\r\n";
    }
    return Platform::Files::WriteFileAtomically(Platform::Files::NativePath(path),
                                                Platform::Codec::FromUtf8(text));
}

} // namespace Economy::InitialCost
