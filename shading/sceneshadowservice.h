#pragma once
// Shadows of a document's scene, shared by the CAD view and the yield run.
// The service keeps the document's scene plates (no sun, no sections) and
// rebuilds them only when the objects change, when tracking arrays turn with
// the sun, when the model month changes the trees' foliage, or when anything
// else built the model's plates since (a new plate generation); it places its
// own copy of the sun for each time step and runs its one shadow calculator,
// with its one clip context. One service per worker thread, each on its own
// copy of the model; the CAD view gives it its own plates to draw.
//
// The yield run calculates without reflected light and asks for the panel
// shade list alone (CalculatePanelShade; CalcModuleShade takes that list);
// painted views keep both. CalculateShadows freezes the results, so that a
// repaint shows what a yield step used, until ReleaseShadows.

#include "core/ttime.h"
#include "shading/shadowcalc.h"

#include <cstdint>
#include <vector>

class TCadManager;
class TColorSetting;
class Tplate;

// What a drawing asks of its shadows: reflected light or not, the locus form
// (reflected-light patches of the shadow kind, so that they trace like
// shadows) and the glare recorder of a reflected-light locus run.
struct TViewShadowRequest {
    bool reflection = true;
    bool locus = false;
    ::Shadow::TReflectionRecorder* recorder = nullptr;
};

// The shadows of a drawing's plates under the sun, site azimuth and view of
// the model, with the calculator, as the request asks.
void CalculateViewShadows(TShadowCalculator& calculator, const TCadManager& model,
                          std::vector<Tplate*>& plates, const TColorSetting& colours,
                          const TViewShadowRequest& request);

class TSceneShadowService {
public:
    TSceneShadowService(TCadManager& model, const TColorSetting& colours);
    TSceneShadowService(const TSceneShadowService&) = delete;
    TSceneShadowService& operator=(const TSceneShadowService&) = delete;

    // Objects were added, removed or changed, or something else rebuilt
    // their plates: the scene is rebuilt at its next use.
    void InvalidatePlates() { platesValid_ = false; }
    // The scene plates, rebuilt when invalid, when the model's plate
    // generation is not theirs, or when the month of the model
    // time is not the month they were built for and there are trees.
    std::vector<Tplate*>& GetScenePlates();
    // Number of scene rebuilds so far.
    int GetRebuildCount() const { return rebuilds_; }

    // One yield step: the model time becomes the time, the sun is placed for
    // it, tracking arrays are aimed, and the scene's shadows are calculated
    // without reflected light. Nothing happens while frozen.
    void Calculate(const Ttime& time);
    // A yield step that reads only the panel shade list: as Calculate, with
    // the same panel shade, but the lit list is not made.
    void CalculatePanelShade(const Ttime& time);
    // The shadows of the current model time, frozen until ReleaseShadows.
    void CalculateShadows();
    void ReleaseShadows() { frozen_ = false; }
    bool IsFrozen() const { return frozen_; }

    // A painted view: the caller's plates under the sun, site azimuth and
    // view of the given model (the document or a copy of it), with reflected
    // light unless switched off here or by the request. Nothing happens
    // while frozen.
    void CalculateView(const TCadManager& model, std::vector<Tplate*>& plates,
                       const TColorSetting& colours, const TViewShadowRequest& request = {});
    void SetViewReflection(bool on) { viewReflection_ = on; }

    // The pieces of PV-array faces in shade, for CalcModuleShade.
    const std::vector<const Tplate*>& GetPanelShadePieces() const { return panelShade_; }
    const std::vector<Tplate*>& GetLitPlates() const { return calculator_.GetLitPlates(); }
    const std::vector<Tplate*>& GetPanelShadePlates() const {
        return calculator_.GetPanelShadePlates();
    }
    // Where the reflected light of the last calculation came from.
    const TRefTable& GetRefTable() const { return calculator_.GetRefTable(); }
    const TRefListTable& GetRefListTable() const { return calculator_.GetRefListTable(); }
    // The sun of the last calculation.
    const Tsun& GetSun() const { return calculator_; }
    TShadowCalculator& GetCalculator() { return calculator_; }

private:
    void Rebuild();
    void CalculateStep(const Ttime& time, bool panelShadeOnly);
    void CollectPanelShade();

    TCadManager& model_;
    const TColorSetting& colours_;
    TShadowCalculator calculator_;
    std::vector<Tbuttai*> objects_;
    std::vector<Tplate*> plates_;
    std::vector<const Tplate*> panelShade_;
    bool platesValid_ = false;
    uint64_t builtGeneration_ = 0;
    int builtMonth_ = 0;
    int rebuilds_ = 0;
    bool frozen_ = false;
    bool viewReflection_ = true;
};
