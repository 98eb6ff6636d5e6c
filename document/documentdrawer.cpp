/*
 * Fallbacks for drawers that override only the scales and origin: they paint nothing, trace
 * nothing and map no point.
 */
#include "document/documentdrawer.h"

#include <limits>

TPoint2 TDocumentDrawer::WorldToScreen(const TPoint3&) const {
    // Not-a-number fails every ordered comparison and even equality with itself, so callers must
    // test for it with std::isnan.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
}

void TDocumentDrawer::DrawDocumentView(const Tkage&, TCanvas&, const TRect&) const {}

bool TDocumentDrawer::CalcDocumentLocus(Tkage&, TCanvas&, const TRect&,
                                        const Cad::Draw::Locus::TLocusProgress&,
                                        Shadow::TReflectionRecorder*,
                                        Cad::Draw::Locus::TKiseki_1day&) const {
    return false;
}

void TDocumentDrawer::DrawDocumentLocus(const Tkage&, TCanvas&, const TRect&,
                                        const Cad::Draw::Locus::TKiseki_1day&, bool) const {}
