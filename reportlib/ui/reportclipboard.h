#pragma once
// The report clipboard: objects as a fragment of ours (pictures included)
// under the library's own MIME type, so pasting gets them back whole.

#include <string>
#include <vector>

namespace Report::Engine {
struct TReport;
struct TReportPage;
} // namespace Report::Engine

namespace Report::Ui {

inline constexpr const char* ReportFragmentMimeType = "application/x-folioset-fragment";

void CopyObjectsToClipboard(const Engine::TReportPage& page,
                            const std::vector<std::size_t>& indexes);
// False (the page as it was) when the clipboard holds no fragment of ours.
bool PasteObjectsFromClipboard(Engine::TReport& report, Engine::TReportPage& page);

} // namespace Report::Ui
