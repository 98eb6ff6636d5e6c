/*
 * Works out where a printed view goes on the page and builds the texts printed above it. Both
 * parts count four header lines, so the strings of PrintImageHeader pair by index with the LineY
 * positions of LayoutPrintImage. Sizes derive from one unit, a fiftieth of the target width.
 */
#include "cadview/printimage.h"

#include "core/numformat.h"
#include "core/ttime.h"
#include "document/locuspage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/setubi.h"

#include <algorithm>
#include <cmath>

TPrintImageLayout LayoutPrintImage(const TRect& target) {
    TPrintImageLayout layout;
    const int w = target.right - target.left;
    const int h = target.bottom - target.top;
    const int c = w / 50;
    layout.Unit = c;
    // The cast drops the fraction: a unit of 20 gives -16.67, stored as -16.
    layout.FontHeight = static_cast<int>(-5.0 / 6.0 * c);
    layout.TextX = target.left + 2 * c;
    for (int i = 1; i <= 4; ++i) {
        layout.LineY.push_back(target.top + i * c);
    }
    const int u = (h - 7 * c) / 3 <= w / 4 ? (h - 6 * c) / 3 : w / 4;
    TRect box;
    // The box is 4u wide and 3u high, centred across the target. A 1000 by 1200 target has c = 20
    // and u = 250, so the box runs from 0 to 1000 across and from 140 to 890 down.
    box.left = static_cast<int>(std::lround((target.left + target.right) / 2.0)) - 2 * u;
    box.top = target.top + 7 * c;
    box.right = box.left + 4 * u;
    box.bottom = box.top + 3 * u;
    // Clamping comes after all four sides are set, because right and bottom are derived from the
    // unclamped left and top. In the example the sides become 5 and 995, which leaves room for the
    // frame.
    box.left = std::max(box.left, target.left + 5);
    box.top = std::max(box.top, target.top + 5);
    box.right = std::min(box.right, target.right - 5);
    box.bottom = std::min(box.bottom, target.bottom - 5);
    layout.Picture = box;
    layout.Frame = TRect(box.left - 5, box.top - 5, box.right + 5, box.bottom + 5);
    return layout;
}

std::vector<std::string> PrintImageHeader(const Tsetubi& settings, double direction,
                                          double elevation, const Ttime& time) {
    // The language texts must be loaded before this call, since the pointer is used without a
    // check.
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    const double latitude = settings.siteLatitude;
    const double longitude = settings.siteLongitude;
    std::vector<std::string> lines;
    // Zero counts as south and as west, because the tests are strictly greater than 0.
    lines.push_back(ini.Zuzi_Print.Latitude + (latitude > 0 ? ini.Common.NL : ini.Common.SL) + " " +
                    FormatDegreesMinutes(latitude) + " " + ini.Zuzi_Print.Longitude +
                    (longitude > 0 ? ini.Common.EL : ini.Common.WL) + " " +
                    FormatDegreesMinutes(longitude));
    lines.push_back(Localisation::FormatText(ini.Zuzi_Print.Location_s, settings.GetPlaceName()));
    lines.push_back(Localisation::FormatText(ini.Zuzi_Print.VIEW_Point,
                                             FormatUpToDecimals(direction, 2),
                                             FormatUpToDecimals(elevation, 2)));
    lines.push_back(Localisation::FormatText(ini.Common.MonDayHourMin_d_d_d_d, time.GetMonth(),
                                             time.GetDay(), time.GetHour(), time.GetMinute()));
    return lines;
}
