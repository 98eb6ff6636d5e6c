#pragma once
// The rules of the ground-area setting frame apart from its widgets: the list
// of areas (IGroundKindAccess) with one current area, whose working state is
// held here (the fields the frame's controls show, the working plan and the
// point table's cells) until it is stored. Every change of the current area,
// Add, Copy and OK store it first, and a failed check keeps the user on it.
// The frame shows what this holds after each On... callback and writes every
// edit of its controls back into Fields.

#include "core/color.h"
#include "core/gridtext.h"
#include "model/fusezu.h"
#include "sitetools/groundkind.h"

#include <functional>
#include <string>
#include <vector>

namespace Cad::SettingView {

// The current area as the controls show it.
struct TGroundKindFields {
    double X = 0.0;
    double Y = 0.0;
    std::string DirectionText = "0";
    bool IndividualColor = false;
    TColor Color = 0;
    bool DisplayName = false;
    bool PlanInput = false;
};

class TGroundKindSetting {
public:
    // The point table's cells (not owned), 30 data rows below the header.
    explicit TGroundKindSetting(IGridCells& grid);

    // Both set before Load; not owned.
    void SetAccess(IGroundKindAccess* access) { access_ = access; }
    void SetEvents(IGroundKindEvents* events) { events_ = events; }
    // The base of new names and the name dialog's caption.
    void SetNameBase(const std::string& base) { nameBase_ = base; }
    const std::string& NameBase() const { return nameBase_; }
    // Shown when plan input is chosen but the plan holds no roof.
    void SetPlanErrorMessage(const std::string& message) { planError_ = message; }
    // What "標準設定" restores.
    void SetStandardColor(TColor color) { standardColor_ = color; }
    TColor StandardColor() const { return standardColor_; }
    // Before Load; the controls are not touched.
    void SetCurrentIndex(int index) { current_ = index; }
    int GetCurrentIndex() const { return current_; }

    // The name dialog: caption and base, the starting name (empty: the dialog
    // proposes the first free one) and the names in use; the name confirmed,
    // empty when cancelled. Without it no name is ever given.
    std::function<std::string(const std::string& base, const std::string& start,
                              const std::vector<std::string>& names)>
        AskNameDialog;

    // The list's names or its selection changed.
    std::function<void()> OnShowList;
    // An area became current: Fields, Plan and the point table hold it; the
    // frame shows them and fits its mouse frame to the area's points.
    std::function<void(const TGroundKind& area)> OnShowArea;
    // The input type changed: the frame shows the point table or the plan
    // button.
    std::function<void()> OnApplyInputType;
    std::function<void()> OnRedrawPreview;

    TGroundKindFields Fields;
    TFusezu Plan;
    // The list box's entries; the current one is the current area's name.
    const std::vector<std::string>& Names() const { return names_; }

    // Refills the list from the access and shows the current area.
    void Load();
    // Asks a name and appends a copy of the area under it; the current area
    // stays. False when no name was given.
    bool AddNamed(const TGroundKind& area);
    std::string AskName(const std::string& start);
    TGroundKind GetCurrent() const;
    // The point table's check with point input, the roof count with plan input.
    TCheckResult Check() const;
    // Check, showing its message when it fails.
    bool Validate();
    // Validate, then SetItem and OnStored; false when nothing was written.
    bool StoreCurrent();
    // The preview draws the area only while its check passes.
    bool PreviewDrawable() const { return Check().IsOk(); }

    // ---- the frame's handlers ----
    // The list box moved to index: stores, then shows it; a failed store sets
    // the list back to the current area.
    void SelectChange(int index);
    void AddClick();
    void CopyClick();
    // The list entry takes the new name; the area takes it at the next store.
    void EditNameClick();
    void DeleteClick();
    void DefaultColorClick();
    void PlanSettingClick();
    void InputTypeClick(bool planInput);
    // The direction text folded into (-360, 360); a text that is no number
    // gets the last valid direction back.
    void DirectionExit();
    void OkClick();
    void CancelClick();

    // The direction's typing check: a number strictly between -360 and 360.
    static bool IsDirectionText(const std::string& text);
    static double FoldDirection(double degrees);
    static std::string DirectionToText(double degrees);

private:
    void Select(int index);
    void ShowCurrent();
    void RedrawPreview();
    std::vector<std::string> StoredNames();
    double Direction() const;

    IGridCells& grid_;
    IGroundKindAccess* access_ = nullptr;
    IGroundKindEvents* events_ = nullptr;
    std::string nameBase_;
    std::string planError_;
    TColor standardColor_ = 0;
    int current_ = 0;
    std::vector<std::string> names_;
    double lastDirection_ = 0.0;
    // Points of the current area beyond what the point table holds.
    int cutPoints_ = 0;
};

} // namespace Cad::SettingView
