#pragma once
// The one-day locus: the view drawn with its shadows (or reflected light) into
// an off-screen picture twice the view's size at every time step of the day,
// the outlines of the pure black areas traced with the step's index; and the
// drawing of a traced locus over a fresh view of the model. The pictures come
// from the surface factory the program installs (cadview/ui/locussurface.h);
// without one nothing can be traced.

#include "cadview/drawflags.h"
#include "cadview/locustrace.h"
#include "document/locus.h"
#include "document/locusprogress.h"

#include <functional>
#include <memory>

class TCadDrawer;
class TCadManager;
class TCadViewControl;
class TCanvas;
class Ttime;
struct TRect;

namespace Cad::Draw::Locus {

// An off-screen picture of 3 bytes per pixel with a canvas on it, drawn
// without antialiasing.
class TLocusSurface : public TLocusPixels {
public:
    virtual TCanvas& Canvas() = 0;
    // The whole picture stretched into the rectangle of the target canvas;
    // nothing on a canvas that cannot show pixels.
    virtual void StretchTo(TCanvas& target, const TRect& rect) const = 0;
};
using TLocusSurfaceFactory = std::function<std::unique_ptr<TLocusSurface>(int width, int height)>;
void InstallLocusSurfaceFactory(TLocusSurfaceFactory factory);
bool HasLocusSurfaceFactory();
std::unique_ptr<TLocusSurface> MakeLocusSurface(int width, int height);

// Steps the model time from start to end (hours and minutes on the model's
// date, the end included) by the step; at each step with the sun above the
// model's horizon the scene is drawn on a picture of twice the drawer's
// rectangle and traced, and the picture is shown on the drawer's canvas.
// Pending events are processed and the abort flag read at every step; a
// cancel keeps what was traced. The model time and the tracking arrays are
// left at the last step. The legend holds the minutes of the steps traced.
// Reflected light that could not be calculated (no picture, no shadow maker)
// fails the recorder's day.
TKiseki_1day CalcOneDay(TCadDrawer& drawer, TCadManager& model, const TLocusProgress& progress,
                        const Ttime& start, const Ttime& end, int step, bool reflection,
                        Shadow::TReflectionRecorder* recorder);

// The client rectangle filled in the background colour, then the plates of
// every object but the sections and the sun with their shadows (reflected
// light with the flag) in the locus form, shaded parts pure black. With the
// flag the reflected light of every array that shows it is calculated by the
// drawer's shadow maker and reported to the recorder (when there is one).
// False when the drawer has no shadow maker (no face shadows or reflected
// light could be calculated).
bool DrawShadowScene(const TCadDrawer& drawer, TCadManager& model, bool reflection,
                     Shadow::TReflectionRecorder* recorder = nullptr);
// Every object but the sections and the sun, without shadows.
void DrawObjects(const TCadDrawer& drawer, TCadManager& model, const TDrawFlags& flags);
// The sections only.
void DrawSections(const TCadDrawer& drawer, TCadManager& model, const TDrawFlags& flags);

// The view drawn afresh on a picture and the locus's lines over it, copied
// into the drawer's rectangle, then the north arrow. For print (flags.print)
// the picture has the locus's own size on white and the lines are wider.
void DrawLocusPicture(TCadDrawer& drawer, TCadManager& model, const TKiseki_1day& locus,
                      const TDrawFlags& flags);

// While a locus is computed the CAD view shows the shadow scene in place of
// its own paint.
class TLocusPaintHook {
public:
    TLocusPaintHook(TCadViewControl& view, TCadDrawer& drawer, TCadManager& model)
        : view_(view), drawer_(drawer), model_(model) {}
    ~TLocusPaintHook() { Remove(); }
    TLocusPaintHook(const TLocusPaintHook&) = delete;
    TLocusPaintHook& operator=(const TLocusPaintHook&) = delete;

    // A second Install keeps the paint closure saved by the first.
    void Install(bool reflection);
    // The view's own paint back, its plates rebuilt at the next paint (the
    // computation rebuilt the objects' plates).
    void Remove();
    bool IsInstalled() const { return installed_; }
    void Paint();

private:
    TCadViewControl& view_;
    TCadDrawer& drawer_;
    TCadManager& model_;
    bool reflection_ = false;
    bool installed_ = false;
    std::function<void()> saved_;
};

} // namespace Cad::Draw::Locus
