/*
 * Lays out and draws one printed page for a computed locus, and formats the coordinate text of its
 * header. The layout derives every distance from the page width, and the drawing places the
 * picture, its frame, the legend and the header rows on that grid. Text measuring and transparent
 * drawing depend on canvas state, so the font and brush are set before the steps that use them.
 */
#include "document/locuspage.h"

#include "core/canvas.h"
#include "core/numformat.h"
#include "core/palette.h"
#include "core/programstate.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/panel.h"
#include "model/setubi.h"

#include <cmath>
#include <cstdio>

namespace {

// TColor keeps blue in its high byte, so this is blue and not red.
constexpr TColor kFrameBlue = 0xFF0000;

// "0.##": at most two decimals, no trailing zeros.
std::string FormatUpToTwoDecimals(double value) {
    return FormatUpToDecimals(value, 2);
}

// Cuts toward zero, so a scaled size is not rounded up past the room it was fitted to.
int Trunc(double value) {
    return static_cast<int>(std::trunc(value));
}

} // namespace

// Works on the magnitude and drops the sign, which the caller has to show by other means. Minutes
// are rounded once, as whole tenths: 139.75 gives floor(0.75 * 600 + 0.5) = 450, printed as 139
// degrees 45.0; 35.9995 gives 600 and carries to 36 degrees 0.0.
std::string FormatDegreesMinutes(double value) {
    const double magnitude = std::fabs(value);
    int degrees = static_cast<int>(std::floor(magnitude));
    double tenths = std::floor((magnitude - degrees) * 60.0 * 10.0 + 0.5);
    if (tenths >= 600.0) {
        ++degrees; // 59.95 minutes and more print as the next degree
        tenths -= 600.0;
    }
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    return Localisation::FormatText(ini.Zuzi_Print.IdoKdo, degrees, FormatFixed(tenths * 0.1, 1));
}

// The hemisphere text is the only trace of the sign, as the degrees are printed without it.
std::string FormatLocusCoordinates(double latitude, double longitude) {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    return ini.Zuzi_Print.Latitude + (latitude > 0 ? ini.Common.NL : ini.Common.SL) +
           FormatDegreesMinutes(latitude) + ini.Zuzi_Print.Longitude +
           (longitude > 0 ? ini.Common.EL : ini.Common.WL) + FormatDegreesMinutes(longitude);
}

// For a page 1200 wide and 1700 high at the origin, h is 20, l is 24, the legend starts at x 1080
// and the picture at y 144. A locus of 2140 by 1600 then gets sx = 1070 / 2140 = 0.5 and sy = 1556
// / 1600, so the picture is 1070 by 800.
TLocusPageLayout MakeLocusPageLayout(const TRect& page, const TRect& locusRect) {
    TLocusPageLayout layout;
    const int h = (page.right - page.left) / 60;
    const int l = Trunc(1.2 * h);
    layout.textHeight = h;
    layout.lineHeight = l;
    layout.legendX = page.right - 6 * h;
    layout.legendY = page.top + 4 * l;
    const int top = page.top + 6 * l;
    const int w = locusRect.Width();
    const int v = locusRect.Height();
    // Also keeps the divisions below from a zero width or height.
    if (w <= 0 || v <= 0) {
        layout.picture = TRect(page.left, top, page.left, top);
        return layout;
    }
    const double sx = (layout.legendX - 0.5 * h - page.left) / w;
    const double sy = static_cast<double>(page.bottom - top) / v;
    // The smaller scale fits both directions and keeps the proportions; half a text height stays
    // free before the legend.
    const double s = sx < sy ? sx : sy;
    layout.picture = TRect(page.left, top, page.left + Trunc(w * s), top + Trunc(v * s));
    return layout;
}

void Tkage::DrawLocusPage(TCanvas& canvas, int left, int top, int right, int bottom,
                          int index, double capacity, const std::string& titleLine) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Loci.size()) {
        return;
    }
    const Cad::Draw::Locus::TKiseki_1day& locus = Loci[static_cast<std::size_t>(index)];
    const TLocusPageLayout layout =
        MakeLocusPageLayout(TRect(left, top, right, bottom), locus.rect);
    const int h = layout.textHeight;
    const int l = layout.lineHeight;
    const TRect& picture = layout.picture;
    DrawLocus(canvas, picture, index, true);

    const TBrushStyle brushStyle = canvas.Brush.Style;
    // A clear brush makes Rectangle draw its outline only; a filled one would paint over the locus
    // just drawn.
    canvas.Brush.Style = bsClear;
    canvas.Pen.Color = kFrameBlue;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Rectangle(picture.left - 5, picture.top - 5, picture.right + 5, picture.bottom + 5);
    canvas.Brush.Style = brushStyle;

    canvas.Font.Log.lfCharSet = ProgramState().FontCharset;
    canvas.Font.Log.lfFaceName = ProgramState().FontName;
    canvas.Font.SetHeight(-h);
    canvas.Brush.Style = bsClear;
    for (std::size_t i = 0; i < locus.times.size(); ++i) {
        const int m = locus.times[i];
        char text[32];
        // Minutes of the day split into a clock time: 605 prints as 10:05.
        std::snprintf(text, sizeof text, "---- %2d:%02d", m / 60, m % 60);
        canvas.Font.Color = SeriesColor(static_cast<int>(i));
        canvas.TextOut(layout.legendX + h / 2, layout.legendY + static_cast<int>(i) * l, text);
    }
    canvas.Pen.Color = clBlack;
    // Comes after the legend text, which stays visible because the brush is still clear. The width
    // is measured from a sample label, so the legend font must already be selected.
    canvas.Rectangle(Trunc(layout.legendX + 0.25 * h), Trunc(layout.legendY - 0.25 * l),
                     Trunc(layout.legendX + 0.75 * h + canvas.TextWidth("---- 22:22")),
                     Trunc(layout.legendY + (locus.stepCount + 0.25) * l));

    const auto& ini = *Translation::TransString().GetVesmiraIni();
    const Tsetubi& site = GetSetubi();
    std::vector<std::string> lines;
    lines.push_back(FormatLocusCoordinates(site.siteLatitude, site.siteLongitude));
    // Without the place name the later lines move up one row.
    if (ViewSetting.PlaceTimeMode == 0 || ViewSetting.PlaceTimeMode == 2) {
        lines.push_back(Localisation::FormatText(ini.Zuzi_Print.Location_s, site.GetPlaceName()));
    }
    lines.push_back(Localisation::FormatText(ini.Zuzi_Print.VIEW_Point,
                                             FormatUpToTwoDecimals(GetViewAzimuth()),
                                             FormatUpToTwoDecimals(GetViewElevation())));
    const Ttime& date = GetTime();
    lines.push_back(Localisation::FormatText(
        ini.Zuzi_Print.Zuzi_Kiseki, date.GetMonth(), date.GetDay(), SimStart.GetHour(),
        SimStart.GetMinute(), SimEnd.GetHour(), SimEnd.GetMinute(), SimStep));
    canvas.Font.Color = clBlack;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Row 0 is left for the title. At most four lines fill rows 1 to 4, so row 5 stays free
        // above the picture, which starts at row 6.
        canvas.TextOut(left + 2 * h, top + static_cast<int>(i + 1) * l, lines[i]);
    }
    // The title line above the header, the system block in the free line
    // between the header and the picture.
    if (!titleLine.empty()) {
        canvas.TextOut(left + 2 * h, top, titleLine);
    }
    if (capacity > 0.0) {
        // The first panel alone supplies maker and model; with no panels both stay empty and the
        // capacity is still printed.
        const Tpanel* first = GetPanelCount() > 0 ? GetPanel(0) : nullptr;
        const std::string maker = first ? first->Module.Maker : std::string();
        const std::string model = first ? first->Module.Model : std::string();
        const std::string block = ini.Common.Maker + ": " + maker + "  " + ini.Common.Model +
                                  ": " + model + "  " + ini.Common.Capacity + ": " +
                                  FormatUpToTwoDecimals(capacity) + " kW";
        canvas.TextOut(left + 2 * h, top + 5 * l, block);
    }
    canvas.Brush.Style = brushStyle;
}
