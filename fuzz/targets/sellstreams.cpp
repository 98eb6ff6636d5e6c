// The selling prices per year and the selling rates as the tariff files and
// the project document store them. The first input byte chooses the reader: a
// price list, a rate record with counts or one without. A refused stream
// leaves the record as it was and flags the file; the position stays inside it.

#include "fuzz/fuzztarget.h"

#include "economics/sellrate.h"
#include "economics/sellvalue.h"

namespace FuzzSellStreams {

TSellValue HeldPrices() {
    TSellValue prices;
    prices.SetValue(1, 48.0);
    prices.SetValue(11, 24.5);
    return prices;
}

TSellRate HeldRates() {
    TSellRate rate;
    for (int i = 0; i < TSellRate::kValueCount; ++i) {
        rate.SetByIndex(i, 60.0 - i);
    }
    return rate;
}

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    // Records read one after the other, as the files hold them.
    for (int record = 0; record < 3; ++record) {
        const int32_t before = BinTell(file);
        if (selector % 3 == 0) {
            TSellValue prices = HeldPrices();
            if (prices.Read(file)) {
                // A count and that many entries, of which repeated years merge.
                const int32_t entryBytes = BinTell(file) - before - 4;
                VSM_FUZZ_CHECK(entryBytes >= 0 && entryBytes % 12 == 0);
                VSM_FUZZ_CHECK(prices.Prices().size() <= static_cast<std::size_t>(entryBytes / 12));
            } else {
                VSM_FUZZ_CHECK(prices == HeldPrices());
                VSM_FUZZ_CHECK(BinFailed(file));
            }
        } else {
            TSellRate rate = HeldRates();
            if (!rate.Read(file, selector % 3 == 1)) {
                VSM_FUZZ_CHECK(rate == HeldRates());
                VSM_FUZZ_CHECK(BinFailed(file));
            }
        }
        VSM_FUZZ_CHECK(BinTell(file) >= 0 && BinTell(file) <= BinSize(file));
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("prices", std::string(1, '\0') + Fuzz::WrittenBytes([](HBINFILE f) {
                       HeldPrices().Write(f);
                       TSellValue().Write(f);
                   }));
    seed("rates-counted", std::string(1, '\1') + Fuzz::WrittenBytes([](HBINFILE f) {
                              HeldRates().Write(f, true);
                              HeldRates().Write(f, true);
                          }));
    seed("rates-plain", std::string(1, '\2') +
                            Fuzz::WrittenBytes([](HBINFILE f) { HeldRates().Write(f, false); }));
}

} // namespace FuzzSellStreams

VSM_FUZZ_TARGET(sellstreams, FuzzSellStreams::Read, FuzzSellStreams::Seeds)
