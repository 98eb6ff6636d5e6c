/*
 * Builds two XML records for the report library from one viewpoint slot: the view with its angles
 * and time, and the shadow-locus text alone. Each Make function picks the slot's view, lets its
 * text function write the elements, and wraps the text with a status telling whether the slot
 * holds a view. The text is written even when it does not, so the status alone marks an empty
 * slot.
 */
#include "reports/viewpointinformation.h"

#include "core/numformat.h"
#include "document/kage.h"
#include "document/viewinfo.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "reports/informationxml.h"

#include <cstdio>

namespace Report {

namespace {
namespace viewinfo_detail {

using Platform::Codec::TCodePage;

// The library's view texts were sized for 99 bytes of code page 932.
constexpr std::size_t kShortTextBytes = 99;

// Cuts before escaping, so the limit counts the plain text and the cut cannot fall inside an
// entity such as &amp;. The escaped result may therefore be longer than 99 bytes.
std::string ShortText(const std::string& text) {
    return XmlEscaped(Platform::Codec::TruncateEncoded(text, kShortTextBytes, TCodePage::Cp932));
}

// A number as a general text: up to 15 significant digits, no trailing zeros.
std::string GeneralNumber(double value) {
    // The longest result, with sign, 15 digits, point and a three-digit exponent, is 22
    // characters, so 40 bytes suffice.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    for (char& c : text) {
        if (c == ',') {
            c = '.'; // a decimal-comma C library still writes the point here
        }
    }
    return text;
}

std::string LocusText(const TViewInfo& view, const Tkage& document) {
    // Only month and day come from the view; the hours and the step are the document's simulation
    // range. The argument order has to match the placeholders of the translated text.
    const Ttime& date = view.GetTime();
    return Localisation::FormatText(Translation::Texts().Zuzi_Print.Zuzi_Kiseki, date.GetMonth(),
                                    date.GetDay(), document.SimStart.GetHour(),
                                    document.SimStart.GetMinute(), document.SimEnd.GetHour(),
                                    document.SimEnd.GetMinute(), document.SimStep);
}

// Slot 0 stands for the view of the moment; the slot itself, the user's way
// back to the view before the last jump, stays as it is.
TViewInfo SlotView(const Tkage& document, int slot) {
    if (slot == 0) {
        return document.ViewPointOfNow(0);
    }
    // The range is checked before the slot is used as an index; outside it an empty view is
    // returned.
    if (slot < 0 || slot >= Tkage::kViewPointCount) {
        return TViewInfo();
    }
    return document.CopyViewPoint(slot);
}

// Has to treat slots as SlotView does, or the status would contradict the text.
bool SlotStored(const Tkage& document, int slot) {
    if (slot == 0) {
        return document.ViewPointOfNow(0).IsValid();
    }
    return slot >= 0 && slot < Tkage::kViewPointCount && document.HasViewPoint(slot);
}

} // namespace viewinfo_detail
} // namespace

namespace detail = viewinfo_detail;

std::string ViewPointInformationText(const TViewInfo& view, const Tkage& document) {
    const auto& ini = Translation::Texts();
    const Ttime& time = view.GetTime();
    TInformationXml lines("CADViewInfo");
    // Both angles appear twice: here with at most two decimals for reading, below in viewx and
    // viewy with up to 15 digits.
    lines.Element("viewsiten",
                  XmlEscaped(Localisation::FormatText(ini.Zuzi_Print.VIEW_Point,
                                                      FormatUpToDecimals(view.GetDirection(), 2),
                                                      FormatUpToDecimals(view.GetElevation(), 2))));
    lines.Element("viewx", detail::GeneralNumber(view.GetDirection()));
    lines.Element("viewy", detail::GeneralNumber(view.GetElevation()));
    lines.Element("viewtime", detail::ShortText(Localisation::FormatText(
                                  ini.Common.MonDayHourMin_d_d_d_d, time.GetMonth(), time.GetDay(),
                                  time.GetHour(), time.GetMinute())));
    lines.Element("viewtimemon", std::to_string(time.GetMonth()));
    lines.Element("viewtimeday", std::to_string(time.GetDay()));
    lines.Element("viewtimehour", std::to_string(time.GetHour()));
    lines.Element("viewtimemin", std::to_string(time.GetMinute()));
    lines.Element("ShadowTrackSetting", detail::ShortText(detail::LocusText(view, document)));
    return lines.Text();
}

std::string TrackImageInformationText(const TViewInfo& view, const Tkage& document) {
    TInformationXml lines("TrackImageInfo");
    lines.Element("trackimagesetting", detail::ShortText(detail::LocusText(view, document)));
    return lines.Text();
}

ReportObject MakeViewPointInformationXml(Tkage& document, int slot) {
    const TViewInfo view = detail::SlotView(document, slot);
    return InformationRecord(ViewPointInformationText(view, document),
                             detail::SlotStored(document, slot) ? StatusOk : StatusItem);
}

ReportObject MakeTrackImageInformationXml(Tkage& document, int slot) {
    const TViewInfo view = detail::SlotView(document, slot);
    return InformationRecord(TrackImageInformationText(view, document),
                             detail::SlotStored(document, slot) ? StatusOk : StatusSubItem);
}

} // namespace Report
