#pragma once
// The annotation entities of a project document and the point input that
// creates them. The input collects model points (polyline or dimension
// input); finishing a polyline input appends a polyline of those points.

#include "document/entity.h"

#include <memory>
#include <vector>

class TCanvas;
class Tkage;

namespace Zuzi {

class TEntityManager {
public:
    enum TInputMode : int { NoInput = 0, PolyLineInput = 1, DimensionInput = 2 };

    explicit TEntityManager(Tkage* document) : document_(document) {}
    TEntityManager(const TEntityManager&) = delete;
    TEntityManager& operator=(const TEntityManager&) = delete;
    ~TEntityManager() { Clear(); }

    // The first entity, in list order, that the mouse point hits; null when none.
    TEntity* HitTest(const TPoint2& mouse, const Tkage& document) const;
    // Runs the document's entity editor on the entity: OK with an entity
    // assigns it, OK without one (Delete) removes the entity. Returns the
    // modal result; 3 for an entity not in the list, 2 when no editor is
    // installed.
    int Edit(TEntity* entity);
    // Deletes the entity; false when it is not in the list.
    bool Remove(TEntity* entity);
    void Clear();
    // Takes ownership; the input mode returns to none.
    void AppendPolyLine(std::unique_ptr<TPolyLine> polyLine);

    // Each refused (false) while an input is under way.
    bool BeginPolyLineInput();
    bool BeginDimensionInput();
    // Ends the input under way: a polyline input appends its polyline.
    // False when there is none.
    bool FinishInput();
    // Appends a model point to the input under way; false when there is none.
    bool AddInputPoint(const TPoint3& point);

    int GetInputMode() const { return inputMode_; }
    bool IsInputActive() const { return inputMode_ != NoInput; }
    const std::vector<TPoint3>& GetInputPoints() const { return inputPoints_; }
    const std::vector<std::unique_ptr<TEntity>>& GetEntities() const { return entities_; }

    // Every entity in list order, then the input under way as a polyline of
    // the default look.
    void Draw(TCanvas& canvas, const Tkage& document) const;

private:
    Tkage* document_;
    std::vector<std::unique_ptr<TEntity>> entities_;
    std::vector<TPoint3> inputPoints_;
    int inputMode_ = NoInput;
};

} // namespace Zuzi
