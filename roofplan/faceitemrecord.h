#pragma once
// The record sections that the items standing on a roof face write alike:
// section 2, the item's kind (or roof number, -1 when not placed) and its
// face's index; section 3 of the rectangular ones, their two corners. A read
// keeps the current value of whatever the section is too short for.

#include "core/binfile.h"
#include "core/point.h"

#include <cstdint>
#include <functional>

class TWriteRecord;

namespace FaceItem {

// The record of a rectangular item (dormer, chimney or structure): sections
// 2 and 3, then the item's own sections, which `own` reads (any other tag;
// the file ends at the section's end) or writes (each opened with
// record.Next), then the end section. The read is false for a damaged
// record; the write returns the bytes written.
bool ReadBoxRecord(HBINFILE file, int32_t& kind, int32_t& faceIndex, TPoint2& a, TPoint2& b,
                   const std::function<void(HBINFILE in, int32_t tag)>& own);
int32_t WriteBoxRecord(HBINFILE file, int32_t kind, int32_t faceIndex, const TPoint2& a,
                       const TPoint2& b, const std::function<void(TWriteRecord& record)>& own);

void ReadPlacement(HBINFILE in, int32_t& kind, int32_t& faceIndex);
void WritePlacement(HBINFILE file, int32_t kind, int32_t faceIndex);
void ReadCorners(HBINFILE in, TPoint2& a, TPoint2& b);
void WriteCorners(HBINFILE file, const TPoint2& a, const TPoint2& b);

} // namespace FaceItem
