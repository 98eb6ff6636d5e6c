#pragma once
// The interval (grid) snap of the CAD view: while objects are dragged their
// position is pulled to the nearest point of a grid of the given spacing
// through the base point. Both are metres in model coordinates (y north).

#include "core/binfile.h"
#include "core/point.h"
#include "core/sections.h"

class TIntervalSnapInfo {
public:
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    const TPoint2& GetBase() const { return base_; }
    void SetBase(const TPoint2& base) { base_ = base; }
    const TPoint2& GetInterval() const { return interval_; }
    void SetInterval(const TPoint2& interval) { interval_ = interval; }

    // Sections 2 (int32 enabled), 3 (base x, y), 4 (interval x, y) and the end section.
    void Write(HBINFILE file) const;
    // Reads the block at the current position; missing tags keep their values,
    // unknown ones are skipped, and an interval that is not positive in both
    // directions is refused (the current one stays). A damaged block (a bad length, a section too
    // short for its fields) changes nothing and gives BadLength.
    TReadResult Read(HBINFILE file);

private:
    bool ReadTag(HBINFILE file, int32_t tag, int32_t length);

    bool enabled_ = true;
    TPoint2 base_{0.0, 0.0};
    TPoint2 interval_{20.0, 20.0};
};
