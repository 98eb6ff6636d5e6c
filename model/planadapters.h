#pragma once
// What the site and section tools hand to the building plan editor, apart
// from the editor's window: the editor's inputs, the host building whose plan
// the editor edits, and the record of which module arrays survived an edit.
//
// Units and signs: positions in metres, y north positive as Tbuttai takes
// them; a site's rotation is clockwise, a building's and a section's
// direction counter-clockwise (degrees).

#include "model/build.h"
#include "model/section.h"
#include "model/site.h"
#include "roofplan/fusezuinfo.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/planinputinfo.h"

#include <cstdint>
#include <vector>

class TDraftPicture;
class Tpv;
class Tsetubi;

namespace Cad::Fusezu {

// The plan settings a site's outline is drawn with: the installable-area
// display off.
TFusezu_info SitePlanSettings(const TFusezu_info& settings);
// The editor's input for a site: those settings, the layout defaults (not the
// project's), the pictures and no site settings.
TInputInfoForBuilding SitePlanInput(const TFusezu_info& settings,
                                    const std::vector<const TDraftPicture*>& pictures);
// A building carrying a deep copy of the site's plan at (origin x, origin y,
// 0), its direction minus the site's rotation.
Tbuild MakeSiteBuilding(const Tsikiti& site);

// What every plan edit of the site dialog needs: the project's plan settings,
// its underlay pictures (not owned) and the site whose plan is edited.
class TFormSitePlanMaker {
public:
    TFormSitePlanMaker(const TFusezu_info& settings,
                       const std::vector<const TDraftPicture*>& pictures)
        : settings_(settings), pictures_(pictures) {}
    // An exact copy, the plan deep.
    void SetSite(const Tsikiti& site) { site_ = site; }
    const Tsikiti& GetSite() const { return site_; }
    const TFusezu_info& GetSettings() const { return settings_; }
    const std::vector<const TDraftPicture*>& GetPictures() const { return pictures_; }

private:
    TFusezu_info settings_;
    std::vector<const TDraftPicture*> pictures_;
    Tsikiti site_;
};

namespace Section {

// A building carrying a deep copy of the section's plan at the section's
// position with the section's direction (not negated), its plates built.
Tbuild MakeSectionBuilding(const Cad::TSection& section);

// The inputs of every plan edit of the section dialog.
class TFormSectionPlanMaker {
public:
    struct TParams {
        TFusezu_info Settings;
        Tmdl_set_param Layout; // the project's parameters for buildings
        std::vector<const TDraftPicture*> Pictures;
        const Tpv* Modules = nullptr;
        Tsetubi* Site = nullptr;
    };
    explicit TFormSectionPlanMaker(const TParams& params) : params_(params) {}
    void SetSection(const Cad::TSection& section) { section_ = section; }
    const Cad::TSection& GetSection() const { return section_; }
    const TParams& GetParams() const { return params_; }
    // The editor's input: the settings unchanged, the layout parameters, the
    // pictures and the site settings.
    TInputInfoForBuilding MakeInput() const;

private:
    TParams params_;
    Cad::TSection section_;
};

// For each module array the plan held when the editor opened, in plan order,
// the position of the same array among those it holds when it closed, or -1
// when it is gone. Arrays are told apart by an identity that survives copies
// and undo; each position is given at most once.
std::vector<int> MapArrayIndices(const std::vector<int64_t>& before,
                                 const std::vector<int64_t>& after);
// The identities of the plan's module arrays, in plan order.
std::vector<int64_t> CollectArrays(const TFusezu& plan);

} // namespace Section

} // namespace Cad::Fusezu
