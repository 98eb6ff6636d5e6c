#pragma once
// How a roof-plan editor reads DXF drawings under its plan: the length of one
// drawing unit and whether colour 7 shows black. Each editor window holds its
// own, from millimetres and black on every opening; it is never stored.

struct DxfReadSettings {
    // Colour 7 (white or black in CAD programs) shown black.
    bool white_to_black = true;
    // Metres per drawing unit: 0.001 millimetres, 1 metres, 0.0254 inches.
    double metres_per_unit = 0.001;
};
