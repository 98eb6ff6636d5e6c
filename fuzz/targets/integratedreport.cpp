// The integrated report's document section: any payload gives a report or
// nothing, and a report read writes back to a payload that reads the same.

#include "fuzz/fuzztarget.h"

#include "app/integratedreport.h"

namespace FuzzIntegratedReport {

void Read(std::string_view data) {
    const std::optional<std::string> report = App::ReadIntegratedReportSection(data);
    if (!report) {
        return;
    }
    VSM_FUZZ_CHECK(report->size() <= data.size());
    const std::string again = App::WriteIntegratedReportSection(*report);
    VSM_FUZZ_CHECK(App::ReadIntegratedReportSection(again) == report);
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("small", App::WriteIntegratedReportSection("<report>R&amp;D</report>"));
    seed("empty", App::WriteIntegratedReportSection(""));
    std::string large(70000, 'x');
    seed("large", App::WriteIntegratedReportSection(large));
    // an unknown block before the report, and no end block
    const std::string report = App::WriteIntegratedReportSection("abc");
    seed("unknown-block",
         std::string("\x07\0\0\0\x02\0\0\0zz", 10) + report.substr(0, report.size() - 8));
}

} // namespace FuzzIntegratedReport

VSM_FUZZ_TARGET(integratedreport, FuzzIntegratedReport::Read, FuzzIntegratedReport::Seeds)
