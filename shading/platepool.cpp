/*
 * Hands out plates by moving a counter along a list that only grows. Once the counter goes back,
 * the next Take or TakeCopy gives out the same plate again and overwrites its content.
 */
#include "shading/platepool.h"

#include <algorithm>

namespace Calc::Shadow {

void ResetPlate(Tplate& plate) {
    plate.SetPointCount(0);
    plate.inShadow = false;
    plate.kind = 0;
    plate.serial = 0;
    plate.objectKind = 0;
    plate.objectIndex = 0;
    plate.plateIndex = 0;
    plate.owner = nullptr;
    plate.backFacing = false;
    plate.auxFlag = false;
    plate.hostSerial = -1;
    plate.color = 0;
    plate.shadeColor = 0;
    plate.linkRole = Tplate::kLinkNone;
    plate.linkKey1 = -1;
    plate.linkKey2 = -1;
}

Tplate* TPlatePool::Take() {
    if (used_ == plates_.size()) {
        plates_.push_back(std::make_unique<Tplate>());
    }
    Tplate* plate = plates_[used_++].get();
    ResetPlate(*plate);
    return plate;
}

Tplate* TPlatePool::TakeCopy(const Tplate& source) {
    if (used_ == plates_.size()) {
        // Room for the source's points at once: a triangle gets 8, a 12-point source 12.
        plates_.push_back(std::make_unique<Tplate>(
            std::max<int32_t>(source.GetPointCount(), kSmallPlateCapacity)));
    }
    Tplate* plate = plates_[used_++].get();
    plate->CopyFrom(source);
    return plate;
}

} // namespace Calc::Shadow
