/*
 * Keeps a cached set of scene plates and runs the shadow calculator on it for a given time, or on
 * plates that a view supplies. A step sets the model time, updates the sun position and the
 * tracking arrays, and only then fetches the plates, so that a rebuild sees the current state.
 * Steps and views share one calculator, and after either the panel shade list is refreshed from
 * it. While frozen_ is set, both return at once and the last results stay.
 */
#include "shading/sceneshadowservice.h"

#include "document/cadmanager.h"
#include "document/collisions.h"
#include "model/cadtype.h"
#include "model/makeplates.h"

#include <algorithm>

TSceneShadowService::TSceneShadowService(TCadManager& model, const TColorSetting& colours)
    : model_(model), colours_(colours) {}

std::vector<Tplate*>& TSceneShadowService::GetScenePlates() {
    const int month = model_.GetTime().GetMonth();
    // With a tree in the scene, plates built in another month are not reused; without one, a
    // change of month keeps the cache.
    if (platesValid_ && month != builtMonth_) {
        const auto& elements = model_.Elements();
        if (std::any_of(elements.begin(), elements.end(),
                        [](const Tbuttai* o) { return o->GetCadType() == CAD_TREE; })) {
            platesValid_ = false;
        }
    }
    if (platesValid_ && builtGeneration_ != model_.GetPlateGeneration()) {
        platesValid_ = false; // built again since (a view's paint, a command)
    }
    if (!platesValid_) {
        Rebuild();
    }
    return plates_;
}

void TSceneShadowService::Rebuild() {
    // The document's scene without the sun and the sections, with the
    // background CAD data sets after the objects. The collision list is left
    // alone: a yield step has no use for it.
    objects_.clear();
    for (Tbuttai* o : model_.Elements()) {
        if (o->GetCadType() != CAD_SECTION && o->GetCadType() != CAD_SUN) {
            objects_.push_back(o);
        }
    }
    // The addresses serve this build only; objects_ is filled afresh at each rebuild.
    for (THaikei& set : model_.GetHaikeiList()) {
        objects_.push_back(&set);
    }
    plates_ = model_.MakePlatesOf(objects_, colours_);
    // Read after the build, so that a count raised by the build itself does not make the new
    // plates look outdated on the next call.
    builtGeneration_ = model_.GetPlateGeneration();
    builtMonth_ = model_.GetTime().GetMonth();
    platesValid_ = true;
    ++rebuilds_;
}

void TSceneShadowService::Calculate(const Ttime& time) {
    CalculateStep(time, false);
}

void TSceneShadowService::CalculatePanelShade(const Ttime& time) {
    CalculateStep(time, true);
}

void TSceneShadowService::CalculateStep(const Ttime& time, bool panelShadeOnly) {
    if (frozen_) {
        return;
    }
    // The model's own clock is moved and not put back, so later readers of the model time see this
    // step's time.
    model_.GetTime().SetTotalSeconds(time.GetTotalSeconds());
    calculator_.SetFromDocument(model_);
    calculator_.CalcPosition(model_.GetSetubi(), model_.GetTime());
    // Arrays that follow the sun have new plates at every position.
    if (Collisions::UpdateTrackingPanels(model_.Elements(), calculator_)) {
        // Must precede GetScenePlates, which would otherwise hand out plates of the arrays'
        // previous position.
        platesValid_ = false;
    }
    std::vector<Tplate*>& plates = GetScenePlates();
    calculator_.ReflectionEnabled = false;
    calculator_.PanelShadeOnly = panelShadeOnly;
    // Whole days by integer division: 172799 seconds give day 1, 172800 give day 2.
    calculator_.SetDay(time.GetTotalSeconds() / 86400);
    calculator_.Calculate(plates);
    CollectPanelShade();
}

void TSceneShadowService::CalculateShadows() {
    // The freeze is lifted for this one calculation, since CalculateStep would return at once, and
    // is set again so that later steps and views leave the result alone.
    frozen_ = false;
    const Ttime now = model_.GetTime();
    Calculate(now);
    frozen_ = true;
}

void CalculateViewShadows(TShadowCalculator& calculator, const TCadManager& model,
                          std::vector<Tplate*>& plates, const TColorSetting& colours,
                          const TViewShadowRequest& request) {
    calculator.SetFromDocument(model);
    calculator.ReflectionEnabled = request.reflection;
    calculator.LocusOverlay = request.locus;
    calculator.PanelShadeOnly = false;
    calculator.SetRecorder(request.recorder);
    calculator.Calculate(plates);
    // The recorder belongs to this request; detaching it keeps later calculations with the same
    // calculator from reporting to it.
    calculator.SetRecorder(nullptr);
    // Colours come last because the reflected patches exist only after Calculate.
    calculator.AssignReflectionColors(colours);
}

void TSceneShadowService::CalculateView(const TCadManager& model, std::vector<Tplate*>& plates,
                                        const TColorSetting& colours,
                                        const TViewShadowRequest& request) {
    if (frozen_) {
        return;
    }
    TViewShadowRequest asked = request;
    // The service's switch can only turn reflection off; it does not add it to a view that did not
    // ask for it.
    asked.reflection = asked.reflection && viewReflection_;
    CalculateViewShadows(calculator_, model, plates, colours, asked);
    CollectPanelShade();
}

void TSceneShadowService::CollectPanelShade() {
    const std::vector<Tplate*>& pieces = calculator_.GetPanelShadePlates();
    panelShade_.assign(pieces.begin(), pieces.end());
}
