#pragma once
// How the mouse works in the CAD view: the snap radius in screen pixels (0 or
// less: no snapping at all), snapping to object vertices, dragging of objects,
// the coordinate hint at the mouse, and the interval snap. Stored in the
// settings file as one nested block.

#include "cadview/intervalsnap.h"
#include "core/binfile.h"
#include "core/sections.h"

#include <cstdint>

namespace Cad {

struct TCadOption {
    int32_t SnapRange = 20;
    bool VertexSnap = true;
    bool ObjectDrag = true;
    bool ShowHint = true;
    TIntervalSnapInfo IntervalSnap;

    // Sections 2 SnapRange, 3 VertexSnap, 4 ObjectDrag, 5 ShowHint (int32 each),
    // 6 the interval-snap block, then the end section.
    void Write(HBINFILE file) const;
    // Reads the block at the current position. Missing tags keep their values,
    // unknown ones are skipped, a flag is set by any non-zero value. A damaged
    // block changes nothing and gives BadLength (the file's error flag is set).
    TReadResult Read(HBINFILE file);

private:
    bool ReadTag(HBINFILE file, int32_t tag, int32_t length);
};

} // namespace Cad
