#pragma once
// The record sections that the items standing on a roof face write alike:
// section 2, the item's kind (or roof number, -1 when not placed) and its
// face's index; section 3 of the rectangular ones, their two corners. A read
// keeps the current value of whatever the section is too short for.

#include "core/binfile.h"
#include "core/point.h"

#include <cstdint>

namespace FaceItem {

void ReadPlacement(HBINFILE in, int32_t& kind, int32_t& faceIndex);
void WritePlacement(HBINFILE file, int32_t kind, int32_t faceIndex);
void ReadCorners(HBINFILE in, TPoint2& a, TPoint2& b);
void WriteCorners(HBINFILE file, const TPoint2& a, const TPoint2& b);

} // namespace FaceItem
