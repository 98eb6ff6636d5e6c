#pragma once
// The facility record as the XML the report library's facility reader takes:
// a declaration naming Shift-JIS, the element TFacilityInformation and one
// child per field (45, the three check-box flags are not written), printed by
// TinyXML-2 in its indented form with every line ended by CR LF, in CP932
// without a byte-order mark or a terminating zero. Characters CP932 cannot
// hold are written as character references.

#include "document/facilityinformation.h"

#include <tinyxml2.h>

#include <string>
#include <vector>

namespace Report {

// Appends the record's facility XML to the stream.
void SaveXmlToStream(const TFacilityInformation& record, std::vector<char>& stream);
// Appends the declaration and the record's element to an empty document.
void BuildXmlDocument(tinyxml2::XMLDocument& document, const TFacilityInformation& record);
// Appends the element TFacilityInformation with its 45 children.
void WriteXml(tinyxml2::XMLDocument& document, const TFacilityInformation& record);
// Appends an element holding one text node, also when the text is empty.
void AddTextElement(tinyxml2::XMLDocument& document, tinyxml2::XMLElement& parent, const char* name,
                    const char* text);

// "家庭用" for 0, "産業用" for 1, else empty.
std::string FacilityTypeText(const int& code);
// "固定電話" for 0, "携帯電話" for 1, else empty.
std::string PhoneTypeText(const int& code);
// Empty for a date that is not set ("0"), else the text as it stands.
std::string DateText(const std::string& text);

} // namespace Report
