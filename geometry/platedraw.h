#pragma once
// Drawing of plates: the display modes of the main window that plate colours
// follow, passed down by the caller.

struct TPlateDrawModes {
    // The shadow-locus display: shaded faces are drawn black and plate outlines
    // are left out.
    bool shadowLocusDisplay = false;
    // Drawing for printing or into a picture: site outlines get an aqua pen and
    // the sun keeps the colours passed in.
    bool printPicture = false;
};
