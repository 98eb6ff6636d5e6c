// The expense-item list InitCostList.tpl: the first input byte chooses the
// currency's decimals (0, 1 or 2). Any bytes give at most 50 named items
// appended after the ones held, each amount empty or a money text that reads
// back as itself.

#include "fuzz/fuzztarget.h"

#include "core/currency.h"
#include "economics/expenseitems.h"

namespace FuzzExpenseItems {

using namespace Economy::InitialCost;

void Read(std::string_view data) {
    const TCurrency currency("x", Fuzz::Selector(data) % 3);
    Fuzz::TInputFile input(data, ".tpl");
    const TExpenseItem held{"held", "1"};
    std::vector<TExpenseItem> list{held};
    const bool read = ReadExpenseItemFile(input.Path(), list, currency);
    VSM_FUZZ_CHECK(!list.empty() && list.front() == held);
    VSM_FUZZ_CHECK(read || list.size() == 1);
    VSM_FUZZ_CHECK(list.size() <= 1 + kMaxExpenseItems);
    for (std::size_t i = 1; i < list.size(); ++i) {
        VSM_FUZZ_CHECK(!list[i].ItemName.empty());
        VSM_FUZZ_CHECK(NormaliseExpenseAmount(list[i].Amount, currency) == list[i].Amount);
    }
    const std::string saved = Fuzz::ScratchPath(".saved.tpl");
    if (SaveExpenseItemFile(saved, list)) {
        std::vector<TExpenseItem> back;
        VSM_FUZZ_CHECK(ReadExpenseItemFile(saved, back, currency));
        VSM_FUZZ_CHECK(back.size() <= list.size());
    }
    std::remove(saved.c_str());
}

void Seeds(const Fuzz::TSeedSink& seed) {
    // CP932: 工事費.
    seed("yen", std::string("\0", 1) + "\x8d\x48\x8e\x96\x94\xef,\"1,500,000\"\r\n"
                                       "#comment\r\n,5\r\nname only\r\nbad,abc\r\n"
                                       "huge,200000000000\r\n");
    seed("cents", std::string("\2", 1) + "a,345.678\r\nb,-.5,extra\r\n\"q\"\"uote\",\"1,2\"\r\n");
}

} // namespace FuzzExpenseItems

VSM_FUZZ_TARGET(expenseitems, FuzzExpenseItems::Read, FuzzExpenseItems::Seeds)
