#pragma once
// Shared pieces of the model-view graph tests: points as pairs, which the
// checks print, and the program's fonts that the items draw with.

#include "core/point.h"
#include "core/programstate.h"

#include <utility>

using TXY = std::pair<int, int>;

inline TXY XY(TPoint p) {
    return {p.x, p.y};
}

// The program state as at start, with the UI face "UiFace", the other face
// "AltFace" and charset 128.
inline void SetGraphTestFonts() {
    ResetProgramState();
    ProgramState().FontName = "UiFace";
    ProgramState().FontNameAlt = "AltFace";
    ProgramState().FontCharset = 128;
}
