#pragma once
// The site-coordinate grid of a CAD view: north-south lines in light blue and
// east-west lines in green at a nice step of about an eighth of the window,
// over three windows around its centre, with their values written where the
// lines leave the client rectangle on the side chosen by the view direction.

class TCadDrawer;
class TCanvas;
class TColorSetting;

namespace UnitConverter {
class TUnitConverter;
}

// u: the label font size in pixels. Leaves the brush clear and the font height
// at -u. Labels are on the scheme's background colour.
void DrawScaleGridOnCanvas(TCanvas& canvas, const TCadDrawer& drawer, const TColorSetting& colors,
                           const UnitConverter::TUnitConverter& units, int u);
