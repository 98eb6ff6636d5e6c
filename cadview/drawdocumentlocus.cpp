// The project document's one-day loci, computed and drawn through copies of
// the CAD view's drawer: they keep the view's colours, window and settings.

#include "cadview/caddrawer.h"
#include "cadview/onedaylocus.h"
#include "core/programstate.h"
#include "document/cadmanager.h"
#include "document/kage.h"

bool TCadDrawer::CalcDocumentLocus(Tkage& document, TCanvas& canvas, const TRect& rect,
                                   const Cad::Draw::Locus::TLocusProgress& progress,
                                   Shadow::TReflectionRecorder* recorder,
                                   Cad::Draw::Locus::TKiseki_1day& locus) const {
    if (!Cad::Draw::Locus::HasLocusSurfaceFactory() || rect.Width() <= 0 || rect.Height() <= 0) {
        return false;
    }
    TCadDrawer drawer(*this);
    drawer.SetCanvas(&canvas);
    drawer.SetRect(rect);
    locus = Cad::Draw::Locus::CalcOneDay(drawer, document.GetCadManager(), progress,
                                         document.SimStart, document.SimEnd, document.SimStep,
                                         document.ReflectionLoci, recorder);
    return true;
}

void TCadDrawer::DrawDocumentLocus(const Tkage& document, TCanvas& canvas, const TRect& rect,
                                   const Cad::Draw::Locus::TKiseki_1day& locus, bool print) const {
    // A copy of the model: drawing rebuilds the objects' plates, which the
    // CAD view's plate cache points into.
    TCadManager model(document.GetCadManager());
    TCadDrawer drawer(*this);
    drawer.SetCanvas(&canvas);
    drawer.SetRect(rect);
    TDrawFlags flags;
    flags.print = print;
    flags.demonstration = DemoPlaying;
    Cad::Draw::Locus::DrawLocusPicture(drawer, model, locus, flags);
}
