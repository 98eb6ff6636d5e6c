/*
 * Runs the initial-cost table: fills the grid from a TSystemCost, checks and applies edits, and
 * keeps subtotals and totals up to date. Edits change the grid's bindings, and the cost's item
 * list takes them over when StoreItems is called, whereas the tax settings are written to the cost
 * at once. Row changes end in a recalculation of the subtotals and, where the sum can change, of
 * the totals. UpdateTotalRows rebuilds the labels of the total rows and has to run after a change
 * of the tax settings.
 */
#include "economics/initialcosttable.h"

#include "core/currency.h"
#include "core/decimaltext.h"
#include "core/inputcheck.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/savedtext.h"
#include "core/textutil.h"
#include "economics/cost.h"
#include "economics/econo.h"
#include "economics/equipmentextractor.h"
#include "economics/expenseitems.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Economy::InitialCost {

namespace GA = GridAccessor;

namespace {
namespace initialcosttable_detail {

// The information box with Yes and No that the amount question is.
class TInfoQuestion : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtInformation; }
    Message::TMsgDlgButtons GetButtons() const override {
        return {Message::mbYes, Message::mbNo};
    }
};

const auto& EditorTexts() {
    return Translation::TransString().GetVesmiraIni()->InitialCostEditor;
}

// The typed text without the user's thousands separators (the cut that
// follows drops commas only).
std::string WithoutSeparators(const std::string& text) {
    std::string plain = text;
    if (const char separator = GetThousandSeparatorChar(); separator != 0) {
        std::erase(plain, separator);
    }
    return plain;
}

// The value of a text that FormatDecimalText gave; 0 when it is none.
double ValueOf(const std::string& text) {
    try {
        const double v = ParseNumber(text);
        return std::isfinite(v) ? v : 0.0;
    } catch (const EConvertError&) {
        return 0.0;
    }
}

void ShowLimitError() {
    Message::TErrorDialog().Show(EditorTexts().MsgCurrencyLimitError);
}

std::vector<TInitialCostItem> DefaultItems() {
    const auto& texts = Translation::TransString().GetVesmiraIni()->Cost_Accounting_frm;
    std::vector<TInitialCostItem> items(10);
    for (int i = 0; i < 10; ++i) {
        items[static_cast<std::size_t>(i)].Number = i + 1;
        items[static_cast<std::size_t>(i)].Kind = TInitialCostItem::Item;
    }
    items[0].Name = texts.ConstructionCost;
    items[1].Name = texts.PurchaseCost;
    items[2].Name = texts.OtherCost;
    return items;
}

// Every item in list order. The numbers of imported rows (-1) or of rows from
// older files (0) do not say where a row stands: placing only positive ones
// would leave the others as empty rows that the next store overwrites.
void FillRows(TSystemCost& cost, GA::TCostGrid& grid, const TCurrency& currency) {
    // The default rows go into the cost itself, not just into the grid, so showing an empty list
    // changes it.
    if (cost.InitialCosts.empty()) {
        cost.InitialCosts = DefaultItems();
    }
    GA::SetRowCount(grid, static_cast<int>(cost.InitialCosts.size()) + 1);
    for (std::size_t i = 0; i < cost.InitialCosts.size(); ++i) {
        GA::SetItem(grid, static_cast<int>(i) + 1, cost.InitialCosts[i], &currency);
    }
}

// Each subtotal covers the items since the previous subtotal, whether or not a heading stands
// between. Items of 100 and 50, a subtotal, an item of 30 and a subtotal give 150 and 30. The
// calculated amount replaces whatever the row held.
void Subtotals(GA::TCostGrid& grid, const TCurrency& currency) {
    double s = 0.0;
    for (int row = 1; row < grid.RowCount(); ++row) {
        TInitialCostItem* item = GA::GetItem(grid, row);
        if (!item) {
            continue;
        }
        if (item->Kind == TInitialCostItem::Item) {
            s += item->GetAmount();
        } else if (item->Kind == TInitialCostItem::Subtotal) {
            TInitialCostItem copy = *item;
            copy.Amount = DecimalText(s);
            GA::SetItem(grid, row, copy, &currency);
            s = 0.0;
        }
    }
}

} // namespace initialcosttable_detail
} // namespace

std::string DecimalText(double value) {
    char buf[40];
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 gives "0.3", and the decimal
    // point does not depend on the locale. From 1e15 on the text has an exponent, as in "1e+15".
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return std::string(buf, result.ptr);
}

bool ReadTaxPercent(const std::string& text, double current, double& value) {
    if (!CheckInputValue(text, 100.0, 0.0, InputRangeClosed, InputKindNumber)) {
        return false;
    }
    double v = current;
    // An empty text, or one that is not a number to its last character, keeps the current
    // percentage instead.
    if (text.empty() || ReadNumberPrefix(text, v) != text.size()) {
        v = current;
    }
    if (!(v >= 0.0 && v <= 100.0)) {
        return false;
    }
    value = v;
    return true;
}

TInitialCostTable::TInitialCostTable(TSystemCost& cost, const TCurrency& currency)
    : cost_(cost), currency_(currency) {}

// Row 0 has no binding and SetItem would skip it, so the cells are written directly. The row has
// to exist already, since SetCell outside the grid does nothing.
void TInitialCostTable::WriteHeader() {
    const auto& texts = initialcosttable_detail::EditorTexts();
    const std::string unit = currency_.GetBracketedName();
    grid_.SetCell(GA::NameColumn, 0, texts.GridHeaderItemName);
    grid_.SetCell(GA::MakerColumn, 0, texts.GridHeaderMaker);
    grid_.SetCell(GA::ModelColumn, 0, texts.GridHeaderModelNumber);
    grid_.SetCell(GA::PriceColumn, 0, texts.GridHeaderPrice + unit);
    grid_.SetCell(GA::QuantityColumn, 0, texts.GridHeaderQuantity);
    grid_.SetCell(GA::AmountColumn, 0, texts.GridHeaderAmount + unit);
}

void TInitialCostTable::Initialize() {
    initialcosttable_detail::FillRows(cost_, grid_, currency_);
    WriteHeader();
    UpdateTotalRows();
    UpdateSubtotals();
    UpdateTotals();
}

int TInitialCostTable::InsertRow(int row) {
    const int at = GA::InsertRow(grid_, row, &currency_);
    Refresh();
    return at;
}

int TInitialCostTable::InsertSubtotal(int row) {
    const auto& texts = initialcosttable_detail::EditorTexts();
    const int at = GA::InsertRow(grid_, row, &currency_);
    TInitialCostItem subtotal;
    subtotal.Kind = TInitialCostItem::Subtotal;
    subtotal.Name = texts.GridSubTotal;
    subtotal.Amount = "0.0";
    GA::SetItem(grid_, at, subtotal, &currency_);
    // The heading goes in at the same position and pushes the subtotal down: for row 3 the heading
    // ends at 3 and the subtotal at 4.
    GA::InsertRow(grid_, at, &currency_);
    TInitialCostItem heading;
    heading.Kind = TInitialCostItem::SubtotalHeading;
    heading.Name = texts.GridSubTotalHeader;
    GA::SetItem(grid_, at, heading, &currency_);
    // The totals need no update, since CalcTotal counts neither kind.
    UpdateSubtotals();
    return at;
}

int TInitialCostTable::MoveRowUp(int row) {
    const int moved = GA::MoveRowUp(grid_, row, &currency_);
    UpdateSubtotals();
    return moved;
}

int TInitialCostTable::MoveRowDown(int row) {
    const int moved = GA::MoveRowDown(grid_, row, &currency_);
    UpdateSubtotals();
    return moved;
}

int TInitialCostTable::RemoveRow(int row) {
    // Calculated before the deletion, when RowCount - 2 is the last row that will remain. With
    // rows 1 to 4, removing row 4 selects 3, and removing row 2 selects 2, the row that moved up.
    int selected = std::max(1, std::min(row, grid_.RowCount() - 2));
    if (GA::DeleteRow(grid_, row, &currency_) >= 0 && grid_.RowCount() <= 1) {
        // Removing the last item row leaves an empty one in its place, so there is still a row to
        // edit.
        GA::InsertRow(grid_, 1, &currency_);
        selected = 1;
    }
    Refresh();
    return selected;
}

// Inserts modules, then inverters, in the extractor's order. The next position follows the row
// InsertRow really used, which matters when the requested one was out of range. Subtotals and
// totals are recalculated once, at the end.
void TInitialCostTable::InsertEquipment(int row, const IEquipmentExtractor& extractor) {
    int at = row;
    const auto insert = [&](const TEquipmentInfo& entry) {
        const int r = GA::InsertRow(grid_, at, &currency_);
        TInitialCostItem item;
        item.Name = entry.ItemName;
        item.Maker = entry.Maker;
        item.Model = entry.ModelNumber;
        if (entry.InDatabase) {
            item.Price = DecimalText(entry.Price);
            item.Quantity = std::to_string(entry.Quantity);
            item.Amount = DecimalText(item.GetPrice(currency_) * item.GetQuantity());
        }
        GA::SetItem(grid_, r, item, &currency_);
        at = r + 1;
    };
    for (int i = 0; i < extractor.GetModuleCount(); ++i) {
        insert(*extractor.GetModule(i));
    }
    for (int j = 0; j < extractor.GetInverterCount(); ++j) {
        insert(*extractor.GetInverter(j));
    }
    Refresh();
}

void TInitialCostTable::InsertExpenseItems(int row, const std::vector<TExpenseItem>& chosen) {
    // Each entry goes in at the same row and pushes the earlier ones down, so the list is walked
    // backwards to end in the chosen order: for A and B at row 2, B goes in first and A then moves
    // it to 3. This needs a row no greater than RowCount; a larger one is lowered anew on each
    // call.
    for (auto entry = chosen.rbegin(); entry != chosen.rend(); ++entry) {
        const int r = GA::InsertRow(grid_, row, &currency_);
        TInitialCostItem item;
        item.Name = entry->ItemName;
        if (!entry->Amount.empty()) {
            item.Amount = DecimalText(ParseNumberOrZero(entry->Amount));
        }
        GA::SetItem(grid_, r, item, &currency_);
    }
    Refresh();
}

void TInitialCostTable::ApplyName(int row, const std::string& name,
                                  const std::vector<TExpenseItem>& expenses) {
    const TInitialCostItem* bound = GA::GetItem(grid_, row);
    if (!bound) {
        return;
    }
    if (Refused(name)) {
        // The name is saved in the edition's code page: the row keeps its own.
        return;
    }
    TInitialCostItem copy = *bound;
    const bool empty = copy.Name.empty() && copy.Maker.empty() && copy.Model.empty() &&
                       copy.Price.empty() && copy.Quantity.empty() && copy.Amount.empty();
    // The expense's amount is taken over only into a row with nothing in it, so renaming a filled
    // row leaves its figures alone. The first expense with that name decides.
    if (empty) {
        for (const TExpenseItem& expense : expenses) {
            if (expense.ItemName == name) {
                copy.Amount = expense.Amount.empty()
                                  ? std::string()
                                  : DecimalText(ParseNumberOrZero(expense.Amount));
                break;
            }
        }
    }
    copy.Name = name;
    GA::SetItem(grid_, row, copy, &currency_);
    Refresh();
}

bool TInitialCostTable::Refused(const std::string& text) {
    // The error's box takes the focus from the cell's editor, whose leaving
    // commits the same text again while the box is up: that commit is
    // refused without a second word.
    if (refusing_) {
        return true;
    }
    refusing_ = true;
    const bool refused = RefuseNotHeldText(text);
    refusing_ = false;
    return refused;
}

// A callback, when set, answers in place of the box. In the box, any answer but Yes counts as a
// no.
bool TInitialCostTable::Ask(const std::string& text) const {
    if (AskClearPriceAndQuantity) {
        return AskClearPriceAndQuantity(text);
    }
    initialcosttable_detail::TInfoQuestion question;
    return question.Show(text) == Message::mrYes;
}

// On false the item is untouched, a rule CommitCell relies on and CommitQuantity and CommitAmount
// keep too. Clearing the price leaves quantity and amount as they are.
bool TInitialCostTable::CommitPrice(TInitialCostItem& item, const std::string& text) const {
    using namespace initialcosttable_detail;
    if (text.empty()) {
        item.Price.clear();
        return true;
    }
    const std::string p = FormatDecimalText(WithoutSeparators(text), currency_.DecimalPlaces,
                                            DecimalText(item.GetPrice(currency_)));
    const double v = ValueOf(p);
    if (std::fabs(v) > kMaxInitialCostAmount) {
        return false;
    }
    // A blank quantity counts as 1 in the limit test, but the amount is recalculated only from a
    // quantity that is there: price 250 with quantity 4 gives 1000, while with a blank quantity
    // the amount stays.
    const double q = item.Quantity.empty() ? 1.0 : item.GetQuantity();
    if (std::fabs(v * q) > kMaxInitialCostAmount) {
        ShowLimitError();
        return false;
    }
    item.Price = p;
    if (!item.Quantity.empty()) {
        item.Amount = DecimalText(v * item.GetQuantity());
    }
    return true;
}

bool TInitialCostTable::CommitQuantity(TInitialCostItem& item, const std::string& text) const {
    using namespace initialcosttable_detail;
    if (text.empty()) {
        item.Quantity.clear();
        return true;
    }
    double typed = 0.0;
    try {
        // Fractions are cut: "2.7" becomes 2, and "-0.5" becomes 0, which passes the range test.
        typed = std::trunc(ParseNumber(text));
    } catch (const EConvertError&) {
        return false;
    }
    // Tested before the cast, because converting a double outside the int32_t range is undefined
    // behaviour.
    if (!std::isfinite(typed) || typed < 0.0 ||
        typed > static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return false;
    }
    const auto n = static_cast<int32_t>(typed);
    const double price = item.GetPrice(currency_);
    if (std::fabs(price * n) > kMaxInitialCostAmount) {
        ShowLimitError();
        return false;
    }
    item.Quantity = std::to_string(n);
    if (!item.Price.empty()) {
        item.Amount = DecimalText(price * n);
    }
    return true;
}

// An amount entered directly replaces price and quantity, since the three might no longer agree.
// The user is asked first when either is filled in, and a no leaves everything as it was. Emptying
// the amount goes the same way.
bool TInitialCostTable::CommitAmount(TInitialCostItem& item, const std::string& text) const {
    using namespace initialcosttable_detail;
    const std::string a =
        text.empty() ? std::string()
                     : FormatDecimalText(WithoutSeparators(text), currency_.DecimalPlaces,
                                         DecimalText(item.GetAmount()));
    if (std::fabs(ValueOf(a)) > kMaxInitialCostAmount) {
        return false;
    }
    if ((!item.Price.empty() || !item.Quantity.empty()) &&
        !Ask(UnescapeNewlines(EditorTexts().MsgInputAmountConformation))) {
        return false;
    }
    item.Price.clear();
    item.Quantity.clear();
    item.Amount = a;
    return true;
}

bool TInitialCostTable::CommitCell(int column, int row, const std::string& text) {
    const TInitialCostItem* bound = GA::GetItem(grid_, row);
    // The comparison is with the displayed text. Leaving an amount cell unedited, shown with two
    // decimals, neither rounds a stored 10.126 nor clears the price and quantity behind it.
    if (!bound || GA::CellTextEquals(*bound, column, text, &currency_)) {
        return false;
    }
    const bool textColumn = column == GA::NameColumn || column == GA::MakerColumn ||
                            column == GA::ModelColumn;
    if (textColumn && Refused(text)) {
        // The texts are saved in the edition's code page: the cell shows the
        // row's own again.
        const TInitialCostItem kept = *bound;
        GA::SetItem(grid_, row, kept, &currency_);
        Refresh();
        return true;
    }
    TInitialCostItem copy = *bound;
    // The results of the three money commits are not needed: a refused value leaves the copy as it
    // was, and SetItem below puts the old text back into the cell. True is returned either way.
    switch (column) {
    case GA::NameColumn:
        copy.Name = text;
        break;
    case GA::MakerColumn:
        copy.Maker = text;
        break;
    case GA::ModelColumn:
        copy.Model = text;
        break;
    case GA::PriceColumn:
        CommitPrice(copy, text);
        break;
    case GA::QuantityColumn:
        CommitQuantity(copy, text);
        break;
    case GA::AmountColumn:
        CommitAmount(copy, text);
        break;
    default:
        return false;
    }
    GA::SetItem(grid_, row, copy, &currency_);
    Refresh();
    return true;
}

// The list takes the grid's length, so removed rows disappear. Each bound item is renumbered by
// its position, from 1 on, in the binding as well as in the cost.
void TInitialCostTable::StoreItems() {
    const int count = std::max(grid_.RowCount() - 1, 0);
    cost_.InitialCosts.resize(static_cast<std::size_t>(count));
    for (int row = 1; row <= count; ++row) {
        TInitialCostItem* item = GA::GetItem(grid_, row);
        if (!item) {
            continue;
        }
        item->Number = row;
        cost_.InitialCosts[static_cast<std::size_t>(row - 1)] = *item;
    }
}

void TInitialCostTable::UpdateSubtotals() {
    initialcosttable_detail::Subtotals(grid_, currency_);
}

void TInitialCostTable::UpdateTotalRows() {
    const auto& texts = initialcosttable_detail::EditorTexts();
    const std::string unit = currency_.GetBracketedName();
    // Remembered so that OnTotalRowsChanged runs only when the number of rows changes, as when the
    // tax row appears; a new label alone is reported by OnTotalsChanged from UpdateTotals.
    const std::size_t before = totals_.size();
    totals_.clear();
    totals_.push_back({texts.GridTotalSubtotal + unit, std::string()});
    if (cost_.TaxShown) {
        totals_.push_back(
            {Localisation::FormatText(texts.GridTotalTax, cost_.TaxPercent) + unit, std::string()});
    }
    totals_.push_back({texts.GridTotalTotal + unit, std::string()});
    if (before != totals_.size() && OnTotalRowsChanged) {
        OnTotalRowsChanged();
    }
    UpdateTotals();
}

void TInitialCostTable::UpdateTotals() {
    double tax = 0.0;
    GA::CalcTotal(grid_, cost_.TaxShown, cost_.TaxPercent, sum_, tax, &currency_);
    if (totals_.empty()) {
        return;
    }
    totals_.front().Money = GA::FormatAmount(sum_, &currency_);
    if (totals_.size() == 3) {
        totals_[1].Money = GA::FormatAmount(tax, &currency_);
    }
    totals_.back().Money = GA::FormatAmount(sum_ + tax, &currency_);
    if (OnTotalsChanged) {
        OnTotalsChanged();
    }
}

void TInitialCostTable::Refresh() {
    UpdateSubtotals();
    UpdateTotals();
}

void TInitialCostTable::SetTaxOptions(bool shown, double percent) {
    cost_.TaxShown = shown;
    cost_.TaxPercent = percent;
    UpdateTotalRows();
}

void TInitialCostTable::ImportItems(const std::vector<TInitialCostItem>& items, bool taxShown,
                                    double percent) {
    cost_.TaxShown = taxShown;
    // A file without tax comes with a percentage of -1, outside the range of 0 to 100 that
    // ReadTaxPercent accepts; 8.0 takes its place.
    cost_.TaxPercent = taxShown ? percent : 8.0;
    GA::ClearTags(grid_);
    GA::SetRowCount(grid_, static_cast<int>(items.size()) + 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        TInitialCostItem item = items[i];
        item.ChangeDecimals(currency_.DecimalPlaces);
        GA::SetItem(grid_, static_cast<int>(i) + 1, item, &currency_);
    }
    // The tax row's label carries the percentage: it follows every import,
    // not only one that shows or hides the row.
    UpdateTotalRows();
    // Subtotals read from a file carry no amount, so they are calculated here, after all rows are
    // in place.
    Refresh();
}

// Fills a grid without a table object: neither the header's texts nor any totals are written. An
// empty list is given the default rows in the cost here too.
void FillInitialCostGrid(TSystemCost& cost, GA::TCostGrid& grid, const TCurrency& currency) {
    initialcosttable_detail::FillRows(cost, grid, currency);
    initialcosttable_detail::Subtotals(grid, currency);
}

void FillInitialCostGrid(TSystemCost& cost, GA::TCostGrid& grid, const TEcono& econo) {
    FillInitialCostGrid(cost, grid, econo.GetCurrency(1));
}

} // namespace Economy::InitialCost
