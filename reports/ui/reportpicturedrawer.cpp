/*
 * Records the report's pictures as metafiles and returns their bytes, or an object holding only a
 * status when a request cannot be met. To draw, the functions borrow the program's live state: the
 * power page's period, the power report's rows, the shown view and the locus settings. Scoped
 * backup objects put that state back on every way out, so each must be created before the first
 * change it covers. Drawing itself goes to the documents and reports or to callbacks, of which a
 * missing one is skipped or replaced.
 */
#include "reports/ui/reportpicturedrawer.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/ui/metafile.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "reports/econochohyo.h"
#include "reports/powerchohyo.h"
#include "yield/watt.h"

#include <QPainter>

#include <utility>

namespace ReportPictureDrawer {

namespace {
namespace picturedrawer_detail {

// The power page's period and the graph background, put back in that order
// of writing: the colour first, then the setting.
class TWattGraphBackup {
public:
    TWattGraphBackup(Twatt& watt, TColorSetting& colors)
        : watt_(watt), colors_(colors), setting_(watt.pageSelection), back_(colors.GraphBack) {}
    ~TWattGraphBackup() {
        colors_.GraphBack = back_;
        watt_.pageSelection = setting_;
    }
    TWattGraphBackup(const TWattGraphBackup&) = delete;
    TWattGraphBackup& operator=(const TWattGraphBackup&) = delete;

private:
    Twatt& watt_;
    TColorSetting& colors_;
    TResultViewSelection setting_;
    TColor back_;
};

// Covers only the report's selection. The power page's own selection is not saved here, so code
// under this backup may read it but must not change it.
class TWattSheetBackup {
public:
    explicit TWattSheetBackup(Twatt& watt) : watt_(watt), setting_(watt.reportSelection) {}
    ~TWattSheetBackup() { watt_.reportSelection = setting_; }
    TWattSheetBackup(const TWattSheetBackup&) = delete;
    TWattSheetBackup& operator=(const TWattSheetBackup&) = delete;

private:
    Twatt& watt_;
    TResultViewSelection setting_;
};

// The power report's rows, titles and inverter, which the picture replaces
// for its drawing only: the power page keeps showing its own period.
class TPowerReportBackup {
public:
    explicit TPowerReportBackup(TPowerChohyo& report)
        : report_(report), copy_(report), inverter_(report.inverterIndex) {}
    ~TPowerReportBackup() {
        // Assign comes first and the inverter index after it, so the saved index holds whatever
        // Assign does to that field.
        report_.Assign(copy_);
        report_.inverterIndex = inverter_;
    }
    TPowerReportBackup(const TPowerReportBackup&) = delete;
    TPowerReportBackup& operator=(const TPowerReportBackup&) = delete;

private:
    TPowerChohyo& report_;
    TPowerChohyo copy_;
    int32_t inverter_;
};

// Viewpoint slot 0 takes the view shown now; the main window shows it again
// when the picture is done, however it ends.
class TViewPointReturn {
public:
    // The old slot 0 is copied in the initialiser list, before the body overwrites the slot. With
    // A in slot 0 and B on screen, A is kept and B stored; at the end B is shown again and A goes
    // back into the slot. The hooks are held by reference and must outlive this object.
    TViewPointReturn(Tkage& document, const TViewHooks& hooks)
        : document_(document), hooks_(hooks), kept_(document.CopyViewPoint(0)) {
        document.StoreViewPoint(0);
    }
    // Slot 0 is the user's way back to the view before the last jump, which
    // the project saves: the picture's visit leaves it as it was.
    ~TViewPointReturn() {
        // The jump must come before slot 0 is rewritten, or the window would show the older view
        // instead of the one the user had.
        GoTo(0);
        document_.SetViewPoint(kept_, 0);
        document_.NotifyViewPoint(0);
    }
    TViewPointReturn(const TViewPointReturn&) = delete;
    TViewPointReturn& operator=(const TViewPointReturn&) = delete;
    void GoTo(int slot) const {
        if (hooks_.GoToViewPoint) {
            hooks_.GoToViewPoint(slot);
        }
    }

private:
    Tkage& document_;
    const TViewHooks& hooks_;
    TViewInfo kept_;
};

// The locus settings a locus picture changes for its computation.
class TLocusSettingsBackup {
public:
    explicit TLocusSettingsBackup(Tkage& document)
        : document_(document), sun_(document.IsSunVisible()), mode_(document.PeriodMode),
          reflection_(document.ReflectionLoci) {}
    ~TLocusSettingsBackup() {
        document_.SetSunVisible(sun_);
        document_.PeriodMode = mode_;
        document_.ReflectionLoci = reflection_;
    }
    TLocusSettingsBackup(const TLocusSettingsBackup&) = delete;
    TLocusSettingsBackup& operator=(const TLocusSettingsBackup&) = delete;

private:
    Tkage& document_;
    bool sun_;
    int32_t mode_;
    bool reflection_;
};

// The recording clipped to the rectangle while it lives.
class TClip {
public:
    // The painter may be null, and then nothing is clipped. The save here is paired with the
    // restore in the destructor, so clips must end in reverse order of their creation.
    TClip(TMetafileCanvasCreate& picture, const TRect& rect) : painter_(picture.GetPainter()) {
        if (painter_) {
            painter_->save();
            painter_->setClipRect(rect.left, rect.top, rect.Width(), rect.Height());
        }
    }
    ~TClip() {
        if (painter_) {
            painter_->restore();
        }
    }
    TClip(const TClip&) = delete;
    TClip& operator=(const TClip&) = delete;

private:
    QPainter* painter_;
};

// With any other status the recording is dropped, even when something was drawn, and the caller
// gets the status alone.
ReportObject Finish(TMetafileCanvasCreate& picture, int status) {
    return status == StatusOk ? picture.TakeBytes() : MakeReportObjectStatus(status);
}

void Call(const TDraw& draw, TCanvas& canvas, const TRect& rect) {
    if (draw) {
        draw(canvas, rect);
    }
}

// p5 chooses between asking (1) and drawing (2); when drawing, p1 chooses the loci (0) or their
// legend (1). Other combinations draw nothing and return an empty picture or the status. The bytes
// are taken before the destructors run, so the view's return cannot touch the picture.
ReportObject CreateLocusImage(const TPictureRequest& request, Tkage& document,
                              const TViewHooks& hooks, int kind) {
    const TRect rect = request.Rect();
    TMetafileCanvasCreate picture(rect);
    TViewPointReturn back(document, hooks);
    back.GoTo(request.item);
    // Statuses are added up: asking for an unavailable kind at a missing viewpoint gives
    // StatusKind plus StatusItem.
    int status = IsLocusUnavailable(document, kind) ? StatusKind : StatusOk;
    if (request.p5 == 1) {
        // Only asked: the library shows its placeholder of a computable locus.
        status += document.HasViewPoint(request.item) ? StatusLocusPending : StatusItem;
    } else if (request.p5 == 2 && request.p1 == 0) {
        if (hooks.ShowCadPage) {
            hooks.ShowCadPage();
        }
        // Saved before the three changes below and declared after the view's backup, so the
        // settings are put back first and the jump to the user's view already finds them restored.
        TLocusSettingsBackup settings(document);
        document.SetSunVisible(false);
        document.PeriodMode = 3;
        // Kind 6 computes reflection loci; kind 5 switches them off, even if the user had them on.
        document.ReflectionLoci = kind == 6;
        if (hooks.RunLocusSimulation) {
            hooks.RunLocusSimulation();
        }
        // All loci are drawn into the same rectangle, one over the other, in the order of the
        // list.
        for (std::size_t i = 0; i < document.Loci.size(); ++i) {
            document.DrawLocus(*picture.GetCanvas(), rect, static_cast<int>(i));
        }
    } else if (request.p5 == 2 && request.p1 == 1) {
        // The legend needs no simulation and describes the document as it stands.
        TClip clip(picture, rect);
        DrawLocusLegend(*picture.GetCanvas(), document, rect);
    }
    return Finish(picture, status);
}

} // namespace picturedrawer_detail
} // namespace

ReportObject CreatePowerGraphImage(const TPictureRequest& request, Twatt& watt,
                                   TColorSetting& colors, const TDraw& drawPowerGraph,
                                   const std::function<void()>& refreshDates,
                                   const TDateList& dates) {
    namespace detail = picturedrawer_detail;
    if (watt.results.empty()) {
        return MakeReportObjectStatus(StatusKind);
    }
    // Taken before refreshDates, so that a change the refresh makes to the page's selection is
    // undone as well.
    detail::TWattGraphBackup backup(watt, colors);
    if (refreshDates) {
        refreshDates();
    }
    if (request.p4 == 1) {
        colors.GraphBack = clWhite;
    }
    // SetGraphPeriod writes the requested period into the power page's selection, from which the
    // graph is drawn; on a failure the backup still restores period and colour.
    const int status = SetGraphPeriod(
        watt, MakePeriodRequest(request.item, request.p1, request.p2, request.p3), dates);
    if (status != StatusOk) {
        return MakeReportObjectStatus(status);
    }
    const TRect rect = request.Rect();
    TMetafileCanvasCreate picture(rect);
    detail::Call(drawPowerGraph, *picture.GetCanvas(), rect);
    return picture.TakeBytes();
}

ReportObject CreatePowerSheetImage(const TPictureRequest& request, Twatt& watt,
                                   TPowerChohyo& report, const std::function<void()>& refreshDates,
                                   const TDateList& dates) {
    namespace detail = picturedrawer_detail;
    if (watt.results.empty()) {
        return MakeReportObjectStatus(StatusKind);
    }
    // Only the report's selection is replaced for the picture, and it is saved before the refresh
    // can touch it.
    detail::TWattSheetBackup backup(watt);
    if (refreshDates) {
        refreshDates();
    }
    const TPeriodRequest period =
        MakePeriodRequest(request.item, request.p1, request.p2, request.p3);
    const int status = SetSheetPeriod(watt, period, dates);
    if (status != StatusOk) {
        return MakeReportObjectStatus(status);
    }
    // The inverter normally comes from the request. Item 0 follows the power page instead: if the
    // page shows inverter 2, the rows are built for 2 whatever the request says. Item 6 takes the
    // selected inverter.
    int inverter = period.inverter;
    if (request.item == 0) {
        inverter = watt.pageSelection.inverter;
    } else if (request.item == 6) {
        inverter = watt.selectedInverter;
    }
    // The rows are copied only once the period is accepted, so a refused request costs no copy.
    // From here on the shared report holds the picture's rows until the return.
    detail::TPowerReportBackup rows(report);
    report.inverterIndex = inverter;
    // Reads the period kind that SetSheetPeriod has just set, so it cannot move before that call.
    report.BuildRows(inverter, watt.reportSelection.periodKind, -999, true);
    report.MakeTitle();
    const TRect rect = request.Rect();
    TMetafileCanvasCreate picture(rect);
    report.DrawOnCanvas(*picture.GetCanvas(), rect);
    return picture.TakeBytes();
}

ReportObject CreateEconomyGraphImage(const TPictureRequest& request, const Twatt& watt,
                                     const std::array<TDraw, 3>& drawEconomyGraphs) {
    if (watt.results.empty()) {
        return MakeReportObjectStatus(StatusKind);
    }
    const TRect rect = request.Rect();
    TMetafileCanvasCreate picture(rect);
    // An item outside 0 to 2 is no error here: item 3 returns an empty picture, as does an item
    // whose callback is not set.
    if (request.item >= 0 && request.item < 3) {
        picturedrawer_detail::Call(drawEconomyGraphs[static_cast<std::size_t>(request.item)],
                                   *picture.GetCanvas(), rect);
    }
    return picture.TakeBytes();
}

ReportObject CreateEconomySheetImage(const TPictureRequest& request, const Twatt& watt,
                                     TEconoChohyo& report) {
    if (watt.results.empty()) {
        return MakeReportObjectStatus(StatusKind);
    }
    const TRect rect = request.Rect();
    TMetafileCanvasCreate picture(rect);
    // The report is printed in its present state; the request supplies only the rectangle.
    report.Print(*picture.GetCanvas(), rect);
    return picture.TakeBytes();
}

ReportObject CreateCadViewImage(const TPictureRequest& request, Tkage& document,
                                const TViewHooks& hooks) {
    namespace detail = picturedrawer_detail;
    const TRect rect = request.Rect();
    TMetafileCanvasCreate picture(rect);
    // Overlapping objects do not stop the drawing, but Finish then returns StatusKind in place of
    // the picture.
    int status = HasObjectOverlap(document) ? StatusKind : StatusOk;
    // Must come before the viewpoint test: it stores the current view in slot 0, so a request for
    // item 0 means the view shown now.
    detail::TViewPointReturn back(document, hooks);
    if (!document.HasViewPoint(request.item)) {
        // A missing viewpoint outranks an overlap: when both hold, StatusItem is returned alone
        // and not added to StatusKind.
        return MakeReportObjectStatus(StatusItem);
    }
    back.GoTo(request.item);
    {
        // The inner block ends the clip, and with it restores the painter, before Finish takes the
        // recording.
        detail::TClip clip(picture, rect);
        TCanvas& canvas = *picture.GetCanvas();
        // p1 of 1 asks for the plain view on white. Otherwise the frame callback draws, and
        // without one the plain view is drawn with no white fill beneath it.
        if (request.p1 == 1) {
            FillRectNoFrame(canvas, clWhite, rect);
            document.DrawView(canvas, rect);
        } else if (hooks.DrawFrameView) {
            hooks.DrawFrameView(canvas, rect);
        } else {
            document.DrawView(canvas, rect);
        }
    }
    return detail::Finish(picture, status);
}

ReportObject CreateShadowLocusImage(const TPictureRequest& request, Tkage& document,
                                    const TViewHooks& hooks) {
    return picturedrawer_detail::CreateLocusImage(request, document, hooks, 5);
}

ReportObject CreateReflectionLocusImage(const TPictureRequest& request, Tkage& document,
                                        const TViewHooks& hooks) {
    return picturedrawer_detail::CreateLocusImage(request, document, hooks, 6);
}

// Any status but StatusOk leaves the display, the plates and the count untouched. The count is set
// last, so that it overrides what the two calls before it may have done to it.
void FinishLocusImage(const TLocusFinish& finish, int previousAutoSaveCount, int status) {
    if (status != StatusOk) {
        return;
    }
    if (finish.ClearLocusDisplay) {
        finish.ClearLocusDisplay();
    }
    if (finish.InvalidatePlates) {
        finish.InvalidatePlates();
    }
    if (finish.SetAutoSaveCount) {
        finish.SetAutoSaveCount(previousAutoSaveCount);
    }
}

ReportObject CreateIvGraphImage(const TPictureRequest& request, const TIV& iv,
                                const std::function<bool()>& hasIvResult,
                                const std::function<void(TCanvas& canvas, int upper, int lower,
                                                         const TRect& rect)>& drawIvGraph) {
    // A missing callback counts as having no result.
    if (!hasIvResult || !hasIvResult()) {
        return MakeReportObjectStatus(StatusKind);
    }
    // item counts from 0 and p1 from 1, hence the two different tests. With two answers, item 1
    // and p1 2 pass and draw the curves 1 and 1; item 2 and p1 3 fail both tests and return the
    // sum of the two statuses.
    const int n = static_cast<int>(iv.Answers.size());
    int status = StatusOk;
    if (n < request.p1) {
        status += StatusSubItem;
    }
    if (n < request.item + 1) {
        status += StatusItem;
    }
    if (status != StatusOk) {
        return MakeReportObjectStatus(status);
    }
    const TRect rect = request.Rect();
    TMetafileCanvasCreate picture(rect);
    {
        picturedrawer_detail::TClip clip(picture, rect);
        if (drawIvGraph) {
            drawIvGraph(*picture.GetCanvas(), request.item, request.p1 - 1, rect);
        }
    }
    return picture.TakeBytes();
}

} // namespace ReportPictureDrawer
