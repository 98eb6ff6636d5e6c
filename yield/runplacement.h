#pragma once
// Where the windows of a yield run go beside the main window: the CAD window
// and the I-V window, each 0.4 of the main window's width and height, stacked
// up from its bottom edge to its left (1.1 widths away, not left of 0), and
// the progress window centred on the top of that stack (on the main window's
// bottom edge when neither is shown).

struct TRunWindowPlacement {
    int sideWidth = 0;
    int sideHeight = 0;
    int cadLeft = 0, cadTop = 0; // when shown
    int ivLeft = 0, ivTop = 0;   // when shown
    int progressLeft = 0, progressTop = 0;
};

TRunWindowPlacement PlaceRunWindows(int mainLeft, int mainTop, int mainWidth, int mainHeight,
                                    bool cadShown, bool ivShown, int progressWidth,
                                    int progressHeight);
