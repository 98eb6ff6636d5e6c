#pragma once
// One plan edit of a PV installation section: the building plan editor on a
// host building that carries a copy of the section's plan, with the section's
// racks, no-install areas and object angle, which the editor calls the
// section. It records which module arrays survived the edit, so the section
// dialog can bring its 3D arrays in line. The dialog makes one per edit from
// its maker (model/planadapters.h), shows it once and takes a TResult after OK.

#include "model/planadapters.h"
#include "model/section.h"
#include "roofplan/fusezu.h"

#include <memory>
#include <vector>

class TFsz_Input_Bil_frm;

namespace Cad::Fusezu::Section {

class TFormSectionPlan {
public:
    // The whole input of one edit.
    struct TParams {
        Cad::TSection Section;
        TFusezu_info Settings;
        Tmdl_set_param Layout;
        std::vector<const TDraftPicture*> Pictures;
        const Tpv* Modules = nullptr;
        // The project's site settings; their row-spacing hours take what the
        // rack settings set when the editor closes with OK. May be null.
        Tsetubi* Site = nullptr;
    };

    // What an accepted edit hands back: the edited plan (an undo history of
    // its own) and the array index map.
    class TResult {
    public:
        explicit TResult(const TFormSectionPlan& form);
        TFusezu Plan;
        std::vector<int> Indices;
    };

    explicit TFormSectionPlan(const TParams& params);
    TFormSectionPlan(const TFormSectionPlan&) = delete;
    TFormSectionPlan& operator=(const TFormSectionPlan&) = delete;
    // Closes the editor window.
    ~TFormSectionPlan();

    // 1 after OK, 2 after Cancel or closing the window; the index map is
    // made either way.
    int ShowModal();
    // For each module array of the plan at opening, in plan order, its
    // position among the arrays at closing or -1 (MapArrayIndices).
    const std::vector<int>& IndexMap() const { return indices_; }
    TFsz_Input_Bil_frm& Editor() { return *editor_; }
    // Adapts a building plan editor to a section's plan.
    static void CustomizeEditor(TFsz_Input_Bil_frm& editor);

private:
    std::unique_ptr<TFsz_Input_Bil_frm> editor_;
    std::vector<int> indices_;
};

// A new edit of the maker's section with its inputs.
std::unique_ptr<TFormSectionPlan> CreateForm(const TFormSectionPlanMaker& maker);
// One edit of the maker's section as the section dialog runs it: 1 with the
// edited plan in plan and the index map in indices; otherwise both are left
// as they were.
int EditSectionPlan(const TFormSectionPlanMaker& maker, TFusezu& plan, std::vector<int>& indices);

} // namespace Cad::Fusezu::Section
