#pragma once
// Plates handed out by a calculation and taken back all at once by the next:
// the plates and their vertex arrays stay allocated, so a warm calculation
// makes none.

#include "geometry/plate.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Calc::Shadow {

// The room a new pooled or work plate starts with: pieces mostly have a few
// vertices, a compact pool is quicker to go through, and a plate grows with
// what it holds.
inline constexpr int32_t kSmallPlateCapacity = 8;

class TPlatePool {
public:
    // A plate with no points and the attributes of a new plate; valid until
    // the next Reset.
    Tplate* Take();
    // A copy of the source.
    Tplate* TakeCopy(const Tplate& source);
    // Takes the plate handed out last back.
    void ReturnLast() {
        if (used_ > 0) {
            --used_;
        }
    }
    void Reset() { used_ = 0; }
    std::size_t GetUsed() const { return used_; }
    std::size_t GetSize() const { return plates_.size(); }

private:
    std::vector<std::unique_ptr<Tplate>> plates_;
    std::size_t used_ = 0;
};

// Every attribute of a new plate; the vertex arrays are kept, the count is 0.
void ResetPlate(Tplate& plate);

} // namespace Calc::Shadow
