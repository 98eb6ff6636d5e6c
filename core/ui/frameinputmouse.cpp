/*
 * Paints a mouse-drawn outline over a coloured background with a grid, and converts between its
 * pixels and model coordinates. Points are stored in pixels; the scales give the model length
 * across the drawable area, so pixels per unit are the drawable size divided by the scale. The
 * scales start at 0 and should be set before converting. Nothing here requests a repaint after
 * points, scales or the closed state change.
 */
#include "core/ui/frameinputmouse.h"

#include "core/drawfunc.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <cmath>

// ---- TdkFrameInputMouse ---------------------------------------------------------

TdkFrameInputMouse::TdkFrameInputMouse(QWidget* owner) : TdkFrameMousing(owner) {
    setObjectName(QStringLiteral("dkFrameInputMouse"));
    ApplyUiFont(this);
    Translation::Translate("TdkFrameInputMouse", this);
}

// The vertical extent comes first, unlike the usual x, y order.
void TdkFrameInputMouse::SetScales(double vertical, double horizontal) {
    ScaleY = vertical;
    ScaleX = horizontal;
}

void TdkFrameInputMouse::SetScale(double extent) {
    SetScales(extent, extent);
}

TRect TdkFrameInputMouse::ClientRect() const {
    return TRect(0, 0, width(), height());
}

// A frame 257 pixels wide with Margin 1 has a drawable width of 256.
int TdkFrameInputMouse::DrawableWidth() const {
    const TRect r = ClientRect();
    return r.right - r.left - Margin;
}

int TdkFrameInputMouse::DrawableHeight() const {
    const TRect r = ClientRect();
    return r.bottom - r.top - Margin;
}

void TdkFrameInputMouse::FillBackground(TColor color) {
    TCanvas& canvas = *GetDrawCanvas();
    canvas.Pen.Color = color;
    canvas.Pen.Width = PenWidth;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Color = color;
    canvas.Brush.Style = bsSolid;
    canvas.Rectangle(ClientRect());
}

void TdkFrameInputMouse::DrawGrid(unsigned columns, unsigned rows) {
    TCanvas& canvas = *GetDrawCanvas();
    const TRect r = ClientRect();
    canvas.Brush.Style = bsClear;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = psDot;
    if (columns > 0) {
        const double step = static_cast<double>(DrawableWidth()) / columns;
        // Only inner lines are drawn, so one column gives none. Each position is computed from i
        // and rounded, so errors do not add up: 256 drawable pixels in 4 columns give lines at 64,
        // 128 and 192.
        for (unsigned i = 1; i < columns; ++i) {
            const int x = r.left + static_cast<int>(std::floor(i * step + 0.5));
            canvas.MoveTo(x, r.top);
            canvas.LineTo(x, r.bottom);
        }
    }
    if (rows > 0) {
        const double step = static_cast<double>(DrawableHeight()) / rows;
        for (unsigned j = 1; j < rows; ++j) {
            const int y = r.top + static_cast<int>(std::floor(j * step + 0.5));
            canvas.MoveTo(r.left, y);
            canvas.LineTo(r.right, y);
        }
    }
}

// ---- TFrameInputCommon ----------------------------------------------------------

TFrameInputCommon::TFrameInputCommon(QWidget* owner) : TdkFrameInputMouse(owner) {
    // The base constructor has already set its own object name and translated under its own class
    // name; both steps are repeated here for this class.
    setObjectName(QStringLiteral("FrameInputCommon"));
    resize(257, 257);
    OnPaint = [this](QObject*) { PaintInput(); };
    ApplyUiFont(this);
    Translation::Translate("TFrameInputCommon", this);
}

void TFrameInputCommon::ScreenToModel(const TPoint& pixel, float& x, float& y,
                                      bool originAtBottom) const {
    const TRect r = ClientRect();
    const int m = Margin;
    float fx = static_cast<float>(pixel.x - (r.left + r.right - m) * 0.5);
    // Pixel rows grow downwards and model y grows upwards, hence the pixel is subtracted from the
    // origin.
    float fy = originAtBottom ? static_cast<float>((r.top + r.bottom - m) - pixel.y)
                              : static_cast<float>((r.top + r.bottom - m) * 0.5 - pixel.y);
    const float divX = static_cast<float>(DrawableWidth() / ScaleX);
    const float divY = static_cast<float>(DrawableHeight() / ScaleY);
    x = fx / divX;
    y = fy / divY;
}

void TFrameInputCommon::ModelToScreen(float x, float y, TPoint& pixel, bool originAtBottom) {
    // Guards the divisions below. The repair is written to the members, so later ScreenToModel
    // calls use it too.
    if (std::fabs(ScaleY) < 0.0004) {
        ScaleY = 1.0;
    }
    if (std::fabs(ScaleX) < 0.0004) {
        ScaleX = 1.0;
    }
    const TRect r = ClientRect();
    const int m = Margin;
    const float fx = static_cast<float>(DrawableWidth() / ScaleX) * x;
    const float fy = static_cast<float>(DrawableHeight() / ScaleY) * y;
    // The cast cuts off the fraction instead of rounding, so a pixel converted to model units and
    // back may land one pixel away.
    pixel.x = static_cast<int32_t>((r.left + r.right - m) * 0.5 + fx);
    pixel.y = originAtBottom ? static_cast<int32_t>((r.top + r.bottom - m) - fy)
                             : static_cast<int32_t>((r.top + r.bottom - m) * 0.5 - fy);
}

// LastPoint follows the newest point; changing Points directly leaves it behind.
void TFrameInputCommon::AddPoint(const TPoint& pixel) {
    Points.push_back(pixel);
    LastPoint = pixel;
}

// With PenWidth 3 the tolerance is 6: for a first point at (100, 100), x and y from 94 to 106 both
// count as near.
bool TFrameInputCommon::IsNearStartPoint(const TPoint& pixel) const {
    const double t = 2.0 * PenWidth;
    const TPoint& f = Points.front();
    return f.x - t <= pixel.x && pixel.x <= f.x + t && f.y - t <= pixel.y && pixel.y <= f.y + t;
}

void TFrameInputCommon::PaintInput() {
    FillBackground(0x00FFFFAC);
    TCanvas& canvas = *GetDrawCanvas();
    if (!Points.empty()) {
        if (Closed) {
            // A closed shape with fewer than three points shows only the background and grid.
            if (Points.size() >= 3) {
                // Qt clips the painter to the frame, so the polygon cannot
                // reach outside the client area.
                canvas.Pen.Color = 0x00BABA00;
                canvas.Pen.Width = PenWidth;
                canvas.Brush.Color = 0x00BABA00;
                canvas.Brush.Style = bsSolid;
                canvas.Polygon(Points.data(), static_cast<int>(Points.size()) - 1);
            }
        } else {
            canvas.Pen.Color = 0x00008000;
            canvas.Brush.Color = 0x00008000;
            canvas.Pen.Width = PenWidth;
            // Marks the start, so a single point is already visible before there is a line to
            // draw.
            DrawCircle(canvas, Points[0].x, Points[0].y, 2);
            if (Points.size() >= 2) {
                canvas.MoveTo(Points[0].x, Points[0].y);
                for (std::size_t i = 1; i < Points.size(); ++i) {
                    canvas.LineTo(Points[i].x, Points[i].y);
                }
            }
        }
    }
    // Drawn last, because the background and a filled polygon would cover the grid lines.
    DrawGrid(4, 4);
}
