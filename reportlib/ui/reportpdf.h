#pragma once
// A report as a PDF file: a PDF page per report page, each with its own
// paper size and orientation, recordings kept as vectors; the document's
// title is the report's name.

#include <string>

namespace Report::Engine {
struct TReport;
}

namespace Report::Ui {

// False with the reason when the file cannot be written.
bool WriteReportPdf(const Engine::TReport& report, const std::string& path,
                    std::string* error = nullptr);

} // namespace Report::Ui
