#pragma once
// Writing report sections as CSV tables.

#include <string>

class TCsv;

// A cell as it goes into a report CSV file: in double quotes, its quotes
// doubled, when it holds a comma, a quote or a line break; otherwise as it is.
std::string ReportCsvCell(const std::string& text);

// Writes the table: mode 0 replaces the file (through a temporary file beside
// it), 1 appends, any other writes nothing and returns true.
bool WriteReportCsv(TCsv& table, const std::string& fileName, int mode);
