/*
 * Stacks the side windows upwards from the main window's bottom edge, moving one shared top
 * position up per window shown. With top 0, height 800 and both shown, CAD sits at 480, I-V at
 * 160, and the progress window's bottom edge at 160.
 */
#include "yield/runplacement.h"

TRunWindowPlacement PlaceRunWindows(int mainLeft, int mainTop, int mainWidth, int mainHeight,
                                    bool cadShown, bool ivShown, int progressWidth,
                                    int progressHeight) {
    TRunWindowPlacement p;
    p.sideWidth = static_cast<int>(0.4 * mainWidth);
    p.sideHeight = static_cast<int>(0.4 * mainHeight);
    int top = mainTop + mainHeight - p.sideHeight;
    const double left = mainLeft - 1.1 * p.sideWidth;
    const int l = left > 0.0 ? static_cast<int>(left) : 0;
    if (cadShown) {
        p.cadLeft = l;
        p.cadTop = top;
        top -= p.sideHeight;
    }
    if (ivShown) {
        p.ivLeft = l;
        p.ivTop = top;
        top -= p.sideHeight;
    }
    p.progressTop = top + p.sideHeight - progressHeight;
    p.progressLeft = l + p.sideWidth / 2 - progressWidth / 2;
    return p;
}
