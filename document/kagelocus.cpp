// The document's one-day loci: computed and drawn through the CAD view's
// drawer, which lives in the view layer above the document.

#include "document/kage.h"

int Tkage::AddOneDayLocus(TCanvas& canvas, const TRect& rect,
                          const Cad::Draw::Locus::TLocusProgress& progress,
                          Shadow::TReflectionRecorder* recorder) {
    Cad::Draw::Locus::TKiseki_1day locus;
    if (Drawer && Drawer->CalcDocumentLocus(*this, canvas, rect, progress, recorder, locus)) {
        Loci.push_back(locus);
    }
    return 1;
}

void Tkage::DrawLocus(TCanvas& canvas, const TRect& rect, int index, bool print) const {
    if (!Drawer || index < 0 || static_cast<std::size_t>(index) >= Loci.size()) {
        return;
    }
    Drawer->DrawDocumentLocus(*this, canvas, rect, Loci[static_cast<std::size_t>(index)], print);
}
