// The initial-cost CSV import: the first input byte chooses the currency's
// decimals (0, 1 or 2). Any bytes are either refused, leaving the list and
// the tax as they were, or give items of the three kinds whose money texts
// lie within the grid's limit and a tax percentage from 0 to 100.

#include "fuzz/fuzztarget.h"

#include "core/currency.h"
#include "economics/cost.h"
#include "economics/initialcostfiles.h"
#include "economics/initialcosttable.h"

#include <cmath>

namespace FuzzInitialCostCsv {

using namespace Economy::InitialCost;

void Read(std::string_view data) {
    const TCurrency currency("x", Fuzz::Selector(data) % 3);
    Fuzz::TInputFile input(data, ".csv");
    TInitialCostItem held;
    held.Name = "held";
    std::vector<TInitialCostItem> items{held};
    bool shown = true;
    double percent = 3.0;
    if (!ReadInitialCostCsv(input.Path(), items, shown, percent, currency)) {
        VSM_FUZZ_CHECK(items.size() == 1 && items.front() == held);
        VSM_FUZZ_CHECK(shown && percent == 3.0);
        return;
    }
    VSM_FUZZ_CHECK(!shown || (percent >= 0.0 && percent <= 100.0));
    for (const TInitialCostItem& item : items) {
        VSM_FUZZ_CHECK(item.Kind >= TInitialCostItem::Item &&
                       item.Kind <= TInitialCostItem::Subtotal);
        VSM_FUZZ_CHECK(std::fabs(item.GetAmount()) <= kMaxInitialCostAmount);
    }
    // What was read shows in a table and writes out again.
    TSystemCost cost;
    TInitialCostTable table(cost, currency);
    table.ImportItems(items, shown, percent);
    table.StoreItems();
    VSM_FUZZ_CHECK(cost.InitialCosts.size() == items.size());
}

void Seeds(const Fuzz::TSeedSink& seed) {
    // CP932: 架台, {計}, {消費税}, {合計}, {見出し}, {小計}.
    const std::string sum = "{\x8c\x76}";
    const std::string tax = "{\x8f\xc1\x94\xef\x90\xc5}";
    const std::string total = "{\x8d\x87\x8c\x76}";
    const std::string heading = "{\x8c\xa9\x8f\x6f\x82\xb5}";
    const std::string subtotal = "{\x8f\xac\x8c\x76}";
    seed("tax", std::string("\0", 1) + "h,m,t,p,q,a\r\n\x89\xcb\x91\xe4,maker,model,100,2,200\r\n" +
                    sum + ",,,,,200\r\n" + tax + "8%,,,,,16\r\n" + total + ",,,,,216\r\n");
    seed("heading", std::string("\2", 1) + "h,,,,,\r\n" + heading + "x,,,1,1,1\r\n" +
                        "\"#q,\"\"\",,,12.345,2.9,\r\n" + subtotal + ",,,,,9\r\n" + sum +
                        ",,,,,0\r\n" + total + ",,,,,0\r\n");
    seed("faulty", std::string("\1", 1) + "h,,,,,\r\nx,,,,,5,7\r\n" + sum + ",,,,,5\r\n" + tax +
                       "abc%,,,,,0\r\n" + total + ",,,,,5\r\n");
}

} // namespace FuzzInitialCostCsv

VSM_FUZZ_TARGET(initialcostcsv, FuzzInitialCostCsv::Read, FuzzInitialCostCsv::Seeds)
