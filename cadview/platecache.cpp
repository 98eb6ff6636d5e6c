/*
 * Refills the held plates when dirty and clears the flag after the source has returned, so a throw
 * leaves it dirty.
 */
#include "cadview/platecache.h"

namespace Cad::Draw {

TPlates TPlateCache::GetPlates() {
    if (dirty_) {
        plates_ = source_ ? source_->GetPlates() : TPlates{};
        dirty_ = false;
    }
    return plates_;
}

} // namespace Cad::Draw
