#pragma once
// What a CAD view frame does, without the window: it binds to one document
// model and hooks its change callbacks (restoring them when it lets go), owns
// the drawer, keeps the scene plates in a cache and their drawing order, and
// rebuilds either only when something that affects it changed or the
// document's plates were built again anywhere since (a newer plate
// generation: the plates kept may have been freed); the scene itself is the
// document's view scene, one build for all views of the document. It paints the
// scene with the shadows from the drawer's shadow maker, freezes them for a
// yield step, zooms, pans and scrolls the document's view and holds the drag
// copies that views show while objects are moved or placed.
//
// The widget (cadview/ui/framecadview.h) calls Paint from its paint event,
// forwards the wheel, the right-button drag and its owner's scroll bars, and
// repaints on RequestRepaint.

#include "cadview/caddrawer.h"
#include "cadview/drawflags.h"
#include "cadview/platecache.h"
#include "cadview/sceneshadows.h"
#include "core/ttime.h"
#include "document/viewscene.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TCadManager;
class TCanvas;
class TColorSetting;
class Tbuttai;
class Tplate;
class Tsun;
struct TViewSetting;

// The scroll-bar event codes of the class library.
enum TScrollCode {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};

class TCadViewControl {
public:
    using TManagerSource = std::function<TCadManager*()>;
    using TDragCopy = std::pair<const Tbuttai*, Tbuttai*>;

    TCadViewControl(TCanvas* canvas, const TRect& rect);
    // Deletes the drag copies and hands the bound document its callbacks back.
    virtual ~TCadViewControl();
    TCadViewControl(const TCadViewControl&) = delete;
    TCadViewControl& operator=(const TCadViewControl&) = delete;

    // ---- binding ----
    // Binds to the document the source yields, or unbinds for an empty
    // source. A document bound before gets its own callbacks back first. The
    // owner unbinds before it destroys the bound document.
    void SetCadManagerSource(TManagerSource source);
    TCadManager* GetCadManager() const { return source_ ? source_() : nullptr; }
    void SetColorSetting(const TColorSetting* colours) { drawer_.SetColorSetting(colours); }
    // Not owned; given to the drawer as well.
    void SetViewSetting(TViewSetting* setting);
    TViewSetting* GetViewSetting() const { return viewSetting_; }
    bool IsSunVisible() const;
    // 0 place and date-time, 1 none, 2 place only, 3 date-time only.
    int GetCaptionMode() const;
    void FitView() { drawer_.FitViewToRect(); }
    TCadDrawer& GetDrawer() { return drawer_; }
    const TCadDrawer& GetDrawer() const { return drawer_; }

    // ---- painting ----
    // What the view's paint event runs; Paint calls it. The default
    // (PaintView) prepares the drawer and draws the scene.
    std::function<void()> PaintHandler;
    // Asks the window for a repaint; may be empty.
    std::function<void()> RequestRepaint;
    // The window's paint canvas and client rectangle, before Paint.
    void SetSurface(TCanvas* canvas, const TRect& clientRect);
    TCanvas* GetSurfaceCanvas() const { return surfaceCanvas_; }
    const TRect& GetClientRect() const { return clientRect_; }
    void Paint();
    // The drawer on the canvas and rectangle, the sun placed for the model
    // time, the view loaded and fitted, then the scene.
    void PaintView(TCanvas* canvas, const TRect& rect);
    void InvalidatePlates();
    // The bound document through the drawer as prepared; nothing unbound.
    void DrawScene();
    Cad::Draw::TPlates GetScenePlates();
    const std::vector<int>& GetDrawingOrder(std::vector<Tplate*>& objectPlates);
    bool IsPlateCacheDirty() const { return cache_.IsDirty(); }
    bool IsOrderDirty() const { return orderDirty_; }
    // How the scene is drawn (the print and shaded-face switches).
    TDrawFlags DrawFlags;

    // ---- shadows of a yield step ----
    // The shadows of the model time now, kept by every paint (the sun as it
    // stands now) until ReleaseShadows.
    void CalculateShadows();
    void ReleaseShadows();
    bool AreShadowsFrozen() const { return frozen_; }
    // The module shadows of the last calculation; empty without a shadow maker.
    std::vector<Tplate*> GetModuleShadowPlates() const;

    // ---- navigation; each expects a bound document ----
    // The view zoomed about the client point (positive delta zooms in), then
    // the size messages when the window is at a limit after the step.
    void WheelZoom(int delta, const TPoint2& clientPoint);
    // A right-button drag by (dx, dy) pixels: the model follows the mouse.
    void PanByDrag(int dx, int dy);
    // Endless pan bars: line, page and track codes pan; scPosition and
    // scEndScroll put the thumb back in the middle without panning. position
    // is where the event moves the thumb, barPosition where it stood before
    // (taken as the start at the first event of the direction).
    void ScrollHorizontal(TScrollCode code, int& position, int min, int max, int barPosition);
    void ScrollVertical(TScrollCode code, int& position, int min, int max, int barPosition);

    // ---- drag copies ----
    // Named against all names of the document, ids from its next id.
    void AddDragCopy(const Tbuttai* object);
    void AddDragCopy(const Tbuttai* object, std::vector<std::string>& names);
    // The object's copy with the counter's id, then a copy of every PV array
    // mounted on it with the next ids, hosted by the copy.
    void AddDragCopy(const Tbuttai* object, std::vector<std::string>& names, int& idCounter);
    void ClearDragCopies();
    // A stable sort: copies that compare equal keep their order.
    void SortDragCopies(const std::function<bool(const TDragCopy&, const TDragCopy&)>& less);
    const std::vector<TDragCopy>& GetDragCopies() const { return dragCopies_; }

protected:
    // The scene's object plates (the sun when it is shown) and section plates:
    // the document's view scene, which the views of the document share.
    virtual Cad::Draw::TPlates BuildScenePlates();
    // What this view's scene depends on besides the objects.
    TViewSceneKey SceneKey() const;
    const std::unique_ptr<TSceneShadows>& GetShadows() const { return shadows_; }

private:
    struct TScrollState {
        int position = 0;
        bool seen = false;
    };
    void RestoreHandlers();
    void PlaceSun(TCadManager& model) const;
    void ComputeShadows(TCadManager& model, std::vector<Tplate*>& objectPlates);
    void Scroll(TScrollState& state, TScrollCode code, int& position, int min, int max,
                int barPosition, bool horizontal);
    void Repaint() const;

    TCadDrawer drawer_;
    TCanvas* surfaceCanvas_;
    TRect clientRect_;
    TManagerSource source_;
    TCadManager* bound_ = nullptr;
    Cad::Draw::TPlateSource plateSource_;
    Cad::Draw::TPlateCache cache_;
    std::vector<int> order_;
    bool orderDirty_ = true;
    bool lastSunVisible_ = false;
    Ttime lastTime_;
    double lastSunRadius_ = 0.0;
    double lastSkyRadius_ = 0.0;
    std::function<void(void*)> savedViewHandler_;
    std::function<void(int)> savedObjectsHandler_;
    std::function<void(int)> savedSunHandler_;
    std::unique_ptr<TSceneShadows> shadows_;
    bool frozen_ = false;
    // The sun as the frozen shadows saw it: frozen paints draw with it.
    std::unique_ptr<Tsun> frozenSun_;
    std::vector<TDragCopy> dragCopies_;
    TViewSetting* viewSetting_ = nullptr;
    TScrollState horizontal_;
    TScrollState vertical_;
};
