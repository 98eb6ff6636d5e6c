#pragma once
// The XML documents the program hands the report library (the simulation
// summary, the viewpoint and the track-image information) share one framing:
// the Shift_JIS declaration, a root element, element lines indented by two
// tabs, every line ending in CR LF, and the whole text converted to code page
// 932 (a character it cannot hold as a character reference) in a record that
// owns its bytes.

#include "core/reportobject.h"

#include <cstdint>
#include <string>

namespace Report {

// The text with "&", "<" and ">" escaped, which the library's XML reader
// needs to read a text back as written.
std::string XmlEscaped(const std::string& text);

class TInformationXml {
public:
    // The declaration and the root's opening line.
    explicit TInformationXml(const char* root);

    // "<name>value</name>" after two tabs; the value is taken as it stands.
    void Element(const char* name, const std::string& value);

    // The UTF-8 text with the root's closing line.
    std::string Text() const;

private:
    void Line(const std::string& line);

    std::string root_;
    std::string text_;
};

// A document's UTF-8 text in code page 932, in a record of the given status
// that owns its bytes (ReleaseReportObject).
ReportObject InformationRecord(const std::string& text, int32_t status = kReportObjectOk);

} // namespace Report
