// The document's annotation entities.

#include "document/kage.h"

// The document is passed along on each call, as in DrawEntities.
Zuzi::TEntity* Tkage::HitEntity(const TPoint2& point) const {
    return Entities->HitTest(point, *this);
}

void Tkage::DrawEntities(TCanvas& canvas) const {
    Entities->Draw(canvas, *this);
}
