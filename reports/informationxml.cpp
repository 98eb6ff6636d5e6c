#include "reports/informationxml.h"

#include "platform/codec.h"

namespace Report {

std::string XmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

TInformationXml::TInformationXml(const char* root) : root_(root) {
    Line("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>");
    Line("<" + root_ + ">");
}

void TInformationXml::Element(const char* name, const std::string& value) {
    Line(std::string("\t\t<") + name + ">" + value + "</" + name + ">");
}

void TInformationXml::Line(const std::string& line) {
    text_ += line;
    text_ += "\r\n";
}

std::string TInformationXml::Text() const {
    return text_ + "</" + root_ + ">\r\n";
}

ReportObject InformationRecord(const std::string& text, int32_t status) {
    ReportObject record =
        MakeReportObject(Platform::Codec::FromUtf8(text, Platform::Codec::TCodePage::Cp932));
    record.Status = status;
    return record;
}

} // namespace Report
