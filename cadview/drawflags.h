#pragma once
// How a view is being drawn, handed to the drawing by its caller in place of
// program-wide switches toggled while painting.

struct TDrawFlags {
    // The shadow loci or the shadow animation are shown: shaded faces are
    // drawn black and the shadow layers are chosen accordingly.
    bool shadedFaces = false;
    // Drawing for printing, reports or the clipboard.
    bool print = false;
    // A demonstration is running: the place caption shows its caption too.
    bool demonstration = false;
};
