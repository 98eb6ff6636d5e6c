/*
 * New slots stay null until GetWork makes their plate; Resize drops the old plates first, while
 * Grow never shrinks the pool.
 */
#include "shading/platebuffer.h"

#include <algorithm>

namespace Calc::Shadow {

TPlateBuffer::TPlateBuffer(int count) : clip_(std::make_unique<TClipPieces>()) {
    Resize(count);
}

void TPlateBuffer::Resize(int count) {
    work_.clear();
    Grow(count);
}

void TPlateBuffer::Grow(int count) {
    if (count > GetCount()) {
        work_.resize(static_cast<std::size_t>(count));
    }
}

} // namespace Calc::Shadow
