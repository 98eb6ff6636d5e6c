// The pages the main window draws for printing: every size follows the
// page's printable rectangle.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/ui/resultpages.h"
#include "cadview/ui/framecadmain.h"
#include "core/canvas.h"
#include "core/programstate.h"
#include "core/rect.h"
#include "core/ui/print.h"
#include "document/kage.h"
#include "iv/ivgraph.h"
#include "iv/ui/ivgraphimage.h"
#include "shading/calctime.h"

#include <QComboBox>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace App {

namespace {

// Printed pages are laid out as if they were 639 units wide.
constexpr int kPrintDesignWidth = 639;

// Rounds to the nearest unit, halves away from zero: 511.2 gives 511 and 2.5 gives 3.
int RoundUnits(double value) {
    return static_cast<int>(std::lround(value));
}

// The hourglass while the locus pages are drawn.
class TLocusPagesWait {
public:
    // Binds to the caller's flag by reference, so the flag must outlive the guard.
    explicit TLocusPagesWait(bool& suppressed) : suppressed_(suppressed) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        suppressed_ = true;
    }
    // Sets the flag to false rather than to its earlier value, so two of these guards must not be
    // nested on one flag. The cursor override is a stack in Qt, and each one set needs its own
    // restore.
    ~TLocusPagesWait() {
        suppressed_ = false;
        QGuiApplication::restoreOverrideCursor();
    }
    TLocusPagesWait(const TLocusPagesWait&) = delete;
    TLocusPagesWait& operator=(const TLocusPagesWait&) = delete;

private:
    bool& suppressed_;
};

} // namespace

void TMainForm::DrawCadPage(Common::Print::TPage& page) {
    Tkage* document = Document();
    TCanvas* canvas = page.GetCanvas();
    if (!document || !canvas || !cadFrame_) {
        return;
    }
    cadFrame_->DrawPrintImage(*document, *canvas, page.GetPrintRect());
}

// Puts the I-V graph at the top left, at 80 percent of the width and three quarters as high as it
// is wide, and the wiring diagram below it or on a page of its own.
void TMainForm::DrawIvWiringPage(Common::Print::TPage& page) {
    Tkage* document = Document();
    TCanvas* canvas = page.GetCanvas();
    if (!document || !canvas) {
        return;
    }
    const TRect r = page.GetPrintRect();
    const int width = r.right - r.left;
    TRect graph(r.left, r.top, r.left + RoundUnits(width * 0.8), r.top);
    // The height follows the rounded width: a printable width of 1000 gives a graph of 800 by 600.
    graph.bottom = r.top + RoundUnits((graph.right - graph.left) * 0.75);
    const int upper = Cal_kekka_u_CB ? Cal_kekka_u_CB->currentIndex() : 0;
    // Without its combo box the lower choice is -1, which is also Qt's index for no selection; the
    // upper one falls back to the first entry.
    const int lower = Cal_kekka_d_CB ? Cal_kekka_d_CB->currentIndex() : -1;
    ResultPages().DrawIVPrintGraph(*canvas, graph, core_.GetIV(), *document, upper, lower);
    TRect wiring = r;
    // A page taller than wide has room for both. Otherwise, a square page included, the diagram
    // starts a new page, and the rectangle is read again after the page break.
    if (width < r.bottom - r.top) {
        wiring.top = graph.bottom;
    } else {
        page.NewPage();
        wiring = page.GetPrintRect();
    }
    // The scale follows the graph's width, not the page's: a graph 800 wide gives about 1.25.
    // DrawWiringPage uses the full width, so there a page 1278 wide gives 2.0.
    DrawWiringDiagram(page, wiring, (graph.right - graph.left) * 1.0 / kPrintDesignWidth);
}

void TMainForm::DrawWiringPage(Common::Print::TPage& page) {
    const TRect r = page.GetPrintRect();
    DrawWiringDiagram(page, r, (r.right - r.left) * 1.0 / kPrintDesignWidth);
}

void TMainForm::DrawWiringDiagram(Common::Print::TPage& page, const TRect& rect, double unit) {
    Tkage* document = Document();
    TCanvas* canvas = page.GetCanvas();
    if (!document || !canvas) {
        return;
    }
    canvas->Font.Log.lfCharSet = ProgramState().FontCharset;
    canvas->Font.Log.lfFaceName = ProgramState().FontName;
    // Each array's module cells numbered by their grid place first, so that
    // the boxes show the arrays' own layout; afterwards the cells are put
    // back as the project had them, since a print is no edit.
    Tkage::TModuleCellSnapshot cells;
    // Must come before the loop, as AssignModuleGrid renumbers the document's own cells.
    document->SaveModuleCells(cells);
    std::vector<const Tpanel*> arrays;
    for (unsigned i = 0; i < document->GetPanelCount(); ++i) {
        document->AssignModuleGrid(static_cast<int>(i));
        arrays.push_back(document->GetPanel(i));
    }
    // Drawing has to happen between the renumbering and the restore. The arrays are pointers into
    // the document, not copies, so they show whichever numbering is in place at that moment.
    PrintArrayPatterns(core_.GetIV(), page, rect, arrays, unit);
    document->RestoreModuleCells(cells);
}

void TMainForm::DrawPowerPrintPage(Common::Print::TPage& page) {
    TCanvas* canvas = page.GetCanvas();
    if (!canvas) {
        return;
    }
    ResultPages().DrawPowerPrintPage(*canvas, page.GetPrintRect(), core_.GetWatt(),
                                     core_.GetPowerReport());
}

// Draws the power, CAD and I-V wiring pages in this order, with a break before each but the first.
// The last adds a break of its own when the page is not taller than wide.
void TMainForm::DrawTotalV2Pages(Common::Print::TPage& page) {
    if (TCanvas* canvas = page.GetCanvas()) {
        canvas->Font.SetHeight(-12);
    }
    DrawPowerPrintPage(page);
    page.NewPage();
    DrawCadPage(page);
    page.NewPage();
    DrawIvWiringPage(page);
}

void TMainForm::DrawLocusPage(Common::Print::TPage& page) {
    Tkage* document = Document();
    TCanvas* canvas = page.GetCanvas();
    if (!document || !canvas) {
        return;
    }
    const TRect r = page.GetPrintRect();
    document->DrawLocusPage(*canvas, r.left, r.top, r.right, r.bottom, 0, 0.0, std::string());
}

void TMainForm::DrawLocusPages(Common::Print::TPage& page,
                               const std::vector<Shadow::TCalcTime>* days) {
    Tkage* document = Document();
    if (!days || !document) {
        return;
    }
    // Suppresses the result pages' painting until the function returns, while the document's time
    // and simulation range are changed for each day below.
    TLocusPagesWait wait(ResultPages().PaintSuppressed);
    if (TCanvas* canvas = page.GetCanvas()) {
        canvas->Font.SetHeight(-12);
    }
    // The caller's list names every stored locus's day; a shorter one ends
    // the pages early rather than read past it.
    const std::size_t count = std::min(document->Loci.size(), days->size());
    for (std::size_t i = 0; i < count; ++i) {
        const Shadow::TCalcTime& day = (*days)[i];
        // The document takes over the day's start, end and step before the locus with the same
        // index is drawn, so the list must be in the order of the loci.
        document->SetTime(day.Start);
        document->SimStart = day.Start;
        document->SimEnd = day.End;
        document->SimStep = day.Interval;
        const TRect r = page.GetPrintRect();
        if (TCanvas* canvas = page.GetCanvas()) {
            document->DrawLocusPage(*canvas, r.left, r.top, r.right, r.bottom, static_cast<int>(i),
                                    0.0, std::string());
        }
        // No break after the last locus, which would leave an empty page at the end: 3 pages need
        // 2 breaks.
        if (i + 1 < count) {
            page.NewPage();
        }
    }
}

} // namespace App
