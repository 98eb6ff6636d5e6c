/*
 * Clears, copies and swaps module cells that own their outlines: Assign gives the target plates of
 * its own through AssignPlate, while Swap exchanges the pointers and leaves the plates where they
 * are.
 */
#include "roofplan/planmodule.h"

#include <utility>

namespace {
namespace planmodule_detail {

// Makes target match source in one of three ways: without a source plate target's is freed, an
// existing target plate is overwritten in place, and otherwise a new copy is made. The two never
// share a plate.
void AssignPlate(std::unique_ptr<Tplate>& target, const std::unique_ptr<Tplate>& source) {
    if (!source) {
        target.reset();
    } else if (target) {
        *target = *source;
    } else {
        target = std::make_unique<Tplate>(*source);
    }
}

} // namespace planmodule_detail
} // namespace

void TPlanModule::Clear() {
    link = kEmpty;
    col = -1;
    row = -1;
    model_plate.reset();
    plan_plate.reset();
    check_plate.reset();
    face_plate.reset();
}

void TPlanModule::Assign(const TPlanModule& other) {
    if (&other == this) {
        return;
    }
    link = other.link;
    col = other.col;
    row = other.row;
    planmodule_detail::AssignPlate(model_plate, other.model_plate);
    planmodule_detail::AssignPlate(plan_plate, other.plan_plate);
    planmodule_detail::AssignPlate(check_plate, other.check_plate);
    planmodule_detail::AssignPlate(face_plate, other.face_plate);
}

void TPlanModule::Swap(TPlanModule& a, TPlanModule& b) {
    std::swap(a.link, b.link);
    std::swap(a.col, b.col);
    std::swap(a.row, b.row);
    std::swap(a.model_plate, b.model_plate);
    std::swap(a.plan_plate, b.plan_plate);
    std::swap(a.check_plate, b.check_plate);
    std::swap(a.face_plate, b.face_plate);
}
