#pragma once
// A circle (kind 0), arc (kind 1), axis-parallel ellipse (kind 2) or point
// symbol (kinds 3 and 4) of imported CAD data. Arc angles are radians,
// counter-clockwise.

#include "cadimport/caditem.h"
#include "core/point.h"

#include <cstdint>

class TDvkCanvas;
class TInsert;

class TCircle : public TItem {
public:
    enum : int32_t {
        kTagStyle = 3,
        kTagWidth = 4,
        kTagCenter = 5,
        kTagRadius = 6,
        kTagStartAngle = 7,
        kTagEndAngle = 8,
        kTagPointMode = 9,
        // Added to the record: the second radius of an ellipse. Readers that
        // do not know it pass it over.
        kTagRadius2 = 10,
    };
    // Point mode: the low four bits choose the symbol, these add a circle and
    // a square around it.
    static constexpr int32_t kPointSymbolMask = 15;
    static constexpr int32_t kPointCircle = 32;
    static constexpr int32_t kPointSquare = 64;

    // Kind -1, colour 0xFF0000.
    TCircle();

    // Only for an insert of kind 0: the centre scaled and moved (not turned),
    // the radii scaled by the insert's x and y scale, the angles turned by the
    // insert's angle.
    void ApplyInsert(const TInsert& insert);

    // On a canvas whose view transform is set; nothing for a negative kind, an
    // unresolved or hidden layer, or a zero scale.
    void Draw(TDvkCanvas& canvas) const;

    // The record: 2 item part, 3 style, 4 width, 5 centre (two 32-bit floats),
    // 6 radius, 7 start angle, 8 end angle (doubles), 9 point mode, 10 second
    // radius (double). A record without tag 10 gives a second radius equal
    // to the radius.
    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);

    int32_t Style = 0;
    int32_t Width = 1;
    TPoint2 Center{0.0, 0.0};
    double Radius = 0.0;  // the x half-axis of an ellipse
    double Radius2 = 0.0; // the y half-axis of an ellipse
    double StartAngle = 0.0;
    double EndAngle = 0.0;
    int32_t PointMode = 0;

private:
    void DrawPointSymbol(TDvkCanvas& canvas, TColor color) const;
};
