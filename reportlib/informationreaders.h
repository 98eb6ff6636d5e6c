#pragma once
// Readers of the host's XML information records. A reader takes the bytes of
// a record (Data and Size alone; it neither tests the status nor releases the
// record) and fills one value per element that is a direct child of the root,
// matched by exact name whatever the root is called; the last of two equal
// elements wins. Every caption is set, whatever the bytes held.
//
// Bytes that do not load as XML (not well-formed, cut, empty, an encoding
// other than Shift-JIS or UTF-8) leave every value empty without an error. A
// child of the root whose content is not a single text or CDATA node is an
// error that names the element: Error is set and every value is empty.

#include "reportlib/include/folioset.h"
#include "reportlib/informationrecords.h"

#include <optional>
#include <string>
#include <string_view>

namespace Report::Custom {

template <class TRecord> struct TInformationRead {
    TRecord Record;
    std::string Error; // empty when the record was read

    bool Failed() const { return !Error.empty(); }
};

TInformationRead<TFacilityInformation> ReadFacilityInformation(ReportObject object);
TInformationRead<TSimulationInformation> ReadSimulationInformation(ReportObject object);
TInformationRead<TViewPointInformation> ReadViewPointInformation(ReportObject object);
TInformationRead<TTrackImageInformation> ReadTrackImageInformation(ReportObject object);

// The XML text of record bytes as UTF-8, decoded by the encoding the
// declaration names ("SJIS", "Shift_JIS" and the other names of code page 932,
// or UTF-8; none means UTF-8); nothing when the bytes cannot be decoded.
std::optional<std::string> InformationXmlText(std::string_view bytes);

} // namespace Report::Custom
