#include "reports/viewpointinformation.h"

#include "core/numformat.h"
#include "document/kage.h"
#include "document/viewinfo.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/codec.h"

#include <cstdio>

namespace Report {

namespace {
namespace viewinfo_detail {

using Platform::Codec::TCodePage;

// The library's view texts were sized for 99 bytes of code page 932.
constexpr std::size_t kShortTextBytes = 99;

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string ShortText(const std::string& text) {
    return Escaped(Platform::Codec::TruncateEncoded(text, kShortTextBytes, TCodePage::Cp932));
}

// A number as a general text: up to 15 significant digits, no trailing zeros.
std::string GeneralNumber(double value) {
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
    const Ttime& date = view.GetTime();
    return Localisation::FormatText(Translation::Texts().Zuzi_Print.Zuzi_Kiseki, date.GetMonth(),
                                    date.GetDay(), document.SimStart.GetHour(),
                                    document.SimStart.GetMinute(), document.SimEnd.GetHour(),
                                    document.SimEnd.GetMinute(), document.SimStep);
}

class TLines {
public:
    void Add(const std::string& line) { text_ += line + "\r\n"; }
    void Element(const char* name, const std::string& value) {
        Add(std::string("\t\t<") + name + ">" + value + "</" + name + ">");
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

TViewInfo SlotView(Tkage& document, int slot) {
    if (slot == 0) {
        document.StoreViewPoint(0);
    }
    if (slot < 0 || slot >= Tkage::kViewPointCount) {
        return TViewInfo();
    }
    return document.CopyViewPoint(slot);
}

bool SlotStored(const Tkage& document, int slot) {
    return slot >= 0 && slot < Tkage::kViewPointCount && document.HasViewPoint(slot);
}

ReportObject Record(const std::string& text, int32_t status) {
    ReportObject record = MakeReportObject(Platform::Codec::FromUtf8(text, TCodePage::Cp932));
    record.Status = status;
    return record;
}

} // namespace viewinfo_detail
} // namespace

namespace detail = viewinfo_detail;

std::string ViewPointInformationText(const TViewInfo& view, const Tkage& document) {
    const auto& ini = Translation::Texts();
    const Ttime& time = view.GetTime();
    detail::TLines lines;
    lines.Add("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>");
    lines.Add("<CADViewInfo>");
    lines.Element("viewsiten", detail::Escaped(Localisation::FormatText(
                                   ini.Zuzi_Print.VIEW_Point,
                                   FormatUpToDecimals(view.GetDirection(), 2),
                                   FormatUpToDecimals(view.GetElevation(), 2))));
    lines.Element("viewx", detail::GeneralNumber(view.GetDirection()));
    lines.Element("viewy", detail::GeneralNumber(view.GetElevation()));
    lines.Element("viewtime", detail::ShortText(Localisation::FormatText(
                                  ini.Common.MonDayHourMin_d_d_d_d, time.GetMonth(),
                                  time.GetDay(), time.GetHour(), time.GetMinute())));
    lines.Element("viewtimemon", std::to_string(time.GetMonth()));
    lines.Element("viewtimeday", std::to_string(time.GetDay()));
    lines.Element("viewtimehour", std::to_string(time.GetHour()));
    lines.Element("viewtimemin", std::to_string(time.GetMinute()));
    lines.Element("ShadowTrackSetting", detail::ShortText(detail::LocusText(view, document)));
    lines.Add("</CADViewInfo>");
    return lines.Text();
}

std::string TrackImageInformationText(const TViewInfo& view, const Tkage& document) {
    detail::TLines lines;
    lines.Add("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>");
    lines.Add("<TrackImageInfo>");
    lines.Element("trackimagesetting", detail::ShortText(detail::LocusText(view, document)));
    lines.Add("</TrackImageInfo>");
    return lines.Text();
}

ReportObject MakeViewPointInformationXml(Tkage& document, int slot) {
    const TViewInfo view = detail::SlotView(document, slot);
    return detail::Record(ViewPointInformationText(view, document),
                          detail::SlotStored(document, slot) ? StatusOk : StatusItem);
}

ReportObject MakeTrackImageInformationXml(Tkage& document, int slot) {
    const TViewInfo view = detail::SlotView(document, slot);
    return detail::Record(TrackImageInformationText(view, document),
                          detail::SlotStored(document, slot) ? StatusOk : StatusSubItem);
}

} // namespace Report
