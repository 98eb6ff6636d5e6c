#pragma once
// The power report's title line and table drawn into a rectangle of a print
// preview page (the main window's printed result pages), with a font of at
// least 8 points.

#include "core/rect.h"

class TPowerChohyo;

namespace Common::Print {
class TPage;
}

// The page font size for a canvas font of points (either sign): at least 8.
double PowerReportPreviewFontSize(int points);

void DrawPowerReportOnPreviewPage(TPowerChohyo& report, Common::Print::TPage& page,
                                  const TRect& rect);
