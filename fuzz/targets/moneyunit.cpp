// The money unit of the economy charts, searched for among the sections of a
// result file. The first input byte chooses the display currency's default.
// The unit stays one of the four, the file position inside the file.

#include "fuzz/fuzztarget.h"

#include "graphs/plotchart.h"

namespace FuzzMoneyUnit {

constexpr int32_t kTag = 327;

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    const int currencyUnit = selector % 3;
    const bool useCurrencyUnit = (selector & 0x80) != 0;
    TGraphPlotEconomy plot(nullptr, currencyUnit, useCurrencyUnit, 6);
    plot.SetMoneyUnit(3);
    // The sections after the first search, as the next owner reads on.
    for (int search = 0; search < 2; ++search) {
        plot.ReadMoneyUnit(file, kTag, currencyUnit, useCurrencyUnit);
        VSM_FUZZ_CHECK(plot.GetMoneyUnit() >= 0 && plot.GetMoneyUnit() <= 3);
        VSM_FUZZ_CHECK(BinTell(file) >= 0 && BinTell(file) <= BinSize(file));
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    TGraphPlotEconomy plot(nullptr, 1, true, 6);
    plot.SetMoneyUnit(2);
    seed("unit", std::string(1, '\x81') + Fuzz::WrittenBytes([&](HBINFILE f) {
                     BinWriteInt(f, 5);
                     BinWriteInt(f, 4);
                     BinWriteInt(f, 1);
                     plot.WriteMoneyUnit(f, kTag);
                     BinWriteInt(f, 1);
                     BinWriteInt(f, 0);
                     plot.WriteMoneyUnit(f, kTag);
                 }));
}

} // namespace FuzzMoneyUnit

VSM_FUZZ_TARGET(moneyunit, FuzzMoneyUnit::Read, FuzzMoneyUnit::Seeds)
