#pragma once
// One-day loci: the outlines of the shadows (or reflected-light areas) of every
// time step of a day, traced as pixels of an off-screen picture of the view,
// and their record in the document's companion locus file.

#include "core/binfile.h"
#include "core/rect.h"

#include <cstdint>
#include <vector>

namespace Cad::Draw::Locus {

// One traced pixel. The links are the step index of the line to a forward
// neighbour (-1: none); a line to the left or upwards belongs to the pixel at
// its other end.
struct TKiseki_p {
    int32_t x = 0;
    int32_t y = 0;
    int32_t linkUpRight = -1;
    int32_t linkRight = -1;
    int32_t linkDownRight = -1;
    int32_t linkDown = -1;
    int32_t step = -1; // the step that last stamped the pixel
};

// One locus, bound to the view it was computed in: the points are pixels of
// the picture rectangle, not world coordinates.
struct TKiseki_1day {
    TRect rect;                    // (0, 0, 2W, 2H) when computed; all 0 when empty
    int32_t reserved = 0;          // stored and read back, used by nothing
    int32_t stepCount = 0;         // steps 0 .. stepCount - 1 were traced
    std::vector<TKiseki_p> points; // in raster order
    std::vector<int32_t> times;    // legend times, minutes of the day
};

bool operator==(const TKiseki_p& a, const TKiseki_p& b);
bool operator==(const TKiseki_1day& a, const TKiseki_1day& b);

// The record of one locus (sections 2, 3, one 4 per point, 5, 1); returns the
// bytes written.
int32_t WriteLocusRecord(HBINFILE file, const TKiseki_1day& locus);
// One record from the current position into a fresh locus. Sections are
// skipped by their stored length; a section too short for its fields, a
// legend count beyond its section or a length beyond the file makes the
// result false (what was read stays in the locus).
bool ReadLocusRecord(HBINFILE file, TKiseki_1day& locus);

} // namespace Cad::Draw::Locus
