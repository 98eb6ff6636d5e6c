// A tariff plan catalogue file: the first input byte chooses the residential
// (even) or the industrial (odd) columns. Any bytes give at most one entry
// per line.

#include "fuzz/fuzztarget.h"

#include "economics/energyprice.h"
#include "platform/textfile.h"

namespace FuzzPlanCatalogue {

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data, ".csv");
    // Lines as the text reader ends them (CR, LF or CR LF, in any form).
    const std::size_t lines =
        Platform::TextFile::Read(data, Platform::Codec::TCodePage::Cp932).Lines.size();
    if (selector % 2 == 0) {
        std::vector<TEnergyPrice::TResidentialPlanInfo> plans;
        VSM_FUZZ_CHECK(Tariff::ReadResidentialCatalogue(input.Path(), plans));
        VSM_FUZZ_CHECK(plans.size() <= lines);
    } else {
        std::vector<TEnergyPrice::TIndustryPlanInfo> plans;
        VSM_FUZZ_CHECK(Tariff::ReadIndustryCatalogue(input.Path(), plans));
        VSM_FUZZ_CHECK(plans.size() <= lines);
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    // CP932: 従量電灯A, 昼間, 夜間, 契約容量.
    seed("residential", std::string("\0", 1) +
                            "0,\x8f\x5d\x97\xca\x93\x64\x93\x94\x41,\x92\x8b\x8a\xd4,---,"
                            "\x96\xe9\x8a\xd4,2,\x8c\x5f\x96\xf1\x97\x65\x97\xca,kVA,1\r\n"
                            "\r\n"
                            "3,\"a,\"\"b\"\"\",x,y,z,3,,,5\r\n"
                            "7,short\n");
    seed("industry", std::string("\1", 1) + "0,1,0,season,-1,---\r\n0,2,0,time,0,6kV\r\n#x\r\n");
}

} // namespace FuzzPlanCatalogue

VSM_FUZZ_TARGET(plancatalogue, FuzzPlanCatalogue::Read, FuzzPlanCatalogue::Seeds)
