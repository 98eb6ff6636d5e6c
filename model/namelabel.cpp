/*
 * Draws an object's name near its label point by passing that point through a one-point plate,
 * which applies the view rotation, and then scaling it to canvas coordinates.
 */
#include "model/namelabel.h"

#include "core/canvas.h"
#include "core/drawfunc.h"
#include "core/programstate.h"
#include "platform/codec.h"

void DrawObjectName(const TNameLabelView& view, const TPoint3& labelPoint,
                    const std::string& name) {
    if (view.shadowLocusMode || !view.canvas) {
        return;
    }
    Tplate label(1);
    label.SetPointCount(1);
    label.SetPoint(0, labelPoint);
    label.RotateView(view.azimuth, view.tilt, view.centreX, view.centreY);
    const TPoint3& v = label.GetViewPoint(0);
    // The added 0.5 makes the later integer cast round to nearest for non-negative positions.
    const double x = v.x * view.scaleX + view.offsetX + 0.5;
    const double y = v.y * view.scaleY + view.offsetY + 0.5;

    TCanvasFont& font = view.canvas->Font;
    font.Log.lfCharSet = ProgramState().FontCharset;
    font.Log.lfFaceName = ProgramState().FontName;
    font.SetHeight(-view.fontHeight);
    const auto bytes = static_cast<double>(Platform::Codec::EncodedLength(name));
    // Centring assumes 8 units per encoded byte: a 10-byte name starts 40 left of the point.
    TextOutOutlined(*view.canvas, static_cast<int>(x - 4.0 * bytes), static_cast<int>(y - 8.0),
                    view.textColor, name);
}
