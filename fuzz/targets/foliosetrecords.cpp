// The report library's readers of the host's information records and of a
// report object's tag text. The first input byte chooses the reader (the
// facility, simulation, viewpoint or locus-setting record, or the tag text);
// the rest is the record's bytes or the text.

#include "fuzz/fuzztarget.h"

#include "facility/facilityxml.h"
#include "reportlib/editdialogcheck.h"
#include "reportlib/informationreaders.h"
#include "reportlib/referencestatus.h"
#include "reportlib/sjistext.h"

namespace FuzzFoliosetRecords {

using namespace Report::Custom;

// Captions are always set; a refused record holds no value.
template <class TRecord>
void CheckRead(const TInformationRead<TRecord>& read,
               const std::vector<TInformationElement<TRecord>>& elements) {
    // Each element pairs two member pointers, one for the caption and one for the value, so one
    // loop can check any record type. The caption is compared even after a refusal, while the
    // value must then be empty.
    for (const auto& e : elements) {
        VSM_FUZZ_CHECK(read.Record.*(e.Caption) == e.CaptionText);
        VSM_FUZZ_CHECK(!read.Failed() || (read.Record.*(e.Value)).empty());
    }
    // A refusal has to come with a message that begins by naming the element; an empty message
    // would fail here.
    VSM_FUZZ_CHECK(!read.Failed() || read.Error.find("Element \"") == 0);
}

void Read(std::string_view data) {
    const unsigned char choice = Fuzz::Selector(data);
    // A copy that the readers must leave as it is.
    std::string bytes(data);
    // The object only points into the copy, which therefore has to outlive every reader call
    // below.
    const ReportObject object{bytes.data(), static_cast<int32_t>(bytes.size()), StatusItem,
                              nullptr};
    // The remainders 0 to 3 choose the four XML records and 4 the tag text; a first byte of 9, for
    // example, gives 4.
    switch (choice % 5) {
    case 0:
        // The record type is deduced from both arguments, so pairing a reader with the element
        // table of another record type does not compile.
        CheckRead(ReadFacilityInformation(object), FacilityInformationElements());
        break;
    case 1:
        CheckRead(ReadSimulationInformation(object), SimulationInformationElements());
        break;
    case 2:
        CheckRead(ReadViewPointInformation(object), ViewPointInformationElements());
        break;
    case 3:
        CheckRead(ReadTrackImageInformation(object), TrackImageInformationElements());
        break;
    default: {
        ReferenceStatus record;
        // Eight different values make it visible if a refused text has overwritten or exchanged
        // some of the fields.
        record.SetValues(1, 2, 3, 4, 5, 6, 7, 8);
        const ReferenceStatus before = record;
        std::string error;
        // An accepted text must survive being written and parsed again. A refused one must leave
        // all fields as set above and give a reason.
        if (record.Parse(data, &error)) {
            ReferenceStatus back;
            VSM_FUZZ_CHECK(back.Parse(record.ToText()) && back == record);
        } else {
            VSM_FUZZ_CHECK(record == before && !error.empty());
        }
        // This holds on both paths, since a refused record still carries its values 1 to 8.
        VSM_FUZZ_CHECK(MakeCaptionTable(record).size() == 7);
        for (BoundRefreshMode mode : {BoundRefreshMode::Initial, BoundRefreshMode::Ordinary,
                                      BoundRefreshMode::LocusCalculation}) {
            // Each mode gets a fresh copy, so what one mode changes cannot reach the next. Kind
            // and Item must come through every mode unchanged.
            ReferenceStatus passed = record;
            PreparePictureRequest(mode, passed);
            VSM_FUZZ_CHECK(passed.Kind == record.Kind && passed.Item == record.Item);
        }
        break;
    }
    }
    // The readers received a writable pointer, so the copy is compared with the input they never
    // saw.
    VSM_FUZZ_CHECK(bytes == data);
}

// The XML seeds declare Shift_JIS, so their UTF-8 literals have to be converted first. If a text
// cannot be converted, the result is empty and the seed shrinks to its selector byte.
std::string FoliosetSeedText(const char* utf8) {
    return Utf8ToCp932(utf8).value_or(std::string());
}

void Seeds(const Fuzz::TSeedSink& seed) {
    Report::TFacilityInformation facility;
    facility.FacilityName = "A&B <1>";
    facility.ClientAddress = "東京都千代田区";
    facility.ClientNotes = "表\r\nポ";
    facility.SiteCapacity = "5.40";
    facility.ContractDate = "2016/08/03";
    facility.FacilityType = 1;
    std::vector<char> xml;
    // This seed comes from the program's own XML writer and so follows changes to it; the other
    // records are spelled out by hand.
    Report::SaveXmlToStream(facility, xml);
    seed("facility", std::string(1, '\0') + std::string(xml.begin(), xml.end()));
    // Includes an empty element and a CDATA text holding markup, which must not be taken for child
    // elements.
    seed("simulation",
         std::string(1, '\1') +
             FoliosetSeedText("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<TotalPrint>\r\n"
                              "<PrintTitle>住宅</PrintTitle>\r\n<PlaceName>東京</PlaceName>\r\n"
                              "<SystemWattFlag>1</SystemWattFlag>\r\n<FreeText/>\r\n"
                              "<TotalCo2><![CDATA[1,234 kg-CO<sub>2</sub>]]></TotalCo2>\r\n"
                              "</TotalPrint>\r\n"));
    seed("viewpoint",
         std::string(1, '\2') +
             FoliosetSeedText("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<CADViewInfo>\r\n"
                              "<viewsiten>視点　θ=30°　φ=45</viewsiten>\r\n<viewx>45</viewx>\r\n"
                              "<viewtime> 6/21 12:00</viewtime>\r\n"
                              "<ShadowTrackSetting>1</ShadowTrackSetting>\r\n</CADViewInfo>\r\n"));
    seed("track", std::string(1, '\3') +
                      FoliosetSeedText("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
                                       "<TrackImageInfo><trackimagesetting> 6月21日  9時00分～15時"
                                       "00分</trackimagesetting></TrackImageInfo>\r\n"));
    // Here the value does contain a real child element. The text is plain ASCII and needs no
    // conversion.
    seed("child-element",
         std::string(1, '\1') + "<TotalPrint><FreeText>a<b>c</b></FreeText></TotalPrint>");
    // The literal is split because an octal escape takes up to three digits: "\45" would be the
    // single character '%' instead of selector 4 followed by 5.
    seed("tag-locus", "\4"
                      "5,0,0,-1,-1,-1,1,64");
    // Joined, "\40" would be a blank. The text has blanks around a number, a quoted number and
    // nine values where the seed above has eight.
    seed("tag-blanks", "\4"
                       "0, 3 ,\"11\",30,2,1,-1,0,9");
    // No split is needed, as U is not an octal digit.
    seed("tag-user", "\4User");
}

} // namespace FuzzFoliosetRecords

VSM_FUZZ_TARGET(foliosetrecords, FuzzFoliosetRecords::Read, FuzzFoliosetRecords::Seeds)
