// The facility block of the project file, read within the section that holds
// it (the first input byte cuts that section short of the input's end), and
// the facility XML of what was read.

#include "fuzz/fuzztarget.h"

#include "core/sections.h"
#include "facility/facilityxml.h"

#include <algorithm>

namespace FuzzFacilityBlock {

void Read(std::string_view data) {
    const unsigned char cut = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    const int32_t size = static_cast<int32_t>(data.size());
    const int32_t end = std::max(0, size - cut % 16);
    Report::TFacilityInformation record;
    record.Read(file, end);
    VSM_FUZZ_CHECK(BinTell(file) <= end);
    VSM_FUZZ_CHECK(BinGetReadLimit(file) == -1); // the section's limit is lifted again

    // What was read can be written and reads back soundly.
    const std::string block = Fuzz::WrittenBytes([&](HBINFILE f) { record.Write(f); });
    Fuzz::TInputFile again(block, ".again");
    Report::TFacilityInformation back;
    VSM_FUZZ_CHECK(back.Read(again.Open(), static_cast<int32_t>(block.size())));

    std::vector<char> xml;
    Report::SaveXmlToStream(record, xml);
    VSM_FUZZ_CHECK(std::find(xml.begin(), xml.end(), '\0') == xml.end());
    VSM_FUZZ_CHECK(xml.size() >= 1581 && xml[xml.size() - 2] == '\r' && xml.back() == '\n');
}

std::string Block(const Report::TFacilityInformation& record) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { record.Write(f); });
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("default", std::string(1, '\0') + Block(Report::TFacilityInformation()));
    Report::TFacilityInformation full;
    full.FacilityName = "A&B <1>";
    full.ClientAddress = "東京都千代田区";
    full.ClientNotes = "表\r\nポ\nthree";
    full.SiteCapacity = "5.40";
    full.ContractDate = "2016/08/03";
    full.FacilityType = 1;
    full.Phone1Type = 0;
    full.Phone2Type = 1;
    full.CopyClientAddress = full.SameEPCo = full.SyncCapacity = true;
    const std::string block = Block(full);
    seed("full", std::string(1, '\0') + block);
    // without its end section, cut inside the section that follows
    seed("no-end", std::string(1, '\x05') + block.substr(0, block.size() - 8) +
                       std::string("\x02\0\0\0\x04\0\0\0abc", 11));
}

} // namespace FuzzFacilityBlock

VSM_FUZZ_TARGET(facilityblock, FuzzFacilityBlock::Read, FuzzFacilityBlock::Seeds)
