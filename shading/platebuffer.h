#pragma once
// The plate pool of the shadow clipping: the work plates that hold the lit
// pieces while a calculation cuts them, and the two output arrays of the
// clipping operation. A calculator reuses it for every calculation.

#include "geometry/clip.h"
#include "geometry/plate.h"
#include "shading/platepool.h"

#include <memory>
#include <vector>

namespace Calc::Shadow {

class TPlateBuffer {
public:
    static constexpr int kInitialCount = 2000;

    explicit TPlateBuffer(int count = kInitialCount);
    TPlateBuffer(const TPlateBuffer&) = delete;
    TPlateBuffer& operator=(const TPlateBuffer&) = delete;

    // New work plates, count of them; the old ones and their pieces are gone.
    void Resize(int count);
    // More work plates beside the ones there, whose pieces stay.
    void Grow(int count);
    int GetCount() const { return static_cast<int>(work_.size()); }
    // A work plate is made when first asked for: most of the pool's room is
    // never used. It starts small.
    Tplate& GetWork(int slot) {
        std::unique_ptr<Tplate>& plate = work_[static_cast<std::size_t>(slot)];
        if (!plate) {
            plate = std::make_unique<Tplate>(kSmallPlateCapacity);
        }
        return *plate;
    }

    // First output array (what stays lit) and second (what lies in shade).
    TClipPieces& GetClip() { return *clip_; }

private:
    std::vector<std::unique_ptr<Tplate>> work_;
    std::unique_ptr<TClipPieces> clip_;
};

} // namespace Calc::Shadow
