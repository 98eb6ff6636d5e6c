#pragma once
// The print picture of the CAD view: where the header lines and the picture
// box go in a target rectangle, and the texts of the four header lines
// (latitude and longitude, place, viewpoint, model time).

#include "core/rect.h"

#include <string>
#include <vector>

class Tsetubi;
class Ttime;

struct TPrintImageLayout {
    int Unit = 0;       // c: the target width / 50
    int FontHeight = 0; // negative, -5/6 c
    int TextX = 0;
    std::vector<int> LineY; // the four header lines
    TRect Picture;          // the model's box
    TRect Frame;            // the blue frame 5 pixels outside it
};

// Integer arithmetic throughout; each side of the box stays at least 5
// pixels inside the target.
TPrintImageLayout LayoutPrintImage(const TRect& target);

// The four lines: position, place, viewpoint (direction, elevation), time.
std::vector<std::string> PrintImageHeader(const Tsetubi& settings, double direction,
                                          double elevation, const Ttime& time);
