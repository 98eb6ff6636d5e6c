#pragma once
// The pictures of the report library's bound picture objects, one producer
// per picture kind: 0 power graph, 1 power report, 2 economy graphs, 3
// economy report, 4 3D CAD view, 5 shadow loci, 6 reflected-light loci, 7
// I-V graph. Each draws with the main window's own drawing (passed in as
// callables) into a recording of the asked size and returns it as a record
// the library frees through the release callback, or returns no bytes and
// the status that says why (reportlib/include/folioset.h).
//
// What a producer changes for its drawing (the displayed periods, the graph
// background, the viewpoint, the sun display and the locus settings) is put
// back before it returns, also when the drawing throws.

#include "core/rect.h"
#include "core/reportobject.h"
#include "reports/reportpictureperiods.h"

#include <array>
#include <functional>

class TCanvas;
class TColorSetting;
class TEconoChohyo;
class TIV;
class Tkage;
class TPowerChohyo;
class Twatt;

namespace ReportPictureDrawer {

// A request as the library sends it: the picture's size in pixels, its kind,
// item and five parameters.
struct TPictureRequest {
    int width = 0;
    int height = 0;
    int kind = 0;
    int item = 0;
    int p1 = 0;
    int p2 = 0;
    int p3 = 0;
    int p4 = 0;
    int p5 = 0;
    TRect Rect() const { return TRect(0, 0, width, height); }
};

// A drawing of the main window into a rectangle of the canvas.
using TDraw = std::function<void(TCanvas& canvas, const TRect& rect)>;

// Kind 0: the period of the request on the power page's graph, p4 = 1 on a
// white background. refreshDates rebuilds the main window's calculated
// dates; dates is a copy of them.
ReportObject CreatePowerGraphImage(const TPictureRequest& request, Twatt& watt,
                                   TColorSetting& colors, const TDraw& drawPowerGraph,
                                   const std::function<void()>& refreshDates,
                                   const TDateList& dates);
// Kind 1: the power report of the request's period. The report's rows and
// title are put back afterwards.
ReportObject CreatePowerSheetImage(const TPictureRequest& request, Twatt& watt,
                                   TPowerChohyo& report, const std::function<void()>& refreshDates,
                                   const TDateList& dates);
// Kind 2: item 0 the yearly graph, 1 cost recovery, 2 electricity charges;
// another item gives an empty picture.
ReportObject CreateEconomyGraphImage(const TPictureRequest& request, const Twatt& watt,
                                     const std::array<TDraw, 3>& drawEconomyGraphs);
// Kind 3: the shown economy report.
ReportObject CreateEconomySheetImage(const TPictureRequest& request, const Twatt& watt,
                                     TEconoChohyo& report);

// What the CAD and locus pictures do with the main window.
struct TViewHooks {
    // Shows the viewpoint slot in the 3D view and repaints it at once.
    std::function<void(int slot)> GoToViewPoint;
    // The 3D CAD frame's view drawn into the rectangle (kind 4 without a
    // white background); empty: the document's view.
    TDraw DrawFrameView;
    // The 3D CAD page shown with its tool buttons, repainted at once.
    std::function<void()> ShowCadPage;
    // The locus computation of the shadow-locus command, without its
    // settings dialog and its confirmations.
    std::function<void()> RunLocusSimulation;
};

// Kind 4: the viewpoint slot of the item, p1 = 1 on white; slot 0 takes the
// view shown now and is shown again afterwards.
ReportObject CreateCadViewImage(const TPictureRequest& request, Tkage& document,
                                const TViewHooks& hooks);
// Kinds 5 and 6: p5 = 1 only asks (64 when computable, 2 for an empty slot),
// p5 = 2 computes and draws the loci (p1 = 0) or their legend (p1 = 1).
ReportObject CreateShadowLocusImage(const TPictureRequest& request, Tkage& document,
                                    const TViewHooks& hooks);
ReportObject CreateReflectionLocusImage(const TPictureRequest& request, Tkage& document,
                                        const TViewHooks& hooks);

// What the main window undoes after a locus picture.
struct TLocusFinish {
    std::function<void()> ClearLocusDisplay;
    std::function<void()> InvalidatePlates;
    // The auto-save change counter, put back to what it was before the
    // picture so the computation does not count as a change.
    std::function<void(int count)> SetAutoSaveCount;
};
// After each locus picture: with status 0 the CAD view leaves its locus
// display, its plates are rebuilt and the counter gets its earlier value.
void FinishLocusImage(const TLocusFinish& finish, int previousAutoSaveCount, int status);

// Kind 7: item the upper inverter (from 0), p1 the lower one (0 none, n
// inverter n - 1).
ReportObject CreateIvGraphImage(const TPictureRequest& request, const TIV& iv,
                                const std::function<bool()>& hasIvResult,
                                const std::function<void(TCanvas& canvas, int upper, int lower,
                                                         const TRect& rect)>& drawIvGraph);

} // namespace ReportPictureDrawer
