#pragma once
// The layout of one page of the locus print and the coordinate line that the
// print and report headers share.

#include "core/rect.h"

#include <string>

// "%d度%s分" of |value|: whole degrees and the minutes to one decimal ("#0.0");
// minutes that round to 60.0 carry into the degree.
std::string FormatDegreesMinutes(double value);
// "Latitude:N.L.35度0.0分Longitude:E.L.139度45.0分": north and east above 0,
// south and west otherwise (0 too).
std::string FormatLocusCoordinates(double latitude, double longitude);

struct TLocusPageLayout {
    int textHeight = 0; // h: the page width / 60
    int lineHeight = 0; // L: trunc(1.2 h)
    int legendX = 0;    // 6 h left of the right edge
    int legendY = 0;    // 4 L below the top
    TRect picture;      // 6 L below the top, the locus scaled into the room left
};
// The page rectangle and the locus's picture rectangle; an empty picture for
// a locus without size.
TLocusPageLayout MakeLocusPageLayout(const TRect& page, const TRect& locusRect);
