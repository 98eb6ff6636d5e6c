#pragma once
// The viewpoint and track-image records the report library's view texts
// read: XML in code page 932, every line ending in CR LF, element lines
// indented by two tabs. The viewpoint record (root CADViewInfo) describes one
// stored view of the document with the document's shadow-locus times; the
// track-image record (root TrackImageInfo) holds the locus text alone.

#include "core/reportobject.h"

#include <string>

class TViewInfo;
class Tkage;

namespace Report {

// The texts as UTF-8, before the conversion to code page 932.
std::string ViewPointInformationText(const TViewInfo& view, const Tkage& document);
std::string TrackImageInformationText(const TViewInfo& view, const Tkage& document);

// The record of the viewpoint slot: slot 0 first takes the view of the
// moment. Status 0 for a stored slot, else emptyStatus with the record of an
// empty view (a slot outside 0..9 too). The record owns its bytes.
ReportObject MakeViewPointInformationXml(Tkage& document, int slot);
ReportObject MakeTrackImageInformationXml(Tkage& document, int slot);

} // namespace Report
