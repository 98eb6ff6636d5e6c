#pragma once
// Where the localisation layer reports a text it refused or could not format
// (a language file with wrong placeholders, a format call with wrong
// arguments). Standard error by default; the program or a test may install a
// handler of its own.

#include <functional>
#include <string>

namespace Localisation {

using TTextReportHandler = std::function<void(const std::string& message)>;

// An empty handler restores the default (standard error).
void SetTextReportHandler(TTextReportHandler handler);

// Reports the message unless a message with the same id was reported before
// in this process (or since ForgetReportedTexts). Returns whether it reported.
bool ReportTextOnce(const std::string& id, const std::string& message);

// Forgets which ids were reported (tests).
void ForgetReportedTexts();

} // namespace Localisation
