/*
 * Computes a one-day locus by drawing the model at each time step into an off-screen picture, and
 * draws a finished locus over a fresh view. CalcOneDay moves the model's time and sun, lets
 * DrawShadowScene fill the picture and has a TLocusRaster stamp it; DrawLocusPicture scales the
 * resulting points from the rectangle stored with them. Both borrow the drawer: they point it at
 * their picture and must give back its canvas and rectangle before that picture is destroyed.
 * TLocusPaintHook shows the same scene in the view in the meantime.
 */
#include "cadview/onedaylocus.h"

#include "cadview/caddrawer.h"
#include "cadview/cadviewcontrol.h"
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/progress.h"
#include "core/ttime.h"
#include "document/cadmanager.h"
#include "roofplan/draftpicture.h"
#include "shading/reflectionrecorder.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/cadtype.h"
#include "model/site.h"
#include "model/sun.h"

#include <cmath>
#include <memory>
#include <utility>

namespace Cad::Draw::Locus {

namespace {

constexpr TColor kSilver = 0xC0C0C0;

// Local to the function, the factory is constructed at first use, so it can be installed even
// during static initialisation.
TLocusSurfaceFactory& SurfaceFactory() {
    static TLocusSurfaceFactory factory;
    return factory;
}

// The plates of every object but the sections and the sun.
std::vector<Tplate*> ObjectPlates(TCadManager& model, const TColorSetting& colours) {
    Cad::Object::TTypeList kinds;
    kinds.Add(CAD_SECTION);
    kinds.Add(CAD_SUN);
    return model.MakePlates(colours, TCadManager::TIgnore(std::move(kinds)));
}

std::vector<Tplate*> SectionPlates(TCadManager& model, const TColorSetting& colours) {
    Cad::Object::TTypeList kinds;
    kinds.Add(CAD_SECTION);
    return model.MakePlates(colours, TCadManager::TTarget(std::move(kinds)));
}

void DrawPicturesOfOrder(const TCadDrawer& drawer, const TCadManager& model, int order) {
    for (const TDraftPicture* picture : model.GetDraftPictures().Elements()) {
        if (picture->GetDrawOrder() == order) {
            drawer.DrawPicture(*picture);
        }
    }
}

std::string ProgressLabel(const Ttime& time) {
    return Localisation::FormatText(
        Translation::TransString().GetVesmiraIni()->Common.MonDayHourMinCalculating_d_d_d_d,
        time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute());
}

} // namespace

void InstallLocusSurfaceFactory(TLocusSurfaceFactory factory) {
    SurfaceFactory() = std::move(factory);
}

bool HasLocusSurfaceFactory() {
    return static_cast<bool>(SurfaceFactory());
}

// Calling an empty factory would throw, and a view of zero size has no picture, so callers have to
// test for null.
std::unique_ptr<TLocusSurface> MakeLocusSurface(int width, int height) {
    if (!SurfaceFactory() || width <= 0 || height <= 0) {
        return nullptr;
    }
    return SurfaceFactory()(width, height);
}

bool DrawShadowScene(const TCadDrawer& drawer, TCadManager& model, bool reflection,
                     Shadow::TReflectionRecorder* recorder) {
    const TColorSetting* colours = drawer.GetColorSetting();
    if (!colours) {
        return false;
    }
    drawer.FillClientRect(colours->CadBack, colours->CadBack);
    std::vector<Tplate*> plates = ObjectPlates(model, *colours);
    std::unique_ptr<TSceneShadows> shadows;
    if (drawer.GetSceneShadowMaker()) {
        // The reflected light only for its loci, in the shadow kind, so that
        // it traces as the shadows do; the glare recorder hears of it.
        TViewShadowRequest request;
        request.reflection = reflection;
        request.locus = true;
        request.recorder = reflection ? recorder : nullptr;
        shadows = drawer.GetSceneShadowMaker()(model, plates, *colours, request);
    }
    // Without shadows the plates are still drawn, with this empty list in place of both shadow
    // lists. The shadows object has to live until DrawSorted returns, because the other lists are
    // obtained from it.
    std::vector<Tplate*> none;
    TDrawFlags flags;
    flags.shadedFaces = true;
    drawer.DrawSorted(plates, shadows ? shadows->GetFaceShadowPlates() : none,
                      shadows ? shadows->GetModuleShadowPlates() : none, reflection, flags);
    return shadows != nullptr;
}

void DrawObjects(const TCadDrawer& drawer, TCadManager& model, const TDrawFlags& flags) {
    if (const TColorSetting* colours = drawer.GetColorSetting()) {
        std::vector<Tplate*> plates = ObjectPlates(model, *colours);
        drawer.DrawGroundPlates(plates, flags);
    }
}

void DrawSections(const TCadDrawer& drawer, TCadManager& model, const TDrawFlags& flags) {
    if (const TColorSetting* colours = drawer.GetColorSetting()) {
        std::vector<Tplate*> plates = SectionPlates(model, *colours);
        drawer.DrawGroundPlates(plates, flags);
    }
}

TKiseki_1day CalcOneDay(TCadDrawer& drawer, TCadManager& model, const TLocusProgress& progress,
                        const Ttime& start, const Ttime& end, int step, bool reflection,
                        Shadow::TReflectionRecorder* recorder) {
    TKiseki_1day result;
    const TRect viewRect = drawer.GetRect();
    const int width = 2 * viewRect.Width();
    const int height = 2 * viewRect.Height();
    std::unique_ptr<TLocusSurface> picture = MakeLocusSurface(width, height);
    // Leaves before the drawer is changed, so nothing has to be put back.
    if (!picture || step < 1) {
        if (reflection && recorder) {
            recorder->FailDay();
        }
        return result;
    }
    TCanvas* viewCanvas = drawer.GetCanvas();
    drawer.SetCanvas(&picture->Canvas());
    drawer.SetRect(TRect(0, 0, width, height));
    drawer.SetSun(&model.GetSun());
    picture->Canvas().Brush.Color = clWhite;
    picture->Canvas().Brush.Style = bsSolid;
    picture->Canvas().FillRect(TRect(0, 0, width, height));

    const Progress::TProgressScope scope;
    const Progress::TAbortToken abort;
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    if (progress.ShowCaption) {
        progress.ShowCaption(reflection ? ini.Zuzi_Kiseki.Hansha_Locus
                                        : ini.Zuzi_Kiseki.Shadow_Locus);
    }
    TLocusRaster raster(width, height);
    // Times are handled as minutes of the day: 8:00 to 16:00 by 30 runs from 480 to 960 and visits
    // 17 times. A start after the end visits none and gives an empty locus.
    const int first = start.GetHour() * 60 + start.GetMinute();
    const int last = end.GetHour() * 60 + end.GetMinute();
    for (int m = first; m <= last; m += step) {
        Ttime& time = model.GetTime();
        time.SetHour(m / 60);
        time.SetMinute(m % 60);
        time.SetSecond(0);
        if (progress.ShowLabel) {
            progress.ShowLabel(ProgressLabel(time));
        }
        // Leaves only the loop: the points so far are still collected and the drawer is restored.
        if (abort.Poll()) {
            break;
        }
        // The sun comes first, then the tracking panels, then the scene, so that the plates drawn
        // belong to this time.
        model.GetSun().CalcPosition(model.GetSetubi(), time);
        model.UpdateTrackingPanels();
        // A skipped time uses up no index: with the sun up from 6:10 and times of 5:30, 6:00 and
        // 6:30, step 0 is 6:30.
        if (!model.GetSun().IsAboveHorizon(true)) {
            continue;
        }
        if (!DrawShadowScene(drawer, model, reflection, recorder) && reflection && recorder) {
            recorder->FailDay();
        }
        // Has to run before the next step, whose scene fills the same picture again.
        raster.StampEdges(*picture, result.stepCount);
        if (viewCanvas) {
            picture->StretchTo(*viewCanvas, viewRect);
        }
        // The legend lists the steps traced, so that step k and time k agree
        // also where the horizon profile hides the sun.
        result.times.push_back(time.GetHour() * 60 + time.GetMinute());
        ++result.stepCount;
    }
    result.points = raster.CollectPoints();
    // Until here the drawer points at the canvas of the picture, which is destroyed on return.
    drawer.SetCanvas(viewCanvas);
    drawer.SetRect(viewRect);
    result.rect = TRect(0, 0, width, height);
    result.reserved = 0;
    return result;
}

void DrawLocusPicture(TCadDrawer& drawer, TCadManager& model, const TKiseki_1day& locus,
                      const TDrawFlags& flags) {
    const TColorSetting* colours = drawer.GetColorSetting();
    TCanvas* canvas = drawer.GetCanvas();
    if (!colours || !canvas) {
        return;
    }
    if (flags.demonstration) {
        drawer.SetView(model.GetView());
    }
    TDrawFlags plain = flags;
    plain.shadedFaces = false;
    const TRect rect = drawer.GetRect();
    // Print uses the size the locus was traced at, so its lines are mapped at scale 1. On screen
    // the traced picture was twice the view, which gives 0.5 as long as the view keeps its size.
    const int width = flags.print ? locus.rect.Width() : rect.Width();
    const int height = flags.print ? locus.rect.Height() : rect.Height();
    std::unique_ptr<TLocusSurface> picture = MakeLocusSurface(width, height);
    if (!picture) {
        return;
    }
    const TColor background = flags.print ? clWhite : colours->CadBack;
    const TRect pictureRect(0, 0, width, height);
    TCanvas& pc = picture->Canvas();
    pc.Brush.Style = bsSolid;
    pc.Brush.Color = background;
    pc.FillRect(pictureRect);
    pc.Pen.Color = clWhite;
    pc.Pen.Width = 1;
    pc.Pen.Style = psSolid;
    pc.Rectangle(pictureRect);

    drawer.SetCanvas(&pc);
    drawer.SetRect(pictureRect);
    // Declared outside the print branch because the drawer is handed its address and uses it for
    // the sites, sections and grid. The drawer's own setting is put back before the objects are
    // drawn.
    TColorSetting printColours = *colours;
    printColours.CadBack = clWhite;
    if (flags.print) {
        drawer.SetColorSetting(&printColours);
    }
    DrawPicturesOfOrder(drawer, model, TDraftPicture::kBackground);
    for (const Tsikiti* site : model.GetSites().Elements()) {
        drawer.DrawSite(*site, plain);
    }
    DrawSections(drawer, model, plain);
    // At a print width of 960 the quotient is 12, the same as on screen.
    drawer.DrawScaleGrid(flags.print ? width / 80 : 12);
    drawer.SetColorSetting(colours);
    DrawObjects(drawer, model, plain);
    DrawPicturesOfOrder(drawer, model, TDraftPicture::kForeground);
    drawer.SetCanvas(canvas);
    drawer.SetRect(rect);

    if (!flags.print) {
        picture->StretchTo(*canvas, rect);
    }
    pc.Pen.Style = psSolid;
    // Comes to width / 1280, cut to a whole number: 3000 pixels give 2, and below 1280 it is 0 as
    // on screen.
    pc.Pen.Width = flags.print ? static_cast<int>(width * 0.5 * 0.0015625) : 0;
    DrawLocusLines(locus.rect, pictureRect, pc, locus);
    // The silver stays visible only where StretchTo puts nothing, as on a canvas that cannot show
    // pixels.
    canvas->Brush.Style = bsSolid;
    canvas->Brush.Color = kSilver;
    canvas->FillRect(rect);
    picture->StretchTo(*canvas, rect);
    drawer.DrawNorthMark(flags);
    if (flags.demonstration) {
        drawer.DrawPlaceCaption(model.GetSetubi(), nullptr, flags);
    }
}

// Saving only once matters: a second save would store this hook's own closure, and Remove would
// then leave the view calling a hook that may be gone.
void TLocusPaintHook::Install(bool reflection) {
    reflection_ = reflection;
    if (!installed_) {
        saved_ = view_.PaintHandler;
        installed_ = true;
    }
    view_.PaintHandler = [this] { Paint(); };
}

void TLocusPaintHook::Remove() {
    if (!installed_) {
        return;
    }
    view_.PaintHandler = std::move(saved_);
    // A moved-from function is in an unspecified state, so it is emptied explicitly.
    saved_ = nullptr;
    installed_ = false;
    view_.InvalidatePlates();
}

// Can run while CalcOneDay has the drawer on its off-screen picture, so canvas and rectangle go
// back exactly as found. The null recorder keeps a repaint from reporting reflections a second
// time.
void TLocusPaintHook::Paint() {
    const TRect saved = drawer_.GetRect();
    TCanvas* canvas = drawer_.GetCanvas();
    if (view_.GetSurfaceCanvas()) {
        drawer_.SetCanvas(view_.GetSurfaceCanvas());
    }
    drawer_.SetRect(view_.GetClientRect());
    DrawShadowScene(drawer_, model_, reflection_, nullptr);
    drawer_.SetRect(saved);
    drawer_.SetCanvas(canvas);
}

} // namespace Cad::Draw::Locus
