// The economy sections of the settings file and the currency sections of the
// settings file and the project document. The first input byte chooses the
// reader: the summary-sheet settings, the tariff defaults (read outside the
// Japanese edition) or a currency record. Texts stay within their fields and
// the reader never leaves the file.

#include "fuzz/fuzztarget.h"

#include "core/sections.h"
#include "economics/econo.h"
#include "platform/codec.h"
#include "platform/locale.h"

namespace FuzzEconomySettings {

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    TEcono model;
    switch (selector % 3) {
    case 0:
        model.ReadSummarySettings(file);
        for (const std::string& note : model.Notes) {
            VSM_FUZZ_CHECK(note.size() <= static_cast<std::size_t>(BinSize(file)) * 3 + 400);
        }
        break;
    case 1: {
        const std::string locale = Platform::ActiveLocale();
        Platform::SetActiveLocale("USA");
        TEnergyPrice tariff;
        const bool read = tariff.ReadDefaults(file);
        Platform::SetActiveLocale(locale);
        VSM_FUZZ_CHECK(read && tariff.LoadedFromSettings);
        break;
    }
    default:
        model.ReadCurrency(file, 1);
        VSM_FUZZ_CHECK(Platform::Codec::EncodedLength(model.GetCurrency(1).CurrencyName) <= 10);
        VSM_FUZZ_CHECK(Platform::Codec::EncodedLength(model.GetCurrency(1).SymbolPrefix) <= 3);
        VSM_FUZZ_CHECK(Platform::Codec::EncodedLength(model.GetCurrency(1).SymbolSuffix) <= 12);
        break;
    }
    VSM_FUZZ_CHECK(BinTell(file) >= 0 && BinTell(file) <= BinSize(file));
}

void Seeds(const Fuzz::TSeedSink& seed) {
    TEcono model;
    model.Notes = {"注釈", "second note", ""};
    model.CrudeOilFactor = 0.3;
    seed("summary", std::string(1, '\0') +
                        Fuzz::WrittenBytes([&](HBINFILE f) { model.WriteSummarySettings(f); }));
    TEnergyPrice tariff;
    tariff.ResidentialSellRates.SetMonth(4, 45.0);
    seed("defaults",
         std::string(1, '\1') + Fuzz::WrittenBytes([&](HBINFILE f) { tariff.WriteDefaults(f); }));
    model.SetCurrency("dollars", "$", "-", 2, 1);
    seed("currency", std::string(1, '\2') + Fuzz::WrittenBytes([&](HBINFILE f) {
                         model.WriteCurrency(f, 1);
                         BinWriteEndSection(f);
                     }));
}

} // namespace FuzzEconomySettings

VSM_FUZZ_TARGET(economysettings, FuzzEconomySettings::Read, FuzzEconomySettings::Seeds)
