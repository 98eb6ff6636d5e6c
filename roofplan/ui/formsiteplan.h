#pragma once
// One plan edit of a site's (or ground kind's) outline: the building plan
// editor on a host building that carries a copy of the site's plan, cut down
// to drawing the outline, which the editor calls the site. The site setting
// dialog makes one per edit from its maker (model/planadapters.h), shows it
// once and takes GetPlan after OK.

#include "model/planadapters.h"
#include "model/pvmodule.h"
#include "roofplan/fusezu.h"

#include <memory>
#include <vector>

class TFsz_Input_Bil_frm;

namespace Cad::Fusezu {

class TFormSitePlan {
public:
    TFormSitePlan(const Tsikiti& site, const TFusezu_info& settings,
                  const std::vector<const TDraftPicture*>& pictures);
    TFormSitePlan(const TFormSitePlan&) = delete;
    TFormSitePlan& operator=(const TFormSitePlan&) = delete;
    // Closes the editor window.
    ~TFormSitePlan();

    // 1 after OK, 2 after Cancel or closing the window.
    int ShowModal();
    // A copy of the plan the editor holds now, with an undo history of its own.
    TFusezu GetPlan() const;
    TFsz_Input_Bil_frm& Editor() { return *editor_; }
    // Cuts a building plan editor down to drawing a site's outline.
    static void CustomizeEditor(TFsz_Input_Bil_frm& editor);

private:
    // The editor's module controls are hidden: an empty database, never loaded.
    Tpv modules_;
    // The rack layout's hours: nothing reads them back.
    int hours_ = 0;
    std::unique_ptr<TFsz_Input_Bil_frm> editor_;
};

// A new edit of the maker's site with its settings and pictures.
std::unique_ptr<TFormSitePlan> CreateForm(const TFormSitePlanMaker& maker);
// One edit of the maker's site as the site dialog runs it: 1 with the edited
// plan in plan; otherwise plan is left as it was.
int EditSitePlan(const TFormSitePlanMaker& maker, TFusezu& plan);

} // namespace Cad::Fusezu
