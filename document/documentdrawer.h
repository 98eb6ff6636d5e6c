#pragma once
// What the project document asks of the drawer the CAD view paints with: its
// scales and origin, by which view-plane points become client positions, its
// mapping of single model points, and the rendering of the document's view
// into another canvas. The drawer belongs to the view layer above the
// document; the document keeps a pointer to the CAD frame's drawer (not owned)
// and maps and renders through it.

#include "core/point.h"

class TCanvas;
class Tkage;
struct TRect;

namespace Cad::Draw::Locus {
struct TKiseki_1day;
struct TLocusProgress;
} // namespace Cad::Draw::Locus
namespace Shadow {
class TReflectionRecorder;
}

class TDocumentDrawer {
public:
    virtual ~TDocumentDrawer() = default;

    // A view-plane point (x', y') lies at (ox + sx x', oy + sy y') on the client.
    virtual double GetScaleX() const = 0;
    virtual double GetScaleY() const = 0;
    virtual TPoint2 GetOrigin() const = 0;

    // Whole client pixels of a model point (y north); not-a-number from a
    // drawer that holds no view.
    virtual TPoint2 WorldToScreen(const TPoint3& model) const;
    // The document's current view of the whole model rendered into the canvas
    // on the rectangle, as for printing; neither the document nor this drawer
    // changes. Nothing from a drawer that cannot paint.
    virtual void DrawDocumentView(const Tkage& document, TCanvas& canvas, const TRect& rect) const;
    // A one-day locus of the document's locus period and kind, traced through
    // a copy of this drawer on the canvas and rectangle; the model time is
    // left at the last step. False from a drawer that cannot trace.
    virtual bool CalcDocumentLocus(Tkage& document, TCanvas& canvas, const TRect& rect,
                                   const Cad::Draw::Locus::TLocusProgress& progress,
                                   Shadow::TReflectionRecorder* recorder,
                                   Cad::Draw::Locus::TKiseki_1day& locus) const;
    // The locus over a fresh view of the document, through a copy of this
    // drawer on the canvas and rectangle, for print in its print form.
    virtual void DrawDocumentLocus(const Tkage& document, TCanvas& canvas, const TRect& rect,
                                   const Cad::Draw::Locus::TKiseki_1day& locus, bool print) const;

protected:
    TDocumentDrawer() = default;
    TDocumentDrawer(const TDocumentDrawer&) = default;
    TDocumentDrawer& operator=(const TDocumentDrawer&) = default;
};
