/*
 * Builds an XML document line by line and converts the finished text into a record. The
 * constructor opens the root, Element adds lines and Text closes it; a value with markup
 * characters has to pass through XmlEscaped before Element.
 */
#include "reports/informationxml.h"

#include "core/cp932xml.h"

namespace Report {

std::string XmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is enough for UTF-8, where these three characters never occur inside a
    // longer sequence.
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
    // The closing line goes on a copy, so elements can still be added after a call.
    return text_ + "</" + root_ + ">\r\n";
}

ReportObject InformationRecord(const std::string& text, int32_t status) {
    // Declared Shift-JIS whatever the edition: a character CP932 cannot hold
    // goes as a reference.
    ReportObject record = MakeReportObject(Cp932XmlText(text));
    record.Status = status;
    return record;
}

} // namespace Report
