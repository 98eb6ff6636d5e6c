/*
 * Draws the power report through the page's own canvas, and does nothing when the page has none.
 */
#include "reports/ui/powerreportpage.h"

#include "core/ui/print.h"
#include "reports/powerchohyo.h"

#include <algorithm>
#include <cstdlib>

// The sign is dropped before the limit applies: -12 gives 12, and 5 or 0 gives 8.
double PowerReportPreviewFontSize(int points) {
    return std::max(8.0, static_cast<double>(std::abs(points)));
}

void DrawPowerReportOnPreviewPage(TPowerChohyo& report, Common::Print::TPage& page,
                                  const TRect& rect) {
    TDvkCanvas* canvas = page.GetCanvas();
    if (!canvas) {
        return;
    }
    page.SetFontSize(PowerReportPreviewFontSize(canvas->Font.Size()));
    report.DrawOnCanvas(*canvas, rect);
}
