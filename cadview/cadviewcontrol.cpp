/*
 * Runs one view of a document: it hooks into the document's change callbacks, caches the scene
 * plates and paints from them. Paint goes through PaintHandler to PaintView, which loads the
 * document's view into the drawer, and on to DrawScene, which brings plates, shadows and drawing
 * order together. Callbacks only mark the cache or the order as dirty, and the next paint renews
 * them. Zooming, panning and scrolling write a new view window into the document and request a
 * repaint. CalculateShadows freezes shadows and sun until ReleaseShadows.
 */
#include "cadview/cadviewcontrol.h"

#include "cadview/cadresource.h"
#include "core/message.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "document/plategeneration.h"
#include "localisation/transstring.h"
#include "model/panel.h"
#include "model/sun.h"

#include <cmath>

namespace {

// The document's view window and angles take the result; its own change
// callback stays (the drawer's copies carry none).
void AssignView(TCadManager& model, const TViewInfo& view) {
    auto change = model.GetView().OnChange;
    model.GetView() = view;
    model.GetView().OnChange = std::move(change);
}

bool Below(double size) {
    return !(size >= kMinViewSize); // not-a-number counts as too small
}

} // namespace

// The lambdas keep this and the cache is given the address of plateSource_, so the control must
// stay where it was built.
TCadViewControl::TCadViewControl(TCanvas* canvas, const TRect& rect)
    : drawer_(canvas, rect), surfaceCanvas_(canvas), clientRect_(rect),
      plateSource_([this] { return BuildScenePlates(); }), cache_(&plateSource_) {
    PaintHandler = [this] { PaintView(surfaceCanvas_, clientRect_); };
}

// The document's callbacks point into this control, so they have to be taken out before it goes. A
// bound document must therefore still exist here.
TCadViewControl::~TCadViewControl() {
    ClearDragCopies();
    RestoreHandlers();
}

// Puts back the callbacks as they were at binding. Clearing bound_ makes a second call do nothing.
void TCadViewControl::RestoreHandlers() {
    if (!bound_) {
        return;
    }
    bound_->GetView().OnChange = std::move(savedViewHandler_);
    bound_->OnObjectsChange = std::move(savedObjectsHandler_);
    bound_->OnSunChange = std::move(savedSunHandler_);
    savedViewHandler_ = nullptr;
    savedObjectsHandler_ = nullptr;
    savedSunHandler_ = nullptr;
    bound_ = nullptr;
}

void TCadViewControl::SetCadManagerSource(TManagerSource source) {
    source_ = std::move(source);
    InvalidatePlates();
    TCadManager* model = GetCadManager();
    // Binding the same document twice would save this control's own callbacks as the earlier ones,
    // and they would then call themselves without end.
    if (model == bound_) {
        return;
    }
    // A document bound before gets its callbacks back, so that its handlers
    // never chain into a frame that no longer shows it.
    RestoreHandlers();
    if (!model) {
        return;
    }
    bound_ = model;
    savedViewHandler_ = model->GetView().OnChange;
    savedObjectsHandler_ = model->OnObjectsChange;
    savedSunHandler_ = model->OnSunChange;
    // A new view changes only the order of the plates, not the plates; a change of objects, below,
    // affects both.
    model->GetView().OnChange = [this](void*) {
        orderDirty_ = true;
        if (savedViewHandler_) {
            savedViewHandler_(nullptr);
        }
    };
    model->OnObjectsChange = [this](int) {
        cache_.Invalidate();
        orderDirty_ = true;
        if (savedObjectsHandler_) {
            savedObjectsHandler_(0);
        }
    };
    model->OnSunChange = [this](int) {
        // One sun-following array is enough to drop the cache. The order needs no mark here,
        // because GetScenePlates sets it whenever the cache is dirty.
        if (!cache_.IsDirty() && bound_) {
            // Sun-following arrays change their plates when the sun moves.
            for (const Tpanel* array : bound_->Panels) {
                if (array->TrackingType != PANEL_TUIBI_NASI) {
                    cache_.Invalidate();
                    break;
                }
            }
        }
        if (savedSunHandler_) {
            savedSunHandler_(0);
        }
    };
    drawer_.SetSun(&model->GetSun());
    drawer_.LoadView(model->GetAzimuth(), model->GetView());
}

void TCadViewControl::SetViewSetting(TViewSetting* setting) {
    viewSetting_ = setting;
    drawer_.SetViewSetting(setting);
}

bool TCadViewControl::IsSunVisible() const {
    return viewSetting_ && viewSetting_->SunVisible;
}

int TCadViewControl::GetCaptionMode() const {
    return viewSetting_ ? viewSetting_->PlaceTimeMode : 0;
}

void TCadViewControl::Repaint() const {
    if (RequestRepaint) {
        RequestRepaint();
    }
}

void TCadViewControl::SetSurface(TCanvas* canvas, const TRect& clientRect) {
    surfaceCanvas_ = canvas;
    clientRect_ = clientRect;
}

void TCadViewControl::Paint() {
    if (PaintHandler) {
        PaintHandler();
    }
}

// Canvas and rectangle are set even without a document, so the drawer always follows the surface.
void TCadViewControl::PaintView(TCanvas* canvas, const TRect& rect) {
    drawer_.SetCanvas(canvas);
    drawer_.SetRect(rect);
    TCadManager* model = GetCadManager();
    if (!model) {
        return;
    }
    // While frozen the sun keeps its position, in step with the shadows that are kept.
    if (!frozen_) {
        model->GetSun().CalcPosition(model->GetSetubi(), model->GetTime());
    }
    // LoadView replaces the drawer's view with the document's, so the fit to the rectangle has to
    // come after it.
    drawer_.LoadView(model->GetAzimuth(), model->GetView());
    drawer_.FitViewToRect();
    DrawScene();
}

void TCadViewControl::InvalidatePlates() {
    cache_.Invalidate();
    orderDirty_ = true;
    // Whatever made this view's plates wrong made those the other views of the
    // document share wrong too.
    if (TCadManager* model = GetCadManager()) {
        // Other views compare their cached generation with the document's in GetScenePlates and
        // drop their plates when it differs.
        model->RenewPlateGeneration();
    }
}

void TCadViewControl::PlaceSun(TCadManager& model) const {
    model.GetSun().PlaceSunModel(viewSetting_ ? viewSetting_->SkyRadius : 0.0, model.GetAzimuth());
}

// Old shadows go first, so without a shadow maker or colours the scene is drawn with none rather
// than with outdated ones.
void TCadViewControl::ComputeShadows(TCadManager& model, std::vector<Tplate*>& objectPlates) {
    shadows_.reset();
    const TSceneShadowMaker& maker = drawer_.GetSceneShadowMaker();
    if (maker && drawer_.GetColorSetting()) {
        shadows_ = maker(model, objectPlates, *drawer_.GetColorSetting(), {});
    }
}

// Checks what the callbacks do not report before handing out cached plates. With the sun shown, a
// new time or radius makes them invalid; with it hidden, moving from 10:00 to 11:00 on the same
// day passes these tests and keeps them.
Cad::Draw::TPlates TCadViewControl::GetScenePlates() {
    TCadManager* model = GetCadManager();
    if (!model) {
        return {};
    }
    const Ttime& time = model->GetTime();
    const double sunRadius = model->GetSun().Radius;
    const double skyRadius = viewSetting_ ? viewSetting_->SkyRadius : 0.0;
    const bool sunVisible = IsSunVisible();
    if (!cache_.IsDirty()) {
        if (sunVisible) {
            if (!lastSunVisible_ || time.GetTotalSeconds() != lastTime_.GetTotalSeconds() ||
                sunRadius != lastSunRadius_ || skyRadius != lastSkyRadius_) {
                cache_.Invalidate();
            }
        } else if (lastSunVisible_) {
            // The sun has just been hidden, so its plates must leave the list.
            cache_.Invalidate();
        }
    }
    if (!cache_.IsDirty() && !dragCopies_.empty()) {
        cache_.Invalidate(); // drag copies move with the mouse
    }
    if (!cache_.IsDirty() && !model->Trees.empty() && lastTime_.GetMonth() != time.GetMonth()) {
        cache_.Invalidate(); // trees change their foliage with the month
    }
    if (!cache_.IsDirty() && cache_.Generation() != model->GetPlateGeneration()) {
        cache_.Invalidate(); // the plates were built again since, maybe in new storage
    }
    // Recorded only after the comparisons above; done earlier, the values would match themselves
    // and changes would go unnoticed.
    lastTime_ = time;
    lastSunVisible_ = sunVisible;
    lastSunRadius_ = sunRadius;
    lastSkyRadius_ = skyRadius;
    if (cache_.IsDirty()) {
        // The order consists of indexes into the plate list, so a new list makes it meaningless.
        orderDirty_ = true;
    }
    return cache_.GetPlates();
}

TViewSceneKey TCadViewControl::SceneKey() const {
    TViewSceneKey key;
    const TCadManager* model = GetCadManager();
    if (!model) {
        return key;
    }
    key.colours = drawer_.GetColorSetting();
    key.withSun = IsSunVisible();
    // The sun's values enter the key only when it is shown. With it hidden, the key stays equal
    // for all times within a month, given the same colours.
    if (key.withSun) {
        key.sunSeconds = model->GetTime().GetTotalSeconds();
        key.sunRadius = model->GetSun().Radius;
        key.skyRadius = viewSetting_ ? viewSetting_->SkyRadius : 0.0;
    }
    key.month = model->GetTime().GetMonth();
    return key;
}

Cad::Draw::TPlates TCadViewControl::BuildScenePlates() {
    Cad::Draw::TPlates plates;
    TCadManager* model = GetCadManager();
    if (!model || !drawer_.GetColorSetting()) {
        return plates;
    }
    const TViewScene& scene = model->GetViewScene(SceneKey());
    plates.objectPlates = scene.objectPlates;
    plates.sectionPlates = scene.sectionPlates;
    // Taken from the same scene as the plates, so that a later rebuild by the document can be
    // noticed.
    plates.generation = scene.generation;
    return plates;
}

// Call GetScenePlates first, as it marks the order dirty when the plates are renewed. The result
// refers to a member that the next sort overwrites.
const std::vector<int>& TCadViewControl::GetDrawingOrder(std::vector<Tplate*>& objectPlates) {
    if (orderDirty_) {
        const TCadManager* model = GetCadManager();
        order_ = MakeDrawingOrder(objectPlates, model ? model->GetView() : drawer_.GetView());
        orderDirty_ = false;
    }
    return order_;
}

void TCadViewControl::DrawScene() {
    TCadManager* model = GetCadManager();
    if (!model) {
        return;
    }
    // The sun is placed before the plates are fetched, since they include it when it is shown.
    if (!frozen_) {
        PlaceSun(*model);
    }
    Cad::Draw::TPlates plates = GetScenePlates();
    // A mismatch is only counted; the paint goes on with these plates.
    if (plates.generation != model->GetPlateGeneration()) {
        PlateGeneration::CountStaleRead();
    }
    if (!frozen_) {
        ComputeShadows(*model, plates.objectPlates);
    }
    const std::vector<int> order = GetDrawingOrder(plates.objectPlates);
    const Cad::Draw::TButtaiResource objects =
        Cad::Draw::MakeButtaiResource(plates.objectPlates, shadows_.get(), order);
    Cad::Draw::TCadResource resource =
        Cad::Draw::MakeCadResource(*model, objects, plates.sectionPlates);
    // Frozen shadows are drawn with the sun that cast them.
    drawer_.SetSun(frozen_ && frozenSun_ ? frozenSun_.get() : &model->GetSun());
    Cad::Draw::DrawCadResource(resource, drawer_, DrawFlags);
    // Leaves no pointer to the frozen copy in the drawer, as ReleaseShadows destroys that copy.
    drawer_.SetSun(&model->GetSun());
}

void TCadViewControl::CalculateShadows() {
    TCadManager* model = GetCadManager();
    if (!model) {
        return;
    }
    PlaceSun(*model);
    Cad::Draw::TPlates plates = GetScenePlates();
    ComputeShadows(*model, plates.objectPlates);
    // Copied after PlaceSun, so the copy holds the placement the shadows were computed with. From
    // here on paints neither move the sun nor compute shadows.
    frozenSun_ = std::make_unique<Tsun>(model->GetSun());
    frozen_ = true;
}

// The shadows themselves stay until the next DrawScene, which computes them anew.
void TCadViewControl::ReleaseShadows() {
    frozen_ = false;
    frozenSun_.reset();
}

std::vector<Tplate*> TCadViewControl::GetModuleShadowPlates() const {
    return shadows_ ? shadows_->GetModuleShadowPlates() : std::vector<Tplate*>{};
}

void TCadViewControl::WheelZoom(int delta, const TPoint2& clientPoint) {
    TCadManager* model = GetCadManager();
    if (!model) {
        return;
    }
    // The last paint may have fitted the drawer's view to the rectangle; reloading makes the zoom
    // start from the document's own window.
    drawer_.LoadView(model->GetAzimuth(), model->GetView());
    AssignView(*model, drawer_.Zoom(delta, clientPoint));
    const TViewInfo& view = model->GetView();
    const double w = view.GetXMax() - view.GetXMin();
    const double h = view.GetYMax() - view.GetYMin();
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    // The new view is already stored at this point, so the messages only inform.
    if (Below(w) || Below(h)) {
        Message::TInfoDialog().Show(texts.msg_sizeL);
    }
    if (w > kMaxViewSize || h > kMaxViewSize) {
        Message::TInfoDialog().Show(texts.msg_sizeS);
    }
    Repaint();
}

void TCadViewControl::PanByDrag(int dx, int dy) {
    TCadManager* model = GetCadManager();
    if (!model) {
        return;
    }
    // The window moves against the mouse: a drag of 10 pixels to the right pans by -10.
    AssignView(*model, PanView(model->GetView(), drawer_.GetRect(), -dx, -dy));
    Repaint();
}

void TCadViewControl::Scroll(TScrollState& state, TScrollCode code, int& position, int min, int max,
                             int barPosition, bool horizontal) {
    // The first event has no earlier thumb position to measure from, so it takes the bar's.
    if (!state.seen) {
        state.position = barPosition;
        state.seen = true;
    }
    // Position and state are reset together without panning, so the jump back to the middle is not
    // taken for a movement: with a range of 0 to 100 both become 50.
    if (code == scPosition || code == scEndScroll) {
        position = (max + min) / 2; // the thumb springs back to the middle
        state.position = position;
        return;
    }
    TCadManager* model = GetCadManager();
    // An empty range would divide by zero below. The position is still remembered, so the next
    // event measures from here.
    if (!model || max == min) {
        state.position = position;
        return;
    }
    const TRect& rect = drawer_.GetRect();
    const int client = horizontal ? rect.Width() : rect.Height();
    // Turns thumb travel into pixels: from 50 to 60 in a range of 0 to 100 on an 800-pixel client
    // gives 10 * 800 / 100 = 80. The cast comes first, so fractions are kept.
    const double offset = static_cast<double>(position - state.position) * client / (max - min);
    AssignView(*model, PanView(model->GetView(), rect, horizontal ? offset : 0.0,
                               horizontal ? 0.0 : offset));
    state.position = position;
    Repaint();
}

void TCadViewControl::ScrollHorizontal(TScrollCode code, int& position, int min, int max,
                                       int barPosition) {
    // Each bar has its own state, so moving one does not disturb the other's last position.
    Scroll(horizontal_, code, position, min, max, barPosition, true);
}

void TCadViewControl::ScrollVertical(TScrollCode code, int& position, int min, int max,
                                     int barPosition) {
    Scroll(vertical_, code, position, min, max, barPosition, false);
}
