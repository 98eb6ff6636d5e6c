#pragma once
// Frames on which a shape is drawn with the mouse in model units.
// TdkFrameInputMouse adds to the mousing frame the drawable area (the client
// rectangle less Margin pixels at the right and the bottom), the model extent
// shown across it, the pixel points of the shape and the background and grid
// drawing. TFrameInputCommon, the common input frame, is where the object
// dialogs draw a polygon outline: the owning dialog adds the clicked points,
// closes the polygon, converts between pixels and model coordinates (y up) and
// repaints the frame after each change.

#include "core/point.h"
#include "core/ui/framemousing.h"

#include <vector>

class TdkFrameInputMouse : public TdkFrameMousing {
    Q_OBJECT
public:
    explicit TdkFrameInputMouse(QWidget* owner = nullptr);

    int Margin = 1;
    int PenWidth = 3;
    double ScaleY = 0.0; // model length across the drawable height
    double ScaleX = 0.0; // model length across the drawable width
    // Pixel points of the shape, in input order.
    std::vector<TPoint> Points;

    void SetScales(double vertical, double horizontal);
    void SetScale(double extent);

    // Pen and brush in the colour over the whole client rectangle; they keep
    // these settings.
    void FillBackground(TColor color);
    // Dotted black lines cutting the drawable area into columns x rows cells,
    // drawn over the whole client height and width.
    void DrawGrid(unsigned columns, unsigned rows);

protected:
    // The client rectangle and its drawable width and height.
    TRect ClientRect() const;
    int DrawableWidth() const;
    int DrawableHeight() const;
};

class TFrameInputCommon : public TdkFrameInputMouse {
    Q_OBJECT
public:
    explicit TFrameInputCommon(QWidget* owner = nullptr);

    TPoint LastPoint;
    // The polygon is closed and drawn filled.
    bool Closed = false;

    // Model coordinates of a pixel: the origin at the centre of the drawable
    // area, or at the middle of its bottom line. Computed in floats.
    void ScreenToModel(const TPoint& pixel, float& x, float& y, bool originAtBottom) const;
    // A scale below 0.0004 in size becomes 1.0 first (and stays so).
    void ModelToScreen(float x, float y, TPoint& pixel, bool originAtBottom);
    void AddPoint(const TPoint& pixel);
    // Within 2 x PenWidth of the first point on both axes, borders included.
    // Points must not be empty.
    bool IsNearStartPoint(const TPoint& pixel) const;

private:
    void PaintInput();
};
