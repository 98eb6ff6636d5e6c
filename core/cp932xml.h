#pragma once
// Texts of the XML documents the report library reads in Shift-JIS (the
// facility record, the simulation summary, the view and track image records):
// the UTF-8 text in CP932, every character CP932 has no code for written as a
// character reference, which the library's reader turns back into the
// character. Nothing typed becomes "?" on its way into a report.

#include <string>
#include <string_view>

std::string Cp932XmlText(std::string_view utf8);
