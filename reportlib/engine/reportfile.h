#pragma once
// Report files (.spt) and clipboard fragments: our XML, UTF-8, the format name
// and version on the root, numbers in the C locale, pictures as base64 with
// their kind and format. A report written, read and written again gives the
// same bytes. Reading checks every count and length, skips elements it does
// not know, and on any error leaves the report it was given untouched.

#include "reportlib/engine/reportmodel.h"

#include <string>
#include <string_view>
#include <vector>

namespace Report::Engine {

inline constexpr std::string_view ReportFormatName = "Folioset report";
inline constexpr int ReportFormatVersion = 1;
inline constexpr std::string_view FragmentFormatName = "Folioset fragment";
// The largest picture a file may hold, decoded (the limit of Qt's readers).
inline constexpr std::size_t ReportPictureByteLimit = 128u * 1024 * 1024;

enum class TReportFileStatus {
    Ok,
    NotAReport, // bytes that are no report of ours (another program's, or none)
    Damaged,    // a report of ours that cannot be read
    TooNew,     // written by a later version of the format
    CannotRead,
    CannotWrite,
};

struct TReportFileResult {
    TReportFileStatus Status = TReportFileStatus::Ok;
    std::string Message; // for the user; empty when Ok
    int Error = 0;       // the errno of a file that could not be written or read, else 0
    bool Ok() const { return Status == TReportFileStatus::Ok; }
};

std::string WriteReport(const TReport& report);
// Replaces report's name and pages on success; FileName and Modified stay.
TReportFileResult ReadReport(std::string_view bytes, TReport& report);

// Why a file could not be written (an errno), in the editor's words; the
// system's own text for a cause the user cannot act on.
std::string WriteFailureText(int error);

// Written as every file of the program is (Platform::Files::WriteFileAtomically):
// through a marked temporary beside the target, renamed over it; a link is
// written through, a read-only file refused. A failure names the file and its
// cause, Error its errno, and leaves the file as it was. Saving and loading
// remove the temporaries of the file that an ended run left.
TReportFileResult SaveReportFile(const TReport& report, const std::string& path);
// Sets FileName to path and clears Modified on success.
TReportFileResult LoadReportFile(const std::string& path, TReport& report);

// Objects copied to the clipboard, pictures with their graphics.
std::string WriteFragment(const std::vector<TReportObject>& objects);
TReportFileResult ReadFragment(std::string_view bytes, std::vector<TReportObject>& objects);


} // namespace Report::Engine
