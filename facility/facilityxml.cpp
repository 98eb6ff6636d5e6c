/*
 * Turns a facility record into the bytes of an XML document. SaveXmlToStream has a TinyXML-2 tree
 * built, prints it to memory, rewrites the line ends, converts the characters to CP932 and adds
 * the bytes to the caller's vector. The tree and the printer live only for that call, and the
 * functions share no state. Codes and dates pass through small text helpers on their way into the
 * tree; the other fields go in as they stand.
 */
#include "facility/facilityxml.h"

#include "core/cp932xml.h"


namespace Report {

namespace {
namespace facilityxml_detail {

// TinyXML-2 adds the opening and closing marks of a declaration itself, so only the inside stands
// here. Naming the encoding converts nothing; Cp932XmlText does that after printing.
constexpr const char* kDeclaration = "xml version=\"1.0\" encoding=\"SJIS\" standalone=\"no\"";

// The text with every CR LF, lone CR and lone LF made one CR LF, and a CR LF
// after its last line when that has none.
std::string WithCrLfLines(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // A CR LF pair counts as one line end, so its LF is skipped; otherwise it would yield
            // a second one. "a", CR LF, LF, "b" becomes "a", CR LF, CR LF, "b", CR LF.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            out += "\r\n";
        } else {
            out += c;
        }
    }
    // An empty text stays empty. The size test comes first because size() - 2 would wrap round for
    // a single character and make compare throw.
    if (!out.empty() && (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0)) {
        out += "\r\n";
    }
    return out;
}

} // namespace facilityxml_detail
} // namespace

std::string FacilityTypeText(const int& code) {
    switch (code) {
    case 0:
        return "家庭用";
    case 1:
        return "産業用";
    default:
        return {};
    }
}

std::string PhoneTypeText(const int& code) {
    switch (code) {
    case 0:
        return "固定電話";
    case 1:
        return "携帯電話";
    // Any other code, such as a negative one, gives an empty text; WriteXml still writes the
    // element.
    default:
        return {};
    }
}

// Only the exact text "0" is dropped. Nothing is checked against the calendar, so "abc" or
// "2016-08-03" passes unchanged.
std::string DateText(const std::string& text) {
    return text == "0" ? std::string() : text;
}

// The document allocates and owns the nodes, so nothing is freed here. TinyXML-2 copies both
// strings, which lets WriteXml pass the text of a temporary.
void AddTextElement(tinyxml2::XMLDocument& document, tinyxml2::XMLElement& parent, const char* name,
                    const char* text) {
    tinyxml2::XMLElement* element = document.NewElement(name);
    parent.InsertEndChild(element);
    // An empty text node still makes the printer write separate opening and closing tags instead
    // of a self-closing one.
    element->InsertEndChild(document.NewText(text));
}

void WriteXml(tinyxml2::XMLDocument& document, const TFacilityInformation& r) {
    tinyxml2::XMLElement* root = document.NewElement("TFacilityInformation");
    document.InsertEndChild(root);
    // Each call appends behind the last child, so the order of the calls below is the order of the
    // elements in the output.
    auto add = [&](const char* name, const std::string& text) {
        AddTextElement(document, *root, name, text.c_str());
    };
    add("FacilityName", r.FacilityName);
    add("FacilityID", r.FacilityID);
    add("FacilityType", FacilityTypeText(r.FacilityType));
    add("ClientName", r.ClientName);
    add("ClientFurigana", r.ClientFurigana);
    add("ContactPersonnel", r.ContactPersonnel);
    add("ContactFurigana", r.ContactFurigana);
    add("PhoneNumber1", r.PhoneNumber1);
    add("Phone1Type", PhoneTypeText(r.Phone1Type));
    add("PhoneNumber2", r.PhoneNumber2);
    add("Phone2Type", PhoneTypeText(r.Phone2Type));
    add("FaxNumber", r.FaxNumber);
    add("EMailAddress", r.EMailAddress);
    add("ClientZipCode", r.ClientZipCode);
    add("ClientAddress", r.ClientAddress);
    add("Url", r.Url);
    add("ClientNotes", r.ClientNotes);
    add("SiteName", r.SiteName);
    add("SiteZipCode", r.SiteZipCode);
    add("SiteAddress", r.SiteAddress);
    add("SellEPCo", r.SellEPCo);
    add("BuyEPCo", r.BuyEPCo);
    add("SiteCapacity", r.SiteCapacity);
    add("GridType", r.GridType);
    add("InstallationType", r.InstallationType);
    add("SiteNotes", r.SiteNotes);
    add("OMName", r.OMName);
    add("OMFurigana", r.OMFurigana);
    add("OMContact", r.OMContact);
    add("OMContactFurigana", r.OMContactFurigana);
    add("OMPhone", r.OMPhone);
    add("OMPhoneType", PhoneTypeText(r.OMPhoneType));
    add("OMEMail", r.OMEMail);
    add("OMZipCode", r.OMZipCode);
    add("OMAddress", r.OMAddress);
    add("OMNotes", r.OMNotes);
    add("Status", r.Status);
    add("Design1Date", DateText(r.Design1Date));
    add("Design2Date", DateText(r.Design2Date));
    add("Design3Date", DateText(r.Design3Date));
    add("ContractDate", DateText(r.ContractDate));
    add("GroundbreakingDate", DateText(r.GroundbreakingDate));
    add("HandoverDate", DateText(r.HandoverDate));
    add("InterconnectionDate", DateText(r.InterconnectionDate));
    add("ManagementNotes", r.ManagementNotes);
}

void BuildXmlDocument(tinyxml2::XMLDocument& document, const TFacilityInformation& record) {
    tinyxml2::XMLDeclaration* declaration =
        document.NewDeclaration(facilityxml_detail::kDeclaration);
    // XML allows a declaration only at the very start, so it goes in before the root element.
    document.InsertEndChild(declaration);
    WriteXml(document, record);
}

void SaveXmlToStream(const TFacilityInformation& record, std::vector<char>& stream) {
    using namespace facilityxml_detail;
    // With entity processing on, the printer escapes characters such as & and < in the field
    // texts.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    BuildXmlDocument(document, record);
    tinyxml2::XMLPrinter printer(nullptr, false, 0);
    document.Print(&printer);
    // The line ends are changed in the whole printed text, so a lone LF inside a notes field
    // becomes CR LF too.
    const std::string bytes = Cp932XmlText(WithCrLfLines(printer.CStr()));
    stream.insert(stream.end(), bytes.begin(), bytes.end());
}

} // namespace Report
