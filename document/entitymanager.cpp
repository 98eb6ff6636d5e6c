/*
 * Owns the annotation entities and runs the point input that creates polylines. One input mode is
 * active at a time: a Begin call sets it and empties the point list, AddInputPoint fills the list,
 * and FinishInput turns it into an entity or drops it. Edit and Remove accept just pointers found
 * in the list.
 */
#include "document/entitymanager.h"

#include "document/kage.h"

#include <algorithm>

namespace Zuzi {

namespace {

constexpr int kModalOk = 1;
constexpr int kModalCancel = 2;
constexpr int kNotInList = 3;

} // namespace

TEntity* TEntityManager::HitTest(const TPoint2& mouse, const Tkage& document) const {
    for (const auto& entity : entities_) {
        if (entity->HitTest(mouse, document)) {
            return entity.get();
        }
    }
    return nullptr;
}

int TEntityManager::Edit(TEntity* entity) {
    // Compares addresses only, so a pointer to an entity already deleted is turned away without
    // being read.
    const auto found = std::find_if(entities_.begin(), entities_.end(),
                                    [entity](const auto& e) { return e.get() == entity; });
    if (found == entities_.end()) {
        return kNotInList;
    }
    if (!document_ || !document_->EntityEditor) {
        return kModalCancel;
    }
    std::unique_ptr<TEntity> edited;
    const int result = document_->EntityEditor(*entity, edited);
    if (result == kModalOk) {
        if (!edited) {
            // This destroys the entity, so the caller's pointer is dangling after an OK that
            // deleted it.
            Remove(entity);
        } else {
            // Copies into the existing object, so its address and its place in the list stay the
            // same.
            entity->Assign(*edited);
        }
    }
    return result;
}

bool TEntityManager::Remove(TEntity* entity) {
    const auto found = std::find_if(entities_.begin(), entities_.end(),
                                    [entity](const auto& e) { return e.get() == entity; });
    if (found == entities_.end()) {
        return false;
    }
    entities_.erase(found);
    return true;
}

void TEntityManager::Clear() {
    entities_.clear();
}

void TEntityManager::AppendPolyLine(std::unique_ptr<TPolyLine> polyLine) {
    if (polyLine) {
        entities_.push_back(std::move(polyLine));
    }
    // Runs for a null polyline too; the collected points are left for FinishInput to clear.
    inputMode_ = NoInput;
}

bool TEntityManager::BeginPolyLineInput() {
    if (inputMode_ != NoInput) {
        return false;
    }
    inputMode_ = PolyLineInput;
    inputPoints_.clear();
    return true;
}

bool TEntityManager::BeginDimensionInput() {
    if (inputMode_ != NoInput) {
        return false;
    }
    inputMode_ = DimensionInput;
    inputPoints_.clear();
    return true;
}

bool TEntityManager::FinishInput() {
    if (inputMode_ == PolyLineInput) {
        auto line = std::make_unique<TPolyLine>();
        line->Points = inputPoints_;
        AppendPolyLine(std::move(line));
    } else if (inputMode_ != DimensionInput) {
        return false;
    }
    // Needed for a dimension input, which adds no entity and just loses its points; AppendPolyLine
    // has already reset the mode for a polyline.
    inputMode_ = NoInput;
    inputPoints_.clear();
    return true;
}

bool TEntityManager::AddInputPoint(const TPoint3& point) {
    if (inputMode_ == NoInput) {
        return false;
    }
    inputPoints_.push_back(point);
    return true;
}

void TEntityManager::Draw(TCanvas& canvas, const Tkage& document) const {
    for (const auto& entity : entities_) {
        entity->Draw(canvas, document);
    }
    // A dimension input is previewed as a polyline too. A single point shows as a circle without a
    // line.
    if (IsInputActive() && !inputPoints_.empty()) {
        TPolyLine input;
        input.Points = inputPoints_;
        input.Draw(canvas, document);
    }
}

} // namespace Zuzi
