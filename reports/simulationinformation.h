#pragma once
// The simulation summary the report library's summary texts read: an XML
// document, root TotalPrint, of 32 lines that each end in CR LF, in code page
// 932 without a byte-order mark. Every element line starts with two tabs;
// all numbers, units and words are formatted here, so the library lays the
// texts out as they stand.
//
// The document's and the economics model's own texts (titles, address, free
// text, notes) are copied with "&", "<" and ">" escaped, which the library's
// XML reader needs to read them back as written; a character that code page
// 932 cannot hold becomes "?".

#include "core/reportobject.h"
#include "yield/sysinf.h"

#include <string>
#include <vector>

class TEcono;
class Tkage;
class Twatt;

namespace Report {

// The degrees-and-minutes text of an angle after its hemisphere prefix:
// whole degrees of |angle| and the minutes rounded to a tenth, "%d度%s分" of
// Zuzi_Print/IdoKdo. The minutes are not carried into the degrees, so
// 34.99999 gives 34 degrees and "60.0" minutes, as the summary has always
// printed them.
std::string SummaryDegreesMinutes(double angle);
// "N.L." for a latitude above 0, else "S.L.", then the degrees and minutes.
std::string SummaryLatitudeText(double latitude);
// "E.L." for a longitude above 0, else "W.L.", then the degrees and minutes.
std::string SummaryLongitudeText(double longitude);
// The number rounded to a whole number (two decimals) with the user's
// thousands separators.
std::string GroupedWholeNumber(double value);
std::string GroupedTwoDecimals(double value);
// The inverters and the strings the wiring held: "%d INV, %d Parallel, %d
// Series" while the strings are of one length, else "%d INV, strings %s"
// with each length's count and modules ("3x10+1x1").
std::string SystemStringsText(const TSysInf::TSpec& spec);
// "%2d years %2d months" of the months, or "more than 100 years" from 1200
// months on; a negative count (a project without costs) says that no costs
// were entered.
std::string PaybackPeriodText(int months);
// The first entry's maker (or model) followed directly by "etc" when a later
// entry names another; empty without entries.
std::string FirstWithEtc(const std::vector<std::string>& names);

// The document as UTF-8 text, before the conversion to code page 932.
std::string SimulationInformationText(const Tkage& document, const Twatt& watt,
                                      const TEcono& econo);

// The document's bytes in a record of status 0 that owns them
// (ReleaseReportObject).
ReportObject MakeSimulationInformationXml(const Tkage& document, const Twatt& watt,
                                          const TEcono& econo);

} // namespace Report
