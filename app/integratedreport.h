#pragma once
// The integrated report's document section: the bytes of the report file the
// report library's editor last handed back, in a nested block 2 (a 16-bit
// count, the low bits of the byte size, then the bytes) followed by an empty
// block 1. The count is kept only for older readers: the block length sizes
// the report, so a report of more than 65535 bytes reads back whole.

#include <optional>
#include <string>
#include <string_view>

namespace App {

constexpr int kIntegratedReportSectionTag = 23;

std::string WriteIntegratedReportSection(std::string_view report);
// The report of the payload; the last of two report blocks wins, a block of
// another tag is skipped and block 1 ends the payload. Nothing when no report
// block is found or a block runs past the payload's end.
std::optional<std::string> ReadIntegratedReportSection(std::string_view payload);

} // namespace App
