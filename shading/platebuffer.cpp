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
    work_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    while (static_cast<int>(work_.size()) < count) {
        work_.push_back(std::make_unique<Tplate>());
    }
}

} // namespace Calc::Shadow
